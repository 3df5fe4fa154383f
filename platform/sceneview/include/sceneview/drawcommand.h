#pragma once
// COGLDrawCommand: what a view hands the libraries when it draws a member along a beam axis:
// the polygon mode of the faces, a flag word, and the one primitive that may be open while
// several objects add their faces to it (BeginIf / EndIf open and close it only when needed).
//
// Flag bits: kDrawCmdSideFlag passes to the side-wall drawing of massive areas (outlines of the
// side walls as well), kDrawCmdMaterialColor sets each object's material colour, kDrawCmdAxes
// draws the axes at both placements.
#include "sceneview/export.h"

enum : unsigned {
  kDrawCmdSideFlag = 0x01,
  kDrawCmdMaterialColor = 0x08,
  kDrawCmdAxes = 0x20,
};

class SCENEVIEW_API COGLDrawCommand {
 public:
  // Polygon mode as an OpenGL enumeration (GL_FILL 0x1B02, GL_LINE 0x1B01), flag word.
  explicit COGLDrawCommand(unsigned polygonMode = 0x1B02, unsigned flags = kDrawCmdMaterialColor)
      : m_uPolygonMode(polygonMode), m_uFlags(flags) {}
  unsigned GetPolygonMode() const { return m_uPolygonMode; }
  void SetPolygonMode(unsigned mode) { m_uPolygonMode = mode; }
  unsigned GetFlags() const { return m_uFlags; }
  void SetFlags(unsigned flags) { m_uFlags = flags; }
  bool HasFlag(unsigned flag) const { return (m_uFlags & flag) != 0; }
  // True when no primitive is open.
  bool NoActive() const { return !m_bActive; }
  // Opens primitive unless it is open already (another open one is closed first).
  void BeginIf(unsigned primitive);
  // Closes the open primitive, when there is one.
  void EndIf();

 private:
  unsigned m_uPolygonMode;
  unsigned m_uFlags;
  unsigned m_uPrimitive = 0;
  bool m_bActive = false;
};

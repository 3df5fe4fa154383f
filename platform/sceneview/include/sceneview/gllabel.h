#pragma once
// Text labels in an OpenGL view. The view that draws owns a bitmap font made into display
// lists, one list per character code, and makes its list base current (glListBase) before the
// model draws; the drawing code only places the text (raster position) and calls the lists
// with the text's single-byte characters.
//
// COGLLabelFont is what a view implements: a font whose glyphs it turns into display lists
// (for example from its window system's font). COGLStrokeFont is a small built-in font of the
// layer that needs nothing but OpenGL, for off-screen pictures and tests.
#include "sceneview/export.h"

class SCENEVIEW_API COGLLabelFont {
 public:
  virtual ~COGLLabelFont() = default;
  // Makes the 256 display lists of the font in the current context; false when that fails.
  virtual bool CreateLists() = 0;
  // Deletes the lists (in the context they were made in).
  virtual void DeleteLists() = 0;
  // The base of the lists (list base + character code is the character's list); 0 before
  // CreateLists.
  virtual unsigned GetListBase() const = 0;
  // The glyphs' height in pixels and how far of it lies below the raster position (the box that
  // GLDrawHaloLabel clears behind a text).
  virtual int Height() const { return 7; }
  virtual int Descent() const { return 0; }
  // Makes the font current for labels (glListBase and the box of its glyphs).
  void Select() const;
};

// The built-in font: 5 x 7 pixel bitmaps of the printable ASCII characters (others blank),
// each list drawing its glyph with glBitmap and moving the raster position on by 6 pixels.
class SCENEVIEW_API COGLStrokeFont : public COGLLabelFont {
 public:
  ~COGLStrokeFont() override;
  bool CreateLists() override;
  void DeleteLists() override;
  unsigned GetListBase() const override { return m_nBase; }

 private:
  unsigned m_nBase = 0;
};

// The label text at (x, y, z): raster position, then one list call per byte of text (n bytes).
SCENEVIEW_API void GLDrawLabel(double x, double y, double z, const char* text, int n);

// The label readable in front of whatever lies under it: with the depth test off, a box in the
// halo colour two pixels round the text, the text in the halo colour one pixel off to each side,
// then in the text colour on top (the raster colour is taken at each raster position).
SCENEVIEW_API void GLDrawHaloLabel(double x, double y, double z, const char* text, int n, const float halo[4],
                                   const float colour[4]);

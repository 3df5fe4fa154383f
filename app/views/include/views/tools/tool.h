#pragma once
// CViewTool: the interface of an interactive tool of a modelling view. The view keeps one
// running tool in one slot, a drawing tool (its code is the view's tool code) or an edit tool
// (the move, the paste, the base point of a copy or cut), and hands it the clicks (model points
// after snapping), Backspace and the cancel of its temporary nodes; the tool holds its own
// points. The slot is the view's whole tool state: the tool code, the edit mode and the pointer
// mode are read from it, and a tool that stops leaves it empty.
// The screen asks it for its rubber bands (a plain list of model points with the cursor rule),
// and the snapping and the coordinate entry ask it for the point they measure from.
#include <vector>

#include "mfc/mfc.h"
#include "views/tools/geometry.h"

class CMaterial;

// Flag bits of the framework's mouse messages.
constexpr UINT kMkLButton = 0x0001;
constexpr UINT kMkShift = 0x0004;
constexpr UINT kMkControl = 0x0008;

// Edit modes: the edit tool that runs (none while a drawing tool or no tool runs).
enum : UINT { kEditNone = 0, kEditCopy = 1, kEditCut = 2, kEditPaste = 4, kEditMove = 8 };

// Tool codes.
enum : UINT {
  kToolNone = 0,
  kToolQuad = 17,
  kToolCircle = 18,
  kToolTriangle = 19,
  kToolRectangle = 20,
  kToolPolygon = 21,
  kToolPolyline = 22,
  kToolNewNode = 23,
  kToolFillet = 24,
  kToolDivide = 25,
  kToolTaper = 26,
};

// A vertex of a rubber band: a model point, the cursor, or one coordinate of each.
struct CBandVertex {
  enum Kind : unsigned char {
    kModel,          // (y, z)
    kCursor,         // the cursor
    kModelYCursorZ,  // (y, cursor Z')
    kCursorYModelZ,  // (cursor Y', z)
  };
  Kind kind = kModel;
  double y = 0.0;
  double z = 0.0;
  // The vertex for a cursor at (cursorY, cursorZ).
  CToolPoint At(double cursorY, double cursorZ) const;
};

// What the screen draws of a running tool over the cached model.
struct CToolBand {
  std::vector<std::vector<CBandVertex>> strips;  // stippled line strips
  std::vector<CBandVertex> points;               // large points (the polyline's last node)
  std::vector<CBandVertex> markers;              // corner markers (the rectangle's implied corners)
  std::vector<CBandVertex> hovered;              // the node under the cursor that a click would pick
  bool IsEmpty() const { return strips.empty() && points.empty() && markers.empty() && hovered.empty(); }
  // Every strip with its vertices resolved for the cursor.
  std::vector<std::vector<CToolPoint>> Strips(double cursorY, double cursorZ) const;
};

class CViewTool {
 public:
  explicit CViewTool(UINT nCode) : m_nCode(nCode) {}
  virtual ~CViewTool() = default;
  CViewTool(const CViewTool&) = delete;
  CViewTool& operator=(const CViewTool&) = delete;

  // The tool code this object runs (the view's GeomTool() while it is active); kToolNone for an
  // edit tool.
  UINT Code() const { return m_nCode; }
  // The edit mode of an edit tool, kEditNone for a drawing tool.
  virtual UINT EditMode() const { return kEditNone; }
  // True when the tool's last click finished its work (an edit tool then leaves its slot).
  virtual bool Done() const { return false; }
  // True when the pointer mode stays on while the tool runs (the fillet keeps the one it found);
  // any other tool owns the mouse.
  virtual bool PointerMode() const { return false; }
  // The tool's command started it.
  virtual void Start() {}
  // A click at the model point (snapped); nFlags the framework's mouse flags (Shift 4, Ctrl 8).
  // Runs inside the view's statics bracket. True when the view is to be redrawn.
  virtual bool Click(double y, double z, UINT nFlags) = 0;
  // Backspace: takes back the last point; false when there was none.
  virtual bool Backspace() { return false; }
  // The tool's temporary points go (taken back from the model by the view) and it waits for its
  // first click again; a pending undo step that no shape kept is dropped.
  virtual void Cancel() = 0;
  // The model was replaced under the tool (undo, redo): its pointers are gone, its pending undo
  // step is part of the history now; it starts again.
  virtual void Forget() = 0;
  // The cursor moved to the model point: true when what the tool shows under it changed.
  virtual bool Hover(double y, double z) {
    (void)y;
    (void)z;
    return false;
  }
  // The rubber bands between clicks.
  virtual CToolBand Band() const { return {}; }
  // The point the snapping and the coordinate entry measure from; false when the tool has none.
  virtual bool LastCoord(double& y, double& z) const {
    (void)y;
    (void)z;
    return false;
  }
  // True while the tool holds an undo step that no shape has kept yet (cancelling drops it).
  virtual bool HasPendingUndo() const { return false; }
  // The click step the tool waits for, as the number of its step enum.
  virtual int StepIndex() const = 0;
  // The active width (mm) and material, handed to the tool by the view when it starts and
  // whenever the frame's combos change them while it runs; what the tool makes takes them.
  void SetActiveValues(double width, CMaterial* pMaterial) {
    m_dActiveWidth = width;
    m_pActiveMaterial = pMaterial;
  }
  double ActiveWidth() const { return m_dActiveWidth; }
  CMaterial* ActiveMaterial() const { return m_pActiveMaterial; }

 private:
  UINT m_nCode;
  double m_dActiveWidth = 1.0;
  CMaterial* m_pActiveMaterial = nullptr;
};

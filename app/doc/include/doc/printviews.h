#pragma once
// What the printed report and its appendix ask of a document's first view, beside the
// framework's view base: the kind of view, its picked objects, its projection, its client size,
// an off-screen picture of its scene, its transform and its visible volume. The program's
// modelling and result views implement it next to their CView base; the report finds it with
// dynamic_cast. A document without such a view prints the appendix as from a modelling view
// with the program's default view (the model's extent, no rotation).
#include "doc/export.h"
#include "mfc/mfc.h"

class CDC;
class COGLDIB;

// Number of doubles of a view transform, in sceneview's layout (sceneview/viewtransform.h):
// element 0 the zoom, 1 and 2 the pan offsets along the horizontal (y') and the vertical (z')
// axis in mm, 3, 4, 5 the rotations about the three axes (all 0.0 for the plain view of the
// section plane); the rest is the view's own.
constexpr int kPrintViewTransformSize = 16;

class TVLDOC_API IPrintView {
 public:
  virtual ~IPrintView() = default;
  // True for a modelling view (CTarvelView), false for a result view (CResView).
  virtual bool IsModelView() const = 0;
  // The picked objects in pick order (segments or mesh nodes; owned by the view), or null.
  virtual CObList* GetPickList() { return nullptr; }
  // True while the view shows a perspective projection.
  virtual bool IsPerspective() const { return false; }
  // Width and height of the view's client area, pixels.
  virtual CSize GetClientSize() const = 0;
  // A new off-screen picture (the caller deletes it) of the view's scene, size pixels; labels
  // of picked objects are numbered while TvlReportStatics' draw-numbers switch is 1.
  virtual COGLDIB* MakeOGLDIB(CSize size, CDC* pDC) = 0;
  // Fills kPrintViewTransformSize doubles.
  virtual void GetViewTransform(double* transform) = 0;
  // bounds receives a new array of six doubles (the caller deletes it with delete[]):
  // horizontal limits, vertical limits, depth limits in mm; result 1 when given.
  virtual int GetViewVolume(double*& bounds) = 0;
};

#pragma once
// COGLView: the base of the OpenGL views, reduced to what a document calls on its views: the
// display list to rebuild, the zoom to the whole model, and the visible volume and transform
// for report images. The drawing views override them; the bodies here do nothing.
#include "mfc/mfc.h"
#include "sceneview/viewtransform.h"
#include "viewprint/export.h"

class VIEWPRINT_API COGLView : public CView {
  DECLARE_DYNAMIC(COGLView)
 public:
  // Marks the display list for rebuilding.
  virtual void InvalidateList() { m_bListValid = false; }
  // Zooms so that the whole model fits.
  virtual void ZoomAllToFit() {}
  // bounds receives a new array of six doubles (the caller deletes it with delete[]) of the
  // visible volume: horizontal, vertical and depth limits in mm. Result 1 when given; the base
  // gives none (bounds stays as it was) and answers 0.
  virtual int GetViewVolume(double*& bounds);
  // Fills transform (kViewTransformSize doubles, sceneview/viewtransform.h) with the view's
  // zoom, offsets and rotations; the base writes the default transform (zoom 1, no offset, no
  // rotation).
  virtual void GetViewTransform(double* transform);
  // The display-mode word of the view.
  virtual unsigned GetDisplayMode() const { return 0; }

  bool m_bListValid = false;
};

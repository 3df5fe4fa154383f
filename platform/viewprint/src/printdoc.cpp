// The print document's images and its OpenGL views as a group.
#include "viewprint/printdoc.h"

#include <algorithm>

// Passes list and zoom requests on to the document's OpenGL views and collects the images of a
// report. Views of other classes are skipped, since the downcast gives null for them. An image is
// first set as the pending one and then appended to m_images by a separate call.
IMPLEMENT_DYNAMIC(COGLView, CView)
IMPLEMENT_DYNAMIC(COGLPrintDoc, CDocument)

int COGLView::GetViewVolume(double*& bounds) {
  (void)bounds;
  return 0;
}

void COGLView::GetViewTransform(double* transform) {
  if (transform) DefaultViewTransform(transform);
}

void COGLPrintDoc::InvalidateLists() {
  for (POSITION pos = GetFirstViewPosition(); pos;)
    if (COGLView* view = DYNAMIC_DOWNCAST(COGLView, GetNextView(pos))) view->InvalidateList();
}

void COGLPrintDoc::ZoomAllToFit() {
  for (POSITION pos = GetFirstViewPosition(); pos;)
    if (COGLView* view = DYNAMIC_DOWNCAST(COGLView, GetNextView(pos))) view->ZoomAllToFit();
}

CView* COGLPrintDoc::GetFirstViewOfType(const CRuntimeClass* pClass) const {
  for (POSITION pos = GetFirstViewPosition(); pos;) {
    CView* view = GetNextView(pos);
    if (view->IsKindOf(pClass)) return view;
  }
  return nullptr;
}

void COGLPrintDoc::SetTmpImage(const double* bounds, const double* transform, int stressComponent, double stressScale,
                               const double* background, unsigned viewMode) {
  // Starting from a new image means that a null argument leaves the type's initial values, not
  // those of the previous pending image.
  COGLReportImage image;
  if (bounds) std::copy(bounds, bounds + 6, image.bounds);
  if (transform) std::copy(transform, transform + kViewTransformSize, image.transform);
  if (background) std::copy(background, background + 4, image.background);
  image.stressComponent = stressComponent;
  image.stressScale = stressScale;
  image.viewMode = viewMode;
  m_tmpImage = image;
  m_bHasTmpImage = true;
}

// Returns the new image's index, or -1 when none was set. The pending image stays, so a second
// call appends it again.
int COGLPrintDoc::AddTmpImage() {
  if (!m_bHasTmpImage) return -1;
  m_images.push_back(m_tmpImage);
  return (int)m_images.size() - 1;
}

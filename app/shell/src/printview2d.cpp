// The two-dimensional views as print views of the appendix: the window they show, its
// transform and the scene drawn into an off-screen picture.
#include <GL/gl.h>

#include <algorithm>

#include "shell/shellview.h"
#include "viewprint/ogldib.h"

CSize CPlainModelView::GetClientSize() const { return CSize(std::max(1, width()), std::max(1, height())); }

void CPlainModelView::GetViewTransform(double* transform) {
  DefaultViewTransform(transform);
  transform[kViewZoom] = m_projection.Scale();
  // The picture's limits lie about the window's centre: a limit less the offset is the model
  // coordinate at that edge.
  transform[kViewOffsetY] = -m_projection.centreY;
  transform[kViewOffsetZ] = -m_projection.centreZ;
}

int CPlainModelView::GetViewVolume(double*& bounds) {
  double l, r, b, t;
  m_projection.Volume(l, r, b, t);
  bounds = new double[6]{l - m_projection.centreY,
                         r - m_projection.centreY,
                         b - m_projection.centreZ,
                         t - m_projection.centreZ,
                         -1.0,
                         1.0};
  return 1;
}

COGLDIB* CPlainModelView::MakeOGLDIB(CSize size, CDC* pDC) {
  auto* dib = new COGLDIB;
  dib->UseFontBMPs(true);
  float bg[4];
  Background(bg);
  if (!dib->PreDraw(pDC, size, bg, 0, 0)) return dib;
  // The window shown, stretched to the picture: its aspect is the window's.
  double l, r, b, t;
  m_projection.Volume(l, r, b, t);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(l, r, b, t, -1.0e6, 1.0e6);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // As the window draws: no depth test, flat shading.
  glDisable(GL_DEPTH_TEST);
  glShadeModel(GL_FLAT);
  m_bOffscreenPicture = true;
  DrawScene();
  m_bOffscreenPicture = false;
  glFinish();
  dib->PostDraw();
  return dib;
}

/*
 * Shows the section in a 3D OpenGL widget that the user can turn with the mouse, and picks objects
 * or result nodes in it. As in the 2D view, m_projection serves painting, picking and coordinate
 * conversion alike, and the scene is compiled into a display list that is rebuilt only when it is
 * invalid. Turning and zooming change just the matrices, which each paint loads before it calls
 * the list, so they need no rebuild.
 */
#include "shell/glview3d.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QMouseEvent>
#include <QOpenGLContext>
#include <algorithm>
#include <limits>
#include <vector>

#include "huetable/huetable.h"
#include "profilelib/crsectcomp.h"
#include "sceneview/picknames.h"
#include "shell/glview.h"
#include "shell/resultscene.h"

COGL3DView::COGL3DView(QWidget* parent) : QOpenGLWidget(parent) { setFormat(COGL2DView::Format()); }

COGL3DView::~COGL3DView() {
  if (m_nList && context()) {
    makeCurrent();
    glDeleteLists(m_nList, 1);
    doneCurrent();
  }
}

bool COGL3DView::GLLightEnabling() {
  // OpenGL calls need a current context; without one nothing is set and the caller gets false.
  if (!QOpenGLContext::currentContext()) return false;
  GLEnableViewLight();
  return true;
}

bool COGL3DView::ModelBox(double min[3], double max[3]) const {
  auto* doc = dynamic_cast<CTarvelDoc*>(m_pDocument);
  double maxY, maxZ, minY, minZ;
  if (!doc || !doc->GetMaxMinCoord(maxY, maxZ, minY, minZ)) return false;
  min[0] = minY;
  min[1] = minZ;
  max[0] = maxY;
  max[1] = maxZ;
  min[2] = max[2] = 0.0;
  // With lighting on, the third axis takes in the stress heights and also the section plane at 0:
  // heights from 20 to 50 give the range 0 to 50. Otherwise the box is flat.
  if (m_bLighting) {
    min[2] = std::min(0.0, m_dMinStressHeight);
    max[2] = std::max(0.0, m_dMaxStressHeight);
  }
  return true;
}

void COGL3DView::Rotate(int axis, double degrees) {
  m_projection.Rotate(axis, degrees);
  update();
}

void COGL3DView::SetRotCent(double y, double z) {
  m_projection.SetRotCent(y, z);
  update();
}

void COGL3DView::ZoomToFit() {
  double lo[3], hi[3];
  if (ModelBox(lo, hi)) m_projection.Fit(lo, hi);
  update();
}

void COGL3DView::ZoomIn(double factor) {
  m_projection.ZoomBy(factor);
  update();
}

void COGL3DView::ZoomOut(double factor) {
  if (factor > 0) m_projection.ZoomBy(1.0 / factor);
  update();
}

void COGL3DView::SetPerspective(bool bPerspective) {
  m_projection.perspective = bPerspective;
  update();
}

void COGL3DView::GetRealCoord(double& x, double& y) const {
  double my, mz;
  // A window point has no depth, so it is projected onto the section plane at 0. If that fails, as
  // for a plane seen edge-on, x and y keep their window values.
  if (!m_projection.WindowToPlane(x, y, 0.0, my, mz)) return;
  x = my;
  y = mz;
}

void COGL3DView::GetScreenCoord(double& y, double& z) const {
  const double p[3] = {y, z, 0.0};
  double wx, wy, depth;
  if (!m_projection.ModelToWindow(p, wx, wy, depth)) return;
  y = wx;
  z = wy;
}

int COGL3DView::GetViewVolume(double*& bounds) {
  double l, r, b, t, n, f;
  m_projection.Frustum(l, r, b, t, n, f);
  // The caller owns the six doubles and must release them with delete[].
  bounds = new double[6]{l, r, b, t, n, f};
  return 1;
}

void COGL3DView::GetViewTransform(double* transform) {
  // The array must hold kViewTransformSize values; clearing it first gives a defined value to any
  // entry that ViewTransform does not write.
  std::fill(transform, transform + kViewTransformSize, 0.0);
  m_projection.ViewTransform(transform);
}

void COGL3DView::initializeGL() {
  m_bContext = context() && context()->isValid();
  glEnable(GL_DEPTH_TEST);
  // With GL_LEQUAL, something drawn later at the same depth still shows, for example a line lying
  // on a face.
  glDepthFunc(GL_LEQUAL);
  glShadeModel(GL_SMOOTH);
}

void COGL3DView::resizeGL(int w, int h) {
  m_projection.width = std::max(1, w);
  m_projection.height = std::max(1, h);
  if (!m_bFitted) {
    double lo[3], hi[3];
    if (ModelBox(lo, hi)) {
      // The flag is set only once there was a box to fit, so without a model the next resize tries
      // again.
      m_bFitted = true;
      m_projection.Fit(lo, hi);
    }
  }
}

void COGL3DView::LoadMatrices(const int* pickViewport, double pickX, double pickY, double pickSize) {
  double m[16];
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (pickViewport) gluPickMatrix(pickX, pickY, pickSize, pickSize, const_cast<GLint*>(pickViewport));
  double mv[16];
  ViewMatrices(m, mv);
  // The matrix is multiplied, not loaded, because a pick matrix may already be in place and
  // loading would wipe it out.
  glMultMatrixd(m);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(mv);
}

void COGL3DView::ViewMatrices(double projection[16], double modelView[16]) const {
  m_projection.ProjectionMatrix(projection);
  m_projection.ModelViewMatrix(modelView);
}

void COGL3DView::DrawScene() {
  auto* doc = dynamic_cast<CTarvelDoc*>(m_pDocument);
  CCrSectComp* comp = doc ? doc->GetCrSectComp() : nullptr;
  if (comp) comp->DrawModelGL(true, (float)MEDIUM_S_POINT, false);
}

void COGL3DView::Background(float rgba[4]) const {
  for (int i = 0; i < 4; ++i) rgba[i] = fBckClrRsView[i];
}

void COGL3DView::paintGL() {
  const double ratio = devicePixelRatioF();
  glViewport(0, 0, (GLsizei)(m_projection.width * ratio), (GLsizei)(m_projection.height * ratio));
  float bg[4];
  Background(bg);
  glClearColor(bg[0], bg[1], bg[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  LoadMatrices(nullptr, 0, 0, 0);
  if (m_bLighting) {
    GLLightEnabling();
  } else {
    glDisable(GL_LIGHTING);
  }
  if (!m_bListValid || !m_nList) {
    if (!m_nList) m_nList = glGenLists(1);
    glNewList(m_nList, GL_COMPILE);
    DrawScene();
    glEndList();
    m_bListValid = true;
    ++m_nListBuilds;
  }
  glCallList(m_nList);
  glDisable(GL_LIGHTING);
}

void COGL3DView::InvalidateList() {
  COGLView::InvalidateList();
  update();
}

void COGL3DView::mousePressEvent(QMouseEvent* event) {
  // Remembering the press makes the first move count from there and not from the end of an earlier
  // drag.
  m_lastDrag = event->position().toPoint();
  QOpenGLWidget::mousePressEvent(event);
}

void COGL3DView::mouseMoveEvent(QMouseEvent* event) {
  // A drag with the left button turns the view: across about the vertical axis, along about
  // the horizontal one.
  if (event->buttons() & Qt::LeftButton) {
    const QPoint p = event->position().toPoint();
    const QPoint d = p - m_lastDrag;
    m_lastDrag = p;
    // With m_dDragDegrees at 0.5, a move of 20 pixels across turns the view by 10 degrees. A
    // diagonal move turns about both axes, the vertical one first.
    if (d.x()) m_projection.Rotate(1, d.x() * m_dDragDegrees);
    if (d.y()) m_projection.Rotate(0, d.y() * m_dDragDegrees);
    update();
  }
  QOpenGLWidget::mouseMoveEvent(event);
}

const void* COGL3DView::PickObject(int x, int y, unsigned kinds, int aperture, unsigned* pName) {
  if (pName) *pName = 0;
  auto* doc = dynamic_cast<CTarvelDoc*>(m_pDocument);
  CCrSectComp* comp = doc ? doc->GetCrSectComp() : nullptr;
  if (!comp || !m_bContext || !isValid()) return nullptr;
  makeCurrent();
  const double ratio = devicePixelRatioF();
  // Result nodes are picked on their own: their names are not the handles of the others.
  const bool results = (kinds & 8u) != 0;
  // When bit 8 of kinds is set, the lower three bits are ignored and only result nodes are drawn
  // for the pick.
  const GLuint best = SelectionPick((int)(m_projection.width * ratio), (int)(m_projection.height * ratio), 256 * 1024,
                                    [&](const int viewport[4]) {
                                      LoadMatrices(viewport, (x + 0.5) * ratio, viewport[3] - (y + 0.5) * ratio,
                                                   2.0 * aperture * ratio);
                                    },
                                    [&] {
                                      if (results)
                                        comp->PickDrawResGL(ShownStressKind(), 8, true, ShownScales());
                                      else
                                        doc->PickDraw(kinds & 7u);
                                    });
  doneCurrent();
  if (pName) *pName = best;
  // A result node that was hit still returns null, since its name is no COGLPickNames handle; the
  // caller has to read it from *pName.
  return best && !results ? COGLPickNames::Object(best) : nullptr;
}

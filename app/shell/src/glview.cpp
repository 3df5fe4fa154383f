#include "shell/glview.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <limits>
#include <vector>

#include "huetable/huetable.h"
#include "profilelib/crsectcomp.h"
#include "sceneview/picknames.h"

COGL2DView::COGL2DView(QWidget* parent) : QOpenGLWidget(parent) { setFormat(Format()); }

COGL2DView::~COGL2DView() {
  if (m_nList && context()) {
    makeCurrent();
    glDeleteLists(m_nList, 1);
    doneCurrent();
  }
}

QSurfaceFormat COGL2DView::Format() {
  QSurfaceFormat f;
  f.setRenderableType(QSurfaceFormat::OpenGL);
  f.setVersion(2, 1);
  f.setProfile(QSurfaceFormat::CompatibilityProfile);
  f.setDepthBufferSize(24);
  return f;
}

bool COGL2DView::OpenGLAvailable() {
  static const bool available = [] {
    QOpenGLContext probe;
    probe.setFormat(Format());
    return probe.create() && probe.isValid();
  }();
  return available;
}

void COGL2DView::GetRealCoord(double& x, double& y) const {
  double mY, mZ;
  m_projection.WindowToModel(x, y, mY, mZ);
  x = mY;
  y = mZ;
}

void COGL2DView::GetScreenCoord(double& y, double& z) const {
  double wx, wy;
  m_projection.ModelToWindow(y, z, wx, wy);
  y = wx;
  z = wy;
}

void COGL2DView::initializeGL() {
  m_bContext = context() && context()->isValid();
  glDisable(GL_DEPTH_TEST);
  glShadeModel(GL_FLAT);
}

void COGL2DView::resizeGL(int w, int h) {
  m_projection.width = std::max(1, w);
  m_projection.height = std::max(1, h);
  // A view shown the first time shows the whole model.
  if (!m_bFitted) {
    m_bFitted = true;
    auto* doc = dynamic_cast<CTarvelDoc*>(m_pDocument);
    double maxY, maxZ, minY, minZ;
    if (doc && doc->GetMaxMinCoord(maxY, maxZ, minY, minZ)) m_projection.Fit(maxY, maxZ, minY, minZ);
  }
}

void COGL2DView::LoadProjection(const int* pickViewport, double pickX, double pickY, double pickSize) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (pickViewport) gluPickMatrix(pickX, pickY, pickSize, pickSize, const_cast<GLint*>(pickViewport));
  double l, r, b, t;
  m_projection.Volume(l, r, b, t);
  glOrtho(l, r, b, t, -1.0e6, 1.0e6);
  glMatrixMode(GL_MODELVIEW);
  // The libraries draw the section plane as OpenGL's x (y') and y (z').
  glLoadIdentity();
}

void COGL2DView::DrawScene() {
  auto* doc = dynamic_cast<CTarvelDoc*>(m_pDocument);
  CCrSectComp* comp = doc ? doc->GetCrSectComp() : nullptr;
  if (comp) comp->DrawModelGL(true, 3.0f, false);
}

void COGL2DView::Background(float rgba[4]) const {
  for (int i = 0; i < 4; ++i) rgba[i] = fBckClrMdView[i];
}

void COGL2DView::paintGL() {
  glViewport(0, 0, m_projection.width, m_projection.height);
  float bg[4];
  Background(bg);
  glClearColor(bg[0], bg[1], bg[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  LoadProjection(nullptr, 0, 0, 0);
  if (!m_bListValid || !m_nList) {
    if (!m_nList) m_nList = glGenLists(1);
    glNewList(m_nList, GL_COMPILE);
    DrawScene();
    glEndList();
    m_bListValid = true;
    ++m_nListBuilds;
  }
  glCallList(m_nList);
}

void COGL2DView::InvalidateList() {
  COGLView::InvalidateList();
  update();
}

void COGL2DView::ZoomToFit() {
  auto* doc = dynamic_cast<CTarvelDoc*>(m_pDocument);
  double maxY, maxZ, minY, minZ;
  if (doc && doc->GetMaxMinCoord(maxY, maxZ, minY, minZ)) m_projection.Fit(maxY, maxZ, minY, minZ);
  update();
}

void COGL2DView::ZoomIn(double factor) {
  m_projection.ZoomAt(0.5 * m_projection.width, 0.5 * m_projection.height, factor);
  update();
}

const void* COGL2DView::PickObject(int x, int y, unsigned kinds, int aperture, unsigned* pName) {
  if (pName) *pName = 0;
  auto* doc = dynamic_cast<CTarvelDoc*>(m_pDocument);
  if (!doc || !m_bContext || !isValid()) return nullptr;
  makeCurrent();
  // The widget's pixels may be device pixels; the pick works in the framebuffer's.
  const double ratio = devicePixelRatioF();
  const GLuint best = SelectionPick(
      (int)(m_projection.width * ratio), (int)(m_projection.height * ratio), 64 * 1024,
      [&](const int viewport[4]) {
        LoadProjection(viewport, (x + 0.5) * ratio, viewport[3] - (y + 0.5) * ratio, 2.0 * aperture * ratio);
      },
      [&] { doc->PickDraw(kinds & 7u); });
  doneCurrent();
  if (pName) *pName = best;
  return best ? COGLPickNames::Object(best) : nullptr;
}

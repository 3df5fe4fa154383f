#include "shell/reswidget.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QFocusEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QStatusBar>
#include <algorithm>
#include <cstring>

#include "huetable/huetable.h"
#include "profilelib/crsectcomp.h"
#include "sceneview/gllabel.h"
#include "shell/clipplanedlg.h"
#include "shell/mainframe.h"
#include "shell/statics.h"

void CPlainResView::DrawResults() {
  if (CCrSectComp* comp = GetCompound()) comp->DrawResGL(m_uiStyle);
}

CResWidget::CResWidget(CMainFrame* pMain, CChildFrame* pFrame, CTarvelDoc* pDoc, QWidget* parent)
    : COGL3DView(parent), IShellView(50055), m_pMain(pMain), m_pFrame(pFrame) {
  setMinimumSize(200, 150);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  m_pDocument = pDoc;
  // Lighting and stress heights are on in a result view.
  m_bLighting = true;
  m_pLogic = std::make_unique<CPlainResView>(pDoc, this);
}

CResWidget::~CResWidget() {
  if (context() && (m_nResultList || m_font.GetListBase())) {
    makeCurrent();
    if (m_nResultList) glDeleteLists(m_nResultList, 1);
    m_font.DeleteLists();
    doneCurrent();
  }
}

void CResWidget::SetLogic(std::unique_ptr<CTvlResView> logic) {
  if (!logic) return;
  logic->SetViewParam(m_params, CChildFrame::kViewParams - 1, false);
  m_pLogic = std::move(logic);
  InvalidateList();
}

// ---- host ----

void CResWidget::InvalidateList() {
  m_bResultListValid = false;
  COGL3DView::InvalidateList();
}

void CResWidget::Redraw(bool) { update(); }

void CResWidget::ZoomToFit() {
  // The 3D view fits the model box with the stress heights of the view's extents.
  m_pLogic->CalcModelExtents();
  m_dMaxStressHeight = m_pLogic->m_dMaxStressHeight;
  m_dMinStressHeight = m_pLogic->m_dMinStressHeight;
  COGL3DView::ZoomToFit();
}

void CResWidget::ZoomBy(double factor) { COGL3DView::ZoomIn(factor); }

void CResWidget::WindowHalfExtents(double& w, double& h) const {
  double l, r, b, t, n, f;
  C3DProjection ortho = m_projection;
  ortho.perspective = false;
  ortho.Frustum(l, r, b, t, n, f);
  w = 0.5 * (r - l);
  h = 0.5 * (t - b);
}

CResClipPlanes* CResWidget::ClipPlanes() { return m_pFrame ? &m_pFrame->m_clipPlanes : nullptr; }

unsigned CResWidget::FrameSettings() const { return ShellState::uiChildFrameSett; }

void CResWidget::ClipDialogStressScale(double scale) {
  if (APSDlgClipPlane* dlg = CChildFrame::m_pClpPlnDlg) dlg->SetStressScale(scale);
}

void CResWidget::ShowStatusText(const CString& text, int pane) {
  (void)pane;
  if (m_pMain) m_pMain->statusBar()->showMessage(QString::fromLatin1(text.GetString()));
}

void CResWidget::OnUpdate(CView*, LPARAM, CObject*) { InvalidateList(); }

void CResWidget::SetViewParam(const double* pParams) {
  IShellView::SetViewParam(pParams);
  // The solid option rides in the record's last entry.
  m_pLogic->SetViewParam(m_params, CChildFrame::kViewParams - 1, false);
}

void CResWidget::GetViewParam(double* pParams) {
  m_pLogic->SetViewParam(m_params, CChildFrame::kViewParams - 1, true);
  IShellView::GetViewParam(pParams);
}

// ---- drawing ----

void CResWidget::initializeGL() {
  COGL3DView::initializeGL();
  if (HasContext()) {
    glShadeModel(GL_SMOOTH);
    m_font.CreateLists();
  }
}

void CResWidget::ViewMatrices(double projection[16], double modelView[16]) const {
  double w = 1, h = 1;
  WindowHalfExtents(w, h);
  double look[16];
  m_pLogic->SetViewVolume(w, h, projection, look);
  // The view's turn about its rotation centre: R T(-centre); orthographic also the pan.
  const double* r = m_projection.rotation;
  const double* c = m_projection.centre;
  double turn[16] = {};
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) turn[col * 4 + row] = r[row * 3 + col];
  for (int row = 0; row < 3; ++row) turn[12 + row] = -(r[row * 3] * c[0] + r[row * 3 + 1] * c[1] + r[row * 3 + 2] * c[2]);
  turn[15] = 1.0;
  if (!m_pLogic->m_bPerspective) {
    turn[12] += m_projection.panX;
    turn[13] += m_projection.panY;
  }
  // modelView = look turn
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += look[k * 4 + row] * turn[col * 4 + k];
      modelView[col * 4 + row] = s;
    }
}

void CResWidget::ApplyListState() {
  const unsigned style = m_pLogic->m_uiStyle;
  if (const CResClipPlanes* planes = ClipPlanes()) {
    // Planes 0 and 1 belong to the contour plot while it is on.
    for (int i = (style & kResContourPlot) ? 2 : 0; i < CResClipPlanes::kPlanes; ++i) {
      if (!planes->enabled[i]) continue;
      glClipPlane(GL_CLIP_PLANE0 + i, planes->equation[i]);
      glEnable(GL_CLIP_PLANE0 + i);
    }
  }
  if (style & kResTransparent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  if ((style & kResLighting) && m_bLighting)
    GLLightEnabling();
  else
    glDisable(GL_LIGHTING);
}

void CResWidget::DrawResultsGL() {
  CCrSectComp* comp = m_pLogic->GetCompound();
  glPushMatrix();
  if (comp) glScaled(comp->m_dAxisScale[1], comp->m_dAxisScale[2], comp->m_dAxisScale[0]);
  glColor4dv(dMaterialColor);
  m_pLogic->DrawResults();
  glPopMatrix();
}

void CResWidget::BuildResultList() {
  if (m_nResultList) glDeleteLists(m_nResultList, 1);
  m_nResultList = 0;
  auto* doc = m_pLogic->GetDocument();
  if (!doc || doc->IsEmpty()) return;
  const bool compile = !m_pLogic->m_bPerspective;
  if (compile) {
    m_nResultList = glGenLists(1);
    glNewList(m_nResultList, GL_COMPILE);
  }
  ApplyListState();
  DrawResultsGL();
  glFinish();
  glDisable(GL_COLOR_MATERIAL);
  if (compile) {
    glEndList();
    m_bResultListValid = true;
    ++m_nResultListBuilds;
  }
}

void CResWidget::DrawStressLegend() {
  m_lastLegend.clear();
  const int W = std::max(1, m_projection.width), H = std::max(1, m_projection.height);
  const double x0 = kLegendLeft, x1 = kLegendLeft + kLegendWidth;
  const double y0 = kLegendMargin, y1 = std::max(y0 + 1.0, H - (double)kLegendMargin);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // The legend frame: x 0 .. 1 over the bar, y 0 .. 1 from the bottom margin to the top one.
  glOrtho(-x0 / (x1 - x0), (W - x0) / (x1 - x0), -y0 / (y1 - y0), (H - y0) / (y1 - y0), -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glBegin(GL_QUAD_STRIP);
  for (int i = 0; i < kHueRampSize; ++i) {
    glColor4dv(dColorIndex[i]);
    const double y = i * 0.00392156862745098;
    glVertex3d(0.0, y, 0.0);
    glVertex3d(1.0, y, 0.0);
  }
  glEnd();
  glColor3fv(glcInvBckGrnd);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glLineWidth(1.0f);
  glBegin(GL_QUAD_STRIP);
  for (int i = 0; i <= 256; i += 32) {
    glVertex3d(0.0, i * 0.00390625, 0.0);
    glVertex3d(1.0, i * 0.00390625, 0.0);
  }
  glEnd();
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  m_lastLegend = m_pLogic->StressLegend();
  if (!m_lastLegend.empty() && m_font.GetListBase()) {
    m_font.Select();
    for (const CLegendLabel& l : m_lastLegend) {
      if (l.colorIndex < 0)
        glColor3fv(glcInvBckGrnd);
      else
        glColor4dv(dColorIndex[std::clamp(l.colorIndex, 0, kHueRampSize - 1)]);
      GLDrawLabel(l.x, l.y, 0.0, l.text.c_str(), (int)l.text.size());
    }
  }
  glEnable(GL_DEPTH_TEST);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

void CResWidget::paintGL() {
  const double ratio = devicePixelRatioF();
  glViewport(0, 0, (GLsizei)(m_projection.width * ratio), (GLsizei)(m_projection.height * ratio));
  float bg[4];
  Background(bg);
  glClearColor(bg[0], bg[1], bg[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  LoadMatrices(nullptr, 0, 0, 0);
  // The 3D view base's stress heights follow the view's extents.
  m_pLogic->CalcModelExtents();
  m_dMaxStressHeight = m_pLogic->m_dMaxStressHeight;
  m_dMinStressHeight = m_pLogic->m_dMinStressHeight;
  if (!m_bResultListValid || !m_nResultList || m_pLogic->m_bPerspective) BuildResultList();
  if (m_nResultList && !m_pLogic->m_bPerspective) glCallList(m_nResultList);
  for (int i = 0; i < CResClipPlanes::kPlanes; ++i) glDisable(GL_CLIP_PLANE0 + i);
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  if (!m_pLogic->m_bPerspective) DrawStressLegend();
  ++m_nScenesDrawn;
}

void CResWidget::focusInEvent(QFocusEvent* event) {
  COGL3DView::focusInEvent(event);
  m_pLogic->OnSetFocus();
}

void CResWidget::mouseMoveEvent(QMouseEvent* event) {
  COGL3DView::mouseMoveEvent(event);
  if (m_pLogic->m_bPerspective) return;
  double y = event->position().x(), z = event->position().y();
  GetRealCoord(y, z);
  m_pLogic->StatusBarCoordText(CString(QString("Y' = %1  Z' = %2").arg(y, 0, 'g', 6).arg(z, 0, 'g', 6).toStdString()), 1);
}

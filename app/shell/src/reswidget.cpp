#include "shell/reswidget.h"

#include <GL/gl.h>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "huetable/huetable.h"
#include "profilelib/crsectcomp.h"
#include "sceneview/gllabel.h"
#include "shell/clipplanedlg.h"
#include "shell/modelviews.h"
#include "shell/resultscene.h"
#include "shell/statics.h"
#include "shell/ui_service.h"
#include "views/tarvelview.h"

void CPlainResView::DrawResults() {
  if (CCrSectComp* comp = GetCompound()) comp->DrawResGL(GetStressKind(), m_uiStyle, Scales());
}

CResWidget::CResWidget(IShellMainFrame* pMain, IShellChildFrame* pFrame, CTarvelDoc* pDoc, QWidget* parent)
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
  logic->SetViewParam(m_params, kViewParams - 1, false);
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
  // The box of the view's extents: the model with its margins (and in two-dimensional mode
  // the room of the flat diagrams), lifted by the stress heights while lighting.
  m_pLogic->CalcModelExtents();
  m_dMaxStressHeight = m_pLogic->m_dMaxStressHeight;
  m_dMinStressHeight = m_pLogic->m_dMinStressHeight;
  const CTvlResView& v = *m_pLogic;
  if (v.m_dMaxY < v.m_dMinY || v.m_dMaxZ < v.m_dMinZ) {
    COGL3DView::ZoomToFit();  // no model: the extents are still the empty start values
    return;
  }
  const double lo[3] = {v.m_dMinY, v.m_dMinZ, m_bLighting ? std::min(0.0, m_dMinStressHeight) : 0.0};
  const double hi[3] = {v.m_dMaxY, v.m_dMaxZ, m_bLighting ? std::max(0.0, m_dMaxStressHeight) : 0.0};
  m_projection.Fit(lo, hi);
  update();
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

CResClipPlanes* CResWidget::ClipPlanes() { return m_pFrame ? &m_pFrame->ClipPlanes() : nullptr; }

unsigned CResWidget::FrameSettings() const { return ShellState::uiChildFrameSett; }

void CResWidget::ClipDialogStressScale(double scale) {
  if (APSDlgClipPlane* dlg = APSDlgClipPlane::Current()) dlg->SetStressScale(scale);
}

void CResWidget::ShowStatusText(const CString& text, int pane) {
  if (!m_pMain) return;
  if (QLabel* label = CModelWidget::CoordPane(m_pMain, pane))
    label->setText(FromCp1252(text));
  else
    m_pMain->StatusBar()->showMessage(FromCp1252(text));
}

bool CResWidget::SnapClient() {
  if (!HasContext()) return false;
  const QImage picture = grabFramebuffer();
  if (picture.isNull()) return false;
  QApplication::clipboard()->setImage(picture);
  return true;
}

void CResWidget::OnUpdate(CView*, LPARAM, CObject*) { InvalidateList(); }

void CResWidget::SetViewParam(const double* pParams) {
  IShellView::SetViewParam(pParams);
  // The solid option rides in the record's last entry.
  m_pLogic->SetViewParam(m_params, kViewParams - 1, false);
}

void CResWidget::GetViewParam(double* pParams) {
  m_pLogic->SetViewParam(m_params, kViewParams - 1, true);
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
  for (int row = 0; row < 3; ++row)
    turn[12 + row] = -(r[row * 3] * c[0] + r[row * 3 + 1] * c[1] + r[row * 3 + 2] * c[2]);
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

void CResWidget::DrawResultsGL() { DrawScaledResults(*m_pLogic); }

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
  ApplyResultListState(m_pLogic->m_uiStyle, ClipPlanes(), m_bLighting);
  // Without results of the model (not calculated since it was opened or edited) the model
  // alone, beside the notice.
  if (m_pLogic->HasResults())
    DrawResultsGL();
  else
    DrawScene();
  glFinish();
  glDisable(GL_COLOR_MATERIAL);
  if (compile) {
    glEndList();
    m_bResultListValid = true;
    ++m_nResultListBuilds;
  }
}

void CResWidget::DrawStressLegend() {
  m_lastLegend = m_pLogic->StressLegend();
  DrawStressLegendGL(m_lastLegend, m_projection.width, m_projection.height, &m_font);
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
  DrawNoticeGL();
}

QString CResWidget::Notice() const {
  const CTarvelDoc* doc = m_pLogic->GetDocument();
  if (!doc || doc->IsEmpty()) return QString();
  // A document opened from its file, or edited since, holds no results to show.
  if (!m_pLogic->HasResults() || (!m_pLogic->m_bPerspective && m_lastLegend.empty()))
    return QString("No results: the section must be calculated (Calculation, Calculate).");
  return QString();
}

void CResWidget::DrawNoticeGL() {
  const QString notice = Notice();
  if (notice.isEmpty() || !m_font.GetListBase()) return;
  const QByteArray text = ToCp1252(notice).GetString();
  // In window pixels, near the top of the window right of the legend.
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0.0, std::max(1, m_projection.width), 0.0, std::max(1, m_projection.height), -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glColor3fv(glcInvBckGrnd);
  m_font.Select();
  GLDrawLabel(kLegendLeft + kLegendWidth + 100.0, m_projection.height - 24.0, 0.0, text.constData(), (int)text.size());
  glEnable(GL_DEPTH_TEST);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

void CResWidget::focusInEvent(QFocusEvent* event) {
  COGL3DView::focusInEvent(event);
  m_pLogic->OnSetFocus();
}

void CResWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
    m_pLogic->m_nLastClickX = (int)event->position().x();
    m_pLogic->m_nLastClickY = (int)event->position().y();
  }
  COGL3DView::mousePressEvent(event);
}

void CResWidget::mouseMoveEvent(QMouseEvent* event) {
  COGL3DView::mouseMoveEvent(event);
  if (m_pLogic->m_bPerspective) return;
  // The section-plane point under the cursor, Y' and Z' in their panes.
  double y = event->position().x(), z = event->position().y();
  GetRealCoord(y, z);
  m_pLogic->StatusBarCoordText(CTarvelView::CoordText(1, y), 1);
  m_pLogic->StatusBarCoordText(CTarvelView::CoordText(2, z), 2);
}

void CResWidget::wheelEvent(QWheelEvent* event) {
  const double steps = event->angleDelta().y() / 120.0;
  if (steps == 0.0 || !std::isfinite(steps)) {
    COGL3DView::wheelEvent(event);
    return;
  }
  event->accept();
  const int notches = (int)std::lround(std::clamp(steps, -10.0, 10.0));
  if (m_pLogic->m_bPerspective) {
    // In perspective the field of view zooms, as "Zoom In" and "Zoom Out" do.
    for (int i = 0; i < std::abs(notches); ++i) notches > 0 ? m_pLogic->OnZoomIn() : m_pLogic->OnZoomOut();
    return;
  }
  // Each notch zooms by 1.2 about the cursor: the point under it stays where it is. The eye
  // point under the cursor is (ex, ey); the window's half extents shrink by the factor, so
  // the pan moves that point from (ex, ey) to (ex / f, ey / f) of the new window.
  const double f = std::pow(1.2, std::clamp(steps, -10.0, 10.0));
  double w = 1, h = 1;
  WindowHalfExtents(w, h);
  const double W = std::max(1, m_projection.width), H = std::max(1, m_projection.height);
  const double ex = (2.0 * event->position().x() / W - 1.0) * w;
  const double ey = (1.0 - 2.0 * event->position().y() / H) * h;
  m_projection.ZoomBy(f);
  m_projection.panX += ex / f - ex;
  m_projection.panY += ey / f - ey;
  update();
}

void CResWidget::ShowHoverText(const QString& text) {
  QStatusBar* bar = m_pMain->StatusBar();
  if (!text.isEmpty()) {
    if (bar->currentMessage() != text) bar->showMessage(text);
  } else if (!m_hoverText.isEmpty() && bar->currentMessage() == m_hoverText) {
    m_pMain->ShowLatestLogLine();
  }
  m_hoverText = text;
}

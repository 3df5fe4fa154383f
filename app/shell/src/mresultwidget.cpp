// The massive result view's window (shell/mresultwidget.h).
#include "shell/mresultwidget.h"

#include <GL/gl.h>

#include <QMouseEvent>
#include <QStatusBar>

#include "appshell/apsdoc.h"
#include "doc/mtvldoc.h"
#include "doc/report.h"
#include "huetable/huetable.h"
#include "massive/tvlmassive.h"
#include "sceneview/picknames.h"
#include "shell/mainframe.h"
#include "shell/mresultdraw.h"
#include "shell/statics.h"
#include "viewprint/ogldib.h"

namespace {

// The font of an off-screen picture: the lists its PreDraw made in the picture's context.
class CPictureFont : public COGLLabelFont {
 public:
  bool CreateLists() override { return GetListBase() != 0; }
  void DeleteLists() override {}
  unsigned GetListBase() const override { return COGLDIB::GetFontListBase(); }
};

}  // namespace

CMResultWidget::CMResultWidget(CMainFrame* pMain, CChildFrame* pFrame, CMTvlDoc* pDoc, QWidget* parent)
    : CResWidget(pMain, pFrame, pDoc, parent) {
  auto logic = std::make_unique<CMResultView>(pDoc, this, this);
  m_pMassiveLogic = logic.get();
  SetLogic(std::move(logic));
}

CMResultWidget::~CMResultWidget() = default;

std::uint32_t CMResultWidget::PickResultName(double x, double y, int aperture) {
  CTvlMassive* comp = m_pMassiveLogic->GetMassive();
  if (!comp || !HasContext() || !isValid()) return 0;
  makeCurrent();
  const double ratio = devicePixelRatioF();
  const std::uint32_t name = SelectionPick(
      (int)(m_projection.width * ratio), (int)(m_projection.height * ratio), 256 * 1024,
      [&](const int viewport[4]) {
        LoadMatrices(viewport, (x + 0.5) * ratio, viewport[3] - (y + 0.5) * ratio, 2.0 * aperture * ratio);
        // The result nodes where the results are drawn: with the axis scaling.
        glScaled(comp->m_dAxisScale[1], comp->m_dAxisScale[2], comp->m_dAxisScale[0]);
      },
      [&] { comp->PickDrawResGL(8, true); });
  doneCurrent();
  return name;
}

bool CMResultWidget::WindowPoint(double y, double z, double h, double& wx, double& wy) const {
  const CTvlMassive* comp = m_pMassiveLogic->GetMassive();
  const double p[4] = {y * (comp ? comp->m_dAxisScale[1] : 1.0), z * (comp ? comp->m_dAxisScale[2] : 1.0),
                       h * (comp ? comp->m_dAxisScale[0] : 1.0), 1.0};
  double P[16], M[16];
  ViewMatrices(P, M);
  // clip = P M p (column-major matrices)
  double eye[4], clip[4];
  for (int r = 0; r < 4; ++r) eye[r] = M[r] * p[0] + M[4 + r] * p[1] + M[8 + r] * p[2] + M[12 + r] * p[3];
  for (int r = 0; r < 4; ++r) clip[r] = P[r] * eye[0] + P[4 + r] * eye[1] + P[8 + r] * eye[2] + P[12 + r] * eye[3];
  if (!(clip[3] > 0.0)) return false;
  wx = (clip[0] / clip[3] + 1.0) * 0.5 * m_projection.width;
  wy = (1.0 - clip[1] / clip[3]) * 0.5 * m_projection.height;
  return true;
}

void CMResultWidget::Rotate(int axis, double degrees) {
  if (axis == 3) {
    m_projection.ResetRotation();
    update();
    return;
  }
  COGL3DView::Rotate(axis, degrees);
}

bool CMResultWidget::PointerMode() const {
  return m_pMassiveLogic->IsPointerMode() && !m_pMassiveLogic->IsPerspective();
}

void CMResultWidget::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  CResWidget::OnUpdate(pSender, lHint, pHint);
  // The document drops every selection: the picks go. Any change may have replaced the mesh
  // or the compound: the picks are found again by identifier.
  if (lHint == kApsHintRemoveSelected) m_pMassiveLogic->RemoveSelected(nullptr);
  m_pMassiveLogic->OnModelChanged();
  update();
}

void CMResultWidget::DrawResultsGL() {
  CTvlMassive* comp = m_pMassiveLogic->GetMassive();
  if (!comp) return;
  glPushMatrix();
  glScaled(comp->m_dAxisScale[1], comp->m_dAxisScale[2], comp->m_dAxisScale[0]);
  glColor4dv(dMaterialColor);
  CMResultDrawState state;
  state.style = m_pMassiveLogic->m_uiStyle;
  state.solid = m_pMassiveLogic->m_bSolid;
  state.perspective = m_pMassiveLogic->m_bPerspective;
  state.extrusion = m_pMassiveLogic->m_dExtrusion;
  state.bands = uiFringeNum;
  DrawMassiveResultsGL(*comp, state);
  glPopMatrix();
}

void CMResultWidget::DrawOverlayGL(bool bPicture) {
  CTvlMassive* comp = m_pMassiveLogic->GetMassive();
  if (!comp) return;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glScaled(comp->m_dAxisScale[1], comp->m_dAxisScale[2], comp->m_dAxisScale[0]);
  glLineWidth((GLfloat)THIN_EDGE);
  glDisable(GL_LIGHTING);
  static const CPictureFont pictureFont;
  const COGLLabelFont* font = bPicture ? static_cast<const COGLLabelFont*>(&pictureFont) : &m_font;
  if (!font->GetListBase()) font = nullptr;
  const int numbers = bPicture && TvlReportState().drawSelNum == 1 ? 1 : ShellState::iDrawSelNum;
  CSNode* hover = bPicture ? nullptr : m_pMassiveLogic->GetHoverNode();
  if (hover)
    DrawNodeStressGL(*comp, hover, m_pMassiveLogic->GetHoverArea(), 0, numbers, font);
  if (CObList* picks = m_pMassiveLogic->GetPickList()) {
    unsigned number = 1;
    for (POSITION pos = picks->GetHeadPosition(); pos; ++number)
      DrawNodeStressGL(*comp, static_cast<CSNode*>(picks->GetNext(pos)), 0, number, numbers, font);
  }
  glPopMatrix();
}

void CMResultWidget::paintGL() {
  CResWidget::paintGL();
  DrawOverlayGL(false);
}

void CMResultWidget::focusInEvent(QFocusEvent* event) {
  CResWidget::focusInEvent(event);
  if (!m_pMain) return;
  m_pMain->statusBar()->showMessage("Massive model");
  CCrSectComp* comp = m_pMassiveLogic->GetCompound();
  m_pMain->SetStressComponentList(1, comp ? comp->GetActVal() : 0);
}

void CMResultWidget::mouseMoveEvent(QMouseEvent* event) {
  CResWidget::mouseMoveEvent(event);
  const QPointF p = event->position();
  // The base has shown the cursor's coordinates: a hovered node's take their place. The scene
  // is drawn again only when the hovered node changed (the base redraws a turn itself).
  const CSNode* before = m_pMassiveLogic->GetHoverNode();
  m_pMassiveLogic->MouseMove(p.x(), p.y(), (event->buttons() & Qt::LeftButton) != 0, true);
  if (m_pMassiveLogic->GetHoverNode() != before) update();
}

void CMResultWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    m_pMassiveLogic->OnLButtonDown();
  else if (event->button() == Qt::RightButton)
    m_pMassiveLogic->OnRButtonDown();
  CResWidget::mousePressEvent(event);
  update();
}

void CMResultWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) m_pMassiveLogic->OnRButtonDblClk();
  CResWidget::mouseDoubleClickEvent(event);
  update();
}

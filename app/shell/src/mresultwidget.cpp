// The massive result view's window (shell/mresultwidget.h).
#include "shell/mresultwidget.h"

#include <GL/gl.h>

#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>

#include "appshell/apsdoc.h"
#include "dimconv/slots.h"
#include "doc/mtvldoc.h"
#include "doc/report.h"
#include "huetable/huetable.h"
#include "massive/tvlmassive.h"
#include "shell/ids.h"
#include "shell/modelviews.h"
#include "shell/mresultdraw.h"
#include "shell/statics.h"
#include "shell/ui_service.h"
#include "viewprint/ogldib.h"

namespace {

// The font of an off-screen picture: the lists its PreDraw made in the picture's context.
class CPictureFont : public COGLLabelFont {
 public:
  // The lists belong to the picture's context and were made there beforehand, so this reports
  // whether they exist and DeleteLists leaves them alone. A list base of 0 means there are none.
  bool CreateLists() override { return GetListBase() != 0; }
  void DeleteLists() override {}
  unsigned GetListBase() const override { return COGLDIB::GetFontListBase(); }
};

}  // namespace

CMResultWidget::CMResultWidget(IShellMainFrame* pMain, IShellChildFrame* pFrame, CMTvlDoc* pDoc, QWidget* parent)
    : CResWidget(pMain, pFrame, pDoc, parent) {
  // SetLogic takes the ownership. The raw pointer has to be taken before the move, which leaves
  // the local pointer empty, and must not be deleted here.
  auto logic = std::make_unique<CMResultView>(pDoc, this, this);
  m_pMassiveLogic = logic.get();
  SetLogic(std::move(logic));
}

CMResultWidget::~CMResultWidget() = default;

std::uint32_t CMResultWidget::PickResultName(double x, double y, int aperture) {
  CTvlMassive* comp = m_pMassiveLogic->GetMassive();
  // Results not shown are not picked.
  if (!comp || !m_pMassiveLogic->HasResults()) return 0;
  // The points are kept between picks. They depend on the stress kind and the stress scale, so a
  // change of either has to pass through InvalidateList, or picks would be measured against the
  // old diagram.
  if (!m_bPointsValid) {
    m_points = ResultPoints(*comp, m_pMassiveLogic->GetStressKind(), m_pMassiveLogic->Scales().stress);
    m_bPointsValid = true;
  }
  // The matrices once for the whole pick: T = P M S (S the axis scaling).
  double T[16];
  Transform(T);
  return NearestResultName(m_points, x, y, aperture, [&](const CResultPoint& p, double& wx, double& wy, double& depth) {
    return Project(T, p.y, p.z, p.h, wx, wy, depth);
  });
}

// The points are not rebuilt here: the next PickResultName does that, so several changes in a row
// cost one rebuild.
void CMResultWidget::InvalidateList() {
  m_bPointsValid = false;
  CResWidget::InvalidateList();
}

void CMResultWidget::Transform(double T[16]) const {
  const CResultScales& scales = m_pMassiveLogic->Scales();
  // The drawing axes carry y, z and h in this order, while the scales are stored with h first.
  // Scales of {2, 3, 4} therefore give s = {3, 4, 2}. The glScaled calls of the two drawing
  // methods use the same order; if one differed, picks would miss what is drawn.
  const double s[3] = {scales.axis[1], scales.axis[2], scales.axis[0]};
  double P[16], M[16];
  ViewMatrices(P, M);
  // T = P M diag(s, 1) (column-major matrices)
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      double v = 0.0;
      for (int k = 0; k < 4; ++k) v += P[k * 4 + row] * M[col * 4 + k];
      // Element (row, col) is stored at col * 4 + row. The fourth column holds the translation and
      // is not scaled.
      T[col * 4 + row] = v * (col < 3 ? s[col] : 1.0);
    }
}

bool CMResultWidget::Project(const double T[16], double y, double z, double h, double& wx, double& wy,
                             double& depth) const {
  double clip[4];
  for (int r = 0; r < 4; ++r) clip[r] = T[r] * y + T[4 + r] * z + T[8 + r] * h + T[12 + r];
  // A point at or behind the eye has no window position, and the outputs stay untouched. The
  // negated test also turns away a NaN.
  if (!(clip[3] > 0.0)) return false;
  wx = (clip[0] / clip[3] + 1.0) * 0.5 * m_projection.width;
  // Window rows count downwards while clip y points up, hence the reversed sign. With a 800 by 600
  // window and clip (0.5, 0.5, 0, 1), wx is 1.5 * 0.5 * 800 = 600 and wy is 0.5 * 0.5 * 600 = 150.
  wy = (1.0 - clip[1] / clip[3]) * 0.5 * m_projection.height;
  depth = clip[2] / clip[3];
  return true;
}

// The matrices are built for each call. Code with many points should call Transform once and then
// Project, as PickResultName does. On false, wx and wy are not set.
bool CMResultWidget::WindowPoint(double y, double z, double h, double& wx, double& wy) const {
  double T[16], depth = 0.0;
  Transform(T);
  return Project(T, y, z, h, wx, wy, depth);
}

void CMResultWidget::Rotate(int axis, double degrees) {
  // The value 3 is no axis but the request to go back to the unrotated view.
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
  // This runs for every hint, and after the removal, so that dropped picks are not looked up
  // again.
  m_pMassiveLogic->OnModelChanged();
  update();
}

void CMResultWidget::DrawResultsGL() {
  CTvlMassive* comp = m_pMassiveLogic->GetMassive();
  // Leaving before glPushMatrix keeps the matrix stack balanced. Unlike DrawOverlayGL, this method
  // does not select the modelview stack itself, so the caller must have done so.
  if (!comp) return;
  glPushMatrix();
  const CResultScales& scales = m_pMassiveLogic->Scales();
  glScaled(scales.axis[1], scales.axis[2], scales.axis[0]);
  glColor4dv(dMaterialColor);
  CMResultDrawState state;
  state.kind = m_pMassiveLogic->GetStressKind();
  state.scales = scales;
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
  // The matrix is put back at the end, but the matrix mode, line width and lighting stay as they
  // are set here.
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  const CResultScales& scales = m_pMassiveLogic->Scales();
  glScaled(scales.axis[1], scales.axis[2], scales.axis[0]);
  glLineWidth((GLfloat)THIN_EDGE);
  glDisable(GL_LIGHTING);
  static const CPictureFont pictureFont;
  // Display lists are valid in the context that made them, so a picture cannot use the window's
  // font. With no lists at all the font becomes null below.
  const COGLLabelFont* font = bPicture ? static_cast<const COGLLabelFont*>(&pictureFont) : &m_font;
  if (!font->GetListBase()) font = nullptr;
  const int numbers = bPicture && TvlReportState().drawSelNum == 1 ? 1 : ShellState::iDrawSelNum;
  CSNode* hover = bPicture ? nullptr : m_pMassiveLogic->GetHoverNode();
  if (hover)
    DrawNodeStressGL(*comp, m_pMassiveLogic->GetStressKind(), scales.stress, hover, m_pMassiveLogic->GetHoverArea(), 0,
                     numbers, font);
  // Picks are numbered from 1 in list order; the hovered node above is passed number 0. GetNext
  // moves pos on inside the call, so the loop header advances just the number.
  if (CObList* picks = m_pMassiveLogic->GetPickList()) {
    unsigned number = 1;
    for (POSITION pos = picks->GetHeadPosition(); pos; ++number)
      DrawNodeStressGL(*comp, m_pMassiveLogic->GetStressKind(), scales.stress,
                       static_cast<CSNode*>(picks->GetNext(pos)), 0, number, numbers, font);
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
  if (QLabel* pane = CModelWidget::CoordPane(m_pMain, 1)) pane->setText("Massive model");
  m_pMain->SetStressComponentList(1, m_pMassiveLogic->GetStressKind());
}

void CMResultWidget::mouseMoveEvent(QMouseEvent* event) {
  CResWidget::mouseMoveEvent(event);
  // The earlier hover node is used for an address comparison and is not read after MouseMove.
  const QPointF p = event->position();
  // The base has shown the cursor's coordinates: a hovered node's take their place. The scene
  // is drawn again only when the hovered node changed (the base redraws a turn itself).
  const CSNode* before = m_pMassiveLogic->GetHoverNode();
  m_pMassiveLogic->MouseMove(p.x(), p.y(), (event->buttons() & Qt::LeftButton) != 0, true);
  if (m_pMassiveLogic->GetHoverNode() != before) update();
  ShowHoverValue();
}

void CMResultWidget::ShowHoverValue() {
  if (!m_pMain) return;
  CTvlMassive* comp = m_pMassiveLogic->GetMassive();
  const CSNode* node = m_pMassiveLogic->GetHoverNode();
  // The value under the cursor in the status bar: "<component>: <value> <unit>".
  QString text;
  const int kind = comp ? m_pMassiveLogic->GetStressKind() : -1;
  double v = 0.0;
  if (node && m_pMassiveLogic->IsOverHoverNode() && NodeStress(*comp, node, m_pMassiveLogic->GetHoverArea(), kind, v)) {
    const CUnitSettings units = CUnitSettings::Current();
    const auto& names = MassiveStressNames();
    const QString name = kind >= 0 && kind < (int)names.size() ? QString(names[(size_t)kind]) : QString();
    const CString value = NodeStressLabel(0, 0, v, units);
    text = QString("%1:%2 %3")
               .arg(name, FromCp1252(value), FromCp1252(units.Label(kQuantityStress, units.Unit(kSlotStress))));
  }
  // This is also reached with an empty text, which replaces the value of a node the cursor has
  // left.
  ShowHoverText(text);
}

void CMResultWidget::mousePressEvent(QMouseEvent* event) {
  // The logic hears of the button before the base class handles the press.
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

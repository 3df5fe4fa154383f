// The thin-walled result view on screen.
#include "shell/thwresultwidget.h"

#include <GL/gl.h>

#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>

#include "dimconv/slots.h"
#include "doc/report.h"
#include "huetable/huetable.h"
#include "mfc/format.h"
#include "netgeom/edge.h"
#include "profilelib/stresskind.h"
#include "shell/modelviews.h"
#include "shell/thwresultdraw.h"
#include "shell/ui_service.h"
#include "thinwall/stressforces.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"
#include "viewprint/ogldib.h"
#include "views/thwresults.h"

// The logic gets this widget as both its second and third argument and is handed to the base
// through SetLogic. OnInitialUpdate comes last, once m_pThinLogic is set.
CThWResultWidget::CThWResultWidget(IShellMainFrame* pMain, IShellChildFrame* pFrame, CThTvlDoc* pDoc, QWidget* parent)
    : CResWidget(pMain, pFrame, pDoc, parent) {
  auto logic = std::make_unique<CThWResultView>(pDoc, this, this);
  // Taken before the move, which leaves the local unique_ptr empty. It is a plain typed pointer
  // and must not be deleted here.
  m_pThinLogic = logic.get();
  SetLogic(std::move(logic));
  m_pThinLogic->OnInitialUpdate();
}

CThWResultWidget::~CThWResultWidget() = default;

void CThWResultWidget::SetLighting(bool bOn) {
  m_bLighting = bOn;
  InvalidateList();
}

void CThWResultWidget::LookAtSectionPlane() {
  m_projection.ResetRotation();
  update();
}

// Leaves one matrix pushed, so each caller has to end with glPopMatrix. The factors are rotated by
// one place: GL x takes axis[1], y takes axis[2] and z takes axis[0]. With axis = {2, 1, 1} just
// the GL z direction is stretched, by two.
void CThWResultWidget::PushAxisScaling() {
  glPushMatrix();
  const CResultScales& scales = m_pThinLogic->Scales();
  glScaled(scales.axis[1], scales.axis[2], scales.axis[0]);
}

// Returns before the push when there is nothing to draw, which keeps the matrix stack balanced.
void CThWResultWidget::DrawResultsGL() {
  CTvlThinWalled* comp = m_pThinLogic->GetThinWalled();
  if (!comp || comp->IsEmpty()) return;
  PushAxisScaling();
  glColor4dv(dMaterialColor);
  DrawThWResults(*comp, m_pThinLogic->GetStressKind(), m_pThinLogic->Scales(), m_pThinLogic->m_uiStyle,
                 m_pThinLogic->m_bPerspective, m_pThinLogic->m_dExtrusion);
  glPopMatrix();
  // An off-screen picture (the appendix) draws the results directly, outside the window's
  // paint and any display list: the labels, or while the appendix numbers its picks the
  // numbered leaders, go into it here.
  GLint list = 0;
  // GL reports index 0 when no display list is being compiled. Together with m_bPainting this
  // keeps the labels out of the window's list, where they would stay frozen until its next
  // rebuild.
  glGetIntegerv(GL_LIST_INDEX, &list);
  if (!m_bPainting && list == 0) DrawLabels(TvlReportState().drawSelNum == 1, true);
}

// Serves both routes: paintGL asks for plain labels in the window's font, DrawResultsGL for a
// picture's labels or numbers. It applies the axis scaling itself, because DrawResultsGL has
// popped its own by then.
void CThWResultWidget::DrawLabels(bool bNumbers, bool bPicture) {
  CTvlThinWalled* comp = m_pThinLogic->GetThinWalled();
  if (!comp) return;
  PushAxisScaling();
  // The picture's own font (made in its context), or the window's.
  if (!bPicture && m_font.GetListBase()) m_font.Select();
  if (bPicture && COGLDIB::GetFontListBase()) glListBase(COGLDIB::GetFontListBase());
  DrawThWDynamicScene(*comp, m_pThinLogic->GetStressKind(), m_pThinLogic->Scales().stress, m_pThinLogic->Picks(),
                      m_pThinLogic->m_uiStyle, bNumbers);
  glPopMatrix();
}

// The flag is up just for the base paint, during which DrawResultsGL must not add labels. They are
// drawn once afterwards, so a change of the hovered or picked segments needs a repaint but no new
// list.
void CThWResultWidget::paintGL() {
  m_bPainting = true;
  CResWidget::paintGL();
  m_bPainting = false;
  if (!m_pThinLogic->GetThinWalled() || !HasContext()) return;
  // The labels over the list, in the scene's matrices (the legend restored them).
  LoadMatrices(nullptr, 0, 0, 0);
  DrawLabels(false, false);
}

void CThWResultWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    if (m_pThinLogic->LButtonDown()) update();
  } else if (event->button() == Qt::RightButton) {
    m_pThinLogic->RButtonDown();
  }
  CResWidget::mousePressEvent(event);
}

// While the left button is held the move belongs to the base class, and the hovered segment and
// its readout stay as they were.
void CThWResultWidget::mouseMoveEvent(QMouseEvent* event) {
  CResWidget::mouseMoveEvent(event);
  if (event->buttons() & Qt::LeftButton) return;
  // Segments are picked by their walls in the section plane.
  const QPoint p = event->position().toPoint();
  const auto* object = static_cast<const CObject*>(PickObject(p.x(), p.y(), 4, kAperture));
  // Null when nothing was hit or the hit object is no edge; the logic is then given the id 0.
  const auto* edge = dynamic_cast<const CEdge*>(object);
  if (m_pThinLogic->MouseMove(false, edge ? edge->GetID() : 0)) update();
  CThWSeg* hovered = m_pThinLogic->Picks().Hovered();
  auto* doc = dynamic_cast<CTarvelDoc*>(m_pDocument);
  // The logic's hovered segment alone does not prove that the pointer is on it, so the edge under
  // the pointer must lead back to that same segment before values are shown.
  m_bOverHover = edge && hovered && doc && ThWSegmentOfId(*doc, edge->GetID()) == hovered;
  ShowHoverValues();
}

void CThWResultWidget::ShowHoverValues() {
  if (!m_pMain) return;
  CTvlThinWalled* comp = m_pThinLogic->GetThinWalled();
  CThWSeg* seg = m_pThinLogic->Picks().Hovered();
  // The hovered segment's values as its labels give them (display units, the flow times the
  // thickness): "<component>: <start> .. <end> <unit>", and the interior extremum.
  QString text;
  const int kind = comp ? m_pThinLogic->GetStressKind() : -1;
  // The first two results are the end values and the third is the interior extremum. The fourth
  // starts at -1, which means that there is no extremum to show.
  double forces[8], res[4] = {0.0, 0.0, 0.0, -1.0};
  if (comp && seg && m_bOverHover) tvlthin::StressOrderForces(*comp, forces);
  if (comp && seg && m_bOverHover && seg->GetResStress(kind, res, forces)) {
    const CUnitSettings units = CUnitSettings::Current();
    const bool omega = kind == kStressOmega;
    const int slot = omega ? kSlotOmega : kSlotStress, quantity = omega ? kQuantityArea : kQuantityStress;
    // For a flow the factor also takes the wall thickness, but omega is never multiplied by it. A
    // stress of 2500 with a unit factor of 0.001 and a thickness of 5 gives 12.5, printed as
    // 1.25e+01 with a leading blank in place of a plus sign.
    double factor = units.Factor(quantity, units.Unit(slot));
    if (CThWSeg::m_iDrawFlow && !omega) factor *= seg->GetHeight();
    const double zero = ThWKindScale(*comp, kind);
    // Near-zero values are cut off before the conversion, since the threshold belongs to the
    // unconverted results.
    auto number = [&](double v) { return FromCp1252(TvlFormat("% .2e", TvlZeroBelowScale(v, zero) * factor)); };
    text = QString("%1: %2 .. %3").arg(ThinStressKindName(kind), number(res[0]), number(res[1]));
    if (res[3] != -1.0) text += QString(", extremum %1").arg(number(res[2]));
    text += " " + FromCp1252(units.Label(quantity, units.Unit(slot)));
  }
  ShowHoverText(text);
}

// A right double click ends here and does not reach the base class.
void CThWResultWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    m_pThinLogic->RButtonDblClk();
    return;
  }
  CResWidget::mouseDoubleClickEvent(event);
}

void CThWResultWidget::focusInEvent(QFocusEvent* event) {
  CResWidget::focusInEvent(event);
  if (m_pMain) {
    if (QLabel* pane = CModelWidget::CoordPane(m_pMain, 1)) pane->setText("Thinwalled model");
    // List 0 is the thin-walled one, the same number the application passes when it activates such
    // a frame.
    m_pMain->SetStressComponentList(0, m_pThinLogic->GetStressKind());
  }
}

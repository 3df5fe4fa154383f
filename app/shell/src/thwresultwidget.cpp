// The thin-walled result view on screen.
#include "shell/thwresultwidget.h"

#include <GL/gl.h>

#include <QMouseEvent>
#include <QStatusBar>

#include "huetable/huetable.h"
#include "netgeom/edge.h"
#include "shell/mainframe.h"
#include "shell/thwresultdraw.h"
#include "thinwall/tvlthinwalled.h"

CThWResultWidget::CThWResultWidget(CMainFrame* pMain, CChildFrame* pFrame, CThTvlDoc* pDoc, QWidget* parent)
    : CResWidget(pMain, pFrame, pDoc, parent) {
  auto logic = std::make_unique<CThWResultView>(pDoc, this, this);
  m_pThinLogic = logic.get();
  SetLogic(std::move(logic));
  m_pThinLogic->OnInitialUpdate();
}

CThWResultWidget::~CThWResultWidget() = default;

void CThWResultWidget::SetLighting(bool bOn) {
  m_bLighting = bOn;
  InvalidateList();
}

void CThWResultWidget::PushAxisScaling() {
  glPushMatrix();
  if (CTvlThinWalled* comp = m_pThinLogic->GetThinWalled())
    glScaled(comp->m_dAxisScale[1], comp->m_dAxisScale[2], comp->m_dAxisScale[0]);
}

void CThWResultWidget::DrawResultsGL() {
  CTvlThinWalled* comp = m_pThinLogic->GetThinWalled();
  if (!comp || comp->IsEmpty()) return;
  PushAxisScaling();
  glColor4dv(dMaterialColor);
  DrawThWResults(*comp, m_pThinLogic->m_uiStyle, m_pThinLogic->m_bPerspective, m_pThinLogic->m_dExtrusion);
  glPopMatrix();
}

void CThWResultWidget::paintGL() {
  CResWidget::paintGL();
  CTvlThinWalled* comp = m_pThinLogic->GetThinWalled();
  if (!comp || !HasContext()) return;
  // The labels over the list, in the scene's matrices (the legend restored them).
  LoadMatrices(nullptr, 0, 0, 0);
  PushAxisScaling();
  m_font.Select();
  DrawThWDynamicScene(*comp, m_pThinLogic->Picks(), m_pThinLogic->m_uiStyle, false);
  glPopMatrix();
  ++m_nDynamicDraws;
}

void CThWResultWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    if (m_pThinLogic->LButtonDown()) update();
  } else if (event->button() == Qt::RightButton) {
    m_pThinLogic->RButtonDown();
  }
  CResWidget::mousePressEvent(event);
}

void CThWResultWidget::mouseMoveEvent(QMouseEvent* event) {
  CResWidget::mouseMoveEvent(event);
  if (event->buttons() & Qt::LeftButton) return;
  // Segments are picked by their walls in the section plane.
  const QPoint p = event->position().toPoint();
  const auto* object = static_cast<const CObject*>(PickObject(p.x(), p.y(), 4, kAperture));
  const auto* edge = dynamic_cast<const CEdge*>(object);
  if (m_pThinLogic->MouseMove(false, edge ? edge->GetID() : 0)) update();
}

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
    m_pMain->statusBar()->showMessage("Thinwalled model");
    CTvlThinWalled* comp = m_pThinLogic->GetThinWalled();
    m_pMain->SetStressComponentList(0, comp ? comp->GetActVal() : 0);
  }
}

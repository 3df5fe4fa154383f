// The thin-walled result view on screen.
#include "shell/thwresultwidget.h"

#include <GL/gl.h>

#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <QStatusBar>

#include "netgeom/edge.h"
#include "shell/ids.h"
#include "shell/mainframe.h"
#include "shell/thwresultdraw.h"
#include "thinwall/tvlthinwalled.h"

CThWResultWidget::CThWResultWidget(CMainFrame* pMain, CThTvlDoc* pDoc, QWidget* parent)
    : COGL3DView(parent), IShellView(ID_VIEW_RESULT), m_pMain(pMain),
      m_pLogic(std::make_unique<CThWResultView>(pDoc, this)) {
  setMinimumSize(200, 150);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  m_bLighting = !m_pLogic->IsFlat();
  m_pLogic->OnInitialUpdate();
}

CThWResultWidget::~CThWResultWidget() {
  if (context()) {
    makeCurrent();
    m_font.DeleteLists();
    doneCurrent();
  }
}

void CThWResultWidget::OnUpdate(CView*, LPARAM, CObject*) { InvalidateList(); }

void CThWResultWidget::Invalidate(bool) { update(); }

void CThWResultWidget::InvalidateList() { COGL3DView::InvalidateList(); }

void CThWResultWidget::SetLighting(bool bOn) {
  m_bLighting = bOn;
  InvalidateList();
}

void CThWResultWidget::NormalizeStressScale() {
  CTvlThinWalled* comp = m_pLogic->GetThinWalled();
  if (!comp) return;
  double maxY = 0, maxZ = 0, minY = 0, minZ = 0;
  comp->GetMaxMinCoord(maxY, maxZ, minY, minZ);
  const double dY = std::fabs(maxY - minY), dZ = std::fabs(maxZ - minZ);
  const double d = dY > dZ ? dY : dZ;
  double sMax = 0, sMin = 0;
  comp->GetMaxMinActStress(sMax, sMin);
  const double s = std::max(std::fabs(sMax), std::fabs(sMin));
  if (s != 0.0) comp->SetStressScale(d * 0.3333333333333333 / s);
  InvalidateList();
}

void CThWResultWidget::initializeGL() {
  COGL3DView::initializeGL();
  m_font.CreateLists();
}

void CThWResultWidget::DrawScene() {
  CTvlThinWalled* comp = m_pLogic->GetThinWalled();
  if (!comp || comp->IsEmpty()) return;
  DrawThWResults(*comp, m_pLogic->m_uiMode, IsPerspective(), 0.0);
}

void CThWResultWidget::paintGL() {
  m_font.Select();
  COGL3DView::paintGL();
  CTvlThinWalled* comp = m_pLogic->GetThinWalled();
  if (!comp) return;
  ++m_nDynamicDraws;
  m_font.Select();
  DrawThWDynamicScene(*comp, m_pLogic->Picks(), m_pLogic->m_uiMode, false);
}

void CThWResultWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    if (m_pLogic->LButtonDown()) update();
  } else if (event->button() == Qt::RightButton) {
    m_pLogic->RButtonDown();
  }
  COGL3DView::mousePressEvent(event);
}

void CThWResultWidget::mouseMoveEvent(QMouseEvent* event) {
  COGL3DView::mouseMoveEvent(event);
  const bool left = (event->buttons() & Qt::LeftButton) != 0;
  if (left) return;
  // Segments are picked by their centre lines in the section plane.
  unsigned name = 0;
  const QPoint p = event->position().toPoint();
  const void* picked = PickObject(p.x(), p.y(), 4, kAperture, &name);
  const CObject* object = static_cast<const CObject*>(picked);
  const CEdge* edge = dynamic_cast<const CEdge*>(object);
  if (m_pLogic->MouseMove(false, edge ? edge->GetID() : 0)) update();
}

void CThWResultWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    m_pLogic->RButtonDblClk();
    return;
  }
  COGL3DView::mouseDoubleClickEvent(event);
}

void CThWResultWidget::focusInEvent(QFocusEvent* event) {
  COGL3DView::focusInEvent(event);
  if (CThTvlDoc* doc = m_pLogic->GetDocument()) doc->UpdateStatics(true);
  InvalidateList();
  if (m_pMain) {
    m_pMain->statusBar()->showMessage("Thinwalled model");
    CTvlThinWalled* comp = m_pLogic->GetThinWalled();
    m_pMain->SetStressComponentList(0, comp ? comp->GetActVal() : 0);
  }
}

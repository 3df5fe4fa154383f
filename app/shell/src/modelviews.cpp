// The thin-walled modelling view on screen.
#include "shell/modelviews.h"

#include <GL/gl.h>

#include <QKeyEvent>
#include <QMouseEvent>

#include "elastlib/material.h"
#include "huetable/huetable.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "shell/cmdrouter.h"
#include "shell/ids.h"
#include "shell/mainframe.h"
#include "shell/managerwnd.h"

CThModelWidget::CThModelWidget(CMainFrame* pMain, CTvlChildFrame* pFrame, CThTvlDoc* pDoc, QWidget* parent)
    : CPlainModelView(ID_VIEW_MODEL, parent), m_pMain(pMain), m_pFrame(pFrame),
      m_pLogic(std::make_unique<CThModelView>(pDoc, this)) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

CThModelWidget::~CThModelWidget() { m_pLogic.reset(); }

UINT CThModelWidget::Flags(const QInputEvent* event) const {
  UINT flags = 0;
  if (event->modifiers() & Qt::ShiftModifier) flags |= kMkShift;
  if (event->modifiers() & Qt::ControlModifier) flags |= kMkControl;
  return flags;
}

void CThModelWidget::ToModel(const QPointF& p, double& y, double& z) const {
  y = p.x();
  z = p.y();
  GetRealCoord(y, z);
}

void CThModelWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    CPlainModelView::mousePressEvent(event);
    return;
  }
  double y, z;
  ToModel(event->position(), y, z);
  m_pLogic->SnapLeftButtonDown(Flags(event), y, z);
  update();
}

void CThModelWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    double y, z;
    ToModel(event->position(), y, z);
    m_pLogic->LeftButtonUp(Flags(event), y, z);
  }
  CPlainModelView::mouseReleaseEvent(event);
}

void CThModelWidget::mouseMoveEvent(QMouseEvent* event) {
  double y, z;
  ToModel(event->position(), y, z);
  if (m_pLogic->MouseMove(Flags(event), y, z) && m_pLogic->m_uiGeomTool != kToolNone) update();
  CPlainModelView::mouseMoveEvent(event);
}

void CThModelWidget::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete) m_pLogic->OnKeyUp(kVkDelete);
  CPlainModelView::keyReleaseEvent(event);
}

void CThModelWidget::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Backspace) m_pLogic->OnChar(kCharBackspace);
  CPlainModelView::keyPressEvent(event);
}

void CThModelWidget::paintGL() {
  CPlainModelView::paintGL();
  CSNode* last = m_pLogic->m_pLastNode;
  if (!last || m_pLogic->m_uiGeomTool != kToolPolyline) return;
  // The polyline's last node and the rubber band to the cursor, over the cached model.
  glColor3f(1.0f, 0.0f, 0.0f);
  glPointSize((float)LARGE_POINT);
  glBegin(GL_POINTS);
  glVertex2d(last->x, last->y);
  glEnd();
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(1, 0x1111);
  glBegin(GL_LINE_STRIP);
  glVertex2d(last->x, last->y);
  glVertex2d(m_pLogic->m_dCursorY, m_pLogic->m_dCursorZ);
  glEnd();
  glDisable(GL_LINE_STIPPLE);
}

BOOL CThModelWidget::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
  if (pCmdUI) {
    bool enabled = false, checked = false;
    if (nID == ID_REPEAT_QUIT) {
      const CRepeatQuitText r = m_pLogic->GetRepeatQuitText();
      if (auto* ui = dynamic_cast<CShellCmdUI*>(pCmdUI)) ui->SetText(r.text);
    }
    if (!m_pLogic->OnUpdateCommand(nID, enabled, checked)) return FALSE;
    pCmdUI->Enable(enabled);
    pCmdUI->SetCheck(checked ? 1 : 0);
    return TRUE;
  }
  bool enabled = false, checked = false;
  if (!m_pLogic->OnUpdateCommand(nID, enabled, checked)) return FALSE;
  if (!enabled) return TRUE;
  const bool done = m_pLogic->OnCommand(nID);
  update();
  return done ? TRUE : FALSE;
}

void CThModelWidget::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  if (lHint == kApsHintRemoveSelected && m_pLogic->GetInterfHandler()) m_pLogic->GetInterfHandler()->RemoveSelected(nullptr);
  CPlainModelView::OnUpdate(pSender, lHint, pHint);
}

double CThModelWidget::PixelSize() const {
  const double scale = m_projection.Scale();
  return scale > 0.0 ? 1.0 / scale : 1.0;
}

double CThModelWidget::ActiveWidth() const { return m_pMain ? m_pMain->m_settings.m_dActiveWidth : 1.0; }

CMaterial* CThModelWidget::ActiveMaterial() const {
  if (m_pFrame && !m_pFrame->m_pActiveMaterial) {
    CCrSectComp* comp = m_pLogic->GetComp();
    if (comp && !comp->GetMaterialList()->IsEmpty())
      m_pFrame->m_pActiveMaterial = static_cast<CMaterial*>(comp->GetMaterialList()->GetHead());
  }
  return m_pFrame ? m_pFrame->m_pActiveMaterial : nullptr;
}

void CThModelWidget::SetActiveMaterial(CMaterial* pMaterial) {
  if (m_pFrame) m_pFrame->m_pActiveMaterial = pMaterial;
}

void CThModelWidget::Invalidate(bool) { update(); }

void CThModelWidget::InvalidateList() { CPlainModelView::InvalidateList(); }

void CThModelWidget::RebuildObjectTree() {
  if (m_pMain && m_pMain->GetManagerWnd()) m_pMain->GetManagerWnd()->RebuildObjectTree();
}

void CThModelWidget::SelectEdges(CObList* pEdges) { m_pLogic->SelectEdges(pEdges); }

CEdgeInterfHandler* CThModelWidget::GetInterfHandler() { return m_pLogic->GetInterfHandler(); }

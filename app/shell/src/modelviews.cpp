// The thin-walled modelling view on screen.
#include "shell/modelviews.h"

#include <GL/gl.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStatusBar>

#include "elastlib/material.h"
#include "doc/mtvldoc.h"
#include "huetable/huetable.h"
#include "massive/tvlmassive.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"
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

namespace {
// The framework's flag bits of a Qt event's modifiers.
UINT FlagsOf(const QInputEvent* event) {
  UINT flags = 0;
  if (event->modifiers() & Qt::ShiftModifier) flags |= kMkShift;
  if (event->modifiers() & Qt::ControlModifier) flags |= kMkControl;
  return flags;
}

// The selection over the cached model, in red: selected edges (and the edges of selected
// sections) as thick lines, selected nodes as large points. Only objects still in the model
// are drawn.
void DrawSelection(CCrSectComp* comp, const CTvlSelection* sel) {
  if (!comp || !sel || !sel->HasSelection()) return;
  glColor3f(1.0f, 0.0f, 0.0f);
  glLineWidth(3.0f);
  glPointSize((float)LARGE_POINT);
  for (POSITION pos = comp->GetHeadPosition(); pos;) {
    CSection* sect = comp->GetNext(pos);
    const bool whole = sel->IsSelected(sect);
    glBegin(GL_LINES);
    sect->ForEachEdge([&](CEdge* e) {
      if (!e->GetNode1() || !e->GetNode2() || !(whole || sel->IsSelected(e))) return;
      glVertex2d(e->GetNode1()->x, e->GetNode1()->y);
      glVertex2d(e->GetNode2()->x, e->GetNode2()->y);
    });
    glEnd();
    glBegin(GL_POINTS);
    for (POSITION np = sect->GetHeadPosition(); np;) {
      CSNode* n = static_cast<CSNode*>(sect->CObList::GetNext(np));
      if (sel->IsSelected(n)) glVertex2d(n->x, n->y);
    }
    glEnd();
  }
  glLineWidth(1.0f);
}
}  // namespace

UINT CThModelWidget::Flags(const QInputEvent* event) const { return FlagsOf(event); }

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
  DrawSelection(m_pLogic->GetComp(), m_pLogic->GetInterfHandler());
  CSNode* first = m_pLogic->m_pToolNodes[0];
  if (first && m_pLogic->m_uiGeomTool == kToolRectangle) {
    // The rectangle's outline from its first corner to the cursor.
    const double x1 = first->x, y1 = first->y, cx = m_pLogic->m_dCursorY, cy = m_pLogic->m_dCursorZ;
    glColor3f(1.0f, 0.0f, 0.0f);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0x1111);
    glBegin(GL_LINE_STRIP);
    glVertex2d(x1, y1);
    glVertex2d(x1, cy);
    glVertex2d(cx, cy);
    glVertex2d(cx, y1);
    glVertex2d(x1, y1);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
  }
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

void CThModelWidget::StatusBarCoordText(const CString& text, int nPane) {
  if (nPane < 1 || nPane > 2 || !m_pMain) return;
  m_coordTexts[nPane - 1] = QString::fromLatin1(text.GetString());
  m_pMain->statusBar()->showMessage(m_coordTexts[0] + "  " + m_coordTexts[1]);
}

void CThModelWidget::SelectEdges(CObList* pEdges) { m_pLogic->SelectEdges(pEdges); }

CEdgeInterfHandler* CThModelWidget::GetInterfHandler() { return m_pLogic->GetInterfHandler(); }

// ---- the massive modelling view ----

CMModelWidget::CMModelWidget(CMainFrame* pMain, CTvlChildFrame* pFrame, CMTvlDoc* pDoc, QWidget* parent)
    : CPlainModelView(ID_VIEW_MODEL, parent), m_pMain(pMain), m_pFrame(pFrame),
      m_pLogic(std::make_unique<CMModelView>(pDoc, this)) {
  setFocusPolicy(Qt::StrongFocus);
}

CMModelWidget::~CMModelWidget() { m_pLogic.reset(); }

void CMModelWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    CPlainModelView::mousePressEvent(event);
    return;
  }
  double y = event->position().x(), z = event->position().y();
  GetRealCoord(y, z);
  m_pLogic->SnapLeftButtonDown(FlagsOf(event), y, z);
  update();
}

void CMModelWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    double y = event->position().x(), z = event->position().y();
    GetRealCoord(y, z);
    m_pLogic->LeftButtonUp(FlagsOf(event), y, z);
  }
  CPlainModelView::mouseReleaseEvent(event);
}

void CMModelWidget::paintGL() {
  CPlainModelView::paintGL();
  DrawSelection(m_pLogic->GetComp(), m_pLogic->GetInterfHandler());
}

void CMModelWidget::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete) m_pLogic->OnKeyUp(kVkDelete);
  CPlainModelView::keyReleaseEvent(event);
}

void CMModelWidget::DrawScene() {
  auto* doc = dynamic_cast<CTarvelDoc*>(m_pDocument);
  CTvlMassive* comp = doc ? DYNAMIC_DOWNCAST(CTvlMassive, doc->GetCrSectComp()) : nullptr;
  if (!comp || comp->IsEmpty()) return;
  if (m_pLogic->ShowsElementMesh()) {
    DrawElementMesh(*comp);
  } else {
    const bool solid = m_pLogic->m_bSolid;
    comp->DrawModelGL(solid, (float)(solid ? MEDIUM_S_POINT : MEDIUM_L_POINT), true);
  }
}

void CMModelWidget::DrawElementMesh(CTvlMassive& comp) {
  comp.DrawModelGL(false, (float)MEDIUM_L_POINT, true);
  // Elements that face the viewer are filled, those that show their back only outlined. The
  // view looks at the section plane from its front (Y' to the right, Z' up), so a mesh whose
  // triangles all turn anticlockwise shows no back: then the back faces fill as well, which
  // draws the same pixels and spares the renderer its outline stage, which otherwise takes
  // every triangle of the pass (in Mesa's software renderers a good part of the redraw).
  GLint front = GL_CCW;
  glGetIntegerv(GL_FRONT_FACE, &front);
  const bool bNoBack = front == GL_CCW && comp.IsMeshAnticlockwise(true);
  glPolygonMode(GL_FRONT, GL_FILL);
  glPolygonMode(GL_BACK, bNoBack ? GL_FILL : GL_LINE);
  glLineWidth((float)THIN_EDGE);
  comp.DrawMeshGL(true);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  comp.DrawMeshGL(false);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void CMModelWidget::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  if (lHint == kApsHintRemoveSelected && m_pLogic->GetInterfHandler()) m_pLogic->GetInterfHandler()->RemoveSelected(nullptr);
  CPlainModelView::OnUpdate(pSender, lHint, pHint);
}

double CMModelWidget::PixelSize() const {
  const double scale = m_projection.Scale();
  return scale > 0.0 ? 1.0 / scale : 1.0;
}

CMaterial* CMModelWidget::ActiveMaterial() const { return m_pFrame ? m_pFrame->m_pActiveMaterial : nullptr; }

void CMModelWidget::SetActiveMaterial(CMaterial* pMaterial) {
  if (m_pFrame) m_pFrame->m_pActiveMaterial = pMaterial;
}

void CMModelWidget::Invalidate(bool) { update(); }

void CMModelWidget::InvalidateList() { CPlainModelView::InvalidateList(); }

void CMModelWidget::RebuildObjectTree() {
  if (m_pMain && m_pMain->GetManagerWnd()) m_pMain->GetManagerWnd()->RebuildObjectTree();
}

void CThModelWidget::focusInEvent(QFocusEvent* event) {
  CPlainModelView::focusInEvent(event);
  m_pLogic->OnSetFocus();
  if (m_pMain) {
    m_pMain->statusBar()->showMessage("Thinwalled model");
    CCrSectComp* comp = m_pLogic->GetComp();
    if (comp) m_pMain->UpdateMaterialCombo(comp->GetMaterialList(), ActiveMaterial());
  }
}

void CThModelWidget::focusOutEvent(QFocusEvent* event) {
  CPlainModelView::focusOutEvent(event);
  m_pLogic->OnKillFocus();
}

void CMModelWidget::focusInEvent(QFocusEvent* event) {
  CPlainModelView::focusInEvent(event);
  m_pLogic->OnSetFocus();
  if (m_pMain) {
    m_pMain->statusBar()->showMessage("Massive model");
    CCrSectComp* comp = m_pLogic->GetComp();
    if (comp) m_pMain->UpdateMaterialCombo(comp->GetMaterialList(), ActiveMaterial());
  }
}

void CMModelWidget::focusOutEvent(QFocusEvent* event) {
  CPlainModelView::focusOutEvent(event);
  m_pLogic->OnKillFocus();
}

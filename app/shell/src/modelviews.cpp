// The modelling views on screen.
#include "shell/modelviews.h"

#include <GL/gl.h>

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <cmath>

#include "dialogs/qt/tooldlgs_wnd.h"
#include "doc/mtvldoc.h"
#include "elastlib/material.h"
#include "huetable/huetable.h"
#include "massive/tvlmassive.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"
#include "shell/cmdrouter.h"
#include "shell/coorddialog.h"
#include "shell/filletdialog.h"
#include "shell/ids.h"
#include "shell/limitsdialog.h"
#include "shell/managerwnd.h"
#include "shell/popupmenu.h"
#include "shell/settings.h"
#include "shell/ui_service.h"
#include "views/rectselect.h"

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

// The running tool's bands (red, stippled), points (red) and markers.
void DrawBands(const CToolBands& bands) {
  glColor3f(1.0f, 0.0f, 0.0f);
  if (!bands.points.empty()) {
    glPointSize((float)LARGE_POINT);
    glBegin(GL_POINTS);
    for (const auto& p : bands.points) glVertex2d(p[0], p[1]);
    glEnd();
  }
  if (!bands.strips.empty()) {
    glLineWidth(1.0f);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0x1111);
    for (const auto& strip : bands.strips) {
      glBegin(GL_LINE_STRIP);
      for (const auto& p : strip) glVertex2d(p[0], p[1]);
      glEnd();
    }
    glDisable(GL_LINE_STIPPLE);
  }
  for (const CToolBands::Marker& m : bands.markers) {
    glPointSize((float)LARGE_POINT);
    if (m.state == 1)
      glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    else
      glColor4fv(glcInvBckGrnd);
    glBegin(GL_POINTS);
    glVertex2d(m.at[0], m.at[1]);
    glEnd();
    if (m.state == 1) {
      glPointSize((float)MEDIUM_S_POINT);
      glColor4fv(glcInvBckGrnd);
      glBegin(GL_POINTS);
      glVertex2d(m.at[0], m.at[1]);
      glEnd();
    }
  }
}

// The node of the section (or of its inner sections) nearest to (y, z) within tol: best and
// its distance are updated.
void NearestNode(const CSection* sect, double y, double z, double& tol, const CSNode*& best) {
  for (POSITION np = sect->GetHeadPosition(); np;) {
    const CSNode* n = static_cast<CSNode*>(sect->CObList::GetNext(np));
    const double d = std::hypot(n->x - y, n->y - z);
    if (d <= tol) {
      tol = d;
      best = n;
    }
  }
  if (const auto* area = DYNAMIC_DOWNCAST(CSectArea, const_cast<CSection*>(sect)))
    if (const CObList* inner = area->GetInnerSects())
      for (POSITION pos = inner->GetHeadPosition(); pos;)
        NearestNode(static_cast<const CSection*>(inner->GetNext(pos)), y, z, tol, best);
}

// The node of the compound nearest to (y, z) within tol, or null.
const CSNode* NodeNear(CCrSectComp* comp, double y, double z, double tol) {
  const CSNode* best = nullptr;
  if (!comp) return best;
  for (POSITION pos = comp->GetHeadPosition(); pos;) NearestNode(comp->GetNext(pos), y, z, tol, best);
  return best;
}
}  // namespace

// ---- what both modelling views share ----

CModelWidget::CModelWidget(IShellMainFrame* pMain, CTvlChildFrame* pFrame, QWidget* parent)
    : CPlainModelView(ID_VIEW_MODEL, parent), m_pMain(pMain), m_pFrame(pFrame) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  if (pMain) SetSnapSpace(pMain->Settings().m_dGridSpacing, true);
}

void CModelWidget::ToModel(const QPointF& p, double& y, double& z) const {
  y = p.x();
  z = p.y();
  GetRealCoord(y, z);
}

bool CModelWidget::IdlePointer() const {
  const CTarvelView& v = ViewLogic();
  return v.IsPointerMode() && v.GeomTool() == kToolNone && v.EditMode() == kEditNone;
}

void CModelWidget::mousePressEvent(QMouseEvent* event) {
  if (ViewMousePress(event)) return;
  CTarvelView& logic = ViewLogic();
  double y, z;
  ToModel(event->position(), y, z);
  if (event->button() == Qt::LeftButton) {
    if (IdlePointer()) {
      // A click picks at the release; a drag selects inside its rectangle.
      m_bLeftPending = true;
      m_pressPos = event->position();
      m_pressFlags = FlagsOf(event);
      return;
    }
    logic.SnapLeftButtonDown(FlagsOf(event), y, z);
    update();
    return;
  }
  if (event->button() == Qt::RightButton && !(event->buttons() & Qt::LeftButton)) {
    // The pick and select of pointer mode, then the popup menu.
    if (logic.IsPointerMode()) {
      logic.RightButtonDown(FlagsOf(event), y, z);
      RebuildObjectTree();
      ShowSelectionInTree();
      update();
      repaint();
    }
    const bool massive = DYNAMIC_DOWNCAST(CTvlMassive, logic.GetComp()) != nullptr;
    // At the mouse moved 30 pixels to the left and 10 up.
    ShowPopupMenu(m_pMain, massive ? PopupKind::Massive : PopupKind::ThinWalled, this,
                  event->globalPosition().toPoint() - QPoint(30, 10));
    update();
    return;
  }
  CPlainModelView::mousePressEvent(event);
}

void CModelWidget::mouseMoveEvent(QMouseEvent* event) {
  if (ViewMouseMove(event)) return;
  if (m_bLeftPending) {
    const QPointF d = event->position() - m_pressPos;
    if (m_drag != kDragSelectRect && (std::fabs(d.x()) > kDragPixels || std::fabs(d.y()) > kDragPixels)) {
      m_drag = kDragSelectRect;
      m_dragStart = m_pressPos;
    }
    if (m_drag == kDragSelectRect) {
      m_dragNow = event->position();
      update();
    }
  }
  double y, z;
  ToModel(event->position(), y, z);
  // The cursor's coordinates as the tools take them, then the logic's own (Shift) snapping.
  double ty = y, tz = z;
  TruncateCursor(ty, tz);
  StatusBarCoordText(CTarvelView::CoordText(1, ty), 1);
  StatusBarCoordText(CTarvelView::CoordText(2, tz), 2);
  CTarvelView& logic = ViewLogic();
  if (logic.MouseMove(FlagsOf(event), y, z) && (logic.GeomTool() != kToolNone || logic.EditMode() != kEditNone))
    update();
}

void CModelWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (ViewMouseRelease(event)) return;
  if (event->button() != Qt::LeftButton) {
    CPlainModelView::mouseReleaseEvent(event);
    return;
  }
  CTarvelView& logic = ViewLogic();
  double y, z;
  ToModel(event->position(), y, z);
  const QPointF moved = event->position() - m_pressPos;
  const bool dragged = std::fabs(moved.x()) > kDragPixels || std::fabs(moved.y()) > kDragPixels;
  if (m_drag == kDragSelectRect || (m_bLeftPending && dragged)) {
    m_drag = kDragNone;
    m_bLeftPending = false;
    double y0, z0;
    ToModel(m_pressPos, y0, z0);
    TvlSelectInRect(logic, std::min(y0, y), std::min(z0, z), std::max(y0, y), std::max(z0, z),
                    CTarvelView::SelectFilter(), (m_pressFlags & kMkControl) != 0);
    logic.LeftButtonUp(FlagsOf(event), y, z);
    ShowSelectionInTree();
    update();
    return;
  }
  if (m_bLeftPending) {
    m_bLeftPending = false;
    double py, pz;
    ToModel(m_pressPos, py, pz);
    logic.SnapLeftButtonDown(m_pressFlags, py, pz);
    ShowSelectionInTree();
  }
  logic.LeftButtonUp(FlagsOf(event), y, z);
  update();
}

void CModelWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && IdlePointer() && m_pMain && m_pMain->Router()) {
    m_bLeftPending = false;
    // The first click of the pair picked what is edited; without it the double-click picks.
    if (!ViewLogic().HasSelection()) {
      double y, z;
      ToModel(event->position(), y, z);
      ViewLogic().SnapLeftButtonDown(0, y, z);
    }
    m_pMain->Router()->Run(ID_EDIT_SELECTED_OBJECT);
    update();
    return;
  }
  CPlainModelView::mouseDoubleClickEvent(event);
}

void CModelWidget::ShowSelectionInTree() {
  if (m_pMain && m_pMain->GetManagerWnd()) m_pMain->GetManagerWnd()->ShowViewSelection();
}

void CModelWidget::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete) ViewLogic().OnKeyUp(kVkDelete);
  CPlainModelView::keyReleaseEvent(event);
}

void CModelWidget::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && (m_bLeftPending || m_drag == kDragSelectRect)) {
    m_bLeftPending = false;
    m_drag = kDragNone;
    update();
    return;
  }
  if (ViewKeyPress(event)) return;
  // Escape ends the running tool, or the move or paste that waits for its points, as "Break
  // Geometry" and "Break Edit" do.
  if (event->key() == Qt::Key_Escape && !IdlePointer()) {
    ViewLogic().OnRepeatQuit();
    if (m_pMain) m_pMain->UpdateCommandUI();
    update();
    return;
  }
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    OnEnterCoord();
    return;
  }
  if (event->key() == Qt::Key_Backspace) {
    ViewLogic().OnChar(kCharBackspace);
    update();
  }
  CPlainModelView::keyPressEvent(event);
}

void CModelWidget::focusOutEvent(QFocusEvent* event) {
  CPlainModelView::focusOutEvent(event);
  ViewLogic().OnKillFocus();
}

void CModelWidget::DrawDynamicScene() {
  CTarvelView& logic = ViewLogic();
  DrawSelection(logic.GetComp(), logic.GetInterfHandler());
  DrawBands(Bands());
}

void CModelWidget::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  if (lHint == kApsHintRemoveSelected && ViewLogic().GetInterfHandler())
    ViewLogic().GetInterfHandler()->RemoveSelected(nullptr);
  CPlainModelView::OnUpdate(pSender, lHint, pHint);
}

int CModelWidget::SetViewParam(double* values, bool bGet) {
  const int n = COGL2DView::SetViewParam(values, bGet);
  if (bGet) {
    values[n] = ViewLogic().m_bSolid ? 1.0 : 0.0;
  } else {
    ViewLogic().m_bSolid = values[n] != 0.0;
  }
  return n + 1;
}

void CModelWidget::CalcModelExtents(double& maxY, double& maxZ, double& minY, double& minZ) const {
  ViewLogic().CalcModelExtents(maxY, maxZ, minY, minZ);
}

void CModelWidget::OnEnterCoord() {
  double y = 0.0, z = 0.0;
  ViewLogic().GetLastCoord(y, z);
  if (!CCoordInputDialog::Run(this, y, z)) return;
  EnterCoord(y, z);
}

void CModelWidget::EnterCoord(double y, double z) {
  ViewLogic().OnEnterCoord(y, z);
  update();
}

QLabel* CModelWidget::CoordPane(IShellMainFrame* pMain, int nPane) {
  if (!pMain || nPane < 1 || nPane > 2) return nullptr;
  const QString name = QString("StatusCoordPane%1").arg(nPane);
  QStatusBar* bar = pMain->StatusBar();
  if (auto* label = bar->findChild<QLabel*>(name)) return label;
  // Both panes are made together, Y' first.
  QLabel* made = nullptr;
  for (int i = 1; i <= 2; ++i) {
    const QString n = QString("StatusCoordPane%1").arg(i);
    QLabel* label = bar->findChild<QLabel*>(n);
    if (!label) {
      label = new QLabel(bar);
      label->setObjectName(n);
      label->setMinimumWidth(150);
      bar->addPermanentWidget(label);
    }
    if (i == nPane) made = label;
  }
  return made;
}

void CModelWidget::OnSetLimits() { ::OnSetLimits(*this); }

bool CModelWidget::RunFilletDialog(APSDlgFillet& dlg) { return CFilletDialog::Run(dlg, this); }

void CModelWidget::StatusMessage(const CString& text) {
  if (m_pMain) m_pMain->StatusBar()->showMessage(FromCp1252(text));
}

void CModelWidget::StatusBarCoordText(const CString& text, int nPane) {
  if (QLabel* pane = CoordPane(m_pMain, nPane)) pane->setText(FromCp1252(text));
}

double CModelWidget::PixelSize() const {
  const double scale = m_projection.Scale();
  return scale > 0.0 ? 1.0 / scale : 1.0;
}

void CModelWidget::TruncateCursor(double& y, double& z) const {
  const CTarvelView& v = ViewLogic();
  if (!SnapsToGrid()) return;
  const bool takesPoints = (v.GeomTool() != kToolNone && v.GeomTool() != kToolFillet) || v.EditMode() != kEditNone;
  if (!takesPoints) return;
  // Near a node the cursor takes the node's place, elsewhere the grid's: the point a click
  // gives is the one the status bar shows.
  if (const CSNode* node = NodeNear(v.GetComp(), y, z, kAperture * PixelSize())) {
    y = node->x;
    z = node->y;
    return;
  }
  SnapToGridPoint(y, z);
}

CMaterial* CModelWidget::ActiveMaterial() const { return m_pFrame ? m_pFrame->m_pActiveMaterial : nullptr; }

void CModelWidget::SetActiveMaterial(CMaterial* pMaterial) {
  if (m_pFrame) m_pFrame->m_pActiveMaterial = pMaterial;
}

void CModelWidget::Invalidate(bool) { update(); }

void CModelWidget::InvalidateList() { CPlainModelView::InvalidateList(); }

void CModelWidget::RebuildObjectTree() {
  if (m_pMain && m_pMain->GetManagerWnd()) m_pMain->GetManagerWnd()->RebuildObjectTree();
}

// ---- the thin-walled modelling view ----

CThModelWidget::CThModelWidget(IShellMainFrame* pMain, CTvlChildFrame* pFrame, CThTvlDoc* pDoc, QWidget* parent)
    : CModelWidget(pMain, pFrame, parent), m_pLogic(std::make_unique<CThModelView>(pDoc, this)) {
  // The host is whole now: the view takes the frame's active values.
  m_pLogic->OnActiveValuesChanged();
}

CThModelWidget::~CThModelWidget() { m_pLogic.reset(); }

void CThModelWidget::DrawScene() {
  CCrSectComp* comp = m_pLogic->GetComp();
  if (!comp || comp->IsEmpty()) return;
  comp->DrawModelGL(m_pLogic->m_bSolid, (float)MEDIUM_L_POINT, false);
  DrawNames(comp);
}

CToolBands CThModelWidget::Bands() const { return ToolBands(*m_pLogic); }

double CThModelWidget::ActiveWidth() const { return m_pMain ? m_pMain->Settings().m_dActiveWidth : 1.0; }

CMaterial* CThModelWidget::ActiveMaterial() const {
  if (m_pFrame && !m_pFrame->m_pActiveMaterial) {
    CCrSectComp* comp = m_pLogic->GetComp();
    if (comp && !comp->GetMaterialList()->IsEmpty())
      m_pFrame->m_pActiveMaterial = static_cast<CMaterial*>(comp->GetMaterialList()->GetHead());
  }
  return CModelWidget::ActiveMaterial();
}

void CThModelWidget::SelectEdges(CObList* pEdges) { m_pLogic->SelectEdges(pEdges); }

CEdgeInterfHandler* CThModelWidget::GetInterfHandler() { return m_pLogic->GetInterfHandler(); }

namespace {
bool RunCircleChoice(CCircleChoice& values, QWidget* parent) {
  APSDlgCircle dlg;
  dlg.m_nNodes = values.nNodes;
  dlg.m_nOption = values.nOption;
  dlg.m_dRadius = values.dRadius;
  dlg.m_strUnit = values.strUnit;
  if (!::RunCircleDialog(dlg, parent)) return false;
  values.nNodes = dlg.m_nNodes;
  values.nOption = dlg.m_nOption;
  values.dRadius = dlg.m_dRadius;
  return true;
}
}  // namespace

bool CThModelWidget::RunCircleDialog(CCircleChoice& values) { return RunCircleChoice(values, this); }

bool CMModelWidget::RunCircleDialog(CCircleChoice& values) { return RunCircleChoice(values, this); }

bool CThModelWidget::RunTaperDialog(CTaperChoice& values) {
  CDlgFase dlg;
  dlg.m_dWidth1 = values.dWidth1;
  dlg.m_dWidth2 = values.dWidth2;
  dlg.m_nPieces = values.nPieces;
  dlg.m_strUnit1 = values.strUnit1;
  dlg.m_strUnit2 = values.strUnit2;
  if (!::RunTaperDialog(dlg, this)) return false;
  values.dWidth1 = dlg.m_dWidth1;
  values.dWidth2 = dlg.m_dWidth2;
  values.nPieces = dlg.m_nPieces;
  return true;
}

void CThModelWidget::focusInEvent(QFocusEvent* event) {
  CPlainModelView::focusInEvent(event);
  m_pLogic->OnSetFocus();
  if (m_pMain) {
    if (QLabel* pane = CoordPane(m_pMain, 1)) pane->setText("Thinwalled model");
    CCrSectComp* comp = m_pLogic->GetComp();
    if (comp) m_pMain->UpdateMaterialCombo(comp->GetMaterialList(), ActiveMaterial());
  }
}

// ---- the massive modelling view ----

CMModelWidget::CMModelWidget(IShellMainFrame* pMain, CTvlChildFrame* pFrame, CMTvlDoc* pDoc, QWidget* parent)
    : CModelWidget(pMain, pFrame, parent), m_pLogic(std::make_unique<CMModelView>(pDoc, this)) {
  // The host is whole now: the view takes the frame's active values.
  m_pLogic->OnActiveValuesChanged();
}

CMModelWidget::~CMModelWidget() { m_pLogic.reset(); }

CToolBands CMModelWidget::Bands() const { return ToolBands(*m_pLogic); }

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
  DrawNames(comp);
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
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  // The element sides once each, as lines: outlined triangles would draw every inner side
  // twice, through the renderer's outline stage, at about three times the cost of the fill.
  glColor4fv(glcInvBckGrnd);
  comp.DrawMeshSidesGL();
}

void CMModelWidget::focusInEvent(QFocusEvent* event) {
  CPlainModelView::focusInEvent(event);
  m_pLogic->OnSetFocus();
  if (m_pMain) {
    if (QLabel* pane = CoordPane(m_pMain, 1)) pane->setText("Massive model");
    CCrSectComp* comp = m_pLogic->GetComp();
    if (comp) m_pMain->UpdateMaterialCombo(comp->GetMaterialList(), ActiveMaterial());
  }
}

// The thin-walled modelling view: node picking, the polyline tool, the clipboard and paste.
#include "views/thmodelview.h"

#include "clipboard_ops.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "crossing.h"
#include "elastlib/material.h"
#include "netgeom/netgeom.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"

CObList* CThModelView::m_pClipSections = nullptr;
CObList* CThModelView::m_pClipMaterials = nullptr;
CSNode* CThModelView::m_pEditPoints[3] = {nullptr, nullptr, nullptr};

CThModelView::CThModelView(CTarvelDoc* pDoc, IModelViewHost* pHost) : CTarvelView(pDoc, pHost) {
  m_pHandler = new CTvlSelection(RUNTIME_CLASS(CThWSeg));
}

CThModelView::~CThModelView() {
  CheckCompound();
  ResetTmpNodes();
}

CTvlThinWalled* CThModelView::GetThinWalled() const { return DYNAMIC_DOWNCAST(CTvlThinWalled, GetComp()); }

void CThModelView::ForgetModel() {
  CTarvelView::ForgetModel();
  m_pLastNode = nullptr;
  for (int i = 0; i < 4; ++i) {
    m_pToolNodes[i] = nullptr;
    m_pToolEdges[i] = nullptr;
  }
}

// ---- picking ----

CSNode* CThModelView::PickOrCreateNode(const double point[2], int* pStatus) {
  int kind = 0;
  CObject* ob = PickObject(point[0], point[1], kSelNodes | kSelEdges, 10.0, &kind);
  CCrSectComp* comp = GetComp();
  auto status = [&](int s) {
    if (pStatus) *pStatus = s;
  };
  if (!ob) {
    CSNode* node = new CSNode(point[0], point[1], 0.0);
    CTvlThSect* sect = new CTvlThSect(comp);
    if (m_uiGeomTool != kToolNone && comp) comp->AddTail(sect);
    sect->NewNode(node);
    node->SetType(1);
    status(kPickNew);
    m_dLastY = point[0];
    m_dLastZ = point[1];
    return node;
  }
  if (kind == kSelNodes) {
    CSNode* node = static_cast<CSNode*>(ob);
    for (CSNode* t : m_pToolNodes)
      if (t == node) {
        status(kPickToolNode);
        return nullptr;
      }
    node->SetType(CSNode::typeExisting);
    status(kPickExisting);
    m_dLastY = node->x;
    m_dLastZ = node->y;
    return node;
  }
  if (kind == kSelEdges) {
    CEdge* edge = static_cast<CEdge*>(ob);
    for (CEdge* t : m_pToolEdges)
      if (t == edge) {
        status(kPickToolEdge);
        return nullptr;
      }
    CSection* owner = DYNAMIC_DOWNCAST(CSection, edge->GetNode1()->GetGraph());
    // The new node stands at the foot of the perpendicular from the clicked point.
    const CSNode* a = edge->GetNode1();
    const CSNode* b = edge->GetNode2();
    const double dx = b->x - a->x, dy = b->y - a->y;
    const double len2 = dx * dx + dy * dy;
    const double t = len2 > 0.0 ? ((point[0] - a->x) * dx + (point[1] - a->y) * dy) / len2 : 0.5;
    CSNode* node = new CSNode(a->x + t * dx, a->y + t * dy, 0.0);
    if (m_pHandler->RemoveSelected(edge)) {
      CEdge* first = nullptr;
      CEdge* second = nullptr;
      edge->Split(node, first, second, nullptr);
      m_pHandler->AddSelect(first, kSelEdges);
      m_pHandler->AddSelect(second, kSelEdges);
    } else {
      edge->Split(node);
    }
    if (m_pDoc) m_pDoc->RemoveSelected(nullptr, nullptr);
    if (owner) owner->NewNode(node);
    node->SetType(CSNode::typeOnEdge);
    status(kPickOnEdge);
    m_dLastY = node->x;
    m_dLastZ = node->y;
    return node;
  }
  status(kPickNone);
  return nullptr;
}

namespace {
// True when every edge that the probe overlaps joins two places that are the probe's ends
// (a double edge between coincident nodes, which the compound's fitting merges).
bool OverlapFitsByEnds(CCrSectComp* comp, const CEdge* probe) {
  const CSNode* a = probe->GetNode1();
  const CSNode* b = probe->GetNode2();
  auto same = [](const CSNode* p, const CSNode* q) { return std::hypot(p->x - q->x, p->y - q->y) <= 1e-9 * (1.0 + std::fabs(p->x) + std::fabs(p->y)); };
  bool fits = true;
  for (POSITION pos = comp->GetHeadPosition(); pos && fits;) {
    comp->GetNext(pos)->ForEachEdge([&](CEdge* e) {
      if (!fits || e == probe || !e->GetNode1() || !e->GetNode2()) return;
      const CSNode* p = e->GetNode1();
      const CSNode* q = e->GetNode2();
      const double rx = b->x - a->x, ry = b->y - a->y, rl = std::hypot(rx, ry);
      if (rl <= 0.0) return;
      const double d1 = std::fabs((p->x - a->x) * ry - (p->y - a->y) * rx) / rl;
      const double d2 = std::fabs((q->x - a->x) * ry - (q->y - a->y) * rx) / rl;
      if (d1 > 1e-9 * rl || d2 > 1e-9 * rl) return;  // not on the probe's line
      const double s1 = ((p->x - a->x) * rx + (p->y - a->y) * ry) / rl;
      const double s2 = ((q->x - a->x) * rx + (q->y - a->y) * ry) / rl;
      const double lo = std::max(0.0, std::min(s1, s2)), hi = std::min(rl, std::max(s1, s2));
      if (hi - lo <= 1e-9 * rl) return;  // no common piece
      if (!((same(p, a) && same(q, b)) || (same(p, b) && same(q, a)))) fits = false;
    });
  }
  return fits;
}
}  // namespace

// ---- clicks ----

bool CThModelView::LeftButtonDown(UINT nFlags, double y, double z) {
  if (m_uiGeomTool == kToolFillet || m_bPointerMode || m_uiEditMode != kEditNone)
    return CTarvelView::LeftButtonDown(nFlags, y, z);
  CTarvelView::LeftButtonDown(nFlags, y, z);
  if (m_uiGeomTool == kToolPolyline) AddPolylineNode();
  if (m_uiGeomTool == kToolRectangle && m_pToolNodes[0]) PlaceRectangle();
  else if ((m_uiGeomTool == kToolRectangle || m_uiGeomTool == kToolNewNode) && !m_pToolNodes[0]) FirstToolPoint();
  if (m_pDoc) m_pDoc->UpdateStatics(false);
  m_pHost->InvalidateList();
  return true;
}

void CThModelView::AddPolylineNode() {
  CCrSectComp* comp = GetComp();
  if (!m_pDoc || !comp) return;
  const double width = m_pHost->ActiveWidth();
  const double point[2] = {m_dCursorY, m_dCursorZ};
  int status = 0;
  if (!m_pLastNode) {
    m_pDoc->UpdateUndo(true);
    m_pLastNode = PickOrCreateNode(point, &status);
    switch (status) {
      case kPickNew: WriteToLog("First node is new\r\n"); break;
      case kPickExisting: WriteToLog("First node is selected node\r\n"); break;
      case kPickOnEdge: WriteToLog("First node is inserted on selected edge\r\n"); break;
      default:
        WriteToLog("ERROR\r\n");
        m_pLastNode = nullptr;
        break;
    }
    m_pHost->Invalidate(false);
    return;
  }
  comp->ResetParam();
  m_pDoc->SetModifiedFlag(TRUE);
  CSNode* node = PickOrCreateNode(point, &status);
  if (!node) {
    // Nothing to connect to: the click is refused, the polyline goes on from its last node.
    WriteToLog("ERROR\r\n");
  } else if (node == m_pLastNode) {
    WriteToLog("Node can not be last node\r\n");
  } else {
    // The crossing test comes before anything joins, so a refused step changes nothing.
    CEdge* existing = CEdge::GetComEdge(m_pLastNode, node);
    int crossing = 0;
    if (!existing) {
      CEdge probe(m_pLastNode, node);
      crossing = TvlSegmentCrossing(comp, &probe);
    }
    // A segment along an existing one is refused as well: fitting it in would only join
    // coincident ends and leave the two walls lying on each other.
    if (crossing == 2) {
      CEdge probe(m_pLastNode, node);
      crossing = OverlapFitsByEnds(comp, &probe) ? 2 : 1;
    }
    if (crossing == 1) {
      WriteToLog("New edge can not intersect with other eges\r\n");
      if (status != kPickExisting)
        if (CTvlThSect* owner = DYNAMIC_DOWNCAST(CTvlThSect, node->GetGraph())) owner->DeleteNode(node);
    } else {
      CTvlThSect* sect = DYNAMIC_DOWNCAST(CTvlThSect, m_pLastNode->GetGraph());
      CEdge* seg = sect ? sect->ConnectNodes(m_pLastNode, node, m_pHost->ActiveMaterial(), width) : nullptr;
      m_pLastNode = node;
      node->SetType(CSNode::typeExisting);
      switch (status) {
        case kPickNew: WriteToLog("Node is new\r\n"); break;
        case kPickExisting: WriteToLog("Node is selected node\r\n"); break;
        case kPickOnEdge: WriteToLog("Node is inserted on selected edge\r\n"); break;
        default: WriteToLog("ERROR\r\n"); break;
      }
      if (crossing == 2 && seg) {
        m_pDoc->RemoveSelected(nullptr, nullptr);
        m_pHandler->RemoveSelected(nullptr);
        CObList list;
        list.AddTail(seg);
        comp->FixEdges(&list);
      }
    }
  }
  m_pHost->Invalidate(false);
}

void CThModelView::FirstToolPoint() {
  CCrSectComp* comp = GetComp();
  if (!m_pDoc || !comp) return;
  m_pDoc->UpdateUndo(true);
  const double point[2] = {m_dCursorY, m_dCursorZ};
  int status = 0;
  CSNode* node = PickOrCreateNode(point, &status);
  if (m_uiGeomTool == kToolNewNode) {
    if (node && status == kPickOnEdge) {
      comp->ResetParam();
      m_pDoc->SetModifiedFlag(TRUE);
      m_uiGeomTool = kToolNone;
      WriteToLog("Node is inserted on selected edge\r\n");
      m_bPointerMode = true;
      node->SetType(CSNode::typeFree);
    } else {
      WriteToLog("Node must be inserted on edge\r\n");
      TakeBackNode(node);
      // Nothing was inserted: the step goes again.
      m_pDoc->UpdateUndo(false);
    }
    return;
  }
  m_pToolNodes[0] = node;
  switch (node ? status : kPickNone) {
    case kPickNew: WriteToLog("First node is new\r\n"); break;
    case kPickExisting: WriteToLog("First node is selected node\r\n"); break;
    case kPickOnEdge: WriteToLog("First node is inserted on selected edge\r\n"); break;
    default:
      WriteToLog("ERROR\r\n");
      m_pToolNodes[0] = nullptr;
      break;
  }
}

void CThModelView::PlaceRectangle() {
  CCrSectComp* comp = GetComp();
  CSNode* c1 = m_pToolNodes[0];
  if (!m_pDoc || !comp || !c1) return;
  comp->ResetParam();
  m_pDoc->SetModifiedFlag(TRUE);
  const double x1 = c1->x, y1 = c1->y, cx = m_dCursorY, cy = m_dCursorZ;
  const double at[3][2] = {{x1, cy}, {cx, cy}, {cx, y1}};
  int status[4] = {(int)c1->GetType(), 0, 0, 0};
  for (int i = 0; i < 3; ++i) m_pToolNodes[i + 1] = PickOrCreateNode(at[i], &status[i + 1]);
  auto takeBackCorners = [&]() {
    for (int i = 1; i < 4; ++i) {
      TakeBackNode(m_pToolNodes[i]);
      m_pToolNodes[i] = nullptr;
    }
  };
  if (!m_pToolNodes[1] || !m_pToolNodes[2] || !m_pToolNodes[3]) {
    WriteToLog("Rectangle must have an area\r\n");
    takeBackCorners();
    m_pHost->Invalidate(false);
    return;
  }
  CSNode** c = m_pToolNodes;
  // A new corner falls into line with its neighbours that are not new.
  auto isNew = [&](int i) { return status[i] == kPickNew; };
  if (isNew(0)) {
    if (!isNew(1)) c[0]->x = c[1]->x;
    if (!isNew(3)) c[0]->y = c[3]->y;
  }
  if (isNew(1)) {
    if (!isNew(0)) c[1]->x = c[0]->x;
    if (!isNew(2)) c[1]->y = c[2]->y;
  }
  if (isNew(2)) {
    if (!isNew(3)) c[2]->x = c[3]->x;
    if (!isNew(1)) c[2]->y = c[1]->y;
  }
  if (isNew(3)) {
    if (!isNew(2)) c[3]->x = c[2]->x;
    if (!isNew(0)) c[3]->y = c[0]->y;
  }
  // The sides are tested before anything joins, so a refused rectangle changes nothing but
  // its corners 2 to 4.
  int result[4] = {0, 0, 0, 0};
  bool refused = false;
  for (int i = 0; i < 4; ++i) {
    CSNode* a = c[i];
    CSNode* b = c[(i + 1) % 4];
    if (CEdge::GetComEdge(a, b)) continue;
    CEdge probe(a, b);
    result[i] = TvlSegmentCrossing(comp, &probe);
    if (result[i] == 2 && !OverlapFitsByEnds(comp, &probe)) result[i] = 1;
    if (result[i] == 1) refused = true;
  }
  if (refused) {
    WriteToLog("New edges can not intersect\r\n");
    takeBackCorners();
    m_pHost->Invalidate(false);
    return;
  }
  CTvlThSect* sect = DYNAMIC_DOWNCAST(CTvlThSect, c[0]->GetGraph());
  CObList fit;
  for (int i = 0; i < 4 && sect; ++i) {
    const bool existed = CEdge::GetComEdge(c[i], c[(i + 1) % 4]) != nullptr;
    CEdge* side = sect->ConnectNodes(c[i], c[(i + 1) % 4], m_pHost->ActiveMaterial(), m_pHost->ActiveWidth());
    if (!existed && result[i] == 2 && side) fit.AddTail(side);
  }
  WriteToLog("New rectangle\r\n");
  m_uiLastGeomTool = kToolRectangle;
  m_uiGeomTool = kToolNone;
  m_bPointerMode = true;
  m_pDoc->RemoveSelected(nullptr, nullptr);
  m_pHandler->RemoveSelected(nullptr);
  comp->FixEdges(&fit);
  for (int i = 0; i < 4; ++i) {
    if (c[i]) c[i]->SetType(CSNode::typeFree);
    m_pToolNodes[i] = nullptr;
    m_pToolEdges[i] = nullptr;
  }
  m_pHost->Invalidate(false);
}

void CThModelView::OnPolyline() {
  if (m_pDoc) m_pDoc->RemoveSelected(nullptr, nullptr);
  m_pHandler->RemoveSelected(nullptr);
  CheckCompound();
  ResetTmpNodes();
  if (m_uiGeomTool == kToolPolyline) {
    m_uiGeomTool = kToolNone;
    m_bPointerMode = true;
  } else {
    m_uiGeomTool = kToolPolyline;
    m_uiLastGeomTool = kToolPolyline;
    m_bPointerMode = false;
    m_pLastNode = nullptr;
  }
  ResetEditState();
}

void CThModelView::TakeBackNode(CSNode* pNode) {
  if (!pNode) return;
  CTvlThSect* sect = DYNAMIC_DOWNCAST(CTvlThSect, pNode->GetGraph());
  if (!sect) {
    // A node of no section that the tool made: it goes; any other stays.
    if (pNode->GetType() == 1 && pNode->GetEdgeCount() == 0) delete pNode;
    return;
  }
  if (!sect->DeleteNode(pNode)) pNode->SetType(CSNode::typeFree);
}

void CThModelView::ResetTmpNodes() {
  CTarvelView::ResetTmpNodes();
  for (CEdge*& e : m_pToolEdges) {
    delete e;
    e = nullptr;
  }
  for (CSNode*& n : m_pToolNodes) {
    TakeBackNode(n);
    n = nullptr;
  }
  if (m_pLastNode) {
    TakeBackNode(m_pLastNode);
    m_pLastNode = nullptr;
  }
  m_pHost->RebuildObjectTree();
}

void CThModelView::UndoToolPoint() {
  auto dropEdge = [&](int i) {
    delete m_pToolEdges[i];
    m_pToolEdges[i] = nullptr;
  };
  auto dropNode = [&](int i) {
    TakeBackNode(m_pToolNodes[i]);
    m_pToolNodes[i] = nullptr;
  };
  if (m_pToolNodes[3]) {
    dropEdge(3);
    dropEdge(2);
    dropNode(3);
  } else if (m_pToolNodes[2]) {
    dropEdge(1);
    dropNode(2);
  } else if (m_pToolNodes[1]) {
    dropEdge(0);
    dropNode(1);
  } else if (m_pToolNodes[0]) {
    dropNode(0);
  }
  m_pHost->RebuildObjectTree();
}

void CThModelView::OnChar(UINT nChar) {
  if (nChar == kCharBackspace) {
    UndoToolPoint();
    m_pHost->InvalidateList();
    m_pHost->Invalidate(false);
  }
}

void CThModelView::GetLastCoord(double& y, double& z) const {
  for (CSNode* n : m_pToolNodes)
    if (n) {
      y = n->x;
      z = n->y;
      return;
    }
  for (CSNode* n : {m_pLastNode, m_pEditPoints[0], m_pEditPoints[2]})
    if (n) {
      y = n->x;
      z = n->y;
      return;
    }
  y = m_dLastY;
  z = m_dLastZ;
}

bool CThModelView::OnCommand(UINT nID) {
  if (nID == ID_TOOL_POLYLINE) {
    OnPolyline();
    return true;
  }
  if (nID == ID_TOOL_RECTANGLE || nID == ID_TOOL_NEWNODE) {
    CheckCompound();
    OnToolCommand(nID == ID_TOOL_RECTANGLE ? kToolRectangle : kToolNewNode);
    return true;
  }
  if (nID == ID_TOOL_TAPER) return false;  // the taper belongs to a later step
  return CTarvelView::OnCommand(nID);
}

bool CThModelView::OnUpdateCommand(UINT nID, bool& bEnabled, bool& bChecked) const {
  if (nID == ID_TOOL_POLYLINE) {
    bEnabled = true;
    bChecked = m_uiGeomTool == kToolPolyline;
    return true;
  }
  if (nID == ID_TOOL_RECTANGLE || nID == ID_TOOL_NEWNODE) {
    bEnabled = true;
    bChecked = m_uiGeomTool == (nID == ID_TOOL_RECTANGLE ? kToolRectangle : kToolNewNode);
    return true;
  }
  if (nID == ID_TOOL_TAPER) {
    bEnabled = false;
    bChecked = false;
    return true;
  }
  return CTarvelView::OnUpdateCommand(nID, bEnabled, bChecked);
}

CRepeatQuitText CThModelView::GetRepeatQuitText() const {
  if (m_uiLastGeomTool == kToolPolygon) m_uiLastGeomTool = kToolPolyline;
  if (m_uiGeomTool == kToolNone && m_uiEditMode == kEditNone) {
    if (m_uiLastGeomTool == kToolPolyline) return {"Repeat Polyline", ID_TOOL_POLYLINE};
    if (m_uiLastGeomTool == kToolTaper) return {"Repeat Taper", ID_TOOL_TAPER};
    CRepeatQuitText base = CTarvelView::GetRepeatQuitText();
    if (base.nID == ID_REPEAT_QUIT) return {"Repeat Polyline", ID_TOOL_POLYLINE};
    return base;
  }
  if (m_uiGeomTool == kToolPolyline) return {"End Polyline", ID_REPEAT_QUIT};
  return CTarvelView::GetRepeatQuitText();
}

// ---- clipboard ----

CObList* CThModelView::NewClipboard() { return tvlviews::EnsureList(m_pClipSections); }

void CThModelView::ClearClipboard() {
  tvlviews::DeleteList(m_pClipSections, true);
  tvlviews::DeleteList(m_pClipMaterials, false);
}

void CThModelView::FreeClipboard() {
  tvlviews::FreeEditPoints(m_pEditPoints);
  tvlviews::DeleteList(m_pClipSections, false);
  tvlviews::DeleteList(m_pClipMaterials, false);
}

CObList* CThModelView::GetClipboardMaterials() { return tvlviews::EnsureList(m_pClipMaterials); }

void CThModelView::SetEditPoint(int index, CSNode* pNode) { tvlviews::SetEditPoint(m_pEditPoints, index, pNode); }

CSNode* CThModelView::GetEditPoint(int index) const { return tvlviews::GetEditPoint(m_pEditPoints, index); }

bool CThModelView::PlaceBasePoint() {
  if (CTarvelView::PlaceBasePoint()) return true;
  CCrSectComp* comp = GetComp();
  CSNode* p0 = GetEditPoint(0);
  CSNode* p2 = GetEditPoint(2);
  if (m_uiEditMode != kEditPaste || !p0 || !m_pClipSections || !p2 || !comp || !m_pDoc) {
    m_pHost->Invalidate(false);
    return true;
  }
  m_pDoc->RemoveSelected(nullptr, nullptr);
  m_pHandler->RemoveSelected(nullptr);
  std::vector<CTvlThSect*> copies;
  for (POSITION pos = m_pClipSections->GetHeadPosition(); pos;) {
    CTvlThSect* clip = static_cast<CTvlThSect*>(m_pClipSections->GetNext(pos));
    copies.push_back(static_cast<CTvlThSect*>(clip->Copy(false)));
  }
  for (POSITION pos = m_pClipSections->GetHeadPosition(); pos;)
    static_cast<CTvlThSect*>(m_pClipSections->GetNext(pos))->ReleaseCopyNodes(true);
  m_pDoc->UpdateUndo(true);
  for (CTvlThSect* c : copies) {
    c->SetCrossSection(comp);
    comp->AddTail(c);
  }
  // Each clipboard material becomes the document's material of the same name, else the
  // active material.
  CObList* docMats = comp->GetMaterialList();
  CMaterial* fallback = m_pHost->ActiveMaterial();
  if (!fallback && !docMats->IsEmpty()) fallback = static_cast<CMaterial*>(docMats->GetHead());
  if (m_pClipMaterials)
    for (POSITION pos = m_pClipMaterials->GetHeadPosition(); pos;) {
      CMaterial* cm = static_cast<CMaterial*>(m_pClipMaterials->GetNext(pos));
      CMaterial* target = nullptr;
      for (POSITION dp = docMats->GetHeadPosition(); dp && !target;) {
        CMaterial* dm = static_cast<CMaterial*>(docMats->GetNext(dp));
        if (dm->GetName() == cm->GetName()) target = dm;
      }
      if (!target) target = fallback;
      for (CTvlThSect* c : copies) c->ReplaceMaterial(cm, target);
    }
  CObList* nodes = new CObList;
  for (CTvlThSect* c : copies)
    for (POSITION np = c->GetHeadPosition(); np;) {
      CObject* n = c->CObList::GetNext(np);
      if (!nodes->Find(n)) nodes->AddTail(n);
    }
  const double from[2] = {p2->x, p2->y};
  const double to[2] = {p0->x, p0->y};
  if (!MoveObjects(from, to, nodes, 3)) {
    WriteToLog("Section is not pasted due to intersection\r\n");
    for (CTvlThSect* c : copies) delete c;
    m_pDoc->UpdateStatics(true);
  } else {
    m_pDoc->SetModifiedFlag(TRUE);
    WriteToLog("Section is pasted\r\n");
    comp->ResetParam();
    m_pDoc->SetModifiedFlag(TRUE);
  }
  m_pDoc->UpdateStatics(false);
  ResetEditState();
  m_pHost->InvalidateList();
  m_pHost->Invalidate(false);
  return true;
}

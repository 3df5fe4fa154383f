// The thin-walled modelling view: node picking, its tools' points, the clipboard and paste.
#include "views/thmodelview.h"

#include "views/tools/thtool.h"

#include "clipboard_ops.h"
#include "toolmakers.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "crossing.h"
#include "elastlib/material.h"
#include "netgeom/netgeom.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"
#include "views/editguards.h"
#include "views/tools/geometry.h"
#include "views/tools/thcircle.h"
#include "views/tools/thnewnode.h"
#include "views/tools/thpolyline.h"
#include "views/tools/thquad.h"
#include "views/tools/threctangle.h"
#include "views/tools/thtaper.h"
#include "views/tools/thtriangle.h"

// Turns clicks into nodes of the thin-walled model, makes and unwinds the drawing tools, and
// pastes copied sections. PickOrCreateNode reuses a node, splits an edge or starts a new section;
// the points held by the running tool are reached through ToolPoints and RunningToolPoints.
// UndoToolPoint and ResetTmpNodes empty those points again, and both give nodes back through
// TakeBackNode. The clipboard lists and the reference node are static, so views of this class
// share one clipboard. PasteClipboard needs both the section list and the reference node to be
// set.
CObList* CThModelView::m_pClipSections = nullptr;
CObList* CThModelView::m_pClipMaterials = nullptr;
CSNode* CThModelView::m_pClipReference = nullptr;

CThModelView::CThModelView(CTarvelDoc* pDoc, IModelViewHost* pHost) : CTarvelView(pDoc, pHost) {
  m_pHandler = new CTvlSelection(RUNTIME_CLASS(CThWSeg));
}

CThModelView::~CThModelView() {
  CheckCompound();
  // ResetTmpNodes ends with a call to the host, so the host must outlive the view.
  ResetTmpNodes();
}

CTvlThinWalled* CThModelView::GetThinWalled() const { return DYNAMIC_DOWNCAST(CTvlThinWalled, GetComp()); }

void CThModelView::ForgetModel() {
  CTarvelView::ForgetModel();
  // The points are blanked without deleting or giving back what they point at, unlike in
  // ResetTmpNodes, so no pointer into the forgotten model is followed later.
  if (CThToolPoints* points = RunningToolPoints()) *points = CThToolPoints{};
}

// Null when no tool runs or when the running one is not a CThTool, so callers must test the
// result.
CThToolPoints* CThModelView::RunningToolPoints() {
  auto* tool = dynamic_cast<CThTool*>(m_pTool.get());
  return tool ? &tool->Points() : nullptr;
}

// Falls back to the empty m_noToolPoints, so the picking loops need no null test.
const CThToolPoints& CThModelView::ToolPoints() const {
  const auto* tool = dynamic_cast<const CThTool*>(m_pTool.get());
  return tool ? tool->Points() : m_noToolPoints;
}

// ---- picking ----

CSNode* CThModelView::PickOrCreateNode(const double point[2], int* pStatus) {
  int kind = 0;
  CObject* ob = PickObject(point[0], point[1], kSelNodes | kSelEdges, 10.0, &kind);
  CCrSectComp* comp = GetComp();
  // The status is optional: a caller that passes null just gets the node.
  auto status = [&](int s) {
    if (pStatus) *pStatus = s;
  };
  if (!ob) {
    CSNode* node = new CSNode(point[0], point[1], 0.0);
    CTvlThSect* sect = new CTvlThSect(comp);
    // The new node gets a section of its own, which joins the model only while a geometry tool is
    // running.
    if (GeomTool() != kToolNone && comp) comp->AddTail(sect);
    sect->NewNode(node);
    // TakeBackNode tests for this same type 1 when it decides whether a node without a section may
    // be deleted.
    node->SetType(1);
    status(kPickNew);
    m_dLastY = point[0];
    m_dLastZ = point[1];
    return node;
  }
  if (kind == kSelNodes) {
    CSNode* node = static_cast<CSNode*>(ob);
    // A node the tool already holds is refused, so one node cannot serve as two points of a
    // figure. The status lets the caller tell this null from a miss.
    for (CSNode* t : ToolPoints().nodes)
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
    // The tool's own edges must not be split: the tool points still hold them, and ResetTmpNodes
    // and UndoToolPoint delete them.
    for (CEdge* t : ToolPoints().edges)
      if (t == edge) {
        status(kPickToolEdge);
        return nullptr;
      }
    CSection* owner = DYNAMIC_DOWNCAST(CSection, edge->GetNode1()->GetGraph());
    // The new node stands at the foot of the perpendicular from the clicked point.
    const CSNode* a = edge->GetNode1();
    const CSNode* b = edge->GetNode2();
    // With an edge from (0, 0) to (10, 0) and a click at (4, 0.3), the node lands at (4, 0), so
    // the split leaves the wall straight.
    const CToolPoint foot = FootOfPerpendicular({a->x, a->y}, {b->x, b->y}, {point[0], point[1]});
    CSNode* node = new CSNode(foot.y, foot.z, 0.0);
    // When the edge was selected, the longer form of Split hands back the two pieces, and these
    // are selected in place of the edge that was split.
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

// Looks for nodes only and changes nothing in the model; a miss gives null.
CSNode* CThModelView::PickNode(double y, double z) const {
  int kind = 0;
  CObject* ob = PickObject(y, z, kSelNodes, 10.0, &kind);
  return kind == kSelNodes ? static_cast<CSNode*>(ob) : nullptr;
}

// Result 1 means refused, and 2 means the segment lies along an existing one and can be fitted in.
// InsertFillet applies the same rule to the segments of its arc, but passes the two filleted edges
// along as well.
int CThModelView::SegmentCrossing(CEdge* pSeg) const {
  CCrSectComp* comp = GetComp();
  int crossing = TvlSegmentCrossing(comp, pSeg);
  // A segment along an existing one is refused as well unless fitting it in joins coincident
  // ends only: the two walls would lie on each other.
  if (crossing == 2 && !TvlOverlapFitsByEnds(comp, pSeg)) crossing = 1;
  return crossing;
}

namespace {

// The tools of the view, by code.
const tvlviews::CToolMaker<CThModelView> kToolMakers[] = {
    {kToolPolyline, &tvlviews::MakeToolOn<CThPolylineTool, CThModelView>},
    {kToolRectangle, &tvlviews::MakeToolOn<CThRectangleTool, CThModelView>},
    {kToolNewNode, &tvlviews::MakeToolOn<CThNewNodeTool, CThModelView>},
    {kToolQuad, &tvlviews::MakeToolOn<CThQuadTool, CThModelView>},
    {kToolTriangle, &tvlviews::MakeToolOn<CThTriangleTool, CThModelView>},
    {kToolCircle, &tvlviews::MakeToolOn<CThCircleTool, CThModelView>},
    {kToolTaper, &tvlviews::MakeToolOn<CThTaperTool, CThModelView>},
};

}  // namespace

bool CThModelView::IsToolAvailable(UINT nTool) const { return tvlviews::FindToolMaker(kToolMakers, nTool) != nullptr; }

// Returns null for exactly those codes for which IsToolAvailable is false, as both search the same
// table.
std::unique_ptr<CViewTool> CThModelView::MakeTool(UINT nTool) {
  const auto* maker = tvlviews::FindToolMaker(kToolMakers, nTool);
  return maker ? maker->make(*this) : nullptr;
}

// Undoes a tool's hold on a node. Nothing happens without a model, so the node is then left as it
// is.
void CThModelView::TakeBackNode(CSNode* pNode) {
  if (!pNode || !GetComp()) return;
  CTvlThSect* sect = DYNAMIC_DOWNCAST(CTvlThSect, pNode->GetGraph());
  if (!sect) {
    // A node of no section that the tool made: it goes; any other stays.
    if (pNode->GetType() == 1 && pNode->GetEdgeCount() == 0) delete pNode;
    return;
  }
  // The section may refuse to delete the node; it then stays in the model and is only marked free
  // again.
  if (!sect->DeleteNode(pNode)) pNode->SetType(CSNode::typeFree);
}

void CThModelView::ResetTmpNodes() {
  CTarvelView::ResetTmpNodes();
  // Stands in when no thin-walled tool is running, so the loops below find empty slots and need no
  // separate branch.
  CThToolPoints none;
  CThToolPoints* running = RunningToolPoints();
  CThToolPoints& points = running ? *running : none;
  // Edges go before nodes, so that no tool edge outlives a node it ends on. The loop variables are
  // references: each slot becomes null, and a second call finds nothing left to delete.
  for (CEdge*& e : points.edges) {
    delete e;
    e = nullptr;
  }
  for (CSNode*& n : points.nodes) {
    TakeBackNode(n);
    n = nullptr;
  }
  if (points.last) {
    TakeBackNode(points.last);
    points.last = nullptr;
  }
  m_pHost->RebuildObjectTree();
}

// Takes back one point, found as the highest filled node slot. With nodes 0, 1 and 2 set, edge 1
// and node 2 go, while edge 0 and its two nodes stay.
void CThModelView::UndoToolPoint() {
  CThToolPoints* points = RunningToolPoints();
  if (!points) return;
  CSNode** nodes = points->nodes;
  CEdge** edges = points->edges;
  auto dropEdge = [&](int i) {
    delete edges[i];
    edges[i] = nullptr;
  };
  auto dropNode = [&](int i) {
    TakeBackNode(nodes[i]);
    nodes[i] = nullptr;
  };
  // The fourth node takes two edges with it, 2 and 3, where the earlier ones take one or none.
  if (nodes[3]) {
    dropEdge(3);
    dropEdge(2);
    dropNode(3);
  } else if (nodes[2]) {
    dropEdge(1);
    dropNode(2);
  } else if (nodes[1]) {
    dropEdge(0);
    dropNode(1);
  } else if (nodes[0]) {
    dropNode(0);
  }
  m_pHost->RebuildObjectTree();
}

CRepeatQuitText CThModelView::GetRepeatQuitText() const {
  // This view has no maker for the polygon tool, so a remembered polygon is turned into a polyline
  // before it can be offered for repeating. The member is changed although the method is const.
  if (m_uiLastGeomTool == kToolPolygon) m_uiLastGeomTool = kToolPolyline;
  if (GeomTool() == kToolNone && EditMode() == kEditNone) {
    if (m_uiLastGeomTool == kToolPolyline) return {"Repeat Polyline", ID_TOOL_POLYLINE};
    if (m_uiLastGeomTool == kToolTaper) return {"Repeat Taper", ID_TOOL_TAPER};
    CRepeatQuitText base = CTarvelView::GetRepeatQuitText();
    // With no tool and no edit mode active there is nothing to quit, so a quit entry from the base
    // class is replaced by the polyline.
    if (base.nID == ID_REPEAT_QUIT) return {"Repeat Polyline", ID_TOOL_POLYLINE};
    return base;
  }
  if (GeomTool() == kToolPolyline) return {"End Polyline", ID_REPEAT_QUIT};
  return CTarvelView::GetRepeatQuitText();
}

// ---- clipboard ----

CObList* CThModelView::NewClipboard() { return tvlviews::EnsureList(m_pClipSections); }

// Leaves the reference node in place; FreeClipboard drops that too.
void CThModelView::ClearClipboard() {
  tvlviews::DeleteList(m_pClipSections, true);
  tvlviews::DeleteList(m_pClipMaterials, false);
}

void CThModelView::FreeClipboard() {
  tvlviews::SetReference(m_pClipReference, nullptr);
  tvlviews::DeleteList(m_pClipSections, false);
  tvlviews::DeleteList(m_pClipMaterials, false);
}

CObList* CThModelView::GetClipboardMaterials() { return tvlviews::EnsureList(m_pClipMaterials); }

void CThModelView::SetClipReference(CSNode* pNode) { tvlviews::SetReference(m_pClipReference, pNode); }

// Copies the clipboard's sections into the model at their old place, then moves them all by the
// step from the reference node to the given point. If the move is refused, the copies are deleted
// and the undo step is not committed.
void CThModelView::PasteClipboard(const CToolPoint& at) {
  CCrSectComp* comp = GetComp();
  CSNode* p2 = m_pClipReference;
  if (!m_pClipSections || !p2 || !comp || !m_pDoc) {
    m_pHost->Invalidate(false);
    return;
  }
  CStaticsScope statics(m_pDoc);
  m_pDoc->RemoveSelected(nullptr, nullptr);
  m_pHandler->RemoveSelected(nullptr);
  std::vector<CTvlThSect*> copies;
  for (POSITION pos = m_pClipSections->GetHeadPosition(); pos;) {
    CTvlThSect* clip = static_cast<CTvlThSect*>(m_pClipSections->GetNext(pos));
    copies.push_back(static_cast<CTvlThSect*>(clip->Copy(false)));
  }
  // A second pass, because the copy nodes are released only once all the sections have been
  // copied.
  for (POSITION pos = m_pClipSections->GetHeadPosition(); pos;)
    static_cast<CTvlThSect*>(m_pClipSections->GetNext(pos))->ReleaseCopyNodes(true);
  // The step goes again when the copies are refused (MoveObjects mode 3 leaves it to us).
  CUndoScope undo(m_pDoc);
  for (CTvlThSect* c : copies) {
    c->SetCrossSection(comp);
    comp->AddTail(c);
  }
  // Each clipboard material becomes the document's material of the same name, else the
  // active material.
  if (m_pClipMaterials)
    for (POSITION pos = m_pClipMaterials->GetHeadPosition(); pos;) {
      CMaterial* cm = static_cast<CMaterial*>(m_pClipMaterials->GetNext(pos));
      CMaterial* target = PasteMaterialFor(cm);
      for (CTvlThSect* c : copies) c->ReplaceMaterial(cm, target);
    }
  CObList* nodes = new CObList;
  // Keeps a node that turns up more than once from being listed for the move twice.
  std::unordered_set<CObject*> listed;
  for (CTvlThSect* c : copies)
    for (POSITION np = c->GetHeadPosition(); np;) {
      CObject* n = c->CObList::GetNext(np);
      if (listed.insert(n).second) nodes->AddTail(n);
    }
  // Only the difference of the two points matters: a reference node at (10, 20) pasted at (15, 18)
  // shifts each copy by (5, -2).
  const double from[2] = {p2->x, p2->y};
  const double to[2] = {at.y, at.z};
  if (!MoveObjects(from, to, nodes, 3)) {
    WriteToLog("Section is not pasted due to intersection\r\n");
    for (CTvlThSect* c : copies) delete c;
  } else {
    undo.Commit();
    m_pDoc->SetModifiedFlag(TRUE);
    WriteToLog("Section is pasted\r\n");
    comp->ResetParam();
    m_pDoc->SetModifiedFlag(TRUE);
  }
  // Runs after a refused paste as well, so the edit state is reset either way.
  ResetEditState();
  m_pHost->InvalidateList();
  m_pHost->Invalidate(false);
}

// The massive divide tool.
#include "views/tools/mdivide.h"

#include <algorithm>

#include "../crossing.h"
#include "doc/tarveldoc.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "views/editguards.h"
#include "views/selection.h"
#include "views/tools/toolhost.h"

namespace {
constexpr double kPickRegion = 10.0;
constexpr ULONG kSectionBase = 4000000000UL;

// True when an area's outline lists the node.
bool OnAreaOutline(const CSNode* node) {
  const CObList* owners = node->GetGraphList();
  if (!owners) return false;
  for (POSITION pos = owners->GetHeadPosition(); pos;)
    if (DYNAMIC_DOWNCAST(CTvlMSect, owners->GetNext(pos))) return true;
  return false;
}
}  // namespace

CMDivideTool::CMDivideTool(IMToolHost& view) : CViewTool(kToolDivide), m_view(view) {}

void CMDivideTool::Start() {
  m_pFirst = nullptr;
  IToolHost::WriteToLog(" Please select two nodes\r\n ");
}

CSNode* CMDivideTool::AreaNodeAt(double y, double z) {
  int kind = 0;
  CObject* ob = m_view.PickObject(y, z, kSelNodes, kPickRegion, &kind);
  if (kind == kSelNodes) {
    auto* node = static_cast<CSNode*>(ob);
    return OnAreaOutline(node) ? node : nullptr;
  }
  // A point on an edge of an outline becomes a node there.
  ob = m_view.PickObject(y, z, kSelEdges, kPickRegion, &kind);
  if (kind != kSelEdges) return nullptr;
  if (!m_undo) m_undo.emplace(m_view.GetDocument());
  CSNode* node = m_view.InsertNodeOnEdge(static_cast<CEdge*>(ob), y, z);
  if (node) m_made.push_back(node);
  return node;
}

bool CMDivideTool::Click(double y, double z, UINT nFlags) {
  (void)nFlags;
  if (!m_view.GetDocument() || !m_view.GetMassive()) return false;
  CSNode* node = AreaNodeAt(y, z);
  if (!node) {
    // A click on no outline leaves the tool waiting (the first node stays).
    m_view.Refuse("The point is refused: it lies on no outline of an area");
    return true;
  }
  if (!m_pFirst) {
    m_pFirst = node;
    return true;
  }
  if (node == m_pFirst) return true;
  Divide(m_pFirst, node);
  End();
  return true;
}

void CMDivideTool::Divide(CSNode* n1, CSNode* n2) {
  CTvlMassive* comp = m_view.GetMassive();
  // A cut along an existing edge or across the model changes nothing.
  if (CEdge::GetComEdge(n1, n2)) {
    m_view.Refuse("The cut is refused: it runs along an edge");
    return;
  }
  {
    CEdge cut(n1, n2);
    if (TvlSegmentCrossing(comp, &cut) != 0) {
      m_view.Refuse("The cut is refused: it would cross the model or run along an edge");
      return;
    }
  }
  // The area that owns both nodes and holds the middle of the cut.
  const double my = (n1->x + n2->x) / 2, mz = (n1->y + n2->y) / 2;
  std::vector<CSection*> sections;
  m_view.CollectSections(sections);
  CTvlMSect* area = nullptr;
  for (CSection* s : sections) {
    auto* a = DYNAMIC_DOWNCAST(CTvlMSect, s);
    if (a && a->HasNode(n1) && a->HasNode(n2) && a->IsPointInside2D(my, mz, false)) area = a;
  }
  if (!area) {
    m_view.Refuse("The cut is refused: no area holds it");
    return;
  }
  CTarvelDoc* doc = m_view.GetDocument();
  if (!m_undo) m_undo.emplace(doc);
  CSectMeshArea* part = area->Divide(n1, nullptr, n2);
  if (!part) {
    m_view.Refuse("The cut is refused: it does not part the area in two");
    return;
  }
  // The part is named as the area drawn with its nodes would be, unique in the compound.
  if (auto* named = DYNAMIC_DOWNCAST(CTvlMSect, part); named && named->GetName().IsEmpty()) {
    const int count = named->GetNodeCount();
    named->SetNumberedName(count <= 3 ? "Triangle (%u)" : count == 4 ? "Quad (%u)" : "Polygon (%u)");
  }
  m_view.MakeNameUnique(part);
  // The part stays where the area was: inside its outer section or at the top level.
  if (CSectArea* outer = area->GetOuterSect())
    outer->InsertSubSect(part);
  else
    comp->AddTail(part);
  if (CTvlSelection* sel = m_view.GetInterfHandler()) sel->RemoveSelected(nullptr);
  doc->RemoveSelected(nullptr, nullptr);
  comp->DeleteMesh();
  comp->Fix();
  CEdge::lIDedge = std::max<ULONG>(comp->GetMaxID(kMaxIDEdges), 100000000UL) + 1;
  CSNode::lIDnode = comp->GetMaxID(kMaxIDNodes) + 1;
  CGraph::lIDGraph = std::max<ULONG>(comp->GetMaxID(kMaxIDSections), kSectionBase) + 1;
  doc->SetModifiedFlag(TRUE);
  for (CSNode* n : m_made) n->SetType(0);
  m_made.clear();
  m_undo->Commit();
  m_undo.reset();
}

void CMDivideTool::TakeBack() {
  // Nodes made on edges for a cut that was not made go again, and so does the undo step.
  for (auto it = m_made.rbegin(); it != m_made.rend(); ++it) m_view.TakeBackEdgeNode(*it);
  m_made.clear();
  m_undo.reset();
}

void CMDivideTool::Cancel() {
  m_pFirst = nullptr;
  TakeBack();
}

void CMDivideTool::Forget() {
  m_pFirst = nullptr;
  m_made.clear();
  if (m_undo) m_undo->Commit();
  m_undo.reset();
}

void CMDivideTool::End() {
  TakeBack();
  m_pFirst = nullptr;
  m_view.EndTool(kToolDivide);
  m_view.Host().InvalidateList();
  m_view.Host().Invalidate(false);
}

bool CMDivideTool::Backspace() {
  if (!m_pFirst) return false;
  Cancel();
  return true;
}

CToolBand CMDivideTool::Band() const {
  CToolBand band;
  if (!m_pFirst) return band;
  band.strips.push_back({{CBandVertex::kModel, m_pFirst->x, m_pFirst->y}, {CBandVertex::kCursor, 0.0, 0.0}});
  band.points.push_back({CBandVertex::kModel, m_pFirst->x, m_pFirst->y});
  return band;
}

bool CMDivideTool::LastCoord(double& y, double& z) const {
  if (!m_pFirst) return false;
  y = m_pFirst->x;
  z = m_pFirst->y;
  return true;
}

// The massive new-node tool.
#include "views/tools/mnewnode.h"

#include <algorithm>

#include "appshell/edgehandler.h"
#include "doc/tarveldoc.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "views/editguards.h"
#include "views/mmodelview.h"
#include "views/selection.h"

namespace {
constexpr double kPickRegion = 10.0;

// The area whose outline holds both nodes of the edge.
CSection* OwnerOf(const std::vector<CSection*>& sections, const CEdge* edge) {
  for (CSection* s : sections)
    if (s->HasNode(edge->GetNode1()) && s->HasNode(edge->GetNode2())) return s;
  return nullptr;
}
}  // namespace

CMNewNodeTool::CMNewNodeTool(CMModelView& view) : CViewTool(kToolNewNode), m_view(view) {}

bool CMNewNodeTool::Click(double y, double z, UINT nFlags) {
  (void)nFlags;
  CTarvelDoc* doc = m_view.GetDocument();
  if (!doc || !m_view.GetMassive()) return false;
  int kind = 0;
  m_view.PickObject(y, z, kSelNodes, kPickRegion, &kind);
  if (kind == kSelNodes) return true;
  CObject* ob = m_view.PickObject(y, z, kSelEdges, kPickRegion, &kind);
  if (kind != kSelEdges) return true;
  auto* edge = static_cast<CEdge*>(ob);
  std::vector<CSection*> sections;
  m_view.CollectSections(sections);
  CSection* owner = OwnerOf(sections, edge);
  if (!owner) return true;
  CUndoScope undo(doc);
  doc->SetModifiedFlag(TRUE);
  // The node and the halves of the edge take identifiers past every one in use.
  CTvlMassive* comp = m_view.GetMassive();
  CSNode::lIDnode = std::max<ULONG>(CSNode::lIDnode, comp->GetMaxID(kMaxIDNodes) + 1);
  CEdge::lIDedge = std::max<ULONG>(CEdge::lIDedge, comp->GetMaxID(kMaxIDEdges) + 1);
  CSNode* a = edge->GetNode1();
  CSNode* b = edge->GetNode2();
  const CToolPoint foot = FootOfPerpendicular({a->x, a->y}, {b->x, b->y}, {y, z});
  auto* node = new CSNode(foot.y, foot.z, 0.0);
  CTvlSelection* sel = m_view.GetInterfHandler();
  if (sel && sel->RemoveSelected(edge)) {
    CEdge* first = nullptr;
    CEdge* second = nullptr;
    edge->Split(node, first, second, nullptr);
    sel->AddSelect(first, kSelEdges);
    sel->AddSelect(second, kSelEdges);
  } else {
    edge->Split(node);
  }
  doc->RemoveSelected(nullptr, nullptr);
  // Into the outline between the edge's ends (after the last node for the closing edge).
  int ia = -1, ib = -1, i = 0;
  for (POSITION pos = owner->GetHeadPosition(); pos; ++i) {
    CObject* n = owner->CObList::GetNext(pos);
    if (n == a) ia = i;
    if (n == b) ib = i;
  }
  owner->NewNode(node);
  if (ia >= 0 && ib >= 0 && std::abs(ia - ib) == 1) {
    owner->CObList::RemoveTail();
    owner->CObList::InsertAfter(owner->CObList::FindIndex(std::min(ia, ib)), node);
  }
  node->SetType(0);
  m_view.GetMassive()->DeleteMesh();
  undo.Commit();
  m_view.EndTool(kToolNewNode);
  return true;
}

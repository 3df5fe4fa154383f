// CGraph: construction, copying, node and edge bookkeeping, merging, the graph record, DXF.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "netgeom/edge.h"
#include "netgeom/edgeorder.h"
#include "netgeom/graph.h"
#include "netgeom/snode.h"

IMPLEMENT_SERIAL(CGraph, CObList, 1)

CGraph::CGraph() : m_lID(lIDGraph++) {}

CGraph::CGraph(INT_PTR nBlockSize) : CObList(nBlockSize, kListPooledBlocks), m_lID(lIDGraph++) {}

CGraph::CGraph(const CGraph& src, bool bKeepID)
    : CObList(), m_lID(bKeepID ? src.m_lID : lIDGraph++), m_strName(src.m_strName) {
  // 1. Nodes: a copy of each, in order, linked to its source.
  std::unordered_map<const CSNode*, CSNode*> copyOf;
  for (POSITION pos = src.GetHeadPosition(); pos;) {
    auto* node = static_cast<CSNode*>(src.GetNext(pos));
    if (!node || copyOf.count(node)) continue;
    auto* copy = new CSNode(node->x, node->y, node->z, nullptr, node->GetFlag());
    if (bKeepID) copy->SetID(node->GetID());
    copy->SetSNodSpace(node->GetSNodSpace(), true);
    AddTail(copy);
    copy->AddGraph(this);
    node->SetCopyNode(copy);
    copyOf[node] = copy;
  }
  // 2. Edges whose two ends are nodes of src, in walking order, made by the edge's own Copy.
  src.ForEachEdge([&](CEdge* edge) {
    auto a = copyOf.find(edge->GetNode1());
    auto b = copyOf.find(edge->GetNode2());
    if (a == copyOf.end() || b == copyOf.end()) return;
    CEdge* copy = edge->Copy(a->second, b->second);
    if (!copy) return;
    if (bKeepID) copy->SetID(edge->GetID());
    copy->SetCellEdge(edge->IsCellEdge());
  });
}

namespace {

// The nodes a graph has deleted while it goes: the first few in place (a mesh element deletes
// at most its six), more in a hash set.
class DeletedNodes {
 public:
  bool Contains(const void* node) const {
    if (m_nFew <= kFew) return std::find(m_few, m_few + m_nFew, node) != m_few + m_nFew;
    return m_more.count(node) != 0;
  }
  void Insert(const void* node) {
    if (m_nFew < kFew) {
      m_few[m_nFew++] = node;
      return;
    }
    if (m_nFew == kFew) {
      m_more.insert(m_few, m_few + kFew);
      ++m_nFew;
    }
    m_more.insert(node);
  }

 private:
  static constexpr int kFew = 8;
  const void* m_few[kFew] = {};
  int m_nFew = 0;  // kFew + 1 once the set holds them all
  std::unordered_set<const void*> m_more;
};

}  // namespace

CGraph::~CGraph() {
  // Each node leaves this graph; a node left without owner and holder dies (with its edges).
  // A node that dies in a cascade leaves this list by itself, so the walk takes the live head.
  DeletedNodes deleted;
  while (!IsEmpty()) {
    // A node listed a second time after it died is recognised by its address alone: it is not
    // touched, not even by the cast to its class.
    CObject* item = RemoveHead();
    if (!item || deleted.Contains(item)) continue;
    auto* node = static_cast<CSNode*>(item);
    node->RemoveGraph(this);
    if (node->GetGraphCount() == 0 && !node->IsHeld()) {
      deleted.Insert(item);
      delete node;
    }
  }
}

void CGraph::DeleteIfFree(CSNode* node) {
  if (node && node->GetGraphCount() == 0 && !node->IsHeld()) delete node;
}

void CGraph::CollectEdges(CObList& edges) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* node = static_cast<CSNode*>(GetNext(pos));
    if (!node) continue;
    const CObList* list = node->GetEdgeList();
    for (POSITION e = list->GetHeadPosition(); e;) {
      auto* edge = static_cast<CEdge*>(list->GetNext(e));
      // At its node 1, and only when its node 2 belongs to this graph too: an edge of another
      // graph at a shared node is that graph's.
      if (edge->GetNode1() == node && edge->GetNode2() && edge->GetNode2()->IsInGraph(this)) edges.AddTail(edge);
    }
  }
}

CString CGraph::RecordText() const {
  CString text;
  text.Format("the graph %lu \"%s\"", (unsigned long)m_lID, m_strName.GetString());
  return text;
}

CString CGraph::CornerFault(const CSNode* node) const {
  if (const CString fault = node->CoordinateFault(); !fault.IsEmpty()) return fault;
  return "a node that another object holds";
}

bool CGraph::IsStorableCorner(const CSNode* node) const {
  return node->IsModelCoordinate() && (!node->IsHeld() || (MayListSubNodes() && node->GetSubNodeOf()));
}

void CGraph::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << (UINT)m_lID << m_strName;
    ar << (UINT)GetCount();
    for (POSITION pos = GetHeadPosition(); pos;) ar.WriteObject(GetNext(pos));
    CObList edges;
    CollectEdges(edges);
    ar << (UINT)edges.GetCount();
    for (POSITION pos = edges.GetHeadPosition(); pos;) ar.WriteObject(edges.GetNext(pos));
    return;
  }
  UINT id = 0;
  ar >> id >> m_strName;
  m_lID = id;
  // Nodes: each a CSNode reference, listed once.
  UINT nodeCount = 0;
  ar >> nodeCount;
  ar.CheckCount(nodeCount, 2);
  const bool wasEmpty = IsEmpty();
  std::unordered_set<CSNode*> listed;
  for (UINT i = 0; i < nodeCount; ++i) {
    auto* node = static_cast<CSNode*>(ar.ReadObject(RUNTIME_CLASS(CSNode)));
    // A corner is a model node, and no edge's sub-node unless this is a mesh element.
    if (!node)
      AfxThrowArchiveRefusal(CArchiveException::badIndex, RecordText() + " with an empty corner", ar.m_strFileName);
    if (!IsStorableCorner(node)) {
      const CString why = RecordText() + " with the corner " + node->RecordText() + ", " + CornerFault(node);
      if (ar.IsLastObjectNew()) delete node;  // nothing else holds it yet
      AfxThrowArchiveRefusal(CArchiveException::badIndex, why, ar.m_strFileName);
    }
    if (!wasEmpty) {
      NewNode(node);
      continue;
    }
    if (!listed.insert(node).second)
      AfxThrowArchiveRefusal(CArchiveException::badIndex, RecordText() + " that lists " + node->RecordText() + " twice",
                             ar.m_strFileName);
    // A graph that was empty is in no owner list yet: enter it without searching.
    AddTail(node);
    if (!node->m_pGraphs) node->m_pGraphs = &node->m_graphs;
    node->m_pGraphs->AddTail(this);
  }
  // Edges: each a CEdge reference; a new edge connects itself to its nodes while it loads.
  UINT edgeCount = 0;
  ar >> edgeCount;
  ar.CheckCount(edgeCount, 2);
  // A running load of a whole model notes the order in which this record lists the edges at
  // each node (netgeom/edgeorder.h).
  CEdgeOrderKeeper* keeper = CEdgeOrderKeeper::Active();
  const UINT record = keeper ? keeper->BeginRecord() : 0;
  for (UINT i = 0; i < edgeCount; ++i) {
    auto* edge = static_cast<CEdge*>(ar.ReadObject(GetEdgeClass()));
    if (!edge || !edge->GetNode1() || !edge->GetNode2())
      AfxThrowArchiveRefusal(CArchiveException::badIndex, RecordText() + " with an edge that lacks an end",
                             ar.m_strFileName);
    if (!IsStorableCorner(edge->GetNode1()) || !IsStorableCorner(edge->GetNode2())) {
      const CSNode* bad = IsStorableCorner(edge->GetNode1()) ? edge->GetNode2() : edge->GetNode1();
      const CString why = RecordText() + " with an edge at " + bad->RecordText() + ", " + CornerFault(bad);
      // A new edge goes with the new ends that nothing else holds (an edge dies with its end).
      if (ar.IsLastObjectNew()) {
        CSNode* a = edge->GetNode1();
        CSNode* b = edge->GetNode2();
        const bool aFree = a->GetGraphCount() == 0 && !a->IsHeld();
        const bool bFree = b != a && b->GetGraphCount() == 0 && !b->IsHeld();
        if (aFree) delete a;
        if (bFree) delete b;
        if (!aFree && !bFree) delete edge;
      }
      AfxThrowArchiveRefusal(CArchiveException::badIndex, why, ar.m_strFileName);
    }
    if (keeper) keeper->Note(record, edge->GetNode1(), edge);
    if (!ar.IsLastObjectNew()) continue;
    // An end that no graph lists (a node first met in this edge record) joins this graph, so
    // that every loaded node has an owner that frees it.
    for (CSNode* end : {edge->GetNode1(), edge->GetNode2()})
      if (end && end->GetGraphCount() == 0 && !end->IsHeld()) NewNode(end);
  }
}

const CRuntimeClass* CGraph::GetEdgeClass() const { return RUNTIME_CLASS(CEdge); }

CSNode* CGraph::GetNodeAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return static_cast<CSNode*>(GetAt(FindIndex(index)));
}

// How often each node stands in the list (a list out of step may hold one twice), as of the
// list's change count `stamp`; `searched`: the nodes that searches of the list have passed
// since the index was last made.
struct CGraph::NodeIndex {
  std::uint32_t stamp = 0;
  bool made = false;
  INT_PTR searched = 0;
  std::unordered_map<const CSNode*, int> count;
};

CGraph::NodeIndex* CGraph::CurrentIndex() const {
  return m_pIndex && m_pIndex->made && m_pIndex->stamp == GetChangeCount() ? m_pIndex.get() : nullptr;
}

void CGraph::Listed(NodeIndex* index, const CSNode* node) {
  if (!index) return;
  ++index->count[node];
  index->stamp = GetChangeCount();
}

void CGraph::Unlisted(NodeIndex* index, const CSNode* node) {
  if (!index) return;
  auto it = index->count.find(node);
  if (it != index->count.end() && --it->second == 0) index->count.erase(it);
  index->stamp = GetChangeCount();
}

bool CGraph::Lists(const CSNode* node) const {
  const INT_PTR n = GetCount();
  if (n <= kSearchedNodes) return Find(const_cast<CSNode*>(node)) != nullptr;
  if (!m_pIndex) m_pIndex = std::make_unique<NodeIndex>();
  NodeIndex& index = *m_pIndex;
  if (!CurrentIndex()) {
    // The list changed behind the index: searched as long as the searches have cost less than
    // making the index again, so that a list changed between every two lookups costs no more
    // than before.
    if (index.searched < n) {
      index.searched += n;
      return Find(const_cast<CSNode*>(node)) != nullptr;
    }
    index.count.clear();
    index.count.reserve((size_t)n);
    for (POSITION pos = GetHeadPosition(); pos;) ++index.count[static_cast<const CSNode*>(GetNext(pos))];
    index.stamp = GetChangeCount();
    index.made = true;
    index.searched = 0;
  }
  return index.count.find(node) != index.count.end();
}

bool CGraph::HasNode(const CSNode* node) const {
  if (!node) return false;
  // A listed node always has this graph in its owner list, so the owner list decides the
  // common case without looking at the node list.
  if (!node->IsInGraph(this)) return false;
  // A node made with this graph as owner is usually appended next: look at the tail first.
  if (!IsEmpty() && GetTail() == node) return true;
  return Lists(node);
}

CSNode* CGraph::NewNode(CSNode* node) {
  if (!node) return nullptr;
  // A node without this graph in its owner list is not listed here either (the lists are in
  // step): one search of the owner list decides both sides.
  if (!node->IsInGraph(this)) {
    NodeIndex* index = CurrentIndex();
    AddTail(node);
    Listed(index, node);
    if (!node->m_pGraphs) node->m_pGraphs = &node->m_graphs;
    node->m_pGraphs->AddTail(this);
    return node;
  }
  if (!HasNode(node)) {
    NodeIndex* index = CurrentIndex();
    AddTail(node);
    Listed(index, node);
  }
  return node;
}

CSNode* CGraph::NewNodeWhileBuilding(CSNode* node) {
  if (!node) return nullptr;
  if (Lists(node)) return node;
  NodeIndex* index = CurrentIndex();
  AddTail(node);
  Listed(index, node);
  if (!node->m_pGraphs) node->m_pGraphs = &node->m_graphs;
  node->m_pGraphs->AddTail(this);
  return node;
}

CSNode* CGraph::NewNode(double x, double y, double z) {
  auto* node = new CSNode(x, y, z, nullptr, 0);
  NodeIndex* index = CurrentIndex();
  AddTail(node);
  Listed(index, node);
  node->AddGraph(this);
  return node;
}

bool CGraph::RemoveNode(CSNode* node) {
  POSITION pos = node ? Find(node) : nullptr;
  if (!pos) return false;
  NodeIndex* index = CurrentIndex();
  RemoveAt(pos);
  Unlisted(index, node);
  node->RemoveGraph(this);
  return true;
}

bool CGraph::DeleteNode(CSNode* node) {
  if (!CGraph::RemoveNode(node)) return false;
  DeleteIfFree(node);
  return true;
}

int CGraph::RmSolitaryNodes(bool bDelete) {
  int removed = 0;
  for (POSITION pos = GetHeadPosition(); pos;) {
    POSITION at = pos;
    auto* node = static_cast<CSNode*>(GetNext(pos));
    if (node && node->GetEdgeCount() > 0) continue;
    RemoveAt(at);
    ++removed;
    if (!node) continue;
    node->RemoveGraph(this);
    if (bDelete) DeleteIfFree(node);  // a node without edges deletes nothing else
  }
  return removed;
}

CObList* CGraph::GetNodes() {
  auto* nodes = new CObList;
  for (POSITION pos = GetHeadPosition(); pos;) nodes->AddTail(GetNext(pos));
  return nodes;
}

int CGraph::GetEdgeCount() const {
  int count = 0;
  ForEachEdge([&](CEdge*) { ++count; });
  return count;
}

CEdge* CGraph::ConnectNodes(CSNode* a, CSNode* b) {
  if (!a || !b || a == b) return nullptr;
  NewNode(a);
  NewNode(b);
  if (CEdge* edge = CEdge::GetComEdge(a, b)) return edge;
  return CreateEdge(a, b);
}

CEdge* CGraph::CreateEdge(CSNode* a, CSNode* b) { return new CEdge(a, b); }

CEdge* CGraph::GetComEdge(const CSNode* a, const CSNode* b) { return CEdge::GetComEdge(a, b); }

void CGraph::RemoveDoubleEdges() {
  // At each node, the first edge to every other end stays; a later one to the same end is
  // deleted. After a deletion the node's (live) edge list is scanned again, because deleting
  // an edge may also delete edges at its sub-nodes.
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* node = static_cast<CSNode*>(GetNext(pos));
    if (!node) continue;
    bool deleted = true;
    while (deleted) {
      deleted = false;
      std::unordered_set<const CSNode*> ends;
      const CObList* list = node->GetEdgeList();
      for (POSITION e = list->GetHeadPosition(); e;) {
        auto* edge = static_cast<CEdge*>(list->GetNext(e));
        const CSNode* other = edge->GetNode(node);
        if (!other || !other->IsInGraph(this)) continue;
        if (!ends.insert(other).second) {
          delete edge;
          deleted = true;
          break;
        }
      }
    }
  }
}

CSNode* CGraph::FindOverlap(const CSNode* node, bool bBehind) const {
  if (!node) return nullptr;
  POSITION pos = GetHeadPosition();
  if (bBehind) {
    POSITION at = Find(const_cast<CSNode*>(node));
    if (at) {
      pos = at;
      GetNext(pos);
    }
  }
  while (pos) {
    auto* other = static_cast<CSNode*>(GetNext(pos));
    if (other && other != node && other->Compare(node, kOverlapFactor)) return other;
  }
  return nullptr;
}

void CGraph::ReplaceNode(CSNode* oldNode, CSNode* newNode, bool bDelete) {
  if (!oldNode || !newNode || oldNode == newNode) return;
  // A derived SetNewNode may delete this graph (merging it into another): the walk below
  // touches only the edges and oldNode, and nothing of the graph once it is gone.
  const std::weak_ptr<int> life = Watch();
  // Move every edge of oldNode over; the live head is taken each time (moving removes it).
  while (CEdge* edge = oldNode->GetEdge(0)) {
    edge->SetNewNode(newNode, oldNode);
    if (edge->HasNode(oldNode)) {
      delete edge;  // it could not take newNode (newNode is its sub-node)
      continue;
    }
    oldNode->RemoveEdge(edge);  // in case a derived SetNewNode left it listed: the walk must go on
  }
  if (life.expired()) return;
  // newNode takes oldNode's place in the list, so that a list in outline order keeps it.
  POSITION at = Find(oldNode);
  if (at && !HasNode(newNode)) {
    SetAt(at, newNode);
    newNode->AddGraph(this);
    oldNode->RemoveGraph(this);
  } else {
    NewNode(newNode);
    CGraph::RemoveNode(oldNode);
  }
  if (bDelete) DeleteIfFree(oldNode);
}

void CGraph::ResetCellEdge() { SetCellEdge(true); }

void CGraph::SetCellEdge(bool bCellEdge) {
  ForEachEdge([bCellEdge](CEdge* edge) { edge->SetCellEdge(bCellEdge); });
}

bool CGraph::GetMaxMin(double& maxX, double& maxY, double& minX, double& minY) const {
  bool any = false;
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* node = static_cast<CSNode*>(GetNext(pos));
    if (!node) continue;
    if (!any) {
      maxX = minX = node->x;
      maxY = minY = node->y;
      any = true;
      continue;
    }
    if (node->x > maxX) maxX = node->x;
    if (node->x < minX) minX = node->x;
    if (node->y > maxY) maxY = node->y;
    if (node->y < minY) minY = node->y;
  }
  return any;
}

void CGraph::GetDist(double& shortest, double& longest) {
  ForEachEdge([&](CEdge* edge) {
    const double length = edge->GetLength();
    if (length > longest) longest = length;
    if (shortest < 0.0 || length < shortest) shortest = length;
  });
}

void CGraph::SetNodSpace(double space, bool bForce) {
  for (POSITION pos = GetHeadPosition(); pos;)
    if (auto* node = static_cast<CSNode*>(GetNext(pos))) node->SetSNodSpace(space, bForce);
}

CObList* CGraph::SubDivide() {
  ForEachEdge([](CEdge* edge) { edge->SubDivide(); });
  return nullptr;
}

void CGraph::Update(bool bSpacing, bool bSubNodes) {
  if (bSubNodes) ForEachEdge([](CEdge* edge) { edge->DeleteSubNodes(); });
  if (!bSpacing) return;
  SetNodSpace(0.0, true);
  ForEachEdge([](CEdge* edge) {
    const double length = edge->GetLength();
    edge->GetNode1()->SetSNodSpace(length, false);
    edge->GetNode2()->SetSNodSpace(length, false);
  });
}

void CGraph::Translate(double dx, double dy, double dz, bool bSubNodes) {
  for (POSITION pos = GetHeadPosition(); pos;)
    if (auto* node = static_cast<CSNode*>(GetNext(pos))) node->Translate(dx, dy, dz);
  if (!bSubNodes) return;
  ForEachEdge([&](CEdge* edge) {
    CObList* subs = edge->GetSubNodeList();
    for (POSITION s = subs->GetHeadPosition(); s;) static_cast<CSNode*>(subs->GetNext(s))->Translate(dx, dy, dz);
  });
}

void CGraph::Rotate(double angle, int axis, const CSNode* centre, bool bSubNodes) {
  // The centre is read once: it may itself be a node of the graph that moves in the walk.
  const double cx = centre ? centre->x : 0.0, cy = centre ? centre->y : 0.0, cz = centre ? centre->z : 0.0;
  auto turn = [&](CSNode* node) {
    node->Translate(-cx, -cy, -cz);
    node->Rotate(angle, axis, nullptr);
    node->Translate(cx, cy, cz);
  };
  for (POSITION pos = GetHeadPosition(); pos;)
    if (auto* node = static_cast<CSNode*>(GetNext(pos))) turn(node);
  if (!bSubNodes) return;
  ForEachEdge([&](CEdge* edge) {
    CObList* subs = edge->GetSubNodeList();
    for (POSITION s = subs->GetHeadPosition(); s;) turn(static_cast<CSNode*>(subs->GetNext(s)));
  });
}

CGraph* CGraph::Copy(bool bKeepID) { return new CGraph(*this, bKeepID); }

void CGraph::ReleaseCopyNodes(bool bDelete) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* node = static_cast<CSNode*>(GetNext(pos));
    if (!node) continue;
    node->RemoveCopyNode(bDelete);
    if (CSNode* source = node->GetCopyOf()) source->SetCopyNode(nullptr);
  }
}

CObject* CGraph::GetObjectFromString(CString s) {
  if (s == m_strName) return this;
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* node = static_cast<CSNode*>(GetNext(pos));
    if (!node) continue;
    CString id;
    id.Format("%u", (unsigned)node->GetID());
    if (id == s) return node;
  }
  return nullptr;
}

void CGraph::DM_OnElements(void (*)(CObject*, void*), void*) {}
void CGraph::DM_OnNodes(void (*)(CSNode*, void*), void*) {}
void CGraph::DM_Clean() {}
void CGraph::ReplaceMaterial(CMaterial*, CMaterial*) {}
bool CGraph::Fix(CObList*) { return false; }
double CGraph::SumArea() { return 0.0; }
CObject* CGraph::Discretize() { return nullptr; }
void CGraph::ASCIIExportGraph(CFile&, CStringArray&, int*, int, double*, int) {}
int CGraph::ASCIIReadGraph(ASCII_SETTING&, int*, int, double*, int, CObList*) { return 0; }

void CGraph::DrawDXF(CFile* file) {
  if (!file) return;
  const CString layer("0");
  ForEachEdge([&](CEdge* edge) { edge->DrawDFX(layer, file); });
}

bool CGraph::IsValid(CString* why) const {
  auto fail = [why](const CString& text) {
    if (why) *why = text;
    return false;
  };
  std::unordered_set<const CSNode*> listed;
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* node = static_cast<const CSNode*>(GetNext(pos));
    CString text;
    if (!node) return fail("null node in the node list");
    text.Format("node %u", (unsigned)node->GetID());
    if (!listed.insert(node).second) return fail(text + " listed twice");
    if (!node->IsInGraph(this)) return fail(text + " does not list the graph as owner");
    const CObList* edges = node->GetEdgeList();
    std::unordered_set<const CEdge*> seen;
    for (POSITION e = edges->GetHeadPosition(); e;) {
      auto* edge = static_cast<const CEdge*>(edges->GetNext(e));
      if (!edge) return fail(text + " has a null edge");
      if (!seen.insert(edge).second) return fail(text + " lists an edge twice");
      if (!edge->HasNode(node)) return fail(text + " lists an edge that does not end at it");
      const CSNode* other = edge->GetNode(node);
      if (!other) return fail(text + " has an edge without its other end");
      if (other->FindEdge(edge) < 0) return fail(text + ": the other end does not list the edge");
      if (node->GetHolder() == edge || other->GetHolder() == edge) return fail(text + ": an edge holds its own end");
    }
  }
  return true;
}

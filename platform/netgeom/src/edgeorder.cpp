// CEdgeOrderKeeper: the edge order at each node, noted while graph records load and put back
// once the model is read (netgeom/edgeorder.h).
#include "netgeom/edgeorder.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "netgeom/edge.h"
#include "netgeom/snode.h"

namespace {

// Edge lists up to this length are searched from the start; longer ones through a sorted copy.
constexpr int kLinearSearch = 16;

}  // namespace

CEdgeOrderKeeper::CEdgeOrderKeeper() : m_pPrevious(s_pActive) { s_pActive = this; }

CEdgeOrderKeeper::~CEdgeOrderKeeper() {
  if (s_pActive == this) s_pActive = m_pPrevious;
}

void CEdgeOrderKeeper::Note(UINT record, CSNode* node, CEdge* edge) {
  if (!node || !edge) return;
  m_entries.push_back({node, edge, record});
  if (record != m_nRunRecord) {
    m_nRunRecord = record;
    m_pRunNode = nullptr;
    m_ended.clear();
    m_endedSet.clear();
  }
  const ULONG id = edge->GetID();
  if (node == m_pRunNode) {
    // The list holds its edges by identifier (equal ones in load order, which this record
    // need not follow): the record follows it when the identifiers rise.
    if (!(m_nRunLastID < id)) m_marked.insert(node);
  } else {
    if (m_pRunNode) {
      if (m_ended.size() < (size_t)kLinearSearch)
        m_ended.push_back(m_pRunNode);
      else
        m_endedSet.insert(m_pRunNode);
    }
    // A record lists the edges of a node one after the other; listed apart, they are set
    // right by Restore.
    if (std::find(m_ended.begin(), m_ended.end(), node) != m_ended.end() || m_endedSet.count(node))
      m_marked.insert(node);
    m_pRunNode = node;
  }
  m_nRunLastID = id;
}

void CEdgeOrderKeeper::Forget(const CSNode* node) {
  m_marked.erase(node);
  if (m_pRunNode == node) m_pRunNode = nullptr;
}

int CEdgeOrderKeeper::Restore() {
  int changed = 0;
  if (!m_marked.empty()) {
    // The entries of each marked node, in the order noted.
    std::vector<std::pair<CSNode*, std::vector<UINT>>> nodes;
    std::unordered_map<const CSNode*, size_t> slot;
    for (UINT i = 0; i < (UINT)m_entries.size(); ++i) {
      CSNode* node = m_entries[i].node;
      if (!m_marked.count(node)) continue;
      auto [it, fresh] = slot.try_emplace(node, nodes.size());
      if (fresh) nodes.emplace_back(node, std::vector<UINT>());
      nodes[it->second].second.push_back(i);
    }
    // A marked node that no record lists edges at (its list is merely out of identifier order).
    for (const CSNode* node : m_marked)
      if (!slot.count(node)) nodes.emplace_back(const_cast<CSNode*>(node), std::vector<UINT>());
    for (const auto& [node, entries] : nodes)
      if (RestoreNode(node, entries)) ++changed;
  }
  m_entries.clear();
  m_marked.clear();
  m_nRunRecord = 0;
  m_pRunNode = nullptr;
  m_ended.clear();
  m_endedSet.clear();
  return changed;
}

bool CEdgeOrderKeeper::RestoreNode(CSNode* node, const std::vector<UINT>& entries) {
  const int n = node->GetEdgeCount();
  if (n < 2) return false;
  Work& w = m_work;
  // The edges as they hang now. A noted edge is only compared with these, never read: one
  // that has gone since is simply not found.
  w.edges.clear();
  for (POSITION pos = node->GetEdgeList()->GetHeadPosition(); pos;)
    w.edges.push_back(static_cast<CEdge*>(node->GetEdgeList()->GetNext(pos)));
  using Place = std::pair<const CEdge*, int>;
  auto byEdge = [](const Place& a, const Place& b) { return std::less<const CEdge*>()(a.first, b.first); };
  const bool linear = n <= kLinearSearch;
  if (!linear) {
    w.place.clear();
    for (int i = 0; i < n; ++i) w.place.emplace_back(w.edges[(size_t)i], i);
    std::sort(w.place.begin(), w.place.end(), byEdge);
  }
  auto indexOf = [&](const CEdge* e) {
    if (linear) {
      for (int i = 0; i < n; ++i)
        if (w.edges[(size_t)i] == e) return i;
      return -1;
    }
    auto it = std::lower_bound(w.place.begin(), w.place.end(), Place(e, -1), byEdge);
    return it != w.place.end() && it->first == e ? it->second : -1;
  };

  // Each record's order at the node: an arc from every edge it lists to the next one.
  w.arcs.clear();
  w.seenIn.assign((size_t)n, 0);
  bool follows = true;  // the list follows every record as it stands
  UINT record = 0;
  int previous = -1;
  for (UINT k : entries) {
    const Entry& e = m_entries[k];
    if (e.record != record) {
      record = e.record;
      previous = -1;
    }
    const int i = indexOf(e.edge);
    if (i < 0) continue;
    if (w.seenIn[(size_t)i] == record) {  // listed twice by one record
      follows = false;
      continue;
    }
    w.seenIn[(size_t)i] = record;
    if (previous >= 0) {
      w.arcs.emplace_back(previous, i);
      if (previous > i) follows = false;
    }
    previous = i;
  }
  // A list that follows every record with the identifiers ascending is what the order below
  // gives too.
  if (follows) {
    bool ascending = true;
    for (int i = 1; i < n && ascending; ++i) ascending = w.edges[(size_t)i - 1]->GetID() <= w.edges[(size_t)i]->GetID();
    if (ascending) return false;
  }

  // The order: always the edge made first (smaller identifier, then earlier in the list) among
  // those whose predecessors are all placed; when contradicting records leave none, the edge
  // made first among all that are left.
  std::sort(w.arcs.begin(), w.arcs.end());
  w.firstArc.assign((size_t)n + 1, 0);
  w.before.assign((size_t)n, 0);
  for (const auto& [from, to] : w.arcs) {
    ++w.firstArc[(size_t)from + 1];
    ++w.before[(size_t)to];
  }
  for (int i = 0; i < n; ++i) w.firstArc[(size_t)i + 1] += w.firstArc[(size_t)i];
  auto later = [&](int a, int b) {
    const ULONG ia = w.edges[(size_t)a]->GetID(), ib = w.edges[(size_t)b]->GetID();
    return ia != ib ? ia > ib : a > b;
  };
  w.ready.clear();
  for (int i = 0; i < n; ++i)
    if (w.before[(size_t)i] == 0) w.ready.push_back(i);
  std::make_heap(w.ready.begin(), w.ready.end(), later);
  // Every edge, for the contradicting case: the first of them not placed yet.
  w.left.resize((size_t)n);
  for (int i = 0; i < n; ++i) w.left[(size_t)i] = i;
  std::make_heap(w.left.begin(), w.left.end(), later);
  w.placed.assign((size_t)n, 0);
  w.order.clear();
  auto take = [&](std::vector<int>& heap) {
    while (!heap.empty()) {
      std::pop_heap(heap.begin(), heap.end(), later);
      const int i = heap.back();
      heap.pop_back();
      if (!w.placed[(size_t)i]) return i;
    }
    return -1;
  };
  while ((int)w.order.size() < n) {
    int i = take(w.ready);
    if (i < 0) i = take(w.left);
    w.placed[(size_t)i] = 1;
    w.order.push_back(w.edges[(size_t)i]);
    for (int a = w.firstArc[(size_t)i]; a < w.firstArc[(size_t)i + 1]; ++a) {
      const int k = w.arcs[(size_t)a].second;
      if (--w.before[(size_t)k] == 0 && !w.placed[(size_t)k]) {
        w.ready.push_back(k);
        std::push_heap(w.ready.begin(), w.ready.end(), later);
      }
    }
  }
  if (w.order == w.edges) return false;
  node->ReorderEdges(w.order);
  return true;
}

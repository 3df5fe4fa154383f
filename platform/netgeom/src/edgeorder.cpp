// CEdgeOrderKeeper: the edge order at each node, noted while graph records load and put back
// once the model is read (netgeom/edgeorder.h).
#include "netgeom/edgeorder.h"

#include <algorithm>
#include <queue>
#include <utility>

#include "netgeom/edge.h"
#include "netgeom/snode.h"

CEdgeOrderKeeper::CEdgeOrderKeeper() : m_pPrevious(s_pActive) { s_pActive = this; }

CEdgeOrderKeeper::~CEdgeOrderKeeper() {
  if (s_pActive == this) s_pActive = m_pPrevious;
}

void CEdgeOrderKeeper::Note(UINT record, CSNode* node, CEdge* edge) {
  if (!node || !edge) return;
  m_since.try_emplace(node, m_entries.size());
  m_entries.push_back({node, edge, record});
}

int CEdgeOrderKeeper::Restore() {
  // The entries of the nodes still alive, grouped by node, each group in the order noted.
  std::vector<size_t> live;
  live.reserve(m_entries.size());
  for (size_t i = 0; i < m_entries.size(); ++i) {
    auto it = m_since.find(m_entries[i].node);
    if (it != m_since.end() && i >= it->second) live.push_back(i);
  }
  std::stable_sort(live.begin(), live.end(), [this](size_t a, size_t b) {
    return std::less<const CSNode*>()(m_entries[a].node, m_entries[b].node);
  });
  int changed = 0;
  for (size_t at = 0; at < live.size();) {
    size_t end = at + 1;
    while (end < live.size() && m_entries[live[end]].node == m_entries[live[at]].node) ++end;
    if (RestoreNode(m_entries[live[at]].node, m_entries, live.data() + at, live.data() + end)) ++changed;
    at = end;
  }
  m_entries.clear();
  m_since.clear();
  return changed;
}

bool CEdgeOrderKeeper::RestoreNode(CSNode* node, const std::vector<Entry>& entries, const size_t* first,
                                   const size_t* last) {
  const int n = node->GetEdgeCount();
  if (n < 2) return false;
  // The edges as they hang now, and each edge's place (the noted edges are only compared with
  // these, never read: an edge that has gone since is simply not found).
  std::vector<CEdge*> edges;
  edges.reserve((size_t)n);
  for (POSITION pos = node->GetEdgeList()->GetHeadPosition(); pos;)
    edges.push_back(static_cast<CEdge*>(node->GetEdgeList()->GetNext(pos)));
  std::vector<std::pair<const CEdge*, int>> place;
  place.reserve((size_t)n);
  for (int i = 0; i < n; ++i) place.emplace_back(edges[(size_t)i], i);
  std::sort(place.begin(), place.end());
  auto indexOf = [&](const CEdge* e) {
    auto it = std::lower_bound(place.begin(), place.end(), std::make_pair(e, -1));
    return it != place.end() && it->first == e ? it->second : -1;
  };

  // Each record's order at the node: an arc from every listed edge to the next one it lists.
  std::vector<std::vector<int>> next((size_t)n);
  std::vector<int> before((size_t)n, 0);
  std::vector<UINT> seenIn((size_t)n, 0);  // the last record that listed the edge
  UINT record = 0;
  int previous = -1;
  for (const size_t* p = first; p != last; ++p) {
    const Entry& e = entries[*p];
    if (e.record != record) {
      record = e.record;
      previous = -1;
    }
    const int i = indexOf(e.edge);
    if (i < 0 || seenIn[(size_t)i] == record) continue;  // gone, or listed twice by one record
    seenIn[(size_t)i] = record;
    if (previous >= 0) {
      next[(size_t)previous].push_back(i);
      ++before[(size_t)i];
    }
    previous = i;
  }

  // The order: always the edge made first among those whose predecessors are all placed; when
  // contradicting records leave none, the edge made first among all that are left.
  auto later = [&](int a, int b) {
    const ULONG ia = edges[(size_t)a]->GetID(), ib = edges[(size_t)b]->GetID();
    return ia != ib ? ia > ib : a > b;
  };
  std::priority_queue<int, std::vector<int>, decltype(later)> ready(later);
  for (int i = 0; i < n; ++i)
    if (before[(size_t)i] == 0) ready.push(i);
  std::vector<bool> placed((size_t)n, false);
  std::vector<CEdge*> order;
  order.reserve((size_t)n);
  while ((int)order.size() < n) {
    int i = -1;
    while (!ready.empty() && i < 0) {
      i = ready.top();
      ready.pop();
      if (placed[(size_t)i]) i = -1;
    }
    if (i < 0) {
      for (int k = 0; k < n; ++k)
        if (!placed[(size_t)k] && (i < 0 || later(i, k))) i = k;
    }
    placed[(size_t)i] = true;
    order.push_back(edges[(size_t)i]);
    for (int k : next[(size_t)i])
      if (--before[(size_t)k] == 0 && !placed[(size_t)k]) ready.push(k);
  }
  if (order == edges) return false;
  node->ReorderEdges(order);
  return true;
}

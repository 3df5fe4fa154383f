// CEdgeOrderKeeper: the edge order at each node, noted while graph records load and put back
// once the model is read (netgeom/edgeorder.h).
#include "netgeom/edgeorder.h"

#include <algorithm>
#include <functional>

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
  UINT slot = m_nLastSlot;
  if (node != m_pLastNode) {
    auto [it, fresh] = m_slotOf.try_emplace(node, (UINT)m_slots.size());
    if (fresh) m_slots.push_back({node, kNone, kNone});
    slot = it->second;
    m_pLastNode = node;
    m_nLastSlot = slot;
  }
  const UINT at = (UINT)m_entries.size();
  m_entries.push_back({edge, record, kNone});
  Slot& s = m_slots[slot];
  if (s.last == kNone) s.first = at;
  else m_entries[s.last].next = at;
  s.last = at;
}

void CEdgeOrderKeeper::Forget(const CSNode* node) {
  auto it = m_slotOf.find(node);
  if (it == m_slotOf.end()) return;
  m_slots[it->second].node = nullptr;
  m_slotOf.erase(it);
  if (m_pLastNode == node) m_pLastNode = nullptr;
}

int CEdgeOrderKeeper::Restore() {
  int changed = 0;
  for (const Slot& slot : m_slots)
    if (slot.node && RestoreNode(slot)) ++changed;
  m_entries.clear();
  m_slots.clear();
  m_slotOf.clear();
  m_pLastNode = nullptr;
  return changed;
}

bool CEdgeOrderKeeper::RestoreNode(const Slot& slot) {
  CSNode* node = slot.node;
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
  for (UINT k = slot.first; k != kNone; k = m_entries[k].next) {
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
  w.placed.assign((size_t)n, 0);
  w.order.clear();
  while ((int)w.order.size() < n) {
    int i = -1;
    while (!w.ready.empty() && i < 0) {
      std::pop_heap(w.ready.begin(), w.ready.end(), later);
      i = w.ready.back();
      w.ready.pop_back();
      if (w.placed[(size_t)i]) i = -1;
    }
    if (i < 0)
      for (int k = 0; k < n; ++k)
        if (!w.placed[(size_t)k] && (i < 0 || later(i, k))) i = k;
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

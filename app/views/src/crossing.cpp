// The crossing test of a straight edge against the model.
#include "crossing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"

namespace {
int Meet(const CSNode* p1, const CSNode* p2, const CSNode* q1, const CSNode* q2) {
  const double rx = p2->x - p1->x, ry = p2->y - p1->y;
  const double sx = q2->x - q1->x, sy = q2->y - q1->y;
  const double rl = std::hypot(rx, ry), sl = std::hypot(sx, sy);
  if (rl <= 0.0 || sl <= 0.0) return 0;
  const double tol = 1e-9 * std::max(rl, sl);
  const double denom = rx * sy - ry * sx;
  const double qpx = q1->x - p1->x, qpy = q1->y - p1->y;
  const bool shared = p1 == q1 || p1 == q2 || p2 == q1 || p2 == q2;
  if (std::fabs(denom) <= 1e-12 * rl * sl) {
    if (std::fabs(qpx * ry - qpy * rx) / rl > tol) return 0;  // parallel, apart
    const double a = (qpx * rx + qpy * ry) / rl;
    const double b = ((q2->x - p1->x) * rx + (q2->y - p1->y) * ry) / rl;
    const double lo = std::max(0.0, std::min(a, b)), hi = std::min(rl, std::max(a, b));
    if (hi - lo > tol) return 2;
    if (hi - lo >= -tol) return shared ? 0 : 1;
    return 0;
  }
  const double t = (qpx * sy - qpy * sx) / denom;
  const double s = (qpx * ry - qpy * rx) / denom;
  const double te = tol / rl, se = tol / sl;
  if (t < -te || t > 1.0 + te || s < -se || s > 1.0 + se) return 0;
  if (shared) {
    // Meeting at the common node only: ends of both at the same place.
    const bool tEnd = t <= te || t >= 1.0 - te, sEnd = s <= se || s >= 1.0 - se;
    if (tEnd && sEnd) return 0;
  }
  return 1;
}
// Every section of the compound, the inner sections of areas (holes, inserts) at any depth too.
template <class F>
void ForEachSection(CCrSectComp* comp, F&& f) {
  auto walk = [&](auto&& self, CSection* sect) -> void {
    if (!sect) return;
    f(sect);
    if (CSectArea* area = DYNAMIC_DOWNCAST(CSectArea, sect))
      if (CObList* inner = area->GetInnerSects())
        for (POSITION pos = inner->GetHeadPosition(); pos;) self(self, static_cast<CSection*>(inner->GetNext(pos)));
  };
  for (POSITION pos = comp->GetHeadPosition(); pos;) walk(walk, comp->GetNext(pos));
}
}  // namespace

int TvlSegmentCrossing(const CCrSectComp* pComp, const CEdge* pEdge, const CEdge* pSkip1, const CEdge* pSkip2) {
  if (!pComp || !pEdge || !pEdge->GetNode1() || !pEdge->GetNode2()) return 0;
  int result = 0;
  CCrSectComp* comp = const_cast<CCrSectComp*>(pComp);
  ForEachSection(comp, [&](CSection* sect) {
    sect->ForEachEdge([&](CEdge* g) {
      if (g == pEdge || (g && (g == pSkip1 || g == pSkip2)) || !g->GetNode1() || !g->GetNode2() || result == 1) return;
      const int r = Meet(pEdge->GetNode1(), pEdge->GetNode2(), g->GetNode1(), g->GetNode2());
      if (r == 1)
        result = 1;
      else
        result = std::max(result, r);
    });
  });
  return result;
}

bool TvlOverlapFitsByEnds(const CCrSectComp* pComp, const CEdge* probe) {
  if (!pComp || !probe || !probe->GetNode1() || !probe->GetNode2()) return true;
  CCrSectComp* comp = const_cast<CCrSectComp*>(pComp);
  const CSNode* a = probe->GetNode1();
  const CSNode* b = probe->GetNode2();
  auto same = [](const CSNode* p, const CSNode* q) {
    return std::hypot(p->x - q->x, p->y - q->y) <= 1e-9 * (1.0 + std::fabs(p->x) + std::fabs(p->y));
  };
  bool fits = true;
  ForEachSection(comp, [&](CSection* sect) {
    if (!fits) return;
    sect->ForEachEdge([&](CEdge* e) {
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
  });
  return fits;
}

namespace {

// The edges of a compound in a grid of equal boxes: every edge in each box that its bounding
// box meets, grown by more than the tolerance of Meet (1e-9 of the longer edge's length, plus
// the rounding of the coordinates), so that two edges that Meet finds meeting share a box. An
// edge over more than kMaxBoxes boxes is kept apart and is a candidate for every query.
class EdgeGrid {
 public:
  struct Item {
    const CEdge* edge;
    double lo[2], hi[2];
  };
  static constexpr long long kMaxBoxes = 64;

  // False when the edges give no usable grid (a coordinate that is not finite).
  bool Build(std::vector<Item> items) {
    m_items = std::move(items);
    double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL};
    for (Item& it : m_items) {
      for (int c = 0; c < 2; ++c) {
        if (!std::isfinite(it.lo[c]) || !std::isfinite(it.hi[c])) return false;
        lo[c] = std::min(lo[c], it.lo[c]);
        hi[c] = std::max(hi[c], it.hi[c]);
      }
    }
    // Square boxes, about one per edge (a long thin model gets a row of them).
    const double n = (double)m_items.size(), w = hi[0] - lo[0], h = hi[1] - lo[1];
    if (!std::isfinite(w) || !std::isfinite(h)) return false;
    const double larger = std::max(w, h), box = w > 0.0 && h > 0.0 ? std::sqrt(w * h / n) : larger / n;
    for (int c = 0; c < 2; ++c) {
      const double extent = c == 0 ? w : h;
      m_count[c] = box > 0.0 ? (int)std::clamp(std::ceil(extent / box), 1.0, 4096.0) : 1;
      m_lo[c] = lo[c];
      m_step[c] = extent > 0.0 ? extent / m_count[c] : 1.0;
    }
    m_side = m_count[1];
    m_boxes.assign((size_t)m_count[0] * (size_t)m_count[1], {});
    for (size_t i = 0; i < m_items.size(); ++i) {
      int b0[2], b1[2];
      Range(m_items[i], b0, b1);
      if ((long long)(b1[0] - b0[0] + 1) * (b1[1] - b0[1] + 1) > kMaxBoxes) {
        m_wide.push_back((int)i);
        continue;
      }
      for (int x = b0[0]; x <= b1[0]; ++x)
        for (int y = b0[1]; y <= b1[1]; ++y) m_boxes[(size_t)x * (size_t)m_side + (size_t)y].push_back((int)i);
    }
    m_seen.assign(m_items.size(), 0);
    return true;
  }
  // Calls fn(edge) once for every edge that can meet the query's box; false when the query
  // covers more than kMaxBoxes boxes (the caller tests it against every edge).
  template <class F>
  bool ForCandidates(const Item& query, F&& fn) {
    int b0[2], b1[2];
    Range(query, b0, b1);
    if ((long long)(b1[0] - b0[0] + 1) * (b1[1] - b0[1] + 1) > kMaxBoxes) return false;
    if (++m_stamp == 0) {
      std::fill(m_seen.begin(), m_seen.end(), 0);
      m_stamp = 1;
    }
    auto visit = [&](int i) {
      if (m_seen[(size_t)i] == m_stamp) return;
      m_seen[(size_t)i] = m_stamp;
      fn(m_items[(size_t)i].edge);
    };
    for (int i : m_wide) visit(i);
    for (int x = b0[0]; x <= b1[0]; ++x)
      for (int y = b0[1]; y <= b1[1]; ++y)
        for (int i : m_boxes[(size_t)x * (size_t)m_side + (size_t)y]) visit(i);
    return true;
  }

 private:
  void Range(const Item& it, int b0[2], int b1[2]) const {
    for (int c = 0; c < 2; ++c) {
      auto box = [&](double v) {
        const double k = std::floor((v - m_lo[c]) / m_step[c]);
        return (int)std::clamp(k, 0.0, (double)(m_count[c] - 1));
      };
      b0[c] = box(it.lo[c]);
      b1[c] = box(it.hi[c]);
    }
  }
  std::vector<Item> m_items;
  std::vector<std::vector<int>> m_boxes;
  std::vector<int> m_wide;
  std::vector<uint32_t> m_seen;
  uint32_t m_stamp = 0;
  int m_side = 1;  // boxes along y: box (x, y) is m_boxes[x * m_side + y]
  int m_count[2] = {1, 1};
  double m_lo[2] = {0, 0}, m_step[2] = {1, 1};
};

// The bounding box of the edge grown beyond the tolerance of Meet (NaN for a missing node).
EdgeGrid::Item BoxOf(const CEdge* e) {
  const CSNode* a = e->GetNode1();
  const CSNode* b = e->GetNode2();
  EdgeGrid::Item it{e, {NAN, NAN}, {NAN, NAN}};
  if (!a || !b) return it;
  const double length = std::hypot(b->x - a->x, b->y - a->y);
  const double size = 1.0 + std::max({std::fabs(a->x), std::fabs(a->y), std::fabs(b->x), std::fabs(b->y)});
  const double pad = 1e-8 * length + 1e-12 * size;
  it.lo[0] = std::min(a->x, b->x) - pad;
  it.hi[0] = std::max(a->x, b->x) + pad;
  it.lo[1] = std::min(a->y, b->y) - pad;
  it.hi[1] = std::max(a->y, b->y) + pad;
  return it;
}

}  // namespace

bool TvlAnyCrossing(const CCrSectComp* pComp, const std::vector<CEdge*>& edges) {
  if (!pComp || edges.empty()) return false;
  CCrSectComp* comp = const_cast<CCrSectComp*>(pComp);
  std::vector<EdgeGrid::Item> all;
  ForEachSection(comp, [&](CSection* sect) {
    sect->ForEachEdge([&](CEdge* g) {
      if (g->GetNode1() && g->GetNode2()) all.push_back(BoxOf(g));
    });
  });
  auto plain = [&](const CEdge* e) { return TvlSegmentCrossing(pComp, e) != 0; };
  // A few edges, or a model with coordinates off the number line: one by one.
  EdgeGrid grid;
  if ((double)edges.size() * (double)all.size() <= 1e5 || !grid.Build(std::move(all))) {
    for (const CEdge* e : edges)
      if (plain(e)) return true;
    return false;
  }
  for (const CEdge* e : edges) {
    if (!e || !e->GetNode1() || !e->GetNode2()) continue;
    bool meets = false;
    const bool boxed = grid.ForCandidates(BoxOf(e), [&](const CEdge* g) {
      if (!meets && g != e && Meet(e->GetNode1(), e->GetNode2(), g->GetNode1(), g->GetNode2()) != 0) meets = true;
    });
    if (!boxed) meets = plain(e);
    if (meets) return true;
  }
  return false;
}

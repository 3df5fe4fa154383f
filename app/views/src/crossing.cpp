// The crossing test of a straight edge against the model.
#include "crossing.h"

#include <algorithm>
#include <cmath>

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

// Where a new massive area goes among the areas of a model.
#include "areanesting.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"

namespace {

// The closeness below which two places count as one, for rings of the given extent.
double Tolerance(const TvlRing& a, const TvlRing& b) {
  // Starting at 1.0 keeps the tolerance at 1e-9 or more for tiny outlines; a largest coordinate of
  // 500 gives 5e-7.
  double extent = 1.0;
  for (const TvlRing* r : {&a, &b})
    for (const CToolPoint& p : *r) extent = std::max({extent, std::fabs(p.y), std::fabs(p.z)});
  return 1e-9 * extent;
}

double Distance(CToolPoint a, CToolPoint b) { return std::hypot(a.y - b.y, a.z - b.z); }

// The distance of p from the segment a-b, and through t the place of its foot (0 at a, 1 at b).
double SegmentDistance(CToolPoint a, CToolPoint b, CToolPoint p, double* t = nullptr) {
  const double dy = b.y - a.y, dz = b.z - a.z;
  const double len2 = dy * dy + dz * dz;
  // A segment of no length takes s = 0, so the result is the plain distance to a and nothing is
  // divided by zero.
  double s = len2 > 0.0 ? ((p.y - a.y) * dy + (p.z - a.z) * dz) / len2 : 0.0;
  s = std::clamp(s, 0.0, 1.0);
  if (t) *t = s;
  return Distance({a.y + s * dy, a.z + s * dz}, p);
}

bool OnRing(const TvlRing& ring, CToolPoint p, double tol) {
  for (size_t i = 0; i < ring.size(); ++i)
    if (SegmentDistance(ring[i], ring[(i + 1) % ring.size()], p) <= tol) return true;
  return false;
}

// Even-odd rule; the caller has ruled the ring itself out.
bool Inside(const TvlRing& ring, CToolPoint p) {
  bool inside = false;
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const CToolPoint& a = ring[i];
    const CToolPoint& b = ring[j];
    // An edge counts only when exactly one end lies above p, so a node level with p is not counted
    // twice, and a horizontal edge never reaches the division.
    if ((a.z > p.z) != (b.z > p.z) && p.y < (b.y - a.y) * (p.z - a.z) / (b.z - a.z) + a.y) inside = !inside;
  }
  return inside;
}

// 1 strictly inside, 0 on the ring, -1 strictly outside.
int Side(const TvlRing& ring, CToolPoint p, double tol) {
  // Also keeps an empty ring away from Inside, where size() - 1 would wrap around.
  if (ring.size() < 3) return -1;
  if (OnRing(ring, p, tol)) return 0;
  return Inside(ring, p) ? 1 : -1;
}

// The pieces of a's outline between the places where b's nodes touch it, each by its middle.
std::vector<CToolPoint> PieceMiddles(const TvlRing& a, const TvlRing& b, double tol) {
  std::vector<CToolPoint> out;
  for (size_t i = 0; i < a.size(); ++i) {
    const CToolPoint p = a[i], q = a[(i + 1) % a.size()];
    // Cuts are fractions along p-q. For p (0,0), q (10,0) and a node of b at (4,0) they are 0, 0.4
    // and 1, giving the middles (2,0) and (7,0).
    std::vector<double> cuts{0.0, 1.0};
    for (const CToolPoint& n : b) {
      double t = 0.0;
      if (SegmentDistance(p, q, n, &t) <= tol && t > 0.0 && t < 1.0) cuts.push_back(t);
    }
    // The cuts arrive in b's node order, not in order along the edge.
    std::sort(cuts.begin(), cuts.end());
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
      const double m = (cuts[k] + cuts[k + 1]) / 2;
      // Two nodes of b at one place give a piece of no length, which has no middle worth testing.
      if (cuts[k + 1] - cuts[k] <= std::numeric_limits<double>::epsilon()) continue;
      out.push_back({p.y + m * (q.y - p.y), p.z + m * (q.z - p.z)});
    }
  }
  return out;
}

double RingArea(const TvlRing& ring) {
  double twice = 0.0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const CToolPoint& a = ring[i];
    const CToolPoint& b = ring[(i + 1) % ring.size()];
    twice += a.y * b.z - b.y * a.z;
  }
  // The sign of the sum depends on the direction of the ring, so it is dropped. A 4 by 3 rectangle
  // sums to 24 and gives 12.
  return std::fabs(twice) / 2;
}

}  // namespace

TvlRing RingOf(const CSectArea* pArea) {
  TvlRing ring;
  if (!pArea) return ring;
  for (POSITION pos = pArea->GetHeadPosition(); pos;) {
    const auto* n = static_cast<const CSNode*>(pArea->CObList::GetNext(pos));
    ring.push_back({n->x, n->y});
  }
  return ring;
}

// The point goes into the tolerance too, as a ring of one node.
bool RingHoldsPoint(const TvlRing& ring, CToolPoint p) { return Side(ring, p, Tolerance(ring, {p})) == 1; }

bool RingWithin(const TvlRing& inner, const TvlRing& outer) {
  if (inner.size() < 3 || outer.size() < 3) return false;
  const double tol = Tolerance(inner, outer);
  for (const CToolPoint& p : inner)
    if (Side(outer, p, tol) < 0) return false;
  // Nodes alone do not decide: an edge with both ends on outer can still span a notch outside it,
  // and only its middle shows that.
  for (const CToolPoint& m : PieceMiddles(inner, outer, tol))
    if (Side(outer, m, tol) < 0) return false;
  return true;
}

bool RingEnters(const TvlRing& a, const TvlRing& b) {
  if (a.size() < 3 || b.size() < 3) return false;
  const double tol = Tolerance(a, b);
  for (const CToolPoint& p : a)
    if (Side(b, p, tol) > 0) return true;
  for (const CToolPoint& m : PieceMiddles(a, b, tol))
    if (Side(b, m, tol) > 0) return true;
  return false;
}

CTvlMSect* HoldingArea(const std::vector<CTvlMSect*>& areas, const TvlRing& ring) {
  CTvlMSect* best = nullptr;
  double bestArea = std::numeric_limits<double>::infinity();
  for (CTvlMSect* a : areas) {
    const TvlRing outline = RingOf(a);
    // Holding in both directions means the same outline, which is no parent for the ring.
    if (!RingWithin(ring, outline) || RingWithin(outline, ring)) continue;
    const double size = RingArea(outline);
    // Of nested holders with areas 100 and 40 the one with 40 wins, whatever their order in the
    // list.
    if (size < bestArea) {
      best = a;
      bestArea = size;
    }
  }
  return best;
}

CTvlMSect* OverlappedArea(const std::vector<CTvlMSect*>& areas, const TvlRing& ring) {
  for (CTvlMSect* a : areas) {
    const TvlRing outline = RingOf(a);
    const bool within = RingWithin(ring, outline), holds = RingWithin(outline, ring);
    if (within && holds) return a;
    if (within || holds) continue;
    // RingEnters looks at one outline only, so both directions are asked.
    if (RingEnters(ring, outline) || RingEnters(outline, ring)) return a;
  }
  return nullptr;
}

// The outline check of massive areas (massive/outlinecheck.h).
#include "massive/outlinecheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "massive/tvlmassive.h"
#include "netgeom/netgeom.h"
#include "profilelib/section.h"

namespace tvlmass {

namespace {

// Two places closer than this fraction of the model's extent are one place.
constexpr double kRelativeTolerance = 1e-9;

using Point = OutlinePoint;

// Positive when b turns anticlockwise from a. Divided by the length of a it gives the signed
// distance of b's tip from the line along a, which is how OnSegment and Meet use it.
double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// An edge with copies of its end points and its bounding box. The box is kept unwidened; code that
// compares or files boxes adds the tolerance itself.
struct Edge {
  Point a, b;
  int ring = 0;
  int index = 0;  // the edge from point index to point index + 1 (the last to the first)
  double ylo = 0, yhi = 0, zlo = 0, zhi = 0;
};

// The modulo closes the ring: with 4 points, edge 3 runs from point 3 back to point 0. The ring
// must have at least one point.
Edge MakeEdge(const OutlineRing& r, int ring, int i) {
  Edge e;
  e.a = r.points[(size_t)i];
  e.b = r.points[((size_t)i + 1) % r.points.size()];
  e.ring = ring;
  e.index = i;
  e.ylo = std::min(e.a.y, e.b.y);
  e.yhi = std::max(e.a.y, e.b.y);
  e.zlo = std::min(e.a.z, e.b.z);
  e.zhi = std::max(e.a.z, e.b.z);
  return e;
}

// The point lies on the segment (within tol).
bool OnSegment(const Point& p, const Point& a, const Point& b, double tol) {
  const double dy = b.y - a.y, dz = b.z - a.z;
  const double len = std::hypot(dy, dz);
  // A segment no longer than the tolerance has no usable direction, so it counts as a single
  // point; this also keeps the divisions below away from zero.
  if (len <= tol) return std::hypot(p.y - a.y, p.z - a.z) <= tol;
  if (std::fabs(Cross(dy, dz, p.y - a.y, p.z - a.z)) / len > tol) return false;
  // The position along the segment is measured in length units, not as a fraction from 0 to 1, so
  // the tolerance applies to it directly.
  const double t = ((p.y - a.y) * dy + (p.z - a.z) * dz) / len;
  return t >= -tol && t <= len + tol;
}

enum class Contact { None, Touch, Overlap, Cross };

// How two segments meet: not at all, in a point that is an end of one of them (Touch), along a
// common piece (Overlap), or crossing inside both (Cross).
Contact Meet(const Edge& p, const Edge& q, double tol) {
  const double ry = p.b.y - p.a.y, rz = p.b.z - p.a.z, sy = q.b.y - q.a.y, sz = q.b.z - q.a.z;
  const double rl = std::hypot(ry, rz), sl = std::hypot(sy, sz);
  // Guards the divisions by rl and sl. RingShapes has already refused rings with two points within
  // the tolerance, so edges that reach this point from PairFault are longer than that.
  if (rl <= 0.0 || sl <= 0.0) return Contact::None;
  // Distances of each segment's ends from the other's line.
  const double dp1 = Cross(sy, sz, p.a.y - q.a.y, p.a.z - q.a.z) / sl;
  const double dp2 = Cross(sy, sz, p.b.y - q.a.y, p.b.z - q.a.z) / sl;
  const double dq1 = Cross(ry, rz, q.a.y - p.a.y, q.a.z - p.a.z) / rl;
  const double dq2 = Cross(ry, rz, q.b.y - p.a.y, q.b.z - p.a.z) / rl;
  // All four distances must be small: a short segment can lie close to the line of a long one and
  // still be tilted against it. On a common line the ends of q are projected onto p. With p from 0
  // to 10, q from 8 to 15 shares 8 to 10 (Overlap), q from 10 to 15 gives hi - lo = 0 (Touch), and
  // q from 12 to 15 gives 10 - 12 = -2 (None).
  if (std::fabs(dp1) <= tol && std::fabs(dp2) <= tol && std::fabs(dq1) <= tol && std::fabs(dq2) <= tol) {
    const double a = ((q.a.y - p.a.y) * ry + (q.a.z - p.a.z) * rz) / rl;
    const double b = ((q.b.y - p.a.y) * ry + (q.b.z - p.a.z) * rz) / rl;
    const double lo = std::max(0.0, std::min(a, b)), hi = std::min(rl, std::max(a, b));
    if (hi - lo > tol) return Contact::Overlap;
    return hi - lo >= -tol ? Contact::Touch : Contact::None;
  }
  // The ends must lie on opposite sides by more than the tolerance. An end that merely reaches the
  // other segment therefore never makes a Cross; it falls through to the Touch test.
  const bool pApart = (dp1 > tol && dp2 < -tol) || (dp1 < -tol && dp2 > tol);
  const bool qApart = (dq1 > tol && dq2 < -tol) || (dq1 < -tol && dq2 > tol);
  if (pApart && qApart) return Contact::Cross;
  if (OnSegment(p.a, q.a, q.b, tol) || OnSegment(p.b, q.a, q.b, tol) || OnSegment(q.a, p.a, p.b, tol) ||
      OnSegment(q.b, p.a, p.b, tol))
    return Contact::Touch;
  return Contact::None;
}

const char* Subject(const std::vector<OutlineRing>& rings, int ring) {
  return rings[(size_t)ring].outer < 0 ? "the outline" : "an inner section";
}

// The rings of a check with what is worked out once: the tolerance, the edges, the point
// location index of each ring.
class Checker {
 public:
  // Keeps a reference, so the rings must outlive the checker and stay unchanged while it runs.
  explicit Checker(const std::vector<OutlineRing>& rings) : m_rings(rings), m_slabs(rings.size()) {}

  // The order matters. Extent sets the tolerance the other steps use, RingShapes fills m_edges and
  // m_firstEdge for Crossings and Locate, and the last two steps judge rings by sample points,
  // which says little about rings that cross. The first fault found ends the check; an empty list
  // has none. Meant for one call per checker, since the edges are appended.
  OutlineFault Run() {
    if (m_rings.empty()) return {};
    Extent();
    if (OutlineFault f = RingShapes()) return f;
    if (OutlineFault f = Crossings()) return f;
    if (OutlineFault f = Containment()) return f;
    return Siblings();
  }

 private:
  enum class Where { Inside, On, Outside };

  // Splits a ring's z range into bands of equal height, so that Locate looks only at the edges
  // near the point's z. Built by Locate on first use, so rings that are never asked about cost
  // nothing.
  struct Slabs {
    bool built = false;
    double zlo = 0, zhi = 0, height = 1;
    std::vector<std::vector<int>> edges;  // edge indices (into m_edges) per slab
  };

  const std::vector<OutlineRing>& m_rings;
  std::vector<Edge> m_edges;
  std::vector<size_t> m_firstEdge;  // of each ring in m_edges
  std::vector<Slabs> m_slabs;
  double m_tol = 0.0;
  double m_ylo = 0, m_yhi = 0, m_zlo = 0, m_zhi = 0;
  // Work spent so far, shared by the crossing, containment and sibling steps and never reset.
  long long m_tests = 0;

  static OutlineFault Fault(int ring, const CString& why) { return {why, ring}; }
  OutlineFault TooComplex() const { return Fault(0, "the outlines are too complex to check"); }
  // The amount is added even when it passes the limit. Locate ignores the result, so its callers
  // compare m_tests with the limit afterwards.
  bool Spend(long long n) {
    m_tests += n;
    return m_tests <= kMaxOutlineTests;
  }

  void Extent() {
    m_ylo = m_zlo = HUGE_VAL;
    m_yhi = m_zhi = -HUGE_VAL;
    for (const OutlineRing& r : m_rings)
      for (const Point& p : r.points) {
        m_ylo = std::min(m_ylo, p.y);
        m_yhi = std::max(m_yhi, p.y);
        m_zlo = std::min(m_zlo, p.z);
        m_zhi = std::max(m_zhi, p.z);
      }
    const double extent = std::max(m_yhi - m_ylo, m_zhi - m_zlo);
    // An extent of 2000 gives a tolerance of 2e-6. The tiny lower bound keeps it above zero,
    // because it serves as a divisor and as a smallest cell size. An infinite coordinate ends up
    // here too and is reported by RingShapes.
    m_tol = std::isfinite(extent) ? std::max(kRelativeTolerance * extent, 1e-300) : 1e-300;
  }

  // Three distinct points, no point twice, an enclosed area.
  OutlineFault RingShapes() {
    for (size_t r = 0; r < m_rings.size(); ++r) {
      const std::vector<Point>& pts = m_rings[r].points;
      const int ring = (int)r;
      CString why;
      why.Format("%s needs three different points, each once", Subject(m_rings, ring));
      if (pts.size() < 3) return Fault(ring, why);
      for (const Point& p : pts)
        if (!std::isfinite(p.y) || !std::isfinite(p.z)) return Fault(ring, "a coordinate is not a number");
      // Points within the tolerance fall into neighbouring cells of a grid of that size.
      std::unordered_map<std::uint64_t, std::vector<size_t>> cells;
      cells.reserve(pts.size() * 2);
      // Packs both cell numbers into 64 bits. The tolerance is normally 1e-9 of the extent, so
      // cell numbers reach about 1e9 and fit in 32 bits each. A shared key would only cost extra
      // distance tests, since the distance decides.
      auto key = [&](long long i, long long j) { return ((std::uint64_t)i << 32) ^ (std::uint64_t)(j & 0xffffffffLL); };
      for (size_t i = 0; i < pts.size(); ++i) {
        const long long ci = (long long)std::floor((pts[i].y - m_ylo) / m_tol);
        const long long cj = (long long)std::floor((pts[i].z - m_zlo) / m_tol);
        // Two points within the tolerance differ by at most one cell in each direction, so the 3
        // by 3 block around the point holds every candidate. Only earlier points are filed yet,
        // which tests each pair once.
        for (long long di = -1; di <= 1; ++di)
          for (long long dj = -1; dj <= 1; ++dj) {
            auto it = cells.find(key(ci + di, cj + dj));
            if (it == cells.end()) continue;
            for (size_t k : it->second)
              if (std::hypot(pts[k].y - pts[i].y, pts[k].z - pts[i].z) <= m_tol) return Fault(ring, why);
          }
        cells[key(ci, cj)].push_back(i);
      }
      // All points on one line (a bow-tie, which has no area either, crosses itself below).
      size_t far = 0;
      for (size_t i = 1; i < pts.size(); ++i)
        if (std::hypot(pts[i].y - pts[0].y, pts[i].z - pts[0].z) >
            std::hypot(pts[far].y - pts[0].y, pts[far].z - pts[0].z))
          far = i;
      const double dy = pts[far].y - pts[0].y, dz = pts[far].z - pts[0].z, len = std::hypot(dy, dz);
      bool line = true;
      for (size_t i = 1; i < pts.size() && line; ++i)
        line = std::fabs(Cross(dy, dz, pts[i].y - pts[0].y, pts[i].z - pts[0].z)) <= m_tol * len;
      if (line) {
        CString none;
        none.Format("%s encloses no area (its points lie on one line)", Subject(m_rings, ring));
        return Fault(ring, none);
      }
      // Edge i of ring r sits at m_firstEdge[r] + i. This stays in step with the ring numbers
      // because a faulty ring ends the check at once.
      m_firstEdge.push_back(m_edges.size());
      for (int i = 0; i < (int)pts.size(); ++i) m_edges.push_back(MakeEdge(m_rings[r], ring, i));
    }
    return {};
  }

  // The modulo makes the last edge a neighbour of the first. In a triangle every two edges are
  // neighbours.
  bool Adjacent(const Edge& a, const Edge& b) const {
    if (a.ring != b.ring) return false;
    const int n = (int)m_rings[(size_t)a.ring].points.size();
    return (a.index + 1) % n == b.index || (b.index + 1) % n == a.index;
  }

  OutlineFault PairFault(const Edge& a, const Edge& b) {
    const Contact c = Meet(a, b, m_tol);
    if (c == Contact::None) return {};
    if (a.ring == b.ring) {
      // Neighbours meet at their common point; anything more is a fold or a crossing.
      if (Adjacent(a, b) && c == Contact::Touch) return {};
      CString why;
      why.Format("%s crosses itself", Subject(m_rings, a.ring));
      return Fault(a.ring, why);
    }
    // Overlap passes here as well as Touch, so rings may share a piece of outline. Whether one
    // then covers the other is left to Containment and Siblings.
    if (c != Contact::Cross) return {};  // rings may touch
    // CollectRings puts a section before its inner sections, so of a nested pair the higher number
    // is the inner one. The fault is reported on that ring.
    const int inner = std::max(a.ring, b.ring), other = std::min(a.ring, b.ring);
    if (m_rings[(size_t)inner].outer == other) return Fault(inner, "an inner section crosses its outer section");
    return Fault(inner, m_rings[(size_t)inner].outer < 0 ? "two areas cross each other" : "two inner sections overlap");
  }

  // Every pair of edges whose boxes meet, through a grid of about one cell per edge.
  OutlineFault Crossings() {
    const size_t n = m_edges.size();
    const double w = std::max(m_yhi - m_ylo, m_tol), h = std::max(m_zhi - m_zlo, m_tol);
    // Cells are shaped to the model: 100 edges in a 200 by 50 extent give nx = sqrt(400) = 20 and
    // ny = sqrt(25) = 5, about 100 cells. The lower bound on w and h avoids a division by zero for
    // a flat extent.
    long long nx = std::clamp((long long)std::ceil(std::sqrt((double)n * w / h)), 1LL, (long long)n);
    long long ny = std::clamp((long long)std::ceil(std::sqrt((double)n * h / w)), 1LL, (long long)n);
    std::vector<std::vector<int>> cells;
    for (;;) {
      // Long edges fill many cells: a coarser grid then.
      const double cw = w / (double)nx, ch = h / (double)ny;
      long long filled = 0;
      for (const Edge& e : m_edges)
        filled += (CellOf(e.yhi + m_tol, m_ylo, cw, nx) - CellOf(e.ylo - m_tol, m_ylo, cw, nx) + 1) *
                  (CellOf(e.zhi + m_tol, m_zlo, ch, ny) - CellOf(e.zlo - m_tol, m_zlo, ch, ny) + 1);
      // With 100 edges up to 2624 entries are accepted. Otherwise both counts are halved; the loop
      // ends at the latest with a single cell, where each edge has one entry.
      if (filled <= 16 * (long long)n + 1024 || (nx == 1 && ny == 1)) break;
      nx = std::max(1LL, nx / 2);
      ny = std::max(1LL, ny / 2);
    }
    const double cw = w / (double)nx, ch = h / (double)ny;
    cells.assign((size_t)(nx * ny), {});
    for (size_t k = 0; k < n; ++k) {
      const Edge& e = m_edges[k];
      // The boxes are widened by the tolerance, so that edges which meet only within it still
      // share a cell.
      for (long long i = CellOf(e.ylo - m_tol, m_ylo, cw, nx); i <= CellOf(e.yhi + m_tol, m_ylo, cw, nx); ++i)
        for (long long j = CellOf(e.zlo - m_tol, m_zlo, ch, ny); j <= CellOf(e.zhi + m_tol, m_zlo, ch, ny); ++j)
          cells[(size_t)(j * nx + i)].push_back((int)k);
    }
    // The work is known before it starts.
    long long pairs = 0;
    // A cell with 10 edges counts 45 pairs. Pairs sharing several cells are counted in each, as
    // the loop below visits them there too.
    for (const auto& c : cells) pairs += (long long)c.size() * ((long long)c.size() - 1) / 2;
    if (!Spend(pairs)) return TooComplex();
    for (long long j = 0; j < ny; ++j)
      for (long long i = 0; i < nx; ++i) {
        const std::vector<int>& c = cells[(size_t)(j * nx + i)];
        for (size_t u = 0; u < c.size(); ++u)
          for (size_t v = u + 1; v < c.size(); ++v) {
            const Edge& a = m_edges[(size_t)c[u]];
            const Edge& b = m_edges[(size_t)c[v]];
            if (a.ylo > b.yhi + m_tol || b.ylo > a.yhi + m_tol || a.zlo > b.zhi + m_tol || b.zlo > a.zhi + m_tol)
              continue;
            // Each pair once: in the cell of the lower corner of their common box.
            if (OwnerCell(a, b, cw, ch, nx, ny) != j * nx + i) continue;
            if (OutlineFault f = PairFault(a, b)) return f;
          }
      }
    return {};
  }

  // Values outside the range go to the first or last cell. With lo 0, size 10 and count 5, -3
  // gives 0, 27 gives 2 and 50 gives 4. The comparison is made on the double, before the cast, so
  // a huge value cannot overflow the integer.
  static long long CellOf(double v, double lo, double size, long long count) {
    const double c = std::floor((v - lo) / size);
    return c < 0 ? 0 : c >= (double)count ? count - 1 : (long long)c;
  }
  long long OwnerCell(const Edge& a, const Edge& b, double cw, double ch, long long nx, long long ny) const {
    // Uses the same shift and the same CellOf as the filing in Crossings. For a pair that passed
    // the box test this cell is therefore one where both edges are filed, and no pair is lost.
    const long long i = CellOf(std::max(a.ylo, b.ylo) - m_tol, m_ylo, cw, nx);
    const long long j = CellOf(std::max(a.zlo, b.zlo) - m_tol, m_zlo, ch, ny);
    return j * nx + i;
  }

  // Where the point lies against ring r: inside, on its outline, or outside.
  Where Locate(int r, const Point& p) {
    Slabs& s = m_slabs[(size_t)r];
    const std::vector<Point>& pts = m_rings[(size_t)r].points;
    const size_t first = m_firstEdge[(size_t)r], count = pts.size();
    // Needs the complete m_edges, so Locate may only be called after RingShapes.
    if (!s.built) {
      s.built = true;
      s.zlo = HUGE_VAL;
      s.zhi = -HUGE_VAL;
      for (const Point& q : pts) {
        s.zlo = std::min(s.zlo, q.z);
        s.zhi = std::max(s.zhi, q.z);
      }
      // A ring of 100 points gets 10 bands. The height is at least the tolerance, so it can be
      // divided by.
      const size_t slabs = std::max<size_t>(1, (size_t)std::sqrt((double)count));
      s.height = std::max((s.zhi - s.zlo) / (double)slabs, m_tol);
      s.edges.assign(slabs, {});
      for (size_t k = first; k < first + count; ++k) {
        const Edge& e = m_edges[k];
        // An edge is filed in every band its widened z range reaches, so the one band of a point
        // holds all edges that can touch it or cross its ray.
        for (long long i = CellOf(e.zlo - m_tol, s.zlo, s.height, (long long)slabs);
             i <= CellOf(e.zhi + m_tol, s.zlo, s.height, (long long)slabs); ++i)
          s.edges[(size_t)i].push_back((int)k);
      }
    }
    if (p.z < s.zlo - m_tol || p.z > s.zhi + m_tol) return Where::Outside;
    const std::vector<int>& slab = s.edges[(size_t)CellOf(p.z, s.zlo, s.height, (long long)s.edges.size())];
    Spend((long long)slab.size());
    bool inside = false;
    for (int k : slab) {
      const Edge& e = m_edges[(size_t)k];
      // Being on the outline wins over the crossing count, whatever the edges before this one have
      // toggled.
      if (OnSegment(p, e.a, e.b, m_tol)) return Where::On;
      // Counts crossings of a ray from the point towards larger y; an odd count means inside. The
      // strict comparison on both ends counts a shared corner correctly: for p.z = 5, an edge from
      // z 0 to 5 is skipped and the next from 5 to 10 counts, once in total. Level edges never
      // pass, so the division is by a nonzero height.
      if ((e.a.z > p.z) != (e.b.z > p.z)) {
        const double y = e.a.y + (p.z - e.a.z) * (e.b.y - e.a.y) / (e.b.z - e.a.z);
        if (y > p.y) inside = !inside;
      }
    }
    return inside ? Where::Inside : Where::Outside;
  }

  // The points that stand for a ring: its corners and the middles of its edges.
  template <class F>
  static bool ForEachProbe(const OutlineRing& r, F&& f) {
    // Corners alone are not enough. In a square from 0 to 10, a diamond with corners at the
    // middles of the sides has every corner on the outline, while the middle of an edge, such as
    // (7.5, 2.5), lies inside. The walk stops as soon as f returns false.
    for (size_t i = 0; i < r.points.size(); ++i) {
      const Point& a = r.points[i];
      const Point& b = r.points[(i + 1) % r.points.size()];
      if (!f(a) || !f(Point{0.5 * (a.y + b.y), 0.5 * (a.z + b.z)})) return false;
    }
    return true;
  }

  OutlineFault Containment() {
    for (size_t r = 0; r < m_rings.size(); ++r) {
      const int outer = m_rings[r].outer;
      if (outer < 0) continue;
      // A ring may not name itself or a number past the end; this comes before Locate uses the
      // number as an index.
      if (outer >= (int)m_rings.size() || outer == (int)r)
        return Fault((int)r, "an inner section has no outer section");
      bool outside = false, inside = false;
      ForEachProbe(m_rings[r], [&](const Point& p) {
        const Where w = Locate(outer, p);
        // Plain assignment is enough, since the walk stops at the first probe outside.
        outside = w == Where::Outside;
        inside = inside || w == Where::Inside;
        return !outside;
      });
      // Checked before the verdicts, so once the limit is passed the result is "too complex" even
      // if a probe was found outside.
      if (m_tests > kMaxOutlineTests) return TooComplex();
      if (outside) return Fault((int)r, "an inner section lies outside its outer section");
      // Reached when every probe is on the outline, for example when the inner ring repeats its
      // outer ring.
      if (!inside) return Fault((int)r, "an inner section lies on the outline of its outer section");
    }
    return {};
  }

  // True when some probe of a lies inside b, or every probe of a on b's outline.
  bool Covers(int a, int b) {
    // allOn catches two equal rings: no probe of either lies inside the other, yet they cover the
    // same area.
    bool any = false, allOn = true;
    ForEachProbe(m_rings[(size_t)a], [&](const Point& p) {
      const Where w = Locate(b, p);
      any = w == Where::Inside;
      allOn = allOn && w == Where::On;
      return !any;
    });
    return any || allOn;
  }

  // Rings of one outer ring (or two top-level rings) do not overlap.
  OutlineFault Siblings() {
    struct Box {
      double ylo, yhi, zlo, zhi;
      int ring;
    };
    // Keyed by the outer ring's number, with top-level rings under their negative one, so only
    // rings of the same parent are compared.
    std::unordered_map<int, std::vector<Box>> groups;
    for (size_t r = 0; r < m_rings.size(); ++r) {
      Box b{HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL, (int)r};
      for (const Point& p : m_rings[r].points) {
        b.ylo = std::min(b.ylo, p.y);
        b.yhi = std::max(b.yhi, p.y);
        b.zlo = std::min(b.zlo, p.z);
        b.zhi = std::max(b.zhi, p.z);
      }
      groups[m_rings[r].outer].push_back(b);
    }
    for (auto& [outer, boxes] : groups) {
      // Sorting by the lower y lets the inner loop stop at the first box that starts at or beyond
      // the end of box u: after a box from 0 to 10, one starting at 8 is tested, one starting at
      // 10 ends the loop.
      std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.ylo < b.ylo; });
      for (size_t u = 0; u < boxes.size(); ++u)
        for (size_t v = u + 1; v < boxes.size() && boxes[v].ylo < boxes[u].yhi - m_tol; ++v) {
          if (!Spend(1)) return TooComplex();
          if (boxes[v].zlo >= boxes[u].zhi - m_tol || boxes[u].zlo >= boxes[v].zhi - m_tol) continue;
          const int a = boxes[u].ring, b = boxes[v].ring;
          // Both directions are needed: when b lies wholly within a, all probes of a are outside b
          // and only the second call finds the overlap.
          if (Covers(a, b) || Covers(b, a)) {
            const int later = std::max(a, b);
            return Fault(later, outer < 0 ? "two areas overlap" : "two inner sections overlap");
          }
          // Covers spends through Locate, which does not stop at the limit itself.
          if (m_tests > kMaxOutlineTests) return TooComplex();
        }
    }
    return {};
  }
};

// Adds a section and then, recursively, its inner sections, so a parent always has a lower number
// than its children. PairFault relies on this order.
void CollectRings(const CSectArea& area, int outer, std::vector<OutlineRing>& rings) {
  OutlineRing r;
  r.outer = outer;
  r.points.reserve((size_t)area.GetCount());
  for (POSITION pos = area.GetHeadPosition(); pos;) {
    const auto* n = static_cast<const CSNode*>(area.CObList::GetNext(pos));
    // The node's x and y become the y and z of the outline point.
    r.points.push_back({n->x, n->y});
  }
  rings.push_back(std::move(r));
  // Taken before the recursion, which makes the list grow; the inner sections refer to their
  // parent by this number.
  const int self = (int)rings.size() - 1;
  if (CObList* subs = area.GetInnerSects())
    for (POSITION pos = subs->GetHeadPosition(); pos;)
      CollectRings(*static_cast<const CSectArea*>(subs->GetNext(pos)), self, rings);
}

}  // namespace

OutlineFault CheckOutlines(const std::vector<OutlineRing>& rings) { return Checker(rings).Run(); }

// Appends without clearing, so several areas can share one list. The outer number refers to that
// list, or is -1 for a top-level area.
void AppendRings(const CSectArea& area, int outer, std::vector<OutlineRing>& rings) {
  CollectRings(area, outer, rings);
}

// The area is ring 0 here, whatever section it may itself belong to, and its inner sections
// follow.
OutlineFault CheckArea(const CSectArea& area) {
  std::vector<OutlineRing> rings;
  AppendRings(area, -1, rings);
  return CheckOutlines(rings);
}

// All areas go into one list, so they are checked against each other with one tolerance taken from
// the whole extent. Objects of other classes are skipped, and a model without areas has no fault.
OutlineFault CheckModel(const CTvlMassive& model) {
  std::vector<OutlineRing> rings;
  for (POSITION pos = model.GetHeadPosition(); pos;)
    if (const auto* area = DYNAMIC_DOWNCAST(CSectArea, model.GetNext(pos))) AppendRings(*area, -1, rings);
  return CheckOutlines(rings);
}

}  // namespace tvlmass

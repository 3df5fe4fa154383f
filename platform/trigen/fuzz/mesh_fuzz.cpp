// Fuzz target of the mesh generator: arbitrary outlines, holes, refinement points and graph
// segments on a grid. Mesh must return (never crash or hang); a mesh it accepts holds only
// counter-clockwise elements with an area, on nodes that exist, and every boundary edge of
// it lies on a loaded segment.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "trigen/trigen.h"

namespace {

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  int16_t Short() {
    uint16_t lo = Byte(), hi = Byte();
    return (int16_t)(lo | (hi << 8));
  }
};

struct Chain {
  std::vector<std::pair<double, double>> pts;
};

class FuzzMesh : public CEasyMesh {
 public:
  Chain outer;
  std::vector<Chain> holes;
  std::vector<std::pair<std::pair<double, double>, double>> refine;
  std::vector<std::pair<int, int>> graph;  // between any loaded points
  int saves = 0;

  int LoadOuterBoundary() override {
    int n = (int)outer.pts.size();
    for (int i = 0; i < n; ++i) LoadPoint(i, outer.pts[i].first, outer.pts[i].second, 1.0, 1);
    for (int i = 0; i < n; ++i) LoadSegment(i, i, (i + 1) % n, 1, 1);
    return n;
  }
  void LoadInnerBound(int& next) override {
    int mark = 3;
    for (const Chain& c : holes) {
      int first = next, n = (int)c.pts.size();
      for (int i = 0; i < n; ++i) LoadPoint(next + i, c.pts[i].first, c.pts[i].second, 3.0, mark);
      for (int i = 0; i < n; ++i) LoadSegment(next + i, next + i, i + 1 < n ? next + i + 1 : first, mark, 1);
      LoadSegment(next + n, -1, -1, 0, 0);
      next += n;
      ++mark;
    }
  }
  void LoadRefinementBoundary(int& next) override {
    for (const auto& r : refine) {
      LoadPoint(next, r.first.first, r.first.second, r.second, 2);
      LoadSegment(next, next, next, 2, 1);
      ++next;
    }
    int seg = next;
    if (next == 0) return;
    for (const auto& g : graph) LoadSegment(seg++, g.first % next, g.second % next, 2, 1);
  }
  bool Save() override {
    ++saves;
    return true;
  }
};

double Orient(const MGNode& a, const MGNode& b, double px, double py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader r{data, size};
  TrigenResetStatics();
  CEasyMesh::m_nMaxNodes = 3000;
  uint8_t flags = r.Byte();
  // Grid steps of 2^-k keep every coordinate and every orientation below exact in doubles.
  double step = std::ldexp(1.0, -(int)(r.Byte() % 12));
  auto point = [&]() {
    int16_t x = r.Short(), y = r.Short();
    // A few reserved values stand for the numbers no section has.
    auto value = [&](int16_t v) {
      if (v == INT16_MAX) return std::nan("");
      if (v == INT16_MIN) return HUGE_VAL;
      return (v % 2048) * step;
    };
    return std::make_pair(value(x), value(y));
  };
  FuzzMesh m;
  int nOuter = r.Byte() % 40;
  for (int i = 0; i < nOuter; ++i) m.outer.pts.push_back(point());
  int nHoles = r.Byte() % 4;
  for (int h = 0; h < nHoles; ++h) {
    Chain c;
    int n = r.Byte() % 16;
    for (int i = 0; i < n; ++i) c.pts.push_back(point());
    m.holes.push_back(c);
  }
  int nRefine = r.Byte() % 6;
  for (int i = 0; i < nRefine; ++i) {
    auto p = point();
    m.refine.push_back({p, (r.Byte() % 64) * step * 4.0});
  }
  int nGraph = r.Byte() % 6;
  for (int i = 0; i < nGraph; ++i) {
    int a = r.Byte(), b = r.Byte();
    m.graph.push_back({a, b});
  }
  int estimate = (flags & 8) ? (int)(r.Short()) : nOuter + 16;
  bool ok = m.Mesh(estimate, nHoles, flags & 1, flags & 2, flags & 4);
  if (ok && m.saves != 1) std::abort();
  if (!ok) return 0;

  // Every element: nodes that exist, counter-clockwise, an area.
  std::map<std::pair<int, int>, int> directed;
  for (int e = 0; e < m.GetElementCount(); ++e) {
    const MGElement& el = m.GetElement(e);
    for (int k = 0; k < 3; ++k)
      if (el.nNode[k] < 0 || el.nNode[k] >= m.GetNodeCount() || m.GetNode(el.nNode[k]).bRemoved) std::abort();
    const MGNode &a = m.GetNode(el.nNode[0]), &b = m.GetNode(el.nNode[1]), &c = m.GetNode(el.nNode[2]);
    if (!(Orient(a, b, c.x, c.y) > 2e-12)) std::abort();
    for (int k = 0; k < 3; ++k) ++directed[{el.nNode[k], el.nNode[(k + 1) % 3]}];
  }
  // Every boundary edge lies on a loaded segment (it may be a piece of one that passes
  // through a loaded point).
  for (const auto& d : directed) {
    if (d.second != 1) std::abort();
    if (directed.count({d.first.second, d.first.first})) continue;
    const MGNode &p = m.GetNode(d.first.first), &q = m.GetNode(d.first.second);
    bool found = false;
    for (int s = 0; s < m.GetSegmentCount() && !found; ++s) {
      const MGSegment& seg = m.GetSegment(s);
      if (seg.nFirst < 0 || seg.nSecond < 0 || seg.nFirst == seg.nSecond) continue;
      MGNode a{m.GetPoint(seg.nFirst).x, m.GetPoint(seg.nFirst).y, false};
      MGNode b{m.GetPoint(seg.nSecond).x, m.GetPoint(seg.nSecond).y, false};
      auto within = [&](const MGNode& n) {
        return Orient(a, b, n.x, n.y) == 0.0 && std::fmin(a.x, b.x) <= n.x && n.x <= std::fmax(a.x, b.x) &&
               std::fmin(a.y, b.y) <= n.y && n.y <= std::fmax(a.y, b.y);
      };
      found = within(p) && within(q);
    }
    if (!found) std::abort();
  }
  return 0;
}

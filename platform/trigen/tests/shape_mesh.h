#pragma once
// A test subclass of the generator: loads polygon shapes the way the section adapter does
// (outline with sub-nodes on every edge, holes as closed chains ending in the sentinel,
// refinement points with a segment to themselves, refinement graphs), records every hook
// call, and checks the invariants of a finished mesh.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "trigen/trigen.h"

namespace trigen_test {

typedef std::array<double, 2> Pt;

// A closed chain: its corners in order, each edge divided into div segments.
struct Loop {
  std::vector<Pt> corners;
  int div = 1;
};

struct RefinePoint {
  Pt at;
  double spacing;
};

struct Shape {
  Loop outer;
  std::vector<Loop> holes;
  std::vector<RefinePoint> points;
  std::vector<Pt> graphNodes;                   // refinement graph nodes
  std::vector<std::pair<int, int>> graphEdges;  // between graph nodes
};

inline Pt Lerp(const Pt& a, const Pt& b, double t) { return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t}; }

// Corners and sub-nodes of a loop in order.
inline std::vector<Pt> ChainOf(const Loop& loop) {
  std::vector<Pt> out;
  size_t n = loop.corners.size();
  for (size_t i = 0; i < n; ++i) {
    const Pt& a = loop.corners[i];
    const Pt& b = loop.corners[(i + 1) % n];
    for (int k = 0; k < loop.div; ++k) out.push_back(Lerp(a, b, (double)k / loop.div));
  }
  return out;
}

// A regular polygon of n corners, radius r, centre (cx, cy), counter-clockwise.
inline std::vector<Pt> Polygon(int n, double r, double cx = 0.0, double cy = 0.0) {
  std::vector<Pt> out;
  for (int i = 0; i < n; ++i) {
    double t = 2.0 * M_PI * i / n;
    out.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
  }
  return out;
}

inline std::vector<Pt> Rect(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

class ShapeMesh : public CEasyMesh {
 public:
  explicit ShapeMesh(Shape shape) : m_shape(std::move(shape)) {}

  int LoadOuterBoundary() override {
    ++outerCalls;
    std::vector<Pt> chain = ChainOf(m_shape.outer);
    int n = (int)chain.size();
    for (int i = 0; i < n; ++i) {
      LoadPoint(i, chain[i][0], chain[i][1], 1.0, 1);
      WidenExtent(chain[i][0], chain[i][1]);
    }
    for (int i = 0; i < n; ++i) LoadSegment(i, i, (i + 1) % n, 1, 1);
    return n;
  }

  void LoadInnerBound(int& next) override {
    ++innerCalls;
    innerBeforeRefine = refineCalls == 0;
    int mark = 3;
    for (const Loop& hole : m_shape.holes) {
      std::vector<Pt> chain = ChainOf(hole);
      int first = next, n = (int)chain.size();
      for (int i = 0; i < n; ++i) LoadPoint(next + i, chain[i][0], chain[i][1], 3.0, mark);
      for (int i = 0; i < n; ++i) LoadSegment(next + i, next + i, i + 1 < n ? next + i + 1 : first, mark, 1);
      LoadSegment(next + n, -1, -1, 0, 0);
      next += n;
      ++mark;
    }
  }

  void LoadRefinementBoundary(int& next) override {
    ++refineCalls;
    if (stopOnRefine) CMGenerator::Stop();
    for (const RefinePoint& r : m_shape.points) {
      LoadPoint(next, r.at[0], r.at[1], r.spacing, 2);
      LoadSegment(next, next, next, 2, 1);
      ++next;
    }
    int first = next;
    for (const Pt& p : m_shape.graphNodes) LoadPoint(next++, p[0], p[1], 2.0, 2);
    int seg = next;
    for (const auto& e : m_shape.graphEdges) LoadSegment(seg++, first + e.first, first + e.second, 2, 1);
  }

  bool Save() override {
    ++saveCalls;
    stopSeenBySave = CMGenerator::m_bStop;
    return saveResult;
  }

  void Draw_line(double, double, double, double, int) override {
    ++drawCalls;
    if (stopAfterDraws > 0 && drawCalls == stopAfterDraws) CMGenerator::Stop();
  }

  bool AlertYN(LPCSTR text) override {
    questions.push_back(text);
    return answerYes;
  }
  void Alert(LPCSTR text) override { alerts.push_back(text); }

  // Every point the hooks loaded, by load index.
  std::vector<Pt> Loaded() const {
    std::vector<Pt> out;
    for (int i = 0; i < GetPointCount(); ++i) out.push_back({GetPoint(i).x, GetPoint(i).y});
    return out;
  }

  Shape m_shape;
  int outerCalls = 0, innerCalls = 0, refineCalls = 0, saveCalls = 0, drawCalls = 0;
  bool innerBeforeRefine = false;
  bool stopOnRefine = false;
  int stopAfterDraws = 0;
  bool stopSeenBySave = false;
  bool saveResult = true;
  bool answerYes = true;
  std::vector<std::string> questions;
  std::vector<std::string> alerts;
};

inline double Area(const MGNode& a, const MGNode& b, const MGNode& c) {
  return 0.5 * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

inline double SegmentDistance(double px, double py, const Pt& a, const Pt& b) {
  double dx = b[0] - a[0], dy = b[1] - a[1];
  double l2 = dx * dx + dy * dy;
  double t = l2 > 0.0 ? ((px - a[0]) * dx + (py - a[1]) * dy) / l2 : 0.0;
  t = std::fmax(0.0, std::fmin(1.0, t));
  double qx = a[0] + t * dx - px, qy = a[1] + t * dy - py;
  return std::sqrt(qx * qx + qy * qy);
}

// Checks every invariant of a finished mesh against the loaded tables and the net area.
inline void ExpectValidMesh(const ShapeMesh& m, double netArea) {
  const int nodes = m.GetNodeCount();
  const int points = m.GetPointCount();
  ASSERT_GT(m.GetElementCount(), 0);
  ASSERT_GE(nodes, points);
  // The first load index of every place stands for all points loaded there.
  std::map<std::pair<double, double>, int> firstAt;
  std::vector<int> canon(points, -1);
  for (int i = 0; i < points; ++i) {
    if (!m.GetPoint(i).bLoaded) continue;
    auto key = std::make_pair(m.GetPoint(i).x, m.GetPoint(i).y);
    auto it = firstAt.emplace(key, i).first;
    canon[i] = it->second;
  }
  // Loaded points keep their load index and their place.
  for (int i = 0; i < points; ++i) {
    const MGNode& n = m.GetNode(i);
    if (n.bRemoved) continue;
    ASSERT_TRUE(m.GetPoint(i).bLoaded) << "node " << i;
    EXPECT_EQ(n.x, m.GetPoint(i).x) << "node " << i;
    EXPECT_EQ(n.y, m.GetPoint(i).y) << "node " << i;
    EXPECT_EQ(canon[i], i) << "a repeated point is used at its later index " << i;
  }
  double sum = 0.0;
  std::map<std::pair<int, int>, int> directed;
  for (int e = 0; e < m.GetElementCount(); ++e) {
    const MGElement& el = m.GetElement(e);
    EXPECT_FALSE(el.bRemoved || el.bOutside);
    for (int k = 0; k < 3; ++k) {
      ASSERT_GE(el.nNode[k], 0);
      ASSERT_LT(el.nNode[k], nodes);
      ASSERT_FALSE(m.GetNode(el.nNode[k]).bRemoved) << "element " << e << " uses a removed node";
    }
    double a = Area(m.GetNode(el.nNode[0]), m.GetNode(el.nNode[1]), m.GetNode(el.nNode[2]));
    EXPECT_GT(a, 1e-12) << "element " << e << " is clockwise or has no area";
    sum += a;
    for (int k = 0; k < 3; ++k) ++directed[{el.nNode[k], el.nNode[(k + 1) % 3]}];
  }
  EXPECT_NEAR(sum, netArea, 1e-9 * std::fabs(netArea));
  // Interior edges are used once in each direction, boundary edges once; the boundary edges
  // are exactly the loaded outline and hole segments.
  std::set<std::pair<int, int>> boundary;
  for (const auto& d : directed) {
    EXPECT_EQ(d.second, 1) << "edge " << d.first.first << "-" << d.first.second << " used twice one way";
    if (!directed.count({d.first.second, d.first.first}))
      boundary.insert({std::min(d.first.first, d.first.second), std::max(d.first.first, d.first.second)});
  }
  std::set<std::pair<int, int>> loadedBoundary, loadedGraph;
  for (int s = 0; s < m.GetSegmentCount(); ++s) {
    const MGSegment& seg = m.GetSegment(s);
    if (seg.nFirst < 0 || seg.nSecond < 0) continue;
    int a = canon[seg.nFirst], b = canon[seg.nSecond];
    if (a == b) continue;
    auto key = std::make_pair(std::min(a, b), std::max(a, b));
    if (seg.nMark == 2)
      loadedGraph.insert(key);
    else
      loadedBoundary.insert(key);
  }
  // A segment loaded both as outline and as hole (a hole on the outline) is no mesh edge.
  std::set<std::pair<int, int>> expected;
  std::map<std::pair<int, int>, int> times;
  for (int s = 0; s < m.GetSegmentCount(); ++s) {
    const MGSegment& seg = m.GetSegment(s);
    if (seg.nFirst < 0 || seg.nSecond < 0 || seg.nMark == 2) continue;
    int a = canon[seg.nFirst], b = canon[seg.nSecond];
    if (a != b) ++times[{std::min(a, b), std::max(a, b)}];
  }
  for (const auto& t : times)
    if (t.second % 2 == 1) expected.insert(t.first);
  EXPECT_EQ(boundary, expected);
  // Refinement graph segments are inner edges of the mesh.
  for (const auto& g : loadedGraph) {
    EXPECT_TRUE(directed.count({g.first, g.second}) && directed.count({g.second, g.first}))
        << "graph segment " << g.first << "-" << g.second << " is not an inner edge";
  }
  // No generated node lies on a loaded segment.
  std::vector<Pt> loaded = m.Loaded();
  double scale = std::fmax(m.m_dMaxX - m.m_dMinX, m.m_dMaxY - m.m_dMinY);
  for (int i = points; i < nodes; ++i) {
    const MGNode& n = m.GetNode(i);
    EXPECT_FALSE(n.bRemoved);
    for (int s = 0; s < m.GetSegmentCount(); ++s) {
      const MGSegment& seg = m.GetSegment(s);
      if (seg.nFirst < 0 || seg.nSecond < 0 || seg.nFirst == seg.nSecond) continue;
      ASSERT_GT(SegmentDistance(n.x, n.y, loaded[seg.nFirst], loaded[seg.nSecond]), 1e-9 * scale)
          << "generated node " << i << " lies on segment " << s;
    }
  }
}

// Longest element edge of the mesh.
inline double LongestEdge(const CMGenerator& m) {
  double longest = 0.0;
  for (int e = 0; e < m.GetElementCount(); ++e) {
    const MGElement& el = m.GetElement(e);
    for (int k = 0; k < 3; ++k) {
      const MGNode& a = m.GetNode(el.nNode[k]);
      const MGNode& b = m.GetNode(el.nNode[(k + 1) % 3]);
      longest = std::fmax(longest, std::hypot(b.x - a.x, b.y - a.y));
    }
  }
  return longest;
}

}  // namespace trigen_test

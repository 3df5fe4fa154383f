// Regions of many loaded points (triangulated in spatial order) keep every mesh invariant, and
// the estimate from the triangulation of the loaded points lies near the mesh made.
#include <gtest/gtest.h>

#include <cmath>

#include "shape_mesh.h"

using namespace trigen_test;

namespace {

// A strip of length x width with n points on each long side (one segment across each end).
Shape Strip(double length, double width, int n) {
  Loop outline;
  for (int i = 0; i < n; ++i) outline.corners.push_back({length * i / (n - 1), 0.0});
  for (int i = n - 1; i >= 0; --i) outline.corners.push_back({length * i / (n - 1), width});
  return {outline, {}, {}, {}, {}};
}

// A square plate of side 20 x rows with rows x rows holes, each an n-gon of radius r (clockwise).
Shape Plate(int rows, int n, double r, int div) {
  Shape s{{Rect(0, 0, 20.0 * rows, 20.0 * rows), div}, {}, {}, {}, {}};
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < rows; ++j) {
      std::vector<Pt> hole = Polygon(n, r, 10.0 + 20.0 * i, 10.0 + 20.0 * j);
      s.holes.push_back({{hole.rbegin(), hole.rend()}, 1});
    }
  return s;
}

// The ring between two n-gons of radii r and inner (the hole drawn clockwise).
Shape Ring(int n, double r, double inner) {
  std::vector<Pt> hole = Polygon(n, inner);
  return {{Polygon(n, r), 1}, {{{hole.rbegin(), hole.rend()}, 1}}, {}, {}, {}};
}

// A comb: a strip of teeth x 1 with teeth of 0.5 x 2 on its upper side, every tooth a pocket of
// the triangulation outside the region.
Shape Comb(int teeth) {
  Loop outline;
  for (int i = 0; i <= teeth; ++i) outline.corners.push_back({(double)i, 0.0});
  for (int i = teeth - 1; i >= 0; --i)
    for (Pt p : {Pt{i + 1.0, 1.0}, Pt{i + 1.0, 3.0}, Pt{i + 0.5, 3.0}, Pt{i + 0.5, 1.0}}) outline.corners.push_back(p);
  outline.corners.push_back({0.0, 1.0});
  return {outline, {}, {}, {}, {}};
}

// A square of side 10 whose lower side has n points, the others one segment each.
Shape FineSide(int n) {
  Loop outline;
  for (int i = 0; i < n; ++i) outline.corners.push_back({10.0 * i / (n - 1), 0.0});
  outline.corners.push_back({10, 10});
  outline.corners.push_back({0, 10});
  return {outline, {}, {}, {}, {}};
}

int Points(const Shape& s) {
  int points = (int)ChainOf(s.outer).size();
  for (const Loop& hole : s.holes) points += (int)ChainOf(hole).size();
  return points;
}

int MeshNodes(const CMGenerator& m) {
  int nodes = 0;
  for (int i = 0; i < m.GetNodeCount(); ++i) nodes += m.GetNode(i).bRemoved ? 0 : 1;
  return nodes;
}

class TrigenManyPoints : public ::testing::Test {
 protected:
  void SetUp() override {
    TrigenResetStatics();
    CEasyMesh::m_nMaxNodes = kTrigenMostMaxNodes;
  }
  void TearDown() override { TrigenResetStatics(); }
};

}  // namespace

// Past a few thousand loaded points the points go into the triangulation in spatial order,
// and the parts of the triangulation that the segments cut out learn their side from their
// neighbours: the mesh still has every loaded segment as an edge, the region's area and no
// node on a segment.
TEST_F(TrigenManyPoints, SpatialOrderKeepsEveryInvariant) {
  const struct {
    const char* what;
    Shape shape;
    double area;
  } cases[] = {
      {"strip of 100 x 0.01 with 2100 points a side", Strip(100, 0.01, 2100), 1.0},
      // Points on two circles (the area of a regular n-gon: n/2 r^2 sin(2 pi / n)).
      {"comb of 1100 teeth", Comb(1100), 1100 * (1.0 + 0.5 * 2.0)},
      {"ring of two 2100-gons 0.01 apart", Ring(2100, 10.0, 9.99),
       0.5 * 2100 * std::sin(2.0 * M_PI / 2100) * (10.0 * 10.0 - 9.99 * 9.99)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShapeMesh m(c.shape);
    ASSERT_TRUE(m.Mesh(Points(c.shape), (int)c.shape.holes.size(), true, false, true))
        << (m.alerts.empty() ? "" : m.alerts[0]);
    ASSERT_GT(m.GetPointCount(), 4096);
    ExpectValidMesh(m, c.area);
  }
}

// The estimate lies within a factor of 1.5 of the nodes of the mesh, for even and strongly
// graded boundaries; it loads the region and makes no mesh.
TEST_F(TrigenManyPoints, EstimateLiesNearTheMeshMade) {
  const struct {
    const char* what;
    Shape shape;
  } cases[] = {
      {"square, 20 segments a side", {{Rect(0, 0, 10, 10), 20}, {}, {}, {}, {}}},
      {"L, 6 segments an edge", {{{{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 8}, {0, 8}}, 6}, {}, {}, {}, {}}},
      {"48-gon", {{Polygon(48, 10.0), 1}, {}, {}, {}, {}}},
      {"square with one side of 200 points", FineSide(200)},
      {"plate with 25 fine holes, coarse outline", Plate(5, 16, 2.0, 1)},
      {"plate with 25 fine holes, fine outline", Plate(5, 16, 2.0, 100)},
      {"strip of 10 x 0.01 with 1000 points a side", Strip(10, 0.01, 1000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShapeMesh estimated(c.shape);
    double nodes = 0.0;
    ASSERT_TRUE(estimated.EstimateNodes(Points(c.shape), (int)c.shape.holes.size(), nodes));
    EXPECT_EQ(estimated.saveCalls, 0);
    EXPECT_EQ(estimated.GetNodeCount(), 0);
    ShapeMesh m(c.shape);
    ASSERT_TRUE(m.Mesh(Points(c.shape), (int)c.shape.holes.size(), true, false, true));
    const int made = MeshNodes(m);
    EXPECT_LE(made, 1.5 * nodes) << made << " against " << nodes;
    EXPECT_GE(made, nodes / 1.5) << made << " against " << nodes;
  }
}

// What Mesh refuses before refining, the estimate refuses with the same note.
TEST_F(TrigenManyPoints, EstimateRefusesWhatMeshRefuses) {
  const Shape bowTie{{{{0, 0}, {10, 10}, {10, 0}, {0, 10}}, 1}, {}, {}, {}, {}};
  const Shape line{{{{0, 0}, {5, 0}, {10, 0}}, 1}, {}, {}, {}, {}};
  for (const Shape& s : {bowTie, line}) {
    ShapeMesh estimated(s), meshed(s);
    double nodes = 1.0;
    EXPECT_FALSE(estimated.EstimateNodes(Points(s), 0, nodes));
    EXPECT_EQ(nodes, 0.0);
    EXPECT_FALSE(meshed.Mesh(Points(s), 0, true, false, true));
    ASSERT_EQ(estimated.alerts.size(), 1u);
    ASSERT_FALSE(meshed.alerts.empty());
    EXPECT_EQ(estimated.alerts[0], meshed.alerts[0]);
  }
  // More points than the node limit: refused before loading.
  CEasyMesh::m_nMaxNodes = 100;
  ShapeMesh big({{Rect(0, 0, 10, 10), 50}, {}, {}, {}, {}});
  double nodes = 1.0;
  EXPECT_FALSE(big.EstimateNodes(200, 0, nodes));
  EXPECT_EQ(big.outerCalls, 0);
}

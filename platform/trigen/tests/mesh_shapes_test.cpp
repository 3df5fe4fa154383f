// Mesh invariants over a table of shapes, and how the element size follows the spacing.
#include <gtest/gtest.h>

#include <cmath>

#include "shape_mesh.h"

using namespace trigen_test;

namespace {

struct ShapeCase {
  const char* name;
  Shape shape;
  // Outline area less the holes: Hole has 10 * 10 - 4 * 4 = 84. ExpectValidMesh allows a relative
  // error of 1e-9, so give the exact value, not a rounded one.
  double netArea;  // closed form
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// Corners counter-clockwise reversed: a hole drawn clockwise.
std::vector<Pt> Reversed(std::vector<Pt> v) { return {v.rbegin(), v.rend()}; }

std::vector<ShapeCase> Cases() {
  // Area of the inscribed 48-gon, n / 2 * r^2 * sin(2 pi / n), about 313.26; the circle's 314.16
  // would fall outside the tolerance.
  const double n48 = 0.5 * 48 * 100.0 * std::sin(2.0 * M_PI / 48);
  // Each shape lists outline, holes, refinement points, graph nodes and graph edges, in that
  // order. Divisions matter where chains meet: in HoleAlongOutline, outline sides of 10 in 2 parts
  // and hole sides of 5 in 1 part give the same segment from (0, 0) to (5, 0), which is loaded
  // twice and so is not expected as a mesh edge. In HoleTouchingOutline, 4 parts put an outline
  // point at (0, 5), where the hole touches.
  return {
      {"Rectangle", {{Rect(0, 0, 20, 10), 4}, {}, {}, {}, {}}, 200.0},
      {"LShape", {{{{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 8}, {0, 8}}, 3}, {}, {}, {}, {}}, 32.0},
      {"CirclePolygon", {{Polygon(48, 10.0), 1}, {}, {}, {}, {}}, n48},
      {"Hole", {{Rect(0, 0, 10, 10), 5}, {{Reversed(Rect(3, 3, 7, 7)), 2}}, {}, {}, {}}, 84.0},
      {"HoleDrawnCounterClockwise", {{Rect(0, 0, 10, 10), 5}, {{Rect(3, 3, 7, 7), 2}}, {}, {}, {}}, 84.0},
      {"HoleTouchingOutline", {{Rect(0, 0, 10, 10), 4}, {{{{0, 5}, {3, 4}, {3, 6}}, 1}}, {}, {}, {}}, 97.0},
      {"HoleAlongOutline", {{Rect(0, 0, 10, 10), 2}, {{Rect(0, 0, 5, 5), 1}}, {}, {}, {}}, 75.0},
      {"TwoHoles", {{Rect(0, 0, 20, 10), 4}, {{Rect(3, 3, 7, 7), 1}, {Rect(13, 3, 17, 7), 2}}, {}, {}, {}}, 168.0},
      {"HolesTouchingEachOther",
       {{Rect(0, 0, 10, 10), 3}, {{{{2, 2}, {5, 5}, {2, 8}}, 2}, {{{5, 5}, {8, 2}, {8, 8}}, 2}}, {}, {}, {}},
       82.0},
      {"HoleTouchingItself",
       {{Rect(0, 0, 10, 10), 3}, {{{{2, 2}, {5, 5}, {8, 2}, {8, 8}, {5, 5}, {2, 8}}, 1}}, {}, {}, {}},
       82.0},
      {"HoleOfNoArea",
       {{Rect(0, 0, 10, 10), 2}, {{{{3, 3}, {5, std::nextafter(3.0, 4.0)}, {7, 3}}, 1}}, {}, {}, {}},
       100.0},
      {"RefinementPoints", {{Rect(0, 0, 10, 10), 4}, {}, {{{5, 5}, 0.2}, {{2, 7}, 0.5}}, {}, {}}, 100.0},
      {"RefinementGraph", {{Rect(0, 0, 10, 10), 4}, {}, {}, {{2, 2}, {5, 5}, {8, 3}}, {{0, 1}, {1, 2}}}, 100.0},
      {"CoincidentPoints",
       {{{{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, 1}, {}, {{{0, 0}, 1.0}, {{4, 4}, 1.0}, {{4, 4}, 0.5}}, {}, {}},
       100.0},
      {"ThinSliver", {{Rect(0, 0, 100, 0.01), 50}, {}, {}, {}, {}}, 1.0},
  };
}

class TrigenShapes : public ::testing::TestWithParam<ShapeCase> {
 protected:
  // The stop flag and the node limit are static, so a value left by another test would carry over
  // into this one.
  void SetUp() override { TrigenResetStatics(); }
  void TearDown() override { TrigenResetStatics(); }
};

TEST_P(TrigenShapes, MeshKeepsEveryInvariant) {
  for (bool smooth : {true, false}) {
    SCOPED_TRACE(smooth ? "smoothed" : "not smoothed");
    // A new mesh for each pass starts the hook counters at zero, which the counts of 1 below rely
    // on.
    ShapeMesh m(GetParam().shape);
    ASSERT_TRUE(m.Mesh(64, (int)GetParam().shape.holes.size(), false, false, smooth))
        << (m.alerts.empty() ? "" : m.alerts[0]);
    // The streamed text is evaluated only when the check fails, so alerts[0] exists then. The
    // assertion above can fail without an alert and needs its own test for empty.
    EXPECT_TRUE(m.alerts.empty()) << m.alerts[0];
    EXPECT_EQ(m.outerCalls, 1);
    EXPECT_EQ(m.innerCalls, 1);
    // Holes must load before refinement points, because both draw their load indexes from the same
    // running counter.
    EXPECT_TRUE(m.innerBeforeRefine);
    EXPECT_EQ(m.refineCalls, 1);
    EXPECT_EQ(m.saveCalls, 1);
    ExpectValidMesh(m, GetParam().netArea);
  }
}

// The case name becomes part of the test name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, TrigenShapes, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TrigenShapeDetails, RepeatedPointsAreRemovedAndTheFirstIndexServes) {
  TrigenResetStatics();
  ShapeMesh m({{{{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, 1}, {}, {{{0, 0}, 1.0}}, {}, {}});
  ASSERT_TRUE(m.Mesh(8, 0, false, false, true));
  // With div 1 the five corners take load indexes 0 to 4 and the refinement point takes 5. Node 1
  // is the first (10, 0) and must survive its repeat.
  EXPECT_FALSE(m.GetNode(1).bRemoved);
  EXPECT_TRUE(m.GetNode(2).bRemoved);  // the second (10, 0)
  EXPECT_TRUE(m.GetNode(5).bRemoved);  // the refinement point on the corner (0, 0)
  ExpectValidMesh(m, 100.0);
}

TEST(TrigenShapeDetails, PointOutsideTheRegionIsRemoved) {
  TrigenResetStatics();
  ShapeMesh m({{Rect(0, 0, 10, 10), 2}, {{Rect(3, 3, 7, 7), 1}}, {{{5, 5}, 1.0}, {{20, 20}, 1.0}}, {}, {}});
  ASSERT_TRUE(m.Mesh(16, 1, false, false, true));
  // Four sides in 2 parts load 8 outline points, then come 4 hole corners, so (5, 5) has index 12
  // and (20, 20) has 13.
  int inHole = 8 + 4, far = inHole + 1;
  EXPECT_TRUE(m.GetNode(inHole).bRemoved);
  EXPECT_TRUE(m.GetNode(far).bRemoved);
  ExpectValidMesh(m, 84.0);
}

// The element size follows the boundary division: the longest edge stays within a small
// multiple of the segment length, and the element count grows with the square of the division.
TEST(TrigenSpacing, FinerBoundaryDivisionGivesFinerMesh) {
  TrigenResetStatics();
  int previous = 0;
  for (int div : {4, 8, 16, 32}) {
    SCOPED_TRACE(div);
    ShapeMesh m({{Rect(0, 0, 10, 10), div}, {}, {}, {}, {}});
    ASSERT_TRUE(m.Mesh(4 * div, 0, false, false, true));
    ExpectValidMesh(m, 100.0);
    double h = 10.0 / div;
    EXPECT_LE(LongestEdge(m), 1.8 * h);
    // A square of side 10 filled with elements of about h: 2 (10 / h)^2 right triangles.
    double ideal = 2.0 * div * div;
    // For div 4 the ideal is 32 elements, and 20 to 63 pass.
    EXPECT_GT(m.GetElementCount(), 0.6 * ideal);
    EXPECT_LT(m.GetElementCount(), 2.0 * ideal);
    // The first pass has nothing to compare with. Doubling the division should give about four
    // times the elements; the factor 3 leaves room for irregular meshes.
    if (previous) {
      EXPECT_GT(m.GetElementCount(), 3 * previous);
    }
    previous = m.GetElementCount();
  }
}

TEST(TrigenSpacing, RefinementPointSpacingSetsTheSizeAroundIt) {
  TrigenResetStatics();
  ShapeMesh m({{Rect(0, 0, 10, 10), 4}, {}, {{{5, 5}, 0.1}}, {}, {}});
  ASSERT_TRUE(m.Mesh(17, 0, false, false, true));
  ExpectValidMesh(m, 100.0);
  // Four sides in 4 parts take indexes 0 to 15, so the refinement point is 16.
  const int point = 16;
  double nearLongest = 0.0, farLongest = 0.0;
  for (int e = 0; e < m.GetElementCount(); ++e) {
    const MGElement& el = m.GetElement(e);
    bool atPoint = el.nNode[0] == point || el.nNode[1] == point || el.nNode[2] == point;
    for (int k = 0; k < 3; ++k) {
      const MGNode& a = m.GetNode(el.nNode[k]);
      const MGNode& b = m.GetNode(el.nNode[(k + 1) % 3]);
      double l = std::hypot(b.x - a.x, b.y - a.y);
      // This includes the edge opposite the point, so whole elements around it must be small.
      if (atPoint) nearLongest = std::fmax(nearLongest, l);
      // Counts edges with at least one end within 0.5 of the left side.
      if (std::fmin(a.x, b.x) < 0.5) farLongest = std::fmax(farLongest, l);
    }
  }
  EXPECT_LE(nearLongest, 0.2);
  EXPECT_GE(farLongest, 1.0);  // graded: coarse again at the boundary of 2.5 segments
}

}  // namespace

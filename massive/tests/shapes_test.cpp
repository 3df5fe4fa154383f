// The shape creators against closed forms: rectangle, regular polygon of a circle, the right
// triangle's centroid and product of inertia, the IPE with polygonal root fillets, the cross,
// the filleted rectangles and the quarter of a flanged section.
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <unordered_set>

#include "test_support.h"

namespace {

class ShapesTest : public MassTest {
 protected:
  std::unique_ptr<CMaterial> steel{NewDefaultMaterial()};
};

// Area between a right-angled corner and its fillet polygon of n pieces of radius r: the
// corner square r^2 less the n triangles of the arc polygon about its centre. A fillet adds it
// at a re-entrant corner and takes it away at a convex one.
double FilletArea(double r, int n) { return r * r * (1.0 - 0.5 * n * std::sin(std::numbers::pi / (2.0 * n))); }

TEST_F(ShapesTest, RectangleHasTheClosedFormMoments) {
  std::unique_ptr<CTvlMSect> s(CTvlMSect::CreateRect(60.0, 20.0, steel.get()));
  EXPECT_EQ(s->GetName(), "Rectangle (1)");
  EXPECT_EQ(s->GetMaterial(), steel.get());
  const PolygonMoments m = Moments(*s);
  EXPECT_DOUBLE_EQ(m.area, 1200.0);
  EXPECT_NEAR(m.cy, 0.0, 1e-12);
  EXPECT_NEAR(m.cz, 0.0, 1e-12);
  EXPECT_DOUBLE_EQ(m.iyy, 60.0 * 20.0 * 20.0 * 20.0 / 12.0);
  EXPECT_DOUBLE_EQ(m.izz, 20.0 * 60.0 * 60.0 * 60.0 / 12.0);
  EXPECT_DOUBLE_EQ(s->SumArea(), 1200.0);
  // Nodes numbered along the outline.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s->GetNodeAt(i)->GetID(), (ULONG)(i + 1));
}

TEST_F(ShapesTest, CircleIsTheRegularPolygonThroughThePoint) {
  const double R = 25.0;
  for (int n : {6, 36, 360}) {
    CSNode centre(10.0, -5.0, 0.0);
    CSNode point(10.0 + R, -5.0, 0.0);
    std::unique_ptr<CTvlMSect> s(CTvlMSect::CreateCircle(&centre, &point, steel.get(), n, 0));
    ASSERT_EQ(s->GetNodeCount(), n);
    EXPECT_EQ(s->GetEdgeCount(), n);
    EXPECT_EQ(s->GetName().Left(8), "Circle (");
    const double alpha = 2.0 * std::numbers::pi / n;
    const PolygonMoments m = Moments(*s);
    EXPECT_NEAR(m.area, 0.5 * n * R * R * std::sin(alpha), 1e-9 * R * R);
    EXPECT_NEAR(m.cy, 10.0, 1e-9);
    EXPECT_NEAR(m.cz, -5.0, 1e-9);
    // Second moments about the centre: n R^4 sin(alpha) (2 + cos(alpha)) / 24 each.
    const double i = n * std::pow(R, 4) * std::sin(alpha) * (2.0 + std::cos(alpha)) / 24.0;
    EXPECT_NEAR(m.iyy - m.area * m.cz * m.cz, i, 1e-8 * i);
    EXPECT_NEAR(m.izz - m.area * m.cy * m.cy, i, 1e-8 * i);
    EXPECT_FALSE(s->HasNode(&centre));
  }
}

TEST_F(ShapesTest, TriangleCentroidAndProductOfInertia) {
  const double a = 30.0, b = 45.0;
  std::unique_ptr<CTvlMSect> s(CTvlMSect::CreateTriang(a, b, steel.get()));
  EXPECT_EQ(s->GetName(), "Triangle (1)");
  const PolygonMoments m = Moments(*s);
  EXPECT_DOUBLE_EQ(m.area, a * b / 2.0);
  EXPECT_NEAR(m.cy, a / 6.0, 1e-12);
  EXPECT_NEAR(m.cz, 0.0, 1e-12);
  // About the centroid: I_y = a b^3 / 36, I_z = b a^3 / 36, and for the right angle at
  // (a/2, -b/3) with legs towards -y and +z, I_yz = + a^2 b^2 / 72.
  EXPECT_NEAR(m.iyy - m.area * m.cz * m.cz, a * b * b * b / 36.0, 1e-9);
  EXPECT_NEAR(m.izz - m.area * m.cy * m.cy, b * a * a * a / 36.0, 1e-9);
  EXPECT_NEAR(m.iyz - m.area * m.cy * m.cz, a * a * b * b / 72.0, 1e-9);
}

TEST_F(ShapesTest, IpeWithFilletsHasTheAreaOfItsFilletPolygon) {
  const double h = 200, b = 100, tw = 5.6, tf = 8.5, r = 12;
  for (int n : {1, 4, 8}) {
    std::unique_ptr<CTvlMSect> s(CTvlMSect::CreateIPE(h, b, tw, tf, r, steel.get(), n));
    const PolygonMoments m = Moments(*s);
    const double area = 2 * b * tf + (h - 2 * tf) * tw + 4 * FilletArea(r, n);
    EXPECT_NEAR(m.area, area, 1e-9) << n;
    EXPECT_NEAR(m.cy, 0.0, 1e-9);
    EXPECT_NEAR(m.cz, 0.0, 1e-9);
    EXPECT_NEAR(m.iyz, 0.0, 1e-6);
    // The quarter chain (tw/2, 0) ... (0, h/2) has 5 + n nodes; four of them lie on the mirror
    // lines and are shared: 4 (5 + n) - 4 nodes, each once, on one closed outline.
    EXPECT_EQ(s->GetNodeCount(), 4 * (5 + n) - 4) << n;
    EXPECT_EQ(s->GetEdgeCount(), s->GetNodeCount()) << n;
    CString why;
    EXPECT_TRUE(s->IsValid(&why)) << why;
    EXPECT_GT(s->GetOutlineArea(), 0.0);  // anticlockwise
  }
  // Without fillets it is the sharp I: A and I_y in closed form.
  std::unique_ptr<CTvlMSect> sharp(CTvlMSect::CreateIPE(h, b, tw, tf, r, steel.get(), 0));
  const PolygonMoments m = Moments(*sharp);
  EXPECT_NEAR(m.area, 2 * b * tf + (h - 2 * tf) * tw, 1e-9);
  EXPECT_NEAR(m.iyy, (b * h * h * h - (b - tw) * std::pow(h - 2 * tf, 3)) / 12.0, 1e-6);
}

TEST_F(ShapesTest, CrossSharesItsCentreCorners) {
  CObList out;
  CTvlMSect::CreateCross(20.0, 0.0, steel.get(), &out);
  ASSERT_EQ(out.GetCount(), 1);
  EXPECT_EQ(static_cast<CTvlMSect*>(out.GetHead())->GetName(), "Center");
  delete static_cast<CTvlMSect*>(out.RemoveHead());

  CTvlMSect::CreateCross(20.0, 15.0, steel.get(), &out);
  ASSERT_EQ(out.GetCount(), 5);
  const char* names[] = {"Center", "Left", "Top", "Right", "Bottom"};
  std::unordered_set<const CSNode*> nodes;
  double area = 0.0;
  int i = 0;
  for (POSITION pos = out.GetHeadPosition(); pos; ++i) {
    auto* s = static_cast<CTvlMSect*>(out.GetNext(pos));
    EXPECT_EQ(s->GetName(), names[i]);
    EXPECT_GT(s->GetOutlineArea(), 0.0) << names[i];
    area += s->SumArea();
    for (int k = 0; k < 4; ++k) nodes.insert(s->GetNodeAt(k));
  }
  EXPECT_EQ(nodes.size(), 12u);
  EXPECT_DOUBLE_EQ(area, 20.0 * 20.0 + 4 * 20.0 * 15.0);
  while (!out.IsEmpty()) delete static_cast<CTvlMSect*>(out.RemoveTail());
}

TEST_F(ShapesTest, FilletedRectangles) {
  const double a = 100, b = 60, t = 5;
  // Mode 2, the tube quarter: an outer radius beyond a/2 leaves the outer corner sharp, and
  // the inner (re-entrant) corner is still filleted.
  {
    std::unique_ptr<CTvlMSect> s(CTvlMSect::CreateFilletRect(a, b, t, t, 60.0, 4.0, steel.get(), 4, 3, 2));
    EXPECT_EQ(s->GetNodeCount(), 6 - 1 + 4);
    EXPECT_NEAR(Moments(*s).area, (b / 2) * (a / 2) - (b / 2 - t) * (a / 2 - t) + FilletArea(4.0, 3), 1e-9);
    bool sharp = false;
    for (int i = 0; i < s->GetNodeCount(); ++i) sharp |= s->GetNodeAt(i)->x == b / 2 && s->GetNodeAt(i)->y == a / 2;
    EXPECT_TRUE(sharp);
  }
  // Mode 0 whose first fillet does not fit leaves all four corners sharp.
  {
    std::unique_ptr<CTvlMSect> s(CTvlMSect::CreateFilletRect(a, b, t, t, 40.0, 0.0, steel.get(), 4, 0, 0));
    EXPECT_EQ(s->GetNodeCount(), 8);
    EXPECT_DOUBLE_EQ(Moments(*s).area, a * b);
  }
  // Mode 1: four rounded (convex) corners, and the inner rectangle a - 2c by b - 2d with
  // corners rounded by r2 in k2 pieces, of the same material.
  {
    std::unique_ptr<CTvlMSect> s(CTvlMSect::CreateFilletRect(a, b, t, t, 10.0, 5.0, steel.get(), 6, 2, 1));
    EXPECT_EQ(s->GetNodeCount(), 8 + 4 * 6);
    EXPECT_NEAR(Moments(*s).area, a * b - 4 * FilletArea(10.0, 6), 1e-9);
    ASSERT_EQ(s->GetInnerCount(), 1);
    auto* inner = static_cast<CTvlMSect*>(s->GetInnerSects()->GetHead());
    EXPECT_EQ(inner->GetOuterSect(), s.get());
    EXPECT_EQ(inner->GetMaterial(), steel.get());
    EXPECT_EQ(inner->GetNodeCount(), 8 + 4 * 2);
    EXPECT_NEAR(Moments(*inner).area, (a - 2 * t) * (b - 2 * t) - 4 * FilletArea(5.0, 2), 1e-9);
  }
}

TEST_F(ShapesTest, AngleQuarterNodesAndFillets) {
  // No fillets: the six-node quarter, numbered in creation order.
  {
    const ULONG first = CSNode::lIDnode;
    std::unique_ptr<CTvlMSect> s(CTvlMSect::CreateAngle(200, 100, 6, 10, 12, steel.get(), 0, 0.0, 0));
    ASSERT_EQ(s->GetNodeCount(), 6);
    const double expect[6][2] = {{0, 0}, {3, 0}, {3, 90}, {50, 90}, {50, 100}, {0, 100}};
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(s->GetNodeAt(i)->x, expect[i][0]);
      EXPECT_EQ(s->GetNodeAt(i)->y, expect[i][1]);
      EXPECT_EQ(s->GetNodeAt(i)->GetID(), first + (ULONG)i);
    }
    EXPECT_EQ(CSNode::lIDnode, first + 6);
  }
  // Root and toe fillets: the first node stays (0, 0), the last (0, a/2), fillet nodes in
  // place of their corners; the area gains the root fillet and loses the two toe roundings.
  {
    const double a = 200, b = 100, c = 10, d = 10, r = 12, r2 = 4;
    std::unique_ptr<CTvlMSect> s(CTvlMSect::CreateAngle(a, b, c, d, r, steel.get(), 4, r2, 2));
    EXPECT_EQ(s->GetNodeCount(), 6 - 3 + 5 + 3 + 3);
    EXPECT_EQ(s->GetNodeAt(0)->x, 0.0);
    EXPECT_EQ(s->GetNodeAt(0)->y, 0.0);
    EXPECT_EQ(s->GetNodeAt(s->GetNodeCount() - 1)->y, a / 2);
    const double sharp = (c / 2) * (a / 2 - d) + (b / 2) * d;
    EXPECT_NEAR(Moments(*s).area, sharp + FilletArea(r, 4) - 2 * FilletArea(r2, 2), 1e-9);
  }
  // An arc that starts right at the neighbouring node loses that arc node.
  {
    std::unique_ptr<CTvlMSect> s(CTvlMSect::CreateAngle(100, 200, 6, 10, 39.9, steel.get(), 4, 0.0, 0));
    EXPECT_EQ(s->GetNodeCount(), 6 - 1 + 5 - 1);
  }
}

TEST_F(ShapesTest, AbsurdSizesMakeNothing) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  CSNode centre(0, 0, 0), point(10, 0, 0);
  const ULONG nodes = CSNode::lIDnode;
  EXPECT_EQ(CTvlMSect::CreateRect(0.0, 10.0, steel.get()), nullptr);
  EXPECT_EQ(CTvlMSect::CreateRect(10.0, -1.0, steel.get()), nullptr);
  EXPECT_EQ(CTvlMSect::CreateRect(nan, 10.0, steel.get()), nullptr);
  EXPECT_EQ(CTvlMSect::CreateTriang(10.0, inf, steel.get()), nullptr);
  EXPECT_EQ(CTvlMSect::CreateIPE(200, 100, 5.6, 100, 12, steel.get(), 4), nullptr);  // flanges fill the height
  EXPECT_EQ(CTvlMSect::CreateIPE(200, 100, 100, 8.5, 12, steel.get(), 4), nullptr);  // web as wide as the flange
  EXPECT_EQ(CTvlMSect::CreateIPE(200, 100, 5.6, 8.5, -1, steel.get(), 4), nullptr);
  EXPECT_EQ(CTvlMSect::CreateAngle(200, 100, 6, 10, nan, steel.get(), 4, 0.0, 0), nullptr);
  EXPECT_EQ(CTvlMSect::CreateFilletRect(100, 60, 30, 5, 0, 0, steel.get(), 0, 0, 2), nullptr);  // no inside
  EXPECT_EQ(CTvlMSect::CreateFilletRect(100, 60, 5, 30, 0, 0, steel.get(), 0, 0, 1), nullptr);
  EXPECT_EQ(CTvlMSect::CreateCircle(&centre, &point, steel.get(), 2, 0), nullptr);
  EXPECT_EQ(CTvlMSect::CreateCircle(&centre, &centre, steel.get(), 12, 0), nullptr);
  CObList out;
  CTvlMSect::CreateCross(-5.0, 10.0, steel.get(), &out);
  EXPECT_TRUE(out.IsEmpty());
  EXPECT_EQ(CSNode::lIDnode, nodes);
  EXPECT_EQ(steel->GetElemCount(), 0);
}

}  // namespace

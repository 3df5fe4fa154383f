// The standard-section builders: the massive pieces with their joins, unions and symmetry
// codes, and the thin-walled centre-line models, checked against the dimensions they are built
// from and against the closed-form areas of the sections.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "../../doc/tests/doc_support.h"
#include "doc/mtvldoc.h"
#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "massive_view_support.h"
#include "view_support.h"
#include "views/mmodelview.h"
#include "views/stsectbuild.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The part of r^2 that rounding a right-angled corner by an arc of n chords takes off (or adds
// at a re-entrant corner): the square r x r minus the n triangles of the polygonal arc.
double CornerCut(double r, int n) { return r * r * (1.0 - 0.5 * n * std::sin(kPi / (2.0 * n))); }

CStSectInput Ipe200() {
  CStSectInput in;  // EN 10365: IPE 200
  in.m_nFamily = 0;
  in.m_dB = 100.0;
  in.m_dH = 200.0;
  in.m_dS = 5.6;
  in.m_dT = 8.5;
  in.m_dR = 12.0;
  in.m_dR2 = 0.0;
  in.m_strFamilyPrefix = "IPE";
  in.m_strEntryName = "200";
  return in;
}
CStSectInput Shs100x5() {
  CStSectInput in;  // EN 10210-2: SHS 100x100x5, r_o = 1.5 t, r_i = t
  in.m_nFamily = 3;
  in.m_dB = 100.0;
  in.m_dH = 100.0;
  in.m_dT = 5.0;
  in.m_dS = 5.0;
  in.m_dR = 7.5;
  in.m_dR2 = 5.0;
  in.m_strFamilyPrefix = "SHS";
  in.m_strEntryName = "100x100x5";
  return in;
}
CStSectInput L50x5() {
  CStSectInput in;  // EN 10056-1: L 50x50x5, r1 = 7, r2 = 3.5
  in.m_nFamily = 6;
  in.m_dB = 50.0;
  in.m_dH = 50.0;
  in.m_dS = 5.0;
  in.m_dT = 5.0;
  in.m_dR = 7.0;
  in.m_dR2 = 3.5;
  in.m_strFamilyPrefix = "L";
  in.m_strEntryName = "50x5";
  return in;
}

// IPE 200 with polygonal root fillets of k chords: flanges, web and four re-entrant corners.
double IpeArea(int k) { return 2 * 100.0 * 8.5 + (200.0 - 2 * 8.5) * 5.6 + 4 * CornerCut(12.0, k); }

class MassiveBuildTest : public viewtest::MassiveViewTest<viewtest::FakeViewHost> {
 protected:
  std::vector<CTvlMSect*> Areas() const {
    std::vector<CTvlMSect*> v;
    for (POSITION pos = Comp()->GetHeadPosition(); pos;) v.push_back(static_cast<CTvlMSect*>(Comp()->GetNext(pos)));
    return v;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> v;
    for (CTvlMSect* a : Areas()) v.push_back(a->GetName().str());
    return v;
  }
  double TotalArea() const {
    double sum = 0.0;
    for (CTvlMSect* a : Areas()) sum += a->SumArea();
    return sum;
  }
  static CSNode* NodeAt(const CGraph* g, double y, double z) {
    for (POSITION pos = g->GetHeadPosition(); pos;) {
      auto* n = static_cast<CSNode*>(g->GetNext(pos));
      if (std::hypot(n->x - y, n->y - z) < 1e-9) return n;
    }
    return nullptr;
  }
  // Every node of every area lies in the half-plane (sign * coordinate >= 0).
  bool AllOnSide(const CTvlMSect* a, int axis, int sign) const {
    for (POSITION pos = a->GetHeadPosition(); pos;) {
      auto* n = static_cast<CSNode*>(a->GetNext(pos));
      if (sign * (axis == 0 ? n->x : n->y) < -1e-9) return false;
    }
    return true;
  }
};

TEST_F(MassiveBuildTest, IShapeModelsAndDivisionsGiveTheirAreasNamesAndSymmetry) {
  const int k = 4;
  const double a = IpeArea(k);
  struct Case {
    int model, madeOf;
    std::vector<std::string> names;
    int symmetry;
    double area;
  } cases[] = {
      {2, 0, {"IPE200", "IPE2002ndQuadrant", "IPE2003rdQuadrant", "IPE2004thQuadrant"}, 1, a},
      {2, 1, {"IPE200", "IPE2003rdQuadrant"}, 1, a},
      {2, 2, {"IPE200", "IPE2002ndQuadrant"}, 1, a},
      {2, 3, {"IPE200"}, 1, a},
      {1, 0, {"IPE200", "IPE2002ndQuadrant"}, 2, a / 2},
      {1, 3, {"IPE200"}, 2, a / 2},
      {0, 3, {"IPE200"}, 4, a / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << " made of " << c.madeOf);
    TearDown();
    SetUp();
    CStSectInput in = Ipe200();
    in.m_nModel = c.model;
    in.m_nMadeOf = c.madeOf;
    in.m_nFilletDiv = k;
    CTvlMSect* first = BuildStandardSection(*view, in);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, Areas().front());
    EXPECT_EQ(Names(), c.names);
    EXPECT_EQ(Comp()->m_nSymmetry, c.symmetry);
    EXPECT_NEAR(TotalArea(), c.area, 1e-9 * a);
    for (CTvlMSect* s : Areas()) {
      CString why;
      EXPECT_TRUE(s->IsValid(&why)) << why.str();
      EXPECT_GT(s->GetOutlineArea(), 0.0) << "outline runs anticlockwise";
      EXPECT_EQ(s->GetMaterial(), host.material);
    }
  }
}

TEST_F(MassiveBuildTest, IShapeHalvesAndQuarterLieWhereTheCalculationMirrorsThem) {
  // Half model: beside the vertical axis, to its right (the calculation mirrors a half model
  // about its leftmost line), flanges now vertical: the web's cut face on x = 0.
  CStSectInput in = Ipe200();
  in.m_nModel = 1;
  in.m_nMadeOf = 3;
  ASSERT_NE(BuildStandardSection(*view, in), nullptr);
  double maxY = 0, maxZ = 0, minY = 0, minZ = 0;
  Comp()->GetMaxMinCoord(maxY, maxZ, minY, minZ);
  EXPECT_NEAR(minY, 0.0, 1e-12);
  EXPECT_NEAR(maxY, 100.0, 1e-12);
  EXPECT_NEAR(minZ, -50.0, 1e-12);
  EXPECT_NEAR(maxZ, 50.0, 1e-12);
  TearDown();
  SetUp();
  in.m_nModel = 0;
  ASSERT_NE(BuildStandardSection(*view, in), nullptr);
  Comp()->GetMaxMinCoord(maxY, maxZ, minY, minZ);
  EXPECT_NEAR(minY, 0.0, 1e-12);
  EXPECT_NEAR(minZ, 0.0, 1e-12);
  EXPECT_NEAR(maxY, 50.0, 1e-12);
  EXPECT_NEAR(maxZ, 100.0, 1e-12);
}

TEST_F(MassiveBuildTest, FourIpeQuadrantsShareTheirMirrorLineNodesAndEdges) {
  CStSectInput in = Ipe200();
  in.m_nModel = 2;
  in.m_nMadeOf = 0;
  ASSERT_NE(BuildStandardSection(*view, in), nullptr);
  std::vector<CTvlMSect*> q = Areas();
  ASSERT_EQ(q.size(), 4u);
  // P1 upper right, P2 upper left, P3 lower left, P4 lower right.
  EXPECT_TRUE(AllOnSide(q[0], 0, 1) && AllOnSide(q[0], 1, 1));
  EXPECT_TRUE(AllOnSide(q[1], 0, -1) && AllOnSide(q[1], 1, 1));
  EXPECT_TRUE(AllOnSide(q[2], 0, -1) && AllOnSide(q[2], 1, -1));
  EXPECT_TRUE(AllOnSide(q[3], 0, 1) && AllOnSide(q[3], 1, -1));
  CSNode* centre = NodeAt(q[0], 0, 0);
  ASSERT_NE(centre, nullptr);
  for (CTvlMSect* s : q) EXPECT_EQ(NodeAt(s, 0, 0), centre);
  // Shared pairs: the node objects are the same, and one edge joins them.
  struct Join {
    int a, b;
    double y1, z1, y2, z2;
  } joins[] = {{0, 1, 0, 0, 0, 100}, {2, 3, 0, 0, 0, -100}, {1, 2, 0, 0, -2.8, 0}, {0, 3, 0, 0, 2.8, 0}};
  for (const Join& j : joins) {
    CSNode* n1 = NodeAt(q[(size_t)j.a], j.y1, j.z1);
    CSNode* n2 = NodeAt(q[(size_t)j.a], j.y2, j.z2);
    ASSERT_NE(n1, nullptr);
    ASSERT_NE(n2, nullptr);
    EXPECT_EQ(NodeAt(q[(size_t)j.b], j.y2, j.z2), n2);
    int edges = 0;
    for (POSITION pos = n1->GetEdgeList()->GetHeadPosition(); pos;) {
      auto* e = static_cast<CEdge*>(n1->GetEdgeList()->GetNext(pos));
      if (e->HasNode(n2)) ++edges;
    }
    EXPECT_EQ(edges, 1) << "one edge on the mirror line from (" << j.y2 << ", " << j.z2 << ")";
  }
  // 4 areas around the origin's 4 edges; the whole model has no free duplicate nodes.
  std::set<CSNode*> nodes;
  for (CTvlMSect* s : q)
    for (POSITION pos = s->GetHeadPosition(); pos;) nodes.insert(static_cast<CSNode*>(s->GetNext(pos)));
  EXPECT_EQ(centre->GetEdgeList()->GetCount(), 4);
  // Each quadrant has 6 corners + k - 1 extra fillet nodes; the shared ones counted once:
  // the centre (4 areas), two nodes on each axis half (2 areas each).
  const int per = 6 + in.m_nFilletDiv;
  EXPECT_EQ((int)nodes.size(), 4 * per - 3 - 4);
}

TEST_F(MassiveBuildTest, OneSectionIpeIsOneOutlineWithTheCatalogueArea) {
  CStSectInput in = Ipe200();
  in.m_nModel = 2;
  in.m_nMadeOf = 3;
  ASSERT_NE(BuildStandardSection(*view, in), nullptr);
  ASSERT_EQ(Areas().size(), 1u);
  CTvlMSect* s = Areas()[0];
  EXPECT_EQ(s->GetInnerCount(), 0);
  EXPECT_NEAR(s->GetOutlineArea(), IpeArea(4), 1e-9 * IpeArea(4));
  // EN 10365 gives A = 28.48 cm^2 (exact arcs); four chords per fillet stay within 0.5 %.
  EXPECT_NEAR(s->SumArea(), 2848.4, 0.005 * 2848.4);
  double maxY = 0, maxZ = 0, minY = 0, minZ = 0;
  s->GetMaxMin(maxY, maxZ, minY, minZ);
  EXPECT_DOUBLE_EQ(maxY, 50.0);
  EXPECT_DOUBLE_EQ(minY, -50.0);
  EXPECT_DOUBLE_EQ(maxZ, 100.0);
  EXPECT_DOUBLE_EQ(minZ, -100.0);
}

TEST_F(MassiveBuildTest, HollowSectionsDivideAcrossTheOtherAxis) {
  const int k = 4;
  // SHS 100x100x5: outer corners r = 7.5, inner r2 = 5.
  const double a = 100.0 * 100.0 - 90.0 * 90.0 - 4 * CornerCut(7.5, k) + 4 * CornerCut(5.0, k);
  struct Case {
    int model, madeOf;
    std::vector<std::string> names;
    int symmetry;
    double area;
    int side0axis, side0sign;  // where the first area lies (-1: no check)
  } cases[] = {
      {2,
       0,
       {"SHS100x100x5", "SHS100x100x52ndQuadrant", "SHS100x100x53rdQuadrant", "SHS100x100x54thQuadrant"},
       1,
       a,
       0,
       1},
      {2, 1, {"SHS100x100x5", "SHS100x100x53rdQuadrant"}, 1, a, 0, 1},  // right, left
      {2, 2, {"SHS100x100x5", "SHS100x100x52ndQuadrant"}, 1, a, 1, 1},  // upper, lower
      {1, 3, {"SHS100x100x5"}, 2, a / 2, 0, 1},
      {1, 0, {"SHS100x100x5", "SHS100x100x52ndQuadrant"}, 2, a / 2, 1, 1},
      {0, 0, {"SHS100x100x5"}, 4, a / 4, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << " made of " << c.madeOf);
    TearDown();
    SetUp();
    CStSectInput in = Shs100x5();
    in.m_nModel = c.model;
    in.m_nMadeOf = c.madeOf;
    ASSERT_NE(BuildStandardSection(*view, in), nullptr);
    EXPECT_EQ(Names(), c.names);
    EXPECT_EQ(Comp()->m_nSymmetry, c.symmetry);
    EXPECT_NEAR(TotalArea(), c.area, 1e-9 * a);
    EXPECT_TRUE(AllOnSide(Areas()[0], c.side0axis, c.side0sign));
    for (CTvlMSect* s : Areas()) EXPECT_TRUE(s->IsValid());
  }
}

TEST_F(MassiveBuildTest, OneSectionTubeHoldsAVoidHole) {
  CStSectInput in = Shs100x5();
  ASSERT_NE(BuildStandardSection(*view, in), nullptr);
  ASSERT_EQ(Areas().size(), 1u);
  CTvlMSect* s = Areas()[0];
  ASSERT_EQ(s->GetInnerCount(), 1);
  auto* hole = static_cast<CTvlMSect*>(s->GetInnerSects()->GetHead());
  EXPECT_EQ(hole->GetMaterial(), Material(*doc, "VOID"));
  const int k = 4;
  const double a = 100.0 * 100.0 - 90.0 * 90.0 - 4 * CornerCut(7.5, k) + 4 * CornerCut(5.0, k);
  EXPECT_NEAR(s->SumArea(), a, 1e-9 * a);
  // EN 10210-2 gives A = 18.73 cm^2 (exact arcs).
  EXPECT_NEAR(s->SumArea(), 1873.2, 0.005 * 1873.2);
  EXPECT_EQ(Comp()->m_nSymmetry, 1);
}

TEST_F(MassiveBuildTest, AngleHasItsHeelAtTheOriginWhateverTheModel) {
  const int k = 4;
  // L 50x5: two legs of 50 x 5 overlapping in 5 x 5; the root corner adds, the two toes take off.
  const double a = 5.0 * (50.0 + 50.0 - 5.0) + CornerCut(7.0, k) - 2 * CornerCut(3.5, k);
  for (int model : {0, 1, 2}) {
    SCOPED_TRACE(model);
    TearDown();
    SetUp();
    CStSectInput in = L50x5();
    in.m_nModel = model;
    in.m_nMadeOf = 0;
    ASSERT_NE(BuildStandardSection(*view, in), nullptr);
    ASSERT_EQ(Names(), std::vector<std::string>{"L50x5"});
    EXPECT_EQ(Comp()->m_nSymmetry, 1);
    EXPECT_NEAR(TotalArea(), a, 1e-9 * a);
    // EN 10056-1: A = 4.80 cm^2.
    EXPECT_NEAR(TotalArea(), 480.0, 0.005 * 480.0);
    double maxY = 0, maxZ = 0, minY = 0, minZ = 0;
    Areas()[0]->GetMaxMin(maxY, maxZ, minY, minZ);
    EXPECT_DOUBLE_EQ(minY, 0.0);
    EXPECT_DOUBLE_EQ(minZ, 0.0);
    EXPECT_DOUBLE_EQ(maxY, 50.0);
    EXPECT_DOUBLE_EQ(maxZ, 50.0);
    EXPECT_NE(NodeAt(Areas()[0], 0, 0), nullptr);
  }
}

TEST_F(MassiveBuildTest, ChannelQuarterIsBuiltAsFullAndHalfLiesOnItsBack) {
  CStSectInput in;  // EN 10365 UPE-like channel with square corners: b 60, h 120, s 6, t 9
  in.m_nFamily = 5;
  in.m_dB = 60.0;
  in.m_dH = 120.0;
  in.m_dS = 6.0;
  in.m_dT = 9.0;
  in.m_strFamilyPrefix = "USP";
  in.m_strEntryName = "120";
  in.m_nFilletDiv = 0;
  in.m_nFilletDiv2 = 0;
  const double a = 2 * 60.0 * 9.0 + (120.0 - 18.0) * 6.0;
  for (int model : {0, 2}) {
    TearDown();
    SetUp();
    in.m_nModel = model;
    in.m_nMadeOf = 0;
    ASSERT_NE(BuildStandardSection(*view, in), nullptr);
    EXPECT_EQ(Names(), (std::vector<std::string>{"USP120", "USP1202ndQuadrant"}));
    EXPECT_NEAR(TotalArea(), a, 1e-9 * a);
    EXPECT_EQ(Comp()->m_nSymmetry, 1);
    EXPECT_TRUE(AllOnSide(Areas()[0], 0, 1) && AllOnSide(Areas()[0], 1, 1));
  }
  TearDown();
  SetUp();
  in.m_nModel = 1;
  ASSERT_NE(BuildStandardSection(*view, in), nullptr);
  EXPECT_EQ(Comp()->m_nSymmetry, 2);
  EXPECT_NEAR(TotalArea(), a / 2, 1e-9 * a);
  double maxY = 0, maxZ = 0, minY = 0, minZ = 0;
  Comp()->GetMaxMinCoord(maxY, maxZ, minY, minZ);
  EXPECT_NEAR(minY, 0.0, 1e-12);
  EXPECT_NEAR(maxY, 60.0, 1e-12);  // h / 2
  EXPECT_NEAR(minZ, 0.0, 1e-12);
  EXPECT_NEAR(maxZ, 60.0, 1e-12);  // b
}

TEST_F(MassiveBuildTest, ImpossibleDimensionsBuildNothing) {
  CStSectInput in = Ipe200();
  in.m_dT = 100.0;  // flanges that fill the height
  EXPECT_EQ(BuildStandardSection(*view, in), nullptr);
  in = Shs100x5();
  in.m_dT = 60.0;  // a wall that leaves no inside
  EXPECT_EQ(BuildStandardSection(*view, in), nullptr);
  in.m_nFamily = 42;
  EXPECT_EQ(BuildStandardSection(*view, in), nullptr);
  EXPECT_EQ(Comp()->GetCount(), 0);
}

TEST_F(MassiveBuildTest, EveryFamilyHasItsBuilder) {
  // One set of sizes that every builder takes: b 100, h 200, s 6, t 10, r 10, r2 5, square
  // corners. Areas: I 2 b t + (h - 2t) s; tube b h - (b - 2t)(h - 2t); channel 2 b t + (h - 2t) s;
  // angle t (b + h - t).
  const double iArea = 2 * 100 * 10 + 180 * 6, tube = 100 * 200 - 80 * 180, angle = 10 * (100 + 200 - 10);
  const struct {
    int family;
    double area;
    int inner;
  } cases[] = {{0, iArea, 0}, {1, iArea, 0}, {2, iArea, 0}, {8, iArea, 0}, {3, tube, 1},   {4, tube, 1},  {9, tube, 1},
               {10, tube, 1}, {5, iArea, 0}, {6, angle, 0}, {7, angle, 0}, {11, angle, 0}, {12, angle, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.family);
    TearDown();
    SetUp();
    CStSectInput in;
    in.m_nFamily = c.family;
    in.m_dB = 100;
    in.m_dH = 200;
    in.m_dS = 6;
    in.m_dT = 10;
    in.m_dR = 10;
    in.m_dR2 = 5;
    in.m_nFilletDiv = 0;
    in.m_nFilletDiv2 = 0;
    ASSERT_NE(BuildStandardSection(*view, in), nullptr);
    ASSERT_EQ(Areas().size(), 1u);
    EXPECT_EQ(Areas()[0]->GetInnerCount(), c.inner);
    EXPECT_NEAR(TotalArea(), c.area, 1e-9 * c.area);
  }
}

// The second moment about the centre's horizontal axis of the corner piece that rounding the
// corner (a, a) of a square with radius r takes off: the r x r square at the corner minus the
// quarter disc about (a - r, a - r).
double CornerMoment(double a, double r) {
  const double c = a - r;
  const double square = r * (a * a * a - c * c * c) / 3.0;
  const double disc = c * c * kPi * r * r / 4.0 + 2.0 * c * r * r * r / 3.0 + kPi * r * r * r * r / 16.0;
  return square - disc;
}

TEST_F(MassiveBuildTest, BuiltSectionsCalculateToTheirSectionValues) {
  // IPE 200 after EN 10365: A = 28.48 cm^2, I_y = 1943 cm^4, I_z = 142.4 cm^4 (exact arcs;
  // the four-chord fillets add about 0.4 %). SHS 100x100x5 with r = 7.5, r2 = 5: the tube's
  // closed form with its rounded corners taken off and given back.
  const double shsA = 100.0 * 100.0 - 90.0 * 90.0 - 4 * (1 - kPi / 4) * (7.5 * 7.5 - 5.0 * 5.0);
  const double shsI =
      (std::pow(100.0, 4) - std::pow(90.0, 4)) / 12.0 - 4 * CornerMoment(50, 7.5) + 4 * CornerMoment(45, 5);
  struct Case {
    const char* what;
    CStSectInput in;
    int model, madeOf;
    double area, iy, iz;
  } cases[] = {
      {"IPE full, one area", Ipe200(), 2, 3, 2848.4, 1943e4, 142.4e4},
      {"IPE full, four areas", Ipe200(), 2, 0, 2848.4, 1943e4, 142.4e4},
      {"IPE quarter", Ipe200(), 0, 3, 2848.4, 1943e4, 142.4e4},
      {"IPE half, turned on its side", Ipe200(), 1, 3, 2848.4, 142.4e4, 1943e4},
      {"SHS full, one area with its hole", Shs100x5(), 2, 3, shsA, shsI, shsI},
      {"SHS full, two areas", Shs100x5(), 2, 1, shsA, shsI, shsI},
      {"SHS half", Shs100x5(), 1, 0, shsA, shsI, shsI},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    CStSectInput in = c.in;
    in.m_nModel = c.model;
    in.m_nMadeOf = c.madeOf;
    ASSERT_NE(BuildStandardSection(*view, in), nullptr);
    doc->SetModifiedFlag(TRUE);
    doc->OnCalculate();
    ASSERT_EQ(doc->m_nCalcState, 1) << (frame.log.errorLines.empty() ? "" : frame.log.errorLines[0]);
    EXPECT_NEAR(Comp()->GetParam(0), c.area, 0.005 * c.area);
    EXPECT_NEAR(Comp()->GetParam(18), c.iy, 0.01 * c.iy);
    EXPECT_NEAR(Comp()->GetParam(19), c.iz, 0.01 * c.iz);
  }
}

// ---- thin-walled ----

class ThinBuildTest : public viewtest::ViewTest {
 protected:
  static CStSectInput Input(int family) {
    CStSectInput in;
    in.m_nFamily = family;
    in.m_dB = 100;
    in.m_dH = 200;
    in.m_dS = 6;
    in.m_dT = 10;
    in.m_nFilletDiv = 0;
    return in;
  }
  CThWSeg* SegBetween(double y1, double z1, double y2, double z2) const {
    for (CThWSeg* s : Segs()) {
      const CSNode *a = s->GetNode1(), *b = s->GetNode2();
      auto at = [](const CSNode* n, double y, double z) { return std::hypot(n->x - y, n->y - z) < 1e-9; };
      if ((at(a, y1, z1) && at(b, y2, z2)) || (at(a, y2, z2) && at(b, y1, z1))) return s;
    }
    return nullptr;
  }
  double TotalLength() const {
    double sum = 0.0;
    for (CThWSeg* s : Segs()) sum += s->GetLength();
    return sum;
  }
};

TEST_F(ThinBuildTest, OpenSectionsRunAlongTheirCentreLines) {
  struct Seg {
    double y1, z1, y2, z2, width;
  };
  struct Case {
    const char* what;
    CStSectInput in;
    std::vector<Seg> segs;
  };
  CStSectInput usp;
  usp.m_nFamily = 5;
  usp.m_dB = 60.0;
  usp.m_dH = 120.0;
  usp.m_dS = 6.0;
  usp.m_dT = 9.0;
  const Case cases[] = {
      {"IPE 200: flanges at (h - t) / 2 = 95.75",
       Ipe200(),
       {{-50, 95.75, 0, 95.75, 8.5},
        {0, 95.75, 50, 95.75, 8.5},
        {-50, -95.75, 0, -95.75, 8.5},
        {0, -95.75, 50, -95.75, 8.5},
        {0, 95.75, 0, -95.75, 5.6}}},
      {"USP: flanges to b - s/2 = 57", usp, {{57, -55.5, 0, -55.5, 9}, {0, -55.5, 0, 55.5, 6}, {0, 55.5, 57, 55.5, 9}}},
      {"L 50x5: legs to 47.5", L50x5(), {{47.5, 0, 0, 0, 5}, {0, 0, 0, 47.5, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    CTvlThSect* s = BuildStandardSection(*view, c.in);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Sections(), 1);
    EXPECT_EQ(Segs().size(), c.segs.size());
    for (const Seg& e : c.segs) {
      CThWSeg* seg = SegBetween(e.y1, e.z1, e.y2, e.z2);
      ASSERT_NE(seg, nullptr) << e.y1 << "," << e.z1 << " - " << e.y2 << "," << e.z2;
      EXPECT_DOUBLE_EQ(seg->GetHeight(), e.width);
      EXPECT_EQ(seg->GetMaterial(), vhost.material);
    }
    EXPECT_EQ(s->GetName().str(), (c.in.m_strFamilyPrefix + c.in.m_strEntryName).str());
  }
}

TEST_F(ThinBuildTest, EveryFamilyHasItsCentreLineModel) {
  // b 100, h 200, s 6, t 10, sharp corners: the segment count and the sum of length x width.
  const double iSum = 2 * 100 * 10 + 190 * 6, tubeSum = 2 * (90 + 190) * 10.0;
  const double uSum = 2 * (100 - 3) * 10 + 190 * 6, lSum = (100 - 5 + 200 - 5) * 10.0;
  const struct {
    int family;
    size_t segments;
    double sum;
  } cases[] = {{0, 5, iSum},    {1, 5, iSum},    {2, 5, iSum},     {8, 5, iSum}, {3, 4, tubeSum},
               {4, 4, tubeSum}, {9, 4, tubeSum}, {10, 4, tubeSum}, {5, 3, uSum}, {6, 2, lSum},
               {7, 2, lSum},    {11, 2, lSum},   {12, 2, lSum}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.family);
    TearDown();
    SetUp();
    CStSectInput in = Input(c.family);
    ASSERT_NE(BuildStandardSection(*view, in), nullptr);
    EXPECT_EQ(Segs().size(), c.segments);
    double sum = 0.0;
    for (CThWSeg* seg : Segs()) sum += seg->GetLength() * seg->GetHeight();
    EXPECT_NEAR(sum, c.sum, 1e-9 * c.sum);
  }
}

TEST_F(ThinBuildTest, HollowSectionIsOneCellWithFilletsOfTheMeanRadius) {
  CTvlThSect* s = BuildStandardSection(*view, Shs100x5());
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(Sections(), 1);
  const double R = 6.25, half = 47.5;  // (7.5 + 5) / 2; the 95 x 95 centre-line square
  // Four straight sides of 95 - 2R and four quarter arcs of 4 chords of 2 R sin(pi/16).
  EXPECT_EQ(Segs().size(), 4u + 4u * 4u);
  EXPECT_NEAR(TotalLength(), 4 * (95.0 - 2 * R) + 16 * 2 * R * std::sin(kPi / 16), 1e-9);
  for (CThWSeg* seg : Segs()) EXPECT_DOUBLE_EQ(seg->GetHeight(), 5.0);
  // One closed cell: every node meets two segments; every node lies on the square's sides or
  // on an arc of radius R about a corner's centre (+-(47.5 - R), +-(47.5 - R)).
  for (POSITION pos = s->GetHeadPosition(); pos;) {
    auto* n = static_cast<CSNode*>(s->CObList::GetNext(pos));
    EXPECT_EQ(n->GetEdgeList()->GetCount(), 2);
    const double cy = std::copysign(half - R, n->x), cz = std::copysign(half - R, n->y);
    const bool onSide = std::fabs(std::fabs(n->x) - half) < 1e-9 || std::fabs(std::fabs(n->y) - half) < 1e-9;
    const bool onArc = std::fabs(std::hypot(n->x - cy, n->y - cz) - R) < 1e-9;
    EXPECT_TRUE(onSide || onArc) << n->x << ", " << n->y;
    EXPECT_LE(std::fabs(n->x), half + 1e-9);
    EXPECT_LE(std::fabs(n->y), half + 1e-9);
  }
  CObList* cells = s->Find2DCells(false);
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->GetCount(), 1);
  while (!cells->IsEmpty()) delete static_cast<CObList*>(cells->RemoveHead());
  delete cells;
}

TEST_F(ThinBuildTest, HollowCornersStaySharpWithoutDivisionsOrRadius) {
  for (auto [k, r, r2] : {std::tuple{0, 7.5, 5.0}, std::tuple{4, 0.0, 0.0}}) {
    SCOPED_TRACE(k);
    TearDown();
    SetUp();
    CStSectInput in = Shs100x5();
    in.m_nFilletDiv = k;
    in.m_dR = r;
    in.m_dR2 = r2;
    ASSERT_NE(BuildStandardSection(*view, in), nullptr);
    EXPECT_EQ(Segs().size(), 4u);
    EXPECT_NE(SegBetween(-47.5, 47.5, 47.5, 47.5), nullptr);
    EXPECT_NEAR(TotalLength(), 4 * 95.0, 1e-9);
  }
}

}  // namespace

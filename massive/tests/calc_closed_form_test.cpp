// End to end: sections built, meshed, calculated and read through GetParam, against closed
// forms and published values.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "calc_fixture.h"

namespace {

// Builds a massive from one or two sections, has Run mesh and calculate it, and compares what
// GetParam returns with formulas or table values. Areas, centroids and second moments of the
// straight-sided shapes are held to about 1e-9, because their integrals do not depend on the mesh.
// Torsion and shear values come from the finite element solution and get 2e-3 to 5e-3. Tests with
// several cases put a new massive in comp each time, so results must be read before the next one
// is built.
constexpr double kPi = std::numbers::pi;

// Catalogue indices of GetParam.
enum Param : unsigned {
  kArea = 0,
  kIy = 4,
  kIz = 5,
  kIt = 6,
  kKappaY = 9,
  kKappaZ = 10,
  kCogY = 13,
  kCogZ = 14,
  // The Ref moments keep the directions of the input axes, through the centroid, while kIy and kIz
  // are principal values with the larger first. For the 100 x 50 rectangle kIyRef is about 1.04e6,
  // but kIy is about 4.17e6, the value of kIzRef.
  kIyRef = 18,
  kIzRef = 19,
  kIyzRef = 20,
  kEA = 21,
  kEIyRef = 24,
  kEIzRef = 25,
};

}  // namespace

class ClosedFormTest : public CalcTest {};

TEST_F(ClosedFormTest, RectangleTorsionSeriesAndShearCoefficient) {
  // Timoshenko and Goodier's series for J; Cowper's kappa = (12 + 11 nu) / (10 (1 + nu)).
  struct Case {
    double a, b;
  } cases[] = {{100.0, 50.0}, {60.0, 60.0}, {30.0, 90.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " x " << c.b);
    comp = std::make_unique<CTvlMassive>();
    // The new massive replaces the one from the fixture, so steel has to be added again before a
    // section uses it.
    comp->AddMaterial(steel);
    comp->AddTail(CTvlMSect::CreateRect(c.a, c.b, steel));
    ASSERT_TRUE(Run()) << Errors().GetString();
    const double nu = steel->GetNu(), area = c.a * c.b;
    const double iy = c.a * c.b * c.b * c.b / 12, iz = c.b * c.a * c.a * c.a / 12;
    EXPECT_NEAR(comp->GetParam(kArea), area, 1e-9 * area);
    EXPECT_NEAR(comp->GetParam(kIyRef), iy, 1e-9 * iy);
    EXPECT_NEAR(comp->GetParam(kIzRef), iz, 1e-9 * iz);
    EXPECT_NEAR(comp->GetParam(kIy), std::max(iy, iz), 1e-9 * iz);  // principal: the larger
    EXPECT_NEAR(comp->GetParam(kCogY), 0.0, 1e-9);
    const double J = RectangleTorsion(c.a, c.b);
    EXPECT_NEAR(comp->GetParam(kIt), J, 2e-3 * J);
    // This kappa is above 1, the reciprocal of the usual reduction factor: nu = 0.3 gives 15.3 /
    // 13 = 1.177. It does not depend on the side ratio, so both directions share one expected
    // value in all three cases.
    const double kappa = (12 + 11 * nu) / (10 * (1 + nu));
    EXPECT_NEAR(comp->GetParam(kKappaY), kappa, 2e-3 * kappa);
    EXPECT_NEAR(comp->GetParam(kKappaZ), kappa, 2e-3 * kappa);
  }
}

TEST_F(ClosedFormTest, CirclePolygonApproachesTheCircle) {
  // J -> pi R^4 / 2 and kappa -> (7 + 6 nu) / (6 (1 + nu)) as the polygon gets finer.
  const double R = 50.0, nu = steel->GetNu();
  const double J = kPi * R * R * R * R / 2, kappa = (7 + 6 * nu) / (6 * (1 + nu));
  // Errors are relative, so the first polygon only has to be less than 100 % off; after that each
  // finer one must beat the one before. The absolute limits apply to 128 sides alone.
  double previous = 1.0;
  for (int n : {16, 32, 128}) {
    SCOPED_TRACE(n);
    comp = std::make_unique<CTvlMassive>();
    comp->AddMaterial(steel);
    comp->AddTail(RegularPolygon(n, R, steel));
    ASSERT_TRUE(Run()) << Errors().GetString();
    const double err = std::fabs(comp->GetParam(kIt) - J) / J;
    EXPECT_LT(err, previous);
    previous = err;
    if (n == 128) {
      EXPECT_LT(err, 2e-3);
      EXPECT_NEAR(comp->GetParam(kKappaY), kappa, 2e-3 * kappa);
      EXPECT_NEAR(comp->GetParam(kKappaZ), kappa, 2e-3 * kappa);
    }
  }
}

TEST_F(ClosedFormTest, EquilateralTriangleTorsion) {
  // J = sqrt(3) a^4 / 80 (Saint-Venant's exact solution).
  const double a = 60.0, h = a * std::sqrt(3.0) / 2;
  comp->AddTail(new CTvlMSect(new CSNode(0, 0, 0), new CSNode(a, 0, 0), new CSNode(a / 2, h, 0), steel));
  ASSERT_TRUE(Run()) << Errors().GetString();
  // For a = 60 this is about 280592. The centroid checked below is at (30, 17.32), as the base
  // lies on z = 0.
  const double J = std::sqrt(3.0) * a * a * a * a / 80;
  EXPECT_NEAR(comp->GetParam(kIt), J, 3e-3 * J);
  EXPECT_NEAR(comp->GetParam(kCogY), a / 2, 1e-9 * a);
  EXPECT_NEAR(comp->GetParam(kCogZ), h / 3, 1e-9 * a);
}

TEST_F(ClosedFormTest, RightTriangleCentroidAndSecondMoments) {
  const double a = 90.0, b = 60.0;
  CTvlMSect* s = CTvlMSect::CreateTriang(a, b, steel);
  const PolygonMoments m = Moments(*s);
  comp->AddTail(s);
  ASSERT_TRUE(Run()) << Errors().GetString();
  // Legs a and b: centroid (a/6, 0) for the creator's placement; I about the centroid a b^3/36,
  // b a^3/36 and the product from the polygon formulas.
  EXPECT_NEAR(comp->GetParam(kCogY), a / 6, 1e-9 * a);
  EXPECT_NEAR(comp->GetParam(kCogZ), 0.0, 1e-9 * a);
  const double iy = a * b * b * b / 36, iz = b * a * a * a / 36;
  // The product from Moments refers to the origin; taking off area * cy * cz moves it to the
  // centroid, where kIyzRef is measured.
  const double iyz = m.iyz - m.area * m.cy * m.cz;
  EXPECT_NEAR(comp->GetParam(kIyRef), iy, 1e-9 * iz);
  EXPECT_NEAR(comp->GetParam(kIzRef), iz, 1e-9 * iz);
  // Only the size is compared, which leaves the sign convention of the product open. The next
  // check holds the polygon helper itself to the closed form, 405000 for legs of 90 and 60.
  EXPECT_NEAR(std::fabs(comp->GetParam(kIyzRef)), std::fabs(iyz), 1e-9 * iz);
  EXPECT_NEAR(std::fabs(iyz), a * a * b * b / 72, 1e-9 * iz);
}

TEST_F(ClosedFormTest, TwoMaterialRectangleIsEWeighted) {
  // Steel 100 x 20 below, aluminium 100 x 30 on top, sharing their common edge.
  CMaterial* alu = NewMaterial("Alu", 70000.0, 0.33);
  CSNode* a = new CSNode(0, 0, 0);
  CSNode* b = new CSNode(100, 0, 0);
  CSNode* c = new CSNode(100, 20, 0);
  CSNode* d = new CSNode(0, 20, 0);
  comp->AddTail(new CTvlMSect(a, b, c, d, steel));
  // The second quad takes the same node objects d and c, not new ones at equal coordinates; that
  // is what joins the two materials along the edge.
  comp->AddTail(new CTvlMSect(d, c, new CSNode(100, 50, 0), new CSNode(0, 50, 0), alu));
  ASSERT_TRUE(Run()) << Errors().GetString();
  const double Es = steel->GetModOfElast(), Ea = alu->GetModOfElast();
  const double As = 2000, Aa = 3000;
  const double ea = Es * As + Ea * Aa;
  // With a modulus ratio of 3 this gives 165000 / 9000 = 18.33, whereas the unweighted centroid
  // would be at 25. The two strips then need parallel-axis terms in eiy, but none in eiz, because
  // both are centred on y = 50.
  const double zc = (Es * As * 10 + Ea * Aa * 35) / ea;
  const double eiy = Es * (100 * 20 * 20 * 20 / 12.0 + As * (10 - zc) * (10 - zc)) +
                     Ea * (100 * 30 * 30 * 30 / 12.0 + Aa * (35 - zc) * (35 - zc));
  const double eiz = (Es * 20 + Ea * 30) * 100 * 100 * 100 / 12.0;
  EXPECT_NEAR(comp->GetParam(kEA), ea, 1e-9 * ea);
  EXPECT_NEAR(comp->GetParam(kCogY), 50.0, 1e-9 * 50);
  EXPECT_NEAR(comp->GetParam(kCogZ), zc, 1e-9 * 50);
  EXPECT_NEAR(comp->GetParam(kEIyRef), eiy, 1e-9 * eiz);
  EXPECT_NEAR(comp->GetParam(kEIzRef), eiz, 1e-9 * eiz);
  EXPECT_NEAR(comp->GetParam(kArea), As + Aa, 1e-9 * (As + Aa));
}

TEST_F(ClosedFormTest, RolledIpe200AgainstTheTables) {
  // IPE 200 (h 200, b 100, tw 5.6, tf 8.5, r 12): A 28.48 cm2, I_y 1943 cm4, I_z 142.4 cm4,
  // I_t 6.85 cm4 (EN 10365 tables) within 1 %.
  comp->AddTail(CTvlMSect::CreateIPE(200.0, 100.0, 5.6, 8.5, 12.0, steel, 8));
  ASSERT_TRUE(Run()) << Errors().GetString();
  // Dimensions go in as millimetres and the tables use centimetres: 1e2 converts areas, 1e4 second
  // moments and the torsion constant.
  EXPECT_NEAR(comp->GetParam(kArea) / 1e2, 28.48, 0.01 * 28.48);
  EXPECT_NEAR(comp->GetParam(kIy) / 1e4, 1943.0, 0.01 * 1943.0);
  EXPECT_NEAR(comp->GetParam(kIz) / 1e4, 142.4, 0.01 * 142.4);
  EXPECT_NEAR(comp->GetParam(kIt) / 1e4, 6.85, 0.01 * 6.85);
}

TEST_F(ClosedFormTest, HalfAndQuarterModelsAgreeWithTheFullModel) {
  // An IPE 200 whole and as its quarter (symmetry 4); a 100 x 60 trapezoid-topped plate whole
  // and as its right half (symmetry 2); each part also moved off the axes (the calculation
  // moves it onto them and the results back).
  struct Result {
    double area, iy, iz, it, ky, kz, cy, cz;
  };
  // The values are copied into a Result because the next call replaces comp. A failed Run is
  // reported with EXPECT_TRUE, as ASSERT_TRUE returns without a value and cannot be used in a
  // lambda that returns one.
  auto run = [&](CTvlMSect* s, int symmetry, double dy, double dz) {
    comp = std::make_unique<CTvlMassive>();
    comp->AddMaterial(steel);
    comp->m_nSymmetry = symmetry;
    s->Translate(dy, dz, 0.0);
    comp->AddTail(s);
    EXPECT_TRUE(Run()) << Errors().GetString();
    return Result{comp->GetParam(kArea),   comp->GetParam(kIy),     comp->GetParam(kIz),   comp->GetParam(kIt),
                  comp->GetParam(kKappaY), comp->GetParam(kKappaZ), comp->GetParam(kCogY), comp->GetParam(kCogZ)};
  };
  auto agree = [](const Result& part, const Result& full, double dy, double cz) {
    EXPECT_NEAR(part.area, full.area, 1e-9 * full.area);
    EXPECT_NEAR(part.iy, full.iy, 1e-9 * full.iy);
    // The slack is scaled by the larger iy, since iz can be much smaller: for the IPE it is about
    // a fourteenth of it.
    EXPECT_NEAR(part.iz, full.iz, 1e-9 * full.iy);
    EXPECT_NEAR(part.it, full.it, 5e-3 * full.it);
    EXPECT_NEAR(part.ky, full.ky, 5e-3 * full.ky);
    EXPECT_NEAR(part.kz, full.kz, 5e-3 * full.kz);
    EXPECT_NEAR(part.cy, dy, 1e-9 * 100);
    EXPECT_NEAR(part.cz, cz, 1e-9 * 100);
  };
  const Result ipe = run(CTvlMSect::CreateIPE(200.0, 100.0, 5.6, 8.5, 12.0, steel, 8), 1, 0, 0);
  for (auto [dy, dz] : {std::pair{0.0, 0.0}, std::pair{40.0, 25.0}}) {
    SCOPED_TRACE(testing::Message() << "quarter moved " << dy << ", " << dz);
    // The angle takes the dimensions of the whole IPE and stands for one quarter, yet the results
    // must be those of the full section. Both symmetry axes move with the part, so the centroid is
    // expected exactly at (dy, dz).
    agree(run(CTvlMSect::CreateAngle(200.0, 100.0, 5.6, 8.5, 12.0, steel, 8, 0.0, 0), 4, dy, dz), ipe, dy, dz);
  }
  const Result plate = run(Polygon({{-50, 0}, {50, 0}, {50, 40}, {0, 60}, {-50, 40}}, steel), 1, 0, 0);
  for (double dy : {0.0, 30.0}) {
    SCOPED_TRACE(testing::Message() << "half moved " << dy);
    // One symmetry axis fixes only the y of the centroid; its z, 25.33 by hand, is taken from the
    // full plate.
    agree(run(Polygon({{0, 0}, {50, 0}, {50, 40}, {0, 60}}, steel), 2, dy, 0.0), plate, dy, plate.cz);
  }
}

TEST_F(ClosedFormTest, RefineCalcMovesTheTorsionConstantTowardsTheExactValue) {
  const double a = 100.0, b = 20.0;
  comp->m_bAutoMeshSize = false;
  comp->m_nEdgeDivisions = 4;
  // The extra node at a / 2 lies on the straight top side, so the shape and its exact J are still
  // those of the rectangle.
  comp->AddTail(Polygon({{0, 0}, {a, 0}, {a, b}, {a / 2, b}, {0, b}}, steel));
  ASSERT_TRUE(Run()) << Errors().GetString();
  const double J = RectangleTorsion(a, b);
  double err = std::fabs(comp->GetParam(kIt) - J);
  for (int level = 0; level < 2; ++level) {
    const int elems = comp->m_nElems;
    // The counters are read before refining and must be unchanged after it, although every element
    // is split into four.
    const ULONG graphs = CGraph::lIDGraph, nodes = CSNode::lIDnode, edges = CEdge::lIDedge;
    ASSERT_TRUE(comp->RefineCalc(&messages, &errors));
    EXPECT_EQ(comp->m_nElems, 4 * elems);
    EXPECT_EQ(CGraph::lIDGraph, graphs);
    EXPECT_EQ(CSNode::lIDnode, nodes);
    EXPECT_EQ(CEdge::lIDedge, edges);
    EXPECT_FALSE(comp->IsBusy());
    // The refined mesh needs its own calculation before GetParam is compared again; the error must
    // then fall at both levels, by which time there are 16 times the first elements.
    ASSERT_TRUE(comp->Calculate(&messages, &errors)) << Errors().GetString();
    const double now = std::fabs(comp->GetParam(kIt) - J);
    EXPECT_LT(now, err);
    err = now;
  }
  EXPECT_LT(err / J, 2e-3);
}

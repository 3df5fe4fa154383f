// Stress arithmetic of one thin-walled element: block cleaning, the spread over the stress
// points, the end/extreme record and the running extremes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "thinwall/calc/segstress.h"

namespace {

using namespace tvlthin;

// A block whose column c holds {s0, s1, s2} at the three stations, all else 0.
struct Block {
  double v[kStressBlockSize] = {};
  Block& col(int c, double s0, double s1, double s2) {
    v[BlockAt(0, c)] = s0;
    v[BlockAt(1, c)] = s1;
    v[BlockAt(2, c)] = s2;
    return *this;
  }
};

const double kUnitForces[8] = {1, 1, 1, 1, 1, 1, 1, 1};

TEST(CalcSegStress, CleaningDropsValuesAtOrBelowAThousandthOfTheColumn) {
  struct Case {
    double in[3];
    double out[3];
  };
  const Case cases[] = {
      {{0.0005, 1.0, -0.2}, {0.0, 1.0, -0.2}},     // 0.0005 * 1000 = 0.5 <= 1
      {{0.125, 125.0, 0.0}, {0.0, 125.0, 0.0}},    // exactly a thousandth vanishes
      {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},          // all zero stays
      {{-3.0, 0.0031, 2.0}, {-3.0, 0.0031, 2.0}},  // just above a thousandth stays
  };
  for (const Case& k : cases) {
    for (int c : {0, 5, 8}) {  // the rule holds in every column, the ordinate too
      Block b;
      b.col(c, k.in[0], k.in[1], k.in[2]).col((c + 1) % 9, 1000.0, 1000.0, 1000.0);
      CleanStressBlock(b.v);
      for (int s = 0; s < 3; ++s) EXPECT_EQ(b.v[BlockAt(s, c)], k.out[s]) << "column " << c << " station " << s;
      EXPECT_EQ(b.v[BlockAt(0, (c + 1) % 9)], 1000.0);  // columns are cleaned on their own
    }
  }
}

TEST(CalcSegStress, MatrixSpreadsConstantLinearAndQuadraticColumns) {
  // n = 10 over L = 90: points at x = 0, 10, ..., 90.
  Block b;
  b.col(0, 2.0, 7.0, 9.0)      // constant: start value
      .col(6, -4.0, 0.0, 0.0)  // constant (open-wall shear)
      .col(1, 1.0, 5.0, 10.0)  // linear from start to end, the middle ignored
      .col(8, -90.0, 0.0, 90.0)
      .col(5, 0.0, 1.0, 0.0);  // parabola 4 x (90 - x) / 8100
  CMatrix mat;
  BuildStressMatrix(b.v, 90.0, 10, mat);
  ASSERT_EQ(mat.GetRows(), 10);
  ASSERT_EQ(mat.GetCols(), 9);
  for (int i = 0; i < 10; ++i) {
    const double x = 10.0 * i;
    EXPECT_EQ(mat(i, 0), 2.0);
    EXPECT_EQ(mat(i, 6), -4.0);
    EXPECT_NEAR(mat(i, 1), 1.0 + 9.0 * x / 90.0, 1e-12);
    EXPECT_NEAR(mat(i, 8), -90.0 + 2.0 * x, 1e-12);
    if (i < 9) {
      EXPECT_NEAR(mat(i, 5), 4.0 * x * (90.0 - x) / 8100.0, 1e-12) << x;
    }
  }
  EXPECT_EQ(mat(9, 5), 0.0);  // the end station exactly
  EXPECT_EQ(mat(9, 1), 10.0);
}

TEST(CalcSegStress, DiagramPointsLieOnTheWallFacesLeftOfTheDirection) {
  // Wall from (0, 0) to (30, 0), thickness 4: left face at y = +2, right at y = -2.
  std::vector<double> pts(4 * kDiagramValues);
  BuildDiagramPoints(0.0, 0.0, 30.0, 0.0, 4.0, 4, pts.data());
  for (int i = 0; i < 4; ++i) {
    const double* p = &pts[(size_t)i * kDiagramValues];
    EXPECT_NEAR(p[0], 10.0 * i, 1e-12);
    EXPECT_NEAR(p[1], 2.0, 1e-12);
    EXPECT_NEAR(p[2], 10.0 * i, 1e-12);
    EXPECT_NEAR(p[3], -2.0, 1e-12);
    EXPECT_NEAR(p[4], 10.0 * i, 1e-12);
    EXPECT_NEAR(p[5], 0.0, 1e-12);
  }
}

TEST(CalcSegStress, ResultRecordOfQuadraticKinds) {
  // Column 4 times F_4 = 2 gives the station values; L = 60.
  const double L = 60.0;
  double forces[8] = {0, 0, 0, 0, 2.0, 0, 0, 0};
  struct Case {
    double s[3];
    double expect[4];
  };
  const Case cases[] = {
      {{0.0, 0.5, 0.0}, {0.0, 0.0, 1.0, L / 2.0}},                            // vertex inside at L/2
      {{0.0, 0.5, 1.0}, {0.0, 2.0, 0.0, -1.0}},                               // linear: no interior value
      {{0.5, 1.0, 2.0}, {1.0, 4.0, 2.0, L / 2.0}},                            // vertex at -L/4, outside: the middle
      {{0.0, 1.0, 0.5}, {0.0, 1.0, 2.0 * 49.0 / 48.0, L * 0.5 * 7.0 / 6.0}},  // vertex at 7L/12
  };
  for (const Case& k : cases) {
    Block b;
    b.col(4, k.s[0], k.s[1], k.s[2]);
    double r[4];
    ASSERT_TRUE(ResultStress(b.v, L, 4, forces, r));
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(r[i], k.expect[i], 1e-12) << i;
  }
}

TEST(CalcSegStress, ResultRecordOfLinearStVenantOrdinateAndEffectiveKinds) {
  const double L = 40.0;
  double forces[8] = {3.0, 1, 1, 1, 1, 1, 10.0, 1};
  double r[4];
  // Kinds 0 .. 3: the two ends times the force.
  Block lin;
  lin.col(0, 2.0, 2.0, 2.0);
  ASSERT_TRUE(ResultStress(lin.v, L, 0, forces, r));
  EXPECT_EQ(r[0], 6.0);
  EXPECT_EQ(r[1], 6.0);
  EXPECT_EQ(r[2], 0.0);
  EXPECT_EQ(r[3], -1.0);
  // Kind 6 on an open wall piece (surface value at the start only) and on a cell wall.
  Block open;
  open.col(6, 0.5, 0.0, 0.0);
  ASSERT_TRUE(ResultStress(open.v, L, 6, forces, r));
  EXPECT_EQ(r[0], 5.0);
  EXPECT_EQ(r[1], 5.0);
  EXPECT_EQ(r[2], 0.0);
  EXPECT_EQ(r[3], -1.0);
  Block cell;
  cell.col(6, 0.5, 0.5, 0.5);
  ASSERT_TRUE(ResultStress(cell.v, L, 6, forces, r));
  EXPECT_EQ(r[2], 5.0);
  // Kind 8: the ordinate without force.
  Block omega;
  omega.col(8, -7.0, 0.0, 7.0);
  ASSERT_TRUE(ResultStress(omega.v, L, 8, forces, r));
  EXPECT_EQ(r[0], -7.0);
  EXPECT_EQ(r[1], 7.0);
  EXPECT_EQ(r[3], -1.0);
  // Kind 11 at L/2: sigma 6, tau 5 of the cell shear: sqrt(36 + 75).
  Block both;
  both.col(0, 2.0, 2.0, 2.0).col(6, 0.5, 0.5, 0.5);
  ASSERT_TRUE(ResultStress(both.v, L, 11, forces, r));
  EXPECT_NEAR(r[2], std::sqrt(36.0 + 75.0), 1e-12);
  EXPECT_EQ(r[3], L / 2.0);
  // Kind 10 adds the St. Venant term for cell shear only.
  ASSERT_TRUE(ResultStress(both.v, L, 10, forces, r));
  EXPECT_EQ(r[0], 5.0);
  // The cell term is F_6 times column 6 at the start, at all three stations.
  Block uneven;
  uneven.col(6, 0.5, 0.5, 0.2);
  ASSERT_TRUE(ResultStress(uneven.v, L, 10, forces, r));
  EXPECT_EQ(r[0], 5.0);
  EXPECT_EQ(r[1], 5.0);
  EXPECT_EQ(r[3], -1.0);  // constant: no interior value
  Block openBoth;
  openBoth.col(6, 0.5, 0.0, 0.0);
  ASSERT_TRUE(ResultStress(openBoth.v, L, 10, forces, r));
  EXPECT_EQ(r[0], 0.0);
  // A kind out of range is refused.
  EXPECT_FALSE(ResultStress(both.v, L, 12, forces, r));
  EXPECT_FALSE(ResultStress(both.v, L, -1, forces, r));
}

TEST(CalcSegStress, CombinedKindsTakeTheParabolaRuleOnlyTheEffectiveStressItsMiddle) {
  // The resulting sigma (9) and tau (10) follow the rule of the single kinds: no interior
  // value for a straight course, the vertex when it lies inside; only the effective stress
  // (11) always reports its middle value at L/2.
  const double L = 48.0;
  double r[4];
  // Kind 9, straight: sigma = 2 + {1, 2, 3} = {3, 4, 5}.
  const double fSigma[8] = {1, 1, 0, 0, 0, 0, 0, 0};
  Block sigma;
  sigma.col(0, 2.0, 2.0, 2.0).col(1, 1.0, 2.0, 3.0);
  ASSERT_TRUE(ResultStress(sigma.v, L, 9, fSigma, r));
  EXPECT_EQ(r[0], 3.0);
  EXPECT_EQ(r[1], 5.0);
  EXPECT_EQ(r[2], 0.0);
  EXPECT_EQ(r[3], -1.0);
  // Kind 10, shear of V_y {0, 1, 0.5} times 2 = {0, 2, 1}: a = -6/L^2, b = 7/L, vertex at
  // x0 = -b/(2a) = 7L/12 with the value (a x0 + b) x0 = 49/24, not the middle value 2.
  const double fTau[8] = {0, 0, 0, 0, 2.0, 0, 0, 0};
  Block tau;
  tau.col(4, 0.0, 1.0, 0.5);
  ASSERT_TRUE(ResultStress(tau.v, L, 10, fTau, r));
  EXPECT_EQ(r[0], 0.0);
  EXPECT_EQ(r[1], 1.0);
  EXPECT_NEAR(r[2], 49.0 / 24.0, 1e-12);
  EXPECT_NEAR(r[3], 7.0 * L / 12.0, 1e-12);
  // Kind 11 of the same block: sqrt(3) |tau| at the three stations, the middle one at L/2
  // although tau peaks elsewhere.
  ASSERT_TRUE(ResultStress(tau.v, L, 11, fTau, r));
  EXPECT_NEAR(r[1], std::sqrt(3.0), 1e-12);
  EXPECT_NEAR(r[2], 2.0 * std::sqrt(3.0), 1e-12);
  EXPECT_EQ(r[3], L / 2.0);
}

TEST(CalcSegStress, ValuesAlongTheElementAndTheirScale) {
  Block b;
  b.col(8, 10.0, 15.0, 20.0).col(2, 1.0, 1.5, 2.0);
  CMatrix mat;
  BuildStressMatrix(b.v, 10.0, 3, mat);
  double forces[8] = {0, 0, 4.0, 0, 0, 0, 0, 0};
  double out[3];
  StressArrayValues(mat, b.v, forces, 0.5, 8, out);  // the ordinate: scale, no force
  EXPECT_EQ(out[0], 5.0);
  EXPECT_EQ(out[1], 7.5);
  EXPECT_EQ(out[2], 10.0);
  StressArrayValues(mat, b.v, forces, 2.0, 2, out);
  EXPECT_EQ(out[0], 8.0);
  EXPECT_EQ(out[2], 16.0);
}

TEST(CalcSegStress, RunningExtremesOfAnOpenWall) {
  // Open-wall St. Venant shear v = 2 * 3 acts with both signs; sigma from N and M_y.
  Block b;
  b.col(6, 2.0, 0.0, 0.0).col(0, 1.0, 1.0, 1.0).col(1, -1.0, 0.0, 1.0).col(8, 5.0, 0.0, -5.0);
  CMatrix mat;
  BuildStressMatrix(b.v, 20.0, 5, mat);
  double forces[8] = {1.0, 2.0, 0, 0, 0, 0, 3.0, 0};
  double mx[15] = {}, mn[15] = {};
  WidenMaxMinStress(mat, b.v, 1.5, false, forces, mx, mn);
  EXPECT_EQ(mx[6], 6.0);
  EXPECT_EQ(mn[6], -6.0);
  EXPECT_EQ(mx[1], 2.0);
  EXPECT_EQ(mn[1], -2.0);
  EXPECT_EQ(mx[8], 5.0);  // the ordinate without force
  EXPECT_EQ(mn[8], -5.0);
  EXPECT_EQ(mx[9], 3.0);  // sigma = 1 + 2 z-part from -2 to 2
  EXPECT_EQ(mn[9], -1.0);
  EXPECT_EQ(mx[10], 0.0);  // open-wall shear is no part of the resulting tau
  // Flows: everything but the ordinate times the thickness.
  double fx[15] = {}, fn[15] = {};
  WidenMaxMinStress(mat, b.v, 1.5, true, forces, fx, fn);
  EXPECT_EQ(fx[6], 9.0);
  EXPECT_EQ(fn[9], -1.5);
  EXPECT_EQ(fx[8], 5.0);
  // An unallocated matrix changes nothing.
  CMatrix none;
  double ux[15] = {}, un[15] = {};
  WidenMaxMinStress(none, b.v, 1.5, false, forces, ux, un);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(ux[k], 0.0);
}

TEST(CalcSegStress, EmptyPairsRestartFromTheNextValue) {
  // A kind whose pair stands at 0.0 and 0.0 takes the first value met, so a strictly positive
  // distribution keeps a positive minimum.
  Block b;
  b.col(0, 4.0, 4.0, 4.0);
  CMatrix mat;
  BuildStressMatrix(b.v, 10.0, 3, mat);
  double mx[15] = {}, mn[15] = {};
  WidenMaxMinStress(mat, b.v, 1.0, false, kUnitForces, mx, mn);
  EXPECT_EQ(mx[0], 4.0);
  EXPECT_EQ(mn[0], 4.0);
  EXPECT_EQ(mx[11], 4.0);
  EXPECT_EQ(mn[11], 4.0);
}

}  // namespace

// Section values of MASSIVE_TARVEL against closed-form and series results.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "massive_mesh.h"

using namespace massive_test;

namespace {

constexpr double kPi = std::numbers::pi;

// St. Venant torsion constant of an a x b rectangle (a >= b), Timoshenko & Goodier:
// J = a b^3 / 3 [1 - 192/pi^5 (b/a) sum_{n odd} tanh(n pi a / (2b)) / n^5].
double rectangle_torsion(double a, double b) {
  if (a < b) std::swap(a, b);
  double sum = 0;
  for (int n = 1; n < 200; n += 2) sum += std::tanh(n * kPi * a / (2 * b)) / std::pow(n, 5);
  return a * b * b * b / 3 * (1 - 192 / std::pow(kPi, 5) * (b / a) * sum);
}

}  // namespace

TEST(MassiveSection, RectangleTorsionSeriesAndConvergenceFromAbove) {
  // Reference values quoted with the series: square 0.1405770 a^4, 2:1 0.2286817 a b^3,
  // 3:1 0.2633169 a b^3.
  EXPECT_NEAR(rectangle_torsion(1, 1), 0.1405770, 1e-7);
  EXPECT_NEAR(rectangle_torsion(2, 1) / 2, 0.2286817, 1e-7);
  EXPECT_NEAR(rectangle_torsion(3, 1) / 3, 0.2633169, 1e-7);
  struct Case {
    double b, h;
    int ny, nz;
  };
  const Case cases[] = {{1, 1, 2, 2}, {2, 1, 4, 2}, {1, 3, 2, 6}};
  const Material steel{1.0, 0.5, 0.0, 0.0};
  for (const auto& c : cases) {
    const double exact = steel.g * rectangle_torsion(c.b, c.h);
    double previous = 1e300;
    for (int refine : {1, 2, 4}) {
      const Mesh m = rectangle(0, c.b, 0, c.h, c.ny * refine, c.nz * refine, {steel});
      const Outcome r = solve(m);
      ASSERT_EQ(r.error[0], 0);
      const double err = r.record[TVL_RES_GI_T] - exact;
      EXPECT_GE(err, 0.0) << c.b << "x" << c.h << " refine " << refine;
      EXPECT_LT(err, previous) << c.b << "x" << c.h << " refine " << refine;
      previous = err;
    }
    EXPECT_LT(previous / exact, 2e-3) << c.b << "x" << c.h;
  }
}

TEST(MassiveSection, RectangleAxialBendingAndShearCoefficients) {
  // kappa = (12 + 11 nu) / (10 (1 + nu)) (Cowper), 1.2 for nu = 0; EA = E b h,
  // EI about the centroidal axes E b h^3 / 12 and E h b^3 / 12; centroid at the middle.
  struct Case {
    double b, h, nu;
  };
  const Case cases[] = {{1, 2, 0.0}, {2, 1, 0.0}, {1, 2, 0.3}, {1, 1, 0.3}};
  for (const auto& c : cases) {
    const Material mat{210000.0, 210000.0 / (2 * (1 + c.nu)), c.nu, 7.85e-6};
    const double y0 = 10, z0 = 5;
    const Mesh m = rectangle(y0, y0 + c.b, z0, z0 + c.h, static_cast<int>(8 * c.b), static_cast<int>(8 * c.h), {mat});
    const Outcome r = solve(m);
    ASSERT_EQ(r.error[0], 0);
    const double ea = mat.e * c.b * c.h;
    const double eiy = mat.e * c.b * c.h * c.h * c.h / 12, eiz = mat.e * c.h * c.b * c.b * c.b / 12;
    EXPECT_NEAR(r.record[TVL_RES_EA], ea, 1e-12 * ea);
    EXPECT_NEAR(r.record[TVL_RES_GA], mat.g * c.b * c.h, 1e-12 * ea);
    EXPECT_NEAR(r.record[TVL_RES_MASS], mat.rho * c.b * c.h, 1e-18);
    EXPECT_NEAR(r.record[TVL_RES_WEIGHT], mat.rho * c.b * c.h * 9810.0 / 1000, 1e-15);
    EXPECT_NEAR(r.record[TVL_RES_COG_Y], y0 + c.b / 2, 1e-12);
    EXPECT_NEAR(r.record[TVL_RES_COG_Z], z0 + c.h / 2, 1e-12);
    EXPECT_NEAR(r.record[TVL_RES_EI_YREF], eiy, 1e-11 * eiy);
    EXPECT_NEAR(r.record[TVL_RES_EI_ZREF], eiz, 1e-11 * eiy);
    EXPECT_NEAR(r.record[TVL_RES_EI_YZREF], 0.0, 1e-11 * eiy);
    EXPECT_NEAR(r.record[TVL_RES_EI_Y], std::max(eiy, eiz), 1e-11 * eiy);
    EXPECT_NEAR(r.record[TVL_RES_EI_Z], std::min(eiy, eiz), 1e-11 * eiy);
    EXPECT_NEAR(r.record[TVL_RES_BETA], eiy > eiz ? 0.0 : -kPi / 2, 1e-12);  // equal values: -pi/2
    const double kappa = (12 + 11 * c.nu) / (10 * (1 + c.nu));
    EXPECT_NEAR(r.record[TVL_RES_KAPPA_Y], kappa, 3e-4 * kappa) << c.b << "x" << c.h << " nu " << c.nu;
    EXPECT_NEAR(r.record[TVL_RES_KAPPA_Z], kappa, 3e-4 * kappa) << c.b << "x" << c.h << " nu " << c.nu;
    EXPECT_NEAR(r.record[TVL_RES_GA_SY], r.record[TVL_RES_GA] / r.record[TVL_RES_KAPPA_Y], 1e-9 * ea);
    EXPECT_NEAR(r.record[TVL_RES_SHEAR_Y_REF], y0 + c.b / 2, 1e-9);
    EXPECT_NEAR(r.record[TVL_RES_SHEAR_Z_REF], z0 + c.h / 2, 1e-9);
    EXPECT_NEAR(r.record[TVL_RES_EI_OMEGA], y0 + c.b / 2, 1e-9);
    EXPECT_NEAR(r.record[TVL_RES_GI_R], z0 + c.h / 2, 1e-9);
    EXPECT_EQ(r.record[9], 0.0);
    EXPECT_EQ(r.record[24], 0.0);
  }
}

TEST(MassiveSection, PrincipalAngleOfASymmetricSectionIgnoresRounding) {
  // A rectangle's product of inertia is 0 up to rounding of either sign; the principal y-axis
  // is y' (beta = 0) for a tall rectangle and z' turned back (beta = -pi/2) for a wide one.
  struct Case {
    double b, h;
    int ny, nz;
    double y0;
  };
  const Case cases[] = {{2, 1, 8, 4, 0},  {2, 1, 16, 8, 10}, {2, 1, 6, 3, -7},
                        {4, 1, 12, 3, 3}, {1, 2, 4, 8, 0},   {1, 2, 3, 6, 5}};
  for (const auto& c : cases) {
    const Outcome r = solve(rectangle(c.y0, c.y0 + c.b, 1, 1 + c.h, c.ny, c.nz));
    ASSERT_EQ(r.error[0], 0);
    EXPECT_EQ(r.record[TVL_RES_BETA], c.b > c.h ? -kPi / 2 : 0.0) << c.b << "x" << c.h << " " << c.ny;
  }
}

TEST(MassiveSection, PolygonDiskTorsionIsPolarMoment) {
  // Regular n-gon of circumradius R: I_p = n R^4 sin(t) (2 + cos t) / 12, t = 2 pi / n; the
  // warping function of the mesh vanishes, so GI_t = G I_p exactly.
  // kappa of a circle (Cowper): (7 + 6 nu) / (6 (1 + nu)).
  struct Case {
    int n, rings;
    double nu;
  };
  const Case cases[] = {{12, 1, 0.0}, {48, 6, 0.0}, {48, 6, 0.3}};
  for (const auto& c : cases) {
    const double r = 3.0;
    const Material mat{1000.0, 1000.0 / (2 * (1 + c.nu)), c.nu, 0.0};
    const Mesh m = polygon_disk(c.n, r, c.rings, {mat});
    const Outcome run = solve(m);
    ASSERT_EQ(run.error[0], 0);
    const double t = 2 * kPi / c.n;
    const double ip = c.n * std::pow(r, 4) * std::sin(t) * (2 + std::cos(t)) / 12;
    EXPECT_NEAR(run.record[TVL_RES_GI_T], mat.g * ip, 1e-12 * mat.g * ip) << c.n;
    EXPECT_NEAR(run.record[TVL_RES_EI_Y], run.record[TVL_RES_EI_Z], 1e-12 * run.record[TVL_RES_EI_Y]);
    EXPECT_NEAR(run.record[TVL_RES_EI_Y], mat.e * ip / 2, 1e-12 * mat.e * ip);
    EXPECT_NEAR(run.record[TVL_RES_BETA], -kPi / 2, 1e-12);
    if (c.rings > 1) {
      const double kappa = (7 + 6 * c.nu) / (6 * (1 + c.nu));
      EXPECT_NEAR(run.record[TVL_RES_KAPPA_Y], kappa, 3e-4 * kappa) << c.nu;
      EXPECT_NEAR(run.record[TVL_RES_KAPPA_Z], kappa, 3e-4 * kappa) << c.nu;
    }
  }
}

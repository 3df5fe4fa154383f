// Shear centre reciprocity and half / quarter meshes of symmetric sections.
#include <gtest/gtest.h>

#include <cmath>

#include "massive_mesh.h"

using namespace massive_test;

namespace {

// Channel 6 wide (flanges to the right), 8 high (z' from -4 to 4, the mesh mirrors about z' = 0),
// walls 1 thick, web at y' in [0, 1]; cells of 0.5.
// material(i, j) gives the material of a filled cell.
Mesh channel(const std::vector<Material>& mats, const std::function<int(int, int)>& material) {
  const auto ys = divide(0, 6, 12), zs = divide(-4, 4, 16);
  return grid_mesh(
      ys, zs,
      [&](int i, int j) {
        const bool web = i < 2, flange = j < 2 || j >= 14;
        return web || flange ? material(i, j) : 0;
      },
      mats);
}

// Unequal angle: legs 6 (along y) and 4 (along z), 1 thick.
Mesh angle(const std::vector<Material>& mats) {
  return grid_mesh(
      divide(0, 6, 12), divide(0, 4, 8), [](int i, int j) { return i < 2 || j < 2 ? 1 : 0; }, mats);
}

}  // namespace

TEST(MassiveShearCentre, EstimatesAgreeForZeroPoisson) {
  // For nu = 0 the shear-stress resultant of the flexure functions and the warping function
  // give the same shear centre (reciprocity of the discrete unit problems).
  const Material a{1000.0, 500.0, 0.0, 0.0}, b{3000.0, 1500.0, 0.0, 0.0};
  struct Case {
    const char* name;
    Mesh mesh;
  };
  const Case cases[] = {
      {"channel", channel({a}, [](int, int) { return 1; })},
      {"channel, two materials", channel({a, b}, [](int i, int j) { return j >= 14 && i >= 2 ? 2 : 1; })},
      {"angle", angle({a})},
  };
  for (const auto& c : cases) {
    const Outcome r = solve(c.mesh);
    ASSERT_EQ(r.error[0], 0) << c.name;
    EXPECT_NEAR(r.record[TVL_RES_SHEAR_Y_REF], r.record[TVL_RES_EI_OMEGA], 1e-9) << c.name;
    EXPECT_NEAR(r.record[TVL_RES_SHEAR_Z_REF], r.record[TVL_RES_GI_R], 1e-9) << c.name;
  }
  // The channel's shear centre lies on its axis of symmetry, outside the web (y' < 0.5).
  const Outcome ch = solve(cases[0].mesh);
  EXPECT_NEAR(ch.record[TVL_RES_SHEAR_Z_REF], 0.0, 1e-9);
  EXPECT_LT(ch.record[TVL_RES_SHEAR_Y_REF], 0.0);
  // With Poisson's ratio the flexure functions change and the warping function does not: the
  // stress-resultant estimate (indices 3/4) moves, the warping estimate (23/24) stays.
  const Material a_nu{1000.0, 500.0, 0.3, 0.0};
  const Outcome nu = solve(channel({a_nu}, [](int, int) { return 1; }));
  ASSERT_EQ(nu.error[0], 0);
  EXPECT_NEAR(nu.record[TVL_RES_EI_OMEGA], ch.record[TVL_RES_EI_OMEGA], 1e-12);
  EXPECT_GT(std::fabs(nu.record[TVL_RES_SHEAR_Y_REF] - ch.record[TVL_RES_SHEAR_Y_REF]), 1e-4);
  // Principal coordinates of the shear centre: the reference offset rotated by beta.
  const double beta = ch.record[TVL_RES_BETA];
  const double dy = ch.record[TVL_RES_SHEAR_Y_REF] - ch.record[TVL_RES_COG_Y];
  const double dz = ch.record[TVL_RES_SHEAR_Z_REF] - ch.record[TVL_RES_COG_Z];
  EXPECT_NEAR(ch.record[TVL_RES_SHEAR_Y], dy * std::cos(beta) + dz * std::sin(beta), 1e-9);
  EXPECT_NEAR(ch.record[TVL_RES_SHEAR_Z], dz * std::cos(beta) - dy * std::sin(beta), 1e-9);
}

TEST(MassiveShearCentre, HalfAndQuarterMeshesReproduceTheFullMesh) {
  // A doubly symmetric section (rectangles in both orientations, an I-section) meshed in full,
  // as the half y' >= 0 (symmetry 2) and as the quarter y', z' >= 0 (symmetry 4); the meshes are
  // mirror images of each other, so the unit problems agree up to rounding.
  const Material steel{210000.0, 80769.2, 0.3, 7.85e-6};
  struct Case {
    const char* name;
    double b, h;
    bool i_section;
  };
  const Case cases[] = {{"tall rectangle", 2, 4, false}, {"wide rectangle", 4, 2, false}, {"I-section", 6, 8, true}};
  for (const auto& c : cases) {
    const int ny = static_cast<int>(4 * c.b), nz = static_cast<int>(4 * c.h);
    auto cell = [&](double y0, double z0) {
      return [=](int i, int j) {
        if (!c.i_section) return 1;
        const double yc = y0 + (i + 0.5) * 0.25, zc = z0 + (j + 0.5) * 0.25;
        return std::fabs(zc) > c.h / 2 - 1 || std::fabs(yc) < 0.5 ? 1 : 0;
      };
    };
    const Mesh full =
        grid_mesh(divide(-c.b / 2, c.b / 2, ny), divide(-c.h / 2, c.h / 2, nz), cell(-c.b / 2, -c.h / 2), {steel});
    const Mesh half = grid_mesh(divide(0, c.b / 2, ny / 2), divide(-c.h / 2, c.h / 2, nz), cell(0, -c.h / 2), {steel});
    const Mesh quarter = grid_mesh(divide(0, c.b / 2, ny / 2), divide(0, c.h / 2, nz / 2), cell(0, 0), {steel});
    const Outcome f = solve(full, 1);
    const Outcome h = solve(half, 2);
    const Outcome q = solve(quarter, 4);
    ASSERT_EQ(f.error[0], 0) << c.name;
    ASSERT_EQ(h.error[0], 0) << c.name;
    ASSERT_EQ(q.error[0], 0) << c.name;
    const int checked[] = {
        TVL_RES_COG_Y,   TVL_RES_COG_Z,    TVL_RES_SHEAR_Y_REF, TVL_RES_SHEAR_Z_REF, TVL_RES_SHEAR_Y, TVL_RES_SHEAR_Z,
        TVL_RES_BETA,    TVL_RES_MASS,     TVL_RES_EA,          TVL_RES_EI_Y,        TVL_RES_EI_Z,    TVL_RES_GA_SY,
        TVL_RES_GA_SZ,   TVL_RES_GI_T,     TVL_RES_GA,          TVL_RES_KAPPA_Y,     TVL_RES_KAPPA_Z, TVL_RES_EI_YREF,
        TVL_RES_EI_ZREF, TVL_RES_EI_YZREF, TVL_RES_EI_OMEGA,    TVL_RES_GI_R};
    for (int k : checked) {
      const double scale = std::max(1.0, std::fabs(f.record[k]));
      EXPECT_NEAR(h.record[k], f.record[k], 1e-9 * scale) << c.name << " half, index " << k;
      EXPECT_NEAR(q.record[k], f.record[k], 1e-9 * scale) << c.name << " quarter, index " << k;
    }
  }
}

TEST(MassiveShearCentre, HalfMeshOffTheAxisKeepsItsFirstMoment) {
  // A half mesh whose z' extent is not centred: the centroid z' is the half mesh's own first
  // moment over its own EA (here 1.5 + 3 / 2), whatever factor scales EA to the whole section.
  const Mesh half = rectangle(0, 1, 1.5, 4.5, 4, 12, {Material{1.0, 0.5, 0.0, 2e-6}});
  const Outcome h = solve(half, 2);
  ASSERT_EQ(h.error[0], 0);
  EXPECT_NEAR(h.record[TVL_RES_COG_Z], 3.0, 1e-12);
  EXPECT_NEAR(h.record[TVL_RES_COG_Y], 0.0, 0.0);
  EXPECT_NEAR(h.record[TVL_RES_EA], 2 * 1.0 * 3.0, 1e-12);  // E = 1: twice the mesh
  EXPECT_NEAR(h.record[TVL_RES_MASS], 2 * 2e-6 * 3.0, 1e-18);
  EXPECT_NEAR(h.record[TVL_RES_WEIGHT], 2 * 2e-6 * 3.0 * 9810.0 / 1000, 1e-15);
}

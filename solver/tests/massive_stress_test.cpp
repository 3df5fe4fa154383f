// Corner unit stresses of MASSIVE_TARVEL: their resultants are the unit section forces.
#include <gtest/gtest.h>

#include <cmath>

#include "massive_mesh.h"

using namespace massive_test;

namespace {

// int f g dA over a triangle for linear f, g with corner values: A/12 (sum f_i g_i + sum f_i sum g_i).
double linear_product(double area, const double* f, const double* g) {
  double fg = 0, sf = 0, sg = 0;
  for (int i = 0; i < 3; ++i) {
    fg += f[i] * g[i];
    sf += f[i];
    sg += g[i];
  }
  return area / 12 * (fg + sf * sg);
}

}  // namespace

TEST(MassiveStresses, CornerStressesCarryTheUnitForces) {
  // Unequal angle (principal axes rotated): the shear stresses are linear in each element, and
  // the Galerkin solution satisfies the resultant conditions exactly (test functions 1, y, z):
  // int sigma_N = 1, int sigma_My z = 1, -int sigma_Mz y = 1, int tau_xy(V_y) = 1,
  // int tau_xz(V_z) = 1, int tau_xz(V_y) = int tau_xy(V_z) = 0, int (y tau_xz - z tau_xy)(M_x) = 1.
  // With Poisson's ratio and one material (G = E / (2 (1 + nu))) the Poisson terms of the load
  // vector, G nu / (2 EI) int (y^2 - z^2) and G nu / EI int y z, cancel those of the stresses,
  // so the same resultants hold.
  struct Case {
    const char* name;
    std::vector<Material> mats;
    bool two;
  };
  const Case cases[] = {
      {"two materials, nu = 0", {Material{1000.0, 500.0, 0.0, 0.0}, Material{2500.0, 1250.0, 0.0, 0.0}}, true},
      {"one material, nu = 0.3", {Material{1000.0, 1000.0 / 2.6, 0.3, 0.0}}, false},
  };
  for (const auto& cs : cases) {
    const bool two = cs.two;
    const Mesh m = grid_mesh(
        divide(0, 6, 12), divide(0, 4, 8), [two](int i, int j) { return i < 2   ? (two ? 2 : 1)
                                                                        : j < 2 ? 1
                                                                                : 0; },
        cs.mats);
    const Outcome r = solve(m);
    ASSERT_EQ(r.error[0], 0) << cs.name;
    ASSERT_GT(std::fabs(r.record[TVL_RES_BETA]), 0.1) << cs.name;
    // Arguments 4 and 5 return the principal coordinates: y = dy' cos b + dz' sin b,
    // z = dz' cos b - dy' sin b about the centroid.
    const double c = std::cos(r.record[TVL_RES_BETA]), s = std::sin(r.record[TVL_RES_BETA]);
    for (int i = 0; i < m.nnode(); ++i) {
      const double dy = m.y[i] - r.record[TVL_RES_COG_Y], dz = m.z[i] - r.record[TVL_RES_COG_Z];
      EXPECT_NEAR(r.y[i], dy * c + dz * s, 1e-12);
      EXPECT_NEAR(r.z[i], dz * c - dy * s, 1e-12);
    }
    double sums[9] = {};
    double moment = 0;
    for (int e = 0; e < m.nel(); ++e) {
      double y[3], z[3], minus_y[3];
      for (int k = 0; k < 3; ++k) {
        const int node = r.elem[6 * e + k] - 1;  // argument 1 holds node indices after the call
        y[k] = r.y[node];
        z[k] = r.z[node];
        minus_y[k] = -y[k];
      }
      const double area = 0.5 * (y[0] * (z[1] - z[2]) + y[1] * (z[2] - z[0]) + y[2] * (z[0] - z[1]));
      double st[9][3];
      for (int comp = 0; comp < 9; ++comp)
        for (int k = 0; k < 3; ++k) st[comp][k] = r.stresses[comp + 9 * k + 27 * e];
      const double one[3] = {1, 1, 1};
      sums[0] += linear_product(area, st[0], one);
      sums[1] += linear_product(area, st[1], z);
      sums[2] += linear_product(area, st[2], minus_y);
      // tau = G (dphi - nu q) with dphi linear and q quadratic in y, z: the linear part from the
      // corners, the exact integral of q from products of linear functions.
      const Material& mat = cs.mats[m.mat[e] - 1];
      const double gnu = mat.g * mat.nu, eiy = r.record[TVL_RES_EI_Y], eiz = r.record[TVL_RES_EI_Z];
      const double iyy = linear_product(area, y, y), izz = linear_product(area, z, z), iyz = linear_product(area, y, z);
      const double q_int[4] = {(iyy - izz) / (2 * eiz), iyz / eiz, iyz / eiy, (izz - iyy) / (2 * eiy)};
      for (int comp = 3; comp < 7; ++comp) {
        double lin[3];
        for (int k = 0; k < 3; ++k) {
          const double q[4] = {(y[k] * y[k] - z[k] * z[k]) / (2 * eiz), y[k] * z[k] / eiz, y[k] * z[k] / eiy,
                               (z[k] * z[k] - y[k] * y[k]) / (2 * eiy)};
          lin[k] = st[comp][k] + gnu * q[comp - 3];
        }
        sums[comp] += linear_product(area, lin, one) - gnu * q_int[comp - 3];
      }
      moment += linear_product(area, st[8], y) - linear_product(area, st[7], z);
    }
    EXPECT_NEAR(sums[0], 1.0, 1e-12) << cs.name;
    EXPECT_NEAR(sums[1], 1.0, 1e-12) << cs.name;
    EXPECT_NEAR(sums[2], 1.0, 1e-12) << cs.name;
    EXPECT_NEAR(sums[3], 1.0, 1e-9) << cs.name;  // V_y: tau_xy
    EXPECT_NEAR(sums[4], 0.0, 1e-9) << cs.name;  // V_y: tau_xz
    EXPECT_NEAR(sums[5], 0.0, 1e-9) << cs.name;  // V_z: tau_xy
    EXPECT_NEAR(sums[6], 1.0, 1e-9) << cs.name;  // V_z: tau_xz
    EXPECT_NEAR(moment, 1.0, 1e-9) << cs.name;
  }
}

TEST(MassiveStresses, ComponentCountLimitsWhatIsWritten) {
  // 0: nothing; 3: the normal stresses only; 7: no torsion stresses; 9: all.
  const Mesh m = rectangle(0, 2, 0, 1, 4, 2);
  for (int ncomp : {0, 3, 7, 9}) {
    const Outcome r = solve(m, 1, 1, ncomp);
    ASSERT_EQ(r.error[0], 0);
    for (int e = 0; e < m.nel(); ++e)
      for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 9; ++c) {
          const bool written = ncomp > 0 && (c < 3 || (c < 7 && ncomp > 3) || ncomp > 7);
          const double v = r.stresses[c + 9 * k + 27 * e];
          if (!written) {
            EXPECT_EQ(v, 0.0) << ncomp << " " << c;
          } else if (c == 0) {
            EXPECT_NEAR(v, 1.0 / 2.0, 1e-14);  // E / EA
          }
        }
  }
}

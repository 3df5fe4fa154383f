// The two entries on the processor's kernels and on the portable ones (forced): the section
// constants and unit stresses of sections without symmetry agree to the last places. The inner products of the two
// paths are both accumulated in more than double precision and rounded once, so the factors, and the constants formed
// from them, differ only by the roundings of the rest of the solution (README: how far).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "dense/kernel_path.h"
#include "massive_mesh.h"
#include "thin_fixture.h"

namespace {

using tarvel::solv::reset_solver_portable;
using tarvel::solv::set_solver_portable;

// Largest relative difference of the two records, over the entries that are not zero on both;
// a length (centroid, shear centre) relative to the section's size at least, the angle to 1.
double largest_difference(const std::array<double, 25>& a, const std::array<double, 25>& b, double size, int* where) {
  double largest = 0.0;
  for (int i = 0; i < 25; ++i) {
    const bool length = i <= TVL_RES_SHEAR_Z || i == TVL_RES_EI_OMEGA || i == TVL_RES_GI_R;
    const double floor = length ? size : (i == TVL_RES_BETA ? 1.0 : 0.0);
    const double scale = std::max({std::fabs(a[i]), std::fabs(b[i]), floor});
    if (scale == 0.0) continue;
    const double d = std::fabs(a[i] - b[i]) / scale;
    if (d > largest) largest = d, *where = i;
  }
  return largest;
}

// Largest difference of two blocks of unit stresses (9 components per station), each relative
// to the largest value of its component.
double largest_stress_difference(const std::vector<double>& a, const std::vector<double>& b, std::size_t count) {
  std::array<double, 9> largest_value{};
  for (std::size_t k = 0; k < count; ++k) largest_value[k % 9] = std::max(largest_value[k % 9], std::fabs(a[k]));
  double largest = 0.0;
  for (std::size_t k = 0; k < count; ++k)
    if (largest_value[k % 9] > 0.0) largest = std::max(largest, std::fabs(a[k] - b[k]) / largest_value[k % 9]);
  return largest;
}

// The bounds that the README states: the constants within 1e-11 of each other, the stresses
// within 1e-10 of their component's largest value. A kernel that summed wrongly would miss
// them by far; the measured differences lie below 3e-12 and 5e-11.
constexpr double kPathBound = 1e-11;
constexpr double kStressBound = 1e-10;

struct Reset {
  ~Reset() { reset_solver_portable(); }
};

// An angle of unequal legs, its short leg of a second material, and a channel of unequal
// flanges, both in a shuffled storage order; the channel's 8,128 elements take the threaded
// element loops and the long columns of the factorisation.
massive_test::Mesh angle() {
  const std::vector<massive_test::Material> mats = {{210000.0, 81000.0, 0.3, 7.85e-6},
                                                    {70000.0, 26000.0, 0.33, 2.7e-6}};
  return massive_test::grid_mesh(
      massive_test::divide(0, 60, 24), massive_test::divide(0, 100, 40),
      [](int i, int j) { return j < 4 ? (i < 8 ? 1 : 2) : (i < 4 ? 1 : 0); }, mats, 5);
}

massive_test::Mesh channel() {
  const std::vector<massive_test::Material> mats = {{210000.0, 81000.0, 0.3, 7.85e-6}};
  return massive_test::grid_mesh(
      massive_test::divide(0, 80, 80), massive_test::divide(0, 200, 200),
      [](int i, int j) { return j < 16 || (j >= 184 && i < 48) || i < 12 ? 1 : 0; }, mats, 9);
}

TEST(PortablePath, MassiveConstantsAgreeToTheLastPlaces) {
  Reset reset;
  const std::vector<std::pair<const char*, std::function<massive_test::Mesh()>>> cases = {{"angle", angle},
                                                                                          {"channel", channel}};
  for (const auto& [name, make] : cases) {
    const massive_test::Mesh mesh = make();
    set_solver_portable(false);
    const massive_test::Outcome fast = massive_test::solve(mesh);
    set_solver_portable(true);
    const massive_test::Outcome portable = massive_test::solve(mesh);
    ASSERT_EQ(fast.error[0], 0) << name;
    ASSERT_EQ(portable.error[0], 0) << name;
    double size = 0.0;
    for (int k = 0; k < mesh.nnode(); ++k) size = std::max({size, std::fabs(mesh.y[k]), std::fabs(mesh.z[k])});
    int where = -1;
    const double d = largest_difference(fast.record, portable.record, size, &where);
    const double ds = largest_stress_difference(fast.stresses, portable.stresses, fast.stresses.size());
    std::printf("%s (%d elements): largest relative difference %.3g (record entry %d), stresses %.3g\n", name,
                mesh.nel(), d, where, ds);
    EXPECT_LE(d, kPathBound) << name << " record entry " << where;
    EXPECT_LE(ds, kStressBound) << name;
    // The channel's long inner products round differently on the two kernels: the forced path
    // reaches the solver.
    if (std::string(name) == "channel" && tarvel::solv::processor_vectors().double_double) {
      EXPECT_GT(ds, 0.0);
    }
  }
}

// An angle with lips of unequal legs (open) and a closed cell with an outstanding flange and
// walls of three thicknesses.
thin_test::LineModel lipped_angle() {
  thin_test::LineModel m;
  m.material(210000.0, 81000.0);
  const int32_t a = m.point(0, 120), b = m.point(0, 0), c = m.point(70, 0), d = m.point(70, 18), e = m.point(15, 120);
  m.line(e, a, 2.0);
  m.line(a, b, 4.0);
  m.line(b, c, 3.0);
  m.line(c, d, 2.5);
  return m;
}

thin_test::LineModel flanged_cell() {
  thin_test::LineModel m;
  m.material(210000.0, 81000.0);
  const int32_t a = m.point(0, 0), b = m.point(90, 0), c = m.point(90, 140), d = m.point(0, 140), e = m.point(-45, 140);
  m.line(a, b, 6.0);
  m.line(b, c, 4.0);
  m.line(c, d, 8.0);
  m.line(d, a, 4.0);
  m.line(d, e, 5.0);
  m.cell({1, 2, 3, 4});
  return m;
}

TEST(PortablePath, ThinWalledConstantsAgreeToTheLastPlaces) {
  Reset reset;
  const std::vector<std::pair<const char*, std::function<thin_test::LineModel()>>> cases = {
      {"lipped angle", lipped_angle}, {"flanged cell", flanged_cell}};
  for (const auto& [name, make] : cases) {
    set_solver_portable(false);
    const thin_test::ThinRun fast = thin_test::run(make());
    set_solver_portable(true);
    const thin_test::ThinRun portable = thin_test::run(make());
    ASSERT_EQ(fast.status, 0) << name << fast.console;
    ASSERT_EQ(portable.status, 0) << name << portable.console;
    int where = -1;
    const double d = largest_difference(fast.rec, portable.rec, 150.0, &where);
    const double ds = largest_stress_difference(fast.stress, portable.stress, 27 * fast.ends.size() / 2);
    std::printf("%s: largest relative difference %.3g (record entry %d), stresses %.3g\n", name, d, where, ds);
    EXPECT_LE(d, kPathBound) << name << " record entry " << where;
    EXPECT_LE(ds, kStressBound) << name;
  }
}

}  // namespace

// The cell system of sections with many closed cells: the torsion of a row of equal cells
// against its closed form, and the shear flows of the banded layout against the dense
// elimination of the equations in their given order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "thin/thin_kernel.h"
#include "thin_fixture.h"

using namespace thin_test;
namespace tk = tarvel::solv::thin;

namespace {

constexpr double kG = 81000.0;

// A row of k cells b wide and h high: k bottom walls, k top walls (thickness tf), k + 1
// vertical walls (thickness tw), every cell walked counter-clockwise; `reverse` lists the
// cells from the right.
LineModel cell_row(int k, double b, double h, double tf, double tw, bool reverse = false) {
  LineModel m;
  m.material(210000.0, kG);
  std::vector<int32_t> lower, upper;
  for (int i = 0; i <= k; ++i) lower.push_back(m.point(b * i, 0.0));
  for (int i = 0; i <= k; ++i) upper.push_back(m.point(b * i, h));
  std::vector<int32_t> bottom, top, vertical;
  for (int i = 0; i < k; ++i) bottom.push_back(m.line(lower[i], lower[i + 1], tf));
  for (int i = 0; i < k; ++i) top.push_back(m.line(upper[i], upper[i + 1], tf));
  for (int i = 0; i <= k; ++i) vertical.push_back(m.line(lower[i], upper[i], tw));
  for (int n = 0; n < k; ++n) {
    const int c = reverse ? k - 1 - n : n;
    m.cell({bottom[c], vertical[c + 1], top[c], vertical[c]});
  }
  return m;
}

// A grid of rows x cols square cells of side a, walls of thickness t, with an open flange of
// length a hanging from the bottom left corner.
LineModel cell_grid(int rows, int cols, double a, double t) {
  LineModel m;
  m.material(210000.0, kG);
  std::vector<std::vector<int32_t>> p(rows + 1, std::vector<int32_t>(cols + 1));
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= cols; ++c) p[r][c] = m.point(a * c, a * r);
  std::vector<std::vector<int32_t>> horizontal(rows + 1, std::vector<int32_t>(cols)),
      vertical(rows, std::vector<int32_t>(cols + 1));
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c < cols; ++c) horizontal[r][c] = m.line(p[r][c], p[r][c + 1], t * (1.0 + 0.1 * r));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c <= cols; ++c) vertical[r][c] = m.line(p[r][c], p[r + 1][c], t * (1.0 + 0.05 * c));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) m.cell({horizontal[r][c], vertical[r][c + 1], horizontal[r + 1][c], vertical[r][c]});
  m.line(p[0][0], m.point(0.0, -a), t);
  return m;
}

// The kernel up to the shear flows on the model, with the shear-flow system laid out as asked.
struct KernelRun {
  bool ok = false;
  tk::ThinWork w;
};
KernelRun kernel(LineModel lm, tk::ShearFlowLayout layout) {
  const int32_t nl = lm.nl(), np = lm.np(), nmat = lm.nmat(), nc = lm.nc;
  const tk::ThinRawInput in{lm.ends.data(),
                            lm.ids.data(),
                            lm.mat.data(),
                            lm.cell_start.data(),
                            lm.cell_lines.data(),
                            lm.y.data(),
                            lm.z.data(),
                            lm.materials.data(),
                            lm.t.data(),
                            nl,
                            np,
                            nmat,
                            nc};
  tk::ThinModel m;
  std::vector<int32_t> index;
  KernelRun out;
  if (!tk::check_thin_model(in, m, index).ok()) return out;
  tk::ThinWork& w = out.w;
  w.stress.assign(27 * static_cast<std::size_t>(m.nl), 0.0);
  tk::TOPTV3(m, w);
  tk::INCTV3(m, w);
  tk::SECTV3(m, w);
  tk::ARETV3(m, w);
  if (!tk::MSCTV3(m, w, tarvel::solv::LogTarget())) return out;
  tk::torsion_stresses(m, w);
  tk::WRPTV3(m, w);
  tk::NSTTV3(m, w);
  if (!tk::TAUTV3(m, w, tarvel::solv::LogTarget(), layout)) return out;
  tk::KAPTV3(m, w);
  out.ok = true;
  return out;
}

// GI_t of a row of k equal cells: the cell flows solve d psi_c - e (psi_c-1 + psi_c+1) = A
// with psi_0 = psi_k+1 = 0, d = (2b/tf + 2h/tw)/G, e = h/(G tw), so
// psi_c = A/(d - 2e) (1 - cosh(lambda (c - (k+1)/2)) / cosh(lambda (k+1)/2)), cosh lambda = d/(2e),
// and GI_t = 4 A sum psi_c.
double row_torsion(int k, double b, double h, double tf, double tw) {
  const double A = b * h, d = (2 * b / tf + 2 * h / tw) / kG, e = h / (kG * tw);
  const double lambda = std::acosh(d / (2 * e));
  double sum = 0.0;
  for (int c = 1; c <= k; ++c)
    sum += A / (d - 2 * e) * (1.0 - std::cosh(lambda * (c - (k + 1) / 2.0)) / std::cosh(lambda * (k + 1) / 2.0));
  return 4 * A * sum;
}

}  // namespace

// Rows of 1 to 1,000 equal cells, listed from either end: GI_t (record 16) and the St. Venant
// stress of the first cell's bottom wall, 2 psi_1 / (GI_t tf), against the closed form.
TEST(ThinCellSystem, RowOfEqualCellsHasTheClosedFormTorsion) {
  struct Row {
    int k;
    double b, h, tf, tw;
    bool reverse;
  };
  for (const Row& c : {Row{1, 100, 100, 6, 4, false}, Row{2, 150, 100, 5, 8, false}, Row{7, 100, 100, 6, 4, true},
                       Row{200, 80, 120, 6, 3, false}, Row{1000, 100, 100, 6, 4, true}}) {
    const ThinRun r = run(cell_row(c.k, c.b, c.h, c.tf, c.tw, c.reverse));
    ASSERT_EQ(r.status, 0) << c.k;
    const double git = row_torsion(c.k, c.b, c.h, c.tf, c.tw);
    EXPECT_NEAR(r.r(16), git, 1e-11 * git) << c.k << " cells";
    // psi_1 from the closed form of the first cell.
    const double A = c.b * c.h, d = (2 * c.b / c.tf + 2 * c.h / c.tw) / kG, e = c.h / (kG * c.tw);
    const double lambda = std::acosh(d / (2 * e));
    const double psi1 =
        A / (d - 2 * e) * (1.0 - std::cosh(lambda * (1 - (c.k + 1) / 2.0)) / std::cosh(lambda * (c.k + 1) / 2.0));
    const double want = 2 * psi1 / (git * c.tf);
    EXPECT_NEAR(std::fabs(r.s(7, 2, 1)), want, 1e-10 * want) << c.k << " cells";
  }
}

// The banded layout of the shear-flow system gives the unit shear stresses and the shear
// coefficients of the dense elimination of the equations in their given order, to 1e-12 of
// each component's largest value.
TEST(ThinCellSystem, BandedLayoutGivesTheFlowsOfTheDenseElimination) {
  struct Fixture {
    std::string name;
    std::function<LineModel()> model;
  };
  const std::vector<Fixture> fixtures = {
      {"two cells", [] { return two_cells(150, 100, 120, 4, 6); }},
      {"row of 5 cells", [] { return cell_row(5, 100, 100, 6, 4); }},
      {"row of 60 cells listed from the right", [] { return cell_row(60, 90, 130, 5, 3, true); }},
      {"grid of 4 x 6 cells with a flange", [] { return cell_grid(4, 6, 50, 3); }},
      {"box", [] { return box(100, 200, 5, 30, -20); }},
  };
  for (const Fixture& f : fixtures) {
    const KernelRun banded = kernel(f.model(), tk::ShearFlowLayout::kBanded);
    const KernelRun dense = kernel(f.model(), tk::ShearFlowLayout::kAsGiven);
    ASSERT_TRUE(banded.ok && dense.ok) << f.name;
    const std::vector<double>& a = banded.w.stress;
    const std::vector<double>& b = dense.w.stress;
    ASSERT_EQ(a.size(), b.size());
    for (int comp : {4, 5, 7}) {  // V_y, V_z, warping torsion (0-based components)
      double scale = 0.0;
      for (std::size_t k = comp; k < b.size(); k += 9) scale = std::max(scale, std::fabs(b[k]));
      for (std::size_t k = comp; k < b.size(); k += 9)
        EXPECT_NEAR(a[k], b[k], 1e-12 * scale) << f.name << ", component " << comp + 1 << ", entry " << k;
    }
    EXPECT_NEAR(banded.w.kappa_y, dense.w.kappa_y, 1e-12 * dense.w.kappa_y) << f.name;
    EXPECT_NEAR(banded.w.kappa_z, dense.w.kappa_z, 1e-12 * dense.w.kappa_z) << f.name;
  }
}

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

// A closed polygon of `corners` walls on a circle of radius r, one corner moved out to the
// distance `far`, every wall divided into parts no longer than the shortest wall at either of
// its ends (as the thin-walled library divides them), thickness t; one cell.
LineModel far_corner_ring(int corners, double r, double far, double t) {
  LineModel m;
  m.material(210000.0, kG);
  std::vector<double> py, pz;
  for (int i = 0; i < corners; ++i) {
    const double a = 2.0 * M_PI * i / corners, d = i == corners / 2 - 1 ? far : r;
    py.push_back(d * std::cos(a));
    pz.push_back(d * std::sin(a));
  }
  std::vector<double> length(corners), spacing(corners, HUGE_VAL);
  for (int i = 0; i < corners; ++i) {
    const int j = (i + 1) % corners;
    length[i] = std::hypot(py[j] - py[i], pz[j] - pz[i]);
    spacing[i] = std::min(spacing[i], length[i]);
    spacing[j] = std::min(spacing[j], length[i]);
  }
  std::vector<int32_t> corner, lines;
  for (int i = 0; i < corners; ++i) corner.push_back(m.point(py[i], pz[i]));
  for (int i = 0; i < corners; ++i) {
    const int j = (i + 1) % corners;
    const int parts = static_cast<int>(std::ceil(length[i] / (std::min(spacing[i], spacing[j]) * (1 + 1e-12))));
    int32_t from = corner[i];
    for (int q = 1; q <= parts; ++q) {
      const int32_t to =
          q == parts ? corner[j] : m.point(py[i] + (py[j] - py[i]) * q / parts, pz[i] + (pz[j] - pz[i]) * q / parts);
      lines.push_back(m.line(from, to, t));
      from = to;
    }
  }
  m.cell(lines);
  return m;
}

// An open star of n walls of length a and thickness t from the point (y0, z0), the centre
// listed after the first tip.
LineModel star(int n, double a, double t, double y0, double z0) {
  LineModel m;
  m.material(210000.0, kG);
  const int32_t first = m.point(y0 + a, z0), centre = m.point(y0, z0);
  m.line(centre, first, t);
  for (int i = 1; i < n; ++i) {
    const double phi = 2.0 * M_PI * i / n;
    m.line(centre, m.point(y0 + a * std::cos(phi), z0 + a * std::sin(phi)), t);
  }
  return m;
}

// An open three-quarter circular arc of radius r in n walls of thickness t.
LineModel open_arc(int n, double r, double t) {
  LineModel m;
  m.material(210000.0, kG);
  int32_t from = m.point(r, 0.0);
  for (int i = 1; i <= n; ++i) {
    const double a = 1.5 * M_PI * i / n;
    const int32_t to = m.point(r * std::cos(a), r * std::sin(a));
    m.line(from, to, t);
    from = to;
  }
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
    double tolerance = 1e-12;  // of each component's largest value
  };
  const std::vector<Fixture> fixtures = {
      {"two cells", [] { return two_cells(150, 100, 120, 4, 6); }},
      {"row of 5 cells", [] { return cell_row(5, 100, 100, 6, 4); }},
      {"row of 60 cells listed from the right", [] { return cell_row(60, 90, 130, 5, 3, true); }},
      {"grid of 4 x 6 cells with a flange", [] { return cell_grid(4, 6, 50, 3); }},
      {"box", [] { return box(100, 200, 5, 30, -20); }},
      // 528 walls: the warping-torsion flows of a ring sum along the whole of it.
      {"ring with a far corner", [] { return far_corner_ring(8, 100, 20000, 5); }, 1e-10},
      {"star of 300 walls", [] { return star(300, 100, 5, 20, -10); }},
      {"open arc of 400 walls", [] { return open_arc(400, 500, 8); }, 1e-10},
      {"grid of 12 x 12 cells with a flange", [] { return cell_grid(12, 12, 50, 3); }, 1e-10},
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
        EXPECT_NEAR(a[k], b[k], f.tolerance * scale) << f.name << ", component " << comp + 1 << ", entry " << k;
    }
    EXPECT_NEAR(banded.w.kappa_y, dense.w.kappa_y, f.tolerance * dense.w.kappa_y) << f.name;
    EXPECT_NEAR(banded.w.kappa_z, dense.w.kappa_z, f.tolerance * dense.w.kappa_z) << f.name;
  }
}

// Shapes whose shear-flow system filled without bound before: each calculates, with the
// closed forms of the ring (GI_t = 4 A^2 G / sum(L / t), A the polygon's area), the star and
// the arc (GI_t = sum G L t^3 / 3; the star's shear centre at its centre).
TEST(ThinCellSystem, LargeRingsStarsArcsAndRowsCalculateWithTheirClosedForms) {
  struct Case {
    const char* name;
    LineModel model;
    double git;         // closed-form GI_t
    bool centre_known;  // the shear centre is at (ys, zs)
    double ys = 0.0, zs = 0.0;
  };
  auto polygon_area = [](const LineModel& m) {
    double a = 0.0;  // the corners and division points in the order of the walk
    for (int l = 0; l < m.nl(); ++l) {
      const int i = m.ends[2 * l] - 101, j = m.ends[2 * l + 1] - 101;
      a += (m.y[i] * m.z[j] - m.y[j] * m.z[i]) / 2;
    }
    return std::fabs(a);
  };
  auto ring_git = [&](const LineModel& m) {
    double s = 0.0;
    for (int l = 0; l < m.nl(); ++l) {
      const int i = m.ends[2 * l] - 101, j = m.ends[2 * l + 1] - 101;
      s += std::hypot(m.y[j] - m.y[i], m.z[j] - m.z[i]) / m.t[l];
    }
    const double a = polygon_area(m);
    return 4 * a * a * kG / s;
  };
  std::vector<Case> cases;
  {
    LineModel m = far_corner_ring(8, 100, 200000, 5);  // about 5,200 walls
    cases.push_back({"ring with a far corner", m, ring_git(m), false});
  }
  for (int n : {1000, 5000}) {
    LineModel m = star(n, 100, 5, 20, -10);
    cases.push_back(
        {n == 1000 ? "star of 1,000 walls" : "star of 5,000 walls", m, n * kG * 100 * 125 / 3.0, true, 20, -10});
  }
  {
    LineModel m = open_arc(100000, 500, 8);
    const double chord = 2 * 500 * std::sin(0.75 * M_PI / 100000);
    cases.push_back({"open arc of 100,000 walls", m, 100000 * kG * chord * 512 / 3.0, false});
  }
  for (const Case& c : cases) {
    const ThinRun r = run(c.model);
    ASSERT_EQ(r.status, 0) << c.name << r.console;
    EXPECT_NEAR(r.r(16), c.git, 1e-9 * c.git) << c.name;
    if (c.centre_known) {
      EXPECT_NEAR(r.r(3), c.ys, 1e-9 * 100) << c.name;
      EXPECT_NEAR(r.r(4), c.zs, 1e-9 * 100) << c.name;
    }
  }
  // A row of 20,000 cells (60,001 walls), far beyond the former limit of about 1,930; the
  // closed form of row_torsion with cosh(x) / cosh(H) = e^(|x| - H) (1 + e^-2|x|) / (1 + e^-2H).
  const ThinRun row = run(cell_row(20000, 100, 100, 6, 4));
  ASSERT_EQ(row.status, 0) << row.console;
  const double A = 100.0 * 100.0, d = (2 * 100.0 / 6 + 2 * 100.0 / 4) / kG, e = 100.0 / (kG * 4);
  const double lambda = std::acosh(d / (2 * e)), H = lambda * 20001 / 2.0;
  double sum = 0.0;
  for (int k = 1; k <= 20000; ++k) {
    const double x = std::fabs(lambda * (k - 20001 / 2.0));
    sum += A / (d - 2 * e) * (1.0 - std::exp(x - H) * (1 + std::exp(-2 * x)) / (1 + std::exp(-2 * H)));
  }
  const double git = 4 * A * sum;
  EXPECT_NEAR(row.r(16), git, 1e-9 * git);
}

// The limits: 200,000 walls calculate and 200,001 are refused before anything is computed;
// a grid of cells whose shear-flow elimination would exceed its work bound is refused with
// the counts, one within it calculates.
TEST(ThinCellSystem, SizeLimitsCalculateJustInsideAndRefuseBeyond) {
  const ThinRun inside = run(open_arc(200000, 500, 8));
  EXPECT_EQ(inside.status, 0) << inside.console;
  // Its shear-flow system is consistent: rounding leaves no residual worth a warning.
  EXPECT_EQ(inside.console.find("Warning from GAUTV3"), std::string::npos) << inside.console;
  const double chord = 2 * 500 * std::sin(0.75 * M_PI / 200000), git = 200000 * kG * chord * 512 / 3.0;
  EXPECT_NEAR(inside.r(16), git, 1e-9 * git);
  const ThinRun beyond = run(open_arc(200001, 500, 8));
  EXPECT_EQ(beyond.status, 3);
  EXPECT_NE(beyond.console.find("     Model too large: 200002 points, 200001 lines\n"), std::string::npos)
      << beyond.console;
  EXPECT_EQ(beyond.rec[0], kUntouched);

  const ThinRun grid = run(cell_grid(30, 30, 50, 3));
  EXPECT_EQ(grid.status, 0) << grid.console;
  const ThinRun refused = run(cell_grid(60, 60, 50, 3));
  EXPECT_EQ(refused.status, 3);
  EXPECT_NE(refused.console.find("     Model too large: 3722 points, 7321 lines, 3600 cells (the shear-flow system "
                                 "needs more than 1e+09 steps)\n"),
            std::string::npos)
      << refused.console;
  EXPECT_EQ(refused.rec[0], kUntouched);
  EXPECT_EQ(refused.y, cell_grid(60, 60, 50, 3).y);  // the coordinates stay the caller's
}

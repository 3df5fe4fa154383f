// The dense substitutions and the elimination walk rows over contiguous copies and pass over
// rows and terms that only hold zeros; their results must keep every bit of the plain strided
// algorithms. These are kept here as the reference: the same operations in the same order,
// with every inner product through DOTSTR over the strided rows and every row visited.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dense/column_store.h"
#include "dense/dense_solvers.h"
#include "dense/ext_dot.h"
#include "dense/sparse_columns.h"

using namespace tarvel::solv;

namespace {

namespace reference {

void chlfwd(const double* u, double* b, int n, int m) {
  if (n < 1) return;
  const std::size_t ld = static_cast<std::size_t>(n);
  for (int c = 0; c < m; ++c) {
    double* x = b + c * ld;
    x[0] /= u[0];
    for (int i = 1; i < n; ++i) x[i] = (x[i] - DOTSTR(u + i * ld, x, 1, 1, i)) / u[i + i * ld];
  }
}

void chlbwd(const double* u, double* b, int n, int m) {
  if (n < 1) return;
  const std::size_t ld = static_cast<std::size_t>(n);
  for (int c = 0; c < m; ++c) {
    double* x = b + c * ld;
    x[n - 1] /= u[(n - 1) + (n - 1) * ld];
    for (int i = n - 2; i >= 0; --i)
      x[i] = (x[i] - DOTSTR(u + i + (i + 1) * ld, x + i + 1, n, 1, n - 1 - i)) / u[i + i * ld];
  }
}

// Largest |v[i]|, i < n (NaN entries are passed over); four running maxima for speed.
double largest_magnitude(const double* v, int n) {
  double m0 = -1.0, m1 = -1.0, m2 = -1.0, m3 = -1.0;
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const double a = std::fabs(v[i]), b = std::fabs(v[i + 1]);
    const double c = std::fabs(v[i + 2]), d = std::fabs(v[i + 3]);
    m0 = a > m0 ? a : m0;
    m1 = b > m1 ? b : m1;
    m2 = c > m2 ? c : m2;
    m3 = d > m3 ? d : m3;
  }
  for (; i < n; ++i) {
    const double a = std::fabs(v[i]);
    m0 = a > m0 ? a : m0;
  }
  m0 = m1 > m0 ? m1 : m0;
  m2 = m3 > m2 ? m3 : m2;
  return m2 > m0 ? m2 : m0;
}

void fail(const LogTarget& log, const std::string& text) {
  log.record_or_console();
  log.record_or_console(text);
  ERTTV4(log, "GAUTV3");
}

int gautv3(double* a, double* b, int* row_order, int* col_order, double eps, int m, int n, int nrhs,
           const LogTarget& first, const LogTarget& second, int option, double& first_pivot_recip,
           std::vector<double>& row_norm) {
  int code = kGaussOk;
  if (m < n || n < 1) {
    fail(second,
         blanks(5) + "Number of unknowns (=" + fmt_i(n, 5) + " ) exceeds number of equations (=" + fmt_i(m, 5) + " )");
    return kGaussTooManyUnknowns;
  }
  const std::size_t ld = static_cast<std::size_t>(m);
  auto A = [&](int i, int j) -> double& { return a[i + j * ld]; };
  auto B = [&](int i, int k) -> double& { return b[i + k * ld]; };
  double a_max = 0.0;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) a_max = std::fmax(a_max, std::fabs(A(i, j)));
  if (a_max == 0.0) {
    fail(second, blanks(5) + "Matrix A = 0");
    return kGaussZeroMatrix;
  }
  for (int i = n; i < m; ++i) {
    double r = 0.0;
    for (int j = 0; j < n; ++j) r = std::fmax(r, std::fabs(A(i, j)));
    if (!(r >= eps * a_max)) {
      fail(second, blanks(5) + "Equation " + fmt_i(i + 1, 5) + " of" + fmt_i(m, 5) + " is invalid");
      return kGaussInvalidEquation;
    }
    for (int j = 0; j < n; ++j) A(i, j) /= r;
    for (int k = 0; k < nrhs; ++k) B(i, k) /= r;
  }
  // Every equation's sum of coefficient magnitudes (of the factorising call) and its
  // right-hand sides' magnitudes, as scaled.
  if (option == 1) {
    row_norm.assign(static_cast<std::size_t>(m), 0.0);
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < m; ++i) row_norm[i] += std::fabs(A(i, j));
  }
  std::vector<double> rhs_abs(static_cast<std::size_t>(m) * (nrhs > 0 ? nrhs : 0));
  for (std::size_t e = 0; e < rhs_abs.size(); ++e) rhs_abs[e] = std::fabs(b[e]);
  std::vector<double> rhs_max(static_cast<std::size_t>(nrhs > 0 ? nrhs : 0), 0.0);
  for (int k = 0; k < nrhs; ++k) {
    double w = 0.0;
    for (int i = 0; i < m; ++i) w = std::fmax(w, std::fabs(B(i, k)));
    rhs_max[k] = w;
    if (w == 0.0) {
      code = k + 1;
      second.record_or_console();
      second.record_or_console(blanks(5) + "Warning from GAUTV3:");
      second.record_or_console(blanks(5) + "Right-hand side" + fmt_i(k + 1, 3) + " contains only zero elements");
    }
  }
  if (option == 1) {
    for (int i = 0; i < m; ++i) row_order[i] = i;
    for (int j = 0; j < n; ++j) col_order[j] = j;
    // Largest magnitude of every column over the rows still to eliminate. A column that a
    // step leaves unchanged keeps it: the row leaving the active rows is the pivot row, whose
    // entry in that column is 0.
    std::vector<double> col_max(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) col_max[j] = largest_magnitude(&A(0, j), m);
    for (int s = 0; s < n; ++s) {
      // Pivot: largest magnitude in rows s.., columns s.., scanning column by column and
      //    row by row; only a strictly larger magnitude replaces the choice. Found as the
      //    first column whose maximum is strictly the largest, then the first row of that
      //    column holding it: the same entry as a scan of every entry.
      int pr = s, pc = s;
      double pmag = -1.0;
      for (int j = s; j < n; ++j)
        if (col_max[j] > pmag) {
          pmag = col_max[j];
          pc = j;
        }
      for (int i = s; i < m; ++i)
        if (std::fabs(A(i, pc)) == pmag) {
          pr = i;
          break;
        }
      // The first pivot must be non-zero; later ones must exceed eps relative to it.
      bool usable;
      if (s == 0) {
        usable = pmag > 0.0;
        if (usable) first_pivot_recip = 1.0 / pmag;
      } else {
        usable = pmag * first_pivot_recip > eps;
      }
      if (!usable) {
        fail(second, blanks(5) + "Zero or near zero pivot element in equation" + fmt_i(s + 1, 5));
        return kGaussZeroPivot;
      }
      const double pivot = A(pr, pc);
      // Exchange rows s and pr, columns s and pc.
      if (pr != s) {
        for (int j = 0; j < n; ++j) std::swap(A(s, j), A(pr, j));
        std::swap(row_order[s], row_order[pr]);
      }
      if (pc != s) {
        for (int i = 0; i < m; ++i) std::swap(A(i, s), A(i, pc));
        std::swap(col_order[s], col_order[pc]);
        std::swap(col_max[s], col_max[pc]);
      }
      // Reciprocal pivot on the diagonal, multipliers below it, update of the rest.
      const double recip = 1.0 / pivot;
      A(s, s) = recip;
      if (s == m - 1) break;
      for (int i = s + 1; i < m; ++i) A(i, s) *= recip;
      if (s == n - 1) break;
      for (int j = s + 1; j < n; ++j) {
        const double asj = A(s, j);
        if (asj == 0.0) continue;  // column unchanged, its maximum too
        double* colj = &A(0, j);
        const double* cols = &A(0, s);
        double cmax = -1.0;
        for (int i = s + 1; i < m; ++i) {
          colj[i] -= asj * cols[i];
          const double v = std::fabs(colj[i]);
          cmax = v > cmax ? v : cmax;
        }
        col_max[j] = cmax;
      }
    }
  }
  std::vector<double> tmp(static_cast<std::size_t>(m));
  for (int k = 0; k < nrhs; ++k) {
    double* x = &B(0, k);
    for (int i = 0; i < m; ++i) tmp[i] = x[row_order[i]];
    for (int i = 0; i < m; ++i) x[i] = tmp[i];
    if (n > 1)
      for (int i = 1; i < m; ++i) x[i] -= DOTSTR(&A(i, 0), x, m, 1, i < n ? i : n);
    x[n - 1] *= A(n - 1, n - 1);
    for (int i = n - 2; i >= 0; --i) x[i] = (x[i] - DOTSTR(&A(i, i + 1), x + i + 1, m, 1, n - 1 - i)) * A(i, i);
    // The residual r = b - a x of every additional equation over |a|_1 |x|_max + |b|.
    if (n > 1) {
      double x_max = 0.0;
      for (int j = 0; j < n; ++j) x_max = std::fmax(x_max, std::fabs(x[j]));
      for (int i = n; i < m; ++i) {
        const std::size_t row = static_cast<std::size_t>(row_order[i]);
        const double size = row_norm[row] * x_max + rhs_abs[row + static_cast<std::size_t>(k) * m];
        const double scaled = size > 0.0 ? x[i] / size : x[i] == 0.0 ? 0.0 : x[i] * HUGE_VAL;
        if (std::fabs(scaled) >= std::max(eps, residual_bound(n))) {
          first.record_or_console();
          first.record_or_console(blanks(5) + "Warning from GAUTV3:");
          first.record_or_console(blanks(5) + "B(" + fmt_i(i + 1, 5) + " ," + fmt_i(k + 1, 3) +
                                  " ) =" + fmt_e(scaled, 15, 6));
        }
      }
    }
    for (int j = 0; j < n; ++j) tmp[col_order[j]] = x[j];
    for (int j = 0; j < n; ++j) x[j] = tmp[j];
  }
  return code;
}

}  // namespace reference

std::vector<std::uint64_t> bits(const std::vector<double>& v) {
  std::vector<std::uint64_t> out(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) out[i] = std::bit_cast<std::uint64_t>(v[i]);
  return out;
}

// One system A X = B of m equations, n unknowns and nrhs right-hand sides, column-major.
struct Gauss {
  const char* name;
  int m, n, nrhs;
  std::vector<double> a, b;
};

// Runs both eliminations and compares everything they return, bit for bit: the code, the
// records, the factors, the orders and the solutions; then solves again with the factors.
void expect_same_as_reference(const Gauss& g) {
  SCOPED_TRACE(g.name);
  std::vector<double> a1 = g.a, b1 = g.b, a2 = g.a, b2 = g.b;
  std::vector<int> r1(g.m, -1), c1(g.n, -1), r2(g.m, -1), c2(g.n, -1);
  std::ostringstream log1, log2;
  GaussState state;
  double recip = 0.0;
  std::vector<double> norms;
  const int code1 = GAUTV3(a1.data(), b1.data(), r1.data(), c1.data(), 1e-8, g.m, g.n, g.nrhs, LogTarget(&log1),
                           LogTarget(&log1), 1, state);
  const int code2 = reference::gautv3(a2.data(), b2.data(), r2.data(), c2.data(), 1e-8, g.m, g.n, g.nrhs,
                                      LogTarget(&log2), LogTarget(&log2), 1, recip, norms);
  ASSERT_EQ(code1, code2);
  EXPECT_EQ(log1.str(), log2.str());
  EXPECT_EQ(bits(a1), bits(a2));
  EXPECT_EQ(bits(b1), bits(b2));
  EXPECT_EQ(r1, r2);
  EXPECT_EQ(c1, c2);
  // The matrix held as column runs and as sparse columns: every entry that is not +0.0 set
  // (row after row from the last, a scattered order for the runs), the rest left out. Both
  // return what the dense elimination returns, bit for bit.
  auto expect_store_same = [&](auto store, GaussState& st) {
    for (int i = g.m - 1; i >= 0; --i)
      for (int j = 0; j < g.n; ++j)
        if (std::bit_cast<std::uint64_t>(g.a[i + static_cast<std::size_t>(j) * g.m]) != 0)
          store.set(i, j, g.a[i + static_cast<std::size_t>(j) * g.m]);
    std::vector<double> b3 = g.b;
    std::vector<int> r3(g.m, -1), c3(g.n, -1);
    std::ostringstream log3;
    const int code3 =
        GAUTV3(store, b3.data(), r3.data(), c3.data(), 1e-8, g.nrhs, LogTarget(&log3), LogTarget(&log3), st);
    ASSERT_EQ(code3, code2);
    EXPECT_EQ(log3.str(), log2.str());
    std::vector<double> a3(a2.size());
    for (int j = 0; j < g.n; ++j)
      for (int i = 0; i < g.m; ++i) a3[i + static_cast<std::size_t>(j) * g.m] = store.at(i, j);
    EXPECT_EQ(bits(a3), bits(a2));
    EXPECT_EQ(bits(b3), bits(b2));
    EXPECT_EQ(r3, r2);
    EXPECT_EQ(c3, c2);
  };
  GaussState state3, state4;
  {
    SCOPED_TRACE("column runs");
    expect_store_same(ColumnStore(g.m, g.n), state3);
  }
  {
    SCOPED_TRACE("sparse columns");
    expect_store_same(SparseColumns(g.m, g.n), state4);
  }
  if (code1 < 0) return;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(state4.first_pivot_recip), std::bit_cast<std::uint64_t>(recip));
  EXPECT_EQ(std::bit_cast<std::uint64_t>(state.first_pivot_recip), std::bit_cast<std::uint64_t>(recip));
  EXPECT_EQ(std::bit_cast<std::uint64_t>(state3.first_pivot_recip), std::bit_cast<std::uint64_t>(recip));
  // A solving call with the factors of the first, on the original right-hand sides.
  b1 = g.b;
  b2 = g.b;
  log1.str("");
  log2.str("");
  ASSERT_EQ(GAUTV3(a1.data(), b1.data(), r1.data(), c1.data(), 1e-8, g.m, g.n, g.nrhs, LogTarget(&log1),
                   LogTarget(&log1), 0, state),
            reference::gautv3(a2.data(), b2.data(), r2.data(), c2.data(), 1e-8, g.m, g.n, g.nrhs, LogTarget(&log2),
                              LogTarget(&log2), 0, recip, norms));
  EXPECT_EQ(log1.str(), log2.str());
  EXPECT_EQ(bits(b1), bits(b2));
}

// The shear-flow system of a line model: one equilibrium row per point (+1 where a line leaves
// it, -1 where it arrives), one compatibility row per cell, three right-hand sides.
Gauss line_model(const char* name, int points, const std::vector<std::pair<int, int>>& lines,
                 const std::vector<std::vector<int>>& cells, std::mt19937& rng) {
  const int nl = static_cast<int>(lines.size()), nc = static_cast<int>(cells.size());
  const int m = points + nc;
  Gauss g{name,
          m,
          nl,
          3,
          std::vector<double>(static_cast<std::size_t>(m) * nl, 0.0),
          std::vector<double>(static_cast<std::size_t>(m) * 3, 0.0)};
  std::uniform_real_distribution<double> value(-1.0, 1.0), length(20.0, 120.0);
  for (int l = 0; l < nl; ++l) {
    g.a[lines[l].first + l * m] += 1.0;
    g.a[lines[l].second + l * m] -= 1.0;
  }
  for (int c = 0; c < nc; ++c)
    for (int l : cells[c]) g.a[points + c + static_cast<std::size_t>(l) * m] += length(rng) / 8.1e5;
  // Right-hand sides whose point rows sum to zero, as the partial flows give them.
  for (int k = 0; k < 3; ++k) {
    double sum = 0.0;
    for (int p = 0; p + 1 < points; ++p) sum += g.b[p + k * m] = value(rng);
    g.b[points - 1 + k * m] = -sum;
    for (int c = 0; c < nc; ++c) g.b[points + c + k * m] = 1e-6 * value(rng);
  }
  return g;
}

Gauss open_arc(int n, std::mt19937& rng) {
  std::vector<std::pair<int, int>> lines;
  for (int l = 0; l < n; ++l) lines.emplace_back(l, l + 1);
  return line_model("open arc", n + 1, lines, {}, rng);
}

// An open branched section: point p > 0 hangs on a random earlier point, the lines in random
// order and direction, so that pivots are negative and rows are exchanged.
Gauss open_tree(int points, std::mt19937& rng) {
  std::vector<std::pair<int, int>> lines;
  for (int p = 1; p < points; ++p) {
    const int q = std::uniform_int_distribution<int>(0, p - 1)(rng);
    lines.push_back(rng() % 2 ? std::make_pair(p, q) : std::make_pair(q, p));
  }
  std::shuffle(lines.begin(), lines.end(), rng);
  return line_model("open tree", points, lines, {}, rng);
}

// A row of k square cells: bottom points 0..k, top points k+1..2k+1.
Gauss cell_row(int k, std::mt19937& rng) {
  std::vector<std::pair<int, int>> lines;
  for (int i = 0; i < k; ++i) lines.emplace_back(i, i + 1);
  for (int i = 0; i < k; ++i) lines.emplace_back(k + 1 + i, k + 2 + i);
  for (int i = 0; i <= k; ++i) lines.emplace_back(i, k + 1 + i);
  std::vector<std::vector<int>> cells;
  for (int c = 0; c < k; ++c) cells.push_back({c, 2 * k + c + 1, k + c, 2 * k + c});
  return line_model("cell row", 2 * k + 2, lines, cells, rng);
}

}  // namespace

TEST(DenseReference, GaussMatchesThePlainEliminationBitForBit) {
  std::mt19937 rng(20261219);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::vector<Gauss> systems;
  // Dense random square and rectangular systems, sizes around the strip height.
  for (int n : {1, 2, 5, 31, 32, 33, 70}) {
    for (int extra : {0, 1, 3}) {
      Gauss g{"dense random", n + extra, n, 1 + n % 3, {}, {}};
      g.a.resize(static_cast<std::size_t>(g.m) * n);
      for (double& v : g.a) v = value(rng);
      g.b.resize(static_cast<std::size_t>(g.m) * g.nrhs);
      for (double& v : g.b) v = value(rng);
      systems.push_back(g);
    }
  }
  // Sparse systems of small integers: zeros, signed zeros, ties of magnitude and negative
  // pivots everywhere; extra equations copied from earlier rows keep them consistent.
  std::uniform_int_distribution<int> small(-3, 3), pick(0, 9);
  for (int trial = 0; trial < 40; ++trial) {
    const int n = 3 + trial * 2, extra = trial % 3, m = n + extra;
    Gauss g{"sparse integers", m, n, 3, std::vector<double>(static_cast<std::size_t>(m) * n, 0.0), {}};
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const int p = pick(rng);
        g.a[i + j * m] = p < 6 ? (p == 0 ? -0.0 : 0.0) : small(rng);
      }
    for (int j = 0; j < n; ++j) g.a[j + j * m] += (j % 2 ? 7.0 : -7.0);
    for (int i = n; i < m; ++i)
      for (int j = 0; j < n; ++j) g.a[i + j * m] = g.a[(i - n) + j * m];
    g.b.assign(static_cast<std::size_t>(m) * 3, 0.0);
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < m; ++i) g.b[i + k * m] += g.a[i + j * m] * (j + 1 + k);
    systems.push_back(g);
  }
  // The shapes of the benchmark models, and one with a zero and one with an inconsistent
  // right-hand side.
  systems.push_back(open_arc(200, rng));
  systems.push_back(open_arc(1000, rng));
  systems.push_back(cell_row(16, rng));
  systems.push_back(cell_row(66, rng));
  systems.push_back(open_tree(40, rng));
  systems.push_back(open_tree(400, rng));
  Gauss zero_rhs = open_arc(90, rng);
  for (int i = 0; i < zero_rhs.m; ++i) zero_rhs.b[i + zero_rhs.m] = 0.0;
  zero_rhs.name = "zero right-hand side";
  systems.push_back(zero_rhs);
  Gauss inconsistent = cell_row(20, rng);
  inconsistent.b[0] += 0.25;
  inconsistent.name = "inconsistent";
  systems.push_back(inconsistent);
  for (const Gauss& g : systems) expect_same_as_reference(g);
}

// Values that are not finite: an infinite or NaN right-hand side, which makes a zero term
// count; a huge coefficient whose reciprocal pivot is 0; a tiny pivot whose reciprocal is
// infinite; NaN coefficients.
TEST(DenseReference, GaussWithValuesThatAreNotFinite) {
  std::mt19937 rng(7);
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Gauss g = open_arc(60, rng);
  g.name = "infinite right-hand side";
  g.b[5] = inf;
  expect_same_as_reference(g);
  g = open_arc(60, rng);
  g.name = "NaN right-hand side";
  g.b[g.m + 40] = nan;
  expect_same_as_reference(g);
  // Finite right-hand sides whose solution overflows on the way: from there on the zero
  // terms count again (zero times infinity).
  for (int row = 0; row < 6; ++row) {
    g = open_arc(50, rng);
    g.name = "overflowing solution";
    for (int i = 0; i < g.m; ++i) g.b[i] = (i + row) % 3 ? 1.5e308 : -1.5e308;
    expect_same_as_reference(g);
  }
  // The back substitution overflows in x2 of U = [1 0 0; 0 1 1; 0 0 1]: x1 = -1.5e308 - 1.5e308,
  // so the zero term U(0,1) x1 of the next row is NaN.
  Gauss overflow{"overflow in the back substitution", 3, 3, 1, {1, 0, 0, 0, 1, 0, 0, 1, 1}, {1, -1.5e308, 1.5e308}};
  expect_same_as_reference(overflow);
  g = cell_row(12, rng);
  g.name = "huge coefficient";
  g.a[3 + 4 * static_cast<std::size_t>(g.m)] = 1e308;
  expect_same_as_reference(g);
  g = open_arc(40, rng);
  g.name = "infinite coefficient";
  g.a[7 + 7 * static_cast<std::size_t>(g.m)] = inf;
  expect_same_as_reference(g);
  g = open_arc(40, rng);
  g.name = "NaN coefficient";
  g.a[9 + 12 * static_cast<std::size_t>(g.m)] = nan;
  expect_same_as_reference(g);
  // Pivots of 1e-310 (subnormal, reciprocal infinite) against a first pivot of the same size.
  Gauss tiny{"subnormal pivots", 3, 3, 1, {1e-310, 0, 0, 0, -1e-310, 0, 0, 0, 1e-310}, {1, 1, 1}};
  expect_same_as_reference(tiny);
}

TEST(DenseReference, CholeskySubstitutionsMatchThePlainOnesBitForBit) {
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  for (int n : {1, 2, 7, 31, 32, 33, 64, 65, 100}) {
    for (int m : {1, 3}) {
      SCOPED_TRACE(n);
      // A = R^T R + n I, positive definite.
      std::vector<double> r(static_cast<std::size_t>(n) * n), a(static_cast<std::size_t>(n) * n, 0.0);
      for (double& v : r) v = value(rng);
      for (int j = 0; j < n; ++j)
        for (int i = 0; i <= j; ++i) {
          double s = i == j ? n : 0.0;
          for (int k = 0; k < n; ++k) s += r[k + i * n] * r[k + j * n];
          a[i + j * n] = s;
        }
      double eps = 1e-8;
      ASSERT_EQ(FACHOL(a.data(), eps, n, LogTarget()), kFacholOk);
      std::vector<double> b(static_cast<std::size_t>(n) * m);
      for (double& v : b) v = value(rng);
      std::vector<double> b1 = b, b2 = b;
      CHLFWD(a.data(), b1.data(), n, m);
      reference::chlfwd(a.data(), b2.data(), n, m);
      EXPECT_EQ(bits(b1), bits(b2));
      CHLBWD(a.data(), b1.data(), n, m);
      reference::chlbwd(a.data(), b2.data(), n, m);
      EXPECT_EQ(bits(b1), bits(b2));
    }
  }
}

// The extended sum must survive any split into partial sums: the partial sum that takes 2^53
// loses every 1 added after it when it is kept in double, whatever the number of sums.
TEST(DenseReference, DotProductKeepsExtendedPrecisionInEveryPartialSum) {
  if (std::numeric_limits<long double>::digits < 64) GTEST_SKIP() << "no extended precision";
  const double big = 9007199254740992.0;  // 2^53
  for (int ones : {8, 63, 64, 65}) {
    SCOPED_TRACE(ones);
    std::vector<double> x{big}, y;
    x.insert(x.end(), ones, 1.0);
    x.push_back(-big);
    y.assign(x.size(), 1.0);
    const int n = static_cast<int>(x.size());
    EXPECT_EQ(DOTSTR(x.data(), y.data(), 1, 1, n), ones);
    EXPECT_EQ(DOTSTR(y.data(), x.data(), 1, 1, n), ones);
    // Strided and backwards.
    std::vector<double> xs(3 * x.size(), std::numeric_limits<double>::quiet_NaN());
    for (int k = 0; k < n; ++k) xs[3 * k] = x[k];
    EXPECT_EQ(DOTSTR(xs.data(), y.data(), 3, 1, n), ones);
    EXPECT_EQ(DOTSTR(xs.data() + 3 * (n - 1), y.data(), -3, 1, n), ones);
  }
}

// A dot product over a part of the terms gives the bits of the whole one when the other terms
// are zero products, of either sign.
TEST(DenseReference, PartialDotProductMatchesTheWholeOne) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  for (int n : {0, 1, 3, 4, 5, 8, 13, 40}) {
    for (int k0 = 0; k0 <= n; ++k0) {
      for (int k1 = k0; k1 <= n + 1; ++k1) {
        std::vector<double> x(n), y(n);
        for (int k = 0; k < n; ++k) {
          y[k] = value(rng) * 1e8;
          const bool inside = k >= k0 && k < k1;
          x[k] = inside ? value(rng) : (k % 2 ? -0.0 : 0.0);
        }
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ext_dot_part(x.data(), y.data(), n, k0, k1)),
                  std::bit_cast<std::uint64_t>(ext_dot(x.data(), y.data(), n)))
            << n << " " << k0 << " " << k1;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ext_dot(x.data(), y.data(), n)),
                  std::bit_cast<std::uint64_t>(ext_dot_strided(x.data(), 1, y.data(), 1, n)));
      }
    }
  }
}

// The gathered form gets only the terms that can differ from zero, by index: the others are
// +0 or -0 times finite values. Magnitudes over forty decades make the partial sums matter.
TEST(DenseReference, GatheredDotProductMatchesTheWholeOne) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> decade(-20.0, 20.0), unit(-1.0, 1.0);
  std::bernoulli_distribution stored(0.4);
  // Terms past the last group of four go to the first partial sum, where B - B leaves 1 out.
  const double cancel_x[7] = {0.0, 1e30, 0.0, 0.0, 1.0, -1e30, 0.0}, ones[7] = {1, 1, 1, 1, 1, 1, 1};
  const double cancel_v[3] = {1e30, 1.0, -1e30};
  const int cancel_k[3] = {1, 4, 5};
  EXPECT_EQ(x87::ext_dot_gather(cancel_v, cancel_k, 3, ones, 7), x87::ext_dot(cancel_x, ones, 7));
  EXPECT_EQ(x87::ext_dot(cancel_x, ones, 7), 0.0);
  for (int n : {0, 1, 7, 8, 9, 15, 16, 23, 61}) {
    for (int trial = 0; trial < 200; ++trial) {
      std::vector<double> x(n), y(n), xv;
      std::vector<int> idx;
      for (int k = 0; k < n; ++k) {
        y[k] = unit(rng) * std::pow(10.0, decade(rng));
        x[k] = k % 3 ? 0.0 : -0.0;
        if (stored(rng)) {
          x[k] = unit(rng) * std::pow(10.0, decade(rng));
          xv.push_back(x[k]);
          idx.push_back(k);
        }
      }
      EXPECT_EQ(std::bit_cast<std::uint64_t>(ext_dot_gather(xv.data(), idx.data(), std::ssize(idx), y.data(), n)),
                std::bit_cast<std::uint64_t>(ext_dot(x.data(), y.data(), n)))
          << n << " " << trial;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(x87::ext_dot_gather(xv.data(), idx.data(), std::ssize(idx), y.data(), n)),
                std::bit_cast<std::uint64_t>(x87::ext_dot(x.data(), y.data(), n)))
          << n << " " << trial;
    }
  }
}

// An open section's shear-flow matrix has two entries a column; held as column runs, its
// elimination stores a few rows a column, where the dense matrix has one for every point.
TEST(DenseReference, GaussOnColumnRunsStoresWhatTheEliminationFills) {
  std::mt19937 rng(11);
  const Gauss g = open_arc(3000, rng);
  ColumnStore store(g.m, g.n);
  for (int j = 0; j < g.n; ++j)
    for (int i = 0; i < g.m; ++i)
      if (g.a[i + static_cast<std::size_t>(j) * g.m] != 0.0)
        store.add(i, j, g.a[i + static_cast<std::size_t>(j) * g.m]);
  std::vector<double> b = g.b;
  std::vector<int> rows(g.m), cols(g.n);
  GaussState state;
  ASSERT_EQ(GAUTV3(store, b.data(), rows.data(), cols.data(), 1e-8, g.nrhs, LogTarget(), LogTarget(), state), 0);
  EXPECT_LE(store.stored(), 4u * static_cast<std::size_t>(g.n));
  // The flows of an open arc: line l carries the sum of the loads of the points before it.
  for (int k = 0; k < g.nrhs; ++k) {
    double flow = 0.0;
    for (int l = 0; l < g.n; ++l) {
      flow += g.b[l + static_cast<std::size_t>(k) * g.m];
      EXPECT_NEAR(b[l + static_cast<std::size_t>(k) * g.m], flow, 1e-9) << k << " " << l;
    }
  }
}

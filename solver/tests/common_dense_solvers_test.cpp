// Dense solvers: Cholesky factorisation and substitutions, Gauss elimination with complete
// pivoting, strided dot product. Small systems whose factors and solutions are exact.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "dense/column_store.h"

#include "dense/dense_solvers.h"

using namespace tarvel::solv;

namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();
}

TEST(DenseDot, StridesAndExtendedPrecision) {
  const double x[] = {1, 2, 3, 4}, y[] = {10, 20, 30, 40};
  EXPECT_EQ(DOTSTR(x, y, 1, 1, 4), 300.0);
  EXPECT_EQ(DOTSTR(x, y, 2, 1, 2), 1 * 10 + 3 * 20.0);
  // Negative increments step backwards from the first element given.
  EXPECT_EQ(DOTSTR(x + 3, y, -1, 1, 4), 4 * 10 + 3 * 20 + 2 * 30 + 1 * 40.0);
  EXPECT_EQ(DOTSTR(x, y, 1, 1, 0), 0.0);
  EXPECT_EQ(DOTSTR(x, y, 1, 1, -3), 0.0);
  // 1e16 + 1 - 1e16 is 1 only when the sum is kept in more than double precision.
  const double big[] = {1e16, 1.0, -1e16}, ones[] = {1, 1, 1};
  if (std::numeric_limits<long double>::digits > 53) {
    EXPECT_EQ(DOTSTR(big, ones, 1, 1, 3), 1.0);
  }
}

// A = U^T U with U = [2 1 -1; 0 3 1; 0 0 2]; the lower triangle is never read.
TEST(DenseCholesky, FactorAndSolve) {
  double a[9] = {4, kNaN, kNaN, 2, 10, kNaN, -2, 2, 6};  // column-major, upper triangle
  double eps = 1e-8;
  std::ostringstream out;
  ASSERT_EQ(FACHOL(a, eps, 3, LogTarget(&out)), kFacholOk);
  EXPECT_EQ(out.str(), "");
  const double u[9] = {2, 0, 0, 1, 3, 0, -1, 1, 2};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i <= j; ++i) EXPECT_DOUBLE_EQ(a[i + 3 * j], u[i + 3 * j]) << i << "," << j;
  // A x = b for x = (1, -2, 3) and for 2x.
  double b[6] = {-6, -12, 12, -12, -24, 24};
  CHLFWD(a, b, 3, 2);
  CHLBWD(a, b, 3, 2);
  const double want[6] = {1, -2, 3, 2, -4, 6};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(b[i], want[i], 1e-14) << i;
}

TEST(DenseCholesky, FailuresAndTheirRecords) {
  struct Case {
    const char* name;
    std::vector<double> a;
    int n;
    double eps;
    int code;
    const char* message;
  };
  const std::string head = "\r\n\r\n\r\n *** ERROR RETURN from  S A M  LIBRARY routine FACHOL\r\n\r\n";
  const Case cases[] = {
      {"1x1 zero", {0.0}, 1, 1e-8, kFacholNotPosDef, "     Matrix is not pos.def.  (eqn.    1 )\r\n"},
      {"1x1 negative", {-4.0}, 1, 1e-8, kFacholNotPosDef, "     Matrix is not pos.def.  (eqn.    1 )\r\n"},
      {"no equations", {0.0}, 0, 1e-8, kFacholBadDimension, "     Illegal matrix dimension:   N =     0\r\n"},
      // d = 1e-9 of the input diagonal, below eps = 1e-8.
      {"near singular",
       {1, kNaN, 1, 1 + 1e-9},
       2,
       1e-8,
       kFacholSingular,
       "     Singular or near-singular matrix  (eqn.    2 )\r\n"},
      {"indefinite", {1, kNaN, 2, 1}, 2, 1e-8, kFacholNotPosDef, "     Matrix is not pos.def.  (eqn.    2 )\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> a = c.a;
    double eps = c.eps;
    std::ostringstream out;
    EXPECT_EQ(FACHOL(a.data(), eps, c.n, LogTarget(&out)), c.code);
    EXPECT_EQ(out.str(), head + c.message);
    // Without a log file nothing is written and the code is the same.
    a = c.a;
    EXPECT_EQ(FACHOL(a.data(), eps, c.n, LogTarget()), c.code);
  }
  // A 1x1 positive matrix factorises to its square root; a negative tolerance becomes 1e-10,
  // which lets the near-singular matrix above pass.
  double one = 9.0, eps = 1e-8;
  EXPECT_EQ(FACHOL(&one, eps, 1, LogTarget()), kFacholOk);
  EXPECT_EQ(one, 3.0);
  double near[4] = {1, kNaN, 1, 1 + 1e-9};
  eps = -1.0;
  EXPECT_EQ(FACHOL(near, eps, 2, LogTarget()), kFacholOk);
  EXPECT_EQ(eps, 1e-10);
}

namespace {
struct GaussRun {
  int code;
  std::vector<double> b;
  std::vector<int> rows, cols;
  std::string log;
};
GaussRun gauss(std::vector<double> a, std::vector<double> b, int m, int n, int nrhs) {
  GaussRun r;
  r.rows.assign(m, -1);
  r.cols.assign(n > 0 ? n : 1, -1);
  GaussState state;
  std::ostringstream out;
  const LogTarget log(&out);
  r.code = GAUTV3(a.data(), b.data(), r.rows.data(), r.cols.data(), 1e-8, m, n, nrhs, log, log, 1, state);
  r.b = b;
  r.log = out.str();
  return r;
}
}  // namespace

TEST(DenseGauss, ConsistentAndInconsistentExtraEquation) {
  // Rows (1 2), (3 4), (4 6): the third is the sum of the first two; x = (1, 1).
  const std::vector<double> a = {1, 3, 4, 2, 4, 6};
  GaussRun r = gauss(a, {3, 7, 10}, 3, 2, 1);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.log, "");
  EXPECT_NEAR(r.b[0], 1.0, 1e-14);
  EXPECT_NEAR(r.b[1], 1.0, 1e-14);
  // Right-hand side 11 instead of 10: the third equation, scaled by its largest coefficient to
  // (2/3 1 | 11/6), keeps the residual 1/6 at x = (1, 1); over its magnitudes |a|_1 |x| + |b| =
  // 5/3 + 11/6 that is 1/21, reported; the code stays 0 and the first two equations are
  // still solved.
  r = gauss(a, {3, 7, 11}, 3, 2, 1);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.log, "\r\n     Warning from GAUTV3:\r\n     B(    3 ,  1 ) =   4.761905E-02\r\n");
  EXPECT_NEAR(r.b[0], 1.0, 1e-14);
  EXPECT_NEAR(r.b[1], 1.0, 1e-14);
}

// x1 - x2 = 0.1, 1e-7 x2 = 0.3 and their sum: a consistent system whose unknowns (3e6) lie far
// above its right-hand sides; rounding in them leaves no residual worth a warning. A third
// right-hand side 1000 above the sum is reported with its residual over the equation's own
// magnitudes |a|_1 |x|_max + |b| = 2 x 3e6 + 1000.4 (about 1.7e-4), not over the largest
// right-hand side (about 1).
TEST(DenseGauss, ResidualIsMeasuredAgainstTheEquationsMagnitudes) {
  const std::vector<double> a = {1, 0, 1, -1, 1e-7, -1 + 1e-7};
  GaussRun r = gauss(a, {0.1, 0.3, 0.4}, 3, 2, 1);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.log, "");
  EXPECT_NEAR(r.b[1], 3e6, 1e-9 * 3e6);
  r = gauss(a, {0.1, 0.3, 1000.4}, 3, 2, 1);
  EXPECT_EQ(r.code, 0);
  ASSERT_NE(r.log.find("Warning from GAUTV3:"), std::string::npos) << r.log;
  const double said = std::stod(r.log.substr(r.log.find(") =") + 3));
  EXPECT_NEAR(std::fabs(said), 1000.0 / (2 * 3e6 + 1000.4), 1e-6 * 1000.0 / (2 * 3e6));
}

TEST(DenseGauss, ZeroRightHandSideIsAWarning) {
  GaussRun r = gauss({2, 0, 0, 4}, {2, 8, 0, 0}, 2, 2, 2);
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.log, "\r\n     Warning from GAUTV3:\r\n     Right-hand side  2 contains only zero elements\r\n");
  EXPECT_NEAR(r.b[0], 1.0, 1e-15);
  EXPECT_NEAR(r.b[1], 2.0, 1e-15);
  EXPECT_EQ(r.b[2], 0.0);
  EXPECT_EQ(r.b[3], 0.0);
}

TEST(DenseGauss, Errors) {
  const std::string trailer = "     Error occured in subroutine  GAUTV3\r\n";
  struct Case {
    const char* name;
    std::vector<double> a, b;
    int m, n, code;
    const char* message;
  };
  const Case cases[] = {
      {"more unknowns than equations",
       {1, 2},
       {1},
       1,
       2,
       kGaussTooManyUnknowns,
       "     Number of unknowns (=    2 ) exceeds number of equations (=    1 )\r\n"},
      {"matrix zero", {0, 0, 0, 0}, {1, 1}, 2, 2, kGaussZeroMatrix, "     Matrix A = 0\r\n"},
      {"extra equation without coefficients",
       {1, 0, 0, 0, 1, 0},
       {1, 1, 0},
       3,
       2,
       kGaussInvalidEquation,
       "     Equation     3 of    3 is invalid\r\n"},
      {"singular",
       {1, 2, 2, 4},
       {1, 2},
       2,
       2,
       kGaussZeroPivot,
       "     Zero or near zero pivot element in equation    2\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GaussRun r = gauss(c.a, c.b, c.m, c.n, 1);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.log, std::string("\r\n") + c.message + trailer);
  }
}

TEST(DenseGauss, PivotTiesAndReuseOfTheFactors) {
  // Equal magnitudes 5 at (2,1) and (1,2): the lower-numbered column wins.
  GaussRun r = gauss({1, 5, 5, 1}, {6, 6}, 2, 2, 1);
  EXPECT_EQ(r.rows[0], 1);
  EXPECT_EQ(r.cols[0], 0);
  EXPECT_NEAR(r.b[0], 1.0, 1e-15);
  EXPECT_NEAR(r.b[1], 1.0, 1e-15);
  // Equal magnitudes in one column: the lower-numbered row wins.
  r = gauss({5, -5, 0, 1}, {5, -4}, 2, 2, 1);
  EXPECT_EQ(r.rows[0], 0);
  EXPECT_EQ(r.cols[0], 0);
  EXPECT_NEAR(r.b[0], 1.0, 1e-15);
  EXPECT_NEAR(r.b[1], 1.0, 1e-15);
  // An option other than 1 solves with the factors and orders of the earlier call.
  std::vector<double> a = {1, 3, 2, 4}, b = {5, 11};
  std::vector<int> rows(2), cols(2);
  GaussState state;
  ASSERT_EQ(GAUTV3(a.data(), b.data(), rows.data(), cols.data(), 1e-8, 2, 2, 1, LogTarget(), LogTarget(), 1, state), 0);
  std::vector<double> b2 = {3, 7};  // x = (1, 1)
  ASSERT_EQ(GAUTV3(a.data(), b2.data(), rows.data(), cols.data(), 1e-8, 2, 2, 1, LogTarget(), LogTarget(), 0, state),
            0);
  EXPECT_NEAR(b[0], 1.0, 1e-14);
  EXPECT_NEAR(b[1], 2.0, 1e-14);
  EXPECT_NEAR(b2[0], 1.0, 1e-14);
  EXPECT_NEAR(b2[1], 1.0, 1e-14);
}

namespace {
// The pivot order of complete pivoting, found by scanning every remaining entry column by
// column and row by row (strictly larger replaces), with the same exchanges and updates.
void reference_orders(std::vector<double> a, int m, int n, std::vector<int>& rows, std::vector<int>& cols) {
  rows.resize(m);
  cols.resize(n);
  for (int i = 0; i < m; ++i) rows[i] = i;
  for (int j = 0; j < n; ++j) cols[j] = j;
  auto A = [&](int i, int j) -> double& { return a[i + j * m]; };
  for (int s = 0; s < n; ++s) {
    int pr = s, pc = s;
    double best = -1;
    for (int j = s; j < n; ++j)
      for (int i = s; i < m; ++i)
        if (std::fabs(A(i, j)) > best) {
          best = std::fabs(A(i, j));
          pr = i;
          pc = j;
        }
    for (int j = 0; j < n; ++j) std::swap(A(s, j), A(pr, j));
    std::swap(rows[s], rows[pr]);
    for (int i = 0; i < m; ++i) std::swap(A(i, s), A(i, pc));
    std::swap(cols[s], cols[pc]);
    const double p = A(s, s);
    const double recip = 1.0 / p;
    for (int i = s + 1; i < m; ++i) A(i, s) *= recip;
    for (int j = s + 1; j < n; ++j)
      for (int i = s + 1; i < m; ++i) A(i, j) -= A(s, j) * A(i, s);
  }
}
}  // namespace

// Small-integer matrices with many zeros and equal magnitudes: the elimination picks the same
// pivots as a scan of every entry, and solves A x = A x_true exactly enough.
TEST(DenseGauss, PivotsMatchAnExhaustiveScan) {
  unsigned seed = 12345;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % 7) - 3;  // -3 .. 3
  };
  for (int trial = 0; trial < 50; ++trial) {
    const int n = 3 + trial % 5, m = n + trial % 3;
    std::vector<double> a(static_cast<std::size_t>(m) * n);
    for (double& v : a) v = next();
    for (int j = 0; j < n; ++j) a[j + j * m] += 10.0 * ((trial + j) % 2 ? 1 : -1);  // regular
    // Consistent right-hand side: extra rows are copies of earlier ones.
    for (int i = n; i < m; ++i)
      for (int j = 0; j < n; ++j) a[i + j * m] = a[(i - n) + j * m];
    std::vector<double> x(n), b(m, 0.0);
    for (int j = 0; j < n; ++j) x[j] = j + 1;
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < n; ++j) b[i] += a[i + j * m] * x[j];
    std::vector<int> want_rows, want_cols;
    // The reference sees the rows after the scaling of the extra equations.
    std::vector<double> scaled = a;
    for (int i = n; i < m; ++i) {
      double r = 0;
      for (int j = 0; j < n; ++j) r = std::fmax(r, std::fabs(scaled[i + j * m]));
      for (int j = 0; j < n; ++j) scaled[i + j * m] /= r;
    }
    reference_orders(scaled, m, n, want_rows, want_cols);
    const GaussRun r = gauss(a, b, m, n, 1);
    ASSERT_EQ(r.code, 0) << trial << r.log;
    EXPECT_EQ(std::vector<int>(r.rows.begin(), r.rows.begin() + n),
              std::vector<int>(want_rows.begin(), want_rows.begin() + n))
        << trial;
    EXPECT_EQ(r.cols, want_cols) << trial;
    for (int j = 0; j < n; ++j) EXPECT_NEAR(r.b[j], x[j], 1e-10) << trial;
  }
}

// The Cholesky routines on a matrix held as its envelope (every column from its first non-zero
// entry down to the diagonal) give the bits of the dense routines on the same matrix: factors,
// codes, records and solutions. Cases: a tridiagonal matrix, an envelope with zeros inside
// it and a column that couples only its diagonal, a matrix that is not positive definite at
// equation 4, and one that is singular at the tolerance at equation 3.
TEST(DenseCholesky, EnvelopeGivesTheBitsOfTheDenseMatrix) {
  struct Case {
    const char* name;
    int n;
    std::vector<int> top;  // first row of every column
    double diag;           // diagonal value
    int code;
  };
  const Case cases[] = {
      {"tridiagonal", 40, {}, 3.3, kFacholOk},
      {"envelope with inner zeros", 9, {0, 0, 1, 3, 0, 5, 5, 2, 8}, 7.1, kFacholOk},
      {"not positive definite", 6, {0, 0, 1, 2, 3, 4}, 0.9, kFacholNotPosDef},
  };
  for (const Case& c : cases) {
    const int n = c.n;
    std::vector<int> top = c.top;
    if (top.empty())
      for (int j = 0; j < n; ++j) top.push_back(j > 0 ? j - 1 : 0);
    // Off-diagonal entries of the envelope: irregular values, a zero at every third place.
    std::vector<double> dense(static_cast<std::size_t>(n) * n, 0.0);
    ColumnStore store(n, n);
    for (int j = 0; j < n; ++j) {
      store.place(j, top[j], j);
      for (int i = top[j]; i <= j; ++i) {
        const double v = i == j ? c.diag + 0.01 * j : ((i + 2 * j) % 3 == 0 ? 0.0 : std::sin(1.0 + i + 7.0 * j));
        dense[i + static_cast<std::size_t>(j) * n] = v;
        store.set(i, j, v);
      }
    }
    double eps_dense = 1e-8, eps_store = 1e-8;
    std::ostringstream out_dense, out_store;
    const int code_dense = FACHOL(dense.data(), eps_dense, n, LogTarget(&out_dense));
    const int code_store = FACHOL(store, eps_store, LogTarget(&out_store));
    EXPECT_EQ(code_dense, c.code) << c.name;
    EXPECT_EQ(code_store, code_dense) << c.name;
    EXPECT_EQ(out_store.str(), out_dense.str()) << c.name;
    if (code_dense != kFacholOk) continue;
    for (int j = 0; j < n; ++j)
      for (int i = 0; i <= j; ++i)
        EXPECT_EQ(store.at(i, j), dense[i + static_cast<std::size_t>(j) * n])
            << c.name << " U(" << i << "," << j << ")";
    std::vector<double> b_dense(2 * static_cast<std::size_t>(n)), b_store;
    for (int i = 0; i < 2 * n; ++i) b_dense[i] = std::cos(0.3 * i) * 100.0;
    b_store = b_dense;
    CHLFWD(dense.data(), b_dense.data(), n, 2);
    CHLBWD(dense.data(), b_dense.data(), n, 2);
    CHLFWD(store, b_store.data(), 2);
    CHLBWD(store, b_store.data(), 2);
    for (int i = 0; i < 2 * n; ++i) EXPECT_EQ(b_store[i], b_dense[i]) << c.name << " x" << i;
  }
  // Singular at the tolerance: the diagonal of column 3 shrinks to 1e-9 of its input value.
  const double e = std::sqrt(1.0 - 1e-9);
  double dense[9] = {1, 0, 0, 0, 1, 0, 0, e, 1};
  ColumnStore store(3, 3);
  store.place(0, 0, 0);
  store.place(1, 1, 1);
  store.place(2, 1, 2);
  store.set(0, 0, 1);
  store.set(1, 1, 1);
  store.set(1, 2, e);
  store.set(2, 2, 1);
  double eps1 = 1e-8, eps2 = 1e-8;
  std::ostringstream o1, o2;
  EXPECT_EQ(FACHOL(dense, eps1, 3, LogTarget(&o1)), kFacholSingular);
  EXPECT_EQ(FACHOL(store, eps2, LogTarget(&o2)), kFacholSingular);
  EXPECT_EQ(o2.str(), o1.str());
  EXPECT_NE(o2.str().find("Singular or near-singular matrix  (eqn.    3 )"), std::string::npos);
}

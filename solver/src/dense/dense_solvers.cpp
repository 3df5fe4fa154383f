#include "dense/dense_solvers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "dense/ext_dot.h"

namespace tarvel::solv {

double DOTSTR(const double* x, const double* y, int incx, int incy, int n) {
  if (incx == 1 && incy == 1) return ext_dot(x, y, n);
  return ext_dot_strided(x, incx, y, incy, n);
}

namespace {

// Rows of a matrix are strided in column-major storage. The substitutions that walk rows copy
// a strip of kStripRows rows into a buffer first, row after row, reading each column's part of
// the strip as one contiguous run, and then run their inner products over the buffer.
constexpr int kStripRows = 32;

// Copies rows r0 .. r0+rows-1, columns c0 .. c1-1 of the column-major matrix a (leading
// dimension ld) to buf, where a(r0 + r, c) goes to buf[r * width + (c - base)].
void copy_strip(const double* a, std::size_t ld, int r0, int rows, int c0, int c1, int base,
                std::size_t width, double* buf) {
  if (rows == kStripRows) {
    for (int c = c0; c < c1; ++c) {
      const double* src = a + r0 + c * ld;
      double* dst = buf + (c - base);
      for (int r = 0; r < kStripRows; ++r) dst[r * width] = src[r];
    }
    return;
  }
  for (int c = c0; c < c1; ++c) {
    const double* src = a + r0 + c * ld;
    double* dst = buf + (c - base);
    for (int r = 0; r < rows; ++r) dst[r * width] = src[r];
  }
}

// Rows of one column: empty when lo > hi.
struct RowRange {
  int lo, hi;
  bool holds(int i) const { return lo <= i && i <= hi; }
  bool meets(int first, int last) const { return lo <= last && hi >= first && lo <= hi; }
};

// Where the factors of an elimination may hold other values than zeros: for every column of
// L (the multipliers, below the diagonal) and of U (above it), a range of rows outside which
// all its entries in that part are +0 or -0. Empty when the factors come from an earlier call.
struct FactorPattern {
  std::vector<RowRange> lower, upper;
};

bool all_finite(const double* x, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(x[i])) return false;
  return true;
}

// The substitutions form only the terms of a row that can differ from zero when the pattern
// of the factors is known and the values they multiply are finite; ext_dot_part shows why the
// bits stay those of the whole inner product. Once a value that is not finite appears, every
// term is formed again.
class TermFilter {
 public:
  TermFilter(const std::vector<RowRange>* pattern, const double* b, std::size_t ldb, int rows,
             int nrhs)
      : pattern_(pattern) {
    for (int c = 0; c < nrhs && pattern_; ++c)
      if (!all_finite(b + c * ldb, rows)) pattern_ = nullptr;
  }
  bool active() const { return pattern_ != nullptr; }
  const std::vector<RowRange>& pattern() const { return *pattern_; }
  // After a value of the solution has been formed.
  void formed(double v) {
    if (!std::isfinite(v)) pattern_ = nullptr;
  }

 private:
  const std::vector<RowRange>* pattern_;
};

// Columns c0 .. c1-1 whose range meets rows r0 .. r1: the first and last of them (first > last
// when there are none).
void columns_meeting(const std::vector<RowRange>& pattern, int c0, int c1, int r0, int r1,
                     int& first, int& last) {
  first = c1;
  last = c0 - 1;
  for (int c = c0; c < c1; ++c)
    if (pattern[c].meets(r0, r1)) {
      first = std::min(first, c);
      last = c;
    }
}

// Backward substitution with the upper triangle of the n x n leading block of `a` (leading
// dimension ld) for the nrhs columns of b (leading dimension ldb): for i = n-2 down to 0,
// x(i) = (x(i) - sum_{j>i} a(i,j) x(j)) op a(i,i), where op divides (Cholesky) or multiplies
// (Gauss, whose diagonal holds the reciprocal pivots). x(n-1) is already final. `upper`, when
// given, is the pattern of the columns above the diagonal.
template <bool kDivide>
void backward_rows(const double* a, std::size_t ld, int n, double* b, std::size_t ldb, int nrhs,
                   const std::vector<RowRange>* upper) {
  if (n < 2) return;
  TermFilter filter(upper, b, ldb, n, nrhs);
  std::vector<double> buf(static_cast<std::size_t>(kStripRows) * static_cast<std::size_t>(n));
  for (int i1 = n - 1; i1 > 0; i1 -= kStripRows) {  // the strip holds rows i0 .. i1-1
    const int rows = i1 < kStripRows ? i1 : kStripRows;
    const int i0 = i1 - rows, c0 = i0 + 1;
    const std::size_t width = static_cast<std::size_t>(n - c0);  // columns i0+1 .. n-1
    int first = c0, last = n - 1;
    bool partial = filter.active();
    if (partial) columns_meeting(filter.pattern(), c0, n, i0, i1 - 1, first, last);
    copy_strip(a, ld, i0, rows, first, last + 1, c0, width, buf.data());
    for (int r = rows - 1; r >= 0; --r) {
      const int i = i0 + r;
      const double* row = buf.data() + static_cast<std::size_t>(r) * width + r;  // a(i, i+1 ..)
      const double diag = a[i + i * ld];
      const int count = n - 1 - i;
      for (int c = 0; c < nrhs; ++c) {
        double* x = b + c * ldb;
        const double dot = partial ? ext_dot_part(row, x + i + 1, count, first - (i + 1), last - i)
                                   : ext_dot(row, x + i + 1, count);
        const double v = x[i] - dot;
        x[i] = kDivide ? v / diag : v * diag;
        filter.formed(x[i]);
      }
      if (partial && !filter.active()) {  // every term from here on: the whole strip
        copy_strip(a, ld, i0, rows, c0, n, c0, width, buf.data());
        partial = false;
      }
    }
  }
}

// Forward reduction with the multipliers below the diagonal of the m x n matrix `a` (leading
// dimension ld) for the nrhs columns of b (leading dimension ld): for i = 1 .. m-1,
// x(i) -= sum_{k<min(i,n)} a(i,k) x(k). `lower`, when given, is the pattern of the columns
// below the diagonal.
void forward_rows(const double* a, std::size_t ld, int m, int n, double* b, int nrhs,
                  const std::vector<RowRange>* lower) {
  TermFilter filter(lower, b, ld, m, nrhs);
  std::vector<double> buf(static_cast<std::size_t>(kStripRows) * static_cast<std::size_t>(n));
  for (int i0 = 1; i0 < m; i0 += kStripRows) {
    const int rows = m - i0 < kStripRows ? m - i0 : kStripRows;
    const int i1 = i0 + rows - 1;
    const int width = i1 < n ? i1 : n;  // columns 0 .. width-1
    int first = 0, last = width - 1;
    bool partial = filter.active();
    if (partial) columns_meeting(filter.pattern(), 0, width, i0, i1, first, last);
    copy_strip(a, ld, i0, rows, first, last + 1, 0, width, buf.data());
    for (int r = 0; r < rows; ++r) {
      const int i = i0 + r;
      const int count = i < n ? i : n;
      const double* row = buf.data() + static_cast<std::size_t>(r) * width;
      for (int c = 0; c < nrhs; ++c) {
        double* x = b + c * ld;
        x[i] -= partial ? ext_dot_part(row, x, count, first, last + 1) : ext_dot(row, x, count);
        filter.formed(x[i]);
      }
      if (partial && !filter.active()) {
        copy_strip(a, ld, i0, rows, 0, width, 0, width, buf.data());
        partial = false;
      }
    }
  }
}

}  // namespace

namespace {

void fachol_error(const LogTarget& log, int code, int value) {
  if (!log.has_file()) return;  // FACHOL writes nothing without a log file
  log.record();
  log.record();
  log.record();
  log.record(" *** ERROR RETURN from  S A M  LIBRARY routine FACHOL");
  log.record();
  switch (code) {
    case kFacholBadDimension:
      log.record(blanks(5) + "Illegal matrix dimension:   N =" + fmt_i(value, 6));
      break;
    case kFacholNotPosDef:
      log.record(blanks(5) + "Matrix is not pos.def.  (eqn." + fmt_i(value, 5) + " )");
      break;
    default:
      log.record(blanks(5) + "Singular or near-singular matrix  (eqn." + fmt_i(value, 5) + " )");
      break;
  }
}

}  // namespace

int FACHOL(double* a, double& eps, int n, const LogTarget& log) {
  if (eps < 0.0) eps = 1e-10;
  if (n < 1) {
    fachol_error(log, kFacholBadDimension, n);
    return kFacholBadDimension;
  }
  const std::size_t ld = static_cast<std::size_t>(n);
  auto at = [&](int i, int j) -> double& { return a[i + j * ld]; };
  // Column 1: U(1,1) = sqrt(A(1,1)).
  if (!(at(0, 0) > 0.0)) {
    fachol_error(log, kFacholNotPosDef, 1);
    return kFacholNotPosDef;
  }
  at(0, 0) = std::sqrt(at(0, 0));
  for (int j = 1; j < n; ++j) {
    const double ajj = at(j, j);
    if (!(ajj > 0.0)) {
      fachol_error(log, kFacholNotPosDef, j + 1);
      return kFacholNotPosDef;
    }
    double* col_j = &at(0, j);
    // U(i,j) = (A(i,j) - sum_{k<i} U(k,i) U(k,j)) / U(i,i)
    col_j[0] /= at(0, 0);
    for (int i = 1; i < j; ++i)
      col_j[i] = (col_j[i] - DOTSTR(&at(0, i), col_j, 1, 1, i)) / at(i, i);
    // d = A(j,j) - sum_{k<j} U(k,j)^2
    const double d = ajj - DOTSTR(col_j, col_j, 1, 1, j);
    if (!(d > 0.0)) {
      fachol_error(log, kFacholNotPosDef, j + 1);
      return kFacholNotPosDef;
    }
    if (d < eps * ajj) {
      fachol_error(log, kFacholSingular, j + 1);
      return kFacholSingular;
    }
    at(j, j) = std::sqrt(d);
  }
  return kFacholOk;
}

void CHLFWD(const double* u, double* b, int n, int m) {
  if (n < 1) return;
  const std::size_t ld = static_cast<std::size_t>(n);
  // b(i) = (b(i) - sum_{k<i} U(k,i) b(k)) / U(i,i); column i of U serves every right-hand side.
  for (int c = 0; c < m; ++c) b[c * ld] /= u[0];
  for (int i = 1; i < n; ++i) {
    const double* col = u + i * ld;
    const double diag = col[i];
    for (int c = 0; c < m; ++c) {
      double* x = b + c * ld;
      x[i] = (x[i] - ext_dot(col, x, i)) / diag;
    }
  }
}

void CHLBWD(const double* u, double* b, int n, int m) {
  if (n < 1) return;
  const std::size_t ld = static_cast<std::size_t>(n);
  // b(i) = (b(i) - sum_{k>i} U(i,k) b(k)) / U(i,i), rows of U taken strip by strip.
  for (int c = 0; c < m; ++c) b[(n - 1) + c * ld] /= u[(n - 1) + (n - 1) * ld];
  backward_rows<true>(u, ld, n, b, ld, m, nullptr);
}

namespace {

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

void gauss_fail(const LogTarget& log, const std::string& text) {
  log.record_or_console();
  log.record_or_console(text);
  ERTTV4(log, "GAUTV3");
}


// colj[i] -= asj * mult[i] for i < count (two different columns); returns the largest
// magnitude of the new values (NaN passed over), -1 when there is none.
double update_column(double* __restrict colj, const double* __restrict mult, double asj,
                     std::ptrdiff_t count) {
  double m0 = -1.0, m1 = -1.0;
  std::ptrdiff_t i = 0;
  for (; i + 2 <= count; i += 2) {
    const double a = colj[i] - asj * mult[i], b = colj[i + 1] - asj * mult[i + 1];
    colj[i] = a;
    colj[i + 1] = b;
    const double fa = std::fabs(a), fb = std::fabs(b);
    m0 = fa > m0 ? fa : m0;
    m1 = fb > m1 ? fb : m1;
  }
  for (; i < count; ++i) {
    const double a = colj[i] - asj * mult[i];
    colj[i] = a;
    const double fa = std::fabs(a);
    m0 = fa > m0 ? fa : m0;
  }
  return m1 > m0 ? m1 : m0;
}

bool is_plus_zero(double v) { return std::bit_cast<std::uint64_t>(v) == 0; }

// The rows r0 .. r1-1 of `col` outside the returned range hold +0.0.
RowRange nonzero_rows(const double* col, int r0, int r1) {
  auto bits = [&](int i) { return std::bit_cast<std::uint64_t>(col[i]); };
  int lo = r0, hi = r1 - 1;
  while (lo + 3 <= hi && (bits(lo) | bits(lo + 1) | bits(lo + 2) | bits(lo + 3)) == 0) lo += 4;
  while (lo <= hi && is_plus_zero(col[lo])) ++lo;
  while (hi - 3 >= lo && (bits(hi) | bits(hi - 1) | bits(hi - 2) | bits(hi - 3)) == 0) hi -= 4;
  while (hi >= lo && is_plus_zero(col[hi])) --hi;
  if (lo > hi) return {r1, -1};
  return {lo, hi};
}

// Elimination with complete pivoting of the m x n matrix `a` into the factors of
// P A Q = L U. `range` and `col_max` come in with every column's range of rows outside which
// it holds +0.0, and its largest magnitude. Writes the error record to `log` and returns false
// at a zero pivot; fills `pattern`.
//
// The ranges let a step pass over the rows in which it changes nothing. For a column still to
// eliminate, the entries outside its range are +0.0; for a column of L, they are all alike
// (+0.0 times the same reciprocal pivot). The exchange of two such entries changes nothing,
// and A(i,j) - A(s,j) * A(i,s) with A(i,j) = +0.0, a zero A(i,s) and a finite A(s,j) is +0.0
// again. So the exchanges and updates visit only the rows of the ranges, and the pivot row is
// read only in the columns whose range holds it: the results are those of visiting every row.
bool eliminate(double* a, int m, int n, double eps, int* row_order, int* col_order,
               std::vector<RowRange>& range, std::vector<double>& col_max, const LogTarget& log,
               GaussState& state, FactorPattern& pattern) {
  const std::size_t ld = static_cast<std::size_t>(m);
  auto A = [&](int i, int j) -> double& { return a[i + j * ld]; };
  for (int i = 0; i < m; ++i) row_order[i] = i;
  for (int j = 0; j < n; ++j) col_order[j] = j;
  pattern.upper.assign(static_cast<std::size_t>(n), RowRange{0, -1});
  for (int s = 0; s < n; ++s) {
    // Pivot: largest magnitude in rows s.., columns s.., scanning column by column and row
    // by row; only a strictly larger magnitude replaces the choice. Found as the first column
    // whose maximum is strictly the largest, then the first row of that column holding it:
    // the same entry as a scan of every entry. A column that a step leaves unchanged keeps its
    // maximum: the row leaving the active rows is the pivot row, whose entry there is 0.
    // The maxima are never NaN, so the first column holding the largest of them is that one.
    int pr = s, pc = s;
    double pmag = -1.0;
    for (int j = s; j < n; ++j) pmag = col_max[j] > pmag ? col_max[j] : pmag;
    while (pc < n - 1 && col_max[pc] != pmag) ++pc;
    for (int i = s; i < m; ++i)
      if (std::fabs(A(i, pc)) == pmag) {
        pr = i;
        break;
      }
    // The first pivot must be non-zero; later ones must exceed eps relative to it.
    bool usable;
    if (s == 0) {
      usable = pmag > 0.0;
      if (usable) state.first_pivot_recip = 1.0 / pmag;
    } else {
      usable = pmag * state.first_pivot_recip > eps;
    }
    if (!usable) {
      gauss_fail(log, blanks(5) + "Zero or near zero pivot element in equation" + fmt_i(s + 1, 5));
      return false;
    }
    const double pivot = A(pr, pc);
    // Exchange rows s and pr, then columns s and pc.
    if (pr != s) {
      for (int j = 0; j < n; ++j) {
        RowRange& r = range[j];
        if (!r.holds(s) && !r.holds(pr)) continue;  // equal entries in both rows
        std::swap(A(s, j), A(pr, j));
        r.lo = std::min(r.lo, s);
        r.hi = std::max(r.hi, pr);
      }
      std::swap(row_order[s], row_order[pr]);
    }
    if (pc != s) {
      for (int i = 0; i < m; ++i) std::swap(A(i, s), A(i, pc));
      std::swap(col_order[s], col_order[pc]);
      std::swap(col_max[s], col_max[pc]);
      std::swap(range[s], range[pc]);
    }
    // The part of the column above the diagonal is final now; outside the range it is +0.0.
    pattern.upper[s] = {range[s].lo, std::min(range[s].hi, s - 1)};
    // Reciprocal pivot on the diagonal, multipliers below it, update of the rest.
    const double recip = 1.0 / pivot;
    A(s, s) = recip;
    if (s == m - 1) break;
    // The multipliers. Outside the column's range the products are +0.0 times the reciprocal:
    // +0.0 again when it is positive, -0.0 when it is negative.
    double* cols = &A(0, s);
    if (std::isfinite(recip) && recip != 0.0) {
      const int lo = std::max(range[s].lo, s + 1), hi = range[s].hi;
      if (lo > hi) {
        if (recip < 0.0) std::fill(cols + s + 1, cols + m, -0.0);
      } else {
        if (recip < 0.0) {
          std::fill(cols + s + 1, cols + lo, -0.0);
          std::fill(cols + hi + 1, cols + m, -0.0);
        }
        for (int i = lo; i <= hi; ++i) cols[i] *= recip;
      }
    } else {
      for (int i = s + 1; i < m; ++i) cols[i] *= recip;
    }
    // From here on only the rows below s count, for this column as for the others. With a
    // reciprocal that is not finite, zeros do not stay zeros: every row counts.
    RowRange mult{std::max(range[s].lo, s + 1), range[s].hi};
    if (!std::isfinite(recip)) mult = {s + 1, m - 1};
    if (mult.lo > mult.hi) mult = {m, -1};
    range[s] = mult;
    if (s == n - 1) break;
    for (int j = s + 1; j < n; ++j) {
      RowRange& r = range[j];
      if (!r.holds(s)) continue;  // A(s,j) is +0.0: column unchanged, its maximum too
      const double asj = A(s, j);
      if (asj == 0.0) continue;
      // Rows to visit: those of this column's range and of the multipliers' range, or all
      // rows when A(s,j) is not finite (its product with a zero is not zero).
      int lo = s + 1, hi = m - 1;
      if (std::isfinite(asj)) {
        lo = std::max(std::min(r.lo, mult.lo), s + 1);
        hi = std::max(r.hi, mult.hi);
      }
      double cmax = -1.0;
      if (lo <= hi) {
        double* colj = &A(lo, j);
        const double* mj = cols + lo;
        const std::ptrdiff_t count = hi - lo + 1;
        cmax = update_column(colj, mj, asj, count);
      }
      if (lo > s + 1 || hi < m - 1) cmax = cmax > 0.0 ? cmax : 0.0;  // rows left at +0.0
      col_max[j] = cmax;
      if (lo <= hi) {
        r.lo = std::min(r.lo, lo);
        r.hi = std::max(r.hi, hi);
      }
    }
  }
  pattern.lower = range;
  return true;
}

}  // namespace

int GAUTV3(double* a, double* b, int* row_order, int* col_order, double eps, int m, int n,
           int nrhs, const LogTarget& first, const LogTarget& second, int option,
           GaussState& state) {
  int code = kGaussOk;
  // More unknowns than equations.
  if (m < n || n < 1) {
    gauss_fail(second, blanks(5) + "Number of unknowns (=" + fmt_i(n, 5) +
                           " ) exceeds number of equations (=" + fmt_i(m, 5) + " )");
    return kGaussTooManyUnknowns;
  }
  const std::size_t ld = static_cast<std::size_t>(m);
  auto A = [&](int i, int j) -> double& { return a[i + j * ld]; };
  auto B = [&](int i, int k) -> double& { return b[i + k * ld]; };

  // Largest entry of the leading n x n block. An elimination also needs every column's
  // largest magnitude and the range of rows outside which it holds +0.0; they are found in the
  // same pass over the block, and completed with the additional equations once these are
  // scaled.
  const bool factorise = option == 1;
  std::vector<RowRange> range(factorise ? static_cast<std::size_t>(n) : 0);
  std::vector<double> col_max(factorise ? static_cast<std::size_t>(n) : 0);
  double a_max = 0.0;
  for (int j = 0; j < n; ++j) {
    double c;
    if (factorise) {
      const RowRange r = nonzero_rows(&A(0, j), 0, n);
      c = r.lo <= r.hi ? largest_magnitude(&A(r.lo, j), r.hi - r.lo + 1) : -1.0;
      if (r.lo > 0 || r.hi < n - 1) c = c > 0.0 ? c : 0.0;  // the +0.0 entries around the range
      range[j] = r;
      col_max[j] = c;
    } else {
      c = largest_magnitude(&A(0, j), n);
    }
    a_max = c > a_max ? c : a_max;
  }
  if (a_max == 0.0) {
    gauss_fail(second, blanks(5) + "Matrix A = 0");
    return kGaussZeroMatrix;
  }
  // Every additional equation is scaled by its largest coefficient.
  for (int i = n; i < m; ++i) {
    double r = 0.0;
    for (int j = 0; j < n; ++j) r = std::fmax(r, std::fabs(A(i, j)));
    if (!(r >= eps * a_max)) {
      gauss_fail(second, blanks(5) + "Equation " + fmt_i(i + 1, 5) + " of" + fmt_i(m, 5) +
                             " is invalid");
      return kGaussInvalidEquation;
    }
    for (int j = 0; j < n; ++j) A(i, j) /= r;
    for (int k = 0; k < nrhs; ++k) B(i, k) /= r;
  }
  // Right-hand-side maxima; a right-hand side of zeros is a warning.
  state.rhs_max.assign(static_cast<std::size_t>(nrhs > 0 ? nrhs : 0), 0.0);
  for (int k = 0; k < nrhs; ++k) {
    double w = 0.0;
    for (int i = 0; i < m; ++i) w = std::fmax(w, std::fabs(B(i, k)));
    state.rhs_max[k] = w;
    if (w == 0.0) {
      code = k + 1;
      second.record_or_console();
      second.record_or_console(blanks(5) + "Warning from GAUTV3:");
      second.record_or_console(blanks(5) + "Right-hand side" + fmt_i(k + 1, 3) +
                               " contains only zero elements");
    }
  }
  FactorPattern pattern;
  if (factorise) {
    for (int i = n; i < m; ++i)
      for (int j = 0; j < n; ++j) {
        const double v = A(i, j);
        RowRange& r = range[j];
        if (!is_plus_zero(v)) {
          r.lo = std::min(r.lo, i);
          r.hi = std::max(r.hi, i);
        }
        const double mag = std::fabs(v);
        col_max[j] = mag > col_max[j] ? mag : col_max[j];
      }
    if (!eliminate(a, m, n, eps, row_order, col_order, range, col_max, second, state, pattern))
      return kGaussZeroPivot;
  }
  const bool known = factorise;  // the pattern of factors from an earlier call is not known
  // Solve for every right-hand side: rows of B into the final row order, forward reduction,
  // residuals of the additional equations, back substitution, and the unknowns back from the
  // column order into their own numbering. Both substitutions serve all right-hand sides
  // in one pass over the factors.
  std::vector<double> tmp(static_cast<std::size_t>(m));
  for (int k = 0; k < nrhs; ++k) {
    double* x = &B(0, k);
    for (int i = 0; i < m; ++i) tmp[i] = x[row_order[i]];
    for (int i = 0; i < m; ++i) x[i] = tmp[i];
  }
  // Forward: B(i) -= sum_{k<min(i,n)} L(i,k) B(k).
  if (n > 1) forward_rows(a, ld, m, n, b, nrhs, known ? &pattern.lower : nullptr);
  if (n > 1) {
    for (int k = 0; k < nrhs; ++k) {
      const double* x = &B(0, k);
      const double w = state.rhs_max[k];
      const double ref = w > eps ? 1.0 / w : 0.0;
      for (int i = n; i < m; ++i) {
        const double scaled = x[i] * ref;
        if (std::fabs(scaled) >= eps) {
          first.record_or_console();
          first.record_or_console(blanks(5) + "Warning from GAUTV3:");
          first.record_or_console(blanks(5) + "B(" + fmt_i(i + 1, 5) + " ," + fmt_i(k + 1, 3) +
                                  " ) =" + fmt_e(scaled, 15, 6));
        }
      }
    }
  }
  // Backward: B(i) = (B(i) - sum_{j>i} U(i,j) B(j)) / pivot_i; the diagonal holds 1 / pivot_i.
  for (int k = 0; k < nrhs; ++k) B(n - 1, k) *= A(n - 1, n - 1);
  backward_rows<false>(a, ld, n, b, ld, nrhs, known ? &pattern.upper : nullptr);
  for (int k = 0; k < nrhs; ++k) {
    double* x = &B(0, k);
    for (int j = 0; j < n; ++j) tmp[col_order[j]] = x[j];
    for (int j = 0; j < n; ++j) x[j] = tmp[j];
  }
  return code;
}

}  // namespace tarvel::solv

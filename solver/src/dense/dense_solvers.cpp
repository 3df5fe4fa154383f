#include "dense/dense_solvers.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <string>
#include <type_traits>
#include <utility>

#include "dense/column_store.h"
#include "dense/ext_dot.h"
#include "dense/sparse_columns.h"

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

// A dense column-major m x n matrix seen as a ColumnStore that stores every row of every
// column, so that one elimination and one pair of substitutions serve both.
class DenseColumns {
 public:
  DenseColumns(double* a, int m) : a_(a), ld_(static_cast<std::size_t>(m)), m_(m) {}
  double at(int i, int j) const { return a_[i + j * ld_]; }
  bool stores(int, int) const { return true; }
  int first(int) const { return 0; }
  int last(int) const { return m_ - 1; }
  void cover(int, int, int) {}
  double* at_stored(int i, int j) { return a_ + i + j * ld_; }
  const double* at_stored(int i, int j) const { return a_ + i + j * ld_; }
  void swap_columns(int a, int b) {
    for (int i = 0; i < m_; ++i) std::swap(a_[i + a * ld_], a_[i + b * ld_]);
  }
  void set_negative_from(int j, int row, int keep_lo, int keep_hi) {
    double* col = a_ + j * ld_;
    if (keep_lo > keep_hi) {
      std::fill(col + row, col + m_, -0.0);
      return;
    }
    std::fill(col + row, col + keep_lo, -0.0);
    std::fill(col + keep_hi + 1, col + m_, -0.0);
  }
  const double* data() const { return a_; }
  std::size_t ld() const { return ld_; }

 private:
  double* a_;
  std::size_t ld_;
  int m_;
};

// Copies rows r0 .. r0+rows-1, columns c0 .. c1-1 of the matrix a to buf, where a(r0 + r, c)
// goes to buf[r * width + (c - base)].
void copy_strip(const DenseColumns& m, int r0, int rows, int c0, int c1, int base, std::size_t width, double* buf) {
  const double* a = m.data();
  const std::size_t ld = m.ld();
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
void copy_strip(const ColumnStore& m, int r0, int rows, int c0, int c1, int base, std::size_t width, double* buf) {
  for (int c = c0; c < c1; ++c) m.copy_rows(c, r0, rows, buf + (c - base), width);
}
void copy_strip(const SparseColumns& m, int r0, int rows, int c0, int c1, int base, std::size_t width, double* buf) {
  m.copy_strip(r0, rows, c0, c1, base, width, buf);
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
  TermFilter(const std::vector<RowRange>* pattern, const double* b, std::size_t ldb, int rows, int nrhs)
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
void columns_meeting(const std::vector<RowRange>& pattern, int c0, int c1, int r0, int r1, int& first, int& last) {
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
template <bool kDivide, typename Store>
void backward_rows(const Store& a, int n, double* b, std::size_t ldb, int nrhs, const std::vector<RowRange>* upper) {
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
    copy_strip(a, i0, rows, first, last + 1, c0, width, buf.data());
    for (int r = rows - 1; r >= 0; --r) {
      const int i = i0 + r;
      const double* row = buf.data() + static_cast<std::size_t>(r) * width + r;  // a(i, i+1 ..)
      const double diag = a.at(i, i);
      const int count = n - 1 - i;
      for (int c = 0; c < nrhs; ++c) {
        double* x = b + c * ldb;
        const double dot =
            partial ? ext_dot_part(row, x + i + 1, count, first - (i + 1), last - i) : ext_dot(row, x + i + 1, count);
        const double v = x[i] - dot;
        x[i] = kDivide ? v / diag : v * diag;
        filter.formed(x[i]);
      }
      if (partial && !filter.active()) {  // every term from here on: the whole strip
        copy_strip(a, i0, rows, c0, n, c0, width, buf.data());
        partial = false;
      }
    }
  }
}

// Forward reduction with the multipliers below the diagonal of the m x n matrix `a` for the
// nrhs columns of b (leading dimension ld): for i = 1 .. m-1,
// x(i) -= sum_{k<min(i,n)} a(i,k) x(k). `lower`, when given, is the pattern of the columns
// below the diagonal.
template <typename Store>
void forward_rows(const Store& a, std::size_t ld, int m, int n, double* b, int nrhs,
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
    copy_strip(a, i0, rows, first, last + 1, 0, width, buf.data());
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
        copy_strip(a, i0, rows, 0, width, 0, width, buf.data());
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

namespace {

// The Cholesky factorisation on either kind of matrix. Column j's entries above its first
// stored row are zeros and stay zeros (+0.0 / U(i,i) of a finite positive U(i,i)), and so are
// the terms of the inner products over those rows: ext_dot_part forms only the others, with the
// bits of the whole inner product. A dense matrix stores every row.
template <typename Store>
int cholesky(Store& a, double& eps, int n, const LogTarget& log) {
  if (eps < 0.0) eps = 1e-10;
  if (n < 1) {
    fachol_error(log, kFacholBadDimension, n);
    return kFacholBadDimension;
  }
  auto top = [&](int j) { return std::clamp(a.first(j), 0, j); };
  // Column 1: U(1,1) = sqrt(A(1,1)).
  double* u11 = a.at_stored(0, 0);
  if (!(*u11 > 0.0)) {
    fachol_error(log, kFacholNotPosDef, 1);
    return kFacholNotPosDef;
  }
  *u11 = std::sqrt(*u11);
  for (int j = 1; j < n; ++j) {
    const int tj = top(j);
    double* col_j = a.at_stored(tj, j) - tj;  // col_j[i] = A(i,j), i >= tj
    const double ajj = col_j[j];
    if (!(ajj > 0.0)) {
      fachol_error(log, kFacholNotPosDef, j + 1);
      return kFacholNotPosDef;
    }
    // U(i,j) = (A(i,j) - sum_{k<i} U(k,i) U(k,j)) / U(i,i)
    for (int i = tj; i < j; ++i) {
      const int ti = top(i);
      const double* col_i = a.at_stored(ti, i) - ti;
      col_j[i] = (col_j[i] - ext_dot_part(col_i, col_j, i, std::max(ti, tj), i)) / col_i[i];
    }
    // d = A(j,j) - sum_{k<j} U(k,j)^2
    const double d = ajj - ext_dot_part(col_j, col_j, j, tj, j);
    if (!(d > 0.0)) {
      fachol_error(log, kFacholNotPosDef, j + 1);
      return kFacholNotPosDef;
    }
    if (d < eps * ajj) {
      fachol_error(log, kFacholSingular, j + 1);
      return kFacholSingular;
    }
    col_j[j] = std::sqrt(d);
  }
  return kFacholOk;
}

// Forward substitution U^T y = b on either kind of factor: b(i) = (b(i) - sum_{k<i} U(k,i)
// b(k)) / U(i,i), over the stored rows of column i.
template <typename Store>
void forward_cholesky(const Store& u, double* b, int n, int m) {
  if (n < 1) return;
  const std::size_t ld = static_cast<std::size_t>(n);
  for (int c = 0; c < m; ++c) b[c * ld] /= *u.at_stored(0, 0);
  for (int i = 1; i < n; ++i) {
    const int ti = std::clamp(u.first(i), 0, i);
    const double* col = u.at_stored(ti, i) - ti;
    const double diag = col[i];
    for (int c = 0; c < m; ++c) {
      double* x = b + c * ld;
      x[i] = (x[i] - ext_dot_part(col, x, i, ti, i)) / diag;
    }
  }
}

}  // namespace

int FACHOL(double* a, double& eps, int n, const LogTarget& log) {
  DenseColumns dense(a, n > 0 ? n : 1);
  return cholesky(dense, eps, n, log);
}

int FACHOL(ColumnStore& a, double& eps, const LogTarget& log) { return cholesky(a, eps, a.cols(), log); }

void CHLFWD(const double* u, double* b, int n, int m) {
  const DenseColumns view(const_cast<double*>(u), n > 0 ? n : 1);  // read only
  forward_cholesky(view, b, n, m);
}

void CHLFWD(const ColumnStore& u, double* b, int m) { forward_cholesky(u, b, u.cols(), m); }

void CHLBWD(const double* u, double* b, int n, int m) {
  if (n < 1) return;
  const std::size_t ld = static_cast<std::size_t>(n);
  // b(i) = (b(i) - sum_{k>i} U(i,k) b(k)) / U(i,i), rows of U taken strip by strip.
  for (int c = 0; c < m; ++c) b[(n - 1) + c * ld] /= u[(n - 1) + (n - 1) * ld];
  // Read only: the view does not write through its pointer here.
  const DenseColumns view(const_cast<double*>(u), n);
  backward_rows<true>(view, n, b, ld, m, nullptr);
}

void CHLBWD(const ColumnStore& u, double* b, int m) {
  const int n = u.cols();
  if (n < 1) return;
  const std::size_t ld = static_cast<std::size_t>(n);
  for (int c = 0; c < m; ++c) b[(n - 1) + c * ld] /= u.at(n - 1, n - 1);
  // Above the diagonal, column j holds zeros outside its stored rows.
  std::vector<RowRange> upper(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) upper[j] = {std::max(u.first(j), 0), std::min(u.last(j), j - 1)};
  backward_rows<true>(u, n, b, ld, m, &upper);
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
[[gnu::always_inline]] inline double update_column(double* __restrict colj, const double* __restrict mult, double asj,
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

// The rows r0 .. r1-1 of a column outside the returned range hold +0.0; run[i - r0] is row i.
// None: {r1, -1}.
RowRange nonzero_rows(const double* run, int r0, int r1) {
  auto bits = [&](int i) { return std::bit_cast<std::uint64_t>(run[i - r0]); };
  int lo = r0, hi = r1 - 1;
  while (lo + 3 <= hi && (bits(lo) | bits(lo + 1) | bits(lo + 2) | bits(lo + 3)) == 0) lo += 4;
  while (lo <= hi && bits(lo) == 0) ++lo;
  while (hi - 3 >= lo && (bits(hi) | bits(hi - 1) | bits(hi - 2) | bits(hi - 3)) == 0) hi -= 4;
  while (hi >= lo && bits(hi) == 0) --hi;
  if (lo > hi) return {r1, -1};
  return {lo, hi};
}

// The leftmost largest column maximum among the columns still to eliminate, where only a
// strictly larger value replaces the choice. The maxima are never NaN and never below -1; an
// eliminated column holds kRetired. The columns are kept in blocks with their leftmost
// largest value, and the blocks in a tournament tree whose every node holds the leftmost
// largest of the blocks below it; a block whose values were set is scanned again when the
// next pivot is looked for, and its path up the tree is played again, so a step that changes
// a few columns costs a few blocks and their paths, and a step that changes every column a
// scan of them.
class LargestColumn {
 public:
  explicit LargestColumn(const std::vector<double>& col_max)
      : value_(col_max), blocks_((col_max.size() + kBlock - 1) / kBlock), dirty_(blocks_, 1) {
    leaves_ = 1;
    while (leaves_ < blocks_) leaves_ *= 2;
    tree_.assign(2 * leaves_, -1);
    for (std::size_t b = 0; b < blocks_; ++b) changed_.push_back(b);
  }
  void set(int j, double value) {
    value_[static_cast<std::size_t>(j)] = value;
    const std::size_t b = static_cast<std::size_t>(j) / kBlock;
    if (!dirty_[b]) {
      dirty_[b] = 1;
      changed_.push_back(b);
    }
  }
  void retire(int j) { set(j, kRetired); }
  // The largest value and its column (a retired one when every column is).
  void find(double& value, int& column) {
    for (std::size_t b : changed_) {
      const std::size_t first = b * kBlock, last = std::min(first + kBlock, value_.size());
      std::size_t at = first;
      for (std::size_t k = first + 1; k < last; ++k)
        if (value_[k] > value_[at]) at = k;
      tree_[leaves_ + b] = static_cast<int>(at);
      dirty_[b] = 0;
    }
    // The paths of the changed blocks up to the root; a node played twice plays the same.
    for (std::size_t b : changed_)
      for (std::size_t node = (leaves_ + b) / 2; node >= 1; node /= 2)
        tree_[node] = play(tree_[2 * node], tree_[2 * node + 1]);
    changed_.clear();
    column = tree_[1];
    value = value_[static_cast<std::size_t>(column)];
  }

 private:
  // The leftmost largest of two entries (-1: none), the left one being the left of the blocks.
  int play(int left, int right) const {
    if (left < 0) return right;
    if (right < 0) return left;
    return value_[static_cast<std::size_t>(right)] > value_[static_cast<std::size_t>(left)] ? right : left;
  }
  static constexpr double kRetired = -2.0;
  static constexpr std::size_t kBlock = 64;
  std::vector<double> value_;
  std::size_t blocks_, leaves_ = 1;
  std::vector<int> tree_;  // node k over nodes 2k and 2k+1; leaves_ + b: the leftmost largest of block b
  std::vector<char> dirty_;
  std::vector<std::size_t> changed_;
};

// The columns still to eliminate whose range of rows holds the pivot row of a step: the
// only ones a step updates. A range only grows, so a column joins once its range reaches
// the step's row and leaves for good once its range ends above it. Columns are known by
// their first place, since column exchanges move them.
class ColumnsAtRow {
 public:
  explicit ColumnsAtRow(const std::vector<RowRange>& range)
      : place_(range.size()), column_at_(range.size()), listed_(range.size(), 0) {
    for (std::size_t j = 0; j < range.size(); ++j) {
      place_[j] = column_at_[j] = static_cast<int>(j);
      if (range[j].lo <= range[j].hi) waiting_.push({range[j].lo, static_cast<int>(j)});
    }
  }
  // The range of the column at place j now holds the step's row.
  void joins(int j) {
    const int c = column_at_[j];
    if (!listed_[c]) {
      listed_[c] = 1;
      active_.push_back(c);
    }
  }
  void exchange(int a, int b) {
    std::swap(column_at_[a], column_at_[b]);
    place_[column_at_[a]] = a;
    place_[column_at_[b]] = b;
  }
  // Calls fn(j) for the places j > s whose range holds row s (in no particular order: the
  // updates of different columns are independent). When most columns are listed, as in a
  // section with cells, the places are walked in order instead, which reads the matrix as it
  // lies; the list keeps every column that can hold the row and is tidied on a later step.
  template <typename Fn>
  void for_each(int s, const std::vector<RowRange>& range, Fn&& fn) {
    while (!waiting_.empty() && waiting_.top().first <= s) {
      const int c = waiting_.top().second;
      waiting_.pop();
      if (!listed_[c] && place_[c] > s) {
        listed_[c] = 1;
        active_.push_back(c);
      }
    }
    const int n = static_cast<int>(range.size());
    if (4 * active_.size() > static_cast<std::size_t>(n - s)) {
      for (int j = s + 1; j < n; ++j)
        if (range[j].holds(s)) fn(j);
      return;
    }
    for (std::size_t k = 0; k < active_.size();) {
      const int j = place_[active_[k]];
      if (j <= s || range[j].hi < s) {  // eliminated, or its range ends above row s
        active_[k] = active_.back();
        active_.pop_back();
        continue;
      }
      fn(j);
      ++k;
    }
  }

 private:
  std::vector<int> place_, column_at_;
  std::vector<char> listed_;
  std::vector<int> active_;
  std::priority_queue<std::pair<int, int>, std::vector<std::pair<int, int>>, std::greater<>> waiting_;
};

// The first pivot must be non-zero; later ones must exceed eps relative to it. Writes the
// error record to `log` for a pivot refused.
bool pivot_usable(int s, double pmag, double eps, const LogTarget& log, GaussState& state) {
  bool usable;
  if (s == 0) {
    usable = pmag > 0.0;
    if (usable) state.first_pivot_recip = 1.0 / pmag;
  } else {
    usable = pmag * state.first_pivot_recip > eps;
  }
  if (!usable) gauss_fail(log, blanks(5) + "Zero or near zero pivot element in equation" + fmt_i(s + 1, 5));
  return usable;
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
// A ColumnStore stores the rows that a step visits before it visits them, and holds what
// the others read in a dense matrix.
// Kept whole: its steps (pivot, exchanges, multipliers, update) are the elimination's own and share each step's state.
template <typename Store>
bool eliminate(Store& a, int m, int n, double eps, int* row_order, int* col_order, std::vector<RowRange>& range,
               std::vector<double>& col_max, const LogTarget& log, GaussState& state, FactorPattern& pattern) {
  for (int i = 0; i < m; ++i) row_order[i] = i;
  for (int j = 0; j < n; ++j) col_order[j] = j;
  pattern.upper.assign(static_cast<std::size_t>(n), RowRange{0, -1});
  // A dense matrix is walked as it lies: its pivots are found by a scan of the maxima and its
  // steps look at every column, which for the small and full matrices kept dense costs less
  // than keeping the structures that spare a sparse one those walks.
  constexpr bool kScan = std::is_same_v<Store, DenseColumns>;
  std::optional<LargestColumn> largest;
  std::optional<ColumnsAtRow> at_row;
  if constexpr (!kScan) {
    largest.emplace(col_max);
    at_row.emplace(range);
  }
  for (int s = 0; s < n; ++s) {
    // Pivot: largest magnitude in rows s.., columns s.., scanning column by column and row
    // by row; only a strictly larger magnitude replaces the choice. Found as the first column
    // whose maximum is strictly the largest, then the first row of that column holding it:
    // the same entry as a scan of every entry. A column that a step leaves unchanged keeps its
    // maximum: the row leaving the active rows is the pivot row, whose entry there is 0.
    // The maxima are never NaN, so the first column holding the largest of them is that one.
    // A row that is not stored holds a zero, which is the largest magnitude only when the
    // pivot is refused.
    double pmag = -1.0;
    int pc = s;
    if constexpr (kScan) {
      for (int j = s; j < n; ++j) pmag = col_max[j] > pmag ? col_max[j] : pmag;
      while (pc < n - 1 && col_max[pc] != pmag) ++pc;
    } else {
      largest->find(pmag, pc);
    }
    int pr = s;
    for (int i = std::max(s, a.first(pc)), last = std::min(m - 1, a.last(pc)); i <= last; ++i)
      if (std::fabs(a.at(i, pc)) == pmag) {
        pr = i;
        break;
      }
    if (!pivot_usable(s, pmag, eps, log, state)) return false;
    const double pivot = a.at(pr, pc);
    // Exchange rows s and pr, then columns s and pc.
    if (pr != s) {
      for (int j = 0; j < n; ++j) {
        RowRange& r = range[j];
        if (!r.holds(s) && !r.holds(pr)) continue;  // equal entries in both rows
        // Equal entries (a zero inside the range beside one outside it, as the columns of L
        // hold them behind the front) change nothing either; the range stays as it is.
        if (std::bit_cast<std::uint64_t>(a.at(s, j)) == std::bit_cast<std::uint64_t>(a.at(pr, j))) continue;
        r.lo = std::min(r.lo, s);
        r.hi = std::max(r.hi, pr);
        a.cover(j, r.lo, r.hi);
        std::swap(*a.at_stored(s, j), *a.at_stored(pr, j));
        if constexpr (!kScan)
          if (j >= s) at_row->joins(j);
      }
      std::swap(row_order[s], row_order[pr]);
    }
    if (pc != s) {
      a.swap_columns(s, pc);
      std::swap(col_order[s], col_order[pc]);
      std::swap(col_max[s], col_max[pc]);
      std::swap(range[s], range[pc]);
      if constexpr (!kScan) {
        largest->set(pc, col_max[pc]);
        at_row->exchange(s, pc);
      }
    }
    if constexpr (!kScan) largest->retire(s);
    // The part of the column above the diagonal is final now; outside the range it is +0.0.
    pattern.upper[s] = {range[s].lo, std::min(range[s].hi, s - 1)};
    // Reciprocal pivot on the diagonal, multipliers below it, update of the rest.
    const double recip = 1.0 / pivot;
    *a.at_stored(s, s) = recip;
    if (s == m - 1) break;
    // The multipliers. Outside the column's range the products are +0.0 times the reciprocal:
    // +0.0 again when it is positive, -0.0 when it is negative.
    if (std::isfinite(recip) && recip != 0.0) {
      const int lo = std::max(range[s].lo, s + 1), hi = range[s].hi;
      if (recip < 0.0) a.set_negative_from(s, s + 1, lo, hi);
      if (lo <= hi) {
        double* cols = a.at_stored(lo, s);
        for (int i = 0; i <= hi - lo; ++i) cols[i] *= recip;
      }
    } else {
      a.cover(s, s + 1, m - 1);
      double* cols = a.at_stored(s + 1, s);
      for (int i = 0; i < m - 1 - s; ++i) cols[i] *= recip;
    }
    // From here on only the rows below s count, for this column as for the others. With a
    // reciprocal that is not finite, zeros do not stay zeros: every row counts.
    RowRange mult{std::max(range[s].lo, s + 1), range[s].hi};
    if (!std::isfinite(recip)) mult = {s + 1, m - 1};
    if (mult.lo > mult.hi) mult = {m, -1};
    range[s] = mult;
    if (s == n - 1) break;
    // The columns whose range misses row s hold +0.0 there: they and their maxima stay.
    auto update = [&](int j) __attribute__((always_inline)) {
      RowRange& r = range[j];
      const double asj = a.at(s, j);
      if (asj == 0.0) return;
      // Rows to visit: those of this column's range and of the multipliers' range, or all
      // rows when A(s,j) is not finite (its product with a zero is not zero).
      int lo = s + 1, hi = m - 1;
      if (std::isfinite(asj)) {
        lo = std::max(std::min(r.lo, mult.lo), s + 1);
        hi = std::max(r.hi, mult.hi);
      }
      double cmax = -1.0;
      if (lo <= hi) {
        a.cover(j, lo, hi);
        a.cover(s, lo, hi);
        cmax = update_column(a.at_stored(lo, j), a.at_stored(lo, s), asj, hi - lo + 1);
      }
      if (lo > s + 1 || hi < m - 1) cmax = cmax > 0.0 ? cmax : 0.0;  // rows left at +0.0
      col_max[j] = cmax;
      if constexpr (!kScan) largest->set(j, cmax);
      if (lo <= hi) {
        r.lo = std::min(r.lo, lo);
        r.hi = std::max(r.hi, hi);
      }
    };
    if constexpr (kScan) {
      for (int j = s + 1; j < n; ++j)
        if (range[j].holds(s)) update(j);
    } else {
      at_row->for_each(s, range, update);
    }
  }
  pattern.lower = range;
  return true;
}

// The elimination of `eliminate` on a matrix that keeps every column's rows: the same pivots
// (the column maxima count +0.0 for the rows a column does not store, as the rows outside a
// range), exchanges, multipliers and updates, entry by entry, so the factors have the same
// bits. A step visits the columns that store its pivot row and, in each, the rows that it or
// the multipliers store: A(i,j) - A(s,j) * A(i,s) with neither stored is +0.0 again for a
// finite A(s,j). A column whose rows all count (a multiplier or A(s,j) not finite) stores all.
bool eliminate_sparse(SparseColumns& a, int m, int n, double eps, int* row_order, int* col_order,
                      std::vector<double>& col_max, const LogTarget& log, GaussState& state, FactorPattern& pattern) {
  for (int i = 0; i < m; ++i) row_order[i] = i;
  for (int j = 0; j < n; ++j) col_order[j] = j;
  LargestColumn largest(col_max);
  auto store_all = [&](int j, int from) {
    for (int i = from; i < m; ++i) a.entry(i, j);
  };
  std::vector<int> slot(static_cast<std::size_t>(m), -1);  // by row: its entry in the column updated
  std::vector<int> columns;                                // those of a step's update
  std::vector<double> pivot_row;                           // their A(s, j)
  for (int s = 0; s < n; ++s) {
    double pmag = -1.0;
    int pc = s;
    largest.find(pmag, pc);
    int pr = INT_MAX;
    for (const SparseColumns::Entry& e : a.column(pc))
      if (e.row >= s && e.row < pr && std::fabs(e.value) == pmag) pr = e.row;
    if (pr == INT_MAX) pr = s;
    if (!pivot_usable(s, pmag, eps, log, state)) return false;
    const double pivot = a.at(pr, pc);
    if (pr != s) {
      a.swap_rows(s, pr);
      std::swap(row_order[s], row_order[pr]);
    }
    if (pc != s) {
      a.swap_columns(s, pc);
      std::swap(col_order[s], col_order[pc]);
      std::swap(col_max[s], col_max[pc]);
      largest.set(pc, col_max[pc]);
    }
    largest.retire(s);
    const double recip = 1.0 / pivot;
    *a.entry(s, s) = recip;
    if (s == m - 1) break;
    if (!std::isfinite(recip) || recip == 0.0) store_all(s, s + 1);
    if (recip < 0.0) a.set_negative_from(s, s + 1);
    for (SparseColumns::Entry& e : a.column(s))
      if (e.row > s) e.value *= recip;
    if (s == n - 1) break;
    const double mult_zero = a.implicit(s + 1, s);  // the multipliers not stored
    columns.clear();
    pivot_row.clear();
    a.for_each_entry_in_row(s, [&](int j, double v) {
      if (j > s && v != 0.0) {
        columns.push_back(j);
        pivot_row.push_back(v);
      }
    });
    for (std::size_t q = 0; q < columns.size(); ++q) {
      const int j = columns[q];
      const double asj = pivot_row[q];
      if (!std::isfinite(asj)) store_all(j, s + 1);
      std::vector<SparseColumns::Entry>& col = a.column(j);
      // Entries in rows that are passed go before the others and stay there, and the walks
      // start behind them: a column that every step meets (a line closing a long cycle) costs
      // a step its rows ahead only.
      for (std::size_t k = a.passed(j); k < col.size(); ++k)
        if (col[k].row <= s) a.pass(j, k);
      const std::size_t from = a.passed(j);
      state.work += static_cast<double>(col.size() - from + a.column(s).size());
      if (state.work > state.work_limit) return false;
      for (std::size_t k = from; k < col.size(); ++k) slot[static_cast<std::size_t>(col[k].row)] = static_cast<int>(k);
      // Rows the multipliers store, then the column's own others.
      for (const SparseColumns::Entry& e : a.column(s)) {
        if (e.row <= s) continue;
        int& k = slot[static_cast<std::size_t>(e.row)];
        if (k >= 0) {
          double& v = col[static_cast<std::size_t>(k)].value;
          v = v - asj * e.value;
          k = -2;  // done
        } else {
          // +0.0 reads as what the column does not store.
          const double v = 0.0 - asj * e.value;
          if (!is_plus_zero(v)) {
            a.append(e.row, j, v);
            k = -2;
          }
        }
      }
      std::vector<SparseColumns::Entry>& now = a.column(j);  // the entries may have moved
      double cmax = -1.0;
      int active = 0;
      for (std::size_t at = from; at < now.size(); ++at) {
        SparseColumns::Entry& e = now[at];
        if (e.row <= s) continue;
        int& k = slot[static_cast<std::size_t>(e.row)];
        if (k != -2) e.value = e.value - asj * mult_zero;
        k = -1;
        const double fa = std::fabs(e.value);
        cmax = fa > cmax ? fa : cmax;
        ++active;
      }
      if (active < m - 1 - s) cmax = cmax > 0.0 ? cmax : 0.0;  // rows left at +0.0
      col_max[j] = cmax;
      largest.set(j, cmax);
    }
  }
  // Rows of U above the diagonal and of L below it that the factors store.
  pattern.upper.assign(static_cast<std::size_t>(n), RowRange{0, -1});
  pattern.lower.assign(static_cast<std::size_t>(n), RowRange{m, -1});
  for (int j = 0; j < n; ++j) {
    RowRange up{INT_MAX, -1}, low{INT_MAX, -1};
    for (const SparseColumns::Entry& e : a.column(j)) {
      RowRange& r = e.row < j ? up : low;
      if (e.row == j) continue;
      r.lo = std::min(r.lo, e.row);
      r.hi = std::max(r.hi, e.row);
    }
    if (up.lo <= up.hi) pattern.upper[j] = up;
    if (low.lo <= low.hi) pattern.lower[j] = low;
  }
  return true;
}

// Rows of B into the final row order.
void order_rows(double* b, const int* row_order, int m, int nrhs, std::vector<double>& tmp) {
  for (int k = 0; k < nrhs; ++k) {
    double* x = b + static_cast<std::size_t>(k) * static_cast<std::size_t>(m);
    for (int i = 0; i < m; ++i) tmp[i] = x[row_order[i]];
    for (int i = 0; i < m; ++i) x[i] = tmp[i];
  }
}

// The residuals of the additional equations, as warnings: after the forward reduction row i
// (i >= n) of B holds r = b - a x of the equation that the elimination left in place i, the
// equation of row row_order[i] as scaled in step 3. Each is measured against the magnitudes of
// its own equation, |r| / (|a|_1 |x|_max + |b|): rounding leaves this near n times the machine
// epsilon however large the system or its values, where the residual over the largest
// right-hand side grows with the chain of sums that forms x. A scaled residual of eps or more,
// or of more than residual_bound(n) where that lies above eps, is reported. Called once x is
// solved (rows 0 .. n-1 of B, in the column order).
void residual_warnings(const double* b, const int* row_order, double eps, int m, int n, int nrhs,
                       const LogTarget& first, const GaussState& state) {
  const double bound = std::max(eps, residual_bound(n));
  const bool known = state.row_norm.size() == static_cast<std::size_t>(m) &&
                     state.rhs_abs.size() == static_cast<std::size_t>(m) * static_cast<std::size_t>(nrhs);
  for (int k = 0; k < nrhs; ++k) {
    const double* x = b + static_cast<std::size_t>(k) * static_cast<std::size_t>(m);
    double x_max = 0.0;
    for (int j = 0; j < n; ++j) x_max = std::fmax(x_max, std::fabs(x[j]));
    const double w = state.rhs_max[k];
    for (int i = n; i < m; ++i) {
      double scaled = 0.0;
      if (known) {
        const std::size_t row = static_cast<std::size_t>(row_order[i]);
        const double size = state.row_norm[row] * x_max + state.rhs_abs[row + static_cast<std::size_t>(k) * m];
        scaled = size > 0.0 ? x[i] / size : x[i] == 0.0 ? 0.0 : x[i] * HUGE_VAL;
      } else {
        scaled = x[i] * (w > eps ? 1.0 / w : 0.0);  // solving with the factors of an earlier call
      }
      if (std::fabs(scaled) >= bound) {
        first.record_or_console();
        first.record_or_console(blanks(5) + "Warning from GAUTV3:");
        first.record_or_console(blanks(5) + "B(" + fmt_i(i + 1, 5) + " ," + fmt_i(k + 1, 3) +
                                " ) =" + fmt_e(scaled, 15, 6));
      }
    }
  }
}

// The unknowns back from the column order into their own numbering.
void order_unknowns(double* b, const int* col_order, int m, int n, int nrhs, std::vector<double>& tmp) {
  for (int k = 0; k < nrhs; ++k) {
    double* x = b + static_cast<std::size_t>(k) * static_cast<std::size_t>(m);
    for (int j = 0; j < n; ++j) tmp[col_order[j]] = x[j];
    for (int j = 0; j < n; ++j) x[j] = tmp[j];
  }
}

// Step 6 of GAUTV3, the solution for every right-hand side: rows of B into the final row order,
// forward reduction, residuals of the additional equations, back substitution, and the unknowns
// back from the column order into their own numbering. Both substitutions serve all
// right-hand sides in one pass over the factors; `pattern` (when known) spares their zeros.
template <typename Store>
void substitute(const Store& a, double* b, const int* row_order, const int* col_order, double eps, int m, int n,
                int nrhs, const LogTarget& first, const GaussState& state, const FactorPattern* pattern) {
  const std::size_t ld = static_cast<std::size_t>(m);
  std::vector<double> tmp(static_cast<std::size_t>(m));
  order_rows(b, row_order, m, nrhs, tmp);
  // Forward: B(i) -= sum_{k<min(i,n)} L(i,k) B(k).
  if (n > 1) forward_rows(a, ld, m, n, b, nrhs, pattern ? &pattern->lower : nullptr);
  // Backward: B(i) = (B(i) - sum_{j>i} U(i,j) B(j)) / pivot_i; the diagonal holds 1 / pivot_i.
  for (int k = 0; k < nrhs; ++k) b[n - 1 + k * ld] *= a.at(n - 1, n - 1);
  backward_rows<false>(a, n, b, ld, nrhs, pattern ? &pattern->upper : nullptr);
  if (n > 1) residual_warnings(b, row_order, eps, m, n, nrhs, first, state);
  order_unknowns(b, col_order, m, n, nrhs, tmp);
}

// The rows of the factors held as sparse columns, each with its entries in column order:
// row i's entries left of column min(i, n) (L) and right of column i (U).
struct FactorRows {
  std::vector<int> start, col;
  std::vector<double> value;
};
FactorRows factor_rows(const SparseColumns& a, int m, int n, bool lower) {
  FactorRows f;
  f.start.assign(static_cast<std::size_t>(m) + 1, 0);
  auto wanted = [&](int i, int j) { return lower ? j < i : j > i; };
  for (int j = 0; j < n; ++j)
    for (const SparseColumns::Entry& e : a.column(j))
      if (wanted(e.row, j)) ++f.start[static_cast<std::size_t>(e.row) + 1];
  for (int i = 0; i < m; ++i) f.start[i + 1] += f.start[i];
  f.col.resize(static_cast<std::size_t>(f.start[m]));
  f.value.resize(f.col.size());
  std::vector<int> at(f.start.begin(), f.start.end() - 1);
  for (int j = 0; j < n; ++j)
    for (const SparseColumns::Entry& e : a.column(j))
      if (wanted(e.row, j)) {
        const int k = at[static_cast<std::size_t>(e.row)]++;
        f.col[k] = j;
        f.value[k] = e.value;
      }
  return f;
}

// substitute on factors held as sparse columns: each inner product forms only the terms of the
// entries the factors store, every one at its place in the whole product (ext_dot_gather), so
// the bits are those of substitute. A term left out is a zero product only while the values it
// multiplies are finite: once one is not, that substitution is done again by substitute's own.
void substitute_sparse(const SparseColumns& a, double* b, const int* row_order, const int* col_order, double eps, int m,
                       int n, int nrhs, const LogTarget& first, const GaussState& state, const FactorPattern& pattern) {
  const std::size_t ld = static_cast<std::size_t>(m);
  std::vector<double> tmp(static_cast<std::size_t>(m));
  order_rows(b, row_order, m, nrhs, tmp);
  auto finite_all = [&] {
    for (int c = 0; c < nrhs; ++c)
      if (!all_finite(b + c * ld, m)) return false;
    return true;
  };
  const std::vector<double> given =
      n > 1 ? std::vector<double>(b, b + ld * static_cast<std::size_t>(nrhs)) : std::vector<double>();
  if (n > 1) {
    bool sparse = finite_all();
    if (sparse) {
      const FactorRows l = factor_rows(a, m, n, true);
      for (int i = 1; i < m && sparse; ++i) {
        const int t0 = l.start[i], count = l.start[i + 1] - t0;
        for (int c = 0; c < nrhs; ++c) {
          double* x = b + c * ld;
          x[i] -= ext_dot_gather(l.value.data() + t0, l.col.data() + t0, count, x, i < n ? i : n);
          if (!std::isfinite(x[i])) sparse = false;
        }
      }
    }
    if (!sparse) {
      std::copy(given.begin(), given.end(), b);
      forward_rows(a, ld, m, n, b, nrhs, &pattern.lower);
    }
  }
  for (int k = 0; k < nrhs; ++k) b[n - 1 + k * ld] *= a.at(n - 1, n - 1);
  if (n > 1) {
    const std::vector<double> reduced(b, b + ld * static_cast<std::size_t>(nrhs));
    bool sparse = finite_all();
    if (sparse) {
      const FactorRows u = factor_rows(a, m, n, false);
      std::vector<int> idx;
      for (int i = n - 2; i >= 0 && sparse; --i) {
        const int t0 = u.start[i], count = u.start[i + 1] - t0;
        idx.resize(static_cast<std::size_t>(count));
        for (int t = 0; t < count; ++t) idx[t] = u.col[t0 + t] - (i + 1);
        const double diag = a.at(i, i);
        for (int c = 0; c < nrhs; ++c) {
          double* x = b + c * ld;
          const double v = x[i] - ext_dot_gather(u.value.data() + t0, idx.data(), count, x + i + 1, n - 1 - i);
          x[i] = v * diag;
          if (!std::isfinite(x[i])) sparse = false;
        }
      }
    }
    if (!sparse) {
      std::copy(reduced.begin(), reduced.end(), b);
      backward_rows<false>(a, n, b, ld, nrhs, &pattern.upper);
    }
    residual_warnings(b, row_order, eps, m, n, nrhs, first, state);
  }
  order_unknowns(b, col_order, m, n, nrhs, tmp);
}

// Largest entry of the leading n x n block (the result), and for an elimination every column's
// largest magnitude and the range of rows outside which it holds +0.0, found in the same pass
// over the block. Rows that are not stored hold +0.0.
template <typename Store>
double block_maxima(Store& a, int n, bool factorise, std::vector<RowRange>& range, std::vector<double>& col_max) {
  double a_max = 0.0;
  constexpr bool kSparse = std::is_same_v<Store, SparseColumns>;
  if constexpr (kSparse) {
    for (int j = 0; j < n; ++j) {
      // The entries of the block that are not +0.0; the others count as +0.0.
      RowRange r{n, -1};
      double c = -1.0;
      int count = 0;
      for (const SparseColumns::Entry& e : a.column(j)) {
        if (e.row >= n || is_plus_zero(e.value)) continue;
        r.lo = std::min(r.lo, e.row);
        r.hi = std::max(r.hi, e.row);
        const double mag = std::fabs(e.value);
        c = mag > c ? mag : c;
        ++count;
      }
      if (count < n) c = c > 0.0 ? c : 0.0;
      range[j] = r;
      col_max[j] = c;
      a_max = c > a_max ? c : a_max;
    }
  } else {
    for (int j = 0; j < n; ++j) {
      const int lo = std::max(0, a.first(j)), hi = std::min(n - 1, a.last(j));
      double c;
      if (factorise) {
        RowRange r = lo <= hi ? nonzero_rows(a.at_stored(lo, j), lo, hi + 1) : RowRange{n, -1};
        if (r.lo > r.hi) r = {n, -1};
        c = r.lo <= r.hi ? largest_magnitude(a.at_stored(r.lo, j), r.hi - r.lo + 1) : -1.0;
        if (r.lo > 0 || r.hi < n - 1) c = c > 0.0 ? c : 0.0;  // the +0.0 entries around the range
        range[j] = r;
        col_max[j] = c;
      } else {
        c = lo <= hi ? largest_magnitude(a.at_stored(lo, j), hi - lo + 1) : -1.0;
        if (lo > 0 || hi < n - 1) c = c > 0.0 ? c : 0.0;
      }
      a_max = c > a_max ? c : a_max;
    }
  }
  return a_max;
}

// Every additional equation (rows n .. m-1 of the matrix and the right-hand sides) is scaled by
// its largest coefficient; false, with the line, for an equation whose coefficients are all below
// eps times the block's largest entry.
template <typename Store>
bool scale_additional_equations(Store& a, double* b, double eps, double a_max, int m, int n, int nrhs,
                                const LogTarget& second) {
  constexpr bool kSparse = std::is_same_v<Store, SparseColumns>;
  const std::size_t ld = static_cast<std::size_t>(m);
  auto B = [&](int i, int k) -> double& { return b[i + k * ld]; };
  std::vector<int> in_row;
  for (int i = n; i < m; ++i) {
    double r = 0.0;
    if constexpr (kSparse) {
      in_row.clear();
      a.for_each_in_row(i, [&](int j) { in_row.push_back(j); });
      for (int j : in_row) r = std::fmax(r, std::fabs(*a.find(i, j)));
    } else {
      for (int j = 0; j < n; ++j) r = std::fmax(r, std::fabs(a.at(i, j)));
    }
    if (!(r >= eps * a_max)) {
      gauss_fail(second, blanks(5) + "Equation " + fmt_i(i + 1, 5) + " of" + fmt_i(m, 5) + " is invalid");
      return false;
    }
    if constexpr (kSparse) {
      if (!(r > 0.0)) {  // zeros divided by zero are not zeros
        for (int j = 0; j < n; ++j) a.entry(i, j);
        in_row.clear();
        a.for_each_in_row(i, [&](int j) { in_row.push_back(j); });
      }
      for (int j : in_row) *a.find(i, j) /= r;
    } else {
      if (!(r > 0.0))  // zeros divided by zero are not zeros
        for (int j = 0; j < n; ++j) a.cover(j, i, i);
      for (int j = 0; j < n; ++j)
        if (a.stores(i, j)) *a.at_stored(i, j) /= r;
    }
    for (int k = 0; k < nrhs; ++k) B(i, k) /= r;
  }
  return true;
}

// The sum of magnitudes of every equation's coefficients (rows 0 .. m-1 over columns
// 0 .. n-1), added column after column.
template <typename Store>
void equation_norms(const Store& a, int m, int n, std::vector<double>& norm) {
  norm.assign(static_cast<std::size_t>(m), 0.0);
  if constexpr (std::is_same_v<Store, SparseColumns>) {
    for (int j = 0; j < n; ++j)
      for (const SparseColumns::Entry& e : a.column(j)) norm[static_cast<std::size_t>(e.row)] += std::fabs(e.value);
  } else {
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < m; ++i) norm[static_cast<std::size_t>(i)] += std::fabs(a.at(i, j));
  }
}

// GAUTV3 on either kind of matrix (a ColumnStore with option 1 only).
template <typename Store>
int gauss(Store& a, double* b, int* row_order, int* col_order, double eps, int m, int n, int nrhs,
          const LogTarget& first, const LogTarget& second, int option, GaussState& state) {
  int code = kGaussOk;
  // More unknowns than equations.
  if (m < n || n < 1) {
    gauss_fail(second, blanks(5) + "Number of unknowns (=" + fmt_i(n, 5) +
                           " ) exceeds number of equations (=" + fmt_i(m, 5) + " )");
    return kGaussTooManyUnknowns;
  }
  const std::size_t ld = static_cast<std::size_t>(m);
  auto B = [&](int i, int k) -> double& { return b[i + k * ld]; };

  // Largest entry of the leading n x n block. An elimination also needs every column's
  // largest magnitude and the range of rows outside which it holds +0.0; they are found in the
  // same pass over the block, and completed with the additional equations once these are
  // scaled. Rows that are not stored hold +0.0.
  const bool factorise = option == 1;
  std::vector<RowRange> range(factorise ? static_cast<std::size_t>(n) : 0);
  std::vector<double> col_max(factorise ? static_cast<std::size_t>(n) : 0);
  const double a_max = block_maxima(a, n, factorise, range, col_max);
  constexpr bool kSparse = std::is_same_v<Store, SparseColumns>;
  if (a_max == 0.0) {
    gauss_fail(second, blanks(5) + "Matrix A = 0");
    return kGaussZeroMatrix;
  }
  if (!scale_additional_equations(a, b, eps, a_max, m, n, nrhs, second)) return kGaussInvalidEquation;
  // The magnitudes of every equation as scaled, against which its residual is measured (the
  // coefficients' only when they are factorised: a solving call keeps those of its factors).
  if (factorise) {
    if (m > n)
      equation_norms(a, m, n, state.row_norm);
    else
      state.row_norm.clear();
  }
  state.rhs_abs.resize(m > n ? ld * static_cast<std::size_t>(nrhs > 0 ? nrhs : 0) : 0);
  for (std::size_t e = 0; e < state.rhs_abs.size(); ++e) state.rhs_abs[e] = std::fabs(b[e]);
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
      second.record_or_console(blanks(5) + "Right-hand side" + fmt_i(k + 1, 3) + " contains only zero elements");
    }
  }
  FactorPattern pattern;
  if constexpr (kSparse) {
    for (int j = 0; j < n && m > n; ++j) {
      int count = 0;
      for (const SparseColumns::Entry& e : a.column(j)) {
        if (e.row < n) continue;
        const double mag = std::fabs(e.value);
        col_max[j] = mag > col_max[j] ? mag : col_max[j];
        ++count;
      }
      if (count < m - n) col_max[j] = 0.0 > col_max[j] ? 0.0 : col_max[j];
    }
    state.work = 0.0;
    if (!eliminate_sparse(a, m, n, eps, row_order, col_order, col_max, second, state, pattern))
      return state.work > state.work_limit ? kGaussWorkLimit : kGaussZeroPivot;
  } else if (factorise) {
    for (int i = n; i < m; ++i)
      for (int j = 0; j < n; ++j) {
        const double v = a.at(i, j);
        RowRange& r = range[j];
        if (!is_plus_zero(v)) {
          r.lo = std::min(r.lo, i);
          r.hi = std::max(r.hi, i);
        }
        const double mag = std::fabs(v);
        col_max[j] = mag > col_max[j] ? mag : col_max[j];
      }
    if (!eliminate(a, m, n, eps, row_order, col_order, range, col_max, second, state, pattern)) return kGaussZeroPivot;
  }
  // The pattern of factors from an earlier call is not known.
  if constexpr (kSparse) {
    substitute_sparse(a, b, row_order, col_order, eps, m, n, nrhs, first, state, pattern);
  } else {
    substitute(a, b, row_order, col_order, eps, m, n, nrhs, first, state, factorise ? &pattern : nullptr);
  }
  return code;
}

}  // namespace

int GAUTV3(double* a, double* b, int* row_order, int* col_order, double eps, int m, int n, int nrhs,
           const LogTarget& first, const LogTarget& second, int option, GaussState& state) {
  DenseColumns dense(a, m);
  return gauss(dense, b, row_order, col_order, eps, m, n, nrhs, first, second, option, state);
}

int GAUTV3(ColumnStore& a, double* b, int* row_order, int* col_order, double eps, int nrhs, const LogTarget& first,
           const LogTarget& second, GaussState& state) {
  return gauss(a, b, row_order, col_order, eps, a.rows(), a.cols(), nrhs, first, second, 1, state);
}

int GAUTV3(SparseColumns& a, double* b, int* row_order, int* col_order, double eps, int nrhs, const LogTarget& first,
           const LogTarget& second, GaussState& state) {
  return gauss(a, b, row_order, col_order, eps, a.rows(), a.cols(), nrhs, first, second, 1, state);
}

}  // namespace tarvel::solv

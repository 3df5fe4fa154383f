#pragma once
// A matrix of m rows and n columns held column by column, every column as the one run of rows
// from the first to the last row it stores. The rows outside a column's run read as +0.0, or as
// -0.0 from a marked row on (a column of multipliers scaled by a negative reciprocal pivot).
// Runs grow on demand, with the rows they take on holding what those rows read before; so
// an elimination that writes only the rows it can change keeps the results of a dense matrix
// while it touches little more memory than the entries that are not zero.
#include <climits>
#include <cstddef>
#include <memory>
#include <vector>

namespace tarvel::solv {

class ColumnStore {
 public:
  // An m x n matrix of zeros (no run stored).
  ColumnStore(int m, int n);

  int rows() const { return m_; }
  int cols() const { return static_cast<int>(columns_.size()); }

  // A(i, j) += v.
  void add(int i, int j, double v) {
    cover(j, i, i);
    *at_stored(i, j) += v;
  }
  // Stores rows lo .. hi (lo <= hi) of column j, which stores none yet, as zeros: columns
  // placed in order lie in order in memory.
  void place(int j, int lo, int hi) { grow(j, lo, hi); }
  // A(i, j) = v.
  void set(int i, int j, double v) {
    cover(j, i, i);
    *at_stored(i, j) = v;
  }
  // A(i, j), stored or not.
  double at(int i, int j) const {
    const Column& c = columns_[static_cast<std::size_t>(j)];
    if (i >= c.first && i <= c.last) return c.data[i - c.first];
    return i >= c.negative_from ? -0.0 : 0.0;
  }
  bool stores(int i, int j) const {
    const Column& c = columns_[static_cast<std::size_t>(j)];
    return i >= c.first && i <= c.last;
  }
  // The first and last stored rows of column j (first > last for none).
  int first(int j) const { return columns_[static_cast<std::size_t>(j)].first; }
  int last(int j) const { return columns_[static_cast<std::size_t>(j)].last; }
  // Stores rows lo .. hi of column j (lo <= hi), with the values they read.
  void cover(int j, int lo, int hi) {
    const Column& c = columns_[static_cast<std::size_t>(j)];
    if (lo < c.first || hi > c.last) grow(j, lo, hi);
  }
  // The stored entry A(i, j); rows i .. last(j) follow it. Valid until column j grows.
  double* at_stored(int i, int j) {
    Column& c = columns_[static_cast<std::size_t>(j)];
    return c.data + (i - c.first);
  }
  const double* at_stored(int i, int j) const {
    const Column& c = columns_[static_cast<std::size_t>(j)];
    return c.data + (i - c.first);
  }
  void swap_columns(int a, int b);
  // Rows from `row` on that column j does not store read as -0.0; the stored ones among them
  // outside rows keep_lo .. keep_hi are set to -0.0.
  void set_negative_from(int j, int row, int keep_lo, int keep_hi);
  // Copies rows r0 .. r0+count-1 of column j to dst[0], dst[stride], ...
  void copy_rows(int j, int r0, int count, double* dst, std::size_t stride) const;

  // Entries stored (for tests and benchmarks).
  std::size_t stored() const;

 private:
  struct Column {
    double* data = nullptr;  // rows first .. last
    int first = INT_MAX / 2, last = INT_MAX / 2 - 1;
    int negative_from = INT_MAX;
  };
  void grow(int j, int lo, int hi);
  double* allocate(std::size_t count);

  int m_;
  std::vector<Column> columns_;
  // Runs are taken from chunks that live as long as the store; a run that grows moves to a
  // new place.
  std::vector<std::unique_ptr<double[]>> chunks_;
  double* free_ = nullptr;
  std::size_t free_count_ = 0;
};

}  // namespace tarvel::solv

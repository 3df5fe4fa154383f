#pragma once
// A matrix of m rows and n columns that keeps, for every column, the rows it stores with their
// values, and for every row the columns that store it. The rows a column does not store read
// as +0.0, or as -0.0 from a marked row on (a column of multipliers scaled by a negative
// reciprocal pivot). An elimination on it touches the entries that can differ from zero and
// no others: exchanging two rows moves the entries of the columns that store either of them.
#include <climits>
#include <cstddef>
#include <vector>

namespace tarvel::solv {

class SparseColumns {
 public:
  struct Entry {
    int row;
    int link;  // its place among the columns that store its row
    double value;
  };

  // An m x n matrix of zeros.
  SparseColumns(int m, int n);

  int rows() const { return m_; }
  int cols() const { return static_cast<int>(columns_.size()); }

  // A(i, j) += v; A(i, j) = v.
  void add(int i, int j, double v) { *entry(i, j) += v; }
  void set(int i, int j, double v) { *entry(i, j) = v; }
  // A(i, j), stored or not.
  double at(int i, int j) const;
  // The stored entry A(i, j), stored as the value it reads when it was not. Valid until
  // column j stores another row.
  double* entry(int i, int j);
  // Stores A(i, j) = v where column j stores no row i yet.
  void append(int i, int j, double v);
  // The stored entry A(i, j), or null.
  double* find(int i, int j);

  // The entries of column j, in no particular order.
  std::vector<Entry>& column(int j) { return columns_[static_cast<std::size_t>(j)].entries; }
  const std::vector<Entry>& column(int j) const { return columns_[static_cast<std::size_t>(j)].entries; }
  // The columns (by place) that store row i, in no particular order; a column exchange moves
  // the places they name.
  template <typename Fn>
  void for_each_in_row(int i, Fn&& fn) const {
    for (const Link& l : row_columns_[static_cast<std::size_t>(i)]) fn(place_[static_cast<std::size_t>(l.id)]);
  }
  // Calls fn(j, value) for the columns j that store row i, value being the stored A(i, j).
  template <typename Fn>
  void for_each_entry_in_row(int i, Fn&& fn) {
    for (const Link& l : row_columns_[static_cast<std::size_t>(i)]) {
      const int j = place_[static_cast<std::size_t>(l.id)];
      fn(j, columns_[static_cast<std::size_t>(j)].entries[l.at].value);
    }
  }
  // How many of the first entries of column j are in rows an elimination has passed: it
  // moves them there with pass(), and a column exchange moves the count with the column.
  std::size_t passed(int j) const { return columns_[static_cast<std::size_t>(j)].passed; }
  // Entry k of column j, at or behind the passed ones, joins them: it changes places with the
  // first entry behind them (the entries of a column are in no particular order).
  void pass(int j, std::size_t k);
  // Rows from `row` on that column j does not store read as -0.0.
  void set_negative_from(int j, int row) { columns_[static_cast<std::size_t>(j)].negative_from = row; }
  // What a row of column j that it does not store reads.
  double implicit(int i, int j) const { return i >= columns_[static_cast<std::size_t>(j)].negative_from ? -0.0 : 0.0; }

  void swap_columns(int a, int b);
  // Exchanges rows a and b of every column.
  void swap_rows(int a, int b);

  // Copies rows r0 .. r0+count-1 of columns c0 .. c1-1 to buf, A(r0 + r, c) going to
  // buf[r * width + (c - base)].
  void copy_strip(int r0, int count, int c0, int c1, int base, std::size_t width, double* buf) const;

  // Entries stored (for tests and benchmarks).
  std::size_t stored() const;

 private:
  struct Column {
    std::vector<Entry> entries;
    int id = 0;  // the place the column had first
    int negative_from = INT_MAX;
    std::size_t passed = 0;
  };
  // A column storing a row: its first place and the entry's index in it (kept up to date when
  // entries change places).
  struct Link {
    int id;
    int at;
  };
  int m_;
  std::vector<Column> columns_;
  std::vector<int> place_;                      // by first place: the place now
  std::vector<std::vector<Link>> row_columns_;  // by row: the columns storing it
};

}  // namespace tarvel::solv

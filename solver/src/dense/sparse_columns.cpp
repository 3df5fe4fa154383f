/*
 * Stores a sparse matrix as entry lists by column, cross-linked with a list for each row. An entry
 * holds its index in the row's list, and the row's link holds the column's id and the entry's
 * index, so either side can be updated without a search. Links name a column by its fixed id and
 * place_ turns that into its present place, which lets columns be exchanged without touching a
 * link. Whatever moves an entry must keep both indices in step.
 */
#include "dense/sparse_columns.h"

#include <algorithm>
#include <utility>

namespace tarvel::solv {

SparseColumns::SparseColumns(int m, int n)
    : m_(m > 0 ? m : 0),
      columns_(static_cast<std::size_t>(n > 0 ? n : 0)),
      place_(columns_.size()),
      row_columns_(static_cast<std::size_t>(m_)) {
  for (std::size_t j = 0; j < columns_.size(); ++j) {
    columns_[j].id = static_cast<int>(j);
    place_[j] = static_cast<int>(j);
  }
}

double SparseColumns::at(int i, int j) const {
  for (const Entry& e : column(j))
    if (e.row == i) return e.value;
  return implicit(i, j);
}

double* SparseColumns::find(int i, int j) {
  for (Entry& e : column(j))
    if (e.row == i) return &e.value;
  return nullptr;
}

double* SparseColumns::entry(int i, int j) {
  if (double* v = find(i, j)) return v;
  // Storing the implicit value first keeps the sign of a -0.0 that the caller may read through the
  // pointer.
  append(i, j, implicit(i, j));
  return &column(j).back().value;
}

// Each side records the other's index: with 2 entries in the column and 3 links in the row, the
// new link gets at = 2 and the new entry link = 3. A row already stored is not detected and would
// be held twice.
void SparseColumns::append(int i, int j, double v) {
  Column& c = columns_[static_cast<std::size_t>(j)];
  std::vector<Link>& links = row_columns_[static_cast<std::size_t>(i)];
  links.push_back({c.id, static_cast<int>(c.entries.size())});
  c.entries.push_back({i, static_cast<int>(links.size()) - 1, v});
}

// Needs k >= passed. With passed = 2 and k = 5, entries 5 and 2 change places and the count
// becomes 3.
void SparseColumns::pass(int j, std::size_t k) {
  Column& c = columns_[static_cast<std::size_t>(j)];
  const std::size_t to = c.passed++;
  if (k == to) return;
  std::swap(c.entries[k], c.entries[to]);
  // Only the links' at has to follow; the row lists have not moved, so each entry's link still
  // holds.
  for (std::size_t at : {k, to}) {
    const Entry& e = c.entries[at];
    row_columns_[static_cast<std::size_t>(e.row)][static_cast<std::size_t>(e.link)].at = static_cast<int>(at);
  }
}

void SparseColumns::swap_columns(int a, int b) {
  Column& ca = columns_[static_cast<std::size_t>(a)];
  Column& cb = columns_[static_cast<std::size_t>(b)];
  std::swap(ca, cb);
  // After the swap ca is the column that came from b, so its id now maps to a. The passed count
  // and the negative mark travelled with it.
  place_[static_cast<std::size_t>(ca.id)] = a;
  place_[static_cast<std::size_t>(cb.id)] = b;
}

void SparseColumns::swap_rows(int a, int b) {
  if (a == b) return;
  // Both rows read alike where a column stores neither; where it stores one, the entry moves
  // to the other row, which reads as the same implicit value (both lie on the same side of
  // every mark an elimination sets before it exchanges them).
  auto relabel = [&](int from, int to) {
    for (const Link& l : row_columns_[static_cast<std::size_t>(from)])
      columns_[static_cast<std::size_t>(place_[static_cast<std::size_t>(l.id)])]
          .entries[static_cast<std::size_t>(l.at)]
          .row = to;
  };
  // The row lists stay as they were until both passes are done, so a column storing both rows has
  // each entry relabelled once, through its own link.
  relabel(a, b);
  relabel(b, a);
  std::swap(row_columns_[static_cast<std::size_t>(a)], row_columns_[static_cast<std::size_t>(b)]);
}

void SparseColumns::copy_strip(int r0, int count, int c0, int c1, int base, std::size_t width, double* buf) const {
  // Every cell first gets its implicit value, then stored entries overwrite theirs. With r0 = 4,
  // count = 4 and a mark at row 6, strip rows 0 and 1 start as 0.0, rows 2 and 3 as -0.0.
  for (int c = c0; c < c1; ++c) {
    const int negative_from = columns_[static_cast<std::size_t>(c)].negative_from;
    for (int r = 0; r < count; ++r)
      buf[static_cast<std::size_t>(r) * width + static_cast<std::size_t>(c - base)] =
          r0 + r >= negative_from ? -0.0 : 0.0;
  }
  for (int r = 0; r < count; ++r)
    for (const Link& l : row_columns_[static_cast<std::size_t>(r0 + r)]) {
      const int c = place_[static_cast<std::size_t>(l.id)];
      if (c < c0 || c >= c1) continue;
      buf[static_cast<std::size_t>(r) * width + static_cast<std::size_t>(c - base)] =
          columns_[static_cast<std::size_t>(c)].entries[static_cast<std::size_t>(l.at)].value;
    }
}

std::size_t SparseColumns::stored() const {
  std::size_t n = 0;
  for (const Column& c : columns_) n += c.entries.size();
  return n;
}

}  // namespace tarvel::solv

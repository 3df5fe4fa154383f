/*
 * Keeps the storage behind a matrix whose columns each hold one contiguous run of rows. A write
 * outside a run leads to grow, which takes a larger run from allocate, fills the added rows with
 * the signed zero they read before and copies the old entries. Replaced runs stay in their chunks
 * until the store is destroyed.
 */
#include "dense/column_store.h"

#include <algorithm>
#include <utility>

namespace tarvel::solv {

namespace {
constexpr std::size_t kChunkEntries = std::size_t{1} << 16;
}  // namespace

ColumnStore::ColumnStore(int m, int n) : m_(m), columns_(static_cast<std::size_t>(n > 0 ? n : 0)) {}

// Returns uninitialised doubles that the caller must fill. When the free space is too small, 16384
// or more get their own chunk and leave that space usable; fewer start a shared chunk and drop the
// remainder.
double* ColumnStore::allocate(std::size_t count) {
  if (count > free_count_) {
    // The chunk is owned before the list of chunks grows, which can fail.
    const bool own = count >= kChunkEntries / 4;  // a long run gets a chunk of its own
    std::unique_ptr<double[]> chunk(new double[own ? count : kChunkEntries]);
    double* p = chunk.get();
    chunks_.push_back(std::move(chunk));
    if (own) return p;
    free_ = p;
    free_count_ = kChunkEntries;
  }
  double* p = free_;
  free_ += count;
  free_count_ -= count;
  return p;
}

void ColumnStore::grow(int j, int lo, int hi) {
  Column& c = columns_[static_cast<std::size_t>(j)];
  const bool empty = c.first > c.last;
  const int size = empty ? 0 : c.last - c.first + 1;
  // Room beyond the rows asked for on the side that grows, as much as the run held: a run
  // that grows row by row moves a few times only.
  long long wide_lo = empty ? lo : std::min(lo, c.first);
  long long wide_hi = empty ? hi : std::max(hi, c.last);
  // With m = 100, a run of rows 10..19 asked for row 20 becomes 10..30: ten spare rows, clipped at
  // the matrix edge.
  if (!empty && lo < c.first) wide_lo = std::max(0LL, wide_lo - size);
  if (!empty && hi > c.last) wide_hi = std::min(static_cast<long long>(m_) - 1, wide_hi + size);
  const int new_lo = static_cast<int>(wide_lo), new_hi = static_cast<int>(wide_hi);
  double* data = allocate(static_cast<std::size_t>(new_hi - new_lo + 1));
  auto implicit = [&](int i) { return i >= c.negative_from ? -0.0 : 0.0; };
  if (empty) {
    for (int i = new_lo; i <= new_hi; ++i) data[i - new_lo] = implicit(i);
  } else {
    for (int i = new_lo; i < c.first; ++i) data[i - new_lo] = implicit(i);
    std::copy(c.data, c.data + size, data + (c.first - new_lo));
    for (int i = c.last + 1; i <= new_hi; ++i) data[i - new_lo] = implicit(i);
  }
  c.data = data;
  c.first = new_lo;
  c.last = new_hi;
}

// Only the descriptors trade places, so no entry moves and negative_from stays with its run.
void ColumnStore::swap_columns(int a, int b) {
  std::swap(columns_[static_cast<std::size_t>(a)], columns_[static_cast<std::size_t>(b)]);
}

void ColumnStore::set_negative_from(int j, int row, int keep_lo, int keep_hi) {
  Column& c = columns_[static_cast<std::size_t>(j)];
  c.negative_from = row;
  for (int i = std::max(row, c.first); i <= c.last; ++i)
    if (i < keep_lo || i > keep_hi) c.data[i - c.first] = -0.0;
}

void ColumnStore::copy_rows(int j, int r0, int count, double* dst, std::size_t stride) const {
  const Column& c = columns_[static_cast<std::size_t>(j)];
  const int r1 = r0 + count;  // rows r0 .. r1-1
  // A column without a run has first = INT_MAX / 2, so the first loop writes the whole request.
  const int s0 = std::max(r0, c.first), s1 = std::min(r1, c.last + 1);
  int i = r0;
  for (; i < r1 && i < s0; ++i) dst[static_cast<std::size_t>(i - r0) * stride] = i >= c.negative_from ? -0.0 : 0.0;
  for (; i < s1; ++i) dst[static_cast<std::size_t>(i - r0) * stride] = c.data[i - c.first];
  for (; i < r1; ++i) dst[static_cast<std::size_t>(i - r0) * stride] = i >= c.negative_from ? -0.0 : 0.0;
}

// Counts the spare rows that grow added, but not replaced runs.
std::size_t ColumnStore::stored() const {
  std::size_t n = 0;
  for (const Column& c : columns_)
    if (c.first <= c.last) n += static_cast<std::size_t>(c.last - c.first + 1);
  return n;
}

}  // namespace tarvel::solv

#pragma once
// Sorting of records by the address of their node, keeping the order of the records of one
// node (a least-significant-digit radix sort over the range of the addresses, 11 bits a pass).
// Walks over many nodes that go node by node in address order read the nodes (and their list
// blocks, which are made in the same order) mostly one after the other.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

// records: anything with a member node (a pointer to a complete type); scratch: work storage.
template <class Record>
void SortByNodeAddress(std::vector<Record>& records, std::vector<Record>& scratch) {
  using Node = std::remove_cv_t<std::remove_pointer_t<decltype(Record::node)>>;
  // Nodes do not overlap, so addresses taken in steps of (a power of two up to) a node's size
  // still tell every two nodes apart.
  constexpr int kShift = std::countr_zero(std::bit_floor(sizeof(Node)));
  if (records.size() < 2) return;
  std::uintptr_t low = UINTPTR_MAX, high = 0;
  for (const Record& r : records) {
    const auto p = reinterpret_cast<std::uintptr_t>(r.node);
    low = std::min(low, p);
    high = std::max(high, p);
  }
  const std::uintptr_t span = (high - low) >> kShift;
  if (span == 0) return;
  constexpr int kBits = 11;
  constexpr std::size_t kBuckets = std::size_t(1) << kBits;
  std::vector<std::size_t> count(kBuckets);
  scratch.resize(records.size());
  for (int shift = 0; shift < 64 && (span >> shift) != 0; shift += kBits) {
    std::fill(count.begin(), count.end(), 0);
    auto digit = [&](const Record& r) {
      return (std::size_t)((((reinterpret_cast<std::uintptr_t>(r.node) - low) >> kShift) >> shift) & (kBuckets - 1));
    };
    for (const Record& r : records) ++count[digit(r)];
    // A digit that all records share moves nothing.
    if (std::find(count.begin(), count.end(), records.size()) != count.end()) continue;
    std::size_t sum = 0;
    for (std::size_t& c : count) {
      const std::size_t n = c;
      c = sum;
      sum += n;
    }
    for (const Record& r : records) scratch[count[digit(r)]++] = r;
    records.swap(scratch);
  }
}

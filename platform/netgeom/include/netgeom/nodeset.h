#pragma once
// CPointerSet: a set of objects by address, in one open-addressed table (no allocation per
// entry; the table doubles when it is half full). It answers membership and size only; it
// keeps no order. Null counts as an entry like any other. CNodeSet is the set of nodes a walk
// over a mesh has met.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class CSNode;

template <class T>
class CPointerSet {
 public:
  CPointerSet() = default;
  // Room for n nodes without growing.
  void Reserve(std::size_t n) {
    std::size_t need = 16;
    while (need < 2 * n) need *= 2;
    if (need > m_table.size()) Rehash(need);
  }
  // Adds node; true when it was not in the set before.
  bool Insert(const T* node) {
    if (!node) {
      if (m_bNull) return false;
      m_bNull = true;
      ++m_nSize;
      return true;
    }
    if (2 * (m_nSlots + 1) > m_table.size()) Rehash(m_table.empty() ? 16 : 2 * m_table.size());
    std::size_t i = Slot(node);
    while (m_table[i]) {
      if (m_table[i] == node) return false;
      i = (i + 1) & (m_table.size() - 1);
    }
    m_table[i] = node;
    ++m_nSlots;
    ++m_nSize;
    return true;
  }
  bool Contains(const T* node) const {
    if (!node) return m_bNull;
    if (m_table.empty()) return false;
    for (std::size_t i = Slot(node); m_table[i]; i = (i + 1) & (m_table.size() - 1))
      if (m_table[i] == node) return true;
    return false;
  }
  std::size_t Size() const { return m_nSize; }
  bool IsEmpty() const { return m_nSize == 0; }
  // Empties the set; the table keeps its room.
  void Clear() {
    std::fill(m_table.begin(), m_table.end(), nullptr);
    m_nSlots = m_nSize = 0;
    m_bNull = false;
  }

 private:
  std::size_t Slot(const T* node) const {
    // Fibonacci hashing of the address (its low bits are alignment zeros).
    const std::uint64_t h = (std::uint64_t)(std::uintptr_t)node * 0x9E3779B97F4A7C15ull;
    return (std::size_t)(h >> m_nShift);
  }
  void Rehash(std::size_t capacity) {
    std::vector<const T*> old;
    old.swap(m_table);
    m_table.assign(capacity, nullptr);
    m_nShift = 64;
    for (std::size_t c = capacity; c > 1; c >>= 1) --m_nShift;
    for (const T* node : old) {
      if (!node) continue;
      std::size_t i = Slot(node);
      while (m_table[i]) i = (i + 1) & (capacity - 1);
      m_table[i] = node;
    }
  }

  std::vector<const T*> m_table;  // a power of two in size, null slots empty
  std::size_t m_nSlots = 0;       // non-null nodes in the table
  std::size_t m_nSize = 0;        // nodes, null included
  unsigned m_nShift = 64;
  bool m_bNull = false;
};

using CNodeSet = CPointerSet<CSNode>;

#pragma once
// Allocations that fail on purpose: this header replaces the global operators new and delete
// of the test program with ones that count down while armed, so that a test can make the k-th
// allocation of a call (or every one from the k-th on) throw std::bad_alloc and check what the
// call leaves behind. Include it in exactly one source file of a test program.
#include <cstdlib>
#include <new>

namespace tarvel_test::failing_alloc {

// Allocation countdown of the whole test program: while armed, the allocation that brings it
// to zero throws std::bad_alloc; with `g_fail_rest` every later one throws as well.
inline long g_countdown = -1;
inline bool g_fail_rest = false;
inline bool g_failed = false;

inline void* allocate(std::size_t n) {
  if (g_countdown >= 0) {
    if (g_countdown == 0 || (g_fail_rest && g_failed)) {
      g_failed = true;
      g_countdown = g_fail_rest ? 0 : -1;
      throw std::bad_alloc();
    }
    --g_countdown;
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

// Arms the countdown for the scope: the k-th allocation from now fails (and with `rest` every
// later one); g_failed tells afterwards whether the failing allocation was reached.
struct Armed {
  Armed(long k, bool rest) {
    g_failed = false;
    g_fail_rest = rest;
    g_countdown = k;
  }
  ~Armed() { g_countdown = -1; }
  Armed(const Armed&) = delete;
  Armed& operator=(const Armed&) = delete;
};

}  // namespace tarvel_test::failing_alloc

void* operator new(std::size_t n) { return tarvel_test::failing_alloc::allocate(n); }
void* operator new[](std::size_t n) { return tarvel_test::failing_alloc::allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return tarvel_test::failing_alloc::allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return tarvel_test::failing_alloc::allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

#pragma once
// Element loops of the massive solver shared out over threads. Each part of the loop writes
// only its own elements' places, so the results are those of one thread; sums over elements
// are formed afterwards on the calling thread, in element order.
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

namespace tarvel::solv {

// Below this many elements an element loop stays on one thread: for the 2,000 elements of a
// default rolled profile the threads gained nothing, for 8,000 about a fifth of the loops.
inline constexpr int kParallelElements = 4000;

// The threads of the element loops of a mesh of nel elements: those forced for tests and
// benchmarks (massive_solver_threads), else one for a small mesh, else the free processors
// (free_processors), four at most.
int element_threads(int nel);

// Calls fn(first, last) for `threads` consecutive parts of [0, count) (fewer when count is
// smaller), the first part on the calling thread; every thread started is joined before the
// return. A thread that cannot be started leaves its parts to the calling thread. fn must not
// throw.
template <typename Fn>
void parallel_parts(int threads, std::int64_t count, Fn&& fn) {
  const std::int64_t parts = threads < 1 ? 1 : (count < threads ? (count < 1 ? 1 : count) : threads);
  auto first_of = [&](std::int64_t part) { return count * part / parts; };
  if (parts == 1) {
    fn(std::int64_t{0}, count);
    return;
  }
  std::vector<std::thread> helpers;
  std::int64_t done = parts;  // parts from here on are left to this thread
  try {
    helpers.reserve(static_cast<std::size_t>(parts - 1));
  } catch (const std::exception&) {
    done = 1;
  }
  for (std::int64_t part = 1; part < done; ++part) {
    try {
      helpers.emplace_back([&fn, first = first_of(part), last = first_of(part + 1)] { fn(first, last); });
    } catch (const std::exception&) {
      done = part;
      break;
    }
  }
  fn(std::int64_t{0}, first_of(1));
  if (done < parts) fn(first_of(done), count);
  for (std::thread& h : helpers) h.join();
}

}  // namespace tarvel::solv

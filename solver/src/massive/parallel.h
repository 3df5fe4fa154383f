#pragma once
// The threads of the massive solver: the process-wide setting of the factorisation's threads,
// the counts of the element loops and of the assembly, and the loops shared out over threads.
// Each part of an element loop writes only its own elements' places, so the results are those
// of one thread; sums over elements are formed afterwards on the calling thread, in element
// order.
#include <barrier>
#include <cstdint>
#include <exception>
#include <latch>
#include <optional>
#include <thread>
#include <vector>

namespace tarvel::solv {

// Threads of the skyline factorisation: 0, the default, lets the solver choose (one for small
// systems, else the free processors, four at most: skyline_threads, and those only on the long
// columns: factorise_skyline_by_regions); a count of 1 or more forces that many on all columns.
// The results are the same for every count. Process-wide; tests and benchmarks set and reset
// it. massive_solver_last_threads: the threads that did most of the work of the process's last
// factorisation of the solver's own choice.
void set_massive_solver_threads(int threads);
void reset_massive_solver_threads();
int massive_solver_threads();
int massive_solver_last_threads();
void note_massive_solver_threads(int threads);  // by the factorisation

// Below this many elements an element loop stays on one thread: for the 2,000 elements of a
// default rolled profile the threads gained nothing, for 8,000 about a fifth of the loops.
inline constexpr int kParallelElements = 4000;

// The threads of the element loops of a mesh of nel elements: those forced for tests and
// benchmarks (massive_solver_threads), else one for a small mesh, else the free processors
// (free_processors), four at most.
int element_threads(int nel);

// The assembly's threads wait for each other twice for every chunk of element terms, whose
// size the store's memory bounds: bench_massive_solver's BM_MassiveEntry, one thread against
// four, assembled the 12,000-element meshes in 9 ms against 15 and the 50,000-element ones in
// 100 to 135 ms against 50 to 90. Below kParallelAssembly elements the assembly stays on one
// thread unless threads are forced; else it takes `threads`, those of the element loops.
inline constexpr int kParallelAssembly = 25000;
int assembly_threads(int nel, int threads);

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

// Calls fn(t, team, sync) on a team of up to `threads` threads, t = 0 .. team-1 (0 the calling
// thread), `team` the threads that could be started; sync() returns once every thread of the
// team has called it as often, so that one team can go through many steps without starting
// threads for each. Every thread started is joined before the return. fn must not throw.
template <typename Fn>
void parallel_team(int threads, Fn&& fn) {
  if (threads <= 1) {
    auto none = [] {};
    fn(0, 1, none);
    return;
  }
  struct Shared {
    std::latch go{1};
    int team = 1;
    std::optional<std::barrier<>> steps;
  } shared;
  std::vector<std::thread> helpers;
  try {
    helpers.reserve(static_cast<std::size_t>(threads - 1));
  } catch (const std::exception&) {
    threads = 1;
  }
  for (int t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back([&shared, &fn, t] {
        shared.go.wait();
        auto sync = [&shared] { shared.steps->arrive_and_wait(); };
        fn(t, shared.team, sync);
      });
    } catch (const std::exception&) {
      break;  // the threads already started make the team
    }
  }
  shared.team = static_cast<int>(helpers.size()) + 1;
  shared.steps.emplace(shared.team);
  shared.go.count_down();
  auto sync = [&shared] { shared.steps->arrive_and_wait(); };
  fn(0, shared.team, sync);
  for (std::thread& h : helpers) h.join();
}

}  // namespace tarvel::solv

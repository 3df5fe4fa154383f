// The threads of the massive solver: the process-wide setting and the counts of the element
// loops and of the assembly.
#include "massive/parallel.h"

#include <algorithm>
#include <atomic>

#include "massive/skyline_factor.h"

namespace tarvel::solv {

namespace {
std::atomic<int> g_solver_threads{0};  // 0: the solver's choice
std::atomic<int> g_last_solver_threads{1};
}  // namespace

void set_massive_solver_threads(int threads) { g_solver_threads = threads > 0 ? threads : 0; }
void reset_massive_solver_threads() { g_solver_threads = 0; }
int massive_solver_threads() { return g_solver_threads; }
int massive_solver_last_threads() { return g_last_solver_threads; }
void note_massive_solver_threads(int threads) { g_last_solver_threads = threads; }

int assembly_threads(int nel, int threads) {
  if (massive_solver_threads() > 0) return threads;
  return nel < kParallelAssembly ? 1 : threads;
}

int element_threads(int nel) {
  const int forced = massive_solver_threads();
  if (forced > 0) return forced;
  if (nel < kParallelElements) return 1;
  return std::min(free_processors(processor_state()), static_cast<int>(kSkylineMaxThreads));
}

}  // namespace tarvel::solv

#pragma once
// The Crout factorisation A = L D L^T of a skyline store, on one thread or pipelined over
// several. Column j of the store is reduced row by row, each row needing only the finished
// columns at and above it, so threads that take consecutive columns and wait for each row's
// column perform every entry's operations exactly as the single thread does: the factors,
// the negative pivots and the first failing equation have the same bits for every thread count.
// Tall columns have their upper rows reduced ahead of their turn, as soon as those rows'
// columns are finished, by threads that would otherwise wait.
#include <cstdint>

namespace tarvel::solv {

// Outcome of a factorisation: code 0, -3 (zero pivot) or -4 (failed stability test) with the
// first failing equation (1-based), its diagonal entry before and its pivot after reduction;
// on success `negative` counts the negative pivots.
struct SkylineOutcome {
  int code = 0;
  int equation = 0;
  double original = 0.0;
  double pivot = 0.0;
  int negative = 0;
};

// The height of column j of a skyline store (its stored entries, the diagonal included) and
// its top row (0-based), from the 1-based diagonal pointers msky.
inline std::int64_t skyline_height(const std::int64_t* msky, int j) { return msky[j] - (j > 0 ? msky[j - 1] : 0); }
inline int skyline_top(const std::int64_t* msky, int j) { return static_cast<int>(j + 1 - skyline_height(msky, j)); }

// Factorises the neq columns of `a` (skyline pointers msky, already checked) in place on
// `threads` threads (1 or more; the calling thread is one of them). After a failure the
// columns before the failing equation hold their factors and the columns after it are
// unspecified. A thread that cannot be started leaves its columns to the others.
SkylineOutcome factorise_skyline(double* a, const std::int64_t* msky, double eps, int neq,
                                 int threads);

// Profile work of the factorisation: the sum of the squared column heights (about the number
// of floating-point operations).
double skyline_work(const std::int64_t* msky, int neq);

// The threads the factorisation uses when none are forced: min(hardware threads, 4) and no more
// than the processors that other work (runnable now or the last minute's load) leaves idle,
// less a quarter of the hardware threads, and
// one for a profile work below kSkylineParallelWork, where starting threads costs more than it
// saves. The squared heights overstate a ragged profile's work many times: a meshed section of
// 4,300 nodes has a profile work of 2.5e7 for 2.7e6 products, a few milliseconds on one thread.
inline constexpr double kSkylineParallelWork = 1e8;
inline constexpr unsigned kSkylineMaxThreads = 4;
int skyline_default_threads(double work);

}  // namespace tarvel::solv

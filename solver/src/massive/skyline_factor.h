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
SkylineOutcome factorise_skyline(double* a, const std::int64_t* msky, double eps, int neq, int threads);

// As factorise_skyline on `threads` threads chosen by the machine's load, but only where the
// columns are long enough for the threads to pay: the columns go in stretches of a
// kSkylineStretchShare of the work, and a run of stretches whose work per column reaches
// `column_work_limit` (kSkylineColumnWork) is factorised on the threads, any other run on one
// thread. On short columns the pipeline's threads wait for each other more than they work: on
// the I-section of 25,000 nodes, whose work lies mostly in a few hundred columns thousands of
// rows tall, four threads on all columns took 1.2 times as long as one, and about 0.6 times as
// long as one on its tall columns alone; the 25,000-node rectangle, 5,800 operations a column,
// gains a tenth to a third from them. `work` is the profile's (skyline_work). The same factors
// and outcome as on one thread; `used`, when given, receives the threads that did most of the
// work. Tests give other limits.
inline constexpr double kSkylineStretchShare = 0.02;
inline constexpr double kSkylineColumnWork = 5e3;
SkylineOutcome factorise_skyline_by_regions(double* a, const std::int64_t* msky, double eps, int neq, int threads,
                                            double work, int* used = nullptr,
                                            double column_work_limit = kSkylineColumnWork);

// The work of the factorisation: the multiply-adds that it performs on this profile, the terms
// of the inner product that reduces each row of a column (over the rows that the row's column
// and the column share) and of each pivot's sum (one per entry above the diagonal). A full
// store of n columns takes (n-1) n (n+1) / 6. Counted in one pass over the column heights.
double skyline_work(const std::int64_t* msky, int neq);

// The processors that the factorisation's threads can have now.
struct ProcessorState {
  int usable = 1;    // processors this process may run on (its affinity mask)
  int online = 1;    // processors of the machine
  int runnable = 1;  // threads of the whole machine that are runnable now, the caller among them
};
// Read from the affinity mask, the online processors and /proc/loadavg; a value that cannot be
// read is taken as a quiet machine of the processors that can be counted.
ProcessorState processor_state();

// The processors that other work leaves free: of the usable ones, no more than the machine
// has beside the threads that are runnable now (the load average, a minute's mean, still
// counts work that has ended and leaves out work that has just started). At least one.
int free_processors(const ProcessorState& p);

// The threads the factorisation uses when none are forced: one below a work of
// kSkylineParallelWork operations (skyline_work), else the free processors, four at most, so
// that a busy machine, which leaves no processor free, gets one thread. The pipeline's threads
// wait on each other where the columns are short; bench_massive_solver's BM_SkylineThreadsPay
// times one and four threads in turn on rectangles of 900 to 29,000 equations: with eight or
// more processors free, four threads went 0.79 times as fast as one at 1.3e7 operations
// (7,400 equations), as fast at 2.4e7 to 6.4e7, 1.12 times as fast at 9.7e7 and 1.25 times
// at 2e8; the threshold lies where the two cross. With one processor free four threads take two to three
// times as long as one, which the free processors prevent.
inline constexpr double kSkylineParallelWork = 3e7;
inline constexpr unsigned kSkylineMaxThreads = 4;
int skyline_threads(double work, const ProcessorState& p);
int skyline_default_threads(double work);

}  // namespace tarvel::solv

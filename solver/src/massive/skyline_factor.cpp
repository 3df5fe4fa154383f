// The Crout factorisation of the skyline store, on one thread or pipelined over several.
#include "massive/skyline_factor.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <sched.h>
#include <unistd.h>

#include "dense/ext_dot.h"
#include "dense/kernel_path.h"

namespace tarvel::solv {

namespace {

inline void cpu_relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// A thread that waits looks again and again for about this long before it sleeps: long enough
// for the next row of a busy pipeline, short enough that a thread with nothing to do soon
// gives its processor back.
constexpr std::chrono::microseconds kSpinTime{20};

// Looks at ready() with pauses between the looks until it holds (true) or kSpinTime has
// passed (false).
template <typename Ready>
bool spin_briefly(Ready&& ready) {
  const auto t0 = std::chrono::steady_clock::now();
  for (;;) {
    for (int k = 0; k < 32; ++k) {
      if (ready()) return true;
      cpu_relax();
    }
    if (std::chrono::steady_clock::now() - t0 >= kSpinTime) return ready();
  }
}

// A column in the making: the next row to reduce and the divided entries so far.
//
// Row i of column j (top row tj <= i < j) is reduced, g(i) = a(i,j) - sum l(k,i) g(k), over the
// rows common to columns i and j; the reduced entries stay in the column for the rows below.
// The lowest kDividedRows rows (all of a column no taller) also have l(i) = g(i) / d(i) formed
// as they are reduced, into `pivots`, so that little is left for the column's finish, which
// holds up the columns after it; the rows above them, and those reduced ahead of the column's
// turn, are divided when the column is finished. Then the pivot's sum g l is accumulated in
// extended precision in four partial sums (term m = i - tj to sum m mod 4 while four terms
// remain, the last ones to sum 0) and rounded once, d(j) = a(j,j) - sum g l, and the divided
// entries replace the reduced ones.
struct ColumnTask {
  static constexpr int kDividedRows = 256;
  int j = -1;                // the column (0-based), -1 for none
  int tj = 0, i = 0;         // top row, next row
  double original = 0.0;     // a(j,j) before reduction
  double pivot = 0.0;        // d(j) once finished
  int divided = 0;           // rows from here on have their divided entries in `pivots`
  double* col = nullptr;     // col[i] = a(i,j)
  double* pivots = nullptr;  // pivots[i - divided]: room for kDividedRows entries

  // Starts the column at row `from`: the rows above it were reduced beforehand (an early start).
  void start(double* a, const std::int64_t* msky, int column, int from) {
    j = column;
    tj = skyline_top(msky, j);
    i = from;
    divided = std::max(from, j - kDividedRows);
    col = a + (msky[j] - 1) - j;
    original = col[j];
  }
};

// What advance gives besides the codes 0, -3 and -4.
constexpr int kBlocked = 1;  // the next row's column is not finished yet
constexpr int kGivenUp = 2;  // a column it needs was given up

// The terms of the inner product that reduces the task's next row: column i's entries and the
// column's reduced entries over the rows common to both (none for the top row).
struct RowTerms {
  const double* x = nullptr;
  const double* y = nullptr;
  std::ptrdiff_t n = 0;
};
inline RowTerms row_terms(const double* a, const std::int64_t* msky, const double* col, int tj, int i) {
  if (i == tj) return {};
  const int ti = skyline_top(msky, i);
  const int k0 = ti > tj ? ti : tj;
  return {a + (msky[i] - 1) - i + k0, col + k0, i - k0};
}
inline RowTerms row_terms(const ColumnTask& t, const double* a, const std::int64_t* msky) {
  return row_terms(a, msky, t.col, t.tj, t.i);
}

// Completes the task's next row with the inner product of its terms and moves to the row below.
inline void finish_row(ColumnTask& t, const double* a, const std::int64_t* msky, double product) {
  const int i = t.i;
  double* col = t.col;
  if (i > t.tj) col[i] -= product;
  if (i >= t.divided) t.pivots[i - t.divided] = col[i] / a[msky[i] - 1];
  ++t.i;
}

// The pivot of column j (entries col, top row tj) whose rows are all reduced, d = a(j,j) - sum
// g l: the sum in extended precision in four partial sums (term m = i - tj to sum m mod 4 while
// four terms remain, the last ones to sum 0), rounded once, with l = divided(i) put in place of
// each reduced entry g as its term is formed.
template <typename Divided>
double reduced_pivot(double* col, int tj, int j, double original, Divided&& divided) {
  long double s0 = 0.0L, s1 = 0.0L, s2 = 0.0L, s3 = 0.0L;
  auto step = [&](int i) {
    const double g = col[i];
    const double l = divided(i);
    col[i] = l;
    return static_cast<long double>(g) * l;
  };
  int i = tj;
  const int grouped_end = tj + ((j - tj) & ~3);
  for (; i < grouped_end; i += 4) {
    s0 += step(i);
    s1 += step(i + 1);
    s2 += step(i + 2);
    s3 += step(i + 3);
  }
  for (; i < j; ++i) s0 += step(i);
  return original - static_cast<double>((s0 + s1) + (s2 + s3));
}

// 0 for a pivot d of a column whose diagonal was `original`, -3 for a zero one, -4 for one that
// fails the stability test.
inline int pivot_code(double d, double original, double eps) {
  if (d == 0.0) return -3;
  if (std::fabs(d) < eps * std::fabs(original)) return -4;
  return 0;
}

// Forms the pivot of a task whose rows are all reduced and puts the divided entries in place of
// the reduced ones: the rows above `divided` are divided now, the others were as they were
// reduced.
inline int finish_column(ColumnTask& t, const double* a, const std::int64_t* msky, double eps) {
  double* col = t.col;
  t.pivot = reduced_pivot(col, t.tj, t.j, t.original,
                          [&](int i) { return i < t.divided ? col[i] / a[msky[i] - 1] : t.pivots[i - t.divided]; });
  const int code = pivot_code(t.pivot, t.original, eps);
  if (code == 0) col[t.j] = t.pivot;
  return code;
}

// Reduces rows of the task's column while state(i) says that row i's column is finished
// (state(i) > 0: finished, 0: not yet, < 0: given up), and finishes the column after its last
// row. Stops early when stop() asks after a row.
template <typename State, typename Stop>
int advance(ColumnTask& t, const double* a, const std::int64_t* msky, double eps, State&& state, Stop&& stop) {
  while (t.i < t.j) {
    const int ready = state(t.i);
    if (ready == 0) return kBlocked;
    if (ready < 0) return kGivenUp;
    const RowTerms r = row_terms(t, a, msky);
    finish_row(t, a, msky, r.n > 0 ? ext_dot(r.x, r.y, r.n) : 0.0);
    if (stop()) return kBlocked;
  }
  return finish_column(t, a, msky, eps);
}

// Reduces rows of two columns, a row of each at a time with their inner products formed
// together, while both can go on and have rows left (the rows of one never need the other,
// which is not finished). Stops early when stop() asks after a step.
template <typename State, typename Stop>
void advance_two(ColumnTask& t0, ColumnTask& t1, const double* a, const std::int64_t* msky, State&& state,
                 Stop&& stop) {
  while (t0.i < t0.j && t1.i < t1.j && state(t0.i) > 0 && state(t1.i) > 0) {
    const RowTerms r0 = row_terms(t0, a, msky), r1 = row_terms(t1, a, msky);
    double product[2];
    ext_dot_two(r0.x, r0.y, r0.n, r1.x, r1.y, r1.n, product);
    finish_row(t0, a, msky, product[0]);
    finish_row(t1, a, msky, product[1]);
    if (stop()) return;
  }
}

// A tall column of a group (see reduce_group): its entries, top row and next row to reduce.
struct GroupColumn {
  int j = 0, tj = 0, next = 0;
  double* col = nullptr;
};

// Columns in groups: the rows of a tall column read every column between its top row and its
// diagonal, which a cache does not hold when the column is tall enough, and the rows of the
// tall columns that follow read nearly the same columns again. So such columns go in groups of
// kGroupSize, in order, and row i of every column of a group is reduced at once, each reading
// column i, which all but the first take from the cache.
constexpr int kGroupSize = 4;

// Reduces the rows of the group's columns from the lowest next row up to row `last` - 1: row i
// of each column whose next row it is and that lies above its diagonal. Every row sees the
// operations that it sees alone, so the order of the rows of different columns changes nothing.
void reduce_group(const double* a, const std::int64_t* msky, GroupColumn* g, int count, int last) {
  int from = last;
  for (int m = 0; m < count; ++m) from = std::min(from, g[m].next);
  for (int i = from; i < last; ++i) {
    for (int m = 0; m < count; ++m) {
      GroupColumn& c = g[m];
      if (c.next != i || i >= c.j) continue;
      if (i > c.tj) {
        const RowTerms r = row_terms(a, msky, c.col, c.tj, i);
        c.col[i] -= ext_dot(r.x, r.y, r.n);
      }
      ++c.next;
    }
  }
}

// The pivot of column j, whose rows are all reduced, with the divided entries in place of the
// reduced ones. False, with the failure in `out`, for a zero or unstable pivot.
bool finish_in_order(double* a, const std::int64_t* msky, double eps, int j, double original, SkylineOutcome& out) {
  double* col = a + (msky[j] - 1) - j;
  const double d =
      reduced_pivot(col, skyline_top(msky, j), j, original, [&](int i) { return col[i] / a[msky[i] - 1]; });
  if (const int code = pivot_code(d, original, eps); code != 0) {
    out.code = code;
    out.equation = j + 1;
    out.original = original;
    out.pivot = d;
    return false;
  }
  if (d < 0.0) ++out.negative;
  col[j] = d;
  return true;
}

// The columns that one thread takes in groups: those whose rows read more of the store than
// this (entries between the column's top row and its diagonal, 2 MB), beyond what a
// processor's own cache holds. On the 96,000-node I-section, whose 654 web columns read up to
// 100 MB each, one thread took 0.75 times as long with them in groups of four, and the
// 25,000-node one as long (medians of ten alternating runs); the rectangles' columns read less.
constexpr std::int64_t kGroupedReach = std::int64_t{1} << 18;

// Whether the rows of column j read more than kGroupedReach entries of the store.
inline bool reads_far(const std::int64_t* msky, int j) {
  const int tj = skyline_top(msky, j);
  return msky[j] - (tj > 0 ? msky[tj - 1] : 0) > kGroupedReach;
}

// One thread: column after column, all rows of a column reduced before they are divided by
// their pivots (the same operations as a task's, without the bookkeeping); the columns that
// read far into the store have their rows reduced in groups (kGroupSize), a group's rows above
// its first column in that column's turn, the rest of each in its own.
SkylineOutcome factorise_in_order(double* a, const std::int64_t* msky, double eps, int begin, int end) {
  SkylineOutcome out;
  std::vector<GroupColumn> far;
  for (int j = begin; j < end; ++j)
    if (reads_far(msky, j)) {
      const int tj = skyline_top(msky, j);
      far.push_back({j, tj, tj, a + (msky[j] - 1) - j});
    }
  std::size_t next_far = 0, group_end = 0;  // the first far column not yet in its turn, the end of its group
  for (int j = begin; j < end; ++j) {
    double* col = a + (msky[j] - 1) - j;  // col[i] = a(i,j)
    const double original = col[j];
    if (next_far < far.size() && far[next_far].j == j) {
      if (next_far >= group_end) group_end = std::min(next_far + kGroupSize, far.size());
      reduce_group(a, msky, far.data() + next_far, static_cast<int>(group_end - next_far), j);
      ++next_far;
    } else {
      const int tj = skyline_top(msky, j);
      for (int i = tj + 1; i < j; ++i) {
        const RowTerms r = row_terms(a, msky, col, tj, i);
        col[i] -= ext_dot(r.x, r.y, r.n);
      }
    }
    if (!finish_in_order(a, msky, eps, j, original, out)) return out;
  }
  return out;
}

// The columns' states and the next column to take, shared by the threads of one factorisation.
//
// Each thread keeps up to kSlots columns in the making. It reduces rows of the lowest two of its
// columns whose next row's column is finished, their inner products formed together, or of
// the lowest one alone; when fewer than two can go on, it takes the next column, and when it
// holds kSlots columns and none can go on, it first gives an early turn to a tall column
// further on (see kTallHeight), then waits: a short spin, then a sleep on the state of the
// column its lowest column needs, which the finishing thread ends. The lowest unfinished
// column can always go on, so the factorisation never stalls.
// When a column fails, the columns after it are given up: a column that needs a failed or
// given-up column is given up too, and no column after the first failure is taken. Every
// column below the first failure depends only on columns below it, so it is finished as on
// one thread, and the first failure is the one the single thread meets.
class ColumnPipeline {
 public:
  static constexpr int kSlots = 8;

  // Columns begin .. end-1, the columns before them finished.
  ColumnPipeline(double* a, const std::int64_t* msky, double eps, int begin, int end)
      : a_(a),
        msky_(msky),
        eps_(eps),
        begin_(begin),
        end_(end),
        state_(std::make_unique<std::atomic<ColumnState>[]>(end - begin)),
        next_(begin) {
    for (int j = begin; j < end; ++j)
      if (skyline_height(msky, j) > kTallHeight) tall_.push_back(j);
    early_ = std::make_unique<Early[]>(tall_.size());
    for (std::size_t k = 0; k < tall_.size(); ++k)
      early_[k].row.store(skyline_top(msky, tall_[k]), std::memory_order_relaxed);
  }

  // Factorises columns until none is left; `pivots` holds kSlots rows of `stride` entries (at
  // least ColumnTask::kDividedRows each, whatever the columns' heights). A helper stops taking
  // columns when it finds the machine busy. Returns the negative pivots it found.
  int work(double* pivots, std::size_t stride, bool helper) {
    ColumnTask slots[kSlots];
    for (int k = 0; k < kSlots; ++k) slots[k].pivots = pivots + stride * k;
    int negative = 0;
    bool taking = true;
    ColumnTask* current = nullptr;
    int rows = 0;
    auto state = [this](int i) { return state_of(i); };
    // After every few rows, a lower column of this thread that can go on again goes first.
    auto lower_ready = [&] {
      if (++rows % kRowsBetweenLooks != 0) return false;
      for (const ColumnTask& t : slots)
        if (t.j >= 0 && t.j < current->j && row_state(t) != 0) return true;
      return false;
    };
    for (;;) {
      // The lowest two columns that can go on, a new column when fewer than two can.
      current = nullptr;
      ColumnTask* second = nullptr;
      int active = 0;
      ColumnTask* free_slot = nullptr;
      for (ColumnTask& t : slots) {
        if (t.j < 0) {
          free_slot = &t;
          continue;
        }
        ++active;
        if (row_state(t) == 0) continue;
        if (current == nullptr || t.j < current->j) {
          second = current;
          current = &t;
        } else if (second == nullptr || t.j < second->j) {
          second = &t;
        }
      }
      while (second == nullptr && taking && free_slot != nullptr) {
        const int j = next_.fetch_add(1, std::memory_order_relaxed);
        if (j >= end_) {
          taking = false;
        } else if (j > first_failure_.load(std::memory_order_acquire)) {
          publish(j, kGivenUpState);
          taking = false;
        } else {
          free_slot->start(a_, msky_, j, take(j));
          ++active;
          if (row_state(*free_slot) != 0) (current == nullptr ? current : second) = free_slot;
          free_slot = nullptr;
          for (ColumnTask& t : slots)
            if (t.j < 0) free_slot = &t;
        }
      }
      if (current == nullptr) {
        if (active == 0) break;
        if (reduce_early(1)) continue;
        if (!wait_for_any(slots) && helper) taking = false;
        continue;
      }
      // Two columns with rows to reduce go on together.
      if (second != nullptr && current->i < current->j && second->i < second->j && row_state(*current) > 0 &&
          row_state(*second) > 0) {
        advance_two(*current, *second, a_, msky_, state, lower_ready);
        continue;
      }
      const int code = advance(*current, a_, msky_, eps_, state, lower_ready);
      if (code == kBlocked) continue;
      if (code == 0) {
        if (current->pivot < 0.0) ++negative;
        publish(current->j, kFinished);
        if (taking) reduce_early(kEarlyLag);
      } else {
        if (code != kGivenUp) fail(current->j, code, current->original, current->pivot);
        publish(current->j, kGivenUpState);
      }
      current->j = -1;
    }
    return negative;
  }

  // The first failure, or code 0.
  SkylineOutcome failure() const { return failure_; }

 private:
  using ColumnState = unsigned char;
  enum : ColumnState { kPending = 0, kFinished = 1, kGivenUpState = 2 };
  static constexpr int kTurns = 4;  // turns given to other threads before a sleep
  // Turns that take this long mean that other threads wait for the processors: a thread that
  // holds a needed column may lose its processor at any time and hold up all the others. A
  // helper thread that finds the machine busy takes no more columns, so that fewer threads
  // share the work rather than all of them waiting for each other.
  static constexpr std::chrono::microseconds kBusyTurns{500};
  static constexpr int kRowsBetweenLooks = 8;

  // Tall columns are reduced ahead of their turn: a column that is taken in its turn with many
  // rows whose columns were finished long before would make the columns after it wait while one
  // thread works through those rows. A thread that has nothing ready of its own, or that has
  // just finished a column, reduces up to kEarlyRows rows of the nearest tall column not yet
  // taken whose rows can go on (at least kEarlyLag of them after a finished column). The rows are
  // reduced as in a task, so every entry sees the same operations; they are divided when the
  // column is finished. A turn moves the column's latest entries to the processor of the thread
  // that takes it, so the turns are long, and only columns taller than a turn take them: with
  // turns of 64 rows on columns above 128, four threads took 1.4 times as long as with these
  // on the 100,000-node rectangle and the 96,000-node I-section (medians of five runs each).
  static constexpr std::int64_t kTallHeight = 1024;
  static constexpr int kEarlyRows = 1024;
  static constexpr int kEarlyLag = 32;
  // Tall columns looked at beyond the next to take: the I-section's web columns come by the
  // hundred, all of them with rows ready; on the 96,000-node one, four threads took 0.8 times
  // as long looking at 128 as at 16 (medians of six runs).
  static constexpr int kEarlyLook = 128;
  enum : int { kFree = 0, kEarlyTurn = 1, kTaken = 2 };
  // Four to a cache line: one is kept for every tall column, and the early turns of
  // neighbouring columns rarely meet.
  struct alignas(16) Early {
    std::atomic<int> claim{kFree};  // free, in an early turn, or taken in its turn
    std::atomic<int> row{0};        // the next row to reduce
    std::atomic<int> sleepers{0};   // threads asleep until the early turn ends
  };

  // Takes column j in its turn, after an early turn on it has ended, and gives its next row.
  int take(int j) {
    const auto it = std::lower_bound(tall_.begin(), tall_.end(), j);
    if (it == tall_.end() || *it != j) return skyline_top(msky_, j);
    const int k = static_cast<int>(it - tall_.begin());
    // The early turns look from the first tall column not yet taken.
    for (int from = early_from_.load(std::memory_order_relaxed);
         from <= k && !early_from_.compare_exchange_weak(from, k + 1, std::memory_order_relaxed);) {
    }
    Early& e = early_[static_cast<std::size_t>(k)];
    auto claimed = [&e] {
      int expected = kFree;
      return e.claim.compare_exchange_strong(expected, kTaken, std::memory_order_acquire, std::memory_order_relaxed);
    };
    // An early turn on the column ends after a few rows: a short spin, then a sleep until the
    // thread in the turn wakes it (announced before looking again; see end_early_turn).
    if (!spin_briefly(claimed)) {
      e.sleepers.fetch_add(1, std::memory_order_seq_cst);
      while (!claimed()) e.claim.wait(kEarlyTurn, std::memory_order_seq_cst);
      e.sleepers.fetch_sub(1, std::memory_order_relaxed);
    }
    return e.row.load(std::memory_order_relaxed);
  }

  // One early turn (see kTallHeight); false when no tall column could go on.
  bool reduce_early(int lag) {
    if (tall_.empty() || first_failure_.load(std::memory_order_relaxed) != INT_MAX) return false;
    const int first = early_from_.load(std::memory_order_relaxed);
    const int last = std::min(first + kEarlyLook, static_cast<int>(tall_.size()));
    for (int k = first; k < last; ++k) {
      Early& e = early_[static_cast<std::size_t>(k)];
      const int j = tall_[static_cast<std::size_t>(k)];
      if (e.claim.load(std::memory_order_relaxed) != kFree) continue;
      const int from = e.row.load(std::memory_order_relaxed);
      if (from >= j || state_of(std::min(from + lag - 1, j - 1)) <= 0) continue;
      int expected = kFree;
      if (!e.claim.compare_exchange_strong(expected, kEarlyTurn, std::memory_order_acquire, std::memory_order_relaxed))
        continue;
      const int tj = skyline_top(msky_, j);
      double* col = a_ + (msky_[j] - 1) - j;
      int i = e.row.load(std::memory_order_relaxed);
      for (int rows = 0; i < j && rows < kEarlyRows && state_of(i) > 0; ++i, ++rows) {
        const RowTerms r = row_terms(a_, msky_, col, tj, i);
        const double product = r.n > 0 ? ext_dot(r.x, r.y, r.n) : 0.0;
        if (i > tj) col[i] -= product;
      }
      e.row.store(i, std::memory_order_relaxed);
      end_early_turn(e);
      return true;
    }
    return false;
  }

  // Frees the column of an early turn and wakes a thread that waits to take it. The claim is
  // stored before the sleepers are looked at, and a sleeper is counted before it looks at the
  // claim, so one of the two sees the other.
  static void end_early_turn(Early& e) {
    e.claim.store(kFree, std::memory_order_seq_cst);
    if (e.sleepers.load(std::memory_order_seq_cst) > 0) e.claim.notify_all();
  }

  // 1 finished, 0 not yet, -1 given up.
  int state_of(int i) const {
    if (i < begin_) return 1;
    const ColumnState s = state_[i - begin_].load(std::memory_order_acquire);
    return s == kFinished ? 1 : s == kPending ? 0 : -1;
  }

  // Whether the task's column can go on: its next row's state, or 1 when only the pivot is left.
  int row_state(const ColumnTask& t) const { return t.i < t.j ? state_of(t.i) : 1; }

  // Waits until one of the columns in the making can go on (or a little longer): a short spin,
  // a few turns given to other threads, then a sleep. Returns false when the turns took long, that
  // is when other threads wanted this processor: the machine is busy.
  bool wait_for_any(const ColumnTask* slots) {
    const ColumnTask* lowest = nullptr;
    auto any_ready = [&] {
      for (int k = 0; k < kSlots; ++k) {
        const ColumnTask& t = slots[k];
        if (t.j < 0) continue;
        if (row_state(t) != 0) return true;
        if (lowest == nullptr || t.j < lowest->j) lowest = &t;
      }
      return false;
    };
    if (spin_briefly(any_ready)) return true;
    const auto t0 = std::chrono::steady_clock::now();
    for (int turn = 0; turn < kTurns; ++turn) {
      if (any_ready()) return std::chrono::steady_clock::now() - t0 < kBusyTurns;
      std::this_thread::yield();
    }
    const bool busy = std::chrono::steady_clock::now() - t0 >= kBusyTurns;
    // Announce the sleeper before looking again; the finishing thread stores the state before
    // it looks for sleepers, so one of the two sees the other.
    std::atomic<ColumnState>& awaited = state_[lowest->i - begin_];  // a pending row: not before begin_
    sleepers_.fetch_add(1, std::memory_order_seq_cst);
    while (awaited.load(std::memory_order_seq_cst) == kPending) awaited.wait(kPending, std::memory_order_seq_cst);
    sleepers_.fetch_sub(1, std::memory_order_relaxed);
    return !busy;
  }

  void publish(int j, ColumnState s) {
    std::atomic<ColumnState>& state = state_[j - begin_];
    state.store(s, std::memory_order_seq_cst);
    if (sleepers_.load(std::memory_order_seq_cst) > 0) state.notify_all();
  }

  void fail(int j, int code, double original, double pivot) {
    {
      std::lock_guard<std::mutex> lock(failure_mutex_);
      if (failure_.code == 0 || j + 1 < failure_.equation) failure_ = {code, j + 1, original, pivot, 0};
    }
    int seen = first_failure_.load(std::memory_order_relaxed);
    while (j < seen && !first_failure_.compare_exchange_weak(seen, j, std::memory_order_acq_rel)) {
    }
  }

  double* a_;
  const std::int64_t* msky_;
  double eps_;
  int begin_, end_;
  std::unique_ptr<std::atomic<ColumnState>[]> state_;  // a byte a column from begin_ on
  std::vector<int> tall_;                              // the tall columns, in order
  std::unique_ptr<Early[]> early_;
  alignas(64) std::atomic<int> next_{0};
  alignas(64) std::atomic<int> early_from_{0};  // the first tall column not yet taken (raised by take)
  alignas(64) std::atomic<int> sleepers_{0};
  alignas(64) std::atomic<int> first_failure_{INT_MAX};
  std::mutex failure_mutex_;
  SkylineOutcome failure_;
};

SkylineOutcome factorise_pipelined(double* a, const std::int64_t* msky, double eps, int begin, int end, int threads) {
  // Each thread's rows of pivots on their own cache lines.
  const std::size_t stride = ColumnTask::kDividedRows + 8;
  const std::size_t per_thread = stride * ColumnPipeline::kSlots;
  std::vector<double> pivots(per_thread * static_cast<std::size_t>(threads));
  std::vector<int> negative(static_cast<std::size_t>(threads), 0);
  ColumnPipeline pipeline(a, msky, eps, begin, end);
  std::vector<std::thread> helpers;
  helpers.reserve(static_cast<std::size_t>(threads - 1));
  for (int t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back([&pipeline, &pivots, &negative, stride, per_thread, t] {
        negative[t] = pipeline.work(pivots.data() + per_thread * t, stride, true);
      });
    } catch (const std::exception&) {
      break;  // the threads already running and this one share the columns
    }
  }
  negative[0] = pipeline.work(pivots.data(), stride, false);
  for (std::thread& h : helpers) h.join();
  SkylineOutcome out = pipeline.failure();
  if (out.code == 0)
    for (int n : negative) out.negative += n;
  return out;
}

}  // namespace

SkylineOutcome factorise_skyline(double* a, const std::int64_t* msky, double eps, int neq, int threads) {
  if (threads <= 1 || neq < 2) return factorise_in_order(a, msky, eps, 0, neq);
  return factorise_pipelined(a, msky, eps, 0, neq, std::min(threads, neq));
}

namespace {

// The terms of the inner products that reduce the rows of column j below its top row tj: for
// every row i, i - max(ti, tj). Without branches, so that the loop runs on vectors where the
// processor has them (use_avx2, chosen at run time).
__attribute__((always_inline)) inline std::int64_t row_terms_loop(const std::int64_t* msky, std::int64_t tj,
                                                                  std::int64_t j) {
  std::int64_t terms = 0;
  for (std::int64_t i = tj + 1; i < j; ++i) {
    const std::int64_t ti = i + 1 - (msky[i] - msky[i - 1]);
    terms += i - (ti > tj ? ti : tj);
  }
  return terms;
}

std::int64_t row_terms_portable(const std::int64_t* msky, std::int64_t tj, std::int64_t j) {
  return row_terms_loop(msky, tj, j);
}

#if defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
__attribute__((target("avx2"))) std::int64_t row_terms_avx2(const std::int64_t* msky, std::int64_t tj, std::int64_t j) {
  return row_terms_loop(msky, tj, j);
}
#endif

std::int64_t row_terms_of(const std::int64_t* msky, std::int64_t tj, std::int64_t j) {
#if defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
  if (use_avx2()) return row_terms_avx2(msky, tj, j);
#endif
  return row_terms_portable(msky, tj, j);
}

// The work of column j (see skyline_work).
double column_work(const std::int64_t* msky, int j) {
  const int tj = skyline_top(msky, j);
  return static_cast<double>((j - tj) + row_terms_of(msky, tj, j));  // the pivot's sum and the rows
}

}  // namespace

double skyline_work(const std::int64_t* msky, int neq) {
  double work = 0.0;
  for (int j = 0; j < neq; ++j) work += column_work(msky, j);
  return work;
}

SkylineOutcome factorise_skyline_by_regions(double* a, const std::int64_t* msky, double eps, int neq, int threads,
                                            double work, int* used, double column_work_limit) {
  if (used != nullptr) *used = 1;
  if (threads <= 1 || neq < 2) return factorise_in_order(a, msky, eps, 0, neq);
  threads = std::min(threads, neq);
  const double stretch = work * kSkylineStretchShare;
  // The stretch from `begin` whose work comes to `stretch` (one column at least): its end, its
  // work and whether it is worth the threads.
  struct Stretch {
    int end = 0;
    double work = 0.0;
    bool dense = false;
  };
  auto stretch_from = [&](int begin) {
    Stretch s{begin, 0.0, false};
    while (s.end < neq && (s.end == begin || s.work < stretch)) s.work += column_work(msky, s.end++);
    s.dense = s.work >= column_work_limit * (s.end - begin);
    return s;
  };
  SkylineOutcome out;
  double threaded = 0.0;
  Stretch next = stretch_from(0);
  for (int begin = 0; begin < neq;) {
    // A run of stretches of one kind; the first stretch of another kind starts the next run.
    const bool dense = next.dense;
    int end = next.end;
    double run_work = next.work;
    while (end < neq) {
      next = stretch_from(end);
      if (next.dense != dense) break;
      end = next.end;
      run_work += next.work;
    }
    const SkylineOutcome run =
        dense ? factorise_pipelined(a, msky, eps, begin, end, threads) : factorise_in_order(a, msky, eps, begin, end);
    if (run.code != 0) return run;  // the first failure ends the factorisation
    out.negative += run.negative;
    if (dense) threaded += run_work;
    begin = end;
  }
  if (used != nullptr && threaded > work / 2) *used = threads;
  return out;
}

ProcessorState processor_state() {
  ProcessorState p;
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  p.online = online > 0 ? static_cast<int>(std::min(online, 1L << 20)) : 1;
  cpu_set_t mask;
  CPU_ZERO(&mask);
  p.usable = sched_getaffinity(0, sizeof mask, &mask) == 0 ? CPU_COUNT(&mask) : p.online;
  if (p.usable < 1) p.usable = 1;
  // "2.50 1.90 1.20 4/230 ...": the fourth field's first number is the threads runnable now.
  if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
    double load[3];
    int runnable = 0, total = 0;
    if (std::fscanf(f, "%lf %lf %lf %d/%d", &load[0], &load[1], &load[2], &runnable, &total) == 5 && runnable >= 1)
      p.runnable = runnable;
    std::fclose(f);
  }
  return p;
}

int free_processors(const ProcessorState& p) {
  const int others = std::max(p.runnable - 1, 0);
  return std::max(1, std::min(p.usable, p.online - others));
}

int skyline_threads(double work, const ProcessorState& p) {
  if (!(work >= kSkylineParallelWork)) return 1;
  return std::min(free_processors(p), static_cast<int>(kSkylineMaxThreads));
}

int skyline_default_threads(double work) {
  if (!(work >= kSkylineParallelWork)) return 1;  // the processors are not looked at
  return skyline_threads(work, processor_state());
}

}  // namespace tarvel::solv

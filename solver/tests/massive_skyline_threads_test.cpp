// The skyline factorisation on several threads gives the bits of the column-by-column order:
// factors, solutions, negative pivots and the first failure with its log text, for 1, 2, 3 and
// 8 threads, on assembled meshes, random ragged profiles and tiny systems.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "dense/ext_dot.h"
#include "massive/kernel.h"
#include "massive/massive_entry.h"
#include "massive/renumber.h"
#include "massive/skyline.h"
#include "massive/skyline_factor.h"
#include "massive_mesh.h"

using namespace tarvel::solv;
using namespace massive_test;

namespace {

const int kThreadCounts[] = {1, 2, 3, 8};

struct Skyline {
  std::string name;
  int neq = 0;
  std::vector<std::int64_t> msky;
  std::vector<double> a;
  int top(int j) const { return skyline_top(msky.data(), j); }
  double& at(int i, int j) { return a[msky[j] - 1 - (j - i)]; }
};

// The factorisation as the solver did it column by column before it ran on threads: all rows of
// a column reduced first, then divided by their pivots, with the same extended sums.
struct Reference {
  int code = 0, equation = 0;
};
Reference reference_factorise(Skyline& s, double eps) {
  const std::int64_t* msky = s.msky.data();
  double* a = s.a.data();
  Reference r;
  for (int j = 0; j < s.neq; ++j) {
    const int tj = s.top(j);
    double* col = a + (msky[j] - 1) - j;
    const double original = col[j];
    for (int i = tj + 1; i < j; ++i) {
      const int k0 = std::max(s.top(i), tj);
      col[i] -= ext_dot(a + (msky[i] - 1) - i + k0, col + k0, i - k0);
    }
    long double p[4] = {0.0L, 0.0L, 0.0L, 0.0L};
    const int n = j - tj, grouped = n & ~3;
    for (int m = 0; m < n; ++m) {
      const int i = tj + m;
      const double g = col[i], l = g / a[msky[i] - 1];
      col[i] = l;
      p[m < grouped ? m % 4 : 0] += static_cast<long double>(g) * l;
    }
    const double d = original - static_cast<double>((p[0] + p[1]) + (p[2] + p[3]));
    if (d == 0.0) return {-3, j + 1};
    if (std::fabs(d) < eps * std::fabs(original)) return {-4, j + 1};
    col[j] = d;
    if (d < 0.0) ++r.equation;
  }
  return r;
}

bool same_bits(const double* x, const double* y, std::size_t n) { return std::memcmp(x, y, n * sizeof(double)) == 0; }

// The substitutions with the factors of reference_factorise, one entry at a time: forward
// reduction with the extended sums, division by the pivots, back substitution with each product
// rounded before its difference.
std::vector<double> reference_solve(const Skyline& f, std::vector<double> b, int nrhs) {
  const std::int64_t* msky = f.msky.data();
  const double* a = f.a.data();
  for (int r = 0; r < nrhs; ++r) {
    double* x = b.data() + static_cast<std::size_t>(r) * f.neq;
    for (int j = 0; j < f.neq; ++j) {
      const int tj = f.top(j);
      x[j] -= ext_dot(a + (msky[j] - 1) - j + tj, x + tj, j - tj);
    }
    for (int j = 0; j < f.neq; ++j) x[j] /= a[msky[j] - 1];
    for (int j = f.neq - 1; j > 0; --j) {
      const double* col = a + (msky[j] - 1) - j;
      const volatile double xj = x[j];
      for (int i = f.top(j); i < j; ++i) {
        const volatile double product = col[i] * xj;
        x[i] = x[i] - product;
      }
    }
  }
  return b;
}

// The stiffness matrix of the symmetry-1 problem of a mesh, renumbered by SWSNUM with node 1
// fixed, as the entry assembles it.
Skyline assembled(const std::string& name, const Mesh& m) {
  AssembledSkyline as = assemble_skyline(m);
  EXPECT_EQ(as.renumber_error, 0);
  EXPECT_EQ(as.prassx, 0);
  EXPECT_EQ(as.stftv4, 0);
  Skyline s;
  s.name = name;
  s.neq = as.neq;
  s.msky = std::move(as.msky);
  s.a = std::move(as.a);
  return s;
}

Mesh i_section(double d) {
  const auto ys = divide(-96, 96, static_cast<int>(192 / d));
  const auto zs = divide(-192, 192, static_cast<int>(384 / d));
  return grid_mesh(ys, zs,
                   [&](int i, int j) {
                     const double yc = ys[i] + d / 2, zc = zs[j] + d / 2;
                     return std::abs(zc) > 192 - 24 || std::abs(yc) < 6 ? 1 : 0;
                   },
                   {Material{210000.0, 80769.2, 0.3, 0.0}});
}

// A symmetric matrix of random ragged profile: column tops drawn at random (a few columns of
// full height), entries in [-1, 1] and diagonals larger than the sum of their row's entries in
// size, so the factorisation exists; with `negative`, about one diagonal in five is negative.
// With `far_from`, the columns from there on whose number is a multiple of 4 or one more than
// a multiple of 9 reach up to within 150 rows of the top: their rows read the other tall
// columns, hundreds of thousands of entries, next to each other or a few columns apart, with
// tops of their own.
Skyline random_skyline(const std::string& name, int neq, int max_height, unsigned seed, bool negative,
                       int far_from = 0) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Skyline s;
  s.name = name;
  s.neq = neq;
  std::vector<int> top(neq);
  for (int j = 0; j < neq; ++j) {
    int h = rng() % 50 == 0 ? j + 1 : 1 + static_cast<int>(rng() % static_cast<unsigned>(max_height));
    if (far_from > 0 && j >= far_from && (j % 4 == 0 || j % 9 == 1)) h = j + 1 - static_cast<int>(rng() % 150);
    top[j] = std::max(0, j + 1 - h);
  }
  std::int64_t pos = 0;
  for (int j = 0; j < neq; ++j) {
    pos += j - top[j] + 1;
    s.msky.push_back(pos);
  }
  s.a.assign(static_cast<std::size_t>(pos), 0.0);
  std::vector<double> row_sum(neq, 0.0);
  for (int j = 0; j < neq; ++j)
    for (int i = top[j]; i < j; ++i) {
      const double v = u(rng);
      s.at(i, j) = v;
      row_sum[i] += std::fabs(v);
      row_sum[j] += std::fabs(v);
    }
  for (int j = 0; j < neq; ++j) {
    const double d = row_sum[j] + 1.0 + std::fabs(u(rng));
    s.at(j, j) = negative && rng() % 5 == 0 ? -d : d;
  }
  return s;
}

std::vector<Skyline> cases() {
  std::vector<Skyline> v;
  v.push_back(assembled("rectangle", rectangle(0, 200, 0, 100, 40, 20, {Material{210000.0, 80769.2, 0.3, 0.0}})));
  v.push_back(assembled("I-section", i_section(4.0)));
  v.push_back(random_skyline("random ragged", 3000, 120, 11, false));
  v.push_back(random_skyline("random tall columns", 800, 800, 12, false));
  v.push_back(random_skyline("random indefinite", 2000, 60, 13, true));
  v.push_back(random_skyline("columns that read far", 1400, 40, 14, true, 700));
  Skyline one;
  one.name = "1x1";
  one.neq = 1;
  one.msky = {1};
  one.a = {4.0};
  v.push_back(one);
  Skyline two;
  two.name = "2x2";
  two.neq = 2;
  two.msky = {1, 3};
  two.a = {4.0, -2.0, 3.0};
  v.push_back(two);
  Skyline diagonal = random_skyline("diagonal", 500, 1, 14, true);
  v.push_back(diagonal);
  // The pivot's sum of the last column has the terms 2^66, -2^66, 0, 0, 0, 0, 1 (g^2 / d with
  // d = +-1): the last term goes to the first partial sum, beside 2^66, and is lost there; in
  // any other partial sum it would survive and the pivot would be 99 rather than 100.
  Skyline parts;
  parts.name = "pivot sums in four parts";
  parts.neq = 8;
  parts.msky = {1, 2, 3, 4, 5, 6, 7, 15};
  const double big = 8589934592.0;  // 2^33
  parts.a = {1.0, -1.0, 1.0, 1.0, 1.0, 1.0, 1.0, big, big, 0.0, 0.0, 0.0, 0.0, 1.0, 100.0};
  v.push_back(parts);
  return v;
}

struct SolverRun {
  int code = 0, equation = 0;
  std::vector<double> a, b;
  std::string log;
};

SolverRun run_skysol(const Skyline& s, int threads, int iflag, const std::vector<double>& rhs, int nrhs) {
  SolverRun r;
  r.a = s.a;
  r.b = rhs;
  std::ostringstream out;
  set_massive_solver_threads(threads);
  r.code = SKYSOL(r.a.data(), nrhs > 0 ? r.b.data() : nullptr, s.msky.data(), 1e-8, s.neq, s.neq, nrhs, LogTarget(&out),
                  iflag, r.equation);
  reset_massive_solver_threads();
  r.log = out.str();
  return r;
}

}  // namespace

TEST(MassiveSkylineThreads, FactorsAndSolutionsHaveTheBitsOfTheColumnOrder) {
  for (const Skyline& s : cases()) {
    Skyline ref = s;
    const Reference expected = reference_factorise(ref, 1e-8);
    ASSERT_EQ(expected.code, 0) << s.name;
    std::vector<double> rhs(3 * static_cast<std::size_t>(s.neq));
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (double& v : rhs) v = u(rng);
    const SolverRun single = run_skysol(s, 1, 3, rhs, 3);
    EXPECT_TRUE(same_bits(single.b.data(), reference_solve(ref, rhs, 3).data(), rhs.size())) << s.name;
    for (int threads : kThreadCounts) {
      const SolverRun f = run_skysol(s, threads, 1, {}, 0);
      EXPECT_EQ(f.code, 0) << s.name << ", " << threads << " threads";
      EXPECT_EQ(f.equation, expected.equation) << s.name << ", " << threads << " threads";  // negative pivots
      EXPECT_TRUE(same_bits(f.a.data(), ref.a.data(), ref.a.size())) << s.name << ", " << threads << " threads";
      EXPECT_TRUE(f.log.empty()) << s.name;
      const SolverRun both = run_skysol(s, threads, 3, rhs, 3);
      EXPECT_TRUE(same_bits(both.a.data(), ref.a.data(), ref.a.size())) << s.name << ", " << threads << " threads";
      EXPECT_TRUE(same_bits(both.b.data(), single.b.data(), rhs.size())) << s.name << ", " << threads << " threads";
    }
    if (s.name == "random indefinite") {
      EXPECT_GT(expected.equation, 0);
    }
    if (s.name == "pivot sums in four parts") {
      EXPECT_EQ(ref.a.back(), 100.0);
    }
  }
  // The solutions solve the systems: the 2x2 one [4 -2; -2 3] x = (2, 1) by hand, x = (1, 1).
  Skyline two;
  two.neq = 2;
  two.msky = {1, 3};
  two.a = {4.0, -2.0, 3.0};
  const SolverRun r = run_skysol(two, 8, 3, {2.0, 1.0}, 1);
  EXPECT_EQ(r.code, 0);
  EXPECT_DOUBLE_EQ(r.b[0], 1.0);
  EXPECT_DOUBLE_EQ(r.b[1], 1.0);
}

// The first failing pivot is reported as the column order meets it, whatever the columns after
// it do (here they fail too, or divide by the failed pivot), with no thread left waiting.
TEST(MassiveSkylineThreads, FirstFailingPivotIsReportedAsInTheColumnOrder) {
  const std::string head = "\r\n\r\n\r\n *** ERROR RETURN FROM  S A M  LIBRARY ROUTINE SKYSOL\r\n";
  // Diagonal entry of column f that leaves a pivot of about 1e-12 of it: the reduction's sum
  // is that of the reference, which does not depend on the diagonal.
  auto unstable = [](Skyline& s, int f) {
    Skyline probe = s;
    reference_factorise(probe, 0.0);
    const double original = s.at(f, f);
    const double sum = original - probe.at(f, f);
    s.at(f, f) = sum + 1e-12 * std::fabs(original);
  };
  // Column f reduced to its diagonal, which is zero: its pivot is zero whatever comes before.
  auto zero_column = [](Skyline& s, int f) {
    const std::int64_t cut = skyline_height(s.msky.data(), f) - 1;
    s.a.erase(s.a.begin() + (s.msky[f] - 1 - cut), s.a.begin() + (s.msky[f] - 1));
    for (int j = f; j < s.neq; ++j) s.msky[j] -= cut;
    s.at(f, f) = 0.0;
  };
  struct Case {
    std::string name;
    Skyline s;
    int code, equation;
  };
  std::vector<Case> table;
  {
    // A column of height one with a zero diagonal early: every later column that reaches it
    // divides by zero.
    Skyline s = random_skyline("zero pivot early", 3000, 120, 21, false);
    zero_column(s, 7);
    table.push_back({s.name, s, -3, 8});
  }
  {
    Skyline s = random_skyline("stability late", 3000, 120, 22, false);
    unstable(s, 2900);
    table.push_back({s.name, s, -4, 2901});
  }
  {
    // Two failures: the later one needs no other column and is met at once by the thread that
    // takes it, the earlier one is reported.
    Skyline s = random_skyline("two failures", 3000, 120, 23, false);
    zero_column(s, 2503);
    unstable(s, 2500);
    table.push_back({s.name, s, -4, 2501});
  }
  {
    // Among the columns that read far, with rows of the tall columns after it reduced.
    Skyline s = random_skyline("stability among far columns", 1400, 40, 24, false, 700);
    unstable(s, 1300);
    table.push_back({s.name, s, -4, 1301});
  }
  {
    Skyline s = assembled("I-section, stability", i_section(4.0));
    unstable(s, s.neq / 2);
    table.push_back({s.name, s, -4, s.neq / 2 + 1});
  }
  for (Case& c : table) {
    Skyline ref = c.s;
    const Reference expected = reference_factorise(ref, 1e-8);
    ASSERT_EQ(expected.code, c.code) << c.name;
    ASSERT_EQ(expected.equation, c.equation) << c.name;
    const SolverRun single = run_skysol(c.s, 1, 3, std::vector<double>(c.s.neq, 1.0), 1);
    EXPECT_EQ(single.code, c.code) << c.name;
    EXPECT_EQ(single.equation, c.equation) << c.name;
    const std::string first = c.code == -3 ? "     ZERO PIVOT ELEMENT IN EQUATION" : "     EQUATION";
    EXPECT_EQ(single.log.rfind(head + first, 0), 0u) << c.name << "\n" << single.log;
    // The columns before the failure hold their factors.
    const std::size_t before = static_cast<std::size_t>(c.s.msky[c.equation - 1] - 1);
    // Which thread meets which failure first varies from run to run: a few runs each.
    for (int threads : kThreadCounts)
      for (int repeat = 0; repeat < (threads > 1 ? 4 : 1); ++repeat) {
        const SolverRun r = run_skysol(c.s, threads, 3, std::vector<double>(c.s.neq, 1.0), 1);
        EXPECT_EQ(r.code, c.code) << c.name << ", " << threads << " threads";
        EXPECT_EQ(r.equation, c.equation) << c.name << ", " << threads << " threads";
        EXPECT_EQ(r.log, single.log) << c.name << ", " << threads << " threads";
        EXPECT_TRUE(same_bits(r.a.data(), ref.a.data(), before)) << c.name << ", " << threads << " threads";
      }
  }
}

// The default factorisation takes the threads only on runs of long columns: the factors, the
// negative pivots and the first failure are those of the column order wherever the runs
// begin and end, with every run on the threads (limit 0), none (a limit no column reaches) or
// some (the mean work of a column).
TEST(MassiveSkylineThreads, ThreadsOnLongColumnsOnlyGiveTheBitsAndTheFirstFailureOfTheColumnOrder) {
  // Column f's diagonal such that its pivot comes to about 1e-12 of it.
  auto unstable = [](Skyline& s, int f) {
    Skyline probe = s;
    reference_factorise(probe, 0.0);
    s.at(f, f) = s.at(f, f) - probe.at(f, f) + 1e-12 * std::fabs(s.at(f, f));
  };
  std::vector<Skyline> systems = {random_skyline("random ragged", 3000, 120, 31, false),
                                  random_skyline("random indefinite", 2000, 60, 32, true),
                                  assembled("I-section", i_section(4.0))};
  for (int f : {40, 1500, 2950}) {
    Skyline s = random_skyline("random ragged", 3000, 120, 33, false);
    unstable(s, f);
    s.name = "unstable at " + std::to_string(f);
    systems.push_back(s);
  }
  // Columns that read far, which one thread reduces in groups: whole, and failing before their
  // groups, at one of them and between two of them.
  systems.push_back(random_skyline("columns that read far", 1400, 40, 34, true, 700));
  for (int f : {760, 1300, 1302}) {
    Skyline s = random_skyline("columns that read far", 1400, 40, 35, false, 700);
    unstable(s, f);
    s.name = "far columns, unstable at " + std::to_string(f);
    systems.push_back(s);
  }
  for (const Skyline& s : systems) {
    Skyline ref = s;
    const Reference expected = reference_factorise(ref, 1e-8);
    std::size_t kept = ref.a.size();  // the columns before a failure hold their factors
    if (expected.code != 0) kept = static_cast<std::size_t>(s.msky[expected.equation - 1] - 1);
    const double work = skyline_work(s.msky.data(), s.neq), mean = work / s.neq;
    for (double limit : {0.0, mean, 1e300}) {
      for (int threads : {2, 4}) {
        Skyline f = s;
        int used = 0;
        const SkylineOutcome out =
            factorise_skyline_by_regions(f.a.data(), f.msky.data(), 1e-8, f.neq, threads, work, &used, limit);
        SCOPED_TRACE(testing::Message() << s.name << ", limit " << limit << ", " << threads << " threads");
        EXPECT_EQ(out.code, expected.code);
        if (expected.code != 0) {
          EXPECT_EQ(out.equation, expected.equation);
        } else {
          EXPECT_EQ(out.negative, expected.equation);  // the reference counts its negative pivots there
          if (limit == 0.0) {
            EXPECT_EQ(used, threads);
          }
          if (limit == 1e300) {
            EXPECT_EQ(used, 1);
          }
        }
        EXPECT_TRUE(same_bits(f.a.data(), ref.a.data(), kept));
      }
    }
  }
}

// The entry gives the same record and stresses on any number of threads.
TEST(MassiveSkylineThreads, EntryResultsDoNotDependOnTheThreads) {
  const Mesh m = i_section(3.0);
  std::vector<Outcome> runs;
  for (int threads : kThreadCounts) {
    set_massive_solver_threads(threads);
    runs.push_back(solve(m));
    reset_massive_solver_threads();
  }
  ASSERT_EQ(runs[0].error[0], 0);
  for (std::size_t k = 1; k < runs.size(); ++k) {
    EXPECT_EQ(runs[k].error, runs[0].error);
    EXPECT_TRUE(same_bits(runs[k].record.data(), runs[0].record.data(), runs[0].record.size())) << kThreadCounts[k];
    EXPECT_TRUE(same_bits(runs[k].stresses.data(), runs[0].stresses.data(), runs[0].stresses.size()))
        << kThreadCounts[k];
  }
}

// Small systems stay on one thread whatever the machine; large ones take the processors that
// the runnable threads leave free, of those the process may run on, one to four.
TEST(MassiveSkylineThreads, DefaultThreadCount) {
  struct Case {
    double work;
    ProcessorState p;
    int threads;
  } cases[] = {
      {0.0, {16, 16, 1}, 1},
      {kSkylineParallelWork / 2, {16, 16, 1}, 1},  // a rectangle of 8,000 equations
      {1e7, {16, 16, 1}, 1},                       // a rectangle of 6,000 equations
      {kSkylineParallelWork, {16, 16, 1}, 4},
      {1.5e8, {16, 16, 1}, 4},  // the rectangle of 25,000 nodes
      {1.1e8, {8, 8, 1}, 4},    // the I-section of 25,000 nodes, on eight processors
      {1.1e8, {8, 8, 6}, 3},    // five others running there
      {1e10, {15, 15, 11}, 4},  // ten others running: five free
      {1e10, {15, 15, 13}, 3},
      {1e10, {15, 15, 15}, 1},
      {1e10, {15, 15, 40}, 1},  // more runnable than processors
      {1e10, {2, 16, 1}, 2},    // an affinity mask of two processors
      {1e10, {1, 16, 1}, 1},
      {1e10, {16, 16, 0}, 4},  // nothing read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.work << " " << c.p.usable << " " << c.p.online << " " << c.p.runnable);
    EXPECT_EQ(skyline_threads(c.work, c.p), c.threads);
  }
  EXPECT_EQ(skyline_default_threads(kSkylineParallelWork / 2), 1);
  const int large = skyline_default_threads(1e12);
  EXPECT_GE(large, 1);
  EXPECT_LE(large, (int)kSkylineMaxThreads);
  const ProcessorState now = processor_state();
  EXPECT_GE(now.usable, 1);
  EXPECT_LE(now.usable, now.online);
  EXPECT_GE(now.runnable, 1);
}

// The diagonal pointers of n columns whose heights are given by height(j).
template <typename Height>
std::vector<std::int64_t> pointers_of(int n, Height&& height) {
  std::vector<std::int64_t> msky(static_cast<std::size_t>(n));
  std::int64_t end = 0;
  for (int j = 0; j < n; ++j) msky[static_cast<std::size_t>(j)] = end += height(j);
  return msky;
}

// The work counts the multiply-adds the factorisation performs: for a full store of n columns
// the terms of every row's inner product and of every pivot's sum come to n(n-1)(n+1)/6; for a
// band of half-width b every column past the first b has b(b+1)/2; a row whose column starts
// below the column's top shares only the rows from its own top.
TEST(MassiveSkylineThreads, WorkCountsTheFactorisationsOperations) {
  struct Case {
    const char* what;
    std::vector<std::int64_t> msky;
    double work;
  };
  auto full = [](int n) { return pointers_of(n, [](int j) { return j + 1; }); };
  auto band = [](int n, int b) { return pointers_of(n, [b](int j) { return std::min(j, b) + 1; }); };
  const double n = 600, b = 40;
  const Case cases[] = {
      {"one column", {1}, 0.0},
      {"a diagonal store", {1, 2, 3, 4}, 0.0},
      {"full, 5 columns", full(5), 4.0 * 5.0 * 6.0 / 6.0},
      {"full, 600 columns", full(600), (n - 1) * n * (n + 1) / 6.0},
      // the first b columns are full: sum j(j+1)/2 over j < b is (b-1)b(b+1)/6
      {"band of half-width 40", band(600, 40), (b - 1) * b * (b + 1) / 6.0 + (n - b) * b * (b + 1) / 2.0},
      // heights 1, 2, 1, 3: column 1 has its pivot's term; column 3 (top row 1) has two terms
      // for its pivot and none for row 2, whose column is only its diagonal
      {"short rows", {1, 3, 4, 7}, 1.0 + 2.0},
      // heights 1, 2, 2, 4: column 3 (top 0) has three pivot terms, one for row 1 and one for
      // row 2, whose column starts at row 1; column 2 (top 1) has one pivot term
      {"a row whose column starts lower", {1, 3, 5, 9}, 1.0 + 1.0 + (3.0 + 1.0 + 1.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(skyline_work(c.msky.data(), static_cast<int>(c.msky.size())), c.work);
  }
}

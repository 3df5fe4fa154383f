// The extended-precision inner product of the equation solvers: the kernel that SKYSOL's
// factorisation and substitutions and the dense solvers run (ext_dot, and ext_dot_two for the
// factorisation's pairs of rows: the double-double kernel on processors with AVX2 and FMA,
// else the x87 one), at the lengths of their inner products, from the 13 terms of a short
// skyline column to the several thousand of a tall one. Beside it the x87 kernel at the same
// lengths, and what the x87 unit can do: the same sums written by hand for the unit, its
// arithmetic throughput with no memory operands, and a dependent integer-add chain that gives
// the clock. Divide a time per term by the chain's time per add for cycles per term.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench_run.h"
#include "dense/ext_dot.h"

namespace {

namespace solv = tarvel::solv;
using solv::x87::ext_dot;

// The lengths: a short column, the rows of the meshes of the benchmarks, tall columns.
void lengths(benchmark::internal::Benchmark* b) {
  for (int n : {13, 40, 110, 400, 1000, 3000, 6000}) b->Arg(n);
}

const char* solver_kernel() {
#if defined(__x86_64__)
  if (!solv::use_double_double()) return "x87";
  return solv::use_eight_lanes() ? "double-double, eight lanes" : "double-double, four lanes";
#else
  return "x87";
#endif
}

std::vector<double> terms(std::ptrdiff_t n, double scale) {
  std::vector<double> v(static_cast<std::size_t>(n));
  std::uint64_t r = 0x9e3779b97f4a7c15u;
  for (auto& x : v) {
    r = r * 6364136223846793005u + 1442695040888963407u;
    x = scale * (static_cast<double>(r >> 11) * 0x1.0p-53 - 0.5);
  }
  return v;
}

// Seconds per term ("s_per_term", shown with its SI prefix) and floating-point operations per
// second, two per term ("FLOP").
void per_term(benchmark::State& state, std::ptrdiff_t n) {
  const double count = static_cast<double>(state.iterations() * n);
  state.counters["s_per_term"] = benchmark::Counter(count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["FLOP"] = benchmark::Counter(2.0 * count, benchmark::Counter::kIsRate);
}

// The solver's inner product.
void BM_SolverExtDot(benchmark::State& state) {
  const std::ptrdiff_t n = state.range(0);
  const auto x = terms(n, 3.0), y = terms(n, 5.0);
  for (auto _ : state) {
    double s = solv::ext_dot(x.data(), y.data(), n);
    benchmark::DoNotOptimize(s);
  }
  state.SetLabel(solver_kernel());
  per_term(state, n);
}

// Two inner products of n terms at once, as the factorisation forms the rows of two columns
// (the terms counted are those of both).
void BM_SolverExtDotTwo(benchmark::State& state) {
  const std::ptrdiff_t n = state.range(0);
  const auto x0 = terms(n, 3.0), y0 = terms(n, 5.0), x1 = terms(n + 1, 2.0), y1 = terms(n + 1, 7.0);
  for (auto _ : state) {
    double out[2];
    solv::ext_dot_two(x0.data(), y0.data(), n, x1.data() + 1, y1.data() + 1, n, out);
    benchmark::DoNotOptimize(out);
  }
  state.SetLabel(solver_kernel());
  per_term(state, 2 * n);
}

#if defined(__x86_64__)
// The double-double product in registers of four lanes and of eight, timed in turn over the
// same terms ("four_x": the four lanes' time over the eight's, above 1 when eight gain).
void BM_ExtDotLanes(benchmark::State& state) {
  if (!solv::processor_vectors().eight_lanes) return BenchSkipForEnvironment(state, "no AVX-512");
  const std::ptrdiff_t n = state.range(0);
  const auto x = terms(n, 3.0), y = terms(n, 5.0);
  constexpr int kRepeat = 64;
  double four = 0.0, eight = 0.0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int r = 0; r < kRepeat; ++r) benchmark::DoNotOptimize(solv::dd::ext_dot_four_lanes(x.data(), y.data(), n));
    auto t1 = Clock::now();
    for (int r = 0; r < kRepeat; ++r) benchmark::DoNotOptimize(solv::dd::ext_dot_eight_lanes(x.data(), y.data(), n));
    auto t2 = Clock::now();
    four += std::chrono::duration<double>(t1 - t0).count();
    eight += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["four_ns"] = 1e9 * four / (kRepeat * static_cast<double>(state.iterations()));
  state.counters["eight_ns"] = 1e9 * eight / (kRepeat * static_cast<double>(state.iterations()));
  state.counters["four_x"] = four / std::max(eight, 1e-15);
}
BENCHMARK(BM_ExtDotLanes)->Apply(lengths);
#endif

// The x87 kernel, which the solver runs only without AVX2 and FMA.
void BM_ExtDotX87(benchmark::State& state) {
  const std::ptrdiff_t n = state.range(0);
  const auto x = terms(n, 3.0), y = terms(n, 5.0);
  for (auto _ : state) {
    double s = ext_dot(x.data(), y.data(), n);
    benchmark::DoNotOptimize(s);
  }
  per_term(state, n);
}

#if defined(__x86_64__) && defined(__GNUC__)
// ext_dot's sums (term k to sum k mod 4 while four terms remain, the last one to three to sum
// 0, joined as (s0 + s1) + (s2 + s3)) with the four sums held in st(0) .. st(3): every term is
// a load, a multiply from memory and an add that pops the product into its sum, eight terms a
// loop, no register exchanges.
double x87_dot(const double* x, const double* y, std::ptrdiff_t n) {
  long double s0 = 0.0L;
  if (n < 4) {
    for (std::ptrdiff_t k = 0; k < n; ++k) s0 += static_cast<long double>(x[k]) * y[k];
    return static_cast<double>(s0);
  }
  std::ptrdiff_t groups8 = n >> 3, rest = n & 7;
  long double s;
  asm("fldz\n\tfldz\n\tfldz\n\tfldz\n\t"
      "test %[g8], %[g8]\n\tjz 2f\n"
      "1:\n\t"
      "fldl (%[x])\n\tfmull (%[y])\n\tfaddp %%st, %%st(1)\n\t"
      "fldl 8(%[x])\n\tfmull 8(%[y])\n\tfaddp %%st, %%st(2)\n\t"
      "fldl 16(%[x])\n\tfmull 16(%[y])\n\tfaddp %%st, %%st(3)\n\t"
      "fldl 24(%[x])\n\tfmull 24(%[y])\n\tfaddp %%st, %%st(4)\n\t"
      "fldl 32(%[x])\n\tfmull 32(%[y])\n\tfaddp %%st, %%st(1)\n\t"
      "fldl 40(%[x])\n\tfmull 40(%[y])\n\tfaddp %%st, %%st(2)\n\t"
      "fldl 48(%[x])\n\tfmull 48(%[y])\n\tfaddp %%st, %%st(3)\n\t"
      "fldl 56(%[x])\n\tfmull 56(%[y])\n\tfaddp %%st, %%st(4)\n\t"
      "add $64, %[x]\n\tadd $64, %[y]\n\tdec %[g8]\n\tjnz 1b\n"
      "2:\n\t"
      "cmp $4, %[rest]\n\tjl 3f\n\t"
      "fldl (%[x])\n\tfmull (%[y])\n\tfaddp %%st, %%st(1)\n\t"
      "fldl 8(%[x])\n\tfmull 8(%[y])\n\tfaddp %%st, %%st(2)\n\t"
      "fldl 16(%[x])\n\tfmull 16(%[y])\n\tfaddp %%st, %%st(3)\n\t"
      "fldl 24(%[x])\n\tfmull 24(%[y])\n\tfaddp %%st, %%st(4)\n\t"
      "add $32, %[x]\n\tadd $32, %[y]\n\tsub $4, %[rest]\n"
      "3:\n\t"
      "test %[rest], %[rest]\n\tjz 5f\n"
      "4:\n\t"
      "fldl (%[x])\n\tfmull (%[y])\n\tfaddp %%st, %%st(1)\n\t"
      "add $8, %[x]\n\tadd $8, %[y]\n\tdec %[rest]\n\tjnz 4b\n"
      "5:\n\t"
      "faddp %%st, %%st(1)\n\t"  // s0 + s1; the stack is s01, s2, s3
      "fxch %%st(1)\n\t"         // s2, s01, s3
      "faddp %%st, %%st(2)\n\t"  // s2 + s3
      "faddp %%st, %%st(1)\n\t"  // (s0 + s1) + (s2 + s3)
      : "=t"(s), [x] "+r"(x), [y] "+r"(y), [g8] "+r"(groups8), [rest] "+r"(rest)
      :
      : "memory", "cc", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
  return static_cast<double>(s);
}

void BM_ExtDotX87Asm(benchmark::State& state) {
  const std::ptrdiff_t n = state.range(0);
  const auto x = terms(n, 3.0), y = terms(n, 5.0);
  for (std::ptrdiff_t m = 0; m <= n; ++m)
    if (std::bit_cast<std::uint64_t>(x87_dot(x.data(), y.data(), m)) !=
        std::bit_cast<std::uint64_t>(ext_dot(x.data(), y.data(), m))) {
      state.SkipWithError("the hand-written sums differ from ext_dot");
      return;
    }
  for (auto _ : state) {
    double s = x87_dot(x.data(), y.data(), n);
    benchmark::DoNotOptimize(s);
  }
  per_term(state, n);
}

// Six independent chains in the x87 registers, three of adds and three of multiplies, one
// arithmetic operation after the other with register exchanges between them: the unit's
// arithmetic throughput with no loads ("s_per_op"; one term of a dot product needs two).
void BM_X87AddMulThroughput(benchmark::State& state) {
  constexpr std::int64_t ops = 6 * 1000;
  for (auto _ : state) {
    std::int64_t loops = ops / 6;
    asm volatile(
        "fld1\n\tfldz\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n"
        "1:\n\t"
        "fadd %%st(6), %%st\n\tfxch %%st(1)\n\tfmul %%st(7), %%st\n\tfxch %%st(2)\n\t"
        "fadd %%st(6), %%st\n\tfxch %%st(3)\n\tfmul %%st(7), %%st\n\tfxch %%st(4)\n\t"
        "fadd %%st(6), %%st\n\tfxch %%st(5)\n\tfmul %%st(7), %%st\n\tfxch %%st(1)\n\t"
        "dec %[n]\n\tjnz 1b\n\t"
        "fstp %%st(0)\n\tfstp %%st(0)\n\tfstp %%st(0)\n\tfstp %%st(0)\n\t"
        "fstp %%st(0)\n\tfstp %%st(0)\n\tfstp %%st(0)\n\tfstp %%st(0)\n"
        : [n] "+r"(loops)
        :
        : "cc", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
  }
  state.counters["s_per_op"] = benchmark::Counter(static_cast<double>(state.iterations() * ops),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A chain of dependent integer adds: one per clock cycle ("s_per_cycle").
void BM_ClockCycle(benchmark::State& state) {
  constexpr std::int64_t adds = 100000;
  for (auto _ : state) {
    std::int64_t a = 0, loops = adds / 4;
    asm volatile("1:\n\tadd $1, %[a]\n\tadd $1, %[a]\n\tadd $1, %[a]\n\tadd $1, %[a]\n\tdec %[n]\n\tjnz 1b\n"
                 : [a] "+r"(a), [n] "+r"(loops)
                 :
                 : "cc");
    benchmark::DoNotOptimize(a);
  }
  state.counters["s_per_cycle"] = benchmark::Counter(static_cast<double>(state.iterations() * adds),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ExtDotX87Asm)->Apply(lengths);
BENCHMARK(BM_X87AddMulThroughput);
BENCHMARK(BM_ClockCycle);
#endif

}  // namespace

BENCHMARK(BM_SolverExtDot)->Apply(lengths);
BENCHMARK(BM_SolverExtDotTwo)->Apply(lengths);
BENCHMARK(BM_ExtDotX87)->Apply(lengths);

// The shear-flow step of the thin-walled solver on the system of an open arc of n lines (one
// equilibrium row per point, +1 where a line leaves it and -1 where it arrives; three
// right-hand sides): the elimination on the matrix held as column runs, as the solver runs
// it, beside the same elimination on a dense matrix of zero pages, as the solver ran it, and
// a sparse LU (Eigen's SparseLU with its own column ordering) of the square system without
// the last point's row, which the others imply. Each call builds its matrix and solves.
// "dense_x" and "sparse_lu_x": the time of that peer over the column runs' time of the same
// arc in the same run.
#include <benchmark/benchmark.h>

#include <Eigen/SparseCore>
#include <Eigen/SparseLU>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <new>
#include <vector>

#include "dense/column_store.h"
#include "dense/dense_solvers.h"

using namespace tarvel::solv;

namespace {

// Right-hand sides whose point rows sum to zero, as the partial flows give them.
std::vector<double> loads(int n) {
  const int m = n + 1;
  std::vector<double> b(3 * static_cast<std::size_t>(m));
  std::uint64_t r = 0x9e3779b97f4a7c15u;
  for (int k = 0; k < 3; ++k) {
    double sum = 0.0;
    for (int p = 0; p < n; ++p) {
      r = r * 6364136223846793005u + 1442695040888963407u;
      sum += b[p + k * static_cast<std::size_t>(m)] = static_cast<double>(r >> 11) * 0x1.0p-53 - 0.5;
    }
    b[n + k * static_cast<std::size_t>(m)] = -sum;
  }
  return b;
}

using Clock = std::chrono::steady_clock;
std::map<int, double> g_store_seconds;

void ratio(benchmark::State& state, double seconds, const char* name) {
  const auto it = g_store_seconds.find(static_cast<int>(state.range(0)));
  if (it != g_store_seconds.end()) state.counters[name] = seconds / it->second;
}

void BM_ShearFlowColumnRuns(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0)), m = n + 1;
  const std::vector<double> b0 = loads(n);
  std::vector<int> rows(m), cols(n);
  std::size_t stored = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    std::vector<double> b = b0;
    ColumnStore a(m, n);
    for (int l = 0; l < n; ++l) {
      a.add(l, l, 1.0);
      a.add(l + 1, l, -1.0);
    }
    GaussState gs;
    if (GAUTV3(a, b.data(), rows.data(), cols.data(), 1e-8, 3, LogTarget(), LogTarget(), gs) != 0)
      state.SkipWithError("elimination failed");
    benchmark::DoNotOptimize(b.data());
    stored = a.stored();
    seconds += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  g_store_seconds[n] = seconds / static_cast<double>(state.iterations());
  state.counters["stored_per_column"] = static_cast<double>(stored) / n;
}

void BM_ShearFlowDense(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0)), m = n + 1;
  const std::vector<double> b0 = loads(n);
  std::vector<int> rows(m), cols(n);
  double seconds = 0.0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    std::vector<double> b = b0;
    auto* a = static_cast<double*>(std::calloc(static_cast<std::size_t>(m) * n, sizeof(double)));
    if (!a) {
      state.SkipWithError("no memory for the dense system");
      break;
    }
    for (int l = 0; l < n; ++l) {
      a[l + static_cast<std::size_t>(l) * m] += 1.0;
      a[l + 1 + static_cast<std::size_t>(l) * m] -= 1.0;
    }
    GaussState gs;
    if (GAUTV3(a, b.data(), rows.data(), cols.data(), 1e-8, m, n, 3, LogTarget(), LogTarget(), 1, gs) != 0)
      state.SkipWithError("elimination failed");
    benchmark::DoNotOptimize(b.data());
    std::free(a);
    seconds += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  ratio(state, seconds / static_cast<double>(state.iterations()), "dense_x");
}

void BM_ShearFlowSparseLU(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0)), m = n + 1;
  const std::vector<double> b0 = loads(n);
  double seconds = 0.0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    std::vector<Eigen::Triplet<double>> entries;
    entries.reserve(2 * static_cast<std::size_t>(n));
    for (int l = 0; l < n; ++l) {
      entries.emplace_back(l, l, 1.0);
      if (l + 1 < n) entries.emplace_back(l + 1, l, -1.0);
    }
    Eigen::SparseMatrix<double> a(n, n);
    a.setFromTriplets(entries.begin(), entries.end());
    Eigen::MatrixXd b(n, 3);
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < n; ++i) b(i, k) = b0[i + k * static_cast<std::size_t>(m)];
    Eigen::SparseLU<Eigen::SparseMatrix<double>> lu;
    lu.compute(a);
    if (lu.info() != Eigen::Success) state.SkipWithError("sparse LU failed");
    Eigen::MatrixXd x = lu.solve(b);
    benchmark::DoNotOptimize(x.data());
    seconds += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  ratio(state, seconds / static_cast<double>(state.iterations()), "sparse_lu_x");
}

void arcs(benchmark::internal::Benchmark* b) {
  for (int n : {200, 1000, 5000}) b->Arg(n);
}

}  // namespace

BENCHMARK(BM_ShearFlowColumnRuns)->Apply(arcs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShearFlowDense)->Apply(arcs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShearFlowSparseLU)->Apply(arcs)->Unit(benchmark::kMillisecond);

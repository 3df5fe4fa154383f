// THINWALL_TARVEL, the whole calculation a thin-walled section's Calculate runs, on open arcs of
// 50 to 5,000 lines and on rows of 16 to 1,666 closed cells (49 to 4,999 lines).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "tarvel/thinwall_solver.h"

namespace {

struct Model {
  std::vector<int32_t> ends, ids, mat, cell_start{0}, cell_lines{0};
  std::vector<double> y, z, materials{210000, 81000, 0.3, 7.85e-6, 0, 0, 0, 0, 0, 9810}, t;
  int32_t nc = 0;
};

// Open section: a three-quarter circular arc of radius 500 mm divided into n lines.
Model open_arc(int n) {
  Model m;
  for (int i = 0; i <= n; ++i) {
    const double a = 1.5 * std::numbers::pi * i / n;
    m.ids.push_back(i + 1);
    m.y.push_back(500 * std::cos(a));
    m.z.push_back(500 * std::sin(a));
  }
  for (int l = 0; l < n; ++l) {
    m.ends.insert(m.ends.end(), {l + 1, l + 2});
    m.mat.push_back(1);
    m.t.push_back(8);
  }
  return m;
}

// Multi-cell section: a row of k square cells of 100 mm (3k + 1 lines): k bottom, k top and
// k + 1 vertical walls; cells walked counter-clockwise.
Model cell_row(int k) {
  Model m;
  for (int i = 0; i <= k; ++i) {  // bottom points 1..k+1, top points k+2..2k+2
    m.ids.push_back(i + 1);
    m.y.push_back(100.0 * i);
    m.z.push_back(0);
  }
  for (int i = 0; i <= k; ++i) {
    m.ids.push_back(k + 2 + i);
    m.y.push_back(100.0 * i);
    m.z.push_back(100);
  }
  auto line = [&](int a, int b, double t) {
    m.ends.insert(m.ends.end(), {a, b});
    m.mat.push_back(1);
    m.t.push_back(t);
    return static_cast<int32_t>(m.t.size());
  };
  std::vector<int32_t> bottom, top, vertical;
  for (int i = 0; i < k; ++i) bottom.push_back(line(i + 1, i + 2, 6));
  for (int i = 0; i < k; ++i) top.push_back(line(k + 2 + i, k + 3 + i, 6));
  for (int i = 0; i <= k; ++i) vertical.push_back(line(i + 1, k + 2 + i, 4));
  m.cell_start = {1};
  m.cell_lines.clear();
  for (int c = 0; c < k; ++c) {
    m.cell_lines.insert(m.cell_lines.end(), {bottom[c], vertical[c + 1], top[c], vertical[c]});
    m.cell_start.push_back(1 + static_cast<int32_t>(m.cell_lines.size()));
  }
  m.nc = k;
  return m;
}

void solve(benchmark::State& state, const Model& model) {
  const int32_t nl = static_cast<int32_t>(model.t.size()), np = static_cast<int32_t>(model.ids.size());
  const int32_t nmat = 1, unused = 0, len = 0, path = 0;
  std::vector<double> rec(25), omega(np), stress(27 * static_cast<std::size_t>(nl));
  for (auto _ : state) {
    std::vector<int32_t> ends = model.ends;  // arguments 1, 6 and 7 are overwritten
    std::vector<double> y = model.y, z = model.z;
    int32_t status = -1;
    THINWALL_TARVEL(ends.data(), model.ids.data(), model.mat.data(), model.cell_start.data(), model.cell_lines.data(),
                    y.data(), z.data(), model.materials.data(), model.t.data(), &nl, &np, &nmat, &model.nc, &unused,
                    rec.data(), omega.data(), stress.data(), &path, &len, &status);
    if (status != 0) state.SkipWithError("solver status not 0");
    benchmark::DoNotOptimize(rec.data());
  }
  state.SetComplexityN(nl);
  state.counters["lines"] = nl;
  state.counters["cells"] = model.nc;
}

void BM_ThinOpen(benchmark::State& state) { solve(state, open_arc(static_cast<int>(state.range(0)))); }
// k cells give 3k + 1 lines: 16 -> 49, 66 -> 199, 333 -> 1000, 666 -> 1999, 1666 -> 4999.
void BM_ThinMultiCell(benchmark::State& state) { solve(state, cell_row(static_cast<int>(state.range(0)))); }

}  // namespace

BENCHMARK(BM_ThinOpen)->Arg(50)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ThinMultiCell)
    ->Arg(16)
    ->Arg(66)
    ->Arg(333)
    ->Arg(666)
    ->Arg(1666)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

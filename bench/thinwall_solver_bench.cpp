// THINWALL_TARVEL, the whole calculation a thin-walled section's Calculate runs, on open arcs of
// 50 to 200,000 lines (the entry's limit), on rows of 16 to 66,666 closed cells (49 to 199,999
// lines), on rings of eight walls with one corner far out (divided as the thin-walled library
// divides them: 528 to about 26,000 lines), on open stars of 1,000 to 5,000 walls and on grids
// of 30 x 30 and 45 x 45 cells (the densest shape within the work bound). time_per_item is the
// time per line.
#include <benchmark/benchmark.h>

#include <algorithm>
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
  state.counters["time_per_item"] =
      benchmark::Counter(nl, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A ring of eight walls on a circle of radius 100 mm, one corner moved out to `far`, every wall
// divided into parts no longer than the shortest wall at either end (the library's node
// spacing); one cell.
Model far_corner_ring(double far) {
  Model m;
  constexpr int k = 8;
  double py[k], pz[k], length[k], spacing[k];
  for (int i = 0; i < k; ++i) {
    const double a = 2 * std::numbers::pi * i / k, d = i == 3 ? far : 100.0;
    py[i] = d * std::cos(a);
    pz[i] = d * std::sin(a);
    spacing[i] = HUGE_VAL;
  }
  for (int i = 0; i < k; ++i) {
    const int j = (i + 1) % k;
    length[i] = std::hypot(py[j] - py[i], pz[j] - pz[i]);
    spacing[i] = std::min(spacing[i], length[i]);
    spacing[j] = std::min(spacing[j], length[i]);
  }
  auto point = [&](double y, double z) {
    m.ids.push_back(static_cast<int32_t>(m.ids.size()) + 1);
    m.y.push_back(y);
    m.z.push_back(z);
    return m.ids.back();
  };
  std::vector<int32_t> corner;
  for (int i = 0; i < k; ++i) corner.push_back(point(py[i], pz[i]));
  m.cell_lines.clear();
  for (int i = 0; i < k; ++i) {
    const int j = (i + 1) % k;
    const int parts = static_cast<int>(std::ceil(length[i] / (std::min(spacing[i], spacing[j]) * (1 + 1e-12))));
    int32_t from = corner[i];
    for (int q = 1; q <= parts; ++q) {
      const int32_t to =
          q == parts ? corner[j] : point(py[i] + (py[j] - py[i]) * q / parts, pz[i] + (pz[j] - pz[i]) * q / parts);
      m.ends.insert(m.ends.end(), {from, to});
      m.mat.push_back(1);
      m.t.push_back(5);
      m.cell_lines.push_back(static_cast<int32_t>(m.t.size()));
      from = to;
    }
  }
  m.cell_start = {1, 1 + static_cast<int32_t>(m.cell_lines.size())};
  m.nc = 1;
  return m;
}

// An open star of n walls 100 mm long and 5 mm thick from the origin.
Model star(int n) {
  Model m;
  m.ids = {1};
  m.y = {0};
  m.z = {0};
  for (int i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * i / n;
    m.ids.push_back(i + 2);
    m.y.push_back(100 * std::cos(a));
    m.z.push_back(100 * std::sin(a));
    m.ends.insert(m.ends.end(), {1, i + 2});
    m.mat.push_back(1);
    m.t.push_back(5);
  }
  return m;
}

// A grid of k x k square cells of 50 mm, walls 3 mm thick.
Model cell_grid(int k) {
  Model m;
  auto id = [&](int r, int c) { return r * (k + 1) + c + 1; };
  for (int r = 0; r <= k; ++r)
    for (int c = 0; c <= k; ++c) {
      m.ids.push_back(id(r, c));
      m.y.push_back(50.0 * c);
      m.z.push_back(50.0 * r);
    }
  std::vector<int32_t> horizontal, vertical;  // (r, c) at r * k + c and r * (k + 1) + c
  auto line = [&](int a, int b) {
    m.ends.insert(m.ends.end(), {a, b});
    m.mat.push_back(1);
    m.t.push_back(3);
    return static_cast<int32_t>(m.t.size());
  };
  for (int r = 0; r <= k; ++r)
    for (int c = 0; c < k; ++c) horizontal.push_back(line(id(r, c), id(r, c + 1)));
  for (int r = 0; r < k; ++r)
    for (int c = 0; c <= k; ++c) vertical.push_back(line(id(r, c), id(r + 1, c)));
  m.cell_start = {1};
  m.cell_lines.clear();
  for (int r = 0; r < k; ++r)
    for (int c = 0; c < k; ++c) {
      m.cell_lines.insert(m.cell_lines.end(), {horizontal[r * k + c], vertical[r * (k + 1) + c + 1],
                                               horizontal[(r + 1) * k + c], vertical[r * (k + 1) + c]});
      m.cell_start.push_back(1 + static_cast<int32_t>(m.cell_lines.size()));
    }
  m.nc = k * k;
  return m;
}

void BM_ThinOpen(benchmark::State& state) { solve(state, open_arc(static_cast<int>(state.range(0)))); }
// k cells give 3k + 1 lines: 16 -> 49, 66 -> 199, 333 -> 1000, 666 -> 1999, 1666 -> 4999.
void BM_ThinMultiCell(benchmark::State& state) { solve(state, cell_row(static_cast<int>(state.range(0)))); }
void BM_ThinFarCornerRing(benchmark::State& state) {
  solve(state, far_corner_ring(static_cast<double>(state.range(0))));
}
void BM_ThinStar(benchmark::State& state) { solve(state, star(static_cast<int>(state.range(0)))); }
void BM_ThinCellGrid(benchmark::State& state) { solve(state, cell_grid(static_cast<int>(state.range(0)))); }

}  // namespace

BENCHMARK(BM_ThinOpen)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
// 66,666 cells: 199,999 lines, the most within the entry's limit.
BENCHMARK(BM_ThinMultiCell)
    ->Arg(16)
    ->Arg(66)
    ->Arg(333)
    ->Arg(666)
    ->Arg(1666)
    ->Arg(3332)
    ->Arg(66666)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
// The far corner at 20,000 / 200,000 / 1,000,000 mm: 528 / 5,232 / about 26,000 lines.
BENCHMARK(BM_ThinFarCornerRing)->Arg(20000)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ThinStar)->Arg(1000)->Arg(4000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ThinCellGrid)->Arg(30)->Arg(45)->Unit(benchmark::kMillisecond);

// MASSIVE_TARVEL speed: the whole call and its phases, the three renumbering methods, and the
// skyline LDL^T factorisation beside Eigen's SimplicialLDLT on the same assembled matrix.
// Meshes: a 2:1 rectangle and an I-section, about 5,000, 25,000 and 100,000 nodes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <map>
#include <string>
#include <vector>

#include "massive/kernel.h"
#include "massive/massive_entry.h"
#include "massive/renumber.h"
#include "massive/skyline.h"
#include "massive_mesh.h"

using namespace tarvel::solv;
using massive_test::Material;
using massive_test::Mesh;

namespace {

// Compares solver kernels on generated meshes, each built once per shape and size by mesh_of and
// then reused. One path copies such a mesh, wraps it with args_for and runs the complete call
// through run_massive. The other path goes through assembled, which renumbers, numbers the
// equations and fills the stiffness once, so that the skyline and Eigen benchmarks factorise
// identical values. The global operator new and delete at the end keep the heap counters that
// peak_mb_of_call reads. The size functions supply the argument tuples that the benchmarks read
// back with state.range in the same order.
const Material kSteel{210000.0, 80769.2, 0.3, 7.85e-6};

// 0: rectangle 200 x 100 mm; 1: I-section 192 x 384, flanges 24, web 12. Size 0, 1, 2: about
// 5,000, 25,000 and 100,000 nodes.
const Mesh& mesh_of(int shape, int size) {
  // References handed out stay valid while further meshes are added, because std::map does not
  // move its elements.
  static std::map<std::pair<int, int>, Mesh> cache;
  const auto key = std::make_pair(shape, size);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  Mesh m;
  if (shape == 0) {
    const int nx[] = {50, 112, 224};
    m = massive_test::rectangle(0, 200, 0, 100, nx[size], nx[size] / 2, {kSteel});
  } else {
    // Cell edge in mm. Each value divides the flange (24), half the web (6) and both outer
    // dimensions exactly, so the section's outline falls on grid lines at every size.
    const double d[] = {3.0, 1.5, 0.75};
    const auto ys = massive_test::divide(-96, 96, static_cast<int>(192 / d[size]));
    const auto zs = massive_test::divide(-192, 192, static_cast<int>(384 / d[size]));
    m = massive_test::grid_mesh(ys, zs, [&](int i, int j) {
      // The cell's centre is tested rather than a corner, so no cell lies on the limit. With d = 3
      // the centres -4.5, -1.5, 1.5 and 4.5 pass the web test, which gives four cells or 12 mm; 0
      // leaves a cell out of the section.
      const double yc = ys[i] + d[size] / 2, zc = zs[j] + d[size] / 2;
      return std::abs(zc) > 192 - 24 || std::abs(yc) < 6 ? 1 : 0;
    }, {kSteel});
  }
  return cache.emplace(key, std::move(m)).first->second;
}

const char* shape_name(int shape) { return shape == 0 ? "rectangle" : "I-section"; }

// The returned arguments point into record and stresses, so both must outlive the solver call and
// must not be resized before it. The mesh is taken non-const, which is why callers pass a copy of
// the cached one.
MassiveArgs args_for(Mesh& m, std::vector<double>& record, std::vector<double>& stresses, int method) {
  MassiveArgs a = entry_args(m);
  a.ncomp = 9;
  a.symmetry = 1;
  a.renumber = method;
  record.assign(25, 0.0);
  // Nine components (ncomp) at three corners make 27 values per element.
  stresses.assign(27 * static_cast<std::size_t>(m.nel()), 0.0);
  a.result = record.data();
  a.stresses = stresses.data();
  return a;
}

// Heap in use and its peak, counted by the replaced global operator new / delete below (the
// solver library's allocations go through them too).
std::size_t g_heap_now = 0, g_heap_peak = 0;

// Peak heap of one entry call above the heap in use before it.
double peak_mb_of_call(const Mesh& mesh, int method) {
  Mesh m = mesh;
  std::vector<double> record, stresses;
  MassiveArgs a = args_for(m, record, stresses, method);
  // Read after the mesh copy and the result arrays exist, so these are left out of the peak.
  // Setting the peak back to this level also forgets the maxima of earlier calls.
  const std::size_t before = g_heap_now;
  g_heap_peak = before;
  run_massive(a);
  return static_cast<double>(g_heap_peak - before) / (1024.0 * 1024.0);
}

// The whole call, with the phases of the last run as counters.
void BM_MassiveEntry(benchmark::State& state) {
  const int shape = static_cast<int>(state.range(0)), size = static_cast<int>(state.range(1));
  const int method = static_cast<int>(state.range(2));
  const Mesh& mesh = mesh_of(shape, size);
  MassiveTimings t;
  for (auto _ : state) {
    state.PauseTiming();
    Mesh m = mesh;
    std::vector<double> record, stresses;
    MassiveArgs a = args_for(m, record, stresses, method);
    // Cleared in every iteration, since t outlives the loop and its phases are read after it as
    // those of the last run.
    t = MassiveTimings();
    state.ResumeTiming();
    const MassiveStatus s = run_massive(a, &t);
    if (s.code != 0) state.SkipWithError("solver failed");
    benchmark::DoNotOptimize(record.data());
  }
  state.SetLabel(std::string(shape_name(shape)) + " " + std::to_string(mesh.nnode()) + " nodes");
  state.counters["nodes"] = mesh.nnode();
  state.counters["prepare_ms"] = 1e3 * t.prepare;
  state.counters["renumber_ms"] = 1e3 * t.renumber;
  state.counters["assemble_ms"] = 1e3 * t.assemble;
  state.counters["factorise_ms"] = 1e3 * t.factorise;
  state.counters["solve3_ms"] = 1e3 * t.solve;
  state.counters["results_ms"] = 1e3 * t.results;
  state.counters["skyline_Mentries"] = t.skyline_entries / 1e6;
  state.counters["profile_pc"] = t.percent;
  // Runs the solver once more, outside the timed loop.
  state.counters["peak_MB"] = peak_mb_of_call(mesh, method);
}

// One renumbering method alone.
void BM_Renumber(benchmark::State& state) {
  const int shape = static_cast<int>(state.range(0)), size = static_cast<int>(state.range(1));
  const int method = static_cast<int>(state.range(2));
  const Mesh& mesh = mesh_of(shape, size);
  const int n = mesh.nnode(), nel = mesh.nel();
  std::map<int, int> index;
  // Node identifiers map to 1-based positions; the element lists and pointer arrays below count
  // from 1 too.
  for (int i = 0; i < n; ++i) index.emplace(mesh.ids[i], i + 1);
  std::vector<int> nodes, ptr, dof_ptr, status(n, 1), mnnn(n);
  for (int id : mesh.elem) nodes.push_back(index[id]);
  // Start of each element's six nodes, with one closing entry: two elements give 1, 7, 13.
  for (int e = 0; e <= nel; ++e) ptr.push_back(6 * e + 1);
  for (int i = 0; i <= n; ++i) dof_ptr.push_back(i + 1);
  RenumberMesh rm{ptr.data(), nodes.data(), mesh.ids.data(), status.data(), dof_ptr.data(), n, nel};
  // One buffer sized for whichever method runs. With 2,500 elements and 5,151 nodes the first term
  // gives 98,104 and the second 54,010; the second wins only when there are more than five nodes
  // per element. The long factors keep the products out of int arithmetic.
  std::vector<int> scratch(std::max(31L * nel + 4L * n, nel + 10L * n));
  RenumberCall call;
  for (auto _ : state) {
    // A fresh call record keeps the error and percentage of one iteration out of the next; the
    // scratch memory is reused as it is.
    call = RenumberCall();
    call.scratch = scratch.data();
    call.scratch_len = static_cast<int>(scratch.size());
    if (method == 1) SWSNUM(rm, call, mnnn.data(), LogTarget());
    if (method == 2) PFMNUM(rm, call, mnnn.data(), LogTarget());
    if (method == 3) ELWNUM(rm, call, mnnn.data(), LogTarget());
    if (call.error != 0) state.SkipWithError("renumbering failed");
  }
  state.SetLabel(std::string(shape_name(shape)) + " " + std::to_string(n) + " nodes, " +
                 (method == 1 ? "SWS" : method == 2 ? "PFM" : "ELW"));
  state.counters["profile_pc"] = call.percent;
}

// The assembled stiffness of the symmetry-1 problem (SWS order, node 1 fixed), kept for the
// factorisation benchmarks.
struct Assembled {
  int neq = 0;
  std::vector<std::int64_t> msky;
  std::vector<double> a;
  Eigen::SparseMatrix<double> upper;
};

const Assembled& assembled(int shape, int size) {
  static std::map<std::pair<int, int>, Assembled> cache;
  const auto key = std::make_pair(shape, size);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  Mesh m = mesh_of(shape, size);
  const int n = m.nnode(), nel = m.nel();
  std::map<int, int> index;
  for (int i = 0; i < n; ++i) index.emplace(m.ids[i], i + 1);
  std::vector<int> nodes, ptr, dof_ptr, status(n, 1), mnnn(n), eqn(n);
  for (int id : m.elem) nodes.push_back(index[id]);
  for (int e = 0; e <= nel; ++e) ptr.push_back(6 * e + 1);
  for (int i = 0; i <= n; ++i) dof_ptr.push_back(i + 1);
  // Status 0 marks the fixed node, 1 a free one; BM_Renumber leaves all of them at 1.
  status[0] = 0;
  RenumberMesh rm{ptr.data(), nodes.data(), m.ids.data(), status.data(), dof_ptr.data(), n, nel};
  std::vector<int> scratch(31L * nel + 4L * n);
  RenumberCall call;
  call.scratch = scratch.data();
  call.scratch_len = static_cast<int>(scratch.size());
  SWSNUM(rm, call, mnnn.data(), LogTarget());
  AssemblyControl ctrl;
  ctrl.nnode = ctrl.ndof = n;
  ctrl.nel = nel;
  ctrl.nmat = 1;
  AssemblyMesh am{dof_ptr.data(), m.ids.data(), ptr.data(), nodes.data()};
  Assembled out;
  int errcount = 0;
  // Has to follow the renumbering, whose order it takes in mnnn, and precede the allocation below,
  // which needs neq and nstored from ctrl.
  PRASSX(am, status.data(), mnnn.data(), LogTarget(), ctrl, eqn.data(), out.msky, errcount);
  out.neq = ctrl.neq;
  out.a.assign(ctrl.nstored, 0.0);
  MassiveMesh mm{nel, n, 1, nodes.data(), m.mat.data(), m.y.data(), m.z.data(), m.materials.data()};
  EquationSystem sys{&ctrl, am, eqn.data(), out.msky.data()};
  STFTV4(mm, sys, out.a.data(), LogTarget(), errcount);
  std::vector<Eigen::Triplet<double>> trip;
  for (int j = 0; j < out.neq; ++j) {
    // msky holds the 1-based position of each column's diagonal, which is the column's last entry.
    // With msky = 1, 3, 6, column 2 has height 3: its diagonal is a[5], row 1 is a[4] and row 0 is
    // a[3].
    const std::int64_t height = out.msky[j] - (j > 0 ? out.msky[j - 1] : 0);
    for (std::int64_t k = 0; k < height; ++k) {
      const double v = out.a[out.msky[j] - 1 - k];
      // Zeros stored inside the profile are dropped, so Eigen gets a sparse matrix rather than the
      // full skyline.
      if (v != 0.0) trip.emplace_back(j - static_cast<int>(k), j, v);
    }
  }
  out.upper.resize(out.neq, out.neq);
  out.upper.setFromTriplets(trip.begin(), trip.end());
  return cache.emplace(key, std::move(out)).first->second;
}

void BM_SkylineFactorise(benchmark::State& state) {
  const Assembled& s = assembled(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::vector<double> a;
  for (auto _ : state) {
    state.PauseTiming();
    // The factorisation works in place, so every iteration starts from the assembled values again,
    // copied with the clock stopped.
    a = s.a;
    state.ResumeTiming();
    int equation = 0;
    if (SKYSOL(a.data(), nullptr, s.msky.data(), 1e-8, s.neq, s.neq, 0, LogTarget(), 1, equation) != 0)
      state.SkipWithError("factorisation failed");
    benchmark::DoNotOptimize(a.data());
  }
  state.SetLabel(std::string(shape_name(static_cast<int>(state.range(0)))) + " " + std::to_string(s.neq) + " equations");
  state.counters["stored_Mentries"] = s.a.size() / 1e6;
}

template <typename Ordering>
void BM_EigenLDLT(benchmark::State& state) {
  const Assembled& s = assembled(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  long fill = 0;
  for (auto _ : state) {
    // Built anew inside the timed loop, and compute does the ordering and symbolic analysis as
    // well as the numeric factorisation, so all of these count in the time.
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Upper, Ordering> ldlt;
    ldlt.compute(s.upper);
    if (ldlt.info() != Eigen::Success) state.SkipWithError("Eigen factorisation failed");
    // Entries of L below the diagonal; the unit diagonal is not stored and D is kept apart.
    fill = ldlt.matrixL().nestedExpression().nonZeros();
    benchmark::DoNotOptimize(&ldlt);
  }
  state.SetLabel(std::string(shape_name(static_cast<int>(state.range(0)))) + " " + std::to_string(s.neq) + " equations");
  state.counters["L_Mentries"] = fill / 1e6;
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int shape : {0, 1})
    for (int size : {0, 1, 2}) b->Args({shape, size});
}

void entry_sizes(benchmark::internal::Benchmark* b) {
  for (int shape : {0, 1})
    for (int size : {0, 1, 2})
      for (int method : {1, 2, 3}) b->Args({shape, size, method});
  // Without renumbering the input order's profile makes the 5,000-node rectangle cost seconds;
  // the larger meshes are left out.
  b->Args({0, 0, 0});
}

// Method 0 has no place here, as BM_Renumber would then call no routine.
void renumber_sizes(benchmark::internal::Benchmark* b) {
  for (int shape : {0, 1})
    for (int size : {0, 1, 2})
      for (int method : {1, 2, 3}) b->Args({shape, size, method});
}

}  // namespace

// The replacements pair malloc with free themselves; GCC cannot see that across the inlined
// operator calls.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  // malloc may return null for zero bytes, which would be mistaken for exhausted memory.
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  // The block's usable size is counted, not the requested one, because delete can ask for the same
  // figure again and the two sides balance.
  g_heap_now += malloc_usable_size(p);
  if (g_heap_now > g_heap_peak) g_heap_peak = g_heap_now;
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  // The size must be read before the block is freed.
  g_heap_now -= malloc_usable_size(p);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

BENCHMARK(BM_MassiveEntry)->Apply(entry_sizes)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK(BM_Renumber)->Apply(renumber_sizes)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK(BM_SkylineFactorise)->Apply(sizes)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK_TEMPLATE(BM_EigenLDLT, Eigen::AMDOrdering<int>)->Apply(sizes)->Unit(benchmark::kMillisecond)->MinTime(0.2);
// Natural ordering keeps the skyline's equation order, whereas AMD above chooses its own to reduce
// fill.
BENCHMARK_TEMPLATE(BM_EigenLDLT, Eigen::NaturalOrdering<int>)->Apply(sizes)->Unit(benchmark::kMillisecond)->MinTime(0.2);

// MASSIVE_TARVEL, the solver call of a massive section's Calculate: the whole call with its
// phases and its peak heap (and what the peak is made of), the three renumbering methods, the
// skyline LDL^T factorisation on one to four threads and where threads start to pay, beside
// Eigen's SimplicialLDLT and, where installed, CHOLMOD on the very matrix the entry assembles
// (its non-zero pattern, without the structural zeros of the element matrices).
// Meshes: a 2:1 rectangle and an I-section, about 1,000, 5,000, 25,000 and 100,000 nodes.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "massive/kernel.h"
#include "massive/massive_entry.h"
#include "massive/renumber.h"
#include "massive/skyline.h"
#include "massive/skyline_factor.h"
#include "massive_mesh.h"

#ifdef TARVEL_HAVE_CHOLMOD
#include <cholmod.h>
#endif

using namespace tarvel::solv;
using massive_test::Material;
using massive_test::Mesh;

namespace {

const Material kSteel{210000.0, 80769.2, 0.3, 7.85e-6};

// 0: rectangle 200 x 100 mm; 1: I-section 192 x 384, flanges 24, web 12. Size 0, 1, 2, 3: about
// 1,000, 5,000, 25,000 and 100,000 nodes.
const Mesh& mesh_of(int shape, int size) {
  static std::map<std::pair<int, int>, Mesh> cache;
  const auto key = std::make_pair(shape, size);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  Mesh m;
  if (shape == 0) {
    const int nx[] = {22, 50, 112, 224};
    m = massive_test::rectangle(0, 200, 0, 100, nx[size], nx[size] / 2, {kSteel});
  } else {
    const double d[] = {6.0, 3.0, 1.5, 0.75};
    const auto ys = massive_test::divide(-96, 96, static_cast<int>(192 / d[size]));
    const auto zs = massive_test::divide(-192, 192, static_cast<int>(384 / d[size]));
    m = massive_test::grid_mesh(ys, zs,
                                [&](int i, int j) {
                                  const double yc = ys[i] + d[size] / 2, zc = zs[j] + d[size] / 2;
                                  return std::abs(zc) > 192 - 24 || std::abs(yc) < 6 ? 1 : 0;
                                },
                                {kSteel});
  }
  return cache.emplace(key, std::move(m)).first->second;
}

const char* shape_name(int shape) { return shape == 0 ? "rectangle" : "I-section"; }

MassiveArgs args_for(Mesh& m, std::vector<double>& record, std::vector<double>& stresses, int method) {
  MassiveArgs a = entry_args(m);
  a.ncomp = 9;
  a.symmetry = 1;
  a.renumber = method;
  record.assign(25, 0.0);
  stresses.assign(27 * static_cast<std::size_t>(m.nel()), 0.0);
  a.result = record.data();
  a.stresses = stresses.data();
  return a;
}

// Heap in use and its peak, counted by the replaced global operator new / delete below (the
// solver library's allocations go through them too). While a call is watched, its large blocks
// are listed, and the list as it stood at the peak is kept.
std::size_t g_heap_now = 0, g_heap_peak = 0;
struct Block {
  void* p;
  std::size_t size;
};
constexpr std::size_t kLargeBlock = 64 * 1024;
constexpr int kMaxBlocks = 512;
bool g_watching = false, g_blocks_changed = false;
Block g_blocks[kMaxBlocks], g_peak_blocks[kMaxBlocks];
int g_nblocks = 0, g_npeak_blocks = 0;

// What the peak heap of one entry call (above the heap in use before it) is made of, MB.
struct PeakParts {
  double peak = 0, profile = 0, terms = 0, copies = 0, stresses = 0, solution = 0, other = 0;
};

constexpr double kMB = 1024.0 * 1024.0;

PeakParts peak_of_call(const Mesh& mesh, int method) {
  Mesh m = mesh;
  std::vector<double> record, stresses;
  MassiveArgs a = args_for(m, record, stresses, method);
  MassiveTimings t;
  const std::size_t before = g_heap_now;
  g_heap_peak = before;
  g_nblocks = g_npeak_blocks = 0;
  g_watching = true;
  run_massive(a, &t);
  g_watching = false;
  PeakParts parts;
  parts.peak = static_cast<double>(g_heap_peak - before) / kMB;
  // The large blocks at the peak, told apart by their sizes.
  const std::size_t nel = static_cast<std::size_t>(mesh.nel()), nnode = static_cast<std::size_t>(mesh.nnode());
  double listed = 0;
  for (int k = 0; k < g_npeak_blocks; ++k) {
    const std::size_t size = g_peak_blocks[k].size;
    const double mb = static_cast<double>(size) / kMB;
    listed += mb;
    if (size == static_cast<std::size_t>(t.skyline_entries) * sizeof(double)) {
      parts.profile += mb;
    } else if (size % sizeof(ElementTerms) == 0 && size / sizeof(ElementTerms) <= kAssemblyChunk) {
      parts.terms += mb;
    } else if (size == 27 * nel * sizeof(double)) {
      parts.stresses += mb;
    } else if (size == 6 * nel * sizeof(int) || size == nnode * sizeof(double)) {
      parts.copies += mb;  // element node indices, coordinates
    } else if (size == 3 * nnode * sizeof(double) || size == 3 * (nnode - 1) * sizeof(double)) {
      parts.solution += mb;  // unit functions, right-hand sides
    } else {
      parts.other += mb;
    }
  }
  parts.other += parts.peak - listed;  // the small blocks
  return parts;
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
    t = MassiveTimings();
    state.ResumeTiming();
    const MassiveStatus s = run_massive(a, &t);
    if (s.code != 0) {
      state.SkipWithError("solver failed");
      break;
    }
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
  // The peak and its parts: the skyline store, the element terms, the call's copies of its
  // inputs (indices, coordinates), of the unit stresses, the unit functions and right-hand
  // sides, and the rest; "besides_pc": the peak beyond the store, per cent of the store.
  const PeakParts parts = peak_of_call(mesh, method);
  state.counters["peak_MB"] = parts.peak;
  state.counters["profile_MB"] = parts.profile;
  state.counters["terms_MB"] = parts.terms;
  state.counters["copies_MB"] = parts.copies;
  state.counters["stresses_MB"] = parts.stresses;
  state.counters["solution_MB"] = parts.solution;
  state.counters["other_MB"] = parts.other;
  state.counters["besides_pc"] = 100.0 * (parts.peak - parts.profile) / std::max(parts.profile, 1e-9);
  // The caller's arrays, allocated before the call: elements, identifiers, materials, coordinates,
  // record, unit stresses.
  const double inputs = (mesh.nel() * (6.0 * sizeof(int) + sizeof(int) + 27.0 * sizeof(double)) +
                         mesh.nnode() * (sizeof(int) + 2.0 * sizeof(double))) /
                        kMB;
  state.counters["inputs_MB"] = inputs;
  // The process's heap at the call's peak (the inputs and what the call holds) over the store
  // and the inputs, which any solver of this kind must hold together.
  state.counters["peak_x"] = (inputs + parts.peak) / std::max(inputs + parts.profile, 1e-9);
}

// One renumbering method alone.
void BM_Renumber(benchmark::State& state) {
  const int shape = static_cast<int>(state.range(0)), size = static_cast<int>(state.range(1));
  const int method = static_cast<int>(state.range(2));
  const Mesh& mesh = mesh_of(shape, size);
  const int n = mesh.nnode(), nel = mesh.nel();
  std::map<int, int> index;
  for (int i = 0; i < n; ++i) index.emplace(mesh.ids[i], i + 1);
  std::vector<int> nodes, ptr, dof_ptr, status(n, 1), mnnn(n);
  for (int id : mesh.elem) nodes.push_back(index[id]);
  for (int e = 0; e <= nel; ++e) ptr.push_back(6 * e + 1);
  for (int i = 0; i <= n; ++i) dof_ptr.push_back(i + 1);
  RenumberMesh rm{ptr.data(), nodes.data(), mesh.ids.data(), status.data(), dof_ptr.data(), n, nel};
  std::vector<int> scratch(std::max(31L * nel + 4L * n, nel + 10L * n));
  RenumberCall call;
  for (auto _ : state) {
    call = RenumberCall();
    call.scratch = scratch.data();
    call.scratch_len = static_cast<int>(scratch.size());
    if (method == 1) SWSNUM(rm, call, mnnn.data(), LogTarget());
    if (method == 2) PFMNUM(rm, call, mnnn.data(), LogTarget());
    if (method == 3) ELWNUM(rm, call, mnnn.data(), LogTarget());
    if (call.error != 0) state.SkipWithError("renumbering failed");
  }
  state.SetLabel(std::string(shape_name(shape)) + " " + std::to_string(n) + " nodes, " +
                 (method == 1   ? "SWS"
                  : method == 2 ? "PFM"
                                : "ELW"));
  state.counters["profile_pc"] = call.percent;
}

// The stiffness matrix that the entry assembles for the symmetry-1 problem with SWS
// renumbering: the nodes renumbered with every dof free, then node 1 fixed, pre-assembly and
// STFTV4 on the mesh as given. Kept for the factorisation benchmarks, with its sparse pattern:
// the entries that are not zero, in the equation order of the skyline (upper triangle,
// compressed columns). Pairs of equations that an element couples only through a structural
// zero of its matrix (a corner and the mid-side node opposite it; two nodes of a right angle)
// are left out, so that the sparse peers factorise the matrix they would be given.
struct Assembled {
  int neq = 0;
  std::vector<std::int64_t> msky;
  std::vector<double> a;
  Eigen::SparseMatrix<double> upper;
  std::size_t coupled = 0;  // pairs that the elements couple, structural zeros included
};

const Assembled& assembled(int shape, int size) {
  static std::map<std::pair<int, int>, Assembled> cache;
  const auto key = std::make_pair(shape, size);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  Mesh m = mesh_of(shape, size);
  const int nel = m.nel();
  massive_test::AssembledSkyline as = massive_test::assemble_skyline(m);
  Assembled out;
  out.neq = as.neq;
  out.msky = std::move(as.msky);
  out.a = std::move(as.a);
  const std::vector<int>& nodes = as.nodes;
  const std::vector<int>& eqn = as.eqn;
  // The same skyline as the entry's: its size is one of the entry's timings.
  {
    Mesh copy = m;
    std::vector<double> record, stresses;
    MassiveArgs args = args_for(copy, record, stresses, 1);
    MassiveTimings t;
    if (run_massive(args, &t).code != 0 || t.skyline_entries != as.nstored) {
      std::fprintf(stderr, "the benchmark's skyline differs from the entry's\n");
      std::exit(1);
    }
  }
  std::vector<std::pair<int, int>> pattern;  // (column, row), row <= column
  for (int e = 0; e < nel; ++e)
    for (int p = 0; p < 6; ++p)
      for (int q = 0; q < 6; ++q) {
        const int P = eqn[nodes[6 * e + p] - 1], Q = eqn[nodes[6 * e + q] - 1];
        if (P > 0 && Q > 0 && P <= Q) pattern.emplace_back(Q - 1, P - 1);
      }
  std::sort(pattern.begin(), pattern.end());
  pattern.erase(std::unique(pattern.begin(), pattern.end()), pattern.end());
  out.upper.resize(out.neq, out.neq);
  out.upper.reserve(static_cast<Eigen::Index>(pattern.size()));
  for (int j = 0, k = 0; j < out.neq; ++j) {
    out.upper.startVec(j);
    for (; k < static_cast<int>(pattern.size()) && pattern[k].first == j; ++k) {
      const int i = pattern[k].second;
      const double v = out.a[out.msky[j] - 1 - (j - i)];
      if (v != 0.0 || i == j) out.upper.insertBack(i, j) = v;
    }
  }
  out.upper.finalize();
  out.coupled = pattern.size();
  return cache.emplace(key, std::move(out)).first->second;
}

// Floating-point operations of the skyline factorisation ("profile work"): a multiply and an
// add for every term of the inner products that reduce a column (over the rows that two
// columns share), and for every entry above a diagonal a division and the multiply and add
// of the pivot's sum.
double skyline_flops(const Assembled& s) {
  std::vector<int> top(s.neq);
  for (int j = 0; j < s.neq; ++j) top[j] = skyline_top(s.msky.data(), j);
  double flops = 0.0;
  for (int j = 0; j < s.neq; ++j) {
    for (int i = top[j] + 1; i < j; ++i) flops += 2.0 * (i - std::max(top[i], top[j]));
    flops += 3.0 * (j - top[j]);
  }
  return flops;
}

// Mean time of the last run of the skyline factorisation on each matrix; the other
// factorisations print their speed relative to it ("skyline_x": skyline time / their time).
std::map<std::pair<int, int>, double> g_skyline_seconds;

std::string matrix_label(const Assembled& s, int shape) {
  return std::string(shape_name(shape)) + " " + std::to_string(s.neq) + " equations";
}

void ratio_to_skyline(benchmark::State& state, double seconds, const char* name = "skyline_x") {
  const auto it = g_skyline_seconds.find({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
  if (it != g_skyline_seconds.end() && seconds > 0.0) state.counters[name] = it->second / seconds;
}

using Clock = std::chrono::steady_clock;

// Third argument: the threads (0: the solver's own choice, as the entry runs it). Each matrix
// runs on one thread first.
void BM_SkylineFactorise(benchmark::State& state) {
  const int shape = static_cast<int>(state.range(0)), size = static_cast<int>(state.range(1));
  const int threads = static_cast<int>(state.range(2));
  const Assembled& s = assembled(shape, size);
  std::vector<double> a;
  double seconds = 0.0;
  const double work = skyline_work(s.msky.data(), s.neq);
  // The solver's own choice, as the entry would make it now (the machine's load changes it).
  const int chosen = threads > 0 ? threads : skyline_default_threads(work);
  set_massive_solver_threads(threads);
  for (auto _ : state) {
    state.PauseTiming();
    a = s.a;
    state.ResumeTiming();
    const auto t0 = Clock::now();
    int equation = 0;
    if (SKYSOL(a.data(), nullptr, s.msky.data(), 1e-8, s.neq, s.neq, 0, LogTarget(), 1, equation) != 0) {
      state.SkipWithError("factorisation failed");
      break;
    }
    benchmark::DoNotOptimize(a.data());
    seconds += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  reset_massive_solver_threads();
  seconds /= static_cast<double>(state.iterations());
  // The other factorisations run on one thread: they are compared with the skyline's one,
  // and so are the skyline's runs on several threads ("one_thread_x": one thread's time / this
  // time, above 1 when the threads gain).
  if (threads == 1) {
    g_skyline_seconds[{shape, size}] = seconds;
  } else {
    ratio_to_skyline(state, seconds, "one_thread_x");
  }
  const double flops = skyline_flops(s);
  state.SetLabel(matrix_label(s, shape) + ", " + (threads > 0 ? "" : "chosen: ") + std::to_string(chosen) +
                 (chosen == 1 ? " thread" : " threads"));
  state.counters["profile_work"] = work;
  state.counters["stored_Mentries"] = s.a.size() / 1e6;
  state.counters["GFLOP"] = flops / 1e9;
  state.counters["GFLOPps"] = flops / seconds / 1e9;
}

// Where threads start to pay: the factorisation of the rectangle's matrix with nx by nx/2
// divisions (about 2 nx^2 equations) on one thread and on four, timed in turn within every
// iteration so that both see the same machine; "four_x": one thread's time over four threads'
// time, "chosen": the threads the solver would choose now for that profile work, "free": the
// processors that other work leaves free now (of which the choice takes four at most).
void BM_SkylineThreadsPay(benchmark::State& state) {
  const int nx = static_cast<int>(state.range(0));
  static std::map<int, massive_test::AssembledSkyline> cache;
  auto it = cache.find(nx);
  if (it == cache.end())
    it =
        cache.emplace(nx, massive_test::assemble_skyline(massive_test::rectangle(0, 200, 0, 100, nx, nx / 2, {kSteel})))
            .first;
  const massive_test::AssembledSkyline& s = it->second;
  const double work = skyline_work(s.msky.data(), s.neq);
  std::vector<double> a;
  double one = 0.0, four = 0.0;
  auto factorise = [&](int threads) {
    a = s.a;
    set_massive_solver_threads(threads);
    const auto t0 = Clock::now();
    int equation = 0;
    if (SKYSOL(a.data(), nullptr, s.msky.data(), 1e-8, s.neq, s.neq, 0, LogTarget(), 1, equation) != 0)
      state.SkipWithError("factorisation failed");
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    reset_massive_solver_threads();
    return seconds;
  };
  for (auto _ : state) {
    one += factorise(1);
    four += factorise(4);
  }
  const double n = static_cast<double>(state.iterations());
  state.SetLabel("rectangle " + std::to_string(s.neq) + " equations");
  state.counters["profile_work"] = work;
  state.counters["one_ms"] = 1e3 * one / n;
  state.counters["four_ms"] = 1e3 * four / n;
  state.counters["four_x"] = one / four;
  state.counters["chosen"] = skyline_default_threads(work);
  state.counters["free"] = free_processors(processor_state());
}

// Eigen's SimplicialLDLT on the same matrix, in the skyline's equation order (natural) or with
// its own fill-reducing ordering (AMD). The symbolic analysis is done once; the numeric
// factorisation is timed, as the skyline's.
template <typename Ordering>
void BM_EigenLDLT(benchmark::State& state) {
  const int shape = static_cast<int>(state.range(0)), size = static_cast<int>(state.range(1));
  const Assembled& s = assembled(shape, size);
  Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Upper, Ordering> ldlt;
  ldlt.analyzePattern(s.upper);
  double seconds = 0.0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ldlt.factorize(s.upper);
    if (ldlt.info() != Eigen::Success) state.SkipWithError("Eigen factorisation failed");
    benchmark::DoNotOptimize(&ldlt);
    seconds += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  seconds /= static_cast<double>(state.iterations());
  state.SetLabel(matrix_label(s, shape));
  state.counters["L_Mentries"] = ldlt.matrixL().nestedExpression().nonZeros() / 1e6;
  state.counters["A_Mentries"] = s.upper.nonZeros() / 1e6;
  state.counters["coupled_Mentries"] = s.coupled / 1e6;
  ratio_to_skyline(state, seconds);
}

#ifdef TARVEL_HAVE_CHOLMOD
// CHOLMOD on the same matrix: in the skyline's equation order (natural, no postordering) or
// with its own choice of ordering; simplicial LDL^T, or simplicial or supernodal as CHOLMOD
// decides (supernodal runs through the BLAS that is installed). The analysis is done once; the
// numeric factorisation is timed.
void BM_Cholmod(benchmark::State& state) {
  const int shape = static_cast<int>(state.range(0)), size = static_cast<int>(state.range(1));
  const bool natural = state.range(2) == 0, simplicial = state.range(3) == 1;
  const Assembled& s = assembled(shape, size);
  cholmod_common c;
  cholmod_start(&c);
  if (simplicial) c.supernodal = CHOLMOD_SIMPLICIAL;
  if (natural) {
    c.nmethods = 1;
    c.method[0].ordering = CHOLMOD_NATURAL;
    c.postorder = false;
  }
  const Eigen::SparseMatrix<double>& u = s.upper;
  cholmod_sparse* A = cholmod_allocate_sparse(s.neq, s.neq, u.nonZeros(), true, true, 1, CHOLMOD_REAL, &c);
  std::copy(u.outerIndexPtr(), u.outerIndexPtr() + s.neq + 1, static_cast<int*>(A->p));
  std::copy(u.innerIndexPtr(), u.innerIndexPtr() + u.nonZeros(), static_cast<int*>(A->i));
  std::copy(u.valuePtr(), u.valuePtr() + u.nonZeros(), static_cast<double*>(A->x));
  cholmod_factor* L = cholmod_analyze(A, &c);
  double seconds = 0.0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    cholmod_factorize(A, L, &c);
    if (c.status != CHOLMOD_OK || L->minor != L->n) state.SkipWithError("CHOLMOD factorisation failed");
    seconds += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  seconds /= static_cast<double>(state.iterations());
  state.SetLabel(matrix_label(s, shape) + (natural ? ", natural order" : ", own order") +
                 (L->is_super ? ", supernodal" : ", simplicial"));
  state.counters["L_Mentries"] = c.lnz / 1e6;
  state.counters["A_Mentries"] = s.upper.nonZeros() / 1e6;
  ratio_to_skyline(state, seconds);
  cholmod_free_factor(&L, &c);
  cholmod_free_sparse(&A, &c);
  cholmod_finish(&c);
}
#endif

// The load averages of the machine now, for the labels of the runs that compare.
std::string load_label() {
  double l1 = 0, l5 = 0, l15 = 0;
  if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf %lf %lf", &l1, &l5, &l15) != 3) l1 = l5 = l15 = 0;
    std::fclose(f);
  }
  char text[64];
  std::snprintf(text, sizeof text, "load %.1f %.1f %.1f", l1, l5, l15);
  return text;
}

// The median of the times (the mean of the middle two of an even count); 0 for none.
double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const std::size_t h = v.size() / 2;
  return v.size() % 2 == 1 ? v[h] : 0.5 * (v[h - 1] + v[h]);
}

// Eigen's part of a call that solves with SimplicialLDLT: the AMD ordering and the symbolic
// analysis, the numeric factorisation and the three unit problems' substitutions, in seconds.
double eigen_solve_seconds(const Assembled& s) {
  const auto t0 = Clock::now();
  Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Upper, Eigen::AMDOrdering<int>> ldlt;
  ldlt.analyzePattern(s.upper);
  ldlt.factorize(s.upper);
  Eigen::MatrixXd rhs = Eigen::MatrixXd::Ones(s.neq, 3);
  Eigen::MatrixXd x = ldlt.solve(rhs);
  benchmark::DoNotOptimize(x.data());
  if (ldlt.info() != Eigen::Success) return -1.0;
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The whole call beside the same call solving with Eigen, one after the other in every
// iteration so that both see the same machine, each first in every other iteration. The peer's time is the call's own
// time with its renumbering, factorisation and substitutions replaced by Eigen's ordering, analysis, factorisation and
// substitutions on the very matrix (the checks, the assembly and the unit functions' integration are the same in both).
// "peer_x": the call's median time over the peer's median time (above 1 when the call is slower); "factor_x": the
// skyline factorisation and substitutions over Eigen's.
void BM_WholeCallVsEigen(benchmark::State& state) {
  const int shape = static_cast<int>(state.range(0)), size = static_cast<int>(state.range(1));
  const Mesh& mesh = mesh_of(shape, size);
  const Assembled& s = assembled(shape, size);
  std::vector<double> call, peer, own, eigen;
  for (auto _ : state) {
    Mesh m = mesh;
    std::vector<double> record, stresses;
    MassiveArgs a = args_for(m, record, stresses, 1);
    MassiveTimings t;
    // Every other iteration Eigen goes first, so that neither side always meets the machine
    // the other has warmed.
    const bool eigen_first = call.size() % 2 == 1;
    double e = eigen_first ? eigen_solve_seconds(s) : 0.0;
    const auto t0 = Clock::now();
    if (run_massive(a, &t).code != 0) state.SkipWithError("solver failed");
    const double whole = std::chrono::duration<double>(Clock::now() - t0).count();
    if (!eigen_first) e = eigen_solve_seconds(s);
    if (e < 0) state.SkipWithError("Eigen failed");
    const double mine = t.renumber + t.factorise + t.solve;
    call.push_back(whole);
    peer.push_back(whole - mine + e);
    own.push_back(mine);
    eigen.push_back(e);
  }
  state.SetLabel(std::string(shape_name(shape)) + " " + std::to_string(mesh.nnode()) + " nodes, " + load_label());
  state.counters["call_ms"] = 1e3 * median(call);
  state.counters["peer_ms"] = 1e3 * median(peer);
  state.counters["peer_x"] = median(call) / std::max(median(peer), 1e-12);
  state.counters["factor_x"] = median(own) / std::max(median(eigen), 1e-12);
}

// Busy processes that load the machine while they live: `count` children of this process that
// spin until they are killed.
class BusyLoad {
 public:
  explicit BusyLoad(int count) {
    for (int k = 0; k < count; ++k) {
      const pid_t pid = fork();
      if (pid == 0) {
        volatile unsigned long spin = 0;
        for (;;) spin = spin + 1;
      }
      if (pid > 0) children_.push_back(pid);
    }
    // Let them be running before anything is measured.
    usleep(300000);
  }
  ~BusyLoad() {
    for (pid_t pid : children_) kill(pid, SIGKILL);
    for (pid_t pid : children_) waitpid(pid, nullptr, 0);
  }
  BusyLoad(const BusyLoad&) = delete;
  BusyLoad& operator=(const BusyLoad&) = delete;

 private:
  std::vector<pid_t> children_;
};

// The whole call on one thread and with the threads the solver chooses, in turn within every
// iteration and each first in every other one, on a machine at rest (third argument 0) or loaded with twice as many
// busy processes as it has processors (1). "default_x": the one thread's median time over the default's (at least 1
// when the default costs nothing); "chosen": the threads that did most of the work of the last default run's
// factorisation.
void BM_ThreadsUnderLoad(benchmark::State& state) {
  const int shape = static_cast<int>(state.range(0)), size = static_cast<int>(state.range(1));
  const bool loaded = state.range(2) == 1;
  const Mesh& mesh = mesh_of(shape, size);
  std::unique_ptr<BusyLoad> load;
  if (loaded) load = std::make_unique<BusyLoad>(2 * processor_state().online);
  std::vector<double> one, chosen;
  auto timed = [&](int threads) {
    Mesh m = mesh;
    std::vector<double> record, stresses;
    MassiveArgs a = args_for(m, record, stresses, 1);
    set_massive_solver_threads(threads);
    const auto t0 = Clock::now();
    if (run_massive(a).code != 0) state.SkipWithError("solver failed");
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    reset_massive_solver_threads();
    return seconds;
  };
  for (auto _ : state) {
    // Every other iteration the solver's choice goes first, so that neither side always meets
    // the machine the other has warmed.
    if (one.size() % 2 == 0) {
      one.push_back(timed(1));
      chosen.push_back(timed(0));
    } else {
      chosen.push_back(timed(0));
      one.push_back(timed(1));
    }
  }
  const std::string label = load_label();
  const int threads = massive_solver_last_threads();
  load.reset();
  state.SetLabel(std::string(shape_name(shape)) + " " + std::to_string(mesh.nnode()) + " nodes, " +
                 (loaded ? "loaded, " : "at rest, ") + label);
  state.counters["one_ms"] = 1e3 * median(one);
  state.counters["default_ms"] = 1e3 * median(chosen);
  state.counters["default_x"] = median(one) / std::max(median(chosen), 1e-12);
  state.counters["chosen"] = threads;
}

// Meshes at the default node limit (250,000 nodes) and what their factorisation takes, for the
// work bound: a disc of 6-node triangles on a grid (as a composite circle meshes), the
// I-section and the 2:1 rectangle. "work": the factorisation's multiply-adds (skyline_work),
// "height_sq": the sum of the squared column heights beside it, "store_MB" the skyline store;
// the factorisation runs once with the threads the solver chooses.
void BM_NodeLimitMeshes(benchmark::State& state) {
  const int shape = static_cast<int>(state.range(0));
  Mesh m;
  if (shape == 0) {
    const int r = 140;  // cells across the radius
    const auto ys = massive_test::divide(-r, r, 2 * r);
    m = massive_test::grid_mesh(ys, ys,
                                [r](int i, int j) {
                                  const double y = i - r + 0.5, z = j - r + 0.5;
                                  return y * y + z * z < r * r ? 1 : 0;
                                },
                                {kSteel});
  } else if (shape == 1) {
    const double d = 0.47;
    const auto ys = massive_test::divide(-96, 96, static_cast<int>(192 / d));
    const auto zs = massive_test::divide(-192, 192, static_cast<int>(384 / d));
    m = massive_test::grid_mesh(ys, zs,
                                [&](int i, int j) {
                                  const double yc = ys[i] + d / 2, zc = zs[j] + d / 2;
                                  return std::abs(zc) > 192 - 24 || std::abs(yc) < 6 ? 1 : 0;
                                },
                                {kSteel});
  } else {
    m = massive_test::rectangle(0, 200, 0, 100, 352, 176, {kSteel});
  }
  const massive_test::AssembledSkyline s = massive_test::assemble_skyline(m);
  const double work = skyline_work(s.msky.data(), s.neq);
  double height_sq = 0;
  for (int j = 0; j < s.neq; ++j) height_sq += std::pow(static_cast<double>(skyline_height(s.msky.data(), j)), 2);
  const int threads = skyline_default_threads(work);
  std::vector<double> a;
  double seconds = 0;
  for (auto _ : state) {
    a = s.a;
    const auto t0 = Clock::now();
    int equation = 0;
    if (SKYSOL(a.data(), nullptr, s.msky.data(), 1e-8, s.neq, s.neq, 0, LogTarget(), 1, equation) != 0)
      state.SkipWithError("factorisation failed");
    seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  }
  const char* names[] = {"disc", "I-section", "rectangle"};
  state.SetLabel(std::string(names[shape]) + " " + std::to_string(m.nnode()) + " nodes, " + std::to_string(threads) +
                 " threads, " + load_label());
  state.counters["work"] = work;
  state.counters["height_sq"] = height_sq;
  state.counters["store_MB"] = static_cast<double>(s.a.size()) * sizeof(double) / kMB;
  state.counters["factorise_s"] = seconds;
}

// The speed of the factorisation on one processor, against which the work bound is set: the
// operations (skyline_work) over the seconds of one thread, for renumbered meshes (the 2:1
// rectangle of 100,000 nodes, short columns; the I-section of 96,000, whose web columns read
// far into the store) and for the 5,000-node rectangle left in its input order (corners, then
// mid-side nodes: nearly every column reads the whole store) and shuffled. "gops": 1e9
// operations a second; "bound_s": the seconds the work bound (kMassiveFactorWork) takes at
// that speed.
void BM_FactoriseRate(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  static const char* names[] = {"rectangle renumbered", "I-section renumbered", "rectangle in input order",
                                "rectangle shuffled"};
  const Mesh m = kind == 0   ? mesh_of(0, 3)
                 : kind == 1 ? mesh_of(1, 3)
                             : massive_test::rectangle(0, 200, 0, 100, 50, 25, {kSteel}, kind == 3 ? 7u : 0u);
  const massive_test::AssembledSkyline s = massive_test::assemble_skyline(m, kind < 2);
  const double work = skyline_work(s.msky.data(), s.neq);
  set_massive_solver_threads(1);
  std::vector<double> a, times;
  for (auto _ : state) {
    a = s.a;
    const auto t0 = Clock::now();
    int equation = 0;
    if (SKYSOL(a.data(), nullptr, s.msky.data(), 1e-8, s.neq, s.neq, 0, LogTarget(), 1, equation) != 0)
      state.SkipWithError("factorisation failed");
    times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
  }
  reset_massive_solver_threads();
  const double seconds = median(times);
  if (!(seconds > 0.0) || !(work > 0.0)) state.SkipWithError("nothing was measured");
  state.SetLabel(std::string(names[kind]) + " " + std::to_string(m.nnode()) + " nodes, 1 thread, " + load_label());
  state.counters["work"] = work;
  state.counters["gops"] = work / std::max(seconds, 1e-12) / 1e9;
  state.counters["bound_s"] = kMassiveFactorWork / std::max(work / std::max(seconds, 1e-12), 1e-12);
  state.counters["store_MB"] = static_cast<double>(s.a.size()) * sizeof(double) / kMB;
}

void compare_sizes(benchmark::internal::Benchmark* b) {
  for (int shape : {0, 1})
    for (int size : {1, 2, 3}) b->Args({shape, size});
}

void load_sizes(benchmark::internal::Benchmark* b) {
  for (int shape : {0, 1})
    for (int size : {1, 2, 3})
      for (int loaded : {0, 1}) b->Args({shape, size, loaded});
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int shape : {0, 1})
    for (int size : {0, 1, 2, 3}) b->Args({shape, size});
}

void skyline_sizes(benchmark::internal::Benchmark* b) {
  for (int shape : {0, 1})
    for (int size : {0, 1, 2, 3})
      for (int threads : {1, 2, 3, 4, 0}) b->Args({shape, size, threads});
}

#ifdef TARVEL_HAVE_CHOLMOD
void cholmod_sizes(benchmark::internal::Benchmark* b) {
  for (int shape : {0, 1})
    for (int size : {0, 1, 2, 3})
      for (int order : {0, 1})
        for (int simplicial : {1, 0}) b->Args({shape, size, order, simplicial});
}
#endif

void entry_sizes(benchmark::internal::Benchmark* b) {
  for (int shape : {0, 1})
    for (int size : {0, 1, 2, 3})
      for (int method : {1, 2, 3}) b->Args({shape, size, method});
  // Without renumbering the input order's profile makes the 5,000-node rectangle cost seconds;
  // the larger meshes are left out.
  b->Args({0, 1, 0});
}

void renumber_sizes(benchmark::internal::Benchmark* b) {
  for (int shape : {0, 1})
    for (int size : {0, 1, 2, 3})
      for (int method : {1, 2, 3}) b->Args({shape, size, method});
}

}  // namespace

// The replacements pair malloc with free themselves; GCC cannot see that across the inlined
// operator calls.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  g_heap_now += malloc_usable_size(p);
  if (g_watching && size >= kLargeBlock && g_nblocks < kMaxBlocks) {
    g_blocks[g_nblocks++] = {p, size};
    g_blocks_changed = true;
  }
  if (g_heap_now > g_heap_peak) {
    g_heap_peak = g_heap_now;
    if (g_watching && g_blocks_changed) {
      std::copy(g_blocks, g_blocks + g_nblocks, g_peak_blocks);
      g_npeak_blocks = g_nblocks;
      g_blocks_changed = false;
    }
  }
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  const std::size_t usable = malloc_usable_size(p);
  g_heap_now -= usable;
  if (g_watching && usable >= kLargeBlock)
    for (int k = 0; k < g_nblocks; ++k)
      if (g_blocks[k].p == p) {
        g_blocks[k] = g_blocks[--g_nblocks];
        g_blocks_changed = true;
        break;
      }
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

BENCHMARK(BM_MassiveEntry)->Apply(entry_sizes)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK(BM_WholeCallVsEigen)->Apply(compare_sizes)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_NodeLimitMeshes)->DenseRange(0, 2)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_FactoriseRate)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ThreadsUnderLoad)->Apply(load_sizes)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_Renumber)->Apply(renumber_sizes)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK(BM_SkylineFactorise)->Apply(skyline_sizes)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK(BM_SkylineThreadsPay)->DenseRange(20, 120, 5)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK_TEMPLATE(BM_EigenLDLT, Eigen::AMDOrdering<int>)->Apply(sizes)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK_TEMPLATE(BM_EigenLDLT, Eigen::NaturalOrdering<int>)
    ->Apply(sizes)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.2);
#ifdef TARVEL_HAVE_CHOLMOD
BENCHMARK(BM_Cholmod)->Apply(cholmod_sizes)->Unit(benchmark::kMillisecond)->MinTime(0.2);
#endif

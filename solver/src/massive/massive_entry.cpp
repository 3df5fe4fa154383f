// MASSIVE_TARVEL: the massive section solver run and its C entry.
#include "massive/massive_entry.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "massive/kernel.h"
#include "massive/massive_log.h"
#include "massive/parallel.h"
#include "massive/renumber.h"
#include "massive/skyline.h"
#include "massive/skyline_factor.h"
#include "tarvel/massive_solver.h"

namespace tarvel::solv {

// ---- process-wide limits (the statics of the massive solver) ----
namespace {
std::int64_t default_skyline_limit() {
  // A quarter of the physical memory, and never more than the documented bound.
  const long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page <= 0) return kMassiveSkylineEntries;
  const std::int64_t machine = static_cast<std::int64_t>(pages) * page / 4 / static_cast<std::int64_t>(sizeof(double));
  return std::min(machine, kMassiveSkylineEntries);
}
std::int64_t g_skyline_limit = -1;  // -1: the default
double g_work_limit = -1.0;         // below 0: the default
}  // namespace

void set_massive_skyline_limit(std::int64_t entries) { g_skyline_limit = entries; }
void reset_massive_skyline_limit() { g_skyline_limit = -1; }
std::int64_t massive_skyline_limit() { return g_skyline_limit >= 0 ? g_skyline_limit : default_skyline_limit(); }
void set_massive_work_limit(double work) { g_work_limit = work; }
void reset_massive_work_limit() { g_work_limit = -1.0; }
double massive_work_limit() { return g_work_limit >= 0.0 ? g_work_limit : kMassiveFactorWork; }

namespace {

using Clock = std::chrono::steady_clock;
double seconds_since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Megabytes (2^20 bytes, rounded up) of a store of the entries.
int megabytes_of(std::int64_t entries) {
  const std::int64_t bytes = entries * static_cast<std::int64_t>(sizeof(double));
  return static_cast<int>(std::min<std::int64_t>((bytes + (1 << 20) - 1) >> 20, INT_MAX));
}

int log_failure_code(int err) { return TVL_MASS_LOG_FAILED + (err > 0 ? err : 0); }

// Longest log path accepted, in characters.
constexpr std::size_t kMaxLogPath = 4096;

// What the run has reached, so that the caller's arrays receive exactly what the error record
// promises: argument 1 as indices, arguments 4 and 5 as principal coordinates, the record and
// the unit stresses of a complete run.
enum class Reached { kNothing, kIndices, kPrincipal, kComplete };

// Work copies of every output; the caller's arrays are written only once the run has ended.
struct MassiveWork {
  Reached reached = Reached::kNothing;
  std::vector<int> index;    // node index of every element entry
  std::vector<double> y, z;  // coordinates, shifted and rotated in place
  // The unit-stress block: as the caller passed it at first where the run writes only some of
  // the nine components, else not set before the run writes every value.
  std::unique_ptr<double[]> stresses;
  std::size_t nstresses = 0;
  double record[TVL_RES_COUNT] = {};
};

bool all_finite(const double* v, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

// Argument number of the first output that would receive a value that is not finite, or 0.
int first_not_finite(const MassiveWork& w) {
  if (w.reached >= Reached::kPrincipal) {
    if (!all_finite(w.y.data(), w.y.size())) return 4;
    if (!all_finite(w.z.data(), w.z.size())) return 5;
  }
  if (w.reached == Reached::kComplete) {
    if (!all_finite(w.record, TVL_RES_COUNT)) return 13;
    if (!all_finite(w.stresses.get(), w.nstresses)) return 14;
  }
  return 0;
}

// Codes that refuse the call before anything is converted: the caller's arrays stay as passed.
bool refused_untouched(int code) {
  return code == TVL_MASS_BAD_SYMMETRY || (code >= TVL_MASS_BAD_COUNT && code <= TVL_MASS_NOT_FINITE);
}

// The first material value that no material has, as {material, property, value}; property 1 E,
// 2 G, 3 Poisson's ratio, 4 density, 10 gravity acceleration (first row only). {0, 0, 0} when
// every value is admissible.
struct MaterialFault {
  int material = 0, property = 0;
  double value = 0.0;
};
MaterialFault check_materials(const double* materials, int nmat) {
  for (int m = 1; m <= nmat; ++m) {
    const double* row = materials + 10 * static_cast<std::int64_t>(m - 1);
    if (row[0] < 0.0) return {m, 1, row[0]};
    if (!(row[1] > 0.0)) return {m, 2, row[1]};
    if (!(row[2] > -1.0 && row[2] <= 0.5)) return {m, 3, row[2]};
    if (row[3] < 0.0) return {m, 4, row[3]};
  }
  if (materials[9] < 0.0) return {1, 10, materials[9]};
  return {};
}

// A status that lets the run go on.
constexpr MassiveStatus kGoOn{TVL_MASS_OK, 0};
bool failed(const MassiveStatus& status) { return status.code != TVL_MASS_OK; }

// Length of the renumbering's scratch array for the counts.
std::int64_t scratch_length(int nel, int nnode) {
  return std::max(31 * static_cast<std::int64_t>(nel) + 4 * static_cast<std::int64_t>(nnode),
                  static_cast<std::int64_t>(nel) + 10 * static_cast<std::int64_t>(nnode));
}

// Refuses input that breaks the preconditions before anything is changed: a missing argument,
// an unknown symmetry code, counts the work arrays cannot hold, a material number out of range,
// a coordinate or material value that is not finite or not admissible.
MassiveStatus validate(const MassiveArgs& args, const LogTarget& log, int& errcount) {
  if (args.missing_argument != 0) {
    ERRTV4(kErrMissing, log, errcount, args.missing_argument);
    return {TVL_MASS_MISSING_ARGUMENT, args.missing_argument};
  }
  // Only the symmetry codes 1, 2 and 4 are known.
  if (args.symmetry != 1 && args.symmetry != 2 && args.symmetry != 4) {
    ERRTV4(kErrSymmetry, log, errcount);
    return {TVL_MASS_BAD_SYMMETRY, 0};
  }
  // Counts and sizes that the work arrays can hold.
  const int nel = args.nel, nnode = args.nnode, nmat = args.nmat;
  if (nel < 1 || nnode < 1 || nmat < 1 || scratch_length(nel, nnode) > INT_MAX - 1) {
    ERRTV4(kErrCounts, log, errcount, nel, nnode, nmat);
    const int argument = nel < 1 ? 7 : nnode < 1 ? 8 : nmat < 1 ? 9 : 31LL * nel >= 10LL * nnode ? 7 : 8;
    return {TVL_MASS_BAD_COUNT, argument};
  }
  for (int e = 0; e < nel; ++e) {
    const int m = args.elem_mat[e];
    if (m < 1 || m > nmat) {
      ERRTV4(kErrMaterial, log, errcount, e + 1, m, nmat);
      return {TVL_MASS_BAD_MATERIAL, e + 1};
    }
  }
  for (int i = 0; i < nnode; ++i) {
    if (!std::isfinite(args.y[i]) || !std::isfinite(args.z[i])) {
      const int arg = std::isfinite(args.y[i]) ? 5 : 4;
      ERRTV4(kErrNotFinite, log, errcount, arg, i + 1);
      return {TVL_MASS_BAD_VALUE, arg};
    }
  }
  for (std::int64_t k = 0; k < 10 * static_cast<std::int64_t>(nmat); ++k) {
    if (!std::isfinite(args.materials[k])) {
      ERRTV4(kErrNotFinite, log, errcount, 6, k + 1);
      return {TVL_MASS_BAD_VALUE, 6};
    }
  }
  if (const MaterialFault fault = check_materials(args.materials, nmat); fault.material != 0) {
    ERRTV4(kErrMaterialValue, log, errcount, fault.material, fault.property, 0, fault.value);
    return {TVL_MASS_MATERIAL_VALUE, fault.material};
  }
  return kGoOn;
}

// Node indices of the element entries into w.index (the first equal identifier wins); an entry
// that names no node is refused.
MassiveStatus index_nodes(const MassiveArgs& args, const LogTarget& log, int& errcount, MassiveWork& w) {
  const int nnode = args.nnode;
  const std::int64_t nentries = 6 * static_cast<std::int64_t>(args.nel);
  w.index.assign(nentries, 0);
  // Identifier -> index: a table over the identifiers' range when they are about as many as
  // the nodes (numbered 1, 2, 3 ... as the program does), else a hash map.
  int lowest = args.node_ids[0], highest = args.node_ids[0];
  for (int i = 1; i < nnode; ++i) {
    lowest = std::min(lowest, args.node_ids[i]);
    highest = std::max(highest, args.node_ids[i]);
  }
  const bool dense = static_cast<std::int64_t>(highest) - lowest < 4 * static_cast<std::int64_t>(nnode) + 16;
  std::vector<int> table;
  std::unordered_map<int, int> position;
  if (dense) {
    table.assign(static_cast<std::size_t>(static_cast<std::int64_t>(highest) - lowest + 1), 0);
    for (int i = nnode - 1; i >= 0; --i)
      table[static_cast<std::size_t>(args.node_ids[i] - static_cast<std::int64_t>(lowest))] = i + 1;
  } else {
    position.reserve(static_cast<std::size_t>(nnode) * 2);
    for (int i = 0; i < nnode; ++i) position.emplace(args.node_ids[i], i + 1);
  }
  auto index_of = [&](int id) {
    if (!dense) {
      const auto it = position.find(id);
      return it == position.end() ? 0 : it->second;
    }
    return id < lowest || id > highest ? 0 : table[static_cast<std::size_t>(id - static_cast<std::int64_t>(lowest))];
  };
  for (std::int64_t k = 0; k < nentries; ++k) {
    const int index = index_of(args.elem_nodes[k]);
    if (index == 0) {
      const int e = static_cast<int>(k / 6) + 1;
      ERRTV4(kErrNodeEntry, log, errcount, e, k % 6 + 1, args.elem_nodes[k]);
      return {TVL_MASS_BAD_NODE, e};
    }
    w.index[k] = index;
  }
  return kGoOn;
}

// The control data of one dof per node and six nodes per element, and the node order.
struct NodeOrder {
  std::vector<int> node_dof_ptr, elem_ptr, status, mnnn;
  int percent = 100;  // profile after renumbering, in per cent of the input order's
};

// Renumbers the nodes into order.mnnn by the chosen method (1 SWSNUM, 2 PFMNUM, 3 ELWNUM), or
// keeps the input order.
MassiveStatus renumber_nodes(const MassiveArgs& args, const LogTarget& log, MassiveWork& w, NodeOrder& order) {
  const int nel = args.nel, nnode = args.nnode;
  order.node_dof_ptr.resize(nnode + 1);
  order.elem_ptr.resize(nel + 1);
  order.status.assign(nnode, 1);
  order.mnnn.resize(nnode);
  for (int i = 0; i <= nnode; ++i) order.node_dof_ptr[i] = i + 1;
  for (int e = 0; e <= nel; ++e) order.elem_ptr[e] = 6 * e + 1;
  if (args.renumber < 1 || args.renumber > 3) {
    for (int i = 0; i < nnode; ++i) order.mnnn[i] = i + 1;
    return kGoOn;
  }
  const std::int64_t scratch_len = scratch_length(nel, nnode);
  std::vector<int> scratch(scratch_len);
  RenumberMesh rm;
  rm.elem_ptr = order.elem_ptr.data();
  rm.elem_nodes = w.index.data();
  rm.node_ids = args.node_ids;
  rm.dof_status = order.status.data();
  rm.node_dof_ptr = order.node_dof_ptr.data();
  rm.nnode = nnode;
  rm.nel = nel;
  RenumberCall call;
  call.scratch = scratch.data();
  call.scratch_len = static_cast<int>(scratch_len);
  if (args.renumber == 1) {
    SWSNUM(rm, call, order.mnnn.data(), log);
  } else if (args.renumber == 2) {
    PFMNUM(rm, call, order.mnnn.data(), log);
  } else {
    ELWNUM(rm, call, order.mnnn.data(), log);
  }
  if (call.error != 0) return {TVL_MASS_RENUMBER, args.renumber};
  order.percent = call.percent;
  return kGoOn;
}

// Assembles and solves the unit problems into phi (three columns of nnode values): one system
// for all three cases, or one per case for symmetric meshes. The factorisation's peak holds the
// skyline store and little else: the element terms are formed a few thousand elements at a
// time as they are added, and phi is taken once the first system is solved.
MassiveStatus solve_unit_problems(const MassiveArgs& args, const MassiveMesh& mesh, const SectionValues& sv,
                                  const MassiveWork& w, NodeOrder& order, int threads, const LogTarget& log,
                                  int& errcount, MassiveTimings* timings, std::vector<double>& phi) {
  const int nel = args.nel, nnode = args.nnode;
  phi.clear();
  AssemblyControl ctrl;
  ctrl.nnode = nnode;
  ctrl.nel = nel;
  ctrl.ndof = nnode;
  ctrl.nmat = args.nmat;
  EquationSystem sys;
  sys.ctrl = &ctrl;
  sys.mesh.node_dof_ptr = order.node_dof_ptr.data();
  sys.mesh.node_ids = args.node_ids;
  sys.mesh.elem_ptr = order.elem_ptr.data();
  sys.mesh.elem_nodes = w.index.data();
  std::vector<int> eqn(nnode);
  std::vector<std::int64_t> msky;
  std::unique_ptr<double[]> a;  // the skyline store, zeroed by the assembly
  std::int64_t a_room = 0;
  std::vector<double> rhs;
  const bool one_system = args.symmetry == 1;
  const int groups = one_system ? 1 : 3;
  std::vector<int>& status = order.status;
  for (int group = 0; group < groups; ++group) {
    auto t0 = Clock::now();
    if (one_system) {
      std::fill(status.begin(), status.end(), 1);
      status[0] = 0;
    } else {
      BNDTV4(mesh, group + 1, args.symmetry, sv.exchange, status.data());
    }
    if (PRASSX(sys.mesh, status.data(), order.mnnn.data(), log, ctrl, eqn.data(), msky, errcount) != 0)
      return {TVL_MASS_PREASSEMBLY, 0};
    if (group == groups - 1) {
      // The last system's equations are numbered: the node order is not needed again.
      std::vector<int>().swap(status);
      std::vector<int>().swap(order.mnnn);
    }
    // The size of what is factorised is known before its store is allocated: a system beyond
    // the memory or the work the solver takes on is refused with its size.
    const double work = skyline_work(msky.data(), ctrl.neq);
    if (ctrl.nstored > massive_skyline_limit()) {
      ERRTV4(kErrTooLarge, log, errcount, 0, 0, 0, static_cast<double>(ctrl.nstored));
      return {TVL_MASS_TOO_LARGE, megabytes_of(ctrl.nstored)};
    }
    if (work > massive_work_limit()) {
      ERRTV4(kErrTooMuchWork, log, errcount, 0, 0, 0, work);
      return {TVL_MASS_TOO_MUCH_WORK, static_cast<int>(std::min(std::ceil(work / 1e9), 2147483647.0))};
    }
    if (timings) timings->skyline_entries = std::max(timings->skyline_entries, ctrl.nstored);
    sys.eqn = eqn.data();
    sys.msky = msky.data();
    if (ctrl.nstored > a_room) {
      a.reset();
      a.reset(new double[static_cast<std::size_t>(ctrl.nstored)]);
      a_room = ctrl.nstored;
    }
    const int nrhs = one_system ? 3 : 1;
    rhs.assign(static_cast<std::size_t>(ctrl.neq) * nrhs, 0.0);
    const int cases[3] = {one_system ? 1 : group + 1, 2, 3};
    const AssemblyOutcome assembled =
        assemble_system(mesh, sv, sys, cases, nrhs, a.get(), rhs.data(), log, errcount, assembly_threads(nel, threads));
    if (assembled.stiffness != 0) return {TVL_MASS_STIFFNESS, -assembled.stiffness};
    if (assembled.load != 0) return {TVL_MASS_LOAD, -assembled.load};
    if (group == groups - 1) {
      // The last system is assembled: the dof and element pointers are not needed again, and
      // the factorisation's peak is the lower for them.
      sys.mesh.node_dof_ptr = sys.mesh.elem_ptr = nullptr;
      std::vector<int>().swap(order.node_dof_ptr);
      std::vector<int>().swap(order.elem_ptr);
    }
    if (timings) timings->assemble += seconds_since(t0);
    // Factorisation and substitution, stability tolerance 1e-8.
    t0 = Clock::now();
    int equation = 0;
    int code = 0;
    if (timings) {
      code = SKYSOL(a.get(), rhs.data(), msky.data(), 1e-8, ctrl.neq, ctrl.neq, nrhs, log, 1, equation);
      timings->factorise += seconds_since(t0);
      t0 = Clock::now();
      if (code == 0) code = SKYSOL(a.get(), rhs.data(), msky.data(), 1e-8, ctrl.neq, ctrl.neq, nrhs, log, 2, equation);
      timings->solve += seconds_since(t0);
    } else {
      code = SKYSOL(a.get(), rhs.data(), msky.data(), 1e-8, ctrl.neq, ctrl.neq, nrhs, log, 3, equation);
    }
    if (code != 0) {
      // A zero pivot or a failed stability test names the node whose equation failed.
      int node_id = 0;
      if (code == -3 || code == -4) {
        for (int i = 0; i < nnode; ++i)
          if (eqn[i] == equation) node_id = args.node_ids[i];
        log_failing_node(log, node_id);
      }
      return {TVL_MASS_SOLUTION, node_id};
    }
    if (group == groups - 1) a.reset();  // the last system is solved
    if (phi.empty()) phi.assign(3 * static_cast<std::size_t>(nnode), 0.0);
    for (int r = 0; r < nrhs; ++r) {
      const int column = one_system ? r : group;
      EXPSOL(rhs.data() + static_cast<std::size_t>(r) * ctrl.neq, eqn.data(), nnode, 1.0,
             phi.data() + static_cast<std::size_t>(column) * nnode);
    }
  }
  return kGoOn;
}

// Torsion and shear values, corner stresses and the record; the summary only for results that
// are all finite.
MassiveStatus finish_results(const MassiveArgs& args, const MassiveMesh& mesh, SectionValues& sv,
                             const std::vector<double>& phi, int percent, int threads, const LogTarget& log,
                             int& errcount, MassiveWork& w) {
  if (!FSTTV4(mesh, sv, phi.data(), log, errcount, threads)) return {TVL_MASS_NO_BENDING, 0};
  // The unit-stress block: as the caller passed it where the run writes only some of the nine
  // components.
  if (args.ncomp > 0) {
    w.nstresses = 27 * static_cast<std::size_t>(args.nel);
    w.stresses.reset(new double[w.nstresses]);
    if (args.ncomp < 9) std::copy(args.stresses, args.stresses + w.nstresses, w.stresses.get());
  }
  if (args.ncomp > 0) STRTV4(mesh, sv, phi.data(), std::min(args.ncomp, 9), w.stresses.get(), threads);
  PARTV4(sv, w.record);
  w.reached = Reached::kComplete;
  if (const int arg = first_not_finite(w); arg != 0) {
    ERRTV4(kErrResultNotFinite, log, errcount, arg);
    return {TVL_MASS_NOT_FINITE, arg};
  }
  LOGTV4(log, args.nel, args.nnode, args.nmat, args.ncomp, args.symmetry, args.renumber, percent, w.record);
  return kGoOn;
}

// One run after the log is open; returns the status and leaves the outputs in `w`. Throws
// std::bad_alloc on a failed allocation.
MassiveStatus solve(const MassiveArgs& args, const LogTarget& log, MassiveTimings* timings, MassiveWork& w) {
  int errcount = 0;
  auto t0 = Clock::now();
  if (const MassiveStatus refused = validate(args, log, errcount); failed(refused)) return refused;
  if (const MassiveStatus bad = index_nodes(args, log, errcount, w); failed(bad)) return bad;
  const int nel = args.nel, nnode = args.nnode;
  w.y.assign(args.y, args.y + nnode);
  w.z.assign(args.z, args.z + nnode);
  w.reached = Reached::kIndices;

  MassiveMesh mesh;
  mesh.nel = nel;
  mesh.nnode = nnode;
  mesh.nmat = args.nmat;
  mesh.elem_nodes = w.index.data();
  mesh.elem_mat = args.elem_mat;
  mesh.y = w.y.data();
  mesh.z = w.z.data();
  mesh.materials = args.materials;

  // Centroid, second moments, principal axes.
  SectionValues sv;
  sv.symmetry = args.symmetry;
  if (!CENTV4(mesh, sv, log, errcount)) return {TVL_MASS_NO_AXIAL, 0};
  INETV4(mesh, sv);
  PRITV4(mesh, sv);
  w.reached = Reached::kPrincipal;
  const int threads = element_threads(nel);
  if (timings) timings->prepare = seconds_since(t0);

  t0 = Clock::now();
  NodeOrder order;
  const MassiveStatus renumbered = renumber_nodes(args, log, w, order);
  if (failed(renumbered)) return renumbered;
  if (timings) {
    timings->renumber = seconds_since(t0);
    timings->percent = order.percent;
  }

  std::vector<double> phi;
  const MassiveStatus solved = solve_unit_problems(args, mesh, sv, w, order, threads, log, errcount, timings, phi);
  if (failed(solved)) return solved;

  t0 = Clock::now();
  const MassiveStatus finished = finish_results(args, mesh, sv, phi, order.percent, threads, log, errcount, w);
  if (failed(finished)) return finished;
  if (timings) timings->results = seconds_since(t0);
  return kGoOn;
}

// Writes what the run reached into the caller's arrays (nothing here allocates or throws).
void commit(const MassiveArgs& args, const MassiveWork& w, int code) {
  if (refused_untouched(code)) return;
  if (w.reached >= Reached::kIndices) std::copy(w.index.begin(), w.index.end(), args.elem_nodes);
  if (w.reached >= Reached::kPrincipal) {
    std::copy(w.y.begin(), w.y.end(), args.y);
    std::copy(w.z.begin(), w.z.end(), args.z);
  }
  if (w.reached == Reached::kComplete && code == TVL_MASS_OK) {
    std::copy(w.record, w.record + TVL_RES_COUNT, args.result);
    std::copy(w.stresses.get(), w.stresses.get() + w.nstresses, args.stresses);
  }
}

}  // namespace

MassiveStatus run_massive(const MassiveArgs& args, MassiveTimings* timings) {
  // Open the log (written anew) and write the header; a path that cannot name a file is
  // refused like one that cannot be opened.
  std::ofstream file;
  const bool with_log = !args.log_path.empty();
  if (with_log) {
    if (args.log_path.find('\0') != std::string::npos) return {log_failure_code(EINVAL), 0};
    if (args.log_path.size() > kMaxLogPath) return {log_failure_code(ENAMETOOLONG), 0};
    errno = 0;
    file.open(args.log_path, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!file.is_open()) return {log_failure_code(errno), 0};
  }
  const LogTarget log = with_log ? LogTarget(&file) : LogTarget();
  massive_log_header(log);
  MassiveStatus status;
  MassiveWork work;
  try {
    status = solve(args, log, timings, work);
  } catch (const std::bad_alloc&) {
    int errcount = 0;
    ERRTV4(kErrMemory, log, errcount);
    status = {TVL_MASS_PREASSEMBLY, 0};
  } catch (...) {
    int errcount = 0;
    ERRTV4(kErrInternal, log, errcount);
    status = {TVL_MASS_PREASSEMBLY, 0};
  }
  // A failed run hands back principal coordinates only when they are finite.
  if (status.code != TVL_MASS_OK && !refused_untouched(status.code)) {
    if (const int arg = first_not_finite(work); arg != 0) {
      int errcount = 0;
      ERRTV4(kErrResultNotFinite, log, errcount, arg);
      status = {TVL_MASS_NOT_FINITE, arg};
    }
  }
  commit(args, work, status.code);
  // Close the log; a failed close replaces the code.
  if (with_log) {
    errno = 0;
    file.flush();
    const bool flushed = !file.fail();
    const int flush_errno = errno;
    errno = 0;
    file.close();
    if (!flushed || file.fail()) status = {log_failure_code(flushed ? errno : flush_errno), status.detail};
  }
  return status;
}

}  // namespace tarvel::solv

extern "C" TARVEL_SOLV_API void MASSIVE_TARVEL(int32_t* elem_nodes, const int32_t* node_ids, const int32_t* elem_mat,
                                               double* y, double* z, const double* materials, const int32_t* nel,
                                               const int32_t* nnode, const int32_t* nmat, const int32_t* ncomp,
                                               const int32_t* symmetry, const int32_t* renumber, double* result,
                                               double* stresses, const int32_t* log_path, const int32_t* log_len,
                                               int32_t* error) {
  using namespace tarvel::solv;
  if (error == nullptr) return;
  error[0] = error[1] = error[2] = 0;
  try {
    MassiveArgs args;
    // Counts and choices first: without them nothing else can be checked.
    const int32_t* const scalars[] = {nel, nnode, nmat, ncomp, symmetry, renumber};
    for (int k = 0; k < 6 && args.missing_argument == 0; ++k)
      if (scalars[k] == nullptr) args.missing_argument = 7 + k;
    if (args.missing_argument == 0) {
      args.nel = *nel;
      args.nnode = *nnode;
      args.nmat = *nmat;
      args.ncomp = *ncomp;
      args.symmetry = *symmetry;
      args.renumber = *renumber;
      // The arrays that the counts say are read or written (counts below 1 are refused anyway).
      if (args.nel >= 1 && args.nnode >= 1 && args.nmat >= 1) {
        const void* const arrays[] = {elem_nodes, node_ids, elem_mat, y, z, materials};
        for (int k = 0; k < 6 && args.missing_argument == 0; ++k)
          if (arrays[k] == nullptr) args.missing_argument = 1 + k;
        if (args.missing_argument == 0 && result == nullptr) args.missing_argument = 13;
        if (args.missing_argument == 0 && args.ncomp > 0 && stresses == nullptr) args.missing_argument = 14;
      }
    }
    args.elem_nodes = elem_nodes;
    args.node_ids = node_ids;
    args.elem_mat = elem_mat;
    args.y = y;
    args.z = z;
    args.materials = materials;
    args.result = result;
    args.stresses = stresses;
    // The path: the low byte of each element, trailing blanks dropped. A path that cannot name
    // a file (no array, too long, a NUL byte, only blanks) is a log file that cannot be opened.
    const int len = log_len != nullptr ? *log_len : 0;
    if (len > 0) {
      int refused = 0;
      if (log_path == nullptr) {
        refused = EINVAL;
      } else if (len > static_cast<int>(kMaxLogPath)) {
        refused = ENAMETOOLONG;
      } else {
        args.log_path.reserve(static_cast<std::size_t>(len));
        for (int i = 0; i < len && refused == 0; ++i) {
          const char ch = static_cast<char>(log_path[i] & 0xFF);
          if (ch == '\0') refused = EINVAL;
          args.log_path.push_back(ch);
        }
        while (!args.log_path.empty() && args.log_path.back() == ' ') args.log_path.pop_back();
        if (refused == 0 && args.log_path.empty()) refused = ENOENT;
      }
      if (refused != 0) {
        error[0] = log_failure_code(refused);
        return;
      }
    }
    const MassiveStatus status = run_massive(args, nullptr);
    error[0] = status.code;
    error[1] = status.detail;
  } catch (...) {
    error[0] = TVL_MASS_PREASSEMBLY;
    error[1] = 0;
  }
}

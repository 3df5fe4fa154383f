// MASSIVE_TARVEL: the massive section solver run and its C entry.
#include "massive/massive_entry.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <new>
#include <unordered_map>
#include <vector>

#include "massive/kernel.h"
#include "massive/massive_log.h"
#include "massive/renumber.h"
#include "massive/skyline.h"
#include "tarvel/massive_solver.h"

namespace tarvel::solv {

// ---- process-wide limits (the one static of the massive solver) ----
namespace {
std::int64_t default_skyline_limit() {
  const long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page <= 0) return std::int64_t{1} << 28;
  return static_cast<std::int64_t>(pages) * page / 2 / static_cast<std::int64_t>(sizeof(double));
}
std::int64_t g_skyline_limit = -1;  // -1: the default
}  // namespace

void set_massive_skyline_limit(std::int64_t entries) { g_skyline_limit = entries; }
void reset_massive_skyline_limit() { g_skyline_limit = -1; }
std::int64_t massive_skyline_limit() {
  return g_skyline_limit >= 0 ? g_skyline_limit : default_skyline_limit();
}

namespace {

using Clock = std::chrono::steady_clock;
double seconds_since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

int log_failure_code(int err) { return TVL_MASS_LOG_FAILED + (err > 0 ? err : 0); }

// One run after the log is open; returns the status. Throws std::bad_alloc on a failed allocation.
MassiveStatus solve(const MassiveArgs& args, const LogTarget& log, MassiveTimings* timings) {
  int errcount = 0;
  auto t0 = Clock::now();
  // 2. Symmetry code.
  if (args.symmetry != 1 && args.symmetry != 2 && args.symmetry != 4) {
    ERRTV4(kErrSymmetry, log, errcount);
    return {TVL_MASS_BAD_SYMMETRY, 0};
  }
  // Counts and sizes that the work arrays can hold.
  const int nel = args.nel, nnode = args.nnode, nmat = args.nmat;
  const std::int64_t scratch_len = std::max(31 * static_cast<std::int64_t>(nel) + 4 * static_cast<std::int64_t>(nnode),
                                            static_cast<std::int64_t>(nel) + 10 * static_cast<std::int64_t>(nnode));
  if (nel < 1 || nnode < 1 || nmat < 1 || scratch_len > INT_MAX - 1) {
    ERRTV4(kErrCounts, log, errcount, nel, nnode, nmat);
    const int argument = nel < 1 ? 7 : nnode < 1 ? 8 : nmat < 1 ? 9 : 31LL * nel >= 10LL * nnode ? 7 : 8;
    return {TVL_MASS_BAD_COUNT, argument};
  }
  // Input that breaks the preconditions is refused before anything is changed.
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
  // 3./4. Node indices of the element entries (first equal identifier wins).
  const std::int64_t nentries = 6 * static_cast<std::int64_t>(nel);
  std::vector<int> index(nentries);
  {
    std::unordered_map<int, int> position;
    position.reserve(static_cast<std::size_t>(nnode) * 2);
    for (int i = 0; i < nnode; ++i) position.emplace(args.node_ids[i], i + 1);
    for (std::int64_t k = 0; k < nentries; ++k) {
      const auto it = position.find(args.elem_nodes[k]);
      if (it == position.end()) {
        const int e = static_cast<int>(k / 6) + 1;
        ERRTV4(kErrNodeEntry, log, errcount, e, k % 6 + 1, args.elem_nodes[k]);
        return {TVL_MASS_BAD_NODE, e};
      }
      index[k] = it->second;
    }
  }
  std::copy(index.begin(), index.end(), args.elem_nodes);
  index = std::vector<int>();

  MassiveMesh mesh;
  mesh.nel = nel;
  mesh.nnode = nnode;
  mesh.nmat = nmat;
  mesh.elem_nodes = args.elem_nodes;
  mesh.elem_mat = args.elem_mat;
  mesh.y = args.y;
  mesh.z = args.z;
  mesh.materials = args.materials;

  // 5. Centroid, second moments, principal axes.
  SectionValues sv;
  sv.symmetry = args.symmetry;
  if (!CENTV4(mesh, sv, log, errcount)) return {TVL_MASS_NO_AXIAL, 0};
  INETV4(mesh, sv);
  PRITV4(mesh, sv);

  // Control data: one dof per node, six nodes per element.
  std::vector<int> node_dof_ptr(nnode + 1), elem_ptr(nel + 1), status(nnode, 1), mnnn(nnode);
  for (int i = 0; i <= nnode; ++i) node_dof_ptr[i] = i + 1;
  for (int e = 0; e <= nel; ++e) elem_ptr[e] = 6 * e + 1;
  if (timings) timings->prepare = seconds_since(t0);

  // 6. Node order.
  t0 = Clock::now();
  int percent = 100;
  if (args.renumber >= 1 && args.renumber <= 3) {
    std::vector<int> scratch(scratch_len);
    RenumberMesh rm;
    rm.elem_ptr = elem_ptr.data();
    rm.elem_nodes = args.elem_nodes;
    rm.node_ids = args.node_ids;
    rm.dof_status = status.data();
    rm.node_dof_ptr = node_dof_ptr.data();
    rm.nnode = nnode;
    rm.nel = nel;
    RenumberCall call;
    call.scratch = scratch.data();
    call.scratch_len = static_cast<int>(scratch_len);
    if (args.renumber == 1) {
      SWSNUM(rm, call, mnnn.data(), log);
    } else if (args.renumber == 2) {
      PFMNUM(rm, call, mnnn.data(), log);
    } else {
      ELWNUM(rm, call, mnnn.data(), log);
    }
    if (call.error != 0) return {TVL_MASS_RENUMBER, args.renumber};
    percent = call.percent;
  } else {
    for (int i = 0; i < nnode; ++i) mnnn[i] = i + 1;
  }
  if (timings) {
    timings->renumber = seconds_since(t0);
    timings->percent = percent;
  }

  // 7./8. Unit problems: one system for all three cases, or one per case for symmetric meshes.
  std::vector<double> phi(3 * static_cast<std::size_t>(nnode), 0.0);
  AssemblyControl ctrl;
  ctrl.nnode = nnode;
  ctrl.nel = nel;
  ctrl.ndof = nnode;
  ctrl.nmat = nmat;
  EquationSystem sys;
  sys.ctrl = &ctrl;
  sys.mesh.node_dof_ptr = node_dof_ptr.data();
  sys.mesh.node_ids = args.node_ids;
  sys.mesh.elem_ptr = elem_ptr.data();
  sys.mesh.elem_nodes = args.elem_nodes;
  std::vector<int> eqn(nnode);
  std::vector<std::int64_t> msky;
  std::vector<double> a, rhs;
  const bool one_system = args.symmetry == 1;
  const int groups = one_system ? 1 : 3;
  for (int group = 0; group < groups; ++group) {
    t0 = Clock::now();
    if (one_system) {
      std::fill(status.begin(), status.end(), 1);
      status[0] = 0;
    } else {
      BNDTV4(mesh, group + 1, args.symmetry, sv.exchange, status.data());
    }
    if (PRASSX(sys.mesh, status.data(), mnnn.data(), log, ctrl, eqn.data(), msky, errcount) != 0)
      return {TVL_MASS_PREASSEMBLY, 0};
    if (ctrl.nstored > massive_skyline_limit()) {
      ERRTV4(kErrMemory, log, errcount);
      return {TVL_MASS_PREASSEMBLY, 0};
    }
    if (timings) timings->skyline_entries = std::max(timings->skyline_entries, ctrl.nstored);
    sys.eqn = eqn.data();
    sys.msky = msky.data();
    a.assign(static_cast<std::size_t>(ctrl.nstored), 0.0);
    const int nrhs = one_system ? 3 : 1;
    rhs.assign(static_cast<std::size_t>(ctrl.neq) * nrhs, 0.0);
    const int stiff = STFTV4(mesh, sys, a.data(), log, errcount);
    if (stiff != 0) return {TVL_MASS_STIFFNESS, -stiff};
    for (int r = 0; r < nrhs; ++r) {
      const int load_case = one_system ? r + 1 : group + 1;
      const int load = LODTV4(mesh, sv, load_case, sys, rhs.data() + static_cast<std::size_t>(r) * ctrl.neq, log, errcount);
      if (load != 0) return {TVL_MASS_LOAD, -load};
    }
    if (timings) timings->assemble += seconds_since(t0);
    // Factorisation and substitution, stability tolerance 1e-8.
    t0 = Clock::now();
    int equation = 0;
    int code = 0;
    if (timings) {
      code = SKYSOL(a.data(), rhs.data(), msky.data(), 1e-8, ctrl.neq, ctrl.neq, nrhs, log, 1, equation);
      timings->factorise += seconds_since(t0);
      t0 = Clock::now();
      if (code == 0) code = SKYSOL(a.data(), rhs.data(), msky.data(), 1e-8, ctrl.neq, ctrl.neq, nrhs, log, 2, equation);
      timings->solve += seconds_since(t0);
    } else {
      code = SKYSOL(a.data(), rhs.data(), msky.data(), 1e-8, ctrl.neq, ctrl.neq, nrhs, log, 3, equation);
    }
    if (code != 0) {
      // 9. The node whose equation failed.
      int node_id = 0;
      if (code == -3 || code == -4) {
        for (int i = 0; i < nnode; ++i)
          if (eqn[i] == equation) node_id = args.node_ids[i];
        log_failing_node(log, node_id);
      }
      return {TVL_MASS_SOLUTION, node_id};
    }
    for (int r = 0; r < nrhs; ++r) {
      const int column = one_system ? r : group;
      EXPSOL(rhs.data() + static_cast<std::size_t>(r) * ctrl.neq, eqn.data(), nnode, 1.0,
             phi.data() + static_cast<std::size_t>(column) * nnode);
    }
  }
  a = std::vector<double>();
  rhs = std::vector<double>();

  // 10. to 12. Section values, corner stresses, the record and the summary.
  t0 = Clock::now();
  if (!FSTTV4(mesh, sv, phi.data(), log, errcount)) return {TVL_MASS_NO_BENDING, 0};
  if (args.ncomp > 0) STRTV4(mesh, sv, phi.data(), std::min(args.ncomp, 9), args.stresses);
  PARTV4(sv, args.result);
  LOGTV4(log, nel, nnode, nmat, args.ncomp, args.symmetry, args.renumber, percent, args.result);
  if (timings) timings->results = seconds_since(t0);
  return {TVL_MASS_OK, 0};
}

}  // namespace

MassiveStatus run_massive(const MassiveArgs& args, MassiveTimings* timings) {
  // 1. Open the log and write the header.
  std::ofstream file;
  const bool with_log = !args.log_path.empty();
  if (with_log) {
    errno = 0;
    file.open(args.log_path, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!file.is_open()) return {log_failure_code(errno), 0};
  }
  const LogTarget log = with_log ? LogTarget(&file) : LogTarget();
  massive_log_header(log);
  MassiveStatus status;
  try {
    status = solve(args, log, timings);
  } catch (const std::bad_alloc&) {
    int errcount = 0;
    ERRTV4(kErrMemory, log, errcount);
    status = {TVL_MASS_PREASSEMBLY, 0};
  } catch (...) {
    int errcount = 0;
    ERRTV4(kErrInternal, log, errcount);
    status = {TVL_MASS_PREASSEMBLY, 0};
  }
  // 13. Close the log; a failed close replaces the code.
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

extern "C" TARVEL_SOLV_API void MASSIVE_TARVEL(int32_t* elem_nodes, const int32_t* node_ids,
                                               const int32_t* elem_mat, double* y, double* z,
                                               const double* materials, const int32_t* nel,
                                               const int32_t* nnode, const int32_t* nmat,
                                               const int32_t* ncomp, const int32_t* symmetry,
                                               const int32_t* renumber, double* result,
                                               double* stresses, const int32_t* log_path,
                                               const int32_t* log_len, int32_t* error) {
  using namespace tarvel::solv;
  if (error == nullptr) return;
  error[0] = error[1] = error[2] = 0;
  try {
    MassiveArgs args;
    args.elem_nodes = elem_nodes;
    args.node_ids = node_ids;
    args.elem_mat = elem_mat;
    args.y = y;
    args.z = z;
    args.materials = materials;
    args.nel = *nel;
    args.nnode = *nnode;
    args.nmat = *nmat;
    args.ncomp = *ncomp;
    args.symmetry = *symmetry;
    args.renumber = *renumber;
    args.result = result;
    args.stresses = stresses;
    // The path: the low byte of each element, trailing blanks dropped.
    const int len = *log_len;
    if (len > 0 && log_path != nullptr) {
      args.log_path.reserve(static_cast<std::size_t>(len));
      for (int i = 0; i < len; ++i) args.log_path.push_back(static_cast<char>(log_path[i] & 0xFF));
      while (!args.log_path.empty() && args.log_path.back() == ' ') args.log_path.pop_back();
      if (args.log_path.empty()) {
        error[0] = TVL_MASS_LOG_FAILED + ENOENT;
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

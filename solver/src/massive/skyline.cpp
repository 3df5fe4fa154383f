// Pre-assembly, assembly and the skyline LDL^T solver.
#include "massive/skyline.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "dense/ext_dot.h"
#include "dense/kernel_path.h"
#include "massive/parallel.h"
#include "massive/skyline_factor.h"

namespace tarvel::solv {

namespace {

// Inner product of the factorisation and the substitutions, accumulated in extended precision
// in independent partial sums and rounded to double once (ext_dot, as DOTSTR of the dense
// solvers).
inline double dot(const double* x, const double* y, std::int64_t n) { return ext_dot(x, y, n); }

// x[k] -= c[k] * s, k = 0 .. n-1, each product rounded before its difference (no fused
// multiply-add), so that every entry has the bits of the plain loop; on vectors of four where
// the processor has them (use_avx, chosen at run time), else of two. x and c must not overlap.
// The back substitution is this loop over every column: one entry at a time it took more of the
// substitutions' time than the inner products of the forward reduction (25,000-node
// I-section), and on vectors the three substitutions of the 100,000-node rectangle and the
// 96,000-node I-section took 0.75 and 0.9 times as long (three alternating runs).
__attribute__((always_inline)) inline void subtract_multiple_loop(double* x, const double* c, double s,
                                                                  std::int64_t n) {
  typedef double Lanes __attribute__((vector_size(32)));
  const Lanes sv = {s, s, s, s};
  std::int64_t k = 0;
  for (; k + 4 <= n; k += 4) {
    Lanes xv, cv;
    std::memcpy(&xv, x + k, sizeof xv);
    std::memcpy(&cv, c + k, sizeof cv);
    xv -= cv * sv;
    std::memcpy(x + k, &xv, sizeof xv);
  }
  for (; k < n; ++k) x[k] -= c[k] * s;
}

void subtract_multiple_portable(double* x, const double* c, double s, std::int64_t n) {
  subtract_multiple_loop(x, c, s, n);
}

#if defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
__attribute__((target("avx"))) void subtract_multiple_avx(double* x, const double* c, double s, std::int64_t n) {
  subtract_multiple_loop(x, c, s, n);
}
#endif

void subtract_multiple(double* x, const double* c, double s, std::int64_t n) {
#if defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
  if (use_avx()) return subtract_multiple_avx(x, c, s, n);
#endif
  subtract_multiple_portable(x, c, s, n);
}

// Forward reduction with L, division by D and back substitution with L^T of the right-hand
// sides r0 .. r1-1 (columns of neq rows); every column of L serves all of them while it is in
// the cache.
void substitute(const double* a, double* b, const std::int64_t* msky, int neq, int r0, int r1) {
  auto diag = [&](int j) { return msky[j] - 1; };
  const std::int64_t stride = neq;
  for (int j = 0; j < neq; ++j) {
    const int tj = skyline_top(msky, j);
    const double* col = a + diag(j) - j;
    for (int r = r0; r < r1; ++r) {
      double* x = b + r * stride;
      x[j] -= dot(col + tj, x + tj, j - tj);
    }
  }
  for (int r = r0; r < r1; ++r)
    for (int j = 0; j < neq; ++j) b[r * stride + j] /= a[diag(j)];
  for (int j = neq - 1; j > 0; --j) {
    const int tj = skyline_top(msky, j);
    const double* col = a + diag(j) - j;
    for (int r = r0; r < r1; ++r) {
      double* x = b + r * stride;
      subtract_multiple(x + tj, col + tj, x[j], j - tj);
    }
  }
}

void skysol_message(const LogTarget& log, const std::string& first, const std::string& second = {}) {
  log.record_or_console();
  log.record_or_console();
  log.record_or_console();
  log.record_or_console(" *** ERROR RETURN FROM  S A M  LIBRARY ROUTINE SKYSOL");
  if (!first.empty()) log.record_or_console(first);
  if (!second.empty()) log.record_or_console(second);
}

}  // namespace

int PRASSX(const AssemblyMesh& mesh, const int* dof_status, const int* new_number, const LogTarget& log,
           AssemblyControl& ctrl, int* eqn, std::vector<std::int64_t>& msky, int& errcount) {
  const int nnode = ctrl.nnode;
  // The dof pointers must cover exactly the dofs of the control record.
  const int last = mesh.node_dof_ptr[nnode] - 1;
  if (last != ctrl.ndof) {
    SAMDIAG(27, last, 0, log, errcount);
    return -27;
  }
  // Count fixed and free dofs; constraints are not supported.
  ctrl.nfixed = ctrl.nfree = 0;
  for (int n = 0; n < nnode; ++n) {
    for (int d = mesh.node_dof_ptr[n]; d < mesh.node_dof_ptr[n + 1]; ++d) {
      const int s = dof_status[d - 1];
      if (s == 0) {
        ++ctrl.nfixed;
      } else if (s == 1) {
        ++ctrl.nfree;
      } else {
        SAMDIAG(21, d - mesh.node_dof_ptr[n] + 1, mesh.node_ids[n], log, errcount);
        return -21;
      }
    }
  }
  // Equation numbers in increasing new node number.
  std::vector<int> node_of(nnode, 0);
  for (int n = 0; n < nnode; ++n) {
    const int k = new_number[n];
    if (k < 1 || k > nnode) {
      SAMDIAG(28, mesh.node_ids[n], k, log, errcount);
      return -28;
    }
    if (node_of[k - 1] != 0) {
      SAMDIAG(29, 0, 0, log, errcount);
      return -29;
    }
    node_of[k - 1] = n + 1;
  }
  int next = 0;
  for (int k = 0; k < nnode; ++k) {
    const int n = node_of[k] - 1;
    for (int d = mesh.node_dof_ptr[n]; d < mesh.node_dof_ptr[n + 1]; ++d)
      eqn[d - 1] = dof_status[d - 1] == 1 ? ++next : 0;
  }
  ctrl.neq = next;
  // Column tops: the smallest equation of every element lowers the tops of its equations.
  std::vector<int> top(ctrl.neq);
  for (int j = 0; j < ctrl.neq; ++j) top[j] = j + 1;
  for (int e = 0; e < ctrl.nel; ++e) {
    int smallest = ctrl.neq + 1;
    for (int p = mesh.elem_ptr[e]; p < mesh.elem_ptr[e + 1]; ++p) {
      const int n = mesh.elem_nodes[p - 1] - 1;
      for (int d = mesh.node_dof_ptr[n]; d < mesh.node_dof_ptr[n + 1]; ++d)
        if (eqn[d - 1] > 0) smallest = std::min(smallest, eqn[d - 1]);
    }
    for (int p = mesh.elem_ptr[e]; p < mesh.elem_ptr[e + 1]; ++p) {
      const int n = mesh.elem_nodes[p - 1] - 1;
      for (int d = mesh.node_dof_ptr[n]; d < mesh.node_dof_ptr[n + 1]; ++d) {
        const int q = eqn[d - 1];
        if (q > 0) top[q - 1] = std::min(top[q - 1], smallest);
      }
    }
  }
  msky.assign(ctrl.neq, 0);
  std::int64_t pos = 0;
  ctrl.max_height = 0;
  for (int j = 0; j < ctrl.neq; ++j) {
    const std::int64_t height = (j + 1) - top[j] + 1;
    pos += height;
    msky[j] = pos;
    ctrl.max_height = std::max(ctrl.max_height, height);
  }
  ctrl.nstored = pos;
  return 0;
}

int ADDEM(const double* ke, int nsv, int element, const AssemblyControl& ctrl, const AssemblyMesh& mesh, const int* eqn,
          const std::int64_t* msky, double* a, const LogTarget& log, int& errcount) {
  if (element < 1 || element > ctrl.nel) {
    SAMDIAG(11, element, 0, log, errcount);
    return -11;
  }
  const int first = mesh.elem_ptr[element - 1];
  const int count = mesh.elem_ptr[element] - first;
  if (count != nsv) {
    SAMDIAG(17, nsv, element, log, errcount);
    return -17;
  }
  int eq[64];
  if (nsv > 64) {
    SAMDIAG(17, nsv, element, log, errcount);
    return -17;
  }
  for (int p = 0; p < nsv; ++p) {
    const int n = mesh.elem_nodes[first - 1 + p];
    if (n < 1 || n > ctrl.nnode) {
      SAMDIAG(11, element, 0, log, errcount);
      return -11;
    }
    eq[p] = eqn[mesh.node_dof_ptr[n - 1] - 1];
    if (eq[p] > ctrl.neq) {
      SAMDIAG(11, element, 0, log, errcount);
      return -11;
    }
  }
  // a(P,Q), P <= Q, lies at MSKY(Q) - Q + P; fixed dofs (equation 0) are skipped.
  for (int q = 0; q < nsv; ++q) {
    const int Q = eq[q];
    if (Q <= 0) continue;
    for (int p = 0; p < nsv; ++p) {
      const int P = eq[p];
      if (P <= 0 || P > Q) continue;
      a[msky[Q - 1] - Q + P - 1] += ke[p + q * nsv];
    }
  }
  return 0;
}

int ADDEV(const double* fe, int nsv, int element, const AssemblyControl& ctrl, const AssemblyMesh& mesh, const int* eqn,
          double* rhs, const LogTarget& log, int& errcount) {
  if (element < 1 || element > ctrl.nel) {
    SAMDIAG(12, element, 0, log, errcount);
    return -12;
  }
  const int first = mesh.elem_ptr[element - 1];
  if (mesh.elem_ptr[element] - first != nsv) {
    SAMDIAG(12, element, 0, log, errcount);
    return -12;
  }
  for (int p = 0; p < nsv; ++p) {
    const int n = mesh.elem_nodes[first - 1 + p];
    if (n < 1 || n > ctrl.nnode) {
      SAMDIAG(12, element, 0, log, errcount);
      return -12;
    }
    const int P = eqn[mesh.node_dof_ptr[n - 1] - 1];
    if (P > ctrl.neq) {
      SAMDIAG(12, element, 0, log, errcount);
      return -12;
    }
    if (P > 0) rhs[P - 1] += fe[p];
  }
  return 0;
}

int SKYSOL(double* a, double* b, const std::int64_t* msky, double eps, int neq, int neq1, int nrhs,
           const LogTarget& log, int iflag, int& equation) {
  equation = 0;
  // Parameters and skyline pointers.
  if (neq < 1 || neq1 < 1 || neq1 > neq || iflag < 1 || iflag > 3 || neq1 != neq || (iflag >= 2 && nrhs < 1)) {
    skysol_message(log, {}, {});
    log.record_or_console();
    log.record_or_console(blanks(5) + "ILLEGAL PARAMETER(S) :  NEQ    NEQ1    NRHS   IFLAG" + fmt_i(neq, 32) +
                          fmt_i(neq1, 8) + fmt_i(nrhs, 8) + fmt_i(iflag, 8));
    return -1;
  }
  for (int j = 0; j < neq; ++j) {
    const std::int64_t before = j > 0 ? msky[j - 1] : 0;
    const std::int64_t height = msky[j] - before;
    if (height < 1 || height > j + 1) {
      skysol_message(log, blanks(5) + "INCORRECT ENTRIES IN MSKY :  J   MSKY(J-1)  MSKY(J)" + fmt_i(j + 1, 35) +
                              fmt_i(before, 11) + fmt_i(msky[j], 9));
      equation = j + 1;
      return -2;
    }
  }

  // Threads: forced for tests and benchmarks, else as the size of the work asks: the
  // factorisation's, or the substitutions' (a multiply-add for every stored entry above the
  // diagonal, twice for each right-hand side).
  const int forced = massive_solver_threads();
  const double work = (iflag & 1) ? skyline_work(msky, neq) : 2.0 * nrhs * static_cast<double>(msky[neq - 1] - neq);
  const int threads = forced > 0 ? forced : skyline_default_threads(work);
  if (iflag & 1) {
    // Crout factorisation A = L D L^T, column by column (pipelined over threads for large
    // systems, with the same result).
    int used = threads;
    const SkylineOutcome f = forced > 0 ? factorise_skyline(a, msky, eps, neq, threads)
                                        : factorise_skyline_by_regions(a, msky, eps, neq, threads, work, &used);
    if (forced <= 0) note_massive_solver_threads(used);
    if (f.code == -3) {
      skysol_message(log, blanks(5) + "ZERO PIVOT ELEMENT IN EQUATION" + fmt_i(f.equation, 6));
      equation = f.equation;
      return -3;
    }
    if (f.code == -4) {
      skysol_message(log, blanks(5) + "EQUATION" + fmt_i(f.equation, 6) + "  FAILED THE STABILITY TEST",
                     blanks(5) + "EPS =" + fmt_e(eps, 12, 4) + blanks(5) +
                         "A(I,I) =" + fmt_e(std::fabs(f.original), 12, 4) + blanks(5) +
                         "D(I,I) =" + fmt_e(std::fabs(f.pivot), 12, 4));
      equation = f.equation;
      return -4;
    }
    equation = f.negative;
  }
  if (iflag & 2) {
    // The right-hand sides are independent: on several threads, shared out in runs.
    const int parts = std::min(threads, nrhs);
    auto first_of = [&](int part) { return static_cast<int>(static_cast<std::int64_t>(part) * nrhs / parts); };
    std::vector<std::thread> helpers;
    int done = parts;  // parts from here on are left to this thread
    for (int part = 1; part < parts; ++part) {
      try {
        helpers.emplace_back([=] { substitute(a, b, msky, neq, first_of(part), first_of(part + 1)); });
      } catch (const std::exception&) {
        done = part;
        break;
      }
    }
    substitute(a, b, msky, neq, 0, first_of(1));
    if (done < parts) substitute(a, b, msky, neq, first_of(done), nrhs);
    for (std::thread& h : helpers) h.join();
  }
  return 0;
}

void EXPSOL(const double* solution, const int* eqn, int ndof, double scale, double* values) {
  for (int n = 0; n < ndof; ++n)
    if (eqn[n] > 0) values[n] += scale * solution[eqn[n] - 1];
}

void ISETM(int* a, int m, int n, int value) { std::fill(a, a + static_cast<std::int64_t>(m) * n, value); }

void RSETM(double* a, int m, int n, double value) { std::fill(a, a + static_cast<std::int64_t>(m) * n, value); }

void ELVGET(const double* v, const int* elem_ptr, const int* elem_nodes, int element, double* out) {
  const int first = elem_ptr[element - 1];
  const int count = elem_ptr[element] - first;
  for (int p = 0; p < count; ++p) out[p] = v[elem_nodes[first - 1 + p] - 1];
}

void MTXPRD(const double* a, const double* b, double* c, int m, int n, int k) {
  for (int col = 0; col < k; ++col)
    for (int row = 0; row < m; ++row) {
      double s = 0.0;
      for (int i = 0; i < n; ++i) s += a[row + i * m] * b[i + col * n];
      c[row + col * m] = s;
    }
}

void SCLMTX(const double* a, double* b, int m, int n, double s) {
  const std::int64_t count = static_cast<std::int64_t>(m) * n;
  for (std::int64_t i = 0; i < count; ++i) b[i] = s * a[i];
}

}  // namespace tarvel::solv

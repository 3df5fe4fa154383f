// Massive kernel: element matrix, element load vectors, assembly loops, fixed nodes.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

#include "massive/kernel.h"
#include "massive/massive_log.h"
#include "massive/parallel.h"
#include "massive/quadrature.h"

namespace tarvel::solv {

namespace {

struct Geometry {
  double b[3], c[3];  // dL/dy = b / (2A), dL/dz = c / (2A)
  double area;
};

Geometry geometry_of(const ElementData& el) {
  Geometry g;
  g.b[0] = el.z[1] - el.z[2];
  g.b[1] = el.z[2] - el.z[0];
  g.b[2] = el.z[0] - el.z[1];
  g.c[0] = el.y[2] - el.y[1];
  g.c[1] = el.y[0] - el.y[2];
  g.c[2] = el.y[1] - el.y[0];
  g.area = 0.5 * (el.y[0] * g.b[0] + el.y[1] * g.b[1] + el.y[2] * g.b[2]);
  return g;
}

// Coordinates at area coordinates l (straight sides: linear in l).
inline double at(const double* v, const double* l) { return v[0] * l[0] + v[1] * l[1] + v[2] * l[2]; }

// Shear load vector of one direction: (E/EI) [int N v dA + c int ((v^2 - w^2) dN/dv + 2 v w dN/dw) dA]
// with v the coordinate along the force and w the other one.
void shear_load(const ElementData& el, bool along_y, double ei, double* fe) {
  const Geometry g = geometry_of(el);
  const double cpois = el.nu / (4.0 * (1.0 + el.nu));
  double n[6], dndy[6], dndz[6];
  for (int i = 0; i < 6; ++i) fe[i] = 0.0;
  for (int p = 0; p < tri7::kPoints; ++p) {
    const double* l = tri7::kL[p];
    const double w = tri7::kW[p] * g.area;
    tri7::shape(l, n);
    DERTV4(el, l, dndy, dndz);
    const double y = at(el.y, l), z = at(el.z, l);
    const double v = along_y ? y : z, u = along_y ? z : y;
    for (int i = 0; i < 6; ++i) {
      const double dv = along_y ? dndy[i] : dndz[i], du = along_y ? dndz[i] : dndy[i];
      fe[i] += w * (n[i] * v + cpois * ((v * v - u * u) * dv + 2.0 * y * z * du));
    }
  }
  const double f = el.e / ei;
  for (int i = 0; i < 6; ++i) fe[i] *= f;
}

}  // namespace

void DERTV4(const ElementData& el, const double* l, double* dndy, double* dndz) {
  const Geometry g = geometry_of(el);
  const double s = 1.0 / (2.0 * g.area);
  // dN/dL_k times dL_k/dy summed; corners (4 L_i - 1), mid-side nodes 4 (L_i L_j)'.
  for (int i = 0; i < 3; ++i) {
    dndy[i] = (4 * l[i] - 1) * g.b[i] * s;
    dndz[i] = (4 * l[i] - 1) * g.c[i] * s;
  }
  static constexpr int kSide[3][2] = {{0, 1}, {1, 2}, {2, 0}};
  for (int k = 0; k < 3; ++k) {
    const int i = kSide[k][0], j = kSide[k][1];
    dndy[3 + k] = 4 * (l[i] * g.b[j] + l[j] * g.b[i]) * s;
    dndz[3 + k] = 4 * (l[i] * g.c[j] + l[j] * g.c[i]) * s;
  }
}

void DSTTV4(const ElementData& el, int corner, double* dndy, double* dndz) {
  double l[3] = {0, 0, 0};
  l[corner] = 1.0;
  DERTV4(el, l, dndy, dndz);
}

namespace {

// EMTV4 without its message: false when the area is below 1e-12.
bool element_matrix(const ElementData& el, double* ke) {
  const Geometry g = geometry_of(el);
  const double a = g.area;
  if (!(a >= 1e-12)) return false;
  double gg[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) gg[i][j] = g.b[i] * g.b[j] + g.c[i] * g.c[j];
  double k[6][6] = {};
  // Exact integrals of grad Ni . grad Nj over the straight-sided triangle.
  for (int i = 0; i < 3; ++i) k[i][i] = gg[i][i] / (4 * a);
  k[0][1] = -gg[0][1] / (12 * a);
  k[0][2] = -gg[0][2] / (12 * a);
  k[1][2] = -gg[1][2] / (12 * a);
  k[0][3] = k[1][3] = gg[0][1] / (3 * a);
  k[1][4] = k[2][4] = gg[1][2] / (3 * a);
  k[0][5] = k[2][5] = gg[0][2] / (3 * a);
  const double mid = (gg[0][0] + gg[1][1] + gg[2][2]) / (3 * a);
  k[3][3] = k[4][4] = k[5][5] = mid;
  k[3][4] = 2 * gg[0][2] / (3 * a);
  k[3][5] = 2 * gg[1][2] / (3 * a);
  k[4][5] = 2 * gg[0][1] / (3 * a);
  for (int i = 0; i < 6; ++i)
    for (int j = i; j < 6; ++j) {
      ke[i + 6 * j] = el.g * k[i][j];
      ke[j + 6 * i] = el.g * k[i][j];
    }
  return true;
}

}  // namespace

bool EMTV4(const ElementData& el, double* ke, const LogTarget& log, int& errcount) {
  if (!element_matrix(el, ke)) {
    ERRTV4(kErrDivideByZero, log, errcount);
    ERTTV4(log, "EMTV4");
    return false;
  }
  return true;
}

void EV1TV4(const ElementData& el, double* fe) {
  // f_i = G int (z dNi/dy - y dNi/dz) dA (degree 2, the rule is exact).
  const Geometry g = geometry_of(el);
  double dndy[6], dndz[6];
  for (int i = 0; i < 6; ++i) fe[i] = 0.0;
  for (int p = 0; p < tri7::kPoints; ++p) {
    const double* l = tri7::kL[p];
    const double w = tri7::kW[p] * g.area * el.g;
    DERTV4(el, l, dndy, dndz);
    const double y = at(el.y, l), z = at(el.z, l);
    for (int i = 0; i < 6; ++i) fe[i] += w * (z * dndy[i] - y * dndz[i]);
  }
}

bool EV2TV4(const ElementData& el, const SectionValues& sv, double* fe, const LogTarget& log, int& errcount) {
  if (!(sv.eiz >= 1e-8)) {
    ERRTV4(kErrDivideByZero, log, errcount);
    ERTTV4(log, "EV2TV4");
    return false;
  }
  shear_load(el, true, sv.eiz, fe);
  return true;
}

bool EV3TV4(const ElementData& el, const SectionValues& sv, double* fe, const LogTarget& log, int& errcount) {
  if (!(sv.eiy >= 1e-8)) {
    ERRTV4(kErrDivideByZero, log, errcount);
    ERTTV4(log, "EV3TV4");
    return false;
  }
  shear_load(el, false, sv.eiy, fe);
  return true;
}

int STFTV4(const MassiveMesh& mesh, const EquationSystem& sys, double* a, const LogTarget& log, int& errcount) {
  ElementData el;
  double ke[36];
  for (int e = 1; e <= mesh.nel; ++e) {
    ELDTV4(mesh, e, el);
    if (!EMTV4(el, ke, log, errcount)) return -e;
    if (ADDEM(ke, 6, e, *sys.ctrl, sys.mesh, sys.eqn, sys.msky, a, log, errcount) != 0) return -e;
  }
  return 0;
}

int LODTV4(const MassiveMesh& mesh, const SectionValues& sv, int load_case, const EquationSystem& sys, double* rhs,
           const LogTarget& log, int& errcount) {
  ElementData el;
  double fe[6];
  for (int e = 1; e <= mesh.nel; ++e) {
    ELDTV4(mesh, e, el);
    bool ok = true;
    if (load_case == 1) {
      EV1TV4(el, fe);
    } else if (load_case == 2) {
      ok = EV2TV4(el, sv, fe, log, errcount);
    } else {
      ok = EV3TV4(el, sv, fe, log, errcount);
    }
    if (!ok) return -e;
    if (ADDEV(fe, 6, e, *sys.ctrl, sys.mesh, sys.eqn, rhs, log, errcount) != 0) return -e;
  }
  return 0;
}

namespace {

// The three load vectors of EV1TV4, EV2TV4 and EV3TV4 in one pass over the integration points:
// every term is formed by the same operations as there, so each vector has their bits. The
// shear loads of a bending stiffness that EV2TV4 or EV3TV4 refuses are formed but not used.
void element_loads(const ElementData& el, const SectionValues& sv, double (*fe)[6]) {
  const Geometry g = geometry_of(el);
  const double cpois = el.nu / (4.0 * (1.0 + el.nu));
  double n[6], dndy[6], dndz[6];
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 6; ++i) fe[c][i] = 0.0;
  for (int p = 0; p < tri7::kPoints; ++p) {
    const double* l = tri7::kL[p];
    DERTV4(el, l, dndy, dndz);
    const double y = at(el.y, l), z = at(el.z, l);
    const double wt = tri7::kW[p] * g.area * el.g;
    for (int i = 0; i < 6; ++i) fe[0][i] += wt * (z * dndy[i] - y * dndz[i]);
    const double w = tri7::kW[p] * g.area;
    tri7::shape(l, n);
    for (int i = 0; i < 6; ++i) {
      fe[1][i] += w * (n[i] * y + cpois * ((y * y - z * z) * dndy[i] + 2.0 * y * z * dndz[i]));
      fe[2][i] += w * (n[i] * z + cpois * ((z * z - y * y) * dndz[i] + 2.0 * y * z * dndy[i]));
    }
  }
  const double fy = el.e / sv.eiz, fz = el.e / sv.eiy;
  for (int i = 0; i < 6; ++i) {
    fe[1][i] *= fy;
    fe[2][i] *= fz;
  }
}

// The load case's admission as EV2TV4 and EV3TV4 test it.
bool load_admitted(const SectionValues& sv, int load_case) {
  if (load_case == 2) return sv.eiz >= 1e-8;
  if (load_case == 3) return sv.eiy >= 1e-8;
  return true;
}

}  // namespace

void element_terms(const MassiveMesh& mesh, const SectionValues& sv, int first, int last, ElementTerms* terms) {
  ElementData el;
  for (int e = first; e < last; ++e) {
    ElementTerms& t = terms[e - first];
    ELDTV4(mesh, e + 1, el);
    t.ok = element_matrix(el, t.ke);
    if (t.ok) element_loads(el, sv, t.fe);
  }
}

namespace {

// Column boundaries (0-based equations) of `threads` equal shares of the stored entries: each
// part of the assembly owns the entries of its columns.
std::vector<int> column_parts(const EquationSystem& sys, int threads) {
  const AssemblyControl& ctrl = *sys.ctrl;
  const int neq = ctrl.neq;
  const int parts = std::max(1, std::min(threads, neq));
  std::vector<int> bound(static_cast<std::size_t>(parts) + 1, neq);
  bound[0] = 0;
  for (int k = 1; k < parts; ++k) {
    const std::int64_t share = ctrl.nstored * k / parts;
    bound[k] = static_cast<int>(std::lower_bound(sys.msky, sys.msky + neq, share) - sys.msky);
  }
  return bound;
}

// The store's entries of columns q0 .. q1-1 (0-based) zeroed.
void zero_columns(const std::int64_t* msky, int q0, int q1, double* a) {
  if (q0 < q1) std::fill(a + (q0 > 0 ? msky[q0 - 1] : 0), a + msky[q1 - 1], 0.0);
}

// The store's entries of every part zeroed, each on the thread that owns them (so that their
// pages are first touched there).
void zero_in_parts(const EquationSystem& sys, const std::vector<int>& bound, double* a) {
  const std::int64_t parts = static_cast<std::int64_t>(bound.size()) - 1;
  parallel_parts(static_cast<int>(parts), parts, [&](std::int64_t first, std::int64_t last) {
    for (std::int64_t part = first; part < last; ++part) zero_columns(sys.msky, bound[part], bound[part + 1], a);
  });
}

// The element matrices of elements e0 .. e1-1 (terms[e - e0]) added to the entries of the
// columns q0 .. q1-1 (0-based) of the store, in element order. False, with those entries in no
// particular state, where an element is refused or does not fit the system as ADDEM checks it;
// every element is looked at, whatever its columns.
bool add_to_columns(const EquationSystem& sys, int q0, int q1, const ElementTerms* terms, int e0, int e1, double* a) {
  const AssemblyControl& ctrl = *sys.ctrl;
  const std::int64_t* msky = sys.msky;
  const int neq = ctrl.neq;
  for (int e = e0; e < e1; ++e) {
    const ElementTerms& t = terms[e - e0];
    const int* nodes = sys.mesh.elem_nodes + (sys.mesh.elem_ptr[e] - 1);
    int eq[6];
    bool fits = t.ok && sys.mesh.elem_ptr[e + 1] - sys.mesh.elem_ptr[e] == 6;
    for (int p = 0; p < 6 && fits; ++p) {
      const int n = nodes[p];
      fits = n >= 1 && n <= ctrl.nnode;
      if (fits) {
        eq[p] = sys.eqn[sys.mesh.node_dof_ptr[n - 1] - 1];
        fits = eq[p] <= neq;
      }
    }
    if (!fits) return false;
    for (int q = 0; q < 6; ++q) {
      const int Q = eq[q];
      if (Q <= q0 || Q > q1) continue;
      for (int p = 0; p < 6; ++p) {
        const int P = eq[p];
        if (P <= 0 || P > Q) continue;
        a[msky[Q - 1] - Q + P - 1] += t.ke[p + q * 6];
      }
    }
  }
  return true;
}

// The element matrices of elements e0 .. e1-1 added to the store, each part's thread adding to
// the entries of its columns only (add_to_columns).
bool add_in_parts(const EquationSystem& sys, const std::vector<int>& bound, const ElementTerms* terms, int e0, int e1,
                  double* a) {
  const std::int64_t parts = static_cast<std::int64_t>(bound.size()) - 1;
  std::atomic<bool> unfit{false};
  parallel_parts(static_cast<int>(parts), parts, [&](std::int64_t first, std::int64_t last) {
    for (std::int64_t part = first; part < last && !unfit; ++part)
      if (!add_to_columns(sys, bound[part], bound[part + 1], terms, e0, e1, a)) unfit = true;
  });
  return !unfit;
}

// The store zeroed and every element matrix added (see add_in_parts).
bool assemble_in_parts(const EquationSystem& sys, const ElementTerms* terms, int nel, double* a, int threads) {
  const std::vector<int> bound = column_parts(sys, threads);
  zero_in_parts(sys, bound, a);
  return add_in_parts(sys, bound, terms, 0, nel, a);
}

}  // namespace

int STFTV4(const MassiveMesh& mesh, const EquationSystem& sys, const ElementTerms* terms, double* a,
           const LogTarget& log, int& errcount, int threads) {
  if (assemble_in_parts(sys, terms, mesh.nel, a, threads)) return 0;
  // A refused or unfit element: the loop of ADDEM calls from a zeroed store, which reports the
  // first failure as always (for a refused element through the loop above, up to its message).
  std::fill(a, a + sys.ctrl->nstored, 0.0);
  for (int e = 0; e < mesh.nel; ++e)
    if (!terms[e].ok) return STFTV4(mesh, sys, a, log, errcount);
  for (int e = 1; e <= mesh.nel; ++e)
    if (ADDEM(terms[e - 1].ke, 6, e, *sys.ctrl, sys.mesh, sys.eqn, sys.msky, a, log, errcount) != 0) return -e;
  return 0;
}

int LODTV4(const MassiveMesh& mesh, const SectionValues& sv, int load_case, const EquationSystem& sys,
           const ElementTerms* terms, double* rhs, const LogTarget& log, int& errcount) {
  // A load case that the bending stiffness does not admit: the loop above, up to its message.
  if (!load_admitted(sv, load_case)) return LODTV4(mesh, sv, load_case, sys, rhs, log, errcount);
  for (int e = 1; e <= mesh.nel; ++e)
    if (ADDEV(terms[e - 1].fe[load_case - 1], 6, e, *sys.ctrl, sys.mesh, sys.eqn, rhs, log, errcount) != 0) return -e;
  return 0;
}

int assembly_chunk(int nel, std::int64_t nstored, int threads) {
  const std::int64_t by_store =
      nstored / 512 * static_cast<std::int64_t>(sizeof(double)) / static_cast<std::int64_t>(sizeof(ElementTerms));
  const std::int64_t least = std::min<std::int64_t>(64 * std::max(threads, 1), kAssemblyChunk);
  const std::int64_t chunk = std::clamp<std::int64_t>(by_store, least, kAssemblyChunk);
  return static_cast<int>(std::max<std::int64_t>(1, std::min<std::int64_t>(nel, chunk)));
}

AssemblyOutcome assemble_system(const MassiveMesh& mesh, const SectionValues& sv, const EquationSystem& sys,
                                const int* load_cases, int nrhs, double* a, double* rhs, const LogTarget& log,
                                int& errcount, int threads) {
  const int neq = sys.ctrl->neq;
  bool admitted = true;
  for (int r = 0; r < nrhs; ++r) admitted = admitted && load_admitted(sv, load_cases[r]);
  if (admitted) {
    const std::vector<int> bound = column_parts(sys, threads);
    const int parts = static_cast<int>(bound.size()) - 1;
    const int chunk = assembly_chunk(mesh.nel, sys.ctrl->nstored, threads);
    std::unique_ptr<ElementTerms[]> terms(new ElementTerms[static_cast<std::size_t>(chunk)]);
    std::atomic<bool> unfit{false};
    // One team for the whole assembly: each thread zeroes the columns of its parts (so that their
    // pages are first touched there) and adds to them, and forms its share of every chunk's
    // terms; the first thread, which looks at every element, adds the chunk's loads in element
    // order once the chunk's elements fit (the loads of elements that fit cannot fail).
    parallel_team(threads, [&](int t, int team, auto& sync) {
      for (int part = t; part < parts; part += team) zero_columns(sys.msky, bound[part], bound[part + 1], a);
      for (int e0 = 0; e0 < mesh.nel; e0 += chunk) {
        const int e1 = std::min(mesh.nel, e0 + chunk), count = e1 - e0;
        const int first = static_cast<int>(static_cast<std::int64_t>(count) * t / team);
        const int last = static_cast<int>(static_cast<std::int64_t>(count) * (t + 1) / team);
        element_terms(mesh, sv, e0 + first, e0 + last, terms.get() + first);
        sync();
        bool fits = true;
        for (int part = t; part < parts && fits; part += team)
          fits = add_to_columns(sys, bound[part], bound[part + 1], terms.get(), e0, e1, a);
        if (!fits) unfit = true;
        if (t == 0 && fits)
          for (int r = 0; r < nrhs; ++r)
            for (int e = e0; e < e1; ++e)
              ADDEV(terms[e - e0].fe[load_cases[r] - 1], 6, e + 1, *sys.ctrl, sys.mesh, sys.eqn,
                    rhs + static_cast<std::size_t>(r) * neq, log, errcount);
        sync();
        if (unfit) break;
      }
    });
    if (!unfit) return {};
  }
  // A refused or unfit element, or a load case that the bending stiffness does not admit: the
  // element loops from a zeroed store and right-hand sides report the first failure.
  std::fill(a, a + sys.ctrl->nstored, 0.0);
  std::fill(rhs, rhs + static_cast<std::size_t>(nrhs) * neq, 0.0);
  AssemblyOutcome out;
  out.stiffness = STFTV4(mesh, sys, a, log, errcount);
  for (int r = 0; r < nrhs && out.stiffness == 0 && out.load == 0; ++r)
    out.load = LODTV4(mesh, sv, load_cases[r], sys, rhs + static_cast<std::size_t>(r) * neq, log, errcount);
  return out;
}

void BNDTV4(const MassiveMesh& mesh, int load_case, int symmetry, bool exchange, int* status) {
  constexpr double kOnAxis = 1e-8;
  for (int i = 0; i < mesh.nnode; ++i) status[i] = 1;
  bool fix_y = false, fix_z = false;  // fix the nodes with y (or z) on the axis
  if (symmetry == 2) {
    if (load_case == 1) {
      fix_y = !exchange;
      fix_z = exchange;
    } else if (load_case == 2) {
      fix_y = !exchange;
    } else {
      fix_z = exchange;
    }
  } else if (symmetry == 4) {
    fix_y = load_case == 1 || load_case == 2;
    fix_z = load_case == 1 || load_case == 3;
  }
  if (!fix_y && !fix_z) {
    status[0] = 0;  // node 1 only
    return;
  }
  for (int i = 0; i < mesh.nnode; ++i) {
    if ((fix_y && std::fabs(mesh.y[i]) < kOnAxis) || (fix_z && std::fabs(mesh.z[i]) < kOnAxis)) status[i] = 0;
  }
}

}  // namespace tarvel::solv

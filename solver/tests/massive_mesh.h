#pragma once
// Six-node triangle meshes drawn by the massive solver tests, and a caller of MASSIVE_TARVEL.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "massive/kernel.h"
#include "massive/massive_entry.h"
#include "massive/renumber.h"
#include "massive/skyline.h"
#include "tarvel/massive_solver.h"

namespace massive_test {

struct Material {
  double e = 1.0, g = 0.5, nu = 0.0, rho = 0.0;
};

// A mesh in the form of the entry's arguments (identifiers in elem).
struct Mesh {
  std::vector<int> elem;  // 6 identifiers per element
  std::vector<int> ids;   // node identifiers
  std::vector<int> mat;   // material number per element
  std::vector<double> y, z;
  std::vector<double> materials;  // 10 per material
  int nel() const { return static_cast<int>(mat.size()); }
  int nnode() const { return static_cast<int>(ids.size()); }
  int nmat() const { return static_cast<int>(materials.size() / 10); }
};

inline std::vector<double> material_table(const std::vector<Material>& mats, double g_accel = 9810.0) {
  std::vector<double> t;
  for (const auto& m : mats) {
    const double row[10] = {m.e, m.g, m.nu, m.rho, 0, 0, 0, 0, 0, 0};
    t.insert(t.end(), row, row + 10);
  }
  if (!t.empty()) t[9] = g_accel;
  return t;
}

// Corner triangles (counter-clockwise) become six-node elements; mid-side nodes are added
// at the side midpoints, shared by neighbouring elements.
class P2Builder {
 public:
  int corner(double y, double z) {
    const auto key = std::make_pair(std::llround(y * 1e9), std::llround(z * 1e9));
    const auto it = corners_.find(key);
    if (it != corners_.end()) return it->second;
    y_.push_back(y);
    z_.push_back(z);
    const int index = static_cast<int>(y_.size()) - 1;
    corners_.emplace(key, index);
    return index;
  }
  void triangle(int a, int b, int c, int material = 1) { tris_.push_back({a, b, c, material}); }

  // Node identifiers id_base + 7 * storage index; storage order shuffled when seed != 0.
  Mesh build(const std::vector<Material>& mats, unsigned seed = 0, int id_base = 100) {
    std::vector<double> y = y_, z = z_;
    std::map<std::pair<int, int>, int> mids;
    std::vector<std::array<int, 7>> elems;
    for (const auto& t : tris_) {
      std::array<int, 7> el{t[0], t[1], t[2], 0, 0, 0, t[3]};
      for (int s = 0; s < 3; ++s) {
        const int p = t[s], q = t[(s + 1) % 3];
        const auto key = std::minmax(p, q);
        auto it = mids.find(key);
        if (it == mids.end()) {
          y.push_back(0.5 * (y[p] + y[q]));
          z.push_back(0.5 * (z[p] + z[q]));
          it = mids.emplace(key, static_cast<int>(y.size()) - 1).first;
        }
        el[3 + s] = it->second;
      }
      elems.push_back(el);
    }
    const int n = static_cast<int>(y.size());
    std::vector<int> place(n);  // storage position of node k
    for (int k = 0; k < n; ++k) place[k] = k;
    if (seed != 0) std::shuffle(place.begin(), place.end(), std::mt19937(seed));
    Mesh m;
    m.ids.resize(n);
    m.y.resize(n);
    m.z.resize(n);
    for (int k = 0; k < n; ++k) {
      m.ids[place[k]] = id_base + 7 * place[k];
      m.y[place[k]] = y[k];
      m.z[place[k]] = z[k];
    }
    for (const auto& el : elems) {
      for (int s = 0; s < 6; ++s) m.elem.push_back(m.ids[place[el[s]]]);
      m.mat.push_back(el[6]);
    }
    m.materials = material_table(mats);
    return m;
  }

 private:
  std::vector<double> y_, z_;
  std::map<std::pair<long long, long long>, int> corners_;
  std::vector<std::array<int, 4>> tris_;
};

// Cells of a grid over ys x zs; cell_material(i, j) gives 0 for an empty cell. The diagonal of
// each cell follows its quadrant, so that the mesh is the mirror image of itself about both axes.
inline Mesh grid_mesh(const std::vector<double>& ys, const std::vector<double>& zs,
                      const std::function<int(int, int)>& cell_material, const std::vector<Material>& mats,
                      unsigned seed = 0) {
  P2Builder b;
  for (std::size_t i = 0; i + 1 < ys.size(); ++i)
    for (std::size_t j = 0; j + 1 < zs.size(); ++j) {
      const int m = cell_material(static_cast<int>(i), static_cast<int>(j));
      if (m == 0) continue;
      const int p00 = b.corner(ys[i], zs[j]), p10 = b.corner(ys[i + 1], zs[j]);
      const int p11 = b.corner(ys[i + 1], zs[j + 1]), p01 = b.corner(ys[i], zs[j + 1]);
      const double yc = 0.5 * (ys[i] + ys[i + 1]), zc = 0.5 * (zs[j] + zs[j + 1]);
      if ((yc > 0) == (zc > 0)) {
        b.triangle(p00, p10, p11, m);
        b.triangle(p00, p11, p01, m);
      } else {
        b.triangle(p00, p10, p01, m);
        b.triangle(p10, p11, p01, m);
      }
    }
  return b.build(mats, seed);
}

inline std::vector<double> divide(double a, double b, int n) {
  std::vector<double> v(n + 1);
  for (int i = 0; i <= n; ++i) v[i] = a + (b - a) * i / n;
  return v;
}

inline Mesh rectangle(double y0, double y1, double z0, double z1, int ny, int nz,
                      const std::vector<Material>& mats = {Material{}}, unsigned seed = 0) {
  return grid_mesh(
      divide(y0, y1, ny), divide(z0, z1, nz), [](int, int) { return 1; }, mats, seed);
}

// Regular polygon of n sides, circumradius r, in `rings` rings around the centre: one element
// side per polygon side.
inline Mesh polygon_disk(int n, double r, int rings, const std::vector<Material>& mats) {
  P2Builder b;
  const int centre = b.corner(0, 0);
  auto vertex = [&](int ring, int j) {
    const double a = 2 * std::numbers::pi * (j % n) / n, rr = r * ring / rings;
    return b.corner(rr * std::cos(a), rr * std::sin(a));
  };
  for (int j = 0; j < n; ++j) b.triangle(centre, vertex(1, j), vertex(1, j + 1));
  for (int k = 2; k <= rings; ++k)
    for (int j = 0; j < n; ++j) {
      b.triangle(vertex(k - 1, j), vertex(k, j), vertex(k, j + 1));
      b.triangle(vertex(k - 1, j), vertex(k, j + 1), vertex(k - 1, j + 1));
    }
  return b.build(mats);
}

struct Outcome {
  std::array<double, 25> record{};
  std::vector<double> stresses;
  std::array<int32_t, 3> error{-1, -1, -1};
  std::vector<int> elem;     // argument 1 after the call
  std::vector<double> y, z;  // arguments 4 and 5 after the call
};

inline std::vector<int32_t> path_array(const std::string& path) {
  std::vector<int32_t> v;
  for (unsigned char c : path) v.push_back(c);
  return v;
}

inline Outcome solve(const Mesh& m, int symmetry = 1, int renumber = 1, int ncomp = 9,
                     const std::string& log_path = {}) {
  Outcome r;
  r.elem = m.elem;
  r.y = m.y;
  r.z = m.z;
  r.stresses.assign(27 * m.mat.size(), 0.0);
  const int32_t nel = m.nel(), nnode = m.nnode(), nmat = m.nmat();
  const int32_t nc = ncomp, sym = symmetry, ren = renumber;
  std::vector<int32_t> path = path_array(log_path);
  if (path.empty()) path.push_back(0);
  const int32_t len = static_cast<int32_t>(log_path.size());
  MASSIVE_TARVEL(r.elem.data(), m.ids.data(), m.mat.data(), r.y.data(), r.z.data(), m.materials.data(), &nel, &nnode,
                 &nmat, &nc, &sym, &ren, r.record.data(), r.stresses.data(), path.data(), &len, r.error.data());
  return r;
}

// Typed entry arguments over the mesh's arrays, with the entry's defaults for the other
// choices; the caller sets the result arrays and what it needs to differ.
inline tarvel::solv::MassiveArgs entry_args(Mesh& m) {
  tarvel::solv::MassiveArgs a;
  a.elem_nodes = m.elem.data();
  a.node_ids = m.ids.data();
  a.elem_mat = m.mat.data();
  a.y = m.y.data();
  a.z = m.z.data();
  a.materials = m.materials.data();
  a.nel = m.nel();
  a.nnode = m.nnode();
  a.nmat = m.nmat();
  return a;
}

// The skyline stiffness matrix of the symmetry-1 problem of a mesh as the entry assembles it:
// the nodes renumbered by SWSNUM with every dof free (or, without renumber, in their input
// order), then node 1 fixed, pre-assembly and STFTV4 on the mesh as given; with the codes of
// the three steps.
struct AssembledSkyline {
  int neq = 0;
  std::vector<std::int64_t> msky;
  std::vector<double> a;
  std::int64_t nstored = 0;
  std::vector<int> nodes, eqn;  // element node numbers (1-based, 6 per element), node equations
  int renumber_error = 0, prassx = 0, stftv4 = 0;
};

// The entry's control arrays of a mesh: element node numbers (1-based, 6 per element), element
// and dof pointers, every dof free, and room for the new numbers and the equations.
struct EntryArrays {
  std::vector<int> nodes, ptr, dof_ptr, status, mnnn, eqn;
  explicit EntryArrays(const Mesh& m) : status(m.nnode(), 1), mnnn(m.nnode()), eqn(m.nnode()) {
    std::map<int, int> index;
    for (int i = 0; i < m.nnode(); ++i) index.emplace(m.ids[i], i + 1);
    for (int id : m.elem) nodes.push_back(index[id]);
    for (int e = 0; e <= m.nel(); ++e) ptr.push_back(6 * e + 1);
    for (int i = 0; i <= m.nnode(); ++i) dof_ptr.push_back(i + 1);
  }
  // The new numbers by SWSNUM, as the entry asks for them; gives the renumbering's error.
  int renumber_sws(const Mesh& m) {
    using namespace tarvel::solv;
    const int n = m.nnode(), nel = m.nel();
    RenumberMesh rm{ptr.data(), nodes.data(), m.ids.data(), status.data(), dof_ptr.data(), n, nel};
    std::vector<int> scratch(std::max(31L * nel + 4L * n, nel + 10L * n));
    RenumberCall call;
    call.scratch = scratch.data();
    call.scratch_len = static_cast<int>(scratch.size());
    SWSNUM(rm, call, mnnn.data(), LogTarget());
    return call.error;
  }
};

inline AssembledSkyline assemble_skyline(const Mesh& m, bool renumber = true) {
  using namespace tarvel::solv;
  Mesh copy = m;
  const int n = copy.nnode(), nel = copy.nel();
  EntryArrays arrays(copy);
  std::vector<int>&nodes = arrays.nodes, &ptr = arrays.ptr, &dof_ptr = arrays.dof_ptr, &status = arrays.status,
  &mnnn = arrays.mnnn, &eqn = arrays.eqn;
  AssembledSkyline out;
  if (renumber) {
    out.renumber_error = arrays.renumber_sws(copy);
  } else {
    for (int i = 0; i < n; ++i) mnnn[i] = i + 1;  // the input order
  }
  out.nodes = nodes;
  status[0] = 0;
  AssemblyControl ctrl;
  ctrl.nnode = ctrl.ndof = n;
  ctrl.nel = nel;
  ctrl.nmat = 1;
  AssemblyMesh am{dof_ptr.data(), copy.ids.data(), ptr.data(), nodes.data()};
  int errcount = 0;
  out.prassx = PRASSX(am, status.data(), mnnn.data(), LogTarget(), ctrl, eqn.data(), out.msky, errcount);
  out.neq = ctrl.neq;
  out.nstored = ctrl.nstored;
  out.a.assign(ctrl.nstored, 0.0);
  MassiveMesh mm{nel, n, 1, nodes.data(), copy.mat.data(), copy.y.data(), copy.z.data(), copy.materials.data()};
  EquationSystem sys{&ctrl, am, eqn.data(), out.msky.data()};
  out.stftv4 = STFTV4(mm, sys, out.a.data(), LogTarget(), errcount);
  out.eqn = std::move(eqn);
  return out;
}

}  // namespace massive_test

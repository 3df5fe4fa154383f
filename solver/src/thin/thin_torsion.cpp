// St. Venant torsion of the closed cells (MSCTV3), its unit stresses and the polar shear
// stiffness about the shear centre (POLTV3).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "dense/dense_solvers.h"
#include "thin/thin_kernel.h"

namespace tarvel::solv::thin {

namespace {
int sign_of(int v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
}  // namespace

bool MSCTV3(const ThinModel& m, ThinWork& w, const LogTarget& log) {
  const int nc = m.nc;
  w.psi.assign(nc, 0.0);
  w.q.assign(m.nl, 0.0);
  if (nc > 0) {
    // Flexibility matrix K (upper triangle): f = L/(G t) on the diagonal of every cell of
    //    the line; -f (neighbours walked in the same sense) coupling the two cells of a wall.
    //    A cell couples only the cells it shares walls with: every column is held from its
    //    first coupling down to its diagonal, and the factor keeps that envelope.
    std::vector<int> top(static_cast<std::size_t>(nc));
    for (int c = 0; c < nc; ++c) top[c] = c;
    for (int l = 0; l < m.nl; ++l) {
      const auto& lc = w.line_cells[l];
      if (lc[0] == 0 || lc[1] == 0) continue;
      const int c1 = std::abs(lc[0]) - 1, c2 = std::abs(lc[1]) - 1;
      const int lo = c1 < c2 ? c1 : c2, hi = c1 < c2 ? c2 : c1;
      top[hi] = std::min(top[hi], lo);
    }
    ColumnStore K(nc, nc);
    for (int c = 0; c < nc; ++c) K.place(c, top[c], c);
    for (int l = 0; l < m.nl; ++l) {
      const auto& lc = w.line_cells[l];
      if (lc[0] == 0) continue;
      const double f = w.L[l] / (m.G[l] * m.t[l]);
      const int c1 = std::abs(lc[0]) - 1;
      K.add(c1, c1, f);
      if (lc[1] != 0) {
        const int c2 = std::abs(lc[1]) - 1;
        K.add(c2, c2, f);
        const int lo = c1 < c2 ? c1 : c2, hi = c1 < c2 ? c2 : c1;
        K.add(lo, hi, sign_of(lc[0]) * sign_of(lc[1]) * f);
      }
    }
    // Right-hand side: the enclosed areas.
    for (int c = 0; c < nc; ++c) w.psi[c] = w.cell_area[c];
    // One cell directly, several by Cholesky factorisation.
    if (nc == 1) {
      w.psi[0] = w.cell_area[0] / K.at(0, 0);
    } else {
      double eps = 1e-8;
      if (FACHOL(K, eps, log) != kFacholOk) {
        ERTTV4(log, "MSCTV3");
        return false;
      }
      CHLFWD(K, w.psi.data(), 1);
      CHLBWD(K, w.psi.data(), 1);
    }
  }
  // GI_t = 4 sum psi_c A_c plus G t^3 L / 3 of every open line.
  double GIt = 0.0;
  for (int c = 0; c < nc; ++c) GIt += 4.0 * w.psi[c] * w.cell_area[c];
  for (int l = 0; l < m.nl; ++l)
    if (w.line_cells[l][0] == 0) GIt += m.G[l] * m.t[l] * m.t[l] * m.t[l] * w.L[l] / 3.0;
  w.GIt = GIt;
  // Line flows: the cell flows with the line's orientation in each of its cells.
  for (int l = 0; l < m.nl; ++l) {
    const auto& lc = w.line_cells[l];
    double q = 0.0;
    for (int e = 0; e < 2; ++e)
      if (lc[e] != 0) q += sign_of(lc[e]) * w.psi[std::abs(lc[e]) - 1];
    w.q[l] = q;
  }
  return true;
}

void torsion_stresses(const ThinModel& m, ThinWork& w) {
  for (int l = 0; l < m.nl; ++l) {
    double* blk = &w.stress[27 * static_cast<std::size_t>(l)];
    const double closed = 2.0 * w.q[l] / (w.GIt * m.t[l]);
    for (int s = 0; s < 3; ++s) blk[6 + 9 * s] = closed;
    // Open walls: the stress at the wall face, varying linearly across the thickness.
    if (w.line_cells[l][0] == 0) {
      blk[6] = m.G[l] * m.t[l] / w.GIt;
      blk[6 + 9] = 0.0;
      blk[6 + 18] = 0.0;
    }
  }
}

double POLTV3(const ThinModel& m, const ThinWork& w) {
  double GIr = 0.0;
  for (int l = 0; l < m.nl; ++l) {
    if (w.line_cells[l][0] == 0) continue;  // open walls do not contribute
    const double y1 = w.y[m.p1[l]] - w.ys, y2 = w.y[m.p2[l]] - w.ys;
    const double z1 = w.z[m.p1[l]] - w.zs, z2 = w.z[m.p2[l]] - w.zs;
    // d: twice the area of the triangle of the shear centre and the line.
    const double d = z2 * y1 - z1 * y2;
    GIr += d * d * m.t[l] * m.G[l] / w.L[l];
  }
  return GIr;
}

}  // namespace tarvel::solv::thin

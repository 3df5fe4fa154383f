// Topology tables and section values of the line model: TOPTV3, INCTV3, SECTV3, ARETV3.
#include <cmath>
#include <numbers>

#include "thin/thin_kernel.h"

namespace tarvel::solv::thin {

void TOPTV3(const ThinModel& m, ThinWork& w) {
  w.line_cells.assign(m.nl, {0, 0});
  for (int c = 0; c < m.nc; ++c) {
    const int first = m.cell_start[c], n = m.cell_start[c + 1] - first;
    for (int i = 0; i < n; ++i) {
      const int l = m.cell_lines[first + i];
      const int next = m.cell_lines[first + (i + 1) % n];
      // + when the line ends where the next line of the walk begins or ends.
      const bool along = m.p2[l] == m.p1[next] || m.p2[l] == m.p2[next];
      const int signed_cell = along ? c + 1 : -(c + 1);
      auto& entry = w.line_cells[l];
      // The second cell keeps the sign of its own walk: for neighbouring cells walked in the
      // same sense this is the opposite of the first.
      if (entry[0] == 0)
        entry[0] = signed_cell;
      else
        entry[1] = signed_cell;
    }
  }
}

void INCTV3(const ThinModel& m, ThinWork& w) {
  // Counting pass, then lines appended in increasing order for every point.
  w.inc_start.assign(static_cast<std::size_t>(m.np) + 1, 0);
  for (int l = 0; l < m.nl; ++l) {
    ++w.inc_start[m.p1[l] + 1];
    if (m.p2[l] != m.p1[l]) ++w.inc_start[m.p2[l] + 1];
  }
  for (int p = 0; p < m.np; ++p) w.inc_start[p + 1] += w.inc_start[p];
  w.inc_lines.assign(w.inc_start[m.np], 0);
  std::vector<int> fill(w.inc_start.begin(), w.inc_start.end() - 1);
  for (int l = 0; l < m.nl; ++l) {
    w.inc_lines[fill[m.p1[l]]++] = l;
    if (m.p2[l] != m.p1[l]) w.inc_lines[fill[m.p2[l]]++] = l;
  }
}

void SECTV3(const ThinModel& m, ThinWork& w) {
  constexpr double half_pi = std::numbers::pi / 2;
  w.L.assign(m.nl, 0.0);
  // Lengths, axial stiffness, mass and first moments.
  double EA = 0, Sy = 0, Sz = 0, mass = 0;
  for (int l = 0; l < m.nl; ++l) {
    const double y1 = m.y_ref[m.p1[l]], y2 = m.y_ref[m.p2[l]];
    const double z1 = m.z_ref[m.p1[l]], z2 = m.z_ref[m.p2[l]];
    w.L[l] = std::sqrt((y2 - y1) * (y2 - y1) + (z2 - z1) * (z2 - z1));
    const double EAl = m.E[l] * m.t[l] * w.L[l];
    mass += m.rho[l] * m.t[l] * w.L[l];
    EA += EAl;
    Sz += EAl * (y1 + y2) / 2;
    Sy += EAl * (z1 + z2) / 2;
  }
  // Centroid, weight.
  w.EA = EA;
  w.yc = Sz / EA;
  w.zc = Sy / EA;
  w.mass = mass;
  w.weight = m.g * mass / 1000.0;
  // Reference bending stiffnesses with the own-thickness terms of each wall (r = t/L).
  double Iy = 0, Iz = 0, Iyz = 0;
  for (int l = 0; l < m.nl; ++l) {
    const double y1 = m.y_ref[m.p1[l]], y2 = m.y_ref[m.p2[l]];
    const double z1 = m.z_ref[m.p1[l]], z2 = m.z_ref[m.p2[l]];
    const double dy = y2 - y1, dz = z2 - z1;
    const double EAl = m.E[l] * m.t[l] * w.L[l];
    const double yb = (y1 + y2) / 2 - w.yc, zb = (z1 + z2) / 2 - w.zc;
    const double r = m.t[l] / w.L[l], r2 = r * r;
    Iy += EAl * (zb * zb + r2 * dy * dy / 12 + dz * dz / 12);
    Iz += EAl * (yb * yb + r2 * dz * dz / 12 + dy * dy / 12);
    Iyz += EAl * (yb * zb + (1 - r2) * dy * dz / 12);
  }
  w.EIyr = Iy;
  w.EIzr = Iz;
  w.EIyzr = Iyz;
  // Principal angle; beta = 0 when both stiffnesses agree and the product vanishes.
  const double D = (Iz - Iy) / 2;
  const double tol = 1e-12 * (Iy + Iz);
  double beta = 0.0;
  const bool equal_axes = std::fabs(Iyz) < tol && std::fabs(D) < tol;
  if (!equal_axes) {
    const double b0 = 0.5 * std::atan2(Iyz, D);
    beta = std::fabs(b0) < std::fabs(b0 + half_pi) ? b0 : b0 + half_pi;
  }
  // Principal values; y is the axis of the larger one. Stiffnesses equal within the
  //    tolerance keep beta = 0: a swap there would only follow the rounding.
  double c = std::cos(beta), s = std::sin(beta);
  double I1 = Iy * c * c + Iz * s * s - Iyz * std::sin(2 * beta);
  double I2 = Iy * s * s + Iz * c * c + Iyz * std::sin(2 * beta);
  if (I2 > I1 && !equal_axes) {
    beta = beta >= 0 ? beta - half_pi : beta + half_pi;
    std::swap(I1, I2);
    c = std::cos(beta);
    s = std::sin(beta);
  }
  w.beta = beta;
  w.EIy = I1;
  w.EIz = I2;
  // Principal coordinates of every point.
  w.y.assign(m.np, 0.0);
  w.z.assign(m.np, 0.0);
  for (int p = 0; p < m.np; ++p) {
    const double dy = m.y_ref[p] - w.yc, dz = m.z_ref[p] - w.zc;
    w.y[p] = dy * c + dz * s;
    w.z[p] = dz * c - dy * s;
  }
}

void ARETV3(const ThinModel& m, ThinWork& w) {
  w.cell_area.assign(m.nc, 0.0);
  for (int c = 0; c < m.nc; ++c) {
    const int first = m.cell_start[c], n = m.cell_start[c + 1] - first;
    const int l0 = m.cell_lines[first], l1 = m.cell_lines[first + 1];
    // Orient the first line to end at the point it shares with the second.
    int cur = (m.p2[l0] == m.p1[l1] || m.p2[l0] == m.p2[l1]) ? m.p2[l0] : m.p1[l0];
    int prev = cur == m.p2[l0] ? m.p1[l0] : m.p2[l0];
    double sum = (m.y_ref[cur] - m.y_ref[prev]) * (m.z_ref[prev] + m.z_ref[cur]) / 2;
    for (int i = 1; i < n; ++i) {
      const int l = m.cell_lines[first + i];
      const int next = m.p1[l] == cur ? m.p2[l] : m.p1[l];
      sum += (m.y_ref[next] - m.y_ref[cur]) * (m.z_ref[cur] + m.z_ref[next]) / 2;
      cur = next;
    }
    w.cell_area[c] = std::fabs(sum);
  }
}

}  // namespace tarvel::solv::thin

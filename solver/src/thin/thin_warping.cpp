// Warping ordinates, shear centre and warping stiffness: OMGTV3, WINTV3, WRPTV3.
#include <cmath>

#include "thin/thin_kernel.h"

namespace tarvel::solv::thin {

void OMGTV3(const ThinModel& m, ThinWork& w) {
  enum : char { kUnvisited, kFront, kDone };
  w.omega.assign(m.np, 0.0);  // points the walk never reaches keep 0
  std::vector<char> state(m.np, kUnvisited);
  // The walk starts at point 1, or at the first line's start when no line uses point 1.
  const int start = m.point_used[0] ? 0 : m.p1[0];
  state[start] = kFront;
  bool found = true;
  while (found) {  // sweeps over all points until no front point is left
    found = false;
    for (int p = 0; p < m.np; ++p) {
      if (state[p] != kFront) continue;
      found = true;
      for (int k = w.inc_start[p]; k < w.inc_start[p + 1]; ++k) {
        const int l = w.inc_lines[k];
        const int a = m.p1[l], b = m.p2[l];
        const int other = a == p ? b : a;
        if (state[other] != kUnvisited) continue;
        // Sectorial increment along the line minus the St. Venant flow term of closed cells.
        const double delta = (w.y[a] * w.z[b] - w.y[b] * w.z[a]) - 2.0 * w.q[l] * w.L[l] / (m.G[l] * m.t[l]);
        double wq = a == p ? w.omega[p] + delta : w.omega[p] - delta;
        if (std::fabs(wq) < 1e-12 * w.L[l] * w.L[l]) wq = 0.0;
        w.omega[other] = wq;
        state[other] = kFront;
      }
      state[p] = kDone;
    }
  }
}

void WINTV3(const ThinModel& m, ThinWork& w) {
  double Jw = 0, Jwy = 0, Jwz = 0, Jww = 0;
  for (int l = 0; l < m.nl; ++l) {
    const double EAl = m.E[l] * m.t[l] * w.L[l];
    const int a = m.p1[l], b = m.p2[l];
    const double w1 = w.omega[a], w2 = w.omega[b];
    const double y1 = w.y[a], y2 = w.y[b], z1 = w.z[a], z2 = w.z[b];
    // Exact integrals of products of two linear functions along the line.
    Jw += EAl * (w1 + w2) / 2;
    Jwy += EAl * ((y1 * w2 + y2 * w1) / 2 + y1 * w1 + y2 * w2) / 3;
    Jwz += EAl * ((z1 * w2 + z2 * w1) / 2 + z1 * w1 + z2 * w2) / 3;
    Jww += EAl * (w1 * w1 + w2 * w2 + w1 * w2) / 3;
  }
  w.Jw = Jw;
  w.Jwy = Jwy;
  w.Jwz = Jwz;
  w.Jww = Jww;
}

void WRPTV3(const ThinModel& m, ThinWork& w) {
  OMGTV3(m, w);
  WINTV3(m, w);
  // Shear centre in principal and in reference axes.
  w.ys = w.Jwz / w.EIy;
  w.zs = -w.Jwy / w.EIz;
  const double c = std::cos(w.beta), s = std::sin(w.beta);
  w.ysr = w.yc + w.ys * c - w.zs * s;
  w.zsr = w.zc + w.zs * c + w.ys * s;
  // Warping stiffness about the shear centre.
  w.EIw = w.Jww - w.Jw * w.Jw / w.EA - w.Jwz * w.ys + w.Jwy * w.zs;
  // Ordinates about the shear centre with zero mean.
  const double mean = w.Jw / w.EA;
  for (int p = 0; p < m.np; ++p) w.omega[p] = w.omega[p] - w.ys * w.z[p] + w.zs * w.y[p] - mean;
}

}  // namespace tarvel::solv::thin

// Massive kernel: torsion constant, shear coefficients, shear centre, corner stresses.
#include <cmath>
#include <vector>

#include "massive/kernel.h"
#include "massive/massive_log.h"
#include "massive/parallel.h"
#include "massive/quadrature.h"

namespace tarvel::solv {

namespace {

inline double at(const double* v, const double* l) { return v[0] * l[0] + v[1] * l[1] + v[2] * l[2]; }

double area_of(const ElementData& el) {
  return 0.5 * (el.y[0] * (el.z[1] - el.z[2]) + el.y[1] * (el.z[2] - el.z[0]) + el.y[2] * (el.z[0] - el.z[1]));
}

// Element values of one unit function.
void gather(const MassiveMesh& mesh, const double* phi, int element, double* out) {
  const int* nodes = mesh.elem_nodes + 6 * static_cast<std::int64_t>(element - 1);
  for (int i = 0; i < 6; ++i) out[i] = phi[nodes[i] - 1];
}

inline double dot6(const double* a, const double* b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3] + a[4] * b[4] + a[5] * b[5];
}

}  // namespace

namespace {

// What one element adds to the sums of FSTTV4: G It, the first moments E jz and E jy of the
// warping function, the shear-coefficient terms and G times the two moments of the unit shear
// stresses.
constexpr int kElementSums = 7;
void element_sums(const MassiveMesh& mesh, const SectionValues& sv, const double* phi, int e, double* out) {
  const std::int64_t n = mesh.nnode;
  ElementData el;
  double ft[6], fy[6], fz[6], nn[6], dndy[6], dndz[6];
  ELDTV4(mesh, e, el);
  gather(mesh, phi, e, ft);
  gather(mesh, phi + n, e, fy);
  gather(mesh, phi + 2 * n, e, fz);
  const double area = area_of(el);
  double g_it = 0, j_z = 0, j_y = 0, k_y = 0, k_z = 0, y_s = 0, z_s = 0;
  for (int p = 0; p < tri7::kPoints; ++p) {
    const double* l = tri7::kL[p];
    const double w = tri7::kW[p] * area;
    tri7::shape(l, nn);
    DERTV4(el, l, dndy, dndz);
    const double y = at(el.y, l), z = at(el.z, l);
    const double t = dot6(nn, ft), t_y = dot6(dndy, ft), t_z = dot6(dndz, ft);
    const double vy = dot6(nn, fy), vy_y = dot6(dndy, fy), vy_z = dot6(dndz, fy);
    const double vz = dot6(nn, fz), vz_y = dot6(dndy, fz), vz_z = dot6(dndz, fz);
    // Torsion constant.
    g_it += w * (y * y + z * z + y * t_z - z * t_y);
    // First moments of the warping function.
    j_z += w * z * t;
    j_y += w * y * t;
    // Shear coefficients.
    k_y += w * y * vy;
    k_z += w * z * vz;
    // Moments of the unit shear stresses (divided by G) about the centroid.
    const double txy = vy_y - el.nu * (y * y - z * z) / (2 * sv.eiz);
    const double txz = vy_z - el.nu * y * z / sv.eiz;
    const double uxy = vz_y - el.nu * y * z / sv.eiy;
    const double uxz = vz_z - el.nu * (z * z - y * y) / (2 * sv.eiy);
    y_s += w * (y * uxz - z * uxy);
    z_s += w * (z * txy - y * txz);
  }
  const double ea2 = 2 * sv.ea * sv.ea;
  out[0] = el.g * g_it;
  out[1] = el.e * j_z;
  out[2] = el.e * j_y;
  out[3] = (sv.ga / sv.eiz) * (el.e * k_y - el.nu * el.e * area * (sv.eiz - sv.eiy) / ea2);
  out[4] = (sv.ga / sv.eiy) * (el.e * k_z - el.nu * el.e * area * (sv.eiy - sv.eiz) / ea2);
  out[5] = el.g * y_s;
  out[6] = el.g * z_s;
}

}  // namespace

bool FSTTV4(const MassiveMesh& mesh, SectionValues& sv, const double* phi, const LogTarget& log, int& errcount,
            int threads) {
  if (!(sv.eiy >= 1e-8) || !(sv.eiz >= 1e-8)) {
    ERRTV4(kErrDivideByZero, log, errcount);
    ERTTV4(log, "FSTTV4");
    return false;
  }
  double sum[kElementSums] = {};
  auto add = [&](const double* terms) {
    for (int k = 0; k < kElementSums; ++k) sum[k] += terms[k];
  };
  if (threads <= 1 || mesh.nel < 2) {
    double terms[kElementSums];
    for (int e = 1; e <= mesh.nel; ++e) {
      element_sums(mesh, sv, phi, e, terms);
      add(terms);
    }
  } else {
    // The elements' terms on the threads, their sums here in element order.
    std::vector<double> terms(kElementSums * static_cast<std::size_t>(mesh.nel));
    parallel_parts(threads, mesh.nel, [&](std::int64_t first, std::int64_t last) {
      for (std::int64_t e = first; e < last; ++e)
        element_sums(mesh, sv, phi, static_cast<int>(e) + 1, terms.data() + kElementSums * e);
    });
    for (int e = 0; e < mesh.nel; ++e) add(terms.data() + kElementSums * static_cast<std::size_t>(e));
  }
  double git = sum[0], jz = sum[1], jy = sum[2], ky = sum[3], kz = sum[4], ys = sum[5], zs = sum[6];
  // Second estimate from the warping function.
  double ys2 = -jz / sv.eiy, zs2 = jy / sv.eiz;
  // Whole section from a half or quarter mesh.
  if (sv.symmetry == 2) {
    git *= 2;
    ky *= 2;
    kz *= 2;
    if (sv.exchange) {
      ys *= 2;
      ys2 *= 2;
      zs = zs2 = 0.0;
    } else {
      ys = ys2 = 0.0;
      zs *= 2;
      zs2 *= 2;
    }
  } else if (sv.symmetry == 4) {
    git *= 4;
    ky *= 4;
    kz *= 4;
    ys = zs = ys2 = zs2 = 0.0;
  }
  // Stiffnesses and the shear centre in the reference axes.
  sv.git = git;
  sv.kappa_y = ky;
  sv.kappa_z = kz;
  sv.gasy = sv.ga / ky;
  sv.gasz = sv.ga / kz;
  sv.ys = ys;
  sv.zs = zs;
  sv.ys2 = ys2;
  sv.zs2 = zs2;
  const double c = std::cos(sv.beta), s = std::sin(sv.beta);
  sv.ys_ref = sv.yc + ys * c - zs * s;
  sv.zs_ref = sv.zc + zs * c + ys * s;
  sv.ys2_ref = sv.yc + ys2 * c - zs2 * s;
  sv.zs2_ref = sv.zc + zs2 * c + ys2 * s;
  return true;
}

namespace {

// The corner stresses of elements first .. last-1 (0-based).
void corner_stresses(const MassiveMesh& mesh, const SectionValues& sv, const double* phi, int ncomp, int first,
                     int last, double* stresses) {
  const std::int64_t n = mesh.nnode;
  ElementData el;
  double ft[6], fy[6], fz[6], dndy[6], dndz[6];
  for (int e = first + 1; e <= last; ++e) {
    ELDTV4(mesh, e, el);
    gather(mesh, phi, e, ft);
    gather(mesh, phi + n, e, fy);
    gather(mesh, phi + 2 * n, e, fz);
    double* block = stresses + 27 * static_cast<std::int64_t>(e - 1);
    for (int j = 0; j < 3; ++j) {
      double* s = block + 9 * j;
      const double y = el.y[j], z = el.z[j];
      s[0] = el.e / sv.ea;
      s[1] = el.e * z / sv.eiy;
      s[2] = -el.e * y / sv.eiz;
      if (ncomp <= 3) continue;
      DSTTV4(el, j, dndy, dndz);
      s[3] = el.g * (dot6(dndy, fy) - el.nu * (y * y - z * z) / (2 * sv.eiz));
      s[4] = el.g * (dot6(dndz, fy) - el.nu * y * z / sv.eiz);
      s[5] = el.g * (dot6(dndy, fz) - el.nu * y * z / sv.eiy);
      s[6] = el.g * (dot6(dndz, fz) - el.nu * (z * z - y * y) / (2 * sv.eiy));
      if (ncomp <= 7) continue;
      s[7] = el.g * (dot6(dndy, ft) - z) / sv.git;
      s[8] = el.g * (dot6(dndz, ft) + y) / sv.git;
    }
  }
}

}  // namespace

void STRTV4(const MassiveMesh& mesh, const SectionValues& sv, const double* phi, int ncomp, double* stresses,
            int threads) {
  if (ncomp <= 0) return;
  parallel_parts(threads, mesh.nel, [&](std::int64_t first, std::int64_t last) {
    corner_stresses(mesh, sv, phi, ncomp, static_cast<int>(first), static_cast<int>(last), stresses);
  });
}

}  // namespace tarvel::solv

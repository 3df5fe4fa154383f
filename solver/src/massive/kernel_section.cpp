// Massive kernel: gathering, centroid, second moments, principal axes, result record.
#include <cmath>
#include <numbers>

#include "massive/kernel.h"
#include "massive/massive_log.h"
#include "tarvel/thinwall_solver.h"

namespace tarvel::solv {

namespace {
// Signed area of the corner triangle, positive counter-clockwise.
double area_of(const ElementData& el) {
  return 0.5 * (el.y[0] * (el.z[1] - el.z[2]) + el.y[1] * (el.z[2] - el.z[0]) + el.y[2] * (el.z[0] - el.z[1]));
}
}  // namespace

void ELDTV4(const MassiveMesh& mesh, int element, ElementData& el) {
  const int* nodes = mesh.elem_nodes + 6 * static_cast<std::int64_t>(element - 1);
  for (int k = 0; k < 3; ++k) {
    el.y[k] = mesh.y[nodes[k] - 1];
    el.z[k] = mesh.z[nodes[k] - 1];
  }
  const double* row = mesh.materials + 10 * static_cast<std::int64_t>(mesh.elem_mat[element - 1] - 1);
  el.e = row[0];
  el.g = row[1];
  el.nu = row[2];
  el.rho = row[3];
}

bool CENTV4(const MassiveMesh& mesh, SectionValues& sv, const LogTarget& log, int& errcount) {
  // Sums over the mesh: EA, GA, mass and the first moments.
  double ea = 0, ga = 0, mass = 0, sz = 0, sy = 0;
  ElementData el;
  for (int e = 1; e <= mesh.nel; ++e) {
    ELDTV4(mesh, e, el);
    const double a = area_of(el);
    const double yb = (el.y[0] + el.y[1] + el.y[2]) / 3.0;
    const double zb = (el.z[0] + el.z[1] + el.z[2]) / 3.0;
    ea += el.e * a;
    ga += el.g * a;
    mass += el.rho * a;
    sz += el.e * a * yb;
    sy += el.e * a * zb;
  }
  if (!(ea >= 1e-8)) {
    ERRTV4(kErrDivideByZero, log, errcount);
    ERTTV4(log, "CENTV4");
    return false;
  }
  // The centroid from the mesh's own first moment and EA, then the mesh values scaled up to
  // the whole section.
  const double factor = sv.symmetry == 4 ? 4.0 : sv.symmetry == 2 ? 2.0 : 1.0;
  sv.yc = sv.symmetry == 1 ? sz / ea : 0.0;
  sv.zc = sv.symmetry == 4 ? 0.0 : sy / ea;
  sv.ea = ea * factor;
  sv.ga = ga * factor;
  sv.mass = mass * factor;
  sv.weight = mesh.materials[9] * sv.mass / 1000.0;
  for (int i = 0; i < mesh.nnode; ++i) {
    mesh.y[i] -= sv.yc;
    mesh.z[i] -= sv.zc;
  }
  return true;
}

void INETV4(const MassiveMesh& mesh, SectionValues& sv) {
  double iy = 0, iz = 0, iyz = 0;
  ElementData el;
  for (int e = 1; e <= mesh.nel; ++e) {
    ELDTV4(mesh, e, el);
    const double ea = el.e * area_of(el);
    const double yb = (el.y[0] + el.y[1] + el.y[2]) / 3.0;
    const double zb = (el.z[0] + el.z[1] + el.z[2]) / 3.0;
    double syy = 0, szz = 0, syz = 0;
    for (int k = 0; k < 3; ++k) {
      const double dy = el.y[k] - yb, dz = el.z[k] - zb;
      syy += dy * dy;
      szz += dz * dz;
      syz += dy * dz;
    }
    // Exact second moments of the triangle about the origin.
    iy += ea * (zb * zb + szz / 12.0);
    iz += ea * (yb * yb + syy / 12.0);
    iyz += ea * (yb * zb + syz / 12.0);
  }
  sv.exchange = false;
  if (sv.symmetry == 2 || sv.symmetry == 4) {
    const double factor = sv.symmetry == 4 ? 4.0 : 2.0;
    sv.eiy_ref = iy * factor;
    sv.eiz_ref = iz * factor;
    sv.eiyz_ref = 0.0;
    sv.beta = 0.0;
    if (sv.eiy_ref < sv.eiz_ref) {
      sv.beta = -std::numbers::pi / 2;
      sv.exchange = true;
    }
    return;
  }
  sv.eiy_ref = iy;
  sv.eiz_ref = iz;
  sv.eiyz_ref = iyz;
  const double tau = 1e-10 * (iy + iz);
  const double d = (iz - iy) / 2.0;
  if (std::fabs(iyz) < tau && std::fabs(d) < tau) {
    sv.beta = 0.0;
    return;
  }
  // A product of inertia within the tolerance is taken as 0, so that rounding noise of either
  // sign cannot turn the axes of a symmetric section by pi.
  const double a = std::atan2(std::fabs(iyz) < tau ? 0.0 : iyz, d);
  const double b0 = a / 2.0, b1 = (a + std::numbers::pi) / 2.0;
  sv.beta = std::fabs(b1) <= std::fabs(b0) ? b1 : b0;
}

void PRITV4(const MassiveMesh& mesh, SectionValues& sv) {
  const double pi = std::numbers::pi;
  if (sv.symmetry == 2 || sv.symmetry == 4) {
    if (sv.beta >= 0.0) {
      sv.eiy = sv.eiy_ref;
      sv.eiz = sv.eiz_ref;
    } else {
      sv.eiy = sv.eiz_ref;
      sv.eiz = sv.eiy_ref;
    }
  } else if (sv.beta == 0.0) {
    // Values within the tolerance of INETV4 count as equal (square, regular polygon).
    const double tau = 1e-10 * (sv.eiy_ref + sv.eiz_ref);
    if (sv.eiz_ref < sv.eiy_ref - tau) {
      sv.eiy = sv.eiy_ref;
      sv.eiz = sv.eiz_ref;
    } else {
      sv.eiy = sv.eiz_ref;
      sv.eiz = sv.eiy_ref;
      sv.beta = -pi / 2;
    }
  } else {
    const double c = std::cos(sv.beta), s = std::sin(sv.beta), s2 = std::sin(2 * sv.beta);
    const double i1 = sv.eiy_ref * c * c + sv.eiz_ref * s * s - sv.eiyz_ref * s2;
    const double i2 = sv.eiy_ref * s * s + sv.eiz_ref * c * c + sv.eiyz_ref * s2;
    if (i2 <= i1) {
      sv.eiy = i1;
      sv.eiz = i2;
    } else {
      sv.eiy = i2;
      sv.eiz = i1;
      sv.beta += sv.beta >= 0.0 ? -pi / 2 : pi / 2;
    }
  }
  if (sv.beta > pi / 2) sv.beta -= pi;
  if (sv.beta < -pi / 2) sv.beta += pi;
  // Rotate every node into the principal axes (both formulas with the old y).
  const double c = std::cos(sv.beta), s = std::sin(sv.beta);
  for (int i = 0; i < mesh.nnode; ++i) {
    const double y = mesh.y[i], z = mesh.z[i];
    mesh.y[i] = c * y + s * z;
    mesh.z[i] = c * z - s * y;
  }
}

void PARTV4(const SectionValues& sv, double* r) {
  for (int i = 0; i < TVL_RES_COUNT; ++i) r[i] = 0.0;
  r[TVL_RES_COG_Y] = sv.yc;
  r[TVL_RES_COG_Z] = sv.zc;
  r[TVL_RES_SHEAR_Y_REF] = sv.ys_ref;  // shear-stress-resultant estimate
  r[TVL_RES_SHEAR_Z_REF] = sv.zs_ref;
  r[TVL_RES_SHEAR_Y] = sv.ys;
  r[TVL_RES_SHEAR_Z] = sv.zs;
  r[TVL_RES_BETA] = sv.beta;
  r[TVL_RES_MASS] = sv.mass;
  r[TVL_RES_WEIGHT] = sv.weight;
  r[TVL_RES_EA] = sv.ea;
  r[TVL_RES_EI_Y] = sv.eiy;
  r[TVL_RES_EI_Z] = sv.eiz;
  r[TVL_RES_GA_SY] = sv.gasy;
  r[TVL_RES_GA_SZ] = sv.gasz;
  r[TVL_RES_GI_T] = sv.git;
  r[TVL_RES_GA] = sv.ga;
  r[TVL_RES_KAPPA_Y] = sv.kappa_y;
  r[TVL_RES_KAPPA_Z] = sv.kappa_z;
  r[TVL_RES_EI_YREF] = sv.eiy_ref;
  r[TVL_RES_EI_ZREF] = sv.eiz_ref;
  r[TVL_RES_EI_YZREF] = sv.eiyz_ref;
  r[TVL_RES_EI_OMEGA] = sv.ys2_ref;  // massive: warping (torsion) estimate of the shear centre
  r[TVL_RES_GI_R] = sv.zs2_ref;
}

}  // namespace tarvel::solv

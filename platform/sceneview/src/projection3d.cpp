/*
 * Turns a view state of rotation, centre, radius, zoom and pan into column-major OpenGL matrices,
 * and maps points between model and window with them. The matrices are not kept: each mapping
 * builds them anew, so a change of state takes effect at the next call. The model-view matrix and
 * the frustum share one eye distance, which keeps the clip planes on both sides of the fitted
 * sphere. Picking projects points to the window, while rays and plane hits go through the inverse
 * mapping. Window y runs downwards, so both directions flip it.
 */
#include "sceneview/projection3d.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// c = a b (4 x 4, column-major).
void Multiply(const double a[16], const double b[16], double c[16]) {
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[col * 4 + k];
      c[col * 4 + row] = s;
    }
}

// The inverse of a 4 x 4 matrix by Gauss-Jordan elimination; false when singular.
bool Invert(const double m[16], double out[16]) {
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      // The left half of a is the matrix by rows, the right half starts as the identity and ends
      // as the inverse.
      a[r][c] = m[c * 4 + r];
      a[r][c + 4] = r == c ? 1.0 : 0.0;
    }
  for (int c = 0; c < 4; ++c) {
    // The largest remaining entry of the column becomes the pivot, which avoids dividing by a zero
    // on the diagonal and limits rounding errors.
    int pivot = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    if (std::fabs(a[pivot][c]) < 1e-300) return false;
    std::swap(a[c], a[pivot]);
    const double d = a[c][c];
    for (double& v : a[c]) v /= d;
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      const double f = a[r][c];
      for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
    }
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out[c * 4 + r] = a[r][c + 4];
  return true;
}

// Rounding residue becomes an exact zero, which the comparisons in IsPlanView need.
double Snap(double degrees) { return std::fabs(degrees) < 1e-9 ? 0.0 : degrees; }

}  // namespace

void C3DProjection::Rotate(int axis, double degrees) {
  if (axis < 0 || axis > 2 || !std::isfinite(degrees)) return;
  const double a = degrees * kPi / 180.0, c = std::cos(a), s = std::sin(a);
  double r[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  // The other two axes in cyclic order, so a positive angle turns i towards j. For axis 2 they are
  // 0 and 1, and 90 degrees takes (1, 0, 0) to (0, 1, 0).
  const int i = (axis + 1) % 3, j = (axis + 2) % 3;
  r[i * 3 + i] = c;
  r[i * 3 + j] = -s;
  r[j * 3 + i] = s;
  r[j * 3 + j] = c;
  // The turn is about the screen's axis: it follows the rotation already made.
  double out[9];
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      double v = 0;
      for (int k = 0; k < 3; ++k) v += r[row * 3 + k] * rotation[k * 3 + col];
      out[row * 3 + col] = v;
    }
  // The product is built in out because each of its rows still reads the old rotation.
  std::copy(out, out + 9, rotation);
}

void C3DProjection::ResetRotation() {
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::copy(identity, identity + 9, rotation);
}

void C3DProjection::SetRotCent(double y, double z) {
  if (!std::isfinite(y) || !std::isfinite(z)) return;
  centre[0] = y;
  centre[1] = z;
}

// A box from (0, 0, 0) to (3, 4, 0) has a diagonal of 5, so the centre is (1.5, 2, 0) and the
// radius 2.625, 5% of it margin. An inverted, non-finite or single-point box leaves the view
// unchanged. The rotation is kept in either case.
void C3DProjection::Fit(const double min[3], const double max[3]) {
  double d2 = 0;
  for (int k = 0; k < 3; ++k) {
    if (!std::isfinite(min[k]) || !std::isfinite(max[k]) || max[k] < min[k]) return;
    d2 += (max[k] - min[k]) * (max[k] - min[k]);
  }
  if (!(d2 > 0)) return;
  for (int k = 0; k < 3; ++k) centre[k] = 0.5 * (min[k] + max[k]);
  radius = 1.05 * 0.5 * std::sqrt(d2);
  zoom = 1.0;
  panX = panY = 0.0;
}

void C3DProjection::ZoomBy(double factor) {
  if (factor > 0 && std::isfinite(factor)) zoom *= factor;
}

double C3DProjection::EyeDistance() const {
  // Far enough that the sphere lies wholly in front of the eye, in either projection.
  if (!perspective) return 3.0 * radius;
  // At this distance the sphere just touches the cone of the field of view; at 60 degrees that is
  // twice the radius.
  return radius / std::sin(0.5 * fieldOfView * kPi / 180.0);
}

void C3DProjection::Frustum(double& left, double& right, double& bottom, double& top, double& zNear,
                            double& zFar) const {
  const double dist = EyeDistance();
  // Perspective needs a near plane above zero: at 60 degrees dist - 2 radius is about 0, and the
  // floor of 0.01 dist takes over.
  zNear = perspective ? std::max(dist - 2.0 * radius, 0.01 * dist) : dist - 2.0 * radius;
  zFar = dist + 2.0 * radius;
  // Half the shorter window side shows the sphere's radius (at the centre's depth), over zoom.
  const double w = std::max(1, width), h = std::max(1, height), shorter = std::min(w, h);
  // In an 800 x 400 window at zoom 1, halfX is twice the radius and halfY equals it.
  double halfX = radius / zoom * w / shorter, halfY = radius / zoom * h / shorter;
  // Moving the frustum one way moves the picture the other way, hence the minus signs.
  double shiftX = -panX, shiftY = -panY;
  if (perspective) {
    // Scaled from the centre's depth to the near plane.
    const double k = zNear / dist;
    halfX *= k;
    halfY *= k;
    shiftX *= k;
    shiftY *= k;
  }
  left = shiftX - halfX;
  right = shiftX + halfX;
  bottom = shiftY - halfY;
  top = shiftY + halfY;
}

void C3DProjection::ModelViewMatrix(double m[16]) const {
  // Eye = T(0, 0, -dist) R T(-centre).
  const double* r = rotation;
  double t[3];
  for (int row = 0; row < 3; ++row)
    t[row] = -(r[row * 3] * centre[0] + r[row * 3 + 1] * centre[1] + r[row * 3 + 2] * centre[2]);
  // With the centre rotated and subtracted, it lands at (0, 0, -dist) for any rotation, so the
  // model turns about it.
  t[2] -= EyeDistance();
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) m[col * 4 + row] = r[row * 3 + col];
  m[3] = m[7] = m[11] = 0.0;
  m[12] = t[0];
  m[13] = t[1];
  m[14] = t[2];
  m[15] = 1.0;
}

void C3DProjection::ProjectionMatrix(double m[16]) const {
  double l, r, b, t, n, f;
  Frustum(l, r, b, t, n, f);
  std::fill(m, m + 16, 0.0);
  if (perspective) {
    // glFrustum.
    m[0] = 2 * n / (r - l);
    m[5] = 2 * n / (t - b);
    m[8] = (r + l) / (r - l);
    m[9] = (t + b) / (t - b);
    m[10] = -(f + n) / (f - n);
    // Clip w becomes minus the eye's z, positive in front of the eye; ModelToWindow relies on that
    // sign.
    m[11] = -1.0;
    m[14] = -2 * f * n / (f - n);
  } else {
    // glOrtho.
    m[0] = 2 / (r - l);
    m[5] = 2 / (t - b);
    m[10] = -2 / (f - n);
    m[12] = -(r + l) / (r - l);
    m[13] = -(t + b) / (t - b);
    m[14] = -(f + n) / (f - n);
    m[15] = 1.0;
  }
}

bool C3DProjection::ModelToWindow(const double p[3], double& x, double& y, double& depth) const {
  double mv[16], pr[16], all[16];
  ModelViewMatrix(mv);
  ProjectionMatrix(pr);
  Multiply(pr, mv, all);
  double c[4];
  for (int row = 0; row < 4; ++row)
    c[row] = all[row] * p[0] + all[4 + row] * p[1] + all[8 + row] * p[2] + all[12 + row];
  // The point is level with the eye or behind it, and x, y and depth are left unset.
  if (!(c[3] > 0)) return false;
  const double nx = c[0] / c[3], ny = c[1] / c[3], nz = c[2] / c[3];
  x = (nx + 1.0) * 0.5 * width;
  y = (1.0 - ny) * 0.5 * height;
  depth = (nz + 1.0) * 0.5;
  return true;
}

void C3DProjection::WindowToModel(double x, double y, double depth, double p[3]) const {
  double mv[16], pr[16], all[16], inv[16];
  ModelViewMatrix(mv);
  ProjectionMatrix(pr);
  Multiply(pr, mv, all);
  if (!Invert(all, inv)) {
    // Without an inverse the view's centre stands in for the answer, so p is filled in either
    // case.
    std::copy(centre, centre + 3, p);
    return;
  }
  const double n[4] = {2.0 * x / width - 1.0, 1.0 - 2.0 * y / height, 2.0 * depth - 1.0, 1.0};
  double c[4];
  for (int row = 0; row < 4; ++row)
    c[row] = inv[row] * n[0] + inv[4 + row] * n[1] + inv[8 + row] * n[2] + inv[12 + row] * n[3];
  for (int k = 0; k < 3; ++k) p[k] = c[k] / c[3];
}

// The ray runs from the near plane (depth 0) to the far plane (depth 1), which serves both
// projections. If the two points coincide, the direction falls back to (0, 0, -1).
void C3DProjection::WindowRay(double x, double y, double origin[3], double direction[3]) const {
  double far[3];
  WindowToModel(x, y, 0.0, origin);
  WindowToModel(x, y, 1.0, far);
  double len = 0;
  for (int k = 0; k < 3; ++k) {
    direction[k] = far[k] - origin[k];
    len += direction[k] * direction[k];
  }
  len = std::sqrt(len);
  for (int k = 0; k < 3; ++k) direction[k] = len > 0 ? direction[k] / len : (k == 2 ? -1.0 : 0.0);
}

bool C3DProjection::WindowToPlane(double x, double y, double h, double& my, double& mz) const {
  double o[3], d[3];
  WindowRay(x, y, o, d);
  // A ray parallel to the plane of third coordinate h has no single crossing; my and mz stay
  // untouched.
  if (std::fabs(d[2]) < 1e-12) return false;
  const double t = (h - o[2]) / d[2];
  my = o[0] + t * d[0];
  mz = o[1] + t * d[1];
  return true;
}

int C3DProjection::PickNearest(const double* points, int n, double x, double y, double aperture) const {
  int best = -1;
  double bestDepth = 2.0;
  for (int i = 0; i < n; ++i) {
    double wx, wy, depth;
    if (!ModelToWindow(points + 3 * i, wx, wy, depth) || depth < 0.0 || depth > 1.0) continue;
    if (std::fabs(wx - x) > aperture || std::fabs(wy - y) > aperture) continue;
    // The strict comparison keeps the first of several points at equal depth. The start value 2
    // lies beyond the accepted range of 0 to 1.
    if (depth < bestDepth) {
      bestDepth = depth;
      best = i;
    }
  }
  return best;
}

void C3DProjection::ViewTransform(double transform[kViewTransformSize]) const {
  // R = Rz(c) Ry(b) Rx(a): r20 = -sin b, r21 = cos b sin a, r22 = cos b cos a, r10 = sin c cos b,
  // r00 = cos c cos b.
  const double* r = rotation;
  // Rounding can push the entry slightly past 1, where asin would give NaN.
  const double b = std::asin(std::clamp(-r[6], -1.0, 1.0));
  double a, c;
  if (std::fabs(std::cos(b)) > 1e-12) {
    a = std::atan2(r[7], r[8]);
    c = std::atan2(r[3], r[0]);
  } else {
    // With b at 90 degrees either way, a and c turn about the same axis and cannot be told apart.
    // Setting c to 0 leaves r11 = cos a and r12 = -sin a, from which a is read.
    a = std::atan2(-r[5], r[4]);
    c = 0.0;
  }
  transform[kViewZoom] = zoom;
  transform[kViewOffsetY] = panX;
  transform[kViewOffsetZ] = panY;
  transform[kViewRotX] = Snap(a * 180.0 / kPi);
  transform[kViewRotY] = Snap(b * 180.0 / kPi);
  transform[kViewRotZ] = Snap(c * 180.0 / kPi);
}

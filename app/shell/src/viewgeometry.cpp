/*
 * Converts between window pixels and the model plane (y', z') from a centre and a half extent, and
 * works out zooms, fits and grid lines. The half extent covers half the shorter window side, so
 * one scale serves both axes, and z' is negated because window y grows downwards. Operations that
 * change the view finish in Clamp, while rejected input leaves it as it was. Width and height must
 * be positive beforehand, since the scale divides and is divided by.
 */
#include "shell/viewgeometry.h"

#include <algorithm>
#include <cmath>

// Pixels per model unit: an 800 x 600 window with half extent 150 gives 600 / 300 = 2.
double C2DProjection::Scale() const { return std::min(width, height) / (2.0 * halfExtent); }

void C2DProjection::Volume(double& left, double& right, double& bottom, double& top) const {
  const double s = Scale();
  left = centreY - 0.5 * width / s;
  right = centreY + 0.5 * width / s;
  bottom = centreZ - 0.5 * height / s;
  top = centreZ + 0.5 * height / s;
}

void C2DProjection::WindowToModel(double x, double y, double& mY, double& mZ) const {
  const double s = Scale();
  mY = centreY + (x - 0.5 * width) / s;
  mZ = centreZ - (y - 0.5 * height) / s;
}

void C2DProjection::ModelToWindow(double mY, double mZ, double& x, double& y) const {
  const double s = Scale();
  x = 0.5 * width + (mY - centreY) * s;
  y = 0.5 * height - (mZ - centreZ) * s;
}

void C2DProjection::Clamp() {
  // std::clamp passes NaN through, so non-finite values are replaced before the limits apply.
  if (!std::isfinite(halfExtent)) halfExtent = kMaxHalfExtent;
  halfExtent = std::clamp(halfExtent, kMinHalfExtent, kMaxHalfExtent);
  if (!std::isfinite(centreY)) centreY = 0.0;
  if (!std::isfinite(centreZ)) centreZ = 0.0;
  centreY = std::clamp(centreY, -kMaxCentre, kMaxCentre);
  centreZ = std::clamp(centreZ, -kMaxCentre, kMaxCentre);
}

void C2DProjection::ZoomAt(double x, double y, double factor) {
  // The negated comparison also rejects NaN.
  if (!(factor > 0) || !std::isfinite(factor)) return;
  double mY, mZ;
  WindowToModel(x, y, mY, mZ);
  halfExtent /= factor;
  // Limits the extent before the scale is read; otherwise the anchored point would drift at the
  // zoom limits.
  Clamp();
  // The model point under (x, y) stays there: centre = m - (p - window centre) / s.
  const double s = Scale();
  centreY = mY - (x - 0.5 * width) / s;
  centreZ = mZ + (y - 0.5 * height) / s;
  Clamp();
}

bool C2DProjection::ZoomToRect(double maxY, double maxZ, double minY, double minZ) {
  const double dy = maxY - minY, dz = maxZ - minZ;
  // Zero sides pass: a line fits by its one length, a point only recentres.
  if (!std::isfinite(dy) || !std::isfinite(dz) || dy < 0 || dz < 0) return false;
  centreY = 0.5 * (maxY + minY);
  centreZ = 0.5 * (maxZ + minZ);
  // The largest scale at which both sides fit: s = min(width / dy, height / dz).
  double s = 0.0;
  if (dy > 0 && dz > 0)
    s = std::min(width / dy, height / dz);
  else if (dy > 0)
    s = width / dy;
  else if (dz > 0)
    s = height / dz;
  if (s > 0 && std::isfinite(s)) halfExtent = std::min(width, height) / (2.0 * s);
  Clamp();
  return true;
}

void C2DProjection::Fit(double maxY, double maxZ, double minY, double minZ) {
  const double dy = maxY - minY, dz = maxZ - minZ;
  if (!(dy >= 0) || !(dz >= 0) || !std::isfinite(dy) || !std::isfinite(dz)) return;
  centreY = 0.5 * (maxY + minY);
  centreZ = 0.5 * (maxZ + minZ);
  // Half the visible extent of the shorter side so that both extents fit.
  const double aspectY = (double)std::min(width, height) / width;
  const double aspectZ = (double)std::min(width, height) / height;
  // 0.55 rather than 0.5 leaves a margin: at 800 x 600, extents 200 by 100 need 0.55 * max(150,
  // 100) = 82.5.
  const double need = 0.55 * std::max(dy * aspectY, dz * aspectZ);
  if (need > 0) halfExtent = need;
  Clamp();
}

void C2DProjection::Pan(double dx, double dy) {
  if (!std::isfinite(dx) || !std::isfinite(dy)) return;
  const double s = Scale();
  // The centre moves against the drag, so the picture follows it.
  centreY -= dx / s;
  centreZ += dy / s;
  Clamp();
}

bool GridLines(double lo, double hi, double spacing, double scale, double minPixels, CGridLines& out) {
  out = CGridLines();
  constexpr double kMaxLines = 20000.0;
  if (!(spacing > 0) || !std::isfinite(spacing) || !(scale > 0) || !std::isfinite(scale)) return false;
  if (!std::isfinite(lo) || !std::isfinite(hi) || hi < lo) return false;
  // every: 1, 2, 5, 10, 20, 50, ... until the drawn lines lie minPixels apart.
  double every = 1.0;
  // With spacing 1, scale 3 and minPixels 10, the gaps 3, 6, 15 stop at every = 5.
  for (int i = 0; spacing * every * scale < minPixels && i < 60; ++i) every *= (i % 3 == 1) ? 2.5 : 2.0;
  const double step = spacing * every;
  // Lines on the window's edges count, whatever the rounding of the division.
  const double i0 = std::ceil(lo / step - 1e-9), i1 = std::floor(hi / step + 1e-9);
  // Checked while still double, so the later cast to int cannot overflow.
  if (!std::isfinite(i0) || !std::isfinite(i1) || i1 - i0 + 1 > kMaxLines) return false;
  // Beyond 2^52 neighbouring multiples are no longer apart in a double.
  if (std::fabs(i0) > 4.0e15 || std::fabs(i1) > 4.0e15) return false;
  out.every = every;
  out.step = step;
  // Lines are multiples of step: -12 to 12 with step 5 starts at -10 and counts 5.
  out.first = i0 * step;
  out.count = i1 >= i0 ? (int)(i1 - i0 + 1) : 0;
  return out.count > 0;
}

double SnapToGrid(double value, double spacing) {
  if (!(spacing > 0) || !std::isfinite(spacing) || !std::isfinite(value)) return value;
  // Halves round away from zero.
  const double n = std::round(value / spacing);
  if (std::fabs(n) > 4.0e15) return value;
  return n * spacing;
}

void AddFitMargins(double& maxY, double& maxZ, double& minY, double& minZ) {
  maxY += std::fabs(0.1 * (maxY - minY));
  maxZ += std::fabs(0.1 * (maxZ - minZ));
  // Uses the maximum already raised above, so order matters: 0 to 100 becomes -11 to 110.
  minY -= std::fabs(0.1 * (maxY - minY));
  minZ -= std::fabs(0.1 * (maxZ - minZ));
}

#include "shell/viewgeometry.h"

#include <algorithm>
#include <cmath>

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

void C2DProjection::ZoomAt(double x, double y, double factor) {
  if (!(factor > 0) || !std::isfinite(factor)) return;
  double mY, mZ;
  WindowToModel(x, y, mY, mZ);
  halfExtent /= factor;
  // The model point under (x, y) stays there.
  double nx, ny;
  ModelToWindow(mY, mZ, nx, ny);
  const double s = Scale();
  centreY += (nx - x) / s;
  centreZ -= (ny - y) / s;
}

void C2DProjection::Fit(double maxY, double maxZ, double minY, double minZ) {
  const double dy = maxY - minY, dz = maxZ - minZ;
  if (!(dy >= 0) || !(dz >= 0) || !std::isfinite(dy) || !std::isfinite(dz)) return;
  centreY = 0.5 * (maxY + minY);
  centreZ = 0.5 * (maxZ + minZ);
  // Half the visible extent of the shorter side so that both extents fit.
  const double aspectY = (double)std::min(width, height) / width;
  const double aspectZ = (double)std::min(width, height) / height;
  const double need = 0.55 * std::max(dy * aspectY, dz * aspectZ);
  if (need > 0) halfExtent = need;
}

// The plain geometry of the drawing tools.
#include "views/tools/geometry.h"

#include <cmath>
#include <numbers>

// Plain calculations for the drawing tools, with no shared state. OrthoSnap and
// AlignRectangleCorners change their arguments in place, while the others return a result.
// OrthoSnap snaps to an axis when one step is at least 2.5 times the other, and otherwise makes
// both steps equal: seen from (0, 0), (10, 3) becomes (10, 0) and (10, 6) becomes (10, 10).
void OrthoSnap(double y0, double z0, bool bRectangle, double& y, double& z) {
  constexpr double kRatio = 2.5;
  const double dY = y - y0, dZ = z - z0;
  if (!bRectangle && (std::fabs(dY) >= kRatio * std::fabs(dZ) || std::fabs(dZ) >= kRatio * std::fabs(dY))) {
    if (std::fabs(dY) >= std::fabs(dZ))
      z = z0;
    else
      y = y0;
  } else {
    z = dZ >= 0.0 ? z0 + std::fabs(dY) : z0 - std::fabs(dY);
  }
}

CToolPoint FootOfPerpendicular(CToolPoint a, CToolPoint b, CToolPoint p) {
  // t = (p - a).(b - a) / |b - a|^2; foot = a + t (b - a)
  const double dy = b.y - a.y, dz = b.z - a.z;
  const double len2 = dy * dy + dz * dz;
  if (len2 <= 0.0) return a;
  // t is not limited to 0..1, so a point beyond an end gives a foot on the extended line.
  const double t = ((p.y - a.y) * dy + (p.z - a.z) * dz) / len2;
  return {a.y + t * dy, a.z + t * dz};
}

std::array<CToolPoint, 4> RectangleCorners(CToolPoint first, CToolPoint opposite) {
  return {first, CToolPoint{first.y, opposite.z}, opposite, CToolPoint{opposite.y, first.z}};
}

// Only new corners move, and only towards existing neighbours. If corner 1 exists at y = 0.1, a
// new corner 2 at y = 0 gets y = 0.1.
void AlignRectangleCorners(std::array<CToolPoint, 4>& c, const std::array<bool, 4>& isNew) {
  // Corner i's vertical neighbour (same Y') and horizontal neighbour (same Z'):
  // 1: 2 and 4, 2: 1 and 3, 3: 4 and 2, 4: 3 and 1.
  constexpr int kVertical[4] = {1, 0, 3, 2};
  constexpr int kHorizontal[4] = {3, 2, 1, 0};
  for (int i = 0; i < 4; ++i) {
    if (!isNew[i]) continue;
    if (!isNew[kVertical[i]]) c[i].y = c[kVertical[i]].y;
    if (!isNew[kHorizontal[i]]) c[i].z = c[kHorizontal[i]].z;
  }
}

std::vector<CToolPoint> CirclePoints(CToolPoint centre, CToolPoint start, int n) {
  std::vector<CToolPoint> points;
  if (n < 1) return points;
  points.reserve((size_t)n);
  const double radius = std::hypot(start.y - centre.y, start.z - centre.z);
  const double startAngle = std::atan2(start.z - centre.z, start.y - centre.y);
  // Stored as given, so the first point carries no rounding from the angle.
  points.push_back(start);
  // Point i at the angle startAngle + 2 pi i / n.
  for (int i = 1; i < n; ++i) {
    const double angle = startAngle + 2.0 * std::numbers::pi * i / n;
    points.push_back({centre.y + radius * std::cos(angle), centre.z + radius * std::sin(angle)});
  }
  return points;
}

CToolPoint PointAtRadius(CToolPoint centre, CToolPoint start, double radius) {
  const double dy = start.y - centre.y, dz = start.z - centre.z;
  const double r = std::hypot(dy, dz);
  // A start on the centre gives no direction, so it is returned unchanged.
  if (!(r > 0.0)) return start;
  return {centre.y + dy * radius / r, centre.z + dz * radius / r};
}

std::vector<double> TaperThicknesses(double t1, double t2, unsigned n) {
  std::vector<double> t;
  if (n == 0) return t;
  t.reserve(n);
  // Each step takes the thickness at its middle: 10 to 20 in two steps gives 12.5 and 17.5.
  for (unsigned i = 1; i <= n; ++i) t.push_back(t1 + (t2 - t1) * (i - 0.5) / n);
  return t;
}

// The limit applies to squares, so it means a side ratio of 200: 1 by 201 is too slender, 1 by 199
// is not.
bool RectangleTooSlender(double dx, double dy) {
  constexpr double kAspect = 2.5e-5;
  return dy * dy * kAspect > dx * dx || dx * dx * kAspect > dy * dy;
}

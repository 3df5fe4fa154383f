#pragma once
// The plain geometry of the drawing tools, in section-plane coordinates (Y', Z' in mm).
#include <array>

#include "views/export.h"

struct CToolPoint {
  double y = 0.0;
  double z = 0.0;
};

// Snaps (y, z) about the reference point (y0, z0): within about 21.8 degrees of an axis
// (|dY| >= 2.5 |dZ| or |dZ| >= 2.5 |dY|) onto the nearer axis line through the reference,
// otherwise (and always for a rectangle) onto the 45-degree line: Y' kept, Z' = Z0 +- |dY|.
TVLVIEWS_API void OrthoSnap(double y0, double z0, bool bRectangle, double& y, double& z);

// The foot of the perpendicular from p onto the line through a and b (a itself when a and b
// coincide).
TVLVIEWS_API CToolPoint FootOfPerpendicular(CToolPoint a, CToolPoint b, CToolPoint p);

// The four corners of an axis-parallel rectangle from its first corner and the opposite one,
// in drawing order: first, (first Y', opposite Z'), opposite, (opposite Y', first Z').
TVLVIEWS_API std::array<CToolPoint, 4> RectangleCorners(CToolPoint first, CToolPoint opposite);

// Lines new corners up with the corners that are not new: a new corner takes its Y' from its
// neighbour on the vertical side and its Z' from its neighbour on the horizontal side, each
// only when that neighbour is not new; corners 1 to 4 in turn (each already moved one counts).
TVLVIEWS_API void AlignRectangleCorners(std::array<CToolPoint, 4>& corners, const std::array<bool, 4>& isNew);

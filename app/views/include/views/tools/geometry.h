#pragma once
// The plain geometry of the drawing tools, in section-plane coordinates (Y', Z' in mm).
#include <array>
#include <vector>

struct CToolPoint {
  double y = 0.0;
  double z = 0.0;
};

// Snaps (y, z) about the reference point (y0, z0): within about 21.8 degrees of an axis
// (|dY| >= 2.5 |dZ| or |dZ| >= 2.5 |dY|) onto the nearer axis line through the reference,
// otherwise (and always for a rectangle) onto the 45-degree line: Y' kept, Z' = Z0 +- |dY|.
void OrthoSnap(double y0, double z0, bool bRectangle, double& y, double& z);

// The foot of the perpendicular from p onto the line through a and b (a itself when a and b
// coincide).
CToolPoint FootOfPerpendicular(CToolPoint a, CToolPoint b, CToolPoint p);

// The four corners of an axis-parallel rectangle from its first corner and the opposite one,
// in drawing order: first, (first Y', opposite Z'), opposite, (opposite Y', first Z').
std::array<CToolPoint, 4> RectangleCorners(CToolPoint first, CToolPoint opposite);

// Lines new corners up with the corners that are not new: a new corner takes its Y' from its
// neighbour on the vertical side and its Z' from its neighbour on the horizontal side, each
// only when that neighbour is not new; corners 1 to 4 in turn (each already moved one counts).
void AlignRectangleCorners(std::array<CToolPoint, 4>& corners, const std::array<bool, 4>& isNew);

// The n points of a circle about centre through start, anticlockwise and equally spaced,
// start first (n < 1 gives none).
std::vector<CToolPoint> CirclePoints(CToolPoint centre, CToolPoint start, int n);

// start moved along the ray from centre to the distance radius (start itself when it lies on
// the centre).
CToolPoint PointAtRadius(CToolPoint centre, CToolPoint start, double radius);

// The thicknesses of n pieces of equal length along a wall that runs from t1 to t2: piece i
// (1 .. n) takes the value at its middle, t1 + (t2 - t1)(i - 1/2)/n; one piece the mean.
std::vector<double> TaperThicknesses(double t1, double t2, unsigned n);

// True when a rectangle of the side lengths dy and dx is too slender to draw: one side shorter
// than 0.005 of the other (dy^2 * 2.5e-5 > dx^2 or dx^2 * 2.5e-5 > dy^2).
bool RectangleTooSlender(double dx, double dy);

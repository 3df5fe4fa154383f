#pragma once
// Contour bands of a result surface: the height range of a stress kind (minimum m to
// maximum M times the stress scale s) is cut into 2n - 1 slices of equal width
// w = (M - m) s / (2n - 1); the 1st, 3rd, ... and last are drawn, band k from m s + 2 k w to
// m s + (2 k + 1) w, so the first starts at the minimum and the last ends at the maximum.
#include <utility>
#include <vector>

#include "profilelib/export.h"

class CCrSectComp;

// The n bands {lower, upper}; none for n = 0 or a range that is not finite.
PROFILELIB_API std::vector<std::pair<double, double>> ContourBands(double dMax, double dMin, double scale, unsigned n);
// Draws the compound's results once per band between clip planes 0 (keeps z <= upper) and 1
// (keeps z >= lower), with DrawResGL(kind, flags); both planes are disabled afterwards. The
// range is the compound's GetMaxMinStress of kind (0 and 0 without results) and its stress scale.
PROFILELIB_API void DrawContourBandsGL(CCrSectComp& comp, int kind, unsigned flags, unsigned n);

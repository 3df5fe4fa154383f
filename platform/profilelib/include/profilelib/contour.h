#pragma once
// Contour bands of a result surface: the height range of a stress kind (minimum m to
// maximum M times the stress scale s) is cut into 2n - 1 slices of equal width
// w = (M - m) s / (2n - 1); the 1st, 3rd, ... and last are drawn, band k from m s + 2 k w to
// m s + (2 k + 1) w, so the first starts at the minimum and the last ends at the maximum.
#include <vector>

#include "profilelib/export.h"

class CCrSectComp;
struct CResultScales;

// One contour band: the slice lower <= height <= upper of the stress surface (heights are
// stresses times the stress scale).
struct CContourBand {
  double lower = 0.0;
  double upper = 0.0;
};

// The most bands drawn: past the 256 steps of the colour ramp more bands show nothing more,
// and every band is one pass over the whole mesh.
constexpr unsigned kMaxContourBands = 256;

// The bands of a contour plot of n bands (at most kMaxContourBands); none for n = 0 or a
// range or scale that is not finite.
PROFILELIB_API std::vector<CContourBand> ContourBands(double dMax, double dMin, double scale, unsigned n);
// Draws the compound's results once per band between clip planes 0 (keeps z <= upper) and 1
// (keeps z >= lower), with DrawResGL(kind, flags, scales); both planes are disabled afterwards.
PROFILELIB_API void DrawContourBandsGL(CCrSectComp& comp, int kind, unsigned flags, const CResultScales& scales,
                                       const std::vector<CContourBand>& bands);

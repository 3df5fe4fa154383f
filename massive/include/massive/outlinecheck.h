#pragma once
// The outline check of massive areas: what the drawing tools refuse, an area read from a file,
// pasted from the clipboard or handed to the calculation is refused too. A set of outlines
// (rings) passes when
//   - every ring has at least three points, passes no point twice and encloses an area;
//   - no edge crosses or touches another edge of its own ring away from their common node, and
//     no two rings cross (rings may touch: share nodes or run along a common piece of edge);
//   - every inner ring lies inside its outer ring;
//   - no two rings of the same outer ring (or two top-level rings) overlap.
// The work is near-linear in the number of edges for outlines whose edges are of like length
// (a grid of cells holds the edges); a set whose check would take more than kMaxOutlineTests
// edge pairs is refused as too complex before it is used.
#include <vector>

#include "massive/export.h"
#include "mfc/mfc.h"

class CSectArea;
class CTvlMassive;

namespace tvlmass {

struct OutlinePoint {
  double y = 0.0, z = 0.0;
};

// One outline: its points in order (the last joins the first) and the index of the ring it lies
// in (-1: a top-level outline).
struct OutlineRing {
  std::vector<OutlinePoint> points;
  int outer = -1;
};

// The first fault found: the reason (empty when the rings pass) and the ring it concerns.
struct OutlineFault {
  CString why;
  int ring = -1;
  explicit operator bool() const { return !why.IsEmpty(); }
};

MASSIVE_API OutlineFault CheckOutlines(const std::vector<OutlineRing>& rings);

// The rings of the area and its inner sections (depth-first), appended to rings.
MASSIVE_API void AppendRings(const CSectArea& area, int outer, std::vector<OutlineRing>& rings);
// The area with its inner sections; the whole model (every top-level area and what it holds).
MASSIVE_API OutlineFault CheckArea(const CSectArea& area);
MASSIVE_API OutlineFault CheckModel(const CTvlMassive& model);

// Most edge pairs that one check compares.
constexpr long long kMaxOutlineTests = 200000000LL;

}  // namespace tvlmass

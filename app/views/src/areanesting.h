#pragma once
// Where a new massive area goes among the areas of a model, by its outline alone: the area
// whose outline holds it (a point on a boundary is on it, not inside), the areas its outline
// holds, and an area whose inside it shares without one holding the other. The outlines are
// simple polygons that cross nowhere (the drawing tools refuse crossings), so an outline holds
// another when no piece of the other's outline lies outside it.
#include <vector>

#include "views/tools/geometry.h"

class CSectArea;
class CTvlMSect;

using TvlRing = std::vector<CToolPoint>;

// The outline of the area, in its node order.
TvlRing RingOf(const CSectArea* pArea);

// True when the point lies strictly inside the ring (a point on the ring is not inside).
bool RingHoldsPoint(const TvlRing& ring, CToolPoint p);

// True when no piece of inner's outline lies outside outer (inner lies inside outer, or
// shares pieces of its outline).
bool RingWithin(const TvlRing& inner, const TvlRing& outer);

// True when some piece of a's outline lies strictly inside b.
bool RingEnters(const TvlRing& a, const TvlRing& b);

// The smallest of the areas whose outline holds the ring, and whose outline differs from it;
// null when none (the ring belongs to the top level).
CTvlMSect* HoldingArea(const std::vector<CTvlMSect*>& areas, const TvlRing& ring);

// The first area whose inside the ring's inside shares although neither outline holds the
// other, or whose outline is the ring's; null when none.
CTvlMSect* OverlappedArea(const std::vector<CTvlMSect*>& areas, const TvlRing& ring);

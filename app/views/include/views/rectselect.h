#pragma once
// Selection by the mouse beyond a left click: the objects inside a dragged rectangle, and the
// right button's pick in pointer mode. Free functions over a modelling view's public state
// (its compound and its interface handler); they draw nothing.
#include "views/tarvelview.h"

// Selects the objects of the kinds (1 sections, 2 nodes, 4 edges) that lie inside the
// rectangle: sections with every node inside, nodes inside, edges with both ends inside (on
// the border counts as inside). Without bAdd the selection is cleared first. The number of
// objects added.
TVLVIEWS_API int TvlSelectInRect(CTarvelView& view, double minY, double minZ, double maxY, double maxZ,
                                 unsigned kinds, bool bAdd);

// The object at a model point among the kinds, tried in the order nodes, edges, sections:
// the nearest node within tolerance (mm), else the nearest edge within tolerance, else the
// section of that edge or the innermost area that holds the point. kind gets 2, 4 or 1 (0 when
// nothing is there).
TVLVIEWS_API CObject* TvlPickAt(const CTarvelView& view, double y, double z, unsigned kinds, double tolerance,
                                int& kind);

// The right button in pointer mode (flag bits of the framework): with Shift the object of the
// existing selection's kind (nodes, else edges, else sections, else the filter's kinds) is
// added; without, an object of the filter's kinds replaces the selection. Nothing found
// changes nothing. True when something was selected.
TVLVIEWS_API bool TvlRightButtonPick(CTarvelView& view, UINT nFlags, double y, double z, double tolerance);

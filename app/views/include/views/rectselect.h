#pragma once
// Selection by a dragged rectangle: a free function over a modelling view's public state (its
// compound and its interface handler); it draws nothing.
#include "views/tarvelview.h"

// Selects the objects of the kinds (1 sections, 2 nodes, 4 edges) that lie inside the
// rectangle: sections with every node inside, nodes inside, edges with both ends inside (on
// the border counts as inside). Without bAdd the selection is cleared first. The number of
// objects added.
int TvlSelectInRect(CTarvelView& view, double minY, double minZ, double maxY, double maxZ, unsigned kinds, bool bAdd);

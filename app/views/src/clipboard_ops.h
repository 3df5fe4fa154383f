#pragma once
// The clipboard of a modelling view class: section copies, the materials they use and the three
// edit points. Both view classes keep one of their own in static members and work on it here.
#include "mfc/mfc.h"
#include "netgeom/netgeom.h"

namespace tvlviews {

// The list, made when missing.
CObList* EnsureList(CObList*& list);
// Deletes every object of the list and the list. Deleting section copies gives no identifier
// back: the three identifier counters stay as they were before the copies went (keepCounters).
void DeleteList(CObList*& list, bool keepCounters);
// Deletes the three edit points.
void FreeEditPoints(CSNode* (&points)[3]);
// Stores point as edit point index (0 to 2), deleting the one it replaces.
void SetEditPoint(CSNode* (&points)[3], int index, CSNode* point);
CSNode* GetEditPoint(CSNode* const (&points)[3], int index);

}  // namespace tvlviews

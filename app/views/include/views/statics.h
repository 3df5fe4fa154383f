#pragma once
// The process-wide statics of the views: the last tool started, the selection filter, the fillet
// option of each view kind and the clipboards of both view classes (with their reference
// points). The views read them through CTarvelView's accessors; the rest of the program and the
// tests set them only here.
#include "mfc/mfc.h"

struct TvlViewsStatics {
  UINT uiLastGeomTool;
  UINT uiSelectFilter;
  int nMassiveFilletOption;
  int nThinFilletOption;
};

// The settings as they stand (the clipboards are not part of a saved state).
TvlViewsStatics TvlViewsSaveStatics();
void TvlViewsRestoreStatics(const TvlViewsStatics& s);
// Start-up values; both clipboards and their reference points are freed (the main frame does this
// when it closes).
void TvlViewsResetStatics();

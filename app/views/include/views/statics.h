#pragma once
// The process-wide statics of the views: the last tool started, the selection filter and the
// clipboards of both view classes (with their reference points).
#include "mfc/mfc.h"
#include "views/export.h"

struct TVLVIEWS_API TvlViewsStatics {
  UINT uiLastGeomTool;
  UINT uiSelectFilter;
};

// The two settings as they stand (the clipboards are not part of a saved state).
TVLVIEWS_API TvlViewsStatics TvlViewsSaveStatics();
TVLVIEWS_API void TvlViewsRestoreStatics(const TvlViewsStatics& s);
// Start-up values; both clipboards and their reference points are freed (the main frame does this
// when it closes).
TVLVIEWS_API void TvlViewsResetStatics();

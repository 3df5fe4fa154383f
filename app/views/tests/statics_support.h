#pragma once
// The views' process-wide statics set the way the program sets them: through their restore.
#include "views/statics.h"
#include "views/tarvelview.h"

namespace viewtest {

// The last tool started, as "Repeat" reads it.
inline void SetLastGeomTool(UINT nTool) {
  TvlViewsStatics s = TvlViewsSaveStatics();
  s.uiLastGeomTool = nTool;
  TvlViewsRestoreStatics(s);
}

// The kinds that the pointer picks.
inline void SetSelectFilter(UINT kinds) {
  TvlViewsStatics s = TvlViewsSaveStatics();
  s.uiSelectFilter = kinds;
  TvlViewsRestoreStatics(s);
}

// The last tool none and every kind picked (the start-up values; the clipboards stay).
inline void ResetToolStatics() {
  SetLastGeomTool(kToolNone);
  SetSelectFilter(kSelAll);
}

}  // namespace viewtest

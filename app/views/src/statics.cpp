// The process-wide statics of the views.
#include "views/statics.h"

#include "views/mmodelview.h"
#include "views/thmodelview.h"

TvlViewsStatics TvlViewsSaveStatics() { return {CTarvelView::m_uiLastGeomTool, CTarvelView::m_uiSelectFilter}; }

void TvlViewsRestoreStatics(const TvlViewsStatics& s) {
  CTarvelView::m_uiLastGeomTool = s.uiLastGeomTool;
  CTarvelView::m_uiSelectFilter = s.uiSelectFilter;
}

void TvlViewsResetStatics() {
  CTarvelView::m_uiLastGeomTool = kToolNone;
  CTarvelView::m_uiSelectFilter = kSelAll;
  CTarvelView::m_nMassiveFilletOption = 1;
  CTarvelView::m_nThinFilletOption = 2;
  CThModelView::FreeClipboard();
  CMModelView::FreeClipboard();
}

// The process-wide statics of the views.
#include "views/statics.h"

#include "appshell/dlgfillet.h"
#include "views/mmodelview.h"
#include "views/thmodelview.h"

// Copies four settings shared by the views into a snapshot, filled by position, so the order here
// must match TvlViewsStatics.
TvlViewsStatics TvlViewsSaveStatics() {
  return {CTarvelView::m_uiLastGeomTool, CTarvelView::m_uiSelectFilter, CTarvelView::m_nMassiveFilletOption,
          CTarvelView::m_nThinFilletOption};
}

// Writes the snapshot back field by field; the clipboards are not part of it and stay as they are.
void TvlViewsRestoreStatics(const TvlViewsStatics& s) {
  CTarvelView::m_uiLastGeomTool = s.uiLastGeomTool;
  CTarvelView::m_uiSelectFilter = s.uiSelectFilter;
  CTarvelView::m_nMassiveFilletOption = s.nMassiveFilletOption;
  CTarvelView::m_nThinFilletOption = s.nThinFilletOption;
}

void TvlViewsResetStatics() {
  CTarvelView::m_uiLastGeomTool = kToolNone;
  CTarvelView::m_uiSelectFilter = kSelAll;
  CTarvelView::m_nMassiveFilletOption = 1;
  CTarvelView::m_nThinFilletOption = APSDlgFillet::kOptionActiveWidth;
  // Frees both clipboards too, which a later TvlViewsRestoreStatics cannot bring back.
  CThModelView::FreeClipboard();
  CMModelView::FreeClipboard();
}

// The thin-walled result view's logic.
#include "views/thwresultview.h"

#include "doc/thtvldoc.h"
#include "thinwall/tvlthinwalled.h"

CThWResultView::CThWResultView(CThTvlDoc* pDoc, IThWResultHost* pHost)
    : m_pDoc(pDoc), m_pHost(pHost ? pHost : &m_noHost) {}

CTvlThinWalled* CThWResultView::GetThinWalled() const { return m_pDoc ? m_pDoc->GetThinWalled() : nullptr; }

bool CThWResultView::MouseMove(bool bLeftButton, ULONG pickedId) {
  if (bLeftButton || !m_pHost->IsPointerMode() || !m_pDoc) return false;
  m_picks.Revalidate(*m_pDoc);
  return m_picks.Hover(ThWSegmentOfId(*m_pDoc, pickedId));
}

bool CThWResultView::LButtonDown() {
  Picks();
  return m_picks.PickHovered();
}

CObList* CThWResultView::GetPickList() { return Picks().GetPickList(); }

const CThWSegmentPicks& CThWResultView::Picks() {
  if (m_pDoc) m_picks.Revalidate(*m_pDoc);
  return m_picks;
}

bool CThWResultView::RButtonDown() {
  if (m_pHost->IsPointerMode()) m_picks.RemoveLastPick();
  m_pHost->Invalidate(true);
  return true;
}

void CThWResultView::RButtonDblClk() {
  m_picks.Clear();
  m_pHost->Invalidate(true);
}

void CThWResultView::RemoveSelected(CObject* pObject) { m_picks.RemoveSelected(pObject); }

void CThWResultView::StepStressPoints(bool bFiner) {
  CTvlThinWalled* comp = GetThinWalled();
  if (!comp || !CanStepStressPoints(*m_pDoc, bFiner)) return;
  if (!::StepStressPoints(*comp, bFiner)) return;
  m_pHost->InvalidateList();
  m_pHost->Invalidate(true);
}

void CThWResultView::OnFiner() { StepStressPoints(true); }
void CThWResultView::OnCoarser() { StepStressPoints(false); }
bool CThWResultView::CanFiner() const { return m_pDoc && CanStepStressPoints(*m_pDoc, true); }
bool CThWResultView::CanCoarser() const { return m_pDoc && CanStepStressPoints(*m_pDoc, false); }

void CThWResultView::OnTwoDimensional() {
  m_uiMode ^= kThWModeFlat;
  m_pHost->SetLighting(!IsFlat());
  m_pHost->InvalidateList();
  m_pHost->Invalidate(false);
}

int CThWResultView::TwoDimensionalCheck() const {
  if (IsFlat()) return 1;
  return m_pDoc && m_pDoc->m_nCalcState != 0 ? 0 : 2;
}

void CThWResultView::OnInitialUpdate() {
  if (IsFlat()) m_pHost->SetLighting(false);
}

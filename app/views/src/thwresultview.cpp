// The thin-walled result view's logic.
#include "views/thwresultview.h"

#include "doc/thtvldoc.h"
#include "thinwall/tvlthinwalled.h"

// Handles the mouse and the commands of the thin-walled result view. Moving the mouse changes the
// hovered segment, the left button picks it and the right button takes back the last pick. The
// picks hold plain pointers, so they are checked against the document before they are extended or
// handed out. The document and the hosts may be null and are tested before use.
CThWResultView::CThWResultView(CThTvlDoc* pDoc, IResViewHost* pHost, IThWResultHost* pThinHost)
    : CTvlResView(pDoc, pHost), m_pThinDoc(pDoc), m_pThinHost(pThinHost) {
  m_bPerspective = false;
  m_uiStyle = kThWModeInitial;
}

CThWResultView::~CThWResultView() = default;

CTvlThinWalled* CThWResultView::GetThinWalled() const { return m_pThinDoc ? m_pThinDoc->GetThinWalled() : nullptr; }

void CThWResultView::DrawResults() {
  CTvlThinWalled* comp = GetThinWalled();
  if (!comp || m_bPerspective) return;
  if (m_uiStyle & (kResColorPlot | kResWireframe)) comp->DrawResGL(GetStressKind(), m_uiStyle, Scales());
  // Drawn in every style, after the diagrams if there are any.
  comp->DrawResGL(GetStressKind(), m_uiStyle | kThWModeCentreLines, Scales());
}

bool CThWResultView::MouseMove(bool bLeftButton, ULONG pickedId) {
  if (bLeftButton || !m_pThinDoc) return false;
  if (m_pThinHost && !m_pThinHost->IsPointerMode()) return false;
  // Must come before Hover, which compares pointers: a new segment at the address of a deleted one
  // would otherwise pass for the one already hovered.
  m_picks.Revalidate(*m_pThinDoc);
  return m_picks.Hover(ThWSegmentOfId(*m_pThinDoc, pickedId));
}

bool CThWResultView::LButtonDown() {
  // Called for its effect: it drops stale pointers before the hovered segment is added.
  Picks();
  return m_picks.PickHovered();
}

void CThWResultView::RButtonDown() {
  if (!m_pThinHost || m_pThinHost->IsPointerMode()) m_picks.RemoveLastPick();
  if (m_pHost) m_pHost->Redraw(true);
}

void CThWResultView::RButtonDblClk() {
  m_picks.Clear();
  if (m_pHost) m_pHost->Redraw(true);
}

void CThWResultView::RemoveSelected(CObject* pObject) { m_picks.RemoveSelected(pObject); }

CObList* CThWResultView::GetPickList() { return Picks().GetPickList(); }

const CThWSegmentPicks& CThWResultView::Picks() {
  if (m_pThinDoc) m_picks.Revalidate(*m_pThinDoc);
  return m_picks;
}

void CThWResultView::StepStressPoints(bool bFiner) {
  CTvlThinWalled* comp = GetThinWalled();
  if (!comp || !CanStepStressPoints(*m_pThinDoc, bFiner)) return;
  // The qualifier is needed because the member of the same name hides the free function.
  if (!::StepStressPoints(*comp, bFiner)) return;
  if (m_pHost) {
    m_pHost->InvalidateList();
    m_pHost->Redraw(true);
  }
}

void CThWResultView::OnFiner() { StepStressPoints(true); }
void CThWResultView::OnCoarser() { StepStressPoints(false); }
bool CThWResultView::CanFiner() const { return m_pThinDoc && CanStepStressPoints(*m_pThinDoc, true); }
bool CThWResultView::CanCoarser() const { return m_pThinDoc && CanStepStressPoints(*m_pThinDoc, false); }

void CThWResultView::OnTwoDimensional() {
  m_uiStyle ^= kResTwoDimensional;
  if (m_pThinHost) m_pThinHost->SetLighting(!IsFlat());
  // The flat diagrams are seen straight on.
  if (m_pThinHost && IsFlat()) m_pThinHost->LookAtSectionPlane();
  if (m_pHost) {
    m_pHost->InvalidateList();
    m_pHost->Redraw(false);
  }
}

void CThWResultView::OnInitialUpdate() {
  // Brings the host into line with a flat starting style, as OnTwoDimensional does after each
  // switch.
  if (IsFlat() && m_pThinHost) m_pThinHost->SetLighting(false);
}

// The thin-walled result view's picks, stress points and appendix leaders.
#include "views/thwresults.h"

#include <algorithm>
#include <cmath>

#include "doc/tarveldoc.h"
#include "netgeom/snode.h"
#include "profilelib/crsectcomp.h"
#include "thinwall/stressforces.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"
#include "views/resview.h"

// ---- hovered segment and pick list ----

CThWSegmentPicks::~CThWSegmentPicks() { delete m_pPickList; }

// Returns true only when the hovered segment changes. A null segment does not clear the hover: the
// last segment stays ready for PickHovered. The id is stored beside the pointer because Revalidate
// needs it to check the pointer without reading it.
bool CThWSegmentPicks::Hover(CThWSeg* pSeg) {
  if (!pSeg || pSeg == m_pHoverSeg) return false;
  m_pHoverSeg = pSeg;
  m_hoverId = pSeg->GetID();
  return true;
}

// The list and m_ids run in parallel: entry i of the list has its id in m_ids[i], so each change
// must touch both. A segment already in the list is refused, which keeps entries unique.
bool CThWSegmentPicks::PickHovered() {
  if (!m_pHoverSeg) return false;
  if (m_pPickList && m_pPickList->Find(m_pHoverSeg)) return false;
  if (!m_pPickList) m_pPickList = new CObList;
  m_pPickList->AddTail(m_pHoverSeg);
  m_ids.push_back(m_hoverId);
  return true;
}

// No picks is represented by a null list, not an empty one. RemoveLastPick relies on this when it
// takes the tail without testing for an empty list.
void CThWSegmentPicks::DeleteListWhenEmpty() {
  if (m_pPickList && m_pPickList->IsEmpty()) {
    delete m_pPickList;
    m_pPickList = nullptr;
    m_ids.clear();
  }
}

// The hover is cleared even when there is no pick to remove and the result is false.
bool CThWSegmentPicks::RemoveLastPick() {
  m_pHoverSeg = nullptr;
  m_hoverId = 0;
  if (!m_pPickList) return false;
  m_pPickList->RemoveTail();
  m_ids.pop_back();
  DeleteListWhenEmpty();
  return true;
}

void CThWSegmentPicks::Clear() {
  delete m_pPickList;
  m_pPickList = nullptr;
  m_ids.clear();
  m_pHoverSeg = nullptr;
  m_hoverId = 0;
}

// A null object means that everything is dropped, the hover included.
void CThWSegmentPicks::RemoveSelected(CObject* pObject) {
  if (!pObject) {
    Clear();
    return;
  }
  if (pObject == m_pHoverSeg) {
    m_pHoverSeg = nullptr;
    m_hoverId = 0;
  }
  if (!m_pPickList) return;
  size_t i = 0;
  for (POSITION pos = m_pPickList->GetHeadPosition(); pos; ++i) {
    // GetNext moves pos on, so the position of the current entry is kept for RemoveAt.
    POSITION at = pos;
    if (m_pPickList->GetNext(pos) == pObject) {
      m_pPickList->RemoveAt(at);
      m_ids.erase(m_ids.begin() + (std::ptrdiff_t)i);
      // One match is enough, since PickHovered lets no segment in twice.
      break;
    }
  }
  DeleteListWhenEmpty();
}

void CThWSegmentPicks::Revalidate(CTarvelDoc& doc) {
  // Only pointers that the document gives back now are compared; a stored one is never read.
  if (m_pHoverSeg && ThWSegmentOfId(doc, m_hoverId) != m_pHoverSeg) {
    m_pHoverSeg = nullptr;
    m_hoverId = 0;
  }
  if (!m_pPickList) return;
  size_t i = 0;
  for (POSITION pos = m_pPickList->GetHeadPosition(); pos;) {
    POSITION at = pos;
    CObject* stored = m_pPickList->GetNext(pos);
    if (ThWSegmentOfId(doc, m_ids[i]) == stored) {
      // The index advances only past a kept entry. If the second of three is dropped at i = 1, the
      // third id slides to index 1 and is compared next.
      ++i;
      continue;
    }
    m_pPickList->RemoveAt(at);
    m_ids.erase(m_ids.begin() + (std::ptrdiff_t)i);
  }
  DeleteListWhenEmpty();
}

// Gives null for an id outside the segment range or one whose object is not a CThWSeg. The id 0
// that the picks store for no hover falls out here too.
CThWSeg* ThWSegmentOfId(CTarvelDoc& doc, ULONG id) {
  // Segments count from 100000001, sections from 4000000001.
  if (id <= 100000000UL || id > 4000000000UL) return nullptr;
  return dynamic_cast<CThWSeg*>(doc.GetObject(id, 0));
}

// ---- stress points ----

namespace {

CThWSeg* FirstSegment(CTvlThinWalled& comp) { return dynamic_cast<CThWSeg*>(comp.GetEdge(0)); }

bool HasResults(const CTarvelDoc& doc) {
  auto* comp = dynamic_cast<CTvlThinWalled*>(doc.GetCrSectComp());
  return comp && (doc.m_nCalcState == 1 || doc.m_nCalcState == 2) && !comp->IsParamReset();
}

}  // namespace

// The larger magnitude of the two extremes: 120 and -200 give 200. The result is 0.0 when there
// are no stresses, so test it before dividing by it.
double ThWKindScale(CTvlThinWalled& comp, int kind) {
  double dMax = 0.0, dMin = 0.0;
  if (!comp.GetMaxMinStress(kind, dMax, dMin)) return 0.0;
  return std::max(std::fabs(dMax), std::fabs(dMin));
}

bool StepStressPoints(CTvlThinWalled& comp, bool bFiner) {
  // The stresses are recomputed from the solver's blocks: without results there are none.
  if (comp.IsParamReset()) return false;
  CThWSeg* first = FirstSegment(comp);
  if (!first) return false;
  const int n = first->GetNStressP();
  if (!bFiner && n <= 3) return false;
  // spacing = L / divisor gives the first segment floor(divisor + 1.5) = n + 1 (Finer, divisor
  // n) or n - 1 (Coarser, divisor n - 2) points; the others follow at the same spacing.
  const double divisor = std::max(2.0, bFiner ? (double)n : (double)(n - 2));
  const double length = first->GetLength();
  // Written as a negated comparison so that a NaN length is refused too.
  if (!(length > 0.0) || !std::isfinite(length)) return false;
  // For a length of 100 and 5 points, Finer gives a spacing of 20 and floor(6.5) = 6 points, and
  // Coarser gives 100 / 3 and floor(4.5) = 4. The spacing must be set before PostCalc recomputes
  // the stresses.
  comp.SetStressP(length / divisor);
  comp.PostCalc();
  return true;
}

// Finer is offered without a look at the first segment, so StepStressPoints can still return false
// afterwards.
bool CanStepStressPoints(const CTarvelDoc& doc, bool bFiner) {
  if (!HasResults(doc)) return false;
  if (bFiner) return true;
  // The static cast relies on HasResults, which has already checked the type of the section.
  CThWSeg* first = FirstSegment(*static_cast<CTvlThinWalled*>(doc.GetCrSectComp()));
  return first && first->GetNStressP() > 3;
}

// ---- appendix leaders ----

std::vector<CThWLeader> AppendixLeaders(CObList* pPicks, CCrSectComp& comp, int kind, UINT mode, double stressScale) {
  std::vector<CThWLeader> leaders;
  if (!pPicks) return leaders;
  double forces[8];
  tvlthin::StressOrderForces(comp, forces);
  const bool diagrams = (mode & (kResColorPlot | kResWireframe)) != 0;
  unsigned number = 0;
  for (POSITION pos = pPicks->GetHeadPosition(); pos;) {
    auto* seg = dynamic_cast<CThWSeg*>(pPicks->GetNext(pos));
    // Counted before any skip, so a leader keeps the place of its segment in the pick list: if the
    // second of three picks has no results, the leaders are numbered 1 and 3.
    ++number;
    if (!seg || seg->GetSubEdgeCount() == 0) continue;
    auto* sub = dynamic_cast<CThWSeg*>(seg->GetSubEdges()->GetHead());
    if (!sub || !sub->GetNode1() || !sub->GetNode2()) continue;
    // The -1.0 in the last place marks a linear distribution unless GetResStress puts a position
    // there.
    double res[4] = {0.0, 0.0, 0.0, -1.0};
    if (!sub->GetResStress(kind, res, forces)) continue;
    const double x1 = sub->GetNode1()->x, y1 = sub->GetNode1()->y;
    const double x2 = sub->GetNode2()->x, y2 = sub->GetNode2()->y;
    double dx = 0.0, dy = 0.0;
    sub->DirVect2D(dx, dy, 1.0);
    CThWLeader l;
    l.number = number;
    double h;
    if (res[3] == -1.0) {
      // Linear distribution: the middle, at the mean of the two end values.
      l.anchor[0] = 0.5 * (x1 + x2);
      l.anchor[1] = 0.5 * (y1 + y2);
      h = 0.5 * (res[0] + res[1]) * stressScale;
    } else {
      // The value res[2] belongs to the point res[3] along the segment from its first node.
      l.anchor[0] = x1 + res[3] * dx;
      l.anchor[1] = y1 + res[3] * dy;
      h = res[2] * stressScale;
    }
    // Across the wall: the left normal of the direction.
    const double nx = -dy, ny = dx;
    l.end[0] = l.anchor[0];
    l.end[1] = l.anchor[1];
    if (!diagrams) {
      // Without diagrams the leader ends on the face of the wall, half the thickness from the
      // centre line.
      const double half = 0.5 * sub->GetHeight();
      l.end[0] += half * nx;
      l.end[1] += half * ny;
    } else if (mode & kResTwoDimensional) {
      l.end[0] += h * nx;
      l.end[1] += h * ny;
    } else {
      // In the spatial view the diagram stands out of the section plane, so the height goes into
      // the third coordinate.
      l.end[2] = h;
    }
    leaders.push_back(l);
  }
  return leaders;
}

// The massive result view's logic (views/mresultview.h).
#include "views/mresultview.h"

#include <algorithm>
#include <cmath>

#include "dimconv/slots.h"
#include "massive/tvlmassive.h"
#include "netgeom/snode.h"
#include "profilelib/crsectcomp.h"

CMResultView::CMResultView(CTarvelDoc* pDoc, IResViewHost* pHost, IMResultViewHost* pMassiveHost)
    : CTvlResView(pDoc, pHost), m_pMassiveHost(pMassiveHost) {
  m_bPerspective = false;
  m_bSolid = true;
}

CMResultView::~CMResultView() = default;

// Null when there is no compound or it is of another class, so callers must check.
CTvlMassive* CMResultView::GetMassive() const { return dynamic_cast<CTvlMassive*>(GetCompound()); }

void CMResultView::CalcModelExtents() {
  // The smallest values start at 0 and are only lowered: a model lying between 10 and 30 still
  // gets extents from 0.
  m_dMaxY = m_dMaxZ = -1.0;
  m_dMinY = m_dMinZ = 0.0;
  m_dMaxStressHeight = m_dMinStressHeight = 0.0;
  CCrSectComp* comp = GetCompound();
  if (comp && m_pHost && m_pHost->LightingFlag()) GetShownStressRange(m_dMaxStressHeight, m_dMinStressHeight);
  // The height range always holds 0.
  m_dMaxStressHeight = std::max(m_dMaxStressHeight, 0.0);
  m_dMinStressHeight = std::min(m_dMinStressHeight, 0.0);
  // The model's coordinates widen the starting extents.
  double ay = 0, az = 0, iy = 0, iz = 0;
  if (comp && comp->GetMaxMinCoord(ay, az, iy, iz)) {
    m_dMaxY = std::max(m_dMaxY, ay);
    m_dMaxZ = std::max(m_dMaxZ, az);
    m_dMinY = std::min(m_dMinY, iy);
    m_dMinZ = std::min(m_dMinZ, iz);
  }
  const double scale = Scales().stress;
  m_dMaxStressHeight *= scale;
  m_dMinStressHeight *= scale;
  // Margins of 5 %, the smallest values after the largest (from the new largest).
  m_dMaxY += std::fabs(m_dMaxY - m_dMinY) * 0.05;
  m_dMaxZ += std::fabs(m_dMaxZ - m_dMinZ) * 0.05;
  // With extents 0 to 100 the largest becomes 105 first, so the smallest becomes 0 - 105 * 0.05 =
  // -5.25.
  m_dMinY -= std::fabs(m_dMaxY - m_dMinY) * 0.05;
  m_dMinZ -= std::fabs(m_dMaxZ - m_dMinZ) * 0.05;
}

// Returns whether the view needs redrawing. A node is looked for only in pointer mode with the
// left button up.
bool CMResultView::MouseMove(double x, double y, bool bLeftHeld, bool bMoved) {
  bool redraw = bMoved;
  CTvlMassive* comp = GetMassive();
  m_bOverHover = false;
  if (comp && m_pMassiveHost && m_pMassiveHost->PointerMode() && !bLeftHeld) {
    int area = 0;
    const std::uint32_t name = m_pMassiveHost->PickResultName(x, y, kResultPickAperture);
    CSNode* node = ResultPickNode(*comp, m_index, name, area);
    if (m_picks.Hover(node, area)) redraw = true;
    // Hover ignores null, so the hovered node outlives the pointer leaving it. This flag tells
    // whether the pointer is still on it.
    m_bOverHover = node && node == m_picks.GetHoverNode();
  }
  const CSNode* hover = m_picks.GetHoverNode();
  if (hover && redraw) {
    // The node's x and y in the section plane are shown as Y' and Z', converted with the units
    // current at this moment.
    const CUnitSettings units = CUnitSettings::Current();
    StatusBarCoordText(HoverCoordText(1, hover->x, units), 1);
    StatusBarCoordText(HoverCoordText(2, hover->y, units), 2);
  } else {
    StatusBarCoordText(CString(), 1);
    StatusBarCoordText(CString(), 2);
  }
  return redraw;
}

// Toggling uses up the hovered node, so a second press without a new hover changes no pick. The
// redraw is requested either way.
void CMResultView::OnLButtonDown() {
  m_picks.TogglePickedNode();
  if (m_pHost) m_pHost->Redraw(true);
}

void CMResultView::OnRButtonDown() {
  if (m_pMassiveHost && m_pMassiveHost->PointerMode()) m_picks.DropLastPick();
  if (m_pHost) m_pHost->Redraw(true);
}

// Windows sends a plain button-down before the double click, so one step has usually been undone
// by OnRButtonDown already.
void CMResultView::OnRButtonDblClk() {
  if (m_pMassiveHost && m_pMassiveHost->PointerMode()) m_picks.DropAllPicks();
  if (m_pHost) m_pHost->Redraw(true);
}

void CMResultView::RemoveSelected(CObject* pObject) { m_picks.RemoveSelected(pObject); }

void CMResultView::OnModelChanged() {
  // The index must be cleared before the picks are looked up. Find rebuilds only when unbuilt or
  // given another compound, so a change inside the same compound would otherwise yield outdated
  // nodes.
  m_index.Clear();
  m_picks.Revalidate(GetCompound(), m_index);
}

void CMResultView::OnSolid() {
  if (m_pHost) m_pHost->InvalidateList();
  m_bSolid = !m_bSolid;
  if (m_pHost) m_pHost->Redraw(true);
}

void CMResultView::OnContourPlot() {
  m_uiStyle ^= kResContourPlot;
  if (m_pHost) {
    m_pHost->InvalidateList();
    m_pHost->Redraw(false);
  }
}

// Unlike CResView::OnTwoDimensional this leaves m_uiStyle alone and turns the view through the
// host instead.
void CMResultView::OnTwoDimensional() {
  if (m_pMassiveHost) m_pMassiveHost->Rotate(3, 720.0);
  if (m_pHost) m_pHost->Redraw(true);
}

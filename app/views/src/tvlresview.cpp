/*
 * Handles the result view's commands for axis scales, perspective, and the centre of rotation.
 * Scale changes go to the current CResultScales, then the host's display list is invalidated
 * before the redraw so that it is rebuilt with the new values. Moving the rotation centre only
 * redraws. The host may be null: state still changes, but nothing is drawn through it.
 */
#include "views/tvlresview.h"

#include "netgeom/axis.h"
#include "netgeom/snode.h"
#include "profilelib/crsectcomp.h"

CTvlResView::CTvlResView(CTarvelDoc* pDoc, IResViewHost* pHost) : CResView(pDoc, pHost) {}

CTvlResView::~CTvlResView() = default;

void CTvlResView::ScaleAxis(int axis, bool bIncrease) {
  CCrSectComp* comp = GetCompound();
  if (!comp || axis < kAxisX || axis > kAxesAll) return;
  // The second factor is 1 / 1.1, so one step up and one down return a scale to its start, apart
  // from rounding: 1.0, 1.1, 1.0.
  const double f = bIncrease ? 1.1 : 0.9090909090909091;
  CResultScales& scales = CurrentScales();
  for (int i = 0; i < 3; ++i)
    if (axis == kAxesAll || axis == i) scales.axis[i] *= f;
  if (m_pHost) {
    m_pHost->InvalidateList();
    m_pHost->Redraw(true);
  }
}

void CTvlResView::OnNormalizeAxes() {
  CCrSectComp* comp = GetCompound();
  if (!comp) return;
  for (double& f : CurrentScales().axis) f = 1.0;
  if (m_pHost) {
    m_pHost->InvalidateList();
    m_pHost->Redraw(true);
  }
}

// An index outside 0 to 2, kAxesAll included, reads as the neutral scale 1.0.
double CTvlResView::AxisScale(int axis) const { return axis >= 0 && axis < 3 ? Scales().axis[axis] : 1.0; }

void CTvlResView::OnExtrude() {
  m_bPerspective = !m_bPerspective;
  if (m_pHost) m_pHost->InvalidateList();
  OnZoomModel();
}

// Tests each link of the chain that OnLocalOrigin then follows without checks of its own.
bool CTvlResView::CanLocalOrigin() const {
  CCrSectComp* comp = GetCompound();
  return comp && comp->GetAxis() && comp->GetAxis()->GetOrigin();
}

bool CTvlResView::CanShearCenter() const {
  CCrSectComp* comp = GetCompound();
  return comp && comp->GetShearNode();
}

void CTvlResView::OnLocalOrigin() {
  if (!CanLocalOrigin()) return;
  const CSNode* o = GetCompound()->GetAxis()->GetOrigin();
  // The libraries keep y' in a node's x and z' in its y.
  if (m_pHost) {
    m_pHost->SetRotCent(o->GetX(), o->GetY());
    m_pHost->Redraw(true);
  }
}

void CTvlResView::OnShearCenter() {
  if (!CanShearCenter()) return;
  const CSNode* s = GetCompound()->GetShearNode();
  if (m_pHost) {
    m_pHost->SetRotCent(s->GetX(), s->GetY());
    m_pHost->Redraw(true);
  }
}

// The statics are updated before the redraw, so the view is drawn from current values.
void CTvlResView::OnSetFocus() {
  if (m_pDoc) m_pDoc->UpdateStatics(true);
  if (m_pHost) {
    m_pHost->InvalidateList();
    m_pHost->Redraw(true);
  }
}

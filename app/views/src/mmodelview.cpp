// The massive modelling view's logic.
#include "views/mmodelview.h"

#include "clipboard_ops.h"

#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "netgeom/netgeom.h"

CObList* CMModelView::m_pClipSections = nullptr;
CObList* CMModelView::m_pClipMaterials = nullptr;
CSNode* CMModelView::m_pEditPoints[3] = {nullptr, nullptr, nullptr};

CMModelView::CMModelView(CTarvelDoc* pDoc, IModelViewHost* pHost) : CTarvelView(pDoc, pHost) {
  m_pHandler = new CTvlSelection(nullptr);
}

CMModelView::~CMModelView() = default;

CTvlMassive* CMModelView::GetMassive() const { return DYNAMIC_DOWNCAST(CTvlMassive, GetComp()); }

void CMModelView::ForgetModel() {
  CTarvelView::ForgetModel();
  m_pBoundSect = nullptr;
}

void CMModelView::OnShowElementMesh() {
  m_uiStyle ^= kStyleElementMesh;
  m_pHost->InvalidateList();
  m_pHost->Invalidate(true);
}

void CMModelView::GetLastCoord(double& y, double& z) const {
  for (CSNode* n : {m_pEditPoints[0], m_pEditPoints[2]})
    if (n) {
      y = n->x;
      z = n->y;
      return;
    }
  y = m_dLastY;
  z = m_dLastZ;
}

bool CMModelView::OnCommand(UINT nID) {
  switch (nID) {
    case ID_SHOW_ELEMENT_MESH: OnShowElementMesh(); return true;
    // Cut, paste, move and delete of areas, and the massive tools, belong to a later step.
    case ID_EDIT_CUT_SEL: case ID_EDIT_PASTE_SEL: case ID_EDIT_MOVE_SEL: case ID_EDIT_DELETE_SEL: return false;
    default: return CTarvelView::OnCommand(nID);
  }
}

bool CMModelView::OnUpdateCommand(UINT nID, bool& bEnabled, bool& bChecked) const {
  switch (nID) {
    case ID_SHOW_ELEMENT_MESH:
      bEnabled = true;
      bChecked = ShowsElementMesh();
      return true;
    case ID_EDIT_CUT_SEL: case ID_EDIT_PASTE_SEL: case ID_EDIT_MOVE_SEL: case ID_EDIT_DELETE_SEL:
      bEnabled = false;
      bChecked = false;
      return true;
    default: return CTarvelView::OnUpdateCommand(nID, bEnabled, bChecked);
  }
}

void CMModelView::BeforeCopy() {
  if (CTvlMassive* comp = GetMassive()) comp->DeleteMesh();
  if (m_pDoc) {
    m_pDoc->m_nCalcState = 0;
    // Picks into the mesh are gone in every view.
    m_pDoc->RemoveSelected(nullptr, nullptr);
  }
}

CObList* CMModelView::NewClipboard() { return tvlviews::EnsureList(m_pClipSections); }

void CMModelView::ClearClipboard() {
  tvlviews::DeleteList(m_pClipSections, true);
  tvlviews::DeleteList(m_pClipMaterials, false);
}

void CMModelView::FreeClipboard() {
  tvlviews::FreeEditPoints(m_pEditPoints);
  tvlviews::DeleteList(m_pClipSections, false);
  tvlviews::DeleteList(m_pClipMaterials, false);
}

CObList* CMModelView::GetClipboardMaterials() { return tvlviews::EnsureList(m_pClipMaterials); }

void CMModelView::SetEditPoint(int index, CSNode* pNode) { tvlviews::SetEditPoint(m_pEditPoints, index, pNode); }

CSNode* CMModelView::GetEditPoint(int index) const { return tvlviews::GetEditPoint(m_pEditPoints, index); }

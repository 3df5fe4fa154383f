// The massive modelling view's logic.
#include "views/mmodelview.h"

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

CObList* CMModelView::NewClipboard() {
  if (!m_pClipSections) m_pClipSections = new CObList;
  return m_pClipSections;
}

void CMModelView::ClearClipboard() {
  const ULONG nodeId = CSNode::lIDnode, edgeId = CEdge::lIDedge, graphId = CGraph::lIDGraph;
  if (m_pClipSections) {
    for (POSITION pos = m_pClipSections->GetHeadPosition(); pos;) delete m_pClipSections->GetNext(pos);
    delete m_pClipSections;
    m_pClipSections = nullptr;
  }
  CSNode::lIDnode = nodeId;
  CEdge::lIDedge = edgeId;
  CGraph::lIDGraph = graphId;
  if (m_pClipMaterials) {
    for (POSITION pos = m_pClipMaterials->GetHeadPosition(); pos;) delete m_pClipMaterials->GetNext(pos);
    delete m_pClipMaterials;
    m_pClipMaterials = nullptr;
  }
}

void CMModelView::FreeClipboard() {
  for (CSNode*& p : m_pEditPoints) {
    delete p;
    p = nullptr;
  }
  if (m_pClipSections) {
    for (POSITION pos = m_pClipSections->GetHeadPosition(); pos;) delete m_pClipSections->GetNext(pos);
    delete m_pClipSections;
    m_pClipSections = nullptr;
  }
  if (m_pClipMaterials) {
    for (POSITION pos = m_pClipMaterials->GetHeadPosition(); pos;) delete m_pClipMaterials->GetNext(pos);
    delete m_pClipMaterials;
    m_pClipMaterials = nullptr;
  }
}

CObList* CMModelView::GetClipboardMaterials() {
  if (!m_pClipMaterials) m_pClipMaterials = new CObList;
  return m_pClipMaterials;
}

void CMModelView::SetEditPoint(int index, CSNode* pNode) {
  if (index < 0 || index > 2) return;
  if (m_pEditPoints[index] != pNode) delete m_pEditPoints[index];
  m_pEditPoints[index] = pNode;
}

CSNode* CMModelView::GetEditPoint(int index) const {
  return index >= 0 && index <= 2 ? m_pEditPoints[index] : nullptr;
}

// The massive modelling view's logic.
#include "views/mmodelview.h"

#include "clipboard_ops.h"

#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "views/areaselection.h"
#include "views/tools/marea.h"
#include "views/tools/mdivide.h"
#include "views/tools/mnewnode.h"

CObList* CMModelView::m_pClipSections = nullptr;
CObList* CMModelView::m_pClipMaterials = nullptr;
CSNode* CMModelView::m_pEditPoints[3] = {nullptr, nullptr, nullptr};

CMModelView::CMModelView(CTarvelDoc* pDoc, IModelViewHost* pHost) : CTarvelView(pDoc, pHost) {
  m_pHandler = new CAreaSelection();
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

void CMModelView::CollectSections(std::vector<CSection*>& out) const {
  CTvlMassive* comp = GetMassive();
  if (!comp) return;
  CObList all;
  comp->CollectSections(all);
  for (POSITION pos = all.GetHeadPosition(); pos;) out.push_back(static_cast<CSection*>(all.GetNext(pos)));
}

CObject* CMModelView::PickSectionAt(double y, double z) const {
  CTvlMassive* comp = GetMassive();
  if (!comp) return nullptr;
  CSNode probe(y, z, 0.0);
  --CSNode::lIDnode;  // the probe takes no identifier from the model
  return comp->IsInsideSection2D(&probe, true);
}

void CMModelView::BeforeCopy() {
  if (CTvlMassive* comp = GetMassive()) comp->DeleteMesh();
  if (!m_pDoc) return;
  m_pDoc->m_nCalcState = 0;
  // Picks into the mesh are gone in every view; this view's own selection is what the copy or
  // the deletion works on, so it is kept over the call that clears every view's.
  CObList* kept[3] = {nullptr, nullptr, nullptr};
  const int kinds[3] = {kSelSections, kSelNodes, kSelEdges};
  for (int i = 0; i < 3; ++i)
    if (CObList* l = m_pHandler->GetSelList(kinds[i])) {
      kept[i] = new CObList;
      kept[i]->AddTail(l);
    }
  m_pDoc->RemoveSelected(nullptr, nullptr);
  for (int i = 0; i < 3; ++i) m_pHandler->SetSelList(kept[i], kinds[i]);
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

bool CMModelView::IsToolAvailable(UINT nTool) const {
  switch (nTool) {
    case kToolRectangle:
    case kToolQuad:
    case kToolTriangle:
    case kToolPolygon:
    case kToolCircle:
    case kToolNewNode:
    case kToolDivide:
      return true;
    default:
      return false;
  }
}

std::unique_ptr<CViewTool> CMModelView::MakeTool(UINT nTool) {
  if (!IsToolAvailable(nTool)) return nullptr;
  if (nTool == kToolNewNode) return std::make_unique<CMNewNodeTool>(*this);
  if (nTool == kToolDivide) return std::make_unique<CMDivideTool>(*this);
  return std::make_unique<CMAreaTool>(nTool, *this);
}

void CMModelView::InsertSection(CTvlMSect* pSect, bool bFix) {
  CTvlMassive* comp = GetMassive();
  if (!comp || !pSect) return;
  if (auto* bound = DYNAMIC_DOWNCAST(CTvlMSect, m_pBoundSect)) {
    bound->InsertSubSect(pSect);
    comp->InsertInsideSects(pSect);
    pSect->Fix(pSect->GetOuterSect() ? nullptr : comp);
  } else {
    comp->AddTail(pSect);
    comp->InsertInsideSects(pSect);
    pSect->Fix(comp);
  }
  m_pBoundSect = nullptr;
  if (bFix) comp->Fix();
  if (m_pDoc) m_pDoc->SetModifiedFlag(TRUE);
}

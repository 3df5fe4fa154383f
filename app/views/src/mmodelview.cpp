// The massive modelling view's logic.
#include "views/mmodelview.h"

#include <algorithm>
#include <cmath>

#include "areanesting.h"
#include "clipboard_ops.h"
#include "toolmakers.h"

#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "views/areaselection.h"
#include "views/selection.h"
#include "views/tools/mdivide.h"
#include "views/tools/mnewnode.h"
#include "views/tools/mshapes.h"

// The three clipboard members are static, so all views of this class share one clipboard and it
// outlives any single view. They start null: the lists are made on first request through
// EnsureList and go through ClearClipboard or FreeClipboard, not through the destructor.
CObList* CMModelView::m_pClipSections = nullptr;
CObList* CMModelView::m_pClipMaterials = nullptr;
CSNode* CMModelView::m_pClipReference = nullptr;

CMModelView::CMModelView(CTarvelDoc* pDoc, IModelViewHost* pHost) : CTarvelView(pDoc, pHost) {
  m_pHandler = new CAreaSelection();
}

CMModelView::~CMModelView() = default;

CTvlMassive* CMModelView::GetMassive() const { return DYNAMIC_DOWNCAST(CTvlMassive, GetComp()); }

void CMModelView::ForgetModel() { CTarvelView::ForgetModel(); }

// The base class resets first; then an area tool, if one is still running, lets go of its bound
// section. With no tool, or one of another kind, the cast gives null and nothing more happens.
void CMModelView::ResetEditState() {
  CTarvelView::ResetEditState();
  if (auto* tool = dynamic_cast<CMAreaTool*>(m_pTool.get())) tool->ForgetBoundSect();
}

// The XOR flips the one style bit, so each call switches the mesh display to its other state.
void CMModelView::OnShowElementMesh() {
  m_uiStyle ^= kStyleElementMesh;
  m_pHost->InvalidateList();
  m_pHost->Invalidate(true);
}

// Appends to the caller's vector without clearing it, and leaves it untouched when there is no
// massive model.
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
      // This overload appends the elements of the list, not the list itself, so the copy keeps its
      // entries when the selection's own list is emptied below.
      kept[i]->AddTail(l);
    }
  m_pDoc->RemoveSelected(nullptr, nullptr);
  for (int i = 0; i < 3; ++i) m_pHandler->SetSelList(kept[i], kinds[i]);
}

CObList* CMModelView::NewClipboard() { return tvlviews::EnsureList(m_pClipSections); }

// Leaves the reference node in place, whereas FreeClipboard drops it as well.
void CMModelView::ClearClipboard() {
  tvlviews::DeleteList(m_pClipSections, true);
  tvlviews::DeleteList(m_pClipMaterials, false);
}

void CMModelView::FreeClipboard() {
  tvlviews::SetReference(m_pClipReference, nullptr);
  tvlviews::DeleteList(m_pClipSections, false);
  tvlviews::DeleteList(m_pClipMaterials, false);
}

CObList* CMModelView::GetClipboardMaterials() { return tvlviews::EnsureList(m_pClipMaterials); }

void CMModelView::SetClipReference(CSNode* pNode) { tvlviews::SetReference(m_pClipReference, pNode); }

namespace {

// The tools of the view, by code.
const tvlviews::CToolMaker<CMModelView> kToolMakers[] = {
    {kToolRectangle, &tvlviews::MakeToolOn<CMRectangleTool, CMModelView>},
    {kToolQuad, &tvlviews::MakeToolOn<CMQuadTool, CMModelView>},
    {kToolTriangle, &tvlviews::MakeToolOn<CMTriangleTool, CMModelView>},
    {kToolPolygon, &tvlviews::MakeToolOn<CMPolygonTool, CMModelView>},
    {kToolCircle, &tvlviews::MakeToolOn<CMCircleTool, CMModelView>},
    {kToolNewNode, &tvlviews::MakeToolOn<CMNewNodeTool, CMModelView>},
    {kToolDivide, &tvlviews::MakeToolOn<CMDivideTool, CMModelView>},
};

}  // namespace

// Looks in the same table as MakeTool, so a code reported as available is one that MakeTool has a
// maker for.
bool CMModelView::IsToolAvailable(UINT nTool) const { return tvlviews::FindToolMaker(kToolMakers, nTool) != nullptr; }

std::unique_ptr<CViewTool> CMModelView::MakeTool(UINT nTool) {
  const auto* maker = tvlviews::FindToolMaker(kToolMakers, nTool);
  return maker ? maker->make(*this) : nullptr;
}

// A name that is free stays as it is. Otherwise numbers are tried upwards until the lookup finds
// no object: with lIDGraph at 4000000008, n starts at 8, so a taken "Quad (7)" becomes "Quad (8)",
// and "Quad (9)" if that is taken too.
void CMModelView::MakeNameUnique(CSectArea* pArea) const {
  CTvlMassive* comp = GetMassive();
  if (!comp || !pArea) return;
  // "Quad (7)" taken becomes "Quad (8)" ..., counted from the section counter.
  const CString name = pArea->GetName();
  const int open = name.Find('(');
  // The cut is just before the first bracket, so a space in front of it stays in the base; a name
  // without a bracket is used whole.
  const CString base = open >= 0 ? name.Left(open) : name;
  ULONG n = CGraph::lIDGraph - 4000000000UL;
  while (comp->GetObjectFromString(pArea->GetName())) {
    CString next;
    next.Format("%s(%u)", (const char*)base, n++);
    pArea->SetName(next);
  }
}

std::vector<CTvlMSect*> CMModelView::Areas() const {
  std::vector<CSection*> sections;
  CollectSections(sections);
  std::vector<CTvlMSect*> areas;
  for (CSection* s : sections)
    if (auto* a = DYNAMIC_DOWNCAST(CTvlMSect, s)) areas.push_back(a);
  return areas;
}

// Among nested areas the smallest outline wins, which gives the innermost one: where a 10 by 10
// area holds a 2 by 2 area around the point, 4 beats 100. Equal sizes keep the area found first,
// and null means that no outline holds the point.
CTvlMSect* CMModelView::AreaStrictlyAt(double y, double z) const {
  CTvlMSect* best = nullptr;
  double bestSize = 0.0;
  for (CTvlMSect* a : Areas()) {
    if (!RingHoldsPoint(RingOf(a), {y, z})) continue;
    const double size = std::fabs(a->GetOutlineArea());
    if (!best || size < bestSize) {
      best = a;
      bestSize = size;
    }
  }
  return best;
}

// Keeps the nesting consistent around a new area. If H holds A and B and the new outline surrounds
// only A, the new area goes into H beside B, and A moves from H into the new area.
void CMModelView::InsertSection(CTvlMSect* pSect, bool bFix) {
  CTvlMassive* comp = GetMassive();
  if (!comp || !pSect) return;
  const TvlRing ring = RingOf(pSect);
  std::vector<CTvlMSect*> others = Areas();
  // The new area must not be found as its own holder.
  others.erase(std::remove(others.begin(), others.end(), pSect), others.end());
  CTvlMSect* holder = HoldingArea(others, ring);
  // The areas of the new area's level that its outline holds go inside it.
  std::vector<CTvlMSect*> level;
  if (holder) {
    if (CObList* inner = holder->GetInnerSects())
      for (POSITION pos = inner->GetHeadPosition(); pos;)
        if (auto* a = DYNAMIC_DOWNCAST(CTvlMSect, inner->GetNext(pos))) level.push_back(a);
    holder->InsertSubSect(pSect);
  } else {
    for (POSITION pos = comp->GetHeadPosition(); pos;)
      if (auto* a = DYNAMIC_DOWNCAST(CTvlMSect, comp->GetNext(pos))) level.push_back(a);
    comp->AddTail(pSect);
  }
  // The level was gathered into a vector before any list changed, so moving areas here disturbs no
  // list walk. Only areas directly on this level are tested; those nested deeper move along with
  // their parent.
  for (CTvlMSect* a : level) {
    if (!RingWithin(RingOf(a), ring)) continue;
    if (holder)
      holder->RemoveInnerSect(a);
    else
      comp->Remove(a);
    pSect->InsertSubSect(a);
  }
  // As in pasting, the compound is passed only for an area that stays top-level.
  pSect->Fix(holder ? nullptr : comp);
  if (bFix) comp->Fix();
  if (m_pDoc) m_pDoc->SetModifiedFlag(TRUE);
}

CSNode* CMModelView::InsertNodeOnEdge(CEdge* pEdge, double y, double z) {
  CTvlMassive* comp = GetMassive();
  if (!comp || !pEdge) return nullptr;
  CSNode* a = pEdge->GetNode1();
  CSNode* b = pEdge->GetNode2();
  // The areas whose outline runs along the edge (two areas that touch share it).
  std::vector<std::pair<CTvlMSect*, int>> owners;  // the area and the place after which the node goes
  for (CTvlMSect* s : Areas()) {
    int ia = -1, ib = -1, i = 0;
    for (POSITION pos = s->GetHeadPosition(); pos; ++i) {
      CObject* n = s->CObList::GetNext(pos);
      if (n == a) ia = i;
      if (n == b) ib = i;
    }
    const int count = s->GetNodeCount();
    if (ia < 0 || ib < 0) continue;
    // Holding both nodes is not enough, they must be neighbours in the outline. With four nodes,
    // places 1 and 2 give 1, so the node goes after place 1; places 0 and 3 differ by count - 1,
    // which is the closing edge; places 0 and 2 are no edge of this outline.
    if (std::abs(ia - ib) == 1)
      owners.emplace_back(s, std::min(ia, ib));
    else if (std::abs(ia - ib) == count - 1)
      owners.emplace_back(s, -1);  // the closing edge: after the last node
  }
  // Leaves before the counters or the edge are touched, so a failed call changes nothing.
  if (owners.empty()) return nullptr;
  // The node and the halves of the edge take identifiers past every one in use.
  CSNode::lIDnode = std::max<ULONG>(CSNode::lIDnode, comp->GetMaxID(kMaxIDNodes) + 1);
  CEdge::lIDedge = std::max<ULONG>(CEdge::lIDedge, comp->GetMaxID(kMaxIDEdges) + 1);
  // The given point may lie off the edge; its foot on the line through both ends keeps the two
  // halves straight.
  const CToolPoint foot = FootOfPerpendicular({a->x, a->y}, {b->x, b->y}, {y, z});
  auto* node = new CSNode(foot.y, foot.z, 0.0);
  if (m_pHandler && m_pHandler->RemoveSelected(pEdge)) {
    CEdge* first = nullptr;
    CEdge* second = nullptr;
    pEdge->Split(node, first, second, nullptr);
    m_pHandler->AddSelect(first, kSelEdges);
    m_pHandler->AddSelect(second, kSelEdges);
  } else {
    pEdge->Split(node);
  }
  if (m_pDoc) m_pDoc->RemoveSelected(nullptr, nullptr);
  for (auto [s, after] : owners) {
    s->NewNode(node);
    // NewNode has put the node at the tail, which is already right for the closing edge. Otherwise
    // only its list entry moves, through the plain CObList calls: A B C D with place 1 becomes A B
    // N C D. The earlier places have not shifted, so the index still holds.
    if (after >= 0) {
      s->CObList::RemoveTail();
      s->CObList::InsertAfter(s->CObList::FindIndex(after), node);
    }
  }
  node->SetType(1);
  comp->DeleteMesh();
  m_pHost->InvalidateList();
  m_pHost->Invalidate(false);
  return node;
}

// The node is deleted only once no graph, edge or holder uses it, so the caller must not touch the
// pointer afterwards.
void CMModelView::TakeBackEdgeNode(CSNode* pNode) {
  CTvlMassive* comp = GetMassive();
  if (!comp || !pNode) return;
  comp->RemoveNode(pNode);
  if (pNode->GetGraphCount() == 0 && pNode->GetEdgeCount() == 0 && !pNode->IsHeld()) delete pNode;
}

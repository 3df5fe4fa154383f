// The massive view's move and paste steps: a move ends with the model cleaned up and the
// identifier counters reseeded; a paste copies the clipboard areas to the clicked point, maps
// their materials into this document and nests each copy in the area that holds it.
#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "clipboard_ops.h"
#include "elastlib/material.h"
#include "massive/outlinecheck.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "mfc/format.h"
#include "netgeom/netgeom.h"
#include "views/editguards.h"
#include "views/mmodelview.h"
#include "views/selection.h"

namespace {

constexpr UINT kCmdPolygon = 32813;
constexpr UINT kCmdDivide = 33012;
constexpr ULONG kFirstSectionId = 4000000000UL;
constexpr ULONG kFirstEdgeId = 100000000UL;

// The outline nodes of the area and of its inner sections, each once (seen: those listed).
void AddAreaNodes(CSectArea* area, CObList* nodes, std::unordered_set<CObject*>& seen) {
  for (POSITION np = area->GetHeadPosition(); np;) {
    CObject* n = area->CObList::GetNext(np);
    if (seen.insert(n).second) nodes->AddTail(n);
  }
  if (CObList* inner = area->GetInnerSects())
    for (POSITION pos = inner->GetHeadPosition(); pos;)
      AddAreaNodes(static_cast<CSectArea*>(inner->GetNext(pos)), nodes, seen);
}

// The box of an area's outline.
struct Box {
  double ylo = HUGE_VAL, yhi = -HUGE_VAL, zlo = HUGE_VAL, zhi = -HUGE_VAL;
  explicit Box(const CGraph& g) {
    for (POSITION pos = g.GetHeadPosition(); pos;) {
      const auto* n = static_cast<const CSNode*>(g.CObList::GetNext(pos));
      ylo = std::min(ylo, n->x);
      yhi = std::max(yhi, n->x);
      zlo = std::min(zlo, n->y);
      zhi = std::max(zhi, n->y);
    }
  }
  bool Holds(const Box& o) const { return o.ylo >= ylo && o.yhi <= yhi && o.zlo >= zlo && o.zhi <= zhi; }
};

// The top-level areas of the model with their boxes, in the model's order; a pasted copy that
// stays top-level joins them. The area that holds the whole copy (its outline counts as inside)
// is one whose box holds the copy's box: a copy that only touches an area along their common
// boundary lies beside it.
class OuterAreas {
 public:
  explicit OuterAreas(CTvlMassive* comp) {
    for (POSITION pos = comp->GetHeadPosition(); pos;)
      if (auto* area = DYNAMIC_DOWNCAST(CTvlMSect, comp->GetNext(pos))) m_areas.emplace_back(Box(*area), area);
  }
  void Add(CTvlMSect* area) { m_areas.emplace_back(Box(*area), area); }
  CTvlMSect* Of(CTvlMSect* copy) const {
    if (copy->IsEmpty()) return nullptr;
    const Box box(*copy);
    for (const auto& [b, area] : m_areas) {
      if (area == copy || !b.Holds(box)) continue;
      bool inside = true;
      for (POSITION np = copy->GetHeadPosition(); np && inside;) {
        auto* n = static_cast<CSNode*>(copy->CObList::GetNext(np));
        inside = area->IsPointInside2D(n->x, n->y, true);
      }
      if (inside) return area;
    }
    return nullptr;
  }

 private:
  std::vector<std::pair<Box, CTvlMSect*>> m_areas;
};

// Copies are made one by one, each with nodes of its own: where clipboard areas met, their
// copies meet again on one node (and, after RemoveDoubleEdges, one edge).
void JoinCoincidentNodes(const std::vector<CTvlMSect*>& copies) {
  const std::vector<CSection*> all(copies.begin(), copies.end());
  tvlviews::NodeIndex index(tvlviews::NodeIndex::Largest(all));
  for (CTvlMSect* copy : copies) {
    std::vector<CSNode*> own;
    for (POSITION pos = copy->GetHeadPosition(); pos;) own.push_back(static_cast<CSNode*>(copy->CObList::GetNext(pos)));
    std::vector<CSNode*> kept;
    for (CSNode* n : own)
      if (CSNode* same = index.Find(n); same && same != n)
        copy->ReplaceNode(n, same, true);
      else
        kept.push_back(n);
    // Only the earlier copies' nodes take a node's place, never the copy's own.
    for (CSNode* n : kept) index.Add(n);
  }
}

}  // namespace

void CMModelView::ReseedCounters() {
  CTvlMassive* comp = GetMassive();
  if (!comp) return;
  CGraph::lIDGraph = std::max<ULONG>(comp->GetMaxID(kMaxIDSections), kFirstSectionId) + 1;
  CEdge::lIDedge = std::max<ULONG>(comp->GetMaxID(kMaxIDEdges), kFirstEdgeId) + 1;
  CSNode::lIDnode = comp->GetMaxID(kMaxIDNodes) + 1;
}

void CMModelView::AfterMove() {
  CTvlMassive* comp = GetMassive();
  if (!comp || !m_pDoc) return;
  // The model as moved (or as it was): cleaned up, the counters past its identifiers.
  CStaticsScope statics(m_pDoc);
  ResetEditState();
  m_pDoc->RemoveSelected(nullptr, nullptr);
  ResetTmpNodes();
  comp->ValidateSections(nullptr);
  comp->Fix();
  ReseedCounters();
  m_pHost->InvalidateList();
  m_pHost->Invalidate(false);
}

void CMModelView::PasteClipboard(const CToolPoint& at) {
  CTvlMassive* comp = GetMassive();
  CSNode* p2 = m_pClipReference;
  if (!m_pClipSections || !p2 || !comp || !m_pDoc) {
    m_pHost->Invalidate(false);
    return;
  }
  CStaticsScope statics(m_pDoc);
  m_pDoc->RemoveSelected(nullptr, nullptr);
  m_pHandler->RemoveSelected(nullptr);
  ReseedCounters();
  std::vector<CTvlMSect*> copies;
  for (POSITION pos = m_pClipSections->GetHeadPosition(); pos;) {
    CTvlMSect* clip = static_cast<CTvlMSect*>(m_pClipSections->GetNext(pos));
    copies.push_back(static_cast<CTvlMSect*>(clip->Copy(false)));
  }
  for (POSITION pos = m_pClipSections->GetHeadPosition(); pos;)
    static_cast<CTvlMSect*>(m_pClipSections->GetNext(pos))->ReleaseCopyNodes(false);
  JoinCoincidentNodes(copies);
  // An area that could not have been drawn is not pasted.
  CString fault;
  for (CTvlMSect* c : copies)
    if (const tvlmass::OutlineFault f = tvlmass::CheckArea(*c); f && fault.IsEmpty()) fault = f.why;
  CObList* nodes = new CObList;
  std::unordered_set<CObject*> seen;
  for (CTvlMSect* c : copies) AddAreaNodes(c, nodes, seen);
  // The copies join the model only when they cross nothing there: the step goes otherwise.
  CUndoScope undo(m_pDoc);
  const double from[2] = {p2->x, p2->y};
  const double to[2] = {at.y, at.z};
  if (!fault.IsEmpty()) {
    delete nodes;
    for (CTvlMSect* c : copies) delete c;
    WriteToLog(TvlFormat("Section is not pasted: %s\r\n", fault.GetString()));
  } else if (!MoveObjects(from, to, nodes, 3)) {
    for (CTvlMSect* c : copies) delete c;
    WriteToLog("Section is not pasted due to intersection\r\n");
  } else {
    undo.Commit();
    m_pDoc->SetModifiedFlag(TRUE);
    // Each material of the copies becomes this document's material of equal properties, or a
    // copy added to it: no pasted area keeps a material of the clipboard or of another document.
    std::vector<CSection*> pasted(copies.begin(), copies.end());
    for (CMaterial* cm : tvlviews::MaterialsUsed(pasted))
      if (!comp->GetMaterialList()->Find(cm)) {
        CMaterial* target = PasteMaterialFor(cm);
        for (CTvlMSect* c : copies) c->ReplaceMaterial(cm, target);
      }
    OuterAreas outers(comp);
    for (CTvlMSect* c : copies) {
      c->RemoveDoubleEdges();
      CTvlMSect* outer = outers.Of(c);
      if (outer) {
        outer->InsertSubSect(c);
        c->Fix(nullptr);
      } else {
        // A fresh copy is in no list: appended without the compound's search of its list.
        comp->CObList::AddTail(c);
        c->Fix(comp);
        outers.Add(c);
      }
    }
    comp->Fix();
    comp->ResetParam();
    WriteToLog("Section is pasted\r\n");
  }
  ReseedCounters();
  ResetEditState();
  ResetTmpNodes();
  m_pHost->InvalidateList();
  m_pHost->RebuildObjectTree();
  m_pHost->Invalidate(false);
}

CRepeatQuitText CMModelView::GetRepeatQuitText() const {
  if (m_uiLastGeomTool == kToolPolyline) m_uiLastGeomTool = kToolPolygon;
  if (GeomTool() == kToolNone && EditMode() == kEditNone) {
    if (m_uiLastGeomTool == kToolPolygon) return {"Repeat Polygon", kCmdPolygon};
    if (m_uiLastGeomTool == kToolDivide) return {"Repeat Divide", kCmdDivide};
  }
  return CTarvelView::GetRepeatQuitText();
}

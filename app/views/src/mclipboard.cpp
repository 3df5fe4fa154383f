// The massive view's move and paste steps: a move ends with the model cleaned up and the
// identifier counters reseeded; a paste copies the clipboard areas to the clicked point, maps
// their materials into this document and nests each copy in the area that holds it.
#include <algorithm>
#include <vector>

#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "views/editguards.h"
#include "views/mmodelview.h"
#include "views/selection.h"

namespace {

constexpr UINT kCmdPolygon = 32813;
constexpr UINT kCmdDivide = 33012;
constexpr ULONG kFirstSectionId = 4000000000UL;
constexpr ULONG kFirstEdgeId = 100000000UL;

// The outline nodes of the area and of its inner sections, each once.
void AddAreaNodes(CSectArea* area, CObList* nodes) {
  for (POSITION np = area->GetHeadPosition(); np;) {
    CObject* n = area->CObList::GetNext(np);
    if (!nodes->Find(n)) nodes->AddTail(n);
  }
  if (CObList* inner = area->GetInnerSects())
    for (POSITION pos = inner->GetHeadPosition(); pos;)
      AddAreaNodes(static_cast<CSectArea*>(inner->GetNext(pos)), nodes);
}

// The top-level area that holds the whole copy (its outline counts as inside), null when none:
// a copy that only touches an area along their common boundary lies beside it.
CTvlMSect* OuterAreaOf(CTvlMassive* comp, CTvlMSect* copy) {
  for (POSITION pos = comp->GetHeadPosition(); pos;) {
    auto* area = DYNAMIC_DOWNCAST(CTvlMSect, comp->GetNext(pos));
    if (!area || area == copy) continue;
    bool inside = !copy->IsEmpty();
    for (POSITION np = copy->GetHeadPosition(); np && inside;) {
      auto* n = static_cast<CSNode*>(copy->CObList::GetNext(np));
      inside = area->IsPointInside2D(n->x, n->y, true);
    }
    if (inside) return area;
  }
  return nullptr;
}

// Copies are made one by one, each with nodes of its own: where clipboard areas met, their
// copies meet again on one node (and, after RemoveDoubleEdges, one edge).
void JoinCoincidentNodes(const std::vector<CTvlMSect*>& copies) {
  for (size_t j = 1; j < copies.size(); ++j) {
    std::vector<CSNode*> own;
    for (POSITION pos = copies[j]->GetHeadPosition(); pos;)
      own.push_back(static_cast<CSNode*>(copies[j]->CObList::GetNext(pos)));
    for (CSNode* n : own)
      for (size_t i = 0; i < j; ++i)
        if (CSNode* same = copies[i]->FindOverlap(n, false); same && same != n) {
          copies[j]->ReplaceNode(n, same, true);
          break;
        }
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

void CMModelView::PasteClipboard() {
  CTvlMassive* comp = GetMassive();
  CSNode* p0 = GetEditPoint(0);
  CSNode* p2 = GetEditPoint(2);
  if (m_uiEditMode != kEditPaste || !p0 || !m_pClipSections || !p2 || !comp || !m_pDoc) {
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
  CObList* nodes = new CObList;
  for (CTvlMSect* c : copies) AddAreaNodes(c, nodes);
  // The copies join the model only when they cross nothing there: the step goes otherwise.
  CUndoScope undo(m_pDoc);
  const double from[2] = {p2->x, p2->y};
  const double to[2] = {p0->x, p0->y};
  if (!MoveObjects(from, to, nodes, 3)) {
    for (CTvlMSect* c : copies) delete c;
    WriteToLog("Section is not pasted due to intersection\r\n");
  } else {
    undo.Commit();
    m_pDoc->SetModifiedFlag(TRUE);
    // Each clipboard material becomes this document's material of the same name, else the
    // active material: no pasted area keeps a material of the clipboard or of another document.
    if (m_pClipMaterials)
      for (POSITION pos = m_pClipMaterials->GetHeadPosition(); pos;) {
        CMaterial* cm = static_cast<CMaterial*>(m_pClipMaterials->GetNext(pos));
        CMaterial* target = PasteMaterialFor(cm);
        for (CTvlMSect* c : copies) c->ReplaceMaterial(cm, target);
      }
    for (CTvlMSect* c : copies) {
      c->RemoveDoubleEdges();
      CTvlMSect* outer = OuterAreaOf(comp, c);
      if (outer) {
        outer->InsertSubSect(c);
        c->Fix(nullptr);
      } else {
        comp->AddTail(c);
        c->Fix(comp);
      }
    }
    comp->Fix();
    comp->ResetParam();
    WriteToLog("Section is pasted\r\n");
  }
  ReseedCounters();
  m_uiEditMode = kEditNone;
  m_bPointerMode = true;
  ResetTmpNodes();
  m_pHost->InvalidateList();
  m_pHost->RebuildObjectTree();
  m_pHost->Invalidate(false);
}

CRepeatQuitText CMModelView::GetRepeatQuitText() const {
  if (m_uiLastGeomTool == kToolPolyline) m_uiLastGeomTool = kToolPolygon;
  if (GeomTool() == kToolNone && m_uiEditMode == kEditNone) {
    if (m_uiLastGeomTool == kToolPolygon) return {"Repeat Polygon", kCmdPolygon};
    if (m_uiLastGeomTool == kToolDivide) return {"Repeat Divide", kCmdDivide};
  }
  return CTarvelView::GetRepeatQuitText();
}

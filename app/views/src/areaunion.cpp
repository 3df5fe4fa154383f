// The union of selected massive areas: their outlines joined exactly; the union's outline
// becomes one area of their material, its holes "VOID" areas inside it, and the inner sections
// of the joined areas move into it. Nodes of the old outlines are kept where the new outline
// passes them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "outlineunion.h"
#include "views/editguards.h"
#include "views/mmodelview.h"
#include "views/selection.h"

namespace {
const char kTextApart[] = "The selected sections do not overlap or touch";
const char kTextPinched[] = "The selected sections only meet in single points";
const char kTextMaterials[] = "The selected sections have different materials";
const char kTextPlaces[] = "The selected sections must lie in the same section";
const char kTextInvalid[] = "A selected section has no valid outline";

CMaterial* VoidMaterial(CCrSectComp* comp) {
  for (POSITION pos = comp->GetMaterialList()->GetHeadPosition(); pos;) {
    auto* m = static_cast<CMaterial*>(comp->GetMaterialList()->GetNext(pos));
    if (m && m->GetName() == "VOID") return m;
  }
  return nullptr;
}
bool Same(const CSNode* n, const TvlPoint& p) {
  // The tolerance grows with the coordinates: at (100, 200) it is 1e-9 x 301, about 3e-7.
  return std::hypot(n->x - p.first, n->y - p.second) <= 1e-9 * (1.0 + std::fabs(p.first) + std::fabs(p.second));
}
}  // namespace

// Every refusal returns false before beforeChange is called, so a false result leaves the model as
// it was. After that call the function runs through to true.
bool CTvlSelection::UnionSelected(CCrSectComp* pComp, const std::function<void()>& beforeChange) {
  auto* comp = DYNAMIC_DOWNCAST(CTvlMassive, pComp);
  CObList* sel = GetSelList(kSelSections);
  if (!comp || !sel) return false;
  std::vector<CTvlMSect*> areas;
  for (POSITION pos = sel->GetHeadPosition(); pos;) {
    auto* a = DYNAMIC_DOWNCAST(CTvlMSect, sel->GetNext(pos));
    // An area listed twice must count once: it would otherwise pass the check for two areas and be
    // deleted twice below.
    if (a && std::find(areas.begin(), areas.end(), a) == areas.end()) areas.push_back(a);
  }
  if (areas.size() < 2) return false;
  // The first area sets the parent and the material that the others must share; a null parent
  // stands for the top level.
  CSectArea* parent = areas[0]->GetOuterSect();
  CMaterial* material = areas[0]->GetMaterial();
  for (CTvlMSect* a : areas) {
    if (a->GetOuterSect() != parent) {
      AfxMessageBox(kTextPlaces, MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
    if (a->GetMaterial() != material) {
      AfxMessageBox(kTextMaterials, MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
  }
  std::vector<TvlOutline> outlines;
  std::vector<CSNode*> oldNodes;
  for (CTvlMSect* a : areas) {
    TvlOutline o;
    for (POSITION pos = a->GetHeadPosition(); pos;) {
      auto* n = static_cast<CSNode*>(a->GetNext(pos));
      o.emplace_back(n->x, n->y);
      // The outlines carry bare coordinates, so the node pointers are kept beside them for
      // nodesFor to find again.
      oldNodes.push_back(n);
    }
    outlines.push_back(std::move(o));
  }
  TvlUnion joined;
  switch (TvlJoinOutlines(outlines, joined)) {
    case TvlUnionStatus::kJoined:
      break;
    case TvlUnionStatus::kApart:
      AfxMessageBox(kTextApart, MB_OK | MB_ICONEXCLAMATION);
      return false;
    case TvlUnionStatus::kPinched:
      AfxMessageBox(kTextPinched, MB_OK | MB_ICONEXCLAMATION);
      return false;
    case TvlUnionStatus::kInvalid:
      AfxMessageBox(kTextInvalid, MB_OK | MB_ICONEXCLAMATION);
      return false;
  }
  // Looked up before anything changes, because a union with holes cannot be built without this
  // material.
  CMaterial* voidMat = VoidMaterial(comp);
  if (!joined.holes.empty() && !voidMat) {
    AfxMessageBox(kTextInvalid, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // The last moment at which the model is still untouched.
  if (beforeChange) beforeChange();
  // Comes before the deletions, while the objects of the selection still exist; the local vector
  // carries the areas on from here.
  RemoveSelected(nullptr);

  // The old outlines' edges go first (the new outline must not take them over); the edges of
  // inner sections stay with them.
  for (CTvlMSect* a : areas) {
    std::vector<CEdge*> gone;
    // Edges are gathered first and deleted after the walk, so that ForEachEdge does not run over
    // edges that are disappearing.
    a->ForEachEdge([&](CEdge* e) {
      bool inner = false;
      if (CObList* subs = a->GetInnerSects())
        for (POSITION pos = subs->GetHeadPosition(); pos && !inner;) {
          auto* s = static_cast<CSection*>(subs->GetNext(pos));
          // An edge belongs to an inner section when that one section has both its end nodes.
          inner = s->HasNode(e->GetNode1()) && s->HasNode(e->GetNode2());
        }
      if (!inner) gone.push_back(e);
    });
    for (CEdge* e : gone) delete e;
  }
  auto nodesFor = [&](const TvlOutline& o, CObList& list) {
    for (const TvlPoint& p : o) {
      CSNode* node = nullptr;
      // The search runs on after a match, so where several old nodes share a place the last one
      // collected is taken, and the same one each time.
      for (CSNode* n : oldNodes)
        if (Same(n, p)) node = n;
      list.AddTail(node ? node : new CSNode(p.first, p.second, 0.0));
    }
  };
  CObList outer;
  nodesFor(joined.outer, outer);
  // Built while the old areas still exist, so the pointers in oldNodes are good and a reused node
  // is in the new area before its former owner goes.
  auto* area = new CTvlMSect(&outer, material);
  for (const TvlOutline& h : joined.holes) {
    CObList holeNodes;
    nodesFor(h, holeNodes);
    area->InsertSubSect(new CTvlMSect(&holeNodes, voidMat));
  }
  for (CTvlMSect* a : areas) {
    // Copied out first, since RemoveInnerSect below changes the list that would be walked.
    std::vector<CSectArea*> subs;
    if (CObList* l = a->GetInnerSects())
      for (POSITION pos = l->GetHeadPosition(); pos;) subs.push_back(static_cast<CSectArea*>(l->GetNext(pos)));
    for (CSectArea* s : subs) {
      // Inner sections must leave before their area is deleted, or they would go with it.
      a->RemoveInnerSect(s);
      area->InsertSubSect(s);
    }
    // The area is detached from its owner before the delete, so that no list keeps a dead pointer.
    if (parent)
      parent->RemoveInnerSect(a);
    else
      comp->Remove(a);
    delete a;
  }
  // The union takes the level of the areas it replaces.
  if (parent)
    parent->InsertSubSect(area);
  else
    comp->AddTail(area);
  comp->ResetParam();
  return true;
}

bool CMModelView::CanUnion() const {
  // Only a quick count of list entries; object types, duplicates, parents and materials are
  // checked in UnionSelected.
  const CObList* l = m_pHandler ? m_pHandler->GetSelList(kSelSections) : nullptr;
  return l && l->GetCount() >= 2;
}

void CMModelView::OnUnion() {
  CheckCompound();
  if (!CanUnion() || !m_pDoc) return;
  CWaitCursorScope wait;
  CStaticsScope statics(m_pDoc);
  CUndoScope undo(m_pDoc);
  // BeforeCopy is handed over as a callback so that it runs only once all checks have passed. A
  // refusal returns here without the commit and without marking the document modified.
  if (!m_pHandler->UnionSelected(GetComp(), [this] { BeforeCopy(); })) return;
  undo.Commit();
  ResetEditState();
  m_pDoc->SetModifiedFlag(TRUE);
  m_pHost->InvalidateList();
  m_pHost->Invalidate(true);
  m_pHost->RebuildObjectTree();
}

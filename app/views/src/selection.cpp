// The modelling views' selection lists and the deletion of a thin-walled selection.
#include "views/selection.h"

#include <memory>
#include <set>
#include <vector>

#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"

CTvlSelection::CTvlSelection(const CRuntimeClass* pSelectable) : CEdgeInterfHandler(pSelectable) {}

CTvlSelection::~CTvlSelection() {
  for (CObList*& list : m_pLists) {
    delete list;
    list = nullptr;
  }
}

int CTvlSelection::Slot(int nKind) {
  switch (nKind) {
    case kSelSections:
      return 0;
    case kSelNodes:
      return 1;
    case kSelEdges:
      return 2;
    default:
      return -1;
  }
}

void CTvlSelection::SetSelList(CObList* pList, int nKind) {
  const int slot = Slot(nKind);
  if (slot < 0) {
    delete pList;
    return;
  }
  if (m_pLists[slot] != pList) delete m_pLists[slot];
  m_pLists[slot] = (pList && !pList->IsEmpty()) ? pList : nullptr;
  if (pList && pList->IsEmpty()) delete pList;
}

CObList* CTvlSelection::GetSelList(int nKind) const {
  const int slot = Slot(nKind);
  return slot < 0 ? nullptr : m_pLists[slot];
}

bool CTvlSelection::HasSelection() const { return m_pLists[0] || m_pLists[1] || m_pLists[2]; }

INT_PTR CTvlSelection::SelCount() const {
  INT_PTR n = 0;
  for (CObList* list : m_pLists)
    if (list) n += list->GetCount();
  return n;
}

void CTvlSelection::AddSelect(CObject* pObject, int nKind) {
  const int slot = Slot(nKind);
  if (slot < 0 || !pObject) return;
  if (!m_pLists[slot]) m_pLists[slot] = new CObList;
  if (!m_pLists[slot]->Find(pObject)) m_pLists[slot]->AddTail(pObject);
}

bool CTvlSelection::IsSelected(const CObject* pObject) const {
  for (CObList* list : m_pLists)
    if (list && list->Find(const_cast<CObject*>(pObject))) return true;
  return false;
}

bool CTvlSelection::RemoveSelected(CObject* pObject) {
  bool found = false;
  for (CObList*& list : m_pLists) {
    if (!list) continue;
    if (!pObject) {
      delete list;
      list = nullptr;
      found = true;
      continue;
    }
    if (POSITION pos = list->Find(pObject)) {
      list->RemoveAt(pos);
      found = true;
    }
    if (list->IsEmpty()) {
      delete list;
      list = nullptr;
    }
  }
  return found;
}

int CTvlSelection::DeleteSelection(CSectComp* pComp) {
  CCrSectComp* comp = DYNAMIC_DOWNCAST(CCrSectComp, pComp);
  if (!comp) {
    RemoveSelected(nullptr);
    return 0;
  }
  // What the compound holds now: a selected pointer that is not among it is never touched.
  std::set<CObject*> liveSections, liveNodes, liveEdges;
  for (POSITION pos = comp->GetHeadPosition(); pos;) {
    CSection* sect = comp->GetNext(pos);
    liveSections.insert(sect);
    for (POSITION np = sect->GetHeadPosition(); np;) liveNodes.insert(sect->CObList::GetNext(np));
    sect->ForEachEdge([&](CEdge* e) { liveEdges.insert(e); });
  }
  auto take = [&](int kind) {
    std::vector<CObject*> out;
    std::set<CObject*> seen;
    if (CObList* list = GetSelList(kind))
      for (POSITION pos = list->GetHeadPosition(); pos;) {
        CObject* ob = list->GetNext(pos);
        if (seen.insert(ob).second) out.push_back(ob);
      }
    return out;
  };
  const std::vector<CObject*> sections = take(kSelSections);
  const std::vector<CObject*> nodes = take(kSelNodes);
  const std::vector<CObject*> edges = take(kSelEdges);
  RemoveSelected(nullptr);

  // The touched sections, watched so that one deleted on the way is left out.
  std::vector<std::pair<CGraph*, std::weak_ptr<int>>> touched;
  auto touch = [&](CGraph* graph) {
    if (!graph) return;
    for (auto& t : touched)
      if (t.first == graph) return;
    touched.emplace_back(graph, graph->Watch());
  };
  // A node left without a segment goes, unless another object holds it.
  auto dropBare = [&](CSNode* node) {
    if (node && node->GetEdgeCount() == 0 && !node->IsHeld()) {
      liveNodes.erase(node);
      delete node;
    }
  };
  int deleted = 0;

  for (CObject* ob : nodes) {
    if (!liveNodes.count(ob)) continue;
    CSNode* node = static_cast<CSNode*>(ob);
    node->SetType(CSNode::typeFree);
    // The far ends of its segments, which may be left bare.
    std::vector<CSNode*> ends;
    for (POSITION pos = node->GetEdgeList()->GetHeadPosition(); pos;) {
      CEdge* e = static_cast<CEdge*>(node->GetEdgeList()->GetNext(pos));
      liveEdges.erase(e);
      if (CSNode* other = e->GetNode(node)) ends.push_back(other);
    }
    // Every owning section loses it, with its segments.
    if (CObList* owners = node->GetGraphList())
      for (POSITION pos = owners->GetHeadPosition(); pos;) touch(static_cast<CGraph*>(owners->GetNext(pos)));
    liveNodes.erase(node);
    delete node;
    ++deleted;
    for (CSNode* end : ends) dropBare(end);
  }

  for (CObject* ob : edges) {
    if (!liveEdges.count(ob)) continue;
    CEdge* edge = static_cast<CEdge*>(ob);
    liveEdges.erase(edge);
    CSNode* a = edge->GetNode1();
    CSNode* b = edge->GetNode2();
    if (a) touch(a->GetGraph());
    delete edge;
    ++deleted;
    dropBare(a);
    if (b != a) dropBare(b);
  }

  for (CObject* ob : sections) {
    if (!liveSections.count(ob)) continue;
    CSection* sect = static_cast<CSection*>(ob);
    for (auto& t : touched)
      if (t.first == sect) t.second.reset();
    // The section's edges leave the live set (nodes it alone owns go with it).
    sect->ForEachEdge([&](CEdge* e) { liveEdges.erase(e); });
    delete sect;
    ++deleted;
  }

  // Each touched section still alive falls into its connected parts (an empty one goes).
  for (auto& [graph, life] : touched)
    if (!life.expired()) graph->Fix(nullptr);
  return deleted;
}

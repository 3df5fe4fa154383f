// The deletion of a massive selection.
#include "views/areaselection.h"

#include <memory>
#include <set>
#include <vector>

#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "profilelib/section.h"

namespace {
std::vector<CObject*> Objects(const CObList* list) {
  std::vector<CObject*> out;
  std::set<CObject*> seen;
  if (list)
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      CObject* ob = const_cast<CObList*>(list)->GetNext(pos);
      if (seen.insert(ob).second) out.push_back(ob);
    }
  return out;
}

// What the compound holds now: areas (inner sections too), their nodes and their edges.
struct LiveModel {
  std::set<CObject*> areas, nodes, edges;
  explicit LiveModel(CTvlMassive& comp) {
    CObList all;
    comp.CollectSections(all);
    for (POSITION pos = all.GetHeadPosition(); pos;) {
      auto* area = static_cast<CSectArea*>(all.GetNext(pos));
      areas.insert(area);
      for (POSITION np = area->GetHeadPosition(); np;) nodes.insert(area->CObList::GetNext(np));
      area->ForEachEdge([&](CEdge* e) { edges.insert(e); });
    }
  }
};
}  // namespace

int CAreaSelection::DeleteSelection(CSectComp* pComp) {
  CTvlMassive* comp = DYNAMIC_DOWNCAST(CTvlMassive, pComp);
  const std::vector<CObject*> areas = Objects(GetSelList(kSelSections));
  const std::vector<CObject*> nodes = Objects(GetSelList(kSelNodes));
  const std::vector<CObject*> edges = Objects(GetSelList(kSelEdges));
  RemoveSelected(nullptr);
  if (!comp) return 0;
  const LiveModel before(*comp);
  int deleted = 0;

  // The areas to go, watched: an outer area's deletion takes its inner sections along.
  std::vector<std::pair<CSectArea*, std::weak_ptr<int>>> doomed;
  auto doom = [&](CSectArea* area) {
    for (auto& d : doomed)
      if (d.first == area) return;
    doomed.emplace_back(area, area->Watch());
  };
  for (CObject* ob : areas)
    if (before.areas.count(ob)) {
      doom(static_cast<CSectArea*>(ob));
      ++deleted;
    }
  // An edge bounds the areas that hold both its ends; without them it is no outline.
  std::vector<CEdge*> freeEdges;
  for (CObject* ob : edges) {
    if (!before.edges.count(ob)) continue;
    CEdge* edge = static_cast<CEdge*>(ob);
    ++deleted;
    bool bounded = false;
    if (const CObList* owners = edge->GetNode1() ? edge->GetNode1()->GetGraphList() : nullptr)
      for (POSITION pos = owners->GetHeadPosition(); pos;) {
        CSectArea* area = DYNAMIC_DOWNCAST(CSectArea, const_cast<CObList*>(owners)->GetNext(pos));
        if (area && before.areas.count(area) && area->HasNode(edge->GetNode2())) {
          doom(area);
          bounded = true;
        }
      }
    if (!bounded) freeEdges.push_back(edge);
  }
  for (auto& [area, life] : doomed) {
    if (life.expired()) continue;  // went with its outer area
    if (CSectArea* outer = area->GetOuterSect())
      outer->RemoveInnerSect(area);
    else
      comp->Remove(area);
    delete area;
  }
  // Edges of no area, and nodes: what is still in the model now.
  {
    const LiveModel now(*comp);
    for (CEdge* e : freeEdges)
      if (now.edges.count(e)) delete e;
  }
  const LiveModel now(*comp);
  for (CObject* ob : nodes) {
    if (!before.nodes.count(ob)) continue;
    ++deleted;
    if (!now.nodes.count(ob)) continue;  // went with an area
    CSNode* node = static_cast<CSNode*>(ob);
    node->SetType(CSNode::typeFree);
    comp->RemoveNode(node);
    if (node->GetGraphCount() == 0 && !node->IsHeld()) delete node;
  }
  if (deleted > 0) comp->Fix();
  return deleted;
}

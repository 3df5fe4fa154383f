// Edge selection and its deletion from a compound.
#include "appshell/edgehandler.h"

#include <set>
#include <vector>

#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/sectcomp.h"

CEdgeInterfHandler::~CEdgeInterfHandler() { delete m_pSelList; }

void CEdgeInterfHandler::SetSelList(CObList* pList, int nKind) {
  if (pList != m_pSelList) delete m_pSelList;
  m_pSelList = pList;
  m_nSelKind = pList ? nKind : kSelNone;
}

void CEdgeInterfHandler::ClearSelection() { SetSelList(nullptr, kSelNone); }

int CEdgeInterfHandler::DeleteSelection(CSectComp* pComp) {
  if (!pComp || !m_pSelList || m_nSelKind != kSelEdges) {
    ClearSelection();
    return 0;
  }
  // The edges that the compound's sections hold now, each with its section: a selected
  // pointer that is no longer among them is never touched.
  std::vector<std::pair<CEdge*, CGraph*>> live;
  for (POSITION pos = pComp->GetHeadPosition(); pos;) {
    CGraph* graph = DYNAMIC_DOWNCAST(CGraph, pComp->CObList::GetNext(pos));
    if (graph) graph->ForEachEdge([&](CEdge* e) { live.emplace_back(e, graph); });
  }
  std::set<CObject*> selected;
  for (POSITION pos = m_pSelList->GetHeadPosition(); pos;) {
    CObject* ob = m_pSelList->GetNext(pos);
    if (ob && (!m_pSelectable || ob->IsKindOf(m_pSelectable))) selected.insert(ob);
  }
  ClearSelection();
  std::set<CGraph*> touched;
  int deleted = 0;
  for (auto& [edge, graph] : live) {
    if (!selected.count(edge)) continue;
    selected.erase(edge);
    touched.insert(graph);
    delete edge;
    ++deleted;
  }
  if (deleted == 0) return 0;
  for (CGraph* graph : touched) graph->RmSolitaryNodes(true);
  // Each section splits into its connected parts; sections left empty go.
  if (CCrSectComp* comp = DYNAMIC_DOWNCAST(CCrSectComp, pComp)) comp->Fix();
  return deleted;
}

#include "clipboard_ops.h"

namespace tvlviews {

CObList* EnsureList(CObList*& list) {
  if (!list) list = new CObList;
  return list;
}

void DeleteList(CObList*& list, bool keepCounters) {
  if (!list) return;
  const ULONG nodeId = CSNode::lIDnode, edgeId = CEdge::lIDedge, graphId = CGraph::lIDGraph;
  for (POSITION pos = list->GetHeadPosition(); pos;) delete list->GetNext(pos);
  delete list;
  list = nullptr;
  if (keepCounters) {
    CSNode::lIDnode = nodeId;
    CEdge::lIDedge = edgeId;
    CGraph::lIDGraph = graphId;
  }
}

void FreeEditPoints(CSNode* (&points)[3]) {
  for (CSNode*& p : points) {
    delete p;
    p = nullptr;
  }
}

void SetEditPoint(CSNode* (&points)[3], int index, CSNode* point) {
  if (index < 0 || index > 2) return;
  if (points[index] != point) delete points[index];
  points[index] = point;
}

CSNode* GetEditPoint(CSNode* const (&points)[3], int index) {
  return index >= 0 && index <= 2 ? points[index] : nullptr;
}

}  // namespace tvlviews

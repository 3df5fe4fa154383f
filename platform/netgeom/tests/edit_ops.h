#pragma once
// Random edit sequences on geometry graphs, shared by the edit-sequence test and the edit
// fuzz target: each step picks a graph, an operation and two node or edge choices from the
// bytes (splitting, merging, deleting, copying, sub-division, sharing and linking nodes).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "netgeom/netgeom.h"

namespace edit_ops {

struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  bool More() const { return at < size; }
  unsigned Next() { return at < size ? data[at++] : 0u; }
};

// A node of the graph picked by a byte, or null for an empty graph.
inline CSNode* Pick(CGraph& graph, unsigned byte) {
  const int count = graph.GetNodeCount();
  return count ? graph.GetNodeAt((int)(byte % (unsigned)count)) : nullptr;
}

inline CEdge* PickEdge(CGraph& graph, unsigned byte) {
  std::vector<CEdge*> edges;
  graph.ForEachEdge([&](CEdge* e) { edges.push_back(e); });
  return edges.empty() ? nullptr : edges[byte % edges.size()];
}

inline void DeleteCells(CObList* cells) {
  if (!cells) return;
  while (!cells->IsEmpty()) delete static_cast<CObList*>(cells->RemoveHead());
  delete cells;
}

// One edit on graph g (other is the second graph): op picks the operation, p and q the nodes,
// edges and counts it works on.
inline void ApplyEdit(CGraph& g, CGraph& other, NODELIST& linked, unsigned op, unsigned p, unsigned q) {
  switch (op % 14) {
    case 0:
      g.NewNode((double)(p % 8), (double)(q % 8), 0.0);
      break;
    case 1:
      g.ConnectNodes(Pick(g, p), Pick(g, q));
      break;
    case 2:
      if (CSNode* n = Pick(g, p)) g.DeleteNode(n);
      break;
    case 3:  // split at a node of the graph (the edge deletes itself)
      if (CEdge* e = PickEdge(g, p))
        if (CSNode* n = Pick(g, q)) e->Split(n);
      break;
    case 4:  // split into equal parts; the new nodes join the graph
      if (CEdge* e = PickEdge(g, p)) {
        CObList* nodes = nullptr;
        if (e->Split(nodes, (int)(q % 4) + 1))
          for (POSITION pos = nodes->GetHeadPosition(); pos;) g.NewNode(static_cast<CSNode*>(nodes->GetNext(pos)));
        delete nodes;
      }
      break;
    case 5: {  // merge; without bDelete the caller disposes of the replaced node
      CSNode* from = Pick(g, p);
      CSNode* to = Pick(g, q);
      g.ReplaceNode(from, to, (q & 1) != 0);
      if (!(q & 1) && from && from != to && from->GetGraphCount() == 0 && !from->IsHeld()) delete from;
      break;
    }
    case 6:
      g.RemoveDoubleEdges();
      break;
    case 7:
      if (CEdge* e = PickEdge(g, p)) e->SubDivideSeg((int)(q % 4) + 1, (q & 4) != 0);
      break;
    case 8:  // share a node with the other graph
      if (CSNode* n = Pick(g, p)) other.NewNode(n);
      break;
    case 9:
      if (CSNode* n = Pick(g, p)) linked.AddNode(n);
      break;
    case 10:
      g.RmSolitaryNodes(true);
      break;
    case 11:
      DeleteCells(g.Find2DCells((p & 1) != 0));
      break;
    case 12: {
      CGraph* copy = g.Copy((p & 1) != 0);
      copy->RemoveDoubleEdges();
      g.ReleaseCopyNodes(false);
      delete copy;
      break;
    }
    case 13:  // split with a keep list; the kept edge is the caller's to delete
      if (CEdge* e = PickEdge(g, p)) {
        CSNode* n = g.NewNode(0.5, 0.5, 0.0);
        CEdge* first = nullptr;
        CEdge* second = nullptr;
        CObList keep;
        if (e->Split(n, first, second, &keep)) delete static_cast<CEdge*>(keep.GetHead());
      }
      break;
  }
}

// Runs the edits the bytes describe (4 bytes a step, at most 64 steps) on two graphs that
// come to share nodes, with a published linked-node list; checks both graphs after every
// edit. False at the first edit after which a graph fails its check. Leaves the statics reset.
inline bool ApplyEditSequence(const std::uint8_t* data, std::size_t size) {
  NetgeomResetStatics();
  Reader in{data, size};
  auto* a = new CGraph;
  auto* b = new CGraph;
  NODELIST linked;
  NetgeomPublishNodeList(&linked);
  bool valid = true;
  for (int step = 0; step < 64 && in.More() && valid; ++step) {
    const bool first = (in.Next() & 1) != 0;
    const unsigned op = in.Next(), p = in.Next(), q = in.Next();
    ApplyEdit(first ? *a : *b, first ? *b : *a, linked, op, p, q);
    valid = a->IsValid() && b->IsValid();
  }
  delete a;
  delete b;
  NetgeomResetStatics();
  return valid;
}

}  // namespace edit_ops

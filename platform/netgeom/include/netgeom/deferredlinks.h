#pragma once
// CDeferredLinks: the owner-list and edge-list entries of many new graphs and edges, made node
// by node at the end instead of one at a time. A mesh builder meets the nodes of its elements
// in an order that jumps through memory, and every entry made at once is a visit to a node
// that is mostly not at hand; made node by node (in address order), the entries take one pass
// over the nodes. Each node receives its entries in the order they were noted, so that the
// lists end up exactly as the one-at-a-time construction leaves them.
//
// Between noting and Apply the lists are out of step: a noted graph lists a node whose owner
// list does not list the graph yet, and a noted edge is not yet in the edge lists of its
// deferred ends, whose spacing it has not yet updated. Until Apply the builder must not read or
// change the owner lists and edge lists of those nodes (other nodes' lists are up to date), nor
// delete any of these objects. The destructor applies what is still pending.
#include <cstddef>
#include <vector>

#include "netgeom/export.h"

class CSNode;
class CEdge;
class CGraph;

class NETGEOM_API CDeferredLinks {
 public:
  CDeferredLinks() = default;
  // Apply.
  ~CDeferredLinks();
  CDeferredLinks(const CDeferredLinks&) = delete;
  CDeferredLinks& operator=(const CDeferredLinks&) = delete;

  // Room for owner entries and edge entries.
  void Reserve(std::size_t owners, std::size_t edges);

  // CGraph::NewNodeWhileBuilding for graph (a graph under construction, in no owner list yet):
  // node joins graph's node list now unless it is listed already; graph joins node's owner
  // list at Apply. Null does nothing. Returns node.
  CSNode* AddNode(CGraph& graph, CSNode* node);

  // CEdge(a, b): a new plain edge from a to b (two different nodes, neither held by anything
  // that could be the new edge), with the next edge identifier. An end with defer set gets its
  // edge-list entry and its spacing update (CSNode::SetSNodSpace(length, false)) at Apply;
  // the other end gets them now, as the constructor gives them. aXyz and bXyz are the ends'
  // coordinates (they give the length, as CEdge::GetLength computes it).
  CEdge* NewEdge(CSNode* a, const double aXyz[3], bool deferA, CSNode* b, const double bXyz[3], bool deferB);

  // Makes the pending entries, node by node in address order, each node's in the order noted.
  void Apply();

  // Entries pending.
  std::size_t GetPendingCount() const { return m_owners.size() + m_edges.size(); }

 private:
  struct Entry {
    CSNode* node;
    void* target;   // the graph (owner entries) or the edge (edge entries)
    double length;  // edge entries: the spacing update (not above 0: none)
  };
  std::vector<Entry> m_owners;
  std::vector<Entry> m_edges;
  std::vector<Entry> m_scratch;
};

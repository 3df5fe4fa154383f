#pragma once
// CEdgeOrderKeeper: the order of the edges at every node, kept across a load.
//
// Loading connects each edge to its nodes when its record is first met, so a node's edge list
// comes back in the order in which the file first mentions the edges. That is not the order
// the stored model had: a section stores its inner sections (and their meshes) before its own
// mesh, while the meshes were made outer first. The order matters: a graph record lists, at
// each of its nodes, the edges in that node's edge-list order (docs/formats/netgeom.md), and
// the walks of the graphs follow it.
//
// While a keeper is active, every graph record that loads notes, at the node 1 of each edge it
// lists, the order in which it lists them. Restore then puts each noted node's edge list into
// an order that agrees with every record's order at that node, so that every graph walks and
// stores its edges as the stored model did. Where the records leave the order open, the edge
// made first (the smaller identifier) comes first, as it did when the edges were made; equal
// identifiers keep their load order. Records whose orders contradict each other (a damaged
// file) are met as far as they agree; the list always keeps exactly its edges.
#include <unordered_map>
#include <utility>
#include <vector>

#include "mfc/types.h"
#include "netgeom/export.h"

class CEdge;
class CGraph;
class CSNode;

class NETGEOM_API CEdgeOrderKeeper {
 public:
  // Becomes the active keeper (the one active before is active again once this one goes).
  CEdgeOrderKeeper();
  // Stops keeping; without Restore no edge list changes.
  ~CEdgeOrderKeeper();
  CEdgeOrderKeeper(const CEdgeOrderKeeper&) = delete;
  CEdgeOrderKeeper& operator=(const CEdgeOrderKeeper&) = delete;

  // Reorders the edge list of every node noted so far that still lives (see above), forgets
  // what was noted, and returns the number of nodes whose list changed.
  int Restore();

  // The active keeper, or null.
  static CEdgeOrderKeeper* Active() { return s_pActive; }
  // A node is being destroyed: every keeper (the active one and those it stands for) drops
  // what it noted at the node.
  static void NodeDestroyed(const CSNode* node) {
    for (CEdgeOrderKeeper* k = s_pActive; k; k = k->m_pPrevious) k->Forget(node);
  }

 private:
  friend class CGraph;

  static constexpr UINT kNone = ~0u;
  // One edge as a graph record lists it at the edge's node 1; the entries of one node are
  // chained in the order noted.
  struct Entry {
    CEdge* edge;
    UINT record;
    UINT next;  // the node's next entry, or kNone
  };
  // A noted node (null once it is destroyed) and its first and last entries.
  struct Slot {
    CSNode* node;
    UINT first;
    UINT last;
  };

  // Number of a graph record that starts loading.
  UINT BeginRecord() { return ++m_nRecords; }
  // Notes edge, listed by record, at node (the edge's node 1).
  void Note(UINT record, CSNode* node, CEdge* edge);
  // Drops what was noted at node.
  void Forget(const CSNode* node);
  // Reorders one node's edge list by its entries; true when it changed.
  bool RestoreNode(const Slot& slot);

  std::vector<Entry> m_entries;
  std::vector<Slot> m_slots;
  // The slot of each noted node that lives (a destroyed node leaves it, so that a new node at
  // the same address starts afresh).
  std::unordered_map<const CSNode*, UINT> m_slotOf;
  // The node noted last and its slot (a record lists the edges of one node one after another).
  const CSNode* m_pLastNode = nullptr;
  UINT m_nLastSlot = 0;
  UINT m_nRecords = 0;
  CEdgeOrderKeeper* m_pPrevious = nullptr;

  // Work space of RestoreNode, kept from node to node.
  struct Work {
    std::vector<CEdge*> edges, order;
    std::vector<std::pair<const CEdge*, int>> place;
    std::vector<std::pair<int, int>> arcs;  // (from, to) positions in edges
    std::vector<int> before, firstArc, ready;
    std::vector<UINT> seenIn;
    std::vector<char> placed;
  } m_work;

  static CEdgeOrderKeeper* s_pActive;  // defined with the layer's statics
};

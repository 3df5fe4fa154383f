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
#include <cstddef>
#include <unordered_map>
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

 private:
  friend class CGraph;
  friend class CSNode;

  // One edge as a graph record lists it, at the edge's node 1.
  struct Entry {
    CSNode* node;
    CEdge* edge;
    UINT record;
  };

  // Number of a graph record that starts loading.
  UINT BeginRecord() { return ++m_nRecords; }
  // Notes edge, listed by record, at node (the edge's node 1).
  void Note(UINT record, CSNode* node, CEdge* edge);
  // A noted node is being destroyed: what was noted at it is dropped.
  void Forget(const CSNode* node) { m_since.erase(node); }
  // Reorders one node's edge list by the entries at it (indices into m_entries, in order).
  static bool RestoreNode(CSNode* node, const std::vector<Entry>& entries, const size_t* first, const size_t* last);

  std::vector<Entry> m_entries;
  // Each noted node and the first entry noted since it was made (an address used again by a
  // new node starts afresh).
  std::unordered_map<const CSNode*, size_t> m_since;
  UINT m_nRecords = 0;
  CEdgeOrderKeeper* m_pPrevious = nullptr;

  static CEdgeOrderKeeper* s_pActive;  // defined with the layer's statics
};

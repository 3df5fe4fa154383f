#pragma once
// CEdgeOrderKeeper: the order of the edges at every node, kept across a load.
//
// A plain load connects each edge to its nodes when its record is first met, so a node's edge
// list comes back in the order in which the file first mentions the edges. That is not the
// order the stored model had: a section stores its inner sections (and their meshes) before
// its own mesh, while the meshes were made outer first. The order matters: a graph record
// lists, at each of its nodes, the edges in that node's edge-list order (docs/formats/
// netgeom.md), and the walks of the graphs follow it.
//
// While a keeper is active:
// - a loading edge enters each node's list behind the edges of no larger identifier, so that
//   the edges at a node stand in the order they were made in (equal identifiers in load order;
//   a node whose edges come far out of that order is marked instead);
// - every graph record that loads notes, at the node 1 of each edge it lists, the order in
//   which it lists them, and marks each node where that order is not the list's order.
// Restore then puts the list of each marked node into an order that agrees with every record's
// order at the node, the edge made first coming first where the records leave it open. Every
// graph then walks and stores its edges as the stored model did. Records whose orders
// contradict each other (a damaged file) are met as far as they agree; a list always keeps
// exactly its edges.
#include <unordered_set>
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
  // Stops keeping; without Restore the marked lists stay in identifier order.
  ~CEdgeOrderKeeper();
  CEdgeOrderKeeper(const CEdgeOrderKeeper&) = delete;
  CEdgeOrderKeeper& operator=(const CEdgeOrderKeeper&) = delete;

  // Reorders the edge list of every marked node that still lives (see above), forgets what
  // was noted, and returns the number of nodes whose list it changed.
  int Restore();

  // The active keeper, or null.
  static CEdgeOrderKeeper* Active() { return s_pActive; }
  // A node is being destroyed: every keeper (the active one and those it stands for) drops
  // what it noted at the node.
  static void NodeDestroyed(const CSNode* node) {
    for (CEdgeOrderKeeper* k = s_pActive; k; k = k->m_pPrevious) k->Forget(node);
  }

 private:
  friend class CEdge;
  friend class CGraph;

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
  // Drops what was noted at node.
  void Forget(const CSNode* node);
  // Has Restore set node's list right (a list not in identifier order).
  void Mark(const CSNode* node) { m_marked.insert(node); }
  // Reorders one node's edge list by its entries (indices into m_entries, in the order noted);
  // true when it changed.
  bool RestoreNode(CSNode* node, const std::vector<UINT>& entries);

  std::vector<Entry> m_entries;
  std::unordered_set<const CSNode*> m_marked;  // live nodes whose list a record contradicts
  UINT m_nRecords = 0;
  CEdgeOrderKeeper* m_pPrevious = nullptr;

  // The record being noted: the node whose edges it lists now, the identifier of the last of
  // them, and the nodes it has listed edges at before (a node met again there is marked).
  UINT m_nRunRecord = 0;
  const CSNode* m_pRunNode = nullptr;
  ULONG m_nRunLastID = 0;
  std::vector<const CSNode*> m_ended;
  std::unordered_set<const CSNode*> m_endedSet;  // instead of m_ended in long records

  // Work space of RestoreNode, kept from node to node.
  struct Work {
    std::vector<CEdge*> edges, order;
    std::vector<std::pair<const CEdge*, int>> place;
    std::vector<std::pair<int, int>> arcs;  // (from, to) positions in edges
    std::vector<int> before, firstArc, ready, left;
    std::vector<UINT> seenIn;
    std::vector<char> placed;
  } m_work;

  static CEdgeOrderKeeper* s_pActive;  // defined with the layer's statics
};

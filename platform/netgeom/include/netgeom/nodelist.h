#pragma once
// NODELIST: an ordered list of node pointers with a count, without duplicates; the list of a
// document's linked nodes (nodes shared by several sections), published as
// CGraph::m_pNodeList. It does not own its nodes (a node being destroyed leaves the published
// list by itself).
#include <unordered_set>
#include <vector>

#include "mfc/mfc.h"
#include "netgeom/export.h"

class CSNode;
class CGraph;

class NETGEOM_API NODELIST {
 public:
  NODELIST() = default;
  NODELIST(const NODELIST&) = default;
  NODELIST& operator=(const NODELIST&) = default;
  ~NODELIST() = default;

  int GetCount() const { return (int)m_nodes.size(); }
  bool IsEmpty() const { return m_nodes.empty(); }
  // Node at index (0-based), or null when index is out of range.
  CSNode* GetAt(int index) const;
  CSNode* operator[](int index) const { return GetAt(index); }
  // Index of node, or -1 (also for null).
  int Find(const CSNode* node) const;
  // Appends node unless it is listed; returns its index (the old one when listed), -1 for null.
  int AddNode(CSNode* node);
  // Takes node out (the later nodes move up by one); false when it was not listed. A node
  // that is not listed is known as such at once.
  bool RemoveNode(const CSNode* node);
  // Takes every listed node of the set out in one pass (the others keep their order); the
  // number taken out.
  int RemoveNodes(const std::unordered_set<const CSNode*>& nodes);
  void RemoveAll() {
    m_nodes.clear();
    m_listed.clear();
  }
  // Appends to result (in list order) every listed node whose owner list holds graph; returns
  // the number appended.
  int GetCommonNodes(const CGraph* graph, CObList& result) const;

  // The document's record of the list: the count as int32, then each node as an object
  // reference. Loading appends (a node listed twice is added once; null references are
  // skipped); the count is checked against the bytes left, and a node that is not a
  // back-reference (a node of no section) is refused with the archive exception.
  void Serialize(CArchive& ar);

  // OpenGL (current context; src/gl/): the nodes as points; their edges as lines; the nodes
  // that lie open (with fewer than two edges) as points.
  void DrawNodesGL() const;
  void DrawEdgesGL() const;
  void DrawOpNodesGL() const;

 private:
  std::vector<CSNode*> m_nodes;                // not owned
  std::unordered_set<const CSNode*> m_listed;  // the nodes of m_nodes
};

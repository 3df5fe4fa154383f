#pragma once
// CEdge: a straight edge between two nodes of the geometry graph, with the sub-nodes that lie
// on it (in order from node 1 to node 2; the edge owns them).
//
// An edge enters itself in both nodes' edge lists when it is connected and leaves them when it
// is destroyed or reset. It lives as long as both nodes (see netgeom/snode.h). Operations that
// replace the edge (Split) delete it at their very end and touch no member afterwards.
#include "mfc/mfc.h"
#include "netgeom/export.h"

class CSNode;
class CGraph;

class NETGEOM_API CEdge : public CObject {
  DECLARE_SERIAL(CEdge)
  // Edges come from the process-wide pools (mfc/fixedalloc.h), derived edges by their size.
  DECLARE_FIXED_ALLOC()

 public:
  // Flag bits of the edge's flag word.
  enum EdgeFlag : DWORD {
    flagCellEdge = 0x1,   // the edge takes part in the cell search (set on new edges)
    flagTraversed = 0x2,  // the edge was walked (refinement graphs)
    // A mark that one operation on many edges sets and takes off again before it returns (so
    // that it is never stored), for a walk that meets the edges again through the nodes.
    flagWalkMark = 0x80000000,
  };

  // Edge from node1 to node2 (either may be null: the edge is then unconnected at that end);
  // takes CEdge::lIDedge and advances it; enters the edge lists of both nodes and lets each
  // node's spacing shrink to the edge length (CSNode::SetSNodSpace(length, false)).
  CEdge(CSNode* node1, CSNode* node2);
  // Leaves both nodes' edge lists and deletes the sub-nodes.
  ~CEdge() override;

  // Stores or loads the edge record: identifier, flag word, the two node references and the
  // sub-node references (docs/formats/netgeom.md).
  void Serialize(CArchive& ar) override;

  // Identifier.
  ULONG GetID() const { return m_lID; }
  void SetID(ULONG id) { m_lID = id; }
  DWORD GetFlag() const { return m_dwFlag; }
  void SetFlag(DWORD flag) { m_dwFlag = flag; }

  // End nodes (null when unconnected).
  CSNode* GetNode1() const { return m_pNode1; }
  CSNode* GetNode2() const { return m_pNode2; }
  // The other end when node is an end of this edge, else null (node 1 for a closed edge).
  CSNode* GetNode(const CSNode* node) const;
  // True when node is one of the two ends.
  bool HasNode(const CSNode* node) const { return node && (node == m_pNode1 || node == m_pNode2); }
  // The end that this edge shares with other, or null.
  CSNode* GetCommonNode(const CEdge* other) const;
  // An edge that joins a and b (in either direction), from a's edge list, or null.
  static CEdge* GetComEdge(const CSNode* a, const CSNode* b);

  // Orients the edge to start at node (swaps the ends and reverses the sub-nodes when node is
  // node 2); false when node is no end.
  bool SetDirNode(const CSNode* node);
  // Swaps node 1 and node 2 and reverses the sub-node list.
  void SwapNodes();

  // Cell-edge flag: true when the edge takes part in the cell search (CGraph::Find2DCells).
  bool IsCellEdge() const { return (m_dwFlag & flagCellEdge) != 0; }
  void SetCellEdge(bool bCellEdge);
  // Traversed mark (refinement graphs mark the edges that carry a segment).
  bool IsTraversed() const { return (m_dwFlag & flagTraversed) != 0; }
  void SetTraversed(bool bTraversed) {
    if (bTraversed)
      m_dwFlag |= flagTraversed;
    else
      m_dwFlag &= ~(DWORD)flagTraversed;
  }

  // Length (3D distance of the ends; 0 for an unconnected edge).
  double GetLength() const;
  // Direction from node 1 to node 2 in the x, y plane scaled to length: (dx, dy); (0, 0) for
  // an edge of no length.
  void DirVect2D(double& dx, double& dy, double length = 1.0) const;

  // Sub-nodes on the edge, in order from node 1 (owned by the edge; never null).
  CObList* GetSubNodeList() { return &m_subNodes; }
  const CObList* GetSubNodeList() const { return &m_subNodes; }
  int GetSubNodeCount() const { return (int)m_subNodes.GetCount(); }
  // Appends node to the sub-node list; the edge holds it from now on (a node held by another
  // edge is taken from that edge). False, nothing changed, for null or an end of this edge.
  bool AddSubNode(CSNode* node);
  // Deletes every sub-node (and so the edges that end at them).
  void DeleteSubNodes();
  // New node at (x, y, z) with owner (may be null) and flag, not entered anywhere else; the
  // factory of the sub-nodes and of the split operations.
  virtual CSNode* NewSubNode(double x, double y, double z, CGraph* owner, DWORD flag);
  // Divides the edge into nParts equal parts by nParts - 1 sub-nodes. When the edge holds
  // exactly nParts - 1 sub-nodes already and bRenew is false they are kept (so that a
  // neighbour finds the same middle node); else the old sub-nodes are deleted first. Returns
  // the sub-node list.
  CObList* SubDivideSeg(int nParts, bool bRenew);
  // The place of sub-node i of nParts (the fraction i/nParts of the way from a to b), as
  // SubDivideSeg computes it from the coordinates (x, y, z) of node 1 and node 2.
  static void PartPoint(const double a[3], const double b[3], int i, int nParts, double out[3]) {
    const double t = (double)i / nParts;
    for (int k = 0; k < 3; ++k) out[k] = a[k] + t * (b[k] - a[k]);
  }
  // Places the sub-nodes by the node spacing of the two ends (parts = ceil(length / spacing),
  // the smaller set spacing of the two; one part when neither is set). Returns the sub-node
  // list. Derived edges rebuild their own sub-structures here.
  virtual CObList* SubDivide();
  // The number of parts SubDivide makes (1 to kMaxParts; 1 for a length that is not a number).
  int GetSubDivideParts() const;

  // New edge of this edge's run-time class between a and b (a fresh identifier, entered in
  // both edge lists); derived classes copy their own data into it.
  virtual CEdge* NewEdge(CSNode* a, CSNode* b);
  // A plain copy of this edge between a and b: null when either is null or both are the same.
  virtual CEdge* Copy(CSNode* a, CSNode* b);
  // Replaces the end oldNode by newNode (edge lists moved along); nothing when oldNode is no end
  // or newNode is null.
  virtual void SetNewNode(CSNode* newNode, CSNode* oldNode);
  // Makes the edge inert: it leaves both nodes' edge lists, forgets its nodes and deletes its
  // sub-nodes. A reset edge can be deleted at any time.
  virtual void Reset();
  // Forgets both ends without touching them, for a caller that has taken the edge out of both
  // ends' edge lists itself (a deletion of many edges at once): the edge is unconnected then.
  void ForgetEnds() { m_pNode1 = m_pNode2 = nullptr; }

  // Splits at node (which need not lie on the edge; a sub-node of this edge is released from
  // the sub-node list first): two new edges start-node and node-end made by NewEdge, returned
  // through first and second. Without keep the edge
  // deletes itself; with keep it is appended to keep (unless there) and Reset. True; false
  // (nothing changed) when node is null, an end of the edge, or the edge is unconnected.
  virtual bool Split(CSNode* node, CEdge*& first, CEdge*& second, CObList* keep);
  // Splits into n equal parts through n - 1 new nodes (NewSubNode, owner null, flag 0), each put
  // at the head of nodes (created when null), so the node nearest to node 2 comes first; the
  // parts are made by NewEdge and the edge deletes itself. n <= 1, n > kMaxParts or an
  // unconnected edge changes nothing (false).
  virtual bool Split(CObList*& nodes, int n);
  // Splits at node; the edge deletes itself.
  virtual bool Split(CSNode* node);

  // OpenGL (current context, immediate mode; src/gl/): the two vertices (or, derived, the
  // outline) of the edge for the caller's primitive; nothing when node is given and is not
  // node 1.
  virtual void GLLine(bool bFilled, const CSNode* node) const;
  // The edge as a line primitive of its own (same rule for node).
  virtual void DrawGL(bool bFilled, const CSNode* node) const;
  // DXF: one LINE entity on layer strLayer into file (group codes 10, 20, 30 node 1 and 11, 21,
  // 31 node 2, "%lf" in the "C" locale, CR LF line ends). An unconnected edge writes nothing.
  virtual void DrawDFX(CString strLayer, CFile* file) const;
  // OpenGL: the edge's label as bitmap text (the current display-list font) at its midpoint;
  // the identifier "%u" here, derived edges their names. Nothing for an unconnected edge.
  virtual void DrawEdgeNameGL();

  // Most parts that SubDivide, SubDivideSeg and Split make of one edge; more are refused
  // (SubDivide caps at it).
  static constexpr int kMaxParts = 100000;

  // Next edge identifier (set by the documents).
  static ULONG lIDedge;
  // Class-version byte of the document file (read back only).
  static BYTE m_cVer;

 protected:
  // Unconnected edge (for CreateObject and derived default constructors); takes the next
  // identifier.
  CEdge();
  // Connects an unconnected edge to a and b (entering both edge lists at the end, or with
  // byIdentifier behind the last edge of no larger identifier); nothing for an edge that is
  // connected already.
  void Connect(CSNode* a, CSNode* b, bool byIdentifier = false);
  // Takes the edge out of both nodes' edge lists and forgets the nodes.
  void Disconnect();

  ULONG m_lID = 0;
  DWORD m_dwFlag = flagCellEdge;
  CSNode* m_pNode1 = nullptr;                // not owned
  CSNode* m_pNode2 = nullptr;                // not owned
  CObList m_subNodes{2, kListPooledBlocks};  // owned nodes (a mesh side holds one)

 private:
  friend class CSNode;
  friend class CDeferredLinks;
  // Called by a node being destroyed: forget it as an end without touching it.
  void ForgetNode(const CSNode* node);
  // Called by a sub-node being destroyed: take it out of the sub-node list.
  void ForgetSubNode(const CSNode* node);

  CEdge(const CEdge&) = delete;
  CEdge& operator=(const CEdge&) = delete;
};

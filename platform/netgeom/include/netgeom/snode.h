#pragma once
// CSNode: a node of the geometry graph.
//
// Ownership rules of the layer (nodes, edges, graphs):
// - A node lists the edges that end at it (its edge list) and the graphs whose node list
//   holds it (its owner list; the first entry is the owning section).
// - An edge lives as long as both of its end nodes: deleting a node deletes every edge in its
//   edge list. An edge owns its sub-nodes.
// - A graph deletes, when it is destroyed, each of its nodes that is then left without an
//   owner graph and is not held by another object (see SetHolder).
// - A node held by an object (the sub-node of an edge, a point of an axis) is deleted only by
//   its holder; graphs may list it but never delete it.
// - Deleting a node takes it out of every owner's node list, out of its holder, out of the
//   published linked-node list (CGraph::m_pNodeList) and out of any copy link.
#include <vector>

#include "mfc/mfc.h"
#include "netgeom/export.h"

class CEdge;
class CGraph;

class NETGEOM_API CSNode : public CObject {
  DECLARE_SERIAL(CSNode)
  // Nodes come from the process-wide pools (mfc/fixedalloc.h): a mesh makes tens of thousands.
  DECLARE_FIXED_ALLOC()

 public:
  // Flag values that the editing code gives the flag (type) word.
  enum NodeType : DWORD {
    typeFree = 0,      // an ordinary node
    typeExisting = 2,  // an existing node that removal keeps
    typeOnEdge = 4,    // a node inserted on a segment (removal joins its two segments)
    typeMeshKeep = 8,  // a mesh node that a failed meshing keeps
  };

  // Node at the origin, no owner, flag 0; takes CSNode::lIDnode and advances it.
  CSNode();
  // Node at (x, y, z); owner (may be null) enters the owner list (the node is not appended to
  // the owner's node list: the caller does that, e.g. with CGraph::NewNode); takes
  // CSNode::lIDnode and advances it.
  CSNode(double x, double y, double z, CGraph* owner = nullptr, DWORD flag = 0);
  // Deletes the edges at the node and leaves every list that holds it (see above).
  ~CSNode() override;

  // Stores or loads the node record (coordinates, identifier, flag word). Loading refuses a
  // coordinate that is not finite (bad index).
  void Serialize(CArchive& ar) override;
  // The largest coordinate magnitude (mm) a model node may have: beyond it the solutions lose
  // their digits. Loading refuses a farther corner or sub-node of a graph.
  static constexpr double kLargestCoordinate = 1e9;
  // True when x, y and z are finite and none is beyond kLargestCoordinate: the loader's test of
  // a node, which the section text readers apply to every point they read.
  bool IsModelCoordinate() const { return IsModelCoordinate(x, y, z); }
  static bool IsModelCoordinate(double px, double py, double pz);
  // "the node 12 at (1, nan, 0)": a node record as a refusal of the loader names it.
  CString RecordText() const;
  // Why the node is no model node ("a coordinate that is not a finite number", "a coordinate
  // beyond 1e+09 mm"); empty when it is one.
  CString CoordinateFault() const;

  // Coordinates (sections lie in x, y; z is 0 there).
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double GetX() const { return x; }
  double GetY() const { return y; }
  double GetZ() const { return z; }
  void SetCoord(double dx, double dy, double dz) {
    x = dx;
    y = dy;
    z = dz;
  }
  // Moves the node by (dx, dy, dz).
  void Translate(double dx, double dy, double dz) {
    x += dx;
    y += dy;
    z += dz;
  }
  // Turns the node by angle (radians, right-handed) about an axis through centre (null: the
  // origin): axis 1 the x-axis, 2 the y-axis, any other value the z-axis.
  void Rotate(double angle, int axis, const CSNode* centre = nullptr);
  // Distance to another node (3D) and in the x, y plane.
  double Distance(const CSNode* other) const;
  // The same distance between two points given by their coordinates (x, y, z).
  static double Distance(const double a[3], const double b[3]);
  double Distance2D(const CSNode* other) const;
  // True when the two nodes lie on the same place: every coordinate differs by at most
  // factor * DBL_EPSILON * max(1, |coordinate|). A null other gives false.
  bool Compare(const CSNode* other, double factor) const;

  // Identifier (32-bit unsigned).
  ULONG GetID() const { return m_lID; }
  void SetID(ULONG id) { m_lID = id; }

  // Flag word; the editing code calls it the type word (values NodeType).
  DWORD GetFlag() const { return m_dwFlag; }
  void SetFlag(DWORD flag) { m_dwFlag = flag; }
  void AddFlagBit(DWORD bits) { m_dwFlag |= bits; }
  void RemoveFlagBit(DWORD bits) { m_dwFlag &= ~bits; }
  bool IsFlagBit(DWORD bits) const { return (m_dwFlag & bits) == bits; }
  DWORD GetType() const { return m_dwFlag; }
  void SetType(DWORD type) { m_dwFlag = type; }

  // Node spacing of meshing: the wished distance of sub-nodes near this node; 0 when unset.
  double GetSNodSpace() const { return m_dSpace; }
  // Sets the spacing: always when force, else only when it is unset or space is smaller.
  // A value not above 0 with force clears it.
  void SetSNodSpace(double space, bool force);

  // Edge list: the edges that end at this node, in the order they were attached (after a load
  // of a whole model, in the order the stored model had: netgeom/edgeorder.h).
  CObList* GetEdgeList() { return &m_edges; }
  const CObList* GetEdgeList() const { return &m_edges; }
  int GetEdgeCount() const { return (int)m_edges.GetCount(); }
  // Edge at index (0-based) of the edge list, or null.
  CEdge* GetEdge(int index) const;
  // Index of edge in the edge list, or -1.
  int FindEdge(const CEdge* edge) const;
  // Appends edge to the edge list unless it is there already (the edge calls this).
  void AddEdge(CEdge* edge);
  // Takes edge out of the edge list (the edge keeps its node pointer); false when absent.
  bool RemoveEdge(CEdge* edge);
  // Puts the edge list into the order given; false, nothing changed, unless order holds each
  // edge of the list exactly once and nothing else.
  bool ReorderEdges(const std::vector<CEdge*>& order);

  // Owner list: the graphs that list this node; null until the first owner is added.
  CObList* GetGraphList() { return m_pGraphs; }
  const CObList* GetGraphList() const { return m_pGraphs; }
  // The owning graph (first entry of the owner list), or null.
  CGraph* GetGraph() const;
  int GetGraphCount() const;
  bool IsInGraph(const CGraph* graph) const;
  // Appends graph to the owner list unless it is there already (the graph's node list is not
  // changed: CGraph::NewNode does both).
  void AddGraph(CGraph* graph);
  // Takes graph out of the owner list (the graph's node list is not changed); false when absent.
  bool RemoveGraph(CGraph* graph);
  // Empties the owner list (the graphs' node lists are not changed).
  void RemoveGraphList();
  // Puts the owner list into the order given (the first becomes the owning graph); false,
  // nothing changed, unless order holds each owner exactly once and nothing else.
  bool ReorderGraphs(const std::vector<CGraph*>& order);

  // Holder: the object that owns this node exclusively (an edge for its sub-nodes, an axis for
  // its points), or null. Graphs never delete a held node.
  CObject* GetHolder() const { return m_pHolder; }
  bool IsHeld() const { return m_pHolder != nullptr; }
  // In no graph, without edges and held by nothing.
  bool IsStray() const override { return GetGraphCount() == 0 && GetEdgeCount() == 0 && !IsHeld(); }
  void SetHolder(CObject* holder) { m_pHolder = holder; }
  // The edge whose sub-node this node is, or null.
  CEdge* GetSubNodeOf() const;

  // Copy link: the node that stands for this one in a copy or a mesh (not owned), or null.
  CSNode* GetCopyNode() const { return m_pCopy; }
  // The node whose copy this node is, or null.
  CSNode* GetCopyOf() const { return m_pCopyOf; }
  // Links copy as this node's copy (null unlinks); a link of either node before is undone.
  void SetCopyNode(CSNode* copy);
  // The copy; when there is none, a new node at the same place with the same flag word, a new
  // identifier and no owner becomes the copy. The copy is not owned by this node.
  CSNode* Copy();
  // Undoes the copy link; with bDelete the copy is deleted when it has no owner graph, no
  // holder and no edge.
  void RemoveCopyNode(bool bDelete);

  // Next node identifier (set by the documents; -11 and -10 mark the shear centre and the
  // axis origin).
  static ULONG lIDnode;
  // Class-version byte of the document file (read back only; the stored layout does not
  // depend on it).
  static BYTE m_cVer;

 private:
  friend class CEdge;
  friend class CGraph;
  friend class CDeferredLinks;
  ULONG m_lID = 0;
  DWORD m_dwFlag = 0;
  double m_dSpace = 0.0;
  // A mesh node lies in up to about eight elements and edges: its lists grow four at a time,
  // with blocks from the process-wide pools.
  CObList m_edges{4, kListPooledBlocks};   // not owned
  CObList m_graphs{4, kListPooledBlocks};  // the owner list's storage (graphs not owned)
  CObList* m_pGraphs = nullptr;            // &m_graphs once the first owner is added, else null
  CObject* m_pHolder = nullptr;            // not owned
  CSNode* m_pCopy = nullptr;               // not owned
  CSNode* m_pCopyOf = nullptr;             // not owned

  CSNode(const CSNode&) = delete;
  CSNode& operator=(const CSNode&) = delete;
};

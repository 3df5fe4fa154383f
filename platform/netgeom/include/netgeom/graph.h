#pragma once
// CGraph: a geometry graph. The graph is the list of its nodes (the CObList base holds
// CSNode pointers in order); the edges hang in the nodes' edge lists. A walk over the graph's
// edges goes through the node list and, at each node, through its edge list, taking an edge
// only at its node 1, so that each edge is visited once (ForEachEdge does exactly this). The
// graph's edges are those whose two ends belong to it: at a node shared with another graph,
// that graph's edges hang too, and the graph's own walks leave them out.
//
// Ownership: see netgeom/snode.h. Every node in the list has this graph in its owner list
// ("in step"); NewNode and RemoveNode keep both sides in step; IsValid checks it.
#include <memory>

#include "mfc/mfc.h"
#include "netgeom/edge.h"
#include "netgeom/export.h"
#include "netgeom/snode.h"

class NODELIST;
class CMaterial;

// Text-import setting: the keyword array (start keyword, end keyword, comment marker; the last
// two may be missing or empty) and the open file to read from. Neither is owned.
struct NETGEOM_API ASCII_SETTING {
  CStringArray* m_pKeyWords = nullptr;
  CFile* m_pFile = nullptr;
};

class NETGEOM_API CGraph : public CObList {
  DECLARE_SERIAL(CGraph)

 public:
  // Empty graph, empty name; takes CGraph::lIDGraph and advances it.
  CGraph();
  // As CGraph(), with the node list growing nBlockSize nodes at a time, in blocks from the
  // process-wide pools (mfc/fixedalloc.h).
  explicit CGraph(INT_PTR nBlockSize);
  // Copy of src: new nodes at the same places (same flag words) and copies of the edges whose
  // two ends are both nodes of src (CEdge::Copy), in the same order; the name is copied. With
  // bKeepID the copy carries src's identifier and the nodes and edges keep theirs; without it
  // the copy takes a new graph identifier and its nodes and edges new ones. Each node of src is
  // linked to its copy (CSNode::SetCopyNode) until ReleaseCopyNodes.
  CGraph(const CGraph& src, bool bKeepID);
  // Leaves the owner lists of its nodes and deletes each node left without owner graph and
  // holder (with its edges).
  ~CGraph() override;

  // Stores or loads the graph record: identifier, name, node references, edge references
  // (docs/formats/netgeom.md). Loading appends to the node list and enters this graph into
  // each node's owner list.
  void Serialize(CArchive& ar) override;

  // Identifier and name.
  ULONG GetID() const { return m_lID; }
  void SetID(ULONG id) { m_lID = id; }
  CString GetName() const { return m_strName; }
  void SetName(const CString& name) { m_strName = name; }

  // Nodes.
  int GetNodeCount() const { return (int)GetCount(); }
  // Node at index (0-based) of the node list, or null.
  CSNode* GetNodeAt(int index) const;
  // True when node is in the node list. In constant time on average however long the list: a
  // long list is looked up in an index of its nodes, kept up to date by the graph's own node
  // operations and made again (once a search of the list would have cost as much) after any
  // other change of the list.
  bool HasNode(const CSNode* node) const;
  // Appends node unless it is listed already and enters this graph into its owner list;
  // returns node.
  CSNode* NewNode(CSNode* node);
  // A new node (x, y, z) with this graph as owner and flag 0, appended; returns it.
  CSNode* NewNode(double x, double y, double z);
  // Takes node out of the node list and this graph out of its owner list; false when the node
  // is not listed. The node and its edges stay.
  virtual bool RemoveNode(CSNode* node);
  // RemoveNode, then the node is deleted when it is left without owner graph and holder;
  // false when the node was not listed.
  virtual bool DeleteNode(CSNode* node);
  // Removes every node without edges; with bDelete each removed node is deleted when it is left
  // without owner graph and holder. Returns the number removed.
  int RmSolitaryNodes(bool bDelete);
  // A new list (caller deletes the list, not the nodes) of the nodes in order.
  virtual CObList* GetNodes();

  // Edges.
  // Calls f(edge) for each edge of the graph once (at its node 1, in node-list and edge-list
  // order; node 2 in this graph too). The walk is over a snapshot: f may delete the edge it is
  // given, but no other edge.
  template <class F>
  void ForEachEdge(F&& f) const;
  // Number of edges (each counted at its node 1).
  int GetEdgeCount() const;
  // Joins a and b: both become nodes of this graph (NewNode); the edge that joins them already
  // is returned, else a new edge from CreateEdge. Null when a or b is null or a == b.
  CEdge* ConnectNodes(CSNode* a, CSNode* b);
  // The kind of edge the graph's own geometry operations create: a plain CEdge.
  virtual CEdge* CreateEdge(CSNode* a, CSNode* b);
  // The class every stored edge of this graph must have; loading refuses others.
  virtual const CRuntimeClass* GetEdgeClass() const;
  // True for a graph whose nodes may be the sub-nodes of other graphs' edges (a mesh element
  // on the outline of its area). The nodes of any other graph, and the ends of its edges, are
  // its corners: loading refuses a corner that an edge holds as a sub-node.
  virtual bool MayListSubNodes() const { return false; }
  // Loading: true when node may be a node of this graph or an end of its edges: a model
  // coordinate, held by nothing (an axis point, an edge's sub-node), except that a mesh
  // element (MayListSubNodes) may list the sub-nodes of edges.
  bool IsStorableCorner(const CSNode* node) const;
  // For the loader's refusals: "the graph 3 \"name\"", and why node is no storable corner.
  CString RecordText() const;
  CString CornerFault(const CSNode* node) const;
  // An edge that joins a and b, or null (CEdge::GetComEdge).
  static CEdge* GetComEdge(const CSNode* a, const CSNode* b);
  // Deletes every further edge between the same two nodes (the first in walking order stays).
  virtual void RemoveDoubleEdges();

  // Merging of nodes.
  // A node of the graph other than node that lies on the same place (CSNode::Compare with
  // kOverlapFactor); with bBehind only the nodes after node in the list are searched (all
  // nodes when node is not listed). Null when there is none.
  CSNode* FindOverlap(const CSNode* node, bool bBehind = true) const;
  // Replaces oldNode by newNode in this graph: every edge at oldNode moves to newNode
  // (CEdge::SetNewNode; an edge that joined the two becomes closed and stays for the caller,
  // an edge that cannot take newNode is deleted), newNode enters the graph in oldNode's place
  // (or stays where it is when listed already), oldNode leaves it, and with bDelete oldNode is deleted when it is left
  // without owner graph and holder. Nothing when either is null or both are the same. A derived SetNewNode may merge
  // this graph into another and delete it: the edges are still moved, the rest is left out (the nodes belong to the
  // graph that took them over).
  void ReplaceNode(CSNode* oldNode, CSNode* newNode, bool bDelete);

  // Cells.
  // Sets the cell-edge flag of every edge to true (all edges take part in the cell search).
  void ResetCellEdge();
  // Sets the cell-edge flag of every edge to bCellEdge.
  void SetCellEdge(bool bCellEdge);
  // The closed cells of the graph in the x, y plane: a new list (caller deletes it and each
  // cell list, not the edges) of cells, each a new CObList of its edges in walking order
  // (neighbours, and the last and the first, share a node), every cell running anticlockwise
  // (positive area). Cells are the bounded faces of the edges that have both ends in this
  // graph, finite positions, no length of zero and, with bCellEdgesOnly, the cell-edge flag;
  // edges that close no cycle (bridges, branches) take part in none. Null when there is no
  // cell. Iterative (no recursion).
  virtual CObList* Find2DCells(bool bCellEdgesOnly);

  // Shape.
  // A new list (caller deletes the list, not the nodes) of the convex hull's nodes,
  // anticlockwise from the node with the smallest x (then y); collinear nodes and nodes of
  // no finite position are left out.
  CObList* ConvexHull() const;
  // Extent of the node positions: max x, max y, min x, min y. False, outputs untouched, for a
  // graph without nodes.
  bool GetMaxMin(double& maxX, double& maxY, double& minX, double& minY) const;
  // Shortest and longest edge length, widening the given values (a negative shortest counts as
  // unset). Note the order: shortest first.
  virtual void GetDist(double& shortest, double& longest);
  // Fills graph with n nodes on the circle through start about centre (x, y plane), equally
  // spaced and in order around the circle: anticlockwise, or clockwise with mode bit 1 (value
  // 1); with mode bit 2 (value 2) start itself is the first of the n nodes, else the first
  // node is one step after start and start is not added. New nodes have the graph as owner
  // and flag 0; all n are appended through NewNode. Returns the number added (0 when an
  // argument is null or n < 1).
  static int CircleNodes(CGraph* graph, CSNode* start, CSNode* centre, int n, int mode);
  // Fillet of the corner between two edges that share a node: the arc of radius r tangent to
  // both, as n + 1 new nodes (no owner, flag 0) from e1's tangent point to e2's, appended to
  // list (created when null); corner receives the shared node. nKind passes through (1 areas,
  // 2 walls: the same geometry). Result 1; -1 an edge is null, both are the same or they share
  // no node; -2 the shared node has a third edge (a branching node); -3 r <= 0, n < 1 or
  // n > CEdge::kMaxParts, or an edge of no length; -4 a tangent point lies beyond the far end
  // of an edge (the radius is too large); -5 the edges are parallel. Nothing is created on
  // failure.
  static int PreFilletEdges(CEdge* e1, CEdge* e2, int n, int nKind, double r, CObList*& list, CSNode*& corner);

  // Geometry operations.
  // Node spacing of every node (CSNode::SetSNodSpace(space, bForce)).
  virtual void SetNodSpace(double space, bool bForce);
  // Every edge places its sub-nodes (CEdge::SubDivide). Returns null.
  virtual CObList* SubDivide();
  // Brings derived data up to date: with bSpacing every node's spacing is reset to the length
  // of its shortest edge in this graph (unset without edges); with bSubNodes every edge's
  // sub-nodes are deleted first.
  virtual void Update(bool bSpacing, bool bSubNodes);
  // Moves every node (with bSubNodes also the edges' sub-nodes) by (dx, dy, dz).
  virtual void Translate(double dx, double dy, double dz, bool bSubNodes = true);
  // Turns every node (with bSubNodes also the sub-nodes) by angle about an axis through centre
  // (null: the origin): axis 1 the x-axis, 2 the y-axis, else the z-axis.
  virtual void Rotate(double angle, int axis, const CSNode* centre = nullptr, bool bSubNodes = true);
  // Crossings of edge (not an edge of this graph) with the graph's edges in the x, y plane:
  // 0 none, 1 the edges cross or touch at single points, 2 some edge overlaps edge along a
  // piece (collinear). With bSplit every graph edge crossed at an interior point is split
  // there (CEdge::Split at a new node of this graph with flag CSNode::typeOnEdge, a node at
  // the same place reused); each such node is appended to list when list is given.
  // A split may delete this graph (a derived edge merging it into another one): the walk
  // ends there with the result found so far.
  virtual int Intersection2D(CEdge* edge, bool bSplit, CObList* list);

  // Copying.
  // A new graph made by the copy constructor.
  virtual CGraph* Copy(bool bKeepID);
  // Undoes the copy links of every node (both directions); with bDelete copies left without
  // owner graph, holder and edge are deleted.
  virtual void ReleaseCopyNodes(bool bDelete);

  // Lookup.
  // This graph when s equals its name; else the node whose identifier formatted "%u" equals s;
  // else null.
  virtual CObject* GetObjectFromString(CString s);

  // Hooks that sections fill in (the graph's bodies do nothing or return the neutral value).
  virtual void DM_OnElements(void (*callback)(CObject*, void*), void* data);
  virtual void DM_OnNodes(void (*callback)(CSNode*, void*), void* data);
  virtual void DM_Clean();
  virtual void ReplaceMaterial(CMaterial* oldMaterial, CMaterial* newMaterial);
  // Splits the graph into connected parts; the graph's body does nothing and returns false.
  virtual bool Fix(CObList* list);
  virtual double SumArea();
  // Mesh of the graph; the graph's body returns null (nothing to mesh).
  virtual CObject* Discretize();

  // Section text (the graph's bodies write nothing and read nothing, returning 0).
  virtual void ASCIIExportGraph(CFile& file, CStringArray& keyWords, int* pIntOpt, int nIntOpt, double* pDblOpt,
                                int nDblOpt);
  virtual int ASCIIReadGraph(ASCII_SETTING& setting, int* pIntOpt, int nIntOpt, double* pDblOpt, int nDblOpt,
                             CObList* pList);

  // DXF: every edge once as a LINE entity on layer "0" (CEdge::DrawDFX), at the file's position.
  virtual void DrawDXF(CFile* file);

  // OpenGL (current context; src/gl/). Model: the edges as lines; bSolid and bFlag pass to
  // derived drawings, pointSize > 0 also draws the nodes as points of that size.
  virtual void DrawModelGL(bool bSolid, float pointSize, bool bFlag);
  // The edges as one line primitive (bFilled passes to GLLine; bStipple: the caller set a
  // stipple and wants plain lines).
  virtual void DrawEdgesGL(bool bFilled, bool bStipple);
  virtual void DrawStippleGL();
  // Picking: nodes and edges under selection names (identifiers for PickDrawGL; for
  // PickDrawAddressGL handles of the per-pick table, sceneview/picknames.h, which the view
  // turns back into the objects); mode bit 2 (value 2) the nodes, bit 3 (value 4) the edges.
  virtual void PickDrawGL(bool bFlag, int mode);
  virtual void PickDrawAddressGL(int mode);

  // A watch on this graph's life: expired once the graph is destroyed (for walks whose steps
  // may delete the graph they run on or the graphs they walk, e.g. a segment that merges its
  // section into another).
  std::weak_ptr<int> Watch() const {
    // Made at the first watch: most graphs (mesh elements) are never watched.
    if (!m_pLife) m_pLife = std::make_shared<int>(0);
    return m_pLife;
  }

  // Consistency of the graph (nodes unique and non-null, owner lists in step, every edge at a
  // node has that node as an end and is in the other end's edge list); why, when given,
  // receives the first fault found.
  bool IsValid(CString* why = nullptr) const;

  // Factor of the overlap test (CSNode::Compare).
  static constexpr double kOverlapFactor = 1.0e7;

  // Next graph identifier (set by the documents).
  static ULONG lIDGraph;
  // The active document's linked nodes, published by the document (not owned; may be null).
  static NODELIST* m_pNodeList;
  // Class-version byte of the document file (read back only).
  static BYTE m_cVer;

 protected:
  // Deletes node when it has no owner graph and no holder.
  static void DeleteIfFree(CSNode* node);
  // NewNode for a graph under construction (its constructors): whether the node is listed
  // already is read from the graph's own node list, not from the node's owner list. The two
  // lists are in step and a graph being built is in no other node's owner list, so the result
  // is NewNode's; the graph's own few nodes are at hand, a node's owner list mostly is not.
  CSNode* NewNodeWhileBuilding(CSNode* node);

  ULONG m_lID = 0;
  CString m_strName;

 private:
  // Edges in walking order (a snapshot).
  void CollectEdges(CObList& edges) const;
  // The node-list membership behind HasNode (see there); a list this short is searched.
  static constexpr INT_PTR kSearchedNodes = 32;
  struct NodeIndex;
  bool Lists(const CSNode* node) const;
  // The index when it is up to date with the list, else null; after a change of the list by
  // the graph's own operation, Listed / Unlisted bring an up-to-date index along.
  NodeIndex* CurrentIndex() const;
  void Listed(NodeIndex* index, const CSNode* node);
  void Unlisted(NodeIndex* index, const CSNode* node);
  mutable std::unique_ptr<NodeIndex> m_pIndex;
  mutable std::shared_ptr<int> m_pLife;  // see Watch
  CGraph(const CGraph&) = delete;
  CGraph& operator=(const CGraph&) = delete;
};

template <class F>
void CGraph::ForEachEdge(F&& f) const {
  CObList edges;
  CollectEdges(edges);
  for (POSITION pos = edges.GetHeadPosition(); pos;) f(static_cast<CEdge*>(edges.GetNext(pos)));
}

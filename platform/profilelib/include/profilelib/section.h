#pragma once
// Section bases: CSection (a geometry graph that is a section of a compound), CSectArea (a
// section area of the massive kind: a closed outline with a material, inner sections and
// refinement data) and CSectMeshArea (a section area with its mesh of finite elements).
//
// Outline: the node list of an area is its outline in order; consecutive nodes, and the last
// and the first, are joined by the outline edges. Inner sections (holes when their material
// is "VOID", else areas of another material) lie inside the outline; the area owns them.
#include <unordered_set>

#include "mfc/mfc.h"
#include "netgeom/graph.h"
#include "netgeom/nodeset.h"
#include "profilelib/export.h"

class CMaterial;
class CMeshOrganizer;
class CVector;

class PROFILELIB_API CSection : public CGraph {
  DECLARE_DYNAMIC(CSection)

 public:
  // Empty section; takes CGraph::lIDGraph and advances it.
  CSection() = default;
  // Copy of src (see CGraph's copy constructor).
  CSection(const CSection& src, bool bKeepID) : CGraph(src, bKeepID) {}
  ~CSection() override = default;

 private:
  CSection(const CSection&) = delete;
  CSection& operator=(const CSection&) = delete;
};

class PROFILELIB_API CSectArea : public CSection {
  DECLARE_DYNAMIC(CSectArea)

 public:
  CSectArea() = default;
  // Copy of src's outline (CGraph's copy) with the same material; inner sections, refinement
  // data and mesh are not copied (a derived copy adds its inner sections).
  CSectArea(const CSectArea& src, bool bKeepID);
  // Deletes the inner sections and the refinement data; gives up the material.
  ~CSectArea() override;

  // The graph record, the material (reference, null allowed) and the inner sections (count,
  // then each a new object of an area class; docs/formats/massive.md). The refinement data
  // is not stored. Loading: inner sections get this area as outer section; every failure is
  // a CArchiveException, and what was read stays destructible.
  void Serialize(CArchive& ar) override;

  // ---- material ----
  // The area counts as one user of its material (CMaterial::AddElem) while it has it.
  CMaterial* GetMaterial() const { return m_pMaterial; }
  void SetMaterial(CMaterial* pMaterial);
  void ReplaceMaterial(CMaterial* pOld, CMaterial* pNew) override;
  // True when the material is named "VOID" (a hole).
  bool IsVoid() const;

  // ---- derived data ----
  // Brings the area's derived data up to date (the signed outline area); the nodes keep their
  // order.
  virtual void Validate();
  // Signed area of the outline polygon (positive when the node list runs anticlockwise).
  double GetOutlineArea() const;
  // Net area: 0 for a "VOID" area; else the outline minus the outlines of the inner
  // sections; plus the net areas of the inner sections (so a hole removes its area, an inner
  // area of another material keeps it).
  double SumArea() override;

  // ---- inner sections ----
  CObList* GetInnerSects() const { return m_pInnerSects; }  // may be null
  int GetInnerCount() const { return m_pInnerSects ? (int)m_pInnerSects->GetCount() : 0; }
  CSectArea* GetOuterSect() const { return m_pOuterSect; }
  void SetOuterSect(CSectArea* pOuter) { m_pOuterSect = pOuter; }
  // Appends pSub to the inner sections (owned from now on) and makes this its outer section;
  // nothing for null, this area, or an area listed already.
  void InsertSubSect(CSectArea* pSub);
  // Takes pSub out of the inner sections (not deleted; its outer section cleared); false when
  // it is not there.
  bool RemoveInnerSect(CSectArea* pSub);

  // Takes node off the outline: its two outline edges go (unless another graph still joins
  // their ends) and its neighbours are joined. False, nothing changed, when the node is not
  // listed or the outline would keep fewer than three nodes.
  bool RemoveNode(CSNode* node) override;

  // ---- geometry queries ----
  // True when (y, z) lies inside the outline (ray crossing); with bBoundary a point on the
  // outline counts as inside.
  bool IsPointInside2D(double y, double z, bool bBoundary) const;
  // The area that holds node: null when the node lies outside the outline; else, with
  // bInner, the innermost inner section that holds it (or this area); without bInner this
  // area. A node of the outline counts as inside.
  virtual CSectArea* IsNodeInside2D(const CSNode* node, bool bInner);
  // True when both outlines hold the same nodes (in any order).
  bool SameNodes(const CSectArea* other) const;
  // The top-level areas (no outer section) reachable from this area through shared nodes,
  // this one first when it is top-level, appended to out; inner sections are passed through
  // but not listed. Returns the number appended.
  int ConnectedGraphs(CObList* out);
  // Deletes edges of the area that close no outline: edges with an end at which no other edge
  // of the area meets, repeatedly.
  void DeleteFreeEdges();
  // Outline edge from the node at index i to the next one (the last to the first), or null.
  CEdge* GetOutlineEdge(int i) const;
  // Inner cells for the mesher: for each inner section a new CObList (caller deletes it) of
  // its outline edges in walking order, appended to cells; returns their number.
  int FindIntCells(CObList* cells);
  // Splits every outline edge longer than length into equal parts no longer than length; the
  // new nodes enter the outline in place. True when an edge was split.
  virtual bool Split(double length);

  // ---- refinement data (meshing) ----
  // Refinement graphs followed by refinement points (CGraph and CSNode objects, owned), or
  // null when there are none.
  CObList* GetRefineList() const { return m_pRefineList; }
  // Appends a refinement graph (before the points) or a refinement point; owned from now on.
  void AddRefineGraph(CGraph* pGraph);
  void AddRefinePoint(CSNode* pPoint);
  // Deletes the refinement data.
  void DeleteRefineList();

  // Meshing of the area itself: nothing to add here (null, success).
  CObject* Discretize() override;

  // The area extruded along the beam axis between heights z1 and z2 (src/gl/section_gl.cpp):
  // the side walls along its outline and, with bFaces, its material colour and (unless it is
  // "VOID") its two faces with the inner sections' outlines as contours. bSolid, bFlag and the
  // two vectors have no effect here; the caller sets the polygon mode.
  virtual void ExtrudeDrawGL(bool bSolid, bool bFlag, double z1, double z2, CVector& v1, CVector& v2, bool bFaces);
  // The model drawing of the area at z = 0 (src/gl/section_gl.cpp): with bSolid and a material
  // other than "VOID" its face in the material colour, the inner sections' outlines cut out and
  // pushed behind the lines; then the outline (node ring) as lines (width MEDIUM_EDGE, inverse
  // background colour) and, for pointSize > 0, its nodes; then the inner sections the same way.
  void DrawModelGL(bool bSolid, float pointSize, bool bFlag) override;
  // The DXF entities of the area: its outline's edges, then those of every inner section and
  // theirs (holes and inserts alike), each edge once.
  void DrawDXF(CFile* file) override;

  // Tessellation winding rule of the outlines (drawing layer; 100130 = odd).
  static int m_gldTessWindRule;

 protected:
  CMaterial* m_pMaterial = nullptr;   // not owned
  CObList* m_pInnerSects = nullptr;   // owned list of owned areas
  CSectArea* m_pOuterSect = nullptr;  // not owned
  CObList* m_pRefineList = nullptr;   // owned list of owned graphs and points
  int m_nRefineGraphs = 0;            // graphs at the head of m_pRefineList
  double m_dOutlineArea = 0.0;        // from Validate

 private:
  CSectArea(const CSectArea&) = delete;
  CSectArea& operator=(const CSectArea&) = delete;
};

class PROFILELIB_API CSectMeshArea : public CSectArea {
  DECLARE_DYNAMIC(CSectMeshArea)

 public:
  CSectMeshArea() = default;
  // Copy of the area part; the mesh is not copied.
  CSectMeshArea(const CSectMeshArea& src, bool bKeepID) : CSectArea(src, bKeepID) {}
  // Deletes the mesh, then the area part goes.
  ~CSectMeshArea() override;

  // The area part, then the mesh organizer (reference, null when not meshed; a new object).
  void Serialize(CArchive& ar) override;

  // ---- division ----
  // Cuts the area along the straight chord from n1 to n2, two nodes of its outline: this area
  // keeps the outline from n1 to n2 (in list order) closed by the chord, a new area of the same
  // class and material (returned, owned by the caller, no outer section) holds the rest closed
  // by the same chord edge. Inner sections go to the part that holds them. The mesh of this
  // area goes. pPath must be null (a cut along a chain of nodes is not supported). Null, nothing
  // changed, when a node is not on the outline, the two are the same or neighbours, or the
  // chord leaves the area or crosses its outline or an inner section.
  CSectMeshArea* Divide(CSNode* n1, CObList* pPath, CSNode* n2);

  // ---- mesh ----
  CMeshOrganizer* GetMeshOrg() const { return m_pMeshOrg; }
  // Takes pOrg as the mesh (owned), deleting the one before.
  void SetMeshOrg(CMeshOrganizer* pOrg);
  bool IsMeshed() const;
  // Deletes the mesh of this area (with bDelete the elements and their nodes go; without it
  // the organizer is only dropped, for a caller that took it over). Inner sections keep theirs.
  virtual void DeleteMesh(bool bDelete);
  // Elements of this area and of its inner sections, and the distinct mesh nodes added to
  // nodes.
  long CountMesh(std::unordered_set<const CSNode*>& nodes) const;
  long CountMesh(CNodeSet& nodes) const;
  // Extremes of stress kind 'kind' over all elements (element statics, through the first
  // element); false when the area has no element.
  bool GetMaxMinStress(int kind, double& dMax, double& dMin);
  // Node identifiers and coordinates of this area's mesh and then of its inner sections'
  // meshes, each node once (CMeshOrganizer::InsertNodes; a walk starts when pos is 0).
  void InsertNodes(long* ids, double (*coords)[2], int& pos, int nFirst, int nLast);

  // Refinement of the mesh: every element into the children its class makes (six-node
  // triangles into four), the sides split at their mid-side nodes first so that the mesh stays
  // conforming.
  virtual void RefineUniform(int nLevel, int nMode);
  // Smoothing: PreSmooth prepares (nothing to do here); Smooth replaces the corner values of
  // the elements that meet at a node by their mean over this area's elements and extends the
  // element statics' extremes with the smoothed values. False when there is nothing to smooth.
  virtual void PreSmooth();
  virtual bool Smooth(bool bFlag);

  // Drawing of the mesh and the results of this area's own mesh (src/gl/section_gl.cpp), into
  // the caller's triangle primitive where one is named; inner sections draw their own.
  // The elements as triangles at z = 0: with bFlag the area of each six-node element in the
  // material's colour (its corner triangle when its sides are straight, else its four
  // sub-triangles through the mid-side nodes), else its corner triangle in the outline colour.
  virtual void GLDrawMesh(bool bFlag);
  // True when every triangle that GLDrawMesh(bFlag) draws turns anticlockwise in the x, y
  // plane with an area (none of them shows its back to a viewer on the positive z side).
  bool IsMeshAnticlockwise(bool bFlag) const;
  // The elements as triangles at the height value x scale of stress kind (element statics):
  // with mode bit 0x2 each corner in the ramp colour of its value within the statics' range
  // of the kind, otherwise all in the contrast colour.
  virtual void ColorPlot(int kind, int mode, double scale);
  // Mode 8: every mesh node once as a point at the height of its mean value x scale, under its
  // result pick name (profilelib/resultpick.h); other modes draw nothing.
  virtual void PickDrawResGL(int kind, int mode, double scale);
  // Mean of stress kind at node over the elements of this area's mesh that list it (a corner
  // its value there, a mid-side node the mean of its side's two corners); 0.0 when none does.
  double RetAddMeanStress(const CSNode* node, int kind) const;

  // Points the mesher adds to its estimate beyond the outline and inner cells.
  int m_nExtraPoints = 0;

  // Process-wide statics (profilelib/statics.h).
  static bool m_bStop;                     // stop flag of meshing, polled by the meshing loops
  static bool m_bNotifyWarning;            // meshing warnings are reported
  static CObList** m_pSepNodeGraphGroups;  // the active document's per-node groups (not owned)

 protected:
  CMeshOrganizer* m_pMeshOrg = nullptr;  // owned

 private:
  CSectMeshArea(const CSectMeshArea&) = delete;
  CSectMeshArea& operator=(const CSectMeshArea&) = delete;
};

#pragma once
// CTvlMassive: the compound of a massive (solid) section: the list of its top-level area
// sections (CTvlMSect, owned; each owns its inner sections). Beyond the compound base it holds
// the symmetry code, the node-renumbering method, the choice of the shown shear-centre
// estimate with the other estimate's node, the counts of the last meshing and a stop flag.
//
// Shear-centre estimates (solver result record, 0-based): entries 2/3 are the estimate from
// the shear-stress resultants of the two shear-force problems, entries 22/23 the warping
// (torsion) estimate. m_nShearType 0 shows the first, 1 the second (kShearFrom...).
#include "massive/export.h"
#include "massive/tvlmsect.h"
#include "mfc/mfc.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/infocontainer.h"
#include "profilelib/stresskind.h"

// Shown shear-centre estimate (m_nShearType).
enum : int {
  kShearFromStressResultants = 0,  // result entries 2/3: the shear-force problems' resultants
  kShearFromWarping = 1,           // result entries 22/23: the warping (torsion) estimate
};

// Equality within k machine epsilons: absolute when |b| < 1, relative otherwise.
MASSIVE_API bool ApproxEqual(double a, double b, double k);

class MASSIVE_API CTvlMassive : public CCrSectComp {
  DECLARE_SERIAL(CTvlMassive)

 public:
  // Empty compound named "Massive Cross section".
  CTvlMassive();
  // Deletes the second shear-centre node; the base deletes the sections.
  ~CTvlMassive() override;

  // ---- overrides, in slot order ----
  // The base part, then symmetry code, renumbering + 10, shear type and the second
  // shear-centre node (docs/formats/massive.md). A stored renumbering below 10 is an older
  // file: it ends there (shear type 0, no second node). Loading: every section must be a
  // CTvlMSect (bad class), the second node must be a new object (bad index), the materials of
  // all sections join the material list (also when loading fails), the counts and stop flag
  // start afresh.
  using CSectComp::Serialize;
  void Serialize(CArchive& ar, int& stressKind) override;
  // A new CTvlMassive into a null dst; the base part; into a CTvlMassive also the symmetry
  // code and the renumbering method (the second shear-centre node is not copied: dst's own
  // goes).
  void Copy(CSectComp*& dst, bool bKeepIDs) override;
  // Model clean-up after edits: sections of two nodes or fewer go (with the nodes only they
  // held), double and free edges go, duplicate sections merge, and sections lying in another
  // become its inner sections.
  void Fix() override;
  // Every area owning the node removes it; an area that refuses is taken out (of its outer
  // section or of the compound) and deleted. The node itself stays.
  void RemoveNode(CSNode* pNode) override;
  // ---- drawing (src/gl/massive_gl.cpp; immediate-mode OpenGL, current context) ----
  // Result picking: every mesh node once as a point at its mean value's height, named by
  // its result pick name (profilelib/resultpick.h); nothing while busy or empty.
  void PickDrawResGL(int kind, int id, bool bFlag, const CResultScales& scales) override;
  // The base's model drawing, then the published shared nodes as markers.
  void DrawModelGL(bool bSolid, float fPointSize, bool bThird) override;
  // Largest identifier of the kind among all areas (inner sections too), their nodes and
  // edges, so that counters set from it never hand out an identifier an inner section holds.
  ULONG GetMaxID(int kind) override;
  // The area, node or edge with this identifier (inner sections too), or null.
  CObject* GetObject(ULONG id) override;
  // The first object of any area (inner sections too) whose name or identifier text is s.
  CObject* GetObjectFromString(CString s) override;
  // Every area (inner sections too) brought up to date: with bSubNodes the edges' sub-nodes
  // are deleted; with bSpacing each node's spacing becomes the length of its shortest edge in
  // any area (a node shared by several areas takes the shortest of all).
  void Update(bool bSpacing, bool bSubNodes) override;
  // Moves every node of the model once (nodes shared by several areas, and inner sections
  // too; with bSubNodes the edges' sub-nodes), the shear-centre nodes and the axis.
  void Translate(double dx, double dy, double dz, bool bSubNodes) override;
  // Turns every node of the model once (as Translate) by angle about the axis through pCentre.
  void Rotate(double angle, int axis, CSNode* pCentre) override;
  // Meshing of the model (src/calc/meshing.cpp).
  bool PreCalc(CStringArray* pMessages, CStringArray* pErrors, int depth) override;
  // The solver run (src/calc/calculate.cpp).
  bool Calculate(CStringArray* pMessages, CStringArray* pErrors) override;
  // The base's area, doubled for symmetry code 2 and quadrupled for 4.
  double CalcArea() override;
  // {m_nNodes, m_nElems, m_nSymmetry, m_nRenumbering}.
  void GetModelInfo(int out[4]) override;
  // The member between two placements (frames: rows are the member's local axes in space,
  // row 0 along it, rows 1 and 2 the section's y' and z'); with bPrincipal in its principal
  // axes (the caller's objects change); the command's flag 0x20 adds the axes at both ends.
  // ColorPlotBeamGL colours the start face and wall ends with the first colour, the end with
  // the second.
  void DrawBeamGL(COGLDrawCommand& cmd, CVector& p1, CVector& p2, CMatrix& R1, CMatrix& R2, bool bPrincipal, bool bCap1,
                  bool bCap2) override;
  void ColorPlotBeamGL(COGLDrawCommand& cmd, CVector& p1, CVector& p2, CMatrix& R1, CMatrix& R2, bool bPrincipal,
                       bool bCap1, bool bCap2, double* pMax, double* pMin) override;
  // False without sections or while busy; else the stored extremes go into the element
  // statics, the forces to the head section, and the head section's extremes of the kind are
  // returned (false for a kind that is none).
  bool GetMaxMinStress(int kind, double& dMax, double& dMin) override;
  // A new result view shows the resultant shear stress of M_x.
  int DefaultStressKind() const override { return kMassTauRMx; }
  // Colour plot of the active kind (flags 0x2 colour plot, 0x10 wireframe): the element
  // statics get the range symmetric about zero (kinds 9 to 14 their actual range) and the
  // compound's forces; one triangle primitive per pass. Sets CElement::m_nNodeVal to 15 first.
  void DrawResGL(int kind, unsigned flags, const CResultScales& scales) override;
  // ---- new in this class ----
  // Recomputes the fifteen stored extremes: kinds 0-8 per unit force, kinds 9-14 for the
  // compound's forces over every section.
  virtual void CalcMaxMinStress();

 protected:
  // Edge fix-up callback: merges end nodes of b that coincide with those of a (nodes that go
  // are appended to pNodes, edges left without length to pEdges; the caller deletes both) and
  // answers 0, 1 or 2 common ends (2 also for an edge without end node).
  int CompareEdges(CEdge* a, CEdge* b, CObList* pNodes, CObList* pEdges) override;

 public:
  // ---- non-virtual members ----
  // m_bStopCalc := bStop; with a section also the process-wide stops (CTvlMSect::StopCalc).
  void StopCalc(bool bStop);
  // Default edge-division count: floor(60 / CountEdges() + longest / shortest); with both 0.0
  // the lengths come from the model (GetDist). 0 when the model has no edge.
  int CalcNumEdgeDiv(double longest, double shortest);
  int GetShearType() const { return m_nShearType; }
  // Shows the other estimate: exchanges the shear-centre node with m_pShearNode2 when type
  // differs from the current one.
  void SetShearNodeType(int type);
  // Null: every section's Validate; a node: Validate of every area that owns it.
  void ValidateSections(CObject* pObject);
  // The first section (list order) whose IsNodeInside2D(node, bInner) answers, or null.
  CTvlMSect* IsInsideSection2D(CSNode* pNode, bool bInner);
  // Areas on the level of pSect that lie inside it become its inner sections.
  void InsertInsideSects(CTvlMSect* pSect);
  // Solver data, results and stresses (src/calc/calculate.cpp).
  bool GenFortranForm(double*& pMaterials, double (*&pStress)[9], long*& pConn, long*& pElemMat, long*& pNodeIDs,
                      double (*&pCoord)[2]);
  void SetParam(double result[25]);
  void SetStresses(double (*stress)[9]);
  // Mesh operations (src/calc/refine.cpp).
  void DeleteMesh();
  bool Smooth();
  bool RefineCalc(CStringArray* pMessages, CStringArray* pErrors);
  bool Split(double length);
  // Drawing (src/gl/massive_gl.cpp): the element mesh of every area in one triangle
  // primitive; the areas extruded from z1 to z2 (filled with bSolid, else lines, then with a
  // colour the faces again in that colour behind the lines).
  void DrawMeshGL(bool bFlag);
  // The sides of every element of every area (corner to corner, as the triangles of
  // DrawMeshGL(false) outline them) as lines in the current colour, each side once, however
  // many elements share it: the element mesh's edges at half the lines of outlined triangles.
  void DrawMeshSidesGL();
  // True when every triangle DrawMeshGL(bFlag) draws turns anticlockwise in the section plane
  // (CSectMeshArea::IsMeshAnticlockwise of every area).
  bool IsMeshAnticlockwise(bool bFlag) const;
  void ExtrudeDrawGL(bool bSolid, bool bFlag, double z1, double z2, float* pColor);

  // Node spacing of every node of the model (CSNode::SetSNodSpace(space, bForce)).
  void SetNodSpace(double space, bool bForce);
  // Every edge of the model once places its sub-nodes by the spacing of its ends
  // (CEdge::SubDivide); an edge shared by two areas gets one set of sub-nodes.
  void SubDivide();
  // Longest and shortest edge of all sections (inner sections too); both -1.0 without edges.
  // Note the order: longest first.
  void GetDist(double& longest, double& shortest);
  // Number of distinct edges of all sections (inner sections too).
  int CountEdges();
  // The counts of the model into info (entries from 0, as far as it has them): distinct mesh
  // nodes, elements, areas (inner sections too).
  void DM_GetInfo(CInfoContainer& info) const;
  // Every CTvlMSect of the model, top-level sections in list order each followed by its inner
  // sections depth-first.
  void CollectSections(CObList& out) const;
  // The second shear-centre node (owned), replacing the one before.
  CSNode* GetShearNode2() const { return m_pShearNode2; }
  void SetShearNode2(CSNode* pNode);

 protected:
  // Every section's PreSmooth.
  void PreSmooth();

 private:
  // The solver's error record as one error text.
  static void NotifyErrorStat(long error[3], CStringArray* pErrors);
  // After loading: sections must be CTvlMSect (with bStrict), their materials are listed and
  // their reserved objects released.
  void AdoptSections(CArchive& ar, bool bStrict);
  // After loading: two top-level sections on the same nodes are refused (bad index).
  void RefuseDoubledSections(CArchive& ar);

 public:
  // ---- members, in this order ----
  bool m_bStopCalc = false;                       // stop flag of meshing and calculation
  int m_nShearType = kShearFromStressResultants;  // shown shear-centre estimate
  CSNode* m_pShearNode2 = nullptr;                // the estimate not shown (identifier -11), owned
  int m_nElems = 0;                               // elements of the last meshing
  int m_nNodes = 0;                               // mesh nodes of the last meshing
  int m_nMaterials = 0;                           // materials used by elements
  int m_nRenumbering = 1;                         // 1 SWS, 2 PFM, 3 ELW, other none
  int m_nSymmetry = 1;                            // 1 none, 2 half model, 4 quarter model
  int m_nStressComp = 9;                          // unit stress components per corner

  // Process-wide statics (massive/statics.h).
  static CString m_strLogFile;  // solver log-file name, "Massive_log.txt"
  static int m_nMinElems;       // minimum element count of automatic meshing, 300
  // The range of m_nMinElems that the mesh options and the settings file may set (the most
  // elements a mesh within the largest node limit can have).
  static constexpr int kMinMinElems = 2;
  static constexpr int kMaxMinElems = 1000000;
};

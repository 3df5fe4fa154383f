#pragma once
// CCrSectComp: the cross-section compound base of both section kinds. It owns its sections,
// lists the materials (not owned: the document frees them), holds the eight section forces,
// the stress scale its file stores, the stress extremes, the result fields of the last
// calculation with the shear-centre node and the principal axis (both owned), and answers the
// 39 catalogue parameters (GetParam). The virtual operations below are the interface through
// which the program drives both kinds; they are declared in the order of their slots. The
// OpenGL operations are implemented by the drawing layer (src/gl); no OpenGL type appears
// here.
#include "mfc/mfc.h"
#include "profilelib/export.h"
#include "profilelib/resultscales.h"
#include "profilelib/sectcomp.h"
#include "profilelib/stresskind.h"

class CSection;
class CSNode;
class CEdge;
class CAxis;
class CMaterial;
class CVector;
class CMatrix;
class COGLDrawCommand;

// Selectors of GetMaxID (bit values, one at a time).
enum : int { kMaxIDSections = 1, kMaxIDNodes = 2, kMaxIDEdges = 4 };

// Material flag bit of the base material.
constexpr DWORD kBaseMaterialFlag = 0x80000000u;

class PROFILELIB_API CCrSectComp : public CSectComp {
  DECLARE_DYNAMIC(CCrSectComp)

 public:
  // Empty compound: forces from m_dDefaultForces, stress scale 1.0, results 0, no shear-centre
  // node, no axis, edge-division count 0, automatic mesh size on.
  CCrSectComp();
  // Deletes every section (taken out of the list first), the shear-centre node and the axis;
  // the materials are left alone.
  ~CCrSectComp() override;

  // ---- virtual operations, in slot order ----
  // Stores or loads the base part (docs/formats/thinwall.md). Loading appends to an empty
  // compound; every failure is a CArchiveException. stressKind is the file's stress kind field.
  using CSectComp::Serialize;
  void Serialize(CArchive& ar, int& stressKind) override;
  // Copies the base part into dst (created by the derived class when null; a null dst here
  // stays null): sections (new identifiers when !bKeepIDs), material list (pointers), forces,
  // scale, results, shear-centre node and axis (copied).
  virtual void Copy(CSectComp*& dst, bool bKeepIDs);
  // The n-th graph edge (0-based) of a walk over sections, nodes and edges at their node 1.
  virtual CEdge* GetEdge(int n);
  virtual void PickDrawAddressGL(int mode);
  virtual void DrawNameGL(bool bSections, bool bNodes, bool bEdges);
  // Largest identifier in use of the kind (kMaxIDSections, kMaxIDNodes, kMaxIDEdges) among the
  // sections, their nodes and their graph edges; 0 when there is none. The shear-centre and
  // axis nodes are not counted.
  virtual ULONG GetMaxID(int kind);
  // Model clean-up: every section splits into its connected parts (CSection::Fix with this
  // compound as owner).
  virtual void Fix();
  // Merges new edges into the model. Nothing for a null or empty list. Each new edge is first
  // compared (CompareEdges) with every section edge (inner sections too) that has an end at
  // one of its ends or at a node on the same place; the nodes merged away and the edges reset
  // that the comparisons collect are then deleted, each once, unless a graph still lists the
  // node, something holds it or an edge still ends at it, or the edge still hangs at a node.
  // Then the end nodes of the new edges that lie on a node of another line section (not an
  // area) are joined with it (their sections merge), and every section's double edges go.
  // Edges of the list that turn out double or closed are deleted: the caller must not use the
  // list's pointers afterwards. The new edges' own sections need not be in the compound yet.
  virtual void FixEdges(CObList* pEdges);
  // Clears the results (fields, extremes, shear-centre node, axis), sets the stored stress
  // scale to 1.0 and takes a new results stamp.
  virtual void ResetParam();
  // The owning section (first owner) removes the node; a node without owner is left alone.
  virtual void RemoveNode(CSNode* pNode);
  // Result picking of the stress kind, its heights by the scales' stress scale.
  virtual void PickDrawResGL(int kind, int id, bool bFlag, const CResultScales& scales);
  virtual void PickDrawGL(bool bFlag, int mode, bool bSecond);
  // First object (section, node, edge) whose name or identifier text equals s, or null.
  virtual CObject* GetObjectFromString(CString s);
  virtual void DrawModelGL(bool bSolid, float fPointSize, bool bThird);
  // Every section's Update.
  virtual void Update(bool bFirst, bool bSecond);
  // Moves every section (and the shear-centre node and axis) by (dx, dy, dz).
  virtual void Translate(double dx, double dy, double dz, bool bFlag);
  // Turns every section by angle (radians) about the axis (1 x, 2 y, other z) through centre.
  virtual void Rotate(double angle, int axis, CSNode* pCentre);
  // Takes pSection out of the list (not deleted); nothing when it is not there.
  virtual void Remove(CSection* pSection);
  // Largest answer of the sections' Intersection2D for pEdge: 0 none, 1 crossing, 2 an edge
  // that meets an existing one and is to be merged (FixEdges).
  virtual int Intersection(CEdge* pEdge, bool bFlag, CObList* pList);
  // Section, node or graph edge with this identifier, or null.
  virtual CObject* GetObject(ULONG id);
  // DXF entities of every section into pFile.
  virtual void DrawDXF(CFile* pFile);
  // Extent of all section nodes: max y, max z, min y, min z (x is y, y is z of the section);
  // false and 0.0 four times when there is no node.
  virtual bool GetMaxMinCoord(double& maxY, double& maxZ, double& minY, double& minZ);
  // Pre-calculation and calculation: a compound kind without a calculation answers false with
  // the line "\tCalculation not available for this compound\r\n" in the errors.
  virtual bool PreCalc(CStringArray* pMessages, CStringArray* pErrors, int depth);
  virtual bool Calculate(CStringArray* pMessages, CStringArray* pErrors);
  // Area of all sections (their SumArea), kept in m_dArea and returned.
  virtual double CalcArea();
  // Typed list access (the list holds sections only).
  virtual CSection* GetNext(POSITION& pos) const;
  virtual CSection* GetPrev(POSITION& pos) const;
  virtual CSection* GetAt(POSITION pos) const;
  virtual CSection* GetTail() const;
  virtual CSection* GetHead() const;
  virtual POSITION AddTail(CSection* pSection);
  // out = four counts of the last pre-calculation (meaning by kind); zeros here.
  virtual void GetModelInfo(int out[4]);
  virtual void DrawBeamGL(COGLDrawCommand& cmd, CVector& p1, CVector& p2, CMatrix& R1, CMatrix& R2, bool bPrincipal,
                          bool bCap1, bool bCap2);
  virtual void ColorPlotBeamGL(COGLDrawCommand& cmd, CVector& p1, CVector& p2, CMatrix& R1, CMatrix& R2,
                               bool bPrincipal, bool bCap1, bool bCap2, double* pMax, double* pMin);
  // Largest and smallest value of a stress kind; false (values untouched) when there are no
  // results or the kind is none.
  virtual bool GetMaxMinStress(int kind, double& dMax, double& dMin);
  // Result drawing of the stress kind (flags: the view's style), its heights by the scales'
  // stress scale (the axis factors are the caller's transformation).
  virtual void DrawResGL(int kind, unsigned flags, const CResultScales& scales);
  // Appends a material (not owned) unless it is listed already.
  virtual void AddMaterial(CMaterial* pMaterial);
  // Every section's ReplaceMaterial(old, new).
  virtual void ReplaceMaterial(CMaterial* pOld, CMaterial* pNew);
  // The first listed material with the base-material bit, or null.
  virtual CMaterial* GetBaseMat();
  // Section force i (0..7: N_x, M_y, M_z, V_y, V_z, M_x,stv, M_x,wrp, Bi); 0.0 out of range.
  virtual double GetForce(int i);
  virtual void SetForce(int i, double value);
  // Catalogue parameter i (0..38) from the result fields (table in src/crsectparams.cpp);
  // 0.0 out of range.
  virtual double GetParam(unsigned i);
  // Centroid coordinate (axis origin): 0 y', 1 z', 2 the third coordinate; 0.0 without axis.
  virtual double GetCoord(int i);
  // Callback of FixEdges for a new edge a and a section edge b: compares the end nodes of the
  // two edges (0 no common end, 1 one, 2 both or an edge without end node); the base joins
  // nothing here. An override that changes the model appends every node it merges away to
  // pNodes and every edge it resets to pEdges (the caller deletes them), so that FixEdges
  // knows to look at the model again.
  virtual int CompareEdges(CEdge* a, CEdge* b, CObList* pNodes, CObList* pEdges);

  // ---- non-virtual members ----
  // Draws the principal axes (drawing layer).
  void DrawPAxisGL();
  // The material list (pointers, not owned).
  CObList* GetMaterialList() { return &m_Materials; }
  const CObList* GetMaterialList() const { return &m_Materials; }
  // Base material's modulus of elasticity, and its effective shear modulus (a stored G of 0
  // means E / (2 (1 + nu))); 0.0 without base material.
  double GetBaseE();
  double GetBaseG();
  // Shear-centre node and principal axis (owned; the node is held by the compound, see
  // CSNode::SetHolder); Set... deletes the former one.
  CSNode* GetShearNode() const { return m_pShearNode; }
  void SetShearNode(CSNode* pNode);
  CAxis* GetAxis() const { return m_pAxis; }
  void SetAxis(CAxis* pAxis);
  // The stress scale the file stores (1.0 = not yet normalised): a result view takes it when
  // it opens, the document gives it the view's before it writes.
  double GetStressScale() const { return m_dStressScale; }
  void SetStressScale(double scale) { m_dStressScale = scale; }
  // A number no other compound has (a compound that replaced this one answers another), and
  // one that ResetParam renews (no other compound or reset had it): a result view sees by
  // them that its compound was replaced or its results reset.
  unsigned long CompoundStamp() const { return m_nCompoundStamp; }
  unsigned long ResultsStamp() const { return m_nResultsStamp; }
  bool IsBusy() const { return m_bBusy; }
  void SetBusy(bool busy) { m_bBusy = busy; }

  // ---- members ----
  CObList m_Materials;                // materials in use by the model, not owned
  double m_dForces[8];                // N_x, M_y, M_z, V_y, V_z, M_x,stv, M_x,wrp, Bi (N, mm)
  double m_dStressScale = 1.0;        // stored in the file; 1.0: not yet normalised
  bool m_bBusy = false;               // meshing or calculating
  double m_dMaxStress[kStressKinds];  // maxima per stress kind
  double m_dMinStress[kStressKinds];  // minima per stress kind
  double m_dArea = 0.0;               // true area (CalcArea), mm^2
  // Result fields of the last calculation (N, mm, kg, rad).
  double m_dAngle = 0.0;     // principal angle from y' to y
  double m_dEA = 0.0;        // axial stiffness
  double m_dEIy = 0.0;       // bending stiffness about the principal y-axis
  double m_dEIz = 0.0;       // about the principal z-axis
  double m_dEIyG = 0.0;      // EI_y' (reference axes through the centroid)
  double m_dEIzG = 0.0;      // EI_z'
  double m_dEIyzG = 0.0;     // EI_y'z'
  double m_dGAsy = 0.0;      // shear stiffness y
  double m_dGAsz = 0.0;      // shear stiffness z
  double m_dGIt = 0.0;       // torsion stiffness
  double m_dGA = 0.0;        // unmodified shear stiffness
  double m_dKappaY = 0.0;    // shear coefficient y
  double m_dKappaZ = 0.0;    // shear coefficient z
  double m_dWeight = 0.0;    // weight per length, N/mm
  double m_dMass = 0.0;      // mass per length, kg/mm
  int m_nEdgeDivisions = 0;  // edge-division count of meshing (below 1: computed default)
  // The largest edge-division count (either sign) that a file or the mesh options may set:
  // no edge is divided into more parts (CEdge::kMaxParts).
  static constexpr int kMaxEdgeDivisions = 100000;
  bool m_bAutoMeshSize = true;

  // Process-wide statics (profilelib/statics.h).
  static double m_dDefaultForces[8];
  static LONG m_lWriteLogFile;
  static CString m_strLFileEx;

 protected:
  // Deletes every section (each taken out of the list before it goes).
  void DeleteSections();

  CSNode* m_pShearNode = nullptr;  // owned
  CAxis* m_pAxis = nullptr;        // owned

 private:
  unsigned long m_nCompoundStamp;
  unsigned long m_nResultsStamp;

  CCrSectComp(const CCrSectComp&) = delete;
  CCrSectComp& operator=(const CCrSectComp&) = delete;
};

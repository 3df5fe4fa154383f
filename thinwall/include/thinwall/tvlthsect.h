#pragma once
// CTvlThSect: a thin-walled section, a geometry graph whose nodes are joined by segments
// (CThWSeg). Segments hang in the edge lists of the nodes; every walk over the segments goes
// through the node list and takes an edge only at its node 1. The compound that owns the
// section is noted (not owned). CSectThinWalled is the older section class of the files.
#include <memory>

#include "mfc/mfc.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"
#include "thinwall/export.h"
#include "thinwall/thwseg.h"

class CMaterial;
class CThWSeg;

class THINWALL_API CTvlThSect : public CSection {
  DECLARE_SERIAL(CTvlThSect)

 public:
  // Empty section with a new identifier and its default name, noting owner (which may be
  // null); the caller appends it to the owner (AddTail).
  explicit CTvlThSect(CCrSectComp* owner);
  // Linked nodes owned by this section alone leave the published linked-node list; the
  // owner takes the section out of its list; then the graph goes (with its free nodes and
  // their segments).
  ~CTvlThSect() override;

  // The graph record only (the compound sets the owner after loading).
  void Serialize(CArchive& ar) override;
  // Stored edges of a thin-walled section are segments.
  const CRuntimeClass* GetEdgeClass() const override;

  // ---- ownership ----
  void SetCrossSection(CCrSectComp* owner) { m_pCrossSection = owner; }
  CCrSectComp* GetCrossSection() const { return m_pCrossSection; }
  // A new section copying this one (same owner); without bKeepID it takes a new identifier
  // and the default name of it.
  CGraph* Copy(bool bKeepID) override;

  // ---- connecting ----
  // Segment a-b (null when a == b or either is null). Each node joins this section first: a
  // node of no section is added, a node of another section brings all that section's nodes
  // and that section is deleted. An edge that joins a and b already is returned as it is.
  CEdge* ConnectNodes(CSNode* a, CSNode* b, CMaterial* material, double thickness);
  // Segment from a (joined as above) to a new node (x, y, 0) of this section.
  CEdge* ConnectNodes(CSNode* a, double x, double y, CMaterial* material, double thickness);
  // Segment between two new nodes (x1, y1, 0) and (x2, y2, 0) of this section.
  CEdge* ConnectNodes(double x1, double y1, double x2, double y2, CMaterial* material, double thickness);

  // ---- editing ----
  // Replaces seg by n segments from `from` to its other end, piece i (1..n) of thickness
  // t1 + (t2 - t1)(i - 0.5)/n. False (nothing changed) when n < 2, seg or from is null, from
  // is no end of seg, or from is not a node of this section.
  bool Taper(CEdge* seg, CSNode* from, double t1, double t2, unsigned n);
  // Thickness t for every segment (all) or those of thickness old exactly.
  void SetHeight(double t, bool all, double old);
  // Material m for every segment (all) or those whose material is old (null: the segments
  // without material). New in this class, so a derived section may take it over.
  virtual void SetMaterial(CMaterial* m, bool all, CMaterial* old);
  // Material m for every segment whose material is old (every segment when old is null).
  void ReplaceMaterial(CMaterial* old, CMaterial* m) override;
  // False when node is not in this section. Flag 2: kept, true. Flag 4 with two segments:
  // the far ends are joined by one segment (material and thickness of the last), the two go,
  // the node leaves the section, true; flag 4 otherwise unchanged, true. Any other flag: the
  // node leaves the section (segments untouched), true. The section may be deleted by the
  // join when its nodes are drawn into the far end's section.
  bool RemoveNode(CSNode* node) override;
  // RemoveNode; an emptied section deletes itself; false for a node of flag 2 or a held node
  // (it stays), else the node is deleted (also one this section does not list) and true.
  bool DeleteNode(CSNode* node) override;
  // Splits the section into its connected parts (each a new section of the same owner, the
  // first taking this name and identifier); the parts are appended to list unless list is
  // the owner; this section is deleted. True when split into several parts (or emptied).
  bool Fix(CObList* list) override;
  // Flag word 0 for every node.
  void ResetNodeFlag();
  // Node spacing d of every node where it is unset or larger (CGraph::SetNodSpace(d, false)).
  using CGraph::SetNodSpace;
  void SetNodSpace(double d) { CGraph::SetNodSpace(d, false); }

  // ---- queries ----
  // The section when s is its name; else per node (list order) the node whose identifier
  // "%u" is s, then the first segment at that node named s; null when nothing matches.
  CObject* GetObjectFromString(CString s) override;
  // Sum of segment areas of the segments whose material is not "VOID" (no material: 0).
  double SumArea() override;
  // Largest / smallest segment thickness; 0.0 without nodes.
  double GetMaxHeight();
  double GetMinHeight();
  // The thin-walled section needs no mesh: the section itself.
  CObject* Discretize() override;
  // Cell search; first the cell-edge flag of the edges at this section's linked nodes is
  // cleared when a linked-node list is published.
  CObList* Find2DCells(bool bCellEdgesOnly) override;

  // ---- walks over the segments ----
  void SetEdgePosDef();
  void DeleteSubEdges();
  void SetStressP(double spacing);
  void SetStressP(int n, int mode);
  void DM_OnElements(void (*callback)(CObject*, void*), void* data) override;
  void DM_OnNodes(void (*callback)(CSNode*, void*), void* data) override;
  void DM_Clean() override;
  // Calls f(segment) for every segment of the section once.
  template <class F>
  void ForEachSegment(F&& f) const;

  // ---- drawing (src/gl/tvlthsect_gl.cpp; immediate-mode OpenGL, current context) ----
  // The walls (filled with b, then their centre lines) in the contrast colour, medium width.
  void DrawModelGL(bool bSolid, float fPointSize, bool bThird) override;
  // Picking: with mode bit 0 the section as one polygon (its convex hull) under its
  // identifier (PickDrawGL) or its pick handle (PickDrawAddressGL), then the base's picking
  // of nodes and segments with the remaining bits.
  void PickDrawGL(bool bFlag, int mode) override;
  void PickDrawAddressGL(int mode) override;
  // The segments' stress diagrams of kind (forces in unit-stress order) in the passes the
  // display flags ask for, within the range max .. min scaled by scale; with flag 0x04 also the
  // centre lines and, for the shear kinds, the shear-flow arrows.
  void Draw3DGL(int kind, const double forces[8], int flags, float scale, double max, double min);
  // The segments' value labels.
  void WriteStressGL(int kind, int flags, float scale, const double forces[8]);
  // The segments as prisms between the heights z1 and z2 (one quad primitive).
  void ExtrudeDrawGL(bool bFirst, bool bSecond, double z1, double z2);
  // The segments as prisms between two placements (CThWSeg::GLExtrudeDraw).
  void DrawBeamGL(COGLDrawCommand& cmd, CVector& p1, CVector& p2, CMatrix& R1, CMatrix& R2, bool bCap1, bool bCap2);

  // Every segment's PostCalc and CalcMaxMinStress (forces in unit-stress order).
  void PostCalc();
  void CalcMaxMinStress(double* maxima, double* minima, const double forces[8]);

  // ---- shapes of standard form (thinwall/calc/shapes.h) ----
  static CTvlThSect* CreateRect(double w, double h, CMaterial* material, CCrSectComp* owner);
  static CTvlThSect* CreateRing(double r, double t, int n, CMaterial* material, CCrSectComp* owner);
  static CTvlThSect* CreateIPE(double h, double b, double tw, double tf, CMaterial* material, CCrSectComp* owner);
  static void CreateCross(double a, double b, CMaterial* material, CCrSectComp* owner);

  // ---- section text (thinwall/calc/sectiontext.h) ----
  // Writes the section as one block.
  void ASCIIExportGraph(CFile& file, CStringArray& keyWords, int* pIntOpt, int nIntOpt, double* pDblOpt,
                        int nDblOpt) override;
  // Reads the next block into the section; the node count, 0 when no block was found or the
  // block is malformed (pList is not used).
  int ASCIIReadGraph(ASCII_SETTING& setting, int* pIntOpt, int nIntOpt, double* pDblOpt, int nDblOpt,
                     CObList* pList) override;
  // The same, with the reasons for a malformed block appended to pErrors (may be null).
  int ASCIIReadGraphChecked(ASCII_SETTING& setting, int* pIntOpt, int nIntOpt, double* pDblOpt, int nDblOpt,
                            CStringArray* pErrors);

  // Default name of a section of this identifier: "Section_%u" with identifier - 4000000000.
  static CString DefaultName(ULONG id);

 protected:
  // Section named "NULL" without owner (for the archive).
  CTvlThSect();
  // Copy of src (same owner); without bKeepID the default name of the new identifier.
  CTvlThSect(const CTvlThSect& src, bool bKeepID);

  // Brings node into this section (ConnectNodes' rule).
  void TakeOver(CSNode* node);
  CCrSectComp* m_pCrossSection = nullptr;  // not owned
};

template <class F>
void CTvlThSect::ForEachSegment(F&& f) const {
  ForEachEdge([&](CEdge* e) {
    if (e->IsKindOf(RUNTIME_CLASS(CThWSeg))) f(static_cast<CThWSeg*>(e));
  });
}

// The older section class of the files: loads and stores as "CSectThinWalled", behaves as
// CTvlThSect.
class THINWALL_API CSectThinWalled : public CTvlThSect {
  DECLARE_SERIAL(CSectThinWalled)

 protected:
  CSectThinWalled() = default;
};

#pragma once
// CTvlThinWalled: the compound of a thin-walled section (sections CTvlThSect). Beyond the
// compound base it holds the warping and polar torsional stiffnesses of the solver, the list
// of cell walls without material or of "VOID" (not owned), the counts and cells of the last
// pre-calculation, and a guard that keeps the results from being reset twice.
#include "mfc/mfc.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/stresskind.h"
#include "thinwall/export.h"
#include "thinwall/stressforces.h"
#include "thinwall/tvlthsect.h"

class THINWALL_API CTvlThinWalled : public CCrSectComp {
  DECLARE_SERIAL(CTvlThinWalled)

 public:
  // Empty compound named "Thin-Walled Cross Section".
  CTvlThinWalled();
  // Deletes the cell lists and their list, empties the void-edge list (edges stay), then the
  // base deletes the sections.
  ~CTvlThinWalled() override;

  // ---- overrides, in slot order ----
  // The base part, then the warping and polar stiffnesses (two doubles). Loading makes this
  // compound the owner of every section, lists every material that a segment uses, and starts
  // counts, cells, void edges and the guard afresh (none of them is stored).
  using CSectComp::Serialize;
  void Serialize(CArchive& ar, int& stressKind) override;
  // A new CTvlThinWalled into a null dst; the base part; into a CTvlThinWalled also the two
  // stiffnesses, and its sections get dst as owner.
  void Copy(CSectComp*& dst, bool bKeepIDs) override;
  // Nothing for a null or empty list; else Update(true, false), the base's FixEdges, and
  // every section left with fewer than two nodes is removed and deleted.
  void FixEdges(CObList* pEdges) override;
  // Once until the next calculation: the base's ResetParam, stiffnesses 0, every section's
  // sub-edges deleted, guard set.
  void ResetParam() override;
  // The owning section (first owner) removes the node; the result is dropped.
  void RemoveNode(CSNode* pNode) override;
  // The base's PickDrawGL(false, id - 8, flag).
  void PickDrawResGL(int kind, int id, bool bFlag, const CResultScales& scales) override;
  // The base's model drawing, then the linked-node markers (drawing layer).
  void DrawModelGL(bool bSolid, float fPointSize, bool bThird) override;
  // {nodes, segments, cells, segments around cells} of the last pre-calculation.
  void GetModelInfo(int out[4]) override;
  // The member between two placements (positions p1, p2 and frames R1, R2; a frame's rows are
  // the member's local axes in space, row 0 along the member, rows 1 and 2 the section's y' and
  // z'). With bPrincipal the frames turn into the principal axes and the positions move so
  // that the centroid lies on the member's axis (the caller's objects change); the axes at
  // both placements are drawn for the command's flag 0x20.
  void DrawBeamGL(COGLDrawCommand& cmd, CVector& p1, CVector& p2, CMatrix& R1, CMatrix& R2, bool bPrincipal, bool bCap1,
                  bool bCap2) override;
  // Does nothing for a thin-walled compound.
  void ColorPlotBeamGL(COGLDrawCommand& cmd, CVector& p1, CVector& p2, CMatrix& R1, CMatrix& R2, bool bPrincipal,
                       bool bCap1, bool bCap2, double* pMax, double* pMin) override;
  // False while the results are reset; else the extremes of the stress kind.
  bool GetMaxMinStress(int kind, double& dMax, double& dMin) override;
  // A new result view shows the shear stress of V_z.
  int DefaultStressKind() const override { return kStressTauVz; }
  void DrawResGL(int kind, unsigned flags, const CResultScales& scales) override;
  // The base's parameters, with 7 = EI_omega / E, 8 = GI_r / G (effective G), 31 = EI_omega,
  // 32 = GI_r, 37 and 38 the section moduli of the base.
  double GetParam(unsigned i) override;
  // ---- new in this class ----
  // The segments extruded along the beam axis from z1 to z2 (drawing layer).
  virtual void ExtrudeDrawGL(bool bFilled, bool bSecond, double z1, double z2);

  // Every section's SetEdgePosDef (node 1 the end with the smaller x, then y).
  void SetEdgePosDef();
  // Every section's SetStressP: n := max(3, floor(length / spacing + 1.5)) per segment, or the
  // count and mode form.
  void SetStressP(double spacing);
  void SetStressP(int n, int mode);

  // ---- calculation (thinwall/calc/precalc.h, calculate.h) ----
  // Checks and prepares the model (cells, void walls, elements, node numbers, counts).
  bool PreCalc(CStringArray* pMessages, CStringArray* pErrors, int depth) override;
  // Builds the solver arguments, calls THINWALL_TARVEL once and stores the results; false
  // while void edges are pending or when the solver fails.
  bool Calculate(CStringArray* pMessages, CStringArray* pErrors) override;
  // Every section's PostCalc, then the stress extremes.
  void PostCalc();
  // Every section's ASCIIExportGraph with the same arguments.
  void ASCIIExportGraph(CFile& file, CStringArray& keyWords, int* pIntOpt, int nIntOpt, double* pDblOpt, int nDblOpt);

  // Deletes every cell list and the list of cells (m_pCells := null).
  void DeleteCells();
  bool IsParamReset() const { return m_bParamReset; }
  // The fifteen extremes from every section, forces in unit-stress order.
  void CalcMaxMinStresses();

 protected:
  // Orients the cells' segments in walking order (shared ones keep theirs).
  void SetEdgePosDefCells(CObList* cells);
  // Takes the first void wall out of each cell, merging cells across it.
  void RemoveVoidsFromCells(CObList& cells, CObList& voids);

 protected:
  // The state of the last pre-calculation and calculation that is never stored (cells, void
  // edges, counts, guard) back to that of a new compound.
  void ResetTransientState();
  // After loading: each section gets this compound as owner and the materials its segments
  // use are listed; with bStrict a section of another kind is an archive error.
  void AdoptSections(CArchive& ar, bool bStrict);

 public:
  // ---- members ----
  CObList m_VoidEdges{10};     // cell walls without material or "VOID" (not owned)
  double m_dWarpStiff = 0.0;   // EI_omega
  double m_dPolarStiff = 0.0;  // GI_r
  bool m_bParamReset = true;   // results reset and not yet recomputed
  bool m_bPreCalcOK = false;
  int m_nNodes = 0;
  int m_nEdges = 0;
  int m_nSubNodes = 0;
  int m_nElems = 0;
  int m_nCells = 0;
  int m_nCellEdges = 0;
  int m_nCellElems = 0;
  CObList* m_pCells = nullptr;  // owned list of owned cell lists (segments not owned)

  // Name of the thin-walled solver log file (thinwall/statics.h).
  static CString m_strLogFile;
};

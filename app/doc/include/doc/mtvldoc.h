#pragma once
// CMTvlDoc: the massive document (files "*.tvm"): a CTvlMassive compound with the materials
// "Default" and "VOID", and the per-node groups of the shared nodes (one list per node of the
// shared-node list, published for the meshed areas while the document is active).
#include "doc/export.h"
#include "doc/tarveldoc.h"

class CTvlMassive;

class TVLDOC_API CMTvlDoc : public CTarvelDoc {
  DECLARE_SERIAL(CMTvlDoc)
 public:
  CMTvlDoc();
  // Frees every group list (and its objects) and the array, then the document base.
  ~CMTvlDoc() override;

  void Serialize(CArchive& ar) override;
  BOOL OnNewDocument() override;
  // Frees the groups before the document base empties the node list.
  void DeleteContents() override;
  // The base's; then with true the group array is published, with false it is taken back from
  // the static (only when this document published it last).
  void UpdateStatics(bool bActivate) override;
  void ReportPreCalcError(const CStringArray& errors) override;
  // The stress range in display units of the Stress slot (raw: "N/mm" and the byte 0xB2).
  bool GetActStressRange(int nComponent, double& dMax, double& dMin, CString& unit, bool bRaw) override;
  // The section dialog (name, material); 0.
  int EditSection(CObject* pObject) override;

  TvlSectKind GetSectKind() const override { return TvlSectKind::Massive; }
  // Adds the node with its group list (owned from then on): a new node gets an entry, a
  // listed one has its old group freed and replaced. Its index, or -1 (nothing changes).
  int AddNode(CSNode* pNode, CObList* pGroup) override;

  CTvlMassive* GetMassive() const;

  // The massive driver, with the document's prompt for the mesh generator's questions and
  // notes while it runs (when the program has installed none).
  bool RunCalculation() override;

  // ---- the mesh commands ----
  // "Symmetry properties" on the compound's symmetry code; OK stores the chosen code (1, 2
  // or 4) and drops the results.
  void OnSymmetry();
  // The "Advanced Options" sheet: renumbering, meshing limits and interpolation, shown
  // shear-centre estimate. A changed renumbering or meshing value drops the calculation
  // state; a changed estimate only marks the document modified.
  void OnAdvancedOptions();
  // The "Shear center" page's callback while the sheet of s_pOptionsDoc is open.
  static void OnShearTypeChanged(int nType);
  // Smooths the results (state 2).
  void OnSmooth();
  // Stops a running meshing: state 0, the compound's and the process-wide stop flags raised.
  // Only flags are written, so it may come from another thread.
  void OnStopCalc();
  // A coarser or finer default mesh for the next meshing (results dropped).
  void OnCoarser();
  void OnFiner();
  // Refines every element into four and calculates again (states 1 and 2 only).
  void OnRefineCalculate();
  // The refine-and-calculate driver: false when refused, not calculated or when the
  // refinement failed; otherwise true (also when Calculate failed).
  bool RunRefineCalculation();

  // Enabling of the massive commands.
  void OnUpdateSmooth(CCmdUI* pCmdUI);
  void OnUpdateRefineCalculate(CCmdUI* pCmdUI);
  // Finer and Coarser: enabled only while the compound sizes its mesh automatically.
  void OnUpdateMeshStep(CCmdUI* pCmdUI);

  // The document whose "Advanced Options" sheet is open, else null.
  static CMTvlDoc* s_pOptionsDoc;

  CObList** m_pNodeGroups = nullptr;  // owned array of owned lists; null until the first node

 protected:
  CSectComp* NewSectComp() const override;
  CString& GetLogFileStatic() override;
  bool IsCalcStopped() override;

 private:
  int m_nNodeGroups = 0;  // entries of m_pNodeGroups
  void FreeNodeGroups();
  // The edge-division count one step coarser or finer.
  void StepEdgeDivisions(bool bFiner);
  static CMTvlDoc* s_pGroupPublisher;
};

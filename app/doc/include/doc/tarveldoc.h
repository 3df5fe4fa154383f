#pragma once
// CTarvelDoc: the document base of both section kinds. It owns the compound (reached through
// m_ppSectComp on every use, because undo and redo replace it) with the compound's materials,
// the list of nodes shared by several sections, the report comment, and keeps the calculation
// state. It reseeds the program-wide identifier counters whenever its modified flag changes,
// publishes its node list into the geometry layer's statics, stores and loads the document
// file and runs the calculation (the massive driver; the thin-walled document has its own); the
// program's command table calls its command handlers.
#include "appshell/apsdoc.h"
#include "doc/export.h"
#include "doc/host.h"
#include "doc/param_catalogue.h"
#include "mfc/mfc.h"
#include "profilelib/resultscales.h"

class CCrSectComp;
class CSNode;
class NODELIST;
class CMaterial;
class CCalcRun;
class IThModelView;
class IResultView;
class CDC;
class CPrintInfo;

// Texts of the document.
extern TVLDOC_API const char* const kTextOneCalculation;   // second calculation refused
extern TVLDOC_API const char* const kTextBannerCalculate;  // first log banner line
extern TVLDOC_API const char* const kTextBannerPreparing;  // second log banner line
extern TVLDOC_API const char* const kTextCalculating;      // before Calculate
extern TVLDOC_API const char* const kTextCalculateFailed;  // head of the failed-Calculate box
extern TVLDOC_API const char* const kTextPrepareFailed;    // failed PreCalc (base, thin-walled)
extern TVLDOC_API const char* const kTextMeshFailed;       // failed PreCalc (massive)
extern TVLDOC_API const char* const kTextVoidEdges;        // the "VOID" question
// The box text of a failed PreCalc: the headline, then each error line on a line of its own.
TVLDOC_API CString PreCalcErrorText(const char* headline, const CStringArray& errors);

class TVLDOC_API CTarvelDoc : public APSDocSectComp {
  DECLARE_DYNAMIC(CTarvelDoc)
 public:
  // The document file's format version and class-version bytes as written.
  static constexpr int kFileVersion = 0;

  CTarvelDoc();
  // Frees the comment, the current compound and the two further compounds (DeleteSectComp),
  // withdraws the node list when it is published, then frees the list.
  ~CTarvelDoc() override;

  // ---- framework overrides ----
  BOOL IsModified() override;
  // The flag takes the value; when set: state 0 and all views updated; in every case the
  // identifier counters are reseeded from the compound and UpdateStatics(false).
  void SetModifiedFlag(BOOL bModified = TRUE) override;
  BOOL OnNewDocument() override;
  // A document that is not fresh is emptied before a file is loaded into it: a new compound
  // with the two materials, no shared nodes, no comment, no undo steps.
  void DeleteContents() override;
  // Stores or loads the document file. Archive exceptions are not caught here: opening
  // reports a damaged file and opens nothing, saving reports the failure and keeps the file.
  void Serialize(CArchive& ar) override;
  // Publishes the node list (true); the base's UpdateStatics.
  void UpdateStatics(bool bActivate) override;
  // The active material, the material combo box and the manager window follow the new
  // compound.
  void OnSectCompReplaced(CSectComp* pPrevious) override;
  // Frees the compound and every material of its list, keeping the section counter.
  void DeleteSectComp(CSectComp** ppComp) override;

  // ---- new operations ----
  // The stress kind shown: that of the document's result view while it has one, else the
  // stored one.
  int GetStressKind() const;
  // The stress kind of the document's file: what its result view showed when the document
  // last took it (TakeResultDisplay), the kind the file brought after loading, the compound's
  // default before either. A new result view starts with it.
  int StoredStressKind() const;
  void SetStressKind(int kind) { m_nStressKind = kind; }
  // The scales shown: those of the document's result view while it has one, else the stress
  // scale the compound stores and unscaled axes.
  CResultScales ShownScales() const;
  // The stress kind and the stress scale of the result view become the stored ones: before the
  // document writes its file or an undo snapshot, and when the view closes. The first form
  // takes them from the document's result view (nothing without one).
  void TakeResultDisplay();
  void TakeResultDisplay(const IResultView& view);
  // The first result view among the document's views, or null.
  IResultView* GetResultView() const;
  // Range of a stress component (component < 0: the document's stress kind); asking changes
  // nothing.
  virtual bool GetActStressRange(int nComponent, double& dMax, double& dMin, CString& unit, bool bRaw);
  // The message box of a failed pre-calculation, naming its cause (the error lines).
  virtual void ReportPreCalcError(const CStringArray& errors);
  // The 12 stiffness lines and the 25 parameter lines of the manager window and the report.
  virtual void GetStiffnessLines(CStringArray* pLines);
  virtual void GetParamLines(CStringArray* pLines);
  // True while the compound's parameters are those of the model as it stands: calculated and
  // not changed since, or read with the document's file and not changed since.
  bool ParametersBelongToModel() const { return m_nCalcState >= 1 || m_bStoredResults; }
  // The lines the manager window shows: the parameter and stiffness lines while they belong
  // to the model, none otherwise (the panes then show nothing calculated).
  void GetPaneLines(CStringArray& params, CStringArray& stiffnesses);
  // Hands the pane lines to the manager window when it shows this document's compound.
  void PublishPaneLines();
  // Index of a parameter key, -1 when the key is not in the catalogue.
  virtual int GetParamIndex(const CString& key);
  // The kind of section the document holds (the parameter lines depend on it).
  virtual TvlSectKind GetSectKind() const { return TvlSectKind::ThinWalled; }
  // Section dialog; the base does nothing and returns 0.
  virtual int EditSection(CObject* pObject);
  // The section-forces dialog in display units; the forces are set on OK (the document is
  // marked modified directly, results stay); all views are updated in every case.
  virtual void EditForces();
  // Normalises the stress scale of the result views (with false only the first one's).
  virtual void UpdateResultViews(bool bAll);
  // The calculation driver. False when refused or when the pre-calculation failed.
  virtual bool RunCalculation();
  // Hook called last when loading; empty.
  virtual void SerializeExtra(int nVersion, CArchive& ar);
  // Adds a node to the shared-node list; its index, -1 when refused.
  virtual int AddNode(CSNode* pNode, CObList* pGroup) = 0;

  // ---- printing: the report and the appendix (doc/report.h) ----
  // The last page of the job: 2 for the report, the appendix's pages for its pick list.
  void SetPrintPageCount(CPrintInfo* pInfo);
  // Start of a print job: the background answer is cleared; the report's line arrays built.
  virtual void PreparePrintData(CDC* pDC, CPrintInfo* pInfo);
  // End of a print job: the line arrays freed.
  virtual void ReleasePrintData(CDC* pDC, CPrintInfo* pInfo);
  // Prints page pInfo->m_nCurPage of the report or the appendix.
  void PrintPage(CDC* pDC, CPrintInfo* pInfo);

  // ---- services ----
  CObject* GetObject(ULONG id, int flag);
  bool GetMaxMinCoord(double& maxY, double& maxZ, double& minY, double& minZ);
  int AddNodeToList(CSNode* pNode);
  bool GetStressRange(double& dMax, double& dMin);
  // Picking through the compound: flag value 8 draws by identifiers, else by addresses.
  void PickDraw(unsigned flags);
  // Result drawing of the framework's document interface (the second argument is not read).
  virtual void DrawResultModel(unsigned flags, int unused);

  // ---- commands ----
  void OnAddComment();
  void OnAddImage();
  void OnCalculate();
  void OnUpdateCalculate(CCmdUI* pCmdUI);
  void OnFileSave();
  void OnUpdateFileSave(CCmdUI* pCmdUI);
  // Saves under the document's file, or (bAskPath, or never saved) under the file the user
  // names in the save dialog of the kind's filter; the name gets the kind's extension when it
  // lacks it. False when not saved (cancelled or failed, reported).
  bool DoSave(bool bAskPath);
  // The save dialog's filter of the kind ("Massive sections (*.tvm)|*.tvm||").
  static const char* FileFilter(TvlSectKind kind);
  // The geometry as a DXF drawing into a file the user names (proposed: the document's name
  // with ".dxf", in the document's folder).
  void OnDxfExport();
  // The parameters into a text file the user names, laid out by the kind's export settings
  // (the working copy in the settings folder, else the program folder's copy). A missing or
  // damaged settings file, or an output that cannot be written, is reported.
  void OnExportParameters();
  // An export's save dialog: the document's name with the export's extension, in the
  // document's folder. The export's file must not be the document's own: ExportTargetRefused
  // says so (a message) and answers true for that file.
  void ProposeExportFile(CTvlSaveFileDialog& dlg, const char* extension) const;
  bool ExportTargetRefused(const CString& path) const;

  // The current compound as a cross-section compound (null when there is none).
  CCrSectComp* GetCrSectComp() const;

  // The folder of the solver log files for these settings: the chosen folder, the document's
  // folder or the settings folder + "Ext", followed by "/Log".
  CString GetLogFolder(const CTvlLogSettings& settings) const;
  // A log-file name derived from a document title: the title cut before its last dot (when
  // that dot is not its first character), a dot unless the extension holds one, the extension.
  static CString DeriveLogFileName(const CString& title, const CString& extension);

  // The one process-wide calculation flag: -1 while any document calculates.
  static int m_iCalcRunning;
  // The result views' background colour (red, green, blue, opacity) for report images.
  static float m_fResultBackground[4];

  NODELIST* m_pNodes;     // shared nodes (not owning the nodes)
  double m_dAngle = 0.0;  // principal angle as last read by GetParamLines
  CStringArray* m_pPrintParamLines = nullptr;
  CStringArray* m_pPrintStiffLines = nullptr;
  bool m_bSubmitComment = true;   // print the comment in the report
  CString* m_pComment = nullptr;  // owned; null: no comment
  CSectComp** m_ppSectComp;       // the way to the current compound
  // The document was read with the parameters of a calculation and has not changed since.
  bool m_bStoredResults = false;
  int m_nStressKind = -1;  // the file's stress kind field; -1: the compound's default

 protected:
  // A new, empty compound of the document's kind.
  virtual CSectComp* NewSectComp() const = 0;
  // The name of the log file of the solver that calculates the current compound.
  virtual CString& GetLogFileStatic();
  // True when the current compound's calculation was stopped.
  virtual bool IsCalcStopped();
  // Adds the document's two materials, "Default" (the base material unless the compound has
  // one) and "VOID", to the compound, each unless it has a material of that name.
  void AddDefaultMaterials(CCrSectComp* pComp);
  // The current compound and its shared nodes, for undo and redo.
  void StoreSnapshot(CArchive& ar) override;
  CSectComp* LoadSnapshot(CArchive& ar) override;
  void DiscardSnapshot(CSectComp* pLoaded) override;
  // Frees a compound and its materials (whatever pointer holds it).
  void FreeCompound(CSectComp* pComp);

  // Shared steps of both drivers.
  friend class CCalcRun;
  bool StartChecks();
  bool PreCalcFailed(CCalcRun& run, bool bMassive);
  // With bClearSelection a failed Calculate clears the selection before its beep and box.
  bool CalculateAndReport(CCalcRun& run, bool& ok, bool bClearSelection = false);
  // The two banner lines into the log tab.
  void WriteBanner(CCalcRun& run);

 private:
  void LoadDocument(CArchive& ar);
  void StoreDocument(CArchive& ar);
  NODELIST* m_pPendingNodes = nullptr;  // shared nodes of a loaded snapshot, until it replaces the compound
};

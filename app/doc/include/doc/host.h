#pragma once
// What the documents need of the program's shell beyond the framework: the settings folder,
// the main frame's log settings, the manager window, the material combo box, the comment
// dialog, and the child frame's active material. The program installs a CTvlDocHost
// (TvlSetDocHost); tests install recording ones with scripted answers. Message boxes, the wait
// cursor and the beep go through the framework's user interface (mfc/ui.h), the log window
// through the main frame (appshell/logwnd.h).
#include <functional>

#include "doc/export.h"
#include "mfc/mfc.h"

class CAxis;
class CMaterial;
class CSectComp;

// The section-forces dialog of either kind: what the document shows and reads back after OK.
// Massive: six values N_x, M_x,stv, M_y, V_y, M_z, V_z; thin-walled: eight values N_x,
// M_x,stv, M_x,wrp, M_y, V_y, M_z, V_z, Bi; each with its unit label, in display units.
struct TVLDOC_API CTvlForcesDialog {
  bool bThinWalled = false;
  CAxis* pAxis = nullptr;     // principal axis, not owned (may be null)
  bool bShearCentre = false;  // the shear-centre coordinates below are given
  double dShearY = 0.0, dShearZ = 0.0;
  double values[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  CString labels[8];
};

// "Edit Section" of a massive section or of several: the name (disabled for several) and the
// index of the chosen material in the list (-1 for several sections: entry 0 then reads
// "No change" and entry i is material i - 1).
struct TVLDOC_API CTvlMassSectionDialog {
  CString name;
  CObList* pMaterials = nullptr;  // not owned
  int selection = -1;
};

// "Edit Section" of a thin-walled section: name, material (null: "No change") and the wall
// width in display units (0.0 or less: no change).
struct TVLDOC_API CTvlThinSectionDialog {
  CString widthCaption;  // the caption of the width field, unit label appended
  CString name;
  CObList* pMaterials = nullptr;  // not owned
  CString noChangeEntry;          // first entry of the material list
  CMaterial* pChosen = nullptr;
  double width = 0.0;
};

// The "Advanced Options" sheet of a massive document, with its pages "Renumbering", "Other"
// and "Shear center". The pages work on the variables themselves: a page that applies a
// changed value writes it to its variable and clears *pKeep. The "Shear center" page calls
// onShearTypeChanged with the chosen value (0 torsion analysis, 1 shear analysis) while the
// sheet is open.
struct TVLDOC_API CTvlAdvancedOptions {
  int* pRenumbering = nullptr;    // 1 SWS, 2 PFM, 3 ELW, 0 none
  int* pMinElems = nullptr;       // minimum number of elements
  int* pMaxNodes = nullptr;       // trial nodes of the mesh generator
  int* pInterpolation = nullptr;  // 0 linear, 1 geometric, 2 constant
  bool* pKeep = nullptr;          // cleared when a renumbering or meshing value changed
  int shearType = 0;              // the value the "Shear center" page starts with
  std::function<void(int)> onShearTypeChanged;
};

// The main frame's choice of log folder and log-file names.
struct TVLDOC_API CTvlLogSettings {
  // 0 the default folder (settings folder + "Ext"), 1 the folder of the document's file,
  // 2 the chosen folder m_strLogDir.
  int m_nLogDirMode = 0;
  CString m_strLogDir;
  // 0 the fixed names, 1 the document's name with the log-file extension.
  int m_nLogNameMode = 0;
};

// The docked manager window: Objects, Parameters and Stiffnesses trees.
class TVLDOC_API CTvlManagerWnd {
 public:
  virtual ~CTvlManagerWnd() = default;
  virtual void SetParameterValues(const CStringArray* pLines) = 0;
  virtual void SetStiffnessValues(const CStringArray* pLines) = 0;
  // The compound shown in the Objects tree (null detaches).
  virtual void SetSectComp(CSectComp* pComp) = 0;
  // The compound whose objects and values the window shows (null: none, or not known).
  virtual const CSectComp* ShownSectComp() const { return nullptr; }
  virtual void RebuildObjectTree() = 0;
};

// The child frame of a document's views: it keeps the material given to new objects.
class TVLDOC_API CTvlChildFrame : public CFrameWnd {
  DECLARE_DYNAMIC(CTvlChildFrame)
 public:
  CMaterial* m_pActiveMaterial = nullptr;  // not owned
};

// Command of a child frame: switch to the modelling view (creating it when needed).
constexpr UINT ID_VIEW_MODELLING_MODE = 32804;

// A save-file dialog: the file name field preset, the default extension, the filter; on IDOK
// path holds the chosen file.
struct TVLDOC_API CTvlSaveFileDialog {
  CString defaultExtension;  // without the dot
  CString fileName;          // preset name
  CString filter;            // "Text File ( *.txt )|*.txt|All files ( *.* )|*.*||"
  CString initialFolder;     // empty: the dialog's own choice
  CString path;              // the chosen file
};

// The answer of a dialog that the program's shell has not supplied: an unanswered question
// (AfxUnanswered, mfc/ui.h) that names the dialog; Cancel unless its handler answers otherwise
// (the tests' handler fails the test).
TVLDOC_API int TvlUnansweredDialog(const char* name);

class TVLDOC_API CTvlDocHost {
 public:
  virtual ~CTvlDocHost() = default;
  // The per-user settings folder, ending in "/".
  virtual CString GetSettingsDir() = 0;
  virtual CTvlLogSettings GetLogSettings() = 0;
  // The manager window, or null.
  virtual CTvlManagerWnd* GetManagerWnd() = 0;
  // Refills the main frame's active-material combo box and selects pSelect.
  virtual void UpdateMaterialCombo(CObList* pMaterials, CMaterial* pSelect) = 0;
  // The "Comments" dialog on the text and the submit flag (0 or 1); IDOK or IDCANCEL. The
  // values are read back only after IDOK.
  virtual int RunCommentDialog(CString& text, int& submit) = 0;
  // The section-forces and section dialogs (modal; IDOK or IDCANCEL). The shell's own
  // dialogs answer here; without them the dialog is an unanswered question (IDCANCEL).
  virtual int RunForcesDialog(CTvlForcesDialog& dialog) {
    (void)dialog;
    return TvlUnansweredDialog("Section forces");
  }
  virtual int RunMassSectionDialog(CTvlMassSectionDialog& dialog) {
    (void)dialog;
    return TvlUnansweredDialog("Edit Section (massive)");
  }
  virtual int RunThinSectionDialog(CTvlThinSectionDialog& dialog) {
    (void)dialog;
    return TvlUnansweredDialog("Edit Section (thin-walled)");
  }
  virtual int RunSaveFileDialog(CTvlSaveFileDialog& dialog) {
    (void)dialog;
    return TvlUnansweredDialog("Save file");
  }
  // "Symmetry properties": index is the checked button (0 none, 1 about the z-axis, 2 about
  // both axes, -1 no button), set before and read after IDOK.
  virtual int RunSymmetryDialog(int& index) {
    (void)index;
    return TvlUnansweredDialog("Symmetry properties");
  }
  // The "Advanced Options" sheet (its result is not used).
  virtual int RunAdvancedOptions(CTvlAdvancedOptions& sheet) {
    (void)sheet;
    return TvlUnansweredDialog("Advanced Options");
  }
  // The program folder, ending in "/" (the fallback copies of the export settings).
  virtual CString GetAppDir() { return "./"; }
};

// The installed host (not owned; null withdraws it); returns the one installed before.
TVLDOC_API CTvlDocHost* TvlSetDocHost(CTvlDocHost* pHost);
// The installed host, or a host without a shell (settings folder "./", default log settings,
// no manager window, every dialog an unanswered question).
TVLDOC_API CTvlDocHost* TvlGetDocHost();

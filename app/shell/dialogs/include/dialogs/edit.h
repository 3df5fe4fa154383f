#pragma once
// The edit dialogs of model objects, without widgets: one thin-walled segment (CDlgEditBeam
// "Edit Element"), one node or several (CDlgEditNode "Edit Node"), one thin-walled section or
// several segments (CDlgEditSection "Edit Section"), the whole thin-walled compound
// (CDlgEditThWCrSect "Edit thinwalled cross section") and one massive section or several
// (CMassSectEditDlg "Edit Section"). They only collect values in display units; their callers
// fill them, run them and apply the result.
#include <vector>

#include "dialogs/export.h"
#include "mfc/mfc.h"

class CMaterial;

// "No change": the property stays as it is.
extern TVLDLG_API const char* const kDlgNoChange;
// The name a caller gives CDlgEditSection when several segments are edited.
extern TVLDLG_API const char* const kDlgSeveralSegments;

// The unit label as the dialogs show it: the member ("(" and the caller's label) closed by
// ")", every blank removed.
TVLDLG_API CString BracketedUnit(const CString& unit);
// The names of the materials of a list, in list order.
TVLDLG_API std::vector<CString> MaterialNames(const CObList* pList);
// The last material of the list whose name equals name exactly, or null.
TVLDLG_API CMaterial* MaterialNamed(const CObList* pList, const CString& name);

// The material combo of the segment and section dialogs: the entries as a sorted drop-down
// list shows them (an optional first entry, then the names alphabetically).
struct TVLDLG_API CMaterialCombo {
  std::vector<CString> entries;
  int selection = -1;
  // Fills the entries: first (when not empty) on top, then the sorted material names.
  void Fill(const CObList* pList, const CString& first = CString());
  // The entry whose text equals text ignoring case (the first such), or -1.
  int FindExact(const CString& text) const;
};

class TVLDLG_API CDlgEditBeam {
 public:
  static const char* const kCaption;   // "Edit Element"
  CMaterial* m_pMaterial = nullptr;    // chosen material (the caller sets the current one)
  CObList* m_pMaterialList = nullptr;  // not owned
  CString m_strName;
  double m_dWidth = 0.0;  // display units
  CString m_strUnit = "(";
  CMaterialCombo m_combo;

  // Opening: the unit closed, the combo filled, the given material's name selected.
  void OnInitDialog();
  // The combo chose entry index: the material becomes the last of that name.
  void OnSelchangeMaterial(int index);
};

class TVLDLG_API CDlgEditNode {
 public:
  static const char* const kCaption;  // "Edit Node"
  // The three states of the "Disconnect node" box.
  enum CheckState : int { kUnchecked = 0, kChecked = 1, kIndeterminate = 2 };

  bool m_bOffsetMode = false;  // several nodes: the values are offsets
  int m_nUndetermined = 0;     // 1: the box starts undetermined
  int m_nSpacingReadOnly = 1;  // non-zero: the spacing cannot be edited
  unsigned m_uID = 0;
  double m_dY = 0.0, m_dZ = 0.0;
  double m_dSpacing = -1.0;    // -1.0: no spacing to edit
  double m_dUnitFactor = 1.0;  // display units per stored unit (the fields show the values
                               // as the shortest texts that give the stored ones back)
  CString m_strUnitY, m_strUnitZ, m_strUnitSpacing;
  unsigned m_uAssociated = 0;
  int m_nDisconnect = 0;
  bool m_bThreeState = false;

  // What the opening shows (set by OnInitDialog).
  bool m_bShowCoordinates = true;    // group "Coordinates"
  bool m_bShowOffsets = false;       // group "Offset coordinates"
  bool m_bShowNoChangeNote = false;  // "0 indicates no change"
  bool m_bShowSpacing = true;        // the group "Node-spacing (Mesh-control)" with its field

  void OnInitDialog();
  // A click on "Disconnect node".
  void OnClickDisconnect();
  // What the box shows.
  CheckState BoxState() const;
  // Reads the spacing text: a number from 0 to 1e36, else false with the framework's message.
  static bool ReadSpacing(const CString& text, double& value, CString* pError);
};

class TVLDLG_API CDlgEditSection {
 public:
  static const char* const kCaption;         // "Edit Section"
  static const char* const kSeveralCaption;  // "Edit Elements"
  double m_dWidth = 0.0;                     // from the width text (0: no change)
  CObList* m_pMaterialList = nullptr;        // not owned
  CMaterial* m_pMaterial = nullptr;          // null: "No change"
  CString m_strName;
  CString m_strWidth;
  CString m_strUnit = "(";
  CMaterialCombo m_combo;
  // Set by the opening: the caption and whether the name can be edited.
  CString m_strCaption = kCaption;
  bool m_bNameEnabled = true;

  void OnInitDialog();
  void OnSelchangeMaterial(int index);
  // OK (after the fields were read): the width text read as a number, a decimal comma taken
  // as a point and a leading point as "0." (0 for a text that is no number).
  void OnOK();
  static double WidthFromText(CString text);
};

class TVLDLG_API CDlgEditThWCrSect {
 public:
  static const char* const kCaption;   // "Edit thinwalled cross section"
  double m_dWidth = 0.0;               // 0: no change
  CObList* m_pMaterialList = nullptr;  // not owned
  CMaterial* m_pMaterial = nullptr;    // null: "No change"
  CString m_strName;
  CString m_strWidth = kDlgNoChange;
  CString m_strUnit = "(";
  CMaterialCombo m_combo;

  void OnInitDialog();
  void OnSelchangeMaterial(int index);
  // The width text changed to text: a usable text (exactly "0", a positive number, or a start
  // of one: "." or "0." followed by up to 39 zeros) is kept with its value; any other becomes
  // "No change" with the value 0. True when the text was kept.
  bool OnChangeWidth(const CString& text);
};

class TVLDLG_API CMassSectEditDlg {
 public:
  static const char* const kCaption;   // "Edit Section"
  int m_nSelection = 0;                // combo index; -1 from the caller: several sections
  CObList* m_pMaterialList = nullptr;  // not owned
  CString m_strName;
  // Set by the opening.
  std::vector<CString> m_entries;
  bool m_bNameEnabled = true;
  bool m_bSeveral = false;

  // Stores the list and the index (then the window runs).
  void Prepare(CObList* pList, int selection) {
    m_pMaterialList = pList;
    m_nSelection = selection;
  }
  void OnInitDialog();
  void OnSelchangeMaterial(int index) { m_nSelection = index; }
  // The material a combo index stands for: with several sections 0 is "No change" (null) and
  // k the material at k - 1; with one section k the material at k; null outside the list.
  CMaterial* MaterialOf(int index) const;
};

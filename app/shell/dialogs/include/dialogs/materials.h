#pragma once
// The materials dialog "Edit materials" (CMaterialDialog), the material-type choice
// (CDlgMatType) and the new-material dialog "New material" (CNewMaterialDlg), without widgets.
//
// The materials dialog edits a working list of copies of the compound's materials and writes
// it back on Apply and OK. A copy pending deletion carries a flag of the working list (its
// name stays what it is, so a material merely renamed "DELETED" is an ordinary material); the
// write-back frees a deleted material only when no segment or section uses it, and re-points
// the child frame's active material when its material goes. E, G, Poisson's ratio and density
// stay doubles: a field whose text the user did not change is not written back at all.
#include <vector>

#include "dialogs/export.h"
#include "dimconv/dimconv.h"
#include "mfc/mfc.h"

class CMaterial;

// Texts of the materials dialogs.
extern TVLDLG_API const char* const kTextCannotChangeVoid;  // "Can not change the material VOID"
extern TVLDLG_API const char* const kTextCannotDeleteLast;  // "Can not delete last material"
extern TVLDLG_API const char* const kTextCannotDeleteVoid;  // "Can not delete VOID"
extern TVLDLG_API const char* const
    kTextCannotDeleteUsed;                              // "Can not delete material belonging to one or more elements"
extern TVLDLG_API const char* const kTextVoidNotBase;   // "The material VOID can not be a base-material"
extern TVLDLG_API const char* const kTextBaseQuestion;  // "The material %s is base-material.\n..."
extern TVLDLG_API const char* const kTextDuplicateMaterial;    // "A material by that name is already defined"
extern TVLDLG_API const char* const kTextMaterialNeedsName;    // "The material must have a name"
extern TVLDLG_API const char* const kTextIllegalMaterialName;  // "The material name is illegal"
extern TVLDLG_API const char* const kVoidMaterialName;         // "VOID"

// Thermal expansion of every material made by the dialogs.
constexpr double kMaterialThermalExpansion = 1.2e-5;

// 8-bit RGB value, red in the low byte, green in the next, blue in the third.
constexpr COLORREF TvlRGB(int r, int g, int b) {
  return (COLORREF)((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int TvlGetR(COLORREF c) { return (int)(c & 0xFF); }
constexpr int TvlGetG(COLORREF c) { return (int)((c >> 8) & 0xFF); }
constexpr int TvlGetB(COLORREF c) { return (int)((c >> 16) & 0xFF); }
// A colour percentage as an 8-bit channel: × 2.55, fraction cut off (100 % gives 254), kept
// within 0 to 255.
TVLDLG_API int PercentToChannel(double percent);
// A channel as a percentage: × 0.3921568627450981, fraction cut off (255 gives 100).
TVLDLG_API int ChannelToPercent(int channel);
TVLDLG_API COLORREF PercentsToColor(double red, double green, double blue);

// The display units of E, G and the mass density: E and G in the unit of the "E/G-mod" slot,
// the density always in mass unit 1 per volume unit 1.
struct TVLDLG_API CMaterialUnits {
  double dModulusFactor = 1.0;
  double dDensityFactor = 1.0;
  CString strModulus;
  CString strDensity;
  static CMaterialUnits FromSettings(const CUnitSettings& units);
};

// A template of a new material (stored units N/mm², kg/mm³, colour in percent).
struct CMaterialTemplate {
  const char* name;
  double E, G, nu, density, red, green, blue;
};
// Types 0 "User-defined", 1 "Steel", 2 "Aluminium", 3 "Concrete"; any other type gives 0.
TVLDLG_API const CMaterialTemplate& MaterialTemplate(int type);

// CDlgMatType: "Base new material on \ntypical properties for:" with four radio buttons.
struct TVLDLG_API CDlgMatType {
  static const char* const kCaption;  // "Tarvel"
  static const char* const kPrompt;
  static const char* const kChoices[4];  // "&User-defined", "&Steel", "&Aluminum", "&Concrete"
  int m_nType = 0;
};

// The texts of the new-material dialog's fields, as typed.
struct TVLDLG_API CNewMaterialTexts {
  CString name, E, nu, density, red, green, blue, G, opacity;
};

// CNewMaterialDlg: the values (E, G, density in display units; colour and opacity in percent).
class TVLDLG_API CNewMaterialDlg {
 public:
  explicit CNewMaterialDlg(const CMaterialUnits& units);
  CString m_strName;
  double m_dE = 0.0;
  double m_dNu = 0.0;
  double m_dDensity = 0.0;
  double m_dBlue = 0.0, m_dGreen = 0.0, m_dRed = 0.0;
  double m_dG = 0.0;
  double m_dOpacity = 50.0;
  CString m_strEUnit, m_strGUnit, m_strDensityUnit;

  // The fields as texts: E, G and the density as the shortest texts that read back as the same
  // stored values.
  CNewMaterialTexts GetTexts() const;
  // Reads the fields: every value a number, the colour and the opacity within 0 to 100, G
  // within 0 to 1e14. False with the framework's message (nothing taken over).
  bool ReadTexts(const CNewMaterialTexts& texts, CString* pError);
  // A colour picked in the well: the three percentages.
  void OnColorChange(COLORREF color);
  COLORREF GetColor() const { return PercentsToColor(m_dRed, m_dGreen, m_dBlue); }
};

// Sub-dialogs the materials dialog runs; the widgets supply them, tests script them.
class TVLDLG_API CMaterialDialogRunner {
 public:
  virtual ~CMaterialDialogRunner() = default;
  // CDlgMatType; IDOK or IDCANCEL.
  virtual int RunMatType(CDlgMatType& dlg) = 0;
  // CNewMaterialDlg on its values; on IDOK the values hold what was entered.
  virtual int RunNewMaterial(CNewMaterialDlg& dlg) = 0;
};

// The fields of the materials dialog as texts (E, G, density in display units; colours and
// opacity in percent).
struct TVLDLG_API CMaterialFieldTexts {
  CString name, E, nu, density, G, red, green, blue, opacity;
  bool operator==(const CMaterialFieldTexts&) const = default;
};

class TVLDLG_API CMaterialDialog {
 public:
  explicit CMaterialDialog(const CMaterialUnits& units);
  // Deletes every working copy.
  ~CMaterialDialog();
  CMaterialDialog(const CMaterialDialog&) = delete;
  CMaterialDialog& operator=(const CMaterialDialog&) = delete;

  // Opening on the compound's material list (not owned) with the list position to select;
  // ppActive is the child frame's active material (may be null), re-pointed when its
  // material is freed by a write-back.
  void Init(CObList* pMaterials, int selection, CMaterial** ppActive = nullptr);

  // ---- the list box ----
  int GetListCount() const { return (int)m_List.size(); }
  CString GetListEntry(int index) const;
  int GetSelection() const { return m_nSelection; }
  // Selects a list entry and shows its material (ShowSelectedMaterial); false when the index
  // is no entry (the selection stays).
  bool SelectEntry(int index);

  // ---- the fields of the current material ----
  // The fields as last shown.
  const CMaterialFieldTexts& GetFieldTexts() const { return m_Shown; }
  int GetElemCount() const;
  bool IsBase() const;
  // Name, E, Poisson's ratio, density, G and the base check box are enabled except for "VOID".
  bool AreFieldsEnabled() const;
  COLORREF GetColor() const;
  // The current material (a working copy; null when none).
  const CMaterial* GetCurrent() const;
  const CMaterialUnits& GetUnits() const { return m_Units; }

  // Takes the numeric fields into the current material: every field that holds a number (and,
  // for the colours and the opacity, lies within 0 to 100) and whose text changed since it
  // was shown. False with the framework's message when a field could not be read; the others
  // are taken all the same.
  bool StoreMaterialFields(const CMaterialFieldTexts& texts, CString* pError = nullptr);
  // A rename of the current material. Refused with a message (and the name field showing the
  // old name again): the material "VOID", an empty name, "VOID", or the name of another
  // material (letter case ignored).
  bool OnChangeName(const CString& name);
  // A colour picked in the well: red, green and blue percentages into the current material.
  void OnColorChange(COLORREF color);
  // The base-material check box clicked.
  void OnBaseMaterial();
  // "&New material": the type, the template, then AddNewMaterial.
  void OnNewMaterial(CMaterialDialogRunner& runner);
  // The new-material dialog on proposed values (E, G and density in display units, colour in
  // percent), opened again with what was entered while the name is refused.
  void AddNewMaterial(CMaterialDialogRunner& runner, const CString& name, double E, double G, double nu, double density,
                      double red, double green, double blue);
  // "&Delete material": marks the current material for deletion.
  void OnDeleteMaterial();
  // Writes the working list back into the compound's list.
  void ApplyChanges();
  // "&Apply".
  void OnApply() { ApplyChanges(); }
  // "&OK": reads and checks every field first; on a failure the message is shown, nothing is
  // written back and the dialog stays open (false). Then the write-back.
  bool OnOK(const CMaterialFieldTexts& texts);
  // True once an Apply or OK changed the compound's materials (one of their values, a deleted
  // or an added material): the document is then changed. A write-back of an untouched list
  // leaves it false.
  bool HasWrittenBack() const { return m_bWrittenBack; }

 private:
  struct Entry {
    CMaterial* pCopy;      // owned
    CMaterial* pOriginal;  // the compound's material; null for one added here
    bool bDeleted;
  };
  static CMaterial* MakeCopy(const CMaterial& from, bool withElems);
  void RebuildList();
  void ShowCurrent();
  Entry* CurrentEntry();
  const Entry* CurrentEntry() const;
  bool NameTaken(const CString& name, const Entry* pExcept) const;
  bool ReadFieldTexts(const CMaterialFieldTexts& texts, CString* pError, bool bStore);

  CMaterialUnits m_Units;
  CObList* m_pMaterials = nullptr;
  CMaterial** m_ppActive = nullptr;
  std::vector<Entry> m_Working;
  std::vector<int> m_List;  // working-list index of each list-box entry
  int m_nSelection = -1;
  int m_nCurrent = -1;  // working-list index of the current material
  CMaterialFieldTexts m_Shown;
  bool m_bWrittenBack = false;
};

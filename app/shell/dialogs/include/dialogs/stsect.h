#pragma once
// The standard-section dialog without widgets (CDlgStandardSect "Standard hot-rolled
// sections") and its record editor (CDlgAddStSect): the thirteen families of rolled sections
// on the tabs "European" and "US", the entry list of the shown database, the six dimensions
// in the display length unit, fillet divisions, the extent of a massive model and its division
// into areas, the checks on OK, and the editing of the user database "StSect.usd".
//
// The widgets call one operation per user action and then show the state again from the
// members. Messages and questions go through the framework's message box; the record editor
// is run through the callback the widgets install.
#include <array>
#include <functional>
#include <vector>

#include "dialogs/export.h"
#include "dialogs/stsectcheck.h"
#include "dialogs/stsectdb.h"
#include "mfc/mfc.h"

// The field layouts of the families.
enum class StSectLayout { IShape, Tube, Channel, Angle, WShape };

// One family as the dialog shows it.
struct TVLDLG_API StSectFamilyInfo {
  const char* text;    // in the family list ("IPE", "W-shapes", ...)
  const char* prefix;  // put before the entry name in the section name
  const char* note;    // shown with the predefined database only; "" for none
  StSectLayout layout;
  char modelRule;  // 'A', 'B' or 'C'
};
constexpr int kStSectUsFamilyBase = 8;
TVLDLG_API const StSectFamilyInfo& StSectFamilyOf(int family);

// The record editor (dialog 331 "Dialog"): name and six dimensions in the display unit.
struct TVLDLG_API CDlgAddStSect {
  static const char* const kCaption;  // "Dialog"
  explicit CDlgAddStSect(int family) : m_nFamily(family) {}
  // Which fields the family uses (the others are disabled).
  bool UsesS() const;
  bool UsesR2() const;
  // Reads the fields (numbers without range checks); false with the framework's message and
  // the field to correct (0 name, 1 h, 2 b, 3 s, 4 t, 5 Rad, 6 Rad2), the members as they were.
  bool Read(const CString& name, const CString& h, const CString& b, const CString& s, const CString& t,
            const CString& r, const CString& r2, CString* pError, int* pField);
  int m_nFamily;
  CString m_strName;
  double m_dH = 0.0, m_dB = 0.0, m_dS = 0.0, m_dT = 0.0, m_dR = 0.0, m_dR2 = 0.0;
};

// The texts of the dialog's fields as the widgets hold them, and the choices of its combos
// and radios.
struct TVLDLG_API CStSectFields {
  CString b, t, r, h, s, r2;
  int model = 2;        // 0 quarter, 1 half, 2 full
  int madeOf = 3;       // 0 four, 1 two (horizontal), 2 two (vertical), 3 one
  int filletItem = 3;   // item of the combo beside r ("0", "2", ..., "12")
  int filletItem2 = 1;  // item of the combo beside r2
};

class TVLDLG_API CDlgStandardSect {
 public:
  static const char* const kCaption;          // "Standard hot-rolled sections"
  static const char* const kDatabases[2];     // "Predefined sections", "User-defined sections"
  static const char* const kTabs[2];          // "European", "US"
  static const char* const kFilletItems[12];  // "0", "2", ..., "12"
  static const char* const kNotEmpty;         // "These objects can only be inserted if the model is empty"
  static const char* const kSaveQuestion;     // "You have made changes to the database..."
  static const char* const kDeleteQuestion;   // "Do you want to delete this entry?"
  static const char* const kSelectToEdit;     // "Please select an entry to edit"
  static const char* const kCannotWrite;      // "Unable to open file for writing"
  static constexpr double kFieldMax = 10000000.0;

  // bMassive: opened by the massive modelling view (model extent and areas offered).
  explicit CDlgStandardSect(bool bMassive);

  // Before the window opens: makes the two paths from m_strPredefDir and m_strUserDir and
  // reads "StSect.cdb". False (message shown) when it cannot be read: the dialog is not shown.
  bool LoadPredefined();
  // The window's start: predefined database, the tab of the unit system, its first family and
  // entry.
  void InitDialog();

  // ---- user actions; those that read the fields take their texts first ----
  // A field that cannot be read shows its message and gives false (fields after it unread).
  bool ReadFields(const CStSectFields& f);
  void SelectTab(int tab);
  // index in the family list of the tab; false when the fields could not be read (the family
  // shown stays).
  bool SelectFamily(int index, const CStSectFields& f);
  void SelectEntry(int index);
  // A click on "Quarter" (0), "Half" (1) or "Full" (2).
  bool ClickModel(int model, const CStSectFields& f);
  // OK: reads, turns fillet distances into radii, checks; true with the six dimensions in mm.
  bool OnOK(const CStSectFields& f);
  // Database combo: 0 predefined, 1 user. False when the user's changes could not be saved:
  // the user database stays shown with the changes.
  bool SelectDatabase(int database);
  void OnAdd(const CStSectFields& f);
  void OnInsert(const CStSectFields& f);
  void OnEdit();
  void OnDelete();
  // Writes "StSect.usd" (through a temporary file); false with the message, the changes kept.
  bool SaveUserDatabase();
  // The dialog is closing (OK or Cancel): asks about unsaved changes. False when the user
  // wanted them saved and the save failed: the dialog stays open with the changes.
  bool OnClose();

  // ---- what the widgets show ----
  bool IsMassive() const { return m_bMassive; }
  int Database() const { return m_nDatabase; }
  int Tab() const { return m_nFamilyBase == 0 ? 0 : 1; }
  // The family texts of the shown tab.
  std::vector<CString> FamilyTexts() const;
  int FamilyIndex() const { return m_nFamily - m_nFamilyBase; }
  std::vector<CString> EntryNames() const;
  int Entry() const { return m_nEntry; }  // -1 none
  CString Note() const;
  bool Enabled(int control) const;  // the control ids below
  bool ButtonsVisible() const { return m_nDatabase == 1; }
  bool SaveEnabled() const { return m_bSaveEnabled; }
  bool Modified() const { return m_bModified; }
  CStSectFields Fields() const;  // the members as texts and choices
  const std::vector<StSectRecord>& Records(int family) const { return m_db[family]; }
  double UnitFactor() const { return m_dUnitFactor; }

  // Controls whose enabling changes.
  enum Control { kR, kRFillets, kR2, kR2Fillets, kS, kQuarter, kHalf, kFour, kTwoHoris, kTwoVertical };

  // The record editor; the widgets install one that runs the window, tests one that answers.
  std::function<bool(CDlgAddStSect&)> runRecordEditor;

  bool m_bMassive;
  CString m_strPredefDir, m_strUserDir, m_strPredefPath, m_strUserPath;
  double m_dUnitFactor;
  int m_nFamilyBase = 0;
  int m_nFamily = 0;
  double m_dB = 0.0, m_dT = 0.0, m_dR = 0.0, m_dH = 0.0, m_dS = 0.0, m_dR2 = 0.0;
  int m_nModel = 2;
  int m_nMadeOf = 3;
  int m_nFilletDiv = 4, m_nFilletDiv2 = 2;
  CString m_strEntryName;
  CString m_strFamilyPrefix;
  bool m_bModified = false;
  // The user file was damaged and could not be moved aside: saving must not overwrite it.
  bool m_bUserFileKept = false;

 private:
  void ShowFamily();
  void ApplyModelRule(char rule);
  void GetEntryValues(bool b, bool h, bool r, bool r2, bool t, bool s);
  // The editor's values into a record (mm); the US angles' toe radius computed.
  StSectRecord RecordFrom(const CDlgAddStSect& ed) const;
  // The editor opened on the record's values (display unit).
  CDlgAddStSect EditorFor(const StSectRecord& rec) const;
  CDlgAddStSect EditorFromFields(const CString& name) const;
  bool ReadDatabase(int database);
  void Changed();

  StSectFamilies m_db;
  int m_nDatabase = 0;
  int m_nEntry = -1;
  bool m_bSaveEnabled = false;
  bool m_enabled[10] = {};
};

// Division count of a fillet combo item: item 0 gives 0, item i gives i + 1.
inline int StSectFilletDivOfItem(int item) { return item <= 0 ? 0 : item + 1; }
inline int StSectFilletItemOfDiv(int div) { return div <= 1 ? 0 : div - 1; }

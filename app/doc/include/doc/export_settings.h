#pragma once
// Parameter export settings: the small text file per document kind that says which
// parameters the export writes, in which order, with which comment lines and in which layout;
// its reader and writer, and the logic of the settings page ("Massive", "Thin-Walled") with
// its list of items, without the widgets.
//
// Files of a kind: the working copy (settings folder + "MassiveExp.wrk" / "ThinWallExp.wrk"),
// read when the page opens, written on apply and read by the export; the program folder's
// copy of the same name, read when the working copy cannot be used; the defaults (the name
// with the extension ".def"): the program's own in its folder ("MassiveExp.def",
// "ThinWallExp.def", installed with it), read when neither copy exists and by Reset, which
// prefers a defaults file of the user's beside the working copy; user copies (".exp") by
// Import and Export. A file saved in UTF-8 is read as the code-page-1252 text it stands for,
// or refused when it holds characters that code page lacks. The layout is given in
// docs/formats/param_export.md.
#include <string>
#include <vector>

#include "doc/export.h"
#include "doc/param_catalogue.h"
#include "mfc/mfc.h"

// Names of the settings files and of the sheet and its pages.
constexpr const char* kMassiveExportSettings = "MassiveExp.wrk";
constexpr const char* kThinWallExportSettings = "ThinWallExp.wrk";
constexpr const char* kExportSettingsCaption = "Parameter Export Settings";
constexpr const char* kMassiveExportPage = "Massive";
constexpr const char* kThinWallExportPage = "Thin-Walled";
// The choice of a new comment item in the list of choices.
constexpr const char* kCommentChoice = "Comment";

// Limits beyond which a settings file is refused as damaged.
constexpr size_t kMaxExportSettingsBytes = 1024 * 1024;
constexpr int kMaxExportSettingsLineLength = 4096;
constexpr int kMaxExportItems = 1000;

// "MassiveExp.wrk" or "ThinWallExp.wrk".
TVLDOC_API CString ExportSettingsFileName(TvlSectKind kind);
// The settings file of the kind in a folder (the settings folder for the working copy, the
// program folder for its fallback): folder, a "/" when it does not end in one, and the name.
TVLDOC_API CString ExportSettingsPath(const CString& folder, TvlSectKind kind);
// The defaults file of a working copy: its extension ".wrk" (in any case) replaced by ".def",
// and ".def" appended to a name without that extension; folders are never touched.
TVLDOC_API CString ExportDefaultsPath(const CString& workingPath);
// The texts offered for a new item: "Comment", " " and the catalogue keys of the kind (37 for
// massive documents, 41 for thin-walled ones), in the page's order.
TVLDOC_API void GetExportChoices(TvlSectKind kind, CStringArray& choices);

// The options of a settings file.
struct TVLDOC_API CParamExportOptions {
  int m_nNumberFormat = 0;         // 0 program settings, 1 scientific ("%e"), 2 fixed ("%f")
  int m_bLineBreakAfterName = 1;   // after the parameter name
  int m_bLineBreakAfterParam = 0;  // after the value
  int m_bLineBreakAfterComment = 1;
  int m_bPrefixTab = 1;     // a tab before the value
  int m_bIncludeName = 1;   // the name and unit before the value
  int m_nDecimalPoint = 2;  // 0 comma, 1 full stop, 2 the system's
  int m_bPostfixTab = 0;    // shown on the page only: never stored, never read

  bool operator==(const CParamExportOptions&) const = default;
};

// What reading a settings file gave.
enum class ExportSettingsRead {
  Ok,
  NotOpened,  // missing or unreadable
  Damaged,    // not a settings text: refused, nothing taken from it
};

// Reads the lines of a settings file and checks that they make a settings text: at most
// kMaxExportSettingsBytes bytes, no zero byte or other control character but the tab, lines
// of at most kMaxExportSettingsLineLength bytes, at most kMaxExportItems items, and every
// item that begins with the section sign (after blanks and tabs) a catalogue key. message
// says what was wrong (for NotOpened and Damaged).
TVLDOC_API ExportSettingsRead ReadExportSettingsLines(const CString& path, std::vector<CString>& lines,
                                                      CString& message);

// The page logic: options, the ordered list of items (parameter keys and comments), the
// modified state and the files of one kind.
class TVLDOC_API CParamExportPage {
 public:
  // The page titled title (tab text) on its working copy and program-folder copy, offering
  // choices for new items (not owned; may be null: nothing to offer).
  CParamExportPage(const CString& title, const CString& workingPath, const CString& fallbackPath,
                   const CStringArray* pChoices = nullptr);

  // Writes the settings file from the page (bWrite) or reads it into the page. Reading
  // replaces the list and sets the options that the file names; a file that cannot be opened
  // or is damaged changes nothing. False when the file cannot be opened, is damaged, or (on
  // writing) cannot be written; GetMessage then says why.
  virtual bool ReadWriteSettings(const CString& path, bool bWrite);
  virtual ~CParamExportPage() = default;

  // Opening the page: the working copy, and when that fails the program folder's copy; false
  // when neither could be read (empty list, default options).
  bool OnInitDialog();
  // Apply: writes the working copy; on success the page is clean. False (the sheet stays
  // open) when it cannot be written.
  bool OnApply();
  // Import from, export to a user copy; Reset from the defaults file. Import and Reset mark
  // the page modified whether or not the file could be read; Export leaves the state alone.
  bool OnImportSettings(const CString& path);
  bool OnExportSettings(const CString& path);
  bool OnResetSettings();
  // A click on an option: the page is modified.
  void OnOptionChanged() { SetModified(true); }

  // List editor hooks. An in-place edit of the selected item (-1: none) may begin unless it is
  // a parameter key.
  bool CanBeginEdit(int selected) const;
  // A new item from the chosen text: "Comment" inserts an empty item whose edit starts at once
  // (*pStartEdit true); any other text is inserted as it is. It goes after the selected item,
  // or at the end when none is selected, and becomes the selected one. Returns its index, or
  // -1 when the list is full.
  int NewItem(const CString& chosen, int selected, bool* pStartEdit = nullptr);
  // The edited text of an item; refused (false, item unchanged) for a text that cannot be
  // stored (CheckExportItem): one that begins with the section sign and is no catalogue key,
  // holds a control character or "END PARAMETERS", or is over-long.
  bool SetItemText(int index, const CString& text);
  bool DeleteItem(int index);
  // Moves the item at from to position to.
  bool MoveItem(int from, int to);

  bool IsModified() const { return m_bModified; }
  void SetModified(bool bModified = true) { m_bModified = bModified; }
  const CString& GetMessage() const { return m_strMessage; }

  CString m_strTitle;
  CString m_strWorkingPath;
  CString m_strFallbackPath;
  const CStringArray* m_pChoices;  // not owned
  CParamExportOptions m_Options;
  CStringArray m_Items;

 private:
  bool m_bModified = false;
  CString m_strMessage;
};

// The checks of ReadExportSettingsLines on the bytes of a settings file: true with its lines,
// or false with why (no lines) for a damaged one.
TVLDOC_API bool CheckExportSettingsText(const std::string& bytes, std::vector<CString>& lines, CString& why);
// The text of a settings file written from options and items, every line ended by CR LF.
TVLDOC_API CString FormatExportSettings(const CParamExportOptions& options, const CStringArray& items);
// Reads settings lines into options and items as the page does (the options of lines outside
// the parameter block, the block's lines as items). Options that no line sets keep their
// values; items are replaced.
TVLDOC_API void ParseExportSettings(const std::vector<CString>& lines, CParamExportOptions& options,
                                    CStringArray& items);
// Why an item text cannot be stored ("" when it can): what the reader refuses, and a text
// holding "END PARAMETERS", which would end the list when the file is read again.
TVLDOC_API CString CheckExportItem(const CString& text);

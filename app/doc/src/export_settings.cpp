// Parameter export settings: the file's reader and writer and the settings page's logic.
#include "doc/export_settings.h"

#include "export_text_io.h"
#include "mfc/codepage.h"
#include "mfc/safefile.h"

namespace {

// The option lines, in the order the reader tests them: the first text a line contains sets
// its option and the rest of the line is not looked at.
struct OptionText {
  const char* text;
  int CParamExportOptions::*member;
  int value;
};

constexpr OptionText kOptionTexts[] = {
    {"Number format = DEFAULT", &CParamExportOptions::m_nNumberFormat, 0},
    {"Number format = SCI", &CParamExportOptions::m_nNumberFormat, 1},
    {"Number format = FLOAT", &CParamExportOptions::m_nNumberFormat, 2},
    {"Linebreak after parameter name = TRUE", &CParamExportOptions::m_bLineBreakAfterName, 1},
    {"Linebreak after parameter name = FALSE", &CParamExportOptions::m_bLineBreakAfterName, 0},
    {"Linebreak after comment = TRUE", &CParamExportOptions::m_bLineBreakAfterComment, 1},
    {"Linebreak after comment = FALSE", &CParamExportOptions::m_bLineBreakAfterComment, 0},
    {"Prefix w/tab = TRUE", &CParamExportOptions::m_bPrefixTab, 1},
    {"Prefix w/tab = FALSE", &CParamExportOptions::m_bPrefixTab, 0},
    {"Include Parameter Name = TRUE", &CParamExportOptions::m_bIncludeName, 1},
    {"Include Parameter Name = FALSE", &CParamExportOptions::m_bIncludeName, 0},
    {"Decimal Point = Comma ( , )", &CParamExportOptions::m_nDecimalPoint, 0},
    {"Decimal Point = Full stop ( . )", &CParamExportOptions::m_nDecimalPoint, 1},
    {"Decimal Point = MS Default", &CParamExportOptions::m_nDecimalPoint, 2},
    {"Linebreak after parameter = TRUE", &CParamExportOptions::m_bLineBreakAfterParam, 1},
    {"Linebreak after parameter = FALSE", &CParamExportOptions::m_bLineBreakAfterParam, 0},
};

constexpr const char* kBegin = "BEGIN PARAMETERS";
constexpr const char* kEnd = "END PARAMETERS";

// The choices of the massive page after "Comment" and " "; the thin-walled page inserts four
// keys more (after the index given).
constexpr int kMassiveChoiceKeys[] = {17, 0,  1, 21, 22, 23, 24, 25, 26, 33, 34, 4,  5,  6,  18, 19, 20, 3,
                                      11, 12, 9, 10, 27, 28, 29, 30, 2,  13, 15, 14, 16, 35, 36, 37, 38};

bool Contains(const CString& line, const char* text) { return line.Find(text) >= 0; }

// The text without leading and trailing blanks and tabs.
CString TrimBlanks(const CString& text) {
  CString t = text;
  t.TrimLeft(" \t");
  t.TrimRight(" \t");
  return t;
}

bool HasControl(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) {
    const BYTE c = (BYTE)text[i];
    if ((c < 0x20 && c != '\t') || c == 0x7F) return true;
  }
  return false;
}

// True when the bytes hold multi-byte UTF-8 sequences and nothing but well-formed ones: text
// that an editor saved in UTF-8 (a lone 0xA7 section sign is no UTF-8).
bool IsMultiByteUtf8(const std::string& bytes) {
  bool multi = false;
  for (size_t i = 0; i < bytes.size();) {
    const BYTE c = (BYTE)bytes[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    const size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (len == 0 || i + len > bytes.size()) return false;
    for (size_t k = 1; k < len; ++k)
      if (((BYTE)bytes[i + k] & 0xC0) != 0x80) return false;
    multi = true;
    i += len;
  }
  return multi;
}

// Unmarked bytes are taken for UTF-8 only when their keys carry the section sign as its two
// UTF-8 bytes and every other byte above 0x7F belongs to a well-formed sequence.
bool TakenForUtf8(const std::string& bytes) {
  return bytes.find("\xC2\xA7") != std::string::npos && IsMultiByteUtf8(bytes);
}

// A settings file saved in UTF-8 (with a byte-order mark, or with well-formed multi-byte
// sequences and the section sign as UTF-8) is read as the code-page-1252 text it stands for, so that "§" written as its
// two UTF-8 bytes is the section sign of a key. False, with why, when it is marked as UTF-8 but is none, or holds
// characters code page 1252 does not have.
bool DecodeUtf8Settings(std::string& bytes, CString& why) {
  const bool bom = bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
  std::string text = bom ? bytes.substr(3) : bytes;
  if (!bom && !TakenForUtf8(text)) return true;  // code page 1252 as it stands
  if (!IsMultiByteUtf8(text)) {
    bool ascii = true;
    for (char c : text) ascii = ascii && (BYTE)c < 0x80;
    if (!ascii) {
      why = "it is marked as UTF-8 text but is not well-formed UTF-8";
      return false;
    }
  }
  const std::string converted = Utf8ToCp1252(text);
  if (Cp1252ToUtf8(converted) != text) {
    why = "it is UTF-8 text with characters that code page 1252 does not have";
    return false;
  }
  bytes = converted;
  return true;
}

}  // namespace

CString ExportSettingsFileName(TvlSectKind kind) {
  return kind == TvlSectKind::Massive ? kMassiveExportSettings : kThinWallExportSettings;
}

CString ExportSettingsPath(const CString& folder, TvlSectKind kind) {
  CString path = folder;
  if (!path.IsEmpty() && path[path.GetLength() - 1] != '/') path += '/';
  return path + ExportSettingsFileName(kind);
}

CString ExportDefaultsPath(const CString& workingPath) {
  const int slash = workingPath.ReverseFind('/');
  const CString name = workingPath.Mid(slash + 1);
  if (name.GetLength() > 4 && name.Right(4).CompareNoCase(".wrk") == 0)
    return workingPath.Left(workingPath.GetLength() - 4) + ".def";
  return workingPath + ".def";
}

void GetExportChoices(TvlSectKind kind, CStringArray& choices) {
  choices.RemoveAll();
  choices.Add(kCommentChoice);
  choices.Add(" ");
  for (int index : kMassiveChoiceKeys) {
    choices.Add(GetParamKey(index));
    if (kind == TvlSectKind::ThinWalled) {
      if (index == 20) {  // after "I_y'z' (at c.o.g.)": the warping and polar constants
        choices.Add(GetParamKey(7));
        choices.Add(GetParamKey(8));
      } else if (index == 3) {  // after "Mass"
        choices.Add(GetParamKey(32));
      } else if (index == 30) {  // after "Unmodified shear stiffness"
        choices.Add(GetParamKey(31));
      }
    }
  }
}

namespace {
// Why the reader refuses an item ("" when it takes it).
CString ItemDamage(const CString& text) {
  CString why;
  if (text.GetLength() > kMaxExportSettingsLineLength)
    why.Format("it is longer than %d characters", kMaxExportSettingsLineLength);
  else if (HasControl(text))
    why = "it holds a control character";
  else {
    const CString key = TrimBlanks(text);
    if (!key.IsEmpty() && (BYTE)key[0] == 0xA7 && GetParamIndex(key) < 0)
      why.Format("\"%s\" is no parameter key", key.GetString());
  }
  return why;
}
}  // namespace

CString CheckExportItem(const CString& text) {
  CString why = ItemDamage(text);
  // Such an item would end the list when the file is read again.
  if (why.IsEmpty() && Contains(text, kEnd)) why = "it holds the text END PARAMETERS";
  return why;
}

void ParseExportSettings(const std::vector<CString>& lines, CParamExportOptions& options, CStringArray& items) {
  enum { Outside, Inside, After } state = Outside;
  items.RemoveAll();
  for (const CString& line : lines) {
    if (state == Inside) {
      if (Contains(line, kEnd))
        state = After;
      else
        items.Add(line);  // as it stands, option lines too
      continue;
    }
    if (Contains(line, kBegin)) {
      state = Inside;
    } else if (Contains(line, kEnd)) {
      items.Add(line);
    } else {
      for (const OptionText& o : kOptionTexts) {
        if (Contains(line, o.text)) {
          options.*o.member = o.value;
          break;
        }
      }
    }
  }
}

bool CheckExportSettingsText(const std::string& bytes, std::vector<CString>& lines, CString& why) {
  lines.clear();
  why.Empty();
  auto damaged = [&](const CString& reason) {
    why = reason;
    lines.clear();
    return false;
  };
  if (bytes.size() > kMaxExportSettingsBytes)
    return damaged(TvlFormat("it is larger than %d bytes", (int)kMaxExportSettingsBytes));
  std::string text = bytes;
  CString encoding;
  if (!DecodeUtf8Settings(text, encoding)) return damaged(encoding);
  lines = tvldoc::SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const CString& line = lines[i];
    if (line.GetLength() > kMaxExportSettingsLineLength)
      return damaged(TvlFormat("line %d is longer than %d characters", (int)i + 1, kMaxExportSettingsLineLength));
    if (HasControl(line)) return damaged(TvlFormat("line %d holds a control character", (int)i + 1));
  }
  // The items, as the page reads them, are checked one by one.
  CParamExportOptions options;
  CStringArray items;
  ParseExportSettings(lines, options, items);
  if (items.GetSize() > kMaxExportItems) return damaged(TvlFormat("it lists more than %d items", kMaxExportItems));
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    const CString reason = ItemDamage(items[i]);
    if (!reason.IsEmpty()) return damaged(TvlFormat("item %d: %s", (int)i + 1, reason.GetString()));
  }
  return true;
}

ExportSettingsRead ReadExportSettingsLines(const CString& path, std::vector<CString>& lines, CString& message) {
  lines.clear();
  std::string bytes;
  const tvldoc::FileRead read = tvldoc::ReadWholeFile(path, kMaxExportSettingsBytes, bytes);
  if (read == tvldoc::FileRead::NotOpened) {
    message.Format("The parameter export settings file \"%s\" could not be opened.", path.GetString());
    return ExportSettingsRead::NotOpened;
  }
  CString why;
  if (read == tvldoc::FileRead::TooLarge)
    why = TvlFormat("it is larger than %d bytes", (int)kMaxExportSettingsBytes);
  else if (CheckExportSettingsText(bytes, lines, why))
    return ExportSettingsRead::Ok;
  message.Format("The parameter export settings file \"%s\" is damaged: %s. It was not used.", path.GetString(),
                 why.GetString());
  return ExportSettingsRead::Damaged;
}

CString FormatExportSettings(const CParamExportOptions& o, const CStringArray& items) {
  auto flag = [](const char* name, int value) { return TvlFormat("%s = %s\r\n", name, value == 1 ? "TRUE" : "FALSE"); };
  CString text = "Export Parameter settings\r\n";
  text += o.m_nNumberFormat == 0   ? "Number format = DEFAULT\r\n"
          : o.m_nNumberFormat == 1 ? "Number format = SCI\r\n"
                                   : "Number format = FLOAT\r\n";
  text += flag("Linebreak after parameter name", o.m_bLineBreakAfterName);
  text += flag("Linebreak after parameter", o.m_bLineBreakAfterParam);
  text += flag("Linebreak after comment", o.m_bLineBreakAfterComment);
  text += flag("Prefix w/tab", o.m_bPrefixTab);
  text += flag("Include Parameter Name", o.m_bIncludeName);
  text += o.m_nDecimalPoint == 0   ? "Decimal Point = Comma ( , )\r\n"
          : o.m_nDecimalPoint == 1 ? "Decimal Point = Full stop ( . )\r\n"
                                   : "Decimal Point = MS Default\r\n";
  text += "\r\n";
  text += "BEGIN PARAMETERS\r\n";
  for (const CString& item : items) text += item + "\r\n";
  text += "END PARAMETERS\r\n";
  // The file is code page 1252; one whose bytes the reader would take for UTF-8 (items that
  // hold "\xC2\xA7" and nothing else above 0x7F) is written as marked UTF-8 instead, so that it
  // reads back as it was written.
  const std::string bytes = text.str();
  if (TakenForUtf8(bytes)) return CString("\xEF\xBB\xBF" + Cp1252ToUtf8(bytes));
  return text;
}

CParamExportPage::CParamExportPage(const CString& title, const CString& workingPath, const CString& fallbackPath,
                                   const CStringArray* pChoices)
    : m_strTitle(title), m_strWorkingPath(workingPath), m_strFallbackPath(fallbackPath), m_pChoices(pChoices) {}

bool CParamExportPage::ReadWriteSettings(const CString& path, bool bWrite) {
  m_strMessage.Empty();
  if (bWrite) {
    // Never write what the reader would refuse.
    if (m_Items.GetSize() > kMaxExportItems) {
      m_strMessage.Format("The list holds more than %d items.", kMaxExportItems);
      return false;
    }
    for (INT_PTR i = 0; i < m_Items.GetSize(); ++i) {
      const CString why = CheckExportItem(m_Items[i]);
      if (!why.IsEmpty()) {
        m_strMessage.Format("Item %d cannot be stored: %s.", (int)i + 1, why.GetString());
        return false;
      }
    }
    return WriteFileSafely(path, FormatExportSettings(m_Options, m_Items).str(), m_strMessage);
  }
  std::vector<CString> lines;
  if (ReadExportSettingsLines(path, lines, m_strMessage) != ExportSettingsRead::Ok) return false;
  ParseExportSettings(lines, m_Options, m_Items);
  return true;
}

bool CParamExportPage::OnInitDialog() {
  if (ReadWriteSettings(m_strWorkingPath, false)) return true;
  const CString first = m_strMessage;
  // The program folder's copy, else the program's defaults (a fresh installation).
  if (ReadWriteSettings(m_strFallbackPath, false) || ReadWriteSettings(ExportDefaultsPath(m_strFallbackPath), false)) {
    // A damaged working copy is worth saying even when the program folder's copy serves.
    if (first.Find("is damaged") >= 0) m_strMessage = first;
    return true;
  }
  // Neither serves: say why the working copy did not.
  m_strMessage = first;
  return false;
}

bool CParamExportPage::OnApply() {
  if (!ReadWriteSettings(m_strWorkingPath, true)) return false;
  SetModified(false);
  return true;
}

bool CParamExportPage::OnImportSettings(const CString& path) {
  const bool ok = ReadWriteSettings(path, false);
  SetModified(true);
  return ok;
}

bool CParamExportPage::OnExportSettings(const CString& path) { return ReadWriteSettings(path, true); }

bool CParamExportPage::OnResetSettings() {
  // Defaults of the user's own beside the working copy, else the program's.
  bool ok = ReadWriteSettings(ExportDefaultsPath(m_strWorkingPath), false);
  if (!ok && !m_strFallbackPath.IsEmpty()) {
    const CString first = m_strMessage;
    ok = ReadWriteSettings(ExportDefaultsPath(m_strFallbackPath), false);
    if (!ok && first.Find("is damaged") >= 0) m_strMessage = first;
  }
  SetModified(true);
  return ok;
}

bool CParamExportPage::CanBeginEdit(int selected) const {
  if (selected < 0 || selected >= (int)m_Items.GetSize()) return true;
  const CString& text = m_Items[selected];
  return text.IsEmpty() || (BYTE)text[0] != 0xA7;
}

int CParamExportPage::NewItem(const CString& chosen, int selected, bool* pStartEdit) {
  if (pStartEdit) *pStartEdit = false;
  if (m_Items.GetSize() >= kMaxExportItems || !CheckExportItem(chosen).IsEmpty()) return -1;
  const bool comment = chosen == kCommentChoice;
  const int at = selected >= 0 && selected < (int)m_Items.GetSize() ? selected + 1 : (int)m_Items.GetSize();
  m_Items.InsertAt(at, comment ? CString() : chosen);
  if (pStartEdit) *pStartEdit = comment;
  SetModified(true);
  return at;
}

bool CParamExportPage::SetItemText(int index, const CString& text) {
  if (index < 0 || index >= (int)m_Items.GetSize() || !CheckExportItem(text).IsEmpty()) return false;
  m_Items[index] = text;
  SetModified(true);
  return true;
}

bool CParamExportPage::DeleteItem(int index) {
  if (index < 0 || index >= (int)m_Items.GetSize()) return false;
  m_Items.RemoveAt(index);
  SetModified(true);
  return true;
}

bool CParamExportPage::MoveItem(int from, int to) {
  const int n = (int)m_Items.GetSize();
  if (from < 0 || from >= n || to < 0 || to >= n) return false;
  if (from != to) {
    const CString item = m_Items[from];
    m_Items.RemoveAt(from);
    m_Items.InsertAt(to, item);
    SetModified(true);
  }
  return true;
}

/*
 * Holds the logic of the standard-section dialog and its record editor: choosing a database,
 * family and entry, editing the user records and delivering the dimensions. Records keep their
 * values in mm, while the m_d members hold the display unit until OnOK converts them back.
 * Switching tab, family or database, or changing a record, ends in ShowFamily, which sets the
 * enabled controls, applies the model rule and reloads the entry's dimensions. Methods that take
 * the window's fields read them first and give up if one is refused. LoadPredefined supplies the
 * records that InitDialog then shows.
 */
#include "dialogs/stsect.h"

#include <algorithm>
#include <cmath>

#include "dialogs/ddx.h"
#include "dimconv/dimconv.h"
#include "mfc/safefile.h"

const char* const CDlgAddStSect::kCaption = "Dialog";
const char* const CDlgStandardSect::kCaption = "Standard hot-rolled sections";
const char* const CDlgStandardSect::kDatabases[2] = {"Predefined sections", "User-defined sections"};
const char* const CDlgStandardSect::kTabs[2] = {"European", "US"};
// There is no entry "1", so item index and division count differ: item 1 reads "2" and item 3
// reads "4". The two StSectFillet functions used below convert between them.
const char* const CDlgStandardSect::kFilletItems[12] = {"0", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
const char* const CDlgStandardSect::kNotEmpty = "These objects can only be inserted if the model is empty";
const char* const CDlgStandardSect::kSaveQuestion =
    "You have made changes to the database.\r\nDo you want to save your changes?";
const char* const CDlgStandardSect::kDeleteQuestion = "Do you want to delete this entry?";
const char* const CDlgStandardSect::kSelectToEdit = "Please select an entry to edit";
const char* const CDlgStandardSect::kCannotWrite = "Unable to open file for writing";

namespace {

using L = StSectLayout;
// The position in this table is the family number. FlangedOrder, UsAngle and ClickModel compare it
// with literal numbers (5 is UPE, 11 and 12 the US angles), so a row cannot be moved or inserted
// without changing them. The letter at the end is the rule for ApplyModelRule.
const StSectFamilyInfo kFamilies[kStSectFamilyCount] = {
    // The families of the delivered tables (data/profiles): the I and H sections and the UPE
    // channels of EN 10365, the hot-finished hollow sections of EN 10210-2, the angles of
    // EN 10056-1 and the AISC shapes.
    {"IPE", "IPE", "Dimensions from EN 10365", L::IShape, 'A'},
    {"HEA", "HEA", "Dimensions from EN 10365", L::IShape, 'A'},
    {"HEB", "HEB", "Dimensions from EN 10365", L::IShape, 'A'},
    {"SHS", "HUP", "", L::Tube, 'A'},
    {"RHS", "HUP", "", L::Tube, 'A'},
    {"UPE", "UPE", "Dimensions from EN 10365", L::Channel, 'B'},
    {"L (equal legs)", "L", "Dimensions from EN 10056", L::Angle, 'C'},
    {"L (unequal legs)", "L", "Dimensions from EN 10056", L::Angle, 'C'},
    {"W-shapes", "W", "", L::WShape, 'A'},
    {"Square tubes", "SHS", "", L::Tube, 'A'},
    {"Rectangular tubes", "RHS", "", L::Tube, 'A'},
    {"L (equal legs)", "L", "", L::Angle, 'C'},
    {"L (uneq. legs)", "L", "", L::Angle, 'C'},
};

// Families whose records hold b, h, r, t, s, r2 (the others b, h, r, r2, t, s).
bool FlangedOrder(int family) { return family <= 2 || family == 5 || family == 8; }
bool UsAngle(int family) { return family == 11 || family == 12; }

// The record's six values in the order b, h, s, t, r, r2 (mm).
struct Dims {
  double b, h, s, t, r, r2;
};
// Undoes the two storage orders. The values 50, 80, 10, 7, 4, 0 read as family 5 give r 10, t 7, s
// 4, r2 0; read as family 6 they would give r 10, r2 7, t 4, s 0.
Dims DimsOf(const StSectRecord& rec, int family) {
  const double* v = rec.value;
  if (FlangedOrder(family)) return {v[0], v[1], v[4], v[3], v[2], v[5]};
  return {v[0], v[1], v[5], v[4], v[2], v[3]};
}
// The inverse of DimsOf; both must change together, or an edited record comes back with its
// dimensions swapped.
StSectRecord RecordOf(const CString& name, const Dims& d, int family) {
  StSectRecord rec;
  rec.name = name;
  double* v = rec.value;
  v[0] = d.b;
  v[1] = d.h;
  v[2] = d.r;
  if (FlangedOrder(family)) {
    v[3] = d.t, v[4] = d.s, v[5] = d.r2;
  } else {
    v[3] = d.r2, v[4] = d.t, v[5] = d.s;
  }
  return rec;
}

// Reads one field into value, a range when lo < hi; false after the message.
bool ReadField(const CString& text, double lo, double hi, double& value) {
  CString error;
  double v = 0.0;
  const bool ok = lo < hi ? DdxReadDoubleRange(text, lo, hi, v, &error) : DdxReadDouble(text, v, &error);
  if (!ok) {
    AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Written only after success, so a refused text leaves the caller's value as it was.
  value = v;
  return true;
}

}  // namespace

// An index outside the table is limited to the first or last family instead of reading past the
// array.
const StSectFamilyInfo& StSectFamilyOf(int family) { return kFamilies[std::clamp(family, 0, kStSectFamilyCount - 1)]; }

// ---- the record editor ----

bool CDlgAddStSect::UsesS() const {
  // Only these three layouts have a separate s; SelectEntry sets it to zero for tubes and angles.
  const StSectLayout l = StSectFamilyOf(m_nFamily).layout;
  return l == L::IShape || l == L::Channel || l == L::WShape;
}

// I-sections have no second radius here, and for the US angles RecordFrom works it out, so neither
// asks for one.
bool CDlgAddStSect::UsesR2() const {
  const StSectLayout l = StSectFamilyOf(m_nFamily).layout;
  return l != L::IShape && !UsAngle(m_nFamily);
}

// Parses the six numbers in the order h, b, s, t, r, r2 and stops at the first bad one. The
// members are set only after all six have passed, so a refusal leaves the editor's record
// unchanged.
bool CDlgAddStSect::Read(const CString& name, const CString& h, const CString& b, const CString& s, const CString& t,
                         const CString& r, const CString& r2, CString* pError, int* pField) {
  const CString* texts[6] = {&h, &b, &s, &t, &r, &r2};
  double values[6] = {};
  for (int i = 0; i < 6; ++i) {
    if (!DdxReadDouble(*texts[i], values[i], pError)) {
      // Fields are reported from 1 to 6: a bad h gives 1, a bad r2 gives 6.
      if (pField) *pField = i + 1;
      return false;
    }
  }
  m_strName = name;
  m_dH = values[0], m_dB = values[1], m_dS = values[2], m_dT = values[3], m_dR = values[4], m_dR2 = values[5];
  return true;
}

// ---- the dialog ----

CDlgStandardSect::CDlgStandardSect(bool bMassive) : m_bMassive(bMassive) {
  const int system = iStandard == 1 ? 1 : 0;
  // This factor turns a record's mm into the display unit. Record values are multiplied by it on
  // the way to the fields and divided by it on the way back.
  m_dUnitFactor = MetricToX(system, 3, iConv[system][0][0]);
  // The factor is also a divisor, so zero, negative, NaN and infinite results are replaced by 1.
  // The negated comparison catches NaN, and isfinite catches infinity, which is greater than zero.
  if (!(m_dUnitFactor > 0.0) || !std::isfinite(m_dUnitFactor)) m_dUnitFactor = 1.0;
}

// Sets both database paths but reads only the predefined one; the user database is read when
// SelectDatabase asks for it.
bool CDlgStandardSect::LoadPredefined() {
  m_strPredefPath = StSectPredefPath(m_strPredefDir);
  m_strUserPath = StSectUserPath(m_strUserDir);
  CString error;
  if (ReadStSectDatabase(m_strPredefPath, m_db, error) != StSectRead::Ok) {
    AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

// The starting values must be in place before SelectTab, because ShowFamily uses m_nEntry to pick
// the first record.
void CDlgStandardSect::InitDialog() {
  m_nDatabase = 0;
  m_bSaveEnabled = false;
  m_nFilletDiv = 4;
  m_nFilletDiv2 = 2;
  m_nEntry = 0;
  SelectTab(iStandard == 1 ? 1 : 0);
}

// Takes over the window's fields one at a time, in display units. Each value is stored as soon as
// it passes, so when h is refused, b, t and r have already been taken over.
bool CDlgStandardSect::ReadFields(const CStSectFields& f) {
  // The order of the framework's data exchange: b, t, r, h, s, the radios, r2, the divisions.
  if (!ReadField(f.b, 0.0, kFieldMax, m_dB)) return false;
  if (!ReadField(f.t, 0.0, kFieldMax, m_dT)) return false;
  if (!ReadField(f.r, 0.0, kFieldMax, m_dR)) return false;
  // Equal limits mean no range check in ReadField, so h and r2 only have to be numbers.
  if (!ReadField(f.h, 0.0, 0.0, m_dH)) return false;
  if (!ReadField(f.s, 0.0, kFieldMax, m_dS)) return false;
  // Without the massive mode the window's radios are ignored and the values are the same ones that
  // ApplyModelRule forces.
  if (!m_bMassive) {
    m_nModel = 2;
    m_nMadeOf = 3;
  } else {
    m_nModel = std::clamp(f.model, 0, 2);
    m_nMadeOf = std::clamp(f.madeOf, 0, 3);
  }
  if (!ReadField(f.r2, 0.0, 0.0, m_dR2)) return false;
  m_nFilletDiv = StSectFilletDivOfItem(std::clamp(f.filletItem, 0, 11));
  m_nFilletDiv2 = StSectFilletDivOfItem(std::clamp(f.filletItem2, 0, 11));
  return true;
}

CStSectFields CDlgStandardSect::Fields() const {
  // The exact values, so that OK with the fields as they are takes the catalogue's dimensions;
  // the window shows them as every field does (a catalogue's 368.3 mm as 14.5 in).
  auto shown = [](double v) { return DdxFormatDouble(v); };
  CStSectFields f;
  f.b = shown(m_dB);
  f.t = shown(m_dT);
  f.r = shown(m_dR);
  f.h = shown(m_dH);
  f.s = shown(m_dS);
  f.r2 = shown(m_dR2);
  f.model = m_nModel;
  f.madeOf = m_nMadeOf;
  f.filletItem = StSectFilletItemOfDiv(m_nFilletDiv);
  f.filletItem2 = StSectFilletItemOfDiv(m_nFilletDiv2);
  return f;
}

// Switches to the first family of the tab; any tab other than 1 counts as the European one.
void CDlgStandardSect::SelectTab(int tab) {
  m_nFamilyBase = tab == 1 ? kStSectUsFamilyBase : 0;
  m_nFamily = m_nFamilyBase;
  ShowFamily();
}

std::vector<CString> CDlgStandardSect::FamilyTexts() const {
  std::vector<CString> texts;
  const int end = m_nFamilyBase == 0 ? kStSectUsFamilyBase : kStSectFamilyCount;
  for (int i = m_nFamilyBase; i < end; ++i) texts.push_back(kFamilies[i].text);
  return texts;
}

// The index counts within the current tab and is limited to that tab's families. ShowFamily
// replaces the dimensions just read, but the model choice and the fillet divisions carry over to
// the new family.
bool CDlgStandardSect::SelectFamily(int index, const CStSectFields& f) {
  if (!ReadFields(f)) return false;
  const int end = m_nFamilyBase == 0 ? kStSectUsFamilyBase : kStSectFamilyCount;
  m_nFamily = std::clamp(m_nFamilyBase + index, m_nFamilyBase, end - 1);
  ShowFamily();
  return true;
}

std::vector<CString> CDlgStandardSect::EntryNames() const {
  std::vector<CString> names;
  for (const StSectRecord& rec : m_db[m_nFamily]) names.push_back(rec.name);
  return names;
}

// The notes name the source of the predefined tables, so they are not shown for user records.
CString CDlgStandardSect::Note() const { return m_nDatabase == 0 ? CString(kFamilies[m_nFamily].note) : CString(); }

// Brings the state in line with m_nFamily: enabled controls, model choice, then the entry and its
// dimensions. Call it after any change to the family or to its records.
void CDlgStandardSect::ShowFamily() {
  const StSectFamilyInfo& info = kFamilies[m_nFamily];
  m_strFamilyPrefix = info.prefix;
  // The field layout: b, h and t are always enabled.
  const bool m = m_bMassive;
  bool* e = m_enabled;
  switch (info.layout) {
    case L::IShape:
      e[kR] = m, e[kRFillets] = m, e[kR2] = false, e[kR2Fillets] = false, e[kS] = true;
      break;
    case L::Tube:
      e[kR] = true, e[kRFillets] = true, e[kR2] = true, e[kR2Fillets] = m, e[kS] = false;
      break;
    case L::Channel:
      e[kR] = m, e[kRFillets] = m, e[kR2] = m, e[kR2Fillets] = m, e[kS] = true;
      break;
    case L::Angle:
      e[kR] = m, e[kRFillets] = m, e[kR2] = m, e[kR2Fillets] = m, e[kS] = false;
      break;
    case L::WShape:
      e[kR] = m, e[kRFillets] = m, e[kR2] = m, e[kR2Fillets] = false, e[kS] = true;
      break;
  }
  ApplyModelRule(info.modelRule);
  // The entry index is kept across families, limited to the new list.
  const int count = (int)m_db[m_nFamily].size();
  int entry = m_nEntry < 0 ? 0 : m_nEntry;
  // With 12 records an old index of 20 becomes 11. An empty family gives -1, which the next family
  // shown turns back into 0.
  if (entry >= count) entry = count - 1;
  m_nEntry = entry;
  SelectEntry(entry);
}

// Limits the model and the number of sections to what the family allows. Model 2 is the full model
// and m_nMadeOf 3 a single section. Values that are no longer allowed are moved to an allowed one,
// so that a disabled radio is never left chosen.
void CDlgStandardSect::ApplyModelRule(char rule) {
  bool* e = m_enabled;
  if (!m_bMassive) {
    // The thin-walled mode: always the full model of one section.
    e[kQuarter] = e[kHalf] = e[kFour] = e[kTwoHoris] = e[kTwoVertical] = false;
    m_nModel = 2;
    m_nMadeOf = 3;
    return;
  }
  if (rule == 'C') {
    m_nModel = 2;
    m_nMadeOf = 3;
    e[kQuarter] = e[kHalf] = e[kFour] = e[kTwoHoris] = e[kTwoVertical] = false;
    return;
  }
  if (rule == 'B') {
    e[kQuarter] = false;
    e[kHalf] = true;
    // Rule B has no quarter model, so model 0 moves to 1 before the section choices are set.
    if (m_nModel == 0) m_nModel = 1;
    if (m_nModel == 1) {
      m_nMadeOf = 3;
      e[kFour] = e[kTwoHoris] = e[kTwoVertical] = false;
    } else {
      // Here only two sections side by side (1) or a single one (3) are possible, so 0 and 2
      // become 1.
      if (m_nMadeOf == 0 || m_nMadeOf == 2) m_nMadeOf = 1;
      e[kFour] = e[kTwoVertical] = false;
      e[kTwoHoris] = true;
    }
    return;
  }
  e[kQuarter] = e[kHalf] = true;
  // A quarter model goes with a single section only, a half model also with the kTwoHoris pair,
  // and the full model with every arrangement.
  if (m_nModel == 0) {
    m_nMadeOf = 3;
    e[kFour] = e[kTwoHoris] = e[kTwoVertical] = false;
  } else if (m_nModel == 1) {
    if (m_nMadeOf == 0 || m_nMadeOf == 2) m_nMadeOf = 1;
    e[kFour] = e[kTwoVertical] = false;
    e[kTwoHoris] = true;
  } else {
    e[kFour] = e[kTwoHoris] = e[kTwoVertical] = true;
  }
}

// Control numbers outside 0 to 9 have no entry in the array and count as enabled.
bool CDlgStandardSect::Enabled(int control) const { return control >= 0 && control < 10 ? m_enabled[control] : true; }

bool CDlgStandardSect::ClickModel(int model, const CStSectFields& f) {
  if (!ReadFields(f)) return false;
  m_nModel = std::clamp(model, 0, 2);
  char rule = 'A';
  // Model 0 goes by rule A, since rule B would turn it into model 1 at once.
  if (model != 0) {
    if (m_nFamily == 5 || UsAngle(m_nFamily))
      rule = 'B';
    else if (m_nFamily == 6 || m_nFamily == 7)
      rule = 'C';
  }
  ApplyModelRule(rule);
  return true;
}

// Selects a record, limited to the list, or -1 when there is none, and loads its dimensions. A
// dimension the layout does not use is set to zero, so that no value from the previous family
// remains.
void CDlgStandardSect::SelectEntry(int index) {
  const int count = (int)m_db[m_nFamily].size();
  m_nEntry = count == 0 ? -1 : std::clamp(index, 0, count - 1);
  switch (kFamilies[m_nFamily].layout) {
    case L::IShape:
      m_dR2 = 0.0;
      GetEntryValues(true, true, true, false, true, true);
      break;
    case L::Tube:
    case L::Angle:
      m_dS = 0.0;
      GetEntryValues(true, true, true, true, true, false);
      break;
    case L::Channel:
    case L::WShape:
      GetEntryValues(true, true, true, true, true, true);
      break;
  }
}

// Copies the dimensions whose flag is set from the selected record into the members, converted to
// the display unit. The flags are in the order b, h, r, r2, t, s, which differs from that of Dims.
void CDlgStandardSect::GetEntryValues(bool b, bool h, bool r, bool r2, bool t, bool s) {
  const std::vector<StSectRecord>& records = m_db[m_nFamily];
  // An empty family clears all six values, whatever the flags say.
  if (records.empty()) {
    m_dB = m_dH = m_dR = m_dR2 = m_dT = m_dS = 0.0;
    return;
  }
  if (m_nEntry < 0 || m_nEntry >= (int)records.size()) return;
  const StSectRecord& rec = records[m_nEntry];
  m_strEntryName = rec.name;
  const Dims d = DimsOf(rec, m_nFamily);
  const double f = m_dUnitFactor;
  if (b) m_dB = d.b * f;
  if (h) m_dH = d.h * f;
  if (r) m_dR = d.r * f;
  if (r2) m_dR2 = d.r2 * f;
  if (t) m_dT = d.t * f;
  if (s) m_dS = d.s * f;
}

// Checks the dimensions and converts them to mm for the caller. A refusal shows the message and
// returns false with the members still in the display unit.
bool CDlgStandardSect::OnOK(const CStSectFields& f) {
  if (!ReadFields(f)) return false;
  // The checks see the dimensions in the display unit; fillet distances become radii.
  StSectDimensions dims{m_dB, m_dH, m_dS, m_dT, m_dR, m_dR2};
  // The call works on dims in place, so the results below come from dims and not from the members.
  const CString message = PrepareStSectDimensions(m_nFamily, dims);
  if (!message.IsEmpty()) {
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  const double k = m_dUnitFactor;
  // With inches shown, 14.5 divided by 1/25.4 gives 368.3 mm. From here on the members hold mm, so
  // Fields would no longer show display values.
  m_dR2 = dims.r2 / k;
  m_dS = dims.s / k;
  m_dH = dims.h / k;
  m_dR = dims.r / k;
  m_dT = dims.t / k;
  m_dB = dims.b / k;
  return true;
}

// ---- the user database ----

bool CDlgStandardSect::ReadDatabase(int database) {
  // Emptied first, so that a missing user file shows empty lists and not the records of the
  // database shown before.
  for (auto& family : m_db) family.clear();
  CString error;
  const StSectRead read = ReadStSectDatabase(database == 0 ? m_strPredefPath : m_strUserPath, m_db, error);
  if (read == StSectRead::Ok) return true;
  // A missing user database is an empty one; a damaged one says so, loads nothing and is moved
  // aside, so that saving the user sections never overwrites what it held.
  if (database == 1 && read == StSectRead::Damaged) {
    const CString aside(KeepFileAside(m_strUserPath.str()).c_str());
    if (aside.IsEmpty()) {
      error += " It could not be kept aside: the user sections cannot be saved until it is moved.";
      // Remembered for SaveUserDatabase, which then looks at the file again before it writes.
      m_bUserFileKept = true;
    } else {
      error += " It was kept as " + aside + ".";
    }
  }
  // A missing user file gets no message, but the predefined database must be readable, so each
  // failure there is reported.
  if (database == 0 || read == StSectRead::Damaged) AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
  return false;
}

bool CDlgStandardSect::SelectDatabase(int database) {
  database = database == 1 ? 1 : 0;
  if (m_bModified) {
    // OK saves first, and a failed save stops the switch. Cancel goes on without saving, and the
    // changes are lost when the tables are read again.
    if (AfxMessageBox(kSaveQuestion, MB_OKCANCEL | MB_ICONQUESTION) == IDOK && !SaveUserDatabase()) return false;
  }
  m_bModified = false;
  m_bSaveEnabled = false;
  m_nDatabase = database;
  // The result is not needed: after a failure the lists are simply shown empty.
  ReadDatabase(database);
  ShowFamily();
  return true;
}

void CDlgStandardSect::Changed() {
  m_bModified = true;
  m_bSaveEnabled = true;
}

// Starts the editor from the dialog's current dimensions, which are already in the display unit
// and need no factor.
CDlgAddStSect CDlgStandardSect::EditorFromFields(const CString& name) const {
  CDlgAddStSect ed(m_nFamily);
  ed.m_strName = name;
  ed.m_dH = m_dH, ed.m_dB = m_dB, ed.m_dS = m_dS, ed.m_dT = m_dT, ed.m_dR = m_dR, ed.m_dR2 = m_dR2;
  return ed;
}

// Starts the editor from a stored record, converted from mm to the display unit; RecordFrom is the
// way back.
CDlgAddStSect CDlgStandardSect::EditorFor(const StSectRecord& rec) const {
  const Dims d = DimsOf(rec, m_nFamily);
  const double f = m_dUnitFactor;
  CDlgAddStSect ed(m_nFamily);
  ed.m_strName = rec.name;
  ed.m_dH = d.h * f, ed.m_dB = d.b * f, ed.m_dS = d.s * f, ed.m_dT = d.t * f, ed.m_dR = d.r * f, ed.m_dR2 = d.r2 * f;
  return ed;
}

StSectRecord CDlgStandardSect::RecordFrom(const CDlgAddStSect& ed) const {
  const double f = m_dUnitFactor;
  Dims d{ed.m_dB / f, ed.m_dH / f, ed.m_dS / f, ed.m_dT / f, ed.m_dR / f, ed.m_dR2 / f};
  // The US angles' toe radius follows from the fillet distance and the thickness.
  if (UsAngle(m_nFamily)) d.r2 = UsAngleToeRadius(d.r, d.t);
  return RecordOf(ed.m_strName, d, m_nFamily);
}

void CDlgStandardSect::OnAdd(const CStSectFields& f) {
  // What the fields hold now is what the new record starts from.
  if (!ReadFields(f)) return;
  const std::vector<StSectRecord>& records = m_db[m_nFamily];
  // The selected record's name is offered as a starting point, or an empty one when nothing is
  // selected.
  const CString name = m_nEntry >= 0 && m_nEntry < (int)records.size() ? records[m_nEntry].name : CString();
  CDlgAddStSect ed = EditorFromFields(name);
  // The window supplies runRecordEditor; when it is not set, the call ends as if the editor had
  // been cancelled.
  if (!runRecordEditor || !runRecordEditor(ed)) return;
  Changed();
  // The record goes to the end and the selection stays where it was; only in an empty list does
  // the new record become the selected one.
  m_db[m_nFamily].push_back(RecordFrom(ed));
  ShowFamily();
}

void CDlgStandardSect::OnInsert(const CStSectFields& f) {
  std::vector<StSectRecord>& records = m_db[m_nFamily];
  // With nothing selected there is no place to insert before, so the record is appended instead.
  if (m_nEntry < 0 || m_nEntry >= (int)records.size()) {
    OnAdd(f);
    return;
  }
  if (!ReadFields(f)) return;
  CDlgAddStSect ed = EditorFromFields(records[m_nEntry].name);
  if (!runRecordEditor || !runRecordEditor(ed)) return;
  Changed();
  // The new record takes the selected position and the old one moves down, so the unchanged
  // m_nEntry now selects the new record.
  records.insert(records.begin() + m_nEntry, RecordFrom(ed));
  ShowFamily();
}

void CDlgStandardSect::OnEdit() {
  std::vector<StSectRecord>& records = m_db[m_nFamily];
  if (m_nEntry < 0 || m_nEntry >= (int)records.size()) {
    AfxMessageBox(kSelectToEdit, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The editor shows the selected record as it is stored.
  CDlgAddStSect ed = EditorFor(records[m_nEntry]);
  if (!runRecordEditor || !runRecordEditor(ed)) return;
  Changed();
  // Replaced in place, so the record keeps its position; ShowFamily then loads the new values into
  // the fields.
  records[m_nEntry] = RecordFrom(ed);
  ShowFamily();
}

void CDlgStandardSect::OnDelete() {
  std::vector<StSectRecord>& records = m_db[m_nFamily];
  if (records.empty()) return;
  // Without a valid selection the first record is the one to delete.
  const int index = m_nEntry >= 0 && m_nEntry < (int)records.size() ? m_nEntry : 0;
  if (AfxMessageBox(kDeleteQuestion, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  Changed();
  records.erase(records.begin() + index);
  // The record before the deleted one is selected: deleting index 3 selects 2, deleting 1 or 0
  // selects 0. If the list is now empty, ShowFamily makes it -1.
  m_nEntry = index >= 2 ? index - 1 : 0;
  ShowFamily();
}

bool CDlgStandardSect::SaveUserDatabase() {
  CString message;
  // A damaged user file that could not be moved aside is not overwritten.
  StSectFamilies onDisk;
  // The file is read into a separate table, so the edited records are untouched. If it has been
  // moved or replaced by a readable one in the meantime, saving goes ahead.
  if (m_bUserFileKept && ReadStSectDatabase(m_strUserPath, onDisk, message) == StSectRead::Damaged) {
    AfxMessageBox(message + " The user sections were not saved.", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  m_bUserFileKept = false;
  if (!WriteStSectDatabase(m_strUserPath, m_db, message)) {
    AfxMessageBox(message.IsEmpty() ? CString(kCannotWrite) : message, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // The flags are cleared only after a successful write, so after a failure the user is still
  // asked to save.
  m_bModified = false;
  m_bSaveEnabled = false;
  return true;
}

// Returns whether the dialog may close. Cancel in the question closes it without saving; after OK
// it stays open if the save fails.
bool CDlgStandardSect::OnClose() {
  if (!m_bModified) return true;
  if (AfxMessageBox(kSaveQuestion, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return true;
  return SaveUserDatabase();
}

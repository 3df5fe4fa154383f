/*
 * Holds an editable copy of the program's unit settings and default forces. CopyFromCurrent fills
 * the copy from the globals, the other methods read or change the copy alone, and
 * WriteBackToCurrent stores it, so edits take effect only with that last call. Units are kept per
 * unit system, and the display methods work on the system now chosen. Forces are indexed in dialog
 * order inside the class and in another order in the globals, with one table translating both
 * ways.
 */
#include "dialogs/units.h"

#include "profilelib/crsectcomp.h"

const char* const CPPSettings::kCaption = "Units";
// The doubled ampersand shows as one; a single one would mark a shortcut letter in a Windows
// caption.
const char* const CPPSettings::kTabs[4] = {"Input", "Stress && Parameters", "Stiffness", "Default forces"};
const char* const CPPSettings::kForceNames[8] = {"N_x", "V_y", "V_z", "M_y", "M_z", "M_x,stv", "M_x,wrp", "Bi"};

namespace {
// Dialog order N_x, V_y, V_z, M_y, M_z, M_x,stv, M_x,wrp, Bi against the stored order N_x, M_y,
// M_z, V_y, V_z, M_x,stv, M_x,wrp, Bi.
const int kStoredIndex[8] = {0, 3, 4, 1, 2, 5, 6, 7};
// The dot as one Windows-1252 byte, not as UTF-8, which would need two.
const char kMiddleDot[] = "\xB7";
}  // namespace

int StoredForceIndex(int dialogIndex) { return dialogIndex >= 0 && dialogIndex < 8 ? kStoredIndex[dialogIndex] : -1; }

CPPSettings::CPPSettings() {
  for (double& f : m_dForces) f = 0.0;
  for (auto& system : m_nUnits)
    for (auto& slot : system)
      for (int& v : slot) v = 0;
}

void CPPSettings::CopyFromCurrent() {
  for (int s = 0; s < kUnitSystems; ++s)
    for (int q = 0; q < kUnitSlotsShown; ++q)
      for (int k = 0; k < 3; ++k) m_nUnits[s][q][k] = iConv[s][q][k];
  // Dialog index 1, V_y, is read from stored index 3. The write-back puts the same table on the
  // left side, so a round trip returns each force to its place.
  for (int i = 0; i < 8; ++i) m_dForces[i] = CCrSectComp::m_dDefaultForces[kStoredIndex[i]];
  m_nUnitSystem = iStandard;
}

void CPPSettings::WriteBackToCurrent() const {
  iStandard = m_nUnitSystem;
  for (int s = 0; s < kUnitSystems; ++s)
    for (int q = 0; q < kUnitSlotsShown; ++q)
      for (int k = 0; k < 3; ++k) iConv[s][q][k] = m_nUnits[s][q][k];
  for (int i = 0; i < 8; ++i) CCrSectComp::m_dDefaultForces[kStoredIndex[i]] = m_dForces[i];
}

int CPPSettings::QuantityCount(int tab) {
  switch (tab) {
    case 0:
      return 8;
    case 1:
      return 6;
    case 2:
      return 4;
    case kForcesTab:
      return 8;
    // An unknown tab counts as empty, so loops over its quantities do nothing.
    default:
      return 0;
  }
}

std::vector<CString> CPPSettings::UnitEntries(int slot) const {
  std::vector<CString> entries;
  for (int u = 0; u < SlotUnitCount(slot); ++u) entries.push_back(SlotUnitLabel(System(), slot, u));
  return entries;
}

const char* CPPSettings::FormatEntry(int format) {
  return format == 0 ? "e-format" : format == 1 ? "f-format" : "g-format";
}

CString CPPSettings::OverviewLine(const CString& name, const CString& unit, const CString& format, unsigned decimals) {
  return TvlFormat("%s\t%s\t%s\t%u", name.GetString(), unit.GetString(), format.GetString(), decimals);
}

CString CPPSettings::OverviewLine(int slot) const {
  const int* v = m_nUnits[System()][slot];
  return OverviewLine(SlotName(slot), SlotOverviewLabel(System(), slot, v[kConvUnit]), NumberFormatName(v[kConvFormat]),
                      (unsigned)v[kConvDecimals]);
}

std::vector<CString> CPPSettings::OverviewLines(int tab) const {
  std::vector<CString> lines;
  // The forces tab has eight entries by QuantityCount but no unit slots to list, so the second
  // condition keeps it out.
  for (int c = 0; c < QuantityCount(tab) && tab < kForcesTab; ++c) lines.push_back(OverviewLine(SlotOf(tab, c)));
  return lines;
}

unsigned CPPSettings::CommitDecimals(int slot, unsigned decimals) {
  // Only the upper bound needs a test: a negative number converted to unsigned becomes huge and
  // ends at the maximum as well.
  if (decimals > (unsigned)kMaxDecimals) decimals = kMaxDecimals;
  Decimals(slot) = (int)decimals;
  return decimals;
}

// Goes by dialog order: 0 to 2 are forces, 3 to 6 moments and 7 the bimoment.
int CPPSettings::ForceSlot(int i) {
  if (i <= 2) return kSlotForce;
  if (i <= 6) return kSlotMoment;
  return kSlotBimoment;
}

void CPPSettings::ForceUnit(int i, double& factor, CString& label) const {
  const int sys = System();
  const int slot = ForceSlot(i);
  const int u = m_nUnits[sys][slot][kConvUnit];
  if (slot == kSlotForce) {
    factor = MetricToX(sys, kQuantityForce, u);
    label = UnitString(sys, kQuantityForce, u);
    return;
  }
  int forceUnit = 0, second = 0;
  // A unit that cannot be split into a force and a second part shows the value unscaled and
  // without a label.
  if (!CompositeUnit(u, forceUnit, second)) {
    factor = 1.0;
    label = "";
    return;
  }
  // A bimoment is force times length squared, so its second part is an area unit where a moment
  // has a length.
  const int quantity = slot == kSlotMoment ? kQuantityLength : kQuantityArea;
  // The two conversions multiply: with a factor of 0.001 for each part the result is 1e-6, so a
  // stored 1e6 corresponds to 1.
  factor = MetricToX(sys, quantity, second) * MetricToX(sys, kQuantityForce, forceUnit);
  label = UnitString(sys, kQuantityForce, forceUnit) + kMiddleDot + UnitString(sys, quantity, second);
}

double CPPSettings::ForceFactor(int i) const {
  double f = 1.0;
  CString l;
  ForceUnit(i, f, l);
  return f;
}

CString CPPSettings::ForceLabel(int i) const {
  double f = 1.0;
  CString l;
  ForceUnit(i, f, l);
  return l;
}

CString CPPSettings::FormatForce(int i, double value) const {
  const int* v = m_nUnits[System()][ForceSlot(i)];
  int decimals = v[kConvDecimals];
  // printf treats a negative precision as if none were given and would print six digits, so it is
  // raised to 0.
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  const char* fmt = v[kConvFormat] == 0 ? "%.*e" : v[kConvFormat] == 1 ? "%.*f" : "%.*g";
  return TvlFormat(fmt, decimals, value);
}

CString CPPSettings::ForceLine(int i) const {
  return TvlFormat("%s\t%s  %s", kForceNames[i], FormatForce(i, DisplayForce(i)).GetString(),
                   ForceLabel(i).GetString());
}

void CPPSettings::OnRestoreUnits() {
  // Resets the chosen unit system only; the units of the other systems and the forces stay.
  for (int q = 0; q < kUnitSlotsShown; ++q) DefaultSlot(System(), q, m_nUnits[System()][q]);
}

void CPPSettings::OnRestoreForces() {
  const int sys = System();
  if (sys == kUnitSystemSI) {
    for (int i = 0; i < 3; ++i) m_dForces[i] = 1000.0;
    for (int i = 3; i < 7; ++i) m_dForces[i] = 1e6;
    m_dForces[7] = 1e9;
    return;
  }
  // The inverse factor is the stored value that shows as 1 in unit index 1, whatever unit is
  // selected. With a force factor of 0.25 and a length factor of 0.5, force is 4, moment 8 and
  // bimoment 16.
  const double force = 1.0 / MetricToX(sys, kQuantityForce, 1);
  const double moment = 1.0 / (MetricToX(sys, kQuantityLength, 1) * MetricToX(sys, kQuantityForce, 1));
  for (int i = 0; i < 3; ++i) m_dForces[i] = force;
  for (int i = 3; i < 7; ++i) m_dForces[i] = moment;
  m_dForces[7] = moment / MetricToX(sys, kQuantityLength, 1);
}

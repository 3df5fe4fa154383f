// The quantity slots of the unit table: names, tabs, the units each offers and the defaults
// of both systems.
#include "dimconv/slots.h"

#include <algorithm>
#include <cstring>

namespace {

// How a slot's unit list is made.
enum class Entries {
  Simple,         // the units of one quantity
  ForceLength,    // force · length, the four composite choices
  ForceArea,      // force · area
  ForceLength4,   // force · length^4
  MassDensity,    // one entry: mass 1 followed by per-volume 1
  WeightDensity,  // force 0 or 1 followed by per-volume 1
  Angle,          // "deg", "rad"
  Power,          // length to a power (exponent)
};

// Both default triples are ordered as unit, format, decimals, matching the kConv indices, so
// DefaultSlot can copy them whole.
struct SlotRow {
  const char* name;
  int tab;
  Entries entries;
  int quantity;  // Simple: the quantity; Power: the exponent
  int si[3];
  int us[3];
};

// Rows are indexed by slot number, so their order must follow the kSlot constants: row 8 is
// "Stress" because kSlotStress is 8.
constexpr SlotRow kSlots[kUnitSlotsShown] = {
    {"Length", 0, Entries::Simple, kQuantityLength, {0, kFormatF, 1}, {0, kFormatF, 3}},
    {"Force", 0, Entries::Simple, kQuantityForce, {1, kFormatF, 2}, {1, kFormatF, 2}},
    {"Moment", 0, Entries::ForceLength, 0, {1, kFormatF, 2}, {1, kFormatF, 2}},
    {"Bimoment", 0, Entries::ForceArea, 0, {1, kFormatE, 2}, {1, kFormatE, 2}},
    {"E/G-mod", 0, Entries::Simple, kQuantityStress, {0, kFormatE, 3}, {0, kFormatE, 3}},
    {"Mass density", 0, Entries::MassDensity, 0, {0, kFormatF, 2}, {0, kFormatE, 2}},
    {"Weight density", 0, Entries::WeightDensity, 0, {1, kFormatF, 2}, {1, kFormatE, 2}},
    {"Angle", 0, Entries::Angle, 0, {0, kFormatF, 2}, {0, kFormatF, 2}},
    {"Stress", 1, Entries::Simple, kQuantityStress, {0, kFormatE, 3}, {0, kFormatE, 3}},
    {"Area", 1, Entries::Power, 2, {0, kFormatE, 4}, {0, kFormatE, 4}},
    {"Omega", 1, Entries::Power, 2, {0, kFormatE, 4}, {0, kFormatE, 4}},
    {"I_y/I_z", 1, Entries::Power, 4, {0, kFormatE, 4}, {0, kFormatE, 4}},
    {"I_t/I_r", 1, Entries::Power, 4, {0, kFormatE, 4}, {0, kFormatE, 4}},
    {"I_omega", 1, Entries::Power, 6, {0, kFormatE, 4}, {0, kFormatE, 4}},
    {"EA/GA", 2, Entries::Simple, kQuantityForce, {1, kFormatE, 4}, {1, kFormatE, 4}},
    {"EI_y/EI_z", 2, Entries::ForceArea, 0, {1, kFormatE, 4}, {1, kFormatE, 4}},
    {"GI_r", 2, Entries::ForceArea, 0, {1, kFormatE, 4}, {1, kFormatE, 4}},
    {"EI_omega", 2, Entries::ForceLength4, 0, {1, kFormatE, 4}, {1, kFormatE, 4}},
};

// Null covers the slots 18 to 29 as well as numbers outside the table, and callers turn it into
// their own fallback.
const SlotRow* Row(int slot) { return slot >= 0 && slot < kUnitSlotsShown ? &kSlots[slot] : nullptr; }

// force F, the middle dot (byte 0xB7) and the second unit S of the quantity.
CString Composite(int system, int choice, int secondQuantity) {
  int f, s;
  if (!CompositeUnit(choice, f, s)) return CString();
  // Choice 1 with the area quantity in SI joins "kN" and "m^2" around the dot; choice 2 joins "N"
  // and "mm^2".
  return UnitString(system, kQuantityForce, f) + "\xB7" + UnitString(system, secondQuantity, s);
}

}  // namespace

void DefaultSlot(int system, int slot, int out[3]) {
  const SlotRow* row = Row(slot);
  if (!row) {
    out[kConvUnit] = 0;
    out[kConvFormat] = kFormatE;
    out[kConvDecimals] = 4;
    return;
  }
  // Any system other than US takes the SI defaults.
  std::memcpy(out, system == kUnitSystemUS ? row->us : row->si, sizeof(int) * 3);
}

void RestoreDefaultSlots(int table[kUnitSystems][kUnitSlots][3], int system) {
  // Unlike in DefaultSlot, an unknown system cannot fall back to SI here, because it also indexes
  // the table.
  if (system != kUnitSystemSI && system != kUnitSystemUS) return;
  for (int slot = 0; slot < kUnitSlotsShown; ++slot) DefaultSlot(system, slot, table[system][slot]);
}

CString SlotName(int slot) {
  const SlotRow* row = Row(slot);
  return row ? CString(row->name) : CString();
}

int SlotTab(int slot) {
  const SlotRow* row = Row(slot);
  return row ? row->tab : -1;
}

int SlotOfTabPosition(int tab, int position) {
  // A negative tab has to be refused here: SlotTab returns -1 for an unknown slot, so tab -1 would
  // otherwise match it in the last comparison.
  if (tab < 0 || tab > 2 || position < 0) return -1;
  // Tab 1, position 0 gives 10, then slot 8 (Stress); tab 2, position 0 gives 20, then slot 14
  // (EA/GA).
  int slot = position + 10 * tab;
  if (slot >= 20)
    slot -= 6;
  else if (slot >= 10)
    slot -= 2;
  // The tab comparison rejects positions past the end of a tab: tab 1, position 6 leads to slot
  // 14, which belongs to tab 2.
  return SlotTab(slot) == tab ? slot : -1;
}

int SlotUnitCount(int slot) {
  const SlotRow* row = Row(slot);
  if (!row) return 0;
  switch (row->entries) {
    case Entries::Simple:
      return UnitCount(row->quantity);
    case Entries::ForceLength:
    case Entries::ForceArea:
    case Entries::ForceLength4:
      // Two force units times two second units.
      return 4;
    case Entries::MassDensity:
      return 1;
    case Entries::WeightDensity:
    case Entries::Angle:
    case Entries::Power:
      return 2;
  }
  return 0;
}

CString SlotUnitLabel(int system, int slot, int unit) {
  const SlotRow* row = Row(slot);
  // The count check also guards entries whose label ignores the index: mass density would
  // otherwise give the same label for every unit.
  if (!row || unit < 0 || unit >= SlotUnitCount(slot)) return CString();
  switch (row->entries) {
    case Entries::Simple:
      return UnitString(system, row->quantity, unit);
    case Entries::ForceLength:
      return Composite(system, unit, kQuantityLength);
    case Entries::ForceArea:
      return Composite(system, unit, kQuantityArea);
    case Entries::ForceLength4:
      return Composite(system, unit, kQuantityLength4);
    case Entries::MassDensity:
      // In SI this reads "kg/m^3", in US "lb/ft^3".
      return UnitString(system, kQuantityMass, 1) + UnitString(system, kQuantityPerVolume, 1);
    case Entries::WeightDensity:
      return UnitString(system, kQuantityForce, unit) + UnitString(system, kQuantityPerVolume, 1);
    case Entries::Angle:
      return unit == 0 ? CString("deg") : CString("rad");
    case Entries::Power: {
      // The label is built from the length unit because the quantity codes have no sixth power:
      // I_omega with unit 1 in SI gives "m^6".
      CString label = UnitString(system, kQuantityLength, unit);
      label.AppendFormat("^%u", (unsigned)row->quantity);
      return label;
    }
  }
  return CString();
}

// The slots named here skip SlotUnitLabel's range check. Angle index 5 therefore reads "rad" here
// but is empty there, while the area and length^4 slots rely on UnitString giving an empty label
// for an unknown index.
CString SlotOverviewLabel(int system, int slot, int unit) {
  switch (slot) {
    case kSlotArea:
    case kSlotOmega:
      return UnitString(system, kQuantityArea, unit);
    case kSlotInertia:
    case kSlotTorsionConst:
      return UnitString(system, kQuantityLength4, unit);
    case kSlotAngle:
      return unit == 0 ? CString("deg") : CString("rad");
    default:
      return SlotUnitLabel(system, slot, unit);
  }
}

CString NumberFormatName(int format) {
  if (format == kFormatE) return "e-format";
  if (format == kFormatF) return "f-format";
  return "g-format";
}

CUnitSettings::CUnitSettings() : m_iStandard(kUnitSystemSI) {
  // Both systems are filled, so changing m_iStandard later needs no refill.
  for (int system = 0; system < kUnitSystems; ++system)
    for (int slot = 0; slot < kUnitSlots; ++slot) DefaultSlot(system, slot, m_iConv[system][slot]);
}

CUnitSettings CUnitSettings::Current() {
  CUnitSettings s;
  s.m_iStandard = iStandard;
  // Both tables are true arrays of the same dimensions, so sizeof covers the whole table; with a
  // pointer it would not.
  std::memcpy(s.m_iConv, iConv, sizeof(iConv));
  return s;
}

void CUnitSettings::MakeCurrent() const {
  // The system is written back as stored, without the mapping System() applies, so saving and
  // restoring keeps even an unknown value.
  iStandard = m_iStandard;
  std::memcpy(iConv, m_iConv, sizeof(iConv));
}

int CUnitSettings::Unit(int slot) const {
  // System() yields only 0 or 1, so the first index stays in range even when m_iStandard holds 7.
  return slot >= 0 && slot < kUnitSlots ? m_iConv[System()][slot][kConvUnit] : 0;
}

int CUnitSettings::Format(int slot) const {
  return slot >= 0 && slot < kUnitSlots ? m_iConv[System()][slot][kConvFormat] : 0;
}

int CUnitSettings::Decimals(int slot) const {
  if (slot < 0 || slot >= kUnitSlots) return 0;
  // Clamping happens on reading and leaves the table unchanged: a stored 12 reads as 10, and -1 as
  // 0.
  return std::clamp(m_iConv[System()][slot][kConvDecimals], 0, kMaxDecimals);
}

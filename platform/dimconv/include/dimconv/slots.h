#pragma once
// The unit table: for each unit system (0 SI, 1 US) and each of 30 quantity slots three
// integers, the unit choice, the number format (0 "e-format", 1 "f-format", any other
// "g-format") and the number of decimals (0 to 10). Slots 0 to 17 are the ones the units
// dialog shows; slots 18 to 29 are kept and never changed.
//
// iStandard and iConv are the process-wide current settings (statics.h saves, restores and
// resets them). Code that converts takes a CUnitSettings (a copy of both) where it can, so
// that only the display edge reads the current ones.
#include "dimconv/export.h"
#include "dimconv/units.h"
#include "mfc/cstring.h"

constexpr int kUnitSlots = 30;
constexpr int kUnitSlotsShown = 18;

// Quantity slots.
enum : int {
  kSlotLength = 0,
  kSlotForce = 1,
  kSlotMoment = 2,
  kSlotBimoment = 3,
  kSlotModulus = 4,  // E/G-mod
  kSlotMassDensity = 5,
  kSlotWeightDensity = 6,
  kSlotAngle = 7,
  kSlotStress = 8,
  kSlotArea = 9,
  kSlotOmega = 10,
  kSlotInertia = 11,           // I_y/I_z
  kSlotTorsionConst = 12,      // I_t/I_r
  kSlotWarpingConst = 13,      // I_omega
  kSlotAxialStiffness = 14,    // EA/GA
  kSlotBendingStiffness = 15,  // EI_y/EI_z
  kSlotTorsionStiffness = 16,  // GI_r
  kSlotWarpingStiffness = 17,  // EI_omega
};

// The three integers of a slot.
enum : int { kConvUnit = 0, kConvFormat = 1, kConvDecimals = 2 };
// Number formats.
enum : int { kFormatE = 0, kFormatF = 1, kFormatG = 2 };
constexpr int kMaxDecimals = 10;

// Current unit system (0 SI, 1 US).
extern DIMCONV_API int iStandard;
// Current unit table [system][slot][unit, format, decimals].
extern DIMCONV_API int iConv[kUnitSystems][kUnitSlots][3];

// The defaults of the slot table for the system (SI, or US for 1): unit, format, decimals.
// Slots 18 to 29: unit 0, e-format, 4 decimals.
DIMCONV_API void DefaultSlot(int system, int slot, int out[3]);
// Overwrites the 18 shown slots of the system in table with their defaults (the units dialog's
// "Units & Formats"); the other system and slots 18 to 29 are left alone.
DIMCONV_API void RestoreDefaultSlots(int table[kUnitSystems][kUnitSlots][3], int system);

// Name of a shown slot in the dialog ("Length" ... "EI_omega"); "" for another slot.
DIMCONV_API CString SlotName(int slot);
// Tab of a shown slot: 0 "Input" (slots 0 to 7), 1 "Stress && Parameters" (8 to 13),
// 2 "Stiffness" (14 to 17); -1 for another slot.
DIMCONV_API int SlotTab(int slot);
// Slot of position c in the quantity list of tab t (c + 10 t, minus 2 for 10 to 19, minus 6
// from 20); -1 when that is no shown slot of the tab.
DIMCONV_API int SlotOfTabPosition(int tab, int position);
// Number of units the slot offers, and the label of entry unit (its stored unit index) as the
// unit list shows it; "" for an entry the slot does not have.
DIMCONV_API int SlotUnitCount(int slot);
DIMCONV_API CString SlotUnitLabel(int system, int slot, int unit);
// Label of a freshly filled overview line: as SlotUnitLabel, except that "Area" and "Omega"
// read UnitString(system, 4, u), "I_y/I_z" and "I_t/I_r" UnitString(system, 6, u), and
// "Angle" "deg" for 0 and "rad" for any other index.
DIMCONV_API CString SlotOverviewLabel(int system, int slot, int unit);
// "e-format" for 0, "f-format" for 1, "g-format" for anything else.
DIMCONV_API CString NumberFormatName(int format);

// A copy of the unit system and the unit table: what the conversions read.
class DIMCONV_API CUnitSettings {
 public:
  // SI with the default table.
  CUnitSettings();
  // A copy of iStandard and iConv.
  static CUnitSettings Current();
  // Writes the copy back into iStandard and iConv.
  void MakeCurrent() const;

  // The system the accessors read: 1 when m_iStandard is 1, else 0 (SI).
  int System() const { return m_iStandard == kUnitSystemUS ? kUnitSystemUS : kUnitSystemSI; }
  // Unit choice, number format and decimals of a slot in that system; 0 for a slot outside
  // 0 to 29. Decimals outside 0 to 10 read as the nearest of the two.
  int Unit(int slot) const;
  int Format(int slot) const;
  int Decimals(int slot) const;
  // MetricToX and UnitString in that system.
  double Factor(int quantity, int unit) const { return MetricToX(System(), quantity, unit); }
  CString Label(int quantity, int unit) const { return UnitString(System(), quantity, unit); }

  int m_iStandard;
  int m_iConv[kUnitSystems][kUnitSlots][3];
};

#pragma once
// The units and number formats dialog "Units" (CPPSettings), without widgets: the unit table
// of both systems, the unit system and the default forces, all copies that the opener writes
// back on OK.
#include <vector>

#include "dialogs/export.h"
#include "dimconv/dimconv.h"
#include "mfc/mfc.h"

class TVLDLG_API CPPSettings {
 public:
  static const char* const kCaption;        // "Units"
  static const char* const kTabs[4];        // "Input", "Stress && Parameters", "Stiffness", "Default forces"
  static const char* const kForceNames[8];  // "N_x", "V_y", ... "Bi"
  static constexpr int kForcesTab = 3;

  CPPSettings();

  // The opener's copies: iConv (both systems, slots 0 to 17), the default forces of the
  // compounds (rearranged into the dialog's order) and iStandard; and back after OK.
  void CopyFromCurrent();
  void WriteBackToCurrent() const;

  // ---- quantities of a tab ----
  static int QuantityCount(int tab);
  // Slot of position c of tab t, -1 for none.
  static int SlotOf(int tab, int position) { return SlotOfTabPosition(tab, position); }
  // Unit combo entries of a slot in the dialog's system.
  std::vector<CString> UnitEntries(int slot) const;
  static const char* FormatEntry(int format);  // "e-format", "f-format", "g-format"
  // The overview line of a freshly filled tab, and one rebuilt from the combo texts.
  CString OverviewLine(int slot) const;
  static CString OverviewLine(const CString& name, const CString& unit, const CString& format, unsigned decimals);
  std::vector<CString> OverviewLines(int tab) const;

  // ---- a slot of the current system ----
  int& Unit(int slot) { return m_nUnits[System()][slot][kConvUnit]; }
  int& Format(int slot) { return m_nUnits[System()][slot][kConvFormat]; }
  int& Decimals(int slot) { return m_nUnits[System()][slot][kConvDecimals]; }
  // Decimals entered and committed: above 10 gives 10. Returns what was stored.
  unsigned CommitDecimals(int slot, unsigned decimals);

  // ---- the default forces (dialog order) ----
  // The display factor and label of force i in the dialog's system.
  double ForceFactor(int i) const;
  CString ForceLabel(int i) const;
  // The displayed value of force i, formatted as its slot says.
  CString FormatForce(int i, double displayValue) const;
  // "name\tvalue  label".
  CString ForceLine(int i) const;
  // A value entered for force i in display units.
  void SetDisplayForce(int i, double displayValue) { m_dForces[i] = displayValue / ForceFactor(i); }
  double DisplayForce(int i) const { return m_dForces[i] * ForceFactor(i); }

  // "U&nits && Formats": the 18 slots of the current system back to their defaults.
  void OnRestoreUnits();
  // "&Forces": the default forces for the current system.
  void OnRestoreForces();

  int System() const { return m_nUnitSystem == kUnitSystemUS ? kUnitSystemUS : kUnitSystemSI; }

  int m_nPreviousTab = 0;
  double m_dForces[8];  // N_x, V_y, V_z, M_y, M_z, M_x,stv, M_x,wrp, Bi (N, mm)
  int m_nUnits[kUnitSystems][kUnitSlotsShown][3];
  int m_nUnitSystem = 0;
  unsigned m_nDecimals = 0;

 private:
  // The slot of force i (1 force, 2 moment, 3 bimoment) and its factor and label.
  static int ForceSlot(int i);
  void ForceUnit(int i, double& factor, CString& label) const;
};

// Index in the compounds' default forces (N_x, M_y, M_z, V_y, V_z, ...) of dialog force i.
TVLDLG_API int StoredForceIndex(int dialogIndex);

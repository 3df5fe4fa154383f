// The unit lists against the exact unit definitions, the composite choices, and the slot
// table with its defaults, tabs and unit-list texts.
#include <gtest/gtest.h>

#include <cmath>

#include "dimconv/dimconv.h"

namespace {

// The tests write straight into the process-wide iStandard and iConv, so the fixture puts the
// defaults back on both sides of each test. Without that, a result would depend on which tests ran
// earlier in the same process.
class DimconvTest : public ::testing::Test {
 protected:
  void SetUp() override { DimconvResetStatics(); }
  void TearDown() override { DimconvResetStatics(); }
};

// One stored value (N, mm, kg) shown in a unit: the label and the display value.
struct UnitCase {
  // System 0 is SI and 1 is US. The unit is the 0-based position in that system's list for the
  // quantity, so the US length list has 0 for in and 1 for ft.
  int system, quantity, unit;
  const char* label;
  double stored, shown;  // shown = stored * MetricToX
};

// The display values are the definitions: 1 in = 25.4 mm, 1 lbf = 4.4482216152605 N,
// 1 lb = 0.45359237 kg, 1 slug = 14.5939029372 kg, 1 N/mm^2 = 145.0377377 psi.
const UnitCase kUnits[] = {
    {0, kQuantityForce, 0, "N", 1500.0, 1500.0},
    {0, kQuantityForce, 1, "kN", 1500.0, 1.5},
    {1, kQuantityForce, 0, "lbf", 4.4482216152605, 1.0},
    {1, kQuantityForce, 1, "kip", 4448.2216152605, 1.0},
    {0, kQuantityMass, 0, "t", 2500.0, 2.5},
    {0, kQuantityMass, 1, "kg", 2.5, 2.5},
    {1, kQuantityMass, 0, "slug", 14.593902937206364, 1.0},
    {1, kQuantityMass, 1, "lb", 0.45359237, 1.0},
    {0, kQuantityLength, 0, "mm", 12.5, 12.5},
    {0, kQuantityLength, 1, "m", 1250.0, 1.25},
    {1, kQuantityLength, 0, "in", 50.8, 2.0},
    {1, kQuantityLength, 1, "ft", 609.6, 2.0},
    {0, kQuantityArea, 1, "m^2", 2.0e6, 2.0},
    {1, kQuantityArea, 0, "in^2", 645.16, 1.0},
    {1, kQuantityArea, 1, "ft^2", 92903.04, 1.0},
    {0, kQuantityLength3, 1, "m^3", 3.0e9, 3.0},
    {1, kQuantityLength3, 0, "in^3", 16387.064, 1.0},
    {0, kQuantityLength4, 0, "mm^4", 7.0, 7.0},
    {0, kQuantityLength4, 1, "m^4", 7.0e12, 7.0},
    {1, kQuantityLength4, 0, "in^4", 416231.4256, 1.0},
    {1, kQuantityLength4, 1, "ft^4", 8630974841.2416, 1.0},
    {0, kQuantityPerLength, 0, "/mm", 2.0, 2.0},
    {0, kQuantityPerLength, 1, "/m", 0.002, 2.0},
    {1, kQuantityPerLength, 1, "/ft", 1.0 / 304.8, 1.0},
    {0, kQuantityPerVolume, 1, "/m^3", 7.85e-6, 7850.0},
    {1, kQuantityPerVolume, 1, "/ft^3", 1.0 / 28316846.592, 1.0},
    {0, kQuantityStress, 0, "N/mm^2", 210000.0, 210000.0},
    {0, kQuantityStress, 1, "kN/cm^2", 210000.0, 21000.0},
    {0, kQuantityStress, 2, "kN/m^2", 0.5, 500.0},
    {1, kQuantityStress, 0, "psi", 1.0, 145.03773773020923},
    {1, kQuantityStress, 1, "ksi", 1000.0, 145.03773773020923},
    {1, kQuantityStress, 2, "psf", 4.4482216152605 / 92903.04, 1.0},
};

TEST_F(DimconvTest, UnitLabelsAndFactorsOfBothSystems) {
  for (const UnitCase& c : kUnits) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(UnitString(c.system, c.quantity, c.unit), c.label);
    // The tolerance is relative, because the US factors are rounded reciprocals: 50.8 * (1 / 25.4)
    // need only come within 2e-12 of 2.0, while a shown value of 21000 may be off by 2.1e-8.
    EXPECT_NEAR(c.stored * MetricToX(c.system, c.quantity, c.unit), c.shown, 1e-12 * std::fabs(c.shown));
  }
  // The powers of a length unit are the powers of its factor.
  for (int system : {0, 1})
    for (int u : {0, 1}) {
      const double f = MetricToX(system, kQuantityLength, u);
      // The table computes its powers separately, as 1 / (25.4 * 25.4) for in^2, while f * f
      // squares an already rounded 1 / 25.4. The last bits may differ, so these checks allow a few
      // units in the last place instead of asking for equality.
      EXPECT_DOUBLE_EQ(MetricToX(system, kQuantityArea, u), f * f);
      EXPECT_DOUBLE_EQ(MetricToX(system, kQuantityLength4, u), f * f * f * f);
      EXPECT_DOUBLE_EQ(MetricToX(system, kQuantityPerLength, u), 1.0 / f);
    }
  EXPECT_EQ(UnitCount(kQuantityStress), 3);
  EXPECT_EQ(UnitCount(kQuantityLength), 2);
  // Unknown systems, quantities and unit indices: factor 1 and no label, never a crash.
  for (auto [s, q, u] : {std::tuple{2, 3, 0}, {-1, 3, 0}, {0, 7, 0}, {0, 3, 2}, {0, 13, 3}, {1, 1, -1}}) {
    // Exact comparison is right here: the fallback is the literal 1.0, not a computed factor.
    EXPECT_EQ(MetricToX(s, q, u), 1.0);
    EXPECT_EQ(UnitString(s, q, u), "");
  }
}

TEST_F(DimconvTest, CompositeChoices) {
  // Each pair is the force unit, then the second unit. Choice 0 gives {0, 1}, which is N with m,
  // and choice 3 gives {1, 0}, which is kN with mm. This is the order of the moment list below:
  // N·m, kN·m, N·mm, kN·mm.
  const int expected[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
  for (int c = 0; c < 4; ++c) {
    // Starting from -1, which is no valid index, shows that both outputs are really written.
    int f = -1, s = -1;
    EXPECT_TRUE(CompositeUnit(c, f, s));
    EXPECT_EQ(f, expected[c][0]);
    EXPECT_EQ(s, expected[c][1]);
  }
  // A refused choice still clears both outputs, so the 7s must be gone afterwards.
  int f = 7, s = 7;
  EXPECT_FALSE(CompositeUnit(4, f, s));
  EXPECT_FALSE(CompositeUnit(-1, f, s));
  EXPECT_EQ(f, 0);
  EXPECT_EQ(s, 0);
}

TEST_F(DimconvTest, SlotTableDefaultsAndTexts) {
  struct Row {
    const char* name;
    int tab;
    // The defaults in the order of iConv's last index: the first is the unit index and the third
    // the number of decimals. US length {0, 1, 3} therefore means inches with 3 decimals.
    int si[3], us[3];
    const char* siLabels;  // the unit list of SI, joined by '|'
    const char* usLabels;
  };
  // The row position is the slot number, so rows must stay in slot order. Some labels are split
  // after \xB7 because a hex escape takes in every hex digit that follows: the f of "ft" would
  // become part of the character, whereas the m of "mm" or the i of "in" ends it.
  const Row rows[kUnitSlotsShown] = {
      {"Length", 0, {0, 1, 1}, {0, 1, 3}, "mm|m", "in|ft"},
      {"Force", 0, {1, 1, 2}, {1, 1, 2}, "N|kN", "lbf|kip"},
      {"Moment",
       0,
       {1, 1, 2},
       {1, 1, 2},
       "N\xB7m|kN\xB7m|N\xB7mm|kN\xB7mm",
       "lbf\xB7"
       "ft|kip\xB7"
       "ft|lbf\xB7in|kip\xB7in"},
      {"Bimoment",
       0,
       {1, 0, 2},
       {1, 0, 2},
       "N\xB7m^2|kN\xB7m^2|N\xB7mm^2|kN\xB7mm^2",
       "lbf\xB7"
       "ft^2|kip\xB7"
       "ft^2|lbf\xB7in^2|kip\xB7in^2"},
      {"E/G-mod", 0, {0, 0, 3}, {0, 0, 3}, "N/mm^2|kN/cm^2|kN/m^2", "psi|ksi|psf"},
      {"Mass density", 0, {0, 1, 2}, {0, 0, 2}, "kg/m^3", "lb/ft^3"},
      {"Weight density", 0, {1, 1, 2}, {1, 0, 2}, "N/m^3|kN/m^3", "lbf/ft^3|kip/ft^3"},
      {"Angle", 0, {0, 1, 2}, {0, 1, 2}, "deg|rad", "deg|rad"},
      {"Stress", 1, {0, 0, 3}, {0, 0, 3}, "N/mm^2|kN/cm^2|kN/m^2", "psi|ksi|psf"},
      {"Area", 1, {0, 0, 4}, {0, 0, 4}, "mm^2|m^2", "in^2|ft^2"},
      {"Omega", 1, {0, 0, 4}, {0, 0, 4}, "mm^2|m^2", "in^2|ft^2"},
      {"I_y/I_z", 1, {0, 0, 4}, {0, 0, 4}, "mm^4|m^4", "in^4|ft^4"},
      {"I_t/I_r", 1, {0, 0, 4}, {0, 0, 4}, "mm^4|m^4", "in^4|ft^4"},
      {"I_omega", 1, {0, 0, 4}, {0, 0, 4}, "mm^6|m^6", "in^6|ft^6"},
      {"EA/GA", 2, {1, 0, 4}, {1, 0, 4}, "N|kN", "lbf|kip"},
      {"EI_y/EI_z",
       2,
       {1, 0, 4},
       {1, 0, 4},
       "N\xB7m^2|kN\xB7m^2|N\xB7mm^2|kN\xB7mm^2",
       "lbf\xB7"
       "ft^2|kip\xB7"
       "ft^2|lbf\xB7in^2|kip\xB7in^2"},
      {"GI_r",
       2,
       {1, 0, 4},
       {1, 0, 4},
       "N\xB7m^2|kN\xB7m^2|N\xB7mm^2|kN\xB7mm^2",
       "lbf\xB7"
       "ft^2|kip\xB7"
       "ft^2|lbf\xB7in^2|kip\xB7in^2"},
      {"EI_omega",
       2,
       {1, 0, 4},
       {1, 0, 4},
       "N\xB7m^4|kN\xB7m^4|N\xB7mm^4|kN\xB7mm^4",
       "lbf\xB7"
       "ft^4|kip\xB7"
       "ft^4|lbf\xB7in^4|kip\xB7in^4"},
  };
  // Builds the list through SlotUnitCount, so a wrong count shows up as a missing or surplus entry
  // in the joined text.
  auto joined = [](int system, int slot) {
    CString s;
    for (int u = 0; u < SlotUnitCount(slot); ++u) s += (u ? "|" : "") + SlotUnitLabel(system, slot, u);
    return s;
  };
  for (int slot = 0; slot < kUnitSlotsShown; ++slot) {
    const Row& r = rows[slot];
    SCOPED_TRACE(r.name);
    EXPECT_EQ(SlotName(slot), r.name);
    EXPECT_EQ(SlotTab(slot), r.tab);
    EXPECT_EQ(joined(0, slot), r.siLabels);
    EXPECT_EQ(joined(1, slot), r.usLabels);
    for (int field = 0; field < 3; ++field) {
      EXPECT_EQ(iConv[0][slot][field], r.si[field]);
      EXPECT_EQ(iConv[1][slot][field], r.us[field]);
    }
    // Overview labels equal the list entries for the stored index, angle aside.
    if (slot != kSlotAngle) {
      EXPECT_EQ(SlotOverviewLabel(0, slot, iConv[0][slot][0]), SlotUnitLabel(0, slot, iConv[0][slot][0]));
    }
  }
  // Index 5 lies beyond the two angle entries: the overview label still reads "rad", while the
  // list label is empty.
  EXPECT_EQ(SlotOverviewLabel(0, kSlotAngle, 5), "rad");
  EXPECT_EQ(SlotUnitLabel(0, kSlotAngle, 5), "");
  // The table above has 18 rows, 0 to 17, so 18 is the first number without a name.
  EXPECT_EQ(SlotName(18), "");
  EXPECT_EQ(NumberFormatName(0), "e-format");
  EXPECT_EQ(NumberFormatName(1), "f-format");
  EXPECT_EQ(NumberFormatName(7), "g-format");
  // Tab positions: "Stress && Parameters" third entry is Omega, "Stiffness" second EI_y/EI_z.
  EXPECT_EQ(SlotOfTabPosition(1, 2), kSlotOmega);
  // Positions count from 0 within a tab. Tabs 0 and 1 hold 8 and 6 rows, so position 1 of tab 2 is
  // row 8 + 6 + 1 = 15, EI_y/EI_z.
  EXPECT_EQ(SlotOfTabPosition(2, 1), kSlotBendingStiffness);
  EXPECT_EQ(SlotOfTabPosition(0, 7), kSlotAngle);
  // Tab 0 ends at position 7 and tab 2 at position 3; one past the end, like an unknown tab, gives
  // -1.
  EXPECT_EQ(SlotOfTabPosition(0, 8), -1);
  EXPECT_EQ(SlotOfTabPosition(2, 4), -1);
  EXPECT_EQ(SlotOfTabPosition(3, 0), -1);
}

TEST_F(DimconvTest, SettingsCopiesAndRestoreOfOneSystem) {
  EXPECT_EQ(iStandard, 0);
  // The same change goes into both systems, so that the restore of US can be seen to leave SI
  // alone.
  iConv[1][kSlotLength][kConvUnit] = 1;
  iConv[0][kSlotLength][kConvUnit] = 1;
  iConv[0][20][kConvDecimals] = 9;
  // "Units & Formats" of US restores the shown US slots only.
  RestoreDefaultSlots(iConv, 1);
  EXPECT_EQ(iConv[1][kSlotLength][kConvUnit], 0);
  EXPECT_EQ(iConv[0][kSlotLength][kConvUnit], 1);
  EXPECT_EQ(iConv[0][20][kConvDecimals], 9);

  CUnitSettings s = CUnitSettings::Current();
  EXPECT_EQ(s.Unit(kSlotLength), 1);
  // Switching the system in the copy selects its other set of rows: length goes from the changed
  // SI unit 1 to the restored US defaults, unit 0 with 3 decimals.
  s.m_iStandard = 1;
  EXPECT_EQ(s.Unit(kSlotLength), 0);
  EXPECT_EQ(s.Decimals(kSlotLength), 3);
  // An unknown system reads as SI; decimals outside 0 to 10 read as the nearest limit.
  s.m_iStandard = 5;
  EXPECT_EQ(s.System(), 0);
  s.m_iConv[0][kSlotArea][kConvDecimals] = 99;
  s.m_iConv[0][kSlotForce][kConvDecimals] = -4;
  EXPECT_EQ(s.Decimals(kSlotArea), 10);
  EXPECT_EQ(s.Decimals(kSlotForce), 0);
  EXPECT_EQ(s.Unit(-1), 0);
  EXPECT_EQ(s.Unit(30), 0);
  {
    DimconvStaticsGuard guard;
    s.MakeCurrent();
    // MakeCurrent passes on the raw values 5 and 99, although System() and Decimals() read them as
    // 0 and 10. The limits apply on reading, not on storing.
    EXPECT_EQ(iStandard, 5);
    EXPECT_EQ(iConv[0][kSlotArea][kConvDecimals], 99);
  }
  // Leaving the block ends the guard, which brings back the earlier state. The 99 was written only
  // to the copy, so area shows its SI default of 4 decimals again.
  EXPECT_EQ(iStandard, 0);
  EXPECT_EQ(iConv[0][kSlotArea][kConvDecimals], 4);
}

}  // namespace

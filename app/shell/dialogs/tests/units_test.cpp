// The units dialog: quantity slots of the tabs, overview lines of both systems, restoring
// units and forces, and the default-forces tab.
#include <gtest/gtest.h>

#include "dialogs/units.h"
#include "dimconv/statics.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/statics.h"

namespace {

class UnitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DimconvResetStatics();
    ProfilelibResetStatics();
  }
  void TearDown() override {
    DimconvResetStatics();
    ProfilelibResetStatics();
  }
};

TEST_F(UnitsTest, TabPositionsGiveTheirSlots) {
  struct {
    int tab, position, slot;
  } rows[] = {{0, 0, 0}, {0, 7, 7}, {1, 0, 8}, {1, 2, 10}, {1, 5, 13}, {2, 0, 14}, {2, 1, 15}, {2, 3, 17}};
  for (auto r : rows) EXPECT_EQ(CPPSettings::SlotOf(r.tab, r.position), r.slot) << r.tab << "/" << r.position;
  EXPECT_EQ(CPPSettings::QuantityCount(0) + CPPSettings::QuantityCount(1) + CPPSettings::QuantityCount(2), 18);
  EXPECT_EQ(CPPSettings::QuantityCount(3), 8);
}

TEST_F(UnitsTest, OverviewLinesOfBothSystems) {
  CPPSettings dlg;
  dlg.CopyFromCurrent();
  const std::vector<CString> si = dlg.OverviewLines(0);
  ASSERT_EQ(si.size(), 8u);
  EXPECT_EQ(si[0], "Length\tmm\tf-format\t1");
  EXPECT_EQ(si[1], "Force\tkN\tf-format\t2");
  EXPECT_EQ(si[2], "Moment\tkN\xB7m\tf-format\t2");
  EXPECT_EQ(si[3], "Bimoment\tkN\xB7m^2\te-format\t2");
  EXPECT_EQ(si[4], "E/G-mod\tN/mm^2\te-format\t3");
  EXPECT_EQ(si[5], "Mass density\tkg/m^3\tf-format\t2");
  EXPECT_EQ(si[7], "Angle\tdeg\tf-format\t2");
  const std::vector<CString> params = dlg.OverviewLines(1);
  EXPECT_EQ(params[1], "Area\tmm^2\te-format\t4");
  EXPECT_EQ(params[3], "I_y/I_z\tmm^4\te-format\t4");
  EXPECT_EQ(dlg.OverviewLines(2)[3], "EI_omega\tkN\xB7m^4\te-format\t4");
  dlg.m_nUnitSystem = kUnitSystemUS;
  const std::vector<CString> us = dlg.OverviewLines(0);
  EXPECT_EQ(us[0], "Length\tin\tf-format\t3");
  EXPECT_EQ(us[1], "Force\tkip\tf-format\t2");
  EXPECT_EQ(us[5], "Mass density\tlb/ft^3\te-format\t2");
  // A rebuilt line takes the combo texts.
  EXPECT_EQ(CPPSettings::OverviewLine("Angle", "rad", "g-format", 7), "Angle\trad\tg-format\t7");
  // The moment combo: the four pairings in their order.
  dlg.m_nUnitSystem = kUnitSystemSI;
  std::vector<CString> moments = dlg.UnitEntries(kSlotMoment);
  ASSERT_EQ(moments.size(), 4u);
  EXPECT_EQ(moments[0], "N\xB7m");
  EXPECT_EQ(moments[1], "kN\xB7m");
  EXPECT_EQ(moments[2], "N\xB7mm");
  EXPECT_EQ(moments[3], "kN\xB7mm");
}

TEST_F(UnitsTest, EditsRestoreAndWriteBack) {
  CPPSettings dlg;
  dlg.CopyFromCurrent();
  EXPECT_EQ(dlg.CommitDecimals(kSlotLength, 12), 10u);
  EXPECT_EQ(dlg.Decimals(kSlotLength), 10);
  dlg.Unit(kSlotForce) = 0;
  dlg.m_nUnitSystem = kUnitSystemUS;
  dlg.Format(kSlotStress) = 2;
  dlg.OnRestoreUnits();  // the US slots only
  EXPECT_EQ(dlg.Format(kSlotStress), 0);
  dlg.m_nUnitSystem = kUnitSystemSI;
  EXPECT_EQ(dlg.Decimals(kSlotLength), 10);
  EXPECT_EQ(dlg.Unit(kSlotForce), 0);
  // Nothing reaches the current settings before the write-back.
  EXPECT_EQ(iConv[0][kSlotLength][kConvDecimals], 1);
  dlg.m_nUnitSystem = kUnitSystemUS;
  dlg.WriteBackToCurrent();
  EXPECT_EQ(iStandard, kUnitSystemUS);
  EXPECT_EQ(iConv[0][kSlotLength][kConvDecimals], 10);
  EXPECT_EQ(iConv[0][kSlotForce][kConvUnit], 0);
  EXPECT_EQ(iConv[1][kSlotStress][kConvFormat], 0);
}

TEST_F(UnitsTest, DefaultForcesInTheirOrderAndUnits) {
  for (int i = 0; i < 8; ++i) CCrSectComp::m_dDefaultForces[i] = i + 1;  // N_x, M_y, M_z, V_y, V_z, ...
  CPPSettings dlg;
  dlg.CopyFromCurrent();
  const double expected[8] = {1, 4, 5, 2, 3, 6, 7, 8};  // N_x, V_y, V_z, M_y, M_z, M_x,stv, M_x,wrp, Bi
  for (int i = 0; i < 8; ++i) EXPECT_EQ(dlg.m_dForces[i], expected[i]) << i;
  // SI defaults: kN, kN·m, kN·m² (2, 2 and 2 decimals of f, f and e).
  EXPECT_EQ(dlg.ForceLabel(0), "kN");
  EXPECT_EQ(dlg.ForceLabel(3), "kN\xB7m");
  EXPECT_EQ(dlg.ForceLabel(7), "kN\xB7m^2");
  EXPECT_DOUBLE_EQ(dlg.ForceFactor(3), 1e-6);
  EXPECT_DOUBLE_EQ(dlg.ForceFactor(7), 1e-9);
  dlg.m_dForces[0] = 1500;
  EXPECT_EQ(dlg.ForceLine(0), "N_x\t1.50  kN");
  dlg.m_dForces[7] = 2e9;
  EXPECT_EQ(dlg.ForceLine(7), "Bi\t2.00e+000  kN\xB7m^2");
  // Moment unit at position 2 (N·mm): M_y 5 stores 5 ÷ (mm × N).
  dlg.Unit(kSlotMoment) = 2;
  EXPECT_EQ(dlg.ForceLabel(3), "N\xB7mm");
  dlg.SetDisplayForce(3, 5.0);
  EXPECT_DOUBLE_EQ(dlg.m_dForces[3], 5.0 / (MetricToX(0, 3, 0) * MetricToX(0, 1, 0)));
  // An index outside 0 to 3 gives the factor 1 and no label.
  dlg.Unit(kSlotBimoment) = 9;
  EXPECT_EQ(dlg.ForceFactor(7), 1.0);
  EXPECT_EQ(dlg.ForceLabel(7), "");
  dlg.OnRestoreForces();
  EXPECT_EQ(dlg.m_dForces[0], 1000.0);
  EXPECT_EQ(dlg.m_dForces[4], 1e6);
  EXPECT_EQ(dlg.m_dForces[7], 1e9);
  dlg.m_nUnitSystem = kUnitSystemUS;
  dlg.OnRestoreForces();
  EXPECT_DOUBLE_EQ(dlg.m_dForces[0] * MetricToX(1, 1, 1), 1.0);                       // one kip
  EXPECT_DOUBLE_EQ(dlg.m_dForces[3] * MetricToX(1, 1, 1) * MetricToX(1, 3, 1), 1.0);  // one kip·ft
  EXPECT_DOUBLE_EQ(dlg.m_dForces[7] * MetricToX(1, 1, 1) * MetricToX(1, 3, 1) * MetricToX(1, 3, 1), 1.0);
  dlg.WriteBackToCurrent();
  EXPECT_EQ(CCrSectComp::m_dDefaultForces[1], dlg.m_dForces[3]);  // M_y
  EXPECT_EQ(CCrSectComp::m_dDefaultForces[3], dlg.m_dForces[1]);  // V_y
}

}  // namespace

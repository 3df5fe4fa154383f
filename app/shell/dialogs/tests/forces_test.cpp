// The transformation of section forces, the forces dialogs' "&Other" data flow and the
// display-unit round trip of the forces through the documents.
#include <cmath>
#include <numbers>

#include "dialog_support.h"
#include "dialogs/ddx.h"
#include "dialogs/forces.h"
#include "doc/mtvldoc.h"
#include "massive/statics.h"
#include "massive/tvlmassive.h"
#include "netgeom/axis.h"
#include "netgeom/snode.h"

using doctest::DocTest;

namespace {

// Units in which one display force times one display length is one display moment: N, mm, N·mm.
CUnitSettings UnitK1() {
  CUnitSettings u;
  u.m_iConv[0][kSlotLength][kConvUnit] = 0;
  u.m_iConv[0][kSlotForce][kConvUnit] = 0;
  u.m_iConv[0][kSlotMoment][kConvUnit] = 2;
  return u;
}

// Principal axes with origin C at (cy, cz) turned by angle.
CAxis* MakeAxis(double cy, double cz, double angle) {
  return new CAxis(new CSNode(cy, cz, 0), new CSNode(cy + std::cos(angle), cz + std::sin(angle), 0),
                   new CSNode(cy, cz, 1));
}

struct TransCase {
  const char* name;
  double angle;
  int axialPoint;
  double ay, az;  // axial-force offset
  int shearPoint;
  double by, bz;  // shear-force offset
  double nx, my, mz, vy, vz, t;
  double eMy, eMz, eVy, eVz, eT;  // expected
};

class TransformTest : public ::testing::TestWithParam<TransCase> {};

TEST_P(TransformTest, Transform) {
  const TransCase& c = GetParam();
  std::unique_ptr<CAxis> axis(MakeAxis(0, 0, c.angle));
  CDlgTransForce t(axis.get(), 4.0, -2.0, UnitK1());
  ASSERT_DOUBLE_EQ(t.MomentFactor(), 1.0);
  t.m_nAxialPoint = c.axialPoint;
  t.m_dAxialOffsetY = c.ay, t.m_dAxialOffsetZ = c.az;
  t.m_nShearPoint = c.shearPoint;
  t.m_dShearOffsetY = c.by, t.m_dShearOffsetZ = c.bz;
  t.m_dNx = c.nx, t.m_dMy = c.my, t.m_dMz = c.mz, t.m_dVy = c.vy, t.m_dVz = c.vz, t.m_dTstv = c.t;
  t.m_dTwrp = 7, t.m_dBi = 9;
  t.TransformForces();
  EXPECT_NEAR(t.m_dMy, c.eMy, 1e-9);
  EXPECT_NEAR(t.m_dMz, c.eMz, 1e-9);
  EXPECT_NEAR(t.m_dVy, c.eVy, 1e-9);
  EXPECT_NEAR(t.m_dVz, c.eVz, 1e-9);
  EXPECT_NEAR(t.m_dTstv, c.eT, 1e-9);
  EXPECT_EQ(t.m_dNx, c.nx);
  EXPECT_EQ(t.m_dTwrp, 7);
  EXPECT_EQ(t.m_dBi, 9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransformTest,
    ::testing::Values(TransCase{"Defaults", 0.3, 1, 0, 0, 2, 0, 0, 10, 3, 4, 5, 6, 8, 3, 4, 5, 6, 8},
                      TransCase{"AxialAtCplusZ5", 0.3, 1, 0, 5, 2, 0, 0, 10, 0, 7, 0, 0, 0, 50, 7, 0, 0, 0},
                      TransCase{"AxialAtCplusY5", 0.0, 1, 5, 0, 2, 0, 0, 10, 7, 0, 0, 0, 0, 7, -50, 0, 0, 0},
                      TransCase{"VzAtSplusY3", 0.3, 1, 0, 0, 2, 3, 0, 0, 0, 0, 0, 2, 1, 0, 0, 0, 2, 7},
                      TransCase{"VyAtSplusZ3", 0.3, 1, 0, 0, 2, 0, 3, 0, 0, 0, 2, 0, 1, 0, 0, 2, 0, -5},
                      // Zeroing: 1e6 > 10000 × 50, but not > 10000 × 100.
                      TransCase{"MzNegligible", 0.0, 1, 0, 0, 2, 0, 0, 0, 1e6, 50, 0, 0, 0, 1e6, 0, 0, 0, 0},
                      TransCase{"MzKept", 0.0, 1, 0, 0, 2, 0, 0, 0, 1e6, 100, 0, 0, 0, 1e6, 100, 0, 0, 0},
                      TransCase{"VyNegligible", 0.0, 1, 0, 0, 2, 0, 0, 0, 0, 0, 1e-5, 1.0, 0, 0, 0, 0, 1.0, 0},
                      TransCase{"BothZeroStay", 0.0, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TransForce, ReferenceAxesAndPointsAreReExpressed) {
  const double angle = 30.0 * std::numbers::pi / 180.0;
  std::unique_ptr<CAxis> axis(MakeAxis(10.0, 20.0, angle));
  CDlgTransForce t(axis.get(), 13.0, 24.0, UnitK1());
  // S in principal axes: (3, 4) turned by -30°.
  double sy = 0, sz = 0;
  t.GetPointCoords(true, kForcePointS, sy, sz);
  const double c = std::cos(angle), s = std::sin(angle);
  EXPECT_NEAR(sy, 3 * c + 4 * s, 1e-12);
  EXPECT_NEAR(sz, -3 * s + 4 * c, 1e-12);
  double oy = 1, oz = 1;
  t.GetPointCoords(false, kForcePointC, oy, oz);
  EXPECT_EQ(oy, 10.0);
  EXPECT_EQ(oz, 20.0);
  t.GetPointCoords(false, 7, oy, oz);  // no such point: untouched
  EXPECT_EQ(oy, 10.0);
  // Principal → reference → principal gives the entered vectors back.
  t.m_dMy = 100, t.m_dMz = 40, t.m_dVy = 3, t.m_dVz = -2, t.m_dAxialOffsetY = 1, t.m_dAxialOffsetZ = 2;
  t.OnReferenceAxes();
  EXPECT_EQ(t.m_nAxes, 0);
  EXPECT_NEAR(t.m_dMy, 100 * c - 40 * s, 1e-9);
  t.OnReferenceAxes();  // already there: nothing
  EXPECT_NEAR(t.m_dMy, 100 * c - 40 * s, 1e-9);
  t.OnPrincipalAxes();
  EXPECT_NEAR(t.m_dMy, 100, 1e-9);
  EXPECT_NEAR(t.m_dMz, 40, 1e-9);
  EXPECT_NEAR(t.m_dVz, -2, 1e-12);
  EXPECT_NEAR(t.m_dAxialOffsetZ, 2, 1e-12);
  // The axial force's point from C to S: the offset becomes C - S = -S (principal axes); back
  // to C restores (0, 0).
  t.m_dAxialOffsetY = t.m_dAxialOffsetZ = 0;
  t.OnAxialForcePoint(kForcePointS);
  EXPECT_NEAR(t.m_dAxialOffsetY, -sy, 1e-12);
  EXPECT_NEAR(t.m_dAxialOffsetZ, -sz, 1e-12);
  t.OnAxialForcePoint(kForcePointC);
  EXPECT_NEAR(t.m_dAxialOffsetY, 0, 1e-12);
  EXPECT_NEAR(t.m_dAxialOffsetZ, 0, 1e-12);
  // Forces given in reference axes at O: moved to C and S in principal axes.
  t.m_nAxes = 0;
  t.m_dMy = t.m_dMz = t.m_dVy = t.m_dVz = t.m_dTstv = 0;
  t.m_dNx = 2;
  t.OnAxialForcePoint(kForcePointO);  // offset (-10, -20) + O... re-expressed at O
  EXPECT_NEAR(t.m_dAxialOffsetY, 10, 1e-12);
  EXPECT_NEAR(t.m_dAxialOffsetZ, 20, 1e-12);
  t.TransformForces();  // N acts at C: no moment
  EXPECT_NEAR(t.m_dMy, 0, 1e-9);
  EXPECT_NEAR(t.m_dMz, 0, 1e-9);
}

TEST(TransForce, UnitFactorOfDisplayMoments) {
  // SI defaults: mm, kN, kN·m; a kN at 5 mm is 0.005 kN·m.
  CDlgTransForce t(nullptr, 0, 0, CUnitSettings());
  EXPECT_DOUBLE_EQ(t.MomentFactor(), 1e-3);
  t.m_dNx = 10;
  t.m_dAxialOffsetZ = 5;
  t.TransformForces();
  EXPECT_DOUBLE_EQ(t.m_dMy, 0.05);
  // Length in m, force kN, moment kN·mm: 1 kN at 1 m is 1000 kN·mm.
  CUnitSettings u;
  u.m_iConv[0][kSlotLength][kConvUnit] = 1;
  u.m_iConv[0][kSlotMoment][kConvUnit] = 3;
  CDlgTransForce m(nullptr, 0, 0, u);
  EXPECT_NEAR(m.MomentFactor(), 1000.0, 1e-9);
  EXPECT_DOUBLE_EQ(m.LengthFactor(), 1e-3);
}

TEST(TransForce, ModesAndTheForcesRecord) {
  std::unique_ptr<CAxis> axis(MakeAxis(0, 0, 0));
  CTvlForcesDialog f;
  f.pAxis = axis.get();
  for (int i = 0; i < 8; ++i) f.values[i] = i + 1, f.labels[i] = TvlFormat("u%d", i);
  CDlgTransForce m(axis.get(), 0, 0, UnitK1());
  LoadTransForce(f, m);
  EXPECT_TRUE(m.m_bMassive);
  EXPECT_EQ(m.TorsionLabel(), "M_x =");
  EXPECT_FALSE(m.WarpingEnabled());
  // Massive order N_x, M_x, M_y, V_y, M_z, V_z.
  EXPECT_EQ(m.m_dTstv, 2);
  EXPECT_EQ(m.m_dVy, 4);
  EXPECT_EQ(m.m_strVzUnit, "u5");
  EXPECT_EQ(m.m_strBiUnit, "");
  m.m_dVz = 60;
  TakeTransForce(m, f);
  EXPECT_EQ(f.values[5], 60);
  f.bThinWalled = true;
  CDlgTransForce t(axis.get(), 0, 0, UnitK1());
  LoadTransForce(f, t);
  EXPECT_FALSE(t.m_bMassive);
  EXPECT_EQ(t.TorsionLabel(), "T_stv =");
  EXPECT_EQ(t.m_dTwrp, 3);
  EXPECT_EQ(t.m_dBi, 8);
  EXPECT_EQ(t.m_strBiUnit, "u7");
  t.TransformForces();  // defaults: unchanged
  CTvlForcesDialog back = f;
  TakeTransForce(t, back);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(back.values[i], f.values[i]) << i;
  CTvlForcesDialog none;
  EXPECT_FALSE(ForcesOtherEnabled(none));
  EXPECT_TRUE(ForcesOtherEnabled(f));
}

TEST(ForcesTexts, OnlyFieldsReadSuccessfullyAreTaken) {
  CTvlForcesDialog f;
  for (int i = 0; i < 6; ++i) f.values[i] = 1.5;
  CString texts[8] = {"1", "2", "x", "4", "5", "6"};
  CString error;
  EXPECT_FALSE(ReadForceTexts(texts, f, &error));
  EXPECT_EQ(error, kDdxNotNumber);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(f.values[i], 1.5);
  texts[2] = " 3.25e+002 ";
  EXPECT_TRUE(ReadForceTexts(texts, f, &error));
  EXPECT_EQ(f.values[2], 325.0);
}

// The document shows each force in display units; the dialog shows it as a text and reads the
// text back. Unchanged texts store the forces again exactly; typed ones are divided by the
// display factor.
class ForcesRoundTrip : public DocTest {};

TEST_F(ForcesRoundTrip, BothSystemsBothKinds) {
  const double forces[8] = {1234.5, 2.5e7, -3.75e6, 987.25, -456.125, 1.1e5, 2.2e5, 3.3e9};
  for (int system : {0, 1}) {
    for (int momentUnit : {0, 1, 2, 3}) {
      for (bool thin : {true, false}) {
        SCOPED_TRACE(testing::Message() << "system " << system << " moment " << momentUnit
                                        << (thin ? " thin" : " massive"));
        DimconvResetStatics();
        MassiveResetStatics();
        iStandard = system;
        iConv[system][kSlotMoment][kConvUnit] = momentUnit;
        iConv[system][kSlotForce][kConvUnit] = momentUnit % 2;
        std::unique_ptr<CTarvelDoc> doc(thin ? (CTarvelDoc*)new CThTvlDoc : (CTarvelDoc*)new CMTvlDoc);
        ASSERT_TRUE(doc->OnNewDocument());
        CCrSectComp* comp = doc->GetCrSectComp();
        for (int i = 0; i < 8; ++i) comp->SetForce(i, forces[i]);
        host.forcesSteps.push_back([](CTvlForcesDialog& d) {
          CString texts[8];
          for (int i = 0; i < ForceValueCount(d); ++i) texts[i] = DdxFormatDouble(d.values[i]);
          return ReadForceTexts(texts, d, nullptr) ? IDOK : IDCANCEL;
        });
        doc->EditForces();
        const int used[8] = {1, 1, 1, 1, 1, 1, thin, thin};
        for (int i = 0; i < 8; ++i)
          if (used[i]) {
            EXPECT_NEAR(comp->GetForce(i), forces[i], 1e-13 * std::fabs(forces[i])) << i;
          }
        // 5 typed for N_x: stored 5 ÷ the force factor.
        host.forcesSteps.push_back([](CTvlForcesDialog& d) {
          CString texts[8];
          for (int i = 0; i < ForceValueCount(d); ++i) texts[i] = DdxFormatDouble(d.values[i]);
          texts[0] = "5";
          return ReadForceTexts(texts, d, nullptr) ? IDOK : IDCANCEL;
        });
        doc->EditForces();
        EXPECT_NEAR(comp->GetForce(0), 5.0 / MetricToX(system, kQuantityForce, momentUnit % 2), 1e-12);
      }
    }
  }
}

}  // namespace

// The result view logic on calculated massive rectangles: stress scale and its normalisation,
// extents, zoom and the perspective field of view, axis scaling, centre of rotation, legend
// labels, status-bar filter and update rules. A rectangle b x h under the axial force N has
// the uniform stress sigma = N / (b h), so the extremes are known in closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../../doc/tests/doc_support.h"
#include "doc/mtvldoc.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "views/tvlresview.h"

namespace {

struct FakeResHost : IResViewHost {
  int listInvalidations = 0, redraws = 0, erasing = 0, fits = 0;
  double zoom = 1.0;
  double halfW = 120.0, halfH = 80.0;
  bool lighting = true;
  unsigned settings = 0;
  CResClipPlanes planes;
  double rotY = -1, rotZ = -1;
  std::vector<double> dialogScales;
  std::vector<std::pair<std::string, int>> status;
  void InvalidateList() override { ++listInvalidations; }
  void Redraw(bool bErase) override {
    ++redraws;
    erasing += bErase ? 1 : 0;
  }
  void ZoomToFit() override { ++fits; }
  void ZoomBy(double f) override { zoom *= f; }
  void WindowHalfExtents(double& w, double& h) const override {
    w = halfW;
    h = halfH;
  }
  void SetRotCent(double y, double z) override {
    rotY = y;
    rotZ = z;
  }
  bool LightingFlag() const override { return lighting; }
  CResClipPlanes* ClipPlanes() override { return &planes; }
  unsigned FrameSettings() const override { return settings; }
  void ClipDialogStressScale(double s) override { dialogScales.push_back(s); }
  void ShowStatusText(const CString& text, int pane) override { status.emplace_back(text.GetString(), pane); }
};

class ResViewTest : public doctest::DocTest {
 protected:
  std::unique_ptr<CMTvlDoc> doc;
  FakeResHost rhost;
  std::unique_ptr<CTvlResView> view;

  void SetUp() override {
    DocTest::SetUp();
    doc = std::make_unique<CMTvlDoc>();
    view = std::make_unique<CTvlResView>(doc.get(), &rhost);
  }
  void TearDown() override {
    view.reset();
    doc.reset();
    DocTest::TearDown();
  }
  CTvlMassive* Comp() const { return doc->GetMassive(); }
  // A rectangle b wide and h high with its centre at (y, z) under the axial force that gives
  // it the stress sigma (N/mm^2), calculated.
  void Rectangle(double b, double h, double sigma, double y = 0, double z = 0) {
    CTvlMSect* r = CTvlMSect::CreateRect(b, h, Material(*doc, "Default"));
    ASSERT_NE(r, nullptr);
    Comp()->AddTail(r);
    if (y != 0 || z != 0) Comp()->Translate(y, z, 0.0, false);
    Comp()->SetForce(0, sigma * b * h);
    doc->SetStressKind(0);  // Sigma_x due to N
    ASSERT_TRUE(doc->RunCalculation());
    ASSERT_NE(doc->m_nCalcState, 0);
  }
};

TEST_F(ResViewTest, NormalisationDrawsTheLargestStressAThirdOfTheLargerModelDimension) {
  struct Case {
    const char* what;
    double b, h, sigma, scale;
  };
  // scale = max(b, h) / 3 / |sigma|max
  const Case cases[] = {
      {"200 x 100 at 50", 200, 100, 50, 200.0 / 3.0 / 50.0},  // 1.3333
      {"10 x 1000 at 20: drawn 333.3 mm high", 10, 1000, 20, 1000.0 / 3.0 / 20.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view.reset();
    doc = std::make_unique<CMTvlDoc>();
    view = std::make_unique<CTvlResView>(doc.get(), &rhost);
    Rectangle(c.b, c.h, c.sigma);
    double sMax = 0, sMin = 0;
    ASSERT_TRUE(Comp()->GetMaxMinStress(view->GetStressKind(), sMax, sMin));
    EXPECT_NEAR(sMax, c.sigma, 1e-6 * c.sigma);
    EXPECT_NEAR(sMin, c.sigma, 1e-6 * c.sigma);
    view->SetStressScale(1.0);
    view->NormalizeStressScale();
    EXPECT_NEAR(view->Scales().stress, c.scale, 1e-6 * c.scale);
    EXPECT_NEAR(view->Scales().stress * c.sigma, std::max(c.b, c.h) / 3.0, 1e-6 * c.b);
    // The open clip-plane dialog hears of the scale.
    ASSERT_FALSE(rhost.dialogScales.empty());
    EXPECT_DOUBLE_EQ(rhost.dialogScales.back(), view->Scales().stress);
  }
}

TEST_F(ResViewTest, AComponentWithoutStressKeepsTheScaleAndTheJacksMultiplyIt) {
  Rectangle(200, 100, 50);
  view->SetStressScale(2.5);
  doc->SetStressKind(1);  // Sigma_x due to M_y: no moment, all zero
  view->NormalizeStressScale();
  EXPECT_DOUBLE_EQ(view->Scales().stress, 2.5);
  view->OnJackUp();
  EXPECT_DOUBLE_EQ(view->Scales().stress, 2.5 * 1.25);
  view->OnJackDown();
  view->OnJackDown();
  EXPECT_DOUBLE_EQ(view->Scales().stress, 2.5 * 1.25 * 0.8 * 0.8);
  EXPECT_EQ(rhost.dialogScales.size(), 4u);
  EXPECT_GE(rhost.listInvalidations, 4);
}

TEST_F(ResViewTest, TheComboNormalisesOnlyWhileTheFrameAsksForTheAutomaticScale) {
  Rectangle(200, 100, 50);
  view->SetStressScale(7.0);
  rhost.settings = 1;  // automatic zoom only
  view->OnStressComponent(1);
  EXPECT_EQ(view->GetStressKind(), 1);
  EXPECT_DOUBLE_EQ(view->Scales().stress, 7.0);
  rhost.settings = 2;
  view->OnStressComponent(0);
  EXPECT_EQ(view->GetStressKind(), 0);
  EXPECT_NEAR(view->Scales().stress, 200.0 / 3.0 / 50.0, 1e-6);
}

TEST_F(ResViewTest, EachViewShowsItsOwnComponentAndTheDocumentKeepsTheOneItTook) {
  // N alone: sigma_x due to N is 50 everywhere, sigma_x due to M_y is 0.
  Rectangle(200, 100, 50);
  FakeResHost otherHost;
  CTvlResView other(doc.get(), &otherHost);
  // Before any choice both show what the document's file names.
  EXPECT_EQ(view->GetStressKind(), 0);
  EXPECT_EQ(other.GetStressKind(), 0);
  view->OnStressComponent(1);
  EXPECT_EQ(view->GetStressKind(), 1);
  doc->TakeResultDisplay(*view);       // as before a save
  EXPECT_EQ(doc->GetStressKind(), 1);  // what a save now stores
  other.OnStressComponent(0);
  EXPECT_EQ(other.GetStressKind(), 0);
  EXPECT_EQ(view->GetStressKind(), 1) << "a choice in another view leaves this one alone";
  doc->TakeResultDisplay(other);
  EXPECT_EQ(doc->GetStressKind(), 0);
  // Each view's range is that of its own component.
  double sMax = -1, sMin = -1;
  ASSERT_TRUE(view->GetShownStressRange(sMax, sMin));
  EXPECT_NEAR(sMax, 0.0, 1e-9);
  EXPECT_NEAR(sMin, 0.0, 1e-9);
  ASSERT_TRUE(other.GetShownStressRange(sMax, sMin));
  EXPECT_NEAR(sMax, 50.0, 1e-6 * 50.0);
  EXPECT_NEAR(sMin, 50.0, 1e-6 * 50.0);
}

TEST_F(ResViewTest, ExtentsCarryMarginsAndTheTwoDimensionalModeMakesRoomForTheDiagrams) {
  Rectangle(200, 100, 50);
  view->SetStressScale(2.0);  // heights 100 mm; the smallest is lowered to 0
  view->CalcModelExtents();
  EXPECT_NEAR(view->m_dMaxStressHeight, 100.0, 1e-9);
  EXPECT_DOUBLE_EQ(view->m_dMinStressHeight, 0.0);
  // max += 5 % of the width; min -= 5 % of the new width.
  EXPECT_NEAR(view->m_dMaxY, 110.0, 1e-9);
  EXPECT_NEAR(view->m_dMinY, -100.0 - 0.05 * 210.0, 1e-9);
  EXPECT_NEAR(view->m_dMaxZ, 55.0, 1e-9);
  EXPECT_NEAR(view->m_dMinZ, -50.0 - 0.05 * 105.0, 1e-9);
  // In the section plane: 0.8 x 100 on every side, no heights.
  view->OnTwoDimensional();
  view->CalcModelExtents();
  EXPECT_DOUBLE_EQ(view->m_dMaxStressHeight, 0.0);
  EXPECT_DOUBLE_EQ(view->m_dMinStressHeight, 0.0);
  EXPECT_NEAR(view->m_dMaxY, 180.0 + 0.05 * 360.0, 1e-9);
  EXPECT_NEAR(view->m_dMinZ, -130.0 - 0.05 * (130.0 + 0.05 * 260.0 + 130.0), 1e-9);
  // The flat diagrams are drawn without light: the room is made without the lighting flag too.
  rhost.lighting = false;
  view->CalcModelExtents();
  EXPECT_NEAR(view->m_dMaxY, 180.0 + 0.05 * 360.0, 1e-9);
  // Without the lighting flag there are no stress heights.
  view->OnTwoDimensional();
  view->CalcModelExtents();
  EXPECT_DOUBLE_EQ(view->m_dMaxStressHeight, 0.0);
  EXPECT_NEAR(view->m_dMaxY, 110.0, 1e-9);
}

TEST_F(ResViewTest, PerspectiveZoomKeepsTheFieldOfViewInsideTheOpenRange) {
  Rectangle(200, 100, 50);
  view->SetStressScale(2.0);
  view->OnExtrude();
  ASSERT_TRUE(view->IsPerspective());
  EXPECT_DOUBLE_EQ(view->m_dPerspFov, 40.0);
  // E = |smallest Y'| = 110.5 mm: the camera sees E under 20 degrees.
  EXPECT_NEAR(view->m_dCameraDist, 110.5 / 0.349065850398, 1e-6);
  EXPECT_NEAR(view->m_dExtrusion, 1105.0, 1e-9);
  for (int i = 0; i < 40; ++i) view->OnZoomIn();
  EXPECT_GT(view->m_dPerspFov, 0.0);
  EXPECT_DOUBLE_EQ(view->m_dPerspFov, 2.5);
  for (int i = 0; i < 200; ++i) view->OnZoomOut();
  EXPECT_LT(view->m_dPerspFov, 180.0);
  EXPECT_DOUBLE_EQ(view->m_dPerspFov, 177.5);
  // Camera distance and extrusion by 1.1 and back.
  const double d = view->m_dCameraDist, e = view->m_dExtrusion;
  view->OnDistanceIncrease();
  view->OnExtrusionIncrease();
  EXPECT_DOUBLE_EQ(view->m_dCameraDist, d * 1.1);
  EXPECT_DOUBLE_EQ(view->m_dExtrusion, e * 1.1);
  view->OnDistanceDecrease();
  view->OnExtrusionDecrease();
  EXPECT_NEAR(view->m_dCameraDist, d, 1e-012 * d);
  EXPECT_NEAR(view->m_dExtrusion, e, 1e-012 * e);
  // A window without height still gives a finite projection.
  double p[16], look[16];
  EXPECT_TRUE(view->SetViewVolume(100.0, 0.0, p, look));
  for (double v : p) EXPECT_TRUE(std::isfinite(v));
  // Back to orthographic: zooms go to the 3D view.
  view->OnExtrude();
  EXPECT_FALSE(view->IsPerspective());
  EXPECT_EQ(rhost.fits, 1);
  view->OnZoomIn();
  view->OnZoomIn();
  view->OnZoomOut();
  EXPECT_NEAR(rhost.zoom, 1.2, 1e-12);
}

TEST_F(ResViewTest, ViewVolumeIsTheWindowAndTwiceTheDepthBound) {
  Rectangle(200, 100, 50);
  view->SetStressScale(4.0);  // heights 200 mm: deeper than the model is wide
  double* b = nullptr;
  ASSERT_EQ(view->GetViewVolume(b), 1);
  ASSERT_NE(b, nullptr);
  const double expected[6] = {-120, 120, -80, 80, -400, 400};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(b[i], expected[i], 1e-6) << i;
  delete[] b;
  // The window joins the bound of the orthographic projection: m = 300 here.
  EXPECT_NEAR(view->DepthBound(true, 300, 10), 300.0, 1e-9);
}

TEST_F(ResViewTest, AxisFactorsReturnAfterUpAndDownAndNormalise) {
  Rectangle(200, 100, 50);
  struct Step {
    int axis;
    bool up;
  };
  const Step steps[] = {{kAxisX, true}, {kAxisY, true}, {kAxisY, true}, {kAxesAll, false}, {kAxisZ, false}};
  for (const Step& s : steps) view->ScaleAxis(s.axis, s.up);
  EXPECT_NEAR(view->AxisScale(kAxisX), 1.0, 1e-15);
  EXPECT_NEAR(view->AxisScale(kAxisY), 1.1, 1e-15);
  EXPECT_NEAR(view->AxisScale(kAxisZ), 1.0 / 1.21, 1e-15);
  // The factors are the view's: another view of the document continues with them only when
  // handed them, and starts unscaled otherwise.
  CTvlResView other(doc.get(), &rhost);
  EXPECT_EQ(other.AxisScale(kAxisY), 1.0);
  other.ContinueScales(view->ScalesState());
  EXPECT_DOUBLE_EQ(other.AxisScale(kAxisY), view->AxisScale(kAxisY));
  view->OnNormalizeAxes();
  for (int a : {kAxisX, kAxisY, kAxisZ}) EXPECT_EQ(view->AxisScale(a), 1.0);
  EXPECT_EQ(rhost.erasing, 6);
}

TEST_F(ResViewTest, TheViewsScalesFollowAResetOfTheResultsAndAReplacedCompound) {
  Rectangle(200, 100, 50);
  view->SetStressScale(2.5);
  view->ScaleAxis(kAxisY, true);
  // The stored scale is the file's: the view keeps its own until the results change.
  Comp()->SetStressScale(9.0);
  EXPECT_EQ(view->Scales().stress, 2.5);
  // An edit resets the results: the view starts over at 1.0 (not yet normalised), which makes
  // the next calculation normalise it; the axis factors stay.
  Comp()->ResetParam();
  EXPECT_EQ(view->Scales().stress, 1.0);
  EXPECT_NEAR(view->AxisScale(kAxisY), 1.1, 1e-15);
  view->OnJackUp();
  EXPECT_EQ(view->Scales().stress, 1.25);
  // A compound that replaces it (undo, redo) brings its stored scale and unscaled axes.
  auto* other = new CTvlMassive;
  other->SetStressScale(3.0);
  CSectComp* own = *doc->m_ppSectComp;
  *doc->m_ppSectComp = other;
  EXPECT_EQ(view->Scales().stress, 3.0);
  EXPECT_EQ(view->AxisScale(kAxisY), 1.0);
  *doc->m_ppSectComp = own;
  delete other;
  EXPECT_EQ(view->Scales().stress, 1.0);  // the own compound again, as stored since its reset
}

TEST_F(ResViewTest, CentreOfRotationNeedsTheCalculatedAxisOrShearCentre) {
  CTvlMSect* r = CTvlMSect::CreateRect(200, 100, Material(*doc, "Default"));
  Comp()->AddTail(r);
  EXPECT_FALSE(view->CanLocalOrigin());
  EXPECT_FALSE(view->CanShearCenter());
  view->OnShearCenter();
  EXPECT_EQ(rhost.rotY, -1);
  // A rectangle moved to (30, 20): centroid and shear centre both there.
  Comp()->Translate(30, 20, 0.0, false);
  Comp()->SetForce(0, 1.0e6);
  ASSERT_TRUE(doc->RunCalculation());
  ASSERT_TRUE(view->CanLocalOrigin());
  ASSERT_TRUE(view->CanShearCenter());
  view->OnLocalOrigin();
  EXPECT_NEAR(rhost.rotY, 30.0, 1e-6);
  EXPECT_NEAR(rhost.rotZ, 20.0, 1e-6);
  rhost.rotY = rhost.rotZ = 0;
  view->OnShearCenter();
  EXPECT_NEAR(rhost.rotY, 30.0, 1e-3);
  EXPECT_NEAR(rhost.rotZ, 20.0, 1e-3);
}

TEST(ResViewLegend, LabelsRunFromMinusToPlusMWithTheUnitOnlyAtZero) {
  struct Case {
    const char* what;
    double M;
    int format, decimals;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"M > 0, f-format",
       100.0,
       1,
       1,
       {" -100.0 ", " -75.0 ", " -50.0 ", " -25.0 ", " 0.0 N/mm2", " 25.0 ", " 50.0 ", " 75.0 ", " 100.0 "}},
      {"M > 0, e-format",
       2.0,
       0,
       2,
       {" -2.00e+000 ", " -1.50e+000 ", " -1.00e+000 ", " -5.00e-001 ", " 0.0 N/mm2", " 5.00e-001 ", " 1.00e+000 ",
        " 1.50e+000 ", " 2.00e+000 "}},
      {"M = 0: the number 0, no unit",
       0.0,
       0,
       3,
       {" 0.000e+000 ", " 0.000e+000 ", " 0.000e+000 ", " 0.000e+000 ", " 0.000e+000 ", " 0.000e+000 ", " 0.000e+000 ",
        " 0.000e+000 ", " 0.000e+000 "}},
      {"M = 0, g-format", 0.0, 2, 4, {" 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<CLegendLabel> labels = LegendLabels(c.M, "N/mm2", c.format, c.decimals);
    ASSERT_EQ(labels.size(), 9u);
    for (int k = 0; k < 9; ++k) {
      EXPECT_EQ(labels[k].text, c.texts[k]) << k;
      EXPECT_DOUBLE_EQ(labels[k].x, 1.0);
      EXPECT_DOUBLE_EQ(labels[k].y, k < 8 ? k * 0.12125 : 0.97);
      const bool zero = c.M > 0 && k == 4;
      EXPECT_EQ(labels[k].colorIndex, zero ? -1 : k < 8 ? 32 * k : 255) << k;
    }
  }
}

TEST_F(ResViewTest, LegendFollowsTheDocumentsRangeAndIsEmptyBeforeACalculation) {
  EXPECT_TRUE(view->StressLegend().empty());
  Rectangle(200, 100, 50);
  const std::vector<CLegendLabel> labels = view->StressLegend();
  ASSERT_EQ(labels.size(), 9u);
  double dMax = 0, dMin = 0;
  CString unit;
  ASSERT_TRUE(doc->GetActStressRange(-1, dMax, dMin, unit, false));
  const double M = std::max(std::fabs(dMax), std::fabs(dMin));
  EXPECT_NEAR(std::stod(labels[8].text), M, 1e-3 * M);
  EXPECT_NEAR(std::stod(labels[0].text), -M, 1e-3 * M);
  EXPECT_NEAR(M, 50.0, 1e-6);
  EXPECT_EQ(labels[4].text, std::string(" 0.0 ") + unit.GetString());
}

TEST_F(ResViewTest, StatusBarFilterPassesCoordinatesOnlyToTheirPanes) {
  struct Case {
    const char* text;
    int pane;
    bool passed;
  };
  const Case cases[] = {{"", 0, false},       {"Y' = 3", 1, true}, {"Z' = 3", 1, false}, {"Z' = 4", 2, true},
                        {"Y' = 4", 2, false}, {"Ready", 0, true},  {"x", 3, true}};
  for (const Case& c : cases) {
    rhost.status.clear();
    view->StatusBarCoordText(c.text, c.pane);
    EXPECT_EQ(rhost.status.size(), c.passed ? 1u : 0u) << c.text << " " << c.pane;
  }
}

TEST_F(ResViewTest, StyleItemsAreIndeterminateBeforeACalculationAndLightingIsForcedOn) {
  EXPECT_EQ(view->m_uiStyle, 0x102u);
  EXPECT_EQ(view->StyleCheck(kResColorPlot), 1);
  EXPECT_EQ(view->StyleCheck(kResWireframe), 2);
  // Lighting can be switched while colour plot is on ...
  EXPECT_TRUE(view->UpdateLighting());
  view->OnLighting();
  EXPECT_FALSE(view->m_uiStyle & kResLighting);
  // ... and is forced on without colour plot and wireframe.
  view->OnColorPlot();
  EXPECT_FALSE(view->UpdateLighting());
  EXPECT_TRUE(view->m_uiStyle & kResLighting);
  Rectangle(200, 100, 50);
  EXPECT_EQ(view->StyleCheck(kResWireframe), 0);
  // The solid option rides as a view parameter.
  double params[3] = {0, 0, 5};
  view->SetViewParam(params, 2, true);
  EXPECT_EQ(params[2], 1.0);
  params[2] = 0.0;
  view->SetViewParam(params, 2, false);
  EXPECT_FALSE(view->m_bSolid);
  EXPECT_EQ(CResView::GetNumViewParams(19), 20);
  // Pointer mode: on, switched off and on again, but not in perspective.
  EXPECT_TRUE(view->IsPointerMode());
  view->OnPointer();
  EXPECT_FALSE(view->IsPointerMode());
  view->OnExtrude();
  EXPECT_FALSE(view->CanPointer());
  view->OnPointer();
  EXPECT_FALSE(view->IsPointerMode());
  view->OnExtrude();
  view->OnPointer();
  EXPECT_TRUE(view->IsPointerMode());
}

}  // namespace

// A calculated IPE drawn off-screen with Mesa (EGL, no display) and read back pixel by pixel:
// the background, the section in its material colour, and the ends of the colour ramp on the
// flanges where the bending stress has its extremes.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "../calc_fixture.h"
#include "huetable/huetable.h"
#include "sceneview/gllabel.h"
#include "sceneview/offscreen.h"
#include "tarvel/plan_picture.h"
#include "tarvel/test_support.h"

namespace {

using tarvel_test::begin_plan_picture;
using tarvel_test::expect_colour;
using tarvel_test::plan_pixel;

// A 1 mm per pixel picture of the section plane, centred on the origin.
constexpr int kWidth = 150, kHeight = 250;

class IpePicture : public ThinTest {
 protected:
  void SetUp() override {
    ThinTest::SetUp();
    HueResetStatics();
    CCrSectComp::m_lWriteLogFile = 0;
  }
  void TearDown() override {
    HueResetStatics();
    ThinTest::TearDown();
  }
};

TEST_F(IpePicture, BackgroundSectionColourAndRampEndsAtTheExtremes) {
  COGLOffscreenContext gl(kWidth, kHeight);
  if (!gl.Valid()) GTEST_SKIP() << "no off-screen OpenGL: " << gl.Why();
  CalcModel m;
  m.steel->SetColor(0.8, 0.4, 0.2);
  CTvlThSect::CreateIPE(200, 100, 5.6, 8.5, m.steel.get(), m.comp.get());
  bool ok = false;
  tarvel_test::capture_stderr(
      [&] { ok = m.comp->PreCalc(&m.messages, &m.errors, 0) && m.comp->Calculate(&m.messages, &m.errors); });
  ASSERT_TRUE(ok);

  // The model: walls filled in the material colour, centre lines on top.
  begin_plan_picture(gl, fBckClrRsView);
  m.comp->DrawModelGL(true, 0.0f, false);
  expect_colour(plan_pixel(gl, -70, -120), fBckClrRsView[0], fBckClrRsView[1], fBckClrRsView[2], 2, "background");
  expect_colour(plan_pixel(gl, 25.5, 93.0), 0.8, 0.4, 0.2, 2, "top flange, off its centre line");
  expect_colour(plan_pixel(gl, -25.5, -93.0), 0.8, 0.4, 0.2, 2, "bottom flange");
  expect_colour(plan_pixel(gl, 30.5, 0.5), fBckClrRsView[0], fBckClrRsView[1], fBckClrRsView[2], 2, "beside the web");

  // Bending about y: the flanges carry the extremes, +-M / I z at z = +-h'/2.
  m.comp->SetForce(1, 1.0e6);
  int shownKind = kStressSigmaMy;
  m.comp->PostCalc();
  double dMax = 0.0, dMin = 0.0;
  ASSERT_TRUE(m.comp->GetMaxMinStress(shownKind, dMax, dMin));
  EXPECT_NEAR(dMax, -dMin, 1e-9 * dMax);
  begin_plan_picture(gl, fBckClrRsView);
  m.comp->DrawResGL(shownKind, 0, CResultScales{});
  const std::vector<int> top = plan_pixel(gl, 25.5, 95.5), bottom = plan_pixel(gl, 25.5, -95.5);
  // One flange at ramp entry 255 (red), the other at entry 0 (blue).
  const bool topIsMax = top[0] > top[2];
  const double* hi = dColorIndex[255];
  const double* lo = dColorIndex[0];
  expect_colour(topIsMax ? top : bottom, hi[0], hi[1], hi[2], 2, "flange of the largest stress");
  expect_colour(topIsMax ? bottom : top, lo[0], lo[1], lo[2], 2, "flange of the smallest stress");
  expect_colour(plan_pixel(gl, -70, 120), fBckClrRsView[0], fBckClrRsView[1], fBckClrRsView[2], 2, "result background");

  // A label through the built-in font puts pixels of the text colour on the background.
  COGLStrokeFont font;
  ASSERT_TRUE(font.CreateLists());
  font.Select();
  glColor4fv(glcTextClr);
  GLDrawLabel(-70.0, -120.0, 0.0, "8888", 4);
  glFinish();
  int lit = 0;
  for (int x = 5; x < 30; ++x)
    for (int y = 5; y < 13; ++y) {
      const auto px = gl.Pixel(x, y);
      lit += std::abs(px[0] - (int)std::lround(glcTextClr[0] * 255)) <= 2 &&
             std::abs(px[1] - (int)std::lround(glcTextClr[1] * 255)) <= 2;
    }
  EXPECT_GT(lit, 20);
  font.DeleteLists();
}

}  // namespace

// A meshed and calculated massive IPE drawn off-screen with Mesa (EGL, no display) and read
// back pixel by pixel: the background, the section faces in the material colour, and the ends
// of the colour ramp at the outer fibres of the flanges, where the bending stress is extreme.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "../calc_fixture.h"
#include "huetable/huetable.h"
#include "sceneview/offscreen.h"
#include "tarvel/plan_picture.h"

namespace {

using tarvel_test::begin_plan_picture;
using tarvel_test::expect_colour;
using tarvel_test::plan_pixel;

// A 1 mm per pixel picture of the section plane, centred on the origin.
constexpr int kWidth = 150, kHeight = 250;

class MassPicture : public CalcTest {
 protected:
  void SetUp() override {
    CalcTest::SetUp();
    HueResetStatics();
  }
  void TearDown() override {
    HueResetStatics();
    CalcTest::TearDown();
  }
};

TEST_F(MassPicture, BackgroundSectionColourAndRampEndsAtTheOuterFibres) {
  COGLOffscreenContext gl(kWidth, kHeight);
  if (!gl.Valid()) GTEST_SKIP() << "no off-screen OpenGL: " << gl.Why();
  steel->SetColor(0.8, 0.4, 0.2);
  comp->AddTail(CTvlMSect::CreateIPE(200.0, 100.0, 5.6, 8.5, 12.0, steel, 8));
  ASSERT_TRUE(Run()) << Errors().GetString();

  // The section's faces (tessellated outline) in the material colour.
  begin_plan_picture(gl, fBckClrRsView);
  comp->ExtrudeDrawGL(true, false, 0.0, -10.0, nullptr);
  expect_colour(plan_pixel(gl, -70, -120), fBckClrRsView[0], fBckClrRsView[1], fBckClrRsView[2], 2, "background");
  expect_colour(plan_pixel(gl, 30.5, 95.5), 0.8, 0.4, 0.2, 2, "top flange");
  expect_colour(plan_pixel(gl, 0.5, 0.5), 0.8, 0.4, 0.2, 2, "web");
  expect_colour(plan_pixel(gl, 30.5, 0.5), fBckClrRsView[0], fBckClrRsView[1], fBckClrRsView[2], 2, "beside the web");

  // Bending about y: the stress is linear in z', extreme at the outer fibres z' = +-100.
  comp->SetForce(1, 1.0e6);
  int shownKind = kMassSigmaMy;
  begin_plan_picture(gl, fBckClrRsView);
  comp->DrawResGL(shownKind, 0x2, CResultScales{});
  const std::vector<int> top = plan_pixel(gl, 30.5, 99.5), bottom = plan_pixel(gl, 30.5, -99.5);
  const bool topIsMax = top[0] > top[2];
  const double* hi = dColorIndex[254];  // 0.5 mm inside the fibre: index 254 of the range
  const double* lo = dColorIndex[1];
  expect_colour(topIsMax ? top : bottom, hi[0], hi[1], hi[2], 6, "outer fibre of the largest stress");
  expect_colour(topIsMax ? bottom : top, lo[0], lo[1], lo[2], 6, "outer fibre of the smallest stress");
  // The neutral axis in the middle of the ramp.
  const double* mid = dColorIndex[128];
  expect_colour(plan_pixel(gl, 0.5, 0.5), mid[0], mid[1], mid[2], 8, "web at the neutral axis");
  expect_colour(plan_pixel(gl, -70, 120), fBckClrRsView[0], fBckClrRsView[1], fBckClrRsView[2], 2, "result background");
}

}  // namespace

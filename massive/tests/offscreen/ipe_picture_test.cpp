// A meshed and calculated massive IPE drawn off-screen with Mesa (EGL, no display) and read
// back pixel by pixel: the background, the section faces in the material colour, and the ends
// of the colour ramp at the outer fibres of the flanges, where the bending stress is extreme.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "../calc_fixture.h"
#include "eglcontext.h"
#include "huetable/huetable.h"

namespace {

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
  static void BeginPicture() {
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kWidth / 2.0, kWidth / 2.0, -kHeight / 2.0, kHeight / 2.0, -1.0e4, 1.0e4);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glClearColor(fBckClrRsView[0], fBckClrRsView[1], fBckClrRsView[2], fBckClrRsView[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  static std::vector<int> At(const EglOffscreen& gl, double y, double z) {
    glFinish();
    return gl.Pixel((int)std::floor(kWidth / 2.0 + y), (int)std::floor(kHeight / 2.0 + z));
  }
  static void ExpectColour(const std::vector<int>& px, double r, double g, double b, int tolerance, const char* what) {
    EXPECT_LE(std::abs(px[0] - (int)std::lround(r * 255)), tolerance) << what;
    EXPECT_LE(std::abs(px[1] - (int)std::lround(g * 255)), tolerance) << what;
    EXPECT_LE(std::abs(px[2] - (int)std::lround(b * 255)), tolerance) << what;
  }
};

TEST_F(MassPicture, BackgroundSectionColourAndRampEndsAtTheOuterFibres) {
  EglOffscreen gl(kWidth, kHeight);
  if (!gl.Valid()) GTEST_SKIP() << "no off-screen OpenGL: " << gl.Why();
  steel->SetColor(0.8, 0.4, 0.2);
  comp->AddTail(CTvlMSect::CreateIPE(200.0, 100.0, 5.6, 8.5, 12.0, steel, 8));
  ASSERT_TRUE(Run()) << Errors().GetString();

  // The section's faces (tessellated outline) in the material colour.
  BeginPicture();
  comp->ExtrudeDrawGL(true, false, 0.0, -10.0, nullptr);
  ExpectColour(At(gl, -70, -120), fBckClrRsView[0], fBckClrRsView[1], fBckClrRsView[2], 2, "background");
  ExpectColour(At(gl, 30.5, 95.5), 0.8, 0.4, 0.2, 2, "top flange");
  ExpectColour(At(gl, 0.5, 0.5), 0.8, 0.4, 0.2, 2, "web");
  ExpectColour(At(gl, 30.5, 0.5), fBckClrRsView[0], fBckClrRsView[1], fBckClrRsView[2], 2, "beside the web");

  // Bending about y: the stress is linear in z', extreme at the outer fibres z' = +-100.
  comp->SetForce(1, 1.0e6);
  comp->SetActVal(kMassSigmaMy);
  BeginPicture();
  comp->DrawResGL(0x2);
  const std::vector<int> top = At(gl, 30.5, 99.5), bottom = At(gl, 30.5, -99.5);
  const bool topIsMax = top[0] > top[2];
  const double* hi = dColorIndex[254];  // 0.5 mm inside the fibre: index 254 of the range
  const double* lo = dColorIndex[1];
  ExpectColour(topIsMax ? top : bottom, hi[0], hi[1], hi[2], 6, "outer fibre of the largest stress");
  ExpectColour(topIsMax ? bottom : top, lo[0], lo[1], lo[2], 6, "outer fibre of the smallest stress");
  // The neutral axis in the middle of the ramp.
  const double* mid = dColorIndex[128];
  ExpectColour(At(gl, 0.5, 0.5), mid[0], mid[1], mid[2], 8, "web at the neutral axis");
  ExpectColour(At(gl, -70, 120), fBckClrRsView[0], fBckClrRsView[1], fBckClrRsView[2], 2, "result background");
}

}  // namespace

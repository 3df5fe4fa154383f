// The colour ramp, its index rule and the save/restore of the drawing globals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "huetable/huetable.h"

namespace {

TEST(HueRampIndex, SymmetricRangeRule) {
  struct Case {
    double v, r;
    int index;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {100.0, 100.0, 255},                    // the top of the range
      {-100.0, 100.0, 0},                     // floor(0.5) = 0
      {0.0, 100.0, 128},                      // floor(128.0)
      {50.0, 100.0, 191},                     // floor(191.75)
      {200.0, 100.0, 127},                    // outside the range: the middle, not clipped
      {-200.0, 100.0, 127}, {5.0, 0.0, 127},  // a range of zero
      {5.0, nan, 127},      {nan, 100.0, 127},
  };
  for (const Case& c : cases) EXPECT_EQ(HueRampIndex(c.v, c.r), c.index) << c.v << " in +-" << c.r;
}

TEST(HueRampIndex, BetweenBoundsRule) {
  EXPECT_EQ(HueRampIndexBetween(0.0, 0.0, 90.0), 0);
  EXPECT_EQ(HueRampIndexBetween(90.0, 0.0, 90.0), 255);
  EXPECT_EQ(HueRampIndexBetween(45.0, 0.0, 90.0), 128);  // floor(128.0)
  EXPECT_EQ(HueRampIndexBetween(100.0, 0.0, 90.0), 127);
  EXPECT_EQ(HueRampIndexBetween(3.0, 3.0, 3.0), 127);  // an empty range
}

TEST(HueTable, DefaultRampRunsBlueGreenRed) {
  HueResetStatics();
  EXPECT_DOUBLE_EQ(dColorIndex[0][2], 1.0);
  EXPECT_DOUBLE_EQ(dColorIndex[0][0], 0.0);
  EXPECT_DOUBLE_EQ(dColorIndex[255][0], 1.0);
  EXPECT_DOUBLE_EQ(dColorIndex[255][2], 0.0);
  // The zero entries are green.
  EXPECT_GT(dColorIndex[128][1], 0.95);
  EXPECT_LT(dColorIndex[128][0], 0.05);
  for (int i = 0; i < kHueRampSize; ++i) EXPECT_DOUBLE_EQ(dColorIndex[i][3], 1.0);
  // Contrast colour and background differ clearly (readable lines).
  double diff = 0.0;
  for (int k = 0; k < 3; ++k) diff += std::fabs(glcInvBckGrnd[k] - fBckClrRsView[k]);
  EXPECT_GT(diff, 1.5);
  EXPECT_EQ(uiFringeNum, 5u);
  EXPECT_LT(THIN_EDGE, MEDIUM_EDGE);
  EXPECT_LT(SMALL_POINT, MEDIUM_S_POINT);
  EXPECT_LT(MEDIUM_S_POINT, MEDIUM_L_POINT);
  EXPECT_LT(MEDIUM_L_POINT, LARGE_POINT);
}

TEST(HueTable, GuardRestoresEveryGlobal) {
  HueResetStatics();
  {
    HueTableGuard guard;
    uiFringeNum = 9;
    THIN_EDGE = 7.0;
    dColorIndex[10][1] = -3.0;
    glcTextClr[0] = 0.0f;
    bOffsetPolygon = false;
  }
  const HueTableStatics now = HueSaveStatics();
  const HueTableStatics def = HueDefaultStatics();
  EXPECT_EQ(now.fringeNum, def.fringeNum);
  EXPECT_EQ(now.thinEdge, def.thinEdge);
  EXPECT_EQ(now.ramp[10][1], def.ramp[10][1]);
  EXPECT_EQ(now.textClr[0], def.textClr[0]);
  EXPECT_EQ(now.offsetPolygon, def.offsetPolygon);
}

}  // namespace

#pragma once
// Fixtures of the drawing tests: the recording OpenGL layer reset around every case, the
// drawing globals back at their defaults, and segments with hand-made unit-stress blocks.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../calc_fixture.h"
#include "dimconv/dimconv.h"
#include "glrecord.h"
#include "huetable/huetable.h"
#include "sceneview/picknames.h"

class DrawTest : public ThinTest {
 protected:
  void SetUp() override {
    ThinTest::SetUp();
    HueResetStatics();
    DimconvResetStatics();
    glrec::Reset();
  }
  void TearDown() override {
    HueResetStatics();
    DimconvResetStatics();
    ThinTest::TearDown();
  }

  // A segment from (0, 0) to (length, 0) of thickness t, with the unit-stress block whose
  // column c takes the values s0, s1, s2 at its start, middle and end (other columns 0), and
  // n stress points.
  CThWSeg* StressedSegment(CalcModel& m, double length, double t, int column, double s0, double s1, double s2, int n) {
    CThWSeg* seg = m.Seg(CalcModel::Node(0, 0), CalcModel::Node(length, 0), t);
    double block[27] = {};
    block[column] = s0;
    block[9 + column] = s1;
    block[18 + column] = s2;
    seg->SetStresses(block);
    seg->SetStressP(n, 0);
    seg->PostCalc();
    return seg;
  }
  // Forces in unit-stress order with one force set.
  static std::vector<double> Force(int index, double value) {
    std::vector<double> f(8, 0.0);
    f[(size_t)index] = value;
    return f;
  }
  static void ExpectRamp(const glrec::Vertex& v, int index) {
    for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(v.rgba[k], dColorIndex[index][k]) << "ramp " << index;
  }
  static void ExpectAt(const glrec::Vertex& v, double x, double y, double z) {
    EXPECT_NEAR(v.x, x, 1e-9);
    EXPECT_NEAR(v.y, y, 1e-9);
    EXPECT_NEAR(v.z, z, 1e-9);
  }
};

// A segment's drawing against the recording OpenGL layer: the wall, the stress diagrams with
// their ramp colours and zero points, the shear-flow arrows, the value labels and the prisms.
#include "draw_fixture.h"
#include "linalg/linalg.h"
#include "sceneview/drawcommand.h"

namespace {

constexpr int kLine = 6913, kFill = 6914;

bool SameColour(const double rgba[4], const float colour[4]) {
  for (int k = 0; k < 4; ++k)
    if ((float)rgba[k] != colour[k]) return false;
  return true;
}

// The value labels as they read: those in the text colour (each stands over its halo).
std::vector<glrec::Label> TextLabels() {
  std::vector<glrec::Label> out;
  for (const glrec::Label& l : glrec::Labels())
    if (SameColour(l.rgba, glcTextClr)) out.push_back(l);
  return out;
}

// The copies of a label in the background colour at its raster position (its halo).
int HaloCopies(const glrec::Label& label) {
  int n = 0;
  for (const glrec::Label& l : glrec::Labels())
    if (SameColour(l.rgba, fBckClrRsView) && l.text == label.text && l.x == label.x && l.y == label.y && l.z == label.z)
      ++n;
  return n;
}

TEST_F(DrawTest, WallOutlineCornersAndCentreLine) {
  CalcModel m;
  CThWSeg* seg = m.Seg(CalcModel::Node(0, 0), CalcModel::Node(100, 0), 10.0);
  m.steel->SetColor(0.25, 0.5, 0.75);
  glBegin(GL_QUADS);
  seg->GLLine(true, nullptr);
  glEnd();
  // Left face at the start, right face at the start, right at the end, left at the end.
  const auto& v = glrec::Vertices();
  ASSERT_EQ(v.size(), 4u);
  ExpectAt(v[0], 0, 5, 0);
  ExpectAt(v[1], 0, -5, 0);
  ExpectAt(v[2], 100, -5, 0);
  ExpectAt(v[3], 100, 5, 0);
  EXPECT_DOUBLE_EQ(v[0].rgba[0], 0.25);
  EXPECT_DOUBLE_EQ(v[0].rgba[2], 0.75);
  glrec::Reset();
  seg->GLLine(false, nullptr);
  ASSERT_EQ(glrec::Vertices().size(), 2u);
  ExpectAt(glrec::Vertices()[1], 100, 0, 0);
  // Only the start node draws the segment.
  glrec::Reset();
  seg->GLLine(true, seg->GetNode2());
  seg->DrawGL(true, seg->GetNode2());
  EXPECT_TRUE(glrec::Vertices().empty());
}

TEST_F(DrawTest, ColourBandTakesTheRampIndexOfEachPoint) {
  CalcModel m;
  // Sigma due to M_y, linear from -1 to 1 per unit moment; with M_y = 100: -100, 0, 100.
  CThWSeg* seg = StressedSegment(m, 100, 10, 1, -1, 0, 1, 3);
  const auto f = Force(1, 100);
  glBegin(GL_QUADS);
  seg->GLDraw3D(kStressSigmaMy, f.data(), 0x80, kFill, 1.0f, 100.0, -100.0);
  glEnd();
  const auto& v = glrec::Vertices();
  ASSERT_EQ(v.size(), 8u);
  // Interval 0: left 0, right 0, right 1, left 1 at z = 0.
  ExpectAt(v[0], 0, 5, 0);
  ExpectAt(v[1], 0, -5, 0);
  ExpectAt(v[2], 50, -5, 0);
  ExpectAt(v[3], 50, 5, 0);
  const int expected[8] = {0, 0, 128, 128, 128, 128, 255, 255};
  for (int i = 0; i < 8; ++i) ExpectRamp(v[(size_t)i], expected[i]);
  EXPECT_DOUBLE_EQ(v[0].normal[2], 1.0);
}

TEST_F(DrawTest, RampRangeOfZeroAndValuesOutsideTheRangeUseTheMiddle) {
  CalcModel m;
  CThWSeg* seg = StressedSegment(m, 100, 10, 1, -1, 0, 1, 3);
  const auto f = Force(1, 100);
  seg->GLDraw3D(kStressSigmaMy, f.data(), 0x80, kFill, 1.0f, 0.0, 0.0);
  for (const auto& v : glrec::Vertices()) ExpectRamp(v, 127);
  glrec::Reset();
  // A range of half the values: both ends lie outside it.
  seg->GLDraw3D(kStressSigmaMy, f.data(), 0x80, kFill, 1.0f, 50.0, -50.0);
  const auto& v = glrec::Vertices();
  ExpectRamp(v[0], 127);
  ExpectRamp(v[7], 127);
  ExpectRamp(v[2], 128);
}

TEST_F(DrawTest, FlatDiagramInsertsTheZeroPointFourTimes) {
  CalcModel m;
  // Four points: -100, -33.3, 33.3, 100; the sign changes halfway along.
  CThWSeg* seg = StressedSegment(m, 90, 10, 1, -1, 0, 1, 4);
  const auto f = Force(1, 100);
  seg->GLDraw3D(kStressSigmaMy, f.data(), 0x82, kFill, 0.5f, 100.0, -100.0);
  const auto& v = glrec::Vertices();
  ASSERT_EQ(v.size(), 16u);  // 4 + 8 + 4
  // Interval 0: C_0, D_0 = C_0 + v n (scaled), D_1, C_1; n = (0, 1).
  ExpectAt(v[0], 0, 0, 0);
  ExpectAt(v[1], 0, -50, 0);
  ExpectAt(v[2], 30, -50.0 / 3, 0);
  ExpectAt(v[3], 30, 0, 0);
  // Interval 1: C_1, D_1, Z four times at x = 45 in the zero colour, D_2, C_2.
  for (int k = 6; k < 10; ++k) {
    ExpectAt(v[(size_t)k], 45, 0, 0);
    ExpectRamp(v[(size_t)k], 128);
  }
  ExpectAt(v[10], 60, 50.0 / 3, 0);
  EXPECT_EQ(glrec::Count("glVertex2d"), 16);
}

TEST_F(DrawTest, ExactZeroNeverStartsAZeroPoint) {
  CalcModel m;
  // 100, 0, -100: the value 0.0 at point 1 starts no zero point in interval 1.
  CThWSeg* seg = StressedSegment(m, 100, 10, 1, 1, 0, -1, 3);
  const auto f = Force(1, 100);
  seg->GLDraw3D(kStressSigmaMy, f.data(), 0x82, kFill, 1.0f, 100.0, -100.0);
  EXPECT_EQ(glrec::Vertices().size(), 8u);
}

TEST_F(DrawTest, StandingDiagramInLineModeIsOneColour) {
  CalcModel m;
  CThWSeg* seg = StressedSegment(m, 100, 10, 1, -1, 0, 1, 3);
  const auto f = Force(1, 100);
  seg->GLDraw3D(kStressSigmaMy, f.data(), 0x02, kLine, 1.0f, 100.0, -100.0);
  const auto& v = glrec::Vertices();
  // -100 falling to exactly 0.0 ends interval 0 in a zero point (at point 1): 4 + 4 + 4.
  ASSERT_EQ(v.size(), 12u);
  for (int k = 2; k < 6; ++k) ExpectAt(v[(size_t)k], 50, 0, 0);
  ExpectAt(v[0], 0, 0, 0);
  ExpectAt(v[1], 0, 0, -100);
  ExpectAt(v[6], 50, 0, 0);
  // The normal is horizontal, to the left of the segment.
  EXPECT_NEAR(v[0].normal[0], 0.0, 1e-12);
  EXPECT_NEAR(v[0].normal[1], 1.0, 1e-12);
  EXPECT_NEAR(v[0].normal[2], 0.0, 1e-12);
  for (const auto& x : v) EXPECT_FLOAT_EQ((float)x.rgba[0], glcInvBckGrnd[0]);
  EXPECT_EQ(glrec::Count("glColor4dv"), 0);
  EXPECT_EQ(glrec::Count("glColor4fv"), 1);
}

TEST_F(DrawTest, OpenWallStVenantShearGetsItsMirrorImage) {
  CalcModel m;
  // Open-wall shear: station 0 differs from station 1 in column 6.
  CThWSeg* seg = StressedSegment(m, 100, 10, 6, 2, 0, 0, 3);
  const auto f = Force(6, 10);
  seg->GLDraw3D(kStressTauTstv, f.data(), 0x02, kFill, 1.0f, 20.0, -20.0);
  const auto& v = glrec::Vertices();
  ASSERT_EQ(v.size(), 16u);
  ExpectAt(v[1], 0, 0, 20);
  ExpectAt(v[9], 0, 0, -20);
  ExpectRamp(v[1], 255);
  ExpectRamp(v[9], 0);  // 255 minus the point's index
}

TEST_F(DrawTest, ShearArrowsFollowTheFlow) {
  CalcModel m;
  struct Case {
    const char* what;
    double s0, s1, s2;
    int triangles;
    double tipX;  // x of the first triangle's tip
  };
  const double L = 100, size = 10;
  const Case cases[] = {
      {"constant positive: one arrow at L/2 towards the end", 1, 1, 1, 1, 55},
      {"constant negative: towards the start", -1, -1, -1, 1, 45},
      {"sign change at L/2, negative to positive: two arrows apart", -1, 0, 1, 2, 50 - 1.1 * 10},
      {"sign change at L/2, positive to negative: two arrows to the zero", 1, 0, -1, 2, 50},
      {"zero at 0.9 L: no split, one arrow at L/2", -0.9, -0.4, 0.1, 1, 45},
  };
  for (const Case& c : cases) {
    CalcModel mm;
    glrec::Reset();
    CThWSeg* seg = StressedSegment(mm, L, 5, 5, c.s0, c.s1, c.s2, 3);
    const auto f = Force(5, 1);
    glBegin(GL_TRIANGLES);
    seg->GLDrawShearArrows(kStressTauVz, size, f.data());
    glEnd();
    const auto& v = glrec::Vertices();
    ASSERT_EQ((int)v.size(), 3 * c.triangles) << c.what;
    // Simple arrows: base + size n, tip, base - size n; root arrows: tip first.
    const auto& tip = c.triangles == 1 ? v[1] : v[0];
    EXPECT_NEAR(tip.x, c.tipX, 1e-9) << c.what;
    EXPECT_NEAR(tip.y, 0.0, 1e-9) << c.what;
  }
  (void)m;
}

TEST_F(DrawTest, ArrowSizeIsCappedByTheSegmentLength) {
  CalcModel m;
  CThWSeg* seg = StressedSegment(m, 10, 1, 5, 1, 1, 1, 3);
  const auto f = Force(5, 1);
  seg->GLDrawShearArrows(kStressTauVz, 100.0, f.data());
  const auto& v = glrec::Vertices();
  ASSERT_EQ(v.size(), 3u);
  EXPECT_NEAR(v[0].y - v[2].y, 2 * 7.0, 1e-9);  // half-width 0.7 L
  // Other kinds draw no arrows.
  glrec::Reset();
  seg->GLDrawShearArrows(kStressSigmaN, 1.0, f.data());
  EXPECT_TRUE(glrec::Vertices().empty());
}

TEST_F(DrawTest, LabelsStandAtTheDiagramTipsInDisplayUnits) {
  CalcModel m;
  iConv[kUnitSystemSI][kSlotStress][kConvUnit] = 1;  // kN/cm^2: a tenth of N/mm^2
  CThWSeg* seg = StressedSegment(m, 100, 10, 1, -1, 0, 1, 3);
  const auto f = Force(1, 100);
  seg->WriteStressGL(kStressSigmaMy, 0x02, 0.5f, f.data());
  const auto& labels = TextLabels();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].text, "-1.00e+001");
  EXPECT_EQ(labels[1].text, " 1.00e+001");
  EXPECT_DOUBLE_EQ(labels[0].z, -50.0);
  EXPECT_DOUBLE_EQ(labels[1].x, 100.0);
  EXPECT_DOUBLE_EQ(labels[1].z, 50.0);
  EXPECT_FLOAT_EQ((float)labels[0].rgba[0], glcTextClr[0]);
  // Each over its halo in the background colour, one copy to each side, drawn before it: the
  // sign stays readable over the diagram.
  for (const auto& l : labels) EXPECT_EQ(HaloCopies(l), 4) << l.text;
  ASSERT_FALSE(glrec::Labels().empty());
  EXPECT_TRUE(SameColour(glrec::Labels().back().rgba, glcTextClr));
  // Leader lines from the nodes to the labels.
  const auto& v = glrec::Vertices();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].primitive, (unsigned)GL_LINES);
  ExpectAt(v[1], 0, 0, -50);
  // Flat: at the tip in the section plane; without a diagram at the nodes.
  glrec::Reset();
  seg->WriteStressGL(kStressSigmaMy, 0x82, 0.5f, f.data());
  EXPECT_DOUBLE_EQ(TextLabels()[0].y, -50.0);
  EXPECT_DOUBLE_EQ(TextLabels()[0].z, 0.0);
  glrec::Reset();
  seg->WriteStressGL(kStressSigmaMy, 0, 0.5f, f.data());
  EXPECT_DOUBLE_EQ(TextLabels()[1].x, 100.0);
  EXPECT_DOUBLE_EQ(TextLabels()[1].z, 0.0);
}

TEST_F(DrawTest, InteriorExtremeGetsAThirdLabelAndOpenShearThePlusMinusSign) {
  CalcModel m;
  // A parabola 0 -> 1 -> 0: its extreme 1 at L/2.
  CThWSeg* seg = StressedSegment(m, 100, 10, 5, 0, 1, 0, 5);
  const auto f = Force(5, 10);
  seg->WriteStressGL(kStressTauVz, 0x02, 1.0f, f.data());
  const auto& labels = TextLabels();
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[2].text, " 1.00e+001");
  EXPECT_NEAR(labels[2].x, 50.0, 1e-9);
  EXPECT_NEAR(labels[2].z, 10.0, 1e-9);
  // The omega labels use the area unit (m^2 here).
  iConv[kUnitSystemSI][kSlotOmega][kConvUnit] = 1;
  CalcModel m2;
  CThWSeg* omega = StressedSegment(m2, 100, 10, 8, 1e6, 0, -1e6, 3);
  glrec::Reset();
  omega->WriteStressGL(kStressOmega, 0, 1.0f, f.data());
  ASSERT_EQ(TextLabels().size(), 2u);
  EXPECT_EQ(TextLabels()[0].text, " 1.00e+000");
  // Open-wall St. Venant shear acts both ways across the wall.
  CalcModel m3;
  CThWSeg* open = StressedSegment(m3, 100, 10, 6, 2, 0, 0, 3);
  const auto t = Force(6, 1);
  glrec::Reset();
  open->WriteStressGL(kStressTauTstv, 0x02, 1.0f, t.data());
  ASSERT_FALSE(TextLabels().empty());
  EXPECT_EQ(TextLabels()[0].text, "\xB1 2.00e+000");
}

// The warping ordinates of a web on the symmetry axis of an I-section with omega up to 1e4 mm^2
// are 0: their rounding noise (4.55e-13 and -3.18e-12 mm^2) beside the section's largest is
// written as 0; ordinates above 1e-12 of the largest, or written without a largest, show.
TEST_F(DrawTest, LabelsOfRoundingNoiseReadZero) {
  const auto f = Force(1, 100);
  struct Row {
    double start, end, zeroScale;
    const char *first, *second;
  } rows[] = {
      {4.55e-13, -3.18e-12, 1e4, " 0.00e+000", " 0.00e+000"},
      {2e-6, -1e-6, 1e4, " 2.00e-006", "-1.00e-006"},
      {4.55e-13, -3.18e-12, 0.0, " 4.55e-013", "-3.18e-012"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.start);
    CalcModel m;
    CThWSeg* omega = StressedSegment(m, 100, 10, 8, r.start, 0.0, r.end, 3);
    glrec::Reset();
    omega->WriteStressGL(kStressOmega, 0, 1.0f, f.data(), r.zeroScale);
    ASSERT_EQ(TextLabels().size(), 2u);
    EXPECT_EQ(TextLabels()[0].text, r.first);
    EXPECT_EQ(TextLabels()[1].text, r.second);
  }
}

TEST_F(DrawTest, SegmentWithoutStressesOrSubEdgesDrawsNothing) {
  CalcModel m;
  CThWSeg* seg = m.Seg(CalcModel::Node(0, 0), CalcModel::Node(100, 0), 10.0);
  const auto f = Force(1, 100);
  seg->GLDraw3D(kStressSigmaMy, f.data(), 0x80, kFill, 1.0f, 1.0, -1.0);
  seg->GLDrawShearArrows(kStressTauVz, 1.0, f.data());
  seg->WriteStressGL(kStressTauVz, 0x02, 1.0f, f.data());
  EXPECT_TRUE(glrec::Calls().empty());
}

TEST_F(DrawTest, DividedSegmentDrawsItsSubEdges) {
  CalcModel m;
  CThWSeg* seg = m.Seg(CalcModel::Node(0, 0), CalcModel::Node(100, 0), 10.0);
  // Two elements through a sub-node at the middle, each with its own block.
  seg->AddSubNode(new CSNode(50, 0, 0, nullptr, 0));
  seg->SubDivide();
  ASSERT_EQ(seg->GetSubEdgeCount(), 2);
  double block[27] = {};
  int k = 0;
  for (POSITION pos = seg->GetSubEdges()->GetHeadPosition(); pos; ++k) {
    auto* sub = static_cast<CThWSeg*>(seg->GetSubEdges()->GetNext(pos));
    block[1] = k ? 0.0 : -1.0;
    block[9 + 1] = k ? 0.5 : -0.5;
    block[18 + 1] = k ? 1.0 : 0.0;
    sub->SetStresses(block);
    sub->SetStressP(3, 0);
  }
  seg->PostCalc();
  const auto f = Force(1, 100);
  seg->GLDraw3D(kStressSigmaMy, f.data(), 0x80, kFill, 1.0f, 100.0, -100.0);
  const auto& v = glrec::Vertices();
  ASSERT_EQ(v.size(), 16u);
  ExpectRamp(v[0], 0);
  ExpectAt(v[8], 50, 5, 0);
  ExpectRamp(v[15], 255);
  glrec::Reset();
  seg->WriteStressGL(kStressSigmaMy, 0, 1.0f, f.data());
  EXPECT_EQ(TextLabels().size(), 4u);  // two per element
}

TEST_F(DrawTest, PrismBetweenHeightsHasSixFacesAndLeavesVoidOut) {
  CalcModel m;
  CThWSeg* seg = m.Seg(CalcModel::Node(0, 0), CalcModel::Node(100, 0), 10.0);
  glBegin(GL_QUADS);
  seg->GLExtrudeDraw(false, false, 0.0, -500.0);
  glEnd();
  const auto& v = glrec::Vertices();
  ASSERT_EQ(v.size(), 24u);
  ExpectAt(v[4], 0, 5, -500);
  // The wall faces share a normal across the wall.
  EXPECT_NEAR(std::fabs(v[8].normal[1]), 1.0, 1e-12);
  EXPECT_NEAR(std::fabs(v[16].normal[0]), 1.0, 1e-12);
  CThWSeg* hole = m.Seg(CalcModel::Node(0, 50), CalcModel::Node(100, 50), 10.0, m.voidMat.get());
  glrec::Reset();
  hole->GLExtrudeDraw(false, false, 0.0, -500.0);
  COGLDrawCommand cmd;
  CVector p1(0, 0, 0), p2(0, 0, -500);
  CMatrix R(3, 3);
  hole->GLExtrudeDraw(cmd, p1, p2, R, R, true, true);
  EXPECT_TRUE(glrec::Calls().empty());
}

TEST_F(DrawTest, PrismBetweenPlacementsUsesTheFrames) {
  CalcModel m;
  CThWSeg* seg = m.Seg(CalcModel::Node(0, 0), CalcModel::Node(100, 0), 10.0);
  // The member along -z: row 0 its direction, rows 1 and 2 the section's y' and z'.
  CMatrix R(3, 3);
  R(0, 2) = -1.0;
  R(1, 0) = 1.0;
  R(2, 1) = 1.0;
  CVector p1(0, 0, 0), p2(0, 0, -500);
  COGLDrawCommand cmd(kFill, kDrawCmdMaterialColor);
  seg->GLExtrudeDraw(cmd, p1, p2, R, R, true, true);
  cmd.EndIf();
  EXPECT_TRUE(glrec::Balanced());
  const auto& v = glrec::Vertices();
  ASSERT_EQ(v.size(), 24u);  // two caps and four long faces
  ExpectAt(v[0], 0, 5, 0);
  ExpectAt(v[4], 0, 5, -500);
  EXPECT_DOUBLE_EQ(v[0].normal[2], 1.0);   // the start cap faces away from the member
  EXPECT_DOUBLE_EQ(v[4].normal[2], -1.0);  // the end cap along it
  for (const auto& x : v) EXPECT_EQ(x.primitive, (unsigned)GL_QUADS);
}

}  // namespace

namespace {

TEST_F(DrawTest, SegmentOfNoLengthDrawsFiniteLabelsAndNoArrows) {
  CalcModel m;
  // Both nodes at one place: no direction, no interior position to divide by.
  CThWSeg* seg = StressedSegment(m, 0.0, 10, 5, 0, 1, 0, 5);
  const auto f = Force(5, 10);
  seg->WriteStressGL(kStressTauVz, 0x82, 1.0f, f.data());
  for (const auto& l : glrec::Labels()) {
    EXPECT_TRUE(std::isfinite(l.x) && std::isfinite(l.y) && std::isfinite(l.z)) << l.text;
    EXPECT_EQ(l.text.find("nan"), std::string::npos);
  }
  for (const auto& v : glrec::Vertices()) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  glrec::Reset();
  seg->GLDrawShearArrows(kStressTauVz, 5.0, f.data());
  EXPECT_TRUE(glrec::Vertices().empty());
  glrec::Reset();
  seg->GLDraw3D(kStressTauVz, f.data(), 0x02, kFill, 1.0f, 10.0, -10.0);
  for (const auto& v : glrec::Vertices()) {
    EXPECT_TRUE(std::isfinite(v.normal[0]) && std::isfinite(v.normal[1]) && std::isfinite(v.normal[2]));
  }
}

}  // namespace

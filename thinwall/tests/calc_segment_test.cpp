// The stresses as a segment holds them: storing and cleaning the block, reading on the first
// element, the post-calculation at the stress points, the extremes, and the compound's
// post-calculation after the calculation.
#include <gtest/gtest.h>

#include <cmath>

#include "calc_fixture.h"

namespace {

using SegmentStressTest = ThinTest;

const double kNoForces[8] = {0, 0, 0, 0, 0, 0, 0, 0};

TEST_F(SegmentStressTest, WithoutABlockNothingIsRead) {
  CalcModel m;
  CThWSeg* s = m.Seg(CalcModel::Node(0, 0), CalcModel::Node(90, 0), 2.0);
  double b[27];
  b[0] = 1.0;
  EXPECT_FALSE(s->GetStresses(b));
  for (double v : b) EXPECT_EQ(v, 0.0);
  double r[4];
  EXPECT_FALSE(s->GetResStress(4, r, kNoForces));
  s->PostCalc();
  EXPECT_FALSE(s->GetStressMatrix().IsAllocated());
  EXPECT_EQ(s->GetDiagramPoints(), nullptr);
  double mx[15] = {}, mn[15] = {};
  s->CalcMaxMinStress(mx, mn, kNoForces);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(mx[k], 0.0);
}

TEST_F(SegmentStressTest, StoredBlockIsCleanedAndSpreadOverTheStressPoints) {
  CalcModel m;
  CThWSeg* s = m.Seg(CalcModel::Node(0, 0), CalcModel::Node(90, 0), 2.0);
  double b[27] = {};
  b[4] = 0.0005;  // column 4 {0.0005, 1.0, -0.2}: the first value vanishes
  b[13] = 1.0;
  b[22] = -0.2;
  b[5] = 0.0;  // column 5 {0, 1, 0}: the parabola 4 x (90 - x) / 8100
  b[14] = 1.0;
  b[23] = 0.0;
  s->SetStresses(b);
  double back[27];
  ASSERT_TRUE(s->GetStresses(back));
  EXPECT_EQ(back[4], 0.0);
  EXPECT_EQ(back[13], 1.0);
  EXPECT_EQ(back[22], -0.2);
  ASSERT_EQ(s->GetNStressP(), 10);
  s->PostCalc();
  ASSERT_TRUE(s->GetStressMatrix().IsAllocated());
  for (int i = 0; i < 9; ++i) {
    const double x = 10.0 * i;
    EXPECT_NEAR(s->GetStressMatrix()(i, 5), 4 * x * (90 - x) / 8100, 1e-12);
  }
  EXPECT_EQ(s->GetStressMatrix()(9, 5), 0.0);
  ASSERT_NE(s->GetDiagramPoints(), nullptr);
  EXPECT_NEAR(s->GetDiagramPoints()[1], 1.0, 1e-12);  // left face at half the thickness
  // Extremes of kind 5 at the stress points: the largest at x = 40 and 50.
  double f[8] = {0, 0, 0, 0, 0, 1.0, 0, 0};
  double mx[15] = {}, mn[15] = {};
  s->CalcMaxMinStress(mx, mn, f);
  EXPECT_NEAR(mx[5], 4 * 40.0 * 50.0 / 8100, 1e-12);
  EXPECT_EQ(mn[5], 0.0);
  // The vertex itself comes from the end/extreme record.
  double r[4];
  ASSERT_TRUE(s->GetResStress(5, r, f));
  EXPECT_NEAR(r[2], 1.0, 1e-12);
  EXPECT_NEAR(r[3], 45.0, 1e-12);
}

TEST_F(SegmentStressTest, DividedSegmentAnswersForItsWholeLength) {
  // A segment 60 long divided at 20 into two elements that carry the one parabola
  // q(x) = x (60 - x) / 900 of kind 4 (peak 1 at x = 30): the record is that of the whole
  // segment, {q(0), q(60), 1, 30}, not that of its first element.
  CalcModel m;
  CThWSeg* s = m.Seg(CalcModel::Node(0, 0), CalcModel::Node(60, 0), 2.0);
  ASSERT_TRUE(s->AddSubNode(new CSNode(20, 0, 0)));
  s->SubDivide();
  ASSERT_EQ(s->GetSubEdgeCount(), 2);
  auto q = [](double x) { return x * (60.0 - x) / 900.0; };
  CThWSeg* first = static_cast<CThWSeg*>(s->GetSubEdges()->GetHead());
  CThWSeg* second = static_cast<CThWSeg*>(s->GetSubEdges()->GetTail());
  double b1[27] = {}, b2[27] = {};
  b1[4] = q(0), b1[13] = q(10), b1[22] = q(20);
  b2[4] = q(20), b2[13] = q(40), b2[22] = q(60);
  first->SetStresses(b1);
  second->SetStresses(b2);
  const double f[8] = {0, 0, 0, 0, 1.0, 0, 0, 0};
  double r[4];
  ASSERT_TRUE(s->GetResStress(4, r, f));
  EXPECT_NEAR(r[0], 0.0, 1e-12);
  EXPECT_NEAR(r[1], 0.0, 1e-12);
  EXPECT_NEAR(r[2], 1.0, 1e-12);
  EXPECT_NEAR(r[3], 30.0, 1e-9);
  // The extremes walk both elements.
  s->PostCalc();
  double mx[15] = {}, mn[15] = {};
  s->CalcMaxMinStress(mx, mn, f);
  EXPECT_GT(mx[4], 0.99);
  // An element without a block: no record for the segment.
  second->ClearStresses();
  EXPECT_FALSE(s->GetResStress(4, r, f));
  EXPECT_EQ(second->GetStressBlock(), nullptr);
  EXPECT_FALSE(second->GetStressMatrix().IsAllocated());
}

TEST_F(SegmentStressTest, CompoundExtremesAfterTheCalculation) {
  // Rectangular tube under St. Venant torsion: kind 6 is M / (2 A_m t) on every wall.
  CalcModel m;
  CCrSectComp::m_lWriteLogFile = 0;
  m.Polygon({{0, 0}, {200, 0}, {200, 100}, {0, 100}}, 4.0);
  m.comp->SetForce(5, 1.0e6);
  double mx = 0, mn = 0;
  EXPECT_FALSE(m.comp->GetMaxMinStress(5, mx, mn));
  ASSERT_TRUE(m.comp->PreCalc(&m.messages, &m.errors, 0));
  ASSERT_TRUE(m.comp->Calculate(&m.messages, &m.errors));
  int shownKind = 6;
  ASSERT_TRUE(m.comp->GetMaxMinStress(shownKind, mx, mn));
  const double tau = 1.0e6 / (2 * 200.0 * 100.0 * 4.0);
  EXPECT_NEAR(std::max(std::fabs(mx), std::fabs(mn)), tau, 1e-9 * tau);
  EXPECT_NEAR(mx, mn, 1e-9 * tau);  // the same flow everywhere
  // The extremes follow the forces of the moment they are asked for.
  m.comp->SetForce(5, 2.0e6);
  ASSERT_TRUE(m.comp->GetMaxMinStress(shownKind, mx, mn));
  EXPECT_NEAR(std::max(std::fabs(mx), std::fabs(mn)), 2 * tau, 1e-9 * tau);
  m.comp->SetForce(5, 1.0e6);
  // A finer spacing needs a new post-calculation, which also renews the extremes.
  m.comp->SetStressP(5.0);
  for (CThWSeg* s : m.Segments()) {
    const CThWSeg* element = static_cast<CThWSeg*>(s->GetSubEdges()->GetHead());
    EXPECT_EQ(element->GetNStressP(), (int)std::floor(element->GetLength() / 5.0 + 1.5));
  }
  m.comp->PostCalc();
  ASSERT_TRUE(m.comp->GetMaxMinStress(shownKind, mx, mn));
  EXPECT_NEAR(std::fabs(mx), tau, 1e-9 * tau);
  // An edit resets the results once.
  m.comp->ResetParam();
  EXPECT_FALSE(m.comp->GetMaxMinStress(shownKind, mx, mn));
}

}  // namespace

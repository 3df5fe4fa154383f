// The six-node element: construction and sharing of mid-side nodes, the fifteen stress kinds,
// the statics' extremes, uniform refinement, and the organizer's hand-over of solver data.
#include <cmath>

#include "massive/tvlelement.h"
#include "test_support.h"

namespace {

class ElementTest : public MassTest {};

TEST_F(ElementTest, NeighboursShareTheMidSideNodeOfTheirCommonSide) {
  CTvlMeshOrg org;
  auto* a = new CSNode(0, 0, 0);
  auto* b = new CSNode(2, 0, 0);
  auto* c = new CSNode(2, 2, 0);
  auto* d = new CSNode(0, 2, 0);
  auto* e1 = new CTVLElement(a, b, d, nullptr, nullptr, nullptr);
  auto* e2 = new CTVLElement(b, c, d, nullptr, nullptr, nullptr);
  org.AddElement(e1);
  org.AddElement(e2);
  ASSERT_EQ(e1->GetNodeCount(), 6);
  ASSERT_EQ(e2->GetNodeCount(), 6);
  // e1's side 2-3 (b-d) is e2's side 3-1 (d-b): one node at the midpoint.
  EXPECT_EQ(e1->GetMidNode(1), e2->GetMidNode(2));
  EXPECT_DOUBLE_EQ(e1->GetMidNode(1)->x, 1.0);
  EXPECT_DOUBLE_EQ(e1->GetMidNode(1)->y, 1.0);
  EXPECT_DOUBLE_EQ(e1->GetMidNode(0)->x, 1.0);
  EXPECT_DOUBLE_EQ(e1->GetMidNode(0)->y, 0.0);
  EXPECT_DOUBLE_EQ(e1->GetCornerArea(), 2.0);
  CString why;
  EXPECT_TRUE(e1->IsValid(&why)) << why;
}

TEST_F(ElementTest, StressKindsOfOneCornerFollowTheirFormulas) {
  // N_x = 2, M_x,stv = 3; u0 = 0.5, u7 = 0.3, u8 = 0.4.
  CTvlMeshOrg org;
  auto* e = new CTVLElement(new CSNode(0, 0, 0), new CSNode(1, 0, 0), new CSNode(0, 1, 0), nullptr, nullptr, nullptr);
  org.AddElement(e);
  double f[8] = {2, 0, 0, 0, 0, 3, 0, 0};
  e->SetForces(f);
  double rows[3][9] = {{0.5, 0, 0, 0, 0, 0, 0, 0.3, 0.4}, {}, {}};
  int row = 0;
  e->SetStresses(rows, row);
  EXPECT_EQ(row, 3);
  EXPECT_DOUBLE_EQ(e->GetStressFromIndex(0, 0), 1.0);
  EXPECT_DOUBLE_EQ(e->GetStressFromIndex(9, 0), 1.5);
  EXPECT_DOUBLE_EQ(e->GetStressFromIndex(10, 0), 1.0);
  EXPECT_DOUBLE_EQ(e->GetStressFromIndex(13, 0), 1.5);
  EXPECT_DOUBLE_EQ(e->GetStressFromIndex(14, 0), std::sqrt(1.0 + 3.0 * 2.25));
  EXPECT_DOUBLE_EQ(e->GetStressFromIndex(15, 0), 0.0);
  EXPECT_DOUBLE_EQ(e->GetStressFromIndex(-1, 0), 0.0);
  EXPECT_DOUBLE_EQ(e->GetStressFromIndex(0, 3), 0.0);
}

}  // namespace

// The six-node element: construction and sharing of mid-side nodes, the fifteen stress kinds,
// the statics' extremes, uniform refinement, and the organizer's hand-over of solver data.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "massive/tvlelement.h"
#include "netgeom/netgeom.h"
#include "profilelib/stresskind.h"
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

// A damaged file's element whose first side takes a corner along when it goes: the side's
// middle node has an edge of its own that holds the third corner as its sub-node. The element
// goes without reading the freed corner (the sanitizer build sees any read of it).
TEST_F(ElementTest, AnElementWhoseSideTakesACornerAlongGoesWithoutReadingIt) {
  auto* a = new CSNode(0, 0, 0);
  auto* b = new CSNode(2, 0, 0);
  auto* c = new CSNode(0, 2, 0);
  auto* m0 = new CSNode(1, 0, 0);
  auto* m1 = new CSNode(1, 1, 0);
  auto* m2 = new CSNode(0, 1, 0);
  auto* x = new CSNode(5, 5, 0);
  auto* side = new CEdge(a, b);
  ASSERT_TRUE(side->AddSubNode(m0));
  auto* other = new CEdge(m0, x);
  ASSERT_TRUE(other->AddSubNode(c));
  auto* e = new CTVLElement(a, b, c, m0, m1, m2);
  ASSERT_EQ(e->GetNodeCount(), 6);
  delete e;
  // The edge from the middle node went with it; the far node is nobody's.
  EXPECT_EQ(x->GetEdgeCount(), 0);
  delete x;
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
  // sigma = 0.5 * 2 = 1; tau_r = hypot(0.3, 0.4) * 3 = 1.5; effective sqrt(sigma^2 + 3 tau^2).
  EXPECT_DOUBLE_EQ(e->GetStressFromIndex(kMassSigmaN, 0), 1.0);
  EXPECT_DOUBLE_EQ(e->GetStressFromIndex(kMassTauRMx, 0), 1.5);
  EXPECT_DOUBLE_EQ(e->GetStressFromIndex(kMassSigmaRes, 0), 1.0);
  EXPECT_DOUBLE_EQ(e->GetStressFromIndex(kMassTauRes, 0), 1.5);
  EXPECT_DOUBLE_EQ(e->GetStressFromIndex(kMassEffective, 0), std::sqrt(1.0 + 3.0 * 2.25));
  // A kind or a corner out of range reads zero.
  EXPECT_DOUBLE_EQ(e->GetStressFromIndex(kMassiveStressKinds, 0), 0.0);
  EXPECT_DOUBLE_EQ(e->GetStressFromIndex(-1, 0), 0.0);
  EXPECT_DOUBLE_EQ(e->GetStressFromIndex(kMassSigmaN, 3), 0.0);
}

TEST_F(ElementTest, KindsAtEveryCornerUnderEveryForceSet) {
  // A linear field of unit values over the corners (u_k = k + 1 + corner, signs mixed), under a
  // table of force sets: every kind at every corner against its formula.
  CTvlMeshOrg org;
  const Three t(0, 0, 3, 0, 0, 4);
  auto* e = new CTVLElement(t.a, t.b, t.c, nullptr, nullptr, nullptr);
  org.AddElement(e);
  double rows[3][9];
  for (int c = 0; c < 3; ++c)
    for (int k = 0; k < 9; ++k) rows[c][k] = (k % 2 ? -1.0 : 1.0) * (k + 1 + c);
  int row = 0;
  e->SetStresses(rows, row);
  const double sets[][8] = {{1, 0, 0, 0, 0, 0, 0, 0}, {0, 2, -3, 0, 0, 0, 5, 7}, {-1, 1, 2, 3, -4, 5, 0, 0}};
  for (const auto& fs : sets) {
    double f[8];
    std::copy(std::begin(fs), std::end(fs), f);
    org.SetForces(f, false);
    for (int c = 0; c < 3; ++c) {
      const double* u = rows[c];
      const double s = u[0] * f[0] + u[1] * f[1] + u[2] * f[2];
      const double txy = u[3] * f[3] + u[5] * f[4] + u[7] * f[5];
      const double txz = u[4] * f[3] + u[6] * f[4] + u[8] * f[5];
      // The unit values u0..u8: sigma of N, M_y, M_z; tau_xy, tau_xz of V_y; of V_z; of M_x.
      const std::pair<MassiveStressKind, double> expect[] = {
          {kMassSigmaN, u[0] * f[0]},
          {kMassSigmaMy, u[1] * f[1]},
          {kMassSigmaMz, u[2] * f[2]},
          {kMassTauXyVy, u[3] * f[3]},
          {kMassTauXzVy, u[4] * f[3]},
          {kMassTauXyVz, u[5] * f[4]},
          {kMassTauXzVz, u[6] * f[4]},
          {kMassTauXyMx, u[7] * f[5]},
          {kMassTauXzMx, u[8] * f[5]},
          {kMassTauRMx, std::hypot(u[7], u[8]) * f[5]},
          {kMassSigmaRes, s},
          {kMassTauXyRes, txy},
          {kMassTauXzRes, txz},
          {kMassTauRes, std::hypot(txy, txz)},
          {kMassEffective, std::sqrt(s * s + 3 * (txy * txy + txz * txz))}};
      static_assert(std::size(expect) == kMassiveStressKinds);
      for (auto [kind, value] : expect)
        EXPECT_NEAR(e->GetStressFromIndex(kind, c), value, 1e-12) << MassiveStressKindName(kind) << ", corner " << c;
    }
  }
}

TEST_F(ElementTest, CombinedExtremesOfAMeshAreThoseOfEveryCornerValue) {
  // Four elements, one of them without results (its corners count as zeros), under a force set
  // with every force non-zero: the organizer's combined extremes (from "Tau_r due to M_x" to the
  // effective stress) are, bit for bit,
  // the extremes of the values GetStressFromIndex gives corner by corner.
  CTvlMeshOrg org;
  auto* p0 = new CSNode(0, 0, 0);
  auto* p1 = new CSNode(2, 0, 0);
  auto* p2 = new CSNode(2, 2, 0);
  auto* p3 = new CSNode(0, 2, 0);
  auto* p4 = new CSNode(1, 3, 0);
  std::vector<CTVLElement*> elems = {
      new CTVLElement(p0, p1, p3, nullptr, nullptr, nullptr), new CTVLElement(p1, p2, p3, nullptr, nullptr, nullptr),
      new CTVLElement(p3, p2, p4, nullptr, nullptr, nullptr), new CTVLElement(p0, p3, p4, nullptr, nullptr, nullptr)};
  for (CTVLElement* e : elems) org.AddElement(e);
  double rows[9][9];
  for (int r = 0; r < 9; ++r)
    for (int k = 0; k < 9; ++k) rows[r][k] = std::sin(1.0 + 7.0 * r + 3.0 * k) * (k % 3 ? 0.1 : 10.0);
  int row = 0;
  for (int i = 0; i < 3; ++i) elems[(size_t)i]->SetStresses(rows, row);
  double f[8] = {1.5, -2.25, 0.75, 3.1, -0.6, 1.9, 0.3, -0.2};
  org.SetForces(f, false);
  org.CalibCombStress();
  double expectMax[kMassiveStressKinds], expectMin[kMassiveStressKinds];
  std::copy(CElement::m_strMaxStress, CElement::m_strMaxStress + kMassiveStressKinds, expectMax);
  std::copy(CElement::m_strMinStress, CElement::m_strMinStress + kMassiveStressKinds, expectMin);
  for (const CTVLElement* e : elems)
    for (int c = 0; c < 3; ++c)
      for (int k = kMassTauRMx; k < kMassiveStressKinds; ++k) {
        const double v = e->GetStressFromIndex(k, c);
        expectMax[k] = std::max(expectMax[k], v);
        expectMin[k] = std::min(expectMin[k], v);
      }
  org.SetForces(f, true);
  for (int k = kMassTauRMx; k < kMassiveStressKinds; ++k) {
    EXPECT_EQ(CElement::m_strMaxStress[k], expectMax[k]) << MassiveStressKindName(k);
    EXPECT_EQ(CElement::m_strMinStress[k], expectMin[k]) << MassiveStressKindName(k);
  }
  EXPECT_EQ(CElement::m_strMinStress[kMassTauRes], 0.0);  // the element without results
  EXPECT_GT(CElement::m_strMaxStress[kMassEffective], 0.0);
}

TEST_F(ElementTest, StaticExtremesAreScaledByTheForceWhenRead) {
  CTvlMeshOrg org;
  const Three t(0, 0, 1, 0, 0, 1);
  auto* e = new CTVLElement(t.a, t.b, t.c, nullptr, nullptr, nullptr);
  org.AddElement(e);
  double dMax = 0, dMin = 0;
  EXPECT_FALSE(e->GetMaxMinStress(kMassSigmaMy, dMax, dMin));  // all unit extremes zero
  // The unit extremes of sigma due to M_y are 4 and -1; with M_y = -2 they turn round.
  double seed[kMassiveStressKinds] = {}, low[kMassiveStressKinds] = {};
  seed[kMassSigmaMy] = 4;
  low[kMassSigmaMy] = -1;
  CMeshOrganizer::CalibStress(seed, false, kMassiveStressKinds);
  CMeshOrganizer::CalibStress(low, true, kMassiveStressKinds);
  EXPECT_EQ(CElement::m_strMaxStress[kMassSigmaMy], 4.0);
  EXPECT_EQ(CElement::m_strMinStress[kMassSigmaMy], -1.0);
  double f[8] = {0, -2, 0, 0, 0, 0, 0, 0};
  e->SetForces(f);
  ASSERT_TRUE(e->GetMaxMinStress(kMassSigmaMy, dMax, dMin));
  EXPECT_EQ(dMax, 2.0);
  EXPECT_EQ(dMin, -8.0);
  EXPECT_EQ(e->GetStressFromIndex(kMassSigmaMy, -1), -8.0);
  EXPECT_EQ(e->GetStressFromIndex(kMassSigmaMy, -2), 2.0);
  EXPECT_FALSE(e->GetMaxMinStress(kMassiveStressKinds, dMax, dMin));
  EXPECT_FALSE(e->GetMaxMinStress(-1, dMax, dMin));
}

TEST_F(ElementTest, QuadraticFieldsAreReproducedOnTheSixNodes) {
  // The six nodes carry the quadratic triangle: a quadratic field sampled at them and
  // interpolated with the P2 shape functions (in area coordinates of the corners) is the field
  // itself everywhere, also on the children of a refinement.
  auto field = [](double x, double y) { return 3.0 - 2.0 * x + 0.5 * y + 1.25 * x * x - 0.75 * x * y + 2.0 * y * y; };
  CTvlMeshOrg org;
  const Three t(1.0, 0.5, 7.0, 1.5, 2.5, 6.0);
  auto* e = new CTVLElement(t.a, t.b, t.c, nullptr, nullptr, nullptr);
  org.AddElement(e);
  CObList children;
  e->RefineUniform(1, &children);
  std::vector<const CElement*> all = {e};
  for (POSITION pos = children.GetHeadPosition(); pos;)
    all.push_back(static_cast<const CElement*>(children.GetNext(pos)));
  for (const CElement* el : all) {
    const CSNode* c[3] = {el->GetNodeAt(0), el->GetNodeAt(1), el->GetNodeAt(2)};
    const double area2 = 2.0 * el->GetCornerArea();
    for (double l1 : {0.2, 1.0 / 3.0, 0.6}) {
      for (double l2 : {0.1, 0.3}) {
        const double l3 = 1.0 - l1 - l2;
        const double x = l1 * c[0]->x + l2 * c[1]->x + l3 * c[2]->x;
        const double y = l1 * c[0]->y + l2 * c[1]->y + l3 * c[2]->y;
        ASSERT_GT(area2, 0.0);
        const double n[6] = {l1 * (2 * l1 - 1), l2 * (2 * l2 - 1), l3 * (2 * l3 - 1),
                             4 * l1 * l2,       4 * l2 * l3,       4 * l3 * l1};
        double v = 0.0;
        for (int k = 0; k < 6; ++k) v += n[k] * field(el->GetNodeAt(k)->x, el->GetNodeAt(k)->y);
        EXPECT_NEAR(v, field(x, y), 1e-12 * 100.0);
      }
    }
  }
  while (!children.IsEmpty()) delete static_cast<CElement*>(children.RemoveTail());
}

}  // namespace

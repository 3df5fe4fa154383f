// The finite-element layer: statics save/restore/reset, the seeding of the extremes, the
// organizer's node and connectivity hand-over, copies and stored result vectors.
#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

#include "femcells/element.h"
#include "femcells/meshorganizer.h"
#include "femcells/statics.h"
#include "netgeom/netgeom.h"

namespace {

// Runs each test between two resets of the node layer's and this layer's statics, so that values
// seeded by one test cannot reach the next. The tests depend on that fresh start: they expect
// untouched stress entries to be zero and new nodes to be numbered from 1. They then follow
// elements through an organizer into solver arrays and through an archive and back.
class FemcellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NetgeomResetStatics();
    FemcellsResetStatics();
  }
  void TearDown() override {
    NetgeomResetStatics();
    FemcellsResetStatics();
  }
};

TEST_F(FemcellsTest, StaticsSaveRestoreAndReset) {
  CElement::m_dForce[3] = 5.0;
  CElement::m_strMaxStress[14] = 2.0;
  CElement::m_nNodeVal = 3;
  const FemcellsStatics saved = FemcellsSaveStatics();
  FemcellsResetStatics();
  EXPECT_EQ(CElement::m_dForce[3], 0.0);
  EXPECT_EQ(CElement::m_nNodeVal, 15);
  EXPECT_EQ(CElement::m_iStaticKind, 6);
  FemcellsRestoreStatics(saved);
  EXPECT_EQ(CElement::m_dForce[3], 5.0);
  EXPECT_EQ(CElement::m_strMaxStress[14], 2.0);
}

TEST_F(FemcellsTest, CalibStressSeedsBothOrOnlyTheMinimum) {
  const double v[15] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  CMeshOrganizer::CalibStress(v, false, 9);
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(CElement::m_strMaxStress[k], v[k]);
    EXPECT_EQ(CElement::m_strMinStress[k], v[k]);
  }
  // Kind 9 is the first one past n = 9, so it still holds the zero from SetUp.
  EXPECT_EQ(CElement::m_strMaxStress[9], 0.0);
  const double w[15] = {-1, -2, -3};
  CMeshOrganizer::CalibStress(w, true, 3);
  EXPECT_EQ(CElement::m_strMinStress[2], -3.0);
  // The maximum is still v[2] from the first call, because bMinimum leaves the maxima alone.
  EXPECT_EQ(CElement::m_strMaxStress[2], 3.0);
  CMeshOrganizer::CalibStress(v, false, 99);  // capped at the fifteen kinds
  EXPECT_EQ(CElement::m_strMaxStress[14], 15.0);
}

TEST_F(FemcellsTest, OrganizerHandsOverConnectivityAndEachNodeOnce) {
  CMeshOrganizer a, b;
  auto* p = new CSNode(0, 0, 0);
  auto* q = new CSNode(1, 0, 0);
  auto* r = new CSNode(0, 1, 0);
  auto* s = new CSNode(1, 1, 0);
  a.AddElement(new CTriElement(p, q, r));
  b.AddElement(new CTriElement(q, s, r));  // shares q and r with a
  long conn[6] = {};
  int pos = 0;
  a.InsertFE(conn, pos, -1, 0);
  b.InsertFE(conn, pos, -1, 0);
  EXPECT_EQ(pos, 6);
  // Identifiers follow the creation order p, q, r, s = 1, 2, 3, 4, and each element lists its
  // nodes in constructor order.
  const long expect[6] = {1, 2, 3, 2, 4, 3};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(conn[i], expect[i]);
  long ids[4] = {};
  double xy[4][2] = {};
  int n = 0;
  a.InsertNodes(ids, xy, n, 0, 0);
  // Here n enters as 3, so the walk continues: q and r are skipped as already written and only s
  // is added, at index 3.
  b.InsertNodes(ids, xy, n, 0, 0);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(ids[3], 4);
  EXPECT_EQ(xy[3][0], 1.0);
  EXPECT_EQ(xy[3][1], 1.0);
  // A walk from position 0 starts afresh.
  n = 0;
  b.InsertNodes(ids, xy, n, 0, 0);
  // All three nodes of b count again, including q and r.
  EXPECT_EQ(n, 3);
  std::unordered_set<const CSNode*> all;
  a.CollectNodes(all);
  b.CollectNodes(all);
  EXPECT_EQ(all.size(), 4u);
  // Corners (0,0), (1,0), (0,1) give a shoelace sum of 1, halved to 0.5; a clockwise order would
  // give a negative area.
  EXPECT_DOUBLE_EQ(static_cast<CElement*>(a.GetHead())->GetCornerArea(), 0.5);
}

TEST_F(FemcellsTest, ResultVectorsAreCopiedAndStored) {
  CMeshOrganizer org;
  auto* e = new CTriElement(new CSNode(0, 0, 0), new CSNode(2, 0, 0), new CSNode(0, 2, 0));
  org.AddElement(e);
  e->AllocateRes(3);
  const double v[4] = {1.5, -2.5, 3.5, 4.5};
  e->SetRes(1, v, 4);
  CTriElement copy(*e);
  EXPECT_EQ(copy.GetNodeCount(), 3);
  // The copy refers to the same node objects, while its result vectors are its own.
  EXPECT_EQ(copy.GetNodeAt(0), e->GetNodeAt(0));
  ASSERT_EQ(copy.GetResCount(), 3);
  EXPECT_EQ(copy.GetRes(1)->Get(3), 4.5);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    org.Serialize(ar);
    ar.Close();
  }
  CMeshOrganizer loaded;
  {
    CMemFile in(file.GetData());
    CArchive ar(&in, CArchive::load);
    loaded.Serialize(ar);
  }
  ASSERT_EQ(loaded.GetCount(), 1);
  auto* l = static_cast<CElement*>(loaded.GetHead());
  ASSERT_EQ(l->GetResCount(), 3);
  // Only vector 1 was filled, so its neighbours are stored with size 0 and still keep their
  // places.
  EXPECT_EQ(l->GetRes(0)->GetSize(), 0);
  EXPECT_EQ(l->GetRes(1)->Get(1), -2.5);
  // A hostile count of vectors or values ends in an archive exception.
  std::vector<BYTE> bytes = file.GetData();
  // Tries every proper prefix, from no bytes at all to one byte short; the full length is left out
  // because it loads.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    CMeshOrganizer part;
    CMemFile in(std::vector<BYTE>(bytes.begin(), bytes.begin() + (std::ptrdiff_t)cut));
    CArchive ar(&in, CArchive::load);
    EXPECT_THROW(part.Serialize(ar), CArchiveException) << cut;
  }
}

}  // namespace

// The thin-walled compound: construction, the result guard, the thin-walled parameters,
// FixEdges, copying and the smaller overrides.
#include <cmath>
#include <memory>

#include "test_support.h"

namespace {

using CompoundTest = ThinTest;

TEST_F(CompoundTest, FreshCompound) {
  CTvlThinWalled comp;
  EXPECT_EQ(comp.GetName(), "Thin-Walled Cross Section");
  EXPECT_EQ(comp.DefaultStressKind(), (int)kStressTauVz);
  EXPECT_TRUE(comp.IsParamReset());
  double mx = 11.0, mn = -11.0;
  EXPECT_FALSE(comp.GetMaxMinStress(5, mx, mn));
  EXPECT_EQ(mx, 11.0);  // untouched
  EXPECT_EQ(mn, -11.0);
  EXPECT_EQ(CTvlThinWalled::m_strLogFile, "ThinWalled_log.txt");
  int info[4] = {-1, -1, -1, -1};
  comp.GetModelInfo(info);
  for (int v : info) EXPECT_EQ(v, 0);
}

TEST_F(CompoundTest, ResetParamActsOnceUntilTheNextCalculation) {
  std::unique_ptr<CMaterial> steel(NewDefaultMaterial());
  CTvlThinWalled comp;
  CTvlThSect* s = new CTvlThSect(&comp);
  comp.AddTail(s);
  CThWSeg* seg = static_cast<CThWSeg*>(s->ConnectNodes(0, 0, 90, 0, steel.get(), 1.0));
  seg->SubDivideSeg(3, true);
  seg->SubDivide();
  // As a calculation leaves it.
  comp.m_bParamReset = false;
  comp.m_dEA = 5.0;
  comp.m_dWarpStiff = 6.0;
  comp.m_dMaxStress[5] = 3.0;
  comp.m_dMinStress[5] = -4.0;
  double mx = 1, mn = 1;
  // The extremes are recomputed from the segments, which hold no stresses here.
  ASSERT_TRUE(comp.GetMaxMinStress(5, mx, mn));
  EXPECT_EQ(mx, 0.0);
  EXPECT_EQ(mn, 0.0);
  comp.ResetParam();
  EXPECT_TRUE(comp.IsParamReset());
  EXPECT_EQ(comp.m_dEA, 0.0);
  EXPECT_EQ(comp.m_dWarpStiff, 0.0);
  EXPECT_EQ(seg->GetSubEdgeCount(), 0);
  // A second call does not reach the base's reset.
  comp.m_dEA = 7.0;
  comp.ResetParam();
  EXPECT_EQ(comp.m_dEA, 7.0);
  EXPECT_FALSE(comp.GetMaxMinStress(5, mx, mn));
}

TEST_F(CompoundTest, ThinWalledParameters) {
  std::unique_ptr<CMaterial> steel(NewDefaultMaterial());  // E 210000, G 0, nu 0.3
  CTvlThinWalled comp;
  comp.m_dWarpStiff = 210000.0 * 4.0e9;         // EI_omega
  comp.m_dPolarStiff = 210000.0 / 2.6 * 3.0e4;  // GI_r with G = E / (2 (1 + nu))
  // Without a material carrying the base bit: 0.0.
  CMaterial plain("Plain", 0, 210000.0, 0.0, 0.3, 0);
  comp.AddMaterial(&plain);
  EXPECT_EQ(comp.GetParam(7), 0.0);
  EXPECT_EQ(comp.GetParam(8), 0.0);
  comp.AddMaterial(steel.get());
  EXPECT_NEAR(comp.GetParam(7), 4.0e9, 1e-3);
  EXPECT_NEAR(comp.GetParam(8), 3.0e4, 1e-9);  // the effective G, not the stored 0
  EXPECT_EQ(comp.GetParam(31), comp.m_dWarpStiff);
  EXPECT_EQ(comp.GetParam(32), comp.m_dPolarStiff);
  // 37 and 38 are the section moduli themselves, whatever the forces.
  CTvlThSect* s = new CTvlThSect(&comp);
  comp.AddTail(s);
  s->ConnectNodes(0, -100, 0, 100, steel.get(), 10.0);
  comp.m_dEIy = 210000.0 * 2.0e6;
  comp.SetAxis(new CAxis(new CSNode(0, 0, 0), new CSNode(1, 0, 0), new CSNode(0, 0, 1)));
  comp.SetForce(1, 5.0e6);
  EXPECT_NEAR(comp.GetParam(37), 2.0e6 / 100.0, 1e-9);
}

TEST_F(CompoundTest, FixEdgesMergesNewEdgesAndDropsSmallSections) {
  std::unique_ptr<CMaterial> steel(NewDefaultMaterial());
  CTvlThinWalled comp;
  CTvlThSect* s1 = new CTvlThSect(&comp);
  CTvlThSect* s2 = new CTvlThSect(&comp);
  CTvlThSect* tiny = new CTvlThSect(&comp);
  comp.AddTail(s1);
  comp.AddTail(s2);
  comp.AddTail(tiny);
  s1->ConnectNodes(0, 0, 100, 0, steel.get(), 1.0);
  CEdge* added = s2->ConnectNodes(100, 0, 100, 50, steel.get(), 1.0);  // starts on s1's end
  tiny->NewNode(500, 500, 0);
  CSNode* probe = s1->GetNodeAt(0);
  probe->SetSNodSpace(1234.0, true);
  // Null and empty lists change nothing (no Update either: the spacing stays).
  comp.FixEdges(nullptr);
  CObList none;
  comp.FixEdges(&none);
  EXPECT_EQ(comp.GetCount(), 3);
  EXPECT_EQ(probe->GetSNodSpace(), 1234.0);
  CObList edges;
  edges.AddTail(added);
  comp.FixEdges(&edges);
  ASSERT_EQ(comp.GetCount(), 1);  // s2 merged into s1, the one-node section deleted
  CTvlThSect* merged = static_cast<CTvlThSect*>(comp.GetHead());
  EXPECT_EQ(merged->GetNodeCount(), 3);
  EXPECT_EQ(merged->GetEdgeCount(), 2);
  EXPECT_EQ(probe->GetSNodSpace(), 100.0);  // Update reset the spacing
  CString why;
  EXPECT_TRUE(merged->IsValid(&why)) << why.GetString();
}

TEST_F(CompoundTest, FixEdgesJoinsADoubleSegmentIntoTheExistingOne) {
  // A new segment in a section of its own lies on an existing one, its ends 1e-9 off: the new
  // ends are replaced by the existing nodes, the sections merge and the double segment goes,
  // so the existing segment (thickness 1) is the one left.
  std::unique_ptr<CMaterial> steel(NewDefaultMaterial());
  CTvlThinWalled comp;
  CTvlThSect* s1 = new CTvlThSect(&comp);
  CTvlThSect* s2 = new CTvlThSect(&comp);
  comp.AddTail(s1);
  comp.AddTail(s2);
  CEdge* old = s1->ConnectNodes(0, 0, 100, 0, steel.get(), 1.0);
  CSNode* a = old->GetNode1();
  CSNode* b = old->GetNode2();
  s1->ConnectNodes(b, 100, 50, steel.get(), 1.0);
  CObList edges;
  edges.AddTail(s2->ConnectNodes(1e-9, -1e-9, 100 + 1e-9, 0, steel.get(), 2.0));
  comp.FixEdges(&edges);
  ASSERT_EQ(comp.GetCount(), 1);
  EXPECT_EQ(comp.GetHead(), s1);
  EXPECT_EQ(s1->GetNodeCount(), 3);
  EXPECT_EQ(s1->GetEdgeCount(), 2);
  EXPECT_EQ(s1->GetNodeAt(0), a);
  EXPECT_EQ(s1->GetNodeAt(1), b);
  EXPECT_EQ(CGraph::GetComEdge(a, b), old);
  EXPECT_EQ(static_cast<CThWSeg*>(old)->GetHeight(), 1.0);
  CString why;
  EXPECT_TRUE(s1->IsValid(&why)) << why.GetString();
}

TEST_F(CompoundTest, CopyIntoNewThinAndIntoAnotherKind) {
  std::unique_ptr<CMaterial> steel(NewDefaultMaterial());
  CTvlThinWalled comp;
  comp.AddMaterial(steel.get());
  CTvlThSect* s = new CTvlThSect(&comp);
  comp.AddTail(s);
  s->ConnectNodes(0, 0, 100, 0, steel.get(), 1.0);
  comp.m_dWarpStiff = 3.0;
  comp.m_dPolarStiff = 4.0;
  comp.m_dEA = 9.0;
  comp.SetForce(2, 8.0);
  CSectComp* dst = nullptr;
  comp.Copy(dst, true);
  std::unique_ptr<CSectComp> owned(dst);
  CTvlThinWalled* thin = DYNAMIC_DOWNCAST(CTvlThinWalled, dst);
  ASSERT_NE(thin, nullptr);
  EXPECT_EQ(thin->m_dWarpStiff, 3.0);
  EXPECT_EQ(thin->m_dPolarStiff, 4.0);
  EXPECT_EQ(thin->m_dEA, 9.0);
  EXPECT_EQ(thin->GetForce(2), 8.0);
  ASSERT_EQ(thin->GetCount(), 1);
  CTvlThSect* copied = static_cast<CTvlThSect*>(thin->GetHead());
  EXPECT_NE(copied, s);
  EXPECT_EQ(copied->GetCrossSection(), thin);
  EXPECT_EQ(copied->GetID(), s->GetID());
  EXPECT_EQ(thin->GetMaterialList()->GetCount(), 1);
  // Into a compound of another kind: the base part only, the sections owned by it.
  CCrSectComp other;
  CSectComp* pOther = &other;
  comp.Copy(pOther, false);
  EXPECT_EQ(pOther, &other);
  ASSERT_EQ(other.GetCount(), 1);
  EXPECT_EQ(static_cast<CTvlThSect*>(other.GetHead())->GetCrossSection(), &other);
  EXPECT_EQ(other.m_dEA, 9.0);
  EXPECT_EQ(steel->GetElemCount(), 3);
}

TEST_F(CompoundTest, CopyKeepsNodesSharedBetweenSections) {
  std::unique_ptr<CMaterial> steel(NewDefaultMaterial());
  CTvlThinWalled comp;
  CTvlThSect* s1 = new CTvlThSect(&comp);
  CTvlThSect* s2 = new CTvlThSect(&comp);
  comp.AddTail(s1);
  comp.AddTail(s2);
  CSNode* shared = s1->NewNode(0, 0, 0);
  s1->ConnectNodes(shared, 0.0, 100.0, steel.get(), 1.0);
  s2->NewNode(shared);
  new CThWSeg(shared, s2->NewNode(50, 0, 0), steel.get(), 1.0);
  CSectComp* dst = nullptr;
  comp.Copy(dst, true);
  std::unique_ptr<CSectComp> owned(dst);
  CTvlThinWalled* copy = static_cast<CTvlThinWalled*>(dst);
  ASSERT_EQ(copy->GetCount(), 2);
  CSNode* c1 = static_cast<CTvlThSect*>(copy->GetHead())->GetNodeAt(0);
  CSNode* c2 = static_cast<CTvlThSect*>(copy->GetTail())->GetNodeAt(0);
  EXPECT_NE(c1, shared);
  EXPECT_EQ(c1, c2);  // one copied node in both copied sections
  EXPECT_EQ(c1->GetEdgeCount(), 2);
  EXPECT_EQ(shared->GetCopyNode(), nullptr);  // the copy links are released
}

TEST_F(CompoundTest, StressPointsThroughTheCompound) {
  std::unique_ptr<CMaterial> steel(NewDefaultMaterial());
  CTvlThinWalled comp;
  CTvlThSect* s = new CTvlThSect(&comp);
  comp.AddTail(s);
  CThWSeg* seg = static_cast<CThWSeg*>(s->ConnectNodes(0, 0, 100, 0, steel.get(), 1.0));
  comp.SetStressP(10.0);  // floor(100 / 10 + 1.5)
  EXPECT_EQ(seg->GetNStressP(), 11);
  comp.SetStressP(3, 1);
  EXPECT_EQ(seg->GetNStressP(), 14);
  CThWSeg* back = static_cast<CThWSeg*>(s->ConnectNodes(seg->GetNode2(), 100.0, -10.0, steel.get(), 1.0));
  comp.SetEdgePosDef();
  EXPECT_EQ(back->GetNode1()->y, -10.0);  // equal x: the smaller y first
}

TEST_F(CompoundTest, RemoveNodeGoesToTheOwningSection) {
  std::unique_ptr<CMaterial> steel(NewDefaultMaterial());
  CTvlThinWalled comp;
  CTvlThSect* s = new CTvlThSect(&comp);
  comp.AddTail(s);
  CSNode* lone = s->NewNode(5, 5, 0);
  comp.RemoveNode(lone);
  EXPECT_FALSE(s->HasNode(lone));
  comp.RemoveNode(lone);  // no owner now: left alone
  delete lone;
}

TEST_F(CompoundTest, DestructionFreesCellsButNotVoidEdges) {
  std::unique_ptr<CMaterial> steel(NewDefaultMaterial());
  auto comp = std::make_unique<CTvlThinWalled>();
  CTvlThSect* s = new CTvlThSect(comp.get());
  comp->AddTail(s);
  CEdge* e = s->ConnectNodes(0, 0, 10, 0, steel.get(), 1.0);
  comp->m_pCells = new CObList;
  CObList* cell = new CObList;
  cell->AddTail(e);
  comp->m_pCells->AddTail(static_cast<CObject*>(cell));  // the list itself, not its elements
  comp->m_VoidEdges.AddTail(e);
  comp.reset();  // cells freed, the edge goes once with its section
  EXPECT_EQ(steel->GetElemCount(), 0);
}

}  // namespace

// The segment: default names, node order, the three Split forms, node replacement, sub-edges
// and the use counts of materials.
#include <memory>
#include <vector>

#include "test_support.h"

namespace {

using SegmentTest = ThinTest;

// A section of its own with one segment from (x1, y1) to (x2, y2).
struct OneSegment {
  CMaterial* steel = NewDefaultMaterial();
  CTvlThSect* section = new CTvlThSect(nullptr);
  CSNode* a;
  CSNode* b;
  CThWSeg* seg;
  OneSegment(double x1, double y1, double x2, double y2, double t = 5.0) {
    a = section->NewNode(x1, y1, 0.0);
    b = section->NewNode(x2, y2, 0.0);
    seg = static_cast<CThWSeg*>(section->ConnectNodes(a, b, steel, t));
  }
  ~OneSegment() {
    delete section;
    delete steel;
  }
  std::vector<CThWSeg*> Segments() const {
    std::vector<CThWSeg*> v;
    section->ForEachSegment([&](CThWSeg* s) { v.push_back(s); });
    return v;
  }
};

TEST_F(SegmentTest, DefaultNameCarriesIdentifierMinus100000000) {
  OneSegment s(0, 0, 1, 0);
  EXPECT_EQ(s.seg->GetID(), 100000001u);
  EXPECT_EQ(s.seg->GetName(), "Seg. 1");
  CEdge::lIDedge = 100000042u;
  CThWSeg* second = static_cast<CThWSeg*>(s.section->ConnectNodes(s.b, 2.0, 0.0, s.steel, 5.0));
  EXPECT_EQ(second->GetName(), "Seg. 42");
}

TEST_F(SegmentTest, EdgePosDefOrdersByXThenY) {
  OneSegment vertical(5, 10, 5, 0);  // start above end on the same x
  vertical.seg->SetEdgePosDef();
  EXPECT_EQ(vertical.seg->GetNode1(), vertical.b);
  EXPECT_EQ(vertical.seg->GetNode2(), vertical.a);
  OneSegment ordered(0, 50, 10, 0);  // start has the smaller x already
  ordered.seg->SetEdgePosDef();
  EXPECT_EQ(ordered.seg->GetNode1(), ordered.a);
}

TEST_F(SegmentTest, SplitIntoEqualParts) {
  struct Case {
    int n;
    std::vector<double> xs;  // new nodes in list order (nearest the end node first)
  };
  const Case cases[] = {{1, {}}, {2, {50.0}}, {4, {75.0, 50.0, 25.0}}};
  for (const Case& c : cases) {
    OneSegment s(0, 0, 100, 0);
    const ULONG oldID = s.seg->GetID();
    CObList* nodes = nullptr;
    const bool split = s.seg->Split(nodes, c.n);
    ASSERT_NE(nodes, nullptr) << c.n;  // created even when nothing is split
    EXPECT_EQ(split, c.n > 1);
    ASSERT_EQ(nodes->GetCount(), (INT_PTR)c.xs.size());
    int i = 0;
    for (POSITION pos = nodes->GetHeadPosition(); pos; ++i) {
      CSNode* node = static_cast<CSNode*>(nodes->GetNext(pos));
      EXPECT_DOUBLE_EQ(node->x, c.xs[i]) << c.n;
      s.section->NewNode(node);  // the caller places the new nodes
    }
    delete nodes;
    std::vector<CThWSeg*> segs = s.Segments();
    ASSERT_EQ((int)segs.size(), c.n);
    for (CThWSeg* seg : segs) {
      EXPECT_DOUBLE_EQ(seg->GetLength(), 100.0 / c.n);
      EXPECT_EQ(seg->GetHeight(), 5.0);
      EXPECT_EQ(seg->GetMaterial(), s.steel);
      if (c.n > 1) {
        EXPECT_NE(seg->GetID(), oldID);  // the split segment is gone
      }
    }
    EXPECT_EQ(s.steel->GetElemCount(), c.n);  // one use per segment
  }
}

TEST_F(SegmentTest, SplitAtNodeWithKeepListNamesPiecesAndParksTheSegment) {
  OneSegment s(0, 0, 100, 0);
  s.seg->SetName("Web");
  CSNode* mid = new CSNode(40.0, 0.0, 0.0);
  CObList keep;
  CEdge* first = nullptr;
  CEdge* second = nullptr;
  ASSERT_TRUE(s.seg->Split(mid, first, second, &keep));
  EXPECT_EQ(static_cast<CThWSeg*>(first)->GetName(), "Web_1");
  EXPECT_EQ(static_cast<CThWSeg*>(second)->GetName(), "Web_2");
  EXPECT_TRUE(s.section->HasNode(mid));   // the pieces came through the section
  EXPECT_EQ(s.steel->GetElemCount(), 2);  // two new uses, one released
  ASSERT_EQ(keep.GetCount(), 1);
  EXPECT_EQ(keep.GetHead(), s.seg);
  EXPECT_EQ(s.seg->GetMaterial(), nullptr);  // parked and reset
  EXPECT_EQ(s.seg->GetNode1(), nullptr);
  delete s.seg;
  // A split at an end node changes nothing.
  CEdge* f2 = nullptr;
  CEdge* s2 = nullptr;
  EXPECT_FALSE(static_cast<CThWSeg*>(first)->Split(s.a, f2, s2, nullptr));
}

TEST_F(SegmentTest, SplitAtNodeAloneDeletesTheSegment) {
  OneSegment s(0, 0, 100, 0);
  CSNode* mid = new CSNode(50.0, 0.0, 0.0);
  const ULONG oldID = s.seg->GetID();
  ASSERT_TRUE(s.seg->Split(mid));
  std::vector<CThWSeg*> segs = s.Segments();
  ASSERT_EQ(segs.size(), 2u);
  for (CThWSeg* seg : segs) EXPECT_NE(seg->GetID(), oldID);
  EXPECT_EQ(s.steel->GetElemCount(), 2);
}

TEST_F(SegmentTest, UseCountsFollowCreationAndRelease) {
  OneSegment s(0, 0, 100, 0);
  EXPECT_EQ(s.steel->GetElemCount(), 1);
  CSNode* c = s.section->NewNode(0.0, 50.0, 0.0);
  CEdge* made = s.seg->NewEdge(s.a, c);
  EXPECT_EQ(s.steel->GetElemCount(), 2);
  CEdge* copied = s.seg->Copy(s.b, c);
  EXPECT_EQ(s.steel->GetElemCount(), 3);
  EXPECT_EQ(s.seg->Copy(s.a, s.a), nullptr);
  EXPECT_EQ(s.seg->Copy(nullptr, s.a), nullptr);
  EXPECT_EQ(s.steel->GetElemCount(), 3);
  s.seg->SubDivideSeg(3, true);
  s.seg->SubDivide();
  EXPECT_EQ(s.seg->GetSubEdgeCount(), 3);
  EXPECT_EQ(s.steel->GetElemCount(), 6);  // one per sub-edge
  s.seg->DeleteSubEdges();
  EXPECT_EQ(s.steel->GetElemCount(), 3);
  delete made;
  EXPECT_EQ(s.steel->GetElemCount(), 2);
  static_cast<CThWSeg*>(copied)->Reset();
  EXPECT_EQ(s.steel->GetElemCount(), 1);
  delete copied;
  EXPECT_EQ(s.steel->GetElemCount(), 1);
}

TEST_F(SegmentTest, CopyStartsWithTenStressPointsNewEdgeKeepsThem) {
  OneSegment s(0, 0, 100, 0);
  s.seg->SetStressP(25, 0);
  CSNode* c = s.section->NewNode(0.0, 50.0, 0.0);
  CThWSeg* copied = static_cast<CThWSeg*>(s.seg->Copy(s.a, c));
  CThWSeg* made = static_cast<CThWSeg*>(s.seg->NewEdge(s.b, c));
  EXPECT_EQ(copied->GetNStressP(), 10);
  EXPECT_EQ(made->GetNStressP(), 25);
  EXPECT_EQ(made->GetName(), CThWSeg::DefaultName(made->GetID()));
  EXPECT_EQ(made->GetHeight(), 5.0);
}

TEST_F(SegmentTest, StressPointCounts) {
  OneSegment s(0, 0, 100, 0);
  s.seg->SetStressP(10.0);  // floor(100/10 + 1.5) = 11
  EXPECT_EQ(s.seg->GetNStressP(), 11);
  OneSegment shortSeg(0, 0, 5, 0);
  shortSeg.seg->SetStressP(10.0);  // floor(2.0) = 2, raised to 3
  EXPECT_EQ(shortSeg.seg->GetNStressP(), 3);
  s.seg->SetStressP(4, 0);
  s.seg->SetStressP(2, -1);
  EXPECT_EQ(s.seg->GetNStressP(), 3);
  s.seg->SetStressP(7, 3);
  EXPECT_EQ(s.seg->GetNStressP(), 5);
  // A tiny spacing (from a very short first segment) or repeated refinement stops at the cap
  // instead of allocating without bound or overflowing.
  s.seg->SetStressP(1.0e-9);
  EXPECT_EQ(s.seg->GetNStressP(), CThWSeg::kMaxStressP);
  s.seg->SetStressP(2000000000, 1);
  s.seg->SetStressP(2000000000, 1);
  EXPECT_EQ(s.seg->GetNStressP(), CThWSeg::kMaxStressP);
  s.seg->SetStressP(2000000000, -1);
  EXPECT_EQ(s.seg->GetNStressP(), 3);
}

TEST_F(SegmentTest, SubEdgesVisitNodesFromStartToEnd) {
  OneSegment s(0, 0, 90, 0);
  s.a->SetSNodSpace(500.0, true);
  s.seg->SubDivideSeg(3, true);
  s.seg->SubDivide();
  ASSERT_EQ(s.seg->GetSubEdgeCount(), 3);
  std::vector<double> xs;
  s.seg->DM_OnNodes([](CSNode* n, void* d) { static_cast<std::vector<double>*>(d)->push_back(n->x); }, &xs);
  EXPECT_EQ(xs, (std::vector<double>{0.0, 30.0, 60.0, 90.0}));
  int elements = 0;
  s.seg->DM_OnElements([](CObject*, void* d) { ++*static_cast<int*>(d); }, &elements);
  EXPECT_EQ(elements, 3);
  // Sub-edges are no edges of the segment's end nodes, and the spacing stays as it was.
  EXPECT_EQ(s.a->GetEdgeCount(), 1);
  EXPECT_EQ(s.b->GetEdgeCount(), 1);
  EXPECT_EQ(s.a->GetSNodSpace(), 500.0);
  // Rebuilding replaces the old sub-edges.
  s.seg->SubDivide();
  EXPECT_EQ(s.seg->GetSubEdgeCount(), 3);
}

TEST_F(SegmentTest, SubEdgesLeaveTheListWhenTheirSubNodesGo) {
  OneSegment s(0, 0, 90, 0);
  s.seg->SubDivideSeg(3, true);
  s.seg->SubDivide();
  s.seg->DeleteSubNodes();  // every sub-edge ends at a sub-node and goes with it
  EXPECT_EQ(s.seg->GetSubEdgeCount(), 0);
  EXPECT_EQ(s.steel->GetElemCount(), 1);
  s.seg->DeleteSubEdges();  // nothing dangling is left to delete
  EXPECT_EQ(s.seg->GetSubEdges(), nullptr);
}

TEST_F(SegmentTest, SetNewNodeMergesTheNewNodesSection) {
  std::unique_ptr<CMaterial> steelOwner(NewDefaultMaterial());  // outlives the compound
  CMaterial* steel = steelOwner.get();
  CTvlThinWalled comp;
  CTvlThSect* s1 = new CTvlThSect(&comp);
  CTvlThSect* s2 = new CTvlThSect(&comp);
  comp.AddTail(s1);
  comp.AddTail(s2);
  CThWSeg* seg = static_cast<CThWSeg*>(s1->ConnectNodes(0, 0, 10, 0, steel, 1.0));
  s2->ConnectNodes(20, 0, 30, 0, steel, 1.0);
  CSNode* c = s2->GetNodeAt(0);
  CSNode* old = seg->GetNode2();
  seg->SetNewNode(c, old);
  EXPECT_EQ(seg->GetNode2(), c);
  EXPECT_EQ(comp.GetCount(), 1);  // s2 merged into s1 and deleted
  EXPECT_EQ(s1->GetNodeCount(), 4);
  EXPECT_EQ(c->GetGraph(), s1);
  CString why;
  EXPECT_TRUE(s1->IsValid(&why)) << why.GetString();
  s1->DeleteNode(old);  // now without segments
}

// A node that a third section lists too leaves only the merged section: the third keeps it
// in step, and it outlives the section it was merged into.
TEST_F(SegmentTest, SetNewNodeKeepsTheThirdSectionOfASharedNode) {
  std::unique_ptr<CMaterial> steelOwner(NewDefaultMaterial());
  CMaterial* steel = steelOwner.get();
  CTvlThinWalled comp;
  CTvlThSect* s1 = new CTvlThSect(&comp);
  CTvlThSect* s2 = new CTvlThSect(&comp);
  CTvlThSect* third = new CTvlThSect(&comp);
  comp.AddTail(s1);
  comp.AddTail(s2);
  comp.AddTail(third);
  CThWSeg* seg = static_cast<CThWSeg*>(s1->ConnectNodes(0, 0, 10, 0, steel, 1.0));
  s2->ConnectNodes(20, 0, 30, 0, steel, 1.0);
  CSNode* c = s2->GetNodeAt(0);
  third->NewNode(c);
  CSNode* far = third->NewNode(20, 20, 0);
  new CThWSeg(c, far, steel, 1.0);
  CSNode* old = seg->GetNode2();
  seg->SetNewNode(c, old);
  ASSERT_EQ(comp.GetCount(), 2);  // s2 merged into s1
  EXPECT_TRUE(s1->HasNode(c));
  EXPECT_TRUE(c->IsInGraph(third));
  CString why;
  EXPECT_TRUE(third->IsValid(&why)) << why.GetString();
  delete s1;  // c stays: the third section still lists it
  EXPECT_TRUE(third->IsValid(&why)) << why.GetString();
  EXPECT_EQ(third->GetEdgeCount(), 1);
  EXPECT_EQ(steel->GetElemCount(), 1);
}

}  // namespace

namespace {

// A section that replaces a linked node by one of its own while the segment at it starts in
// another section: the segment merges the replacing section into that one, which deletes it
// in the middle of its ReplaceNode.
TEST_F(SegmentTest, ReplaceNodeInASectionThatTheMergeDeletes) {
  std::unique_ptr<CMaterial> steelOwner(NewDefaultMaterial());
  CMaterial* steel = steelOwner.get();
  CTvlThinWalled comp;
  CTvlThSect* s1 = new CTvlThSect(&comp);
  CTvlThSect* s2 = new CTvlThSect(&comp);
  comp.AddTail(s1);
  comp.AddTail(s2);
  CThWSeg* seg = static_cast<CThWSeg*>(s1->ConnectNodes(0, 0, 10, 0, steel, 1.0));
  CSNode* linked = seg->GetNode2();
  s2->NewNode(linked);  // first owner s1, also listed by s2
  s2->ConnectNodes(10, 0.5, 20, 0, steel, 1.0);
  CSNode* c = s2->GetNodeAt(1);
  s2->ReplaceNode(linked, c, true);  // s2 is gone afterwards
  ASSERT_EQ(comp.GetCount(), 1);
  EXPECT_EQ(comp.GetHead(), s1);
  EXPECT_EQ(seg->GetNode2(), c);
  EXPECT_TRUE(s1->HasNode(c));
  CString why;
  EXPECT_TRUE(s1->IsValid(&why)) << why.GetString();
  EXPECT_EQ(s1->GetEdgeCount(), 2);
}

}  // namespace

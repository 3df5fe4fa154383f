// The thin-walled section: connecting nodes, Taper, heights, areas, node removal, Fix and
// copying, with the edge cases of the section's editing operations.
#include <memory>
#include <vector>

#include "test_support.h"

namespace {

using SectionTest = ThinTest;

// A compound with the document's two materials; the materials outlive the compound.
struct Model {
  std::unique_ptr<CMaterial> steel{NewDefaultMaterial()};
  std::unique_ptr<CMaterial> voidMat{NewVoidMaterial()};
  CTvlThinWalled comp;
  Model() {
    comp.AddMaterial(steel.get());
    comp.AddMaterial(voidMat.get());
  }
  CTvlThSect* NewSection() {
    CTvlThSect* s = new CTvlThSect(&comp);
    comp.AddTail(s);
    return s;
  }
  static std::vector<CThWSeg*> Segments(const CTvlThSect* s) {
    std::vector<CThWSeg*> v;
    s->ForEachSegment([&](CThWSeg* seg) { v.push_back(seg); });
    return v;
  }
};

TEST_F(SectionTest, DefaultNamesAndConstruction) {
  Model m;
  CTvlThSect* s = m.NewSection();
  EXPECT_EQ(s->GetID(), 4000000001u);
  EXPECT_EQ(s->GetName(), "Section_1");
  EXPECT_EQ(s->GetCrossSection(), &m.comp);
  CGraph::lIDGraph = 4000000007u;
  std::unique_ptr<CTvlThSect> loose(new CTvlThSect(nullptr));
  EXPECT_EQ(loose->GetName(), "Section_7");
  EXPECT_EQ(CGraph::lIDGraph, 4000000008u);
}

TEST_F(SectionTest, ConnectNodesEdgeCases) {
  Model m;
  CTvlThSect* s1 = m.NewSection();
  CTvlThSect* s2 = m.NewSection();
  CSNode* a = s1->NewNode(0, 0, 0);
  CSNode* b = s2->NewNode(10, 0, 0);
  CSNode* c = s2->NewNode(10, 10, 0);
  CEdge* bc = s2->ConnectNodes(b, c, m.steel.get(), 2.0);
  // A node with itself: nothing.
  EXPECT_EQ(s1->ConnectNodes(a, a, m.steel.get(), 1.0), nullptr);
  // Two nodes joined already: the existing edge, no new segment, yet s2 is drawn into s1.
  EXPECT_EQ(s1->ConnectNodes(b, c, m.steel.get(), 7.0), bc);
  EXPECT_EQ(m.comp.GetCount(), 1);
  EXPECT_EQ(s1->GetNodeCount(), 3);
  EXPECT_EQ(m.steel->GetElemCount(), 1);
  EXPECT_EQ(static_cast<CThWSeg*>(bc)->GetHeight(), 2.0);
  // A free node joins the section.
  CSNode* free = new CSNode(20, 0, 0);
  CEdge* e = s1->ConnectNodes(c, free, m.steel.get(), 3.0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(free->GetGraph(), s1);
  EXPECT_EQ(m.steel->GetElemCount(), 2);
  CString why;
  EXPECT_TRUE(s1->IsValid(&why)) << why.GetString();
}

TEST_F(SectionTest, TaperSteps) {
  Model m;
  CTvlThSect* s = m.NewSection();
  CThWSeg* seg = static_cast<CThWSeg*>(s->ConnectNodes(0, 0, 90, 0, m.steel.get(), 6.0));
  CSNode* from = seg->GetNode1();
  CSNode* to = seg->GetNode2();
  CSNode* stranger = new CSNode(5, 5, 0);
  // Refusals change nothing.
  EXPECT_FALSE(s->Taper(seg, from, 6.0, 3.0, 1));
  EXPECT_FALSE(s->Taper(seg, from, 6.0, 3.0, 0));
  EXPECT_FALSE(s->Taper(nullptr, from, 6.0, 3.0, 3));
  EXPECT_FALSE(s->Taper(seg, stranger, 6.0, 3.0, 3));
  delete stranger;
  ASSERT_EQ(Model::Segments(s).size(), 1u);
  // n = 3, t1 = 6, t2 = 3: piece i has t1 + (t2 - t1)(i - 0.5)/n = 5.5, 4.5, 3.5.
  ASSERT_TRUE(s->Taper(seg, from, 6.0, 3.0, 3));
  EXPECT_EQ(s->GetNodeCount(), 4);
  std::vector<double> thicknesses;
  CSNode* node = from;
  CEdge* previous = nullptr;
  while (node != to) {  // walk the chain from `from`
    CEdge* next = nullptr;
    for (int i = 0; i < node->GetEdgeCount(); ++i)
      if (node->GetEdge(i) != previous) next = node->GetEdge(i);
    ASSERT_NE(next, nullptr);
    thicknesses.push_back(static_cast<CThWSeg*>(next)->GetHeight());
    EXPECT_NEAR(next->GetLength(), 30.0, 1e-12);
    EXPECT_EQ(static_cast<CThWSeg*>(next)->GetMaterial(), m.steel.get());
    previous = next;
    node = next->GetNode(node);
  }
  ASSERT_EQ(thicknesses.size(), 3u);
  EXPECT_DOUBLE_EQ(thicknesses[0], 5.5);
  EXPECT_DOUBLE_EQ(thicknesses[1], 4.5);
  EXPECT_DOUBLE_EQ(thicknesses[2], 3.5);
  EXPECT_EQ(m.steel->GetElemCount(), 3);
}

TEST_F(SectionTest, HeightsAndAreas) {
  Model m;
  CTvlThSect* s = m.NewSection();
  EXPECT_EQ(s->GetMaxHeight(), 0.0);
  EXPECT_EQ(s->GetMinHeight(), 0.0);
  CSNode* a = s->NewNode(0, 0, 0);
  EXPECT_EQ(s->GetMaxHeight(), 2.220446049250313e-16);
  EXPECT_EQ(s->GetMinHeight(), 1.7976931348623157e308);
  CEdge* ab = s->ConnectNodes(a, 100.0, 0.0, m.steel.get(), 10.0);                 // 1000 mm^2
  CEdge* bc = s->ConnectNodes(ab->GetNode2(), 100.0, 50.0, m.voidMat.get(), 4.0);  // VOID
  s->ConnectNodes(bc->GetNode2(), 0.0, 50.0, nullptr, 2.0);                        // no material
  EXPECT_EQ(s->GetMaxHeight(), 10.0);
  EXPECT_EQ(s->GetMinHeight(), 2.0);
  EXPECT_DOUBLE_EQ(s->SumArea(), 1000.0);
  EXPECT_DOUBLE_EQ(m.comp.CalcArea(), 1000.0);
  s->SetHeight(8.0, false, 4.0);
  EXPECT_EQ(static_cast<CThWSeg*>(bc)->GetHeight(), 8.0);
  EXPECT_EQ(static_cast<CThWSeg*>(ab)->GetHeight(), 10.0);
  // Materials: the use counts move along.
  s->SetMaterial(m.steel.get(), false, nullptr);  // the segment without material
  EXPECT_EQ(m.steel->GetElemCount(), 2);
  s->ReplaceMaterial(m.voidMat.get(), m.steel.get());
  EXPECT_EQ(m.steel->GetElemCount(), 3);
  EXPECT_EQ(m.voidMat->GetElemCount(), 0);
  s->SetMaterial(m.voidMat.get(), true, nullptr);
  EXPECT_EQ(m.voidMat->GetElemCount(), 3);
  EXPECT_EQ(m.steel->GetElemCount(), 0);
  EXPECT_EQ(s->SumArea(), 0.0);
}

TEST_F(SectionTest, RemoveAndDeleteNodeByType) {
  Model m;
  CTvlThSect* s = m.NewSection();
  // a - n - b with n inserted on a segment (type 4): removal joins a and b.
  CSNode* a = s->NewNode(0, 0, 0);
  CSNode* n = s->NewNode(50, 0, 0);
  CSNode* b = s->NewNode(100, 0, 0);
  s->ConnectNodes(a, n, m.steel.get(), 3.0);
  s->ConnectNodes(n, b, m.voidMat.get(), 7.0);
  n->SetFlag(CSNode::typeOnEdge);
  EXPECT_TRUE(s->RemoveNode(n));
  EXPECT_FALSE(s->HasNode(n));
  EXPECT_EQ(n->GetEdgeCount(), 0);
  CThWSeg* joined = static_cast<CThWSeg*>(CEdge::GetComEdge(a, b));
  ASSERT_NE(joined, nullptr);
  EXPECT_EQ(joined->GetMaterial(), m.voidMat.get());  // of the last segment
  EXPECT_EQ(joined->GetHeight(), 7.0);
  EXPECT_EQ(m.steel->GetElemCount(), 0);
  delete n;
  // Type 2 stays.
  a->SetFlag(CSNode::typeExisting);
  EXPECT_TRUE(s->RemoveNode(a));
  EXPECT_TRUE(s->HasNode(a));
  EXPECT_FALSE(s->DeleteNode(a));
  EXPECT_TRUE(s->HasNode(a));
  // A node of another section: false.
  CSNode* stranger = new CSNode(1, 1, 0);
  EXPECT_FALSE(s->RemoveNode(stranger));
  delete stranger;
  // Deleting the last node deletes the section.
  CTvlThSect* lone = m.NewSection();
  CSNode* only = lone->NewNode(5, 5, 0);
  EXPECT_EQ(m.comp.GetCount(), 2);
  EXPECT_TRUE(lone->DeleteNode(only));
  EXPECT_EQ(m.comp.GetCount(), 1);
}

TEST_F(SectionTest, RemoveNodeJoinIntoAnotherSectionDeletesThisOne) {
  // The far end a belongs first to another section: the join draws this section's nodes
  // into that one, and this section goes while RemoveNode and DeleteNode run.
  Model m;
  CTvlThSect* other = m.NewSection();
  CTvlThSect* s = m.NewSection();
  CSNode* a = other->NewNode(0, 0, 0);
  other->ConnectNodes(a, -10.0, 0.0, m.steel.get(), 1.0);
  CSNode* n = s->NewNode(50, 0, 0);
  CSNode* b = s->NewNode(100, 0, 0);
  s->NewNode(a);  // a is a linked node: first owner `other`, also in s
  new CThWSeg(a, n, m.steel.get(), 2.0);
  new CThWSeg(n, b, m.steel.get(), 2.0);
  n->SetFlag(CSNode::typeOnEdge);
  EXPECT_TRUE(s->DeleteNode(n));  // s is gone now
  EXPECT_EQ(m.comp.GetCount(), 1);
  EXPECT_EQ(m.comp.GetHead(), other);
  EXPECT_TRUE(other->HasNode(b));
  EXPECT_NE(CEdge::GetComEdge(a, b), nullptr);
  CString why;
  EXPECT_TRUE(other->IsValid(&why)) << why.GetString();
}

TEST_F(SectionTest, FixOfConnectedSectionKeepsNameIdentifierAndCounter) {
  Model m;
  CTvlThSect* s = m.NewSection();
  s->ConnectNodes(0, 0, 10, 0, m.steel.get(), 1.0);
  s->NewNode(99, 99, 0);  // solitary: removed
  s->SetName("Flange");
  const ULONG id = s->GetID();
  const ULONG counter = CGraph::lIDGraph;
  CObList result;
  EXPECT_FALSE(s->Fix(&result));
  ASSERT_EQ(m.comp.GetCount(), 1);
  CTvlThSect* part = static_cast<CTvlThSect*>(m.comp.GetHead());
  EXPECT_EQ(part->GetName(), "Flange");
  EXPECT_EQ(part->GetID(), id);
  EXPECT_EQ(part->GetNodeCount(), 2);
  EXPECT_EQ(CGraph::lIDGraph, counter);
  ASSERT_EQ(result.GetCount(), 1);
  EXPECT_EQ(result.GetHead(), part);
}

TEST_F(SectionTest, FixSplitsIntoConnectedPartsWithTheCompoundAsList) {
  Model m;
  CTvlThSect* s = m.NewSection();
  s->ConnectNodes(0, 0, 10, 0, m.steel.get(), 1.0);
  s->ConnectNodes(50, 0, 60, 0, m.steel.get(), 1.0);
  s->ConnectNodes(100, 0, 110, 0, m.steel.get(), 1.0);
  EXPECT_TRUE(s->Fix(&m.comp));
  ASSERT_EQ(m.comp.GetCount(), 3);
  for (POSITION pos = m.comp.GetHeadPosition(); pos;) {
    CTvlThSect* part = static_cast<CTvlThSect*>(m.comp.GetNext(pos));
    EXPECT_EQ(part->GetNodeCount(), 2);
    EXPECT_EQ(Model::Segments(part).size(), 1u);
    CString why;
    EXPECT_TRUE(part->IsValid(&why)) << why.GetString();
  }
  // An emptied section deletes itself and reports true.
  CTvlThSect* empty = m.NewSection();
  empty->NewNode(1, 2, 0);
  EXPECT_TRUE(empty->Fix(nullptr));
  EXPECT_EQ(m.comp.GetCount(), 3);
}

TEST_F(SectionTest, FixWalksLongChainsWithoutDeepRecursion) {
  // 200000 segments in one chain: a recursive walk would exhaust the stack.
  Model m;
  CTvlThSect* s = m.NewSection();
  CSNode* previous = s->NewNode(0, 0, 0);
  for (int i = 1; i <= 200000; ++i) {
    CSNode* next = s->NewNode(i, 0, 0);
    new CThWSeg(previous, next, m.steel.get(), 1.0);
    previous = next;
  }
  EXPECT_FALSE(s->Fix(&m.comp));
  ASSERT_EQ(m.comp.GetCount(), 1);
  EXPECT_EQ(m.comp.GetHead()->GetNodeCount(), 200001);
}

TEST_F(SectionTest, CopyNamesAndLookup) {
  Model m;
  CTvlThSect* s = m.NewSection();
  CThWSeg* seg = static_cast<CThWSeg*>(s->ConnectNodes(0, 0, 10, 0, m.steel.get(), 1.0));
  seg->SetName("Web");
  s->SetName("Main");
  std::unique_ptr<CTvlThSect> fresh(static_cast<CTvlThSect*>(s->Copy(false)));
  EXPECT_EQ(fresh->GetName(), CTvlThSect::DefaultName(fresh->GetID()));
  EXPECT_NE(fresh->GetID(), s->GetID());
  EXPECT_EQ(fresh->GetCrossSection(), &m.comp);
  fresh->SetCrossSection(nullptr);
  s->ReleaseCopyNodes(false);
  std::unique_ptr<CTvlThSect> kept(static_cast<CTvlThSect*>(s->Copy(true)));
  kept->SetCrossSection(nullptr);
  s->ReleaseCopyNodes(false);
  EXPECT_EQ(kept->GetName(), "Main");
  EXPECT_EQ(kept->GetID(), s->GetID());
  EXPECT_EQ(m.steel->GetElemCount(), 3);
  // Lookup by name and by identifier text.
  EXPECT_EQ(s->GetObjectFromString("Main"), s);
  EXPECT_EQ(s->GetObjectFromString("Web"), seg);
  CString id;
  id.Format("%u", (unsigned)seg->GetNode2()->GetID());
  EXPECT_EQ(s->GetObjectFromString(id), seg->GetNode2());
  EXPECT_EQ(s->GetObjectFromString("nothing"), nullptr);
  EXPECT_EQ(s->Discretize(), s);
}

TEST_F(SectionTest, DestructionLeavesLinkedListAndCompound) {
  Model m;
  NODELIST linked;
  NetgeomPublishNodeList(&linked);
  CTvlThSect* s1 = m.NewSection();
  CTvlThSect* s2 = m.NewSection();
  CSNode* shared = s1->NewNode(0, 0, 0);
  s2->NewNode(shared);
  CSNode* own = s1->NewNode(1, 0, 0);
  linked.AddNode(shared);
  linked.AddNode(own);
  delete s1;  // `own` belonged to s1 alone
  EXPECT_EQ(linked.Find(own), -1);
  EXPECT_EQ(linked.Find(shared), 0);
  EXPECT_EQ(m.comp.GetCount(), 1);
  NetgeomPublishNodeList(nullptr);
}

}  // namespace

namespace {

// A rectangular tube of four segments, 200 wide and 100 high, corners anticlockwise.
struct Tube {
  Model m;
  CTvlThSect* s = m.NewSection();
  CSNode* corner[4];
  Tube() {
    const double xy[4][2] = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    for (int i = 0; i < 4; ++i) corner[i] = s->NewNode(xy[i][0], xy[i][1], 0.0);
    for (int i = 0; i < 4; ++i) s->ConnectNodes(corner[i], corner[(i + 1) % 4], m.steel.get(), 5.0);
  }
};

void DeleteCells(CObList* cells) {
  if (!cells) return;
  while (!cells->IsEmpty()) delete cells->RemoveHead();
  delete cells;
}

TEST_F(SectionTest, CellsOfATubeAndTheLinkedNodeRule) {
  Tube t;
  CObList* cells = t.s->Find2DCells(true);
  ASSERT_NE(cells, nullptr);
  ASSERT_EQ(cells->GetCount(), 1);
  EXPECT_EQ(static_cast<CObList*>(cells->GetHead())->GetCount(), 4);
  DeleteCells(cells);
  // With a published linked corner, the edges at it take no part in the cell search.
  NODELIST linked;
  linked.AddNode(t.corner[2]);
  NetgeomPublishNodeList(&linked);
  t.s->ResetCellEdge();
  cells = t.s->Find2DCells(true);
  EXPECT_EQ(cells, nullptr);
  DeleteCells(cells);
  NetgeomPublishNodeList(nullptr);
}

TEST_F(SectionTest, CompoundLookups) {
  Tube t;
  CTvlThinWalled& comp = t.m.comp;
  // The first segment of the walk, lookups by identifier and by text, the extent.
  CEdge* first = comp.GetEdge(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetNode1(), t.corner[0]);
  EXPECT_EQ(comp.GetEdge(4), nullptr);
  EXPECT_EQ(comp.GetObject(first->GetID()), first);
  EXPECT_EQ(comp.GetObject(t.corner[3]->GetID()), t.corner[3]);
  EXPECT_EQ(comp.GetObject(t.s->GetID()), t.s);
  EXPECT_EQ(comp.GetObject(12345u), nullptr);
  EXPECT_EQ(comp.GetObjectFromString(t.s->GetName()), t.s);
  EXPECT_EQ(comp.GetObjectFromString("Seg. 2"), comp.GetEdge(1));
  double maxY, maxZ, minY, minZ;
  ASSERT_TRUE(comp.GetMaxMinCoord(maxY, maxZ, minY, minZ));
  EXPECT_EQ(maxY, 200.0);
  EXPECT_EQ(maxZ, 100.0);
  EXPECT_EQ(minY, 0.0);
  EXPECT_EQ(minZ, 0.0);
  // Area: 2 (200 + 100) * 5.
  EXPECT_DOUBLE_EQ(comp.CalcArea(), 3000.0);
  EXPECT_EQ(comp.GetMaxID(kMaxIDEdges), 100000004u);
  // A new edge across the tube meets two walls at single points.
  CSNode a(100, -50, 0), b(100, 150, 0);
  CEdge probe(&a, &b);
  EXPECT_EQ(comp.Intersection(&probe, false, nullptr), 1);
}

}  // namespace

namespace {

// Nodes that several sections list (linked nodes): the editing operations take a node out of
// the section they empty or split only, so that every other section keeps it in step.
TEST_F(SectionTest, SharedNodesStayWithTheirOtherSections) {
  Model m;
  CTvlThSect* s1 = m.NewSection();
  CTvlThSect* x = m.NewSection();
  CTvlThSect* y = m.NewSection();
  CSNode* a = s1->NewNode(0, 0, 0);
  CSNode* shared = x->NewNode(10, 0, 0);  // first owner x, also listed by y
  CSNode* xb = x->NewNode(10, 10, 0);
  x->ConnectNodes(shared, xb, m.steel.get(), 1.0);
  y->NewNode(shared);
  CSNode* yb = y->NewNode(20, 0, 0);
  new CThWSeg(shared, yb, m.steel.get(), 1.0);
  // Connecting draws x into s1; the shared node keeps y.
  ASSERT_NE(s1->ConnectNodes(a, shared, m.steel.get(), 2.0), nullptr);
  EXPECT_EQ(m.comp.GetCount(), 2);  // x is gone
  EXPECT_TRUE(s1->HasNode(xb));
  EXPECT_TRUE(shared->IsInGraph(y));
  EXPECT_TRUE(shared->IsInGraph(s1));
  CString why;
  EXPECT_TRUE(s1->IsValid(&why)) << why.GetString();
  EXPECT_TRUE(y->IsValid(&why)) << why.GetString();
  // Fix moves only s1's own nodes: y keeps the shared node and its own segment.
  EXPECT_FALSE(s1->Fix(&m.comp));
  ASSERT_EQ(m.comp.GetCount(), 2);
  EXPECT_TRUE(y->HasNode(shared));
  EXPECT_TRUE(y->HasNode(yb));
  EXPECT_EQ(y->GetNodeCount(), 2);
  CTvlThSect* part = static_cast<CTvlThSect*>(m.comp.GetTail());
  EXPECT_EQ(part->GetNodeCount(), 3);
  EXPECT_TRUE(part->IsValid(&why)) << why.GetString();
  EXPECT_TRUE(y->IsValid(&why)) << why.GetString();
  // The section that now owns the shared node goes first; y still lists it and frees it last
  // (the sanitizer build sees any dangling node here).
  delete part;
  EXPECT_TRUE(y->IsValid(&why)) << why.GetString();
  EXPECT_EQ(y->GetEdgeCount(), 1);
}

// DeleteNode deletes the node also when this section does not list it; a node of flag 2
// and a held node survive (false).
TEST_F(SectionTest, DeleteNodeOfANodeOfAnotherSection) {
  Model m;
  CTvlThSect* s1 = m.NewSection();
  CTvlThSect* s2 = m.NewSection();
  s1->ConnectNodes(0, 0, 10, 0, m.steel.get(), 1.0);
  CThWSeg* seg = static_cast<CThWSeg*>(s2->ConnectNodes(50, 0, 60, 0, m.steel.get(), 1.0));
  CSNode* foreign = seg->GetNode2();
  EXPECT_EQ(m.steel->GetElemCount(), 2);
  EXPECT_TRUE(s1->DeleteNode(foreign));  // deleted, and its segment with it
  EXPECT_EQ(s2->GetNodeCount(), 1);
  EXPECT_EQ(s2->GetEdgeCount(), 0);
  EXPECT_EQ(m.steel->GetElemCount(), 1);
  CString why;
  EXPECT_TRUE(s2->IsValid(&why)) << why.GetString();
  EXPECT_EQ(s1->GetNodeCount(), 2);
  // Flag 2: false, the node stays where it is.
  CSNode* kept = s2->GetNodeAt(0);
  kept->SetFlag(CSNode::typeExisting);
  EXPECT_FALSE(s1->DeleteNode(kept));
  EXPECT_TRUE(s2->HasNode(kept));
  // The compound's shear-centre node is the compound's: it survives.
  CSNode* centre = new CSNode(5, 5, 0);
  m.comp.SetShearNode(centre);
  EXPECT_FALSE(s1->DeleteNode(centre));
  EXPECT_EQ(m.comp.GetShearNode(), centre);
  EXPECT_EQ(m.comp.GetParam(15), 5.0);
}

// SetNodSpace with one value sets the spacing only where it is unset or larger.
TEST_F(SectionTest, SetNodSpaceDoesNotForce) {
  Model m;
  CTvlThSect* s = m.NewSection();
  CSNode* a = s->NewNode(0, 0, 0);
  CSNode* b = s->NewNode(1, 0, 0);
  a->SetSNodSpace(2.0, true);
  b->SetSNodSpace(8.0, true);
  s->SetNodSpace(5.0);
  EXPECT_EQ(a->GetSNodSpace(), 2.0);
  EXPECT_EQ(b->GetSNodSpace(), 5.0);
}

}  // namespace

namespace {

// A segment of the second section ends on the wall of the first: splitting the wall there
// draws the second section into the first and deletes it while the compound's Intersection
// walks its sections.
TEST_F(SectionTest, IntersectionSplitThatMergesTheNextSection) {
  Model m;
  CTvlThSect* wall = m.NewSection();
  CTvlThSect* stem = m.NewSection();
  wall->ConnectNodes(0, 0, 100, 0, m.steel.get(), 5.0);
  CEdge* up = stem->ConnectNodes(50, 0, 50, 50, m.steel.get(), 3.0);
  EXPECT_EQ(m.comp.Intersection(up, true, nullptr), 1);
  ASSERT_EQ(m.comp.GetCount(), 1);  // the stem joined the wall's section
  EXPECT_EQ(m.comp.GetHead(), wall);
  EXPECT_EQ(wall->GetNodeCount(), 4);
  EXPECT_EQ(wall->GetEdgeCount(), 3);  // the wall in two pieces and the stem
  EXPECT_EQ(up->GetNode1()->GetEdgeCount(), 3);
  EXPECT_EQ(m.steel->GetElemCount(), 3);
  CString why;
  EXPECT_TRUE(wall->IsValid(&why)) << why.GetString();
}

}  // namespace

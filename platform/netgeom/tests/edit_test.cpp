// Editing operations: sub-division, splitting, merging, deletion, copying, node lists, statics.
#include <cmath>
#include <vector>

#include "geom_fixture.h"

namespace {

using NetgeomEdit = GeomTest;

std::vector<std::pair<double, double>> Positions(const CObList& nodes) {
  std::vector<std::pair<double, double>> got;
  for (POSITION pos = nodes.GetHeadPosition(); pos;) {
    auto* node = static_cast<const CSNode*>(nodes.GetNext(pos));
    got.push_back({node->x, node->y});
  }
  return got;
}

}  // namespace

TEST_F(NetgeomEdit, NewObjectsTakeTheCounters) {
  // The counters hold the next identifier and advance by one per object.
  CSNode::lIDnode = 7;
  CEdge::lIDedge = 100000005;
  CGraph::lIDGraph = 4000000009u;
  CGraph graph;
  CSNode* a = graph.NewNode(0, 0, 0);
  CSNode* b = graph.NewNode(1, 0, 0);
  CEdge* edge = graph.ConnectNodes(a, b);
  EXPECT_EQ(graph.GetID(), 4000000009u);
  EXPECT_EQ(a->GetID(), 7u);
  EXPECT_EQ(b->GetID(), 8u);
  EXPECT_EQ(edge->GetID(), 100000005u);
  EXPECT_EQ(CSNode::lIDnode, 9u);
  EXPECT_EQ(CEdge::lIDedge, 100000006u);
  EXPECT_EQ(CGraph::lIDGraph, 4000000010u);
  {
    NetgeomStaticsGuard guard;
    CSNode::lIDnode = (ULONG)-11;  // the shear centre's identifier
    CSNode shear(1, 2, 0);
    EXPECT_EQ(shear.GetID(), 0xFFFFFFF5u);
  }
  EXPECT_EQ(CSNode::lIDnode, 9u);  // restored by the guard
}

TEST_F(NetgeomEdit, EdgeEndsAndCommonEdge) {
  CGraph graph;
  auto n = AddNodes(graph, {{0, 0}, {3, 4}, {9, 9}});
  CEdge* edge = graph.ConnectNodes(n[0], n[1]);
  EXPECT_EQ(edge->GetNode(n[0]), n[1]);
  EXPECT_EQ(edge->GetNode(n[1]), n[0]);
  EXPECT_EQ(edge->GetNode(n[2]), nullptr);
  EXPECT_EQ(CGraph::GetComEdge(n[1], n[0]), edge);
  EXPECT_EQ(CEdge::GetComEdge(n[0], n[2]), nullptr);
  // Joining joined nodes gives the same edge; a node with itself gives none.
  EXPECT_EQ(graph.ConnectNodes(n[1], n[0]), edge);
  EXPECT_EQ(graph.ConnectNodes(n[2], n[2]), nullptr);
  EXPECT_DOUBLE_EQ(edge->GetLength(), 5.0);
  double dx, dy;
  edge->DirVect2D(dx, dy, 10.0);  // (3, 4) / 5 * 10
  EXPECT_DOUBLE_EQ(dx, 6.0);
  EXPECT_DOUBLE_EQ(dy, 8.0);
  EXPECT_TRUE(edge->SetDirNode(n[1]));
  EXPECT_EQ(edge->GetNode1(), n[1]);
  EXPECT_FALSE(edge->SetDirNode(n[2]));
  EXPECT_TRUE(graph.IsValid());
}

TEST_F(NetgeomEdit, SubDivisionPlacesSubNodesFromNodeOne) {
  CGraph graph;
  auto n = AddNodes(graph, {{0, 0}, {8, 4}});
  CEdge* edge = graph.ConnectNodes(n[0], n[1]);
  CObList* subs = edge->SubDivideSeg(4, false);
  EXPECT_EQ(Positions(*subs), (Points{{2, 1}, {4, 2}, {6, 3}}));
  // Asking again for the same division keeps the very nodes (neighbours share the middle).
  CSNode* middle = static_cast<CSNode*>(subs->GetAt(subs->FindIndex(1)));
  EXPECT_EQ(edge->SubDivideSeg(4, false)->GetAt(subs->FindIndex(1)), middle);
  EXPECT_EQ(middle->GetSubNodeOf(), edge);
  // Turning the edge round turns its sub-nodes round.
  edge->SetDirNode(n[1]);
  EXPECT_EQ(Positions(*edge->GetSubNodeList()), (Points{{6, 3}, {4, 2}, {2, 1}}));
  // By spacing: length sqrt(80) = 8.94 at spacing 3 gives ceil(2.98) = 3 parts.
  graph.SetNodSpace(3.0, true);
  graph.SubDivide();
  EXPECT_EQ(edge->GetSubNodeCount(), 2);
  // A sub-node deleted from outside leaves the edge's list.
  delete static_cast<CSNode*>(edge->GetSubNodeList()->GetHead());
  EXPECT_EQ(edge->GetSubNodeCount(), 1);
  graph.Update(false, true);
  EXPECT_EQ(edge->GetSubNodeCount(), 0);
}

TEST_F(NetgeomEdit, SplitAtANodeWithAndWithoutKeepList) {
  CGraph graph;
  auto n = AddNodes(graph, {{0, 0}, {10, 0}, {5, 0}});
  CEdge* edge = graph.ConnectNodes(n[0], n[1]);
  edge->SubDivideSeg(3, true);
  CObList keep;
  CEdge* first = nullptr;
  CEdge* second = nullptr;
  ASSERT_TRUE(edge->Split(n[2], first, second, &keep));
  EXPECT_EQ(first->GetNode1(), n[0]);
  EXPECT_EQ(first->GetNode2(), n[2]);
  EXPECT_EQ(second->GetNode1(), n[2]);
  EXPECT_EQ(second->GetNode2(), n[1]);
  // The kept edge is inert: in the list, out of every edge list, without sub-nodes.
  EXPECT_EQ(keep.GetCount(), 1);
  EXPECT_EQ(edge->GetNode1(), nullptr);
  EXPECT_EQ(edge->GetSubNodeCount(), 0);
  EXPECT_EQ(n[0]->FindEdge(edge), -1);
  EXPECT_EQ(graph.GetEdgeCount(), 2);
  EXPECT_TRUE(graph.IsValid());
  delete edge;
  // Without a keep list the edge deletes itself (AddressSanitizer watches the rest).
  EXPECT_TRUE(second->Split(graph.NewNode(7, 0, 0)));
  EXPECT_EQ(graph.GetEdgeCount(), 3);
  EXPECT_FALSE(first->Split(n[0]));  // an end is no place to split
  EXPECT_TRUE(graph.IsValid());
}

TEST_F(NetgeomEdit, SplitIntoEqualParts) {
  CGraph graph;
  auto n = AddNodes(graph, {{0, 0}, {8, 0}});
  CEdge* edge = graph.ConnectNodes(n[0], n[1]);
  CObList* nodes = nullptr;
  EXPECT_FALSE(edge->Split(nodes, 1));  // one part: unchanged, an empty list made
  ASSERT_NE(nodes, nullptr);
  EXPECT_TRUE(nodes->IsEmpty());
  EXPECT_TRUE(edge->Split(nodes, 4));
  // The node nearest node 2 comes first: 3/4, 1/2, 1/4 of the way.
  EXPECT_EQ(Positions(*nodes), (Points{{6, 0}, {4, 0}, {2, 0}}));
  for (POSITION pos = nodes->GetHeadPosition(); pos;) graph.NewNode(static_cast<CSNode*>(nodes->GetNext(pos)));
  delete nodes;
  EXPECT_EQ(graph.GetEdgeCount(), 4);
  double shortest = -1.0, longest = -1.0;
  graph.GetDist(shortest, longest);
  EXPECT_DOUBLE_EQ(shortest, 2.0);
  EXPECT_DOUBLE_EQ(longest, 2.0);
  EXPECT_EQ(n[0]->GetEdgeCount(), 1);
  EXPECT_TRUE(graph.IsValid());
}

TEST_F(NetgeomEdit, RemoveDoubleEdgesKeepsTheFirst) {
  CGraph graph;
  auto n = AddNodes(graph, {{0, 0}, {1, 0}, {1, 1}});
  CEdge* first = graph.ConnectNodes(n[0], n[1]);
  new CEdge(n[1], n[0]);  // the same wall, drawn back
  new CEdge(n[0], n[1]);
  CEdge* other = graph.ConnectNodes(n[1], n[2]);
  EXPECT_EQ(graph.GetEdgeCount(), 4);
  graph.RemoveDoubleEdges();
  EXPECT_EQ(graph.GetEdgeCount(), 2);
  EXPECT_EQ(CGraph::GetComEdge(n[0], n[1]), first);
  EXPECT_EQ(CGraph::GetComEdge(n[1], n[2]), other);
  EXPECT_TRUE(graph.IsValid());
}

TEST_F(NetgeomEdit, OverlappingNodesMergeIntoTheEarlierOne) {
  // Two segments read as separate lines share the point (10, 0): after merging three nodes.
  CGraph graph;
  auto n = AddNodes(graph, {{0, 0}, {10, 0}, {10, 0}, {10, 10}});
  graph.ConnectNodes(n[0], n[1]);
  graph.ConnectNodes(n[2], n[3]);
  EXPECT_EQ(graph.FindOverlap(n[1]), n[2]);
  EXPECT_EQ(graph.FindOverlap(n[2]), nullptr);      // only the nodes behind it
  EXPECT_EQ(graph.FindOverlap(n[2], false), n[1]);  // all nodes
  graph.ReplaceNode(n[2], n[1], true);              // n[2] is deleted
  EXPECT_EQ(graph.GetNodeCount(), 3);
  EXPECT_EQ(n[1]->GetEdgeCount(), 2);
  EXPECT_NE(CGraph::GetComEdge(n[1], n[3]), nullptr);
  EXPECT_EQ(graph.FindOverlap(n[0]), nullptr);
  EXPECT_TRUE(graph.IsValid());
  // Nodes apart by more than the tolerance stay apart.
  CSNode near(10 + 1e-6, 0, 0);
  EXPECT_FALSE(n[1]->Compare(&near, CGraph::kOverlapFactor));
}

TEST_F(NetgeomEdit, ReplaceNodeByANewNodeKeepsTheOutlineOrder) {
  // A square whose second corner is replaced by a node of no graph: the new node takes the
  // old one's place in the list, so consecutive nodes are still joined by the outline edges.
  CGraph graph;
  auto n = AddPolygon(graph, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  auto* fresh = new CSNode(1, 1e-12, 0);
  graph.ReplaceNode(n[1], fresh, true);  // n[1] is deleted
  ASSERT_EQ(graph.GetNodeCount(), 4);
  const CSNode* expected[] = {n[0], fresh, n[2], n[3]};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(graph.GetNodeAt(i), expected[i]) << i;
    EXPECT_NE(CGraph::GetComEdge(graph.GetNodeAt(i), graph.GetNodeAt((i + 1) % 4)), nullptr) << i;
  }
  EXPECT_TRUE(fresh->IsInGraph(&graph));
  EXPECT_TRUE(graph.IsValid());
}

TEST_F(NetgeomEdit, DeletingANodeTakesItsEdgesAndLeavesEveryList) {
  CGraph graph;
  auto n = AddPolygon(graph, {{0, 0}, {1, 0}, {1, 1}});
  NODELIST linked;
  linked.AddNode(n[1]);
  NetgeomPublishNodeList(&linked);
  delete n[1];
  EXPECT_EQ(graph.GetNodeCount(), 2);
  EXPECT_EQ(graph.GetEdgeCount(), 1);
  EXPECT_EQ(n[0]->GetEdgeCount(), 1);
  EXPECT_EQ(linked.GetCount(), 0);
  EXPECT_TRUE(graph.IsValid());
  // DeleteNode and RmSolitaryNodes.
  EXPECT_TRUE(graph.DeleteNode(n[2]));
  EXPECT_EQ(n[0]->GetEdgeCount(), 0);
  EXPECT_EQ(graph.RmSolitaryNodes(true), 1);
  EXPECT_EQ(graph.GetNodeCount(), 0);
}

TEST_F(NetgeomEdit, GraphKeepsSharedNodesAlive) {
  // A linked node L in two graphs survives the first graph; that graph's edges at L go.
  auto* first = new CGraph;
  CGraph second;
  auto a = AddNodes(*first, {{0, 0}, {1, 0}});
  CSNode* linked = a[1];
  second.NewNode(linked);
  CSNode* b = second.NewNode(2, 0, 0);
  first->ConnectNodes(a[0], linked);
  second.ConnectNodes(linked, b);
  EXPECT_EQ(linked->GetGraphCount(), 2);
  delete first;
  EXPECT_EQ(linked->GetGraphCount(), 1);
  EXPECT_EQ(linked->GetEdgeCount(), 1);
  EXPECT_TRUE(second.IsValid());
}

TEST_F(NetgeomEdit, SubNodesListedInGraphsDieWithTheirEdge) {
  // Mesh-like use: an element graph lists an edge's middle node. Deleting the edge's end
  // deletes the edge, its middle node, and takes that node out of the element.
  CGraph section;
  CGraph element;
  auto n = AddNodes(section, {{0, 0}, {2, 0}});
  CEdge* edge = section.ConnectNodes(n[0], n[1]);
  auto* middle = static_cast<CSNode*>(edge->SubDivideSeg(2, false)->GetHead());
  element.NewNode(n[0]);
  element.NewNode(middle);
  EXPECT_FALSE(element.DeleteNode(n[1]));  // not the element's node
  EXPECT_TRUE(section.DeleteNode(n[1]));   // n[1] dies, with the edge and its middle node
  EXPECT_EQ(element.GetNodeCount(), 1);
  EXPECT_TRUE(element.HasNode(n[0]));
  EXPECT_TRUE(element.IsValid());
}

TEST_F(NetgeomEdit, CopyKeepsOrRenewsIdentifiers) {
  CGraph source;
  source.SetName("Section_1");
  auto n = AddPolygon(source, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  CEdge* edge = CGraph::GetComEdge(n[0], n[1]);
  for (bool keep : {true, false}) {
    const ULONG nextGraph = CGraph::lIDGraph;
    CGraph* copy = source.Copy(keep);
    EXPECT_EQ(copy->GetName(), CString("Section_1"));
    EXPECT_EQ(copy->GetID(), keep ? source.GetID() : nextGraph);
    ASSERT_EQ(copy->GetNodeCount(), 4);
    ASSERT_EQ(copy->GetEdgeCount(), 4);
    CSNode* c0 = copy->GetNodeAt(0);
    EXPECT_EQ(n[0]->GetCopyNode(), c0);
    EXPECT_EQ(c0->GetCopyOf(), n[0]);
    EXPECT_EQ(c0->GetID() == n[0]->GetID(), keep);
    CEdge* copied = CGraph::GetComEdge(c0, copy->GetNodeAt(1));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetID() == edge->GetID(), keep);
    EXPECT_TRUE(copy->IsValid());
    source.ReleaseCopyNodes(false);
    EXPECT_EQ(n[0]->GetCopyNode(), nullptr);
    EXPECT_EQ(c0->GetCopyOf(), nullptr);
    CObList* cells = copy->Find2DCells(true);
    ASSERT_NE(cells, nullptr);
    DeleteCells(cells);
    delete copy;
  }
  // A deleted copy leaves no link behind.
  CGraph* copy = source.Copy(false);
  delete copy;
  EXPECT_EQ(n[0]->GetCopyNode(), nullptr);
}

TEST_F(NetgeomEdit, NodeListOperations) {
  CGraph a, b;
  CSNode* n0 = a.NewNode(0, 0, 0);
  CSNode* n1 = a.NewNode(1, 0, 0);
  CSNode* n2 = b.NewNode(2, 0, 0);
  b.NewNode(n1);  // n1 is linked: in both graphs
  NODELIST list;
  EXPECT_EQ(list.AddNode(n0), 0);
  EXPECT_EQ(list.AddNode(n1), 1);
  EXPECT_EQ(list.AddNode(n2), 2);
  EXPECT_EQ(list.AddNode(n1), 1);  // listed already: its index, no growth
  EXPECT_EQ(list.AddNode(nullptr), -1);
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.Find(n2), 2);
  EXPECT_EQ(list.Find(nullptr), -1);
  EXPECT_EQ(list[1], n1);
  EXPECT_EQ(list.GetAt(3), nullptr);
  CObList common;
  EXPECT_EQ(list.GetCommonNodes(&b, common), 2);
  EXPECT_EQ(common.GetHead(), n1);
  EXPECT_EQ(common.GetTail(), n2);
  EXPECT_TRUE(list.RemoveNode(n0));
  EXPECT_FALSE(list.RemoveNode(n0));
  EXPECT_EQ(list.Find(n1), 0);  // the later nodes moved up
  EXPECT_EQ(list.Find(n2), 1);
  // Several at once: the listed ones of the set leave, the others keep their order, and a
  // node taken out is found no more (also when listed again and taken out again).
  CSNode* n3 = a.NewNode(3, 0, 0);
  CSNode* n4 = a.NewNode(4, 0, 0);
  list.AddNode(n0);
  list.AddNode(n3);
  list.AddNode(n4);  // n1 n2 n0 n3 n4
  EXPECT_EQ(list.RemoveNodes({n1, n0, n4, nullptr}), 3);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list[0], n2);
  EXPECT_EQ(list[1], n3);
  for (CSNode* gone : {n0, n1, n4}) {
    EXPECT_EQ(list.Find(gone), -1);
    EXPECT_FALSE(list.RemoveNode(gone));
  }
  EXPECT_EQ(list.RemoveNodes({n0}), 0);
  EXPECT_EQ(list.AddNode(n1), 2);
  EXPECT_TRUE(list.RemoveNode(n1));
  EXPECT_EQ(list.Find(n1), -1);
  list.RemoveAll();
  EXPECT_EQ(list.Find(n2), -1);
  EXPECT_EQ(list.AddNode(n2), 0);
}

// A section freed while its nodes are linked nodes of the published list takes them out of it
// and leaves every other linked node where it was.
TEST_F(NetgeomEdit, FreedGraphsLeaveThePublishedNodeList) {
  NODELIST list;
  CGraph::m_pNodeList = &list;
  auto* a = new CGraph;
  CGraph b;
  std::vector<CSNode*> own;
  for (int i = 0; i < 500; ++i) own.push_back(a->NewNode(i, 0, 0));
  CSNode* other = b.NewNode(-1, 0, 0);
  list.AddNode(own[0]);
  list.AddNode(other);
  for (size_t i = 1; i < own.size(); ++i) list.AddNode(own[i]);
  delete a;
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list[0], other);
  CGraph::m_pNodeList = nullptr;
}

TEST_F(NetgeomEdit, IntersectionSplitsCrossedEdges) {
  // A horizontal wall crossed by a vertical edge at (5, 0) and touched by one at its end.
  CGraph graph;
  auto n = AddNodes(graph, {{0, 0}, {10, 0}});
  graph.ConnectNodes(n[0], n[1]);
  CSNode top(5, 5, 0), bottom(5, -5, 0);
  CEdge cross(&top, &bottom);
  CObList made;
  EXPECT_EQ(graph.Intersection2D(&cross, false, nullptr), 1);
  EXPECT_EQ(graph.GetEdgeCount(), 1);
  EXPECT_EQ(graph.Intersection2D(&cross, true, &made), 1);
  EXPECT_EQ(graph.GetEdgeCount(), 2);
  ASSERT_EQ(made.GetCount(), 1);
  auto* node = static_cast<CSNode*>(made.GetHead());
  EXPECT_DOUBLE_EQ(node->x, 5.0);
  EXPECT_DOUBLE_EQ(node->y, 0.0);
  EXPECT_EQ(node->GetFlag(), (DWORD)CSNode::typeOnEdge);
  // A collinear overlap is reported as 2.
  CSNode p(2, 0, 0), q(20, 0, 0);
  CEdge along(&p, &q);
  EXPECT_EQ(graph.Intersection2D(&along, false, nullptr), 2);
  CSNode far1(0, 50, 0), far2(10, 50, 0);
  CEdge apart(&far1, &far2);
  EXPECT_EQ(graph.Intersection2D(&apart, true, nullptr), 0);
  EXPECT_TRUE(graph.IsValid());
}

TEST_F(NetgeomEdit, TranslateAndRotateMoveNodesAndSubNodes) {
  CGraph graph;
  auto n = AddNodes(graph, {{1, 0}, {3, 0}});
  CEdge* edge = graph.ConnectNodes(n[0], n[1]);
  edge->SubDivideSeg(2, true);
  graph.Translate(1, 2, 0);
  EXPECT_EQ(Positions(*edge->GetSubNodeList()), (Points{{3, 2}}));
  // A half turn about the x-axis through the origin mirrors y.
  graph.Rotate(3.141592653589793, 1);
  EXPECT_DOUBLE_EQ(n[0]->x, 2.0);
  EXPECT_NEAR(n[0]->y, -2.0, 1e-15);
  // A quarter turn about z through the first node.
  CSNode centre(2, -2, 0);
  graph.Rotate(3.141592653589793 / 2, 3, &centre);
  EXPECT_NEAR(n[1]->x, 2.0, 1e-12);
  EXPECT_NEAR(n[1]->y, 0.0, 1e-12);
}

TEST_F(NetgeomEdit, LookupExtentAndSpacing) {
  CGraph graph;
  graph.SetName("Web");
  auto n = AddNodes(graph, {{-5, 2}, {7, -3}, {1, 9}});
  graph.ConnectNodes(n[0], n[1]);  // length 13
  graph.ConnectNodes(n[1], n[2]);  // length sqrt(180) = 13.4
  EXPECT_EQ(graph.GetObjectFromString("Web"), &graph);
  CString id;
  id.Format("%u", (unsigned)n[2]->GetID());
  EXPECT_EQ(graph.GetObjectFromString(id), n[2]);
  EXPECT_EQ(graph.GetObjectFromString("nothing"), nullptr);
  double maxX = -1, maxY = -1, minX = 0, minY = 0;
  ASSERT_TRUE(graph.GetMaxMin(maxX, maxY, minX, minY));
  EXPECT_EQ((Points{{maxX, maxY}, {minX, minY}}), (Points{{7, 9}, {-5, -3}}));
  CGraph empty;
  EXPECT_FALSE(empty.GetMaxMin(maxX, maxY, minX, minY));
  EXPECT_EQ(maxX, 7);  // untouched
  // Spacing: each node takes its shortest edge; the middle node the shorter of its two.
  graph.Update(true, false);
  EXPECT_DOUBLE_EQ(n[0]->GetSNodSpace(), 13.0);
  EXPECT_DOUBLE_EQ(n[1]->GetSNodSpace(), 13.0);
  EXPECT_DOUBLE_EQ(n[2]->GetSNodSpace(), std::sqrt(180.0));
  graph.SetNodSpace(5.0, false);  // only shrinks
  EXPECT_DOUBLE_EQ(n[0]->GetSNodSpace(), 5.0);
  graph.SetNodSpace(50.0, false);
  EXPECT_DOUBLE_EQ(n[0]->GetSNodSpace(), 5.0);
}

TEST_F(NetgeomEdit, WalkMayDeleteTheEdgeItIsGiven) {
  // Deleting every edge from inside the walk (as the editing code does when it replaces
  // segments) leaves a clean graph of solitary nodes.
  CGraph graph;
  AddPolygon(graph, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  int visited = 0;
  graph.ForEachEdge([&](CEdge* edge) {
    ++visited;
    delete edge;
  });
  EXPECT_EQ(visited, 4);
  EXPECT_EQ(graph.GetEdgeCount(), 0);
  EXPECT_EQ(graph.RmSolitaryNodes(true), 4);
  EXPECT_TRUE(graph.IsValid());
}

namespace {

// An edge whose node replacement deletes a graph, as a section's segment does when it merges
// the section it runs in into another one.
class MergingEdge : public CEdge {
 public:
  MergingEdge(CSNode* a, CSNode* b, CGraph* victim) : CEdge(a, b), m_pVictim(victim) {}
  void SetNewNode(CSNode* newNode, CSNode* oldNode) override {
    CEdge::SetNewNode(newNode, oldNode);
    CGraph* victim = m_pVictim;
    m_pVictim = nullptr;
    delete victim;
  }

 private:
  CGraph* m_pVictim;
};

}  // namespace

TEST_F(NetgeomEdit, ReplaceNodeSurvivesAnEdgeThatDeletesTheGraph) {
  // The nodes are also nodes of `keeper`, which takes them over when `doomed` goes.
  CGraph keeper;
  auto* doomed = new CGraph;
  CSNode* a = doomed->NewNode(0, 0, 0);
  CSNode* old = doomed->NewNode(10, 0, 0);
  CSNode* fresh = doomed->NewNode(10, 10, 0);
  for (CSNode* n : {a, old, fresh}) keeper.NewNode(n);
  CEdge* edge = new MergingEdge(a, old, doomed);
  new CEdge(old, fresh);                  // a second edge at old, moved after the graph is gone
  doomed->ReplaceNode(old, fresh, true);  // nothing of `doomed` is touched once it is deleted
  EXPECT_EQ(edge->GetNode2(), fresh);
  EXPECT_EQ(old->GetEdgeCount(), 0);
  EXPECT_TRUE(keeper.HasNode(old));  // the rest of the replacement is left out
  EXPECT_TRUE(keeper.IsValid());
}

namespace {

// An edge whose split merges the graph it belongs to into another one (its nodes move over)
// and deletes it, as a section's segment does.
class MergingSplitEdge : public CEdge {
 public:
  MergingSplitEdge(CSNode* a, CSNode* b, CGraph* victim, CGraph* heir)
      : CEdge(a, b), m_pVictim(victim), m_pHeir(heir) {}
  bool Split(CSNode* node) override {
    CGraph* victim = m_pVictim;
    CGraph* heir = m_pHeir;
    const bool done = CEdge::Split(node);  // deletes this edge
    std::vector<CSNode*> nodes;
    for (POSITION pos = victim->GetHeadPosition(); pos;) nodes.push_back(static_cast<CSNode*>(victim->GetNext(pos)));
    for (CSNode* n : nodes) heir->NewNode(n);
    delete victim;
    return done;
  }

 private:
  CGraph* m_pVictim;
  CGraph* m_pHeir;
};

}  // namespace

TEST_F(NetgeomEdit, IntersectionEndsWhenASplitDeletesTheGraph) {
  CGraph heir;
  auto* doomed = new CGraph;
  auto n = AddNodes(*doomed, {{0, 0}, {10, 0}, {0, 5}, {10, 5}});
  new MergingSplitEdge(n[0], n[1], doomed, &heir);
  doomed->ConnectNodes(n[2], n[3]);
  CSNode p(5, -5, 0), q(5, 10, 0);
  CEdge probe(&p, &q);
  CObList made;
  EXPECT_EQ(doomed->Intersection2D(&probe, true, &made), 1);  // doomed is gone
  ASSERT_EQ(made.GetCount(), 1);                              // only the first wall was split
  EXPECT_EQ(heir.GetNodeCount(), 5);
  EXPECT_EQ(heir.GetEdgeCount(), 3);
  EXPECT_TRUE(heir.IsValid());
}

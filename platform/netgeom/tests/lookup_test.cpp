// Lookups between nodes, edges and graphs: the joining edge of two nodes (the first in the
// first node's edge list, whichever list is the shorter) and the owner bookkeeping of
// NewNode, checked by IsValid and against the lists themselves.
#include <gtest/gtest.h>

#include <vector>

#include "geom_fixture.h"

namespace {

class LookupTest : public GeomTest {};

// A hub with `spokes` edges to far nodes, and a rim node b joined to the hub by `joins`
// edges; b also carries `extra` edges of its own. Each case names which joining edge must be
// found: the first joining edge in a's list (hub's when a is the hub).
struct ComEdgeCase {
  const char* name;
  int spokes;    // edges at the hub to other nodes, made before the joins
  int joins;     // edges between the hub and b (0, 1 or 2: a doubled edge)
  int extra;     // edges at b to other nodes, made before the joins
  bool fromHub;  // a is the hub (else a is b)
};

class ComEdgeTable : public LookupTest, public ::testing::WithParamInterface<ComEdgeCase> {};

TEST_P(ComEdgeTable, FindsTheFirstJoiningEdgeOfTheFirstNodesList) {
  const ComEdgeCase& c = GetParam();
  CGraph g;
  CSNode* hub = g.NewNode(0, 0, 0);
  CSNode* b = g.NewNode(1, 0, 0);
  for (int i = 0; i < c.spokes; ++i) g.ConnectNodes(hub, g.NewNode(-1.0 - i, 1.0, 0));
  for (int i = 0; i < c.extra; ++i) g.ConnectNodes(b, g.NewNode(2.0 + i, 1.0, 0));
  std::vector<CEdge*> joins;
  // Doubled edges are made directly (ConnectNodes would return the first); the second one is
  // entered at the head of b's list, so that b's order differs from the hub's.
  for (int i = 0; i < c.joins; ++i) joins.push_back(new CEdge(hub, b));
  if (c.joins == 2) {
    b->GetEdgeList()->RemoveAt(b->GetEdgeList()->Find(joins[1]));
    b->GetEdgeList()->AddHead(joins[1]);
  }
  ASSERT_TRUE(g.IsValid());
  const CSNode* a = c.fromHub ? hub : b;
  const CSNode* other = c.fromHub ? b : hub;
  // The expected edge from the definition: a's list, front to back.
  CEdge* expected = nullptr;
  for (POSITION pos = a->GetEdgeList()->GetHeadPosition(); pos && !expected;) {
    auto* e = static_cast<CEdge*>(a->GetEdgeList()->GetNext(pos));
    if (e->HasNode(other)) expected = e;
  }
  EXPECT_EQ(expected, c.joins ? joins[c.fromHub || c.joins < 2 ? 0 : 1] : nullptr);
  EXPECT_EQ(CEdge::GetComEdge(a, other), expected);
  EXPECT_EQ(CGraph::GetComEdge(a, other), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ComEdgeTable,
    ::testing::Values(ComEdgeCase{"NoneLongFirst", 5, 0, 0, true}, ComEdgeCase{"NoneShortFirst", 0, 0, 5, true},
                      ComEdgeCase{"OneLongFirst", 5, 1, 0, true}, ComEdgeCase{"OneShortFirst", 0, 1, 5, true},
                      ComEdgeCase{"DoubledLongFirst", 5, 2, 0, true}, ComEdgeCase{"DoubledShortFirst", 0, 2, 5, true},
                      ComEdgeCase{"DoubledFromRimLongFirst", 0, 2, 5, false},
                      ComEdgeCase{"DoubledFromRimShortFirst", 5, 2, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LookupTest, NewNodeKeepsNodeListAndOwnerListInStep) {
  CGraph g, h;
  CSNode* n = g.NewNode(0, 0, 0);
  // A node that names h as owner before h lists it: NewNode lists it once, owner once.
  CSNode* m = new CSNode(1, 0, 0, &h);
  h.NewNode(m);
  h.NewNode(m);
  h.NewNode(n);
  h.NewNode(n);
  g.NewNode(n);
  EXPECT_EQ(h.GetNodeCount(), 2);
  EXPECT_EQ(g.GetNodeCount(), 1);
  EXPECT_EQ(m->GetGraphCount(), 1);
  EXPECT_EQ(n->GetGraphCount(), 2);
  EXPECT_EQ(n->GetGraphList()->GetHead(), &g);
  EXPECT_EQ(n->GetGraphList()->GetTail(), &h);
  EXPECT_EQ(h.GetNodeAt(0), m);
  EXPECT_EQ(h.GetNodeAt(1), n);
  EXPECT_TRUE(g.IsValid());
  EXPECT_TRUE(h.IsValid());
}

// A long node list (far beyond the few that are searched) answers HasNode as the list stands
// through the graph's own node operations and through changes of the list behind them (its
// list operations called directly, a node deleted, a node that names the graph as owner before
// it is listed), each change followed by lookups; chained, the nodes and edges stay in step and
// in the order they were added.
TEST_F(LookupTest, HasNodeOfALongListFollowsEveryChangeOfTheList) {
  CGraph g;
  std::vector<CSNode*> nodes;
  for (int i = 0; i < 200; ++i) nodes.push_back(g.NewNode(i, 0, 0));
  for (int i = 0; i + 1 < 200; ++i) ASSERT_NE(g.ConnectNodes(nodes[(size_t)i], nodes[(size_t)i + 1]), nullptr);
  auto expectListed = [&](const char* step) {
    SCOPED_TRACE(step);
    for (int round = 0; round < 3; ++round)  // the lookups that make the index again, then it
      for (CSNode* n : nodes) EXPECT_EQ(g.HasNode(n), g.Find(n) != nullptr);
    EXPECT_TRUE(g.IsValid());
  };
  expectListed("built");
  for (int i = 0; i < 200; ++i) EXPECT_EQ(g.GetNodeAt(i), nodes[(size_t)i]);
  EXPECT_EQ(g.GetEdgeCount(), 199);

  // Taken out by the graph, then appended to the list directly (the owner list still names g).
  g.RemoveNode(nodes[50]);
  nodes[50]->AddGraph(&g);
  expectListed("removed, owner kept");
  g.CObList::AddTail(nodes[50]);
  expectListed("appended directly");
  // Taken out of the list directly, the owner list left as it was: not listed any more.
  g.CObList::RemoveAt(g.Find(nodes[120]));
  EXPECT_FALSE(g.HasNode(nodes[120]));
  g.NewNode(nodes[120]);  // listed again by the graph, at the end
  expectListed("removed directly, listed again");
  // Replaced in place by another node.
  CSNode* other = new CSNode(500, 0, 0, &g);
  EXPECT_FALSE(g.HasNode(other));  // names g as owner, not listed yet
  g.SetAt(g.Find(nodes[7]), other);
  nodes[7]->RemoveGraph(&g);
  EXPECT_TRUE(g.HasNode(other));
  EXPECT_FALSE(g.HasNode(nodes[7]));
  g.SetAt(g.Find(other), nodes[7]);
  nodes[7]->AddGraph(&g);
  other->RemoveGraph(&g);
  delete other;
  expectListed("replaced and back");
  // A node deleted leaves the list by itself.
  CSNode* last = nodes.back();
  nodes.pop_back();
  delete last;
  expectListed("node deleted");
  for (int i = 0; i < 3; ++i) {
    g.RemoveNode(nodes[(size_t)i]);
    EXPECT_FALSE(g.HasNode(nodes[(size_t)i]));
    g.NewNode(nodes[(size_t)i]);
    EXPECT_TRUE(g.HasNode(nodes[(size_t)i]));
  }
  expectListed("removed and listed by the graph");
}

TEST_F(LookupTest, WatchExpiresWithTheGraphWhetherTakenEarlyOrLate) {
  std::weak_ptr<int> early, late;
  {
    CGraph g;
    early = g.Watch();
    late = g.Watch();
    EXPECT_FALSE(early.expired());
    EXPECT_FALSE(late.expired());
  }
  EXPECT_TRUE(early.expired());
  EXPECT_TRUE(late.expired());
}

TEST_F(LookupTest, OwnerListIsNullUntilTheFirstOwnerAndEmptyAfterTheLast) {
  CGraph g;
  CSNode n(0, 0, 0);
  EXPECT_EQ(n.GetGraphList(), nullptr);
  EXPECT_EQ(n.GetGraphCount(), 0);
  EXPECT_FALSE(n.IsInGraph(&g));
  n.AddGraph(&g);
  ASSERT_NE(n.GetGraphList(), nullptr);
  EXPECT_EQ(n.GetGraph(), &g);
  EXPECT_TRUE(n.RemoveGraph(&g));
  ASSERT_NE(n.GetGraphList(), nullptr);
  EXPECT_TRUE(n.GetGraphList()->IsEmpty());
  EXPECT_EQ(n.GetGraph(), nullptr);
}

// A node that counts the deletions of its kind.
class CountedNode : public CSNode {
 public:
  using CSNode::CSNode;
  ~CountedNode() override { ++deaths; }
  static int deaths;
};
int CountedNode::deaths = 0;

TEST_F(LookupTest, AGraphDeletesEachFreeNodeOnceEvenWhenListedTwice) {
  // Sizes on both sides of the few nodes an element has.
  for (int size : {3, 6, 8, 9, 20}) {
    SCOPED_TRACE(size);
    CountedNode::deaths = 0;
    CGraph keeper;
    CSNode* shared = nullptr;
    {
      CGraph g;
      for (int i = 0; i < size; ++i) {
        auto* node = new CountedNode(i, 0, 0);
        g.NewNode(node);
        if (i > 0) g.ConnectNodes(g.GetNodeAt(i - 1), node);
      }
      // Every node a second time in the node list, the first one also in another graph.
      for (int i = 0; i < size; ++i) g.CObList::AddTail(g.GetNodeAt(i));
      shared = g.GetNodeAt(0);
      keeper.NewNode(shared);
    }
    EXPECT_EQ(CountedNode::deaths, size - 1);
    EXPECT_EQ(keeper.GetNodeCount(), 1);
    EXPECT_EQ(shared->GetGraphCount(), 1);
    EXPECT_EQ(shared->GetEdgeCount(), 0);  // its edge went with its other end
    EXPECT_TRUE(keeper.IsValid());
  }
  EXPECT_EQ(CountedNode::deaths, 20);  // the last size's shared node went with its keeper
}

}  // namespace

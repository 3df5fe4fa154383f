// CDeferredLinks against the construction one at a time: the same graphs, edges, identifiers,
// owner lists, edge lists and spacing values, whichever ends are deferred and in whatever order
// the nodes were made; and the sort by node address that its Apply uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "geom_fixture.h"
#include "netgeom/deferredlinks.h"
#include "netgeom/nodesort.h"

namespace {

// A small world of nodes with some graphs and edges made before, then new graphs and edges
// made either one at a time (CGraph::NewNode, new CEdge) or through CDeferredLinks.
struct World {
  std::vector<CSNode*> nodes;
  std::vector<std::unique_ptr<CGraph>> graphs;  // the old graphs first, then the new ones
  std::vector<CEdge*> edges;                    // the new edges

  // Nodes in a jumbled order of addresses (allocated in one order, used in another).
  explicit World(int count) {
    for (int i = 0; i < count; ++i) nodes.push_back(new CSNode(std::cos(i) * 10.0, std::sin(1.7 * i) * 10.0, 0.0));
    // Two old graphs over some nodes, and an old edge between nodes 0 and 1.
    for (int g = 0; g < 2; ++g) {
      graphs.push_back(std::make_unique<CGraph>());
      for (int i = g; i < count; i += 3) graphs.back()->NewNode(nodes[(size_t)i]);
    }
    new CEdge(nodes[0], nodes[1]);
  }
  ~World() {
    for (CSNode* n : nodes) delete n;  // with their edges, leaving the graphs' node lists
    graphs.clear();
  }

  // The script: new graphs over node triples and new edges between node pairs; `deferred`
  // decides for each node whether its entries wait (a node with old edges never waits for its
  // edge entries).
  void Build(CDeferredLinks* links, const std::vector<char>& waits) {
    std::mt19937 random(7);
    // The joined pairs are noted here: the edge lists of waiting nodes are not to be read.
    std::set<std::pair<int, int>> joined = {{0, 1}};
    const int count = (int)nodes.size();
    for (int step = 0; step < 40; ++step) {
      const int a = (int)(random() % (unsigned)count), b = (int)(random() % (unsigned)count);
      const int c = (int)(random() % (unsigned)count);
      auto g = std::make_unique<CGraph>(6);
      for (int i : {a, b, c, a}) {  // a twice: listed once
        if (links)
          links->AddNode(*g, nodes[(size_t)i]);
        else
          g->NewNode(nodes[(size_t)i]);
      }
      graphs.push_back(std::move(g));
      if (a != b && joined.insert({std::min(a, b), std::max(a, b)}).second) {
        if (links) {
          CSNode* na = nodes[(size_t)a];
          CSNode* nb = nodes[(size_t)b];
          const double pa[3] = {na->x, na->y, na->z}, pb[3] = {nb->x, nb->y, nb->z};
          edges.push_back(links->NewEdge(na, pa, waits[(size_t)a], nb, pb, waits[(size_t)b]));
        } else {
          edges.push_back(new CEdge(nodes[(size_t)a], nodes[(size_t)b]));
        }
      }
    }
  }

  // Everything that the two constructions must agree on, by identifiers.
  std::vector<std::string> Dump() const {
    std::vector<std::string> out;
    for (const CSNode* n : nodes) {
      std::string s = std::to_string(n->GetID()) + " space " + std::to_string(n->GetSNodSpace()) + " edges";
      for (int i = 0; i < n->GetEdgeCount(); ++i) {
        const CEdge* e = n->GetEdge(i);
        s += " " + std::to_string(e->GetID()) + ":" + std::to_string(e->GetNode1()->GetID()) + ">" +
             std::to_string(e->GetNode2()->GetID());
      }
      s += " owners";
      if (const CObList* owners = n->GetGraphList())
        for (POSITION pos = owners->GetHeadPosition(); pos;)
          s += " " + std::to_string(static_cast<CGraph*>(owners->GetNext(pos))->GetID());
      out.push_back(s);
    }
    for (const auto& g : graphs) {
      std::string s = "graph " + std::to_string(g->GetID());
      for (POSITION pos = g->GetHeadPosition(); pos;)
        s += " " + std::to_string(static_cast<CSNode*>(g->GetNext(pos))->GetID());
      out.push_back(s);
    }
    return out;
  }
};

class DeferredLinksTest : public GeomTest {};

TEST_F(DeferredLinksTest, EntriesEndUpAsTheConstructionOneAtATimeMakesThem) {
  const int count = 24;
  struct Case {
    const char* name;
    int waitEvery;  // every n-th node waits (0: none, 1: all)
  } cases[] = {{"all wait", 1}, {"none waits", 0}, {"every other waits", 2}, {"every third waits", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> expected, got;
    {
      NetgeomResetStatics();
      World w(count);
      w.Build(nullptr, {});
      expected = w.Dump();
    }
    {
      NetgeomResetStatics();
      World w(count);
      std::vector<char> waits((size_t)count, 0);
      for (int i = 0; i < count; ++i)
        waits[(size_t)i] = c.waitEvery > 0 && i % c.waitEvery == 0 && w.nodes[(size_t)i]->GetEdgeCount() == 0;
      CDeferredLinks links;
      w.Build(&links, waits);
      EXPECT_GT(links.GetPendingCount(), 0u);
      links.Apply();
      EXPECT_EQ(links.GetPendingCount(), 0u);
      links.Apply();  // nothing pending: nothing changes
      got = w.Dump();
    }
    EXPECT_EQ(got, expected);
  }
}

TEST_F(DeferredLinksTest, TheDestructorMakesWhatIsPending) {
  NetgeomResetStatics();
  std::vector<std::string> expected;
  {
    World w(10);
    w.Build(nullptr, {});
    expected = w.Dump();
  }
  NetgeomResetStatics();
  World w(10);
  {
    CDeferredLinks links;
    w.Build(&links, std::vector<char>(10, 0));
  }
  EXPECT_EQ(w.Dump(), expected);
}

TEST_F(DeferredLinksTest, PartPointAndDistanceAreTheNodesOwn) {
  CSNode a(1.25, -3.5, 0.75), b(-7.0, 2.125, 4.0);
  CEdge e(&a, &b);
  e.SubDivideSeg(5, true);
  const double pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z};
  int i = 1;
  for (POSITION pos = e.GetSubNodeList()->GetHeadPosition(); pos; ++i) {
    const auto* s = static_cast<const CSNode*>(e.GetSubNodeList()->GetNext(pos));
    double p[3];
    CEdge::PartPoint(pa, pb, i, 5, p);
    EXPECT_EQ(p[0], s->x);
    EXPECT_EQ(p[1], s->y);
    EXPECT_EQ(p[2], s->z);
  }
  EXPECT_EQ(CSNode::Distance(pa, pb), a.Distance(&b));
  EXPECT_EQ(CSNode::Distance(pa, pb), e.GetLength());
}

TEST(NodeSort, GroupsTheRecordsOfANodeInTheirOrderByAddress) {
  struct Record {
    const CSNode* node;
    int order;
  };
  // Nodes far apart and close together (a node's size apart), records in a random order.
  std::vector<std::unique_ptr<CSNode>> made;
  for (int i = 0; i < 300; ++i) made.push_back(std::make_unique<CSNode>());
  std::vector<const CSNode*> nodes;
  for (const auto& n : made) nodes.push_back(n.get());
  std::mt19937 random(3);
  std::vector<Record> records;
  for (int i = 0; i < 5000; ++i) records.push_back({nodes[random() % nodes.size()], i});
  std::vector<Record> expected = records;
  std::stable_sort(expected.begin(), expected.end(), [](const Record& a, const Record& b) { return a.node < b.node; });
  std::vector<Record> scratch;
  SortByNodeAddress(records, scratch);
  ASSERT_EQ(records.size(), expected.size());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].node, expected[i].node) << i;
    EXPECT_EQ(records[i].order, expected[i].order) << i;
  }
  // One node, or none: nothing to do.
  std::vector<Record> one(3, Record{nodes[0], 0});
  SortByNodeAddress(one, scratch);
  EXPECT_EQ(one.size(), 3u);
  std::vector<Record> none;
  SortByNodeAddress(none, scratch);
  EXPECT_TRUE(none.empty());
}

}  // namespace

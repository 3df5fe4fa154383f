// The edge order at each node across a load (CEdgeOrderKeeper) and the reordering of a node's
// edge and owner lists.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "geom_fixture.h"

namespace {

using EdgeOrder = GeomTest;

// Loads count graph records from bytes, with or without a keeper; the caller deletes them.
std::vector<CGraph*> LoadGraphs(const std::vector<BYTE>& bytes, int count, bool keep) {
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  std::optional<CEdgeOrderKeeper> keeper;
  if (keep) keeper.emplace();
  std::vector<CGraph*> graphs;
  for (int i = 0; i < count; ++i) graphs.push_back(static_cast<CGraph*>(ar.ReadObject(RUNTIME_CLASS(CGraph))));
  if (keeper) keeper->Restore();
  return graphs;
}

// The identifiers of a node's edges in list order.
std::vector<ULONG> EdgeIDs(const CSNode* node) {
  std::vector<ULONG> ids;
  for (int i = 0; i < node->GetEdgeCount(); ++i) ids.push_back(node->GetEdge(i)->GetID());
  return ids;
}

void DeleteAll(const std::vector<CGraph*>& graphs) {
  for (CGraph* g : graphs) delete g;
}

}  // namespace

// Node n with two edges, n-y made before n-x. The first graph holds n and x only, so the file
// mentions n-x first; the second graph lists both at n, n-y first. A plain load turns n's
// list round and the second graph would store its edges the other way round.
TEST_F(EdgeOrder, LoadedGraphsStoreTheBytesTheyWereLoadedFrom) {
  CGraph first, second;
  CSNode* n = second.NewNode(0, 0, 0);
  CSNode* y = second.NewNode(0, 1, 0);
  CSNode* x = second.NewNode(1, 0, 0);
  const CEdge* ny = second.ConnectNodes(n, y);
  const CEdge* nx = second.ConnectNodes(n, x);
  first.NewNode(n);
  first.NewNode(x);
  const std::vector<BYTE> bytes = StoreObjects({&first, &second});

  const std::vector<CGraph*> plain = LoadGraphs(bytes, 2, false);
  ASSERT_EQ(EdgeIDs(plain[1]->GetNodeAt(0)), (std::vector<ULONG>{nx->GetID(), ny->GetID()}));
  EXPECT_NE(StoreObjects({plain[0], plain[1]}), bytes);
  DeleteAll(plain);

  const std::vector<CGraph*> kept = LoadGraphs(bytes, 2, true);
  EXPECT_EQ(EdgeIDs(kept[1]->GetNodeAt(0)), EdgeIDs(n));
  EXPECT_EQ(StoreObjects({kept[0], kept[1]}), bytes);
  EXPECT_TRUE(kept[0]->IsValid() && kept[1]->IsValid());
  DeleteAll(kept);
}

// Where no record orders two edges at a node (the node is node 2 of one of them), the edge
// made first comes first; edges of the same identifier keep the order of the file.
TEST_F(EdgeOrder, AnOrderNoRecordGivesFollowsTheIdentifiers) {
  struct Case {
    const char* name;
    bool sameID;
  };
  for (const Case c : {Case{"identifiers in the order made", false}, Case{"equal identifiers", true}}) {
    SCOPED_TRACE(c.name);
    NetgeomResetStatics();
    CGraph first, second;
    CSNode* n = second.NewNode(0, 0, 0);
    CSNode* x = second.NewNode(1, 0, 0);
    CSNode* y = first.NewNode(0, 1, 0);
    first.NewNode(n);
    CEdge* nx = second.ConnectNodes(n, x);
    CEdge* yn = first.ConnectNodes(y, n);
    if (c.sameID) yn->SetID(nx->GetID());
    const std::vector<BYTE> bytes = StoreObjects({&first, &second});  // y-n is met first
    const std::vector<CGraph*> kept = LoadGraphs(bytes, 2, true);
    const CSNode* loaded = kept[0]->GetNodeAt(1);
    ASSERT_EQ(loaded->GetEdgeCount(), 2);
    EXPECT_EQ(loaded->GetEdge(0)->GetNode1() == loaded, !c.sameID);
    EXPECT_EQ(StoreObjects({kept[0], kept[1]}), bytes);
    DeleteAll(kept);
  }
}

// Two graphs on nodes n, x, y whose records order the edges n-x and n-y (made in this order)
// at n in opposite ways, as a damaged file may; their identifiers through ids.
std::vector<BYTE> ContradictingRecords(std::vector<ULONG>& ids) {
  CGraph first, second;
  CSNode* n = first.NewNode(0, 0, 0);
  CSNode* x = first.NewNode(1, 0, 0);
  CSNode* y = first.NewNode(0, 1, 0);
  for (CSNode* node : {n, x, y}) second.NewNode(node);
  CEdge* nx = first.ConnectNodes(n, x);
  CEdge* ny = first.ConnectNodes(n, y);
  ids = {nx->GetID(), ny->GetID()};
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  ar.WriteObject(&first);  // n-x, n-y
  n->ReorderEdges({ny, nx});
  ar.WriteObject(&second);  // n-y, n-x
  ar.Close();
  return file.GetData();
}

// Contradicting records: the list keeps exactly its edges, the one made first ahead, and the
// graphs stay valid.
TEST_F(EdgeOrder, ContradictingRecordsLeaveAValidList) {
  std::vector<ULONG> ids;
  const std::vector<CGraph*> kept = LoadGraphs(ContradictingRecords(ids), 2, true);
  EXPECT_EQ(EdgeIDs(kept[0]->GetNodeAt(0)), ids);
  CString why;
  EXPECT_TRUE(kept[0]->IsValid(&why)) << why.GetString();
  EXPECT_TRUE(kept[1]->IsValid(&why)) << why.GetString();
  DeleteAll(kept);
}

// A node that a record contradicts and that is destroyed before Restore is forgotten (the
// sanitizers see any read of it), and each keeper withdraws itself.
TEST_F(EdgeOrder, DestroyedNodesAreForgottenAndKeepersNest) {
  std::vector<ULONG> ids;
  const std::vector<BYTE> bytes = ContradictingRecords(ids);
  {
    CEdgeOrderKeeper outer;
    {
      CEdgeOrderKeeper inner;
      EXPECT_EQ(CEdgeOrderKeeper::Active(), &inner);
      std::vector<CGraph*> graphs;
      CMemFile file(bytes);
      CArchive ar(&file, CArchive::load);
      for (int i = 0; i < 2; ++i) graphs.push_back(static_cast<CGraph*>(ar.ReadObject(RUNTIME_CLASS(CGraph))));
      DeleteAll(graphs);  // every node goes
      // New nodes with edges, possibly at the addresses of those gone, are not noted.
      CGraph fresh;
      AddPolygon(fresh, {{0, 0}, {1, 0}, {0, 1}});
      EXPECT_EQ(inner.Restore(), 0);
      EXPECT_TRUE(fresh.IsValid());
    }
    EXPECT_EQ(CEdgeOrderKeeper::Active(), &outer);
  }
  EXPECT_EQ(CEdgeOrderKeeper::Active(), nullptr);
}

// Identifiers need not follow the order the edges were made in (the meshing hands its edge
// identifiers out again): where a record orders two edges, its order wins.
TEST_F(EdgeOrder, ARecordsOrderOutranksTheIdentifiers) {
  CGraph graph, other;
  CSNode* n = graph.NewNode(0, 0, 0);
  CSNode* x = graph.NewNode(1, 0, 0);
  CSNode* y = graph.NewNode(0, 1, 0);
  CSNode* z = graph.NewNode(-1, 0, 0);
  other.NewNode(n);
  other.NewNode(z);
  CEdge* nz = other.ConnectNodes(n, z);
  CEdge* nx = graph.ConnectNodes(n, x);
  CEdge* ny = graph.ConnectNodes(n, y);
  nx->SetID(nz->GetID() + 10);
  ny->SetID(nz->GetID() + 5);  // made after n-x, numbered before it
  const std::vector<BYTE> bytes = StoreObjects({&graph, &other});
  const std::vector<CGraph*> kept = LoadGraphs(bytes, 2, true);
  EXPECT_EQ(EdgeIDs(kept[0]->GetNodeAt(0)), EdgeIDs(n));
  EXPECT_EQ(StoreObjects({kept[0], kept[1]}), bytes);
  DeleteAll(kept);
}

// Many edges at a node in falling identifier order (as a damaged file may hold them): where the
// record lists them at the node, its order is kept; where the node is their node 2, they end in
// identifier order.
TEST_F(EdgeOrder, ManyEdgesInFallingIdentifierOrder) {
  for (const bool atNode1 : {true, false}) {
    SCOPED_TRACE(atNode1 ? "the record orders them" : "the identifiers order them");
    NetgeomResetStatics();
    CGraph graph;
    CSNode* centre = graph.NewNode(0, 0, 0);
    constexpr int kSpokes = 300;
    for (int i = 0; i < kSpokes; ++i) {
      CSNode* end = graph.NewNode(std::cos(i * 0.02), std::sin(i * 0.02), 0);
      CEdge* e = atNode1 ? graph.ConnectNodes(centre, end) : graph.ConnectNodes(end, centre);
      e->SetID(1000000u - (ULONG)i);
    }
    const std::vector<BYTE> bytes = StoreObjects({&graph});
    const std::vector<CGraph*> kept = LoadGraphs(bytes, 1, true);
    std::vector<ULONG> ids = EdgeIDs(centre);
    if (!atNode1) std::sort(ids.begin(), ids.end());
    EXPECT_EQ(EdgeIDs(kept[0]->GetNodeAt(0)), ids);
    EXPECT_EQ(StoreObjects({kept[0]}), bytes);
    DeleteAll(kept);
  }
}

// A node's lists take a new order only when it holds each of their entries exactly once.
TEST_F(EdgeOrder, ReorderingTakesOnlyAPermutationOfTheList) {
  CGraph graph, other;
  std::vector<CSNode*> nodes = AddNodes(graph, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  CSNode* n = nodes[0];
  CEdge* a = graph.ConnectNodes(n, nodes[1]);
  CEdge* b = graph.ConnectNodes(n, nodes[2]);
  CEdge* c = graph.ConnectNodes(nodes[3], n);
  CEdge* foreign = graph.ConnectNodes(nodes[1], nodes[2]);
  other.NewNode(n);
  struct Case {
    const char* name;
    std::vector<CEdge*> order;
    bool taken;
  };
  const Case cases[] = {
      {"a new order", {c, a, b}, true},
      {"the same order", {a, b, c}, true},
      {"an edge missing", {c, a}, false},
      {"an edge twice", {c, a, a}, false},
      {"an edge of another node", {c, a, foreign}, false},
      {"an edge more", {c, a, b, foreign}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(n->ReorderEdges({a, b, c}));
    EXPECT_EQ(n->ReorderEdges(k.order), k.taken);
    const std::vector<CEdge*> now = {n->GetEdge(0), n->GetEdge(1), n->GetEdge(2)};
    EXPECT_EQ(now, k.taken ? k.order : (std::vector<CEdge*>{a, b, c}));
    EXPECT_EQ(n->GetEdgeCount(), 3);
  }
  EXPECT_TRUE(n->ReorderGraphs({&other, &graph}));
  EXPECT_EQ(n->GetGraph(), &other);
  EXPECT_FALSE(n->ReorderGraphs({&other}));
  EXPECT_FALSE(n->ReorderGraphs({&other, &other}));
  EXPECT_EQ(n->GetGraph(), &other);
  EXPECT_EQ(n->GetGraphCount(), 2);
  EXPECT_TRUE(graph.IsValid() && other.IsValid());
}

// Stored records: golden bytes, round trip, damaged and hostile archives.
#include <cmath>
#include <limits>
#include <memory>

#include "geom_fixture.h"

// A graph that may list the sub-nodes of edges, as a mesh element does.
class CMeshLikeGraph : public CGraph {
  DECLARE_SERIAL(CMeshLikeGraph)

 public:
  bool MayListSubNodes() const override { return true; }
};
IMPLEMENT_SERIAL(CMeshLikeGraph, CGraph, 1)

namespace {

using NetgeomArchive = GeomTest;

// Loads one object of the class from bytes (the caller deletes it).
CObject* LoadOne(const std::vector<BYTE>& bytes, const CRuntimeClass* cls) {
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  return ar.ReadObject(cls);
}

// The archive error that loading bytes ends in, or -1 when it loads.
int LoadError(const std::vector<BYTE>& bytes, const CRuntimeClass* cls) {
  try {
    delete LoadOne(bytes, cls);
  } catch (CArchiveException& e) {
    return e.m_cause;
  }
  return -1;
}

// The graph of the golden record: nodes A (1.5, -2) and B (4, 0.25), edge A-B with one sub-node
// at its middle, name "G".
CGraph* GoldenGraph() {
  auto* graph = new CGraph;
  graph->SetName("G");
  CSNode* a = graph->NewNode(1.5, -2.0, 0.0);
  CSNode* b = graph->NewNode(4.0, 0.25, 0.0);
  graph->ConnectNodes(a, b)->SubDivideSeg(2, true);
  return graph;
}

std::vector<BYTE> GoldenGraphBytes() {
  Bytes x;
  x.newClass("CGraph");                // index 1 class, 2 the graph
  x.u32(4000000001u).str("G").u32(2);  // identifier, name, node count
  x.newClass("CSNode");                // index 3 class, 4 node A
  x.f64(1.5).f64(-2.0).f64(0.0).u32(1).u32(0);
  x.u16(0x8003);  // index 5 node B
  x.f64(4.0).f64(0.25).f64(0.0).u32(2).u32(0);
  x.u32(1);                  // edge count
  x.newClass("CEdge");       // index 6 class, 7 the edge
  x.u32(100000001u).u32(1);  // identifier, flags (cell edge)
  x.u16(4).u16(5);           // node 1 = A, node 2 = B (back-references)
  x.u32(1).u16(0x8003);      // one sub-node, index 8
  x.f64(2.75).f64(-0.875).f64(0.0).u32(3).u32(0);
  return x.b;
}

}  // namespace

TEST_F(NetgeomArchive, GraphRecordGoldenBytes) {
  CGraph* graph = GoldenGraph();
  EXPECT_EQ(StoreObjects({graph}), GoldenGraphBytes());
  delete graph;
}

TEST_F(NetgeomArchive, AxisRecordGoldenBytes) {
  CSNode::lIDnode = (ULONG)-10;
  auto* origin = new CSNode(0, 0, 0);  // made in this order: the identifiers count up
  auto* direction = new CSNode(50, 0, 0);
  auto* normal = new CSNode(0, 0, 1);
  CAxis axis(origin, direction, normal);
  Bytes x;
  x.newClass("CAxis").newClass("CSNode");  // 1 class, 2 axis, 3 class, 4 origin
  x.f64(0).f64(0).f64(0).u32(0xFFFFFFF6u).u32(0);
  x.u16(0x8003).f64(50).f64(0).f64(0).u32(0xFFFFFFF7u).u32(0);
  x.u16(0x8003).f64(0).f64(0).f64(1).u32(0xFFFFFFF8u).u32(0);
  EXPECT_EQ(StoreObjects({&axis}), x.b);
  auto* loaded = static_cast<CAxis*>(LoadOne(x.b, RUNTIME_CLASS(CAxis)));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetOrigin()->GetID(), 0xFFFFFFF6u);
  EXPECT_DOUBLE_EQ(loaded->GetDirNode()->x, 50.0);
  EXPECT_EQ(loaded->GetNormalNode()->GetHolder(), loaded);
  loaded->Translate(10, 20, 0);
  EXPECT_DOUBLE_EQ(loaded->GetOrigin()->y, 20.0);
  EXPECT_DOUBLE_EQ(loaded->GetAngle(), 0.0);
  delete loaded;
}

TEST_F(NetgeomArchive, RoundTripKeepsSharedNodesOnce) {
  // Two sections sharing the linked node L, a tube with flags and sub-nodes, and the
  // document's node list naming L after the sections.
  auto* first = new CGraph;
  auto* second = new CGraph;
  first->SetName("Section_1");
  second->SetName("Section_\xA7");
  auto tube = AddPolygon(*first, {{0, 0}, {100, 0}, {100, 200}, {0, 200}});
  CSNode* linked = tube[2];
  linked->SetFlag(CSNode::typeExisting);
  second->NewNode(linked);
  CSNode* tip = second->NewNode(150, 250, 0);
  CEdge* branch = second->ConnectNodes(linked, tip);
  branch->SetCellEdge(false);
  branch->SubDivideSeg(3, true);
  NODELIST nodes;
  nodes.AddNode(linked);

  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.WriteObject(first);
    ar.WriteObject(second);
    nodes.Serialize(ar);
    ar.Close();
  }
  delete first;
  delete second;

  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  auto* f = static_cast<CGraph*>(ar.ReadObject(RUNTIME_CLASS(CGraph)));
  auto* s = static_cast<CGraph*>(ar.ReadObject(RUNTIME_CLASS(CGraph)));
  NODELIST loaded;
  loaded.Serialize(ar);
  ASSERT_TRUE(f && s);
  EXPECT_EQ(f->GetName(), CString("Section_1"));
  EXPECT_EQ(s->GetName(), CString("Section_\xA7"));
  EXPECT_EQ(f->GetID(), 4000000001u);
  EXPECT_EQ(s->GetID(), 4000000002u);
  ASSERT_EQ(f->GetNodeCount(), 4);
  ASSERT_EQ(s->GetNodeCount(), 2);
  CSNode* l = f->GetNodeAt(2);
  EXPECT_EQ(s->GetNodeAt(0), l);  // one node object in both sections
  EXPECT_EQ(loaded.GetCount(), 1);
  EXPECT_EQ(loaded[0], l);
  EXPECT_EQ(l->GetGraphCount(), 2);
  EXPECT_EQ(l->GetFlag(), (DWORD)CSNode::typeExisting);
  EXPECT_EQ(f->GetEdgeCount(), 4);
  EXPECT_EQ(s->GetEdgeCount(), 1);
  CEdge* b = CGraph::GetComEdge(l, s->GetNodeAt(1));
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->IsCellEdge());
  EXPECT_EQ(b->GetNode1(), l);
  EXPECT_EQ(b->GetSubNodeCount(), 2);
  EXPECT_TRUE(f->IsValid());
  EXPECT_TRUE(s->IsValid());
  CObList* cells = f->Find2DCells(true);
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->GetCount(), 1);
  DeleteCells(cells);
  delete f;
  EXPECT_EQ(l->GetGraphCount(), 1);
  delete s;
}

TEST_F(NetgeomArchive, EveryTruncationEndsInTheArchiveError) {
  const std::vector<BYTE> bytes = GoldenGraphBytes();
  for (size_t n = 0; n < bytes.size(); ++n) {
    const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + n);
    EXPECT_GE(LoadError(cut, RUNTIME_CLASS(CGraph)), 0) << "cut at " << n;
  }
  EXPECT_EQ(LoadError(bytes, RUNTIME_CLASS(CGraph)), -1);
}

TEST_F(NetgeomArchive, DamagedBytesLoadCleanlyOrFail) {
  // Every byte of a two-section record altered in four ways: loading either ends in the
  // archive error or gives graphs that pass their own check (AddressSanitizer watches both).
  auto* first = new CGraph;
  auto* second = new CGraph;
  auto tube = AddPolygon(*first, {{0, 0}, {1, 0}, {1, 2}, {0, 2}});
  second->NewNode(tube[1]);
  second->ConnectNodes(tube[1], second->NewNode(3, 0, 0))->SubDivideSeg(2, true);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.WriteObject(first);
    ar.WriteObject(second);
    ar.Close();
  }
  delete first;
  delete second;
  const std::vector<BYTE> bytes = file.GetData();
  int loadedCount = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    for (int way = 0; way < 4; ++way) {
      std::vector<BYTE> damaged = bytes;
      const BYTE values[4] = {0x00, 0xFF, (BYTE)(bytes[i] ^ 0x01), (BYTE)(bytes[i] ^ 0x80)};
      damaged[i] = values[way];
      CGraph* graphs[2] = {nullptr, nullptr};
      try {
        CMemFile in(damaged);
        CArchive ar(&in, CArchive::load);
        graphs[0] = static_cast<CGraph*>(ar.ReadObject(RUNTIME_CLASS(CGraph)));
        graphs[1] = static_cast<CGraph*>(ar.ReadObject(RUNTIME_CLASS(CGraph)));
        ++loadedCount;
      } catch (CArchiveException&) {
      }
      for (CGraph* g : graphs) {
        if (!g) continue;
        CString why;
        EXPECT_TRUE(g->IsValid(&why)) << "byte " << i << " way " << way << ": " << why.GetString();
        // The searches run on whatever positions the bytes gave (not-a-number included).
        DeleteCells(g->Find2DCells(false));
        delete g->ConvexHull();
      }
      // The two graphs may name each other's nodes; deleting both in either order is clean.
      delete graphs[0];
      if (graphs[1] != graphs[0]) delete graphs[1];
    }
  }
  EXPECT_GT(loadedCount, 0);  // coordinate bytes only change values
}

TEST_F(NetgeomArchive, HostileRecordsAreRefused) {
  auto graphHead = [](Bytes& x, DWORD nodeCount) { x.newClass("CGraph").u32(4000000001u).str("").u32(nodeCount); };
  auto node = [](Bytes& x, bool firstNode) {
    if (firstNode)
      x.newClass("CSNode");
    else
      x.u16(0x8003);
    x.f64(0).f64(0).f64(0).u32(1).u32(0);
  };
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
    int cause;
  };
  std::vector<Case> cases;
  {  // a node count far beyond the bytes left: no allocation, an error
    Bytes x;
    graphHead(x, 0xFFFFFFFFu);
    cases.push_back({"huge node count", x.b, -2});
  }
  {  // a null node
    Bytes x;
    graphHead(x, 1);
    x.u16(0).u32(0);
    cases.push_back({"null node", x.b, CArchiveException::badIndex});
  }
  {  // the same node twice in one graph
    Bytes x;
    graphHead(x, 2);
    node(x, true);
    x.u16(4).u32(0);
    cases.push_back({"node listed twice", x.b, CArchiveException::badIndex});
  }
  {  // the graph itself where a node is expected
    Bytes x;
    graphHead(x, 1);
    x.u16(2).u32(0);
    cases.push_back({"graph as node", x.b, CArchiveException::badClass});
  }
  {  // an edge whose sub-node is its own end (a node something else holds)
    Bytes x;
    graphHead(x, 2);
    node(x, true);
    node(x, false);
    x.u32(1).newClass("CEdge").u32(100000001u).u32(1).u16(4).u16(5).u32(1).u16(4);
    cases.push_back({"sub-node back-reference", x.b, CArchiveException::badIndex});
  }
  {  // an edge whose sub-node is the sub-node of an edge before it
    Bytes x;
    graphHead(x, 2);
    node(x, true);
    node(x, false);
    x.u32(2).newClass("CEdge").u32(100000001u).u32(1).u16(4).u16(5).u32(1).u16(0x8003);  // 6, 7, sub 8
    x.f64(1).f64(0).f64(0).u32(3).u32(0);
    x.u16(0x8006).u32(100000002u).u32(1).u16(5).u16(4).u32(1).u16(8);  // 9
    cases.push_back({"sub-node of another edge", x.b, CArchiveException::badIndex});
  }
  {  // an edge whose sub-node is a corner of the graph (a node of its node list)
    Bytes x;
    graphHead(x, 3);
    node(x, true);
    node(x, false);
    node(x, false);
    x.u32(1).newClass("CEdge").u32(100000001u).u32(1).u16(4).u16(5).u32(1).u16(6);
    cases.push_back({"sub-node that the graph lists", x.b, CArchiveException::badIndex});
  }
  {  // a sub-node that a later edge of the graph takes as its end
    Bytes x;
    graphHead(x, 2);
    node(x, true);
    node(x, false);
    x.u32(2).newClass("CEdge").u32(100000001u).u32(1).u16(4).u16(5).u32(1).u16(0x8003);  // 6, 7, sub 8
    x.f64(1).f64(0).f64(0).u32(3).u32(0);
    x.u16(0x8006).u32(100000002u).u32(1).u16(8).u16(4).u32(0);  // 9
    cases.push_back({"sub-node as an edge end", x.b, CArchiveException::badIndex});
  }
  {  // a corner reached through an edge that holds it (the end of the next graph's edge)
    Bytes x;
    graphHead(x, 2);
    node(x, true);
    node(x, false);
    x.u32(1).newClass("CEdge").u32(100000001u).u32(1).u16(4).u16(5).u32(1).u16(0x8003);  // 6, 7, sub 8
    x.f64(1).f64(0).f64(0).u32(3).u32(0);
    cases.push_back({"(the plain record loads)", x.b, -1});
  }
  // Coordinates: not a number, infinite (also the unused z), or beyond the model's reach.
  const double kNaN = std::numeric_limits<double>::quiet_NaN(), kInf = std::numeric_limits<double>::infinity();
  const double badCoordinates[][3] = {{kNaN, 0, 0}, {0, -kInf, 0}, {0, 0, kNaN},
                                      {0, 0, kInf}, {2e9, 0, 0},   {0, -1.5e9, 0}};
  for (const auto& c : badCoordinates) {
    Bytes x;
    graphHead(x, 1);
    x.newClass("CSNode").f64(c[0]).f64(c[1]).f64(c[2]).u32(1).u32(0);
    x.u32(0);
    cases.push_back({"bad coordinate", x.b, CArchiveException::badIndex});
  }
  {  // a sub-node beyond the model's reach
    Bytes x;
    graphHead(x, 2);
    node(x, true);
    node(x, false);
    x.u32(1).newClass("CEdge").u32(100000001u).u32(1).u16(4).u16(5).u32(1).u16(0x8003);
    x.f64(3e9).f64(0).f64(0).u32(3).u32(0);
    cases.push_back({"far sub-node", x.b, CArchiveException::badIndex});
  }
  {  // an edge with a huge sub-node count
    Bytes x;
    graphHead(x, 2);
    node(x, true);
    node(x, false);
    x.u32(1).newClass("CEdge").u32(100000001u).u32(1).u16(4).u16(5).u32(0x40000000u);
    cases.push_back({"huge sub-node count", x.b, -2});
  }
  {  // an edge with a null end
    Bytes x;
    graphHead(x, 1);
    node(x, true);
    x.u32(1).newClass("CEdge").u32(100000001u).u32(1).u16(4).u16(0).u32(0);
    cases.push_back({"null edge end", x.b, CArchiveException::badIndex});
  }
  for (const Case& c : cases) {
    const int cause = LoadError(c.bytes, RUNTIME_CLASS(CGraph));
    if (c.cause == -2)
      EXPECT_GE(cause, 0) << c.what;
    else if (c.cause == -1)
      EXPECT_EQ(cause, -1) << c.what;
    else
      EXPECT_EQ(cause, c.cause) << c.what;
  }
  {  // an axis whose second point is the first again
    Bytes x;
    x.newClass("CAxis").newClass("CSNode").f64(0).f64(0).f64(0).u32(1).u32(0);
    x.u16(4).u16(4);
    EXPECT_EQ(LoadError(x.b, RUNTIME_CLASS(CAxis)), (int)CArchiveException::badIndex);
  }
}

TEST_F(NetgeomArchive, OnlyAMeshGraphMayListASubNode) {
  // A mesh node listed by a mesh graph before the edge that places it: the edge holds it from
  // then on, and deleting the graphs frees it once. A graph of corners (a section) may not list
  // a node that an edge of it holds.
  auto bytes = [](const char* graphClass) {
    Bytes x;
    x.newClass(graphClass).u32(4000000001u).str("").u32(3);
    x.newClass("CSNode").f64(0).f64(0).f64(0).u32(1).u32(0);  // 3 class, 4
    x.u16(0x8003).f64(2).f64(0).f64(0).u32(2).u32(0);         // 5
    x.u16(0x8003).f64(1).f64(0).f64(0).u32(3).u32(0);         // 6, the middle
    x.u32(1).newClass("CEdge").u32(100000001u).u32(1).u16(4).u16(5).u32(1).u16(6);
    return x.b;
  };
  EXPECT_EQ(LoadError(bytes("CGraph"), RUNTIME_CLASS(CGraph)), (int)CArchiveException::badIndex);
  auto* graph = static_cast<CGraph*>(LoadOne(bytes("CMeshLikeGraph"), RUNTIME_CLASS(CGraph)));
  ASSERT_NE(graph, nullptr);
  CSNode* middle = graph->GetNodeAt(2);
  EXPECT_EQ(middle->GetSubNodeOf(), CGraph::GetComEdge(graph->GetNodeAt(0), graph->GetNodeAt(1)));
  EXPECT_TRUE(graph->IsValid());
  delete graph;
}

TEST_F(NetgeomArchive, EdgeEndsOfNoGraphJoinTheLoadingGraph) {
  // An edge may name a node that no node list named before it: the node joins the graph that
  // loads the edge, so that something owns it.
  Bytes x;
  x.newClass("CGraph").u32(4000000001u).str("").u32(1);
  x.newClass("CSNode").f64(0).f64(0).f64(0).u32(1).u32(0);   // 3 class, 4 node
  x.u32(1).newClass("CEdge").u32(100000001u).u32(1).u16(4);  // 5 class, 6 edge
  x.u16(0x8003).f64(1).f64(0).f64(0).u32(2).u32(0).u32(0);   // 7 the stray end
  auto* graph = static_cast<CGraph*>(LoadOne(x.b, RUNTIME_CLASS(CGraph)));
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->GetNodeCount(), 2);
  EXPECT_EQ(graph->GetEdgeCount(), 1);
  EXPECT_TRUE(graph->IsValid());
  delete graph;
}

TEST_F(NetgeomArchive, NodeListRecord) {
  CGraph graph;
  auto n = AddNodes(graph, {{0, 0}, {1, 1}});
  NODELIST list;
  list.AddNode(n[1]);
  list.AddNode(n[0]);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.WriteObject(&graph);
    list.Serialize(ar);
    ar.Close();
  }
  // The list part: count 2, then back-references to the nodes (the graph record gave node 0
  // the index 4 and node 1 the index 5).
  const std::vector<BYTE>& bytes = file.GetData();
  const std::vector<BYTE> tail(bytes.end() - 8, bytes.end());
  EXPECT_EQ(tail, (Bytes{}.u32(2).u16(5).u16(4).b));
  // Loading: a node named twice is added once, a null reference is skipped, a count beyond
  // the bytes left fails.
  std::vector<BYTE> twice(bytes.begin(), bytes.end() - 8);
  const std::vector<BYTE> body = Bytes{}.u32(3).u16(5).u16(0).u16(5).b;
  twice.insert(twice.end(), body.begin(), body.end());
  {
    CMemFile in(twice);
    CArchive ar(&in, CArchive::load);
    std::unique_ptr<CGraph> g(static_cast<CGraph*>(ar.ReadObject(RUNTIME_CLASS(CGraph))));
    NODELIST loaded;
    loaded.Serialize(ar);
    EXPECT_EQ(loaded.GetCount(), 1);
    EXPECT_EQ(loaded[0], g->GetNodeAt(1));
  }
  // A node first met in the list belongs to no section: refused (and not leaked).
  std::vector<BYTE> stray(bytes.begin(), bytes.end() - 8);
  const std::vector<BYTE> strayBody = Bytes{}.u32(1).u16(0x8003).f64(5).f64(5).f64(0).u32(9).u32(0).b;
  stray.insert(stray.end(), strayBody.begin(), strayBody.end());
  {
    CMemFile in(stray);
    CArchive ar(&in, CArchive::load);
    std::unique_ptr<CGraph> g(static_cast<CGraph*>(ar.ReadObject(RUNTIME_CLASS(CGraph))));
    NODELIST loaded;
    EXPECT_THROW(loaded.Serialize(ar), CArchiveException);
    EXPECT_EQ(loaded.GetCount(), 0);
  }
  std::vector<BYTE> huge(bytes.begin(), bytes.end() - 8);
  const std::vector<BYTE> hugeBody = Bytes{}.u32(1000).u16(4).b;
  huge.insert(huge.end(), hugeBody.begin(), hugeBody.end());
  CMemFile in(huge);
  CArchive ar(&in, CArchive::load);
  std::unique_ptr<CGraph> g(static_cast<CGraph*>(ar.ReadObject(RUNTIME_CLASS(CGraph))));
  NODELIST loaded;
  EXPECT_THROW(loaded.Serialize(ar), CArchiveException);
}

TEST_F(NetgeomArchive, AxisPointsCannotBeListedOrEndAnEdge) {
  // An axis first (1 class, 2 axis, 3 class, 4/5/6 its points), then what refers to its origin.
  Bytes axis;
  axis.newClass("CAxis").newClass("CSNode");
  axis.f64(0).f64(0).f64(0).u32(1).u32(0);
  axis.u16(0x8003).f64(50).f64(0).f64(0).u32(2).u32(0);
  axis.u16(0x8003).f64(0).f64(0).f64(1).u32(3).u32(0);
  {  // the node list names the axis origin: the list would keep a node the axis frees
    Bytes x = axis;
    x.u32(1).u16(4);
    CMemFile in(x.b);
    CArchive ar(&in, CArchive::load);
    std::unique_ptr<CAxis> a(static_cast<CAxis*>(ar.ReadObject(RUNTIME_CLASS(CAxis))));
    NODELIST loaded;
    try {
      loaded.Serialize(ar);
      ADD_FAILURE() << "an axis point was accepted in the node list";
    } catch (CArchiveException& e) {
      EXPECT_EQ(e.m_cause, (int)CArchiveException::badIndex);
    }
    EXPECT_EQ(loaded.GetCount(), 0);
  }
  {  // a graph edge from its own node (index 9) to the axis origin
    Bytes x = axis;
    x.newClass("CGraph").u32(4000000001u).str("").u32(1);  // 7 class, 8 graph
    x.u16(0x8003).f64(9).f64(9).f64(0).u32(4).u32(0);      // 9
    x.u32(1).newClass("CEdge").u32(100000001u).u32(1).u16(9).u16(4).u32(0);
    CMemFile in(x.b);
    CArchive ar(&in, CArchive::load);
    std::unique_ptr<CAxis> a(static_cast<CAxis*>(ar.ReadObject(RUNTIME_CLASS(CAxis))));
    try {
      delete ar.ReadObject(RUNTIME_CLASS(CGraph));
      ADD_FAILURE() << "an axis point was accepted as an edge end";
    } catch (CArchiveException& e) {
      EXPECT_EQ(e.m_cause, (int)CArchiveException::badIndex);
    }
    EXPECT_EQ(a->GetOrigin()->GetEdgeCount(), 0);
  }
}

TEST_F(NetgeomArchive, DivisionOfAnEdgeOffTheNumberLineMakesOnePart) {
  // An edge whose length is not a number (a node edited to NaN, or infinitely far) is one part,
  // never an integer conversion of a NaN; a finite edge is divided by the spacing.
  const double kNaN = std::numeric_limits<double>::quiet_NaN(), kInf = std::numeric_limits<double>::infinity();
  const struct {
    double x;
    int parts;
  } cases[] = {{kNaN, 1}, {kInf, CEdge::kMaxParts}, {10.0, 5}};
  for (const auto& c : cases) {
    CGraph graph;
    CSNode* a = graph.NewNode(0.0, 0.0, 0.0);
    CSNode* b = graph.NewNode(c.x, 0.0, 0.0);
    a->SetSNodSpace(2.0, true);
    b->SetSNodSpace(2.0, true);
    CEdge* e = graph.ConnectNodes(a, b);
    EXPECT_EQ(e->GetSubDivideParts(), c.parts) << c.x;
    if (std::isfinite(c.x)) {
      e->SubDivide();
      EXPECT_EQ(e->GetSubNodeCount(), c.parts - 1);
    }
  }
}

// Cell search, convex hull, circle nodes and fillet arcs.
#include <cmath>
#include <numbers>
#include <set>

#include "geom_fixture.h"

namespace {

using NetgeomCells = GeomTest;

std::set<const CEdge*> EdgeSet(const CObList& cell) {
  std::set<const CEdge*> edges;
  for (POSITION pos = cell.GetHeadPosition(); pos;) edges.insert(static_cast<const CEdge*>(cell.GetNext(pos)));
  return edges;
}

// Every cell is a closed walk through its edges, anticlockwise, with the expected area.
void ExpectCells(CObList* cells, const std::vector<double>& areas) {
  ASSERT_NE(cells, nullptr);
  ASSERT_EQ(cells->GetCount(), (INT_PTR)areas.size());
  size_t i = 0;
  for (POSITION pos = cells->GetHeadPosition(); pos; ++i) {
    const auto* cell = static_cast<const CObList*>(cells->GetNext(pos));
    const auto walk = CellWalk(*cell);
    ASSERT_EQ(walk.size(), (size_t)cell->GetCount()) << "cell " << i << " is not a closed walk";
    EXPECT_NEAR(WalkArea(walk), areas[i], 1e-9 * areas[i]) << "cell " << i;
  }
}

}  // namespace

TEST_F(NetgeomCells, TubeGivesOneAnticlockwiseCellWhicheverWayItIsDrawn) {
  // A 100 x 200 rectangular tube, drawn once anticlockwise and once clockwise: one cell of its
  // four walls, walked anticlockwise (area +w*h = 20000).
  const Points anticlockwise = {{0, 0}, {100, 0}, {100, 200}, {0, 200}};
  const Points clockwise = {{0, 0}, {0, 200}, {100, 200}, {100, 0}};
  for (const Points& points : {anticlockwise, clockwise}) {
    CGraph tube;
    AddPolygon(tube, points);
    CObList* cells = tube.Find2DCells(true);
    ExpectCells(cells, {20000.0});
    if (cells) {
      EXPECT_EQ(static_cast<CObList*>(cells->GetHead())->GetCount(), 4);
    }
    DeleteCells(cells);
  }
}

TEST_F(NetgeomCells, TwoCellBoxSharesTheMiddleWall) {
  //  F(0,100) ---- E(100,100) ---- D(200,100)
  //   |             |               |
  //  A(0,0) ------ B(100,0) ------ C(200,0)
  CGraph box;
  auto n = AddNodes(box, {{0, 0}, {100, 0}, {200, 0}, {200, 100}, {100, 100}, {0, 100}});
  CEdge* ab = box.ConnectNodes(n[0], n[1]);
  CEdge* bc = box.ConnectNodes(n[1], n[2]);
  CEdge* cd = box.ConnectNodes(n[2], n[3]);
  CEdge* de = box.ConnectNodes(n[3], n[4]);
  CEdge* ef = box.ConnectNodes(n[4], n[5]);
  CEdge* fa = box.ConnectNodes(n[5], n[0]);
  CEdge* be = box.ConnectNodes(n[1], n[4]);
  CObList* cells = box.Find2DCells(true);
  ExpectCells(cells, {10000.0, 10000.0});
  ASSERT_NE(cells, nullptr);
  const auto left = EdgeSet(*static_cast<CObList*>(cells->GetHead()));
  const auto right = EdgeSet(*static_cast<CObList*>(cells->GetTail()));
  EXPECT_EQ(left, (std::set<const CEdge*>{ab, be, ef, fa}));
  EXPECT_EQ(right, (std::set<const CEdge*>{bc, cd, de, be}));
  DeleteCells(cells);
}

TEST_F(NetgeomCells, BranchesAndBridgesTakePartInNoCell) {
  // Two unit-square tubes joined by a plate (a bridge) with a flange sticking out of the first.
  CGraph graph;
  auto a = AddPolygon(graph, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  auto b = AddPolygon(graph, {{30, 0}, {40, 0}, {40, 10}, {30, 10}});
  CEdge* plate = graph.ConnectNodes(a[1], b[0]);
  CSNode* tip = graph.NewNode(-15, 5, 0);
  CEdge* flange = graph.ConnectNodes(a[0], tip);
  CObList* cells = graph.Find2DCells(true);
  ExpectCells(cells, {100.0, 100.0});
  for (POSITION pos = cells ? cells->GetHeadPosition() : nullptr; pos;) {
    const auto edges = EdgeSet(*static_cast<CObList*>(cells->GetNext(pos)));
    EXPECT_EQ(edges.count(plate), 0u);
    EXPECT_EQ(edges.count(flange), 0u);
  }
  DeleteCells(cells);
}

TEST_F(NetgeomCells, OpenSectionHasNoCell) {
  // An I-section centre line: flanges split at the web.
  CGraph ipe;
  auto n = AddNodes(ipe, {{-50, 95.75}, {0, 95.75}, {50, 95.75}, {-50, -95.75}, {0, -95.75}, {50, -95.75}});
  ipe.ConnectNodes(n[0], n[1]);
  ipe.ConnectNodes(n[1], n[2]);
  ipe.ConnectNodes(n[3], n[4]);
  ipe.ConnectNodes(n[4], n[5]);
  ipe.ConnectNodes(n[1], n[4]);
  EXPECT_EQ(ipe.Find2DCells(true), nullptr);
  EXPECT_EQ(ipe.Find2DCells(false), nullptr);
}

TEST_F(NetgeomCells, CellEdgeFlagKeepsEdgesOutOfTheSearch) {
  // Edges at a linked corner are taken out of the search: the tube then has no cell, unless
  // the flags are ignored or reset.
  CGraph tube;
  auto n = AddPolygon(tube, {{0, 0}, {100, 0}, {100, 200}, {0, 200}});
  for (int i = 0; i < n[2]->GetEdgeCount(); ++i) n[2]->GetEdge(i)->SetCellEdge(false);
  EXPECT_EQ(tube.Find2DCells(true), nullptr);
  CObList* cells = tube.Find2DCells(false);
  ExpectCells(cells, {20000.0});
  DeleteCells(cells);
  tube.ResetCellEdge();
  cells = tube.Find2DCells(true);
  ExpectCells(cells, {20000.0});
  DeleteCells(cells);
  tube.SetCellEdge(false);
  EXPECT_EQ(tube.Find2DCells(true), nullptr);
}

TEST_F(NetgeomCells, ConvexHullDropsInnerAndCollinearNodes) {
  CGraph graph;
  AddNodes(graph, {{5, 5}, {10, 0}, {0, 0}, {10, 10}, {5, 0}, {0, 10}, {3, 7}});
  CObList* hull = graph.ConvexHull();
  std::vector<std::pair<double, double>> got;
  for (POSITION pos = hull->GetHeadPosition(); pos;) {
    auto* node = static_cast<CSNode*>(hull->GetNext(pos));
    got.push_back({node->x, node->y});
  }
  delete hull;
  // Anticlockwise from the node of smallest x (then y).
  EXPECT_EQ(got, (Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
}

TEST_F(NetgeomCells, CircleNodesGoRoundInOrder) {
  struct Case {
    int mode;
    int added;
    double firstAngle;  // of the first listed node, degrees
    double step;        // degrees between list neighbours
  };
  // n = 8 on the circle of radius 50 about (10, 20) through (60, 20).
  const Case cases[] = {{2, 8, 0.0, 45.0}, {0, 8, 45.0, 45.0}, {3, 8, 0.0, -45.0}, {1, 8, -45.0, -45.0}};
  for (const Case& c : cases) {
    CGraph graph;
    CSNode start(60, 20, 0);
    CSNode centre(10, 20, 0);
    EXPECT_EQ(CGraph::CircleNodes(&graph, &start, &centre, 8, c.mode), c.added) << c.mode;
    ASSERT_EQ(graph.GetNodeCount(), c.added);
    EXPECT_EQ(graph.HasNode(&start), (c.mode & 2) != 0);
    for (int i = 0; i < c.added; ++i) {
      const CSNode* node = graph.GetNodeAt(i);
      EXPECT_NEAR(node->Distance2D(&centre), 50.0, 1e-12);
      const double angle = (c.firstAngle + i * c.step) * std::numbers::pi / 180.0;
      EXPECT_NEAR(node->x, 10 + 50 * std::cos(angle), 1e-9) << "mode " << c.mode << " node " << i;
      EXPECT_NEAR(node->y, 20 + 50 * std::sin(angle), 1e-9) << "mode " << c.mode << " node " << i;
    }
    graph.RemoveNode(&start);  // the stack node is not the graph's to delete
  }
  CGraph graph;
  CSNode start(1, 0, 0), centre(0, 0, 0);
  EXPECT_EQ(CGraph::CircleNodes(&graph, &start, &centre, 0, 2), 0);
  EXPECT_EQ(CGraph::CircleNodes(nullptr, &start, &centre, 4, 2), 0);
}

TEST_F(NetgeomCells, FilletArcIsTangentToBothEdges) {
  // Corner K at the origin between K-P along +x and K-Q along +y, radius 10: tangent points
  // (10, 0) and (0, 10), centre (10, 10) (t = r / tan(45 deg) = r).
  CGraph graph;
  auto n = AddNodes(graph, {{100, 0}, {0, 0}, {0, 100}});
  CEdge* e1 = graph.ConnectNodes(n[0], n[1]);
  CEdge* e2 = graph.ConnectNodes(n[1], n[2]);
  CObList* arc = nullptr;
  CSNode* corner = nullptr;
  ASSERT_EQ(CGraph::PreFilletEdges(e1, e2, 4, 2, 10.0, arc, corner), 1);
  EXPECT_EQ(corner, n[1]);
  ASSERT_EQ(arc->GetCount(), 5);
  const auto* first = static_cast<CSNode*>(arc->GetHead());
  const auto* last = static_cast<CSNode*>(arc->GetTail());
  EXPECT_DOUBLE_EQ(first->x, 10.0);
  EXPECT_DOUBLE_EQ(first->y, 0.0);
  EXPECT_DOUBLE_EQ(last->x, 0.0);
  EXPECT_DOUBLE_EQ(last->y, 10.0);
  CSNode centre(10, 10, 0);
  for (POSITION pos = arc->GetHeadPosition(); pos;) {
    auto* node = static_cast<CSNode*>(arc->GetNext(pos));
    EXPECT_NEAR(node->Distance2D(&centre), 10.0, 1e-12);
    EXPECT_EQ(node->GetGraphCount(), 0);
    delete node;
  }
  delete arc;

  // Failures create nothing.
  CSNode* far = graph.NewNode(200, 0, 0);
  CEdge* straight = graph.ConnectNodes(n[0], far);
  CEdge* other = graph.ConnectNodes(n[2], graph.NewNode(50, 100, 0));
  struct Bad {
    CEdge* a;
    CEdge* b;
    int n;
    double r;
    int result;
  };
  CSNode* k2 = graph.NewNode(0, -100, 0);
  CEdge* down = graph.ConnectNodes(graph.NewNode(-50, -50, 0), k2);
  CEdge* zero = graph.ConnectNodes(k2, graph.NewNode(0, -100, 0));
  const Bad bad[] = {{e1, straight, 4, 10.0, -5},  // collinear at P
                     {down, zero, 4, 10.0, -3},    // an edge of no length
                     {e1, e2, 4, 200.0, -4},       // tangent point beyond the edges
                     {e1, e2, 4, 0.0, -3},        {e1, e2, 0, 10.0, -3},
                     {e1, other, 4, 10.0, -1},  // no shared node
                     {e1, e1, 4, 10.0, -1},       {nullptr, e2, 4, 10.0, -1}};
  for (const Bad& c : bad) {
    arc = nullptr;
    corner = nullptr;
    EXPECT_EQ(CGraph::PreFilletEdges(c.a, c.b, c.n, 1, c.r, arc, corner), c.result);
    EXPECT_EQ(arc, nullptr);
  }
  // A third edge at the corner makes it a branching node.
  graph.ConnectNodes(n[1], graph.NewNode(-100, -100, 0));
  arc = nullptr;
  EXPECT_EQ(CGraph::PreFilletEdges(e1, e2, 4, 2, 10.0, arc, corner), -2);
  EXPECT_EQ(arc, nullptr);
}

TEST_F(NetgeomCells, LongLoopIsWalkedWithoutDeepRecursion) {
  // A ring of 200000 walls: one cell of all of them; the bridge search and the face walk keep
  // their own stacks (a recursive walk this deep would overflow the thread's stack).
  const int n = 200000;
  CGraph ring;
  std::vector<CSNode*> nodes;
  nodes.reserve(n);
  for (int i = 0; i < n; ++i) {
    const double angle = 2.0 * std::numbers::pi * i / n;
    nodes.push_back(ring.NewNode(std::cos(angle), std::sin(angle), 0.0));
  }
  for (int i = 0; i < n; ++i) new CEdge(nodes[i], nodes[(i + 1) % n]);
  CObList* cells = ring.Find2DCells(true);
  ASSERT_NE(cells, nullptr);
  ASSERT_EQ(cells->GetCount(), 1);
  const auto* cell = static_cast<CObList*>(cells->GetHead());
  EXPECT_EQ(cell->GetCount(), n);
  // Area of the regular n-gon in the unit circle: (n/2) sin(2 pi / n).
  EXPECT_NEAR(WalkArea(CellWalk(*cell)), 0.5 * n * std::sin(2.0 * std::numbers::pi / n), 1e-9);
  DeleteCells(cells);
}

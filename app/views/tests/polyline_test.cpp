// The thin-walled polyline tool: cells, branches, node reuse, merging and every refusal.
#include "view_support.h"

using viewtest::ViewTest;

TEST_F(ViewTest, PolylineDrawsACellWithABranchInTheActiveWidthAndMaterial) {
  vhost.width = 3.5;
  const size_t undo0 = doc->GetUndoCount();
  view->OnPolyline();
  Click(0, 0);
  Click(100, 0);
  Click(100, 50);
  Click(0, 50);
  Click(0, 0);    // closes the cell on the first node
  Click(-30, 0);  // the polyline goes on from that node: an open branch
  view->OnPolyline();
  const std::vector<std::string> expected = {"First node is new\r\n", "Node is new\r\n",           "Node is new\r\n",
                                             "Node is new\r\n",       "Node is selected node\r\n", "Node is new\r\n"};
  EXPECT_EQ(Log(), expected);
  EXPECT_EQ(Sections(), 1);
  EXPECT_EQ(Nodes(), 5);
  const std::vector<CThWSeg*> segs = Segs();
  ASSERT_EQ(segs.size(), 5u);
  for (CThWSeg* s : segs) {
    EXPECT_DOUBLE_EQ(s->GetHeight(), 3.5);
    EXPECT_EQ(s->GetMaterial(), vhost.material);
  }
  EXPECT_EQ(vhost.material->GetElemCount(), 5);
  // One undo step for the whole polyline; the document is modified.
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
  EXPECT_TRUE(doc->IsModified());
  // Undo brings back the empty model.
  view->OnEditUndo();
  EXPECT_EQ(Sections(), 0);
}

TEST_F(ViewTest, PolylineRefusals) {
  Polyline({{0, 0}, {100, 0}});
  Log().clear();
  view->OnPolyline();
  Click(50, 50);
  Click(50, 50);  // the last node again
  EXPECT_EQ(Log().back(), "Node can not be last node\r\n");
  EXPECT_EQ(Segs().size(), 1u);
  // A segment across the existing one is refused; the clicked new node goes with its section.
  const int sections = Sections(), nodes = Nodes();
  Click(50, -50);
  EXPECT_EQ(Log().back(), "New edge can not intersect with other eges\r\n");
  EXPECT_EQ(Segs().size(), 1u);
  EXPECT_EQ(Sections(), sections);
  EXPECT_EQ(Nodes(), nodes);
  EXPECT_EQ(NodeAt(50, -50), nullptr);
  // The polyline goes on from the kept last node.
  Click(120, 50);
  EXPECT_EQ(Log().back(), "Node is new\r\n");
  EXPECT_NE(CEdge::GetComEdge(NodeAt(50, 50), NodeAt(120, 50)), nullptr);
  view->OnPolyline();
}

TEST_F(ViewTest, RefusedSegmentToAnotherSectionLeavesThatSectionAlone) {
  Polyline({{0, 0}, {100, 0}});    // section A
  Polyline({{50, 20}, {50, 60}});  // section B
  ASSERT_EQ(Sections(), 2);
  Log().clear();
  view->OnPolyline();
  Click(50, -20);
  Click(50, 20);  // to B's node, across A: refused, B is not merged, its node stays
  EXPECT_EQ(Log().back(), "New edge can not intersect with other eges\r\n");
  EXPECT_EQ(Segs().size(), 2u);
  ASSERT_NE(NodeAt(50, 20), nullptr);
  EXPECT_EQ(NodeAt(50, 20)->GetEdgeCount(), 1);
  view->OnPolyline();
  // Stopping after a first click alone took that node and its section back.
  EXPECT_EQ(NodeAt(50, -20), nullptr);
  EXPECT_EQ(Sections(), 2);
}

TEST_F(ViewTest, PolylineMergesSectionsReusesSegmentsAndInsertsOnSegments) {
  Polyline({{0, 0}, {100, 0}});
  Polyline({{0, 50}, {100, 50}});
  ASSERT_EQ(Sections(), 2);
  // From the first section's end to the second's: one section holds everything.
  Polyline({{100, 0}, {100, 50}});
  EXPECT_EQ(Sections(), 1);
  EXPECT_EQ(Segs().size(), 3u);
  // Going along an existing segment again makes no second one.
  Polyline({{0, 0}, {100, 0}});
  EXPECT_EQ(Segs().size(), 3u);
  // A click on a segment inserts a node there (at the foot of the perpendicular); when the
  // segment was selected, both halves are selected afterwards.
  // The edge is selected (from the objects tree) while the polyline runs.
  view->OnPolyline();
  CObList* sel = new CObList;
  CEdge* bottom = CEdge::GetComEdge(NodeAt(0, 0), NodeAt(100, 0));
  ASSERT_NE(bottom, nullptr);
  sel->AddTail(bottom);
  view->SelectEdges(sel);
  Log().clear();
  Click(40, 0.5);
  EXPECT_EQ(Log().back(), "First node is inserted on selected edge\r\n");
  CSNode* inserted = NodeAt(40, 0);
  ASSERT_NE(inserted, nullptr);
  EXPECT_EQ(inserted->GetEdgeCount(), 2);
  ASSERT_NE(view->GetInterfHandler()->GetSelList(kSelEdges), nullptr);
  EXPECT_EQ(view->GetInterfHandler()->GetSelList(kSelEdges)->GetCount(), 2);
  // Stopping now takes the inserted node back and joins the halves.
  view->OnPolyline();
  view->OnPolyline();
  EXPECT_EQ(NodeAt(40, 0), nullptr);
  EXPECT_EQ(Segs().size(), 3u);
}

TEST_F(ViewTest, UndoDuringAPolylineDropsTheViewsPointers) {
  view->OnPolyline();
  Click(0, 0);
  Click(100, 0);
  EXPECT_NE(view->ToolPoints().last, nullptr);
  view->OnEditUndo();
  EXPECT_EQ(view->ToolPoints().last, nullptr);
  EXPECT_EQ(Sections(), 0);
  // The next clicks work on the new compound.
  view->OnPolyline();
  Click(0, 0);
  Click(0, 100);
  view->OnPolyline();
  EXPECT_EQ(Segs().size(), 1u);
  view->OnEditRedo();
  EXPECT_EQ(Segs().size(), 1u);
}

TEST_F(ViewTest, DrawnCellCalculatesToBredtsTorsionConstant) {
  const double b = 100, h = 50, t = 2, branch = 30;
  vhost.width = t;
  view->OnPolyline();
  Click(0, 0);
  Click(b, 0);
  Click(b, h);
  Click(0, h);
  Click(0, 0);
  Click(-branch, 0);
  view->OnPolyline();
  ASSERT_TRUE(doc->RunCalculation());
  // Bredt: 4 A^2 / (perimeter / t), with the open walls' l t^3 / 3 beside it.
  const double bredt = 4 * (b * h) * (b * h) * t / (2 * (b + h));
  const double open = (2 * (b + h) + branch) * t * t * t / 3;
  EXPECT_NEAR(Comp()->GetParam(6), bredt, 1e-3 * bredt + open);
}

TEST_F(ViewTest, ASegmentAlongAPieceOfAnExistingOneIsRefused) {
  Polyline({{0, 0}, {100, 0}});
  Log().clear();
  view->OnPolyline();
  Click(-50, 0);
  Click(200, 0);  // would lie on the existing segment over its whole length
  EXPECT_EQ(Log().back(), "New edge can not intersect with other eges\r\n");
  view->OnPolyline();
  EXPECT_EQ(Segs().size(), 1u);
  EXPECT_EQ(Sections(), 1);
  EXPECT_EQ(Nodes(), 2);
}

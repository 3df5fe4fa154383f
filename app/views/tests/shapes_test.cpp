// The thin-walled rectangle and new-node tools.
#include "view_support.h"

using viewtest::ViewTest;

TEST_F(ViewTest, RectangleToolDrawsFourSidesAsOneUndoStep) {
  const size_t undo0 = doc->GetUndoCount();
  view->OnToolCommand(kToolRectangle);
  Click(0, 0);
  Click(100, 50);
  const std::vector<std::string> expected = {"First node is new\r\n", "New rectangle\r\n"};
  EXPECT_EQ(Log(), expected);
  EXPECT_EQ(view->GeomTool(), 0u);
  EXPECT_TRUE(view->IsPointerMode());
  EXPECT_EQ(Sections(), 1);
  EXPECT_EQ(Segs().size(), 4u);
  // The two clicks fix opposite corners; the other two take one coordinate from each, giving (0,
  // 50) and (100, 0).
  for (auto [y, z] : std::vector<std::pair<double, double>>{{0, 0}, {0, 50}, {100, 50}, {100, 0}}) {
    CSNode* n = NodeAt(y, z);
    ASSERT_NE(n, nullptr) << y << "," << z;
    EXPECT_EQ(n->GetType(), 0u);
  }
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
  EXPECT_EQ(view->GetRepeatQuitText().text.str(), "Repeat Rectangle");
  EXPECT_EQ(view->GetRepeatQuitText().nID, (UINT)ID_TOOL_RECTANGLE);
}

TEST_F(ViewTest, RectangleRefusalsKeepTheFirstCorner) {
  Polyline({{50, -100}, {50, 100}});
  view->OnToolCommand(kToolRectangle);
  Click(0, 0);
  Click(3, 3);  // the other corners fall within the aperture of the first
  EXPECT_EQ(Log().back(), "Rectangle must have an area\r\n");
  // Counted with the first corner already placed, so an equal count after the refusal means that
  // no further corner stayed behind and the first was not lost.
  const int nodes = Nodes();
  Click(100, 50);  // its bottom and top sides would cross the upright
  EXPECT_EQ(Log().back(), "New edges can not intersect\r\n");
  EXPECT_EQ(Nodes(), nodes);
  EXPECT_EQ(Segs().size(), 1u);
  EXPECT_NE(view->ToolPoints().nodes[0], nullptr);
  // A Shift-click makes the corner of a square, clear of the upright.
  Click(-40, -5, kMkShift);
  EXPECT_EQ(Log().back(), "New rectangle\r\n");
  // From the first corner the click is -40 across and -5 down: the longer offset sets both sides,
  // so the square ends at (-40, -40), not (-40, -5).
  EXPECT_NE(NodeAt(-40, -40), nullptr);
  // The upright and the square's four sides.
  EXPECT_EQ(Segs().size(), 5u);
}

TEST_F(ViewTest, NewNodeToolInsertsOnASegmentOnly) {
  Polyline({{0, 0}, {100, 0}});
  const size_t undo0 = doc->GetUndoCount();
  view->OnToolCommand(kToolNewNode);
  Click(50, 50);
  EXPECT_EQ(Log().back(), "Node must be inserted on edge\r\n");
  // A refused click leaves the tool running, so the next click needs no new command.
  EXPECT_EQ(view->GeomTool(), (UINT)kToolNewNode);
  EXPECT_EQ(doc->GetUndoCount(), undo0);
  EXPECT_EQ(NodeAt(50, 50), nullptr);
  // One unit off the segment is near enough to hit it; the node lands on the segment itself, at
  // (50, 0), and splits it in two.
  Click(50, 1);
  EXPECT_EQ(Log().back(), "Node is inserted on selected edge\r\n");
  EXPECT_EQ(view->GeomTool(), 0u);
  ASSERT_NE(NodeAt(50, 0), nullptr);
  EXPECT_EQ(NodeAt(50, 0)->GetType(), 0u);
  EXPECT_EQ(Segs().size(), 2u);
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
}

TEST_F(ViewTest, BackspaceTakesBackTheRectanglesFirstCorner) {
  view->OnToolCommand(kToolRectangle);
  Click(0, 0);
  ASSERT_NE(NodeAt(0, 0), nullptr);
  view->OnChar(kCharBackspace);
  EXPECT_EQ(view->ToolPoints().nodes[0], nullptr);
  EXPECT_EQ(NodeAt(0, 0), nullptr);
  // The section held nothing but that corner, so it goes too.
  EXPECT_EQ(Sections(), 0);
  view->OnChar(kCharBackspace);  // nothing left to take back
  // The tool is still active after both Backspaces: this click sets a new first corner without
  // restarting it.
  Click(0, 0);
  Click(60, 60);
  EXPECT_EQ(Segs().size(), 4u);
}

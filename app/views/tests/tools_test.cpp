// The drawing tools without a window: their geometry, their click steps, Backspace and cancel,
// their undo step, and what the screen draws of them.
#include "view_support.h"

#include "views/tools/geometry.h"
#include "views/tools/thnewnode.h"
#include "views/tools/thpolyline.h"
#include "views/tools/threctangle.h"

using viewtest::ViewTest;

TEST(ToolGeometry, FootOfThePerpendicular) {
  struct Case {
    CToolPoint a, b, p, foot;
  };
  const Case cases[] = {
      {{0, 0}, {100, 0}, {40, 7}, {40, 0}},  // onto a horizontal segment
      {{0, 0}, {0, 50}, {-3, 20}, {0, 20}},  // onto a vertical one
      // On the line y = z: the foot of (10, 0) is (5, 5).
      {{0, 0}, {10, 10}, {10, 0}, {5, 5}},
      // Through (0, 0) and (3, 4): the foot of (5, 0) lies at t = 15/25 = 0.6, (1.8, 2.4).
      {{0, 0}, {3, 4}, {5, 0}, {1.8, 2.4}},
      {{7, 7}, {7, 7}, {1, 2}, {7, 7}},  // a segment without length: its point
  };
  for (const Case& c : cases) {
    const CToolPoint f = FootOfPerpendicular(c.a, c.b, c.p);
    EXPECT_NEAR(f.y, c.foot.y, 1e-12);
    EXPECT_NEAR(f.z, c.foot.z, 1e-12);
  }
}

TEST(ToolGeometry, RectangleCornersAndTheirAlignment) {
  const std::array<CToolPoint, 4> c = RectangleCorners({10, 20}, {50, 70});
  const double expected[4][2] = {{10, 20}, {10, 70}, {50, 70}, {50, 20}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(c[i].y, expected[i][0]);
    EXPECT_DOUBLE_EQ(c[i].z, expected[i][1]);
  }
  struct Case {
    std::array<bool, 4> isNew;
    std::array<CToolPoint, 4> in, out;
  };
  // Corners 1 and 3 stand on existing objects slightly off the drawn rectangle.
  const std::array<CToolPoint, 4> drawn = {CToolPoint{0, 0}, {0, 50}, {100, 50}, {100, 0}};
  const Case cases[] = {
      // All new: nothing moves.
      {{true, true, true, true}, drawn, drawn},
      // Corner 1 existing at (1, -2), corner 3 existing at (102, 51): the new corners 2 and 4
      // take Y' from their vertical and Z' from their horizontal neighbour.
      {{false, true, false, true},
       {CToolPoint{1, -2}, {0, 50}, {102, 51}, {100, 0}},
       {CToolPoint{1, -2}, {1, 51}, {102, 51}, {102, -2}}},
      // Only corner 3 existing at (100, 53): corner 2 takes its Z', corner 4 its Y'; corner 1
      // has new neighbours only and stays.
      {{true, true, false, true},
       {CToolPoint{0, 0}, {0, 50}, {100, 53}, {100, 0}},
       {CToolPoint{0, 0}, {0, 53}, {100, 53}, {100, 0}}},
  };
  for (const Case& k : cases) {
    std::array<CToolPoint, 4> corners = k.in;
    AlignRectangleCorners(corners, k.isNew);
    for (int i = 0; i < 4; ++i) {
      EXPECT_DOUBLE_EQ(corners[i].y, k.out[i].y) << i;
      EXPECT_DOUBLE_EQ(corners[i].z, k.out[i].z) << i;
    }
  }
}

TEST_F(ViewTest, PolylineStepsBandAndLastCoordinate) {
  view->OnPolyline();
  auto* tool = dynamic_cast<const CThPolylineTool*>(view->GetActiveTool());
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetStep(), CThPolylineTool::Step::FirstNode);
  EXPECT_TRUE(view->GetToolBand().IsEmpty());
  const size_t undo0 = doc->GetUndoCount();
  Click(10, 20);
  EXPECT_EQ(tool->GetStep(), CThPolylineTool::Step::NextNode);
  // The undo step is pending from the first click on.
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
  // The last node as a point, and the band from it to the cursor.
  const CToolBand band = view->GetToolBand();
  ASSERT_EQ(band.points.size(), 1u);
  const auto strips = band.Strips(70, -5);
  ASSERT_EQ(strips.size(), 1u);
  ASSERT_EQ(strips[0].size(), 2u);
  EXPECT_DOUBLE_EQ(strips[0][0].y, 10);
  EXPECT_DOUBLE_EQ(strips[0][0].z, 20);
  EXPECT_DOUBLE_EQ(strips[0][1].y, 70);
  EXPECT_DOUBLE_EQ(strips[0][1].z, -5);
  double y = 0, z = 0;
  view->GetLastCoord(y, z);
  EXPECT_DOUBLE_EQ(y, 10);
  EXPECT_DOUBLE_EQ(z, 20);
  Click(60, 20);
  view->GetLastCoord(y, z);
  EXPECT_DOUBLE_EQ(y, 60);
  // Backspace does not touch a polyline.
  view->OnChar(kCharBackspace);
  EXPECT_EQ(Segs().size(), 1u);
  EXPECT_NE(view->ToolPoints().last, nullptr);
  view->OnPolyline();
  EXPECT_EQ(view->GetActiveTool(), nullptr);
  EXPECT_TRUE(view->GetToolBand().IsEmpty());
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
}

TEST_F(ViewTest, AFirstNodeAloneIsCancelledWithItsUndoStep) {
  struct Case {
    const char* how;
    void (*cancel)(CThModelView&);
  };
  const Case cases[] = {
      {"same command", [](CThModelView& v) { v.OnPolyline(); }},
      {"Break Geometry", [](CThModelView& v) { v.OnRepeatQuit(); }},
      {"Pointer", [](CThModelView& v) { v.OnPointer(); }},
      {"another tool", [](CThModelView& v) { v.OnToolCommand(kToolRectangle); }},
  };
  for (const Case& c : cases) {
    const size_t undo0 = doc->GetUndoCount();
    view->OnPolyline();
    Click(0, 0);
    ASSERT_EQ(Sections(), 1) << c.how;
    c.cancel(*view);
    EXPECT_EQ(Sections(), 0) << c.how;
    EXPECT_EQ(doc->GetUndoCount(), undo0) << c.how;
    EXPECT_EQ(view->ToolPoints().last, nullptr) << c.how;
    view->OnPointer();
  }
}

TEST_F(ViewTest, RectangleStepsBackspaceAndUndoStep) {
  const size_t undo0 = doc->GetUndoCount();
  view->OnToolCommand(kToolRectangle);
  auto* tool = dynamic_cast<const CThRectangleTool*>(view->GetActiveTool());
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetStep(), CThRectangleTool::Step::FirstCorner);
  Click(10, 20);
  EXPECT_EQ(tool->GetStep(), CThRectangleTool::Step::OppositeCorner);
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
  // The closed outline to the cursor and the two implied corners.
  const CToolBand band = view->GetToolBand();
  const auto strips = band.Strips(50, 70);
  ASSERT_EQ(strips.size(), 1u);
  const double outline[5][2] = {{10, 20}, {10, 70}, {50, 70}, {50, 20}, {10, 20}};
  ASSERT_EQ(strips[0].size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(strips[0][i].y, outline[i][0]);
    EXPECT_DOUBLE_EQ(strips[0][i].z, outline[i][1]);
  }
  ASSERT_EQ(band.markers.size(), 2u);
  EXPECT_DOUBLE_EQ(band.markers[0].At(50, 70).y, 50);
  EXPECT_DOUBLE_EQ(band.markers[0].At(50, 70).z, 20);
  EXPECT_DOUBLE_EQ(band.markers[1].At(50, 70).y, 10);
  EXPECT_DOUBLE_EQ(band.markers[1].At(50, 70).z, 70);
  // Shift snaps about the first corner, the coordinate entry measures from it.
  double y = 0, z = 0;
  view->GetLastCoord(y, z);
  EXPECT_DOUBLE_EQ(y, 10);
  EXPECT_DOUBLE_EQ(z, 20);
  // Backspace in the second step: the first corner goes with the pending step.
  view->OnChar(kCharBackspace);
  EXPECT_EQ(tool->GetStep(), CThRectangleTool::Step::FirstCorner);
  EXPECT_EQ(Sections(), 0);
  EXPECT_EQ(doc->GetUndoCount(), undo0);
  // Backspace in the first step does nothing.
  view->OnChar(kCharBackspace);
  EXPECT_EQ(doc->GetUndoCount(), undo0);
  // A refusal keeps the step pending; the shape made keeps it: one step in all.
  Click(0, 0);
  Click(2, 2);
  EXPECT_EQ(Log().back(), "Rectangle must have an area\r\n");
  EXPECT_EQ(tool->GetStep(), CThRectangleTool::Step::OppositeCorner);
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
  Click(40, 30);
  EXPECT_EQ(Log().back(), "New rectangle\r\n");
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
  EXPECT_EQ(view->GeomTool(), 0u);
  EXPECT_EQ(view->GetActiveTool(), nullptr);
  view->OnEditUndo();
  EXPECT_EQ(Sections(), 0);
}

TEST_F(ViewTest, RectangleCornersLineUpWithTheObjectsTheyFallOn) {
  Polyline({{0, 0}, {-50, 0}});
  Polyline({{100, -100}, {100, 100}});
  view->OnToolCommand(kToolRectangle);
  Click(0, 0);    // the existing node
  Click(98, 50);  // near the upright: corners 3 and 4 are inserted on it at x = 100
  EXPECT_EQ(Log().back(), "New rectangle\r\n");
  for (auto [y, z] : std::vector<std::pair<double, double>>{{0, 0}, {0, 50}, {100, 50}, {100, 0}}) {
    ASSERT_NE(NodeAt(y, z), nullptr) << y << "," << z;
    EXPECT_EQ(NodeAt(y, z)->GetType(), 0u);
  }
  EXPECT_EQ(NodeAt(98, 0), nullptr);
  EXPECT_EQ(NodeAt(98, 50), nullptr);
  // The branch, the upright in three pieces, and three new sides (the side on the upright is
  // the upright's piece, reused).
  EXPECT_EQ(Segs().size(), 7u);
  EXPECT_NE(CEdge::GetComEdge(NodeAt(0, 0), NodeAt(0, 50)), nullptr);
  EXPECT_NE(CEdge::GetComEdge(NodeAt(0, 50), NodeAt(100, 50)), nullptr);
  EXPECT_NE(CEdge::GetComEdge(NodeAt(100, 0), NodeAt(0, 0)), nullptr);
  EXPECT_EQ(Sections(), 1);
}

TEST_F(ViewTest, NewNodeStepTakesAndDropsItsOwnUndoStep) {
  Polyline({{0, 0}, {100, 0}});
  const size_t undo0 = doc->GetUndoCount();
  view->OnToolCommand(kToolNewNode);
  ASSERT_NE(dynamic_cast<const CThNewNodeTool*>(view->GetActiveTool()), nullptr);
  for (int i = 0; i < 2; ++i) {
    Click(50, 40);
    EXPECT_EQ(Log().back(), "Node must be inserted on edge\r\n");
    EXPECT_EQ(doc->GetUndoCount(), undo0);
  }
  // On the segment at the foot of the perpendicular from the click.
  Click(30, -4);
  EXPECT_EQ(Log().back(), "Node is inserted on selected edge\r\n");
  ASSERT_NE(NodeAt(30, 0), nullptr);
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
  EXPECT_EQ(CTarvelView::LastGeomTool(), (UINT)kToolNewNode);
}

TEST_F(ViewTest, DeleteWhileAToolHasPointsTakesThePointsBackFirst) {
  Polyline({{0, 100}, {100, 100}});
  view->OnPolyline();
  Click(0, 0);
  Click(50, 0);
  // The manager window selects the polyline's section while the tool runs.
  CObList* list = new CObList;
  list->AddTail(view->ToolPoints().last->GetGraph());
  view->SelectSections(list);
  view->OnEditDelete();
  EXPECT_EQ(view->ToolPoints().last, nullptr);
  EXPECT_EQ(Segs().size(), 1u);
  // The tool goes on with a new first node.
  Click(0, 50);
  Click(50, 50);
  view->OnPolyline();
  EXPECT_EQ(Segs().size(), 2u);
}

TEST_F(ViewTest, TypedPointsAreClicksWithoutGridOrSnapping) {
  struct GridHost : viewtest::FakeViewHost {
    void TruncateCursor(double& y, double& z) const override {
      y = std::round(y / 10) * 10;
      z = std::round(z / 10) * 10;
    }
  } host;
  host.material = vhost.material;
  CThModelView v(doc.get(), &host);
  v.OnPolyline();
  v.SnapLeftButtonDown(0, 3, 4);  // on the grid: (0, 0)
  v.OnEnterCoord(12.5, 0);        // typed: exactly there
  v.OnPolyline();
  EXPECT_NE(NodeAt(0, 0), nullptr);
  EXPECT_NE(NodeAt(12.5, 0), nullptr);
  EXPECT_EQ(Segs().size(), 1u);
}

TEST_F(ViewTest, RepeatStartsTheLastToolAndUndoDuringAToolTakesItsPointsOnly) {
  view->OnToolCommand(kToolRectangle);
  Click(0, 0);
  Click(40, 30);
  ASSERT_EQ(view->GetRepeatQuitText().text.str(), "Repeat Rectangle");
  // The entry names the rectangle's own command, which starts the tool again.
  ASSERT_EQ(view->GetRepeatQuitText().nID, (UINT)ID_TOOL_RECTANGLE);
  view->OnToolCommand(ToolOfCommand(view->GetRepeatQuitText().nID));
  EXPECT_EQ(view->GeomTool(), (UINT)kToolRectangle);
  const size_t undo0 = doc->GetUndoCount();
  Click(100, 100);
  ASSERT_EQ(doc->GetUndoCount(), undo0 + 1);
  // Undo now takes back the pending first corner with its step; the rectangle stays.
  view->OnEditUndo();
  EXPECT_EQ(doc->GetUndoCount(), undo0);
  EXPECT_EQ(NodeAt(100, 100), nullptr);
  EXPECT_EQ(Segs().size(), 4u);
  // The next undo takes the rectangle.
  view->OnEditUndo();
  EXPECT_EQ(Segs().size(), 0u);
}

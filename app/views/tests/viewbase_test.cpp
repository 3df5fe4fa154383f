// The view base: Shift ortho snapping, the tool, pointer and edit-mode states, Repeat/Quit.
#include "view_support.h"

#include <functional>

#include "dimconv/slots.h"
#include "dimconv/units.h"
#include "views/tools/editsteps.h"

using viewtest::ViewTest;

TEST(ViewSnapping, OrthoTable) {
  struct Case {
    double y, z;
    bool rect;
    double ey, ez;
  };
  // Reference point (10, 20); displacements measured from it.
  const Case cases[] = {
      {10, 20, false, 10, 20},        // on the reference point: horizontal rule, nothing moves
      {15, 22, false, 15, 20},        // 5 and 2: 5 >= 2.5 * 2, horizontal
      {14, 22, false, 14, 24},        // 4 and 2: the 45-degree line
      {14, 18, false, 14, 16},        // downwards on the 45-degree line
      {6, 18, false, 6, 16},          // to the left and down: |dY| kept, Z' below
      {12, 25, false, 10, 25},        // 2 and 5: vertical
      {12.5, 21, false, 12.5, 20},    // exactly 2.5 to 1 snaps to the axis
      {12.4, 21, false, 12.4, 22.4},  // just under 2.5 to 1: the 45-degree line
      {15, 22, true, 15, 25},         // rectangle: always a square corner
      {30, 20.1, true, 30, 40},       // rectangle, almost horizontal
      {30, 19.9, true, 30, 0},
  };
  for (const Case& c : cases) {
    double y = c.y, z = c.z;
    CTarvelView::SnapOrtho(10, 20, c.rect, y, z);
    EXPECT_NEAR(y, c.ey, 1e-12) << c.y << "," << c.z;
    EXPECT_NEAR(z, c.ez, 1e-12) << c.y << "," << c.z;
  }
}

TEST_F(ViewTest, ShiftSnapsOnlyWhileAToolRunsOrAMoveOrPastePends) {
  // A Shift-click with the polyline running lands on the horizontal through the last node.
  view->OnPolyline();
  Click(0, 0);
  Click(40, 3, kMkShift);
  view->OnPolyline();
  EXPECT_NE(NodeAt(40, 0), nullptr);
  // With no tool the Shift-click is an ordinary pick at the point itself.
  Click(40, 3, kMkShift);
  EXPECT_DOUBLE_EQ(view->m_dCursorY, 40);
  EXPECT_DOUBLE_EQ(view->m_dCursorZ, 3);
}

TEST_F(ViewTest, ToolAndPointerStates) {
  EXPECT_EQ(view->GeomTool(), 0u);
  EXPECT_TRUE(view->IsPointerMode());
  view->OnPolyline();
  EXPECT_EQ(view->GeomTool(), (UINT)kToolPolyline);
  EXPECT_FALSE(view->IsPointerMode());
  EXPECT_EQ(CTarvelView::LastGeomTool(), (UINT)kToolPolyline);
  EXPECT_TRUE(view->IsToolRunning(kToolPolyline));
  // The same command again stops it.
  view->OnPolyline();
  EXPECT_EQ(view->GeomTool(), 0u);
  EXPECT_TRUE(view->IsPointerMode());
  // Pointer while a tool runs ends it with the pointer mode on.
  view->OnPolyline();
  view->OnPointer();
  EXPECT_EQ(view->GeomTool(), 0u);
  EXPECT_TRUE(view->IsPointerMode());
  // Pointer while idle keeps the pointer mode on.
  view->OnPointer();
  EXPECT_TRUE(view->IsPointerMode());
  // An edit mode leaves the pointer mode; Pointer ends it.
  Polyline({{0, 0}, {100, 0}});
  SelectAllSections();
  view->OnEditMove();
  EXPECT_EQ(view->EditMode(), (UINT)kEditMove);
  EXPECT_FALSE(view->IsPointerMode());
  view->OnPointer();
  EXPECT_EQ(view->EditMode(), 0u);
  EXPECT_TRUE(view->IsPointerMode());
  // Starting a tool ends an edit mode.
  SelectAllSections();
  view->OnEditMove();
  view->OnPolyline();
  EXPECT_EQ(view->EditMode(), 0u);
  EXPECT_EQ(view->GeomTool(), (UINT)kToolPolyline);
  // Tools of a later step are not there, and starting one does nothing.
  EXPECT_FALSE(view->IsToolAvailable(kToolDivide));
  EXPECT_FALSE(view->IsToolAvailable(kToolFillet));
  view->OnToolCommand(kToolFillet);
  EXPECT_EQ(view->GeomTool(), (UINT)kToolPolyline);
}

// The edit tools run in the view's one tool slot with points of their own: the move's base
// point is what the Shift snapping and the typed coordinates measure from until the target is
// clicked; after a copy the clipboard's reference point is; a drawing tool started while the
// paste waits takes the slot and the clipboard stays.
TEST_F(ViewTest, TheEditToolsRunInTheOneSlotAndMeasureFromTheirOwnPoints) {
  Polyline({{0, 0}, {100, 0}});
  double y = 0, z = 0;
  SelectAllSections();
  view->OnEditMove();
  Click(10, 10);
  ASSERT_NE(view->GetEditTool(), nullptr);
  EXPECT_EQ(view->GetEditTool()->StepIndex(), (int)CMoveTool::Step::TargetPoint);
  view->GetLastCoord(y, z);
  EXPECT_EQ(y, 10.0);
  EXPECT_EQ(z, 10.0);
  // 40 to the right and 2 up from the base point: snapped onto its horizontal, a move by (40, 0).
  Click(50, 12, kMkShift);
  EXPECT_EQ(view->GetEditTool(), nullptr);
  EXPECT_NE(NodeAt(40, 0), nullptr);
  EXPECT_NE(NodeAt(140, 0), nullptr);

  SelectAllSections();
  view->OnEditCopy();
  EXPECT_EQ(view->EditMode(), (UINT)kEditCopy);
  Click(40, 0);
  EXPECT_EQ(view->EditMode(), (UINT)kEditNone);
  ASSERT_NE(view->GetClipReference(), nullptr);
  view->GetLastCoord(y, z);
  EXPECT_EQ(y, 40.0);
  EXPECT_EQ(z, 0.0);

  view->OnEditPaste();
  EXPECT_EQ(view->EditMode(), (UINT)kEditPaste);
  view->OnPolyline();
  EXPECT_EQ(view->GetEditTool(), nullptr);
  EXPECT_TRUE(view->IsToolRunning(kToolPolyline));
  EXPECT_NE(view->GetClipboard(), nullptr);
  // The polyline's click is its own: nothing is pasted.
  const int sections = Sections();
  Click(0, 50);
  Click(20, 50);
  view->OnPolyline();
  EXPECT_EQ(Sections(), sections + 1);
}

TEST_F(ViewTest, RepeatQuitTextsAndIds) {
  struct Case {
    UINT last;
    const char* text;
    UINT id;
  };
  const Case idle[] = {
      {0, "Repeat Polyline", ID_TOOL_POLYLINE},
      {kToolPolyline, "Repeat Polyline", ID_TOOL_POLYLINE},
      {kToolPolygon, "Repeat Polyline", ID_TOOL_POLYLINE},
      {kToolTaper, "Repeat Taper", ID_TOOL_TAPER},
      {kToolQuad, "Repeat Quad", ID_TOOL_QUAD},
      {kToolCircle, "Repeat Circle", ID_TOOL_CIRCLE},
      {kToolTriangle, "Repeat Triangle", ID_TOOL_TRIANGLE},
      {kToolRectangle, "Repeat Rectangle", ID_TOOL_RECTANGLE},
      {kToolNewNode, "Repeat Node", ID_TOOL_NEWNODE},
      {kToolFillet, "Repeat Fillet", ID_TOOL_FILLET},
  };
  for (const Case& c : idle) {
    viewtest::SetLastGeomTool(c.last);
    const CRepeatQuitText r = view->GetRepeatQuitText();
    EXPECT_EQ(r.text.str(), c.text) << c.last;
    EXPECT_EQ(r.nID, c.id) << c.last;
  }
  view->OnPolyline();
  EXPECT_EQ(view->GetRepeatQuitText().text.str(), "End Polyline");
  EXPECT_EQ(view->GetRepeatQuitText().nID, (UINT)ID_REPEAT_QUIT);
  // "Break Geometry" of the polyline: the tool ends and is remembered.
  view->OnRepeatQuit();
  EXPECT_EQ(view->GeomTool(), 0u);
  EXPECT_TRUE(view->IsPointerMode());
  EXPECT_EQ(CTarvelView::LastGeomTool(), (UINT)kToolPolyline);
  // With an edit mode running the entry reads "Break Edit", also when a last tool exists.
  Polyline({{0, 0}, {100, 0}});
  SelectAllSections();
  view->OnEditMove();
  EXPECT_EQ(view->GetRepeatQuitText().text.str(), "Break Edit");
  view->OnRepeatQuit();
  EXPECT_EQ(view->EditMode(), 0u);
}

TEST_F(ViewTest, SelectionFilterAndActiveMaterial) {
  const std::pair<int, UINT> filters[] = {{0, 2}, {1, 4}, {2, 1}, {3, 7}, {9, 7}};
  for (auto [index, filter] : filters) {
    CTarvelView::OnSelectFilter(index);
    EXPECT_EQ(CTarvelView::SelectFilter(), filter);
  }
  // Two materials of one name: the later one becomes active; an unknown name changes nothing.
  CMaterial* a = new CMaterial("Steel", 7.85e-9, 210000, 0, 0.3, 0);
  CMaterial* b = new CMaterial("Steel", 7.85e-9, 200000, 0, 0.3, 0);
  Comp()->GetMaterialList()->AddTail(a);
  Comp()->GetMaterialList()->AddTail(b);
  view->OnActiveMaterial("Steel");
  EXPECT_EQ(vhost.material, b);
  view->OnActiveMaterial("steel");
  EXPECT_EQ(vhost.material, b);
}

TEST_F(ViewTest, ModelExtentsTakeTheirLowerMarginFromTheWidenedRange) {
  Polyline({{0, 0}, {100, 0}, {100, 50}});
  double maxY, maxZ, minY, minZ;
  view->CalcModelExtents(maxY, maxZ, minY, minZ);
  EXPECT_DOUBLE_EQ(maxY, 110.0);
  EXPECT_DOUBLE_EQ(maxZ, 55.0);
  EXPECT_DOUBLE_EQ(minY, -11.0);  // a tenth of 110, not of 100
  EXPECT_DOUBLE_EQ(minZ, -5.5);
}

TEST_F(ViewTest, ShiftMovesShowTheSnappedCoordinatesInTheLengthUnit) {
  struct StatusHost : viewtest::FakeViewHost {
    std::vector<std::string> panes;
    void StatusBarCoordText(const CString& text, int nPane) override {
      panes.push_back(std::to_string(nPane) + "|" + text.str());
    }
  } host;
  CThModelView v(doc.get(), &host);
  iStandard = 0;
  iConv[0][0][kConvUnit] = 0;
  iConv[0][0][kConvFormat] = kFormatF;
  iConv[0][0][kConvDecimals] = 2;
  v.OnPolyline();
  v.SnapLeftButtonDown(0, 0, 0);
  v.MouseMove(kMkShift, 50, 3);  // snapped to (50, 0)
  const std::string label = UnitString(0, 3, 0).str();
  ASSERT_EQ(host.panes.size(), 2u);
  EXPECT_EQ(host.panes[0], "1|Y':  50.00 " + label);
  EXPECT_EQ(host.panes[1], "2|Z':  0.00 " + label);
  iConv[0][0][kConvFormat] = kFormatE;
  host.panes.clear();
  v.MouseMove(kMkShift, 50, 30);  // the 45-degree line: (50, 50)
  ASSERT_EQ(host.panes.size(), 2u);
  EXPECT_EQ(host.panes[1], "2|Z':  5.00e+001 " + label);
  v.OnPolyline();
}

TEST_F(ViewTest, SolidTogglesAndMakesTheModelListStale) {
  const int lists = vhost.listInvalidations;
  EXPECT_TRUE(view->IsSolid());
  view->OnSolid();
  EXPECT_FALSE(view->IsSolid());
  EXPECT_EQ(vhost.listInvalidations, lists + 1);
  view->OnSolid();
  EXPECT_TRUE(view->m_bSolid);
}

TEST_F(ViewTest, SelectFilterEntriesSetTheKindsTheRightButtonPicks) {
  // The combo's entries "Nodes", "Edges", "Sections", "All" and the kinds they stand for
  // (1 sections, 2 nodes, 4 edges, 7 all); an entry out of the list picks all kinds.
  const UINT saved = CTarvelView::SelectFilter();
  const std::pair<int, UINT> entries[] = {{0, 2u}, {1, 4u}, {2, 1u}, {3, 7u}, {4, 7u}, {-1, 7u}};
  for (auto [entry, kinds] : entries) {
    viewtest::SetSelectFilter(0);
    CTarvelView::OnSelectFilter(entry);
    EXPECT_EQ(CTarvelView::SelectFilter(), kinds) << "entry " << entry;
  }
  // The entry the combo shows for each filter; a filter of other kinds shows "All".
  const std::pair<UINT, int> shown[] = {{2u, 0}, {4u, 1}, {1u, 2}, {7u, 3}, {6u, 3}, {0u, 3}};
  for (auto [kinds, entry] : shown) {
    viewtest::SetSelectFilter(kinds);
    EXPECT_EQ(CTarvelView::SelectFilterIndex(), entry) << "kinds " << kinds;
  }
  viewtest::SetSelectFilter(saved);
}

// The tool slot is the view's whole tool state. However a tool or an edit mode stops (its own
// command again, "Break Geometry", Pointer, its shape made or its edit done in its own click),
// nothing stays behind: no tool code, no edit mode, no rubber band, the pointer mode on, and
// the next click picks instead of going to a tool left over.
TEST_F(ViewTest, EveryWayAToolStopsLeavesTheSlotEmptyAndThePointerOn) {
  struct Case {
    const char* how;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"rectangle, its command again",
       [this] {
         view->OnToolCommand(kToolRectangle);
         Click(200, 200);
         view->OnToolCommand(kToolRectangle);
       }},
      {"rectangle, Break Geometry",
       [this] {
         view->OnToolCommand(kToolRectangle);
         Click(200, 200);
         view->OnRepeatQuit();
       }},
      {"rectangle, Pointer",
       [this] {
         view->OnToolCommand(kToolRectangle);
         Click(200, 200);
         view->OnPointer();
       }},
      {"rectangle made by its second corner",
       [this] {
         view->OnToolCommand(kToolRectangle);
         Click(200, 200);
         Click(300, 300);
         EXPECT_NE(NodeAt(200, 300), nullptr);
       }},
      {"new node made on a segment",
       [this] {
         view->OnToolCommand(kToolNewNode);
         Click(30, 0);
         EXPECT_NE(NodeAt(30, 0), nullptr);
       }},
      {"fillet, its command again",
       [this] {
         view->OnFillet();
         Click(50, 0);
         view->OnFillet();
       }},
      {"move done",
       [this] {
         SelectAllSections();
         view->OnEditMove();
         Click(0, 0);
         Click(0, 10);
         EXPECT_NE(NodeAt(100, 10), nullptr);
       }},
      {"copy's base point, then the paste done",
       [this] {
         SelectAllSections();
         view->OnEditCopy();
         Click(0, 0);
         view->OnEditPaste();
         EXPECT_EQ(view->EditMode(), (UINT)kEditPaste);
         Click(0, 40);
         EXPECT_NE(NodeAt(100, 40), nullptr);
       }},
      {"move, Break Edit",
       [this] {
         SelectAllSections();
         view->OnEditMove();
         Click(0, 0);
         view->OnRepeatQuit();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    TearDown();
    SetUp();
    Polyline({{0, 0}, {100, 0}});
    const int sections = Sections();
    c.run();
    EXPECT_EQ(view->GeomTool(), 0u);
    EXPECT_EQ(view->EditMode(), 0u);
    EXPECT_TRUE(view->IsPointerMode());
    EXPECT_EQ(view->GetActiveTool(), nullptr);
    EXPECT_EQ(view->GetEditTool(), nullptr);
    EXPECT_TRUE(view->GetToolBand().IsEmpty());
    EXPECT_EQ(view->GetFilletEdge(1), nullptr);
    // The next click on the polyline's segment selects it, and draws nothing.
    const int after = Sections();
    Click(50, 0);
    EXPECT_TRUE(view->HasSelection());
    EXPECT_EQ(Sections(), after);
    EXPECT_GE(after, sections);
  }
}

// The fillet alone runs with the pointer mode on; Pointer then ends it and leaves the pointer
// mode off with no tool: clicks pick and draw nothing, Break Geometry leaves it so, and only
// Pointer (or a tool) ends it.
TEST_F(ViewTest, PointerDuringTheFilletLeavesNoToolAndThePointerOff) {
  Polyline({{0, 100}, {0, 0}, {100, 0}});
  view->OnFillet();
  EXPECT_TRUE(view->IsToolRunning(kToolFillet));
  EXPECT_TRUE(view->IsPointerMode());
  Click(50, 0);
  ASSERT_NE(view->GetFilletEdge(1), nullptr);
  view->OnPointer();
  EXPECT_EQ(view->GeomTool(), 0u);
  EXPECT_EQ(view->EditMode(), 0u);
  EXPECT_FALSE(view->IsPointerMode());
  EXPECT_EQ(view->GetFilletEdge(1), nullptr);
  EXPECT_TRUE(view->GetToolBand().IsEmpty());
  const int sections = Sections();
  EXPECT_FALSE(view->SnapLeftButtonDown(0, 50, 0));
  EXPECT_FALSE(view->RightButtonDown(0, 50, 0));
  EXPECT_FALSE(view->HasSelection());
  EXPECT_EQ(Sections(), sections);
  view->OnRepeatQuit();
  EXPECT_FALSE(view->IsPointerMode());
  // A fillet started now keeps the pointer mode off; Pointer ends both.
  view->OnFillet();
  EXPECT_TRUE(view->IsToolRunning(kToolFillet));
  EXPECT_FALSE(view->IsPointerMode());
  view->OnPointer();
  EXPECT_EQ(view->GeomTool(), 0u);
  EXPECT_TRUE(view->IsPointerMode());
  Click(50, 0);
  EXPECT_TRUE(view->HasSelection());
  // A fillet started while another tool runs keeps that tool's pointer mode (off).
  view->OnToolCommand(kToolRectangle);
  view->OnFillet();
  EXPECT_TRUE(view->IsToolRunning(kToolFillet));
  EXPECT_FALSE(view->IsPointerMode());
}

// A tool chosen while another waits for its next point takes the slot: the first tool's point
// is taken back, and the next click is the new tool's first.
TEST_F(ViewTest, AToolChosenMidShapeTakesTheSlotAndTheNextClickIsItsOwn) {
  Polyline({{0, 0}, {100, 0}});
  const int sections = Sections();
  view->OnToolCommand(kToolRectangle);
  Click(200, 200);
  ASSERT_NE(NodeAt(200, 200), nullptr);
  view->OnToolCommand(kToolTriangle);
  EXPECT_EQ(NodeAt(200, 200), nullptr);
  EXPECT_EQ(Sections(), sections);
  EXPECT_TRUE(view->IsToolRunning(kToolTriangle));
  EXPECT_FALSE(view->IsPointerMode());
  ASSERT_NE(view->GetActiveTool(), nullptr);
  EXPECT_EQ(view->GetActiveTool()->StepIndex(), 0);
  Click(300, 300);
  EXPECT_EQ(view->GetActiveTool()->StepIndex(), 1);
  Click(400, 300);
  Click(300, 400);
  EXPECT_EQ(view->GeomTool(), 0u);
  EXPECT_NE(NodeAt(400, 300), nullptr);
  EXPECT_EQ(NodeAt(200, 200), nullptr);
  // A move waiting for its target point gives the slot to a tool too: its base point goes.
  SelectAllSections();
  view->OnEditMove();
  Click(0, 0);
  view->OnToolCommand(kToolRectangle);
  EXPECT_EQ(view->EditMode(), 0u);
  EXPECT_TRUE(view->IsToolRunning(kToolRectangle));
  double y = 1, z = 1;
  view->GetLastCoord(y, z);
  EXPECT_NE(std::make_pair(y, z), std::make_pair(0.0, 0.0));
}

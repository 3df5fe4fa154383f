// The thin-walled triangle, quadrilateral, circle and taper tools without a window: their
// geometry, their click steps with the log lines and refusals, Backspace, cancel, their undo
// step, and the parameters of what they draw against closed forms.
#include <deque>
#include <numbers>

#include "thinwall/thwseg.h"
#include "view_support.h"
#include "views/tools/geometry.h"
#include "views/tools/thcircle.h"
#include "views/tools/thdialogs.h"
#include "views/tools/thquad.h"
#include "views/tools/thtaper.h"
#include "views/tools/thtriangle.h"

namespace {

// A host whose dialogs answer from a script: each answer edits the values and says OK (true)
// or Cancel (false); no answer left is Cancel.
struct DialogHost : viewtest::FakeViewHost, IThToolDialogs {
  std::deque<std::function<bool(CCircleChoice&)>> circle;
  std::deque<std::function<bool(CTaperChoice&)>> taper;
  std::vector<CCircleChoice> circleShown;
  std::vector<CTaperChoice> taperShown;
  bool RunCircleDialog(CCircleChoice& v) override {
    circleShown.push_back(v);
    if (circle.empty()) return false;
    auto f = circle.front();
    circle.pop_front();
    return f(v);
  }
  bool RunTaperDialog(CTaperChoice& v) override {
    taperShown.push_back(v);
    if (taper.empty()) return false;
    auto f = taper.front();
    taper.pop_front();
    return f(v);
  }
};

class ShapeToolTest : public viewtest::ViewTest {
 protected:
  DialogHost dhost;
  void SetUp() override {
    ViewTest::SetUp();
    dhost.material = vhost.material;
    view = std::make_unique<CThModelView>(doc.get(), &dhost);
  }
  CThWSeg* SegBetween(double y1, double z1, double y2, double z2) const {
    CSNode* a = NodeAt(y1, z1);
    CSNode* b = NodeAt(y2, z2);
    return a && b ? DYNAMIC_DOWNCAST(CThWSeg, CEdge::GetComEdge(a, b)) : nullptr;
  }
  bool Calculate() {
    CCrSectComp::m_lWriteLogFile = 0;
    doc->OnCalculate();
    return doc->m_nCalcState == 1;
  }
};

}  // namespace

TEST(ToolGeometry, CirclePointsTaperThicknessesAndSlenderRectangles) {
  // Six points about (10, 20) through (60, 20): 60 degrees apart, anticlockwise, start first.
  const std::vector<CToolPoint> c = CirclePoints({10, 20}, {60, 20}, 6);
  ASSERT_EQ(c.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    const double a = i * std::numbers::pi / 3;
    EXPECT_NEAR(c[i].y, 10 + 50 * std::cos(a), 1e-12) << i;
    EXPECT_NEAR(c[i].z, 20 + 50 * std::sin(a), 1e-12) << i;
  }
  EXPECT_TRUE(CirclePoints({0, 0}, {1, 0}, 0).empty());
  // A point moved onto a radius along its ray; a point on the centre stays.
  const CToolPoint r = PointAtRadius({0, 0}, {3, 4}, 10);
  EXPECT_DOUBLE_EQ(r.y, 6);
  EXPECT_DOUBLE_EQ(r.z, 8);
  EXPECT_DOUBLE_EQ(PointAtRadius({1, 1}, {1, 1}, 5).y, 1);
  struct Taper {
    double t1, t2;
    unsigned n;
    std::vector<double> t;
  };
  const Taper tapers[] = {
      {10, 6, 4, {9.5, 8.5, 7.5, 6.5}},  // the value at each piece's middle
      {10, 6, 1, {8}},                   // one piece: the mean
      {6, 10, 2, {7, 9}},                // the other way round
      {10, 6, 0, {}},
  };
  for (const Taper& k : tapers) {
    const std::vector<double> t = TaperThicknesses(k.t1, k.t2, k.n);
    ASSERT_EQ(t.size(), k.t.size());
    for (size_t i = 0; i < t.size(); ++i) EXPECT_DOUBLE_EQ(t[i], k.t[i]) << k.n << " " << i;
  }
  // One side shorter than 0.005 of the other: (100, 0.4) is refused, (100, 0.6) is not.
  EXPECT_TRUE(RectangleTooSlender(100, 0.4));
  EXPECT_TRUE(RectangleTooSlender(0.4, 100));
  EXPECT_FALSE(RectangleTooSlender(100, 0.6));
  EXPECT_FALSE(RectangleTooSlender(100, 50));
}

TEST_F(ShapeToolTest, TriangleStepsLinesAndOneUndoStep) {
  const size_t undo0 = doc->GetUndoCount();
  view->OnToolCommand(kToolTriangle);
  auto* tool = dynamic_cast<const CThTriangleTool*>(view->GetActiveTool());
  ASSERT_NE(tool, nullptr);
  Click(0, 0);
  EXPECT_EQ(tool->GetStep(), CThTriangleTool::Step::SecondPoint);
  // The second point on the first is refused; the second click makes no change to the state of
  // the document.
  Click(1, 1);
  EXPECT_EQ(Log().back(), "Second node can not be last node\r\n");
  Click(100, 0);
  EXPECT_EQ(tool->GetStep(), CThTriangleTool::Step::ThirdPoint);
  EXPECT_FALSE(doc->IsModified());
  // The band: point 1 -> cursor -> point 2 -> cursor.
  const auto strips = view->GetToolBand().Strips(50, 80);
  ASSERT_EQ(strips.size(), 1u);
  ASSERT_EQ(strips[0].size(), 4u);
  EXPECT_DOUBLE_EQ(strips[0][2].y, 100);
  EXPECT_DOUBLE_EQ(strips[0][3].z, 80);
  // The third point on a point or on a side of the tool.
  Click(100, 1);
  EXPECT_EQ(Log().back(), "Third point can not be selected node\r\n");
  Click(50, 1);
  EXPECT_EQ(Log().back(), "Third point can not be inserted on selected edge\r\n");
  Click(50, 80);
  const std::vector<std::string> expected = {"First node is new\r\n",
                                             "Second node can not be last node\r\n",
                                             "Second node is new\r\n",
                                             "Third point can not be selected node\r\n",
                                             "Third point can not be inserted on selected edge\r\n",
                                             "New triangle\r\n"};
  EXPECT_EQ(Log(), expected);
  EXPECT_EQ(Segs().size(), 3u);
  EXPECT_EQ(Sections(), 1);
  EXPECT_NE(SegBetween(50, 80, 0, 0), nullptr);
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(view->GeomTool(), 0u);
  EXPECT_EQ(view->GetRepeatQuitText().text.str(), "Repeat Triangle");
  EXPECT_EQ(view->GetRepeatQuitText().nID, (UINT)ID_TOOL_TRIANGLE);
  for (CThWSeg* s : Segs()) EXPECT_DOUBLE_EQ(s->GetHeight(), 2.0);
  view->OnEditUndo();
  EXPECT_EQ(Sections(), 0);
}

TEST_F(ShapeToolTest, QuadrilateralLinesRefusalsAndCrossing) {
  Polyline({{50, -100}, {50, -20}});  // an upright below the quad's last side
  view->OnToolCommand(kToolQuad);
  auto* tool = dynamic_cast<const CThQuadTool*>(view->GetActiveTool());
  ASSERT_NE(tool, nullptr);
  Click(0, 0);
  Click(0, 100);
  Click(100, 100);
  EXPECT_EQ(tool->GetStep(), CThQuadTool::Step::FourthPoint);
  // The band: point 1 -> cursor -> point 3 -> cursor.
  const auto strips = view->GetToolBand().Strips(100, 0);
  ASSERT_EQ(strips[0].size(), 4u);
  EXPECT_DOUBLE_EQ(strips[0][2].y, 100);
  EXPECT_DOUBLE_EQ(strips[0][2].z, 100);
  Click(0, 100);
  EXPECT_EQ(Log().back(), "Fourth point can not be selected node\r\n");
  Click(50, 100);
  EXPECT_EQ(Log().back(), "Fourth point can not be inserted on selected edge\r\n");
  // A fourth point below the upright's top: the closing side crosses it.
  const int segs = (int)Segs().size();
  Click(100, -50);
  EXPECT_EQ(Log().back(), "New edges can not intersect\r\n");
  EXPECT_EQ((int)Segs().size(), segs);
  EXPECT_EQ(NodeAt(100, -50), nullptr);
  EXPECT_EQ(tool->GetStep(), CThQuadTool::Step::FourthPoint);
  Click(100, 0);
  const std::vector<std::string> tail = {"First node is new\r\n",
                                         "Second node is new\r\n",
                                         "Third node is new\r\n",
                                         "Fourth point can not be selected node\r\n",
                                         "Fourth point can not be inserted on selected edge\r\n",
                                         "New edges can not intersect\r\n",
                                         "New quad\r\n"};
  EXPECT_EQ(std::vector<std::string>(Log().end() - (long)tail.size(), Log().end()), tail);
  EXPECT_EQ(Segs().size(), 5u);
  EXPECT_EQ(view->GetRepeatQuitText().text.str(), "Repeat Quad");
  EXPECT_EQ(view->GetRepeatQuitText().nID, (UINT)ID_TOOL_QUAD);
  // A second quadrilateral whose second side would cross the first one's.
  view->OnToolCommand(kToolQuad);
  Click(-50, 50);
  Click(-20, 50);
  Click(50, 50);
  EXPECT_EQ(Log().back(), "New edge can not intersect \r\n");
  EXPECT_EQ(NodeAt(50, 50), nullptr);
}

TEST_F(ShapeToolTest, QuadrilateralOnExistingNodesReusesTheirSegment) {
  Polyline({{0, 0}, {100, 0}});
  view->OnToolCommand(kToolQuad);
  Click(0, 0);
  Click(100, 0);  // the existing segment is side 1: no second segment, not a side of the tool
  EXPECT_EQ(Log().back(), "Second node is selected node\r\n");
  EXPECT_EQ(view->ToolPoints().edges[0], nullptr);
  Click(100, 50);
  Click(0, 50);
  EXPECT_EQ(Log().back(), "New quad\r\n");
  EXPECT_EQ(Segs().size(), 4u);
  ASSERT_TRUE(Calculate());
  // A = 2 t (100 + 50).
  EXPECT_NEAR(Comp()->GetParam(0), 2.0 * 2 * 150, 1e-9 * 600);
}

TEST_F(ShapeToolTest, BackspaceTakesBackOnePointAtATime) {
  const size_t undo0 = doc->GetUndoCount();
  view->OnToolCommand(kToolQuad);
  Click(0, 0);
  Click(0, 100);
  Click(100, 100);
  ASSERT_EQ(Segs().size(), 2u);
  // Point 3 and side 2 go; points 1 and 2 and side 1 stay.
  view->OnChar(kCharBackspace);
  EXPECT_EQ(Segs().size(), 1u);
  EXPECT_EQ(NodeAt(100, 100), nullptr);
  EXPECT_NE(view->ToolPoints().nodes[1], nullptr);
  EXPECT_EQ(view->ToolPoints().edges[1], nullptr);
  // Clicking again goes on from point 2.
  Click(100, 80);
  EXPECT_EQ(Log().back(), "Third node is new\r\n");
  view->OnToolCommand(kToolQuad);  // stopped: the shape goes with its step
  EXPECT_EQ(Sections(), 0);
  EXPECT_EQ(doc->GetUndoCount(), undo0);
  // Four Backspaces on a triangle with two points: point 2, point 1, then nothing.
  view->OnToolCommand(kToolTriangle);
  Click(0, 0);
  Click(60, 0);
  view->OnChar(kCharBackspace);
  EXPECT_EQ(Segs().size(), 0u);
  EXPECT_NE(view->ToolPoints().nodes[0], nullptr);
  view->OnChar(kCharBackspace);
  EXPECT_EQ(Sections(), 0);
  EXPECT_EQ(doc->GetUndoCount(), undo0);
  view->OnChar(kCharBackspace);
  view->OnChar(kCharBackspace);
  EXPECT_EQ(Sections(), 0);
  // The tool goes on with a new first point.
  Click(0, 0);
  Click(60, 0);
  Click(30, 40);
  EXPECT_EQ(Log().back(), "New triangle\r\n");
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
}

TEST_F(ShapeToolTest, ACircleOfNNodesClosesOneCellAndCalculatesAsItsPolygon) {
  const double R = 100.0, t = 2.0;
  const int n = 36;
  dhost.circle.push_back([&](CCircleChoice& v) {
    v.nNodes = n;
    return true;
  });
  const size_t undo0 = doc->GetUndoCount();
  view->OnToolCommand(kToolCircle);
  Click(0, 0);
  Click(R, 0);
  ASSERT_EQ(dhost.circleShown.size(), 1u);
  EXPECT_DOUBLE_EQ(dhost.circleShown[0].dRadius, R);  // shown in mm
  EXPECT_EQ(dhost.circleShown[0].strUnit.str(), "mm");
  EXPECT_EQ(view->GeomTool(), 0u);
  EXPECT_EQ(Sections(), 1);
  EXPECT_EQ(Nodes(), n);
  EXPECT_EQ((int)Segs().size(), n);
  EXPECT_EQ(NodeAt(0, 0), nullptr);  // the centre is gone
  for (CThWSeg* s : Segs()) {
    EXPECT_EQ(s->GetNode1()->GetEdgeCount(), 2);
    EXPECT_NEAR(s->GetNode1()->Distance2D(s->GetNode2()), 2 * R * std::sin(std::numbers::pi / n), 1e-9);
  }
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
  EXPECT_EQ(view->GetRepeatQuitText().text.str(), "Repeat Circle");
  EXPECT_EQ(view->GetRepeatQuitText().nID, (UINT)ID_TOOL_CIRCLE);
  ASSERT_TRUE(Calculate());
  // The polygon: centre line s = 2 n R sin(pi/n), enclosed area A = n R^2 sin(2 pi / n) / 2;
  // area s t, Bredt's 4 A^2 t / s. A thin ring has 2 pi R t and 2 pi R^3 t, which the polygon
  // approaches from below to within (pi/n)^2 / 6 and 7 (pi/n)^2 / 6.
  const double s = 2 * n * R * std::sin(std::numbers::pi / n);
  const double A = n * R * R * std::sin(2 * std::numbers::pi / n) / 2;
  const double area = Comp()->GetParam(0), torsion = Comp()->GetParam(6);
  EXPECT_NEAR(area, s * t, 1e-9 * s * t);
  EXPECT_NEAR(torsion, 4 * A * A * t / s, 1e-3 * 4 * A * A * t / s);
  const double e = std::pow(std::numbers::pi / n, 2);
  EXPECT_NEAR(area, 2 * std::numbers::pi * R * t, e / 6 * 2 * std::numbers::pi * R * t * 1.01);
  EXPECT_NEAR(torsion, 2 * std::numbers::pi * R * R * R * t, 7 * e / 6 * 2 * std::numbers::pi * R * R * R * t * 1.01);
  // The drawing resets the parameters of the model before it.
  view->OnToolCommand(kToolCircle);
  dhost.circle.push_back([](CCircleChoice& v) {
    v.nNodes = 4;
    return true;
  });
  Click(400, 0);
  Click(450, 0);
  EXPECT_EQ(Comp()->GetParam(0), 0.0);
}

TEST_F(ShapeToolTest, CircleCancelRadiusOptionDistortionAndCrossing) {
  Polyline({{200, -100}, {200, 100}});
  const int nodes0 = Nodes(), segs0 = (int)Segs().size();
  const size_t undo0 = doc->GetUndoCount();
  // Cancel: both points go, the step goes, the tool has ended.
  view->OnToolCommand(kToolCircle);
  Click(0, 0);
  Click(50, 0);
  EXPECT_EQ(dhost.circleShown.size(), 1u);
  EXPECT_EQ(Nodes(), nodes0);
  EXPECT_EQ(doc->GetUndoCount(), undo0);
  EXPECT_EQ(view->GeomTool(), 0u);
  // A typed radius moves the new point on the circle outwards: the ring has that radius.
  dhost.circle.push_back([](CCircleChoice& v) {
    v.nNodes = 8;
    v.nOption = 1;
    v.dRadius = 80;
    return true;
  });
  view->OnToolCommand(kToolCircle);
  Click(0, 0);
  Click(50, 0);
  EXPECT_EQ(Nodes(), nodes0 + 8);
  EXPECT_NE(NodeAt(80, 0), nullptr);
  EXPECT_TRUE(ui.boxes.empty());
  view->OnEditUndo();
  EXPECT_EQ(Nodes(), nodes0);
  // On the upright's top node with a typed radius: the model would be distorted; Cancel
  // leaves everything as it was.
  dhost.circle.push_back([](CCircleChoice& v) {
    v.nNodes = 8;
    v.nOption = 1;
    v.dRadius = 90;
    return true;
  });
  ui.answers = {IDCANCEL};
  view->OnToolCommand(kToolCircle);
  Click(200, 0);  // centre on the upright: a node inserted on it
  Click(200, 100);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, CThCircleTool::kDistortQuestion);
  EXPECT_EQ(Nodes(), nodes0);
  EXPECT_EQ((int)Segs().size(), segs0);
  ASSERT_NE(NodeAt(200, 100), nullptr);
  EXPECT_EQ(doc->GetUndoCount(), undo0);
  // A ring that crosses the upright is refused: the model and the undo stack as before.
  dhost.circle.push_back([](CCircleChoice& v) {
    v.nNodes = 12;
    return true;
  });
  view->OnToolCommand(kToolCircle);
  Click(150, 0);
  Click(250, 0);
  EXPECT_EQ(Nodes(), nodes0);
  EXPECT_EQ((int)Segs().size(), segs0);
  EXPECT_EQ(doc->GetUndoCount(), undo0);
}

TEST_F(ShapeToolTest, TaperGradesASegmentInPiecesOrGivesItTheMean) {
  struct Case {
    unsigned pieces;
    std::vector<double> thickness;  // from the first node picked
  };
  const Case cases[] = {{4, {9.5, 8.5, 7.5, 6.5}}, {1, {8}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pieces);
    vhost.width = dhost.width = 10.0;
    Polyline({{0, 0}, {100, 0}});
    CMaterial* steel = Segs()[0]->GetMaterial();
    ASSERT_TRUE(Calculate());
    const size_t undo0 = doc->GetUndoCount();
    view->OnToolCommand(kToolTaper);
    EXPECT_EQ(Log().back(), "Please select first node\r\n ");
    Click(30, 30);  // no node: nothing
    Click(0, 0);
    EXPECT_EQ(Log().back(), "Please select second node\r\n ");
    dhost.taper.push_back([&](CTaperChoice& v) {
      v.dWidth1 = 10;
      v.dWidth2 = 6;
      v.nPieces = c.pieces;
      return true;
    });
    Click(100, 0);
    ASSERT_EQ(dhost.taperShown.size(), 1u);
    EXPECT_DOUBLE_EQ(dhost.taperShown[0].dWidth1, 10.0);
    EXPECT_EQ(dhost.taperShown[0].nPieces, 10u);
    EXPECT_EQ(dhost.taperShown[0].strUnit1.str(), "mm");
    EXPECT_EQ((int)Segs().size(), (int)c.pieces);
    const double piece = 100.0 / c.pieces;
    for (size_t i = 0; i < c.pieces; ++i) {
      CThWSeg* s = SegBetween(i * piece, 0, (i + 1) * piece, 0);
      ASSERT_NE(s, nullptr) << i;
      EXPECT_DOUBLE_EQ(s->GetHeight(), c.thickness[i]);
      EXPECT_EQ(s->GetMaterial(), steel);
    }
    EXPECT_EQ(Sections(), 1);
    EXPECT_EQ(view->GeomTool(), 0u);
    EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
    // No stale result: the parameters were reset.
    EXPECT_EQ(Comp()->GetParam(0), 0.0);
    EXPECT_EQ(view->GetRepeatQuitText().text.str(), "Repeat Taper");
    EXPECT_EQ(view->GetRepeatQuitText().nID, (UINT)ID_TOOL_TAPER);
    // The area is the sum of the pieces': 25 mm each of 9.5 ... 6.5, or 100 mm of 8.
    ASSERT_TRUE(Calculate());
    EXPECT_NEAR(Comp()->GetParam(0), 800.0, 1e-9 * 800);
    view->OnEditUndo();
    ASSERT_EQ(Segs().size(), 1u);
    EXPECT_DOUBLE_EQ(Segs()[0]->GetHeight(), 10.0);
    view->OnEditUndo();
    dhost.taperShown.clear();
  }
}

TEST_F(ShapeToolTest, TaperRefusesUnjoinedNodesAndKeepsTheFirstOnCancel) {
  vhost.width = dhost.width = 10.0;
  Polyline({{0, 0}, {100, 0}, {100, 100}});
  const size_t undo0 = doc->GetUndoCount();
  view->OnToolCommand(kToolTaper);
  Click(0, 0);
  // Joined through another segment only.
  Click(100, 100);
  EXPECT_EQ(Log().back(), "Nodes are not connected\r\n");
  auto* tool = dynamic_cast<const CThTaperTool*>(view->GetActiveTool());
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->FirstNode(), NodeAt(0, 0));
  EXPECT_TRUE(view->GetInterfHandler()->IsSelected(NodeAt(0, 0)));
  EXPECT_FALSE(view->GetInterfHandler()->IsSelected(NodeAt(100, 100)));
  // Cancel in the dialog: the first node stays picked.
  Click(100, 0);
  EXPECT_EQ(dhost.taperShown.size(), 1u);
  EXPECT_EQ(Segs().size(), 2u);
  EXPECT_EQ(view->GeomTool(), (UINT)kToolTaper);
  EXPECT_TRUE(view->GetInterfHandler()->IsSelected(NodeAt(0, 0)));
  // Picked the other way round the taper runs the other way; no pieces at all change nothing.
  dhost.taper.push_back([](CTaperChoice& v) {
    v.nPieces = 0;
    return true;
  });
  Click(100, 0);
  EXPECT_EQ(Segs().size(), 2u);
  EXPECT_EQ(doc->GetUndoCount(), undo0);
  EXPECT_EQ(view->GeomTool(), 0u);
  view->OnToolCommand(kToolTaper);
  Click(100, 0);
  dhost.taper.push_back([](CTaperChoice& v) {
    v.dWidth1 = 4;
    v.dWidth2 = 8;
    v.nPieces = 2;
    return true;
  });
  Click(0, 0);
  ASSERT_NE(SegBetween(100, 0, 50, 0), nullptr);
  EXPECT_DOUBLE_EQ(SegBetween(100, 0, 50, 0)->GetHeight(), 5.0);
  EXPECT_DOUBLE_EQ(SegBetween(50, 0, 0, 0)->GetHeight(), 7.0);
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
}

TEST_F(ShapeToolTest, AbandonedShapesLeaveTheModelAndTheUndoStackAsBefore) {
  struct Case {
    UINT tool;
    int points;
    void (*cancel)(CThModelView&);
  };
  const Case cases[] = {
      {kToolTriangle, 2, [](CThModelView& v) { v.OnRepeatQuit(); }},
      {kToolQuad, 3, [](CThModelView& v) { v.OnToolCommand(kToolRectangle); }},
      {kToolQuad, 2, [](CThModelView& v) { v.OnPointer(); }},
      {kToolCircle, 1, [](CThModelView& v) { v.OnToolCommand(kToolCircle); }},
  };
  Polyline({{0, -50}, {300, -50}});
  const int nodes0 = Nodes(), segs0 = (int)Segs().size();
  const size_t undo0 = doc->GetUndoCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tool << " " << c.points);
    view->OnToolCommand(c.tool);
    const double at[3][2] = {{0, 0}, {100, -50}, {100, 100}};  // the second on the segment
    for (int i = 0; i < c.points; ++i) Click(at[i][0], at[i][1]);
    ASSERT_EQ(doc->GetUndoCount(), undo0 + 1);
    c.cancel(*view);
    EXPECT_EQ(Nodes(), nodes0);
    EXPECT_EQ((int)Segs().size(), segs0);
    EXPECT_EQ(doc->GetUndoCount(), undo0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(view->ToolPoints().nodes[i], nullptr);
    view->OnPointer();
  }
}

TEST_F(ShapeToolTest, ACircleThroughAnExistingNodeMovesItOntoATypedRadiusWhenAllowed) {
  Polyline({{50, 0}, {50, -100}});
  dhost.circle.push_back([](CCircleChoice& v) {
    v.nNodes = 6;
    v.nOption = 1;
    v.dRadius = 60;
    return true;
  });
  ui.answers = {IDOK};
  view->OnToolCommand(kToolCircle);
  Click(0, 0);
  Click(50, 0);  // the existing end of the upright
  ASSERT_EQ(ui.boxes.size(), 1u);
  // The end moved to the radius and took the upright along; the ring runs through it.
  ASSERT_NE(NodeAt(60, 0), nullptr);
  EXPECT_EQ(NodeAt(50, 0), nullptr);
  EXPECT_NE(CEdge::GetComEdge(NodeAt(60, 0), NodeAt(50, -100)), nullptr);
  EXPECT_EQ(NodeAt(60, 0)->GetEdgeCount(), 3);
  EXPECT_EQ(Nodes(), 7);
  EXPECT_EQ(Segs().size(), 7u);
  EXPECT_EQ(Sections(), 1);
}

// The massive divide tool: a plate cut in two between nodes of its outline, and the cuts that
// change nothing.
#include <cmath>

#include "massive_view_support.h"
#include "views/tools/mdivide.h"

namespace {

enum { kArea = 0, kIyRef = 18, kIzRef = 19 };

struct Host : IModelViewHost {
  CMaterial* material = nullptr;
  CMaterial* ActiveMaterial() const override { return material; }
  void SetActiveMaterial(CMaterial* m) override { material = m; }
};

using viewtest::OutlineArea;

class MassiveDivideTest : public viewtest::MassiveViewTest<Host> {
 protected:
  void Polygon(std::vector<std::pair<double, double>> pts) {
    view->OnToolCommand(kToolPolygon);
    for (auto [y, z] : pts) Click(y, z);
    Click(pts.front().first, pts.front().second, kMkControl);
    ASSERT_FALSE(view->IsToolRunning(kToolPolygon));
  }
  // The 200 x 100 plate with nodes at the middles of its long sides.
  void Plate() {
    view->OnToolCommand(kToolRectangle);
    Click(0, 0);
    Click(200, 100);
    for (double z : {0.5, 99.5}) {
      view->OnToolCommand(kToolNewNode);
      Click(100, z);
    }
    ASSERT_EQ(Top(0)->GetNodeCount(), 6);
  }
};

TEST_F(MassiveDivideTest, APlateCutBetweenTheMiddlesOfItsLongSidesBecomesTwoSquares) {
  Plate();
  CCrSectComp::m_lWriteLogFile = 0;
  ASSERT_TRUE(doc->RunCalculation());
  const size_t undo0 = doc->GetUndoCount();
  frame.log.logLines.clear();
  view->OnToolCommand(kToolDivide);
  ASSERT_TRUE(view->IsToolRunning(kToolDivide));
  ASSERT_EQ(frame.log.logLines.size(), 1u);
  EXPECT_EQ(frame.log.logLines.front(), " Please select two nodes\r\n ");
  Click(100, 0);
  EXPECT_TRUE(view->IsToolRunning(kToolDivide));
  Click(100, 100);
  EXPECT_FALSE(view->IsToolRunning(kToolDivide));
  EXPECT_EQ(CTarvelView::LastGeomTool(), (UINT)kToolDivide);
  ASSERT_EQ(doc->GetMassive()->GetCount(), 2);
  CTvlMSect* a = Top(0);
  CTvlMSect* b = Top(1);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->GetNodeCount(), 4);
  EXPECT_EQ(b->GetNodeCount(), 4);
  EXPECT_DOUBLE_EQ(OutlineArea(a), 100.0 * 100.0);
  EXPECT_DOUBLE_EQ(OutlineArea(b), 100.0 * 100.0);
  EXPECT_EQ(a->GetMaterial(), b->GetMaterial());
  EXPECT_NE(a->GetName(), b->GetName());
  // The two squares share the cut: one edge, both ends.
  const CEdge* cut = nullptr;
  for (int i = 0; i < a->GetNodeCount(); ++i)
    if (CEdge* e = a->GetOutlineEdge(i); e && e->GetNode1()->x == 100 && e->GetNode2()->x == 100) cut = e;
  ASSERT_NE(cut, nullptr);
  EXPECT_TRUE(b->HasNode(cut->GetNode1()) && b->HasNode(cut->GetNode2()));
  // One undo step; the mesh and the results are gone.
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
  EXPECT_EQ(doc->m_nCalcState, 0);
  EXPECT_FALSE(a->IsMeshed() || b->IsMeshed());
  // Together they have the plate's closed forms.
  ASSERT_TRUE(doc->RunCalculation());
  CTvlMassive* comp = doc->GetMassive();
  EXPECT_NEAR(comp->GetParam(kArea), 200.0 * 100.0, 1e-9 * 2e4);
  const double iy = 200.0 * 100.0 * 100.0 * 100.0 / 12, iz = 100.0 * 200.0 * 200.0 * 200.0 / 12;
  EXPECT_NEAR(comp->GetParam(kIyRef), iy, 1e-9 * iy);
  EXPECT_NEAR(comp->GetParam(kIzRef), iz, 1e-9 * iz);
  // Undo brings the single plate back.
  ASSERT_TRUE(doc->Undo());
  EXPECT_EQ(doc->GetMassive()->GetCount(), 1);
}

TEST_F(MassiveDivideTest, AnInnerSectionGoesWithThePartThatHoldsIt) {
  Plate();
  host.material = Material(*doc, "VOID");
  Polygon({{130, 30}, {170, 30}, {170, 70}, {130, 70}});
  ASSERT_EQ(Top(0)->GetInnerCount(), 1);
  view->OnToolCommand(kToolDivide);
  Click(100, 0);
  Click(100, 100);
  ASSERT_EQ(doc->GetMassive()->GetCount(), 2);
  CTvlMSect* a = Top(0);
  CTvlMSect* b = Top(1);
  CTvlMSect* right = a->IsPointInside2D(150, 50, false) ? a : b;
  CTvlMSect* left = right == a ? b : a;
  EXPECT_EQ(right->GetInnerCount(), 1);
  EXPECT_EQ(left->GetInnerCount(), 0);
  CCrSectComp::m_lWriteLogFile = 0;
  ASSERT_TRUE(doc->RunCalculation());
  EXPECT_NEAR(doc->GetMassive()->GetParam(kArea), 2e4 - 1600.0, 1e-9 * 2e4);
}

TEST_F(MassiveDivideTest, CutsThatLeaveTheAreaOrCrossTheModelChangeNothing) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> outline, hole;
    std::pair<double, double> n1, n2;
  };
  const Case cases[] = {
      // Across the gap of a U: the cut runs outside the area.
      {"outside",
       {{0, 0}, {300, 0}, {300, 100}, {200, 100}, {200, 50}, {100, 50}, {100, 100}, {0, 100}},
       {},
       {100, 100},
       {200, 100}},
      // Diagonal of a plate through a hole.
      {"through a hole",
       {{0, 0}, {200, 0}, {200, 100}, {0, 100}},
       {{80, 40}, {120, 40}, {120, 60}, {80, 60}},
       {0, 0},
       {200, 100}},
      // Along an existing edge (neighbours on the outline).
      {"along an edge", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {}, {0, 0}, {200, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Polygon(c.outline);
    if (!c.hole.empty()) {
      host.material = Material(*doc, "VOID");
      Polygon(c.hole);
    }
    ASSERT_EQ(doc->GetMassive()->GetCount(), 1);
    const int nodes = Top(0)->GetNodeCount();
    const size_t undo0 = doc->GetUndoCount();
    view->OnToolCommand(kToolDivide);
    Click(c.n1.first, c.n1.second);
    Click(c.n2.first, c.n2.second);
    EXPECT_FALSE(view->IsToolRunning(kToolDivide));
    EXPECT_EQ(doc->GetMassive()->GetCount(), 1);
    EXPECT_EQ(Top(0)->GetNodeCount(), nodes);
    EXPECT_EQ(doc->GetUndoCount(), undo0);
  }
}

// A divided inner area stays inside its outer area: both parts are its inner sections.
TEST_F(MassiveDivideTest, BothPartsOfADividedInnerAreaStayInsideItsOuterArea) {
  Plate();
  auto* insert = new CMaterial("Insert", 1.0, 420000.0, 160000.0, 0.3, 1e-5);
  doc->GetMassive()->AddMaterial(insert);
  host.material = insert;
  Polygon({{130, 30}, {170, 30}, {170, 70}, {130, 70}});
  CTvlMSect* plate = Top(0);
  ASSERT_EQ(plate->GetInnerCount(), 1);
  view->OnToolCommand(kToolDivide);
  Click(130, 30);
  Click(170, 70);
  EXPECT_FALSE(view->IsToolRunning(kToolDivide));
  ASSERT_EQ(doc->GetMassive()->GetCount(), 1);
  ASSERT_EQ(plate->GetInnerCount(), 2);
  for (POSITION pos = plate->GetInnerSects()->GetHeadPosition(); pos;) {
    auto* part = static_cast<CTvlMSect*>(plate->GetInnerSects()->GetNext(pos));
    EXPECT_EQ(part->GetMaterial(), insert);
    EXPECT_EQ(part->GetNodeCount(), 3);
    EXPECT_DOUBLE_EQ(OutlineArea(part), 40.0 * 40.0 / 2);
    EXPECT_EQ(part->GetOuterSect(), plate);
  }
  CCrSectComp::m_lWriteLogFile = 0;
  ASSERT_TRUE(doc->RunCalculation());
  EXPECT_NEAR(doc->GetMassive()->GetParam(kArea), 2e4, 1e-9 * 2e4);
}

// The area's own refusals, asked directly: the cut must be a chord inside the outline.
TEST_F(MassiveDivideTest, TheAreaRefusesNeighboursAndChordsThatLeaveIt) {
  // An L: the chord from the inner corner's neighbours leaves it, one from a corner across
  // the notch crosses the outline.
  Polygon({{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}});
  CTvlMSect* l = Top(0);
  ASSERT_NE(l, nullptr);
  auto node = [&](int i) { return l->GetNodeAt(i); };
  struct Case {
    const char* what;
    int i1, i2;
  };
  const Case refused[] = {{"neighbours", 0, 1},
                          {"closing neighbours", 5, 0},
                          {"the same node", 2, 2},
                          {"outside across the notch", 2, 4},
                          {"crossing the outline", 1, 5}};
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(l->Divide(node(c.i1), nullptr, node(c.i2)), nullptr);
    EXPECT_EQ(l->GetNodeCount(), 6);
  }
  EXPECT_EQ(l->Divide(node(0), nullptr, nullptr), nullptr);
  // From the inner corner to the far corner: a square and an L-less rest, both of the L's
  // material, together its area.
  const double whole = OutlineArea(l);
  CSectMeshArea* part = l->Divide(node(3), nullptr, node(0));
  ASSERT_NE(part, nullptr);
  auto* rest = DYNAMIC_DOWNCAST(CTvlMSect, part);
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->GetMaterial(), l->GetMaterial());
  EXPECT_EQ(l->GetNodeCount() + rest->GetNodeCount(), 8);
  EXPECT_DOUBLE_EQ(OutlineArea(l) + OutlineArea(rest), whole);
  EXPECT_DOUBLE_EQ(OutlineArea(l), 200.0 * 100.0 / 2 + 100.0 * 100.0 / 2);
  doc->GetMassive()->AddTail(rest);
}

TEST_F(MassiveDivideTest, ASecondPointOutsideEveryAreaIsDroppedAndBackspaceTakesTheFirstBack) {
  Plate();
  view->OnToolCommand(kToolDivide);
  // A first click on no node of an area leaves the tool waiting.
  Click(50, 50);
  auto* tool = dynamic_cast<const CMDivideTool*>(view->GetActiveTool());
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->FirstNode(), nullptr);
  Click(100, 0);
  ASSERT_NE(tool->FirstNode(), nullptr);
  // Outside every area: dropped, the first node stays.
  Click(500, 500);
  EXPECT_TRUE(view->IsToolRunning(kToolDivide));
  EXPECT_NE(tool->FirstNode(), nullptr);
  EXPECT_EQ(doc->GetMassive()->GetCount(), 1);
  view->OnChar(kCharBackspace);
  EXPECT_EQ(tool->FirstNode(), nullptr);
  EXPECT_EQ(tool->StepIndex(), 0);
  // Then a whole cut still works; the same command again stops the tool.
  Click(100, 0);
  Click(100, 100);
  EXPECT_EQ(doc->GetMassive()->GetCount(), 2);
  view->OnToolCommand(kToolDivide);
  view->OnToolCommand(kToolDivide);
  EXPECT_FALSE(view->IsToolRunning(kToolDivide));
}

}  // namespace

// The massive drawing tools: a plate drawn by clicks, a polygon hole and a circular insert of
// another material inside it, the names the areas get, the slender rectangle and Backspace.
#include <cmath>
#include <set>

#include "massive_view_support.h"
#include "views/tools/marea.h"
#include "views/tools/thdialogs.h"

namespace {

// Indices of the compound's parameters.
enum { kArea = 0, kIyRef = 18, kIzRef = 19, kEA = 21, kEIyRef = 24, kEIzRef = 25 };

struct Host : IModelViewHost, IThToolDialogs {
  CMaterial* material = nullptr;
  int nodes = 24;
  CMaterial* ActiveMaterial() const override { return material; }
  void SetActiveMaterial(CMaterial* m) override { material = m; }
  bool RunCircleDialog(CCircleChoice& v) override {
    v.nNodes = nodes;
    v.nOption = 0;
    return true;
  }
  bool RunTaperDialog(CTaperChoice&) override { return false; }
};

using viewtest::OutlineArea;

class MassiveToolsTest : public viewtest::MassiveViewTest<Host> {
 protected:
  CMaterial* insert = nullptr;

  void SetUp() override {
    MassiveViewTest::SetUp();
    insert = new CMaterial("Insert", 1.0, 420000.0, 160000.0, 0.3, 1e-5);
    doc->GetMassive()->AddMaterial(insert);
  }
};

TEST_F(MassiveToolsTest, APlateWithAHoleAndAnInsertOfAnotherMaterial) {
  view->OnToolCommand(kToolRectangle);
  Click(0, 0);
  Click(200, 100);
  ASSERT_EQ(doc->GetMassive()->GetCount(), 1);
  CTvlMSect* plate = Top(0);
  ASSERT_NE(plate, nullptr);
  EXPECT_DOUBLE_EQ(OutlineArea(plate), 200.0 * 100.0);
  EXPECT_FALSE(view->IsToolRunning(kToolRectangle));

  // A polygon hole of "VOID" inside the plate: four points, then a Ctrl+click closes it
  // without adding a point.
  host.material = Material(*doc, "VOID");
  view->OnToolCommand(kToolPolygon);
  Click(20, 20);
  Click(60, 20);
  Click(60, 80);
  Click(20, 80);
  EXPECT_TRUE(view->IsToolRunning(kToolPolygon));
  Click(30, 50, kMkControl);
  ASSERT_EQ(plate->GetInnerCount(), 1);
  auto* hole = static_cast<CTvlMSect*>(plate->GetInnerSects()->GetHead());
  EXPECT_EQ(hole->GetMaterial(), Material(*doc, "VOID"));
  EXPECT_DOUBLE_EQ(OutlineArea(hole), 40.0 * 60.0);

  // A circle of radius 20 around (140, 50) of the other material.
  host.material = insert;
  view->OnToolCommand(kToolCircle);
  Click(140, 50);
  Click(160, 50);
  ASSERT_EQ(plate->GetInnerCount(), 2);
  auto* circle = static_cast<CTvlMSect*>(plate->GetInnerSects()->GetTail());
  EXPECT_EQ(circle->GetMaterial(), insert);
  EXPECT_EQ(circle->GetNodeCount(), 24);
  EXPECT_EQ(doc->GetMassive()->GetCount(), 1);

  // Every name differs.
  EXPECT_NE(plate->GetName(), hole->GetName());
  EXPECT_NE(hole->GetName(), circle->GetName());
  EXPECT_NE(plate->GetName(), circle->GetName());
  // Every node of the model has an identifier of its own.
  std::set<ULONG> ids;
  size_t count = 0;
  for (CTvlMSect* s : {plate, hole, circle})
    for (POSITION pos = s->GetHeadPosition(); pos; ++count)
      ids.insert(static_cast<CSNode*>(s->CObList::GetNext(pos))->GetID());
  EXPECT_EQ(ids.size(), count);

  // The closed forms: the plate without the hole and the circle's place, plus the insert's
  // stiffness; the circle is the regular 24-gon through (160, 50): A = n R^2 sin(2 pi / n) / 2,
  // I = A R^2 (2 + cos(2 pi / n)) / 12 about any axis through its centre.
  const double pi = std::acos(-1.0), n = 24, r = 20;
  const double e1 = Material(*doc, "Default")->GetModOfElast(), e2 = insert->GetModOfElast();
  const double ac = n * r * r * std::sin(2 * pi / n) / 2, ic = ac * r * r * (2 + std::cos(2 * pi / n)) / 12;
  EXPECT_NEAR(OutlineArea(circle), ac, 1e-9 * ac);
  const double ap = 200.0 * 100.0, ah = 40.0 * 60.0;
  const double ea = e1 * (ap - ah - ac) + e2 * ac;
  // Symmetric about z = 50; the centroid's y from the weighted areas.
  const double yc = (e1 * (ap * 100 - ah * 40 - ac * 140) + e2 * ac * 140) / ea;
  const double eiy = e1 * (200.0 * 1e6 / 12 - 40.0 * 216000.0 / 12 - ic) + e2 * ic;
  const double ecz = ic + ac * (140 - yc) * (140 - yc);
  const double eiz =
      e1 * (100.0 * 8e6 / 12 + ap * (100 - yc) * (100 - yc) - 60.0 * 64000.0 / 12 - ah * (40 - yc) * (40 - yc) - ecz) +
      e2 * ecz;
  CCrSectComp::m_lWriteLogFile = 0;
  ASSERT_TRUE(doc->RunCalculation());
  CTvlMassive* comp = doc->GetMassive();
  EXPECT_NEAR(comp->GetParam(kEA), ea, 1e-9 * ea);
  EXPECT_NEAR(comp->GetParam(kEIyRef), eiy, 1e-9 * eiy);
  EXPECT_NEAR(comp->GetParam(kEIzRef), eiz, 1e-9 * eiz);
  // The area is the material's (the hole's is not), the moments transformed into the plate's
  // material.
  EXPECT_NEAR(comp->GetParam(kArea), ap - ah, 1e-9 * ap);
  EXPECT_NEAR(comp->GetParam(kIyRef), eiy / e1, 1e-9 * eiy / e1);
  EXPECT_NEAR(comp->GetParam(kIzRef), eiz / e1, 1e-9 * eiz / e1);
}

// The ring of a circle goes through the node its radius point picks: a ring that only touches
// the plate at its corner (100, 0) is made and shares the corner; one that would cross the
// plate's lower edge is refused, and the corner stays the plate's as it was (its place, its two
// edges), with the tool still running.
TEST_F(MassiveToolsTest, ACircleThroughAPlateCornerSharesItOrIsRefusedWithTheCornerKept) {
  view->OnToolCommand(kToolRectangle);
  Click(0, 0);
  Click(100, 100);
  ASSERT_EQ(Comp()->GetCount(), 1);
  struct Case {
    const char* what;
    double cy, cz;  // the centre; the radius is 20 sqrt(2) either way
    bool made;
  };
  const Case cases[] = {
      {"outside, touching the corner", 120, -20, true},
      {"across the plate's lower edge", 80, -20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view->OnToolCommand(kToolCircle);
    Click(c.cy, c.cz);
    Click(100, 0);
    CSNode* corner = nullptr;
    for (POSITION pos = Top(0)->GetHeadPosition(); pos;) {
      auto* n = static_cast<CSNode*>(Top(0)->CObList::GetNext(pos));
      if (n->x == 100.0 && n->y == 0.0) corner = n;
    }
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(Top(0)->GetNodeCount(), 4);
    ASSERT_EQ(Comp()->GetCount(), c.made ? 2 : 1);
    EXPECT_EQ(corner->GetEdgeCount(), c.made ? 4 : 2);
    if (c.made) {
      // The regular 24-gon of radius R: A = n R^2 sin(2 pi / n) / 2.
      const double r = 20 * std::sqrt(2.0), n = 24, area = n * r * r * std::sin(2 * std::acos(-1.0) / n) / 2;
      EXPECT_TRUE(Top(1)->HasNode(corner));
      EXPECT_NEAR(OutlineArea(Top(1)), area, 1e-9 * area);
      EXPECT_FALSE(view->IsToolRunning(kToolCircle));
      view->OnEditUndo();
      ASSERT_EQ(Comp()->GetCount(), 1);
    } else {
      EXPECT_TRUE(view->IsToolRunning(kToolCircle));
      view->OnToolCommand(kToolCircle);
    }
  }
}

TEST_F(MassiveToolsTest, ASlenderRectangleIsRefusedAndBackspaceTakesAPointBack) {
  view->OnToolCommand(kToolRectangle);
  Click(0, 0);
  Click(200, 0.004);  // 1 : 50000, flatter than 1 : 200
  EXPECT_EQ(doc->GetMassive()->GetCount(), 0);
  EXPECT_TRUE(view->IsToolRunning(kToolRectangle));
  // The first corner stays: a new second corner makes the rectangle.
  Click(50, 50);
  ASSERT_EQ(doc->GetMassive()->GetCount(), 1);

  view->OnToolCommand(kToolTriangle);
  Click(300, 0);
  Click(400, 0);
  view->OnChar(kCharBackspace);
  Click(300, 100);
  Click(400, 100);
  ASSERT_EQ(doc->GetMassive()->GetCount(), 2);
  EXPECT_DOUBLE_EQ(OutlineArea(Top(1)), 100.0 * 100.0 / 2);
}

}  // namespace

namespace {

TEST_F(MassiveToolsTest, NamesStayUniqueAndAToolStartedInsideAnAreaDrawsItsInnerSection) {
  view->OnToolCommand(kToolQuad);
  for (auto [y, z] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}, {0.0, 100.0}}) Click(y, z);
  ASSERT_EQ(doc->GetMassive()->GetCount(), 1);
  CTvlMSect* outer = Top(0);
  // The outer quad bears the name the next quad is given.
  const unsigned k = (unsigned)(CGraph::lIDGraph - 4000000000UL);
  CString taken;
  taken.Format("Quad (%u)", k);
  outer->SetName(taken);

  frame.log.logLines.clear();
  view->OnToolCommand(kToolQuad);
  // Clicks farther than the pick region (10) from the outline: free points, not points on it.
  for (auto [y, z] : {std::pair{20.0, 20.0}, {40.0, 20.0}, {40.0, 40.0}, {20.0, 40.0}}) Click(y, z);
  ASSERT_EQ(outer->GetInnerCount(), 1);
  auto* inner = static_cast<CTvlMSect*>(outer->GetInnerSects()->GetHead());
  EXPECT_EQ(inner->GetOuterSect(), outer);
  CString expected;
  expected.Format("Quad (%u)", k + 1);
  EXPECT_EQ(inner->GetName(), expected);
  ASSERT_FALSE(frame.log.logLines.empty());
  EXPECT_EQ(frame.log.logLines.front(),
            "You have selected section " + std::string(taken.str()) + " as bounding section\r\n");

  // A triangle drawn around the inner quad inside the outer one takes it as its own inner
  // section; the polygon's hint comes with its third point only.
  frame.log.logLines.clear();
  view->OnToolCommand(kToolPolygon);
  Click(15, 15);
  Click(85, 15);
  EXPECT_TRUE(frame.log.logLines.size() == 1);
  Click(15, 85);
  EXPECT_EQ(frame.log.logLines.back(), "To close polygon, please press left mouse-button with CTRL pressed\r\n");
  Click(15, 85, kMkControl);
  ASSERT_EQ(outer->GetInnerCount(), 1);
  auto* tri = static_cast<CTvlMSect*>(outer->GetInnerSects()->GetHead());
  EXPECT_NE(tri, inner);
  ASSERT_EQ(tri->GetInnerCount(), 1);
  EXPECT_EQ(static_cast<CObject*>(tri->GetInnerSects()->GetHead()), static_cast<CObject*>(inner));
  EXPECT_EQ(doc->GetMassive()->GetCount(), 1);
}

TEST_F(MassiveToolsTest, APointWhoseEdgeCrossesTheModelIsRefused) {
  view->OnToolCommand(kToolRectangle);
  Click(0, 0);
  Click(100, 100);
  ASSERT_EQ(doc->GetMassive()->GetCount(), 1);
  // A triangle from outside whose second edge would pass through the square.
  view->OnToolCommand(kToolTriangle);
  Click(-50, 50);
  Click(150, 50);
  Click(-50, 150);
  EXPECT_TRUE(view->IsToolRunning(kToolTriangle));
  EXPECT_EQ(doc->GetMassive()->GetCount(), 1);
  // A point of the tool's own crossing: the quad's fourth edge would cross its second.
  view->OnToolCommand(kToolQuad);
  Click(200, 0);
  Click(300, 0);
  Click(200, 100);
  Click(300, 100);
  EXPECT_TRUE(view->IsToolRunning(kToolQuad));
  EXPECT_EQ(doc->GetMassive()->GetCount(), 1);
  // Undo under a running tool lets the view forget the tool's points and bounding section.
  view->OnToolCommand(kToolQuad);
  view->OnToolCommand(kToolQuad);
  Click(10, 10);
  auto boundSect = [&]() -> const CTvlMSect* {
    const auto* tool = dynamic_cast<const CMAreaTool*>(view->GetActiveTool());
    return tool ? tool->BoundSect() : nullptr;
  };
  EXPECT_NE(boundSect(), nullptr);
  view->OnEditUndo();
  EXPECT_TRUE(view->IsToolRunning(kToolQuad));
  EXPECT_EQ(boundSect(), nullptr);
  // The step of the tool's first point: the square as it was.
  EXPECT_EQ(doc->GetMassive()->GetCount(), 1);
  EXPECT_EQ(view->GetActiveTool() ? view->GetActiveTool()->StepIndex() : 0, 0);
}

}  // namespace

namespace {

TEST_F(MassiveToolsTest, ANewNodeSplitsTheEdgeNearTheClickAndKeepsTheArea) {
  view->OnToolCommand(kToolRectangle);
  Click(0, 0);
  Click(200, 100);
  CTvlMSect* plate = Top(0);
  ASSERT_NE(plate, nullptr);
  const size_t undo0 = doc->GetUndoCount();
  view->OnToolCommand(kToolNewNode);
  // Far from every edge: the tool waits.
  Click(100, 50);
  EXPECT_TRUE(view->IsToolRunning(kToolNewNode));
  EXPECT_EQ(plate->GetNodeCount(), 4);
  // Near the bottom edge: a node at the foot of the perpendicular, between its corners.
  Click(70, 0.5);
  EXPECT_FALSE(view->IsToolRunning(kToolNewNode));
  ASSERT_EQ(plate->GetNodeCount(), 5);
  EXPECT_EQ(plate->GetEdgeCount(), 5);
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
  std::vector<CSNode*> n;
  for (POSITION pos = plate->GetHeadPosition(); pos;) n.push_back(static_cast<CSNode*>(plate->CObList::GetNext(pos)));
  int at = -1;
  for (int i = 0; i < 5; ++i)
    if (n[i]->x == 70 && n[i]->y == 0) at = i;
  ASSERT_GE(at, 0);
  const CSNode* before = n[(at + 4) % 5];
  const CSNode* after = n[(at + 1) % 5];
  EXPECT_EQ(before->y, 0.0);
  EXPECT_EQ(after->y, 0.0);
  EXPECT_DOUBLE_EQ(OutlineArea(plate), 200.0 * 100.0);
  std::set<ULONG> ids;
  for (CSNode* p : n) ids.insert(p->GetID());
  EXPECT_EQ(ids.size(), 5u);
  // The area still meshes and calculates to the plate's area.
  CCrSectComp::m_lWriteLogFile = 0;
  ASSERT_TRUE(doc->RunCalculation());
  EXPECT_NEAR(doc->GetMassive()->GetParam(kArea), 200.0 * 100.0, 1e-9 * 2e4);
}

}  // namespace

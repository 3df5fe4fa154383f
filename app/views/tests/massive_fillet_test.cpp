// The fillet of the massive view: two edge picks and the fillet dialog round an area's corner,
// an arc end very close to the far end of its edge is dropped, and an arc that crosses the
// model is refused.
#include <cmath>
#include <deque>
#include <tuple>

#include "appshell/dlgfillet.h"
#include "massive_view_support.h"
#include "view_support.h"

namespace {

constexpr double kPi = 3.141592653589793;

struct MFilletHost : viewtest::FakeViewHost {
  std::deque<std::tuple<double, int>> answers;  // radius, number of edges
  std::vector<int> kinds;
  double PixelSize() const override { return 0.1; }
  bool RunFilletDialog(APSDlgFillet& d) override {
    kinds.push_back(d.m_nKind);
    if (answers.empty()) return false;
    auto [radius, edges] = answers.front();
    answers.pop_front();
    d.m_dRadius = radius;
    d.m_nNumEdges = edges;
    d.OnOK();
    return true;
  }
};

double Shoelace(const std::vector<std::pair<double, double>>& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto& u = p[i];
    const auto& v = p[(i + 1) % p.size()];
    a += u.first * v.second - v.first * u.second;
  }
  return std::fabs(a) / 2;
}

// A 100 x 50 area with its corner at the origin.
class MassiveFilletTest : public viewtest::MassiveViewTest<MFilletHost> {
 protected:
  CTvlMSect* area = nullptr;

  void SetUp() override {
    MassiveViewTest::SetUp();
    area = viewtest::RectArea(0, 0, 100, 50, host.material);
    doc->GetMassive()->AddTail(area);
    doc->SetModifiedFlag(FALSE);
  }
  void Click(double y, double z) {
    view->SnapLeftButtonDown(0, y, z);
    view->LeftButtonUp(0, y, z);
  }
  // Picks the bottom and the left edge of the corner at the origin.
  void FilletCorner(double radius, int edges) {
    host.answers = {{radius, edges}};
    view->OnFillet();
    Click(70, 0);
    Click(0, 30);
  }
  std::vector<std::pair<double, double>> Outline() const {
    std::vector<std::pair<double, double>> p;
    for (POSITION pos = area->GetHeadPosition(); pos;) {
      const CSNode* n = static_cast<CSNode*>(area->GetNext(pos));
      p.emplace_back(n->x, n->y);
    }
    return p;
  }
  bool HasNodeAt(double y, double z) const {
    for (auto& p : Outline())
      if (std::hypot(p.first - y, p.second - z) < 1e-9) return true;
    return false;
  }
};

TEST_F(MassiveFilletTest, TheFilletRoundsTheCornerOfTheArea) {
  EXPECT_TRUE(view->CanFillet());
  const size_t undo0 = doc->GetUndoCount();
  // Radius 20 in four pieces: the corner square loses r^2 and gains the four triangles of the
  // fan about (20, 20), 4 * r^2 sin(pi / 8) / 2.
  FilletCorner(20.0, 4);
  ASSERT_EQ(host.kinds.size(), 1u);
  EXPECT_EQ(host.kinds[0], APSDlgFillet::kKindAreas);
  EXPECT_FALSE(view->IsToolRunning(kToolFillet));
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_FALSE(HasNodeAt(0, 0));
  EXPECT_TRUE(HasNodeAt(20, 0));
  EXPECT_TRUE(HasNodeAt(0, 20));
  EXPECT_EQ(area->GetNodeCount(), 3 + 5);
  EXPECT_EQ(area->GetEdgeCount(), 3 + 5);
  const double expected = 100.0 * 50.0 - 400.0 + 2.0 * 400.0 * std::sin(kPi / 8);
  EXPECT_NEAR(Shoelace(Outline()), expected, 1e-9);
  EXPECT_NEAR(std::fabs(area->GetOutlineArea()), expected, 1e-9);
  // The nodes still run round the outline: every node has two edges, to its neighbours.
  auto nodes = Outline();
  for (size_t i = 0; i < nodes.size(); ++i) {
    CSNode* a = area->GetNodeAt((int)i);
    CSNode* b = area->GetNodeAt((int)((i + 1) % nodes.size()));
    EXPECT_NE(CGraph::GetComEdge(a, b), nullptr) << i;
  }
  view->OnEditUndo();
  area = static_cast<CTvlMSect*>(doc->GetMassive()->GetHead());
  EXPECT_TRUE(HasNodeAt(0, 0));
  EXPECT_EQ(area->GetNodeCount(), 4);
}

TEST_F(MassiveFilletTest, ACalculatedAreaLosesItsMeshAndResultsAndCalculatesAgain) {
  CCrSectComp::m_lWriteLogFile = 0;
  ASSERT_TRUE(doc->RunCalculation());
  ASSERT_NE(area->GetTvlMeshOrg(), nullptr);
  EXPECT_NEAR(doc->GetMassive()->GetParam(0), 5000.0, 1e-9 * 5000.0);
  FilletCorner(20.0, 4);
  EXPECT_EQ(area->GetTvlMeshOrg(), nullptr);
  EXPECT_EQ(doc->m_nCalcState, 0);
  EXPECT_EQ(doc->GetMassive()->m_dEA, 0.0);
  const double expected = 100.0 * 50.0 - 400.0 + 2.0 * 400.0 * std::sin(kPi / 8);
  ASSERT_TRUE(doc->RunCalculation());
  EXPECT_NEAR(doc->GetMassive()->GetParam(0), expected, 1e-9 * expected);
}

TEST_F(MassiveFilletTest, AnArcEndCloseToTheFarEndOfItsEdgeIsDropped) {
  struct Case {
    double radius;
    bool dropped;  // the chord (2 r sin(pi / 8)) is more than 10 times the remainder 50 - r
  };
  for (const Case c : {Case{48.0, true}, Case{40.0, false}}) {
    SCOPED_TRACE(c.radius);
    while (!doc->GetMassive()->IsEmpty()) delete doc->GetMassive()->RemoveHead();
    area = viewtest::RectArea(0, 0, 100, 50, host.material);
    doc->GetMassive()->AddTail(area);
    FilletCorner(c.radius, 2);
    const double r = c.radius, s = std::sqrt(0.5);
    const std::pair<double, double> mid{r - r * s, r - r * s};
    std::vector<std::pair<double, double>> poly{{100, 0}, {100, 50}, {0, 50}};
    if (!c.dropped) poly.push_back({0, r});
    poly.push_back(mid);
    poly.push_back({r, 0});
    EXPECT_EQ(HasNodeAt(0, r), !c.dropped);
    EXPECT_TRUE(HasNodeAt(mid.first, mid.second));
    EXPECT_EQ(area->GetNodeCount(), (int)poly.size());
    EXPECT_NEAR(std::fabs(area->GetOutlineArea()), Shoelace(poly), 1e-9);
  }
}

TEST_F(MassiveFilletTest, AnArcThatCrossesTheModelIsRefused) {
  // A hole in the corner: the arc of radius 20 passes (5.86, 5.86).
  area->InsertSubSect(viewtest::RectArea(3, 3, 8, 8, Material(*doc, "VOID")));
  const size_t undo0 = doc->GetUndoCount();
  const auto before = Outline();
  FilletCorner(20.0, 4);
  EXPECT_EQ(doc->GetUndoCount(), undo0);
  EXPECT_EQ(Outline(), before);
  EXPECT_EQ(area->GetEdgeCount(), 4);
  EXPECT_TRUE(view->IsToolRunning(kToolFillet));
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().text, "Intersection\r\n");
}

TEST_F(MassiveFilletTest, AnEdgeChainReplacesAnOutlineEdgeAndDropsShortRemainders) {
  struct Case {
    std::vector<std::pair<double, double>> chain;  // from (0, 0) to (100, 0), below the area
    bool inserted;
    std::vector<std::pair<double, double>> outline;  // expected, from (100, 50) on
  };
  const std::vector<Case> cases = {
      // Remainders of 1.0 and 1.4 beside chords of about 53: both end nodes go.
      {{{0.2, -1}, {50, -20}, {99, -1}}, true, {{100, 50}, {0, 50}, {0, 0}, {50, -20}, {100, 0}}},
      // Remainders of 14.1 beside chords of 41.2: all kept.
      {{{10, -10}, {50, -20}, {90, -10}},
       true,
       {{100, 50}, {0, 50}, {0, 0}, {10, -10}, {50, -20}, {90, -10}, {100, 0}}},
      // Up through the top edge: refused.
      {{{30, 60}, {70, 60}}, false, {{100, 50}, {0, 50}, {0, 0}, {100, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chain.front().first);
    while (!doc->GetMassive()->IsEmpty()) delete doc->GetMassive()->RemoveHead();
    area = viewtest::RectArea(0, 0, 100, 50, host.material);
    doc->GetMassive()->AddTail(area);
    auto* chain = new CObList;
    for (auto [y, z] : c.chain) chain->AddTail(new CSNode(y, z, 0.0));
    EXPECT_EQ(view->InsertEdgeChain(chain, area->GetNodeAt(0), area->GetNodeAt(1)), c.inserted);
    EXPECT_EQ(area->GetNodeCount(), (int)c.outline.size());
    EXPECT_EQ(area->GetEdgeCount(), (int)c.outline.size());
    for (auto [y, z] : c.outline) EXPECT_TRUE(HasNodeAt(y, z)) << y << " " << z;
    EXPECT_NEAR(std::fabs(area->GetOutlineArea()), Shoelace(c.outline), 1e-9);
  }
}

}  // namespace

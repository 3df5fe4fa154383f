// The fillet tool of the thin-walled view (two edge picks, the fillet dialog, the arc and its
// segments, the refusals and what they leave) and the two flips.
#include <deque>
#include <map>
#include <optional>
#include <tuple>

#include "appshell/dlgfillet.h"
#include "view_support.h"
#include "views/tools/fillet.h"

namespace {

// The fillet dialog answers from a script: (radius, number of edges, option) for OK, nothing
// for Cancel; every opening is kept with the values it was given.
struct FilletHost : viewtest::FakeViewHost {
  std::deque<std::optional<std::tuple<double, int, int>>> answers;
  std::vector<APSDlgFillet> opened;
  // A click picks within a millimetre.
  double PixelSize() const override { return 0.1; }
  bool RunFilletDialog(APSDlgFillet& d) override {
    opened.push_back(d);
    if (answers.empty() || !answers.front()) {
      if (!answers.empty()) answers.pop_front();
      return false;
    }
    auto [radius, edges, option] = *answers.front();
    answers.pop_front();
    d.m_dRadius = radius;
    d.m_nNumEdges = edges;
    d.m_nOption = option;
    d.OnOK();
    return true;
  }
};

class FilletTest : public viewtest::ViewTest {
 protected:
  FilletHost fhost;
  void SetUp() override {
    ViewTest::SetUp();
    APSDlgFillet::m_dStatFilletRad = 10.0;
    APSDlgFillet::m_dStatNumEdes = 4.0;
    TvlViewsStatics statics = TvlViewsSaveStatics();
    statics.nThinFilletOption = APSDlgFillet::kOptionActiveWidth;
    TvlViewsRestoreStatics(statics);
    fhost.material = vhost.material;
    view = std::make_unique<CThModelView>(doc.get(), &fhost);
  }
  // An L of two legs meeting at the origin: (0, 100) - (0, 0) of width w1 and (0, 0) - (100, 0)
  // of width w2.
  void DrawL(double w1 = 2.0, double w2 = 2.0) {
    view->OnPolyline();
    // The width combo hands each new width to the running tool.
    fhost.width = w1;
    view->OnActiveValuesChanged();
    Click(0, 100);
    Click(0, 0);
    fhost.width = w2;
    view->OnActiveValuesChanged();
    Click(100, 0);
    view->OnPolyline();
    doc->SetModifiedFlag(FALSE);
  }
  CThWSeg* SegAt(double y, double z) const {
    CThWSeg* found = nullptr;
    for (CThWSeg* s : Segs()) {
      const CSNode* a = s->GetNode1();
      const CSNode* b = s->GetNode2();
      const double t = ((y - a->x) * (b->x - a->x) + (z - a->y) * (b->y - a->y)) /
                       ((b->x - a->x) * (b->x - a->x) + (b->y - a->y) * (b->y - a->y));
      const double px = a->x + t * (b->x - a->x), pz = a->y + t * (b->y - a->y);
      if (t >= 0 && t <= 1 && std::hypot(px - y, pz - z) < 1e-6) found = s;
    }
    return found;
  }
  // The model as a sorted list of its segments: ends, width and name.
  std::vector<std::tuple<double, double, double, double, double, std::string>> Model() const {
    std::vector<std::tuple<double, double, double, double, double, std::string>> m;
    for (CThWSeg* s : Segs())
      m.emplace_back(s->GetNode1()->x, s->GetNode1()->y, s->GetNode2()->x, s->GetNode2()->y, s->GetHeight(),
                     s->GetName().str());
    std::sort(m.begin(), m.end());
    return m;
  }
};

TEST_F(FilletTest, TwoPicksAndTheDialogRoundTheCornerInOneUndoStep) {
  DrawL();
  const size_t undo0 = doc->GetUndoCount();
  fhost.answers = {std::make_tuple(10.0, 4, APSDlgFillet::kOptionActiveWidth)};
  fhost.width = 3.0;
  view->OnFillet();
  EXPECT_EQ(Log().back(), "Please select first edge\r\n ");
  EXPECT_TRUE(view->IsToolRunning(kToolFillet));
  EXPECT_TRUE(view->IsPointerMode());  // the fillet keeps the pointer mode
  Click(0, 50);
  EXPECT_EQ(Log().back(), "Please select second edge\r\n ");
  const size_t logs = Log().size();
  Click(0, 60);  // the same edge again: only the first pick counts
  EXPECT_EQ(Log().size(), logs);
  EXPECT_TRUE(fhost.opened.empty());
  Click(50, 0);
  ASSERT_EQ(fhost.opened.size(), 1u);
  EXPECT_EQ(fhost.opened[0].m_nKind, APSDlgFillet::kKindWalls);
  EXPECT_EQ(fhost.opened[0].m_strUnit.str(), "(mm)");
  EXPECT_DOUBLE_EQ(fhost.opened[0].m_dRadius, 10.0);
  // Done: the tool ends, one undo step, the document modified.
  EXPECT_FALSE(view->IsToolRunning(kToolFillet));
  EXPECT_TRUE(view->IsPointerMode());
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(NodeAt(0, 0), nullptr);  // the corner went
  // The legs end at the tangent points (0, 10) and (10, 0); four segments of the active width
  // on the arc of radius 10 about (10, 10) join them.
  ASSERT_NE(SegAt(0, 50), nullptr);
  EXPECT_NEAR(std::min(SegAt(0, 50)->GetNode1()->y, SegAt(0, 50)->GetNode2()->y), 10.0, 1e-9);
  ASSERT_NE(SegAt(50, 0), nullptr);
  EXPECT_NEAR(std::min(SegAt(50, 0)->GetNode1()->x, SegAt(50, 0)->GetNode2()->x), 10.0, 1e-9);
  int arc = 0;
  for (CThWSeg* s : Segs()) {
    const double r1 = std::hypot(s->GetNode1()->x - 10, s->GetNode1()->y - 10);
    const double r2 = std::hypot(s->GetNode2()->x - 10, s->GetNode2()->y - 10);
    if (std::fabs(r1 - 10) < 1e-9 && std::fabs(r2 - 10) < 1e-9) {
      ++arc;
      EXPECT_DOUBLE_EQ(s->GetHeight(), 3.0);
      // Chord of a quarter circle in four pieces: 2 r sin(pi / 16).
      EXPECT_NEAR(s->GetLength(), 20.0 * std::sin(3.141592653589793 / 16), 1e-9);
    }
  }
  EXPECT_EQ(arc, 4);
  EXPECT_EQ(Sections(), 1);
  // The dialog keeps the last radius and number of edges; undo takes the fillet back.
  EXPECT_DOUBLE_EQ(APSDlgFillet::m_dStatNumEdes, 4.0);
  view->OnEditUndo();
  EXPECT_NE(NodeAt(0, 0), nullptr);
  EXPECT_EQ(Segs().size(), 2u);
}

TEST_F(FilletTest, GradedFilletStepsTheThicknessFromTheFirstEdgeToTheSecond) {
  DrawL(10.0, 6.0);
  fhost.answers = {std::make_tuple(10.0, 4, APSDlgFillet::kOptionGraded)};
  view->OnFillet();
  Click(0, 50);
  Click(50, 0);
  // Five nodes from (0, 10) to (10, 0): t1 - i (t1 - t2) / 5 for i = 1 .. 4.
  std::vector<std::pair<double, double>> arc;  // (distance of the middle from (0, 10), width)
  for (CThWSeg* s : Segs()) {
    const double mx = (s->GetNode1()->x + s->GetNode2()->x) / 2, mz = (s->GetNode1()->y + s->GetNode2()->y) / 2;
    if (std::fabs(std::hypot(s->GetNode1()->x - 10, s->GetNode1()->y - 10) - 10) < 1e-9 &&
        std::fabs(std::hypot(s->GetNode2()->x - 10, s->GetNode2()->y - 10) - 10) < 1e-9)
      arc.emplace_back(std::hypot(mx, mz - 10), s->GetHeight());
  }
  std::sort(arc.begin(), arc.end());
  ASSERT_EQ(arc.size(), 4u);
  const double expected[] = {9.2, 8.4, 7.6, 6.8};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(arc[i].second, expected[i], 1e-12) << i;
  EXPECT_EQ(CTarvelView::ThinFilletOption(), APSDlgFillet::kOptionGraded);
}

TEST_F(FilletTest, RefusedFilletsLeaveModelUndoAndModifiedFlagAsTheyWere) {
  // Each case: a fixture, the two edges (points on them), the radius, the message, the log line
  // and which picks survive (1 the first only, 0 none).
  struct Case {
    const char* name;
    std::vector<std::vector<std::pair<double, double>>> polylines;
    std::pair<double, double> a, b;
    double radius;
    int result;
    const char* message;
    bool logs;
    bool keepsFirst;
  };
  const Case cases[] = {
      {"apart",
       {{{0, 100}, {0, 0}}, {{50, 0}, {100, 0}}},
       {0, 50},
       {75, 0},
       10,
       -1,
       "Edges must be connected",
       false,
       true},
      {"branching",
       {{{0, 100}, {0, 0}, {100, 0}}, {{0, 0}, {-100, 0}}},
       {0, 50},
       {50, 0},
       10,
       -2,
       "Can't fillet edges that meets in a branching node",
       false,
       false},
      {"too large",
       {{{0, 100}, {0, 0}, {100, 0}}},
       {0, 50},
       {50, 0},
       1000,
       -4,
       "The specified radius is too large, please try again",
       true,
       false},
      {"parallel", {{{0, 0}, {50, 0}, {100, 0}}}, {25, 0}, {75, 0}, 10, -5, "Edges can't be parallel", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    fhost.opened.clear();
    ui.boxes.clear();
    for (const auto& p : c.polylines) {
      view->OnPolyline();
      for (auto [y, z] : p) Click(y, z);
      view->OnPolyline();
    }
    doc->SetModifiedFlag(FALSE);
    const auto before = Model();
    const size_t undo0 = doc->GetUndoCount();
    fhost.answers = {std::make_tuple(c.radius, 4, APSDlgFillet::kOptionActiveWidth)};
    view->OnFillet();
    Click(c.a.first, c.a.second);
    Click(c.b.first, c.b.second);
    ASSERT_EQ(fhost.opened.size(), 1u);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, c.message);
    EXPECT_EQ(Log().back(), c.logs ? "Please select first edge\r\n " : "Please select second edge\r\n ");
    EXPECT_EQ(view->GetFilletEdge(1) != nullptr, c.keepsFirst);
    EXPECT_EQ(view->GetFilletEdge(2), nullptr);
    EXPECT_TRUE(view->IsToolRunning(kToolFillet));  // the user picks again
    EXPECT_EQ(Model(), before);
    EXPECT_EQ(doc->GetUndoCount(), undo0);
    EXPECT_FALSE(doc->IsModified());
  }
}

TEST_F(FilletTest, EdgeOfNoLengthIsAnInternalError) {
  // Set up in code: a segment of no length cannot be picked apart from its neighbour.
  CTvlThSect* sect = new CTvlThSect(Comp());
  Comp()->AddTail(sect);
  CSNode* top = sect->NewNode(0, 100, 0);
  CSNode* k = sect->NewNode(0, 0, 0);
  CSNode* same = sect->NewNode(0, 0, 0);
  CEdge* e1 = sect->ConnectNodes(top, k, fhost.material, 2.0);
  CEdge* e2 = sect->ConnectNodes(k, same, fhost.material, 2.0);
  doc->SetModifiedFlag(FALSE);
  fhost.answers = {std::make_tuple(10.0, 4, APSDlgFillet::kOptionActiveWidth)};
  view->OnFillet();
  auto* fillet = dynamic_cast<CFilletTool*>(view->ActiveTool());
  ASSERT_NE(fillet, nullptr);
  fillet->SetEdges(e1, e2);
  EXPECT_FALSE(fillet->FilletEdges());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "An internal error has occurred, please try again");
  EXPECT_EQ(Log().back(), "Please select first edge\r\n ");
  EXPECT_EQ(view->GetFilletEdge(1), nullptr);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(FilletTest, FilletThatWouldCrossTheModelIsRefusedWithNothingChanged) {
  DrawL();
  Polyline({{2, 2}, {6, 6}});  // from inside the corner across the arc of radius 10
  doc->SetModifiedFlag(FALSE);
  const auto before = Model();
  const size_t undo0 = doc->GetUndoCount();
  const ULONG nodeId = CSNode::lIDnode;
  fhost.answers = {std::make_tuple(10.0, 4, APSDlgFillet::kOptionActiveWidth)};
  view->OnFillet();
  Click(0, 50);
  Click(50, 0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Intersection\r\n");
  EXPECT_EQ(Model(), before);  // the same segments, widths and names
  EXPECT_NE(NodeAt(0, 0), nullptr);
  EXPECT_EQ(doc->GetUndoCount(), undo0);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(view->IsToolRunning(kToolFillet));
  (void)nodeId;
  // A smaller radius clears the segment and goes through.
  fhost.answers = {std::make_tuple(1.0, 4, APSDlgFillet::kOptionActiveWidth)};
  Click(50, 0);
  EXPECT_EQ(NodeAt(0, 0), nullptr);
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
}

TEST_F(FilletTest, CancelAndRadiusZeroLeaveTheEdgesAsTheyWere) {
  DrawL();
  CThWSeg* a = SegAt(0, 50);
  CThWSeg* b = SegAt(50, 0);
  // The results of a calculation stay on the segments (their sub-segments), and the cell flags.
  Comp()->AddMaterial(vhost.material);
  CCrSectComp::m_lWriteLogFile = 0;
  ASSERT_TRUE(doc->RunCalculation());
  const int subA = a->GetSubEdgeCount(), subB = b->GetSubEdgeCount();
  ASSERT_GT(subA, 0);
  a->SetCellEdge(false);
  doc->SetModifiedFlag(FALSE);
  const size_t undo0 = doc->GetUndoCount();
  // Radius 0 asks again; then Cancel.
  fhost.answers = {std::make_tuple(0.0, 4, APSDlgFillet::kOptionActiveWidth), std::nullopt};
  view->OnFillet();
  Click(0, 50);
  Click(50, 0);
  EXPECT_EQ(fhost.opened.size(), 2u);
  EXPECT_FALSE(view->IsToolRunning(kToolFillet));
  EXPECT_EQ(a->GetSubEdgeCount(), subA);
  EXPECT_EQ(b->GetSubEdgeCount(), subB);
  EXPECT_FALSE(a->IsCellEdge());
  EXPECT_TRUE(b->IsCellEdge());
  EXPECT_EQ(doc->GetUndoCount(), undo0);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_DOUBLE_EQ(APSDlgFillet::m_dStatFilletRad, 10.0);
}

TEST_F(FilletTest, FlipsMirrorTheModelAndTurnTheProductOfInertia) {
  // An L of legs 100 (up the z'-axis) and 60 (along the y'-axis), 2 thick: A = 320, centroid
  // (11.25, 31.25), I_y'z' = -11.25 * 2 * 1875 - 31.25 * 2 * 1125 = -112500 (centre lines).
  fhost.width = 2.0;
  Polyline({{0, 100}, {0, 0}, {60, 0}});
  auto* mat = vhost.material;
  mat->AddFlagBit(0x80000000u);
  Comp()->AddMaterial(mat);
  CCrSectComp::m_lWriteLogFile = 0;
  ASSERT_TRUE(doc->RunCalculation());
  const double e = mat->GetModOfElast();
  const double iyz = Comp()->m_dEIyzG / e;
  EXPECT_NEAR(std::fabs(iyz), 112500.0, 1e-6 * 112500.0);
  const size_t undo0 = doc->GetUndoCount();
  view->OnFlipHorizontal();
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
  EXPECT_EQ(doc->m_nCalcState, 0);
  EXPECT_EQ(Comp()->m_dEIyzG, 0.0);  // the parameters were reset
  for (auto [y, z] : std::vector<std::pair<double, double>>{{0, 100}, {0, 0}, {-60, 0}}) {
    bool found = false;
    for (CThWSeg* s : Segs())
      for (CSNode* n : {s->GetNode1(), s->GetNode2()})
        if (std::fabs(n->x - y) < 1e-9 && std::fabs(n->y - z) < 1e-9) found = true;
    EXPECT_TRUE(found) << y << "," << z;
  }
  ASSERT_TRUE(doc->RunCalculation());
  EXPECT_NEAR(Comp()->m_dEIyzG / e, -iyz, 1e-6 * 112500.0);
  // The vertical flip mirrors Z': the product turns back.
  view->OnFlipVertical();
  ASSERT_TRUE(doc->RunCalculation());
  EXPECT_NEAR(Comp()->m_dEIyzG / e, iyz, 1e-6 * 112500.0);
  EXPECT_NE(NodeAt(-60, 0), nullptr);
  // An empty model is left alone, without an undo step.
  TearDown();
  SetUp();
  const size_t undoEmpty = doc->GetUndoCount();
  view->OnFlipHorizontal();
  EXPECT_EQ(doc->GetUndoCount(), undoEmpty);
  EXPECT_FALSE(view->CanFlip());
}

}  // namespace

#include "doc/mtvldoc.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "views/mmodelview.h"

namespace {

class MassiveFlipTest : public doctest::DocTest {
 protected:
  void TearDown() override {
    CMModelView::FreeClipboard();
    DocTest::TearDown();
  }
};

TEST_F(MassiveFlipTest, FlipMirrorsTheAreasAndTurnsTheProductOfInertia) {
  // A solid L: [0, 60] x [0, 10] and [0, 10] x [10, 100]; A = 1500, centroid (15, 35),
  // I_y'z' = 600 * 15 * (-30) + 900 * (-10) * 20 = -450000 (the rectangles' own products are 0).
  CMTvlDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  CObList nodes;
  for (auto [y, z] : std::vector<std::pair<double, double>>{{0, 0}, {60, 0}, {60, 10}, {10, 10}, {10, 100}, {0, 100}})
    nodes.AddTail(new CSNode(y, z, 0.0));
  CMaterial* mat = Material(doc, "Default");
  mat->AddFlagBit(0x80000000u);
  doc.GetMassive()->AddTail(new CTvlMSect(&nodes, mat));
  doc.SetModifiedFlag(FALSE);
  CCrSectComp::m_lWriteLogFile = 0;
  ASSERT_TRUE(doc.RunCalculation());
  const double e = mat->GetModOfElast();
  const double iyz = doc.GetMassive()->m_dEIyzG / e;
  EXPECT_NEAR(std::fabs(iyz), 450000.0, 1e-6 * 450000.0);
  IModelViewHost host;
  CMModelView view(&doc, &host);
  EXPECT_TRUE(view.CanFillet());
  const size_t undo0 = doc.GetUndoCount();
  view.OnFlipHorizontal();
  EXPECT_EQ(doc.GetUndoCount(), undo0 + 1);
  EXPECT_EQ(doc.m_nCalcState, 0);
  double maxY = -1, maxZ = -1, minY = 0, minZ = 0;
  doc.GetMaxMinCoord(maxY, maxZ, minY, minZ);
  EXPECT_NEAR(minY, -60.0, 1e-9);
  EXPECT_NEAR(maxY, 0.0, 1e-9);
  EXPECT_NEAR(maxZ, 100.0, 1e-9);
  ASSERT_TRUE(doc.RunCalculation());
  EXPECT_NEAR(doc.GetMassive()->m_dEIyzG / e, -iyz, 1e-6 * 450000.0);
}

}  // namespace

// The thin-walled result view's logic: the pick list in pick order without duplicates and the
// hovered segment, the segments behind picked identifiers, the stress points of Finer and
// Coarser, and the numbered leaders of the appendix pictures against closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../doc/tests/doc_support.h"
#include "netgeom/snode.h"
#include "views/thwresults.h"
#include "views/thwresultview.h"

namespace {

class ThWResultsTest : public doctest::DocTest {
 protected:
  std::unique_ptr<CThTvlDoc> doc;

  void SetUp() override {
    DocTest::SetUp();
    CCrSectComp::m_lWriteLogFile = 0;
    doc = std::make_unique<CThTvlDoc>();
    doc->SetModifiedFlag(FALSE);
  }
  void TearDown() override {
    doc.reset();
    DocTest::TearDown();
  }
  CTvlThinWalled* Comp() const { return doc->GetThinWalled(); }
  // One section of segments through the points (a chain), each t thick, of "Default".
  std::vector<CThWSeg*> Chain(std::initializer_list<std::pair<double, double>> pts, double t) {
    auto* sect = new CTvlThSect(Comp());
    Comp()->AddTail(sect);
    std::vector<CSNode*> nodes;
    for (auto& p : pts) nodes.push_back(new CSNode(p.first, p.second, 0.0, nullptr, 0));
    std::vector<CThWSeg*> segs;
    for (size_t i = 0; i + 1 < nodes.size(); ++i)
      segs.push_back(static_cast<CThWSeg*>(sect->ConnectNodes(nodes[i], nodes[i + 1], Material(*doc, "Default"), t)));
    doc->SetModifiedFlag(TRUE);
    return segs;
  }
  void Calculate() {
    ASSERT_TRUE(doc->RunCalculation());
    ASSERT_EQ(doc->m_nCalcState, 1);
  }
};

// ---- pick list and hover ----

TEST_F(ThWResultsTest, PicksAppendInOrderWithoutDuplicatesAndRightClicksTakeTheNewestBack) {
  auto segs = Chain({{0, 0}, {100, 0}, {100, 50}, {0, 50}}, 2.0);
  CThWSeg *a = segs[0], *b = segs[1], *c = segs[2];
  CThWSegmentPicks picks;
  auto order = [&] {
    std::vector<CThWSeg*> v;
    if (CObList* l = picks.GetPickList())
      for (POSITION pos = l->GetHeadPosition(); pos;) v.push_back(static_cast<CThWSeg*>(l->GetNext(pos)));
    return v;
  };
  EXPECT_FALSE(picks.PickHovered()) << "nothing hovered, nothing picked";
  EXPECT_EQ(picks.GetPickList(), nullptr);

  // Hover answers "repaint" only for a new segment; null (a node, empty space) keeps the last.
  EXPECT_TRUE(picks.Hover(b));
  EXPECT_FALSE(picks.Hover(b));
  EXPECT_FALSE(picks.Hover(nullptr));
  EXPECT_EQ(picks.Hovered(), b);

  // Clicking b twice keeps one entry; then a and c follow in click order.
  EXPECT_TRUE(picks.PickHovered());
  EXPECT_FALSE(picks.PickHovered());
  picks.Hover(a);
  EXPECT_TRUE(picks.PickHovered());
  picks.Hover(b);
  EXPECT_FALSE(picks.PickHovered());
  picks.Hover(c);
  EXPECT_TRUE(picks.PickHovered());
  EXPECT_EQ(order(), (std::vector<CThWSeg*>{b, a, c}));

  // The right button takes the newest pick back and clears the hover.
  EXPECT_TRUE(picks.RemoveLastPick());
  EXPECT_EQ(picks.Hovered(), nullptr);
  EXPECT_EQ(order(), (std::vector<CThWSeg*>{b, a}));
  EXPECT_TRUE(picks.RemoveLastPick());
  EXPECT_TRUE(picks.RemoveLastPick());
  EXPECT_EQ(picks.GetPickList(), nullptr) << "an empty list is deleted";
  EXPECT_FALSE(picks.RemoveLastPick());
}

TEST_F(ThWResultsTest, ObjectsLeavingTheSelectionLeaveThePicksAndTheHover) {
  auto segs = Chain({{0, 0}, {100, 0}, {100, 50}}, 2.0);
  CThWSegmentPicks picks;
  for (CThWSeg* s : segs) {
    picks.Hover(s);
    picks.PickHovered();
  }
  // The hovered one (the last) leaves: hover cleared, list keeps the other.
  picks.RemoveSelected(segs[1]);
  EXPECT_EQ(picks.Hovered(), nullptr);
  ASSERT_EQ(picks.Count(), 1);
  EXPECT_EQ(picks.GetPickList()->GetHead(), segs[0]);
  // An object that is not picked changes nothing.
  picks.RemoveSelected(Comp()->CObList::GetHead());
  EXPECT_EQ(picks.Count(), 1);
  // The last pick leaving deletes the list.
  picks.RemoveSelected(segs[0]);
  EXPECT_EQ(picks.GetPickList(), nullptr);
  // Null: everything goes at once.
  picks.Hover(segs[0]);
  picks.PickHovered();
  picks.Hover(segs[1]);
  picks.PickHovered();
  picks.RemoveSelected(nullptr);
  EXPECT_EQ(picks.GetPickList(), nullptr);
  EXPECT_EQ(picks.Hovered(), nullptr);
}

TEST_F(ThWResultsTest, OnlySegmentIdentifiersOfTheDocumentNameASegment) {
  auto segs = Chain({{0, 0}, {100, 0}}, 2.0);
  CThWSeg* seg = segs[0];
  auto* sect = static_cast<CTvlThSect*>(Comp()->CObList::GetHead());
  const ULONG node = seg->GetNode1()->GetID();
  struct Case {
    ULONG id;
    CThWSeg* expected;
    const char* what;
  } cases[] = {
      {seg->GetID(), seg, "a segment of the document"},
      {node, nullptr, "a node"},
      {sect->GetID(), nullptr, "a section (above 4000000000)"},
      {100000000UL, nullptr, "the last identifier below the segments"},
      {seg->GetID() + 1000, nullptr, "a segment identifier the document does not hold"},
      {0, nullptr, "no pick"},
  };
  ASSERT_GT(seg->GetID(), 100000000UL);
  ASSERT_GT(sect->GetID(), 4000000000UL);
  for (const Case& c : cases) EXPECT_EQ(ThWSegmentOfId(*doc, c.id), c.expected) << c.what;
}

TEST_F(ThWResultsTest, SegmentsDeletedByAnEditLeaveThePicksWithoutBeingRead) {
  auto segs = Chain({{0, 0}, {100, 0}, {100, 50}, {0, 50}}, 2.0);
  CThWSegmentPicks picks;
  for (CThWSeg* s : segs) {
    picks.Hover(s);
    picks.PickHovered();
  }
  // The middle segment and the hovered last one are deleted (their nodes stay).
  delete segs[1];
  delete segs[2];
  picks.Revalidate(*doc);
  EXPECT_EQ(picks.Hovered(), nullptr);
  ASSERT_EQ(picks.Count(), 1);
  EXPECT_EQ(picks.GetPickList()->GetHead(), segs[0]);
  delete segs[0];
  picks.Revalidate(*doc);
  EXPECT_EQ(picks.GetPickList(), nullptr);
}

// The view logic over a host that records what it was asked.
struct RecordingHost : IResViewHost, IThWResultHost {
  int invalidations = 0, erasing = 0, lists = 0;
  int lighting = -1;  // -1 never set
  bool pointer = true;
  void Redraw(bool bErase) override {
    ++invalidations;
    erasing += bErase ? 1 : 0;
  }
  void InvalidateList() override { ++lists; }
  void ZoomToFit() override {}
  void ZoomBy(double) override {}
  void WindowHalfExtents(double& w, double& h) const override { w = h = 100.0; }
  void SetRotCent(double, double) override {}
  bool LightingFlag() const override { return lighting != 0; }
  CResClipPlanes* ClipPlanes() override { return nullptr; }
  unsigned FrameSettings() const override { return 0; }
  void SetLighting(bool on) override { lighting = on ? 1 : 0; }
  bool IsPointerMode() const override { return pointer; }
};

TEST_F(ThWResultsTest, TheViewHoversAndPicksOnlyInPointerModeWithTheButtonUp) {
  auto segs = Chain({{0, 0}, {100, 0}, {100, 50}}, 2.0);
  RecordingHost host;
  CThWResultView view(doc.get(), &host, &host);
  const ULONG a = segs[0]->GetID(), b = segs[1]->GetID();
  // A drag (left button held) turns the view: no hover.
  EXPECT_FALSE(view.MouseMove(true, a));
  EXPECT_FALSE(view.LButtonDown());
  EXPECT_TRUE(view.MouseMove(false, a));
  EXPECT_FALSE(view.MouseMove(false, a)) << "the same segment: no repaint";
  // A node or nothing under the cursor keeps the labels of the last segment.
  EXPECT_FALSE(view.MouseMove(false, segs[0]->GetNode1()->GetID()));
  EXPECT_FALSE(view.MouseMove(false, 0));
  EXPECT_EQ(view.Picks().Hovered(), segs[0]);
  EXPECT_TRUE(view.LButtonDown());
  EXPECT_TRUE(view.MouseMove(false, b));
  EXPECT_TRUE(view.LButtonDown());
  EXPECT_FALSE(view.LButtonDown()) << "b once";
  ASSERT_NE(view.GetPickList(), nullptr);
  EXPECT_EQ(view.GetPickList()->GetCount(), 2);
  EXPECT_EQ(view.GetPickList()->GetHead(), segs[0]);
  // Outside pointer mode the right button keeps the picks; it repaints with erasing anyway.
  host.pointer = false;
  EXPECT_FALSE(view.MouseMove(false, a));
  view.RButtonDown();
  EXPECT_EQ(view.GetPickList()->GetCount(), 2);
  EXPECT_EQ(host.erasing, 1);
  // Two right clicks in pointer mode empty the list; a right double click clears at once.
  host.pointer = true;
  view.RButtonDown();
  view.RButtonDown();
  EXPECT_EQ(view.GetPickList(), nullptr);
  view.MouseMove(false, a);
  view.LButtonDown();
  view.RButtonDblClk();
  EXPECT_EQ(view.GetPickList(), nullptr);
  EXPECT_EQ(view.Picks().Hovered(), nullptr);
}

TEST_F(ThWResultsTest, TwoDimensionalFlattensTheDiagramsAndSwitchesTheLightingOff) {
  Chain({{0, 0}, {100, 0}}, 2.0);
  RecordingHost host;
  CThWResultView view(doc.get(), &host, &host);
  EXPECT_EQ(view.m_uiStyle, 0x32u);
  view.OnInitialUpdate();
  EXPECT_EQ(host.lighting, -1) << "not flat: the lighting stays as the 3D view set it";
  // The item: indeterminate before a calculation, unchecked when calculated, checked flat.
  EXPECT_EQ(view.StyleCheck(kResTwoDimensional), 2);
  view.OnTwoDimensional();
  EXPECT_EQ(view.m_uiStyle, 0xB2u);
  EXPECT_EQ(host.lighting, 0);
  EXPECT_EQ(view.StyleCheck(kResTwoDimensional), 1);
  EXPECT_EQ(host.lists, 1);
  EXPECT_EQ(host.erasing, 0) << "invalidated without erasing";
  host.lighting = -1;
  view.OnInitialUpdate();
  EXPECT_EQ(host.lighting, 0);
  view.OnTwoDimensional();
  EXPECT_EQ(host.lighting, 1);
  EXPECT_EQ(view.m_uiStyle, 0x32u);
  Calculate();
  EXPECT_EQ(view.StyleCheck(kResTwoDimensional), 0);
}

TEST_F(ThWResultsTest, TheViewsFinerAndCoarserRedrawOnlyWhenTheyChangeThePoints) {
  auto segs = Chain({{0, 0}, {100, 0}, {100, 50}}, 2.0);
  RecordingHost host;
  CThWResultView view(doc.get(), &host, &host);
  EXPECT_FALSE(view.CanFiner());
  view.OnFiner();
  EXPECT_EQ(host.lists, 0);
  EXPECT_EQ(segs[0]->GetNStressP(), 10);
  Calculate();
  ASSERT_TRUE(view.CanFiner());
  view.OnFiner();
  EXPECT_EQ(segs[0]->GetNStressP(), 11);
  EXPECT_EQ(host.lists, 1);
  EXPECT_EQ(host.erasing, 1);
  // 11 -> 3 takes eight steps; the ninth is refused and redraws nothing.
  for (int i = 0; i < 9; ++i) view.OnCoarser();
  EXPECT_EQ(segs[0]->GetNStressP(), 3);
  EXPECT_FALSE(view.CanCoarser());
  EXPECT_EQ(host.lists, 9);
}

// ---- Finer and Coarser ----

TEST_F(ThWResultsTest, FinerAndCoarserStepTheFirstSegmentAndSpaceTheOthersAlike) {
  // An L: the first segment 100 mm, the second 50 mm. Each row starts both at `start` points;
  // the spacing L1 / divisor gives segment i max(3, floor(L_i / spacing + 1.5)) points.
  auto segs = Chain({{0, 0}, {100, 0}, {100, 50}}, 2.0);
  Calculate();
  CThWSeg* first = dynamic_cast<CThWSeg*>(Comp()->GetEdge(0));
  ASSERT_NE(first, nullptr);
  ASSERT_DOUBLE_EQ(first->GetLength(), 100.0);
  CThWSeg* other = first == segs[0] ? segs[1] : segs[0];
  ASSERT_DOUBLE_EQ(other->GetLength(), 50.0);
  doc->SetModifiedFlag(FALSE);
  const size_t undo0 = doc->GetUndoCount();
  struct Case {
    int start;
    bool finer;
    bool changed;
    int first, other;
  } cases[] = {
      {10, true, true, 11, 6},  // spacing 10: 50 / 10 + 1.5 = 6.5
      {10, false, true, 9, 5},  // spacing 12.5: 50 / 12.5 + 1.5 = 5.5
      {4, false, true, 3, 3},   // spacing 50: 2.5, raised to 3
      {3, false, false, 3, 3},  // Coarser stops at 3
      {3, true, true, 4, 3},    // spacing 33.3: 100 -> 4.5, 50 -> 3.0
      {2000, true, true, 2001, 1001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.finer ? "finer" : "coarser") + " from " + std::to_string(c.start));
    Comp()->SetStressP(c.start, 0);
    Comp()->PostCalc();
    EXPECT_EQ(CanStepStressPoints(*doc, c.finer), c.changed);
    EXPECT_EQ(StepStressPoints(*Comp(), c.finer), c.changed);
    EXPECT_EQ(first->GetNStressP(), c.first);
    EXPECT_EQ(other->GetNStressP(), c.other);
    // The stresses are evaluated at the new points: one row of the element's unit stresses per
    // point, the end rows equal to the end values.
    for (CThWSeg* s : {first, other}) {
      ASSERT_GT(s->GetSubEdgeCount(), 0);
      for (POSITION pos = s->GetSubEdges()->GetHeadPosition(); pos;) {
        auto* e = static_cast<CThWSeg*>(s->GetSubEdges()->GetNext(pos));
        EXPECT_EQ(e->GetStressMatrix().GetRows(), e->GetNStressP());
      }
    }
  }
  // Neither an undo step nor the modified flag: the results stay.
  EXPECT_EQ(doc->GetUndoCount(), undo0);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->m_nCalcState, 1);
}

TEST_F(ThWResultsTest, FinerAndCoarserNeedACalculatedCompound) {
  auto segs = Chain({{0, 0}, {100, 0}, {100, 50}}, 2.0);
  // Before a calculation: disabled, and the command changes nothing.
  EXPECT_FALSE(CanStepStressPoints(*doc, true));
  EXPECT_FALSE(CanStepStressPoints(*doc, false));
  EXPECT_FALSE(StepStressPoints(*Comp(), true));
  EXPECT_EQ(segs[0]->GetNStressP(), 10);
  Calculate();
  EXPECT_TRUE(CanStepStressPoints(*doc, true));
  EXPECT_TRUE(CanStepStressPoints(*doc, false));
  // An edit drops the results: disabled again.
  Comp()->ResetParam();
  doc->SetModifiedFlag(TRUE);
  EXPECT_FALSE(CanStepStressPoints(*doc, true));
  EXPECT_FALSE(StepStressPoints(*Comp(), true));
  // An empty compound has no first segment.
  CTvlThinWalled empty;
  EXPECT_FALSE(StepStressPoints(empty, true));
}

// ---- appendix leaders ----

TEST_F(ThWResultsTest, LeadersStandAtTheMiddleOrTheExtremumAndRunAcrossOrUp) {
  // A vertical strip (0, 0) - (0, 100), t = 10, A = 1000 mm^2. Under N = 1000 N the axial stress
  // is N / A = 1 (linear: the middle, the mean of the ends); under V_z = 1000 N the shear stress
  // is the parabola with 1.5 V / (L t) = 1.5 at mid-wall (the extremum at 50 mm).
  auto segs = Chain({{0, 0}, {0, 100}}, 10.0);
  Calculate();
  ASSERT_EQ(segs[0]->GetSubEdgeCount(), 1);
  CObList picks;
  picks.AddTail(segs[0]);
  const double scale = 4.0;
  struct Case {
    int kind;
    int force;  // index in the compound's force order: 0 N_x, 4 V_z
    UINT mode;
    double across;  // expected |end - anchor| across the wall (y'), mm
    double up;      // expected |end z|, mm
  } cases[] = {
      {0, 0, 0x00, 5.0, 0.0},                                 // no diagrams: half the thickness across
      {0, 0, 0x02 | 0x80, 4.0, 0.0},                          // flat diagram: the height 1 * 4 across
      {0, 0, 0x10, 0.0, 4.0},                                 // diagram in three dimensions: up to the height
      {5, 4, 0x10 | 0x80, 6.0, 0.0},                          // 1.5 * 4 across at the extremum
      {5, 4, 0x02, 0.0, 6.0},        {5, 4, 0x20, 5.0, 0.0},  // transparency alone draws no diagram
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " mode " + std::to_string(c.mode));
    for (int i = 0; i < 8; ++i) Comp()->SetForce(i, i == c.force ? 1000.0 : 0.0);
    int shownKind = c.kind;
    auto leaders = AppendixLeaders(&picks, *Comp(), shownKind, c.mode, scale);
    ASSERT_EQ(leaders.size(), 1u);
    const CThWLeader& l = leaders[0];
    EXPECT_EQ(l.number, 1u);
    EXPECT_NEAR(l.anchor[0], 0.0, 1e-9);
    EXPECT_NEAR(l.anchor[1], 50.0, 1e-6) << "the middle, or the extremum of the parabola";
    EXPECT_EQ(l.anchor[2], 0.0);
    EXPECT_NEAR(std::fabs(l.end[0] - l.anchor[0]), c.across, 1e-6);
    EXPECT_NEAR(l.end[1], l.anchor[1], 1e-9) << "across a vertical wall is horizontal";
    EXPECT_NEAR(std::fabs(l.end[2]), c.up, 1e-6);
  }
  // The half thickness goes to the left of the direction (0, 1): towards -y'.
  int shownKind = 0;
  EXPECT_NEAR(AppendixLeaders(&picks, *Comp(), shownKind, 0, scale)[0].end[0], -5.0, 1e-9);
}

TEST_F(ThWResultsTest, LeadersAreNumberedInPickOrderAndSkipSegmentsWithoutResults) {
  // Two legs of an L under N, numbered by their place in the list, each leader at the middle of
  // the leg's first sub-segment (the 100 mm leg is divided at its middle: nodes are spaced by
  // the shorter leg).
  auto segs = Chain({{0, 0}, {100, 0}, {100, 50}}, 2.0);
  Calculate();
  ASSERT_EQ(segs[0]->GetSubEdgeCount(), 2);
  ASSERT_EQ(segs[1]->GetSubEdgeCount(), 1);
  Comp()->SetForce(0, 1000.0);
  int shownKind = 0;
  CObList picks;
  picks.AddTail(segs[1]);
  picks.AddTail(segs[0]);
  auto leaders = AppendixLeaders(&picks, *Comp(), shownKind, 0x02, 1.0);
  ASSERT_EQ(leaders.size(), 2u);
  EXPECT_EQ(leaders[0].number, 1u);
  EXPECT_NEAR(leaders[0].anchor[0], 100.0, 1e-9);
  EXPECT_NEAR(leaders[0].anchor[1], 25.0, 1e-9);
  EXPECT_EQ(leaders[1].number, 2u);
  EXPECT_NEAR(leaders[1].anchor[0], 25.0, 1e-9);
  EXPECT_NEAR(leaders[1].anchor[1], 0.0, 1e-9);
  // N / A with A = 150 * 2: the same height on both legs.
  EXPECT_NEAR(leaders[0].end[2], 1000.0 / 300.0, 1e-9);
  EXPECT_NEAR(leaders[1].end[2], 1000.0 / 300.0, 1e-9);
  // The first pick loses its results (an edit after the calculation): the second keeps 2.
  segs[1]->DeleteSubEdges();
  leaders = AppendixLeaders(&picks, *Comp(), shownKind, 0x02, 1.0);
  ASSERT_EQ(leaders.size(), 1u);
  EXPECT_EQ(leaders[0].number, 2u);
  EXPECT_TRUE(AppendixLeaders(nullptr, *Comp(), shownKind, 0x02, 1.0).empty());
}

}  // namespace

// Selection inside a dragged rectangle and the right button's pick, on a small drawing of two
// sections: an L of two segments and a separate bar.
#include "views/rectselect.h"

#include "view_support.h"

namespace viewtest {
namespace {

class RectSelectTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    Polyline({{0, 0}, {100, 0}, {100, 50}});  // the L
    Polyline({{0, 100}, {60, 100}});          // the bar
    ASSERT_EQ(Sections(), 2);
  }
  int Count(int kind) const {
    CObList* l = view->GetInterfHandler()->GetSelList(kind);
    return l ? (int)l->GetCount() : 0;
  }
};

TEST_F(RectSelectTest, TheRectangleTakesWhatLiesWhollyInsideOfTheFilteredKinds) {
  struct Case {
    double minY, minZ, maxY, maxZ;
    unsigned kinds;
    int sections, nodes, edges;
  };
  const Case cases[] = {
      {-1, -1, 101, 101, kSelAll, 2, 5, 3},      // everything
      {-1, -1, 101, 51, kSelSections, 1, 0, 0},  // the L alone
      {-1, -1, 101, 51, kSelNodes, 0, 3, 0},    {-1, -1, 101, 51, kSelEdges, 0, 0, 2},
      {50, -1, 101, 60, kSelAll, 0, 2, 1},    // the L's upright, not the whole L
      {0, 100, 60, 100, kSelEdges, 0, 0, 1},  // on the border counts as inside
      {200, 200, 300, 300, kSelAll, 0, 0, 0},
  };
  for (const Case& c : cases) {
    TvlSelectInRect(*view, c.minY, c.minZ, c.maxY, c.maxZ, c.kinds, false);
    EXPECT_EQ(Count(kSelSections), c.sections) << c.minY << " " << c.kinds;
    EXPECT_EQ(Count(kSelNodes), c.nodes) << c.minY << " " << c.kinds;
    EXPECT_EQ(Count(kSelEdges), c.edges) << c.minY << " " << c.kinds;
  }
  // With bAdd the bar joins the L; nothing is counted twice.
  TvlSelectInRect(*view, -1, -1, 101, 51, kSelSections, false);
  EXPECT_EQ(TvlSelectInRect(*view, -1, -1, 101, 101, kSelSections, true), 1);
  EXPECT_EQ(Count(kSelSections), 2);
}

TEST_F(RectSelectTest, TheRightButtonPicksByTheFilterAndShiftAddsOfTheSelectedKind) {
  // Nodes before edges before sections.
  viewtest::SetSelectFilter(kSelAll);
  EXPECT_TRUE(view->RightButtonDown(0, 100.5, 0.5));
  EXPECT_EQ(Count(kSelNodes), 1);
  EXPECT_EQ(view->GetInterfHandler()->GetSelList(kSelNodes)->GetHead(), NodeAt(100, 0));
  // Without Shift the pick replaces the selection: the edge under the point.
  EXPECT_TRUE(view->RightButtonDown(0, 50, 1));
  EXPECT_EQ(Count(kSelNodes), 0);
  EXPECT_EQ(Count(kSelEdges), 1);
  // With Shift the kind of the selection decides: another edge is added, not its section.
  viewtest::SetSelectFilter(kSelSections);
  EXPECT_TRUE(view->RightButtonDown(kMkShift, 30, 101));
  EXPECT_EQ(Count(kSelEdges), 2);
  EXPECT_EQ(Count(kSelSections), 0);
  // The sections filter picks the section of the segment; nothing under the point changes
  // nothing.
  EXPECT_TRUE(view->RightButtonDown(0, 100, 25));
  EXPECT_EQ(Count(kSelEdges), 0);
  ASSERT_EQ(Count(kSelSections), 1);
  EXPECT_EQ(view->GetInterfHandler()->GetSelList(kSelSections)->GetHead(),
            static_cast<CObject*>(NodeAt(0, 0)->GetGraph()));
  EXPECT_FALSE(view->RightButtonDown(0, 300, 300));
  EXPECT_EQ(Count(kSelSections), 1);
}

}  // namespace
}  // namespace viewtest

// The massive divide tool in the shown main window: a plate drawn by clicks, nodes put on the
// middles of its long sides with the new-node tool, Ctrl+D and two clicks on those nodes.
#include <QKeySequence>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "doc/commands.h"
#include "doc/mtvldoc.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "massive_window_fixture.h"
#include "shell/ids.h"
#include "shell/modelviews.h"

namespace shelltest {
namespace {

using MassiveDivideWindowTest = MassiveWindowTest;

TEST_F(MassiveDivideWindowTest, CtrlDAndTwoClicksOnBoundaryNodesCutThePlateInTwo) {
  if (!NewMassive()) GTEST_SKIP() << "no OpenGL window on this display";
  QAction* divide = Frame()->FindAction(ID_DIVIDE);
  ASSERT_NE(divide, nullptr);
  EXPECT_EQ(divide->shortcut(), QKeySequence("Ctrl+D"));
  Frame()->UpdateCommandUI();
  EXPECT_TRUE(divide->isEnabled());

  Trigger(ID_TOOL_RECTANGLE);
  ClickAt(0, 0);
  ClickAt(200, 100);
  ASSERT_EQ(Comp()->GetCount(), 1);
  auto* plate = static_cast<CTvlMSect*>(Comp()->GetHead());
  for (double z : {0.0, 100.0}) {
    Trigger(ID_TOOL_NEWNODE);
    ClickAt(100, z);
  }
  ASSERT_EQ(plate->GetNodeCount(), 6);

  // The key reaches the frame's shortcut only while the frame is the active window; else the
  // toolbar's action.
  PressOrTrigger(view, Qt::Key_D, Qt::ControlModifier, ID_DIVIDE);
  Frame()->UpdateCommandUI();
  EXPECT_TRUE(divide->isChecked());
  ClickAt(100, 0);
  ClickAt(100, 100);
  Frame()->UpdateCommandUI();
  EXPECT_FALSE(divide->isChecked());
  ASSERT_EQ(Comp()->GetCount(), 2);
  auto* a = static_cast<CTvlMSect*>(Comp()->GetHead());
  auto* b = static_cast<CTvlMSect*>(Comp()->GetTail());
  EXPECT_NEAR(OutlineArea(a) + OutlineArea(b), 200.0 * 100.0, 1e-6);
  EXPECT_NEAR(OutlineArea(a), 100.0 * 100.0, 200.0);
  EXPECT_NE(a->GetName(), b->GetName());

  // The two areas calculate to the plate's area.
  Trigger(ID_CALCULATE);
  ASSERT_EQ(Frames()[0]->GetDocument()->m_nCalcState, 1);
  EXPECT_NEAR(Comp()->GetParam(0), 200.0 * 100.0, 1e-6 * 2e4);
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

// Clicks on the middles of the long edges, away from every node, cut there: each click makes a
// node on its edge, and both parts bear names of their own.
TEST_F(MassiveDivideWindowTest, ClicksOnTheMiddlesOfEdgesCutThePlateThere) {
  if (!NewMassive()) GTEST_SKIP() << "no OpenGL window on this display";
  Trigger(ID_TOOL_RECTANGLE);
  ClickAt(0, 0);
  ClickAt(200, 100);
  Trigger(ID_DIVIDE);
  ClickAt(60, 0);
  ClickAt(60, 100);
  Frame()->UpdateCommandUI();
  EXPECT_FALSE(Frame()->FindAction(ID_DIVIDE)->isChecked());
  ASSERT_EQ(Comp()->GetCount(), 2);
  auto* a = static_cast<CTvlMSect*>(Comp()->GetHead());
  auto* b = static_cast<CTvlMSect*>(Comp()->GetTail());
  EXPECT_EQ(a->GetNodeCount() + b->GetNodeCount(), 8);
  const double small = std::min(OutlineArea(a), OutlineArea(b)), large = std::max(OutlineArea(a), OutlineArea(b));
  EXPECT_NEAR(small, 60.0 * 100.0, 1e-9);
  EXPECT_NEAR(large, 140.0 * 100.0, 1e-9);
  EXPECT_FALSE(a->GetName().IsEmpty());
  EXPECT_FALSE(b->GetName().IsEmpty());
  EXPECT_NE(a->GetName(), b->GetName());
  // The divide is one undo step: undo gives the plate of four nodes back.
  Trigger(ID_EDIT_UNDO_SEL);
  ASSERT_EQ(Comp()->GetCount(), 1);
  EXPECT_EQ(static_cast<CTvlMSect*>(Comp()->GetHead())->GetNodeCount(), 4);
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

}  // namespace
}  // namespace shelltest

// What runs in a thin-walled modelling view, driven through the shown main window: Escape over a
// rectangle half drawn, another tool's key in the middle of a shape, and the Pointer key while
// the fillet waits for its second edge; after each the checked buttons, the rubber band and the
// next click tell what runs.
#include <QTest>

#include "app_fixture.h"
#include "doc/thtvldoc.h"
#include "netgeom/netgeom.h"
#include "profilelib/section.h"
#include "shell/ids.h"
#include "shell/modelviews.h"
#include "thinwall/tvlthinwalled.h"

namespace shelltest {
namespace {

class ToolStatesWindowTest : public AppTest {
 protected:
  CModelWidget* view = nullptr;

  // A thin-walled document whose view shows the model window about (100, 50), and in it the
  // segment (0, 0) - (100, 0) drawn with the polyline.
  bool NewThinWalledWithASegment() {
    view = NewDocumentView(DocTypeChoice::ThinWalled);
    if (!view) return false;
    ShowModelWindow(view, 100, 50, 160);
    Trigger(ID_TOOL_POLYLINE);
    ClickAt(0, 0);
    ClickAt(100, 0);
    Trigger(ID_TOOL_POLYLINE);
    return true;
  }
  void ClickAt(double y, double z) { ClickModel(view, y, z); }
  // The key over the view, which has the focus.
  void Press(Qt::Key key) {
    ActivateFrame();
    view->setFocus();
    Pump();
    ASSERT_TRUE(view->hasFocus());
    QTest::keyClick(view, key);
    Pump();
  }
  CTvlThinWalled* Comp() const { return dynamic_cast<CThTvlDoc*>(Frames()[0]->GetDocument())->GetThinWalled(); }
  int Nodes() const {
    int n = 0;
    for (POSITION pos = Comp()->GetHeadPosition(); pos;) n += (int)Comp()->GetNext(pos)->GetCount();
    return n;
  }
  bool Checked(UINT id) {
    Frame()->UpdateCommandUI();
    return Frame()->FindAction(id)->isChecked();
  }
  // A click on the segment: true when it selected something there (and drew nothing).
  bool ClickSelectsTheSegment() {
    const int nodes = Nodes();
    ClickAt(50, 0);
    const bool selected = view->ViewLogic().GetInterfHandler()->HasSelection();
    EXPECT_EQ(Nodes(), nodes);
    ClickAt(150, 150);  // empty space clears the selection again
    return selected;
  }
};

TEST_F(ToolStatesWindowTest, EscapeAndAnotherToolMidShapeLeaveNothingOfTheFirstTool) {
  if (!NewThinWalledWithASegment()) GTEST_SKIP() << "no OpenGL window on this display";
  const int nodes = Nodes();
  // Escape over a rectangle with its first corner placed: the corner goes, no tool runs.
  PressKey(view, Qt::Key_R, Qt::ShiftModifier, ID_TOOL_RECTANGLE);
  EXPECT_TRUE(Checked(ID_TOOL_RECTANGLE));
  ClickAt(150, 100);
  EXPECT_EQ(Nodes(), nodes + 1);
  Press(Qt::Key_Escape);
  EXPECT_FALSE(Checked(ID_TOOL_RECTANGLE));
  EXPECT_TRUE(Checked(ID_VIEW_POINTER));
  EXPECT_EQ(Nodes(), nodes);
  EXPECT_TRUE(view->ViewLogic().GetToolBand().IsEmpty());
  EXPECT_TRUE(ClickSelectsTheSegment());

  // The triangle's key while the rectangle waits for its second corner: the corner goes and
  // the next three clicks are the triangle's.
  PressKey(view, Qt::Key_R, Qt::ShiftModifier, ID_TOOL_RECTANGLE);
  ClickAt(150, 100);
  PressKey(view, Qt::Key_T, Qt::ShiftModifier, ID_TOOL_TRIANGLE);
  EXPECT_FALSE(Checked(ID_TOOL_RECTANGLE));
  EXPECT_TRUE(Checked(ID_TOOL_TRIANGLE));
  EXPECT_FALSE(Checked(ID_VIEW_POINTER));
  EXPECT_EQ(Nodes(), nodes);
  ClickAt(150, 100);
  ClickAt(200, 100);
  ClickAt(150, 150);
  EXPECT_TRUE(Frame()->LogWindow()->LogText().contains("New triangle"));
  EXPECT_EQ(Nodes(), nodes + 3);
  EXPECT_FALSE(Checked(ID_TOOL_TRIANGLE));
  EXPECT_TRUE(Checked(ID_VIEW_POINTER));
  EXPECT_TRUE(ClickSelectsTheSegment());
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

TEST_F(ToolStatesWindowTest, PointerWhileTheFilletWaitsLeavesNoToolAndThePointerOff) {
  if (!NewThinWalledWithASegment()) GTEST_SKIP() << "no OpenGL window on this display";
  PressKey(view, Qt::Key_F, Qt::ControlModifier, ID_TOOL_FILLET);
  EXPECT_TRUE(Checked(ID_TOOL_FILLET));
  EXPECT_TRUE(Checked(ID_VIEW_POINTER));  // the fillet keeps the pointer mode
  ClickAt(50, 0);
  EXPECT_EQ(view->ViewLogic().GetToolBand().strips.size(), 1u);
  PressKey(view, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, ID_VIEW_POINTER);
  EXPECT_FALSE(Checked(ID_TOOL_FILLET));
  EXPECT_FALSE(Checked(ID_VIEW_POINTER));
  EXPECT_TRUE(view->ViewLogic().GetToolBand().IsEmpty());
  // Clicks pick nothing and draw nothing; Escape leaves it so; Pointer again picks.
  EXPECT_FALSE(ClickSelectsTheSegment());
  Press(Qt::Key_Escape);
  EXPECT_FALSE(Checked(ID_VIEW_POINTER));
  EXPECT_FALSE(ClickSelectsTheSegment());
  PressKey(view, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, ID_VIEW_POINTER);
  EXPECT_TRUE(Checked(ID_VIEW_POINTER));
  EXPECT_TRUE(ClickSelectsTheSegment());
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

}  // namespace
}  // namespace shelltest

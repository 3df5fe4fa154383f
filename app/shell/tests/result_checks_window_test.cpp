// The check marks of the result views' style items in the Results menu. Before a calculation
// an item that is switched off is indeterminate (the update rule answers 2); a menu item has
// only two states, so it shows the style's partially checked box as its icon then, neither
// checked nor a plain unchecked item. After the calculation it is plainly unchecked (its own
// icon back) until it is switched on again.
#include <QMenu>
#include <QMenuBar>

#include "app_fixture.h"
#include "doc/commands.h"
#include "shell/cmdrouter.h"
#include "shell/command_icons.h"
#include "shell/ids.h"
#include "shell/reswidget.h"

namespace shelltest {
namespace {

struct StyleItems {
  const char* file;         // stored fixture (make_fixture)
  std::vector<UINT> items;  // style items of its result view, each switched off before the calculation
};

class ResultChecksWindowTest : public AppTest, public ::testing::WithParamInterface<StyleItems> {
 protected:
  // The menu item of the command under the Results popup of the menu bar, or null.
  QAction* ResultsItem(UINT id) const {
    for (QAction* top : Frame()->menuBar()->actions())
      if (top->menu() && top->text().remove('&') == "Results")
        for (QAction* a : top->menu()->actions())
          if (a == Frame()->FindAction(id)) return a;
    return nullptr;
  }
  int Rule(UINT id) const { return app->Router().Update(id).m_nCheck; }
};

TEST_P(ResultChecksWindowTest, OffBeforeTheCalculationIsIndeterminateAndShowsUnchecked) {
  const StyleItems& c = GetParam();
  CCrSectComp::m_lWriteLogFile = 0;
  MakeFixtures({Path(c.file)});
  ASSERT_TRUE(Start({QString::fromStdString(Path(c.file))}));
  Trigger(ID_VIEW_RESULT);
  ASSERT_NE(dynamic_cast<CResWidget*>(Frames().at(0)->GetActiveView()), nullptr);
  ASSERT_EQ(Frames().at(0)->GetDocument()->m_nCalcState, 0);
  for (UINT id : c.items) {
    SCOPED_TRACE(id);
    QAction* item = ResultsItem(id);
    ASSERT_NE(item, nullptr);
    Frame()->UpdateCommandUI();
    if (item->isChecked()) Trigger(id);  // on by default: the user switches it off
    Frame()->UpdateCommandUI();
    EXPECT_EQ(Rule(id), 2);
    EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(ShowsIndeterminate(item));
    // Not the plain unchecked item: no check box of its own, the partial box as its icon.
    EXPECT_FALSE(item->isCheckable());
    EXPECT_FALSE(item->icon().isNull());
    EXPECT_NE(item->icon().pixmap(16).toImage(), CommandIcon(id).pixmap(16).toImage());
  }
  Trigger(ID_CALCULATE);
  ASSERT_EQ(Frames().at(0)->GetDocument()->m_nCalcState, 1);
  for (UINT id : c.items) {
    SCOPED_TRACE(id);
    QAction* item = ResultsItem(id);
    Frame()->UpdateCommandUI();
    EXPECT_EQ(Rule(id), 0);
    EXPECT_FALSE(ShowsIndeterminate(item));
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(item->icon().isNull(), CommandIcon(id).isNull());
    Trigger(id);
    Frame()->UpdateCommandUI();
    EXPECT_EQ(Rule(id), 1);
    EXPECT_TRUE(item->isChecked());
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ResultChecksWindowTest,
                         ::testing::Values(StyleItems{"channel.tvt", {ID_COLOR_PLOT, ID_WIREFRAME, ID_TWO_DIMENSIONAL}},
                                           StyleItems{"rect.tvm", {ID_COLOR_PLOT, ID_WIREFRAME, ID_CONTOUR_PLOT}}));

}  // namespace
}  // namespace shelltest

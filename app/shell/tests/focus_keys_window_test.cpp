// Where the keys go in the shown main window: Enter in the grid or the width combo hands the
// focus back to the view, so that Ctrl+E and Space open the coordinate dialog of the running
// tool and the typed points reach the view (not the combo's text); Escape over the document
// window (the Objects tree, the log) ends the running tool as Escape in the view does.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "app_fixture.h"
#include "doc/command_ids.h"
#include "mfc/format.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"
#include "shell/coorddialog.h"
#include "shell/ids.h"
#include "shell/logwnd.h"
#include "shell/modelviews.h"
#include "ui_driver.h"

namespace shelltest {
namespace {

class FocusKeysWindowTest : public AppTest {
 protected:
  CModelWidget* view = nullptr;

  // As the modelling window test types a point: the coordinate dialog that `open` brings up
  // gets y and z and OK.
  void TypePoint(const QString& y, const QString& z, const std::function<void()>& open) {
    bool seen = false;
    PollFor([] { return static_cast<QWidget*>(qobject_cast<CCoordInputDialog*>(QApplication::activeModalWidget())); },
            [&seen, y, z](QWidget* d) {
              seen = true;
              TypeInto(d, "EditY", y);
              TypeInto(d, "EditZ", z);
              ClickOk(d);
            });
    open();
    Pump();
    EXPECT_TRUE(seen) << "no coordinate dialog opened";
  }
  // Types the value into the combo's field as a user does (a click into it, the text, Enter).
  void EnterInCombo(QComboBox* combo, const QString& text) {
    QLineEdit* edit = combo->lineEdit();
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    Pump();
  }
  CCrSectComp* Comp() const { return Frames()[0]->GetDocument()->GetCrSectComp(); }
  bool NodeAt(double y, double z) const {
    for (POSITION pos = Comp()->GetHeadPosition(); pos;) {
      CSection* s = Comp()->GetNext(pos);
      for (POSITION np = s->GetHeadPosition(); np;) {
        auto* n = static_cast<CSNode*>(s->CObList::GetNext(np));
        if (n->x == y && n->y == z) return true;
      }
    }
    return false;
  }
  // The Repeat/Quit command's text: "Break Geometry" while a drawing tool runs.
  QString RepeatQuitText() {
    Frame()->UpdateCommandUI();
    QAction* a = Frame()->FindAction(ID_REPEAT_QUIT);
    return a ? a->text() : QString();
  }
};

TEST_F(FocusKeysWindowTest, EnterInAToolbarComboHandsTheKeysBackToTheView) {
  view = NewDocumentView(DocTypeChoice::ThinWalled);
  if (!view) GTEST_SKIP() << "no OpenGL window on this display";
  ASSERT_TRUE(ActivateFrame());
  QComboBox* grid = Frame()->Combos(ID_COMBO_GRID).at(0);
  QComboBox* width = Frame()->Combos(ID_BUTTON_WIDTH).at(0);
  Trigger(ID_TOOL_RECTANGLE);

  // A grid spacing typed with Enter: the spacing is the view's and so is the focus.
  EnterInCombo(grid, "5");
  EXPECT_DOUBLE_EQ(Frame()->m_settings.m_dGridSpacing, 5.0);
  EXPECT_EQ(QApplication::focusWidget(), view);
  // Ctrl+E where the focus now is: the first corner typed.
  TypePoint("0", "0", [&] { PressKey(nullptr, Qt::Key_E, Qt::ControlModifier, ID_EDIT_ENTER_COORD); });
  EXPECT_EQ(grid->currentText().toStdString(), TvlFormatStd("%f", 5.0));

  // A width typed with Enter, then Space where the focus is: the opposite corner.
  EnterInCombo(width, "4");
  EXPECT_DOUBLE_EQ(Frame()->m_settings.m_dActiveWidth, 4.0);
  EXPECT_EQ(QApplication::focusWidget(), view);
  TypePoint("400", "200", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); });
  EXPECT_EQ(width->currentText().toStdString(), TvlFormatStd("%f", 4.0));
  ASSERT_EQ(Comp()->GetCount(), 1);
  for (auto [y, z] : {std::pair{0.0, 0.0}, {400.0, 0.0}, {400.0, 200.0}, {0.0, 200.0}})
    EXPECT_TRUE(NodeAt(y, z)) << y << " " << z;
  // The rectangle of 4 mm walls: A = 4 * 2 * (400 + 200).
  Trigger(ID_CALCULATE);
  ASSERT_EQ(Frames()[0]->GetDocument()->m_nCalcState, 1);
  EXPECT_NEAR(Comp()->GetParam(0), 4.0 * 2 * (400 + 200), 1e-9 * 4800);
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

TEST_F(FocusKeysWindowTest, EscapeOverTheDocumentWindowEndsTheRunningTool) {
  view = NewDocumentView(DocTypeChoice::ThinWalled);
  if (!view) GTEST_SKIP() << "no OpenGL window on this display";
  ASSERT_TRUE(ActivateFrame());
  QTreeWidget* tree = Frame()->GetManagerWnd()->ObjectsTree();
  auto* log = dynamic_cast<CLogWindow*>(Frame()->GetLogWindow());
  ASSERT_NE(log, nullptr);
  // The log tab's text (the errors tab's lies hidden behind it).
  QPlainTextEdit* logText = nullptr;
  for (QPlainTextEdit* t : log->findChildren<QPlainTextEdit*>())
    if (t->isVisible()) logText = t;
  ASSERT_NE(logText, nullptr);
  struct Case {
    const char* where;
    std::function<QWidget*()> click;  // clicks there; the widget that should have the focus
  } cases[] = {
      {"the Objects tree",
       [&]() -> QWidget* {
         QTreeWidgetItem* top = tree->topLevelItem(0);
         if (!top) return nullptr;
         QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(top).center());
         return tree;
       }},
      {"the log",
       [&]() -> QWidget* {
         QTest::mouseClick(logText->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
         return logText;
       }},
      {"the view itself",
       [&]() -> QWidget* {
         view->setFocus();
         return view;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // A rectangle under way: its first corner clicked.
    Trigger(ID_TOOL_RECTANGLE);
    ClickModel(view, 0, 0);
    ASSERT_EQ(RepeatQuitText(), "Break Geometry");
    QWidget* focused = c.click();
    ASSERT_NE(focused, nullptr);
    Pump();
    ASSERT_TRUE(ActivateFrame());
    ASSERT_EQ(QApplication::focusWidget(), focused);
    QTest::keyClick(focused, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(RepeatQuitText(), "Repeat Rectangle");
    // The tool has ended: a click in the view makes no rectangle.
    ClickModel(view, 50, 50);
    EXPECT_EQ(RepeatQuitText(), "Repeat Rectangle");
  }
  EXPECT_EQ(Comp()->GetCount(), 0);
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

}  // namespace
}  // namespace shelltest

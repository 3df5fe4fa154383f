// The log window and the status bar as a user meets them with two documents open: each
// document window has its own log and errors, which come forward with it; the Log tab shows its
// latest line also after an error brought the Errors tab forward; the status bar shows the
// log's latest line, also after a typed point (the view names its kind in the pane beside);
// the keys that a tree of the manager window acts on itself stay the tree's; and the two small
// dialogs' titles show whole.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "app_fixture.h"
#include "doc/command_ids.h"
#include "shell/coorddialog.h"
#include "shell/ids.h"
#include "shell/logwnd.h"
#include "shell/modelviews.h"
#include "shell/ui_service.h"
#include "ui_driver.h"

namespace shelltest {
namespace {

class LogWindowTest : public AppTest {
 protected:
  CLogWindow* Log() const { return Frame()->LogWindow(); }
  QTabWidget* LogTabs() const { return Log()->findChild<QTabWidget*>(); }
  QPlainTextEdit* LogEdit() const { return qobject_cast<QPlainTextEdit*>(LogTabs()->widget(0)); }
  QString Status() const { return Frame()->statusBar()->currentMessage(); }
  QString PaneOne() const {
    auto* pane = Frame()->statusBar()->findChild<QLabel*>("StatusCoordPane1");
    return pane ? pane->text() : QString();
  }
  // The coordinate dialog that `open` brings up gets y and z and OK, as a user types a point.
  void TypePoint(const QString& y, const QString& z, const std::function<void()>& open) {
    bool typed = false;
    PollFor([] { return static_cast<QWidget*>(qobject_cast<CCoordInputDialog*>(QApplication::activeModalWidget())); },
            [&typed, y, z](QWidget* d) {
              typed = true;
              TypeInto(d, "EditY", y);
              TypeInto(d, "EditZ", z);
              ClickOk(d);
            });
    open();
    Pump();
    EXPECT_TRUE(typed) << "no coordinate dialog opened";
  }
  // A rectangle of the massive view from (y1, z1) to (y2, z2), its corners typed in the
  // coordinate dialog (Ctrl+E).
  void TypeRectangle(QWidget* view, const QString& y1, const QString& z1, const QString& y2, const QString& z2) {
    Trigger(ID_TOOL_RECTANGLE);
    TypePoint(y1, z1, [&] { PressKey(view, Qt::Key_E, Qt::ControlModifier, ID_EDIT_ENTER_COORD); });
    TypePoint(y2, z2, [&] { PressKey(view, Qt::Key_E, Qt::ControlModifier, ID_EDIT_ENTER_COORD); });
  }
  // Two rectangles apart: a model whose calculation fails in its checks (not connected).
  void TypeTwoRectanglesApart(QWidget* view) {
    TypeRectangle(view, "0", "0", "100", "200");
    TypeRectangle(view, "300", "0", "400", "200");
    ASSERT_EQ(app->ActiveFrame()->GetDocument()->GetCrSectComp()->GetCount(), 2);
  }
  // Ctrl+Tab in the active document window, as a user goes to the next one.
  void NextWindow() {
    QTest::keyClick(app->ActiveFrame()->widget(), Qt::Key_Tab, Qt::ControlModifier);
    Pump();
  }
  QWidget* ActiveView() const { return app->ActiveFrame()->GetActiveView()->Widget(); }
};

TEST_F(LogWindowTest, EachDocumentKeepsItsLogAndErrorsAndTheStatusBarItsLatestLine) {
  // A calculated IPE, then an empty massive document whose calculation fails in its meshing.
  CChildFrame* ipe = OpenFixture("ipe.tvm");
  ASSERT_NE(ipe, nullptr);
  if (!ShownView()) GTEST_SKIP() << "no OpenGL window on this display";
  PressKey(ActiveView(), Qt::Key_C, {}, ID_CALCULATE);
  ASSERT_EQ(ipe->GetDocument()->m_nCalcState, 1);
  const QString ipeLog = Log()->LogText();
  const QString ipeLatest = Log()->LatestLine();
  ASSERT_FALSE(ipeLatest.isEmpty());
  EXPECT_TRUE(ipeLog.trimmed().endsWith(ipeLatest)) << ipeLog.toStdString();
  EXPECT_EQ(Status(), ipeLatest);
  EXPECT_TRUE(Log()->ErrorText().isEmpty());

  ui.docTypeAnswers = {DocTypeChoice::Massive};
  Trigger(ID_FILE_NEW);
  CChildFrame* empty = app->ActiveFrame();
  ASSERT_NE(empty, ipe);
  // Its log is its own: the IPE's calculation is not in it.
  EXPECT_FALSE(Log()->LogText().contains(ipeLatest)) << Log()->LogText().toStdString();
  TypeTwoRectanglesApart(ActiveView());
  PressKey(ActiveView(), Qt::Key_C, {}, ID_CALCULATE);
  ASSERT_EQ(empty->GetDocument()->m_nCalcState, 0);
  ASSERT_EQ(LogTabs()->currentIndex(), 1) << "the error brings the Errors tab forward";
  const QString errors = Log()->ErrorText();
  ASSERT_FALSE(errors.trimmed().isEmpty());

  // To the IPE and back: each brings its log, its errors and the tab it had in front, and the
  // status bar its latest line.
  struct Visit {
    CChildFrame* frame;
    const char* name;
    int tab;
    QString errors;
  } visits[] = {{ipe, "ipe", 0, QString()}, {empty, "empty", 1, errors}, {ipe, "ipe again", 0, QString()}};
  for (const Visit& v : visits) {
    SCOPED_TRACE(v.name);
    NextWindow();
    ASSERT_EQ(app->ActiveFrame(), v.frame);
    EXPECT_EQ(LogTabs()->currentIndex(), v.tab);
    EXPECT_EQ(Log()->ErrorText(), v.errors);
    EXPECT_EQ(Log()->LogText().contains(ipeLatest), v.frame == ipe);
    EXPECT_EQ(Status(), Log()->LatestLine());
    if (v.frame == ipe) {
      EXPECT_EQ(Log()->LogText(), ipeLog);
    }
  }
  // A document that closes takes its log along; the other's stays.
  NextWindow();
  ASSERT_EQ(app->ActiveFrame(), empty);
  empty->GetDocument()->SetModifiedFlag(FALSE);
  Trigger(ID_FILE_CLOSE);
  ASSERT_EQ(Frames().size(), 1u);
  EXPECT_EQ(Log()->LogText(), ipeLog);
  EXPECT_EQ(Log()->ShownOwner(), ipe);
  ipe->GetDocument()->SetModifiedFlag(FALSE);
}

TEST_F(LogWindowTest, TheStatusBarAndTheLogTabFollowTheLatestLineAfterTypedPointsAndAnError) {
  CModelWidget* view = NewDocumentView(DocTypeChoice::Massive);
  if (!view) GTEST_SKIP() << "no OpenGL window on this display";
  ASSERT_TRUE(ActivateFrame());
  // Two rectangles apart: the calculation fails in its checks and the Errors tab comes
  // forward; Undo takes the second one back.
  TypeTwoRectanglesApart(view);
  PressKey(view, Qt::Key_C, {}, ID_CALCULATE);
  ASSERT_EQ(LogTabs()->currentIndex(), 1);
  ASSERT_FALSE(Log()->ErrorText().trimmed().isEmpty());
  PressKey(view, Qt::Key_Z, Qt::ControlModifier, ID_EDIT_UNDO_SEL);
  ASSERT_EQ(Frames()[0]->GetDocument()->GetCrSectComp()->GetCount(), 1);

  // The rectangle moved by typed points, as a user moves a selection: after each coordinate
  // dialog the status bar shows the log's latest line, the move's guidance (the view names its
  // kind in the pane beside).
  Trigger(ID_VIEW_POINTER);
  auto move = [&](double selectY, const QString& toY) {
    ClickModel(view, selectY, 100.0);
    Trigger(ID_EDIT_MOVE_SEL);
    EXPECT_EQ(Status(), "Select base point");
    TypePoint("0", "0", [&] { PressKey(view, Qt::Key_E, Qt::ControlModifier, ID_EDIT_ENTER_COORD); });
    EXPECT_EQ(Status(), "Insert base point");
    EXPECT_TRUE(view->hasFocus());
    EXPECT_FALSE(PaneOne().isEmpty()) << "the pane beside the message";
    TypePoint(toY, "0", [&] { PressKey(view, Qt::Key_E, Qt::ControlModifier, ID_EDIT_ENTER_COORD); });
    EXPECT_EQ(Status(), "Selected elements are moved");
    EXPECT_EQ(Log()->LatestLine(), "Selected elements are moved");
  };
  move(50.0, "10");

  // The calculation brings the Log tab forward with its latest line in sight, though its lines
  // came while the Errors tab lay over it.
  PressKey(view, Qt::Key_C, {}, ID_CALCULATE);
  ASSERT_EQ(Frames()[0]->GetDocument()->m_nCalcState, 1);
  ASSERT_EQ(LogTabs()->currentIndex(), 0);
  QTest::qWait(50);
  Pump();
  QScrollBar* bar = LogEdit()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0) << "the log holds more lines than its window shows";
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_EQ(Status(), Log()->LatestLine());
  // Lines written while the Errors tab is in front are in sight when the user clicks the Log tab.
  QTabBar* tabBar = LogTabs()->tabBar();
  QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(1).center());
  Pump();
  ASSERT_EQ(LogTabs()->currentIndex(), 1);
  move(60.0, "20");
  QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(0).center());
  QTest::qWait(50);
  Pump();
  ASSERT_EQ(LogTabs()->currentIndex(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_TRUE(LogEdit()->toPlainText().trimmed().endsWith("Selected elements are moved"));
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

TEST_F(LogWindowTest, TheTreesKeepTheirOwnKeysAndTheViewItsZoom) {
  CChildFrame* frame = OpenFixture("ipe.tvm");
  ASSERT_NE(frame, nullptr);
  CModelWidget* view = ShownView();
  if (!view) GTEST_SKIP() << "no OpenGL window on this display";
  PressKey(view, Qt::Key_C, {}, ID_CALCULATE);
  ASSERT_EQ(frame->GetDocument()->m_nCalcState, 1);
  // The Parameters tab, its first group clicked.
  QTabWidget* tabs = Frame()->GetManagerWnd()->Tabs();
  QTreeWidget* tree = Frame()->GetManagerWnd()->ParametersTree();
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tabs->indexOf(tree)).center());
  Pump();
  ASSERT_TRUE(tree->isVisible());
  QTreeWidgetItem* group = tree->topLevelItem(0);
  ASSERT_NE(group, nullptr);
  ASSERT_GT(group->childCount(), 0);
  ASSERT_FALSE(group->isExpanded());
  ActivateFrame();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(group).center());
  Pump();
  ASSERT_TRUE(tree->hasFocus());
  ASSERT_EQ(tree->currentItem(), group);

  // The view shows a far window of the model, so that zooming to the model changes it.
  ShowModelWindow(view, 5000.0, 5000.0, 10.0);
  const double far = view->m_projection.halfExtent;
  const std::vector<UINT>& history = app->Router().m_history;
  // Keypad "*" and the main keyboard's "*" in the tree: the group opens with every row under it
  // (Qt's expand-all), the view keeps its window.
  struct Key {
    const char* name;
    Qt::KeyboardModifiers mods;
  } keys[] = {{"keypad *", Qt::KeypadModifier}, {"*", Qt::ShiftModifier}};
  for (const Key& k : keys) {
    SCOPED_TRACE(k.name);
    group->setExpanded(false);
    for (int i = 0; i < group->childCount(); ++i) group->child(i)->setExpanded(false);
    const size_t before = history.size();
    if (!Frame()->isActiveWindow()) QApplication::setActiveWindow(Frame());
    QTest::keyClick(tree, Qt::Key_Asterisk, k.mods);
    Pump();
    EXPECT_TRUE(group->isExpanded());
    for (int i = 0; i < group->childCount(); ++i)
      if (group->child(i)->childCount() > 0) {
        EXPECT_TRUE(group->child(i)->isExpanded()) << i;
      }
    EXPECT_EQ(std::count(history.begin() + (std::ptrdiff_t)before, history.end(), ID_VIEW_ZOOM_MODEL), 0);
    EXPECT_EQ(view->m_projection.halfExtent, far);
    EXPECT_EQ(view->m_projection.centreY, 5000.0);
  }
  // "-" closes the group in the tree, the view keeps its window.
  QTest::keyClick(tree, Qt::Key_Minus, Qt::KeypadModifier);
  Pump();
  EXPECT_FALSE(group->isExpanded());
  EXPECT_EQ(view->m_projection.halfExtent, far);
  // Keypad "*" in the view: the whole model comes into sight.
  PressKey(view, Qt::Key_Asterisk, Qt::KeypadModifier, ID_VIEW_ZOOM_MODEL);
  EXPECT_NE(view->m_projection.halfExtent, far);
  EXPECT_LT(std::abs(view->m_projection.centreY), 1000.0);
  frame->GetDocument()->SetModifiedFlag(FALSE);
}

TEST_F(LogWindowTest, TheDialogTitlesShowWhole) {
  CModelWidget* view = NewDocumentView(DocTypeChoice::Massive);
  if (!view) GTEST_SKIP() << "no OpenGL window on this display";
  ASSERT_TRUE(ActivateFrame());
  Trigger(ID_TOOL_RECTANGLE);
  struct Case {
    const char* title;
    std::function<void()> open;
  } cases[] = {
      {"- Tarvel -",
       [&] {
         ui.realDocTypeDialog = true;
         PressKey(nullptr, Qt::Key_N, Qt::ControlModifier, ID_FILE_NEW);
       }},
      {"Enter coordinates", [&] { PressKey(view, Qt::Key_E, Qt::ControlModifier, ID_EDIT_ENTER_COORD); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    bool checked = false;
    PollFor([] { return QApplication::activeModalWidget(); },
            [&checked, &c](QWidget* d) {
              checked = true;
              EXPECT_EQ(d->windowTitle(), QString(c.title));
              EXPECT_EQ(d->windowTitle(), d->windowTitle().trimmed()) << "no blanks around the title";
              // Wide enough for the title in a bold face beside the icon and three buttons.
              QFont bold = d->font();
              bold.setBold(true);
              EXPECT_GE(d->width(), QFontMetrics(bold).horizontalAdvance(d->windowTitle()) + 150);
              EXPECT_GE(d->width(), TitleBarWidth(d, d->windowTitle()));
              qobject_cast<QDialog*>(d)->reject();
            });
    c.open();
    Pump();
    EXPECT_TRUE(checked) << "no dialog opened";
  }
  ui.realDocTypeDialog = false;
  EXPECT_EQ(Frames().size(), 1u);
}

}  // namespace
}  // namespace shelltest

// The main window as a desktop user expects it: the commands' keys reach their command whatever
// child of the window has the focus, also right after a dialog closed; a new document window
// opens inside the workspace and fully visible; a right click in the Objects tree acts on the
// item under the mouse; the "VOID" question of a calculation started from the result view
// shows the walls in the modelling view (Cancel) or deletes them (Retry).
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>

#include "app_fixture.h"
#include "dialogs/qt/materials_wnd.h"
#include "doc/command_ids.h"
#include "doc/thtvldoc.h"
#include "elastlib/material.h"
#include "shell/ids.h"
#include "shell/tarvelapp.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"
#include "ui_driver.h"
#include "views/selection.h"
#include "views/tarvelview.h"

namespace shelltest {
namespace {

class MainWindowTest : public AppTest {
 protected:
  int Segments(CChildFrame* frame) const {
    auto* comp = dynamic_cast<CThTvlDoc*>(frame->GetDocument())->GetThinWalled();
    int n = 0;
    for (POSITION pos = comp->GetHeadPosition(); pos;) n += comp->GetNext(pos)->GetEdgeCount();
    return n;
  }
};

TEST_F(MainWindowTest, CtrlSSavesWhateverChildHasTheFocusRightAfterADialogClosed) {
  CChildFrame* frame = OpenFixture("ipe.tvt");
  ASSERT_NE(frame, nullptr);
  CTarvelDoc* doc = frame->GetDocument();
  CDockingWnd* manager = Frame()->GetManagerWnd();
  // Where the focus may be: the view, the three trees of the manager window (their tabs
  // clicked), the log, the grid combo of a toolbar, the floating manager window, and a widget
  // that had the focus and went.
  struct FocusCase {
    const char* name;
    std::function<QWidget*()> focus;  // null: where the focus is left
  } cases[] = {
      {"view", [&] { return frame->GetActiveView()->Widget(); }},
      {"Objects tree", [&] { return (QWidget*)manager->ObjectsTree(); }},
      {"Parameters tab",
       [&] {
         QTabBar* tabs = manager->Tabs()->tabBar();
         QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
         return (QWidget*)manager->ParametersTree();
       }},
      {"log window", [&] { return (QWidget*)Frame()->LogWindow()->findChild<QPlainTextEdit*>(); }},
      {"grid combo", [&] { return (QWidget*)Frame()->Combos(ID_COMBO_GRID).at(0); }},
      {"floating manager window",
       [&] {
         manager->setFloating(true);
         manager->show();
         Pump();
         return (QWidget*)manager->StiffnessesTree();
       }},
      {"widget gone",
       [&]() -> QWidget* {
         manager->setFloating(false);
         auto* gone = new QLineEdit(Frame()->statusBar());
         gone->show();
         gone->setFocus();
         Pump();
         delete gone;
         return nullptr;
       }},
  };
  int round = 0;
  for (const FocusCase& c : cases) {
    SCOPED_TRACE(c.name);
    // "M&aterials" closed with OK after a new E is typed marks the document modified; Ctrl+S
    // follows at once, before any idle update of the commands.
    const QString e = QString::number(200000 + ++round);
    ShownWatch watch = WhenShown([e](QWidget* d) {
      auto* dialog = qobject_cast<CMaterialDialogWnd*>(d);
      ASSERT_NE(dialog, nullptr);
      TypeText(dialog->Field("E"), e);
      QTest::mouseClick(d->findChild<QPushButton*>("ok"), Qt::LeftButton);
    });
    Trigger(ID_MATERIALS);
    ASSERT_TRUE(doc->IsModified());
    const auto stamp = std::filesystem::last_write_time(Path("ipe.tvt"));
    PressKey(c.focus(), Qt::Key_S, Qt::ControlModifier, ID_FILE_SAVE);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_NE(std::filesystem::last_write_time(Path("ipe.tvt")), stamp);
  }
}

TEST_F(MainWindowTest, NewDocumentWindowsOpenInsideTheWorkspace) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
  Frame()->resize(760, 560);
  Pump();
  QMdiArea* area = Frame()->MdiArea();
  const QRect workspace(QPoint(0, 0), area->viewport()->size());
  ASSERT_GT(workspace.width(), 200);
  for (int i = 0; i < 12; ++i) {
    ui.docTypeAnswers = {i % 2 ? DocTypeChoice::Massive : DocTypeChoice::ThinWalled};
    Trigger(ID_FILE_NEW);
    ASSERT_EQ(Frames().size(), (size_t)i + 1);
    CChildFrame* frame = app->ActiveFrame();
    EXPECT_TRUE(workspace.contains(frame->geometry()))
        << i << ": " << frame->geometry().x() << "," << frame->geometry().y() << " " << frame->width() << "x"
        << frame->height();
    EXPECT_GE(frame->width(), std::min(320, workspace.width()));
  }
  // The rule itself, for workspaces smaller than a window's least size too.
  struct PlaceCase {
    QSize workspace;
    int index;
  } cases[] = {{{900, 600}, 0}, {{900, 600}, 7}, {{900, 600}, 40}, {{300, 200}, 0}, {{300, 200}, 3}, {{330, 250}, 5}};
  for (const PlaceCase& c : cases) {
    QWidget w;
    PlaceInWorkspace(&w, c.workspace, c.index);
    EXPECT_TRUE(QRect(QPoint(0, 0), c.workspace).contains(w.geometry()))
        << c.workspace.width() << "x" << c.workspace.height() << " #" << c.index;
  }
}

TEST_F(MainWindowTest, ARightClickInTheObjectsTreeActsOnTheItemUnderTheMouse) {
  CChildFrame* frame = OpenFixture("ipe.tvt");
  ASSERT_NE(frame, nullptr);
  QTreeWidget* tree = Frame()->GetManagerWnd()->ObjectsTree();
  // The first segment's item, not selected: nothing is.
  QTreeWidgetItem* segment = nullptr;
  for (QTreeWidgetItemIterator it(tree); *it && !segment; ++it)
    if (CDockingWnd::KindOf(*it) == CDockingWnd::ItemKind::Segment) segment = *it;
  ASSERT_NE(segment, nullptr);
  const QString name = segment->text(0);
  ASSERT_TRUE(tree->selectedItems().isEmpty());
  const int before = Segments(frame);
  tree->scrollToItem(segment);
  QStringList texts;
  bool deleteEnabled = false;
  ShownWatch menu = WhenShown(
      [&](QWidget* w) {
        auto* m = qobject_cast<QMenu*>(w);
        ASSERT_NE(m, nullptr);
        for (QAction* a : m->actions()) {
          texts << (a->isSeparator() ? QString("-") : a->text());
          if (a->text() == "Delete") {
            deleteEnabled = a->isEnabled();
            m->setActiveAction(a);
          }
        }
        QTest::keyClick(m, Qt::Key_Return);
      },
      true);
  QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, tree->visualItemRect(segment).center());
  Pump();
  EXPECT_EQ(texts, QStringList({"Edit", "-", "Delete"}));
  EXPECT_TRUE(deleteEnabled);
  // The segment clicked went, and only it.
  EXPECT_EQ(Segments(frame), before - 1);
  EXPECT_TRUE(tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive).isEmpty()) << name.toStdString();
}

TEST_F(MainWindowTest, TheVoidWallQuestionFromTheResultViewShowsOrDeletesTheWall) {
  for (int answer : {IDCANCEL, IDRETRY}) {
    SCOPED_TRACE(answer == IDCANCEL ? "Cancel" : "Retry");
    CChildFrame* frame = OpenFixture("voidwall.tvt");
    ASSERT_NE(frame, nullptr);
    PressKey(frame->GetActiveView()->Widget(), Qt::Key_R, {}, ID_VIEW_RESULT);
    ASSERT_EQ(frame->CurrentViewCommand(), ID_VIEW_RESULT);
    ASSERT_EQ(Segments(frame), 7);
    ui.boxAnswers = {answer};
    Trigger(ID_CALCULATE);
    ASSERT_EQ(ui.boxTexts.size(), 1u);
    EXPECT_NE(ui.boxTexts[0].find("'VOID' edges"), std::string::npos) << ui.boxTexts[0];
    if (answer == IDCANCEL) {
      // The modelling view shows the wall of "VOID" selected.
      ASSERT_EQ(frame->CurrentViewCommand(), ID_VIEW_MODEL);
      CTarvelView* model = frame->GetActiveView()->ModelLogic();
      ASSERT_NE(model, nullptr);
      CObList* walls = model->GetInterfHandler()->GetSelList(4);
      ASSERT_NE(walls, nullptr);
      ASSERT_EQ(walls->GetCount(), 1);
      EXPECT_EQ(static_cast<CThWSeg*>(walls->GetHead())->GetMaterial()->GetName(), "VOID");
      EXPECT_EQ(Segments(frame), 7);
      EXPECT_EQ(frame->GetDocument()->m_nCalcState, 0);
    } else {
      // The wall went in one undo step and the one cell left was calculated: A = 6 walls of
      // 100 x 2 mm.
      EXPECT_EQ(Segments(frame), 6);
      EXPECT_EQ(frame->GetDocument()->m_nCalcState, 1);
      EXPECT_NEAR(frame->GetDocument()->GetCrSectComp()->GetParam(0), 6 * 100 * 2.0, 1e-9 * 1200);
      EXPECT_EQ(frame->GetDocument()->GetUndoCount(), 1u);
    }
    app.reset();
    Pump();
    ui.boxTexts.clear();
  }
}

}  // namespace
}  // namespace shelltest

// The document windows as a user arranges them: Restore (the menu bar's button or the window
// menu) of a maximized window restores the others with it, and the caption names the active
// document; a file opened from "Recent File" while the
// document windows are maximized comes up maximized like the others (no frameless window at
// cascade size), Ctrl+Tab keeps them maximized, and Restore gives it its own cascade size,
// never a sliver; the result view's
// Two-dimensional mode survives a visit to the modelling view.
#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionComplex>
#include <QTest>
#include <functional>

#include "app_fixture.h"
#include "doc/command_ids.h"
#include "shell/ids.h"
#include "shell/reswidget.h"
#include "ui_driver.h"
#include "views/resview.h"

namespace shelltest {
namespace {

class MdiWindowTest : public AppTest {
 protected:
  // Clicks the menu bar's title, then the items of the popups down to the last text, as a
  // user opens a menu and its submenus with the mouse.
  void ClickMenuPath(const QStringList& path) {
    QMenuBar* bar = Frame()->menuBar();
    Frame()->UpdateCommandUI();
    QAction* top = nullptr;
    for (QAction* a : bar->actions())
      if (a->text() == path[0]) top = a;
    ASSERT_NE(top, nullptr) << path[0].toStdString();
    // The popups open inside the clicks' event loops: the next level is found by a timer.
    std::function<void(QWidget*, int)> walk = [&](QWidget* w, int level) {
      auto* menu = qobject_cast<QMenu*>(w);
      ASSERT_NE(menu, nullptr);
      QAction* item = nullptr;
      for (QAction* a : menu->actions())
        if (a->text() == path[level] || (a->menu() && a->menu()->title() == path[level])) item = a;
      ASSERT_NE(item, nullptr) << path[level].toStdString();
      if (level + 1 < path.size()) {
        PollFor(
            [menu]() -> QWidget* {
              QWidget* p = QApplication::activePopupWidget();
              return p && p != menu ? p : nullptr;
            },
            [&walk, level](QWidget* next) { walk(next, level + 1); });
      }
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    };
    PollFor([] { return QApplication::activePopupWidget(); }, [&walk](QWidget* popup) { walk(popup, 1); });
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
    for (int i = 0; i < 40 && QApplication::activePopupWidget(); ++i) QTest::qWait(25);
    Pump();
  }
  QRect Workspace() const { return Frame()->MdiArea()->viewport()->rect(); }
};

TEST_F(MdiWindowTest, RecentFileWhileMaximizedOpensMaximizedAndRestoresToAUsableSize) {
  // Both kinds: the file is opened from the menu over a maximized window of the other kind.
  struct Case {
    const char* first;
    const char* recent;
  } cases[] = {{"ipe.tvm", "ipe.tvt"}, {"ipe.tvt", "ipe.tvm"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recent);
    MakeFixtures({Path(c.recent)});
    CChildFrame* first = OpenFixture(c.first);
    ASSERT_NE(first, nullptr);
    // The recent file was open once and closed.
    ASSERT_NE(app->OpenDocumentFile(QString::fromStdString(Path(c.recent))), nullptr);
    ASSERT_EQ(Frames().size(), 2u);
    Trigger(ID_FILE_CLOSE);
    ASSERT_EQ(Frames().size(), 1u);
    ASSERT_TRUE(ActivateFrame());
    first->showMaximized();
    Pump();
    ASSERT_TRUE(first->isMaximized());

    ClickMenuPath({"&File", "Recent File", QString("&1 %1").arg(QString::fromStdString(Path(c.recent)))});
    ASSERT_EQ(Frames().size(), 2u);
    CChildFrame* reopened = app->ActiveFrame();
    ASSERT_NE(reopened, first);
    EXPECT_EQ(reopened->windowTitle().toStdString(), std::string(c.recent));
    // The state the windows were in: maximized, filling the workspace, the first one too.
    EXPECT_TRUE(reopened->isMaximized());
    EXPECT_TRUE(first->isMaximized());
    EXPECT_EQ(reopened->geometry(), Workspace());
    EXPECT_EQ(Frame()->windowTitle(), QString("Tarvel - [%1]").arg(c.recent));
    // Ctrl+Tab to the other window and back: each is shown maximized.
    for (CChildFrame* next : {first, reopened}) {
      QTest::keyClick(app->ActiveFrame()->widget(), Qt::Key_Tab, Qt::ControlModifier);
      Pump();
      ASSERT_EQ(app->ActiveFrame(), next);
      EXPECT_TRUE(next->isMaximized());
      EXPECT_EQ(next->geometry(), Workspace());
      EXPECT_EQ(Frame()->windowTitle(), QString("Tarvel - [%1]").arg(next->windowTitle()));
    }

    // Restore: the window gets a frame and its own cascade size, two thirds of the workspace.
    reopened->showNormal();
    Pump();
    EXPECT_FALSE(reopened->isMaximized());
    const QSize expected(std::max(320, Workspace().width() * 2 / 3), std::max(240, Workspace().height() * 2 / 3));
    EXPECT_GE(reopened->width(), std::min(expected.width(), Workspace().width()) - 2);
    EXPECT_GE(reopened->height(), std::min(expected.height(), Workspace().height()) - 2);
    EXPECT_LT(reopened->geometry().top(), Workspace().height() / 2);
    // However it is dragged smaller, a window stays large enough to work in.
    reopened->resize(60, 40);
    Pump();
    EXPECT_GE(reopened->width(), 320);
    EXPECT_GE(reopened->height(), 240);
    for (CChildFrame* f : Frames()) f->GetDocument()->SetModifiedFlag(FALSE);
    Stop();
  }
}

TEST_F(MdiWindowTest, TwoDimensionalIsKeptAcrossTheModellingView) {
  // Thin-walled: the menu item is a check (the diagrams drawn in the plane); massive: it turns
  // the view to look straight at the section plane.
  struct Case {
    const char* file;
    bool checks;
  } cases[] = {{"ipe.tvt", true}, {"ipe.tvm", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CChildFrame* frame = OpenFixture(c.file);
    ASSERT_NE(frame, nullptr);
    Trigger(ID_CALCULATE);
    ASSERT_EQ(frame->GetDocument()->m_nCalcState, 1);
    Trigger(ID_VIEW_RESULT);
    auto* res = dynamic_cast<CResWidget*>(frame->GetActiveView());
    ASSERT_NE(res, nullptr);
    Frame()->UpdateCommandUI();
    QAction* twoD = Frame()->FindAction(ID_TWO_DIMENSIONAL);
    ASSERT_NE(twoD, nullptr);
    ASSERT_FALSE(twoD->isChecked());
    // The menu's Two-dimensional, then to the modelling view and back with the keys M and R.
    Trigger(ID_TWO_DIMENSIONAL);
    Frame()->UpdateCommandUI();
    ASSERT_EQ(twoD->isChecked(), c.checks);
    double flat[9];
    std::copy(res->m_projection.rotation, res->m_projection.rotation + 9, flat);
    if (!c.checks) {
      for (int i = 0; i < 9; ++i) ASSERT_EQ(flat[i], i % 4 == 0 ? 1.0 : 0.0) << i;
    }
    PressKey(res, Qt::Key_M, {}, ID_VIEW_MODEL);
    ASSERT_NE(frame->CurrentViewCommand(), ID_VIEW_RESULT);
    PressKey(frame->GetActiveView()->Widget(), Qt::Key_R, {}, ID_VIEW_RESULT);
    res = dynamic_cast<CResWidget*>(frame->GetActiveView());
    ASSERT_NE(res, nullptr);
    Frame()->UpdateCommandUI();
    EXPECT_EQ(twoD->isChecked(), c.checks);
    // The section is seen as it was: in its plane, straight on.
    for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(res->m_projection.rotation[i], flat[i]) << i;
    frame->GetDocument()->SetModifiedFlag(FALSE);
    Stop();
  }
}

TEST_F(MdiWindowTest, RestoreAndMaximizeTakeBothDocumentWindowsAlongAndTheCaptionNamesTheActiveOne) {
  MakeFixtures({Path("ipe.tvt")});
  CChildFrame* plate = OpenFixture("ipe.tvm");
  ASSERT_NE(plate, nullptr);
  CChildFrame* box = app->OpenDocumentFile(QString::fromStdString(Path("ipe.tvt")));
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(ActivateFrame());
  QMenuBar* bar = Frame()->menuBar();
  // The ways a user restores the maximized windows: the restore button the menu bar shows at
  // its right, and "Restore" of the window menu behind the icon at its left.
  struct Way {
    const char* name;
    std::function<void()> restore;
  } ways[] = {
      {"menu bar button",
       [&] {
         QWidget* buttons = bar->cornerWidget(Qt::TopRightCorner);
         ASSERT_NE(buttons, nullptr);
         ASSERT_TRUE(buttons->isVisible());
         QStyleOptionComplex opt;
         opt.initFrom(buttons);
         opt.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
         const QRect r =
             buttons->style()->subControlRect(QStyle::CC_MdiControls, &opt, QStyle::SC_MdiNormalButton, buttons);
         ASSERT_TRUE(r.isValid());
         QTest::mouseClick(buttons, Qt::LeftButton, {}, r.center());
       }},
      {"window menu",
       [&] {
         QWidget* icon = bar->cornerWidget(Qt::TopLeftCorner);
         ASSERT_NE(icon, nullptr);
         bool clicked = false;
         PollFor([] { return QApplication::activePopupWidget(); },
                 [&clicked](QWidget* popup) {
                   auto* menu = qobject_cast<QMenu*>(popup);
                   if (!menu) return;
                   for (QAction* a : menu->actions())
                     if (a->text().remove('&') == "Restore" && a->isEnabled()) {
                       clicked = true;
                       QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                       return;
                     }
                   menu->close();
                 });
         QTest::mouseClick(icon, Qt::LeftButton, {}, icon->rect().center());
         for (int i = 0; i < 40 && QApplication::activePopupWidget(); ++i) QTest::qWait(25);
         Pump();
         EXPECT_TRUE(clicked) << "no Restore in the window menu";
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // A double click on the active window's title bar maximizes it; Ctrl+Tab shows the other
    // one maximized too, and back.
    CChildFrame* active = app->ActiveFrame();
    ASSERT_FALSE(active->isMaximized());
    const QPoint title(active->width() / 2, 10);
    QTest::mouseMove(active, title);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseDClick(active, Qt::LeftButton, {}, title);
    Pump();
    ASSERT_TRUE(active->isMaximized());
    for (int i = 0; i < 2; ++i) {
      QTest::keyClick(app->ActiveFrame()->widget(), Qt::Key_Tab, Qt::ControlModifier);
      Pump();
      EXPECT_TRUE(app->ActiveFrame()->isMaximized());
      EXPECT_EQ(Frame()->windowTitle(), QString("Tarvel - [%1]").arg(app->ActiveFrame()->windowTitle()));
    }
    ASSERT_EQ(app->ActiveFrame(), active);
    ASSERT_TRUE(plate->isMaximized() && box->isMaximized());

    way.restore();
    Pump();
    // Both windows have their frames again, the active one stays active and in front, and the
    // caption names it.
    EXPECT_FALSE(plate->isMaximized());
    EXPECT_FALSE(box->isMaximized());
    EXPECT_NE(plate->geometry(), Workspace());
    EXPECT_NE(box->geometry(), Workspace());
    EXPECT_EQ(app->ActiveFrame(), active);
    EXPECT_EQ(Frame()->MdiArea()->subWindowList(QMdiArea::StackingOrder).last(), active);
    EXPECT_EQ(Frame()->windowTitle(), "Tarvel - " + active->windowTitle());
    EXPECT_EQ(bar->cornerWidget(Qt::TopRightCorner) && bar->cornerWidget(Qt::TopRightCorner)->isVisible(), false);
    // The next round starts from the other window.
    QTest::keyClick(active->widget(), Qt::Key_Tab, Qt::ControlModifier);
    Pump();
    ASSERT_NE(app->ActiveFrame(), active);
    EXPECT_EQ(Frame()->windowTitle(), "Tarvel - " + app->ActiveFrame()->windowTitle());
  }
  // The active window maximized and closed (File > Close): the other one comes up maximized.
  CChildFrame* closing = app->ActiveFrame();
  CChildFrame* staying = closing == plate ? box : plate;
  const QPoint title(closing->width() / 2, 10);
  QTest::mouseMove(closing, title);
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  QTest::mouseDClick(closing, Qt::LeftButton, {}, title);
  Pump();
  ASSERT_TRUE(closing->isMaximized());
  ASSERT_FALSE(staying->isMaximized());
  closing->GetDocument()->SetModifiedFlag(FALSE);
  Trigger(ID_FILE_CLOSE);
  ASSERT_EQ(Frames().size(), 1u);
  EXPECT_TRUE(staying->isMaximized());
  EXPECT_EQ(staying->geometry(), Workspace());
  EXPECT_EQ(Frame()->windowTitle(), QString("Tarvel - [%1]").arg(staying->windowTitle()));
  staying->GetDocument()->SetModifiedFlag(FALSE);
}

}  // namespace
}  // namespace shelltest

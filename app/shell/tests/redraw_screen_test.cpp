// The parts of a view behind a dialog are drawn again when it closes: a plate with a hole of
// "VOID" drawn with the mouse shows the same pixels on the screen before the Materials dialog
// opened over it and after it closed with OK, and so does its result view behind View Options
// closed with Cancel.
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "dialogs/qt/materials_wnd.h"
#include "doc/command_ids.h"
#include "massive_window_fixture.h"

namespace shelltest {
namespace {

class RedrawScreenTest : public MassiveWindowTest {
 protected:
  // What the screen shows of the widget now.
  static QImage OnScreen(QWidget* w) {
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), w->width(), w->height()).toImage();
  }
  // Pixels that differ between two pictures of one size.
  static int Differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
  }
  // Opens the command's dialog, checks that it covers part of the widget, and closes it with
  // the button of the name; the screen before and after.
  std::pair<QImage, QImage> AroundDialog(QWidget* w, UINT command, const char* button) {
    QTest::qWait(200);
    Pump();
    const QImage before = OnScreen(w);
    bool covered = false;
    ShownWatch watch = WhenShown([&](QWidget* d) {
      QTest::qWait(200);
      covered = QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).intersects(d->frameGeometry());
      QPushButton* b = d->findChild<QPushButton*>(button);
      if (!b)
        for (QPushButton* p : d->findChildren<QPushButton*>())
          if (p->text().remove('&') == button) b = p;
      ASSERT_NE(b, nullptr) << button;
      QTest::mouseClick(b, Qt::LeftButton);
    });
    Trigger(command);
    QTest::qWait(200);
    Pump();
    EXPECT_TRUE(covered) << "the dialog did not cover the view";
    return {before, OnScreen(w)};
  }
};

TEST_F(RedrawScreenTest, AViewBehindAClosedDialogShowsWhatItShowedBefore) {
  if (!NewMassive()) GTEST_SKIP() << "no OpenGL window on this display";
  // The plate 200 x 100 and its hole 80 x 40 of "VOID", each a rectangle of two clicks.
  Trigger(ID_TOOL_RECTANGLE);
  ClickAt(0, 0);
  ClickAt(200, 100);
  ASSERT_NE(ChooseMaterial("VOID"), nullptr);
  Trigger(ID_TOOL_RECTANGLE);
  ClickAt(60, 30);
  ClickAt(140, 70);
  ASSERT_EQ(Comp()->GetCount(), 1);
  ASSERT_EQ(static_cast<CTvlMSect*>(Comp()->GetHead())->GetInnerCount(), 1);
  Trigger(ID_VIEW_POINTER);

  auto [before, after] = AroundDialog(view, ID_MATERIALS, "ok");
  // The hole's middle shows the background, the plate's its fill, before and after alike.
  const QPoint hole = ScreenPoint(view, 100, 50), plate = ScreenPoint(view, 20, 50);
  EXPECT_NE(before.pixel(hole), before.pixel(plate));
  EXPECT_EQ(after.pixel(hole), before.pixel(hole));
  EXPECT_EQ(Differing(before, after), 0);

  // The result view behind View Options.
  Trigger(ID_VIEW_RESULT);
  QWidget* result = Frames()[0]->GetActiveView()->Widget();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(result));
  auto [shown, again] = AroundDialog(result, ID_VIEW_OPTIONS, "Cancel");
  EXPECT_EQ(Differing(shown, again), 0);
}

}  // namespace
}  // namespace shelltest

#pragma once
// Driving the shown main window as a user does: the modal dialog or popup menu that an action
// opens is found by a timer and handled while it runs.
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace shelltest {

// Runs handle on the next modal dialog (or, with popup, popup menu) that opens, from inside
// its own event loop; waits up to about five seconds for it, and no longer than the returned
// watch lives (keep it until the dialog has been handled).
using ShownWatch = std::shared_ptr<bool>;
[[nodiscard]] inline ShownWatch WhenShown(std::function<void(QWidget*)> handle, bool popup = false) {
  auto watch = std::make_shared<bool>(true);
  std::weak_ptr<bool> alive = watch;
  auto tries = std::make_shared<int>(0);
  auto poll = std::make_shared<std::function<void()>>();
  std::weak_ptr<std::function<void()>> self = poll;
  *poll = [handle, popup, tries, alive, self] {
    auto keep = self.lock();
    if (alive.expired() || !keep) return;
    QWidget* w = popup ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
    if (w) {
      // Clicks land where the user sees the widgets only once the window is on the screen.
      (void)QTest::qWaitForWindowExposed(w, 2000);
      handle(w);
      return;
    }
    if (++*tries < 100) QTimer::singleShot(50, [keep] { (*keep)(); });
  };
  QTimer::singleShot(50, [poll] { (*poll)(); });
  return watch;
}

// Clicks a check box or radio button on its indicator, as a user does.
inline void ClickBox(QWidget* button) {
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

// Chooses entry index of a shown combo with the keyboard (up to the first entry, then down),
// as a user does.
inline void ChooseInCombo(QComboBox* combo, int index) {
  combo->setFocus();
  for (int i = 0; i < combo->count(); ++i) QTest::keyClick(combo, Qt::Key_Up);
  for (int i = 0; i < index; ++i) QTest::keyClick(combo, Qt::Key_Down);
  QApplication::processEvents();
}

}  // namespace shelltest

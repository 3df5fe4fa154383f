#pragma once
// Driving the shown main window as a user does: the modal dialog or popup menu that an action
// opens is found by a timer and handled while it runs; typing into its fields and clicking its
// buttons.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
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

// Polls every 20 ms, two seconds at most, until find() gives a widget, then act(widget): for a
// dialog or a popup that a command or a click is about to open. The timer goes with its last
// tick.
inline void PollFor(std::function<QWidget*()> find, std::function<void(QWidget*)> act, int tries = 100) {
  auto* timer = new QTimer;
  timer->setInterval(20);
  auto left = std::make_shared<int>(tries);
  QObject::connect(timer, &QTimer::timeout, [timer, left, find, act] {
    QWidget* w = find();
    if (w || --*left <= 0) {
      timer->stop();
      timer->deleteLater();
    }
    if (w) act(w);
  });
  timer->start();
}

// Replaces a line edit's text as a user types it: the focus there, everything selected,
// Delete, then the keys.
inline void TypeText(QLineEdit* edit, const QString& text) {
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// The same into the dialog's line edit, or spin box, of the object name.
inline void TypeInto(QWidget* dialog, const char* field, const QString& text) {
  auto* edit = dialog->findChild<QLineEdit*>(field);
  if (!edit)
    if (auto* spin = dialog->findChild<QAbstractSpinBox*>(field)) edit = spin->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr) << field;
  TypeText(edit, text);
}

// A click on the OK or the Cancel button of the dialog's button box.
inline void ClickOk(QWidget* dialog) {
  QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}
inline void ClickCancel(QWidget* dialog) {
  QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
}

// A click on the button of the text ("&OK") in the dialog's button box; the case fails without.
inline void PressButton(QWidget* dialog, const QString& text) {
  for (QPushButton* b : dialog->findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
    if (b->text() == text) {
      QTest::mouseClick(b, Qt::LeftButton);
      return;
    }
  ADD_FAILURE() << "no button " << text.toStdString();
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

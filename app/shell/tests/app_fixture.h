#pragma once
// A started program in the test process: the application object with its settings in the
// temporary folder, started with a command line.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMdiArea>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include "profilelib/crsectcomp.h"
#include "shell/childframe.h"
#include "shell/glview.h"
#include "shell/ids.h"
#include "shell/logwnd.h"
#include "shell/mainframe.h"
#include "shell/managerwnd.h"
#include "shell/modelviews.h"
#include "shell/tarvelapp.h"
#include "shell_fixture.h"

namespace shelltest {

class AppTest : public ShellTest {
 protected:
  std::unique_ptr<CTarvelApp> app;

  void TearDown() override {
    app.reset();
    Pump();
    ShellTest::TearDown();
  }
  // Starts the program (without a file the document-type dialog answers Cancel unless told).
  bool Start(const QStringList& args = {}) {
    app = std::make_unique<CTarvelApp>(QString::fromStdString(Path("bin/Tarvel")), SettingsFolder());
    bool ok = app->InitInstance(args);
    Pump();
    return ok;
  }
  // Ends the program as its main() does: closes the main window, writes the settings.
  void Stop() {
    app->MainFrame()->close();
    Pump();
    app->CloseApp();
    app.reset();
    Pump();
  }
  // Starts the program with the stored document (MakeFixtures writes it) and waits for the
  // shown window; the document's frame, or null.
  CChildFrame* OpenFixture(const std::string& name) {
    MakeFixtures({Path(name)});
    if (!Start({QString::fromStdString(Path(name))}) || !QTest::qWaitForWindowExposed(Frame())) return nullptr;
    return Frames().size() == 1 ? Frames()[0] : nullptr;
  }
  // When a dialog of kind W is open, act on it and set seen; a dialog of another kind, or none within a
  // few seconds, is closed with Cancel so that the test never hangs.
  template <class W>
  void OnDialog(std::function<void(W*)> act) {
    seen = false;
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [this, act, tries, timer] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dlg = qobject_cast<QDialog*>(w);
        if (!dlg || !dlg->isVisible()) continue;
        timer->stop();
        timer->deleteLater();
        if (auto* mine = qobject_cast<W*>(dlg)) {
          seen = true;
          act(mine);
        } else {
          dlg->reject();
        }
        return;
      }
      if (++*tries >= 300) {
        timer->stop();
        timer->deleteLater();
      }
    });
    timer->start();
  }
  bool seen = false;  // whether the last OnDialog met its dialog
  CMainFrame* Frame() const { return app->MainFrame(); }
  // A click on the command's menu item or toolbar button, which a user can click only while it
  // is enabled.
  void Trigger(UINT id) {
    QAction* action = Frame()->FindAction(id);
    ASSERT_NE(action, nullptr) << id;
    Frame()->UpdateCommandUI();
    ASSERT_TRUE(action->isEnabled()) << id;
    action->trigger();
    Pump();
  }
  // The window pixel of the model point (y', z') of a shown view.
  static QPoint ScreenPoint(const COGL2DView* view, double y, double z) {
    view->GetScreenCoord(y, z);
    return QPoint((int)std::lround(y - 0.5), (int)std::lround(z - 0.5));
  }
  // A left click at the model point (y', z') of a shown view.
  void ClickModel(COGL2DView* view, double y, double z, Qt::KeyboardModifiers mods = {}) {
    QTest::mouseClick(view, Qt::LeftButton, mods, ScreenPoint(view, y, z));
    Pump();
  }
  std::vector<CChildFrame*> Frames() const { return app->Frames(); }
  // The active view of the only child frame once it is shown with an OpenGL picture, or null
  // (no OpenGL window on this display).
  CModelWidget* ShownView() {
    if (Frames().size() != 1) return nullptr;
    auto* v = dynamic_cast<CModelWidget*>(Frames()[0]->GetActiveView());
    if (!v || !QTest::qWaitForWindowExposed(v)) return nullptr;
    Pump();
    if (!v->HasContext() || v->grabFramebuffer().isNull()) return nullptr;
    return v;
  }
  // Makes the main window the active one, as a click on it would: window shortcuts reach only
  // the active window. Without a window manager another program on the same display may hold
  // the display's focus; the application is then told itself which of its windows is active.
  bool ActivateFrame() {
    Frame()->raise();
    Frame()->activateWindow();
    if (!QTest::qWaitForWindowActive(Frame(), 500)) QApplication::setActiveWindow(Frame());
    Pump();
    return Frame()->isActiveWindow();
  }
  // The key pressed over the widget with the focus there (null: wherever the focus is, the
  // main window when nothing has it), as a user presses it in the active main window. The case
  // fails when the window cannot be made active or the key does not reach the command id
  // (nothing stands in for the key).
  void PressKey(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods, UINT id) {
    ActivateFrame();
    if (w) w->setFocus();
    Pump();
    // Another program on a shared display may have taken the display's focus meanwhile: the
    // window is the active one again at the moment of the key (nothing runs in between).
    if (!Frame()->isActiveWindow()) QApplication::setActiveWindow(Frame());
    ASSERT_TRUE(Frame()->isActiveWindow()) << "the main window is not the active window: no key can reach it";
    QWidget* target = w ? w : QApplication::focusWidget() ? QApplication::focusWidget() : Frame();
    const std::vector<UINT>& history = app->Router().m_history;
    const size_t before = history.size();
    QTest::keyClick(target, key, mods);
    Pump();
    EXPECT_NE(std::find(history.begin() + (std::ptrdiff_t)before, history.end(), id), history.end())
        << "the key " << QKeySequence(key | mods).toString().toStdString() << " did not reach command " << id;
  }
  // Shows the model window of centre (y', z') and half extent (mm) in the view.
  void ShowModelWindow(COGL2DView* v, double centreY, double centreZ, double halfExtent) {
    v->m_projection.centreY = centreY;
    v->m_projection.centreZ = centreZ;
    v->m_projection.halfExtent = halfExtent;
    v->update();
    Pump();
  }
  // Starts the program without a log file and makes a new document of the kind through "New";
  // its shown view as ShownView gives it.
  CModelWidget* NewDocumentView(DocTypeChoice kind) {
    CCrSectComp::m_lWriteLogFile = 0;
    if (!Start()) return nullptr;
    ui.docTypeAnswers = {kind};
    if (!app->Router().Run(ID_FILE_NEW)) return nullptr;
    Pump();
    return ShownView();
  }
};

}  // namespace shelltest

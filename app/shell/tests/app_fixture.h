#pragma once
// A started program in the test process: the application object with its settings in the
// temporary folder, started with a command line.
#include <memory>

#include <QComboBox>
#include <QMdiArea>
#include <QToolBar>
#include <QTabWidget>
#include <QTreeWidget>

#include "shell/childframe.h"
#include "shell/logwnd.h"
#include "shell/mainframe.h"
#include "shell/managerwnd.h"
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
  CMainFrame* Frame() const { return app->MainFrame(); }
  std::vector<CChildFrame*> Frames() const { return app->Frames(); }
};

}  // namespace shelltest

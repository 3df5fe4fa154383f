// The desktop program Tarvel.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "shell/cmdline.h"
#include "shell/mainframe.h"
#include "shell/tarvelapp.h"

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  // The print commands need no display: without one they run on Qt's off-screen platform and
  // nobody is asked anything (messages go to standard error).
  const CShellCommandLine command = ParseShellCommandLine(args);
  if (command.m_nShellCommand == CShellCommandLine::Invalid) {
    std::fprintf(stderr, "%s\n", command.m_strError.toLocal8Bit().constData());
    return 1;
  }
  const bool print = command.IsPrint();
  static CConsoleShellUi console;
  if (!HasDisplay()) {
    if (!print) {
      std::fprintf(stderr,
                   "Tarvel needs a display. Start it on a desktop session, or without one under a virtual "
                   "display:\n  xvfb-run -a %s [files]\n",
                   argv[0]);
      return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    SetShellUi(&console);
  }
  QApplication qapp(argc, argv);
  QApplication::setApplicationName("Tarvel");
  QApplication::setQuitOnLastWindowClosed(true);
  int code = 1;
  {
    CTarvelApp app(QApplication::applicationFilePath());
    if (!app.InitInstance(QApplication::arguments().mid(1))) {
      code = app.StartUpExitCode();
      // A print leaves the settings as they were read.
      SetShellUi(nullptr);
      return code;
    }
    code = QApplication::exec();
    app.CloseApp();
  }
  SetShellUi(nullptr);
  return code;
}

// The desktop program Tarvel.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <string>

#include "shell/cmdline.h"
#include "shell/frame_commands.h"
#include "shell/mainframe.h"
#include "shell/settings.h"
#include "shell/tarvelapp.h"

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  // The print commands need no display: without one they run on Qt's off-screen platform and
  // nobody is asked anything (messages go to standard error).
  const CShellCommandLine command = ParseShellCommandLine(args);
  // --help and --version need neither a display nor the settings.
  if (command.IsInformation()) return PrintInformation(command, std::filesystem::path(argv[0]).filename().c_str());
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
  // "Disable OpenGL hardware acceleration": Mesa draws in software from this start on.
  {
    std::string settings = SettingsDir();
    if (!settings.empty() && settings.back() != '/') settings += '/';
    const std::string exe = std::filesystem::path(argv[0]).stem().string();
    const QString profile =
        QString::fromStdString(settings + (exe.empty() ? std::string("Tarvel") : exe) + "Profile.ini");
    if (SoftwareOpenGLWanted(profile)) setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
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

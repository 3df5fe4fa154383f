// The desktop program Tarvel.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "shell/mainframe.h"
#include "shell/tarvelapp.h"

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
    std::fprintf(stderr,
                 "Tarvel needs a display. Start it on a desktop session, or without one under a virtual "
                 "display:\n  xvfb-run -a %s [files]\n",
                 argv[0]);
    return 2;
  }
  QApplication qapp(argc, argv);
  QApplication::setApplicationName("Tarvel");
  QApplication::setQuitOnLastWindowClosed(true);
  int code = 1;
  {
    CTarvelApp app(QApplication::applicationFilePath());
    QStringList args = QApplication::arguments().mid(1);
    if (!app.InitInstance(args)) return 1;
    code = QApplication::exec();
    app.CloseApp();
  }
  return code;
}

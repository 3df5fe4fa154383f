// The shell's tests run with one QApplication. With no display (and no platform chosen) they
// use the offscreen platform; under xvfb-run they use its display.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

// Under the leak checker: what the system's libraries keep until the process ends (the desktop
// bus, the OpenGL driver) is not the program's. The driver is kept loaded to the end so that its
// allocations can be named.
// The leak checker looks the function up by name: it keeps the default visibility.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libQt6DBus.so\n"
         "leak:swrast_dri.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libLLVM\n"
         "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  for (const char* lib : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
    dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  }
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

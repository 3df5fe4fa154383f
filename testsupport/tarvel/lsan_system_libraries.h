#pragma once
// Leak checks of test programs that start Qt's font database or Mesa: the one-time caches of
// these system libraries are still held at exit and reported as leaks; they are not ours. Include
// in exactly one source of a test program. The leak checker looks the function up by name: it
// keeps the default visibility under -fvisibility=hidden.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions();
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:libgallium\n"
         "leak:libGLX_mesa.so\n"
         "leak:libglapi.so\n";
}

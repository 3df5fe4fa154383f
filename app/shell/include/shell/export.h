#pragma once
// What the shell's settings library (TarvelShellSettings: settings.h, statics.h) exports. The
// shell itself is an object library inside the program and its tests and exports nothing.
#define SHELL_API __attribute__((visibility("default")))

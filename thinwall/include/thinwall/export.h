#pragma once
// Visibility of the thin-walled library's exported classes and data.
#if defined(__GNUC__)
#define THINWALL_API __attribute__((visibility("default")))
#else
#define THINWALL_API
#endif

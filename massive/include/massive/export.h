#pragma once
// Visibility of the massive library's exported classes and data.
#if defined(__GNUC__)
#define MASSIVE_API __attribute__((visibility("default")))
#else
#define MASSIVE_API
#endif

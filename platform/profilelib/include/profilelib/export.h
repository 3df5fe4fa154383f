#pragma once
// Visibility of the section-model layer's classes and data: the library is shared, so that
// its process-wide statics (default forces, log switches, stop flags) exist once.
#if defined(__GNUC__)
#define PROFILELIB_API __attribute__((visibility("default")))
#else
#define PROFILELIB_API
#endif

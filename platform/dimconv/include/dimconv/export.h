#pragma once
// Visibility of the unit layer's functions and data: the library is shared, so that the unit
// system and the unit table exist once in the process.
#if defined(__GNUC__)
#define DIMCONV_API __attribute__((visibility("default")))
#else
#define DIMCONV_API
#endif

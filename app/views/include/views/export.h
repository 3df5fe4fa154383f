#pragma once
// Marks what the library's users call: the program's shell, the tests and the benchmarks. A
// class or function only the library itself uses stays hidden.
#if defined(__GNUC__)
#define TVLVIEWS_API __attribute__((visibility("default")))
#else
#define TVLVIEWS_API
#endif

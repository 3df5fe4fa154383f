#pragma once
// Symbol visibility of the solver library. The library is built with hidden visibility;
// the two C entries are exported, and so are the internal kernels that the tests and
// benchmarks call directly.
#define TARVEL_SOLV_API __attribute__((visibility("default")))
#define TARVEL_SOLV_INTERNAL __attribute__((visibility("default")))

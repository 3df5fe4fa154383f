#pragma once
// Symbol visibility of the solver library. The library is built with hidden visibility and a
// version script; only the two C entries are exported.
#define TARVEL_SOLV_API __attribute__((visibility("default")))

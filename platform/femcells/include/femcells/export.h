#pragma once
// Visibility of the finite-element layer's exported classes and data.
#if defined(__GNUC__)
#define FEMCELLS_API __attribute__((visibility("default")))
#else
#define FEMCELLS_API
#endif

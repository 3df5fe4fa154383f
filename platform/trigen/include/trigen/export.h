#pragma once
// Visibility of the mesh generator's classes and data: the library is shared, so that its
// process-wide statics (the stop flag, the node limit, the work storage) exist once.
#if defined(__GNUC__)
#define TRIGEN_API __attribute__((visibility("default")))
#else
#define TRIGEN_API
#endif

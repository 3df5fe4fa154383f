#pragma once
// Visibility of the geometry-graph layer's classes and data: the library is shared, so that
// its process-wide statics (identifier counters, the published node list) exist once.
#if defined(__GNUC__)
#define NETGEOM_API __attribute__((visibility("default")))
#else
#define NETGEOM_API
#endif

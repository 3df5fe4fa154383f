#pragma once
#if defined(__GNUC__)
#define TVLVIEWS_API __attribute__((visibility("default")))
#else
#define TVLVIEWS_API
#endif

/*
 * Exports marked symbols even when GCC-style builds hide symbols by default.
 */
#pragma once
#if defined(__GNUC__)
#define VIEWPRINT_API __attribute__((visibility("default")))
#else
#define VIEWPRINT_API
#endif

/*
 * Marks declarations for export from a shared library; expands to nothing without __GNUC__.
 */
#pragma once
#if defined(__GNUC__)
/* Overrides -fvisibility=hidden, which would otherwise hide the marked symbols. */
#define TVLDOC_API __attribute__((visibility("default")))
#else
#define TVLDOC_API
#endif

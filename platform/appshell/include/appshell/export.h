/*
 * Exports marked symbols under GNU-compatible compilers; elsewhere the macro expands to nothing.
 */
#pragma once
#if defined(__GNUC__)
#define APPSHELL_API __attribute__((visibility("default")))
#else
#define APPSHELL_API
#endif

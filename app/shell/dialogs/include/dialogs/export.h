#pragma once
// Marks what the dialog libraries' users call: the program's shell and the tests. A window or
// helper that only the dialogs themselves open stays hidden.
#if defined(__GNUC__)
#define TVLDLG_API __attribute__((visibility("default")))
#else
#define TVLDLG_API
#endif

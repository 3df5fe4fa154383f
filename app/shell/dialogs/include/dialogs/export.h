#pragma once
// Marks what the shared library of the dialogs' logic (TarvelDialogLogic: the headers beside this
// one) exports to its users: the dialog widgets, the program's shell and the tests. A helper that
// only the logic itself uses stays hidden. The dialog widgets (dialogs/qt) are an object library
// linked into each program that uses them and carry no mark.
#if defined(__GNUC__)
#define TVLDLG_API __attribute__((visibility("default")))
#else
#define TVLDLG_API
#endif

#pragma once
// The commands of the main frame and the child frames that open the shell's dialogs: units
// and formats, parameter export settings, log-file settings and view options (main frame);
// materials, section forces, mesh control, symmetry and the advanced options (child frames).
#include "shell/export.h"

class CMainFrame;
class CChildFrame;

SHELL_API void AddDialogCommands(CMainFrame& frame);
SHELL_API void AddDialogCommands(CChildFrame& frame);

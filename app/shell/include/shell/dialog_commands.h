#pragma once
// The commands of the main frame and the child frames that open the shell's dialogs: units
// and formats, parameter export settings, log-file settings and view options (main frame);
// materials, section forces, mesh control, symmetry and the advanced options (child frames).
#include "shell/export.h"

class CMainFrame;
class CChildFrame;

SHELL_API void AddDialogCommands(CMainFrame& frame);
SHELL_API void AddDialogCommands(CChildFrame& frame);
// The materials dialog of the frame's document, opened on the material at position (the first
// when out of range); a write-back marks the document modified and refreshes the panes.
SHELL_API void EditMaterial(CChildFrame& frame, int position);

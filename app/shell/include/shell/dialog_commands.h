#pragma once
// The commands of the main frame and the child frames that open the shell's dialogs:
// parameter export settings and log-file settings (main frame); materials, section forces and
// mesh control (child frames). The command table calls them.
#include "shell/export.h"

class CMainFrame;
class CChildFrame;

// The manager window's editors that open dialogs (a double-click on a material).
SHELL_API void ConnectManagerEditors(CMainFrame& frame);
SHELL_API void OnParamExportSettings(CMainFrame& frame);
SHELL_API void OnLogfileSettings(CMainFrame& frame);
// The materials dialog of the frame's document, opened on the material at position (the first
// when out of range); a write-back marks the document modified and refreshes the panes.
SHELL_API void EditMaterial(CChildFrame& frame, int position);
SHELL_API void OnSectionForces(CChildFrame& frame);
SHELL_API void OnMeshControl(CChildFrame& frame);

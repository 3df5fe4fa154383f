#pragma once
// The commands of the main frame and the child frames that open the shell's dialogs:
// parameter export settings and log-file settings (main frame); materials, section forces and
// mesh control (child frames). The command table calls them.

class CMainFrame;
class CChildFrame;

// The manager window's editors that open dialogs (a double-click on a material).
void ConnectManagerEditors(CMainFrame& frame);
void OnParamExportSettings(CMainFrame& frame);
void OnLogfileSettings(CMainFrame& frame);
// The materials dialog of the frame's document, opened on the material at position (the first
// when out of range); a write-back marks the document modified and refreshes the panes.
void EditMaterial(CChildFrame& frame, int position);
void OnSectionForces(CChildFrame& frame);
void OnMeshControl(CChildFrame& frame);

#pragma once
// The program-wide commands of the main frame and the child frames' own commands beside the
// dialogs: units and formats with the relabelled combos, view options, print setup, toolbars,
// window font, help topics, the OpenGL software-rendering switch; the child frame's Edit of the
// manager window's selected object. Each handler is a function of its own, called by the
// command table.
#include <QString>

class CMainFrame;
class CChildFrame;
class QPrinter;
struct CPrintTarget;

// The combo buttons and the manager window's context menu, connected to their commands.
void ConnectFrameControls(CMainFrame& frame);

// "&Units && Formats": the units dialog; on OK the grid and width combos show their values in
// the new length unit (selection kept), the active frame's view and panes are refreshed and the
// frame says unitsChanged(). Cancel changes nothing.
void OnUnitsFormats(CMainFrame& frame);
// Relabels the grid-spacing and width combos in the current length unit, keeping each
// combo's selected entry.
void RelabelLengthCombos(CMainFrame& frame);
// "&View Options": the sheet with the screen, light and colour-scale pages.
void OnViewOptions(CMainFrame& frame);
// "P&rint Setup...": the page-setup dialog on the program's printer; OK keeps the layout (also
// in the profile) for the report's print jobs.
void OnPrintSetup(CMainFrame& frame);
// The printer the program keeps (its page layout is the one Print Setup chose).
QPrinter& ProgramPrinter();
// The kept page layout into a print job.
void ApplyPageSetup(CPrintTarget& target);
// The page layout of the profile into the kept printer (start-up) and back (Print Setup).
void LoadPageSetup(const QString& profilePath);
void SavePageSetup(const QString& profilePath);
// "&Toolbars": a check box per toolbar; OK shows the checked and hides the others.
void OnToolbars(CMainFrame& frame);
// "&Window font": the font dialog; OK applies the font to the program's widgets and keeps it
// in the profile for the next start.
void OnWindowFont(CMainFrame& frame);
// The font kept in the profile, applied at start-up (nothing when none is kept).
void ApplyStoredFont(const QString& profilePath);
// "&Help Topics": the user manual of the program folder with the desktop's viewer.
void OnHelpTopics(CMainFrame& frame);
// "&Disable OpenGL hardware acceleration": toggles the switch of the profile; it takes effect
// at the next start (main() asks SoftwareOpenGLWanted before the application object exists).
void OnToggleSoftwareOpenGL(CMainFrame& frame);
bool SoftwareOpenGLWanted(const QString& profilePath);
// The profile keys of the switches above.
extern const char* const kSoftwareGLKey;
extern const char* const kWindowFontKey;
extern const char* const kPageSetupKey;

// Edit (35001, the manager window's context menu): the editor of the selected Objects item;
// a material opens the materials dialog on its position, then the tree is rebuilt.
void OnObjectEdit(CChildFrame& frame);

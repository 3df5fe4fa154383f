#pragma once
// The program's own toolbar icons (SVG line drawings in the shell's resources), by command id.
#include <QIcon>
#include <QString>

class QAction;

#include "mfc/types.h"
#include "shell/export.h"

// The icon of a command; an empty icon for a command without one.
SHELL_API QIcon CommandIcon(UINT nID);
// The resource path of a command's drawing (empty: none).
SHELL_API QString CommandIconPath(UINT nID);

// A command's check state on its action (menus and toolbar buttons share it): 0 unchecked and
// 1 checked as a check mark; 2, indeterminate (a QAction has no third state), as the style's
// partially checked box in place of the icon (over a faded icon where the command has one),
// the action not checkable meanwhile; the next 0 or 1 brings the plain icon back.
SHELL_API void ShowCheckState(QAction* action, int check);
// True while the action shows the indeterminate state.
SHELL_API bool ShowsIndeterminate(const QAction* action);

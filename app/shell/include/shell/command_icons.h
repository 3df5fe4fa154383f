#pragma once
// The program's own toolbar icons (SVG line drawings in the shell's resources), by command id.
#include <QIcon>
#include <QString>

#include "mfc/types.h"

// The icon of a command; an empty icon for a command without one.
QIcon CommandIcon(UINT nID);
// The resource path of a command's drawing (empty: none).
QString CommandIconPath(UINT nID);

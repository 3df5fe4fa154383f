#pragma once
// The right button's popup menu of the modelling views (menu 665): "Massive Popup" for massive
// documents, "Thin-Walled Popup" otherwise. Its entries are commands of the command table,
// run through the main frame's router like the menus' (an entry whose command has no handler
// in the active view is disabled); "Repeat/Quit" shows the text of its rule.
#include <QPoint>
#include <vector>

#include "shell/ids.h"

class CMainFrame;
class QMenu;
class QWidget;

// The entries of the popup (0: separator), with their own texts.
const CMenuPopupDef& PopupMenuDef(bool bMassive);
// The popup with its entries' states from the router (deleted by the caller).
QMenu* BuildPopupMenu(CMainFrame* pMain, bool bMassive, QWidget* parent);
// Shows the popup at the screen point moved 30 pixels to the left and 10 up; returns when it
// closed (its command has run).
void ShowPopupMenu(CMainFrame* pMain, bool bMassive, QWidget* parent, QPoint global);

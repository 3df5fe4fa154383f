#pragma once
// The popup menus: the right button's menu of the modelling views (menu 665: "Massive Popup"
// for massive documents, "Thin-Walled Popup" otherwise) and the context menu of the manager
// window's "Objects" and "Stiffnesses" tabs (menu 334). Their entries are commands of the
// command table, which gives their ids and texts (a command's popup text where the popup names
// it otherwise than the menus); they run through the main frame's router like the menus' (an
// entry whose command has no handler in the active view is disabled), and "Repeat/Quit" shows
// the text of its rule.
#include <QPoint>
#include <QString>
#include <vector>

#include "mfc/types.h"

class IShellMainFrame;
class QMenu;
class QWidget;
struct CCommand;

enum class PopupKind { Massive, ThinWalled, ManagerWindow };

// A popup: its title, its commands in order (0: separator) and whether its texts keep their
// access keys (the thin-walled popup and the manager window's menu show none).
struct CPopupDef {
  const char* title;
  std::vector<UINT> commands;
  bool accessKeys;
};
const CPopupDef& PopupDef(PopupKind kind);
// A command's text in a popup: its popup text, else its menu text without the key; without
// access keys every "&" goes ("&&" stays one "&").
QString PopupText(const CCommand& command, bool accessKeys);
// The popup with its entries' states from the router (deleted by the caller).
QMenu* BuildPopupMenu(IShellMainFrame* pMain, PopupKind kind, QWidget* parent);
// Shows the popup at the screen point and runs the chosen command after it closed; returns
// when that command has run.
void ShowPopupMenu(IShellMainFrame* pMain, PopupKind kind, QWidget* parent, QPoint global);

/*
 * Defines the context menus of the shell as lists of command ids, builds a menu from such a list
 * and runs the command picked from it. The kind of popup selects a fixed definition, and each id
 * in it is looked up in the command table for its text. The main frame's router then supplies the
 * entry's current state. Showing a menu is modal, and the router gets the chosen id once the menu
 * is deleted.
 */
#include "shell/popupmenu.h"

#include <QAction>
#include <QMenu>
#include <initializer_list>

#include "shell/cmdrouter.h"
#include "shell/command_icons.h"
#include "shell/commands.h"
#include "shell/glview.h"
#include "shell/ids.h"
#include "shell/shellframes.h"
#include "shell/ui_service.h"
#include "views/tarvelview.h"

namespace {

// Both popups of menu 665 begin with the last tool, the edits and the pointer, then their tools.
std::vector<UINT> EditsThen(std::initializer_list<UINT> tools) {
  // A 0 in the list stands for a separator, since the menu builder finds no command for it.
  std::vector<UINT> ids = {ID_REPEAT_QUIT,
                           0,
                           ID_EDIT_SELECTED_OBJECT,
                           ID_EDIT_DELETE_SEL,
                           ID_EDIT_CUT_SEL,
                           ID_EDIT_COPY_SEL,
                           ID_EDIT_PASTE_SEL,
                           ID_EDIT_MOVE_SEL,
                           0,
                           ID_VIEW_POINTER,
                           0};
  ids.insert(ids.end(), tools);
  return ids;
}

}  // namespace

// The definitions are built on the first call and live until the program ends, so callers may keep
// the reference. A kind outside the first two cases gets the manager's menu.
const CPopupDef& PopupDef(PopupKind kind) {
  static const CPopupDef massive{"Massive Popup",
                                 EditsThen({ID_TOOL_NEWNODE, ID_TOOL_RECTANGLE, ID_TOOL_QUAD, ID_TOOL_TRIANGLE,
                                            ID_TOOL_POLYGON, ID_TOOL_CIRCLE, 0, ID_UNION, ID_DIVIDE, ID_TOOL_FILLET}),
                                 true};
  static const CPopupDef thin{"Thin-Walled Popup",
                              EditsThen({ID_TOOL_POLYLINE, ID_TOOL_NEWNODE, ID_TOOL_RECTANGLE, ID_TOOL_QUAD,
                                         ID_TOOL_TRIANGLE, ID_TOOL_CIRCLE, 0, ID_TOOL_FILLET, ID_TOOL_TAPER}),
                              false};
  // The second popup of menu 334: the Objects item's editor and the modelling view's Delete.
  static const CPopupDef manager{"Manager Window", {ID_OBJECT_EDIT, 0, ID_EDIT_DELETE_SEL}, false};
  switch (kind) {
    case PopupKind::Massive:
      return massive;
    case PopupKind::ThinWalled:
      return thin;
    case PopupKind::ManagerWindow:
      break;
  }
  return manager;
}

// With accessKeys the ampersands stay for Qt to read as mnemonics. Otherwise one is dropped and
// the character after it kept: "Cu&t" gives "Cut" and "A && B" gives "A & B". A lone ampersand at
// the very end stays.
QString PopupText(const CCommand& command, bool accessKeys) {
  QString text = command.popup ? QString(command.popup) : FromCp1252(CommandMenuText(command));
  if (accessKeys) return text;
  QString plain;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    plain += text[i];
  }
  return plain;
}

QMenu* BuildPopupMenu(IShellMainFrame* pMain, PopupKind kind, QWidget* parent) {
  const CPopupDef& def = PopupDef(kind);
  auto* menu = new QMenu(parent);
  menu->setObjectName(kind == PopupKind::Massive      ? "MassivePopup"
                      : kind == PopupKind::ThinWalled ? "ThinWalledPopup"
                                                      : "ManagerPopup");
  menu->setTitle(def.title);
  CCommandRouter* router = pMain ? pMain->Router() : nullptr;
  for (UINT id : def.commands) {
    // An id missing from the command table also ends up as a separator.
    const CCommand* command = id ? FindCommand(id) : nullptr;
    if (!command) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(PopupText(*command, def.accessKeys));
    // The id travels with the action, which is how the caller learns the command from the chosen
    // entry.
    action->setData(id);
    const CShellCmdUI ui = router ? router->Update(id) : CShellCmdUI(id);
    // Without a router every command is greyed, as is one that the router's update did not handle.
    action->setEnabled(router && ui.m_bHandled && ui.m_bEnabled);
    ShowCheckState(action, ui.m_nCheck);  // the indeterminate state (2) as a partial box
    // "Repeat/Quit" reads as its rule says ("Repeat Polyline", "Break Geometry", ...).
    if (ui.m_bTextSet && id == ID_REPEAT_QUIT) action->setText(FromCp1252(ui.m_strText));
  }
  return menu;
}

void ShowPopupMenu(IShellMainFrame* pMain, PopupKind kind, QWidget* parent, QPoint global) {
  QMenu* menu = BuildPopupMenu(pMain, kind, parent);
  QAction* chosen = menu->exec(global);
  // Read the id before the delete, because the action belongs to the menu. Closing the menu
  // without a choice gives 0, which runs nothing.
  const UINT id = chosen ? chosen->data().toUInt() : 0;
  delete menu;
  // The command runs after the menu has gone, as a menu command does.
  if (id && pMain && pMain->Router()) pMain->Router()->Run(id);
}

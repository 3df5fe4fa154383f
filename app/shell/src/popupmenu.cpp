#include "shell/popupmenu.h"

#include <QAction>
#include <QMenu>

#include "shell/cmdrouter.h"
#include "shell/command_icons.h"
#include "shell/glview.h"
#include "shell/mainframe.h"
#include "shell/ui_service.h"
#include "views/tarvelview.h"

namespace {
// "Edit" of the selected object (the edit dialogs' command).
constexpr UINT kPopupEditCommand = 33098;
}  // namespace

const CMenuPopupDef& PopupMenuDef(bool bMassive) {
  static const CMenuPopupDef massive{"Massive Popup",
                                     {{ID_REPEAT_QUIT, "Repeat/Quit"},
                                      {0},
                                      {kPopupEditCommand, "&Edit"},
                                      {ID_EDIT_DELETE_SEL, "&Delete"},
                                      {ID_EDIT_CUT_SEL, "Cu&t"},
                                      {ID_EDIT_COPY_SEL, "&Copy"},
                                      {ID_EDIT_PASTE_SEL, "&Paste"},
                                      {ID_EDIT_MOVE_SEL, "&Move"},
                                      {0},
                                      {ID_VIEW_POINTER, "P&ointer"},
                                      {0},
                                      {ID_TOOL_NEWNODE, "&New node"},
                                      {ID_TOOL_RECTANGLE, "&Rectangle"},
                                      {ID_TOOL_QUAD, "&Quadrilateral"},
                                      {ID_TOOL_TRIANGLE, "Tri&angle"},
                                      {ID_TOOL_POLYGON, "Po&lygon"},
                                      {ID_TOOL_CIRCLE, "C&ircle"},
                                      {0},
                                      {ID_UNION, "&Union"},
                                      {ID_DIVIDE, "Di&vide"},
                                      {ID_TOOL_FILLET, "&Fillet"}}};
  static const CMenuPopupDef thin{"Thin-Walled Popup",
                                  {{ID_REPEAT_QUIT, "Repeat/Quit"},
                                   {0},
                                   {kPopupEditCommand, "Edit"},
                                   {ID_EDIT_DELETE_SEL, "Delete"},
                                   {ID_EDIT_CUT_SEL, "Cut"},
                                   {ID_EDIT_COPY_SEL, "Copy"},
                                   {ID_EDIT_PASTE_SEL, "Paste"},
                                   {ID_EDIT_MOVE_SEL, "Move"},
                                   {0},
                                   {ID_VIEW_POINTER, "Pointer"},
                                   {0},
                                   {ID_TOOL_POLYLINE, "Polyline"},
                                   {ID_TOOL_NEWNODE, "New node"},
                                   {ID_TOOL_RECTANGLE, "Rectangle"},
                                   {ID_TOOL_QUAD, "Quadrilateral"},
                                   {ID_TOOL_TRIANGLE, "Triangle"},
                                   {ID_TOOL_CIRCLE, "Circle"},
                                   {0},
                                   {ID_TOOL_FILLET, "Fillet"},
                                   {ID_TOOL_TAPER, "Taper"}}};
  return bMassive ? massive : thin;
}

QMenu* BuildPopupMenu(CMainFrame* pMain, bool bMassive, QWidget* parent) {
  const CMenuPopupDef& def = PopupMenuDef(bMassive);
  auto* menu = new QMenu(parent);
  menu->setObjectName(bMassive ? "MassivePopup" : "ThinWalledPopup");
  menu->setTitle(def.title);
  CCommandRouter* router = pMain ? pMain->Router() : nullptr;
  for (const CMenuItemDef& item : def.items) {
    if (item.nID == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(item.text);
    action->setData(item.nID);
    const CShellCmdUI ui = router ? router->Update(item.nID) : CShellCmdUI(item.nID);
    action->setEnabled(router && ui.m_bHandled && ui.m_bEnabled);
    ShowCheckState(action, ui.m_nCheck);  // the indeterminate state (2) as a partial box
    // "Repeat/Quit" reads as its rule says ("Repeat Polyline", "Break Geometry", ...).
    if (ui.m_bTextSet && item.nID == ID_REPEAT_QUIT) action->setText(FromCp1252(ui.m_strText));
  }
  return menu;
}

void ShowPopupMenu(CMainFrame* pMain, bool bMassive, QWidget* parent, QPoint global) {
  QMenu* menu = BuildPopupMenu(pMain, bMassive, parent);
  QAction* chosen = menu->exec(global - QPoint(30, 10));
  const UINT id = chosen ? chosen->data().toUInt() : 0;
  delete menu;
  // The command runs after the menu has gone, as a menu command does.
  if (id && pMain && pMain->Router()) pMain->Router()->Run(id);
}

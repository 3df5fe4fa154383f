#pragma once
// The program's command table: every command in one entry with its id, menu text (the key
// after a tab), status prompt and tool tip, icon, the object that handles it, its handler and
// its enable and check rule. The menus, the toolbars and the keyboard shortcuts are built from
// it, and the router runs and updates commands through it.
//
// A command is routed to the active view, its document, the child frame, the main frame and
// the application, in this order: the first entry of the id whose target exists and accepts
// the command handles it. An id without an accepting entry is disabled.
//
// This header includes nothing of the shell, so that the router, the main frame and the menus
// include it freely: the entries, which call into every part of the shell, are
// src/command_table.cpp; the lookups src/command_lookup.cpp.
#include <vector>

#include "mfc/mfc.h"

class CChildFrame;
class CMainFrame;
class CMModelView;
class CMTvlDoc;
class CShellCmdUI;
class CTarvelApp;
class CTarvelDoc;
class CTarvelView;
class CThModelView;
class CThTvlDoc;
class IShellView;

// Who handles a command, in routing order.
enum class CmdTarget : unsigned char { View, Document, Frame, Main, App };

// The active objects a command acts on, found afresh for every command (no allocation).
struct CCommandContext {
  CTarvelApp* app = nullptr;
  CMainFrame* main = nullptr;
  CChildFrame* frame = nullptr;
  CTarvelDoc* doc = nullptr;
  IShellView* view = nullptr;

  // The active view's modelling logic, or null (a result view, no view).
  CTarvelView* ModelView() const;
  CThModelView* ThinView() const;
  CMModelView* MassiveView() const;
  CThTvlDoc* ThinDoc() const;
  CMTvlDoc* MassiveDoc() const;
};

struct CCommand {
  UINT nID;
  // Menu text, "\t" before the key ("&Copy\tCtrl+C"); null for combo buttons.
  const char* text;
  // Status prompt "\n" tool tip, as a string resource ("Place a circular object on
  // screen\nCircle (Shift+C)"); null: the menu text serves.
  const char* prompt;
  // The icon's name in the program's resources (":/icons/NAME.svg"); null: none.
  const char* icon;
  CmdTarget target;
  // The target exists and knows the command (null: the target's presence is enough).
  bool (*accepts)(const CCommandContext&);
  // The handler; null: the command exists but has no handler yet (disabled).
  void (*run)(CCommandContext&);
  // The enable and check rule; null: enabled, not checked.
  void (*update)(const CCommandContext&, CShellCmdUI&);
  // The text in the popup menus where they name the command otherwise than the menus
  // ("Tri&angle"); null: the menu text without the key.
  const char* popup = nullptr;
};

// Every command of the program.
const std::vector<CCommand>& CommandTable();
// The first entry of an id (its texts and icon), or null.
const CCommand* FindCommand(UINT nID);
// The entry that handles nID in ctx, or null.
const CCommand* ResolveCommand(UINT nID, const CCommandContext& ctx);
// The parts of an entry's texts.
CString CommandMenuText(const CCommand& c);    // without the key
CString CommandKey(const CCommand& c);         // the key after the tab, or empty
CString CommandToolTip(const CCommand& c);     // after the prompt's "\n"
CString CommandStatusText(const CCommand& c);  // before the prompt's "\n"

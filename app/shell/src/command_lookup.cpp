// The lookups of the command table (shell/commands.h): an id's entry, the entry that handles it
// among the active objects, and the parts of an entry's texts. The entries are command_table.cpp.
#include "shell/commands.h"

#include <cstring>

#include "doc/mtvldoc.h"
#include "doc/thtvldoc.h"
#include "shell/shellview.h"
#include "views/mmodelview.h"
#include "views/thmodelview.h"

// Null when there is no view or it has no model logic. The casts below turn null into null, so
// callers need only test the final result.
CTarvelView* CCommandContext::ModelView() const { return view ? view->ModelLogic() : nullptr; }
CThModelView* CCommandContext::ThinView() const { return dynamic_cast<CThModelView*>(ModelView()); }
CMModelView* CCommandContext::MassiveView() const { return dynamic_cast<CMModelView*>(ModelView()); }
CThTvlDoc* CCommandContext::ThinDoc() const { return dynamic_cast<CThTvlDoc*>(doc); }
CMTvlDoc* CCommandContext::MassiveDoc() const { return dynamic_cast<CMTvlDoc*>(doc); }

namespace {

using Ctx = CCommandContext;

// The routing order of the targets.
constexpr CmdTarget kOrder[] = {CmdTarget::View, CmdTarget::Document, CmdTarget::Frame, CmdTarget::Main,
                                CmdTarget::App};

bool TargetPresent(CmdTarget t, const Ctx& c) {
  switch (t) {
    case CmdTarget::View:
      return c.view != nullptr;
    case CmdTarget::Document:
      return c.doc != nullptr;
    case CmdTarget::Frame:
      return c.frame != nullptr;
    case CmdTarget::Main:
      return c.main != nullptr;
    case CmdTarget::App:
      return c.app != nullptr;
  }
  return false;
}

// Without the separator the whole string comes back, whereas After gives an empty one; null gives
// empty in both.
CString Before(const char* s, char sep) {
  if (!s) return CString();
  const char* p = std::strchr(s, sep);
  return p ? CString(std::string(s, p - s)) : CString(s);
}
CString After(const char* s, char sep) {
  if (!s) return CString();
  const char* p = std::strchr(s, sep);
  return p ? CString(p + 1) : CString();
}

}  // namespace

// Takes the first entry with this id, whatever its target and whether or not it accepts. Use
// ResolveCommand to find the entry that would handle the command now.
const CCommand* FindCommand(UINT nID) {
  for (const CCommand& c : CommandTable())
    if (c.nID == nID) return &c;
  return nullptr;
}

// The outer loop runs over the targets, so routing order beats table order: with a view and a
// document present, an accepting View entry wins even if the Document entry stands earlier in the
// table. An entry that declines lets the search go on, and one without accepts always takes the
// command.
const CCommand* ResolveCommand(UINT nID, const CCommandContext& ctx) {
  for (CmdTarget level : kOrder) {
    if (!TargetPresent(level, ctx)) continue;
    for (const CCommand& c : CommandTable()) {
      if (c.nID != nID || c.target != level) continue;
      if (!c.accepts || c.accepts(ctx)) return &c;
    }
  }
  return nullptr;
}

// A text of "Open\tCtrl+O" splits into the menu text "Open" and the key "Ctrl+O".
CString CommandMenuText(const CCommand& c) { return Before(c.text, '\t'); }
CString CommandKey(const CCommand& c) { return After(c.text, '\t'); }
CString CommandToolTip(const CCommand& c) {
  CString tip = After(c.prompt, '\n');
  // A prompt with no line break, or nothing after it, has no tip of its own, so the menu text
  // without its key is shown.
  if (tip.IsEmpty()) tip = Before(c.text, '\t');
  return tip;
}
CString CommandStatusText(const CCommand& c) { return Before(c.prompt, '\n'); }

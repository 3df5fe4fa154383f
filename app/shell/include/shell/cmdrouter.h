#pragma once
// The command router: runs and updates commands through the command table. A command goes to
// the active view, its document, the child frame, the main frame and the application, in this
// order (shell/commands.h); an update fills a CShellCmdUI (enabled, check 0/1/2, text). A
// command that no target accepts, or whose entry has no handler yet, is disabled.
#include <functional>
#include <vector>

#include "mfc/mfc.h"
#include "shell/commands.h"

// A command-update record that also takes a new menu text.
class CShellCmdUI : public CCmdUI {
 public:
  explicit CShellCmdUI(UINT nID = 0) : CCmdUI(nID) {}
  void SetText(const CString& text) {
    m_strText = text;
    m_bTextSet = true;
  }
  CString m_strText;
  bool m_bTextSet = false;
  bool m_bHandled = false;  // some target accepts the command
};

class CCommandRouter {
 public:
  // The active objects, asked afresh for every command and update.
  using Resolver = std::function<CCommandContext()>;
  explicit CCommandRouter(Resolver resolve) : m_resolve(std::move(resolve)) {}
  // Runs the command: true when a target handled it. A disabled command is not run.
  bool Run(UINT nID);
  // The command's state.
  CShellCmdUI Update(UINT nID) const;
  // The state of a command among the given objects.
  static CShellCmdUI UpdateIn(UINT nID, const CCommandContext& ctx);
  // Every command that was run, in order (for tests and the log of a session).
  std::vector<UINT> m_history;

 private:
  static CShellCmdUI UpdateIn(const CCommand* entry, UINT nID, const CCommandContext& ctx);
  Resolver m_resolve;
};

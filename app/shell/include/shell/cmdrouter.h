#pragma once
// The command router: a command goes to the active view, its document, the child frame, the
// main frame and the application, in this order; the first target that knows the command
// handles it. Update requests travel the same way and fill a CShellCmdUI (enabled, check 0/1/2,
// text). A command that no target knows is disabled.
#include <functional>
#include <string>
#include <vector>

#include "mfc/mfc.h"
#include "shell/export.h"

// A command-update record that also takes a new menu text.
class SHELL_API CShellCmdUI : public CCmdUI {
 public:
  explicit CShellCmdUI(UINT nID = 0) : CCmdUI(nID) {}
  void SetText(const CString& text) {
    m_strText = text;
    m_bTextSet = true;
  }
  CString m_strText;
  bool m_bTextSet = false;
  bool m_bHandled = false;  // some target knows the command
};

// Whatever takes part in the routing: with pCmdUI null runs nID, else fills pCmdUI; TRUE when
// the target knows the command.
class SHELL_API ICommandTarget {
 public:
  virtual ~ICommandTarget() = default;
  virtual BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI) = 0;
};

class SHELL_API CCommandRouter {
 public:
  // The targets in routing order, asked afresh for every command (entries may answer null).
  using Chain = std::function<std::vector<ICommandTarget*>()>;
  explicit CCommandRouter(Chain chain) : m_chain(std::move(chain)) {}
  // Runs the command: true when a target handled it. A disabled command is not run.
  bool Run(UINT nID);
  // The command's state.
  CShellCmdUI Update(UINT nID);
  // Every command that was run, in order (for tests and the log of a session).
  std::vector<UINT> m_history;

 private:
  Chain m_chain;
};

// A document as a routing target.
class SHELL_API CDocumentTarget : public ICommandTarget {
 public:
  explicit CDocumentTarget(CDocument* pDoc) : m_pDoc(pDoc) {}
  BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override { return m_pDoc ? m_pDoc->OnCmdMsg(nID, pCmdUI) : FALSE; }

 private:
  CDocument* m_pDoc;
};

// A target from a table: id, the handler and an optional update handler.
struct SHELL_API CCommandEntry {
  UINT nID;
  std::function<void()> run;
  std::function<void(CShellCmdUI&)> update;
};

class SHELL_API CCommandTable : public ICommandTarget {
 public:
  void Add(UINT nID, std::function<void()> run, std::function<void(CShellCmdUI&)> update = nullptr) {
    m_entries.push_back({nID, std::move(run), std::move(update)});
  }
  BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override;

 private:
  std::vector<CCommandEntry> m_entries;
};

/*
 * Finds the table entry for a command id among the active objects, works out its state and runs
 * it. Update and Run each resolve the context once, so lookup, state and action see the same
 * objects.
 */
#include "shell/cmdrouter.h"

#include "shell/shellview.h"

CShellCmdUI CCommandRouter::UpdateIn(const CCommand* entry, UINT nID, const CCommandContext& ctx) {
  CShellCmdUI ui(nID);
  // An id without a runnable entry stays unhandled and disabled, which makes Run return false.
  if (!entry || !entry->run) {
    ui.m_bEnabled = FALSE;
    return ui;
  }
  ui.m_bHandled = true;
  if (entry->update) entry->update(ctx, ui);
  return ui;
}

CShellCmdUI CCommandRouter::UpdateIn(UINT nID, const CCommandContext& ctx) {
  return UpdateIn(ResolveCommand(nID, ctx), nID, ctx);
}

CShellCmdUI CCommandRouter::Update(UINT nID) const {
  const CCommandContext ctx = m_resolve();
  return UpdateIn(ResolveCommand(nID, ctx), nID, ctx);
}

bool CCommandRouter::Run(UINT nID) {
  CCommandContext ctx = m_resolve();
  const CCommand* entry = ResolveCommand(nID, ctx);
  const CShellCmdUI state = UpdateIn(entry, nID, ctx);
  if (!state.m_bHandled || !state.m_bEnabled) return false;
  // Only commands that passed the check enter the history, and they do so before they run.
  m_history.push_back(nID);
  entry->run(ctx);
  // A view command changes what the view shows.
  if (entry->target == CmdTarget::View && ctx.view) ctx.view->Widget()->update();
  return true;
}

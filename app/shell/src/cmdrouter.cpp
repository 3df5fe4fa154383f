#include "shell/cmdrouter.h"

bool CCommandRouter::Run(UINT nID) {
  CShellCmdUI state = Update(nID);
  if (!state.m_bHandled || !state.m_bEnabled) return false;
  for (ICommandTarget* target : m_chain()) {
    if (target && target->OnCmdMsg(nID, nullptr)) {
      m_history.push_back(nID);
      return true;
    }
  }
  return false;
}

CShellCmdUI CCommandRouter::Update(UINT nID) {
  CShellCmdUI ui(nID);
  for (ICommandTarget* target : m_chain()) {
    if (target && target->OnCmdMsg(nID, &ui)) {
      ui.m_bHandled = true;
      return ui;
    }
  }
  ui.m_bEnabled = FALSE;
  return ui;
}

BOOL CCommandTable::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
  for (CCommandEntry& e : m_entries) {
    if (e.nID != nID) continue;
    if (pCmdUI) {
      if (e.update) {
        if (auto* shellUi = dynamic_cast<CShellCmdUI*>(pCmdUI)) {
          e.update(*shellUi);
        } else {
          CShellCmdUI tmp(nID);
          e.update(tmp);
          pCmdUI->Enable(tmp.m_bEnabled);
          pCmdUI->SetCheck(tmp.m_nCheck);
        }
      }
    } else if (e.run) {
      e.run();
    }
    return TRUE;
  }
  return FALSE;
}

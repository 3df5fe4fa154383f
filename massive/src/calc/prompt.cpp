// The prompt of the massive meshing and calculation (massive/calc/prompt.h).
#include "massive/calc/prompt.h"

#include "mesh_alerts.h"

namespace tvlmass {

namespace {

CMassPrompt* g_pPrompt = nullptr;  // not owned

CStringArray& Alerts() {
  static CStringArray alerts;
  return alerts;
}

}  // namespace

CMassPrompt* SetPrompt(CMassPrompt* prompt) {
  CMassPrompt* before = g_pPrompt;
  g_pPrompt = prompt;
  return before;
}

CMassPrompt* GetPrompt() { return g_pPrompt; }

bool AskYesNo(const CString& text) { return g_pPrompt ? g_pPrompt->AskYesNo(text) : true; }

void ShowAlert(const CString& text) {
  if (g_pPrompt) g_pPrompt->Notify(text);
}

const CStringArray& LastMeshAlerts() { return Alerts(); }

void ClearMeshAlerts() { Alerts().RemoveAll(); }

void NoteMeshAlert(const CString& text) { Alerts().Add(text); }

}  // namespace tvlmass

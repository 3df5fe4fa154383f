// Message boxes, the wait cursor and the beep through the installed user interface.
#include "mfc/ui.h"

namespace {
CUserInterface* g_pUserInterface = nullptr;
}  // namespace

int AfxDefaultMessageBoxAnswer(UINT nType) {
  // The buttons of each set in their order on the box.
  static const int kButtons[][3] = {
      {IDOK, IDOK, IDOK},            {IDOK, IDCANCEL, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
      {IDYES, IDNO, IDCANCEL},       {IDYES, IDNO, IDNO},        {IDRETRY, IDCANCEL, IDCANCEL}};
  UINT set = nType & MB_TYPEMASK;
  if (set > 5) set = 0;
  UINT def = (nType & MB_DEFMASK) >> 8;
  if (def > 2) def = 0;
  return kButtons[set][def];
}

CUserInterface* AfxSetUserInterface(CUserInterface* pUI) {
  CUserInterface* old = g_pUserInterface;
  g_pUserInterface = pUI;
  return old;
}

CUserInterface* AfxGetUserInterface() { return g_pUserInterface; }

int AfxMessageBox(const CString& text, UINT nType) {
  return g_pUserInterface ? g_pUserInterface->MessageBox(text, nType) : AfxDefaultMessageBoxAnswer(nType);
}

void AfxBeginWaitCursor() {
  if (g_pUserInterface) g_pUserInterface->BeginWaitCursor();
}

void AfxEndWaitCursor() {
  if (g_pUserInterface) g_pUserInterface->EndWaitCursor();
}

void AfxBeep(DWORD dwFreq, DWORD dwDuration) {
  if (g_pUserInterface) g_pUserInterface->Beep(dwFreq, dwDuration);
}

// The document layer's process-wide state and the shell host.
#include "doc/statics.h"

#include "doc/host.h"
#include "doc/mtvldoc.h"
#include "doc/tarveldoc.h"

IMPLEMENT_DYNAMIC(CTvlChildFrame, CFrameWnd)

int CTarvelDoc::m_iCalcRunning = 0;
float CTarvelDoc::m_fResultBackground[4] = {1.0f, 1.0f, 1.0f, 1.0f};
CMTvlDoc* CMTvlDoc::s_pOptionsDoc = nullptr;

namespace {

CTvlDocHost* g_pHost = nullptr;

// The host of a process without a shell.
class CNoShellHost : public CTvlDocHost {
 public:
  CString GetSettingsDir() override { return "./"; }
  CTvlLogSettings GetLogSettings() override { return CTvlLogSettings(); }
  CTvlManagerWnd* GetManagerWnd() override { return nullptr; }
  void UpdateMaterialCombo(CObList*, CMaterial*) override {}
  int RunCommentDialog(CString&, int&) override { return TvlUnansweredDialog("Comments"); }
};

}  // namespace

int TvlUnansweredDialog(const char* name) {
  return AfxUnanswered(CString("The dialog \"") + name + "\" has no one to answer it.", MB_OKCANCEL | MB_DEFBUTTON2);
}

// Returns the previous host so that the caller can put it back later.
CTvlDocHost* TvlSetDocHost(CTvlDocHost* pHost) {
  CTvlDocHost* old = g_pHost;
  g_pHost = pHost;
  return old;
}

// Does not return null, so callers may use the result without a test. The manager window obtained
// from it can still be null.
CTvlDocHost* TvlGetDocHost() {
  static CNoShellHost noShell;
  return g_pHost ? g_pHost : &noShell;
}

// Copies the statics that TvlDocRestoreStatics writes back. A new static must be added to both
// functions and to the struct.
TvlDocStatics TvlDocSaveStatics() {
  TvlDocStatics s;
  s.calcRunning = CTarvelDoc::m_iCalcRunning;
  for (int i = 0; i < 4; ++i) s.resultBackground[i] = CTarvelDoc::m_fResultBackground[i];
  s.host = g_pHost;
  s.optionsDoc = CMTvlDoc::s_pOptionsDoc;
  return s;
}

void TvlDocRestoreStatics(const TvlDocStatics& saved) {
  CTarvelDoc::m_iCalcRunning = saved.calcRunning;
  for (int i = 0; i < 4; ++i) CTarvelDoc::m_fResultBackground[i] = saved.resultBackground[i];
  g_pHost = saved.host;
  CMTvlDoc::s_pOptionsDoc = saved.optionsDoc;
}

// The default values of the struct serve as the initial state.
void TvlDocResetStatics() { TvlDocRestoreStatics(TvlDocStatics()); }

// Message boxes, the wait cursor and the beep through the installed user interface.
#include "mfc/ui.h"

#include <atomic>
#include <chrono>
#include <cstdint>

namespace {
CUserInterface* g_pUserInterface = nullptr;
AfxUnansweredHandler g_unanswered = nullptr;
// Running total over all boxes; atomic, so boxes timed on different threads lose no time.
std::atomic<std::int64_t> g_boxNanoseconds{0};

// Adds the time from its construction to its end to the message boxes' time.
class CBoxTimer {
 public:
  CBoxTimer() : m_start(std::chrono::steady_clock::now()) {}
  ~CBoxTimer() {
    const auto spent = std::chrono::steady_clock::now() - m_start;
    // Runs on every way out of the scope, so a box that ends in an exception is counted too.
    g_boxNanoseconds += std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count();
  }
  CBoxTimer(const CBoxTimer&) = delete;
  CBoxTimer& operator=(const CBoxTimer&) = delete;

 private:
  std::chrono::steady_clock::time_point m_start;
};
}  // namespace

// Picks the default button: MB_YESNO | MB_DEFBUTTON2 gives set 4 and def 1, hence IDNO. Shorter
// sets repeat their last button, so a default past the end still yields a button of the set.
int AfxDefaultMessageBoxAnswer(UINT nType) {
  // The buttons of each set in their order on the box.
  static const int kButtons[][3] = {{IDOK, IDOK, IDOK},      {IDOK, IDCANCEL, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
                                    {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO, IDNO},        {IDRETRY, IDCANCEL, IDCANCEL}};
  UINT set = nType & MB_TYPEMASK;
  // An unknown set is answered as a plain OK box, which keeps the index inside the table.
  if (set > 5) set = 0;
  UINT def = (nType & MB_DEFMASK) >> 8;
  if (def > 2) def = 0;
  return kButtons[set][def];
}

// Hands back the previous interface so that a caller can restore it; null uninstalls.
CUserInterface* AfxSetUserInterface(CUserInterface* pUI) {
  CUserInterface* old = g_pUserInterface;
  g_pUserInterface = pUI;
  return old;
}

CUserInterface* AfxGetUserInterface() { return g_pUserInterface; }

int AfxMessageBox(const CString& text, UINT nType) {
  // Also times the unanswered path. A box opened from within another is counted in both.
  CBoxTimer timer;
  return g_pUserInterface ? g_pUserInterface->MessageBox(text, nType) : AfxUnanswered(text, nType);
}

// With neither interface nor handler the answer is yes, the default first button of MB_YESNO.
bool AfxAskYesNo(const CString& text) { return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES; }

// The mask keeps button bits in nIcon from changing the OK-only box.
void AfxNotify(const CString& text, UINT nIcon) { AfxMessageBox(text, MB_OK | (nIcon & MB_ICONMASK)); }

double AfxMessageBoxMilliseconds() { return (double)g_boxNanoseconds.load() * 1e-6; }

AfxUnansweredHandler AfxSetUnansweredHandler(AfxUnansweredHandler handler) {
  const AfxUnansweredHandler old = g_unanswered;
  g_unanswered = handler;
  return old;
}

int AfxUnanswered(const CString& text, UINT nType) {
  return g_unanswered ? g_unanswered(text, nType) : AfxDefaultMessageBoxAnswer(nType);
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

// The installed main frame and its log window.
#include "appshell/logwnd.h"

namespace {

APSMainFrm* g_pMainFrame = nullptr;

// The log window of a process without a main frame: it keeps nothing.
class CNullLogWnd : public APSLogWnd {
 public:
  void ScrollToTab(int) override {}
  void WriteLogEntry(const CStringArray*) override {}
  void WriteErrorEntry(const CStringArray*) override {}
};

}  // namespace

APSMainFrm* APSSetMainFrame(APSMainFrm* pFrame) {
  APSMainFrm* old = g_pMainFrame;
  g_pMainFrame = pFrame;
  return old;
}

APSMainFrm* APSGetMainFrame() { return g_pMainFrame; }

APSLogWnd* APSGetLogWindow() {
  static CNullLogWnd nullLog;
  APSLogWnd* log = g_pMainFrame ? g_pMainFrame->GetLogWindow() : nullptr;
  return log ? log : &nullLog;
}

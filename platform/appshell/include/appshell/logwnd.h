#pragma once
// The log window of the main frame and the main frame itself, as the documents reach them.
// The program installs its main frame (APSSetMainFrame); tests install recording ones.
#include "appshell/export.h"
#include "mfc/mfc.h"

class APPSHELL_API APSLogWnd {
 public:
  virtual ~APSLogWnd() = default;
  // Brings a tab to the front: 0 the log tab, 1 the error tab.
  virtual void ScrollToTab(int nTab) = 0;
  // Appends the lines to the log tab, or to the error tab (null arrays write nothing).
  virtual void WriteLogEntry(const CStringArray* pLines) = 0;
  virtual void WriteErrorEntry(const CStringArray* pLines) = 0;
};

class APPSHELL_API APSMainFrm {
 public:
  virtual ~APSMainFrm() = default;
  // The log window (never null while the frame exists).
  virtual APSLogWnd* GetLogWindow() = 0;
};

// The process's main frame (not owned; null withdraws it); returns the one installed before.
APPSHELL_API APSMainFrm* APSSetMainFrame(APSMainFrm* pFrame);
// The installed main frame, or null.
APPSHELL_API APSMainFrm* APSGetMainFrame();
// The installed frame's log window, or a log window that keeps nothing when there is no frame.
APPSHELL_API APSLogWnd* APSGetLogWindow();

#pragma once
// The working state of one calculation run, restored on every exit: the process-wide busy
// flag, the document's calculation state, the wait cursor, the two arrays of message lines
// and the solver's log-file name. Once started, the destructor puts back whatever the run
// has not finished itself, also when an exception leaves the driver.
#include "appshell/logwnd.h"
#include "doc/tarveldoc.h"
#include "mfc/mfc.h"

class CCalcRun {
 public:
  // Marks the document and the process as calculating, begins the wait cursor and points the
  // solver's log file into the log folder (under the derived name in log name mode 1).
  CCalcRun(CTarvelDoc& doc, CString& logFileStatic);
  ~CCalcRun();
  CCalcRun(const CCalcRun&) = delete;
  CCalcRun& operator=(const CCalcRun&) = delete;

  CStringArray* Messages() { return m_pMessages; }
  CStringArray* Errors() { return m_pErrors; }
  APSLogWnd* Log() { return m_pLog; }
  void BeginWait();
  void EndWait();
  // Frees the two arrays and puts the log-file name back (once).
  void CleanUp();
  // The process is no longer calculating.
  void ReleaseFlag() { CTarvelDoc::m_iCalcRunning = 0; }
  // The log file the solver writes during the run.
  const CString& LogFile() const { return m_strLogFile; }

 private:
  CTarvelDoc& m_doc;
  CString& m_logFileStatic;
  CString m_strSavedLogFile;
  CString m_strLogFile;
  APSLogWnd* m_pLog;
  CStringArray* m_pMessages;
  CStringArray* m_pErrors;
  bool m_bWaiting = false;
  bool m_bCleaned = false;
};

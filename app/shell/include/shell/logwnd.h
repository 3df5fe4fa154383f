#pragma once
// CLogWindow: the main frame's log window with its "Log" and "Errors" tabs.
#include <QDockWidget>

#include "appshell/logwnd.h"

class QPlainTextEdit;
class QTabWidget;

class CLogWindow : public QDockWidget, public APSLogWnd {
  Q_OBJECT
 public:
  explicit CLogWindow(QWidget* parent = nullptr);
  void ScrollToTab(int nTab) override;
  void WriteLogEntry(const CStringArray* pLines) override;
  void WriteErrorEntry(const CStringArray* pLines) override;
  // One line (without its line end) appended to the log tab.
  void WriteLogLine(const QString& line);
  QString LogText() const;
  QString ErrorText() const;

 signals:
  // The log tab's newest line that is not blank (the frame's status bar shows it).
  void LineWritten(const QString& line);

 private:
  QTabWidget* m_pTabs;
  QPlainTextEdit* m_pLog;
  QPlainTextEdit* m_pErrors;
};

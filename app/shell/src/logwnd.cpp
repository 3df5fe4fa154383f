#include "shell/logwnd.h"

#include <QPlainTextEdit>
#include <QTabWidget>

#include "shell/ui_service.h"

namespace {

// Appends the lines; their own line ends ("\r\n") are dropped, the widget ends each line.
// Returns the last line that is not blank (empty when all are).
QString Append(QPlainTextEdit* edit, const CStringArray* pLines) {
  QString last;
  if (!pLines) return last;
  for (INT_PTR i = 0; i < pLines->GetSize(); ++i) {
    QString line = FromCp1252(pLines->GetAt(i));
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    edit->appendPlainText(line);
    if (!line.trimmed().isEmpty()) last = line.trimmed();
  }
  return last;
}

}  // namespace

CLogWindow::CLogWindow(QWidget* parent) : QDockWidget("Log Window", parent) {
  setObjectName("LogWindow");
  m_pTabs = new QTabWidget(this);
  m_pLog = new QPlainTextEdit(m_pTabs);
  m_pErrors = new QPlainTextEdit(m_pTabs);
  m_pLog->setReadOnly(true);
  m_pErrors->setReadOnly(true);
  m_pTabs->addTab(m_pLog, "Log");
  m_pTabs->addTab(m_pErrors, "Errors");
  setWidget(m_pTabs);
}

void CLogWindow::ScrollToTab(int nTab) { m_pTabs->setCurrentIndex(nTab == 1 ? 1 : 0); }
void CLogWindow::WriteLogEntry(const CStringArray* pLines) {
  const QString last = Append(m_pLog, pLines);
  if (!last.isEmpty()) emit LineWritten(last);
}
void CLogWindow::WriteErrorEntry(const CStringArray* pLines) { Append(m_pErrors, pLines); }
void CLogWindow::WriteLogLine(const QString& line) {
  m_pLog->appendPlainText(line);
  if (!line.trimmed().isEmpty()) emit LineWritten(line.trimmed());
}
QString CLogWindow::LogText() const { return m_pLog->toPlainText(); }
QString CLogWindow::ErrorText() const { return m_pErrors->toPlainText(); }

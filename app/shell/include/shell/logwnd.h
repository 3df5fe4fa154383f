#pragma once
// CLogWindow: the main frame's log window with its "Log" and "Errors" tabs. Each document
// window has its own log and errors, shown while it is the active one; the program's own lines
// (settings) stand in every log.
#include <QDockWidget>
#include <QStringList>
#include <map>

#include "appshell/logwnd.h"

class QPlainTextEdit;
class QTabWidget;
class QTextDocument;

class CLogWindow : public QDockWidget, public APSLogWnd {
  Q_OBJECT
 public:
  explicit CLogWindow(QWidget* parent = nullptr);
  // Brings the tab to the front for the shown document's log.
  void ScrollToTab(int nTab) override;
  // Appends the lines to the shown document's log or errors.
  void WriteLogEntry(const CStringArray* pLines) override;
  void WriteErrorEntry(const CStringArray* pLines) override;
  // One line of the program's own (without its line end), appended to every log.
  void WriteLogLine(const QString& line);
  // Shows the log and errors of the document window `owner` (null: those of no document, while
  // none is open), with the tab it had in front and its latest line; the first time, its log
  // starts with the program's lines.
  void ShowLogOf(const QObject* owner);
  // Forgets the log of a document window that closes (the one shown goes back to no document).
  void DropLogOf(const QObject* owner);
  const QObject* ShownOwner() const { return m_pOwner; }
  QString LogText() const;
  QString ErrorText() const;
  // The newest line of the shown log that is not blank (empty: none yet).
  QString LatestLine() const;

 signals:
  // The shown log's newest line that is not blank, after it was written or when another
  // document's log is shown (empty: none; the frame's status bar shows it).
  void LatestLineChanged(const QString& line);

 private:
  struct Pages {
    QTextDocument* log = nullptr;
    QTextDocument* errors = nullptr;
    QString latest;
    int tab = 0;
  };
  Pages& PagesOf(const QObject* owner);
  QTextDocument* NewDocument();
  void Append(QTextDocument* doc, const CStringArray* pLines, QString* pLatest);
  void ShowEnds();

  QTabWidget* m_pTabs;
  QPlainTextEdit* m_pLog;
  QPlainTextEdit* m_pErrors;
  std::map<const QObject*, Pages> m_pages;
  const QObject* m_pOwner = nullptr;
  QStringList m_programLines;
};

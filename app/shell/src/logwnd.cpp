/*
 * Keeps a separate log and error text for each owner object and shows one owner's pair in two
 * tabs. Two editors serve all owners: ShowLogOf swaps the documents under them and restores that
 * owner's tab. Entries go to the shown owner, while program lines go to every owner and are kept
 * for those added later. The null owner holds the pages shown when no other owner is selected.
 * LatestLineChanged reports the newest non-blank log line to listeners.
 */
#include "shell/logwnd.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include "shell/ui_service.h"

namespace {

// Appends one line to the text; the widget ends each line.
void AppendLine(QTextDocument* doc, const QString& line) {
  QTextCursor cursor(doc);
  cursor.movePosition(QTextCursor::End);
  // A new document already has one empty block, which the first line fills. The property records
  // this because an empty first line would leave the document looking unwritten.
  if (doc->property("written").toBool()) cursor.insertBlock();
  cursor.insertText(line);
  doc->setProperty("written", true);
}

// The line without its own line end ("\r\n").
QString WithoutLineEnd(QString line) {
  while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
  return line;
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
  // Creates the null owner's pages before the tab handler below is connected, so the handler finds
  // an owner to record the tab for.
  ShowLogOf(nullptr);
  // The tab in front is the shown document's; the tab that comes forward shows its latest line.
  connect(m_pTabs, &QTabWidget::currentChanged, this, [this](int index) {
    PagesOf(m_pOwner).tab = index;
    ShowEnds();
  });
}

QTextDocument* CLogWindow::NewDocument() {
  auto* doc = new QTextDocument(this);
  // QPlainTextEdit accepts only documents with this layout. The window is the parent, so a
  // document survives being swapped out of an editor.
  doc->setDocumentLayout(new QPlainTextDocumentLayout(doc));
  doc->setDefaultFont(m_pLog->font());
  return doc;
}

CLogWindow::Pages& CLogWindow::PagesOf(const QObject* owner) {
  auto it = m_pages.find(owner);
  if (it != m_pages.end()) return it->second;
  Pages& pages = m_pages[owner];
  pages.log = NewDocument();
  pages.errors = NewDocument();
  // An owner first seen now still gets the program lines written earlier.
  for (const QString& line : m_programLines) AppendLine(pages.log, line);
  if (!m_programLines.isEmpty()) pages.latest = m_programLines.last().trimmed();
  return pages;
}

void CLogWindow::ShowLogOf(const QObject* owner) {
  Pages& pages = PagesOf(owner);
  // Must precede setCurrentIndex: the tab handler stores the new index under m_pOwner, and would
  // otherwise overwrite the previous owner's remembered tab.
  m_pOwner = owner;
  if (m_pLog->document() != pages.log) m_pLog->setDocument(pages.log);
  if (m_pErrors->document() != pages.errors) m_pErrors->setDocument(pages.errors);
  m_pTabs->setCurrentIndex(pages.tab);
  ShowEnds();
  emit LatestLineChanged(pages.latest);
}

void CLogWindow::DropLogOf(const QObject* owner) {
  // The null owner's pages are never dropped, as they are the fallback below.
  if (!owner) return;
  auto it = m_pages.find(owner);
  if (it == m_pages.end()) return;
  // The editors must move to other documents before the shown ones are deleted.
  if (m_pOwner == owner) ShowLogOf(nullptr);
  delete it->second.log;
  delete it->second.errors;
  m_pages.erase(it);
}

void CLogWindow::ShowEnds() {
  // The latest lines in sight, also in a tab that lay hidden behind the other one while they
  // were written (its view is sized only once it is shown).
  auto toEnd = [](QPlainTextEdit* edit) {
    edit->moveCursor(QTextCursor::End);
    edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
  };
  toEnd(m_pLog);
  toEnd(m_pErrors);
  // The second pass runs from the event loop, after a tab change has been carried out; using this
  // as context cancels it if the window is destroyed first.
  QTimer::singleShot(0, this, [this, toEnd] {
    toEnd(m_pLog);
    toEnd(m_pErrors);
  });
}

// Adds a batch and announces at most one latest line, the last non-blank one: "a", "b", "" gives
// "b". A batch of blank lines leaves the former latest line in place. A null pLatest adds the text
// without any announcement.
void CLogWindow::Append(QTextDocument* doc, const CStringArray* pLines, QString* pLatest) {
  if (!pLines || pLines->GetSize() == 0) return;
  QString last;
  for (INT_PTR i = 0; i < pLines->GetSize(); ++i) {
    const QString line = WithoutLineEnd(FromCp1252(pLines->GetAt(i)));
    AppendLine(doc, line);
    if (!line.trimmed().isEmpty()) last = line.trimmed();
  }
  ShowEnds();
  if (pLatest && !last.isEmpty()) {
    *pLatest = last;
    emit LatestLineChanged(last);
  }
}

// Any number other than 1 selects the Log tab.
void CLogWindow::ScrollToTab(int nTab) { m_pTabs->setCurrentIndex(nTab == 1 ? 1 : 0); }

void CLogWindow::WriteLogEntry(const CStringArray* pLines) {
  Pages& pages = PagesOf(m_pOwner);
  Append(pages.log, pLines, &pages.latest);
}

// Errors pass no latest line, so they do not replace the one reported from the log.
void CLogWindow::WriteErrorEntry(const CStringArray* pLines) { Append(PagesOf(m_pOwner).errors, pLines, nullptr); }

void CLogWindow::WriteLogLine(const QString& line) {
  // Remembered for PagesOf, which replays these lines into pages created later; the loop reaches
  // only the existing ones.
  m_programLines << line;
  for (auto& [owner, pages] : m_pages) {
    AppendLine(pages.log, line);
    if (!line.trimmed().isEmpty()) pages.latest = line.trimmed();
  }
  ShowEnds();
  if (!line.trimmed().isEmpty()) emit LatestLineChanged(line.trimmed());
}

QString CLogWindow::LogText() const { return m_pLog->toPlainText(); }
QString CLogWindow::ErrorText() const { return m_pErrors->toPlainText(); }
QString CLogWindow::LatestLine() const {
  // Looks up without PagesOf, which would create missing pages and so cannot be used in a const
  // method.
  auto it = m_pages.find(m_pOwner);
  return it == m_pages.end() ? QString() : it->second.latest;
}

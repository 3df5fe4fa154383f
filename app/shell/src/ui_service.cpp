/*
 * Answers the program's requests for message boxes, file and colour choosers and small modal
 * dialogs through one replaceable object. Callers go through ShellUi(), which gives the object
 * installed by SetShellUi or, without one, a Qt implementation created on first use. Installing an
 * object also hands it to the AFX layer, so both levels ask the user in the same way. The Qt
 * dialogs share one parent window, held by a guarded pointer that turns null when the window is
 * destroyed. Message texts arrive in code page 1252 and are converted to Qt strings at this
 * boundary.
 */
#include "shell/ui_service.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "mfc/codepage.h"

namespace {

// Not owned: whoever installs an object keeps it alive until it is replaced. Null selects the Qt
// implementation.
CShellUi* g_pUi = nullptr;
QPointer<QWidget> g_parent;

CQtShellUi& QtUi() {
  static CQtShellUi ui;
  return ui;
}

}  // namespace

// Both conversions pass through UTF-8. Code page 1252 covers few characters, so a Qt string need
// not survive the way there and back.
QString FromCp1252(const CString& s) { return QString::fromStdString(Cp1252ToUtf8(s.GetString())); }
CString ToCp1252(const QString& s) { return CString(Utf8ToCp1252(s.toStdString())); }

CShellUi* ShellUi() { return g_pUi ? g_pUi : &QtUi(); }

// The previous pointer may be null, and passing that null back later restores the Qt
// implementation. The AFX layer is given ShellUi() and not pUi, so it never receives the null.
CShellUi* SetShellUi(CShellUi* pUi) {
  CShellUi* old = g_pUi;
  g_pUi = pUi;
  AfxSetUserInterface(ShellUi());
  return old;
}

void SetShellUiParent(QWidget* parent) { g_parent = parent; }
QWidget* ShellUiParent() { return g_parent; }

// The icon, the button set and the default button sit in separate bit groups of nType, each read
// through its own mask. The answer is a Windows id such as IDYES, not Qt's button value.
int CQtShellUi::MessageBox(const CString& text, UINT nType) {
  QMessageBox box(g_parent);
  box.setWindowTitle("Tarvel");
  box.setText(FromCp1252(text));
  switch (nType & MB_ICONMASK) {
    case MB_ICONHAND:
      box.setIcon(QMessageBox::Critical);
      break;
    case MB_ICONQUESTION:
      box.setIcon(QMessageBox::Question);
      break;
    case MB_ICONEXCLAMATION:
      box.setIcon(QMessageBox::Warning);
      break;
    case MB_ICONASTERISK:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      break;
  }
  struct Button {
    QMessageBox::StandardButton qt;
    int id;
  };
  // The order matters: the default button is chosen by its position in this list.
  std::vector<Button> buttons;
  switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL:
      buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_ABORTRETRYIGNORE:
      buttons = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
      break;
    case MB_YESNOCANCEL:
      buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_YESNO:
      buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
      break;
    case MB_RETRYCANCEL:
      buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    default:
      buttons = {{QMessageBox::Ok, IDOK}};
      break;
  }
  QMessageBox::StandardButtons all;
  for (const Button& b : buttons) all |= b.qt;
  box.setStandardButtons(all);
  // MB_DEFBUTTON2 is 0x100, so the shift gives 1: with MB_YESNO that is No. An index past the end
  // of the list leaves the default to Qt.
  size_t def = (nType & MB_DEFMASK) >> 8;
  if (def < buttons.size()) box.setDefaultButton(buttons[def].qt);
  int pressed = box.exec();
  for (const Button& b : buttons) {
    if (pressed == b.qt) return b.id;
  }
  // A box closed without a button answers like Cancel where it has one, else its default.
  for (const Button& b : buttons) {
    if (b.id == IDCANCEL) return IDCANCEL;
  }
  return AfxDefaultMessageBoxAnswer(nType);
}

// Qt keeps override cursors on a stack, so each begin needs its own end, also when they are
// nested.
void CQtShellUi::BeginWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
void CQtShellUi::EndWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
void CQtShellUi::Beep(DWORD, DWORD) { QApplication::beep(); }

// The caller's list is overwritten even on cancel, when it comes back empty and the result is
// false.
bool CQtShellUi::GetOpenFileNames(const QString& title, const QString& filter, QStringList& paths) {
  // The selection has no length limit: every chosen file comes back.
  paths = QFileDialog::getOpenFileNames(g_parent, title, QString(), filter);
  return !paths.isEmpty();
}

bool CQtShellUi::GetSaveFileName(const QString& title, const QString& filter, const QString& suggested, QString& path) {
  path = QFileDialog::getSaveFileName(g_parent, title, suggested, filter);
  return !path.isEmpty();
}

// Unlike the file choosers, a cancelled choice leaves the caller's value untouched.
bool CQtShellUi::ChooseColor(QColor& colour) {
  QColor c = QColorDialog::getColor(colour, g_parent);
  if (!c.isValid()) return false;
  colour = c;
  return true;
}

int TitleBarWidth(const QWidget* dialog, const QString& title) {
  // Window managers draw the title in a bold face of about the window's size; the icon and
  // three buttons with their gaps take up to some 160 pixels beside it.
  constexpr int kTitleBarRoom = 160;
  // A copy, so the dialog's own font does not turn bold.
  QFont font = dialog->font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title) + kTitleBarRoom;
}

// Call it after the title is set and the widgets are in the layout, since both are measured here.
// If the layout needs 120 pixels and the bold title 200, the minimum width becomes 200 + 160 =
// 360.
void KeepTitleWhole(QWidget* dialog) {
  QLayout* layout = dialog->layout();
  const QSize least = layout ? layout->totalMinimumSize() : dialog->minimumSizeHint();
  dialog->setMinimumSize(std::max(least.width(), TitleBarWidth(dialog, dialog->windowTitle())), least.height());
}

DocTypeChoice CQtShellUi::RunDocTypeDialog() {
  QDialog dlg(g_parent);
  dlg.setObjectName("DocTypeDialog");
  dlg.setWindowTitle("- Tarvel -");
  auto* layout = new QVBoxLayout(&dlg);
  DocTypeChoice choice = DocTypeChoice::Cancel;
  auto add = [&](const char* text, DocTypeChoice c) {
    auto* b = new QPushButton(text, &dlg);
    // The references to local variables stay valid because exec() does not return until the dialog
    // is finished. The button's own value c is copied, as it ends with the call of add.
    QObject::connect(b, &QPushButton::clicked, &dlg, [&dlg, &choice, c] {
      choice = c;
      c == DocTypeChoice::Cancel ? dlg.reject() : dlg.accept();
    });
    layout->addWidget(b);
  };
  add("&Massive cross section", DocTypeChoice::Massive);
  add("&Thinwalled cross section", DocTypeChoice::ThinWalled);
  add("&Open", DocTypeChoice::Open);
  add("&Cancel", DocTypeChoice::Cancel);
  KeepTitleWhole(&dlg);
  // Closing by Escape or the title bar sets no choice but rejects the dialog, and so counts as
  // Cancel.
  return dlg.exec() == QDialog::Accepted ? choice : DocTypeChoice::Cancel;
}

void CQtShellUi::RunAbout(const QString& caption, const QString& version, const QString& description) {
  QDialog dlg(g_parent);
  dlg.setWindowTitle(caption);
  auto* layout = new QVBoxLayout(&dlg);
  layout->addWidget(new QLabel(version, &dlg));
  auto* text = new QLabel(description, &dlg);
  text->setWordWrap(true);
  layout->addWidget(text);
  auto* ok = new QPushButton("&OK", &dlg);
  QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
  layout->addWidget(ok);
  dlg.exec();
}

// The pages point to the caller's vectors. Editing happens in the list widgets alone, and the
// vectors are written after OK, so a cancel changes nothing.
bool CQtShellUi::RunNumberListSheet(const QString& title, const std::vector<NumberListPage>& pages) {
  QDialog dlg(g_parent);
  dlg.setWindowTitle(title);
  auto* layout = new QVBoxLayout(&dlg);
  auto* tabs = new QTabWidget(&dlg);
  layout->addWidget(tabs);
  std::vector<QListWidget*> lists;
  for (const NumberListPage& page : pages) {
    auto* w = new QWidget(tabs);
    auto* v = new QVBoxLayout(w);
    auto* list = new QListWidget(w);
    for (double d : *page.values) {
      auto* item = new QListWidgetItem(QString::number(d, 'f', 6), list);
      item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    v->addWidget(list);
    auto* row = new QHBoxLayout;
    auto* add = new QPushButton("&Add", w);
    auto* del = new QPushButton("&Delete", w);
    const int max = page.maxCount;
    QObject::connect(add, &QPushButton::clicked, list, [list, max] {
      // The limit holds for adding only; a page that arrives with more values keeps them.
      if (list->count() >= max) return;
      auto* item = new QListWidgetItem("1.000000", list);
      item->setFlags(item->flags() | Qt::ItemIsEditable);
      list->editItem(item);
    });
    // Deleting an item also takes it out of its list. Without a current item the pointer is null
    // and the delete does nothing.
    QObject::connect(del, &QPushButton::clicked, list, [list] { delete list->currentItem(); });
    row->addWidget(add);
    row->addWidget(del);
    v->addLayout(row);
    tabs->addTab(w, page.caption);
    lists.push_back(list);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
  layout->addWidget(buttons);
  if (dlg.exec() != QDialog::Accepted) return false;
  // Lists and pages share their index, as one list was stored for each page in turn.
  for (size_t p = 0; p < pages.size(); ++p) {
    pages[p].values->clear();
    for (int i = 0; i < lists[p]->count(); ++i) {
      bool ok = false;
      double d = lists[p]->item(i)->text().toDouble(&ok);
      // Text that is not a number is dropped without a message: "1.5", "abc", "2" gives 1.5 and 2.
      // The conversion expects a decimal point whatever the locale, so "1,5" is dropped too.
      if (ok) pages[p].values->push_back(d);
    }
  }
  return true;
}

// Building the URL from a local path keeps characters such as # part of the file name. The result
// tells whether the request was passed on, not whether the other program could read the file.
bool CQtShellUi::OpenWithDesktop(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

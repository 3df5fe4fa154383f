#pragma once
// The one way the shell asks the user: message boxes, file dialogs, the colour picker and the
// program's small modal dialogs. The program installs the Qt implementation; tests install one
// with scripted answers. The service also answers the framework's message boxes (mfc/ui.h).
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "mfc/ui.h"

class QPrinter;
class QWidget;

// The choice made in the document-type dialog.
enum class DocTypeChoice { Cancel, Massive, ThinWalled, Open };

class CShellUi : public CUserInterface {
 public:
  // Message box: text in code-page-1252 bytes, MB_* style; the button pressed (IDOK, ...).
  int MessageBox(const CString& text, UINT nType) override = 0;
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  void Beep(DWORD, DWORD) override {}
  // Open dialog for several files: the chosen paths in the dialog's order; false on Cancel.
  virtual bool GetOpenFileNames(const QString& title, const QString& filter, QStringList& paths) = 0;
  // Save dialog: the chosen path; false on Cancel.
  virtual bool GetSaveFileName(const QString& title, const QString& filter, const QString& suggested,
                               QString& path) = 0;
  // Colour picker starting at colour; false on Cancel.
  virtual bool ChooseColor(QColor& colour) = 0;
  // The document-type dialog.
  virtual DocTypeChoice RunDocTypeDialog() = 0;
  // The About box with its texts (caption, version line, description).
  virtual void RunAbout(const QString& caption, const QString& version, const QString& description) = 0;
  // A property sheet of number-list pages (caption, values in display units edited in place);
  // true for OK, false for Cancel (the values are then not read).
  struct NumberListPage {
    QString caption;
    std::vector<double>* values;
    int maxCount;
  };
  virtual bool RunNumberListSheet(const QString& title, const std::vector<NumberListPage>& pages) = 0;
  // Opens a file with the desktop's default application; false when that fails.
  virtual bool OpenWithDesktop(const QString& path) = 0;

  // Printing (print_ui.cpp). The bodies here run the real dialogs, whatever service is
  // installed; a test service may answer the print dialog itself.
  // The print dialog for pages 1 to nPages on printer (its printers and "Print to File (PDF)"):
  // true to print with the printer as chosen there, false on Cancel.
  virtual bool RunPrintDialog(QPrinter& printer, int nPages);
  // The print preview of printer's pages, drawn by paint (again whenever the preview asks);
  // returns when the preview is closed. Its Print button prints the pages shown.
  virtual void RunPrintPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint);
  // The image-resolution dialog: true on OK with the percentage chosen (30 to 100).
  virtual bool RunResolutionDialog(int& percent);
};

// The installed service (never null: the Qt one is made on first use when none is installed).
CShellUi* ShellUi();
// Installs pUi (not owned; null goes back to the Qt one); returns the one installed before.
CShellUi* SetShellUi(CShellUi* pUi);
// The parent of the dialogs (the main window; may be null).
void SetShellUiParent(QWidget* parent);
QWidget* ShellUiParent();

// The Qt implementation.
class CQtShellUi : public CShellUi {
 public:
  int MessageBox(const CString& text, UINT nType) override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  void Beep(DWORD, DWORD) override;
  bool GetOpenFileNames(const QString& title, const QString& filter, QStringList& paths) override;
  bool GetSaveFileName(const QString& title, const QString& filter, const QString& suggested, QString& path) override;
  bool ChooseColor(QColor& colour) override;
  DocTypeChoice RunDocTypeDialog() override;
  void RunAbout(const QString& caption, const QString& version, const QString& description) override;
  bool RunNumberListSheet(const QString& title, const std::vector<NumberListPage>& pages) override;
  bool OpenWithDesktop(const QString& path) override;
};

// The dialog (its layout filled) is made at least as wide as its title needs in the window
// manager's title bar, beside the window's icon and buttons, so that the title shows whole.
void KeepTitleWhole(QWidget* dialog);
// The width that KeepTitleWhole gives a window of that title at the least.
int TitleBarWidth(const QWidget* dialog, const QString& title);

// Texts in and out of the model's code page.
QString FromCp1252(const CString& s);
CString ToCp1252(const QString& s);

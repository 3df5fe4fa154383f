#pragma once
// The program's command line as the framework reads it: file names to open, or one of the
// standard print commands. "/p file" (or "-p file") prints the document's report to the
// default printer; "/pt file printer [driver [port]]" (or "-pt") prints it to the named printer,
// and a printer name ending in ".pdf" writes that PDF file. "--help" (or "-h", "/?") and
// "--version" ask for the command line's description and the version; the program then says
// it and ends without a window. Other options ("-x", "--x") are passed over; an absolute path
// is a file name, not an option.
#include <QString>
#include <QStringList>
#include <set>
#include <string>

#include "shell/ui_service.h"

struct CShellCommandLine {
  enum Command { FileNew, FileOpen, FilePrint, FilePrintTo, Invalid, ShowHelp, ShowVersion };
  Command m_nShellCommand = FileNew;
  QStringList m_files;       // FileOpen: every file in order; print: the one document
  QString m_strPrinterName;  // FilePrintTo (a driver and a port may follow it; they are not used)
  QString m_strError;        // Invalid: what is wrong

  bool IsPrint() const { return m_nShellCommand == FilePrint || m_nShellCommand == FilePrintTo; }
  // --help or --version: said on standard output, nothing opened.
  bool IsInformation() const { return m_nShellCommand == ShowHelp || m_nShellCommand == ShowVersion; }
  // True when the print goes to a PDF file (the printer name ends in ".pdf", any case).
  bool PrintsToPdf() const;
};

CShellCommandLine ParseShellCommandLine(const QStringList& args);

// What --help prints (program: the name the program was started by) and what --version prints.
QString CommandLineHelp(const QString& program);
QString VersionText();
// Writes the text of an information command to standard output; its exit code (0).
int PrintInformation(const CShellCommandLine& command, const QString& program);

// True when the process has a display to show windows on (X11 or Wayland), or a Qt platform
// was chosen explicitly.
bool HasDisplay();

// The user-interface service of a run without anybody to answer: message texts go to standard
// error, every question takes its default button without being shown, dialogs are cancelled.
class CConsoleShellUi : public CShellUi {
 public:
  int MessageBox(const CString& text, UINT nType) override;
  // The lines of `text` that no message said so far has held, joined by line breaks: what a
  // later message adds to what standard error already shows.
  CString NotYetSaid(const CString& text) const;
  void ForgetSaid() { m_said.clear(); }
  bool GetOpenFileNames(const QString&, const QString&, QStringList&) override { return false; }
  bool GetSaveFileName(const QString&, const QString&, const QString&, QString&) override { return false; }
  bool ChooseColor(QColor&) override { return false; }
  DocTypeChoice RunDocTypeDialog() override { return DocTypeChoice::Cancel; }
  void RunAbout(const QString&, const QString&, const QString&) override {}
  bool RunNumberListSheet(const QString&, const std::vector<NumberListPage>&) override { return false; }
  bool OpenWithDesktop(const QString&) override { return false; }

 private:
  std::set<std::string> m_said;  // the lines of the messages said
};

#pragma once
// The shell's test fixture: every static reset around each case, a temporary settings folder,
// and a user-interface service with scripted answers that records what it was asked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrinter>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dimconv/statics.h"
#include "doc/report.h"
#include "doc/statics.h"
#include "femcells/statics.h"
#include "huetable/huetable.h"
#include "massive/statics.h"
#include "netgeom/netgeom.h"
#include "profilelib/statics.h"
#include "shell/print_commands.h"
#include "shell/statics.h"
#include "shell/ui_service.h"
#include "tarvel/test_support.h"
#include "thinwall/statics.h"
#include "trigen/statics.h"

namespace shelltest {

class ScriptedUi : public CShellUi {
 public:
  // Answers in order; when they run out a note (OK only) answers OK and a question is an
  // unanswered one, which fails the test (AfxUnanswered).
  std::deque<int> boxAnswers;
  std::vector<std::string> boxTexts;
  // How long the user takes to answer each box (a scripted pause before the answer), in ms.
  int boxAnswerDelayMs = 0;
  std::deque<DocTypeChoice> docTypeAnswers;
  int docTypeDialogs = 0;
  std::deque<QStringList> openAnswers;  // an empty list is Cancel
  int openDialogs = 0;
  std::deque<QString> saveAnswers;  // an empty name is Cancel
  // What the file dialogs were opened with: caption, filter and proposed file of each save
  // dialog, the filter of each open dialog.
  struct SaveDialog {
    QString title, filter, suggested;
  };
  std::vector<SaveDialog> saveDialogs;
  std::vector<QString> openFilters;
  // The program's own save dialog is shown (the test answers it in the window) instead of the
  // answers above.
  bool realSaveDialog = false;
  // Likewise the program's own document-type dialog.
  bool realDocTypeDialog = false;
  std::vector<QString> desktopOpened;
  bool desktopAnswer = true;
  QStringList aboutTexts;

  int MessageBox(const CString& text, UINT nType) override {
    boxTexts.push_back(text.GetString());
    if (boxAnswerDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(boxAnswerDelayMs));
    if (boxAnswers.empty()) return (nType & MB_TYPEMASK) == MB_OK ? IDOK : AfxUnanswered(text, nType);
    int a = boxAnswers.front();
    boxAnswers.pop_front();
    return a;
  }
  bool GetOpenFileNames(const QString&, const QString& filter, QStringList& paths) override {
    ++openDialogs;
    openFilters.push_back(filter);
    if (openAnswers.empty()) return false;
    paths = openAnswers.front();
    openAnswers.pop_front();
    return !paths.isEmpty();
  }
  bool GetSaveFileName(const QString& title, const QString& filter, const QString& suggested, QString& path) override {
    saveDialogs.push_back({title, filter, suggested});
    if (realSaveDialog) return CQtShellUi().GetSaveFileName(title, filter, suggested, path);
    if (saveAnswers.empty()) return false;
    path = saveAnswers.front();
    saveAnswers.pop_front();
    return !path.isEmpty();
  }
  bool ChooseColor(QColor&) override { return false; }
  DocTypeChoice RunDocTypeDialog() override {
    ++docTypeDialogs;
    if (realDocTypeDialog) return CQtShellUi().RunDocTypeDialog();
    if (docTypeAnswers.empty()) return DocTypeChoice::Cancel;
    DocTypeChoice c = docTypeAnswers.front();
    docTypeAnswers.pop_front();
    return c;
  }
  void RunAbout(const QString& caption, const QString& version, const QString& description) override {
    aboutTexts = {caption, version, description};
  }
  // The sheet: each answer replaces the pages' values (in page order) and says OK or Cancel.
  struct SheetAnswer {
    std::vector<std::vector<double>> values;
    bool ok;
  };
  std::deque<SheetAnswer> sheetAnswers;
  std::vector<std::vector<double>> sheetShown;
  bool RunNumberListSheet(const QString&, const std::vector<NumberListPage>& pages) override {
    sheetShown.clear();
    for (const NumberListPage& p : pages) sheetShown.push_back(*p.values);
    if (sheetAnswers.empty()) return false;
    SheetAnswer a = sheetAnswers.front();
    sheetAnswers.pop_front();
    for (size_t i = 0; i < pages.size() && i < a.values.size(); ++i) *pages[i].values = a.values[i];
    return a.ok;
  }
  bool OpenWithDesktop(const QString& path) override {
    desktopOpened.push_back(path);
    return desktopAnswer;
  }
  // The print dialog: each answer is the PDF file chosen with "Print to File (PDF)" (an empty
  // name is Cancel); without answers the dialog is cancelled. The page counts it was opened
  // for are kept.
  std::deque<QString> printAnswers;
  std::vector<int> printDialogPages;
  std::vector<QString> printDialogFiles;  // the PDF file the dialog started with ("": none)
  bool RunPrintDialog(QPrinter& printer, int nPages) override {
    printDialogPages.push_back(nPages);
    printDialogFiles.push_back(printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString());
    if (printAnswers.empty()) return false;
    const QString path = printAnswers.front();
    printAnswers.pop_front();
    if (path.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
  }
  // True when some message box text holds part.
  bool Said(const std::string& part) const {
    for (const std::string& t : boxTexts) {
      if (t.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

// The bytes of a file (empty when it cannot be read).
inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The text of a PDF as pdftotext gives it (bLayout: a line's words on one line, as laid out on
// the page; else in reading order), empty when it cannot be read.
inline std::string PdfText(const std::string& pdf, bool bLayout = true) {
  std::string out;
  const std::string cmd = std::string("pdftotext ") + (bLayout ? "-layout '" : "'") + pdf + "' - 2>/dev/null";
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

inline void ResetAllStatics() {
  // The report's layout and the print dialog's last choice are the process's too: a case that
  // printed leaves nothing for the next one.
  TvlReportResetStatics();
  ResetPrintChoice();
  NetgeomResetStatics();
  ProfilelibResetStatics();
  FemcellsResetStatics();
  ThinwallResetStatics();
  MassiveResetStatics();
  TvlDocResetStatics();
  DimconvResetStatics();
  ShellResetStatics();
  HueResetStatics();
  TrigenResetStatics();
}

class ShellTest : public ::testing::Test {
 protected:
  ScriptedUi ui;
  tarvel_test::TempDir tmp{"tarvel_shell"};

  void SetUp() override {
    ResetAllStatics();
    SetShellUi(&ui);
  }
  void TearDown() override {
    SetShellUi(nullptr);
    AfxSetUserInterface(nullptr);
    ResetAllStatics();
  }
  std::string Path(const std::string& name) const { return (tmp.path() / name).string(); }
  std::string SettingsFolder() const { return (tmp.path() / "config" / "Quorvel").string() + "/"; }
  // Writes the stored documents (a thin-walled IPE for ".tvt", a massive one for ".tvm").
  static void MakeFixtures(const std::vector<std::string>& paths) {
    std::string cmd = TARVEL_FIXTURE_TOOL;
    for (const std::string& p : paths) cmd += " '" + p + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  // Lets queued events (activation, deferred deletes) run.
  static void Pump() {
    for (int i = 0; i < 3; ++i) {
      QApplication::processEvents();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
};

}  // namespace shelltest

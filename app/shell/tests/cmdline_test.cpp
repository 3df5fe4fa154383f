// The command line: file names and the standard print commands; a print run in the program's
// own start-up writes the PDF with the main window hidden and ends the start-up.
#include <sys/wait.h>
#include <QFileInfo>

#include <cstdio>
#include <filesystem>

#include "app_fixture.h"
#include "shell/cmdline.h"
#include "tarvel/hostile_targets.h"
#include "tarvel/test_support.h"
#include "trigen/easymesh.h"
#include "trigen/statics.h"

namespace shelltest {
namespace {

TEST(CommandLineTest, FilesAndPrintCommandsAreReadAsTheFrameworkReadsThem) {
  using C = CShellCommandLine;
  struct Case {
    QStringList args;
    C::Command command;
    QStringList files;
    QString printer;
  } cases[] = {
      {{}, C::FileNew, {}, ""},
      {{"a.tvt", "b.tvm"}, C::FileOpen, {"a.tvt", "b.tvm"}, ""},
      {{"--verbose", "/p/a.tvt"}, C::FileOpen, {"/p/a.tvt"}, ""},
      {{"/p", "a.tvt"}, C::FilePrint, {"a.tvt"}, ""},
      {{"-P", "/home/u/a.tvt"}, C::FilePrint, {"/home/u/a.tvt"}, ""},
      {{"/pt", "a.tvm", "Office"}, C::FilePrintTo, {"a.tvm"}, "Office"},
      {{"-pt", "a.tvm", "out.PDF", "drv", "port"}, C::FilePrintTo, {"a.tvm"}, "out.PDF"},
      {{"a.tvm", "/PT", "out.pdf"}, C::FilePrintTo, {"a.tvm"}, "out.pdf"},
      {{"/p"}, C::Invalid, {}, ""},
      {{"/p", "a.tvt", "b.tvt"}, C::Invalid, {}, ""},
      {{"/pt", "a.tvt"}, C::Invalid, {}, ""},
      {{"/pt", "a.tvt", ""}, C::Invalid, {}, ""},
      // Asking about the program wins over everything else on the line.
      {{"--help"}, C::ShowHelp, {}, ""},
      {{"-h", "a.tvt"}, C::ShowHelp, {}, ""},
      {{"/?"}, C::ShowHelp, {}, ""},
      {{"/p", "a.tvt", "--help"}, C::ShowHelp, {}, ""},
      {{"--version"}, C::ShowVersion, {}, ""},
      {{"a.tvt", "--VERSION"}, C::ShowVersion, {}, ""},
      {{"--version", "--help"}, C::ShowHelp, {}, ""},
  };
  for (const Case& c : cases) {
    const QString name = c.args.join(' ');
    C cmd = ParseShellCommandLine(c.args);
    EXPECT_EQ(cmd.m_nShellCommand, c.command) << name.toStdString();
    if (c.command == C::Invalid) {
      EXPECT_FALSE(cmd.m_strError.isEmpty()) << name.toStdString();
      continue;
    }
    EXPECT_EQ(cmd.m_files, c.files) << name.toStdString();
    EXPECT_EQ(cmd.m_strPrinterName, c.printer) << name.toStdString();
    EXPECT_EQ(cmd.PrintsToPdf(), c.printer.endsWith(".pdf", Qt::CaseInsensitive)) << name.toStdString();
  }
}

// The real program asked for its command line or its version says it on standard output and
// ends with 0, without a display, without a window and without touching a settings folder or
// the file named beside.
TEST(CommandLineTest, HelpAndVersionAreSaidWithoutAWindowOrADocument) {
  tarvel_test::TempDir tmp{"tarvel_cmdline"};
  const std::string config = (tmp.path() / "config").string();
  const std::string file = (tmp.path() / "a.tvt").string();
  struct Run {
    const char* args;
    std::vector<const char*> said;
  } runs[] = {
      {"--help", {"Usage: Tarvel [FILE...]", "/p FILE", "/pt FILE PRINTER [DRIVER [PORT]]", "*.tvm", "*.tvt"}},
      {"--version", {"Tarvel Version 1.1"}},
      {"--help '__FILE__'", {"Usage: Tarvel"}},
  };
  for (const Run& r : runs) {
    std::string args = r.args;
    if (const size_t at = args.find("__FILE__"); at != std::string::npos) args.replace(at, 8, file);
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME='" + config +
                            "' HOME='" + config + "' timeout 30 '" + std::string(TARVEL_PROGRAM) + "' " + args +
                            " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << r.args << "\n" << out;
    for (const char* s : r.said) EXPECT_NE(out.find(s), std::string::npos) << r.args << ": " << s << "\n" << out;
    EXPECT_EQ(out.find("needs a display"), std::string::npos) << out;
  }
  EXPECT_FALSE(std::filesystem::exists(config)) << "a settings folder was made";
  EXPECT_FALSE(std::filesystem::exists(file));
}

class CommandLinePrintTest : public AppTest {};

TEST_F(CommandLinePrintTest, HelpInTheProgramsOwnStartUpShowsNoWindowAndOpensNothing) {
  MakeFixtures({Path("ipe.tvt")});
  EXPECT_FALSE(Start({"--help", QString::fromStdString(Path("ipe.tvt"))}));
  EXPECT_EQ(app->StartUpExitCode(), 0);
  EXPECT_EQ(app->MainFrame(), nullptr);
  EXPECT_TRUE(Frames().empty());
  EXPECT_EQ(ui.docTypeDialogs, 0);
}

TEST_F(CommandLinePrintTest, APrintToAPdfWritesItWithTheMainWindowHiddenAndEndsTheStartUp) {
  MakeFixtures({Path("ipe.tvt")});
  const QString pdf = QString::fromStdString(Path("out.pdf"));
  EXPECT_FALSE(Start({"/pt", QString::fromStdString(Path("ipe.tvt")), pdf}));
  EXPECT_TRUE(app->m_bPrinted);
  EXPECT_EQ(app->StartUpExitCode(), 0);
  EXPECT_EQ(app->m_pCmdInfo, nullptr);
  EXPECT_FALSE(Frame()->isVisible());
  EXPECT_EQ(ui.docTypeDialogs, 0);
  EXPECT_GT(QFileInfo(pdf).size(), 1000);
  const std::string text = PdfText(pdf.toStdString());
  for (const char* s : {"Tarvel Thin-walled Report", "Page 1/2", "Page 2/2"})
    EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  // Nobody was asked anything about a failure.
  EXPECT_FALSE(ui.Said("could not be printed"));
}

TEST_F(CommandLinePrintTest, AFailedPrintEndsTheStartUpWithAnErrorCode) {
  MakeFixtures({Path("ipe.tvm")});
  EXPECT_FALSE(Start({"/pt", QString::fromStdString(Path("ipe.tvm")), QString::fromStdString(Path("no/dir/x.pdf"))}));
  EXPECT_FALSE(app->m_bPrinted);
  EXPECT_EQ(app->StartUpExitCode(), 1);
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("no/dir/x.pdf"))));
  app.reset();
  EXPECT_FALSE(Start({"/pt", QString::fromStdString(Path("missing.tvm")), QString::fromStdString(Path("m.pdf"))}));
  EXPECT_EQ(app->StartUpExitCode(), 1);
  EXPECT_TRUE(Frames().empty());
}

// A document whose calculation is refused (stresses out of range, an equation system beyond
// the solver's bounds, a mesh beyond the node limit) prints nothing: the start-up ends with an
// error code and no PDF file.
TEST_F(CommandLinePrintTest, ARefusedCalculationPrintsNoReport) {
  for (const char* name : {"forces1e308.tvm", "unrenumbered.tvm", "divisions65536.tvm"}) {
    SCOPED_TRACE(name);
    MakeFixtures({Path(name)});
    const QString pdf = QString::fromStdString(Path(std::string(name) + ".pdf"));
    const bool divisions = std::string(name) == "divisions65536.tvm";
    // The unrenumbered system is refused by the solver's bounds, past a node limit set above the
    // default (its mesh has about 13,000 corner nodes).
    CEasyMesh::m_nMaxNodes = std::string(name) == "unrenumbered.tvm" ? kTrigenMostMaxNodes : kTrigenDefaultMaxNodes;
    // The print answers every question by itself and says its messages on standard error.
    const std::string said = tarvel_test::capture_stderr([&] {
      EXPECT_FALSE(Start({"/pt", QString::fromStdString(Path(name)), pdf}));
    });
    EXPECT_FALSE(app->m_bPrinted);
    EXPECT_EQ(app->StartUpExitCode(), 1);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // The calculation's message is said once, and the print's failure after it.
    const std::size_t failed = said.find("The document could not be printed.\nThe document could not be calculated.\n");
    EXPECT_NE(failed, std::string::npos) << said;
    const std::string first = said.substr(0, said.find("\n"));
    EXPECT_EQ(first.rfind("An error occurred while ", 0), 0u) << said;
    const std::size_t reason = said.find('\n') + 1;
    const std::string line = said.substr(reason, said.find('\n', reason) - reason);  // the calculation's first reason
    ASSERT_FALSE(line.empty()) << said;
    EXPECT_EQ(said.find(line, failed), std::string::npos) << "said twice: " << line << "\n" << said;
    if (divisions) {
      // The node-limit question took its default, No: refused before meshing, with the
      // estimate, the divisions and the limit.
      EXPECT_NE(said.find("An error occurred while generating mesh\nThe mesh would have about "), std::string::npos)
          << said;
      EXPECT_NE(said.find("(65536 edge divisions), more than the node limit of 5000: the calculation was stopped"),
                std::string::npos)
          << said;
    }
    app.reset();
  }
}

// A print whose PDF cannot be written (a FIFO, a device node or a read-only file, by name or
// through a link; a full disk, also one with some room left) writes nothing: the start-up ends
// with an error code and says which file and why, what was there stays, and no part is left.
TEST_F(CommandLinePrintTest, APrintWhosePdfCannotBeWrittenEndsWithAnErrorCodeAndLeavesNothing) {
  MakeFixtures({Path("ipe.tvt")});
  const QString document = QString::fromStdString(Path("ipe.tvt"));
  tarvel_test::TempDir targets("tarvel_print_targets");
  for (const auto& row : tarvel_test::hostile_targets(targets, "out.pdf", "%PDF-former")) {
    SCOPED_TRACE(row.what);
    const auto names = tarvel_test::names_in(targets.path().string());
    const std::string said = tarvel_test::capture_stderr([&] {
      EXPECT_FALSE(Start({"/pt", document, QString::fromStdString(row.path)}));
    });
    EXPECT_FALSE(app->m_bPrinted);
    EXPECT_EQ(app->StartUpExitCode(), 1);
    EXPECT_NE(said.find("The file \"" + row.path + "\" was not written: " + row.reason + "."), std::string::npos)
        << said;
    EXPECT_TRUE(row.intact());
    EXPECT_EQ(tarvel_test::names_in(targets.path().string()), names);
    app.reset();
  }
  // The report is larger than 28 KiB: it fails on a disk with that much room as on a full one.
  for (size_t room : {size_t(0), size_t(28 * 1024)}) {
    SCOPED_TRACE(room);
    tarvel_test::FullDisk disk;
    if (!disk.skip().empty()) GTEST_SKIP() << disk.skip();
    ASSERT_TRUE(disk.fill(room));
    const auto names = tarvel_test::names_in(disk.folder());
    const std::string pdf = disk.file("report.pdf");
    const std::string said = tarvel_test::capture_stderr([&] {
      EXPECT_FALSE(Start({"/pt", document, QString::fromStdString(pdf)}));
    });
    EXPECT_FALSE(app->m_bPrinted);
    EXPECT_EQ(app->StartUpExitCode(), 1);
    EXPECT_NE(said.find("The PDF file \"" + pdf + "\" could not be written: No space left on device."),
              std::string::npos)
        << said;
    EXPECT_EQ(tarvel_test::names_in(disk.folder()), names);
    app.reset();
  }
}

}  // namespace
}  // namespace shelltest

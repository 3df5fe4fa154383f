/*
 * Turns the program's arguments into one shell command with its files and printer, and serves runs
 * that have only a console. ParseShellCommandLine first sorts the arguments into flags and plain
 * ones with FlagName, then decides in a fixed order: help or version, printing, and last opening
 * or a new document. CConsoleShellUi replaces message boxes by lines on stderr and remembers them,
 * so that NotYetSaid can hold back what was already printed.
 */
#include "shell/cmdline.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/tarvelapp.h"

namespace {

// "/p" and "-p" alike; the flag's name in lower case, or empty for a plain argument.
QString FlagName(const QString& arg) {
  // A lone "-" or "/" is thus a plain argument, as is an empty one.
  if (arg.size() < 2) return QString();
  if (arg.startsWith("--")) return arg.mid(2).toLower();
  if (arg[0] == '-') return arg.mid(1).toLower();
  // A slash starts a flag only when no file of that name is meant: the print flags and "/?".
  if (arg[0] == '/') {
    // "/P" gives "p", while "/home/a.tvm" matches none of the names and remains a file.
    const QString name = arg.mid(1).toLower();
    if (name == "p" || name == "pt" || name == "?") return name;
  }
  return QString();
}

}  // namespace

bool CShellCommandLine::PrintsToPdf() const {
  return m_nShellCommand == FilePrintTo && m_strPrinterName.endsWith(".pdf", Qt::CaseInsensitive);
}

CShellCommandLine ParseShellCommandLine(const QStringList& args) {
  CShellCommandLine cmd;
  QStringList plain;
  bool help = false, version = false;
  for (int i = 0; i < args.size(); ++i) {
    const QString flag = FlagName(args[i]);
    if (flag.isEmpty()) {
      plain << args[i];
      continue;
    }
    // Flags may stand anywhere among the files. Of several print flags the last one counts, and a
    // dash flag that matches nothing is dropped rather than taken for a file.
    help = help || flag == "help" || flag == "h" || flag == "?";
    version = version || flag == "version";
    if (flag == "p") {
      cmd.m_nShellCommand = CShellCommandLine::FilePrint;
    } else if (flag == "pt") {
      cmd.m_nShellCommand = CShellCommandLine::FilePrintTo;
    }
  }
  // Asking about the program opens and prints nothing, whatever else the line holds.
  if (help || version) {
    // Help wins when both were asked for.
    cmd.m_nShellCommand = help ? CShellCommandLine::ShowHelp : CShellCommandLine::ShowVersion;
    return cmd;
  }
  if (cmd.IsPrint()) {
    // The document, then for print-to the printer, its driver and its port.
    if (plain.isEmpty()) {
      cmd.m_nShellCommand = CShellCommandLine::Invalid;
      cmd.m_strError = "No document was named to print.";
      return cmd;
    }
    cmd.m_files << plain[0];
    if (cmd.m_nShellCommand == CShellCommandLine::FilePrintTo) {
      if (plain.size() < 2 || plain[1].isEmpty()) {
        cmd.m_nShellCommand = CShellCommandLine::Invalid;
        cmd.m_strError = "No printer was named to print to.";
        return cmd;
      }
      cmd.m_strPrinterName = plain[1];
      // File, printer, driver and port make four. The driver and port are accepted but not stored;
      // a fifth argument makes the command Invalid. The file and printer are already set by then,
      // so a caller must look at m_nShellCommand first.
      if (plain.size() > 4) {
        cmd.m_nShellCommand = CShellCommandLine::Invalid;
        cmd.m_strError = "Only one document can be printed at a time.";
      }
    } else if (plain.size() > 1) {
      cmd.m_nShellCommand = CShellCommandLine::Invalid;
      cmd.m_strError = "Only one document can be printed at a time.";
    }
    return cmd;
  }
  cmd.m_files = plain;
  cmd.m_nShellCommand = plain.isEmpty() ? CShellCommandLine::FileNew : CShellCommandLine::FileOpen;
  return cmd;
}

QString CommandLineHelp(const QString& program) {
  // One call of arg is enough, since it replaces every %1 in the text.
  return QString(
             "Usage: %1 [FILE...]\n"
             "       %1 /p FILE\n"
             "       %1 /pt FILE PRINTER [DRIVER [PORT]]\n"
             "\n"
             "Tarvel models beam cross-sections and calculates their parameters and stresses.\n"
             "It opens every FILE named, a massive section (*.tvm) or a thin-walled section (*.tvt);\n"
             "without a FILE it asks which kind of document to make.\n"
             "\n"
             "  /p FILE             print the report of FILE on the default printer, then end\n"
             "  /pt FILE PRINTER    print the report of FILE on PRINTER, then end; a PRINTER whose\n"
             "                      name ends in .pdf is that PDF file (no display needed)\n"
             "  -p, -pt             the same as /p and /pt\n"
             "  --help, -h, /?      show this text, then end\n"
             "  --version           show the version, then end\n")
      .arg(program);
}

QString VersionText() { return CTarvelApp::kAboutVersion; }

int PrintInformation(const CShellCommandLine& command, const QString& program) {
  const QString text =
      command.m_nShellCommand == CShellCommandLine::ShowHelp ? CommandLineHelp(program) : VersionText() + "\n";
  std::fputs(text.toLocal8Bit().constData(), stdout);
  std::fflush(stdout);
  return 0;
}

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    // One variable with a value is enough, and a variable set to an empty string counts as not
    // set.
    if (value && *value) return true;
  }
  return false;
}

namespace {
// The lines of a message, without their line ends and surrounding blanks, empty ones left out.
std::vector<std::string> LinesOf(const CString& text) {
  std::vector<std::string> lines;
  std::string all = text.GetString();
  // For " a\r\n\n b" (7 characters) the pieces start at 0, 4 and 5 and give "a", nothing and "b";
  // from then becomes 8, which ends the loop.
  for (std::size_t from = 0; from <= all.size();) {
    std::size_t to = all.find('\n', from);
    if (to == std::string::npos) to = all.size();
    std::string line = all.substr(from, to - from);
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first != std::string::npos) lines.push_back(line.substr(first, line.find_last_not_of(" \t\r") + 1 - first));
    from = to + 1;
  }
  return lines;
}
}  // namespace

int CConsoleShellUi::MessageBox(const CString& text, UINT nType) {
  // A question (a box of several buttons) takes its default answer unseen; a message is said.
  if ((nType & MB_TYPEMASK) == MB_OK) {
    std::fprintf(stderr, "%s\n", FromCp1252(text).replace("\r\n", "\n").toLocal8Bit().constData());
    // Stored line by line, in the same trimmed form that NotYetSaid looks up. Questions are
    // neither printed nor stored.
    for (const std::string& line : LinesOf(text)) m_said.insert(line);
  }
  return AfxDefaultMessageBoxAnswer(nType);
}

// Compares whole trimmed lines: once "A" was said, "A\r\nB" comes back as "B". The result is empty
// when nothing is new, and asking doesn't mark the lines as said.
CString CConsoleShellUi::NotYetSaid(const CString& text) const {
  std::string out;
  for (const std::string& line : LinesOf(text)) {
    if (m_said.count(line)) continue;
    if (!out.empty()) out += "\n";
    out += line;
  }
  return CString(out);
}

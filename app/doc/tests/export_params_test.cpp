// The parameter export output: the worked layout byte for byte, the item and option cases,
// the files (settings read and checked before the output is made, the program's defaults,
// files saved in UTF-8) and the proposed name.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "doc/export_params.h"
#include "doc/export_settings.h"
#include "export_fixture.h"

namespace {

// A compound with a few parameters set (N, mm, kg).
struct Params {
  FixedParamComp comp;
  Params() {
    comp.m_dValues[0] = 2772.4;    // area
    comp.m_dValues[4] = 1.94e7;    // I_y
    comp.m_dValues[9] = 1.949268;  // shear constant y
    comp.m_dValues[13] = 12.5;     // y' of the centroid, mm
    comp.m_dValues[31] = 2.5e15;   // warping stiffness
  }
};

std::vector<CString> Lines(const std::string& text) {
  std::vector<CString> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Settings text from a new page's options and the items.
std::string NewPageFile(const std::vector<const char*>& items) {
  CStringArray a;
  for (const char* i : items) a.Add(i);
  return FormatExportSettings(CParamExportOptions(), a).str();
}

TEST_F(ExportTest, WorkedLayoutByteForByte) {
  // A comment, the area and I_y from a new page's settings: the comment line; the area's name
  // with its unit and a colon; a tab, the area's value, two blanks and I_y's name; a tab, I_y's
  // value and two blanks at the end of the file.
  Params p;
  const std::vector<CString> settings = Lines(NewPageFile({"Section IPE 200",
                                                           "\xA7"
                                                           "Area (true)",
                                                           "\xA7I_y"}));
  EXPECT_EQ(FormatParamExport(p.comp, TvlSectKind::ThinWalled, settings, ".").str(),
            "Section IPE 200\r\n"
            "Area (true) [mm^2]:\r\n"
            "\t2.7724e+003  I_y [mm^4]:\r\n"
            "\t1.9400e+007  ");
  // The system's separator replaces the point.
  EXPECT_EQ(FormatParamExport(p.comp, TvlSectKind::ThinWalled, settings, ",").str(),
            "Section IPE 200\r\nArea (true) [mm^2]:\r\n\t2,7724e+003  I_y [mm^4]:\r\n\t1,9400e+007  ");
  // US units from the unit settings passed.
  CUnitSettings us;
  us.m_iStandard = kUnitSystemUS;
  EXPECT_EQ(FormatParamExport(p.comp, TvlSectKind::ThinWalled, settings, ".", nullptr, us).str(),
            "Section IPE 200\r\nArea (true) [in^2]:\r\n\t4.2972e+000  I_y [in^4]:\r\n\t4.6609e+001  ");
}

TEST_F(ExportTest, ItemAndOptionCases) {
  struct Case {
    const char* what;
    TvlSectKind kind;
    std::string settings;
    std::string output;
  };
  const std::string header = "Linebreak after parameter name = FALSE\r\nDecimal Point = Full stop ( . )\r\n";
  const Case cases[] = {
      {"BEGIN without END: every item to the end, no option line", TvlSectKind::ThinWalled,
       "Decimal Point = Full stop ( . )\r\nBEGIN PARAMETERS\r\n\xA7S_z\r\nNumber format = SCI\r\n",
       "S_z [mm^3]:\r\n0.0000e+000\r\nNumber format = SCI\r\n"},
      {"a comment of one blank keeps its line end with comment breaks off", TvlSectKind::ThinWalled,
       "Linebreak after comment = FALSE\r\nBEGIN PARAMETERS\r\n \r\nno break\r\nEND PARAMETERS\r\n", " \r\nno break"},
      {"leading blanks of a comment stay, blanks around a key go", TvlSectKind::ThinWalled,
       header + "BEGIN PARAMETERS\r\n  two blanks\r\n \t\xA7"
                "Area (true)  \r\nEND PARAMETERS\r\n",
       "  two blanks\r\nArea (true) [mm^2]:  2.7724e+003\r\n"},
      {"number format 2 with the comma", TvlSectKind::ThinWalled,
       "Number format = FLOAT\r\nDecimal Point = Comma ( , )\r\nInclude Parameter Name = FALSE\r\nBEGIN PARAMETERS\r\n"
       "\xA7y' of E-weighted c.o.g.\r\nEND PARAMETERS\r\n",
       "12,500000\r\n"},
      {"one value per line with a tab", TvlSectKind::ThinWalled,
       "Include Parameter Name = FALSE\r\nPrefix w/tab = TRUE\r\nLinebreak after parameter = TRUE\r\nDecimal Point = "
       "Full stop ( . )\r\n"
       "BEGIN PARAMETERS\r\n\xA7"
       "Area (true)\r\n\xA7I_y\r\nEND PARAMETERS\r\n",
       "\t2.7724e+003\r\n\t1.9400e+007\r\n"},
      {"number format 1 is %e", TvlSectKind::ThinWalled,
       "Number format = SCI\r\nInclude Parameter Name = FALSE\r\nDecimal Point = Full stop ( . )\r\nBEGIN "
       "PARAMETERS\r\n\xA7"
       "Area (true)\r\nEND PARAMETERS\r\n",
       "2.772400e+003\r\n"},
      {"massive documents never write the warping stiffness", TvlSectKind::Massive,
       header + "BEGIN PARAMETERS\r\n\xA7Warping stiffness\r\n\xA7I_omega (warping/Cw)\r\nend\r\nEND PARAMETERS\r\n",
       "end\r\n"},
      {"thin-walled documents write it", TvlSectKind::ThinWalled,
       header + "BEGIN PARAMETERS\r\n\xA7Warping stiffness\r\nEND PARAMETERS\r\n",
       "Warping stiffness [kN\xB7m^4]:  2.5000e+000\r\n"},
      {"shear constants carry an empty unit", TvlSectKind::ThinWalled,
       header + "BEGIN PARAMETERS\r\n\xA7Shear constant y\r\nEND PARAMETERS\r\n", "Shear constant y []:  1.94927\r\n"},
      {"escapes of a comment are decoded", TvlSectKind::ThinWalled,
       "BEGIN PARAMETERS\r\nA\\tB\\nC \\\\ \\x\r\nEND PARAMETERS\r\n", "A\tB\r\nC \\ \\x\r\n"},
      {"without a decimal-point line the system's separator", TvlSectKind::ThinWalled,
       "Include Parameter Name = FALSE\r\nBEGIN PARAMETERS\r\n\xA7"
       "Area (true)\r\nEND PARAMETERS\r\n",
       "2;7724e+003\r\n"},
      {"a second block after the first is not exported", TvlSectKind::ThinWalled,
       "BEGIN PARAMETERS\r\nfirst\r\nEND PARAMETERS\r\nBEGIN PARAMETERS\r\nsecond\r\nEND PARAMETERS\r\n", "first\r\n"},
      {"an empty list writes nothing", TvlSectKind::ThinWalled, NewPageFile({}), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Params p;
    EXPECT_EQ(FormatParamExport(p.comp, c.kind, Lines(c.settings), ";").str(), c.output);
  }
}

TEST_F(ExportTest, SettingsAreReadBeforeTheOutputIsMade) {
  Params p;
  CParamExportJob job;
  job.kind = TvlSectKind::ThinWalled;
  job.settingsPath = Path("ThinWallExp.wrk");
  job.fallbackPath = Path("program_ThinWallExp.wrk");
  job.outputPath = Path("beam.txt");
  CString message;
  // Neither settings file: said so, no output file made.
  EXPECT_EQ(ExportParameters(p.comp, job, message), ParamExportResult::NoSettings);
  EXPECT_FALSE(Exists(job.outputPath));
  EXPECT_GE(message.Find("no parameter export settings file could be opened"), 0);
  EXPECT_GE(message.Find(job.settingsPath), 0);
  // The program folder's copy serves while the working copy is missing.
  Write(job.fallbackPath, NewPageFile({"\xA7I_y"}));
  EXPECT_EQ(ExportParameters(p.comp, job, message), ParamExportResult::Written);
  EXPECT_EQ(Read(job.outputPath), "I_y [mm^4]:\r\n\t1.9400e+007  ");
  EXPECT_TRUE(message.IsEmpty());
  // A damaged working copy is refused with a message; an earlier output stays untouched.
  Write(job.settingsPath, NewPageFile({"\xA7I_y",
                                       "\xA7"
                                       "Bogus key"}));
  EXPECT_EQ(ExportParameters(p.comp, job, message), ParamExportResult::DamagedSettings);
  EXPECT_GE(message.Find("is damaged"), 0);
  EXPECT_GE(message.Find("Bogus key"), 0);
  EXPECT_EQ(Read(job.outputPath), "I_y [mm^4]:\r\n\t1.9400e+007  ");
  // A damaged program-folder copy is said as such too.
  std::filesystem::remove(job.settingsPath.GetString());
  Write(job.fallbackPath, std::string("BEGIN PARAMETERS\r\n\0\r\n", 21));
  EXPECT_EQ(ExportParameters(p.comp, job, message), ParamExportResult::DamagedSettings);
  EXPECT_GE(message.Find(job.fallbackPath), 0);
  // The working copy wins over the program folder's; an empty list gives an empty file.
  Write(job.settingsPath, NewPageFile({}));
  EXPECT_EQ(ExportParameters(p.comp, job, message), ParamExportResult::Written);
  EXPECT_EQ(Read(job.outputPath), "");
  // An output in a missing folder.
  job.outputPath = Path("missing/beam.txt");
  EXPECT_EQ(ExportParameters(p.comp, job, message), ParamExportResult::OutputFailed);
  EXPECT_GE(message.Find("could not be created"), 0);
}

TEST_F(ExportTest, ProposedNameAndSystemSeparator) {
  const std::tuple<const char*, TvlSectKind, const char*> cases[] = {
      {"beam.tvm", TvlSectKind::Massive, "beam.txt"},     {"Term.TVM", TvlSectKind::Massive, "Term.txt"},
      {"mvt.tvm", TvlSectKind::Massive, "mvt.txt"},       {"beam", TvlSectKind::Massive, "beam.txt"},
      {"beam.Tvm", TvlSectKind::Massive, "beam.Tvm.txt"}, {"beam.tvt", TvlSectKind::Massive, "beam.tvt.txt"},
      {"wall.tvt", TvlSectKind::ThinWalled, "wall.txt"},  {"WALL.TVT", TvlSectKind::ThinWalled, "WALL.txt"},
      {".tvt", TvlSectKind::ThinWalled, ".txt"},
  };
  for (auto [title, kind, name] : cases) EXPECT_EQ(ExportDefaultFileName(title, kind), name) << title;
  const CString point = SystemDecimalPoint();
  EXPECT_EQ(point.GetLength(), 1);
  EXPECT_TRUE(point == "." || point == ",") << point.GetString();
}

// The program folder of the build tree: the folder of this test program, where the build puts
// the program's default settings beside the programs.
CString ProgramFolder() {
  return CString(std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/");
}

TEST_F(ExportTest, TheProgramsDefaultsServeAFreshInstallationAndReset) {
  for (TvlSectKind kind : {TvlSectKind::Massive, TvlSectKind::ThinWalled}) {
    SCOPED_TRACE(kind == TvlSectKind::Massive ? "massive" : "thin-walled");
    // The defaults of the build tree are those of the sources, readable and complete: the
    // page's default options and every key the page offers, in its order.
    const CString defaults = ExportDefaultsPath(ExportSettingsPath(ProgramFolder(), kind));
    const std::string name = kind == TvlSectKind::Massive ? "MassiveExp.def" : "ThinWallExp.def";
    EXPECT_EQ(Read(defaults), Read(CString(std::string(TARVEL_SOURCE_DIR) + "/app/doc/data/" + name)));
    std::vector<CString> lines;
    CString why;
    ASSERT_EQ(ReadExportSettingsLines(defaults, lines, why), ExportSettingsRead::Ok) << why.GetString();
    CParamExportOptions options;
    options.m_nNumberFormat = 2;
    CStringArray items;
    ParseExportSettings(lines, options, items);
    EXPECT_EQ(options, CParamExportOptions());
    CStringArray choices;
    GetExportChoices(kind, choices);
    ASSERT_EQ(items.GetSize() + 2, choices.GetSize());
    for (INT_PTR i = 0; i < items.GetSize(); ++i) EXPECT_EQ(items[i], choices[i + 2]);

    // A fresh installation: no working copy, no program-folder copy; the export takes the
    // program's defaults.
    Params p;
    CParamExportJob job;
    job.kind = kind;
    job.settingsPath = ExportSettingsPath(Path("settings"), kind);
    job.fallbackPath = ExportSettingsPath(ProgramFolder(), kind);
    ASSERT_FALSE(Exists(job.fallbackPath));
    job.outputPath = Path("fresh.txt");
    job.systemDecimalPoint = ".";
    CString message;
    ASSERT_EQ(ExportParameters(p.comp, job, message), ParamExportResult::Written) << message.GetString();
    const std::string text = Read(job.outputPath);
    EXPECT_NE(text.find("Area (true) [mm^2]:\r\n\t2.7724e+003  "), std::string::npos) << text;
    EXPECT_NE(text.find("I_y [mm^4]:\r\n\t1.9400e+007  "), std::string::npos) << text;

    // The page opens on them, and Reset goes back to them after a change.
    CParamExportPage page("page", job.settingsPath, job.fallbackPath);
    ASSERT_TRUE(page.OnInitDialog()) << page.GetMessage().GetString();
    EXPECT_EQ(page.m_Items.GetSize(), items.GetSize());
    page.m_Items.RemoveAll();
    page.m_Options.m_bPrefixTab = 0;
    EXPECT_TRUE(page.OnResetSettings()) << page.GetMessage().GetString();
    EXPECT_TRUE(page.IsModified());
    EXPECT_EQ(page.m_Items.GetSize(), items.GetSize());
    EXPECT_EQ(page.m_Options, CParamExportOptions());
  }
}

TEST_F(ExportTest, SettingsSavedInUtf8AreReadAsTheirCharactersOrRefused) {
  // The export's start values serve for the options no line sets (no tab, a line break after
  // each value).
  const std::string head = "Export Parameter settings\r\nInclude Parameter Name = TRUE\r\nBEGIN PARAMETERS\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
    std::vector<CString> items;  // as the page reads them (code page 1252)
    const char* output;          // the export's text, or the damage named
  } cases[] = {
      {"a key with the section sign as two UTF-8 bytes",
       head + "\xC2\xA7I_y\r\nEND PARAMETERS\r\n",
       true,
       {"\xA7I_y"},
       "I_y [mm^4]:\r\n1.9400e+007\r\n"},
      {"with a byte-order mark and a comment of other letters",
       "\xEF\xBB\xBF" + head + "Tr\xC3\xA4ger\r\n\xC2\xA7I_y\r\nEND PARAMETERS\r\n",
       true,
       {"Tr\xE4ger", "\xA7I_y"},
       "Tr\xE4ger\r\nI_y [mm^4]:\r\n1.9400e+007\r\n"},
      {"a byte-order mark before plain ASCII",
       "\xEF\xBB\xBF" + head + "Section\r\nEND PARAMETERS\r\n",
       true,
       {"Section"},
       "Section\r\n"},
      {"code page 1252 as it stands",
       head + "Tr\xE4ger\r\n\xA7I_y\r\nEND PARAMETERS\r\n",
       true,
       {"Tr\xE4ger", "\xA7I_y"},
       "Tr\xE4ger\r\nI_y [mm^4]:\r\n1.9400e+007\r\n"},
      {"UTF-8 with a character code page 1252 lacks",
       head + "\xE2\x86\x92 \xC2\xA7I_y\r\nEND PARAMETERS\r\n",
       false,
       {},
       "code page 1252 does not have"},
      {"marked as UTF-8 but not",
       "\xEF\xBB\xBF" + head + "\xA7I_y\r\nEND PARAMETERS\r\n",
       false,
       {},
       "not well-formed UTF-8"},
      {"a UTF-8 key that is no key", head + "\xC2\xA7Nonsense\r\nEND PARAMETERS\r\n", false, {}, "is no parameter key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CString path = Path("ThinWallExp.wrk");
    Write(path, c.bytes);
    CParamExportPage page("page", path, Path("none.wrk"));
    EXPECT_EQ(page.OnInitDialog(), c.ok) << page.GetMessage().GetString();
    Params p;
    CParamExportJob job;
    job.kind = TvlSectKind::ThinWalled;
    job.settingsPath = path;
    job.fallbackPath = Path("none.wrk");
    job.outputPath = Path("out.txt");
    std::remove(job.outputPath);
    CString message;
    const ParamExportResult result = ExportParameters(p.comp, job, message);
    if (c.ok) {
      EXPECT_EQ(std::vector<CString>(page.m_Items.begin(), page.m_Items.end()), c.items);
      ASSERT_EQ(result, ParamExportResult::Written) << message.GetString();
      EXPECT_EQ(Read(job.outputPath), c.output);
    } else {
      EXPECT_GE(page.GetMessage().Find(c.output), 0) << page.GetMessage().GetString();
      EXPECT_EQ(result, ParamExportResult::DamagedSettings);
      EXPECT_GE(message.Find(c.output), 0) << message.GetString();
      EXPECT_FALSE(Exists(job.outputPath));
    }
  }
}

}  // namespace

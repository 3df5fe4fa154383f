// Parameter export settings: the writer's bytes, the round trip, the reader's cases (options,
// the parameter block, missing and damaged files), the page's files and its list editor.
#include <string>
#include <vector>

#include "doc/export_settings.h"
#include "export_fixture.h"

namespace {

// The file a new page writes for a comment, the area and I_y.
const std::string kNewPageFile =
    "Export Parameter settings\r\n"
    "Number format = DEFAULT\r\n"
    "Linebreak after parameter name = TRUE\r\n"
    "Linebreak after parameter = FALSE\r\n"
    "Linebreak after comment = TRUE\r\n"
    "Prefix w/tab = TRUE\r\n"
    "Include Parameter Name = TRUE\r\n"
    "Decimal Point = MS Default\r\n"
    "\r\n"
    "BEGIN PARAMETERS\r\n"
    "Section IPE 200\r\n"
    "\xA7"
    "Area (true)\r\n"
    "\xA7I_y\r\n"
    "END PARAMETERS\r\n";

// Copies the list into a vector so that one EXPECT_EQ compares length, order and text together and
// prints both lists when they differ.
std::vector<CString> Items(const CStringArray& a) { return std::vector<CString>(a.begin(), a.end()); }

// Pins the file format from both sides. A page with default options must write exactly
// kNewPageFile, then a second page must read back what the first one exported with other options.
// A change of the writer alone fails the byte comparison, and a change that the reader does not
// follow fails the round trip.
TEST_F(ExportTest, WriterBytesAndRoundTrip) {
  CParamExportPage page("Thin-Walled", Path("ThinWallExp.wrk"), Path("fallback.wrk"));
  page.m_Items.Add("Section IPE 200");
  page.m_Items.Add(
      "\xA7"
      "Area (true)");
  page.m_Items.Add("\xA7I_y");
  ASSERT_TRUE(page.OnApply()) << page.GetMessage().GetString();
  EXPECT_EQ(Read(page.m_strWorkingPath), kNewPageFile);
  // Only the working copy may exist afterwards: applying does not create the fallback file and
  // leaves no helper file behind.
  EXPECT_EQ(Names(), std::vector<std::string>{"ThinWallExp.wrk"});

  // Every option away from its default, comments of one blank, none, leading blanks, an
  // option text and a section sign inside a comment.
  CParamExportOptions o;
  o.m_nNumberFormat = 2;
  o.m_bLineBreakAfterName = 0;
  o.m_bLineBreakAfterParam = 1;
  o.m_bLineBreakAfterComment = 0;
  o.m_bPrefixTab = 0;
  o.m_bIncludeName = 0;
  o.m_nDecimalPoint = 0;
  // The file has no line for this option, so the importing page stays at its own 0. It is set here
  // to show that, and o is corrected below before the two are compared.
  o.m_bPostfixTab = 1;
  page.m_Options = o;
  page.m_Items.RemoveAll();
  // The item "Prefix w/tab = TRUE" contradicts m_bPrefixTab = 0 set above: if the reader took
  // option texts inside the block as options, the comparison of the options would fail. "" and " "
  // must come back as two different items, and "Rule \xA7 5" is a comment because its section sign
  // is not the first character after the blanks.
  for (const char* item :
       {" ", "", "  two blanks", "Prefix w/tab = TRUE", "Rule \xA7 5", "\xA7S_z", "\xA7Warping stiffness"})
    page.m_Items.Add(item);
  ASSERT_TRUE(page.OnExportSettings(Path("user.exp")));
  // Neither path of this page exists, so whatever it holds after the import comes from user.exp.
  CParamExportPage back("Thin-Walled", Path("none.wrk"), Path("none2.wrk"));
  ASSERT_TRUE(back.OnImportSettings(Path("user.exp"))) << back.GetMessage().GetString();
  o.m_bPostfixTab = 0;  // the postfix option is never stored
  EXPECT_EQ(back.m_Options, o);
  // Equal lists also show that the title line and the blank line ahead of BEGIN PARAMETERS are not
  // taken for items.
  EXPECT_EQ(Items(back.m_Items), Items(page.m_Items));
  // An import changes the page but not its working copy, so the page counts as modified until it
  // is applied.
  EXPECT_TRUE(back.IsModified());
  // A boolean option is TRUE only for exactly 1.
  page.m_Options.m_bPrefixTab = 2;
  // Numbers outside the known choices still give a valid line: 7 is written as FLOAT, and 9 below
  // as MS Default.
  page.m_Options.m_nNumberFormat = 7;
  page.m_Options.m_nDecimalPoint = 9;
  const CString text = FormatExportSettings(page.m_Options, page.m_Items);
  EXPECT_GE(text.Find("Prefix w/tab = FALSE\r\n"), 0);
  EXPECT_GE(text.Find("Number format = FLOAT\r\n"), 0);
  // The searched text runs on through the blank line to BEGIN, which also fixes Decimal Point as
  // the last option before the block.
  EXPECT_GE(text.Find("Decimal Point = MS Default\r\n\r\nBEGIN PARAMETERS\r\n"), 0);
}

// Feeds small files to the reader and checks the list and two options after each. Lines inside the
// block become items whatever they say, and option texts count only outside it.
TEST_F(ExportTest, ReaderCases) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<CString> items;
    // 0 and 1 are the defaults, so a row with these values says that the file did not change the
    // option. Number format 1 is SCI.
    int numberFormat, breakAfterComment;
  };
  // In the first row SCI gives number format 1 while the FALSE later on the same line is ignored,
  // so the comment break stays 1. In the third row the stray END line becomes an item without
  // opening a block, so the next line is still read as an option and gives 0.
  const Case cases[] = {
      {"a line with two option texts sets the first of the table only",
       "Number format = SCI  Linebreak after comment = FALSE\r\n",
       {},
       1,
       1},
      {"BEGIN without END: every later line an item",
       "BEGIN PARAMETERS\r\n\xA7I_y\r\nNumber format = SCI\r\n  note\r\n",
       {"\xA7I_y", "Number format = SCI", "  note"},
       0,
       1},
      {"END before BEGIN is an item",
       "END PARAMETERS\r\nLinebreak after comment = FALSE\r\n",
       {"END PARAMETERS"},
       0,
       0},
      {"an option line inside the block is an item and sets nothing",
       "BEGIN PARAMETERS\r\nNumber format = FLOAT\r\nEND PARAMETERS\r\n",
       {"Number format = FLOAT"},
       0,
       1},
      {"options after the block and a second block",
       "BEGIN PARAMETERS\r\nA\r\nEND PARAMETERS\r\nNumber format = SCI\r\nBEGIN PARAMETERS\r\nB\r\nEND PARAMETERS\r\n",
       {"A", "B"},
       1,
       1},
      {"LF line ends and a last line without its end", "BEGIN PARAMETERS\n\xA7S_y\nlast", {"\xA7S_y", "last"}, 0, 1},
      {"an empty file", "", {}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(Path("case.exp"), c.file);
    // A new page for each row, so that options set by one file cannot carry over into the next.
    CParamExportPage page("Massive", Path("a.wrk"), Path("b.wrk"));
    // Reading replaces the list instead of adding to it: this item must be gone afterwards, even
    // when the file is empty.
    page.m_Items.Add("old item");
    // With false as second argument the call reads the file.
    ASSERT_TRUE(page.ReadWriteSettings(Path("case.exp"), false)) << page.GetMessage().GetString();
    EXPECT_EQ(Items(page.m_Items), c.items);
    EXPECT_EQ(page.m_Options.m_nNumberFormat, c.numberFormat);
    EXPECT_EQ(page.m_Options.m_bLineBreakAfterComment, c.breakAfterComment);
  }
}

// Each bad file is tried twice: on the reader function, for its result code and message, and
// through a page, whose list and options must survive the refusal.
TEST_F(ExportTest, MissingAndDamagedFilesAreRefusedAndChangeNothing) {
  std::string manyItems = "BEGIN PARAMETERS\r\n";
  // The loop includes the bound itself and so writes one item more than allowed, 1001 for a limit
  // of 1000.
  for (int i = 0; i <= kMaxExportItems; ++i) manyItems += "c\r\n";
  const std::string longLine = "BEGIN PARAMETERS\r\n" + std::string(kMaxExportSettingsLineLength + 1, 'x') + "\r\n";
  // One byte over the limit and without a line break; the refusal must name the file size, not the
  // line length.
  const std::string tooLarge(kMaxExportSettingsBytes + 1, 'x');
  struct Case {
    const char* what;
    std::string file;  // "" with write false: no file
    bool write;
    ExportSettingsRead expected;
    const char* reason;
  };
  const Case cases[] = {
      {"missing file", "", false, ExportSettingsRead::NotOpened, "could not be opened"},
      {"zero byte", std::string("BEGIN PARAMETERS\r\nab\0cd\r\n", 25), true, ExportSettingsRead::Damaged,
       "line 2 holds a control character"},
      {"binary bytes", "\x01\x02\x03\xFF", true, ExportSettingsRead::Damaged, "control character"},
      {"unknown key",
       "BEGIN PARAMETERS\r\n\xA7"
       "Area (tru)\r\nEND PARAMETERS\r\n",
       true, ExportSettingsRead::Damaged,
       "item 1: \"\xA7"
       "Area (tru)\" is no parameter key"},
      {"unknown key after blanks", "BEGIN PARAMETERS\r\n\xA7I_y\r\n \t\xA7Q\r\n", true, ExportSettingsRead::Damaged,
       "item 2"},
      {"too many items", manyItems, true, ExportSettingsRead::Damaged, "more than 1000 items"},
      {"over-long line", longLine, true, ExportSettingsRead::Damaged, "line 2 is longer than 4096"},
      {"too large", tooLarge, true, ExportSettingsRead::Damaged, "larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CString path = Path("settings.wrk");
    // Clears what the former row left, so that a row without a file really finds none.
    std::filesystem::remove(path.GetString());
    if (c.write) Write(path, c.file);
    std::vector<CString> lines;
    CString message;
    EXPECT_EQ(ReadExportSettingsLines(path, lines, message), c.expected);
    EXPECT_TRUE(lines.empty());
    EXPECT_GE(message.Find(c.reason), 0) << message.GetString();
    EXPECT_GE(message.Find(path), 0);
    // The page keeps what it had.
    CParamExportPage page("Massive", path, Path("nothing.wrk"));
    // This item and format 2 differ from a new page's state, so a reader that cleared the page
    // before failing would be noticed.
    page.m_Items.Add("\xA7I_y");
    page.m_Options.m_nNumberFormat = 2;
    EXPECT_FALSE(page.ReadWriteSettings(path, false));
    EXPECT_EQ(Items(page.m_Items), std::vector<CString>{"\xA7I_y"});
    EXPECT_EQ(page.m_Options.m_nNumberFormat, 2);
    EXPECT_FALSE(page.GetMessage().IsEmpty());
  }
  // A folder is no settings file.
  std::vector<CString> lines;
  CString message;
  // A folder counts as not opened rather than as damaged.
  EXPECT_EQ(ReadExportSettingsLines(CString(m_dir.string()), lines, message), ExportSettingsRead::NotOpened);
}

// Follows one working path through its states: missing, damaged, written by Apply, then left alone
// by refused writes. The steps build on each other, since later checks read the file that an
// earlier Apply wrote.
TEST_F(ExportTest, PageFilesFallbackResetAndApply) {
  const CString working = Path("ThinWallExp.wrk"), fallback = Path("program_ThinWallExp.wrk");
  // SCI and \xA7I_t are not what a new page holds, so finding them on the page proves that this
  // file was read.
  Write(fallback, "Number format = SCI\r\nBEGIN PARAMETERS\r\n\xA7I_t\r\nEND PARAMETERS\r\n");
  // The working copy is missing: the program folder's copy serves.
  CParamExportPage page("Thin-Walled", working, fallback);
  EXPECT_TRUE(page.OnInitDialog());
  EXPECT_EQ(Items(page.m_Items), std::vector<CString>{"\xA7I_t"});
  EXPECT_EQ(page.m_Options.m_nNumberFormat, 1);
  // A damaged working copy: the fallback serves and the page says the working copy is damaged.
  Write(working, "BEGIN PARAMETERS\r\n\xA7Nonsense\r\n");
  CParamExportPage damaged("Thin-Walled", working, fallback);
  EXPECT_TRUE(damaged.OnInitDialog());
  EXPECT_EQ(Items(damaged.m_Items), std::vector<CString>{"\xA7I_t"});
  EXPECT_GE(damaged.GetMessage().Find("is damaged"), 0);
  // Neither opens: empty list, default options.
  CParamExportPage none("Thin-Walled", Path("a.wrk"), Path("b.wrk"));
  EXPECT_FALSE(none.OnInitDialog());
  EXPECT_EQ(none.m_Items.GetSize(), 0);
  EXPECT_EQ(none.m_Options, CParamExportOptions());

  // Reset without a defaults file keeps everything but marks the page modified.
  EXPECT_FALSE(page.IsModified());
  EXPECT_FALSE(page.OnResetSettings());
  EXPECT_TRUE(page.IsModified());
  EXPECT_EQ(Items(page.m_Items), std::vector<CString>{"\xA7I_t"});
  // With ThinWallExp.def beside the working copy it reads that one.
  Write(Path("ThinWallExp.def"), "BEGIN PARAMETERS\r\n\xA7S_y\r\nEND PARAMETERS\r\n");
  EXPECT_TRUE(page.OnResetSettings());
  EXPECT_EQ(Items(page.m_Items), std::vector<CString>{"\xA7S_y"});
  // Apply writes the working copy and cleans the page; into a missing folder it fails and the
  // page stays modified.
  EXPECT_TRUE(page.OnApply());
  EXPECT_FALSE(page.IsModified());
  // Marks the page modified again after the successful Apply, so that the check after the failing
  // one has something to keep.
  page.OnOptionChanged();
  page.m_strWorkingPath = Path("no/such/folder/ThinWallExp.wrk");
  EXPECT_FALSE(page.OnApply());
  EXPECT_TRUE(page.IsModified());
  EXPECT_GE(page.GetMessage().Find("could not be created"), 0);
  // An item that the reader would refuse is never written.
  page.m_strWorkingPath = working;
  page.m_Items.Add("\xA7Unknown");
  EXPECT_FALSE(page.OnApply());
  // The file still holds the list of the last successful Apply: a refused write leaves the former
  // contents in place.
  EXPECT_NE(Read(working).find("\xA7S_y"), std::string::npos);
  EXPECT_EQ(Read(working).find("Unknown"), std::string::npos);
  // An "END PARAMETERS" item read from before the block is kept on the page, but writing it
  // would cut the list on the next reading: refused with the reason.
  Write(Path("end.exp"), "END PARAMETERS\r\nBEGIN PARAMETERS\r\n\xA7I_y\r\n");
  ASSERT_TRUE(page.OnImportSettings(Path("end.exp")));
  EXPECT_EQ(Items(page.m_Items), (std::vector<CString>{"END PARAMETERS", "\xA7I_y"}));
  // Written out, the block would be BEGIN, END PARAMETERS, \xA7I_y, END PARAMETERS. The next
  // reading would close it at the first END and lose \xA7I_y from the block.
  EXPECT_FALSE(page.OnApply());
  EXPECT_GE(page.GetMessage().Find("END PARAMETERS"), 0);
  EXPECT_NE(Read(working).find("\xA7S_y"), std::string::npos);
}

// Every seed must be a file the reader accepts, with at least one line, so a change of format that
// outdates the seeds shows up here.
TEST_F(ExportTest, FuzzSeedsAreSettingsFiles) {
  const std::filesystem::path seeds = std::filesystem::path(TARVEL_SOURCE_DIR) / "fuzz/corpus/export_settings";
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
    std::vector<CString> lines;
    CString message;
    EXPECT_EQ(ReadExportSettingsLines(CString(entry.path().string()), lines, message), ExportSettingsRead::Ok)
        << message.GetString();
    EXPECT_FALSE(lines.empty());
    ++n;
  }
  // Without a lower bound an empty folder would pass, as the loop would check nothing.
  EXPECT_GE(n, 2);
}

TEST_F(ExportTest, DefaultsPathTouchesOnlyTheExtension) {
  // Some folders have .wrk in their own names, so replacing the first match in the whole path
  // would point into another folder. The extension is matched in either case, and a name without
  // one gets .def appended.
  const std::pair<const char*, const char*> cases[] = {
      {"/home/u/.config/Quorvel/ThinWallExp.wrk", "/home/u/.config/Quorvel/ThinWallExp.def"},
      {"/data/old.wrk/set/MassiveExp.wrk", "/data/old.wrk/set/MassiveExp.def"},
      {"/data/a.wrkfiles/MassiveExp.WRK", "/data/a.wrkfiles/MassiveExp.def"},
      {"/data/old.wrk/settings", "/data/old.wrk/settings.def"},
      {"MassiveExp.wrk", "MassiveExp.def"},
  };
  for (auto [working, defaults] : cases) EXPECT_EQ(ExportDefaultsPath(working), defaults) << working;
  EXPECT_EQ(ExportSettingsFileName(TvlSectKind::Massive), "MassiveExp.wrk");
  EXPECT_EQ(ExportSettingsFileName(TvlSectKind::ThinWalled), "ThinWallExp.wrk");
  // The folder may come with or without its final slash; the result has exactly one.
  EXPECT_EQ(ExportSettingsPath("/home/u/.config/Quorvel/", TvlSectKind::Massive),
            "/home/u/.config/Quorvel/MassiveExp.wrk");
  EXPECT_EQ(ExportSettingsPath("/opt/tarvel", TvlSectKind::ThinWalled), "/opt/tarvel/ThinWallExp.wrk");
}

// Checks first the choices offered for each kind of section, then the page's list operations,
// which return the new index or whether they did anything.
TEST_F(ExportTest, ChoicesAndListEditor) {
  CStringArray massive, thin;
  GetExportChoices(TvlSectKind::Massive, massive);
  GetExportChoices(TvlSectKind::ThinWalled, thin);
  ASSERT_EQ(massive.GetSize(), 37);
  // The 37 massive choices and the four keys that only thin-walled sections have.
  ASSERT_EQ(thin.GetSize(), 41);
  EXPECT_EQ(massive[0], "Comment");
  EXPECT_EQ(massive[1], " ");
  EXPECT_EQ(massive[2],
            "\xA7"
            "Angle (between y' and y)");
  EXPECT_EQ(massive[36], "\xA7S_z");
  // The four thin-walled keys in their places.
  auto at = [](const CStringArray& a, const char* key) {
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
      if (a[i] == key) return (int)i;
    // A missing key cannot satisfy the position checks by accident: it gives -1, while the
    // expected positions are 0 or more.
    return -1;
  };
  EXPECT_EQ(at(thin, "\xA7I_omega (warping/Cw)"), at(thin, "\xA7I_y'z' (at c.o.g.)") + 1);
  EXPECT_EQ(at(thin, "\xA7I_r (polar)"), at(thin, "\xA7I_y'z' (at c.o.g.)") + 2);
  EXPECT_EQ(at(thin, "\xA7Polar torsional stiffness"), at(thin, "\xA7Mass") + 1);
  EXPECT_EQ(at(thin, "\xA7Warping stiffness"), at(thin, "\xA7Unmodified shear stiffness") + 1);
  EXPECT_EQ(at(massive, "\xA7Warping stiffness"), -1);
  // Starts at 2 because the first two choices, "Comment" and the single blank, are no keys. Any
  // other choice must be known to GetParamIndex.
  for (INT_PTR i = 2; i < thin.GetSize(); ++i) EXPECT_GE(GetParamIndex(thin[i]), 0) << thin[i].GetString();

  CParamExportPage page("Massive", Path("a.wrk"), Path("b.wrk"), &massive);
  // Starts as true so that the check below proves NewItem sets it to false for a key.
  bool edit = true;
  // Nothing selected: appended.
  EXPECT_EQ(page.NewItem("\xA7I_y", -1, &edit), 0);
  EXPECT_FALSE(edit);
  EXPECT_TRUE(page.IsModified());
  EXPECT_EQ(page.NewItem("\xA7S_z", -1), 1);
  // "Comment" after the selected item: an empty item whose edit starts.
  EXPECT_EQ(page.NewItem("Comment", 0, &edit), 1);
  EXPECT_TRUE(edit);
  EXPECT_EQ(Items(page.m_Items), (std::vector<CString>{"\xA7I_y", "", "\xA7S_z"}));
  // Key items are not edited in place; comments are.
  EXPECT_FALSE(page.CanBeginEdit(0));
  EXPECT_TRUE(page.CanBeginEdit(1));
  EXPECT_TRUE(page.CanBeginEdit(-1));
  EXPECT_TRUE(page.SetItemText(1, "  Flange data"));
  // The three refused texts could not be stored as one item: an unknown key makes the file
  // damaged, a line break would split the item, and END PARAMETERS is refused even inside a longer
  // comment. The item keeps its former text.
  EXPECT_FALSE(page.SetItemText(1, "\xA7Made up"));
  EXPECT_FALSE(page.SetItemText(1, "tab\tok but line\nbreak not"));
  EXPECT_FALSE(page.SetItemText(1, "see END PARAMETERS"));
  EXPECT_EQ(page.m_Items[1], "  Flange data");
  EXPECT_TRUE(page.MoveItem(2, 0));
  EXPECT_EQ(Items(page.m_Items), (std::vector<CString>{"\xA7S_z", "\xA7I_y", "  Flange data"}));
  EXPECT_TRUE(page.DeleteItem(1));
  // Two items are left, so 5 here and target 9 below lie outside the list; both calls return false
  // and change nothing.
  EXPECT_FALSE(page.DeleteItem(5));
  EXPECT_FALSE(page.MoveItem(0, 9));
  EXPECT_EQ(Items(page.m_Items), (std::vector<CString>{"\xA7S_z", "  Flange data"}));
}

}  // namespace

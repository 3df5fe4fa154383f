// The standard-section dialog's logic: field layouts and model rules, entry selection across
// families, the unit factor, OK with its conversions, and the user database editing with its
// save, including a save that fails.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>

#include "dialogs/ddx.h"
#include "dialogs/stsect.h"
#include "dimconv/statics.h"
#include "dimconv/units.h"
#include "tarvel/scripted_ui.h"
#include "tarvel/test_support.h"

namespace {

namespace fs = std::filesystem;

StSectRecord Rec(const char* name, std::initializer_list<double> values) {
  StSectRecord r;
  r.name = name;
  int i = 0;
  for (double v : values) r.value[i++] = v;
  return r;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class StSectDialogTest : public ::testing::Test {
 protected:
  tarvel_test::TempDir tmp{"tarvel_stsect"};
  tarvel_test::ScriptedUI ui;
  CUserInterface* previous = nullptr;
  StSectFamilies predefined;

  void SetUp() override {
    DimconvResetStatics();
    previous = AfxSetUserInterface(&ui);
    // IPE (b, h, r, t, s): three entries; USP one; HEA none; SHS one; the W-shape and US angle
    // families one each (fillet distances as the catalogue gives them).
    predefined[0] = {Rec("IPE 80", {46, 80, 5, 5.2, 3.8}), Rec("IPE 100", {55, 100, 7, 5.7, 4.1}),
                     Rec("IPE 200", {100, 200, 12, 8.5, 5.6})};
    predefined[3] = {Rec("SHS 100x100x5", {100, 100, 7.5, 5, 5, 0})};
    predefined[5] = {Rec("UPE 80", {50, 80, 8, 7, 4, 0})};
    predefined[8] = {Rec("W14X90", {368.3, 355.6, 39.7, 18.0, 11.2, 33.3})};
    predefined[11] = {Rec("L4X4X1/2", {101.6, 101.6, 25.4, 6.35, 12.7, 0})};
    CString message;
    ASSERT_TRUE(WriteStSectDatabase(StSectPredefPath(Dir()), predefined, message));
  }
  void TearDown() override {
    AfxSetUserInterface(previous);
    DimconvResetStatics();
  }
  CString Dir() const { return CString((tmp.path().string() + "/").c_str()); }
  // A dialog on the fixture database, opened as its window opens it.
  CDlgStandardSect Open(bool massive = true) {
    CDlgStandardSect d(massive);
    d.m_strPredefDir = Dir();
    d.m_strUserDir = Dir();
    EXPECT_TRUE(d.LoadPredefined());
    d.InitDialog();
    return d;
  }
  // The editor answers with the values given (display unit) and records what it opened with.
  std::vector<CDlgAddStSect> opened;
  void Answer(CDlgStandardSect& d, const char* name, std::initializer_list<double> hbstrr2, bool ok = true) {
    std::vector<double> v(hbstrr2);
    d.runRecordEditor = [this, name, v, ok](CDlgAddStSect& ed) {
      opened.push_back(ed);
      ed.m_strName = name;
      ed.m_dH = v[0], ed.m_dB = v[1], ed.m_dS = v[2], ed.m_dT = v[3], ed.m_dR = v[4], ed.m_dR2 = v[5];
      return ok;
    };
  }
  static std::vector<std::string> Names(const CDlgStandardSect& d) {
    std::vector<std::string> names;
    for (const CString& n : d.EntryNames()) names.push_back(n.str());
    return names;
  }
};

TEST_F(StSectDialogTest, FieldLayoutsAndModelRulesByFamilyAndMode) {
  using C = CDlgStandardSect;
  // Enabled: r, r fillets, r2, r2 fillets, s; then Quarter, Half, Four, Two (horis), Two (vert)
  // with the model "Full".
  struct Row {
    int family;
    bool massive;
    bool r, rf, r2, r2f, s, quarter, half, four, horis, vertical;
  } rows[] = {
      {0, true, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1},  {0, false, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
      {3, true, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1},  {3, false, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0},
      {5, true, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0},  {5, false, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
      {6, true, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0},  {6, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {8, true, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1},  {8, false, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
      {12, true, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0},
  };
  for (const Row& row : rows) {
    CDlgStandardSect d = Open(row.massive);
    d.SelectTab(row.family >= kStSectUsFamilyBase ? 1 : 0);
    ASSERT_TRUE(d.SelectFamily(row.family - d.m_nFamilyBase, d.Fields()));
    ASSERT_EQ(d.m_nFamily, row.family);
    const bool want[10] = {row.r,       row.rf,   row.r2,   row.r2f,   row.s,
                           row.quarter, row.half, row.four, row.horis, row.vertical};
    for (int c = C::kR; c <= C::kTwoVertical; ++c)
      EXPECT_EQ(d.Enabled(c), want[c]) << "family " << row.family << (row.massive ? " massive" : " thin") << " control "
                                       << c;
    if (!row.massive || row.family == 6 || row.family == 12) {
      EXPECT_EQ(d.m_nModel, 2);
      EXPECT_EQ(d.m_nMadeOf, 3);
    }
  }
}

TEST_F(StSectDialogTest, ModelRadiosLimitTheDivisionIntoAreas) {
  CDlgStandardSect d = Open(true);
  CStSectFields f = d.Fields();
  // HEA (rule A): "Quarter" forces one section; "Half" allows one or two (horizontal).
  f.madeOf = 0;
  ASSERT_TRUE(d.ClickModel(0, f));
  EXPECT_EQ(d.m_nMadeOf, 3);
  EXPECT_FALSE(d.Enabled(CDlgStandardSect::kFour));
  f = d.Fields();
  f.madeOf = 2;
  ASSERT_TRUE(d.ClickModel(1, f));
  EXPECT_EQ(d.m_nMadeOf, 1);
  EXPECT_TRUE(d.Enabled(CDlgStandardSect::kTwoHoris));
  EXPECT_FALSE(d.Enabled(CDlgStandardSect::kTwoVertical));
  // The channel (rule B): a quarter model becomes half.
  d.m_nModel = 0;
  ASSERT_TRUE(d.SelectFamily(5, d.Fields()));
  EXPECT_EQ(d.m_nModel, 1);
  EXPECT_FALSE(d.Enabled(CDlgStandardSect::kQuarter));
  EXPECT_EQ(d.m_nMadeOf, 3);
}

TEST_F(StSectDialogTest, EntryIndexCarriesAcrossFamiliesAndEmptyFamiliesClearTheFields) {
  CDlgStandardSect d = Open();
  EXPECT_EQ(d.Tab(), 0);
  EXPECT_EQ(d.m_nFamily, 0);
  EXPECT_EQ(d.m_strFamilyPrefix, CString("IPE"));
  EXPECT_STREQ(d.Note().str().c_str(), "Dimensions from EN 10365");
  d.SelectEntry(2);
  EXPECT_EQ(d.m_strEntryName, CString("IPE 200"));
  EXPECT_DOUBLE_EQ(d.m_dB, 100);
  EXPECT_DOUBLE_EQ(d.m_dH, 200);
  EXPECT_DOUBLE_EQ(d.m_dR, 12);
  EXPECT_DOUBLE_EQ(d.m_dT, 8.5);
  EXPECT_DOUBLE_EQ(d.m_dS, 5.6);
  EXPECT_DOUBLE_EQ(d.m_dR2, 0);
  // SHS has one entry: its last is selected; s shows 0 for a tube; the prefix is "HUP".
  ASSERT_TRUE(d.SelectFamily(3, d.Fields()));
  EXPECT_EQ(d.Entry(), 0);
  EXPECT_EQ(d.m_strFamilyPrefix, CString("HUP"));
  EXPECT_DOUBLE_EQ(d.m_dR, 7.5);
  EXPECT_DOUBLE_EQ(d.m_dR2, 5);
  EXPECT_DOUBLE_EQ(d.m_dT, 5);
  EXPECT_DOUBLE_EQ(d.m_dS, 0);
  // HEA has none: no selection, all six fields 0.
  ASSERT_TRUE(d.SelectFamily(1, d.Fields()));
  EXPECT_EQ(d.Entry(), -1);
  for (double v : {d.m_dB, d.m_dH, d.m_dS, d.m_dT, d.m_dR, d.m_dR2}) EXPECT_EQ(v, 0.0);
}

TEST_F(StSectDialogTest, UsUnitsOpenOnTheUsTabInInchesAndOkReturnsMillimetres) {
  iStandard = kUnitSystemUS;
  CDlgStandardSect d = Open();
  ASSERT_NEAR(d.UnitFactor(), 1.0 / 25.4, 1e-12);
  EXPECT_EQ(d.Tab(), 1);
  EXPECT_EQ(d.m_nFamily, 8);
  EXPECT_EQ(d.m_strFamilyPrefix, CString("W"));
  EXPECT_EQ(d.m_strEntryName, CString("W14X90"));
  EXPECT_NEAR(d.m_dB, 368.3 / 25.4, 1e-9);
  ASSERT_TRUE(d.OnOK(d.Fields()));
  // W-shape: r2 = 33.3 - 11.2/2 = 27.7 and r = min(39.7 - 18, 27.7) = 21.7, in mm.
  EXPECT_NEAR(d.m_dB, 368.3, 1e-9);
  EXPECT_NEAR(d.m_dH, 355.6, 1e-9);
  EXPECT_NEAR(d.m_dR2, 27.7, 1e-9);
  EXPECT_NEAR(d.m_dR, 21.7, 1e-9);
}

TEST_F(StSectDialogTest, OkConvertsDistancesChecksAndStaysOpenOnAFailedCheck) {
  CDlgStandardSect d = Open();
  d.SelectTab(1);
  CStSectFields f = d.Fields();
  // The W-shape case: r = 30, t = 20, r2 = 25, s = 10 gives r 10, r2 20.
  f.r = "30", f.t = "20", f.r2 = "25", f.s = "10", f.b = "200", f.h = "300";
  ASSERT_TRUE(d.OnOK(f));
  EXPECT_DOUBLE_EQ(d.m_dR, 10);
  EXPECT_DOUBLE_EQ(d.m_dR2, 20);
  // An IPE without flange thickness: the message, twice for the same fields.
  CDlgStandardSect ipe = Open();
  f = ipe.Fields();
  f.t = "0";
  EXPECT_FALSE(ipe.OnOK(f));
  EXPECT_FALSE(ipe.OnOK(f));
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0], "These values can not be transformed to a section");
  EXPECT_EQ(ui.boxes[1], ui.boxes[0]);
  // A field that is no number or is out of range stops the reading with the framework's message.
  f = ipe.Fields();
  f.b = "abc";
  EXPECT_FALSE(ipe.OnOK(f));
  EXPECT_EQ(ui.boxes.back(), kDdxNotNumber);
  f = ipe.Fields();
  f.s = "-1";
  EXPECT_FALSE(ipe.OnOK(f));
  EXPECT_EQ(ui.boxes.back(), DdxRangeMessage(0, CDlgStandardSect::kFieldMax).str());
}

TEST_F(StSectDialogTest, MissingPredefinedDatabaseNamesThePathAndOpensNothing) {
  fs::remove(StSectPredefPath(Dir()).str());
  CDlgStandardSect d(true);
  d.m_strPredefDir = Dir();
  EXPECT_FALSE(d.LoadPredefined());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].find("Unable to open file"), std::string::npos);
  EXPECT_NE(ui.boxes[0].find(StSectPredefPath(Dir()).str()), std::string::npos);
}

TEST_F(StSectDialogTest, AddInsertDeleteFollowTheSelection) {
  CDlgStandardSect d = Open();
  // A missing user database is empty and says nothing.
  ASSERT_TRUE(d.SelectDatabase(1));
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(d.ButtonsVisible());
  EXPECT_FALSE(d.SaveEnabled());
  EXPECT_TRUE(d.EntryNames().empty());
  // Add with nothing selected: empty name offered, appended.
  for (const char* name : {"A", "B", "C", "D", "E"}) {
    Answer(d, name, {200, 100, 5.6, 8.5, 12, 0});
    d.OnAdd(d.Fields());
  }
  EXPECT_EQ(opened.front().m_strName, CString(""));
  EXPECT_TRUE(d.Modified());
  EXPECT_TRUE(d.SaveEnabled());
  EXPECT_EQ(Names(d), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  // Insert with the third selected: the new one third, selected.
  d.SelectEntry(2);
  Answer(d, "X", {200, 100, 5.6, 8.5, 12, 0});
  d.OnInsert(d.Fields());
  EXPECT_EQ(Names(d), (std::vector<std::string>{"A", "B", "X", "C", "D", "E"}));
  EXPECT_EQ(d.Entry(), 2);
  EXPECT_EQ(d.m_strEntryName, CString("X"));
  // Delete the fifth: the fourth is selected; delete the second: the first.
  d.SelectEntry(4);
  ui.answers = {IDOK};
  d.OnDelete();
  EXPECT_EQ(Names(d), (std::vector<std::string>{"A", "B", "X", "C", "E"}));
  EXPECT_EQ(d.Entry(), 3);
  d.SelectEntry(1);
  ui.answers = {IDOK};
  d.OnDelete();
  EXPECT_EQ(Names(d), (std::vector<std::string>{"A", "X", "C", "E"}));
  EXPECT_EQ(d.Entry(), 0);
  EXPECT_EQ(ui.boxes.back(), CDlgStandardSect::kDeleteQuestion);
  // Cancel keeps the entry.
  ui.answers = {IDCANCEL};
  d.OnDelete();
  EXPECT_EQ(d.EntryNames().size(), 4u);
}

TEST_F(StSectDialogTest, EditOpensOnTheSelectedRecordAndAppliesWhatIsTyped) {
  iStandard = kUnitSystemUS;  // the record's mm shown in inches
  CDlgStandardSect d = Open();
  ASSERT_TRUE(d.SelectDatabase(1));
  d.SelectTab(0);
  Answer(d, "first", {254, 127, 2.54, 5.08, 7.62, 0});
  d.OnAdd(d.Fields());
  Answer(d, "second", {508, 254, 5.08, 10.16, 12.7, 0});
  d.OnAdd(d.Fields());
  ASSERT_EQ(d.Records(0).size(), 2u);
  // Typed in inches, kept in mm.
  EXPECT_NEAR(d.Records(0)[1].value[1], 508 * 25.4, 1e-9);
  // The fields show the first record; the second is selected for editing without being shown.
  d.SelectEntry(0);
  d.m_dH = 999;  // whatever the fields hold, the editor starts from the record
  opened.clear();
  d.SelectEntry(1);
  d.m_dH = 1;
  Answer(d, "second, edited", {600, 254, 5.08, 10.16, 12.7, 0});
  d.OnEdit();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].m_strName, CString("second"));
  EXPECT_NEAR(opened[0].m_dH, 508, 1e-9);
  EXPECT_NEAR(opened[0].m_dB, 254, 1e-9);
  EXPECT_NEAR(opened[0].m_dR, 12.7, 1e-9);
  EXPECT_EQ(d.Records(0)[1].name, CString("second, edited"));
  EXPECT_NEAR(d.Records(0)[1].value[1], 600 * 25.4, 1e-9);
  // And the fields show the edited record.
  EXPECT_NEAR(d.m_dH, 600, 1e-9);
  // Without a selection Edit only says so.
  d.SelectTab(1);
  d.OnEdit();
  EXPECT_EQ(ui.boxes.back(), CDlgStandardSect::kSelectToEdit);
}

TEST_F(StSectDialogTest, UsAngleToeRadiusFromTheFilletDistance) {
  CDlgStandardSect d = Open();
  ASSERT_TRUE(d.SelectDatabase(1));
  d.SelectTab(1);
  ASSERT_TRUE(d.SelectFamily(3, d.Fields()));  // US "L (equal legs)"
  ASSERT_EQ(d.m_nFamily, 11);
  // (Rad, t) in mm -> toe radius: (Rad - t) / 2, at least 1/12 mm, at most t.
  struct {
    double rad, toe;
  } rows[] = {{15, 2.5}, {10.1, 1.0 / 12.0}, {40, 10}};
  for (auto r : rows) {
    Answer(d, "L", {100, 100, 0, 10, r.rad, 0});
    d.OnAdd(d.Fields());
    EXPECT_NEAR(d.Records(11).back().value[3], r.toe, 1e-12) << r.rad;
    EXPECT_DOUBLE_EQ(d.Records(11).back().value[2], r.rad);
  }
}

TEST_F(StSectDialogTest, SavedUserSectionsComeBackInTheirOrder) {
  {
    CDlgStandardSect d = Open();
    ASSERT_TRUE(d.SelectDatabase(1));
    ASSERT_TRUE(d.SelectFamily(5, d.Fields()));
    Answer(d, "U one", {100, 50, 5, 7, 8, 3});
    d.OnAdd(d.Fields());
    Answer(d, "U two", {120, 55, 6, 8, 9, 4});
    d.OnAdd(d.Fields());
    ASSERT_TRUE(d.SaveUserDatabase());
    EXPECT_FALSE(d.Modified());
    EXPECT_FALSE(d.SaveEnabled());
    // Away and back: the same entries.
    ASSERT_TRUE(d.SelectDatabase(0));
    EXPECT_EQ(Names(d), (std::vector<std::string>{"UPE 80"}));
    ASSERT_TRUE(d.SelectDatabase(1));
    EXPECT_EQ(Names(d), (std::vector<std::string>{"U one", "U two"}));
    EXPECT_TRUE(d.OnClose());
  }
  CDlgStandardSect again = Open();
  ASSERT_TRUE(again.SelectDatabase(1));
  ASSERT_TRUE(again.SelectFamily(5, again.Fields()));
  ASSERT_EQ(Names(again), (std::vector<std::string>{"U one", "U two"}));
  // The channel keeps all six values: b, h, r, t, s, r2.
  const double* v = again.Records(5)[1].value;
  EXPECT_EQ((std::vector<double>{v[0], v[1], v[2], v[3], v[4], v[5]}), (std::vector<double>{55, 120, 9, 8, 6, 4}));
}

TEST_F(StSectDialogTest, UnsavedChangesAreAskedAboutWhenSwitchingAndClosing) {
  CDlgStandardSect d = Open();
  ASSERT_TRUE(d.SelectDatabase(1));
  Answer(d, "mine", {200, 100, 5.6, 8.5, 12, 0});
  d.OnAdd(d.Fields());
  // Cancel on switching drops them.
  ui.answers = {IDCANCEL};
  ASSERT_TRUE(d.SelectDatabase(0));
  EXPECT_EQ(ui.boxes.back(), CDlgStandardSect::kSaveQuestion);
  EXPECT_FALSE(fs::exists(StSectUserPath(Dir()).str()));
  ASSERT_TRUE(d.SelectDatabase(1));
  EXPECT_TRUE(d.EntryNames().empty());
  // OK on closing writes them.
  d.OnAdd(d.Fields());
  ui.answers = {IDOK};
  EXPECT_TRUE(d.OnClose());
  EXPECT_TRUE(fs::exists(StSectUserPath(Dir()).str()));
}

TEST_F(StSectDialogTest, FailedSaveSaysSoAndKeepsTheOldFileAndTheChanges) {
  // The settings folder is reached through a link, so that it can vanish and come back.
  const std::string real = tmp.file("settings"), link = tmp.file("link");
  fs::create_directory(real);
  fs::create_directory_symlink(real, link);
  CDlgStandardSect d(true);
  d.m_strPredefDir = Dir();
  d.m_strUserDir = CString((link + "/").c_str());
  ASSERT_TRUE(d.LoadPredefined());
  d.InitDialog();
  ASSERT_TRUE(d.SelectDatabase(1));
  Answer(d, "kept", {200, 100, 5.6, 8.5, 12, 0});
  d.OnAdd(d.Fields());
  ASSERT_TRUE(d.SaveUserDatabase());
  const std::string path = real + "/StSect.usd";
  const std::string saved = FileBytes(path);
  ASSERT_FALSE(saved.empty());
  Answer(d, "new", {300, 150, 7.1, 10.7, 15, 0});
  d.OnAdd(d.Fields());
  fs::remove(link);
  fs::create_directory_symlink(tmp.file("gone"), link);
  EXPECT_FALSE(d.SaveUserDatabase());
  // The program's text, then the file and the system's reason.
  EXPECT_EQ(ui.boxes.back(), std::string(CDlgStandardSect::kCannotWrite) + ". The file \"" + link +
                                 "/StSect.usd\" could not be created: No such file or directory.");
  EXPECT_TRUE(d.Modified());
  EXPECT_TRUE(d.SaveEnabled());
  EXPECT_EQ(Names(d), (std::vector<std::string>{"kept", "new"}));
  // Closing with "save" that fails keeps the dialog open with the changes; so does switching.
  ui.answers = {IDOK};
  EXPECT_FALSE(d.OnClose());
  ui.answers = {IDOK};
  EXPECT_FALSE(d.SelectDatabase(0));
  EXPECT_EQ(d.Database(), 1);
  EXPECT_EQ(Names(d), (std::vector<std::string>{"kept", "new"}));
  EXPECT_EQ(FileBytes(path), saved);
  EXPECT_EQ(std::distance(fs::directory_iterator(real), fs::directory_iterator()), 1);
  // The folder back: the same changes are saved.
  fs::remove(link);
  fs::create_directory_symlink(real, link);
  EXPECT_TRUE(d.SaveUserDatabase());
  EXPECT_FALSE(d.Modified());
  EXPECT_GT(FileBytes(path).size(), saved.size());
}

}  // namespace

namespace {

std::string Int32(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
std::string Double(double v) { return std::string(reinterpret_cast<const char*>(&v), 8); }

}  // namespace

// The user's own file, damaged in each way a reader meets, through the dialog's read path: it
// is refused with a message naming it, nothing of it is shown, and it is kept aside byte for
// byte, so that adding a section and saving writes a new file that holds just that section and
// opens again, while the damaged content stays where the message says.
TEST_F(StSectDialogTest, ADamagedUserFileIsRefusedKeptAsideAndNeverOverwritten) {
  const std::string zeros12 = std::string(12 * 4, '\0');
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"ends inside a record", Int32(1) + std::string(1, '\xC8') + std::string(60, 'a'),
       "ends inside record 1 of family 0"},
      {"negative count", Int32(-1) + zeros12, "negative count -1"},
      {"count beyond the bytes", Int32(0x7FFFFFFF) + zeros12, "more than the file holds"},
      {"value that is no number", Int32(1) + std::string(1, '\1') + "I" + Double(NAN) + std::string(32, '\0') + zeros12,
       "not a number"},
      {"a byte after the last family", std::string(13 * 4, '\0') + "x", "bytes follow"},
      {"empty file", std::string(), "before the count of family 0"},
  };
  const std::string user = StSectUserPath(Dir()).str();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(user + ".damaged");
    std::ofstream(user, std::ios::binary) << c.bytes;
    {
      CDlgStandardSect d = Open();
      ui.boxes.clear();
      EXPECT_FALSE(d.SelectDatabase(1) && !Names(d).empty());
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_NE(ui.boxes[0].find(user), std::string::npos) << ui.boxes[0];
      EXPECT_NE(ui.boxes[0].find(c.reason), std::string::npos) << ui.boxes[0];
      EXPECT_NE(ui.boxes[0].find("It was kept as " + user + ".damaged."), std::string::npos) << ui.boxes[0];
      EXPECT_EQ(FileBytes(user + ".damaged"), c.bytes);
      // A new section, saved: the damaged content is not what gets overwritten.
      ASSERT_TRUE(d.SelectFamily(5, d.Fields()));
      EXPECT_TRUE(Names(d).empty());
      Answer(d, "U new", {100, 50, 5, 7, 8, 3});
      d.OnAdd(d.Fields());
      ASSERT_TRUE(d.SaveUserDatabase());
    }
    EXPECT_EQ(FileBytes(user + ".damaged"), c.bytes);
    CDlgStandardSect again = Open();
    ui.boxes.clear();
    ASSERT_TRUE(again.SelectDatabase(1));
    ASSERT_TRUE(again.SelectFamily(5, again.Fields()));
    EXPECT_EQ(Names(again), (std::vector<std::string>{"U new"}));
    EXPECT_TRUE(ui.boxes.empty());
    fs::remove(user);
  }
}

// A damaged user file that cannot be moved aside (every name beside it for that is taken) is
// not overwritten either: saving says so and leaves it as it is.
TEST_F(StSectDialogTest, ADamagedUserFileThatCannotBeMovedIsNotSavedOver) {
  const std::string user = StSectUserPath(Dir()).str();
  const std::string damaged = Int32(-1) + std::string(12 * 4, '\0');
  std::ofstream(user, std::ios::binary) << damaged;
  fs::create_directory(user + ".damaged");
  for (int n = 1; n < 1000; ++n) fs::create_directory(user + ".damaged-" + std::to_string(n));
  CDlgStandardSect d = Open();
  ui.boxes.clear();
  d.SelectDatabase(1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].find("could not be kept aside"), std::string::npos) << ui.boxes[0];
  ASSERT_TRUE(d.SelectFamily(5, d.Fields()));
  Answer(d, "U new", {100, 50, 5, 7, 8, 3});
  d.OnAdd(d.Fields());
  ui.boxes.clear();
  EXPECT_FALSE(d.SaveUserDatabase());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].find("were not saved"), std::string::npos) << ui.boxes[0];
  EXPECT_EQ(FileBytes(user), damaged);
  EXPECT_TRUE(d.Modified());
}

// The settings archive: both records field by field, the width list with its marker, the
// empty log-folder rule, candidate order with a write-protected archive, damaged archives.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "massive/tvlmassive.h"
#include "profilelib/crsectcomp.h"
#include "shell/settings.h"
#include "shell/statics.h"
#include "shell_fixture.h"
#include "tarvel/hostile_targets.h"
#include "thinwall/tvlthinwalled.h"
#include "trigen/easymesh.h"

namespace shelltest {
namespace {

// Fixture for round trips through StoreSettingsArchive and LoadSettingsArchive in the test's
// temporary folder. SetEveryField supplies values that a forgotten field would betray, the two
// ExpectSame overloads compare whole records, and WriteRaw writes the frame record value by value,
// so that a test can choose width lists and markers that the store function would not produce.
class SettingsTest : public ShellTest {
 protected:
  // Handed to each load as its last argument, and expected back as the log folder when the archive
  // names none, is missing or is damaged. The tests compare it as text; the folder itself need not
  // exist.
  const CString kDefaultLog = "/home/user/.config/Quorvel/Ext/Log";

  // Every field of both records set to a value that differs from its start value.
  static void SetEveryField(CAppSettings& app, CFrameSettings& frame) {
    // Runs from 97.25 to 800.75 in steps of 100.5. These are exact in binary, so the comparison
    // after a round trip can be exact too.
    for (int i = 0; i < 8; ++i) app.defaultForces[i] = 100.5 * (i + 1) - 3.25;
    app.gridType = 1;
    app.minElems = 1234;
    app.trialNodes = 777;
    app.drawSelNum = 0;
    app.progresjon = 2;
    app.writeLogFile = 0;
    // The byte 0xA7 alone is not valid UTF-8, so the name comes back equal only if the string's
    // bytes are stored without a text conversion. The escape ends before the "l", which is no hex
    // digit.
    app.massiveLogName = "m\xA7log.txt";
    app.thinLogName = "thin log.txt";
    app.logExtension = ".log";
    // Six widths, 1.5 to 6.5; -1.0 marks an unused entry.
    for (int i = 0; i < 10; ++i) frame.m_dWidths[i] = i < 6 ? 1.5 + i : -1.0;
    // Must be one of the listed widths, here 5.5: the archive keeps the active width as a position
    // in the list, not as a value. A width outside the list would come back as entry 0.
    frame.m_dActiveWidth = frame.m_dWidths[4];
    frame.m_strLogDir = "/data/logs";
    frame.m_nLogDirMode = 2;
    frame.m_nLogNameMode = 1;
    for (int i = 0; i < 10; ++i) frame.m_dGridSpacings[i] = i < 3 ? 0.5 * (i + 1) : -1.0;
    // The third spacing of the list above, 0.5 * 3.
    frame.m_dGridSpacing = 1.5;
  }
  // Compares doubles exactly, so a NaN would differ even from itself. Callers with a NaN case
  // compare the loaded record with the start values, not with the record that holds the NaN.
  static void ExpectSame(const CAppSettings& a, const CAppSettings& b) {
    for (int i = 0; i < 8; ++i) EXPECT_EQ(a.defaultForces[i], b.defaultForces[i]) << i;
    EXPECT_EQ(a.gridType, b.gridType);
    EXPECT_EQ(a.minElems, b.minElems);
    EXPECT_EQ(a.trialNodes, b.trialNodes);
    EXPECT_EQ(a.drawSelNum, b.drawSelNum);
    EXPECT_EQ(a.progresjon, b.progresjon);
    EXPECT_EQ(a.writeLogFile, b.writeLogFile);
    EXPECT_EQ(a.massiveLogName, b.massiveLogName);
    EXPECT_EQ(a.thinLogName, b.thinLogName);
    EXPECT_EQ(a.logExtension, b.logExtension);
  }
  // Takes in the unused -1.0 entries as well, so a width or spacing left behind past the end of a
  // list shows up.
  static void ExpectSame(const CFrameSettings& a, const CFrameSettings& b) {
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.m_dWidths[i], b.m_dWidths[i]) << i;
    EXPECT_EQ(a.m_dActiveWidth, b.m_dActiveWidth);
    EXPECT_EQ(a.m_strLogDir, b.m_strLogDir);
    EXPECT_EQ(a.m_nLogDirMode, b.m_nLogDirMode);
    EXPECT_EQ(a.m_nLogNameMode, b.m_nLogNameMode);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.m_dGridSpacings[i], b.m_dGridSpacings[i]) << i;
    EXPECT_EQ(a.m_dGridSpacing, b.m_dGridSpacing);
  }
  // An archive written field by field: the application record, then the frame record with
  // the given width values (marker included) and log fields.
  void WriteRaw(const std::string& path, const std::vector<double>& widthsAndMarker, const CString& logDir) {
    CFile file;
    // A failed assertion here leaves this helper, not the test that called it; the caller's own
    // load assertion then stops the test.
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&file, CArchive::store);
    // The application record holds the current process values and goes through the program's own
    // serializer, so it is valid and a test of the frame record cannot fail on it.
    CAppSettings app = CAppSettings::Capture();
    SerializeAppRecord(ar, app);
    // The ten grid spacings and the active one come before the widths. The reader has to take all
    // eleven doubles to reach the width list.
    for (int i = 0; i < 10; ++i) ar << (i == 0 ? 10.0 : -1.0);
    ar << 10.0;
    // No count is written ahead of the widths: the first value that is not positive ends the list.
    for (double w : widthsAndMarker) ar << w;
    ar.WriteCString(logDir);
    // The two log modes, both 1. Reading them back correctly shows that the reader was still in
    // step after the width list and the folder.
    ar << 1 << 1;
    // Flushes the archive's buffer into the file while the file is still open; the file closes
    // when it goes out of scope.
    ar.Close();
  }
  static bool Exists(const std::string& p) { return std::filesystem::exists(p); }
};

TEST_F(SettingsTest, EveryFieldOfBothRecordsSurvivesAWriteAndARead) {
  CAppSettings app = CAppSettings::Capture();
  CFrameSettings frame;
  SetEveryField(app, frame);
  std::string message;
  ASSERT_TRUE(StoreSettingsArchive(Path("Tarvel.ini"), app, frame, message)) << message;

  // Starts from the captured values rather than from a copy of app, so a field that the load skips
  // keeps its start value and fails the comparison.
  CAppSettings readApp = CAppSettings::Capture();
  CFrameSettings readFrame;
  CSettingsLoad load = LoadSettingsArchive(Path("Tarvel.ini"), "", readApp, readFrame, kDefaultLog);
  EXPECT_EQ(load.result, CSettingsLoad::kRead);
  EXPECT_TRUE(load.message.empty());
  ExpectSame(app, readApp);
  ExpectSame(frame, readFrame);

  // Applied, the values are those of the libraries' process-wide variables.
  readApp.Apply();
  // Samples from each library, compared with the literals of SetEveryField: the last force is
  // 800.75.
  EXPECT_EQ(CCrSectComp::m_dDefaultForces[7], 100.5 * 8 - 3.25);
  EXPECT_EQ(CTvlMassive::m_nMinElems, 1234);
  EXPECT_EQ(CEasyMesh::m_nMaxNodes, 777);
  EXPECT_EQ(CTvlThinWalled::m_strLogFile, "thin log.txt");
  EXPECT_EQ(CCrSectComp::m_strLFileEx, ".log");
}

// Positive values are widths, and the first other value is the marker. A marker -k from 0 to -9
// makes entry k active, counted from 0, if that entry holds a width; otherwise entry 0 becomes
// active. With 2, 4, 6, 8 and marker -3, entry 3 gives 8; with 2, 4 and marker -6, entry 6 is
// unused, which gives 2.
TEST_F(SettingsTest, TheWidthListEndsAtItsMarker) {
  struct Case {
    const char* what;
    std::vector<double> stored;
    std::vector<double> widths;  // the list after reading (10 entries)
    double active;
  };
  std::vector<double> twelve;
  // 1.25 to 15.0, two more than the list holds. The reader must still consume 13.75 and 15.0, or
  // it would take them for the marker and the log folder. Marker -3 then picks entry 3, which is
  // 5.0.
  for (int i = 1; i <= 12; ++i) twelve.push_back(i * 1.25);
  std::vector<double> twelveAndMarker = twelve;
  twelveAndMarker.push_back(-3.0);
  const Case cases[] = {
      {"12 positives, marker -3: the first ten kept, the 4th width active",
       twelveAndMarker,
       {1.25, 2.5, 3.75, 5.0, 6.25, 7.5, 8.75, 10.0, 11.25, 12.5},
       5.0},
      {"four widths, marker -3: the fourth active", {2, 4, 6, 8, -3.0}, {2, 4, 6, 8, -1, -1, -1, -1, -1, -1}, 8},
      {"marker 0: the first active", {2, 4, 0.0}, {2, 4, -1, -1, -1, -1, -1, -1, -1, -1}, 2},
      {"marker outside 0 to -9: the first active", {2, 4, -12.0}, {2, 4, -1, -1, -1, -1, -1, -1, -1, -1}, 2},
      {"marker beyond the list: the first active", {2, 4, -6.0}, {2, 4, -1, -1, -1, -1, -1, -1, -1, -1}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteRaw(Path("w.ini"), c.stored, "/logs");
    CAppSettings app = CAppSettings::Capture();
    CFrameSettings frame;  // the constructor's list: 5.0 then -1.0
    // Clears the constructor's 5.0, so a width found in entry 0 can only have come from the
    // archive.
    frame.m_dWidths[0] = -1.0;
    ASSERT_EQ(LoadSettingsArchive(Path("w.ini"), "", app, frame, kDefaultLog).result, CSettingsLoad::kRead);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(frame.m_dWidths[i], c.widths[i]) << i;
    EXPECT_EQ(frame.m_dActiveWidth, c.active);
    // The fields after the list are read from the right place.
    EXPECT_EQ(frame.m_strLogDir, "/logs");
    EXPECT_EQ(frame.m_nLogDirMode, 1);
  }
}

// An active width of 3.0 sits in entry 0, and 9.0 is nowhere in the list; both are stored as
// marker 0 and read back as 3.0. The 9.0 is therefore not preserved: an active width lasts across
// a store only while it is in the list.
TEST_F(SettingsTest, AnActiveWidthInNoEntryOrInEntryZeroWritesMarkerZero) {
  for (double active : {3.0, 9.0}) {
    CAppSettings app = CAppSettings::Capture();
    CFrameSettings frame;
    frame.m_dWidths[0] = 3.0;
    frame.m_dWidths[1] = 4.0;
    frame.m_dActiveWidth = active;
    std::string message;
    ASSERT_TRUE(StoreSettingsArchive(Path("m.ini"), app, frame, message));
    // A new record starts with 5.0 active, so the 3.0 below must come from the archive.
    CFrameSettings read;
    ASSERT_EQ(LoadSettingsArchive(Path("m.ini"), "", app, read, kDefaultLog).result, CSettingsLoad::kRead);
    EXPECT_EQ(read.m_dActiveWidth, 3.0);
  }
}

TEST_F(SettingsTest, AnEmptyLogFolderBecomesTheDefaultLogFolder) {
  // One width with marker 0 keeps the rest of the record valid, which leaves the empty folder as
  // the one special value.
  WriteRaw(Path("e.ini"), {5.0, 0.0}, "");
  CAppSettings app = CAppSettings::Capture();
  CFrameSettings frame;
  ASSERT_EQ(LoadSettingsArchive(Path("e.ini"), "", app, frame, kDefaultLog).result, CSettingsLoad::kRead);
  EXPECT_EQ(frame.m_strLogDir, kDefaultLog);
  // Without an archive the same rule holds.
  CFrameSettings none;
  EXPECT_EQ(LoadSettingsArchive(Path("missing.ini"), Path("missing2.ini"), app, none, kDefaultLog).result,
            CSettingsLoad::kNone);
  EXPECT_EQ(none.m_strLogDir, kDefaultLog);
}

TEST_F(SettingsTest, AWriteProtectedArchiveIsPassedOverAndNotOverwritten) {
  CAppSettings app = CAppSettings::Capture();
  CFrameSettings user, program;
  // The modes 1 and 2 serve as labels that tell which of the two archives was read.
  user.m_nLogDirMode = 1;
  program.m_nLogDirMode = 2;
  std::string message;
  ASSERT_TRUE(StoreSettingsArchive(Path("user.ini"), app, user, message));
  ASSERT_TRUE(StoreSettingsArchive(Path("program.ini"), app, program, message));
  // The archive stays readable, so passing over it is due to the missing write permission and not
  // to a failed read.
  ASSERT_EQ(chmod(Path("user.ini").c_str(), 0444), 0);
  const std::string before = tarvel_test::read_bytes(Path("user.ini"));

  // The program folder's archive is read.
  CFrameSettings read;
  CSettingsLoad load = LoadSettingsArchive(Path("user.ini"), Path("program.ini"), app, read, kDefaultLog);
  EXPECT_EQ(load.result, CSettingsLoad::kRead);
  EXPECT_EQ(load.path, Path("program.ini"));
  EXPECT_EQ(read.m_nLogDirMode, 2);
  // Writing into the protected archive fails and says so; the file stays as it was.
  read.m_nLogDirMode = 0;
  EXPECT_FALSE(StoreSettingsArchive(Path("user.ini"), app, read, message));
  EXPECT_NE(message.find("write-protected"), std::string::npos) << message;
  EXPECT_EQ(tarvel_test::read_bytes(Path("user.ini")), before);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(tmp.path())) names.push_back(entry.path().filename());
  // Directory order is unspecified, hence the sort. The exact list shows that the refused store
  // left no temporary file and that the protected archive was not set aside as damaged.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"program.ini", "user.ini"}));
}

// Loading is all or nothing: whichever record the damage is in, both keep their start values, the
// log folder gets its default and the file is moved to a name beside it.
TEST_F(SettingsTest, ADamagedArchiveLeavesTheDefaultsAndIsKeptAside) {
  CAppSettings good = CAppSettings::Capture();
  CFrameSettings goodFrame;
  SetEveryField(good, goodFrame);
  std::string message;
  ASSERT_TRUE(StoreSettingsArchive(Path("good.ini"), good, goodFrame, message));
  const std::string valid = tarvel_test::read_bytes(Path("good.ini"));
  std::string hugeString = valid;
  // The massive log name's length prefix (after tag, version, 8 forces and 7 words) claims
  // 4 GB.
  const size_t at = 8 + 64 + 28;
  // A short string has a one-byte length. 0xFF there passes on to a two-byte length and 0xFFFF to
  // a four-byte one, so 1 + 2 + 4 = 7 bytes of 0xFF claim 0xFFFFFFFF characters.
  hugeString.replace(at, 1, std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 7));
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The cut of 12 bytes takes the two modes (8 bytes) and the end of the log folder, after the
  // application record has been read in full. The cut at byte 40 falls after the fourth force.
  const Case cases[] = {
      {"empty file", ""},
      {"text, not an archive", "[General]\nwidth=5\n"},
      {"cut in the frame record", valid.substr(0, valid.size() - 12)},
      {"cut in the application record", valid.substr(0, 40)},
      {"bytes after the records", valid + "xyz"},
      {"a string longer than the file", hugeString},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case: a ".damaged" file left by the case before would push this one to
    // a numbered name and fail the path check below.
    std::filesystem::remove_all(tmp.path() / "d");
    std::filesystem::create_directories(tmp.path() / "d");
    const std::string path = Path("d/Tarvel.ini");
    { std::ofstream(path, std::ios::binary) << c.bytes; }
    CAppSettings app = CAppSettings::Capture();
    CFrameSettings frame;
    // Copied before the load, since app is handed over for writing and must come back unchanged.
    const CAppSettings startApp = app;
    CSettingsLoad load = LoadSettingsArchive(path, "", app, frame, kDefaultLog);
    EXPECT_EQ(load.result, CSettingsLoad::kDamaged);
    ExpectSame(startApp, app);
    // The constructor's width. The valid archive has 5.5 active, so a partly applied frame record
    // would be noticed.
    EXPECT_EQ(frame.m_dActiveWidth, 5.0);
    EXPECT_EQ(frame.m_strLogDir, kDefaultLog);
    EXPECT_NE(load.message.find("default settings"), std::string::npos) << load.message;
    // The damaged file is kept aside with its bytes, and a new archive can be written.
    EXPECT_EQ(load.keptAsidePath, path + ".damaged");
    EXPECT_EQ(tarvel_test::read_bytes(load.keptAsidePath), c.bytes);
    EXPECT_FALSE(Exists(path));
    EXPECT_TRUE(StoreSettingsArchive(path, app, frame, message));
    // Read again after the store, to show that writing the new archive does not touch the kept
    // one.
    EXPECT_EQ(tarvel_test::read_bytes(load.keptAsidePath), c.bytes);
  }
}

TEST_F(SettingsTest, UnusableValuesAreRefusedWithTheirReasonOnLoad) {
  // Each written by the program itself: a log name the solver could not open, a force or an
  // element count that would fail or swamp every calculation later.
  const struct {
    const char* what;
    // Spoils one field of an otherwise valid record, so the reason reported can only belong to
    // that field. The setters with a NUL pass an explicit length, because a plain C string would
    // end at the NUL.
    std::function<void(CAppSettings&)> set;
    const char* reason;
  } cases[] = {
      {"empty massive log name", [](CAppSettings& a) { a.massiveLogName = ""; }, "the massive log file name is empty"},
      {"empty thin-walled log name", [](CAppSettings& a) { a.thinLogName = ""; },
       "the thin-walled log file name is empty"},
      {"NUL in a log name", [](CAppSettings& a) { a.thinLogName = CString(std::string("log\0.txt", 8).c_str(), 8); },
       "the thin-walled log file name holds a NUL character"},
      {"NUL in the extension", [](CAppSettings& a) { a.logExtension = CString(std::string(".t\0t", 4).c_str(), 4); },
       "the log file extension holds a NUL character"},
      {"over-long log name", [](CAppSettings& a) { a.massiveLogName = CString(std::string(256, 'm').c_str()); },
       "the massive log file name is longer than 255 characters"},
      {"default force not a number", [](CAppSettings& a) { a.defaultForces[2] = std::nan(""); },
       "a default section force is not a number"},
      {"infinite default force", [](CAppSettings& a) { a.defaultForces[7] = -INFINITY; },
       "a default section force is not a number"},
      {"minimum elements beyond the bound", [](CAppSettings& a) { a.minElems = 1000001; },
       "the minimum element count 1000001 is outside 2 to 1000000"},
      {"minimum elements below the bound", [](CAppSettings& a) { a.minElems = 1; },
       "the minimum element count 1 is outside 2 to 1000000"},
      // A node limit the options page refuses would let one meshing take the memory of two
      // million nodes, or refuse every mesh.
      {"node limit beyond the bound", [](CAppSettings& a) { a.trialNodes = 2000000; },
       "the node limit 2000000 is outside 100 to 1000000"},
      {"node limit below the bound", [](CAppSettings& a) { a.trialNodes = 99; },
       "the node limit 99 is outside 100 to 1000000"},
      {"negative node limit", [](CAppSettings& a) { a.trialNodes = -5; },
       "the node limit -5 is outside 100 to 1000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CAppSettings bad = CAppSettings::Capture();
    CFrameSettings frame;
    c.set(bad);
    const std::string path = Path("Tarvel.ini");
    // The previous case's archive was moved to this name; removing it keeps the name free for this
    // case.
    std::filesystem::remove(path + ".damaged");
    std::string message;
    // Storing does not check the values; the load is where they are refused. This is what lets the
    // test produce its bad archives with the program's own writer.
    ASSERT_TRUE(StoreSettingsArchive(path, bad, frame, message)) << message;
    CAppSettings app = CAppSettings::Capture();
    const CAppSettings startApp = app;
    CFrameSettings readFrame;
    CSettingsLoad load = LoadSettingsArchive(path, "", app, readFrame, kDefaultLog);
    EXPECT_EQ(load.result, CSettingsLoad::kDamaged);
    // The parentheses fix both ends of the reason, so a longer message that merely contains these
    // words does not pass.
    EXPECT_NE(load.message.find(std::string("(") + c.reason + ")"), std::string::npos) << load.message;
    ExpectSame(startApp, app);
  }
  // The bounds themselves and an empty extension are fine.
  CAppSettings edge = CAppSettings::Capture();
  CFrameSettings frame;
  // The upper bounds are inclusive: 1000000 is accepted here and 1000001 refused above. Likewise a
  // name of 255 characters loads and one of 256 does not.
  edge.minElems = 1000000;
  edge.trialNodes = 1000000;
  edge.logExtension = "";
  edge.massiveLogName = CString(std::string(255, 'm').c_str());
  std::string message;
  ASSERT_TRUE(StoreSettingsArchive(Path("edge.ini"), edge, frame, message)) << message;
  CAppSettings app = CAppSettings::Capture();
  CFrameSettings readFrame;
  EXPECT_EQ(LoadSettingsArchive(Path("edge.ini"), "", app, readFrame, kDefaultLog).result, CSettingsLoad::kRead);
  EXPECT_EQ(app.minElems, 1000000);
  EXPECT_EQ(app.trialNodes, 1000000);
}

TEST_F(SettingsTest, TheSettingsFolderFollowsXdgConfigHome) {
  // Copied into a string because setenv may invalidate the pointer that getenv returned. The
  // checks below are EXPECTs, so a failure still reaches the lines that restore the environment.
  std::string old = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  setenv("XDG_CONFIG_HOME", Path("cfg").c_str(), 1);
  // The result ends in a slash, ready for a file name to be appended, and the call creates the
  // folder, which did not exist before.
  EXPECT_EQ(SettingsDir(), Path("cfg") + "/Quorvel/");
  EXPECT_TRUE(std::filesystem::is_directory(Path("cfg/Quorvel")));
  // A relative value is not a base folder: the home folder's .config is used.
  setenv("XDG_CONFIG_HOME", "relative", 1);
  std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  // Moved into the temporary folder before the call, as SettingsDir creates what it returns and
  // would otherwise do so in the real home folder.
  setenv("HOME", Path("home").c_str(), 1);
  EXPECT_EQ(SettingsDir(), Path("home") + "/.config/Quorvel/");
  setenv("HOME", oldHome.c_str(), 1);
  if (old.empty())
    unsetenv("XDG_CONFIG_HOME");
  else
    setenv("XDG_CONFIG_HOME", old.c_str(), 1);
}

// The settings are never written onto a FIFO, a device node or a read-only archive (by name
// or through a link) nor left half-written on a full disk: the message names the file and the
// reason, and what was there stays.
TEST_F(SettingsTest, StoringOntoWhatIsNoWritableArchiveIsRefusedWithItsReason) {
  CAppSettings app = CAppSettings::Capture();
  CFrameSettings frame;
  std::string message;
  tarvel_test::TempDir targets("tarvel_settings_targets");
  for (const auto& row : tarvel_test::hostile_targets(targets, "Tarvel.ini", "former")) {
    SCOPED_TRACE(row.what);
    // Listed before and after the store: equal names mean that no temporary file stayed behind and
    // no target was removed.
    const auto names = tarvel_test::names_in(targets.path().string());
    EXPECT_FALSE(StoreSettingsArchive(row.path, app, frame, message));
    // The read-only archive is refused before the writer is asked.
    const std::string said =
        row.reason == "it is read-only" ? "is write-protected; the settings were not saved." : row.reason;
    EXPECT_NE(message.find(row.path), std::string::npos) << message;
    EXPECT_NE(message.find(said), std::string::npos) << message;
    EXPECT_TRUE(row.intact());
    EXPECT_EQ(tarvel_test::names_in(targets.path().string()), names);
  }
  tarvel_test::FullDisk disk;
  // The full disk may not be available on a machine. The skip comes after the loop, so the targets
  // above are checked in any case.
  if (!disk.skip().empty()) GTEST_SKIP() << disk.skip();
  const std::string path = disk.file("Tarvel.ini");
  // Stored while there is still room, so that a former archive exists for the failed store to
  // preserve.
  ASSERT_TRUE(StoreSettingsArchive(path, app, frame, message)) << message;
  const std::string former = tarvel_test::read_bytes(path);
  ASSERT_TRUE(disk.fill());
  const auto names = tarvel_test::names_in(disk.folder());
  // Makes the new archive about 100 kB, far more than the former one, so it cannot fit into the
  // space that one occupies.
  frame.m_strLogDir = CString(std::string(100000, 'L').c_str());
  EXPECT_FALSE(StoreSettingsArchive(path, app, frame, message));
  // The whole text is compared: the settings' own sentence, then the writer's with the path in
  // quotes and the system's reason.
  EXPECT_EQ(message, "The settings could not be written to " + path + ". The file \"" + path +
                         "\" could not be written: No space left on device.");
  EXPECT_EQ(tarvel_test::read_bytes(path), former);
  EXPECT_EQ(tarvel_test::names_in(disk.folder()), names);
}

// With every name beside it taken, a damaged archive is not renamed over any of them: it stays,
// the message says why, and what was kept before is untouched.
TEST_F(SettingsTest, ADamagedArchiveWithNoFreeNameBesideItOverwritesNothing) {
  const std::string path = Path("Tarvel.ini");
  std::ofstream(path + ".damaged") << "kept first";
  // With ".damaged" itself this takes 1000 names, up to ".damaged-999". Each stream is a temporary
  // that closes at the end of its statement, so the files are complete before the load.
  for (int n = 1; n < 1000; ++n) std::ofstream(path + ".damaged-" + std::to_string(n)) << "kept " << n;
  std::ofstream(path) << "garbage";
  CAppSettings app = CAppSettings::Capture();
  CFrameSettings frame;
  const CSettingsLoad load = LoadSettingsArchive(path, "", app, frame, kDefaultLog);
  EXPECT_EQ(load.result, CSettingsLoad::kDamaged);
  // An empty path tells the caller that nothing was moved; the result is still kDamaged and the
  // defaults apply.
  EXPECT_TRUE(load.keptAsidePath.empty());
  EXPECT_NE(load.message.find("could not be kept aside (every name for it is taken); it stays as it is"),
            std::string::npos)
      << load.message;
  EXPECT_EQ(tarvel_test::read_bytes(path), "garbage");
  EXPECT_EQ(tarvel_test::read_bytes(path + ".damaged"), "kept first");
  // The last name tried and one from the middle stand for the whole row.
  EXPECT_EQ(tarvel_test::read_bytes(path + ".damaged-999"), "kept 999");
  EXPECT_EQ(tarvel_test::read_bytes(path + ".damaged-500"), "kept 500");
  // A free name again: the next damaged file takes it.
  std::filesystem::remove(path + ".damaged-500");
  // The first load left the garbage in place, so the same file is loaded again.
  const CSettingsLoad again = LoadSettingsArchive(path, "", app, frame, kDefaultLog);
  // The gap in the middle is used: the search takes a free name wherever it lies, not one after
  // the highest number.
  EXPECT_EQ(again.keptAsidePath, path + ".damaged-500");
  EXPECT_EQ(tarvel_test::read_bytes(path + ".damaged-500"), "garbage");
  EXPECT_EQ(tarvel_test::read_bytes(path + ".damaged-999"), "kept 999");
}

}  // namespace
}  // namespace shelltest

// The standard-section database files: layout byte for byte, damaged files, reading and saving.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "dialogs/stsectdb.h"
#include "tarvel/hostile_targets.h"

namespace {

namespace fs = std::filesystem;

// Takes ints so that bytes above 0x7F can be listed without a narrowing error, and builds the
// string byte by byte so that zero bytes stay inside it, where a C string literal would end.
std::string Bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s += (char)b;
  return s;
}

// Gives the four bytes of a count, lowest first. The shift is done on the unsigned value, so a
// negative count keeps its two's complement pattern: -1 becomes four 0xFF bytes, which the
// damaged-file rows rely on.
std::string Int32(int v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = (char)(((unsigned)v >> (8 * i)) & 0xFF);
  return s;
}

// Copies the bit pattern of the double and writes it lowest byte first. NaN and infinity pass
// through unchanged, so the damaged-file rows can plant them in a record.
std::string Double(double v) {
  unsigned long long u;
  std::memcpy(&u, &v, 8);
  std::string s(8, '\0');
  for (int i = 0; i < 8; ++i) s[i] = (char)((u >> (8 * i)) & 0xFF);
  return s;
}

// Fills the values from the first one on and leaves the rest at the record's defaults. The list
// must not hold more than six values, as the index is not checked against the array.
StSectRecord Record(const char* name, std::initializer_list<double> values) {
  StSectRecord r;
  r.name = name;
  int i = 0;
  for (double v : values) r.value[i++] = v;
  return r;
}

// A database with records in an I-shape, a tube, the channel and a US angle family.
StSectFamilies Sample() {
  // The IPE and SHS records leave value 6 at its default, because their families are stored with
  // five values: a number given there would be lost on writing, and the comparisons after a round
  // trip would fail. The last family is filled too, so the file ends inside a record rather than
  // in zero counts.
  StSectFamilies f;
  f[kStSectIPE] = {Record("IPE 200", {100, 200, 12, 8.5, 5.6}), Record("IPE 220", {110, 220, 12, 9.2, 5.9})};
  f[kStSectSHS] = {Record("SHS 100x100x5", {100, 100, 7.5, 5, 5})};
  f[kStSectUSP] = {Record("UPE 200", {80, 200, 13, 11, 6, 0})};
  f[kStSectUSAngleUnequal] = {Record("L8X6X1", {152.4, 203.2, 38.1, 6.35, 25.4, 0})};
  return f;
}

// A folder of its own for each test, removed afterwards.
class StSectFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart, and the test name does so
    // for the tests within one process.
    dir = fs::temp_directory_path() / ("stsectdb_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier run that was stopped before TearDown may have left a folder with the same process
    // id; its files would upset the counts of FilesInDir.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  CString Path(const char* name) const { return CString((dir / name).string()); }
  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before the test goes on to read it. An existing file is truncated first.
  static void Write(const CString& path, const std::string& bytes) {
    std::ofstream(path.GetString(), std::ios::binary) << bytes;
  }
  static std::string Read(const CString& path) {
    std::ifstream in(path.GetString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Counts the entries directly in the folder, subfolders included, but does not descend into
  // them.
  size_t FilesInDir() const { return (size_t)std::distance(fs::directory_iterator(dir), fs::directory_iterator()); }
  fs::path dir;
};

TEST(StSectCodec, EmptyDatabaseIsThirteenZeroCounts) {
  const std::string bytes = FormatStSectDatabase(StSectFamilies{});
  EXPECT_EQ(bytes, std::string(52, '\0'));
  // Starts from a filled database, so the empty families below show that parsing replaces the
  // former contents instead of adding to them.
  StSectFamilies back = Sample();
  CString why;
  ASSERT_TRUE(ParseStSectDatabase(bytes, back, why)) << why.GetString();
  for (const auto& family : back) EXPECT_TRUE(family.empty());
}

TEST(StSectCodec, SingleIpeRecordByteForByte) {
  StSectFamilies f;
  // The sixth value is deliberately not zero: if it were stored for an IPE, both the size and the
  // bytes would differ.
  f[kStSectIPE] = {Record("xxxxxx", {100, 200, 12, 8.5, 5.6, 77})};
  const std::string bytes = FormatStSectDatabase(f);
  // Count 1, length byte 6, the name, five doubles (value 6 is not stored), twelve zero counts.
  std::string expected = Int32(1) + Bytes({6}) + "xxxxxx";
  for (double v : {100.0, 200.0, 12.0, 8.5, 5.6}) expected += Double(v);
  expected += std::string(48, '\0');
  // 4 for the count, 1 + 6 for the name, 5 x 8 for the values and 12 x 4 for the remaining counts
  // make 99.
  ASSERT_EQ(bytes.size(), 99u);
  EXPECT_EQ(bytes, expected);
  // 100.0 is 0x4059000000000000: stored little-endian.
  EXPECT_EQ(bytes.substr(11, 8), Bytes({0, 0, 0, 0, 0, 0, 0x59, 0x40}));
}

TEST(StSectCodec, NameLengthPrefixes) {
  // Below 255 one byte; below 0xFFFE 0xFF and a word; else 0xFF, 0xFFFF and a double word.
  struct {
    int length;
    std::string prefix;
  } rows[] = {
      {0, Bytes({0})},
      {254, Bytes({0xFE})},
      {255, Bytes({0xFF, 0xFF, 0x00})},
      {300, Bytes({0xFF, 0x2C, 0x01})},
      {0xFFFD, Bytes({0xFF, 0xFD, 0xFF})},
      {0xFFFE, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
      {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
  };
  for (const auto& row : rows) {
    StSectFamilies f;
    std::string name(row.length, 'n');
    // The bytes run from 0x80 to 0xF7 and are never zero, which matters because the name is handed
    // on as a C string and would be cut at a zero.
    for (int i = 0; i < row.length; i += 7) name[i] = (char)(0x80 + i % 120);  // code-page-1252 bytes too
    f[kStSectUSP] = {Record(name.c_str(), {1, 2, 3, 4, 5, 6})};
    const std::string bytes = FormatStSectDatabase(f);
    // 52 bytes of counts, the length prefix, the name, and 48 bytes for the six values of this
    // family.
    ASSERT_EQ(bytes.size(), 52 + row.prefix.size() + row.length + 48) << row.length;
    // The prefix starts at byte 24: five zero counts of the families before the channel, then the
    // channel's own count.
    EXPECT_EQ(bytes.substr(5 * 4 + 4, row.prefix.size()), row.prefix) << row.length;
    StSectFamilies back;
    CString why;
    ASSERT_TRUE(ParseStSectDatabase(bytes, back, why)) << row.length << ": " << why.GetString();
    ASSERT_EQ(back[kStSectUSP].size(), 1u);
    EXPECT_EQ(back[kStSectUSP][0].name.str(), name) << row.length;
  }
}

TEST(StSectCodec, FiveValuesForFamiliesZeroToFourSixForTheRest) {
  StSectFamilies f;
  for (int g = 0; g < kStSectFamilyCount; ++g) f[g] = {Record("e", {1, 2, 3, 4, 5, 6.5})};
  const std::string bytes = FormatStSectDatabase(f);
  // 13 counts, 13 one-byte names of one byte, 5 x 5 + 8 x 6 doubles.
  EXPECT_EQ(bytes.size(), 13u * 4 + 13 * 2 + (5 * 5 + 8 * 6) * 8);
  StSectFamilies back;
  CString why;
  ASSERT_TRUE(ParseStSectDatabase(bytes, back, why)) << why.GetString();
  for (int g = 0; g < kStSectFamilyCount; ++g) {
    ASSERT_EQ(back[g].size(), 1u);
    EXPECT_EQ(back[g][0].value[4], 5.0) << g;
    // The value that is not stored must come back as 0, not as the 6.5 that was put in.
    EXPECT_EQ(back[g][0].value[5], g < 5 ? 0.0 : 6.5) << g;
  }
}

TEST(StSectCodec, RoundTripKeepsOrderNamesAndValues) {
  const StSectFamilies f = Sample();
  StSectFamilies back;
  CString why;
  ASSERT_TRUE(ParseStSectDatabase(FormatStSectDatabase(f), back, why)) << why.GetString();
  EXPECT_EQ(back, f);
}

TEST(StSectCodec, EveryTruncationIsRefusedAndLoadsNothing) {
  const std::string bytes = FormatStSectDatabase(Sample());
  const StSectFamilies before = Sample();
  // Starts at length 0: an empty file is refused as well, since even a database without records
  // needs its thirteen counts. A failed parse must leave the caller's families as they were,
  // unlike ReadStSectDatabase, which empties them.
  for (size_t n = 0; n < bytes.size(); ++n) {
    StSectFamilies f = before;
    CString why;
    EXPECT_FALSE(ParseStSectDatabase(bytes.substr(0, n), f, why)) << n;
    EXPECT_FALSE(why.IsEmpty()) << n;
    EXPECT_EQ(f, before) << n;
  }
}

TEST(StSectCodec, DamagedFilesAreRefused) {
  const std::string zeros12(48, '\0');
  // A whole family 0 with one record: count, one-letter name and five zero values, 46 bytes. In
  // the row built on it, family 2 claims three records with 40 bytes left, while a single
  // five-value record already takes at least 41.
  const std::string ipe = Int32(1) + Bytes({1}) + "I" + std::string(40, '\0');
  struct {
    const char* what;
    std::string bytes;
    const char* why;  // part of the reason
  } rows[] = {
      {"negative count", Int32(-1) + zeros12, "negative count -1"},
      {"oversized count", Int32(0x7FFFFFFF) + zeros12, "more than the file holds"},
      {"count of a later family too large for the rest", ipe + Int32(0) + Int32(3) + std::string(40, '\0'),
       "family 2 counts 3 records"},
      {"name longer than the file (word length)", Int32(1) + Bytes({0xFF, 0x00, 0x10}) + std::string(40 + 48, 'a'),
       "ends inside record 1 of family 0"},
      {"name longer than the file (double-word length)",
       Int32(1) + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}) + std::string(40 + 48, 'a'),
       "ends inside record 1 of family 0"},
      {"twelve families only", std::string(48, '\0'), "before the count of family 12"},
      {"a byte after the last family", std::string(52, '\0') + "x", "bytes follow"},
      {"a value that is no number", Int32(1) + Bytes({1}) + "I" + Double(NAN) + std::string(32, '\0') + zeros12,
       "not a number"},
      {"an infinite value", Int32(1) + Bytes({1}) + "I" + Double(INFINITY) + std::string(32, '\0') + zeros12,
       "not a number"},
  };
  const StSectFamilies before = Sample();
  for (const auto& row : rows) {
    StSectFamilies f = before;
    CString why;
    EXPECT_FALSE(ParseStSectDatabase(row.bytes, f, why)) << row.what;
    EXPECT_NE(why.Find(row.why), -1) << row.what << ": " << why.GetString();
    EXPECT_EQ(f, before) << row.what;
  }
  // The well-formed neighbours of these rows are read.
  StSectFamilies f;
  CString why;
  // Shows that the shared building blocks are valid in themselves, so the rows above are refused
  // for the change each one makes.
  EXPECT_TRUE(ParseStSectDatabase(ipe + zeros12, f, why)) << why.GetString();
}

TEST(StSectPaths, FoldersAndFileNames) {
  EXPECT_EQ(StSectPredefPath("/opt/tarvel/share/tarvel/"), CString("/opt/tarvel/share/tarvel/StSect.cdb"));
  // A folder without a closing slash gets one; the first case shows that an existing slash is not
  // doubled.
  EXPECT_EQ(StSectPredefPath("/opt/data"), CString("/opt/data/StSect.cdb"));
  EXPECT_EQ(StSectUserPath("/home/eng/Quorvel/"), CString("/home/eng/Quorvel/StSect.usd"));
  // Without a program folder: the installed program's data folder.
  EXPECT_EQ(StSectPredefPath(""), StSectSystemDir() + "StSect.cdb");
  // The system folder has to end in a slash, as the file name is appended to it directly.
  EXPECT_EQ(StSectSystemDir().Right(1), CString("/"));
}

TEST_F(StSectFiles, ReadingMissingFolderAndDamagedFiles) {
  // Filled beforehand, here and before the next reads, so that the empty families afterwards prove
  // that a failed read clears them.
  StSectFamilies f = Sample();
  CString message;
  const CString missing = Path("StSect.usd");
  EXPECT_EQ(ReadStSectDatabase(missing, f, message), StSectRead::NotOpened);
  EXPECT_EQ(message, "Unable to open file " + missing + " for reading section-data");
  for (const auto& family : f) EXPECT_TRUE(family.empty());

  f = Sample();
  // Passes the folder itself as the file: it counts as not opened, not as a damaged database.
  EXPECT_EQ(ReadStSectDatabase(CString(dir.string()), f, message), StSectRead::NotOpened);
  for (const auto& family : f) EXPECT_TRUE(family.empty());

  // A damaged file is named in the message, and nothing of it is loaded.
  const CString damaged = Path("StSect.cdb");
  const std::string good = FormatStSectDatabase(Sample());
  // Cutting three bytes ends the file inside the last value of the last record.
  Write(damaged, good.substr(0, good.size() - 3));
  f = Sample();
  EXPECT_EQ(ReadStSectDatabase(damaged, f, message), StSectRead::Damaged);
  EXPECT_NE(message.Find(damaged), -1) << message.GetString();
  for (const auto& family : f) EXPECT_TRUE(family.empty());

  // A file larger than any database is not read into memory.
  { std::ofstream big(damaged.GetString(), std::ios::binary | std::ios::trunc); }
  // Extends the empty file to one byte above the limit without the test having to write that much
  // data.
  fs::resize_file(dir / "StSect.cdb", kStSectMaxFileBytes + 1);
  EXPECT_EQ(ReadStSectDatabase(damaged, f, message), StSectRead::Damaged);
  EXPECT_NE(message.Find("larger than any section database"), -1) << message.GetString();

  Write(damaged, good);
  EXPECT_EQ(ReadStSectDatabase(damaged, f, message), StSectRead::Ok);
  EXPECT_EQ(f, Sample());
  // A successful read also clears the message left by the failed one before it.
  EXPECT_TRUE(message.IsEmpty());
}

TEST_F(StSectFiles, SavingReplacesTheFileWhole) {
  const CString path = Path("StSect.usd");
  CString message;
  ASSERT_TRUE(WriteStSectDatabase(path, Sample(), message)) << message.GetString();
  EXPECT_EQ(Read(path), FormatStSectDatabase(Sample()));
  // A smaller database replaces a larger one completely.
  StSectFamilies small;
  small[kStSectHEA] = {Record("HEA 200", {200, 190, 18, 10, 6.5})};
  ASSERT_TRUE(WriteStSectDatabase(path, small, message));
  StSectFamilies back;
  // Bytes left over from the larger database would make this read fail, because data after the
  // last family is refused.
  ASSERT_EQ(ReadStSectDatabase(path, back, message), StSectRead::Ok);
  EXPECT_EQ(back, small);
  EXPECT_EQ(FilesInDir(), 1u);  // no temporary file is left behind
}

TEST_F(StSectFiles, FailedSaveSaysSoAndKeepsTheOldFile) {
  const CString path = Path("StSect.usd");
  CString message;
  ASSERT_TRUE(WriteStSectDatabase(path, Sample(), message));
  const std::string old = Read(path);
  // A folder that does not exist, and a target that a file cannot replace (a folder).
  fs::create_directories(dir / "taken" / "inner");
  const struct {
    CString target;
    const char* reason;
  } cases[] = {{Path("nowhere/StSect.usd"), "could not be created: No such file or directory."},
               {Path("taken"), "could not be written: Is a directory."}};
  for (const auto& c : cases) {
    // Emptied so that the text compared below must come from this save.
    message.Empty();
    EXPECT_FALSE(WriteStSectDatabase(c.target, StSectFamilies{}, message)) << c.target.GetString();
    EXPECT_EQ(message, "Unable to open file for writing. The file \"" + c.target + "\" " + c.reason);
  }
  EXPECT_TRUE(fs::is_directory(dir / "taken" / "inner"));
  EXPECT_EQ(Read(path), old);
  // The folder inside "taken" is not counted, since FilesInDir looks at one level.
  EXPECT_EQ(FilesInDir(), 2u);  // the database and the folder: no partial file
}

// A FIFO, a device node or a read-only file (by name or through a link) is no database file to
// replace, and a full disk takes no new one: each save says which file and why, and leaves it.
TEST_F(StSectFiles, ASaveOntoWhatIsNoWritableFileIsRefusedWithItsReason) {
  tarvel_test::TempDir targets("tarvel_stsect_targets");
  for (const auto& row : tarvel_test::hostile_targets(targets, "StSect.usd", "former")) {
    SCOPED_TRACE(row.what);
    // The names are compared before and after the save, so a temporary file left beside the target
    // would show up.
    const auto names = tarvel_test::names_in(targets.path().string());
    CString message;
    EXPECT_FALSE(WriteStSectDatabase(CString(row.path.c_str()), Sample(), message));
    EXPECT_EQ(message.str(),
              "Unable to open file for writing. The file \"" + row.path + "\" was not written: " + row.reason + ".");
    EXPECT_TRUE(row.intact());
    EXPECT_EQ(tarvel_test::names_in(targets.path().string()), names);
  }
  tarvel_test::FullDisk disk;
  // The skip comes after the targets above, so those are still checked where no full disk can be
  // set up.
  if (!disk.skip().empty()) GTEST_SKIP() << disk.skip();
  const std::string user = disk.file("StSect.usd");
  CString message;
  StSectFamilies small;
  small[kStSectHEA] = {Record("HEA 200", {200, 190, 18, 10, 6.5})};
  // The small database has to be saved while there is still room; it is the former file that the
  // failed save must preserve.
  ASSERT_TRUE(WriteStSectDatabase(CString(user.c_str()), small, message));
  ASSERT_TRUE(disk.fill());
  // Taken after filling the disk, so that whatever the filling leaves in the folder is on both
  // sides of the comparison.
  const auto names = tarvel_test::names_in(disk.folder());
  EXPECT_FALSE(WriteStSectDatabase(CString(user.c_str()), Sample(), message));
  EXPECT_EQ(message.str(), "Unable to open file for writing. The file \"" + user +
                               "\" could not be written: No space left on device.");
  EXPECT_EQ(tarvel_test::read_bytes(user), FormatStSectDatabase(small));
  EXPECT_EQ(tarvel_test::names_in(disk.folder()), names);
}

}  // namespace

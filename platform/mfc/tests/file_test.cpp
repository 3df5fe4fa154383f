// CFile over the file system and the run-time class registry.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "tarvel/test_support.h"
#include "test_classes.h"

namespace {

// A file name in a temporary folder that goes with the object.
struct TempFile {
  tarvel_test::TempDir dir{"tarvel_cfile"};
  std::string name = dir.file("cfile_test.bin");
};

TEST(MfcFile, WriteSeekReadAndErrors) {
  const TempFile tmp;
  const std::string& name = tmp.name;
  {
    CFile f(name.c_str(), CFile::modeCreate | CFile::modeWrite);
    f.Write("hello world", 11);
    EXPECT_EQ(f.GetLength(), 11u);
    f.Close();
  }
  CFile f;
  ASSERT_TRUE(f.Open(name.c_str(), CFile::modeRead | CFile::shareDenyWrite));
  char buf[16] = {};
  EXPECT_EQ(f.Seek(6, CFile::begin), 6u);
  EXPECT_EQ(f.Read(buf, 16), 5u);  // short read at the end
  EXPECT_STREQ(buf, "world");
  EXPECT_EQ(f.Read(buf, 16), 0u);
  EXPECT_EQ(f.GetFileName(), "cfile_test.bin");
  EXPECT_THROW(f.Write("x", 1), CFileException);  // opened for reading
  f.Close();

  CFileException e;
  EXPECT_FALSE(f.Open("/tmp/no_such_dir_tarvel/x.tvt", CFile::modeRead, &e));
  EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
  EXPECT_THROW(CFile("/tmp/no_such_dir_tarvel/x.tvt", CFile::modeRead), CFileException);
}

// A name that is no regular file is refused at once when it is opened for reading: a FIFO
// without a writer would block the open, a device could be read without end. An alarm breaks
// an open that waits, so that a fault shows as a wrong cause instead of a hang.
TEST(MfcFile, ReadingRefusesWhatIsNoRegularFileWithoutWaiting) {
  const TempFile tmp;
  const std::string fifo = tmp.dir.file("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct sigaction quiet = {}, former = {};
  quiet.sa_handler = [](int) {};
  ASSERT_EQ(::sigaction(SIGALRM, &quiet, &former), 0);  // no SA_RESTART: a waiting open ends
  for (const std::string& name : {fifo, tmp.dir.path().string(), std::string("/dev/zero")}) {
    SCOPED_TRACE(name);
    CFile f;
    CFileException e;
    ::alarm(5);
    EXPECT_FALSE(f.Open(name.c_str(), CFile::modeRead | CFile::shareDenyWrite, &e));
    ::alarm(0);
    EXPECT_EQ(e.m_cause, CFileException::notRegularFile);
    EXPECT_NE(e.GetErrorText().Find(name.c_str()), -1);
    EXPECT_FALSE(f.IsOpen());
  }
  ::sigaction(SIGALRM, &former, nullptr);
}

TEST(MfcFile, ArchiveOverADiskFile) {
  const TempFile tmp;
  const std::string& name = tmp.name;
  {
    CFile f(name.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&f, CArchive::store);
    ar << CString(std::string(5000, 'q')) << 42;
  }
  CFile f(name.c_str(), CFile::modeRead);
  CArchive ar(&f, CArchive::load);
  CString s;
  int i;
  ar >> s >> i;
  EXPECT_EQ(s.GetLength(), 5000);
  EXPECT_EQ(i, 42);
  EXPECT_THROW(ar >> i, CArchiveException);
}

TEST(MfcFile, ArchiveOverAPipeHasNoLengthButStillBoundsCounts) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // "ab" as a string, then a string claiming 4 GiB - 1 bytes.
  const BYTE bytes[] = {0x02, 'a', 'b', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  ASSERT_EQ(write(fds[1], bytes, sizeof bytes), (ssize_t)sizeof bytes);
  close(fds[1]);
  CFile f;
  f.m_hFile = fds[0];
  EXPECT_THROW(f.GetLength(), CFileException);
  CArchive ar(&f, CArchive::load);
  CString s;
  ar >> s;
  EXPECT_EQ(s, "ab");
  try {
    ar >> s;
    ADD_FAILURE() << "a 4 GiB string loaded";
  } catch (CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
  }
}

TEST(MfcRuntimeClass, RegistryCreatesByNameAndAliases) {
  std::unique_ptr<CObject> p(CRuntimeClass::CreateObject("CTestNode"));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CTestNode)));
  EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(p->IsKindOf(RUNTIME_CLASS(CTestOther)));
  EXPECT_TRUE(p->IsSerializable());
  EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
  EXPECT_EQ(CRuntimeClass::CreateObject("CFile"), nullptr);  // registered, not creatable
  EXPECT_TRUE(RUNTIME_CLASS(CArchiveException)->IsDerivedFrom(RUNTIME_CLASS(CException)));

  // A former class name loads as the class that replaced it.
  CRuntimeClass::RegisterAlias("CTestNodeOld", RUNTIME_CLASS(CTestNode));
  std::vector<BYTE> bytes = {0xFF, 0xFF, 0x01, 0x00, 0x0C, 0x00, 'C',  'T', 'e', 's', 't', 'N',
                             'o',  'd',  'e',  'O',  'l',  'd',  0x05, 0,   0,   0,   0,   0};
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  std::unique_ptr<CObject> old(ar.ReadObject(RUNTIME_CLASS(CTestNode)));
  EXPECT_EQ(static_cast<CTestNode*>(old.get())->m_nValue, 5);
  EXPECT_EQ(DYNAMIC_DOWNCAST(CTestOther, old.get()), nullptr);
}

// Lines of LF and CR LF ends, a last line without an end, an empty line, and a line longer
// than the limit (its start kept, the rest consumed), across the reader's 4096-byte buffer.
TEST(FileLineReader, SplitsLinesAndCutsLongOnes) {
  const std::string longLine(5000, 'x');
  const std::string text = "one\r\ntwo\n\n" + longLine + "\nlast";
  CMemFile file(std::vector<BYTE>(text.begin(), text.end()));
  CFileLineReader reader(file, 10);
  struct Expected {
    std::string line;
    bool tooLong;
  };
  const Expected lines[] = {{"one", false}, {"two", false}, {"", false}, {std::string(10, 'x'), true}, {"last", false}};
  std::string line;
  bool tooLong = true;
  for (const Expected& e : lines) {
    ASSERT_TRUE(reader.Next(line, tooLong));
    EXPECT_EQ(line, e.line);
    EXPECT_EQ(tooLong, e.tooLong);
  }
  EXPECT_FALSE(reader.Next(line, tooLong));
  EXPECT_EQ(reader.Consumed(), text.size());
}

}  // namespace

namespace {

// A memory file that counts the bytes it hands out.
class CountingMemFile : public CMemFile {
 public:
  explicit CountingMemFile(const std::string& text) : CMemFile(std::vector<BYTE>(text.begin(), text.end())) {}
  UINT Read(void* lpBuf, UINT nCount) override {
    const UINT n = CMemFile::Read(lpBuf, nCount);
    read += n;
    return n;
  }
  ULONGLONG read = 0;
};

}  // namespace

// The search for a line that holds a byte (in either case) passes over the lines without it,
// within and across the reader's buffers, and gives that line whole (its start too when it
// began in an earlier buffer); it ends at the end of the file, and at a NUL byte when asked,
// having read no further than the buffer that holds the NUL.
TEST(FileLineReader, SkipsToTheFirstLineHoldingAByte) {
  const std::string zeros = [] {
    std::string s;
    while (s.size() < 300000) s += "0 0 0\r\n";
    return s;
  }();
  const std::string longStart(100000, 'x');
  struct Case {
    std::string text;
    char c;
    bool nul;
    bool found;
    std::string line;  // the line Next gives then (cut to 10 bytes)
  } cases[] = {
      {zeros + "  \xA7Section\r\nrest\r\n", '\xA7', true, true, "  \xA7Section"},
      {"one\r\n" + longStart + "s\r\n", 'S', false, true, "xxxxxxxxxx"},
      {zeros + "tail without end", '\xA7', true, false, ""},
      {zeros + std::string(5, '\0') + "\xA7Section\r\n", '\xA7', true, false, ""},
      {zeros + std::string(5, '\0') + "\xA7Section\r\n", '\xA7', false, true, std::string(5, '\0') + "\xA7Sect"},
      {"", 'a', true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(c.text.size() > 40 ? c.text.size() - 40 : 0));
    CountingMemFile file(c.text);
    CFileLineReader reader(file, 10);
    ASSERT_EQ(reader.SkipToLineWith(c.c, c.nul), c.found);
    if (!c.found) {
      if (c.nul && c.text.find('\0') != std::string::npos) {
        EXPECT_LE(file.read, c.text.find('\0') + 64 * 1024);
      } else {
        EXPECT_EQ(reader.Consumed(), c.text.size());
      }
      continue;
    }
    std::string line;
    bool tooLong = false;
    ASSERT_TRUE(reader.Next(line, tooLong));
    EXPECT_EQ(line, c.line);
    // The count stands behind that line's line feed.
    EXPECT_EQ(c.text[reader.Consumed() - 1], '\n');
    EXPECT_EQ(c.text.find(c.line) + c.text.substr(c.text.find(c.line)).find('\n') + 1, reader.Consumed());
  }
}

// Writing a file through a temporary file renamed over it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "mfc/exceptions.h"
#include "mfc/safefile.h"
#include "tarvel/hostile_targets.h"
#include "tarvel/test_support.h"

namespace {

class SafeFileTest : public ::testing::Test {
 protected:
  tarvel_test::TempDir dir{"tarvel_safefile"};
  std::string target = dir.file("data.txt");

  void SetUp() override {
    ASSERT_TRUE(dir.ok());
    CString error;
    ASSERT_TRUE(WriteFileSafely(CString(target.c_str()), std::string("old content"), error)) << error.GetString();
  }

  // The names in the folder: a temporary file left behind shows here.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      names.insert(entry.path().filename().string());
    return names;
  }
};

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST_F(SafeFileTest, ReplacesTheFileKeepingItsPermissionsAndLinks) {
  // The replaced file keeps its permissions.
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  CString error;
  ASSERT_TRUE(WriteFileSafely(CString(target.c_str()), std::string("new\0content", 11), error)) << error.GetString();
  EXPECT_EQ(tarvel_test::read_bytes(target), std::string("new\0content", 11));
  EXPECT_EQ(ModeOf(target), 0640u);
  EXPECT_EQ(Names(), (std::set<std::string>{"data.txt"}));

  // Through a symbolic link (relative to its folder) the file it names is replaced; the link
  // stays a link.
  const std::string link = dir.file("link.txt");
  ASSERT_EQ(::symlink("data.txt", link.c_str()), 0);
  ASSERT_TRUE(WriteFileSafely(CString(link.c_str()), std::string("through the link"), error)) << error.GetString();
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(tarvel_test::read_bytes(target), "through the link");

  // A writer that opens the temporary file by its name (a print job's PDF file), and a file
  // that did not exist yet: it gets the permissions of a new file.
  const std::string fresh = dir.file("fresh.pdf");
  {
    CSafeFileWriter writer(CString(fresh.c_str()));
    ASSERT_TRUE(writer.Begin()) << writer.Error().GetString();
    EXPECT_EQ(std::filesystem::path(writer.TemporaryPath().str()).parent_path(), dir.path());
    CFile byName(writer.TemporaryPath(), CFile::modeCreate | CFile::modeWrite);
    byName.Write("%PDF", 4);
    byName.Close();
    ASSERT_TRUE(writer.Commit()) << writer.Error().GetString();
  }
  EXPECT_EQ(tarvel_test::read_bytes(fresh), "%PDF");
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(ModeOf(fresh), 0666u & ~mask);
  EXPECT_EQ(Names(), (std::set<std::string>{"data.txt", "fresh.pdf", "link.txt"}));
}

// Every failure leaves the former file as it was and no temporary file; the error names the
// file and says what went wrong.
TEST_F(SafeFileTest, AFailedWriteLeavesTheFormerFileAndNoTemporary) {
  CString error;
  // The writer fails half-way (a damaged model, a full disk).
  EXPECT_FALSE(WriteFileSafely(
      CString(target.c_str()),
      [](CFile& file) {
        file.Write("partial", 7);
        AfxThrowFileException(CFileException::diskFull, ENOSPC);
      },
      error));
  EXPECT_EQ(error, CString(("The file \"" + target + "\" could not be written: No space left on device.").c_str()));
  EXPECT_EQ(tarvel_test::read_bytes(target), "old content");
  EXPECT_EQ(Names(), (std::set<std::string>{"data.txt"}));

  // A writer that is dropped before its commit.
  {
    CSafeFileWriter writer(CString(target.c_str()));
    ASSERT_TRUE(writer.Begin());
    writer.File().Write("dropped", 7);
    EXPECT_EQ(Names().size(), 2u);
  }
  EXPECT_EQ(tarvel_test::read_bytes(target), "old content");
  EXPECT_EQ(Names(), (std::set<std::string>{"data.txt"}));

  // The target is a folder: the rename fails and the folder stays.
  const std::string folder = dir.file("folder");
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  EXPECT_FALSE(WriteFileSafely(CString(folder.c_str()), std::string("x"), error));
  EXPECT_NE(error.Find("folder\" could not be written: Is a directory"), -1) << error.GetString();
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(Names(), (std::set<std::string>{"data.txt", "folder"}));

  // A folder that is not there, and no name at all.
  EXPECT_FALSE(WriteFileSafely(CString(dir.file("none/data.txt").c_str()), std::string("x"), error));
  EXPECT_NE(error.Find("could not be created: No such file or directory"), -1) << error.GetString();
  EXPECT_FALSE(WriteFileSafely(CString(), std::string("x"), error));
  EXPECT_EQ(error, CString("No file name was given."));
}

// Only a regular file that may be written is replaced: a FIFO, a device node and a read-only
// file, by their names or through a link, are refused with the file's name and the reason, and
// stay what they were; nothing is left in the folder.
TEST_F(SafeFileTest, RefusesToReplaceWhatIsNoWritableRegularFile) {
  const auto rows = tarvel_test::hostile_targets(dir, "target", "former");
  const std::set<std::string> before = Names();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    CString error;
    EXPECT_FALSE(WriteFileSafely(CString(row.path.c_str()), std::string("new"), error));
    EXPECT_EQ(error, CString(("The file \"" + row.path + "\" was not written: " + row.reason + ".").c_str()));
    EXPECT_TRUE(row.intact());
    // The writer that writes by name is refused before it makes its temporary file.
    CSafeFileWriter writer(CString(row.path.c_str()));
    EXPECT_FALSE(writer.Begin());
    EXPECT_TRUE(writer.TemporaryPath().IsEmpty());
    EXPECT_EQ(Names(), before);
  }
}

// A file put in the target's place while the content was written is not renamed over either.
TEST_F(SafeFileTest, ATargetThatBecameADeviceMeanwhileIsNotRenamedOver) {
  CSafeFileWriter writer(CString(target.c_str()));
  ASSERT_TRUE(writer.Begin());
  writer.File().Write("new", 3);
  ASSERT_EQ(::unlink(target.c_str()), 0);
  ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
  EXPECT_FALSE(writer.Commit());
  EXPECT_NE(writer.Error().Find("it is a FIFO, not a regular file"), -1) << writer.Error().GetString();
  EXPECT_TRUE(S_ISFIFO(tarvel_test::mode_of(target)));
  EXPECT_EQ(Names(), (std::set<std::string>{"data.txt"}));
}

// On a full disk the write fails with the system's reason; the former file stays whole and no
// part of the new one is left.
TEST_F(SafeFileTest, AFullDiskKeepsTheFormerFileAndLeavesNoPart) {
  tarvel_test::FullDisk disk;
  if (!disk.skip().empty()) GTEST_SKIP() << disk.skip();
  const std::string file = disk.file("data.txt");
  CString error;
  ASSERT_TRUE(WriteFileSafely(CString(file.c_str()), std::string("former"), error)) << error.GetString();
  ASSERT_TRUE(disk.fill());
  const auto names = tarvel_test::names_in(disk.folder());
  for (size_t size : {size_t(1), size_t(100000)}) {
    SCOPED_TRACE(size);
    EXPECT_FALSE(WriteFileSafely(CString(file.c_str()), std::string(size, 'x'), error));
    EXPECT_EQ(error, CString(("The file \"" + file + "\" could not be written: No space left on device.").c_str()));
    EXPECT_EQ(tarvel_test::read_bytes(file), "former");
    EXPECT_EQ(tarvel_test::names_in(disk.folder()), names);
  }
}

// A damaged file moved aside takes the first free name and never one that is taken; with every
// name taken it stays where it is.
TEST_F(SafeFileTest, KeepingAsideNeverOverwrites) {
  const std::string damaged = dir.file("Tarvel.ini");
  std::ofstream(damaged) << "first";
  EXPECT_EQ(KeepFileAside(damaged), damaged + ".damaged");
  std::ofstream(damaged) << "second";
  EXPECT_EQ(KeepFileAside(damaged), damaged + ".damaged-1");
  // A gap is filled; a name taken by a link, even a dangling one, is skipped.
  ASSERT_EQ(::symlink("nowhere", (damaged + ".damaged-2").c_str()), 0);
  std::ofstream(damaged + ".damaged-4") << "kept 4";
  std::ofstream(damaged) << "third";
  EXPECT_EQ(KeepFileAside(damaged), damaged + ".damaged-3");
  EXPECT_EQ(tarvel_test::read_bytes(damaged + ".damaged"), "first");
  EXPECT_EQ(tarvel_test::read_bytes(damaged + ".damaged-1"), "second");
  EXPECT_EQ(tarvel_test::read_bytes(damaged + ".damaged-3"), "third");
  EXPECT_TRUE(std::filesystem::is_symlink(damaged + ".damaged-2"));
  for (int n = 5; n < 1000; ++n) std::ofstream(damaged + ".damaged-" + std::to_string(n)) << "kept " << n;
  std::ofstream(damaged) << "last";
  EXPECT_EQ(KeepFileAside(damaged), "");
  EXPECT_EQ(tarvel_test::read_bytes(damaged), "last");
  EXPECT_EQ(tarvel_test::read_bytes(damaged + ".damaged-999"), "kept 999");
  EXPECT_EQ(tarvel_test::read_bytes(damaged + ".damaged-4"), "kept 4");
  EXPECT_EQ(KeepFileAside(dir.file("missing")), "");
}

// A folder the user may not write into refuses the temporary file with the system's reason.
// The super-user writes anywhere: the write then runs in a child process as an ordinary user.
TEST_F(SafeFileTest, AFolderWithoutWritePermissionGivesAClearError) {
  // Everybody may pass through the test's folder; only the folder inside is locked.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string locked = dir.file("locked");
  ASSERT_TRUE(std::filesystem::create_directory(locked));
  const std::string file = locked + "/data.txt";
  {
    CString error;
    ASSERT_TRUE(WriteFileSafely(CString(file.c_str()), std::string("kept"), error));
  }
  // The file itself may be written by anybody: the folder is what refuses.
  ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeEnds[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    CString error;
    const bool written = WriteFileSafely(CString(file.c_str()), std::string("new"), error);
    (void)!::write(pipeEnds[1], error.GetString(), error.GetLength());
    ::_exit(written ? 1 : 0);
  }
  ::close(pipeEnds[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, (size_t)n);
  ::close(pipeEnds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::chmod(locked.c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no ordinary user to run the write as";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write into the locked folder succeeded";
  EXPECT_EQ(said, "The file \"" + file + "\" could not be created: Permission denied.");
  EXPECT_EQ(tarvel_test::read_bytes(file), "kept");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(locked), std::filesystem::directory_iterator()), 1);
}

}  // namespace

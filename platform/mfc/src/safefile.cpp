// Writing a file through a temporary file in its folder, renamed over it.
#include "mfc/safefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "mfc/exceptions.h"

namespace {

// The folder part of a path with its separator ("" for a bare name).
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a path names once its symbolic links are followed (at most 40, as the system
// does); a link to a file that does not exist yet names that file. A path that is no link is
// itself.
std::string FollowLinks(const std::string& path) {
  std::string current = path;
  for (int i = 0; i < 40 && !current.empty(); ++i) {
    struct stat st;
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::vector<char> buf((size_t)PATH_MAX + 1);
    const ssize_t n = ::readlink(current.c_str(), buf.data(), buf.size() - 1);
    if (n <= 0) break;
    std::string link(buf.data(), (size_t)n);
    current = link[0] == '/' ? link : FolderOf(current) + link;
  }
  return current;
}

// The permissions of the file that is replaced, else those a new file gets.
mode_t ModeFor(const std::string& target) {
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Flushes the folder to the disk, so that a rename in it lasts; a file system that cannot
// sync a folder leaves the file replaced all the same.
void SyncFolder(const std::string& target) {
  std::string folder = FolderOf(target);
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

// A name part short enough that the temporary name stays within the system's limit.
constexpr size_t kMaxNamePart = 200;

}  // namespace

CSafeFileWriter::CSafeFileWriter(const CString& path) : m_path(path) {}

CSafeFileWriter::~CSafeFileWriter() { Discard(); }

bool CSafeFileWriter::Fail(int error, const char* what) {
  m_error = error;
  m_message.Format("The file \"%s\" could not be %s: %s.", m_path.GetString(), what, std::strerror(error));
  Discard();
  return false;
}

bool CSafeFileWriter::Begin() {
  Discard();
  m_error = 0;
  m_message.Empty();
  if (m_path.IsEmpty()) {
    m_error = ENOENT;
    m_message = "No file name was given.";
    return false;
  }
  const std::string target = FollowLinks(m_path.str());
  const std::string name = target.substr(FolderOf(target).size()).substr(0, kMaxNamePart);
  std::string pattern = FolderOf(target) + "." + name + ".XXXXXX";
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return Fail(errno, "created");
  m_target = CString(target.c_str());
  m_temporary = CString(pattern.c_str());
  m_haveTemporary = true;
  m_file.m_hFile = fd;
  // Errors of the writes name the file the user asked for.
  m_file.SetFilePath(m_path);
  return true;
}

bool CSafeFileWriter::Commit() {
  if (!m_haveTemporary) return Fail(EBADF, "written");
  // The writer may have written through File() or through a file of its own by the name.
  if (m_file.IsOpen()) {
    const int fd = m_file.m_hFile;
    m_file.m_hFile = CFile::hFileNull;
    if (::close(fd) != 0 && errno != EINTR) return Fail(errno, "written");
  }
  const int fd = ::open(m_temporary, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(errno, "written");
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
  int error = synced ? 0 : errno;
  if (error == 0 && ::fchmod(fd, ModeFor(m_target.str())) != 0) error = errno;
  ::close(fd);
  if (error != 0) return Fail(error, "written");
  if (::rename(m_temporary, m_target) != 0) return Fail(errno, "written");
  m_haveTemporary = false;
  SyncFolder(m_target.str());
  return true;
}

void CSafeFileWriter::Discard() {
  m_file.Abort();
  if (m_haveTemporary) ::unlink(m_temporary);
  m_haveTemporary = false;
}

bool WriteFileSafely(const CString& path, const std::function<void(CFile&)>& write, CString& error) {
  CSafeFileWriter writer(path);
  if (!writer.Begin()) {
    error = writer.Error();
    return false;
  }
  try {
    write(writer.File());
  } catch (const CException& e) {
    error.Format("The file \"%s\" could not be written: %s.", path.GetString(), e.GetErrorText().GetString());
    return false;
  }
  if (!writer.Commit()) {
    error = writer.Error();
    return false;
  }
  return true;
}

bool WriteFileSafely(const CString& path, const std::string& bytes, CString& error) {
  return WriteFileSafely(
      path,
      [&bytes](CFile& file) {
        for (size_t done = 0; done < bytes.size();) {
          const UINT n = (UINT)std::min<size_t>(bytes.size() - done, 1u << 30);
          file.Write(bytes.data() + done, n);
          done += n;
        }
      },
      error);
}

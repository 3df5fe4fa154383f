// Writing a file through a temporary file in its folder, renamed over it.
#include "mfc/safefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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

// What a file that is not a regular one is, for a refusal.
const char* KindOf(mode_t mode) {
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a chain of symbolic links that ends nowhere";
  return "not a regular file";
}

// Why the existing file at target may not be replaced (empty when it may): only a regular
// file that may be written is replaced. A folder is left to the rename, which names it.
std::string RefusalFor(const std::string& target, int& error) {
  struct stat st;
  if (::lstat(target.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::string();
  if (!S_ISREG(st.st_mode)) {
    error = S_ISLNK(st.st_mode) ? ELOOP : EINVAL;
    return std::string("it is ") + KindOf(st.st_mode) + ", not a regular file";
  }
  // No write bit: read-only for everybody, the super-user too (who passes access(2) on any
  // file); an ordinary user may also lack the right to write it.
  if ((st.st_mode & 0222) == 0) {
    error = EACCES;
    return "it is read-only";
  }
  if (::access(target.c_str(), W_OK) != 0) {
    error = errno;
    return std::string("it is write-protected (") + std::strerror(error) + ")";
  }
  return std::string();
}

// Renames from to to unless to exists; false with errno (EEXIST when it does). A file system
// without the no-replace rename gets a hard link and the removal of the old name.
bool RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef SYS_renameat2
  if (::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 1 /* RENAME_NOREPLACE */) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
#endif
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  if (::unlink(from.c_str()) != 0) {
    const int error = errno;
    ::unlink(to.c_str());
    errno = error;
    return false;
  }
  return true;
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

bool CSafeFileWriter::Refuse(int error, const std::string& why) {
  m_error = error;
  m_message.Format("The file \"%s\" was not written: %s.", m_path.GetString(), why.c_str());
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
  int error = 0;
  const std::string refusal = RefusalFor(target, error);
  if (!refusal.empty()) return Refuse(error, refusal);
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
  // The target may have changed since Begin: a device or a protected file put there stays.
  const std::string refusal = RefusalFor(m_target.str(), error);
  if (!refusal.empty()) return Refuse(error, refusal);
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
  } catch (const CFileException& e) {
    // The system's reason, as the writer's own steps say it.
    if (e.m_lOsError > 0) {
      error.Format("The file \"%s\" could not be written: %s.", path.GetString(), std::strerror((int)e.m_lOsError));
    } else {
      error.Format("The file \"%s\" could not be written: %s.", path.GetString(), e.GetErrorText().GetString());
    }
    return false;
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

std::string KeepFileAside(const std::string& path) {
  if (path.empty()) return std::string();
  const std::string base = path + ".damaged";
  for (int n = 0; n < 1000; ++n) {
    const std::string aside = n == 0 ? base : base + "-" + std::to_string(n);
    if (RenameNoReplace(path, aside)) return aside;
    if (errno != EEXIST) return std::string();
  }
  return std::string();
}

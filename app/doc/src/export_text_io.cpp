// Whole-file reading and replacing of the exports' text files.
#include "export_text_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tvldoc {

FileRead ReadWholeFile(const CString& path, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  CFile file;
  if (path.IsEmpty() || !file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return FileRead::NotOpened;
  try {
    char buffer[65536];
    for (;;) {
      const UINT n = file.Read(buffer, sizeof buffer);
      if (n == 0) break;
      if (bytes.size() + n > maxBytes) {
        bytes.clear();
        return FileRead::TooLarge;
      }
      bytes.append(buffer, n);
    }
  } catch (CException&) {
    bytes.clear();
    return FileRead::NotOpened;
  }
  return FileRead::Ok;
}

std::vector<CString> SplitLines(const std::string& bytes) {
  std::vector<CString> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = bytes.size();
    size_t len = end - start;
    if (!last && len > 0 && bytes[end - 1] == '\r') --len;
    lines.emplace_back(bytes.substr(start, len));
    start = last ? end : end + 1;
  }
  return lines;
}

namespace {
CString OsError(int err) { return CString(std::strerror(err)); }
}  // namespace

bool ReplaceFile(const CString& path, const std::string& bytes, CString& message) {
  if (path.IsEmpty()) {
    message = "No file name was given.";
    return false;
  }
  // The new content goes into a file of its own in the same folder first.
  const CString temp = path + ".~tmp";
  const int fd = ::open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    message.Format("The file \"%s\" could not be created: %s.", path.GetString(), OsError(errno).GetString());
    return false;
  }
  size_t done = 0;
  int err = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    done += (size_t)n;
  }
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(temp, path) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp);
    message.Format("The file \"%s\" could not be written: %s.", path.GetString(), OsError(err).GetString());
    return false;
  }
  return true;
}

}  // namespace tvldoc

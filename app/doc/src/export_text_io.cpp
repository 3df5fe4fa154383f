// Whole-file reading of the exports' text files.
#include "export_text_io.h"

namespace tvldoc {

// Loads a file into memory up to a size limit and cuts text into lines; a failed read leaves bytes
// empty, so no partial content is passed on.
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
    // A carriage return is dropped only before a line feed: "a\r\nb\r" gives "a" and "b\r". An
    // empty line in between is kept as an empty string.
    if (!last && len > 0 && bytes[end - 1] == '\r') --len;
    lines.emplace_back(bytes.substr(start, len));
    start = last ? end : end + 1;
  }
  return lines;
}

}  // namespace tvldoc

// CFile over POSIX descriptors and CMemFile in memory.
#include "mfc/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>

// Reads and writes files through POSIX descriptors, offers the same operations on a byte vector,
// and splits a file into lines. In CFile, m_hFile is hFileNull while nothing is open; reading,
// writing and seeking then throw, and system errors become a CFileException with the errno value.
// CMemFile keeps its bytes in m_data and its own position. CFileLineReader fetches blocks through
// Fill and returns lines from Next; SkipToLineWith passes over lines quickly and leaves the start
// of a line that spans blocks in m_carry, where Next picks it up.
IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CMemFile, CFile)

namespace {

[[noreturn]] void ThrowErrno(const CString& name) {
  // Saved first, since a later library call may overwrite errno.
  LONG err = errno;
  AfxThrowFileException(CFileException::OsErrorToException(err), err, name);
}

}  // namespace

CFile::CFile() : m_hFile(hFileNull) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull) {
  CFileException e;
  if (!Open(lpszFileName, nOpenFlags, &e)) throw e;
}

CFile::~CFile() {
  // An error from close is lost here; call Close to learn of it.
  if (m_hFile != hFileNull) ::close(m_hFile);
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  // Reopening drops the previous file without reporting an error from closing it.
  if (m_hFile != hFileNull) Abort();
  m_strFileName = lpszFileName;
  // Access: read, write or both; create truncates unless modeNoTruncate.
  int flags = O_CLOEXEC;
  switch (nOpenFlags & 3) {
    case modeRead:
      flags |= O_RDONLY;
      break;
    case modeWrite:
      flags |= O_WRONLY;
      break;
    default:
      flags |= O_RDWR;
      break;
  }
  if (nOpenFlags & modeCreate) {
    flags |= O_CREAT;
    if (!(nOpenFlags & modeNoTruncate)) flags |= O_TRUNC;
  }
  // A file opened only for reading must be a regular file: a FIFO would block the open until
  // a writer came, and a device could be read without end. The open itself does not wait.
  const bool readOnly = (nOpenFlags & 3) == modeRead && !(nOpenFlags & modeCreate);
  // Needed only for the open itself; the flag is taken off again once the file has proved to be
  // regular.
  if (readOnly) flags |= O_NONBLOCK;
  int fd = lpszFileName ? ::open(lpszFileName, flags, 0666) : -1;
  if (fd < 0) {
    // A null name never reaches open, so errno says nothing about it and ENOENT is used instead.
    LONG err = lpszFileName ? errno : ENOENT;
    if (pError) *pError = CFileException(CFileException::OsErrorToException(err), err, lpszFileName);
    return FALSE;
  }
  if (readOnly) {
    struct stat st;
    // Asks the open descriptor and not the path, so the file checked is the one that will be read.
    // The -1 below means that there is no system error to quote.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      if (pError) *pError = CFileException(CFileException::notRegularFile, -1, lpszFileName);
      return FALSE;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  // Set only after the checks, so a failed Open leaves the object closed.
  m_hFile = fd;
  return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  if (m_hFile == hFileNull) AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
  UINT done = 0;
  while (done < nCount) {
    // read may deliver less than asked, so the loop goes on until the buffer is full or the file
    // ends. A result below nCount therefore means the end of the file.
    ssize_t n = ::read(m_hFile, static_cast<char*>(lpBuf) + done, nCount - done);
    if (n < 0) {
      // A signal interrupted the call before any byte was moved, so the same request is repeated.
      if (errno == EINTR) continue;
      ThrowErrno(m_strFileName);
    }
    if (n == 0) break;
    done += (UINT)n;
  }
  return done;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  if (m_hFile == hFileNull) AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
  UINT done = 0;
  while (done < nCount) {
    ssize_t n = ::write(m_hFile, static_cast<const char*>(lpBuf) + done, nCount - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(m_strFileName);
    }
    // write may take only part of the data; the next round sends the rest.
    done += (UINT)n;
  }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  if (m_hFile == hFileNull) AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
  // Any value other than begin and current counts from the end.
  int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : SEEK_END;
  off_t pos = ::lseek(m_hFile, (off_t)lOff, whence);
  if (pos < 0) ThrowErrno(m_strFileName);
  return (ULONGLONG)pos;
}

ULONGLONG CFile::GetPosition() const {
  if (m_hFile == hFileNull) AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
  // A move by zero from the current place reports the offset without changing it.
  off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
  if (pos < 0) ThrowErrno(m_strFileName);
  return (ULONGLONG)pos;
}

ULONGLONG CFile::GetLength() const {
  if (m_hFile == hFileNull) AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
  struct stat st;
  if (::fstat(m_hFile, &st) != 0) ThrowErrno(m_strFileName);
  // Pipes and devices have no length.
  if (!S_ISREG(st.st_mode)) AfxThrowFileException(CFileException::badSeek, ESPIPE, m_strFileName);
  return (ULONGLONG)st.st_size;
}

void CFile::SetLength(ULONGLONG dwNewLen) {
  if (m_hFile == hFileNull) AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
  if (::ftruncate(m_hFile, (off_t)dwNewLen) != 0) ThrowErrno(m_strFileName);
}

void CFile::Flush() {
  // fsync fails with EINVAL or EROFS on descriptors that do not support syncing, such as pipes;
  // that is not treated as an error.
  if (m_hFile != hFileNull && ::fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS) ThrowErrno(m_strFileName);
}

void CFile::Close() {
  if (m_hFile == hFileNull) return;
  int fd = m_hFile;
  // Cleared before close, so that a throw below does not leave the destructor a number to close
  // again, which by then could belong to another file.
  m_hFile = hFileNull;
  if (::close(fd) != 0 && errno != EINTR) ThrowErrno(m_strFileName);
}

void CFile::Abort() {
  if (m_hFile != hFileNull) ::close(m_hFile);
  m_hFile = hFileNull;
}

CString CFile::GetFilePath() const { return m_strFileName; }

CString CFile::GetFileName() const {
  // Both separators count, so that names written on the other system split too.
  int slash = std::max(m_strFileName.ReverseFind('/'), m_strFileName.ReverseFind('\\'));
  return m_strFileName.Mid(slash + 1);
}

CString CFile::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  // A dot at the front starts a hidden name, not an extension: ".profile" stays whole, "a.tar.gz"
  // gives "a.tar".
  return dot > 0 ? name.Left(dot) : name;
}

// Reserves room only; the length stays 0.
CMemFile::CMemFile(UINT nGrowBytes) { m_data.reserve(nGrowBytes); }

CMemFile::CMemFile(const BYTE* lpBuffer, UINT nBufferSize) : m_data(lpBuffer, lpBuffer + nBufferSize) {}

CMemFile::CMemFile(const std::vector<BYTE>& bytes) : m_data(bytes) {}

BOOL CMemFile::Open(LPCTSTR, UINT, CFileException* pError) {
  if (pError) *pError = CFileException(CFileException::genericException);
  return FALSE;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
  // Seek may leave the position past the end, where the subtraction would wrap; such a read gives
  // 0. With 10 bytes and position 8, a request for 5 gives 2.
  size_t n = m_nPosition < m_data.size() ? std::min<size_t>(nCount, m_data.size() - m_nPosition) : 0;
  if (n) std::memcpy(lpBuf, m_data.data() + m_nPosition, n);
  m_nPosition += n;
  return (UINT)n;
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
  // Writing past the end fills the gap with zeros: 4 bytes, position 10 and 2 new bytes give a
  // length of 12.
  if (m_nPosition + nCount > m_data.size()) m_data.resize(m_nPosition + nCount);
  if (nCount) std::memcpy(m_data.data() + m_nPosition, lpBuf, nCount);
  m_nPosition += nCount;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
  LONGLONG base = nFrom == begin ? 0 : nFrom == current ? (LONGLONG)m_nPosition : (LONGLONG)m_data.size();
  LONGLONG pos = base + lOff;
  if (pos < 0) AfxThrowFileException(CFileException::badSeek, EINVAL);
  m_nPosition = (size_t)pos;
  return (ULONGLONG)pos;
}

void CMemFile::SetLength(ULONGLONG dwNewLen) {
  m_data.resize((size_t)dwNewLen);
  // Cutting the data pulls the position back to the new end, whereas ftruncate leaves a
  // descriptor's offset alone.
  m_nPosition = std::min<size_t>(m_nPosition, m_data.size());
}

namespace {
constexpr UINT kLineReaderBuffer = 64 * 1024;
}  // namespace

CFileLineReader::CFileLineReader(CFile& file, size_t maxLineBytes)
    : m_file(file), m_maxLineBytes(maxLineBytes), m_buf(new char[kLineReaderBuffer]) {}

bool CFileLineReader::Fill() {
  // Overwrites the buffer, so it may be called only when m_pos has reached m_len. The read size
  // doubles up to the buffer size, which keeps the first reads small.
  m_len = m_file.Read(m_buf.get(), m_readSize);
  m_readSize = std::min(2 * m_readSize, kLineReaderBuffer);
  m_pos = 0;
  return m_len > 0;
}

void CFileLineReader::Carry(const char* p, size_t n) {
  const size_t room = m_maxLineBytes > m_carry.size() ? m_maxLineBytes - m_carry.size() : 0;
  // What does not fit is dropped but remembered: with a limit of 10 and 8 bytes carried, 5 more
  // add 2 and set the flag.
  if (n > room) m_carryTooLong = true;
  m_carry.append(p, std::min(n, room));
}

bool CFileLineReader::Next(std::string& line, bool& bTooLong) {
  // Starts with the part of the line that SkipToLineWith has already read past.
  line.swap(m_carry);
  m_carry.clear();
  bTooLong = m_carryTooLong;
  m_carryTooLong = false;
  // Tells an empty line (true) from the end of the file (false).
  bool any = !line.empty() || bTooLong;
  for (;;) {
    if (m_pos == m_len && !Fill()) break;
    any = true;
    const char* p = m_buf.get() + m_pos;
    const size_t n = m_len - m_pos;
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', n));
    const size_t take = lf ? (size_t)(lf - p) : n;
    const size_t room = m_maxLineBytes > line.size() ? m_maxLineBytes - line.size() : 0;
    if (take > room) bTooLong = true;
    line.append(p, std::min(take, room));
    // The line end and the bytes over the limit are consumed too, so the next call starts on the
    // next line. With a limit of 4, "abcdef\n" gives "abcd", sets bTooLong and uses 7 bytes.
    const size_t used = lf ? take + 1 : take;
    m_pos += (UINT)used;
    m_consumed += used;
    if (lf) break;
  }
  // The '\r' of a "\r\n" has counted towards the limit above.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

// Moves to the next line that holds c in either case, so that Next returns it, and gives true.
// False means the end of the file or, with bStopAtNul, that a NUL came first.
bool CFileLineReader::SkipToLineWith(char c, bool bStopAtNul) {
  // The bytes sought: those that upper-case to c, and NUL.
  static const std::array<char, 256> upper = [] {
    std::array<char, 256> u{};
    // Uses MakeUpper so that the match follows the same code-page-1252 mapping as CString. The
    // table is built once, on the first call.
    for (int b = 0; b < 256; ++b) u[(size_t)b] = CString((char)b).MakeUpper().GetAt(0);
    return u;
  }();
  std::vector<char> wanted;
  for (int b = 1; b < 256; ++b)
    if (upper[(size_t)b] == upper[(unsigned char)c]) wanted.push_back((char)b);
  if (bStopAtNul) wanted.push_back('\0');
  for (;;) {
    if (m_pos == m_len && !Fill()) {
      m_carry.clear();  // a last line without a line end that holds none of them
      m_carryTooLong = false;
      return false;
    }
    const char* p = m_buf.get() + m_pos;
    const size_t n = m_len - m_pos;
    const char* first = nullptr;
    for (char w : wanted) {
      // Each search stops at the earliest hit so far, so first ends up as the lowest one whatever
      // the order of wanted.
      const size_t span = first ? (size_t)(first - p) : n;
      if (const void* at = std::memchr(p, w, span)) first = static_cast<const char*>(at);
    }
    const size_t upto = first ? (size_t)(first - p) : n;
    // Lines that end before the byte found are passed over; the line that holds it stays.
    const char* lf = upto > 0 ? static_cast<const char*>(memrchr(p, '\n', upto)) : nullptr;
    // A line end before the hit means that the carried start belonged to a line now passed over.
    if (lf) {
      m_carry.clear();
      m_carryTooLong = false;
    }
    const size_t lineStart = lf ? (size_t)(lf - p) + 1 : 0;
    if (first) {
      // Without a line end before the hit, lineStart is 0 and m_carry still holds the line's start
      // from earlier blocks.
      m_pos += (UINT)lineStart;
      m_consumed += lineStart;
      if (*first == '\0' && bStopAtNul) {
        m_carry.clear();
        m_carryTooLong = false;
        return false;
      }
      return true;
    }
    // Nothing found: the unfinished last line is kept. Seeking 'x' in the blocks "ab\ncd" and
    // "x\n" carries "cd", and Next then returns "cdx".
    Carry(p + lineStart, n - lineStart);
    m_pos = m_len;
    m_consumed += n;
  }
}

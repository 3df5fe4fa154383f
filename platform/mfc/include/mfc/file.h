#pragma once
// CFile over POSIX file descriptors (binary always; the share modes are accepted and have no
// effect), and CMemFile, a growable file in memory for tests and in-memory archives.
#include <memory>
#include <string>
#include <vector>

#include "mfc/cstring.h"
#include "mfc/exceptions.h"
#include "mfc/object.h"

class MFC_API CFile : public CObject {
  DECLARE_DYNAMIC(CFile)
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000
  };
  enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };
  static const int hFileNull = -1;

  CFile();
  // Opens or throws CFileException.
  CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
  ~CFile() override;  // closes without throwing
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Opens; on failure returns FALSE and fills *pError when given.
  virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
  // Reads up to nCount bytes; returns the number read (0 at the end). Throws on I/O errors.
  virtual UINT Read(void* lpBuf, UINT nCount);
  // Writes all nCount bytes or throws CFileException.
  virtual void Write(const void* lpBuf, UINT nCount);
  // Moves the position; returns the new position. Throws badSeek.
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG dwNewLen);
  virtual void Flush();
  // Closes; throws on a failed close.
  virtual void Close();
  // Closes, ignoring errors.
  virtual void Abort();
  virtual CString GetFileName() const;   // name without folder
  virtual CString GetFilePath() const;   // name as opened
  virtual CString GetFileTitle() const;  // name without folder and extension
  // The name the file's errors give (the descriptor stays as it is).
  virtual void SetFilePath(LPCTSTR lpszNewName) { m_strFileName = lpszNewName; }
  bool IsOpen() const { return m_hFile != hFileNull; }

  int m_hFile;  // POSIX descriptor or hFileNull

 protected:
  CString m_strFileName;
};

class MFC_API CMemFile : public CFile {
  DECLARE_DYNAMIC(CMemFile)
 public:
  // Empty growable file.
  explicit CMemFile(UINT nGrowBytes = 1024);
  // File holding a copy of the bytes, positioned at 0.
  CMemFile(const BYTE* lpBuffer, UINT nBufferSize);
  explicit CMemFile(const std::vector<BYTE>& bytes);

  BOOL Open(LPCTSTR, UINT, CFileException* pError = nullptr) override;  // not supported: FALSE
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetPosition() const override { return m_nPosition; }
  ULONGLONG GetLength() const override { return m_data.size(); }
  void SetLength(ULONGLONG dwNewLen) override;
  void Flush() override {}
  void Close() override {}
  void Abort() override {}
  CString GetFileName() const override { return CString(); }
  CString GetFilePath() const override { return CString(); }

  // The whole content.
  const std::vector<BYTE>& GetData() const { return m_data; }
  // Replaces the content and moves to 0.
  void SetData(const std::vector<BYTE>& bytes) {
    m_data = bytes;
    m_nPosition = 0;
  }

 private:
  std::vector<BYTE> m_data;
  size_t m_nPosition = 0;
};

// Reads a file line by line from its current position through a buffer of its own, counting
// the bytes consumed. A line is returned without its LF or CR LF; of a line longer than
// maxLineBytes only the start is kept.
class MFC_API CFileLineReader {
 public:
  CFileLineReader(CFile& file, size_t maxLineBytes);
  // The next line; false at the end of the file. bTooLong: the line was cut.
  bool Next(std::string& line, bool& bTooLong);
  // Passes over the lines that hold none of the bytes that upper-case to c (code page 1252), so
  // that Next gives the first line that holds one: a search for a line that begins with a
  // keyword whose first character is c, at the speed of a byte search. False, with the lines
  // passed consumed, when the file ends first or, with bStopAtNul, a NUL byte comes first (text
  // holds none).
  bool SkipToLineWith(char c, bool bStopAtNul);
  ULONGLONG Consumed() const { return m_consumed; }

 private:
  bool Fill();
  // Appends bytes of the current line to the line kept from earlier buffers.
  void Carry(const char* p, size_t n);
  CFile& m_file;
  size_t m_maxLineBytes;
  // Reads of 4 KB at first, twice as large with each further read up to the buffer's 64 KB: a
  // reader that takes a few lines reads little ahead of them, a long search reads in large
  // blocks.
  std::unique_ptr<char[]> m_buf;
  UINT m_readSize = 4096;
  UINT m_pos = 0, m_len = 0;
  ULONGLONG m_consumed = 0;
  std::string m_carry;  // the start of the current line, passed over by SkipToLineWith
  bool m_carryTooLong = false;
};

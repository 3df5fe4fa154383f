#pragma once
// Framework exceptions. They are thrown and caught by value or reference
// (catch (CArchiveException& e)), never as heap pointers, so nothing leaks.
#include <exception>

#include "mfc/cstring.h"
#include "mfc/object.h"

class MFC_API CException : public CObject, public std::exception {
  DECLARE_DYNAMIC(CException)
 public:
  CException() = default;
  CException(const CException&) = default;
  CException& operator=(const CException&) = default;
  // Text of the failure (code-page-1252 bytes).
  virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
  virtual CString GetErrorText() const { return "Unknown error"; }
  const char* what() const noexcept override;
  // Kept for code written in the framework's style: does nothing (exceptions are values).
  void Delete() {}

 private:
  mutable CString m_strWhat;
};

class MFC_API CMemoryException : public CException {
  DECLARE_DYNAMIC(CMemoryException)
 public:
  CString GetErrorText() const override { return "Out of memory"; }
};

class MFC_API CArchiveException : public CException {
  DECLARE_DYNAMIC(CArchiveException)
 public:
  enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
  explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr);
  CString GetErrorText() const override;
  int m_cause;            // one of the causes above
  CString m_strFileName;  // archive's file name, may be empty
  CString m_strWhy;       // what the archive holds that was refused, and why; may be empty
};

class MFC_API CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)
 public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile,
    notRegularFile  // a directory, a pipe, a socket or a device where a file is read
  };
  explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);
  CString GetErrorText() const override;
  // The cause for an errno value.
  static int OsErrorToException(LONG lOsError);
  int m_cause;            // one of the causes above
  LONG m_lOsError;        // errno, or -1
  CString m_strFileName;  // file name, may be empty
};

[[noreturn]] MFC_API void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);
// The same with the record and the value that were refused ("the node (1, nan, 0) has a
// coordinate that is not a finite number"): the text says that instead of the cause's.
[[noreturn]] MFC_API void AfxThrowArchiveRefusal(int cause, const CString& why, LPCTSTR lpszArchiveName = nullptr);
[[noreturn]] MFC_API void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);
[[noreturn]] MFC_API void AfxThrowMemoryException();

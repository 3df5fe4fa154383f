// Framework exceptions and their texts.
#include "mfc/exceptions.h"

#include <cerrno>
#include <cstring>

// Turns causes of failure into English texts and throws them as typed exceptions. Each text is put
// together on demand by GetErrorText from the stored cause, system error and file name;
// GetErrorMessage copies it into a caller's buffer and what() offers it to standard handlers.
// OsErrorToException maps an errno value to a CFileException cause. The AfxThrow functions throw
// objects by value, so handlers catch them by reference and have nothing to delete.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  if (!lpszError || nMaxError == 0) return FALSE;
  CString text = GetErrorText();
  // One byte is kept for the NUL. A buffer of 5 takes "No e" from "No error", and the result is
  // still TRUE although the text was cut.
  size_t n = std::min<size_t>(text.GetLength(), nMaxError - 1);
  std::memcpy(lpszError, text.GetString(), n);
  lpszError[n] = '\0';
  return TRUE;
}

const char* CException::what() const noexcept {
  try {
    // The text is kept in a member because the returned pointer must outlive this call. The next
    // call to what() replaces it.
    m_strWhat = GetErrorText();
    return m_strWhat.GetString();
  } catch (...) {
    // Building the text may itself throw, for lack of memory for instance, and an exception
    // leaving a noexcept function would end the program.
    return "exception";
  }
}

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName) {}

CString CArchiveException::GetErrorText() const {
  // Indexed by cause, so the order of the texts must follow the cause values, with badSchema last.
  static const char* const kText[] = {
      "No error",
      "An unexpected error occurred while reading or writing the archive",
      "Tried to write to an archive opened for loading",
      "Reached the end of the archive while reading an object",
      "Tried to read from an archive opened for storing",
      "The archive holds an invalid object reference",
      "The archive holds an unexpected or unknown class",
      "The archive holds an object of an unsupported version",
  };
  // The range check keeps an unknown cause from reading outside the table.
  CString text = (m_cause >= 0 && m_cause <= badSchema) ? kText[m_cause] : kText[genericException];
  // A specific reason replaces the text of the cause, but the file name is still added: "a bad
  // count" in x.dat reads "The archive holds a bad count (x.dat)".
  if (!m_strWhy.IsEmpty()) text = "The archive holds " + m_strWhy;
  if (!m_strFileName.IsEmpty()) text += CString(" (") + m_strFileName + ")";
  return text;
}

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName) {}

CString CFileException::GetErrorText() const {
  CString text;
  switch (m_cause) {
    case none:
      text = "No error";
      break;
    case fileNotFound:
      text = "The file was not found";
      break;
    case badPath:
      text = "The path is invalid";
      break;
    case tooManyOpenFiles:
      text = "Too many open files";
      break;
    case accessDenied:
      text = "Access to the file was denied";
      break;
    case invalidFile:
      text = "The file handle is invalid";
      break;
    case directoryFull:
      text = "The directory is full";
      break;
    case badSeek:
      text = "Error while seeking in the file";
      break;
    case hardIO:
      text = "Hardware error while accessing the file";
      break;
    case sharingViolation:
      text = "Sharing violation";
      break;
    case lockViolation:
      text = "Lock violation";
      break;
    case diskFull:
      text = "The disk is full";
      break;
    case endOfFile:
      text = "Reached the end of the file";
      break;
    case notRegularFile:
      text = "The name is no regular file (a folder, a pipe or a device) and is not read";
      break;
    default:
      text = "An unexpected file error occurred";
      break;
  }
  // Zero and -1 mean that there is no system error to quote. With EACCES the text becomes "Access
  // to the file was denied: Permission denied (a.txt)".
  if (m_lOsError > 0) text += CString(": ") + std::strerror(m_lOsError);
  if (!m_strFileName.IsEmpty()) text += CString(" (") + m_strFileName + ")";
  return text;
}

// Several errno values share one cause, so the mapping cannot be reversed. Callers that need the
// exact error pass the number along, as m_lOsError.
int CFileException::OsErrorToException(LONG lOsError) {
  switch (lOsError) {
    case 0:
      return none;
    case ENOENT:
      return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return badPath;
    case EMFILE:
    case ENFILE:
      return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    // The system gives EISDIR when a folder is opened for writing.
    case EISDIR:
      return accessDenied;
    case EBADF:
      return invalidFile;
    case ENOSPC:
    case EDQUOT:
    // EFBIG reports a limit on the file's size, which can be hit while the disk still has room.
    case EFBIG:
      return diskFull;
    case ESPIPE:
    // lseek reports EINVAL for a position before the start of the file, and ESPIPE for a pipe.
    case EINVAL:
      return badSeek;
    case EIO:
      return hardIO;
    case EBUSY:
    case ETXTBSY:
      return sharingViolation;
    case EDEADLK:
    case ENOLCK:
      return lockViolation;
    default:
      return genericException;
  }
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName) { throw CArchiveException(cause, lpszArchiveName); }

void AfxThrowArchiveRefusal(int cause, const CString& why, LPCTSTR lpszArchiveName) {
  CArchiveException e(cause, lpszArchiveName);
  // The reason is no constructor argument, so it is set on a named object before the throw. The
  // cause is kept for handlers that test it.
  e.m_strWhy = why;
  throw e;
}

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
  throw CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowMemoryException() { throw CMemoryException(); }

#pragma once
// Writing a file so that nobody ever finds it half-written: the new content goes into a
// temporary file in the target's folder, is flushed to the disk and renamed over the target,
// and the folder is synced so that the rename lasts. A failure at any step leaves the former
// file as it was and no temporary file behind. A symbolic link is followed: the file it names
// is replaced and the link stays. Only a regular file that may be written is replaced: a
// device, a FIFO, a socket or a read-only file (no write bit, for the super-user too) is
// refused with a message that says so, and stays as it is.
#include <functional>
#include <string>

#include "mfc/cstring.h"
#include "mfc/file.h"

class MFC_API CSafeFileWriter {
 public:
  explicit CSafeFileWriter(const CString& path);
  // Removes the temporary file unless Commit succeeded.
  ~CSafeFileWriter();
  CSafeFileWriter(const CSafeFileWriter&) = delete;
  CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

  // Creates the temporary file, open for writing in File(). False with Error() when the folder
  // takes no new file (missing, not writable), no path was given, or the file there may not
  // be replaced (not a regular file, read-only).
  bool Begin();
  // The temporary file between Begin and Commit; its name for errors is the target's.
  CFile& File() { return m_file; }
  // The temporary file's path, for a writer that opens the file by its name itself.
  const CString& TemporaryPath() const { return m_temporary; }
  // Puts what was written (through File() or by name) on the disk, gives it the permissions
  // of the file it replaces (else those of a new file), renames it over the target and syncs
  // the folder. False with Error() when a step fails; the target is then untouched.
  bool Commit();
  // Drops the temporary file.
  void Discard();

  // The errno of the failed step and a sentence that names the file and the system's reason.
  int ErrorCode() const { return m_error; }
  const CString& Error() const { return m_message; }

 private:
  bool Fail(int error, const char* what);
  bool Refuse(int error, const std::string& why);

  CString m_path, m_target, m_temporary;
  CFile m_file;
  bool m_haveTemporary = false;
  int m_error = 0;
  CString m_message;
};

// The whole content at once; false with error (CSafeFileWriter::Error) on failure.
MFC_API bool WriteFileSafely(const CString& path, const std::string& bytes, CString& error);
// The content that write puts into the file; a CException that write throws fails the write
// with the exception's text.
MFC_API bool WriteFileSafely(const CString& path, const std::function<void(CFile&)>& write, CString& error);

// Moves the file at path aside to the first free name of path + ".damaged", ".damaged-1" ...
// ".damaged-999", never over an existing file. The name it got, or "" when it could not be
// moved (no free name left, or the system refused: errno says why); the file then stays.
MFC_API std::string KeepFileAside(const std::string& path);

// CDocument: title, path, modified flag, views; new, open and save through Serialize.
#include "mfc/document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "mfc/file.h"
#include "mfc/ui.h"

IMPLEMENT_DYNAMIC(CDocument, CObject)

namespace {

// The name part of a path (either separator).
CString FileNameOf(const CString& path) {
  int slash = path.ReverseFind('/');
  int back = path.ReverseFind('\\');
  return path.Mid((slash > back ? slash : back) + 1);
}

// The folder part of a path with its separator ("" for a bare name).
std::string FolderOf(const CString& path) {
  int slash = path.ReverseFind('/');
  return slash < 0 ? std::string() : path.Left(slash + 1).str();
}

// The file a path names once its symbolic links are followed (at most 40, as the system
// does); a link to a file that does not exist yet names that file. A path that is no link is
// itself.
CString FollowLinks(const CString& path) {
  std::string current = path.str();
  for (int i = 0; i < 40 && !current.empty(); ++i) {
    struct stat st;
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::vector<char> buf((size_t)PATH_MAX + 1);
    const ssize_t n = ::readlink(current.c_str(), buf.data(), buf.size() - 1);
    if (n <= 0) break;
    std::string link(buf.data(), (size_t)n);
    current = link[0] == '/' ? link : FolderOf(CString(current.c_str())) + link;
  }
  return CString(current.c_str());
}

// Flushes the folder of path to the disk (a rename in it is then durable); errors are left
// alone, the file itself is saved.
void SyncFolder(const CString& path) {
  std::string folder = FolderOf(path);
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

CDocument::CDocument() = default;

CDocument::~CDocument() {
  while (!m_viewList.IsEmpty()) {
    CView* view = static_cast<CView*>(m_viewList.RemoveHead());
    view->m_pDocument = nullptr;
  }
}

void CDocument::SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU) {
  (void)bAddToMRU;
  m_strPathName = lpszPathName;
  SetTitle(FileNameOf(m_strPathName));
}

BOOL CDocument::IsModified() { return m_bModified; }

void CDocument::SetModifiedFlag(BOOL bModified) { m_bModified = bModified; }

void CDocument::AddView(CView* pView) {
  if (!pView || m_viewList.Find(pView)) return;
  if (pView->m_pDocument) pView->m_pDocument->RemoveView(pView);
  m_viewList.AddTail(pView);
  pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
  POSITION pos = m_viewList.Find(pView);
  if (!pos) return;
  m_viewList.RemoveAt(pos);
  pView->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  // A snapshot: a view may leave the document while it updates.
  CObList views;
  views.AddTail(&m_viewList);
  for (POSITION pos = views.GetHeadPosition(); pos;) {
    CView* view = static_cast<CView*>(views.GetNext(pos));
    if (view != pSender && m_viewList.Find(view)) view->OnUpdate(pSender, lHint, pHint);
  }
}

BOOL CDocument::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
  (void)nID;
  (void)pCmdUI;
  return FALSE;
}

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, const CException* pException, BOOL bSaving) {
  CString text;
  CString name = lpszPathName ? lpszPathName : "";
  const CArchiveException* archive = dynamic_cast<const CArchiveException*>(pException);
  if (bSaving) {
    text = "The document could not be saved to " + name + ".";
    if (pException) text += "\n" + pException->GetErrorText();
    text += "\nThe file on disk is unchanged.";
  } else if (archive) {
    text = "The file " + name + " is damaged and cannot be opened.";
    text += "\n" + pException->GetErrorText();
  } else {
    text = "The file " + name + " cannot be opened.";
    if (pException) text += "\n" + pException->GetErrorText();
  }
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName) {
  try {
    CFile file;
    CFileException fe;
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
      ReportSaveLoadException(lpszPathName, &fe, FALSE);
      return FALSE;
    }
    DeleteContents();
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = this;
    ar.m_strFileName = lpszPathName;
    Serialize(ar);
    ar.Close();
  } catch (const CException& e) {
    ReportSaveLoadException(lpszPathName, &e, FALSE);
    return FALSE;
  } catch (const std::bad_alloc&) {
    CMemoryException e;
    ReportSaveLoadException(lpszPathName, &e, FALSE);
    return FALSE;
  }
  SetPathName(lpszPathName);
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName) {
  const CString document = lpszPathName ? lpszPathName : "";
  // Saving through a symbolic link writes the file it points to; the link stays.
  const CString target = FollowLinks(document);
  std::string pattern = FolderOf(target) + "." + FileNameOf(target).str() + ".XXXXXX";
  std::vector<char> tmpName(pattern.begin(), pattern.end());
  tmpName.push_back('\0');
  bool haveTemp = false;
  try {
    if (target.IsEmpty()) AfxThrowFileException(CFileException::badPath, ENOENT, document);
    const int fd = ::mkstemp(tmpName.data());
    if (fd < 0) AfxThrowFileException(CFileException::OsErrorToException(errno), errno, document);
    haveTemp = true;
    // The new file gets the permissions of the one it replaces (else those of a new file); it
    // takes them once it is written, so that a read-only document is written all the same.
    struct stat st;
    mode_t mode;
    if (::stat(target, &st) == 0) {
      mode = st.st_mode & 07777;
    } else {
      mode_t mask = ::umask(0);
      ::umask(mask);
      mode = 0666 & ~mask;
    }
    try {
      CFile file;
      file.m_hFile = fd;
      CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
      ar.m_pDocument = this;
      ar.m_strFileName = document;
      Serialize(ar);
      ar.Close();
      // The data must be on disk before the rename makes it the document.
      if (::fsync(file.m_hFile) != 0) AfxThrowFileException(CFileException::hardIO, errno, document);
      if (::fchmod(file.m_hFile, mode) != 0) AfxThrowFileException(CFileException::accessDenied, errno, document);
      file.Close();
    } catch (CFileException& e) {
      // A failure while writing names the document, not the temporary file.
      e.m_strFileName = document;
      throw;
    }
    if (::rename(tmpName.data(), target) != 0)
      AfxThrowFileException(CFileException::OsErrorToException(errno), errno, document);
    haveTemp = false;
    // The rename itself reaches the disk with the folder.
    SyncFolder(target);
  } catch (const CException& e) {
    if (haveTemp) ::unlink(tmpName.data());
    ReportSaveLoadException(lpszPathName, &e, TRUE);
    return FALSE;
  } catch (const std::bad_alloc&) {
    if (haveTemp) ::unlink(tmpName.data());
    CMemoryException e;
    ReportSaveLoadException(lpszPathName, &e, TRUE);
    return FALSE;
  }
  SetPathName(lpszPathName);
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::DoFileSave() { return OnSaveDocument(m_strPathName); }

// CDocument: title, path, modified flag, views; new, open and save through Serialize.
#include "mfc/document.h"

#include <cerrno>
#include <new>

#include "mfc/file.h"
#include "mfc/safefile.h"
#include "mfc/ui.h"

// Keeps a document's title, path, modified flag and views, and moves its content between memory
// and disk. Opening and saving both wrap a file in a CArchive, tell it the document and file name,
// and call Serialize. Path and modified flag are updated only once the whole transfer has
// succeeded; a CException or a failed allocation on the way is reported to the user and ends in
// FALSE. The link to a view has two sides, the list here and m_pDocument in the view, and both are
// changed together.
IMPLEMENT_DYNAMIC(CDocument, CObject)

namespace {

// The name part of a path (either separator).
CString FileNameOf(const CString& path) {
  int slash = path.ReverseFind('/');
  int back = path.ReverseFind('\\');
  // ReverseFind gives -1 for a missing separator, so a bare name starts at 0 and comes back whole.
  // "dir/a.txt" has its slash at 3 and yields "a.txt".
  return path.Mid((slash > back ? slash : back) + 1);
}

}  // namespace

CDocument::CDocument() = default;

CDocument::~CDocument() {
  // The views are not deleted, only detached, so that a view that outlives the document holds no
  // dangling pointer.
  while (!m_viewList.IsEmpty()) {
    CView* view = static_cast<CView*>(m_viewList.RemoveHead());
    view->m_pDocument = nullptr;
  }
}

void CDocument::SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU) {
  (void)bAddToMRU;
  m_strPathName = lpszPathName;
  // Replaces the title too, so a caller that wants a different one has to set it after the path.
  SetTitle(FileNameOf(m_strPathName));
}

BOOL CDocument::IsModified() { return m_bModified; }

void CDocument::SetModifiedFlag(BOOL bModified) { m_bModified = bModified; }

void CDocument::AddView(CView* pView) {
  // A view is listed at most once; RemoveView relies on this, as it takes out a single entry.
  if (!pView || m_viewList.Find(pView)) return;
  // A view belongs to one document. It leaves the old one first, because RemoveView clears the
  // pointer that is set below.
  if (pView->m_pDocument) pView->m_pDocument->RemoveView(pView);
  m_viewList.AddTail(pView);
  pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
  POSITION pos = m_viewList.Find(pView);
  // A view of another document is left alone, and its m_pDocument stays as it is.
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
    // The live list is asked again because an earlier OnUpdate may have removed this view. Only
    // the pointer is compared before that is known. Views added during the loop are not called.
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
  // A null pException gives null here as well, so the archive branch below can use the pointer
  // unchecked.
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
    // The file is opened before DeleteContents, so a name that cannot be opened leaves the current
    // content in place. After that point a failed load does not bring the old content back.
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
      ReportSaveLoadException(lpszPathName, &fe, FALSE);
      return FALSE;
    }
    DeleteContents();
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = this;
    ar.m_strFileName = lpszPathName;
    Serialize(ar);
    // Closed explicitly so that an error is thrown inside the try block, before the document is
    // marked as loaded.
    ar.Close();
  } catch (const CException& e) {
    ReportSaveLoadException(lpszPathName, &e, FALSE);
    return FALSE;
  } catch (const std::bad_alloc&) {
    // std::bad_alloc is no CException, so a framework exception stands in for it to supply the
    // text.
    CMemoryException e;
    ReportSaveLoadException(lpszPathName, &e, FALSE);
    return FALSE;
  }
  SetPathName(lpszPathName);
  SetModifiedFlag(FALSE);
  return TRUE;
}

namespace {

// The safe writer's refusal, which names the file and the reason.
class CWriterFailure : public CException {
 public:
  // Carries the writer's reason as an exception, so that refusals share the handler for Serialize
  // errors.
  explicit CWriterFailure(const CString& text) : m_text(text) {}
  CString GetErrorText() const override { return m_text; }

 private:
  CString m_text;
};

}  // namespace

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName) {
  const CString document = lpszPathName ? lpszPathName : "";
  // Saving through a symbolic link writes the file it points to; the link stays. A device, a
  // FIFO or a read-only document is refused with the writer's reason and stays as it is.
  CSafeFileWriter writer(document);
  try {
    // Thrown inside the try block so that an empty or null path is reported like any other
    // failure.
    if (document.IsEmpty()) AfxThrowFileException(CFileException::badPath, ENOENT, document);
    if (!writer.Begin()) throw CWriterFailure(writer.Error());
    {
      // The inner block ends the archive's life before Commit, after Close has passed on what it
      // buffered; the archive must not outlast its use of writer.File().
      CArchive ar(&writer.File(), CArchive::store | CArchive::bNoFlushOnDelete);
      ar.m_pDocument = this;
      ar.m_strFileName = document;
      Serialize(ar);
      ar.Close();
    }
    if (!writer.Commit()) throw CWriterFailure(writer.Error());
  } catch (const CException& e) {
    // The attempt is dropped before the message box opens and waits for the user.
    writer.Discard();
    ReportSaveLoadException(lpszPathName, &e, TRUE);
    return FALSE;
  } catch (const std::bad_alloc&) {
    writer.Discard();
    CMemoryException e;
    ReportSaveLoadException(lpszPathName, &e, TRUE);
    return FALSE;
  }
  SetPathName(lpszPathName);
  SetModifiedFlag(FALSE);
  return TRUE;
}

// A document without a path is not asked for one: the empty name fails as badPath, is reported and
// gives FALSE.
BOOL CDocument::DoFileSave() { return OnSaveDocument(m_strPathName); }

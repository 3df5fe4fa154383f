#pragma once
// CDocument: a document with a title, a path, a modified flag and the views attached to it,
// made new, opened and saved through its Serialize.
//
// Opening and saving never fail silently: a failure is reported through AfxMessageBox and the
// operation answers FALSE. Saving writes a temporary file in the folder of the target and
// renames it over the target only when everything was written, so a failed save leaves the
// original file as it was.
#include "mfc/archive.h"
#include "mfc/cstring.h"
#include "mfc/list.h"
#include "mfc/object.h"
#include "mfc/window.h"

class MFC_API CDocument : public CObject {
  DECLARE_DYNAMIC(CDocument)
 public:
  CDocument();
  // Detaches the views that are still attached (they are not deleted: frames own views).
  ~CDocument() override;

  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCTSTR lpszTitle);
  // Full path of the document's file; empty for a document never saved or opened.
  const CString& GetPathName() const { return m_strPathName; }
  // Sets the path and the title (the file name with its extension).
  virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);

  virtual BOOL IsModified();
  virtual void SetModifiedFlag(BOOL bModified = TRUE);

  // Views.
  void AddView(CView* pView);
  void RemoveView(CView* pView);
  POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
  CView* GetNextView(POSITION& rPosition) const { return static_cast<CView*>(m_viewList.GetNext(rPosition)); }
  int GetViewCount() const { return (int)m_viewList.GetCount(); }
  // OnUpdate of every view but pSender, in the order the views were added.
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

  // Commands: with pCmdUI null runs command nID, else fills pCmdUI; TRUE when the document
  // knows the command. The base knows none.
  virtual BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI);

  // New, open and save.
  // DeleteContents, no path, the modified flag cleared; TRUE.
  virtual BOOL OnNewDocument();
  // Reads the file through Serialize. A file that cannot be opened, a damaged file (an archive
  // exception) or any other failure is reported and answers FALSE: the caller discards the
  // document. On success the path is set and the modified flag cleared.
  virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
  // Writes the file through Serialize into a temporary file beside the target, then renames it
  // over the target. A failure is reported, the temporary file removed, the target left as it
  // was, and the answer is FALSE. On success the path is set and the modified flag cleared.
  virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
  // Saves under the document's path (which must be set).
  BOOL DoFileSave();
  // Frees the document's data before a new or opened content; the base does nothing.
  virtual void DeleteContents();
  // Reports a failed open or save (pException may be null); the base shows a message box.
  virtual void ReportSaveLoadException(LPCTSTR lpszPathName, const CException* pException, BOOL bSaving);

  BOOL m_bModified = FALSE;

 protected:
  CString m_strTitle;
  CString m_strPathName;
  CObList m_viewList;  // CView*, not owned
};

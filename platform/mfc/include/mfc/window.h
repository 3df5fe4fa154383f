#pragma once
// The window side of the document/view architecture, reduced to what code below the display
// relies on: a window that takes commands, frames, views attached to one document, and the
// command-update record. The program's widget classes derive from these.
#include "mfc/object.h"
#include "mfc/types.h"

typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;

#define WM_COMMAND 0x0111u

class CDocument;
class CFrameWnd;

// A command-update record: the framework asks whether a command is enabled and checked.
class MFC_API CCmdUI {
 public:
  explicit CCmdUI(UINT nID = 0) : m_nID(nID) {}
  virtual ~CCmdUI() = default;
  virtual void Enable(BOOL bOn = TRUE) {
    m_bEnabled = bOn;
    m_bEnableChanged = true;
  }
  virtual void SetCheck(int nCheck = 1) { m_nCheck = nCheck; }
  UINT m_nID;
  BOOL m_bEnabled = TRUE;
  bool m_bEnableChanged = false;
  int m_nCheck = 0;
};

class MFC_API CWnd : public CObject {
  DECLARE_DYNAMIC(CWnd)
 public:
  CWnd() = default;
  ~CWnd() override = default;
  // Delivers a message; WM_COMMAND with the command id in the low word of wParam goes to
  // OnCommand. Returns OnCommand's answer (non-zero when handled), 0 for other messages.
  virtual LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Runs command nID; TRUE when the window handled it. The base handles none.
  virtual BOOL OnCommand(UINT nID);

 private:
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
};

class MFC_API CFrameWnd : public CWnd {
  DECLARE_DYNAMIC(CFrameWnd)
};

// A view shows one document. It is attached with CDocument::AddView and leaves its document
// when it is destroyed.
class MFC_API CView : public CWnd {
  DECLARE_DYNAMIC(CView)
 public:
  CView() = default;
  ~CView() override;
  CDocument* GetDocument() const { return m_pDocument; }
  // The frame that holds the view (not owned; may be null).
  CFrameWnd* GetParentFrame() const { return m_pFrame; }
  void SetParentFrame(CFrameWnd* pFrame) { m_pFrame = pFrame; }
  // The document changed (UpdateAllViews); the base does nothing.
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);

 protected:
  friend class CDocument;
  CDocument* m_pDocument = nullptr;
  CFrameWnd* m_pFrame = nullptr;
};

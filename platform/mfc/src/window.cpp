// Windows, frames and views without a display.
#include "mfc/window.h"

#include "mfc/document.h"

// Messages are dispatched by direct calls: a command goes to the virtual OnCommand, and everything
// else returns 0.
IMPLEMENT_DYNAMIC(CWnd, CObject)
IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CView, CWnd)

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  if (message == WM_COMMAND) return OnCommand((UINT)LOWORD(wParam)) ? 1 : 0;
  return 0;
}

BOOL CWnd::OnCommand(UINT nID) {
  (void)nID;
  return FALSE;
}

CView::~CView() {
  // Detaches the view so the document keeps no pointer to a destroyed one.
  if (m_pDocument) m_pDocument->RemoveView(this);
}

void CView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  (void)pSender;
  (void)lHint;
  (void)pHint;
}

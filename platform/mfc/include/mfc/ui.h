#pragma once
// The one way code below the windows asks the user a question or tells a note: message boxes,
// and with them the wait cursor and the beep. The program's shell installs its CUserInterface;
// tests install a recording one with scripted answers. Without one, a message box is an
// unanswered question (AfxUnanswered): the installed handler hears of it (the tests' handler
// fails the test) and, without a handler, the box answers with its default button; the
// cursor and the beep do nothing.
#include "mfc/cstring.h"
#include "mfc/types.h"

// Message box styles (combinable: one button set, one icon, one default button).
enum : UINT {
  MB_OK = 0x0000u,
  MB_OKCANCEL = 0x0001u,
  MB_ABORTRETRYIGNORE = 0x0002u,
  MB_YESNOCANCEL = 0x0003u,
  MB_YESNO = 0x0004u,
  MB_RETRYCANCEL = 0x0005u,
  MB_TYPEMASK = 0x000Fu,
  MB_ICONHAND = 0x0010u,
  MB_ICONQUESTION = 0x0020u,
  MB_ICONEXCLAMATION = 0x0030u,
  MB_ICONASTERISK = 0x0040u,
  MB_ICONMASK = 0x00F0u,
  MB_ICONERROR = MB_ICONHAND,
  MB_ICONWARNING = MB_ICONEXCLAMATION,
  MB_ICONINFORMATION = MB_ICONASTERISK,
  MB_DEFBUTTON1 = 0x0000u,
  MB_DEFBUTTON2 = 0x0100u,
  MB_DEFBUTTON3 = 0x0200u,
  MB_DEFMASK = 0x0F00u
};
// Answers of a message box or a modal dialog.
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

class MFC_API CUserInterface {
 public:
  virtual ~CUserInterface() = default;
  // Shows a modal message box and returns the button the user pressed.
  virtual int MessageBox(const CString& text, UINT nType) = 0;
  virtual void BeginWaitCursor() = 0;
  virtual void EndWaitCursor() = 0;
  // A tone of dwFreq Hz for dwDuration ms.
  virtual void Beep(DWORD dwFreq, DWORD dwDuration) = 0;
};

// The answer a box of this style gives when nobody is asked: its default button.
MFC_API int AfxDefaultMessageBoxAnswer(UINT nType);
// Installs pUI (not owned; null withdraws it); returns the one installed before.
MFC_API CUserInterface* AfxSetUserInterface(CUserInterface* pUI);
MFC_API CUserInterface* AfxGetUserInterface();

MFC_API int AfxMessageBox(const CString& text, UINT nType = MB_OK);
// A Yes/No question through AfxMessageBox; true for Yes.
MFC_API bool AfxAskYesNo(const CString& text);
// A note with an OK button through AfxMessageBox (an icon of MB_ICONMASK).
MFC_API void AfxNotify(const CString& text, UINT nIcon = MB_ICONINFORMATION);
// Milliseconds that message boxes of this process have been open (waiting for an answer), on a
// steady clock: the timing of work that asks questions on the way leaves them out.
MFC_API double AfxMessageBoxMilliseconds();

// A question nobody is there to answer: a message box without a user interface, or a dialog
// that the program's shell has not supplied. The handler (null: none) gets the text and the
// style and returns the answer; without a handler the answer is the style's default button.
using AfxUnansweredHandler = int (*)(const CString& text, UINT nType);
// Installs the handler; returns the one installed before.
MFC_API AfxUnansweredHandler AfxSetUnansweredHandler(AfxUnansweredHandler handler);
MFC_API int AfxUnanswered(const CString& text, UINT nType);
MFC_API void AfxBeginWaitCursor();
MFC_API void AfxEndWaitCursor();
MFC_API void AfxBeep(DWORD dwFreq, DWORD dwDuration);

// Scope of a wait cursor: begins it on construction and ends it once, on End or at the latest
// on destruction (also when an exception leaves the scope).
class MFC_API CWaitCursorScope {
 public:
  CWaitCursorScope() { AfxBeginWaitCursor(); }
  ~CWaitCursorScope() { End(); }
  void End() {
    if (m_bActive) AfxEndWaitCursor();
    m_bActive = false;
  }
  CWaitCursorScope(const CWaitCursorScope&) = delete;
  CWaitCursorScope& operator=(const CWaitCursorScope&) = delete;

 private:
  bool m_bActive = true;
};

#pragma once
// The small dialogs, without widgets: symmetry (CDlgSymm "Symmetry properties"), comment
// (CDlgComment "Comments") and image resolution (CDlgResolution "Image resolution").
#include "dialogs/export.h"
#include "mfc/mfc.h"

struct TVLDLG_API CDlgSymm {
  static const char* const kCaption;
  static const char* const kChoices[3];
  // The radio choice for a massive compound's symmetry code (1 none, 2 about z, 4 both):
  // code - 1 below 3, else 2 (so 0 checks no button).
  static int ChoiceFromCode(int code) { return code < 3 ? code - 1 : 2; }
  // The code for a choice: choice + 1 below 2, else 4; no choice keeps the current code.
  static int CodeFromChoice(int choice, int currentCode) {
    if (choice < 0) return currentCode;
    return choice < 2 ? choice + 1 : 4;
  }
  int m_nChoice = -1;
};

struct TVLDLG_API CDlgComment {
  static const char* const kCaption;
  static const char* const kPrompt;  // "Add any relevant comments to be included in your model."
  static const char* const kSubmit;  // "&Submit to report"
  // The comment as stored: trailing blanks removed (line breaks inside are kept).
  static CString Trimmed(const CString& text);
  CString m_strComment;
  int m_bSubmit = 0;
};

struct TVLDLG_API CDlgResolution {
  static const char* const kCaption;
  static constexpr int kMin = 30, kMax = 100, kStart = 50;
  // A slider position snapped to the nearest multiple of 10 within 30 to 100.
  static int Snap(int position);
  // "50%\r\nMedium-grade images on high resolution printers" and the like.
  static CString Hint(int percentage);
  // The slider was let go at position.
  void OnReleasedCaptureSlider(int position) {
    m_nPercentage = Snap(position);
    m_strHint = Hint(m_nPercentage);
  }
  int m_nPercentage = kStart;
  CString m_strHint = Hint(kStart);
};

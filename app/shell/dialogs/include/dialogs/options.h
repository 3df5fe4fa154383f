#pragma once
// The option pages, without widgets: the mesh control of massive compounds (CAdvancedVOpt,
// sheet "Advanced Mesh-control Options"), the massive advanced options (CPPRenum
// "Renumbering", CPPOther "Other", CPPTwoRad "Shear center", sheet "Advanced Options") and the screen options
// (CDlgColorOpt "Screen-options" of the "View Options" sheet). Each page edits copies and
// writes them through its pointers when the sheet applies.
#include <functional>

#include "dialogs/export.h"
#include "dialogs/materials.h"
#include "mfc/mfc.h"

class CCrSectComp;

// ---- mesh control ----
class TVLDLG_API CAdvancedVOpt {
 public:
  static const char* const kSheetCaption;  // "Advanced Mesh-control Options"
  static const char* const kPageCaption;   // "Mesh control"
  static const char* const kModes[3];      // "Use &default control", "&User-defined", "&Subdivide longest edge by"

  UINT m_nProgramDivisions = 0;
  UINT m_nDivisions = 2;
  int m_nControlMode = -1;
  BOOL m_bSuppressWarnings = FALSE;

  // The description of a mode (empty for another value) and whether "Subdivisions" is
  // read-only in it.
  CString DescriptionText(int mode) const;
  static bool DivisionsReadOnly(int mode) { return mode != 2; }
  // Reads "Subdivisions" (1 to CCrSectComp::kMaxEdgeDivisions); false with the framework's
  // message.
  bool ReadDivisions(const CString& text, CString* pError);

  // The page from the compound, the program's division count and the warning switch.
  void FillFromCompound(const CCrSectComp& comp, UINT programDivisions, bool notifyWarning);
  // The choice into the compound and the warning switch; true when the document must be
  // marked modified.
  bool ApplyToCompound(CCrSectComp& comp, bool& notifyWarning) const;
};

// ---- the "Renumbering" page ----
class TVLDLG_API CPPRenum {
 public:
  static const char* const kCaption;  // "Renumbering"
  static const char* const kChoices[4];
  // Radio index from a stored code (1 → 0, 2 → 1, 3 → 2, 0 → 3, other → -1) and back.
  static int ChoiceFromCode(int code);
  static int CodeFromChoice(int choice);

  CPPRenum(int* pRenumbering, bool* pResultsValid);
  // Writes a changed method (and clears the results-valid flag); no choice writes nothing.
  void OnApply();

  int m_nChoice;
  int* m_pRenumbering;
  bool* m_pResultsValid;
};

// ---- the "Other" page ----
class TVLDLG_API CPPOther {
 public:
  static const char* const kCaption;           // "Other"
  static const char* const kInterpolation[3];  // "Linear", "Geometric", "Constant"

  CPPOther(int* pMinElems, int* pTrialNodes, bool* pResultsValid, int* pInterpolation);
  // Reads the two counts: minimum elements 2 to 1000000 (CTvlMassive::kMaxMinElems), trial
  // nodes 100 to 1000000.
  bool ReadTexts(const CString& minElems, const CString& trialNodes, CString* pError);
  // "&Restore default": 300, 5000 and linear on the page.
  void OnRestoreDefault();
  void OnApply();
  bool IsModified() const { return m_bModified; }
  void SetModified(bool b = true) { m_bModified = b; }

  int m_nMinElems;
  int m_nTrialNodes;
  int m_nInterpolation;
  bool* m_pResultsValid;
  int* m_pMinElems;
  int* m_pTrialNodes;
  int* m_pInterpolation;

 private:
  bool m_bModified = false;
};

// ---- the framework's two-choice page "Shear center" ----
class TVLDLG_API CPPTwoRad {
 public:
  static const char* const kCaption;   // "Shear center"
  static const char* const kQuestion;  // "Location determined by:"
  // "Shear analysis" (0: from the shear-force problems' stress resultants), "Torsion analysis"
  // (1: from the warping problem), as the massive compound's shear types are numbered.
  static const char* const kChoices[2];
  static const char* const kNote;  // "See User's Manual page 31"

  // value: the current choice (a value other than 0 or 1 sets no button); onChanged is
  // called with the chosen value when the page applies (it compares with the current value
  // itself). The callback may be empty.
  CPPTwoRad(int value, std::function<void(int)> onChanged);
  // The sheet's OK or Apply: with a choice, calls the callback with it; without one nothing.
  void OnApply();

  int m_nChoice;  // 0, 1, or -1 when no button is set

 private:
  std::function<void(int)> m_onChanged;
};

// ---- the screen options page ----

// The drawing globals the page edits (not owned).
struct TVLDLG_API CScreenGlobals {
  float* fBckClrRsView = nullptr;    // result background, RGBA
  float* fBckClrMdView = nullptr;    // model background, RGBA
  double* dMaterialColor = nullptr;  // surface colour and opacity
  double* dAxisColor = nullptr;
  double* dGridColor = nullptr;
  float* glcTextClr = nullptr;      // stress output colour, RGBA
  unsigned* uiFringeNum = nullptr;  // contour bands
  unsigned* uiGridType = nullptr;   // 0 lines, 1 points
  float* glcInvBckGrnd = nullptr;   // contrast colour of texts, RGBA
};

// Kinds of the active view that the apply redraws.
enum class TvlActiveView { None, TwoD, ThreeD, Other };

class TVLDLG_API CDlgColorOpt {
 public:
  static const char* const kCaption;  // "Screen-options"
  // Colour wells, by control identifier.
  enum : int {
    kModelBackground = 416,
    kResultBackground = 417,
    kSurface = 418,
    kGrid = 423,
    kAxis = 424,
    kStressOutput = 428
  };
  // A colour component 0 to 1 as an 8-bit channel (× 255, fraction cut off) and back (÷ 255).
  static int ComponentToChannel(double component);
  static double ChannelToComponent(int channel) { return (channel & 0xFF) * 0.00392156862745098; }

  explicit CDlgColorOpt(const CScreenGlobals& globals);
  // Opening: the check box from the stress-output mode, the colours and the contours.
  void OnInitDialog();
  // A colour picked in a well; false for another identifier.
  bool OnColorChange(int id, COLORREF color);
  void OnRestoreDefaults();
  // Reads the fields: opacity 0 to 100, contours a whole number of 0 or more.
  bool ReadTexts(const CString& opacity, const CString& contours, CString* pError);
  // Writes the globals; the contrast colour follows the active view's background. True when
  // the view must be redrawn (there is one).
  bool OnApply(TvlActiveView view);
  bool IsModified() const { return m_bModified; }
  void SetModified(bool b = true) { m_bModified = b; }

  int* m_pStressOutputMode = nullptr;  // the 3D views' stress-output mode (0 drawn, 2 not)
  COLORREF m_clrSurface = 0, m_clrResultBackground = 0, m_clrModelBackground = 0, m_clrGrid = 0, m_clrAxis = 0,
           m_clrStressOutput = 0;
  double m_dOpacity = 0.0;
  unsigned m_uiContours = 0;
  int m_bStressOutput = 0;
  int m_nGridType = 0;

 private:
  CScreenGlobals m_Globals;
  bool m_bModified = false;
};

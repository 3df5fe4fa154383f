/*
 * Holds the working state behind the option pages for mesh control, renumbering, the shear center,
 * element and node limits, and screen colors. Each class loads its members from settings that
 * belong to the caller, lets the page change only those members, and writes them back in its apply
 * step. Typed texts are parsed and range-checked into locals first, so a bad text leaves the
 * members as they were. The renumbering page and the "Other" page also clear a shared results
 * flag, but only when a stored setting really changes.
 */
#include "dialogs/options.h"

#include <climits>
#include <cmath>

#include "dialogs/ddx.h"
#include "massive/tvlmassive.h"
#include "profilelib/crsectcomp.h"
#include "trigen/statics.h"

// ---- mesh control ----

const char* const CAdvancedVOpt::kSheetCaption = "Advanced Mesh-control Options";
const char* const CAdvancedVOpt::kPageCaption = "Mesh control";
const char* const CAdvancedVOpt::kModes[3] = {"Use &default control", "&User-defined", "&Subdivide longest edge by"};

// Modes 0 and 2 quote a count held in the members, so the text is current only after
// FillFromCompound or ReadDivisions has set them. A mode outside 0 to 2 gives an empty text.
CString CAdvancedVOpt::DescriptionText(int mode) const {
  switch (mode) {
    case 0:
      return TvlFormat(
          "Meshing is based on an element size (side length) set by Tarvel.\r\n\r\nAt the present the side-length "
          "of elements corresponds to \r\n%u\r\nelements along the longest edge.\r\n\r\nThis value is dynamically "
          "calculated, based on the model.\r\n\r\nIf Tarvel dectects a model containing fewer than 400 elements, "
          "this value may change, and be set as a user-defined value.",
          m_nProgramDivisions);
    case 1:
      return "The user will have to set the side-length of elements\r\nby specifying the length in nodes\r\n\r\nThe "
             "length of elements will be a \"best-fit\" linear progression of these values.\r\n";
    case 2:
      return TvlFormat(
          "Meshing is based on an element size (side length), set by the user\r\n\r\nAt the present the side-length "
          "of elements corresponds to \r\n%u\r\nelements along the longest edge.\r\n\r\nIf Tarvel dectects a model "
          "containing fewer than 400 elements, this value will be subject to change.",
          m_nDivisions);
    default:
      return CString();
  }
}

// The number goes through a wide local and reaches m_nDivisions only after the range check. The
// lower limit of 1 matters because a count below 1 would be read back by FillFromCompound as the
// program's own control.
bool CAdvancedVOpt::ReadDivisions(const CString& text, CString* pError) {
  long long v = 0;
  if (!DdxReadIntRange(text, 1, CCrSectComp::kMaxEdgeDivisions, v, pError)) return false;
  m_nDivisions = (UINT)v;
  return true;
}

// Decodes the mode from the compound's flag and the sign of its count. With the flag off the mode
// is 1. With it on, a count of 25 gives mode 2 with 25 divisions, while -30 or 0 gives mode 0 and
// the passed programDivisions is used instead of the stored number.
void CAdvancedVOpt::FillFromCompound(const CCrSectComp& comp, UINT programDivisions, bool notifyWarning) {
  m_nProgramDivisions = programDivisions;
  // The member holds the opposite of the argument; ApplyToCompound inverts it again on the way
  // out.
  m_bSuppressWarnings = notifyWarning ? FALSE : TRUE;
  if (!comp.m_bAutoMeshSize) {
    m_nControlMode = 1;
    // A count of 0 or less cannot be shown as a user's number, so the program's count takes its
    // place.
    m_nDivisions = comp.m_nEdgeDivisions > 0 ? (UINT)comp.m_nEdgeDivisions : programDivisions;
  } else if (comp.m_nEdgeDivisions >= 1) {
    m_nControlMode = 2;
    m_nDivisions = (UINT)comp.m_nEdgeDivisions;
  } else {
    m_nControlMode = 0;
    m_nDivisions = programDivisions;
  }
}

// Encodes the mode into the flag and signed count that FillFromCompound decodes. notifyWarning is
// set on every call, and a mode outside 0 to 2 leaves the compound untouched and returns false.
bool CAdvancedVOpt::ApplyToCompound(CCrSectComp& comp, bool& notifyWarning) const {
  notifyWarning = !m_bSuppressWarnings;
  // The counts are held within what a file may store (CCrSectComp::kMaxEdgeDivisions).
  const UINT most = (UINT)CCrSectComp::kMaxEdgeDivisions;
  // The limit is applied before the cast, so a large unsigned count cannot turn into a negative
  // int.
  const int program = m_nProgramDivisions > most ? (int)most : (int)m_nProgramDivisions;
  // The lower bound keeps a user's count positive; a stored 0 would come back as mode 0 rather
  // than mode 2.
  const int divisions = m_nDivisions > most ? (int)most : (m_nDivisions < 1 ? 1 : (int)m_nDivisions);
  bool modified = false;
  switch (m_nControlMode) {
    case 0:
      // The comparison has to come before the two writes below, which would otherwise make it
      // compare the new values with themselves.
      modified = comp.m_nEdgeDivisions != -program || !comp.m_bAutoMeshSize;
      // The minus sign marks a count chosen by the program: 30 is stored as -30, which fails the
      // "at least 1" test on loading and so returns as mode 0.
      comp.m_nEdgeDivisions = -program;
      comp.m_bAutoMeshSize = true;
      break;
    case 1:
      modified = comp.m_bAutoMeshSize;
      comp.m_nEdgeDivisions = program;
      comp.m_bAutoMeshSize = false;
      break;
    case 2:
      modified = comp.m_nEdgeDivisions != divisions || !comp.m_bAutoMeshSize;
      comp.m_nEdgeDivisions = divisions;
      comp.m_bAutoMeshSize = true;
      break;
    default:
      break;
  }
  return modified;
}

// ---- renumbering ----

const char* const CPPRenum::kCaption = "Renumbering";
const char* const CPPRenum::kChoices[4] = {"by SWS-algorithm (Sloan)", "by PFM-algorithm (Profile Front Minimization)",
                                           "by ELW-algorithm (Wilson)", "No renumbering (not recommended)"};

// Codes and rows are offset because code 0, no renumbering, is the last row: codes 1, 2, 3 become
// rows 0, 1, 2 and code 0 becomes row 3. An unknown code gives -1, meaning no row is selected.
int CPPRenum::ChoiceFromCode(int code) {
  switch (code) {
    case 1:
      return 0;
    case 2:
      return 1;
    case 3:
      return 2;
    case 0:
      return 3;
    default:
      return -1;
  }
}

// Inverse of ChoiceFromCode; the table is indexed by row and must keep the order of kChoices. A
// row outside 0 to 3 gives -1, which OnApply takes as nothing to write.
int CPPRenum::CodeFromChoice(int choice) {
  static const int codes[4] = {1, 2, 3, 0};
  return choice >= 0 && choice < 4 ? codes[choice] : -1;
}

// The pointers are kept for OnApply, so what they point to must outlive this object. Without a
// renumbering setting the page starts with no selection.
CPPRenum::CPPRenum(int* pRenumbering, bool* pResultsValid)
    : m_nChoice(pRenumbering ? ChoiceFromCode(*pRenumbering) : -1),
      m_pRenumbering(pRenumbering),
      m_pResultsValid(pResultsValid) {}

void CPPRenum::OnApply() {
  const int code = CodeFromChoice(m_nChoice);
  if (code < 0 || !m_pRenumbering) return;
  // Results are dropped only for a different code, so applying an unchanged page keeps them valid.
  if (code != *m_pRenumbering) {
    *m_pRenumbering = code;
    if (m_pResultsValid) *m_pResultsValid = false;
  }
}

// ---- two-choice page ----

const char* const CPPTwoRad::kCaption = "Shear center";
const char* const CPPTwoRad::kQuestion = "Location determined by:";
// Type 0 places the shear centre from the stress resultants of the shear-force problems, type 1
// from the warping (torsion) problem.
const char* const CPPTwoRad::kChoices[2] = {"Shear analysis", "Torsion analysis"};
const char* const CPPTwoRad::kNote = "See User's Manual page 31";

// A value other than 0 or 1 starts with no selection, and OnApply then stays silent until a choice
// is made.
CPPTwoRad::CPPTwoRad(int value, std::function<void(int)> onChanged)
    : m_nChoice(value == 0 || value == 1 ? value : -1), m_onChanged(std::move(onChanged)) {}

// The choice is passed on at each apply without comparing it with the starting value, so the
// callback can receive the same value repeatedly.
void CPPTwoRad::OnApply() {
  if (m_nChoice < 0 || !m_onChanged) return;
  m_onChanged(m_nChoice);
}

// ---- other ----

const char* const CPPOther::kCaption = "Other";
const char* const CPPOther::kInterpolation[3] = {"Linear", "Geometric", "Constant"};

// Each setting may be null; its member then starts at a fallback, which is the same value
// OnRestoreDefault uses. The two places have to be kept in step.
CPPOther::CPPOther(int* pMinElems, int* pTrialNodes, bool* pResultsValid, int* pInterpolation)
    : m_nMinElems(pMinElems ? *pMinElems : 300),
      m_nTrialNodes(pTrialNodes ? *pTrialNodes : kTrigenDefaultMaxNodes),
      m_nInterpolation(pInterpolation ? *pInterpolation : 0),
      m_pResultsValid(pResultsValid),
      m_pMinElems(pMinElems),
      m_pTrialNodes(pTrialNodes),
      m_pInterpolation(pInterpolation) {}

// Both texts must pass before either member changes, so an error in the second does not leave the
// first half-applied.
bool CPPOther::ReadTexts(const CString& minElems, const CString& trialNodes, CString* pError) {
  long long a = 0, b = 0;
  if (!DdxReadIntRange(minElems, CTvlMassive::kMinMinElems, CTvlMassive::kMaxMinElems, a, pError)) return false;
  if (!DdxReadIntRange(trialNodes, kTrigenFewestMaxNodes, kTrigenMostMaxNodes, b, pError)) return false;
  m_nMinElems = (int)a;
  m_nTrialNodes = (int)b;
  return true;
}

// Resets only the page's members. The caller's settings and the results flag stay as they are
// until OnApply.
void CPPOther::OnRestoreDefault() {
  m_bModified = true;
  m_nMinElems = 300;
  m_nTrialNodes = kTrigenDefaultMaxNodes;
  m_nInterpolation = 0;
}

void CPPOther::OnApply() {
  // Skips a missing setting and one that already has the value. A single differing setting is
  // enough to invalidate the results, and applying unchanged values leaves them valid.
  auto write = [this](int member, int* setting) {
    if (setting && *setting != member) {
      *setting = member;
      if (m_pResultsValid) *m_pResultsValid = false;
    }
  };
  write(m_nMinElems, m_pMinElems);
  write(m_nTrialNodes, m_pTrialNodes);
  write(m_nInterpolation, m_pInterpolation);
  m_bModified = false;
}

// ---- screen options ----

const char* const CDlgColorOpt::kCaption = "Screen-options";

// Scales by 255, rounds down and clamps to 0..255: 0.5 gives 127.5 and so 127, 1.2 gives 306 and
// so 255, and -0.1 gives 0.
int CDlgColorOpt::ComponentToChannel(double component) {
  double c = std::floor(component * 255.0);
  // The negated test also catches NaN, which fails every ordered comparison; converting NaN to int
  // would be undefined.
  if (!(c >= 0.0)) return 0;
  // Clamping comes before the cast because a very large or infinite value does not fit an int.
  return c > 255.0 ? 255 : (int)c;
}

namespace {
// Reads three entries of a color array of any element type and ignores a fourth. A null array
// gives black.
template <class T>
COLORREF ToColor(const T* c) {
  return c ? TvlRGB(CDlgColorOpt::ComponentToChannel(c[0]), CDlgColorOpt::ComponentToChannel(c[1]),
                    CDlgColorOpt::ComponentToChannel(c[2]))
           : 0;
}
// Writes only the first three entries; OnApply sets the fourth itself where it needs one. A null
// array is skipped.
template <class T>
void FromColor(T* c, COLORREF rgb) {
  if (!c) return;
  c[0] = (T)CDlgColorOpt::ChannelToComponent(TvlGetR(rgb));
  c[1] = (T)CDlgColorOpt::ChannelToComponent(TvlGetG(rgb));
  c[2] = (T)CDlgColorOpt::ChannelToComponent(TvlGetB(rgb));
}
}  // namespace

CDlgColorOpt::CDlgColorOpt(const CScreenGlobals& globals) : m_Globals(globals) {
  // Opacity is kept here as a percentage but stored as a fraction, so 0.5 becomes 50. OnApply
  // multiplies by 0.01 to go back.
  m_dOpacity = globals.dMaterialColor ? globals.dMaterialColor[3] * 100.0 : 100.0;
  m_nGridType = globals.uiGridType ? (int)*globals.uiGridType : 0;
}

// Loads the colors and the contour count, while the constructor has already taken opacity and grid
// type. It must run before OnApply, which writes all of these members over the globals.
void CDlgColorOpt::OnInitDialog() {
  // Mode 0 means the output is on. Any other mode leaves the member at its present value.
  if (m_pStressOutputMode && *m_pStressOutputMode == 0) m_bStressOutput = 1;
  m_clrSurface = ToColor(m_Globals.dMaterialColor);
  m_clrResultBackground = ToColor(m_Globals.fBckClrRsView);
  m_clrModelBackground = ToColor(m_Globals.fBckClrMdView);
  m_clrGrid = ToColor(m_Globals.dGridColor);
  m_clrAxis = ToColor(m_Globals.dAxisColor);
  m_clrStressOutput = ToColor(m_Globals.glcTextClr);
  m_uiContours = m_Globals.uiFringeNum ? *m_Globals.uiFringeNum : 0;
}

// Changes only the working color; the globals follow in OnApply. The return value tells whether
// the id named one of the six colors.
bool CDlgColorOpt::OnColorChange(int id, COLORREF color) {
  COLORREF* target = nullptr;
  switch (id) {
    case kModelBackground:
      target = &m_clrModelBackground;
      break;
    case kResultBackground:
      target = &m_clrResultBackground;
      break;
    case kSurface:
      target = &m_clrSurface;
      break;
    case kGrid:
      target = &m_clrGrid;
      break;
    case kAxis:
      target = &m_clrAxis;
      break;
    case kStressOutput:
      target = &m_clrStressOutput;
      break;
    default:
      break;
  }
  if (target) *target = color;
  m_bModified = true;
  return target != nullptr;
}

// Fills the working members only, so the globals keep their values until OnApply. The opacity of
// 50 is then stored as 0.5.
void CDlgColorOpt::OnRestoreDefaults() {
  m_clrAxis = TvlRGB(255, 0, 0);
  m_clrGrid = TvlRGB(0, 0, 0);
  m_clrModelBackground = TvlRGB(255, 255, 255);
  m_clrResultBackground = TvlRGB(216, 242, 255);
  m_clrSurface = TvlRGB(255, 127, 127);
  m_clrStressOutput = TvlRGB(0, 0, 255);
  m_dOpacity = 50.0;
  m_nGridType = 1;
  m_uiContours = 20;
  m_bStressOutput = 1;
  m_bModified = true;
}

bool CDlgColorOpt::ReadTexts(const CString& opacity, const CString& contours, CString* pError) {
  double op = 0.0;
  long long n = 0;
  if (!DdxReadDoubleRange(opacity, 0.0, 100.0, op, pError)) return false;
  // A count of bands: a whole number from 0 (a negative one would wrap to a huge count).
  if (!DdxReadIntRange(contours, 0, 4294967295LL, n, pError)) return false;
  m_dOpacity = op;
  // The upper limit checked above is the largest 32-bit unsigned value, so the cast keeps the
  // number intact.
  m_uiContours = (unsigned)n;
  return true;
}

// Writes every setting whose pointer is present. The return value is false when no view is active,
// although the settings have been written by then.
bool CDlgColorOpt::OnApply(TvlActiveView view) {
  if (m_pStressOutputMode) *m_pStressOutputMode = m_bStressOutput ? 0 : 2;
  const CScreenGlobals& g = m_Globals;
  FromColor(g.fBckClrRsView, m_clrResultBackground);
  // FromColor leaves the fourth entry alone, so it is set here for each array: 0 for backgrounds,
  // 1 for axis and grid, the opacity for the material.
  if (g.fBckClrRsView) g.fBckClrRsView[3] = 0.0f;
  FromColor(g.fBckClrMdView, m_clrModelBackground);
  if (g.fBckClrMdView) g.fBckClrMdView[3] = 0.0f;
  FromColor(g.dMaterialColor, m_clrSurface);
  if (g.dMaterialColor) g.dMaterialColor[3] = m_dOpacity * 0.01;
  FromColor(g.dAxisColor, m_clrAxis);
  if (g.dAxisColor) g.dAxisColor[3] = 1.0;
  FromColor(g.dGridColor, m_clrGrid);
  if (g.dGridColor) g.dGridColor[3] = 1.0;
  FromColor(g.glcTextClr, m_clrStressOutput);
  if (g.uiFringeNum) *g.uiFringeNum = m_uiContours;
  if (g.uiGridType) *g.uiGridType = (unsigned)m_nGridType;
  m_bModified = false;
  if (view == TvlActiveView::None) return false;
  // Texts contrast with the background of the active view's kind.
  const float* bg = view == TvlActiveView::ThreeD ? g.fBckClrRsView : g.fBckClrMdView;
  if (bg && g.glcInvBckGrnd) {
    const float sum = bg[0] + bg[1] + bg[2];
    // A dark background gets white text and a brighter one black: components of 0.2 each sum to
    // 0.6 and give 1, while 0.8 each sum to 2.4 and give 0.
    const float c = sum < 1.0f ? 1.0f : 0.0f;
    g.glcInvBckGrnd[0] = g.glcInvBckGrnd[1] = g.glcInvBckGrnd[2] = c;
  }
  return true;
}

/*
 * Holds the texts of the symmetry, comment and image resolution dialogs and the small rules behind
 * them: trimming a comment, snapping a slider position and wording the quality hint.
 */
#include "dialogs/small.h"

const char* const CDlgSymm::kCaption = "Symmetry properties";
const char* const CDlgSymm::kChoices[3] = {"&None",
                                           "&Symmetry about z-axis\n\r(model 1/2 section in 1st and 4th quadrant)",
                                           "S&ymmetry about y- and z-axis\n\r(model 1/4 section in 1st quadrant)"};

const char* const CDlgComment::kCaption = "Comments";
const char* const CDlgComment::kPrompt = "Add any relevant comments to be included in your model.";
const char* const CDlgComment::kSubmit = "&Submit to report";

// Only trailing white space goes; leading blanks and inner line breaks stay.
CString CDlgComment::Trimmed(const CString& text) {
  CString t = text;
  t.TrimRight();
  return t;
}

const char* const CDlgResolution::kCaption = "Image resolution";

// Limits the position, then rounds it to the nearest ten, halves upwards: within the limits 44
// gives 40 and 45 gives 50. The last test catches a rounding that went past kMax.
int CDlgResolution::Snap(int position) {
  int p = position < kMin ? kMin : position > kMax ? kMax : position;
  p = ((p + 5) / 10) * 10;
  return p > kMax ? kMax : p;
}

// Each limit belongs to the lower grade: 60 is still medium, 61 is high.
CString CDlgResolution::Hint(int percentage) {
  const char* hint;
  if (percentage <= 40)
    hint = "\r\nLow-grade images on high resolution printers";
  else if (percentage <= 60)
    hint = "\r\nMedium-grade images on high resolution printers";
  else if (percentage <= 80)
    hint = "\r\nHigh-grade images on high resolution printers.\r\nMedium-grade images on low resolution printers";
  else
    hint = "\r\nHigh-grade images on low resolution printers";
  return TvlFormat("%u%%", (unsigned)(percentage < 0 ? 0 : percentage)) + hint;
}

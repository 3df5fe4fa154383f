/*
 * Turns the texts of the taper and circle dialogs into checked numbers. Each Read parses into
 * locals and stops at the first bad field, handing back a message and that field's zero-based
 * index through optional pointers. Members are assigned only after every check has passed, so
 * refused input leaves the earlier values in place.
 */
#include "dialogs/tooldlgs.h"

#include <cmath>

#include "dialogs/ddx.h"

const char* const kDdxNotUnsigned = "Please enter a positive integer.";

const char* const CDlgFase::kCaption = "Taper";
const char* const CDlgFase::kWidth1Label = "Width at first node";
const char* const CDlgFase::kWidth2Label = "Width at second node";
const char* const CDlgFase::kPiecesLabel = "Numer of sections";
const char* const CDlgFase::kWidthMessage = "Please enter a positive width";

bool CDlgFase::Read(const CString& width1, const CString& width2, const CString& pieces, CString* pError, int* pField) {
  auto fail = [&](int field, const CString& message) {
    if (pError) *pError = message;
    if (pField) *pField = field;
    return false;
  };
  double w[2] = {0.0, 0.0};
  const CString* texts[2] = {&width1, &width2};
  for (int i = 0; i < 2; ++i) {
    CString error;
    if (!DdxReadDouble(*texts[i], w[i], &error)) return fail(i, error);
    // Written as a negation so that a NaN is refused too.
    if (!(w[i] > 0.0)) return fail(i, kWidthMessage);
  }
  long long n = 0;
  // Zero pieces pass; only unreadable or negative input gets this message, and too large a number
  // gets the range message.
  if (!DdxParseInteger(pieces, n) || n < 0) return fail(2, kDdxNotUnsigned);
  if (n > kMaxPieces) return fail(2, DdxIntRangeMessage(0, kMaxPieces));
  m_dWidth1 = w[0];
  m_dWidth2 = w[1];
  m_nPieces = (unsigned)n;
  return true;
}

const char* const APSDlgCircle::kCaption = "Circle";
const char* const APSDlgCircle::kNodesLabel = "Number of nodes";
const char* const APSDlgCircle::kOptionLabel = "Set radius";
const char* const APSDlgCircle::kRadiusLabel = "Radius";
const char* const APSDlgCircle::kRadiusMessage = "Please enter a positive radius";

bool APSDlgCircle::Read(const CString& nodes, bool option, const CString& radius, CString* pError, int* pField) {
  auto fail = [&](int field, const CString& message) {
    if (pError) *pError = message;
    if (pField) *pField = field;
    return false;
  };
  long long n = 0;
  CString error;
  if (!DdxReadIntRange(nodes, kMinNodes, kMaxNodes, n, &error)) return fail(0, error);
  // With the option off the radius text is not even parsed, and the stored radius stays.
  double r = m_dRadius;
  if (option) {
    if (!DdxReadDouble(radius, r, &error)) return fail(1, error);
    if (!(r > 0.0)) return fail(1, kRadiusMessage);
  }
  m_nNodes = (int)n;
  m_nOption = option ? 1 : 0;
  m_dRadius = r;
  return true;
}

// The fillet dialog's values.
#include "appshell/dlgfillet.h"

#include <cmath>

// A new dialog is seeded from these two process-wide values, and OK turns the option into the
// flag.
double APSDlgFillet::m_dStatFilletRad = 10.0;
double APSDlgFillet::m_dStatNumEdes = 4.0;

APSDlgFillet::APSDlgFillet(int nKind) : m_nKind(nKind), m_dRadius(m_dStatFilletRad) {
  const double edges = std::isfinite(m_dStatNumEdes) ? std::round(m_dStatNumEdes) : 4.0;
  // Clamping comes before the cast, so 2.5e9 gives 1000 instead of overflowing int.
  m_nNumEdges = edges < 1.0 ? 1 : edges > kMaxEdges ? kMaxEdges : (int)edges;
}

std::vector<const char*> APSDlgFillet::OptionTexts(int nKind) {
  if (nKind == kKindWalls) return {"&Graded thickness", "&Active width"};
  return {};
}

void APSDlgFillet::OnOK() {
  if (m_nKind == kKindWalls) m_nFilletFlag = m_nOption == kOptionGraded ? 1 : 0;
}

/*
 * Reads numbers and keywords from section text. Keywords and lines get the same sign, case and
 * trim treatment, so that they can be compared directly.
 */
#include "netgeom/textcoords.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>

#include "netgeom/graph.h"

// from_chars accepts no leading plus, hence the skip. Parsing must reach the end: "12x" returns
// false, though value then already holds 12.
bool TextCoordToDouble(std::string_view text, double& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  auto r = std::from_chars(first, last, value);
  return r.ec == std::errc() && r.ptr == last && std::isfinite(value);
}

// The tolerance is absolute up to magnitude 1 and grows with the larger value above it.
bool SameTextCoord(double a, double b) {
  const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
  return std::fabs(a - b) <= CGraph::kOverlapFactor * DBL_EPSILON * scale;
}

CString SectionTextKeyword(const CStringArray& keys, int i) { return i < keys.GetSize() ? keys[i] : CString(); }

void NormaliseSectionSign(CString& s) { s.Replace("\xC2\xA7", "\xA7"); }

CSectionTextKeys SectionTextReadKeys(const CStringArray& keys) {
  CSectionTextKeys k{SectionTextKeyword(keys, 0), SectionTextKeyword(keys, 1), SectionTextKeyword(keys, 2)};
  for (CString* w : {&k.start, &k.end, &k.marker}) {
    NormaliseSectionSign(*w);
    w->MakeUpper();
    w->Trim();
  }
  return k;
}

// The marker must already be upper case, as SectionTextReadKeys leaves it. With the marker "#", "a
// 1 # b" becomes "A 1".
CString SectionTextLine(const std::string& raw, const CString& marker) {
  CString line(raw.c_str());
  NormaliseSectionSign(line);
  line.MakeUpper();
  if (!marker.IsEmpty()) {
    const int cut = line.Find(marker.GetString());
    if (cut >= 0) line = line.Left(cut);
  }
  line.Trim();
  return line;
}

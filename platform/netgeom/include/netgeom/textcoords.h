#pragma once
// What the section text readers share: a number read in the "C" form, and coordinates that
// count as the same point by the overlap rule of the graphs (kOverlapFactor machine epsilons,
// relative to the larger magnitude and at least 1).
#include <string>
#include <string_view>

#include "mfc/mfc.h"
#include "netgeom/export.h"

// A finite number spelled exactly by text (a leading '+' allowed); false for anything else.
NETGEOM_API bool TextCoordToDouble(std::string_view text, double& value);
// The two coordinates lie within the overlap tolerance of each other.
NETGEOM_API bool SameTextCoord(double a, double b);

// A point of a section text line: up to three coordinates.
struct CTextPoint {
  double v[3] = {0.0, 0.0, 0.0};
  bool SameAs(const CTextPoint& o) const {
    return SameTextCoord(v[0], o.v[0]) && SameTextCoord(v[1], o.v[1]) && SameTextCoord(v[2], o.v[2]);
  }
};

// Keyword i of the keyword array (start, end, comment marker), empty when missing.
NETGEOM_API CString SectionTextKeyword(const CStringArray& keys, int i);
// "§" written in UTF-8 (0xC2 0xA7) becomes the code-page byte 0xA7.
NETGEOM_API void NormaliseSectionSign(CString& s);
// The three keywords of a read, in upper case and trimmed.
struct CSectionTextKeys {
  CString start, end, marker;
};
NETGEOM_API CSectionTextKeys SectionTextReadKeys(const CStringArray& keys);
// A line as the readers compare it: in upper case, without its comment and surrounding blanks.
NETGEOM_API CString SectionTextLine(const std::string& raw, const CString& marker);

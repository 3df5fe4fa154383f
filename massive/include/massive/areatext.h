#pragma once
// The section text of massive areas: one block per area between a start keyword line and an
// end keyword line, 8-bit text in code page 1252 with CR LF line ends and numbers in the "C"
// locale. A block holds a comment line with the area's name, then one line per outline node in
// outline order ("y z x-plane-height", three numbers), and for every inner section a line
// "INNER d" or "INNER d VOID" (d its depth: 1 inside the block's area, 2 inside the last inner
// section of depth 1, ...; VOID: a hole) followed by its outline lines.
//
// Scales: doubles 0, 1, 2 multiply the three coordinates on writing and on reading (default
// 1.0). Keywords: start keyword, end keyword, comment marker (the last two may be missing or
// empty); on reading they and the lines are compared in upper case, and a "§" in UTF-8
// (0xC2 0xA7) counts as the code-page byte 0xA7.
#include "massive/export.h"
#include "mfc/mfc.h"
#include "netgeom/graph.h"

class CMaterial;
class CTvlMSect;

namespace tvlmass {

// Writes the area (and its inner sections) as one block at the file's current position.
MASSIVE_API void ExportAreaText(const CTvlMSect& area, CFile& file, const CStringArray& keyWords, const double* pDblOpt,
                                int nDblOpt);

// Reads the next block from the file's current position into the empty area: its outline and
// inner sections. Holes (marked VOID, or with a material line of the material "VOID", the holes'
// one) get pVoid; an area with a material line gets the material it describes
// when pMaterials is given (the list's material of that name and properties, else a new one
// appended to the list, owned by the list's owner), and pMaterial otherwise (either may be
// null). The file is left behind the lines consumed. Returns the number of nodes made, 0 when
// no further block is found or the block is malformed (a number that is not finite, a
// coordinate the document could not hold, an outline that could not be drawn (massive/
// outlinecheck.h), an inner section without an outer one at its depth, a block without its end
// line, a line too long, a block too large); a malformed block adds nothing and puts its reason
// and line into errors (when given).
MASSIVE_API int ReadAreaText(CTvlMSect& area, ASCII_SETTING& setting, const double* pDblOpt, int nDblOpt,
                             CMaterial* pMaterial, CMaterial* pVoid, CStringArray* errors,
                             CObList* pMaterials = nullptr);

// Most node lines that one block may hold, and the deepest nesting of inner sections.
constexpr int kMaxAreaTextLines = 1000000;
constexpr int kMaxAreaTextDepth = 32;

}  // namespace tvlmass

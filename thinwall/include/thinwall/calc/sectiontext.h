#pragma once
// The section text format: one line per segment with the coordinates of its two nodes and its
// wall thickness, between a start keyword line and an end keyword line; 8-bit text in code
// page 1252 with CR LF line ends, numbers as "%15.4e" with three-digit exponents ("C" numeric
// locale). CTvlThSect::ASCIIExportGraph and ASCIIReadGraph forward here.
//
// Options: integer 0 (export: 0 appends at the file's end, otherwise the current position;
// import: search from the current position (true, default) or the start, and afterwards leave
// the file behind the block (true) or where its lines began (false)); integer 1 the dimension
// (1: x1, x2, t; 2, the default: x1, y1, x2, y2, t; 3: x1, y1, z1, x2, y2, z2, t; any other:
// one node x, y, z per line). Doubles 0, 1, 2: scales of x, y, z (default 1.0); double 3: the
// thickness scale (export without it: dimension 1 the y scale, 2 the z scale, 3 1.0; import
// default 1.0). Keywords: start keyword, end keyword, comment marker (the last two may be
// missing or empty); on reading they and the lines are compared in upper case, and a "§" in
// UTF-8 (0xC2 0xA7) counts as the code-page byte 0xA7.
#include "mfc/mfc.h"
#include "netgeom/graph.h"
#include "thinwall/export.h"

class CTvlThSect;

namespace tvlthin {

// Writes the section as one block.
THINWALL_API void ExportSectionText(CTvlThSect& section, CFile& file, CStringArray& keyWords, const int* pIntOpt,
                                    int nIntOpt, const double* pDblOpt, int nDblOpt);

// Reads the next block into the section. Returns the section's node count afterwards, or 0
// when the start keyword is not found or the block is malformed (a line with too few numbers
// for its dimension, a number that is not finite, a segment of no length, a block too large);
// a malformed block adds nothing and puts its reasons into errors (when given).
THINWALL_API int ReadSectionText(CTvlThSect& section, ASCII_SETTING& setting, const int* pIntOpt, int nIntOpt,
                                 const double* pDblOpt, int nDblOpt, CStringArray* errors);

// Most segment lines (node lines) that one block may hold.
constexpr int kMaxSectionTextLines = 1000000;

}  // namespace tvlthin

// Rubber bands of the drawing tools.
#include "views/tools/tool.h"

// Each coordinate comes from the model or the cursor according to kind: kModelYCursorZ with y = 5
// and the cursor at (2, 7) gives (5, 7).
CToolPoint CBandVertex::At(double cursorY, double cursorZ) const {
  switch (kind) {
    case kCursor:
      return {cursorY, cursorZ};
    case kModelYCursorZ:
      return {y, cursorZ};
    case kCursorYModelZ:
      return {cursorY, z};
    default:
      return {y, z};
  }
}

// The stored strips stay unchanged, so one band can be resolved again for every cursor position.
std::vector<std::vector<CToolPoint>> CToolBand::Strips(double cursorY, double cursorZ) const {
  std::vector<std::vector<CToolPoint>> out;
  out.reserve(strips.size());
  for (const auto& strip : strips) {
    std::vector<CToolPoint> line;
    line.reserve(strip.size());
    for (const CBandVertex& v : strip) line.push_back(v.At(cursorY, cursorZ));
    out.push_back(std::move(line));
  }
  return out;
}

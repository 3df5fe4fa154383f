#include "netgeom/textcoords.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>

#include "netgeom/graph.h"

bool TextCoordToDouble(std::string_view text, double& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  auto r = std::from_chars(first, last, value);
  return r.ec == std::errc() && r.ptr == last && std::isfinite(value);
}

bool SameTextCoord(double a, double b) {
  const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
  return std::fabs(a - b) <= CGraph::kOverlapFactor * DBL_EPSILON * scale;
}

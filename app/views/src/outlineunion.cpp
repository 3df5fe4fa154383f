// The union of outlines with exact predicates and constructions: the Boolean set operations of
// the computational geometry library.
#include "outlineunion.h"

#include <CGAL/Boolean_set_operations_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Polygon_2.h>
#include <CGAL/Polygon_set_2.h>
#include <CGAL/Polygon_with_holes_2.h>

#include <cmath>
#include <iterator>
#include <set>

namespace {
using Kernel = CGAL::Exact_predicates_exact_constructions_kernel;
using Polygon = CGAL::Polygon_2<Kernel>;
using PolygonWithHoles = CGAL::Polygon_with_holes_2<Kernel>;
using PolygonSet = CGAL::Polygon_set_2<Kernel>;

TvlOutline ToOutline(const Polygon& p) {
  TvlOutline out;
  // Coordinates are rounded to double only here, after the exact union is finished, so rounding
  // cannot affect how the outlines join.
  for (auto v = p.vertices_begin(); v != p.vertices_end(); ++v)
    out.emplace_back(CGAL::to_double(v->x()), CGAL::to_double(v->y()));
  return out;
}
bool PassesAPlaceTwice(const Polygon& p) {
  // The points are compared exactly, so only vertices that truly coincide count as a repeat, not
  // merely close ones.
  std::set<Kernel::Point_2> seen;
  for (auto v = p.vertices_begin(); v != p.vertices_end(); ++v)
    if (!seen.insert(*v).second) return true;
  return false;
}
}  // namespace

// The result is meaningful only with kJoined: a pinched hole is found after the outer boundary has
// already been written.
TvlUnionStatus TvlJoinOutlines(const std::vector<TvlOutline>& outlines, TvlUnion& result) {
  PolygonSet set;
  for (const TvlOutline& o : outlines) {
    Polygon p;
    for (const TvlPoint& q : o) {
      // The exact kernel has no NaN or infinity, so such coordinates are refused before a point is
      // built.
      if (!std::isfinite(q.first) || !std::isfinite(q.second)) return TvlUnionStatus::kInvalid;
      p.push_back(Kernel::Point_2(q.first, q.second));
    }
    // Simplicity is tested first because the orientation is defined only for a simple polygon.
    if (p.size() < 3 || !p.is_simple()) return TvlUnionStatus::kInvalid;
    // The join requires anticlockwise outlines, so callers may pass either direction.
    if (p.is_clockwise_oriented()) p.reverse_orientation();
    set.join(p);
  }
  std::vector<PolygonWithHoles> parts;
  set.polygons_with_holes(std::back_inserter(parts));
  // An empty input yields no part at all and therefore also ends as kApart.
  if (parts.size() != 1 || parts[0].is_unbounded()) return TvlUnionStatus::kApart;
  const PolygonWithHoles& u = parts[0];
  if (PassesAPlaceTwice(u.outer_boundary())) return TvlUnionStatus::kPinched;
  result.outer = ToOutline(u.outer_boundary());
  result.holes.clear();
  for (auto h = u.holes_begin(); h != u.holes_end(); ++h) {
    if (PassesAPlaceTwice(*h)) return TvlUnionStatus::kPinched;
    result.holes.push_back(ToOutline(*h));
  }
  return TvlUnionStatus::kJoined;
}

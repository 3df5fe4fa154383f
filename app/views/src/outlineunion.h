#pragma once
// The union of closed outlines in the plane, computed exactly.
#include <utility>
#include <vector>

using TvlPoint = std::pair<double, double>;
using TvlOutline = std::vector<TvlPoint>;

enum class TvlUnionStatus {
  kJoined,   // one area: its outer boundary and its holes
  kApart,    // the outlines do not overlap or touch along a piece: more than one area
  kPinched,  // the outlines meet in single points only (the boundary would pass a place twice)
  kInvalid,  // an outline is not a simple polygon
};

// The outer boundary of the union (anticlockwise) and its holes (clockwise).
struct TvlUnion {
  TvlOutline outer;
  std::vector<TvlOutline> holes;
};

TvlUnionStatus TvlJoinOutlines(const std::vector<TvlOutline>& outlines, TvlUnion& result);

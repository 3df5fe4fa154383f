// The dimension checks of the standard sections.
#include "dialogs/stsectcheck.h"

#include <algorithm>

#include "dialogs/ddx.h"
#include "dialogs/stsectdb.h"

// Serves three refusals: a needed dimension of zero, a radius that turns negative in the
// conversion, and a family that belongs to no group.
const char* const kStSectNotASection = "These values can not be transformed to a section";
const char* const kStSectFlangeTooSmall = "The radius and web-thickness are too large to support the flange";
const char* const kStSectWebTooSmall = "The radius and flange-thickness are too large to support the web";
const char* const kStSectR2WidthTooSmall = "The radius 2 and thickness are too large to support the width";
const char* const kStSectR2HeightTooSmall = "The radius 2 and thickness are too large to support the heigth";
const char* const kStSectRWidthTooSmall = "The radius and thickness are too large to support the width";
const char* const kStSectRHeightTooSmall = "The radius and thickness are too large to support the heigth";

namespace {

// The range that the dialog holds b, s, t and r to.
constexpr double kMaxDimension = 10000000;

enum class Group { IShape, Tube, Channel, Angle, None };

// Takes a plain int, so a number outside the listed families falls to None, which
// CheckStSectDimensions refuses and StSectEntryFields answers with an empty set.
Group GroupOf(int family) {
  switch (family) {
    case kStSectIPE:
    case kStSectHEA:
    case kStSectHEB:
    case kStSectW:
      return Group::IShape;
    case kStSectSHS:
    case kStSectRHS:
    case kStSectUSSquareTube:
    case kStSectUSRectTube:
      return Group::Tube;
    case kStSectUSP:
      return Group::Channel;
    case kStSectAngleEqual:
    case kStSectAngleUnequal:
    case kStSectUSAngleEqual:
    case kStSectUSAngleUnequal:
      return Group::Angle;
    default:
      return Group::None;
  }
}

}  // namespace

// Changes d in place and keeps no mark of it, so it must run once per input: a second call would
// subtract the thicknesses again.
void StSectDistancesToRadii(int family, StSectDimensions& d) {
  if (family == kStSectW) {
    // Along the flange beyond the web's face, and along the web beyond the flange's inner face.
    d.r2 = d.r2 - d.s / 2;
    // Uses r2 as just reduced, so the order of these two lines matters. With s 10, t 15, r 33 and
    // r2 25, r2 becomes 20 and r the smaller of 18 and 20, which is 18.
    d.r = std::min(d.r - d.t, d.r2);
  } else if (family == kStSectUSAngleEqual || family == kStSectUSAngleUnequal) {
    d.r = d.r - d.t;
  }
}

// Expects radii, not distances, and returns an empty string when the section can be built. Zeros
// are refused first; the geometry follows, and the first failing test gives the message.
CString CheckStSectDimensions(int family, const StSectDimensions& d) {
  switch (GroupOf(family)) {
    case Group::IShape:
      if (d.b == 0 || d.h == 0 || d.s == 0 || d.t == 0) return kStSectNotASection;
      // Half the flange must hold half the web and one radius. With b 100 and s 10 a radius of 45
      // leaves exactly 0 and passes, 46 leaves -1 and fails.
      if (d.b / 2 - d.s / 2 - d.r < 0) return kStSectFlangeTooSmall;
      if (d.h / 2 - d.t - d.r < 0) return kStSectWebTooSmall;
      return CString();
    case Group::Tube:
      if (d.b == 0 || d.h == 0 || d.t == 0) return kStSectNotASection;
      if (d.b / 2 - d.t - d.r2 < 0) return kStSectR2WidthTooSmall;
      if (d.h / 2 - d.t - d.r2 < 0) return kStSectR2HeightTooSmall;
      if (d.b / 2 - d.r < 0) return kStSectRWidthTooSmall;
      if (d.h / 2 - d.r < 0) return kStSectRHeightTooSmall;
      return CString();
    case Group::Channel:
      if (d.b == 0 || d.h == 0 || d.s == 0 || d.t == 0) return kStSectNotASection;
      // The full b counts here, since the web takes s from the width once and there is one radius
      // along it; the height is still halved for its two flanges.
      if (d.b - d.s - d.r < 0) return kStSectFlangeTooSmall;
      if (d.h / 2 - d.t - d.r < 0) return kStSectWebTooSmall;
      return CString();
    case Group::Angle:
      if (d.b == 0 || d.h == 0 || d.t == 0) return kStSectNotASection;
      // Each leg has to hold the thickness and both radii along its full length, so nothing is
      // halved; s is not read for angles.
      if (d.b - d.t - d.r - d.r2 < 0) return kStSectFlangeTooSmall;
      if (d.h - d.t - d.r - d.r2 < 0) return kStSectWebTooSmall;
      return CString();
    case Group::None:
      break;
  }
  return kStSectNotASection;
}

CString PrepareStSectDimensions(int family, StSectDimensions& d) {
  // h and r2 have no range of their own in the fields: negative ones are refused here as the
  // other dimensions are when the fields are read.
  if (d.h < 0 || d.r2 < 0) return DdxRangeMessage(0, kMaxDimension);
  // The signs were tested on the entered values; the conversion can make new negatives, so they
  // are tested again afterwards. A US angle with r 0.5 and t 0.75 gets -0.25 and is refused.
  StSectDistancesToRadii(family, d);
  if (d.r < 0 || d.r2 < 0) return kStSectNotASection;
  return CheckStSectDimensions(family, d);
}

double UsAngleToeRadius(double filletDistance, double thickness) {
  // Half of what the fillet distance leaves beyond the thickness, but at least 1/12. The cap by
  // the thickness comes last and wins: 0.875 and 0.5 give 0.1875, while a thickness of 0.05 limits
  // the result to 0.05.
  const double toe = std::max(1.0 / 12.0, (filletDistance - thickness) / 2);
  return toe < thickness ? toe : thickness;
}

StSectDimensions StSectEntryFields(int family, const StSectRecord& rec) {
  // The braces below fill StSectDimensions by position, so reordering its members would silently
  // swap dimensions. The record's own order differs, hence the crossed indices.
  const double* v = rec.value;
  switch (GroupOf(family)) {
    case Group::IShape:
      if (family == kStSectW) return {v[0], v[1], v[4], v[3], v[2], v[5]};
      return {v[0], v[1], v[4], v[3], v[2], 0};
    case Group::Channel:
      return {v[0], v[1], v[4], v[3], v[2], v[5]};
    case Group::Tube:
    case Group::Angle:
      return {v[0], v[1], 0, v[4], v[2], v[3]};
    case Group::None:
      break;
  }
  return {};
}

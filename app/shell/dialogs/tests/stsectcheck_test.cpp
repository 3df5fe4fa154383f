// The dimension checks of the standard sections on OK, and the US angle toe radius.
#include <gtest/gtest.h>

#include "dialogs/ddx.h"
#include "dialogs/stsectcheck.h"
#include "dialogs/stsectdb.h"

namespace {

const char* const kOk = "";
const CString kRange = DdxRangeMessage(0, 10000000);

TEST(StSectChecks, CasesAndMessages) {
  struct Row {
    const char* what;
    int family;
    StSectDimensions typed;  // b, h, s, t, r, r2
    const char* message;     // "" when the section can be built
    double r = -1, r2 = -1;  // the radii handed back, when given (>= 0)
  };
  const Row rows[] = {
      // I-shapes and W-shapes: b/2 - s/2 - r and h/2 - t - r.
      {"IPE 200 from the catalogue", kStSectIPE, {100, 200, 5.6, 8.5, 12, 0}, kOk},
      {"IPE with r exactly b/2 - s/2", kStSectIPE, {100, 200, 6, 8, 47, 0}, kOk},
      {"IPE with r just above b/2 - s/2", kStSectIPE, {100, 200, 6, 8, 47.001, 0}, kStSectFlangeTooSmall},
      {"IPE with t = 0 before any fit check", kStSectIPE, {100, 200, 6, 0, 500, 0}, kStSectNotASection},
      {"HEA with b = 0", kStSectHEA, {0, 190, 6.5, 10, 18, 0}, kStSectNotASection},
      {"HEB with h = 0", kStSectHEB, {200, 0, 9, 15, 18, 0}, kStSectNotASection},
      {"HEB with s = 0", kStSectHEB, {200, 200, 0, 15, 18, 0}, kStSectNotASection},
      {"HEB with r too large for the web", kStSectHEB, {200, 60, 9, 15, 16, 0}, kStSectWebTooSmall},
      {"HEB with r exactly h/2 - t", kStSectHEB, {200, 60, 9, 14, 16, 0}, kOk},
      // W-shapes: distances r = 30, t = 20, r2 = 25, s = 10 give r = 10, r2 = 20; with r = 50 the
      // r2 side is the smaller one.
      {"W-shape distances into radii", kStSectW, {200, 300, 10, 20, 30, 25}, kOk, 10, 20},
      {"W-shape whose r2 side is smaller", kStSectW, {200, 300, 10, 20, 50, 25}, kOk, 20, 20},
      {"W-shape fillet ending inside the flange", kStSectW, {200, 300, 10, 20, 15, 25}, kStSectNotASection},
      {"W-shape flange fillet ending inside the web", kStSectW, {200, 300, 10, 20, 30, 4}, kStSectNotASection},
      {"W-shape radius too large for its flange", kStSectW, {30, 300, 10, 5, 40, 45}, kStSectFlangeTooSmall},
      // Tubes: both radii against half the width and height; the r2 checks come first.
      {"SHS 100x100x5 from the catalogue", kStSectSHS, {100, 100, 0, 5, 7.5, 5}, kOk},
      {"tube with t = 0", kStSectRHS, {100, 50, 0, 0, 7.5, 5}, kStSectNotASection},
      {"tube with r2 + t beyond half the width", kStSectSHS, {100, 100, 0, 5, 7.5, 46}, kStSectR2WidthTooSmall},
      {"tube with r2 + t and r beyond half the width", kStSectSHS, {100, 100, 0, 5, 60, 46}, kStSectR2WidthTooSmall},
      {"tube with r2 + t exactly half the width", kStSectUSSquareTube, {100, 100, 0, 5, 7.5, 45}, kOk},
      {"tube with r2 + t beyond half the height", kStSectRHS, {200, 100, 0, 5, 7.5, 46}, kStSectR2HeightTooSmall},
      {"tube with r beyond half the width", kStSectUSRectTube, {100, 200, 0, 5, 51, 5}, kStSectRWidthTooSmall},
      {"tube with r beyond half the height", kStSectUSRectTube, {200, 100, 0, 5, 51, 5}, kStSectRHeightTooSmall},
      // The channel is checked with the full flange width.
      {"UPE 200 from the catalogue", kStSectUSP, {80, 200, 6, 11, 13, 0}, kOk},
      {"channel with r = b - s", kStSectUSP, {50, 200, 5, 10, 45, 0}, kOk},
      {"channel with r beyond b - s", kStSectUSP, {50, 200, 5, 10, 46, 0}, kStSectFlangeTooSmall},
      {"the same as an I-shape", kStSectIPE, {50, 200, 5, 10, 45, 0}, kStSectFlangeTooSmall},
      {"channel with r too large for the web", kStSectUSP, {80, 40, 6, 11, 10, 0}, kStSectWebTooSmall},
      {"channel with s = 0", kStSectUSP, {80, 200, 0, 11, 13, 0}, kStSectNotASection},
      // Angles: both radii against the full leg.
      {"L 100x100x10 from the catalogue", kStSectAngleEqual, {100, 100, 0, 10, 12, 6}, kOk},
      {"angle with t + r + r2 = b", kStSectAngleUnequal, {30, 100, 0, 10, 12, 8}, kOk},
      {"angle with t + r + r2 beyond b", kStSectAngleUnequal, {30, 100, 0, 10, 12, 9}, kStSectFlangeTooSmall},
      {"angle with t + r + r2 beyond h", kStSectAngleUnequal, {100, 30, 0, 10, 12, 9}, kStSectWebTooSmall},
      {"angle with h = 0", kStSectAngleEqual, {100, 0, 0, 10, 12, 6}, kStSectNotASection},
      {"US angle distance r = 15, t = 10 gives r = 5", kStSectUSAngleEqual, {100, 100, 0, 10, 15, 2.5}, kOk, 5, 2.5},
      {"US angle radius too large after the distance",
       kStSectUSAngleUnequal,
       {30, 100, 0, 10, 30, 1},
       kStSectFlangeTooSmall},
      {"US angle distance shorter than t", kStSectUSAngleUnequal, {100, 150, 0, 10, 8, 1}, kStSectNotASection},
      // Negative h or r2 are refused as the other negative dimensions are.
      {"negative h", kStSectIPE, {100, -200, 5.6, 8.5, 12, 0}, kRange},
      {"negative r2 that the angle checks would pass", kStSectAngleEqual, {100, 100, 0, 10, 12, -50}, kRange},
      {"negative r2 of a tube", kStSectSHS, {100, 100, 0, 5, 7.5, -5}, kRange},
      {"negative r2 of a W-shape distance", kStSectW, {200, 300, 10, 20, 30, -1}, kRange},
      // No family.
      {"family 13", 13, {100, 100, 5, 5, 5, 5}, kStSectNotASection},
      {"family -1", -1, {100, 100, 5, 5, 5, 5}, kStSectNotASection},
  };
  for (const Row& row : rows) {
    StSectDimensions d = row.typed;
    EXPECT_EQ(PrepareStSectDimensions(row.family, d), CString(row.message)) << row.what;
    if (row.r >= 0) {
      EXPECT_DOUBLE_EQ(d.r, row.r) << row.what;
      EXPECT_DOUBLE_EQ(d.r2, row.r2) << row.what;
    }
    // The same typed values checked again give the same answer (nothing is applied twice).
    StSectDimensions again = row.typed;
    EXPECT_EQ(PrepareStSectDimensions(row.family, again), CString(row.message)) << row.what;
  }
}

TEST(StSectChecks, OnlyWShapesAndUsAnglesTurnDistancesIntoRadii) {
  const StSectDimensions typed{200, 300, 10, 20, 30, 25};
  for (int family = 0; family < kStSectFamilyCount; ++family) {
    StSectDimensions d = typed;
    StSectDistancesToRadii(family, d);
    StSectDimensions expected = typed;
    if (family == kStSectW) expected.r = 10, expected.r2 = 20;
    if (family == kStSectUSAngleEqual || family == kStSectUSAngleUnequal) expected.r = 10;
    EXPECT_EQ(d, expected) << family;
  }
}

TEST(StSectChecks, UsAngleToeRadiusInMm) {
  struct {
    double distance, t, toe;
  } rows[] = {
      {15, 10, 2.5},         // (15 - 10) / 2
      {10.1, 10, 1.0 / 12},  // below the floor of 1/12 mm
      {10, 10, 1.0 / 12},    // a fillet distance equal to t: the floor, in mm (not 1/12 inch)
      {40, 10, 10},          // (40 - 10) / 2 = 15 limited to t
      {30, 10, 10},          // exactly t
      {38.1, 25.4, 6.35},    // L8X6X1: kdes 1.5 in, t 1 in
      {0.1, 0.05, 0.05},     // a floor above t is limited to t
  };
  for (const auto& row : rows) EXPECT_DOUBLE_EQ(UsAngleToeRadius(row.distance, row.t), row.toe) << row.distance;
}

TEST(StSectChecks, EntryFieldsByFamily) {
  StSectRecord rec;
  rec.name = "e";
  for (int v = 0; v < 6; ++v) rec.value[v] = v + 1;  // value 1 to value 6
  // b, h, s, t, r, r2 as selecting the entry fills them: r2 0 for I-shapes, s 0 for tubes and angles.
  const StSectDimensions iShape{1, 2, 5, 4, 3, 0}, withR2{1, 2, 5, 4, 3, 6}, tubeOrAngle{1, 2, 0, 5, 3, 4};
  const StSectDimensions expected[kStSectFamilyCount] = {
      iShape,      iShape, iShape,      tubeOrAngle, tubeOrAngle, withR2,     tubeOrAngle,
      tubeOrAngle, withR2, tubeOrAngle, tubeOrAngle, tubeOrAngle, tubeOrAngle};
  for (int family = 0; family < kStSectFamilyCount; ++family)
    EXPECT_EQ(StSectEntryFields(family, rec), expected[family]) << family;
}

}  // namespace

// The number reading and the point comparison of the section text readers.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "netgeom/graph.h"
#include "netgeom/textcoords.h"

namespace {

TEST(TextCoords, NumbersAreReadWholeAndFinite) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // A prefix that parses is not enough: "1,5" and "12.5x" are refused for what follows the number,
  // " 1" for its leading blank, and "1e400" because it exceeds the range of a double.
  const Case cases[] = {{"12.5", true, 12.5}, {"+3", true, 3.0},   {"-1e-3", true, -1e-3}, {"1.5e2", true, 150.0},
                        {"", false, 0},       {"+", false, 0},     {"1,5", false, 0},      {"12.5x", false, 0},
                        {" 1", false, 0},     {"1e400", false, 0}, {"nan", false, 0},      {"inf", false, 0}};
  for (const Case& c : cases) {
    double v = -7.0;
    EXPECT_EQ(TextCoordToDouble(c.text, v), c.ok) << c.text;
    // For a refused text only the return value is checked; what v then holds is left open.
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

TEST(TextCoords, PointsAreTheSameWithinTheOverlapTolerance) {
  const double tol = CGraph::kOverlapFactor * DBL_EPSILON;  // relative, at least absolute 1
  EXPECT_TRUE(SameTextCoord(0.0, 0.5 * tol));
  EXPECT_FALSE(SameTextCoord(0.0, 2.0 * tol));
  // The allowance grows with the coordinate: this gap is about 500 tol, which a fixed tolerance of
  // tol would refuse.
  EXPECT_TRUE(SameTextCoord(1000.0, 1000.0 * (1.0 + 0.5 * tol)));
  EXPECT_FALSE(SameTextCoord(1000.0, 1000.0 * (1.0 + 2.0 * tol)));
  // Only the second coordinate differs. Near 2.0 the allowance is about 2 tol, so c needs 3 tol to
  // fall outside it.
  CTextPoint a{{1.0, 2.0, 0.0}}, b{{1.0, 2.0 + 0.5 * tol, 0.0}}, c{{1.0, 2.0 + 3.0 * tol, 0.0}};
  EXPECT_TRUE(a.SameAs(b));
  EXPECT_FALSE(a.SameAs(c));
}

}  // namespace

// The one rule by which dialog fields and tree values show numbers: at most ten significant
// digits with the trailing zeros dropped, fixed notation wherever it shows the value well, and a
// value negligible against its quantity's size shown as 0.
#include <gtest/gtest.h>

#include <cmath>

#include "dialogs/ddx.h"

namespace {

TEST(FieldTextTest, ShowsTenSignificantDigitsWithoutNoise) {
  struct Row {
    const char* what;
    double value;
    const char* shown;
  } rows[] = {
      // Values as computations leave them, and how a field shows them.
      {"moment after the turn from reference axes", 3.2972284706021697, "3.297228471"},
      {"shear force after the turn", -99.94562663975172, "-99.94562664"},
      {"node spacing 1.25 with noise", 1.2500000000000027, "1.25"},
      {"circle radius 0.2 with noise", 0.1999999999999993, "0.2"},
      {"circle radius 30 sqrt 2", 30.0 * std::sqrt(2.0), "42.42640687"},
      {"limits preset", -171.162611276, "-171.1626113"},
      {"width 12 mm in inches", 12.0 / 25.4, "0.4724409449"},
      {"100 N in pounds-force", 100.0 / 4.4482216152605, "22.48089431"},
      {"Poisson's ratio", 0.3, "0.3"},
      {"G of steel derived, 210000 / 2.6", 210000.0 / 2.6, "80769.23077"},
      {"a whole number", 210000.0, "210000"},
      {"ten nines round up", 9.99999999996, "10"},
      {"negative zero", -0.0, "0"},
      {"a tiny value keeps its exponent", -1e-300, "-1e-300"},
      // Fixed notation from 1e-5 to below 1e15; an exponent only outside, of three digits as the
      // program writes exponents everywhere.
      {"1e-5 in fixed notation", 1.5e-5, "0.000015"},
      {"below 1e-5", 7.85e-6, "7.85e-006"},
      {"1e14 in fixed notation", 123456789012345.0, "123456789000000"},
      {"1e15 and above", 2.5e15, "2.5e+015"},
      {"1e-5 with ten digits", 1.2345678912e-5, "0.00001234567891"},
      {"only the zeros after the last digit go", 1.23456789e-5, "0.0000123456789"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(DdxFieldText(r.value), r.shown);
  }
}

TEST(FieldTextTest, AValueNegligibleAgainstItsScaleShowsAsZero) {
  // I_y'z' about the principal axes of a square hollow section is 0; the turn leaves noise.
  const double iy = 1.1866e7, iz = 1.1866e7, scale = std::sqrt(iy * iz);
  struct Row {
    double value, scale;
    const char* shown;
  } rows[] = {
      {-5.6766e-13, scale, "0"},
      {1e-10, scale, "0"},
      {-1e-12 * scale * 0.999, scale, "0"},
      // At the bound and above the value shows.
      {1e-12 * scale, scale, "0.000011866"},
      {42.0, scale, "42"},
      // Without a scale nothing is negligible.
      {-5.6766e-13, 0.0, "-5.6766e-013"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.value);
    EXPECT_EQ(DdxFieldText(r.value, r.scale), r.shown);
  }
}

TEST(FieldTextTest, EveryShownTextReadsBackWithinItsDigits) {
  // A spread of magnitudes and signs: the text read back is the value to half a unit of the
  // tenth significant digit.
  for (double v = -3.7e20; std::fabs(v) > 1e-20; v *= -0.0731) {
    double back = 0.0;
    ASSERT_TRUE(DdxParseDouble(DdxFieldText(v), back)) << DdxFieldText(v).GetString();
    EXPECT_LE(std::fabs(back - v), 5.0000001e-10 * std::fabs(v)) << DdxFieldText(v).GetString();
    EXPECT_LE(DdxFieldText(v).GetLength(), 17) << DdxFieldText(v).GetString();
  }
}

}  // namespace

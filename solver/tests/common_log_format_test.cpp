// Fortran-style fields of the solver logs.
#include <gtest/gtest.h>

#include <sstream>

#include "logfile.h"

using namespace tarvel::solv;

TEST(LogFields, ExponentField) {
  struct Case {
    double v;
    int w, d;
    const char* want;
  };
  const Case cases[] = {
      {2.1e5, 16, 6, "    2.100000E+05"},
      {0.0, 16, 6, "    0.000000E+00"},
      {-0.0, 16, 6, "    0.000000E+00"},  // no sign for a negative zero
      {-1.0e-5, 14, 6, " -1.000000E-05"},
      {-2.1e5, 16, 6, "   -2.100000E+05"},
      {1.0e100, 16, 6, "    1.000000+100"},
      {-1.5e-120, 16, 6, "   -1.500000-120"},
      {9.9999996e-3, 14, 6, "  1.000000E-02"},  // rounding carries into the exponent
      {1.0, 5, 6, "*****"},                     // does not fit
      {12345.678, 14, 6, "  1.234568E+04"},
  };
  for (const auto& c : cases) EXPECT_EQ(fmt_e(c.v, c.w, c.d), c.want) << c.v;
}

TEST(LogFields, IntegerAndFixedFields) {
  EXPECT_EQ(fmt_i(42, 8), "      42");
  EXPECT_EQ(fmt_i(-7, 3), " -7");
  EXPECT_EQ(fmt_i(1000, 3), "***");
  EXPECT_EQ(fmt_f(3.14159, 8, 3), "   3.142");
  // The value rounds to zero at two decimals, and the minus sign must go with it.
  EXPECT_EQ(fmt_f(-0.0001, 6, 2), "  0.00");
  // 123456.0 needs eight characters, so a width of 4 gives four asterisks, not cut digits.
  EXPECT_EQ(fmt_f(123456.0, 4, 1), "****");
}

TEST(LogFields, RecordsEndWithCrLfAndTrailer) {
  std::ostringstream out;
  LogTarget log(&out);
  // An empty record is just its line end, the leading CR LF expected below.
  log.record();
  ERTTV4(log, "GAUTV3");
  EXPECT_EQ(out.str(), "\r\n     Error occured in subroutine  GAUTV3\r\n");
  LogTarget none;
  none.record("dropped");  // must not crash or write
  EXPECT_FALSE(none.has_file());
}

// CString operations, the number-text formatter and the code-page conversion.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include <mfc/mfc.h>

namespace {

TEST(NumberFormat, ExponentsHaveThreeDigitsAndWidthCountsThem) {
  struct Case {
    const char* format;
    double value;
    const char* expect;
  };
  const Case cases[] = {
      {"%.4e", 1234.0, "1.2340e+003"},
      {"%e", 1234.0, "1.234000e+003"},
      {"%15.4e", 10.0, "    1.0000e+001"},  // the section text field: width 15
      {"%15.4e", -0.00012345, "   -1.2345e-004"},
      {"%-13.2E|", 5.0e-7, "5.00E-007    |"},
      {"%012.3e", -1.0, "-01.000e+000"},  // zeros after the sign
      {"%+.1e", 2.5e100, "+2.5e+100"},    // three digits already: unchanged
      {"% .2e", 3.0, " 3.00e+000"},
      {"%g", 1e20, "1e+020"},
      {"%G", 1.5e-7, "1.5E-007"},
      {"%g", 123.5, "123.5"},  // no exponent: plain
      {"%.3f", 2.0 / 3.0, "0.667"},
      {"%10.2f", -1.005, "     -1.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(TvlFormat(c.format, c.value), c.expect) << c.format;
  EXPECT_EQ(TvlFormatNumber(1234.0, 'e', 4), "1.2340e+003");
  EXPECT_EQ(TvlFormatNumber(0.5, 'f', 2), "0.50");
}

// A zero prints without a sign, also a negative value that rounds to zero; the flags still
// ask for their sign or blank, and a value that is not zero keeps its minus.
TEST(NumberFormat, AZeroPrintsWithoutSign) {
  struct Case {
    const char* format;
    double value;
    const char* expect;
  };
  const Case cases[] = {
      {"%.1f", -0.0, "0.0"},
      {"%.3e", -0.0, "0.000e+000"},
      {"%g", -0.0, "0"},
      {"%.2f", -0.004, "0.00"},          // rounds to zero
      {"%.2f", -0.005001, "-0.01"},      // does not
      {"%.3e", -1e-300, "-1.000e-300"},  // tiny but not zero in e-format
      {"%8.1f|", -0.04, "     0.0|"},    // the width is filled as for a positive zero
      {"%08.1f", -0.0, "000000.0"},
      {"%+.1f", -0.0, "+0.0"},
      {"% .1f", -0.0, " 0.0"},
      {"%.1f", -1e-20, "0.0"},
      {"%.0f", -0.4, "0"},
      {"%f", -1e-300, "0.000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(TvlFormat(c.format, c.value), c.expect) << c.format << " " << c.value;
  EXPECT_EQ(TvlFormatNumber(-0.0, 'e', 3), "0.000e+000");
  EXPECT_EQ(TvlFormat("%.1f", -std::numeric_limits<double>::infinity()), "-inf");
}

TEST(NumberFormat, IntegersStringsAndMixedArguments) {
  CString s;
  s.Format("%s (%u) %d%% %5.1f %ld %lld %x %c|%-4s|", "Quad", 3u, -7, 2.25, 1234567890123L, -5LL, 255, 'Z', "ab");
  EXPECT_EQ(s, "Quad (3) -7%   2.2 1234567890123 -5 ff Z|ab  |");
  s.AppendFormat("%*d|%.*e", 4, 12, 2, 1.0);
  EXPECT_EQ(s, "Quad (3) -7%   2.2 1234567890123 -5 ff Z|ab  |  12|1.00e+000");
}

TEST(NumberFormat, DecimalPointIgnoresTheProcessLocale) {
  // Any locale with a comma as decimal separator; skipped when the machine has none.
  const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"};
  const char* set = nullptr;
  for (const char* n : names)
    if ((set = std::setlocale(LC_NUMERIC, n))) break;
  if (!set) GTEST_SKIP() << "no locale with a decimal comma installed";
  CString s = TvlFormat("%.2f %.1e", 1.5, 1.5);
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(s, "1.50 1.5e+000");
}

TEST(MfcCString, PiecesSearchAndEdits) {
  CString s("  Segment (12)\t");
  s.Trim();
  EXPECT_EQ(s, "Segment (12)");
  EXPECT_EQ(s.Left(7), "Segment");
  EXPECT_EQ(s.Right(4), "(12)");
  EXPECT_EQ(s.Mid(9, 2), "12");
  EXPECT_EQ(s.Mid(20), "");  // clamped, no fault
  EXPECT_EQ(s.Left(-3), "");
  EXPECT_EQ(s.Find('('), 8);
  EXPECT_EQ(s.Find("12", 10), -1);
  EXPECT_EQ(s.ReverseFind('e'), 4);
  EXPECT_EQ(s.FindOneOf("()"), 8);
  EXPECT_EQ(s.Replace("(12)", "(3)"), 1);
  EXPECT_EQ(s, "Segment (3)");
  EXPECT_EQ(s.Remove(' '), 1);
  EXPECT_EQ(s.Insert(7, "_"), 11);
  EXPECT_EQ(s, "Segment_(3)");
  s.Delete(7, 100);
  EXPECT_EQ(s, "Segment");
  EXPECT_EQ(CString("abc") + 'd' + "e" + CString("f"), "abcdef");
  int pos = 0;
  CString t("1.0,  2.0;3");
  EXPECT_EQ(t.Tokenize(", ;", pos), "1.0");
  EXPECT_EQ(t.Tokenize(", ;", pos), "2.0");
  EXPECT_EQ(t.Tokenize(", ;", pos), "3");
  EXPECT_EQ(t.Tokenize(", ;", pos), "");
  EXPECT_EQ(pos, -1);
  char* buf = t.GetBuffer(20);
  std::snprintf(buf, 21, "%s", "xy");
  t.ReleaseBuffer();
  EXPECT_EQ(t, "xy");
}

TEST(MfcCString, CaseOfCodePage1252Letters) {
  CString s(
      "\xA7"
      "area \xE4\xF6\xFC\xDF \xE9 \x9A \xFF \xF7");  // § a r e a ä ö ü ß é š ÿ ÷
  CString upper(s);
  upper.MakeUpper();
  EXPECT_EQ(upper,
            "\xA7"
            "AREA \xC4\xD6\xDC\xDF \xC9 \x8A \x9F \xF7");  // ß and ÷ stay
  CString lower(upper);
  lower.MakeLower();
  EXPECT_EQ(lower, s);
  EXPECT_EQ(CString("VOID").CompareNoCase("void"), 0);
  EXPECT_EQ(CString("\xC4").CompareNoCase("\xE4"), 0);
  EXPECT_LT(CString("a").Compare("b"), 0);
  EXPECT_NE(CString("VOID"), "Void");
}

TEST(MfcCodePage, Cp1252AndUtf8) {
  struct Case {
    const char* cp1252;
    const char* utf8;
  };
  const Case cases[] = {
      {"\xA7"
       "Area",
       "\xC2\xA7"
       "Area"},                          // §
      {"\x80", "\xE2\x82\xAC"},          // €
      {"\xB2\xB3", "\xC2\xB2\xC2\xB3"},  // ² ³
      {"\xF9\xB1", "\xC3\xB9\xC2\xB1"},  // ù ±
      {"\x8A\x9F", "\xC5\xA0\xC5\xB8"},  // Š Ÿ
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
  }
  // Every byte survives the round trip.
  std::string all;
  for (int b = 1; b < 256; ++b) all += (char)b;
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
  // No byte for the arrow, a truncated sequence, an overlong form, a surrogate.
  EXPECT_EQ(Utf8ToCp1252("a\xE2\x86\x92"
                         "b"),
            "a?b");
  EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");
  EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), "??");
  EXPECT_EQ(Utf8ToCp1252("\xED\xA0\x80", '_'), "___");
}

// The zero rule of computed values: below 1e-12 of the size of the quantity a value is rounding
// noise and reads 0; at the bound and above, and against no size or a size that is not a
// number, it stays.
TEST(MfcFormat, ValuesBelowATrillionthOfTheirScaleAreZero) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double value, scale, result;
  } cases[] = {
      {4.55e-13, 1e4, 0.0},      {-3.18e-12, 1e4, 0.0},     {-7.994e-15, 1.5, 0.0}, {-2.1e-5, 2.4e12, 0.0},
      {1e-8, 1e4, 1e-8},         {-2e-8, 1e4, -2e-8},       {4.55e-13, -1e4, 0.0},  {4.55e-13, 0.0, 4.55e-13},
      {4.55e-13, inf, 4.55e-13}, {4.55e-13, nan, 4.55e-13}, {1.5, 1.5, 1.5},        {0.0, 1.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " against " << c.scale);
    EXPECT_EQ(TvlZeroBelowScale(c.value, c.scale), c.result);
  }
  EXPECT_TRUE(std::isnan(TvlZeroBelowScale(nan, 1.0)));
  // A negative noise comes back as an unsigned zero: it prints "0", not "-0".
  EXPECT_FALSE(std::signbit(TvlZeroBelowScale(-1e-20, 1.0)));
}

}  // namespace

/*
 * Converts between numbers and the texts of dialog fields, in both directions. The formatting half
 * looks for a short text, either one that reads back to the same number or one limited to ten
 * significant digits. The parsing half strips the surrounding blanks, accepts only a complete
 * number and feeds the readers, which add range limits and messages. A caller's value is written
 * only on success, and the formatting half uses the same parser to test its candidates.
 */
#include "dialogs/ddx.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

const char* const kDdxNotNumber = "Please enter a number.";
const char* const kDdxNotInteger = "Please enter an integer.";

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text without the blanks around it.
std::string Stripped(const CString& text) {
  std::string s(text.GetString());
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// strtod in the "C" locale whatever the process locale.
double StrtodC(const char* s, char** end) {
  // The locale object is made once, on the first call, and kept, so a decimal comma in the process
  // locale does not change how a field is read.
  static locale_t c = newlocale(LC_NUMERIC_MASK, "C", (locale_t)0);
  return strtod_l(s, end, c);
}

}  // namespace

// The text with the fewest significant digits (1 to 17) that reads back as a value `same`
// accepts; written without an exponent where a whole number of up to 17 digits allows it
// (210000, not 2.1e+005).
template <class Same>
CString ShortestText(double value, Same same) {
  // Zero is kept away from log10, which would give minus infinity.
  const int exponent = value == 0.0 ? 0 : (int)std::floor(std::log10(std::fabs(value)));
  for (int digits = 1; digits <= 17; ++digits) {
    double back = 0.0;
    // The precision of "%e" counts the digits after the point, hence digits - 1. A candidate that
    // rounds up past the largest double, as 2e+308 does, is refused by the parser and the next
    // length is tried.
    if (!DdxParseDouble(TvlFormat("%.*e", digits - 1, value), back) || !same(back)) continue;
    // For 210000 the loop stops at digits = 2 with exponent 5, so six digits are asked for and
    // "%g" writes no exponent; with two it would.
    const int shown = exponent >= digits && exponent < 17 ? exponent + 1 : digits;
    return TvlFormat("%.*g", shown, value);
  }
  return TvlFormat("%.17g", value);
}

CString DdxFormatDouble(double value) {
  if (!std::isfinite(value)) return TvlFormat("%.17g", value);
  return ShortestText(value, [value](double back) { return back == value; });
}

CString DdxFormatDisplay(double shown, double factor) {
  if (!std::isfinite(shown) || !std::isfinite(factor) || factor == 0.0) return DdxFormatDouble(shown);
  const double stored = shown / factor;
  // Only the stored value has to survive the round trip, so the text may differ from `shown` in
  // its last digits when both divide back to the same number.
  return ShortestText(shown, [stored, factor](double back) { return back / factor == stored; });
}

CString DdxFieldText(double value, double scale) {
  if (!std::isfinite(value)) return TvlFormat("%.17g", value);
  if (TvlZeroBelowScale(value, scale) == 0.0) return "0";
  // The exponent of the value rounded to ten digits (9.9999999996 rounds to 10).
  const CString rounded = TvlFormat("%.9e", value);
  const int e = rounded.Find('e');
  const int exponent = std::atoi(rounded.GetString() + e + 1);
  std::string text;
  if (exponent >= -5 && exponent < 15) {
    // Above ten integer digits the rounded value's, so that no digit beyond the tenth shows.
    double tenDigits = value;
    // 1234567890123 has exponent 12 and becomes 1234567890000 here.
    if (exponent > 9) DdxParseDouble(rounded, tenDigits);
    // 1234.5 has exponent 3, so six decimals give ten digits, "1234.500000", which the trimming
    // below cuts to "1234.5".
    text = TvlFormat("%.*f", std::max(0, 9 - exponent), tenDigits).GetString();
    // Without a point the trailing zeros belong to the integer: 1000000000000 must not shrink to
    // 1.
    if (text.find('.') != std::string::npos) {
      while (text.back() == '0') text.pop_back();
      if (text.back() == '.') text.pop_back();
    }
  } else {
    std::string mantissa = rounded.Left(e).GetString();
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
    // 2e20 arrives as "2.000000000e+20"; its mantissa is trimmed to "2" and the exponent part put
    // back, giving "2e+20".
    text = mantissa + (rounded.GetString() + e);
  }
  if (text == "-0") text = "0";
  return CString(text.c_str());
}

CString DdxFormatInt(long long value) { return TvlFormat("%lld", value); }

bool DdxParseDouble(const CString& text, double& value) {
  std::string s = Stripped(text);
  if (s.empty()) return false;
  // Only decimal numbers: no hexadecimal, infinity or NaN spellings.
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E')) return false;
  char* end = nullptr;
  // The character filter still lets "1e" or "1-2" through; strtod stops early on these, and the
  // comparison of `end` with the end of the text refuses them.
  double v = StrtodC(s.c_str(), &end);
  // An overflow gives an infinity and is refused; an underflow is still a number.
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool DdxParseInteger(const CString& text, long long& value) {
  std::string s = Stripped(text);
  if (s.empty()) return false;
  size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  // A sign alone is no number.
  if (i == s.size()) return false;
  for (size_t k = i; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') return false;
  // strtoll sets errno only on failure, so an ERANGE left by an earlier call would otherwise
  // refuse a good number.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno == ERANGE || end != s.c_str() + s.size()) return false;
  value = v;
  return true;
}

CString DdxRangeMessage(double lo, double hi) {
  return TvlFormat("Please enter a number between %s and %s.", DdxFormatDouble(lo).GetString(),
                   DdxFormatDouble(hi).GetString());
}

CString DdxIntRangeMessage(long long lo, long long hi) {
  return TvlFormat("Please enter an integer between %lld and %lld.", lo, hi);
}

CString DdxMaxCharsMessage(int n) { return TvlFormat("Enter no more than %d characters.", n); }

bool DdxReadDouble(const CString& text, double& value, CString* pError) {
  if (DdxParseDouble(text, value)) return true;
  if (pError) *pError = kDdxNotNumber;
  return false;
}

bool DdxReadDoubleRange(const CString& text, double lo, double hi, double& value, CString* pError) {
  double v = 0.0;
  if (!DdxReadDouble(text, v, pError)) return false;
  // Both bounds are allowed. The test runs on the local copy, so a refused number leaves the
  // caller's value as it was.
  if (v < lo || v > hi) {
    if (pError) *pError = DdxRangeMessage(lo, hi);
    return false;
  }
  value = v;
  return true;
}

bool DdxReadIntRange(const CString& text, long long lo, long long hi, long long& value, CString* pError) {
  long long v = 0;
  if (!DdxParseInteger(text, v)) {
    if (pError) *pError = kDdxNotInteger;
    return false;
  }
  if (v < lo || v > hi) {
    if (pError) *pError = DdxIntRangeMessage(lo, hi);
    return false;
  }
  value = v;
  return true;
}

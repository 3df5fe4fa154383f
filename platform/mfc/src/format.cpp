// The number-text formatter: printf in the "C" locale with three-digit exponents.
#include "mfc/format.h"

#include <locale.h>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The "C" locale, made once; printf runs under it whatever the process locale is.
locale_t CLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", (locale_t)0);
  return loc;
}

struct ScopedCLocale {
  locale_t old;
  ScopedCLocale() : old(uselocale(CLocale())) {}
  ~ScopedCLocale() { uselocale(old); }
};

template <class T>
void AppendPrintf(std::string& out, const std::string& spec, T value) {
  char small[128];
  int n = std::snprintf(small, sizeof small, spec.c_str(), value);
  if (n < 0) return;
  if ((size_t)n < sizeof small) {
    out.append(small, (size_t)n);
    return;
  }
  std::string big((size_t)n + 1, '\0');
  std::snprintf(big.data(), big.size(), spec.c_str(), value);
  out.append(big.data(), (size_t)n);
}

// Widens the exponent of an e/E form ("1.5e+07") to three digits ("1.5e+007").
void WidenExponent(std::string& s) {
  size_t e = s.find_first_of("eE");
  if (e == std::string::npos || e + 1 >= s.size() || (s[e + 1] != '+' && s[e + 1] != '-')) return;
  size_t digits = s.size() - (e + 2);
  if (digits < 3) s.insert(e + 2, 3 - digits, '0');
}

// Pads a formatted number to width: left-justified, zero-filled after the sign, or right.
void Pad(std::string& s, int width, bool left, bool zero) {
  if (width <= 0 || (int)s.size() >= width) return;
  size_t fill = (size_t)width - s.size();
  bool finite = s.find_first_of("iInN") == std::string::npos;
  if (left)
    s.append(fill, ' ');
  else if (zero && finite) {
    size_t at = (!s.empty() && (s[0] == '+' || s[0] == '-' || s[0] == ' ')) ? 1 : 0;
    s.insert(at, fill, '0');
  } else
    s.insert(0, fill, ' ');
}

// One conversion of a format: flags, width, precision, length and conversion character.
struct Conversion {
  std::string flags;
  int width = -1;
  int precision = -1;
  std::string length;
  char conv = 0;
  // "%", the flags, the width and the precision as printf reads them.
  std::string Spec() const {
    std::string spec = "%" + flags;
    if (width >= 0) spec += std::to_string(width);
    if (precision >= 0) spec += "." + std::to_string(precision);
    return spec;
  }
};

// Reads the conversion after its "%" at p (stars take their values from args); p is left on
// the conversion character (0 when the format ends first).
void ParseConversion(const char*& p, va_list& args, Conversion& c) {
  while (*p && std::strchr("-+ #0", *p)) c.flags += *p++;
  if (*p == '*') {
    c.width = va_arg(args, int);
    ++p;
  } else if (*p >= '0' && *p <= '9') {
    c.width = 0;
    while (*p >= '0' && *p <= '9') c.width = c.width * 10 + (*p++ - '0');
  }
  if (c.width < -1) {
    c.flags += '-';
    c.width = -c.width;
  }
  if (*p == '.') {
    ++p;
    c.precision = 0;
    if (*p == '*') {
      c.precision = va_arg(args, int);
      ++p;
    } else
      while (*p >= '0' && *p <= '9') c.precision = c.precision * 10 + (*p++ - '0');
  }
  if (!std::strncmp(p, "I64", 3)) {
    c.length = "ll";
    p += 3;
  } else if (!std::strncmp(p, "I32", 3)) {
    p += 3;
  } else if (*p == 'I') {
    c.length = "z";
    ++p;
  } else if (!std::strncmp(p, "hh", 2) || !std::strncmp(p, "ll", 2)) {
    c.length.assign(p, 2);
    p += 2;
  } else if (*p && std::strchr("hlLzjtq", *p)) {
    c.length = *p == 'q' ? "ll" : std::string(1, *p);
    ++p;
  }
  c.conv = *p;
}

template <class Signed, class Unsigned>
void AppendInteger(std::string& out, const Conversion& c, va_list& args) {
  const std::string s = c.Spec() + c.length + c.conv;
  if (c.conv == 'd' || c.conv == 'i')
    AppendPrintf(out, s, va_arg(args, Signed));
  else
    AppendPrintf(out, s, va_arg(args, Unsigned));
}

// d, i, u, o, x and X with the argument type of their length.
void AppendIntegerConversion(std::string& out, const Conversion& c, va_list& args) {
  if (c.length == "ll")
    AppendInteger<long long, unsigned long long>(out, c, args);
  else if (c.length == "l")
    AppendInteger<long, unsigned long>(out, c, args);
  else if (c.length == "z" || c.length == "t")
    AppendInteger<ptrdiff_t, size_t>(out, c, args);
  else if (c.length == "j")
    AppendInteger<intmax_t, uintmax_t>(out, c, args);
  else
    AppendInteger<int, unsigned int>(out, c, args);
}

// A number whose digits are all zeros is written without a minus sign (a negative zero, or a
// small negative value rounded to zero): with the '+' flag it reads "+0.0", with ' ' " 0.0".
void UnsignZero(std::string& s, const std::string& flags) {
  if (s.empty() || s[0] != '-') return;
  const size_t mantissaEnd = s.find_first_of("eEpP");
  const std::string mantissa = s.substr(1, mantissaEnd == std::string::npos ? std::string::npos : mantissaEnd - 1);
  if (mantissa.find_first_of("123456789") != std::string::npos || mantissa.find('0') == std::string::npos) return;
  if (flags.find('+') != std::string::npos)
    s[0] = '+';
  else if (flags.find(' ') != std::string::npos)
    s[0] = ' ';
  else
    s.erase(0, 1);
}

// e, E, f, F, g, G, a and A: formatted without width, the zero unsigned and the exponent
// widened, then padded so that the width counts the three-digit exponent.
void AppendFloatingConversion(std::string& out, const Conversion& c, va_list& args) {
  std::string bare = "%";
  for (char f : c.flags)
    if (f != '-' && f != '0') bare += f;
  if (c.precision >= 0) bare += "." + std::to_string(c.precision);
  std::string s;
  if (c.length == "L")
    AppendPrintf(s, bare + 'L' + c.conv, va_arg(args, long double));
  else
    AppendPrintf(s, bare + c.conv, va_arg(args, double));
  if (c.conv != 'a' && c.conv != 'A') UnsignZero(s, c.flags);
  if (std::strchr("eEgG", c.conv)) WidenExponent(s);
  Pad(s, c.width, c.flags.find('-') != std::string::npos, c.flags.find('0') != std::string::npos);
  out += s;
}

}  // namespace

std::string TvlFormatV(const char* pszFormat, va_list argsIn) {
  std::string out;
  if (!pszFormat) return out;
  va_list args;
  va_copy(args, argsIn);
  ScopedCLocale cLocale;
  const char* p = pszFormat;
  while (*p) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    if (p[1] == '%') {
      out += '%';
      p += 2;
      continue;
    }
    const char* start = p++;
    Conversion c;
    ParseConversion(p, args, c);
    if (!c.conv) {
      out.append(start);
      break;
    }
    ++p;
    switch (c.conv) {
      case 'd':
      case 'i':
      case 'u':
      case 'o':
      case 'x':
      case 'X':
        AppendIntegerConversion(out, c, args);
        break;
      case 'c':
        AppendPrintf(out, c.Spec() + 'c', va_arg(args, int));
        break;
      case 's': {
        const char* str = va_arg(args, const char*);
        AppendPrintf(out, c.Spec() + 's', str ? str : "(null)");
        break;
      }
      case 'p':
        AppendPrintf(out, c.Spec() + 'p', va_arg(args, void*));
        break;
      case 'f':
      case 'F':
      case 'a':
      case 'A':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
        AppendFloatingConversion(out, c, args);
        break;
      case 'n':
        (void)va_arg(args, int*);
        break;  // never writes through a pointer
      default:
        out.append(start, (size_t)(p - start));
        break;
    }
  }
  va_end(args);
  return out;
}

std::string TvlFormatStd(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  std::string s = TvlFormatV(pszFormat, args);
  va_end(args);
  return s;
}

CString TvlFormat(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  std::string s = TvlFormatV(pszFormat, args);
  va_end(args);
  return CString(std::move(s));
}

CString TvlAlignSign(const CString& number) {
  return number.GetLength() > 0 && number.GetString()[0] == '-' ? number : CString(" ") + number;
}

double TvlZeroBelowScale(double value, double scale) {
  return std::isfinite(scale) && std::fabs(value) < 1e-12 * std::fabs(scale) ? 0.0 : value;
}

CString TvlFormatNumber(double dValue, char conv, int nDecimals) {
  char spec[8] = {'%', '.', '*', conv, 0};
  if (!std::strchr("eEfFgG", conv)) spec[3] = 'g';
  return TvlFormat(spec, nDecimals < 0 ? 0 : nDecimals, dValue);
}

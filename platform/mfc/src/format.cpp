// The number-text formatter: printf in the "C" locale with three-digit exponents.
#include "mfc/format.h"

#include <locale.h>
#include <clocale>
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
    // Conversion: flags, width, precision, length, conversion character.
    const char* start = p++;
    std::string flags;
    while (*p && std::strchr("-+ #0", *p)) flags += *p++;
    int width = -1;
    if (*p == '*') {
      width = va_arg(args, int);
      ++p;
    } else if (*p >= '0' && *p <= '9') {
      width = 0;
      while (*p >= '0' && *p <= '9') width = width * 10 + (*p++ - '0');
    }
    if (width < -1) {
      flags += '-';
      width = -width;
    }
    int precision = -1;
    if (*p == '.') {
      ++p;
      precision = 0;
      if (*p == '*') {
        precision = va_arg(args, int);
        ++p;
      } else
        while (*p >= '0' && *p <= '9') precision = precision * 10 + (*p++ - '0');
    }
    std::string length;
    if (!std::strncmp(p, "I64", 3)) {
      length = "ll";
      p += 3;
    } else if (!std::strncmp(p, "I32", 3)) {
      p += 3;
    } else if (*p == 'I') {
      length = "z";
      ++p;
    } else if (!std::strncmp(p, "hh", 2) || !std::strncmp(p, "ll", 2)) {
      length.assign(p, 2);
      p += 2;
    } else if (*p && std::strchr("hlLzjtq", *p)) {
      length = *p == 'q' ? "ll" : std::string(1, *p);
      ++p;
    }
    char conv = *p;
    if (!conv) {
      out.append(start);
      break;
    }
    ++p;
    std::string spec = "%" + flags;
    if (width >= 0) spec += std::to_string(width);
    if (precision >= 0) spec += "." + std::to_string(precision);
    switch (conv) {
      case 'd':
      case 'i': {
        std::string s = spec + length + conv;
        if (length == "ll")
          AppendPrintf(out, s, va_arg(args, long long));
        else if (length == "l")
          AppendPrintf(out, s, va_arg(args, long));
        else if (length == "z" || length == "t")
          AppendPrintf(out, s, va_arg(args, ptrdiff_t));
        else if (length == "j")
          AppendPrintf(out, s, va_arg(args, intmax_t));
        else
          AppendPrintf(out, s, va_arg(args, int));
        break;
      }
      case 'u':
      case 'o':
      case 'x':
      case 'X': {
        std::string s = spec + length + conv;
        if (length == "ll")
          AppendPrintf(out, s, va_arg(args, unsigned long long));
        else if (length == "l")
          AppendPrintf(out, s, va_arg(args, unsigned long));
        else if (length == "z" || length == "t")
          AppendPrintf(out, s, va_arg(args, size_t));
        else if (length == "j")
          AppendPrintf(out, s, va_arg(args, uintmax_t));
        else
          AppendPrintf(out, s, va_arg(args, unsigned int));
        break;
      }
      case 'c':
        AppendPrintf(out, spec + 'c', va_arg(args, int));
        break;
      case 's': {
        const char* str = va_arg(args, const char*);
        AppendPrintf(out, spec + 's', str ? str : "(null)");
        break;
      }
      case 'p':
        AppendPrintf(out, spec + 'p', va_arg(args, void*));
        break;
      case 'f':
      case 'F':
      case 'a':
      case 'A':
        if (length == "L")
          AppendPrintf(out, spec + 'L' + conv, va_arg(args, long double));
        else
          AppendPrintf(out, spec + conv, va_arg(args, double));
        break;
      case 'e':
      case 'E':
      case 'g':
      case 'G': {
        // Formatted without width, widened, then padded so that the width counts the
        // three-digit exponent.
        std::string bare = "%";
        for (char f : flags)
          if (f != '-' && f != '0') bare += f;
        if (precision >= 0) bare += "." + std::to_string(precision);
        std::string s;
        if (length == "L")
          AppendPrintf(s, bare + 'L' + conv, va_arg(args, long double));
        else
          AppendPrintf(s, bare + conv, va_arg(args, double));
        WidenExponent(s);
        Pad(s, width, flags.find('-') != std::string::npos, flags.find('0') != std::string::npos);
        out += s;
        break;
      }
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

CString TvlFormatNumber(double dValue, char conv, int nDecimals) {
  char spec[8] = {'%', '.', '*', conv, 0};
  if (!std::strchr("eEfFgG", conv)) spec[3] = 'g';
  return TvlFormat(spec, nDecimals < 0 ? 0 : nDecimals, dValue);
}

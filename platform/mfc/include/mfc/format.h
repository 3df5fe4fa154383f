#pragma once
// The one formatter of the system's own number texts: printf semantics in the "C" numeric
// locale whatever the process locale, except that %e, %E, %g and %G give an exponent of at
// least three digits ("1.2340e+003"), as the system's texts and files have always shown.
// Width and flags count the three-digit exponent. %ld, %lld, %zd and %I64d read long,
// long long, size_t and 64-bit integers as on Linux.
#include <cstdarg>
#include <string>

#include "mfc/cstring.h"

MFC_API std::string TvlFormatV(const char* pszFormat, va_list args);
MFC_API std::string TvlFormatStd(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
MFC_API CString TvlFormat(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
// One number in format conv ('e', 'f' or 'g', also 'E', 'G') with nDecimals digits
// (precision), e.g. TvlFormatNumber(1234.0, 'e', 4) == "1.2340e+003".
MFC_API CString TvlFormatNumber(double dValue, char conv, int nDecimals);
// A number text with one blank in front when it does not begin with a minus sign, so that
// positive and negative values align (a zero, printed without sign, gets the blank too).
MFC_API CString TvlAlignSign(const CString& number);
// The zero rule of computed values: a value whose size is below 1e-12 of `scale` (the size of
// its quantity: the largest value of its kind in the section, sqrt(I_y' I_z') for I_y'z') is
// rounding noise and comes back as 0.0; any other value, and every value against a scale that
// is not finite, comes back as it is.
MFC_API double TvlZeroBelowScale(double value, double scale);

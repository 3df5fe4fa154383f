/*
 * Writes solver records to a caller's stream or to stderr, and formats numbers into fixed-width
 * Fortran-style fields. The formatters build the text without regard to width and pass it to fit,
 * which pads it or replaces it by asterisks, so a field of positive width keeps its columns
 * whatever the value. ERTTV4 builds its trailer as one record and leaves the choice of target to
 * the LogTarget.
 */
#include "logfile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace tarvel::solv {

void LogTarget::record(std::string_view text) const {
  if (!file_) return;
  file_->write(text.data(), static_cast<std::streamsize>(text.size()));
  file_->write("\r\n", 2);
}

void LogTarget::record_or_console(std::string_view text) const {
  if (file_) {
    record(text);
    return;
  }
  std::cerr.write(text.data(), static_cast<std::streamsize>(text.size()));
  std::cerr << '\n';
}

namespace {
// "42" in width 5 gets three leading blanks, "12345" in width 3 becomes "***", and a width of zero
// or less gives an empty string.
std::string fit(const std::string& body, int width) {
  if (width <= 0) return {};
  if (static_cast<int>(body.size()) > width) return std::string(width, '*');
  return std::string(width - body.size(), ' ') + body;
}

// The words go through fit as well: "-Infinity" needs nine columns and turns into asterisks in
// eight.
std::string non_finite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}
}  // namespace

std::string fmt_i(long long value, int width) { return fit(std::to_string(value), width); }

std::string fmt_e(double value, int width, int decimals) {
  if (!std::isfinite(value)) return fit(non_finite(value), width);
  if (decimals < 0) decimals = 0;
  // The limit keeps the text within buf: sign, digit, point, 30 decimals and a five-character
  // exponent make 38 of its 64 characters.
  if (decimals > 30) decimals = 30;
  if (value == 0.0) value = 0.0;  // no sign for a negative zero
  // Scientific form rounds the mantissa and adjusts the exponent together; to_chars ignores
  // the process locale, so the decimal point is always '.'.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, decimals);
  std::string s(buf, res.ptr);
  const auto epos = s.find('e');
  std::string mantissa = s.substr(0, epos);
  const int exponent = std::atoi(s.c_str() + epos + 1);
  const int magnitude = std::abs(exponent);
  std::string exp_text;
  // The sign takes the place of the E, so the field keeps its width: 1.5e-120 with two decimals
  // gives "1.50-120", and 1.5e-12 gives "1.50E-12".
  if (magnitude > 99) {
    exp_text = (exponent < 0 ? "-" : "+") + std::to_string(magnitude);
  } else {
    char e[8];
    std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', magnitude);
    exp_text = e;
  }
  return fit(mantissa + exp_text, width);
}

std::string fmt_f(double value, int width, int decimals) {
  if (!std::isfinite(value)) return fit(non_finite(value), width);
  if (decimals < 0) decimals = 0;
  if (decimals > 30) decimals = 30;
  // The largest double has 309 digits before the point; with sign, point and 30 decimals that is
  // 341 characters.
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (res.ec != std::errc()) return std::string(width > 0 ? width : 0, '*');
  std::string s(buf, res.ptr);
  // The test is on the rounded text, not the value: -0.004 with two decimals comes out as "-0.00"
  // and is written "0.00".
  if (s == "-0" || s.find_first_not_of("-0.") == std::string::npos) {
    if (s[0] == '-') s.erase(0, 1);  // Fortran writes no sign for a value that rounds to zero
  }
  return fit(s, width);
}

void ERTTV4(const LogTarget& log, std::string_view routine) {
  log.record_or_console(blanks(5) + "Error occured in subroutine  " + std::string(routine));
}

}  // namespace tarvel::solv

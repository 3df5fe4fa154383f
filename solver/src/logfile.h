#pragma once
// Solver log records: the print target of one entry call and the Fortran-style fields.
//
// Every record ends with CR LF. Without an open file the target is "none": summaries and
// some diagnostics are dropped, while the records written through record_or_console (error
// trailers, error blocks, the equation solvers' messages) go to the console (stderr, LF ends).
#include <ostream>
#include <string>
#include <string_view>

namespace tarvel::solv {

class LogTarget {
 public:
  LogTarget() = default;                                   // no file
  explicit LogTarget(std::ostream* file) : file_(file) {}  // the stream is the caller's

  bool has_file() const { return file_ != nullptr; }
  std::ostream* file() const { return file_; }

  // One record to the file; dropped without a file.
  void record(std::string_view text = {}) const;
  // One record to the file, or to the console without a file.
  void record_or_console(std::string_view text = {}) const;

 private:
  std::ostream* file_ = nullptr;
};

// In: the value right-aligned in `width` columns, `width` asterisks when it does not fit.
std::string fmt_i(long long value, int width);
// 1PEw.d: one digit before the point, `decimals` after it, then E, sign and two exponent
// digits; a three-digit exponent drops the E (1.000000+100). Asterisks when too wide.
std::string fmt_e(double value, int width, int decimals);
// Fw.d: fixed point, `decimals` after the point, right-aligned; asterisks when too wide.
std::string fmt_f(double value, int width, int decimals);
inline std::string blanks(int n) { return std::string(n > 0 ? n : 0, ' '); }

// Trailer of a failed routine: 5 blanks, "Error occured in subroutine  ", the name.
void ERTTV4(const LogTarget& log, std::string_view routine);

}  // namespace tarvel::solv

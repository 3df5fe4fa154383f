#pragma once
// C++ face of the thin-walled entry: one call with a per-call context, no state kept.
// THINWALL_TARVEL is a thin shim over solve_thinwall plus the log file and the copying of
// the outputs into the caller's arrays.
#include <cstdint>
#include <string>
#include <vector>

#include "logfile.h"
#include "thin/thin_kernel.h"

namespace tarvel::solv::thin {

// Everything one call produced; which parts are valid depends on `status` and `stage`.
struct ThinCall {
  int status = 0;  // 0, 1, 2, 3 (TvlThinStatus)
  ThinStage stage = ThinStage::kNone;
  std::vector<int32_t> point_index;  // 1-based point index of each line end (2*nl), status 0, 1, 2
  ThinModel model;
  ThinWork work;           // principal coordinates, omega, unit-stress block ...
  double record[25] = {};  // result record, stage kComplete
  std::string error;       // input error text, status 3
};

// Checks the input, runs the kernel and builds the record; diagnostics and the input-error
// block go to `log`. Throws std::bad_alloc when work arrays cannot be allocated.
void solve_thinwall(const ThinRawInput& in, const LogTarget& log, ThinCall& call);

// File name from the caller's path array: the low byte of each of the first `len` elements,
// trailing blanks removed. Empty when the name cannot be a file name (len > 4096, a NUL byte).
std::string log_file_name(const int32_t* path, int32_t len);

}  // namespace tarvel::solv::thin

// THINWALL_TARVEL: the C entry of the thin-walled solver.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <new>

#include "tarvel/thinwall_solver.h"
#include "thin/thin_log.h"
#include "thin/thinwall_api.h"

namespace tarvel::solv::thin {

namespace {

// Stops at the first NaN or infinity. A count of 0 gives true, so a work vector that was never
// sized passes.
bool all_finite(const double* v, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

// Values the caller will receive for the stage reached are finite.
bool outputs_finite(const ThinCall& c) {
  const ThinWork& w = c.work;
  if (!all_finite(w.y.data(), w.y.size()) || !all_finite(w.z.data(), w.z.size())) return false;
  // After a torsion failure run_entry hands back only point indices and coordinates, so omega and
  // the stresses are left unexamined.
  if (c.stage == ThinStage::kTorsionFailed) return true;
  if (!all_finite(w.omega.data(), w.omega.size())) return false;
  for (std::size_t i = 0; i < w.stress.size(); ++i) {
    // Each line owns 27 stresses in three groups of nine, so i % 9 is the component whatever the
    // line or group. For i = 42: 42 = 27 + 9 + 6, the second group of line index 1, component 6,
    // which torsion_stresses fills.
    const std::size_t comp = i % 9;
    // When the run stops at the shear stage only components 0 to 3 and 6 count; the others must
    // not fail the call. run_entry copies by the same condition, and the two have to change
    // together, or a value that was not tested could reach the caller.
    const bool written = c.stage == ThinStage::kComplete || comp < 4 || comp == 6;
    if (written && !std::isfinite(w.stress[i])) return false;
  }
  return c.stage != ThinStage::kComplete || all_finite(c.record, 25);
}

std::string too_large_error(const ThinModel& m) {
  char text[200];
  std::snprintf(text, sizeof text,
                "Model too large: %d points, %d lines, %d cells (the shear-flow system needs more than %.0e steps)",
                m.np, m.nl, m.nc, kShearFlowWorkLimit);
  return text;
}

}  // namespace

std::string log_file_name(const int32_t* path, int32_t len) {
  // The length is tested before any element is read, and a null path gives the same empty result.
  if (len <= 0 || len > 4096 || path == nullptr) return {};
  std::string name;
  name.reserve(static_cast<std::size_t>(len));
  for (int32_t i = 0; i < len; ++i) {
    // Only the low byte counts: an element of 0x141 gives 0x41, the letter A.
    const char ch = static_cast<char>(path[i] & 0xFF);
    // A NUL would end the name early when the file is opened, so a different, shorter name would
    // be used.
    if (ch == '\0') return {};
    name.push_back(ch);
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

void solve_thinwall(const ThinRawInput& in, const LogTarget& log, ThinCall& call) {
  // Clears whatever an earlier call left in the object, so status 0 and stage kNone are the
  // starting point.
  call = ThinCall{};
  const ThinCheck check = check_thin_model(in, call.model, call.point_index);
  if (!check.ok()) {
    call.status = TVL_THIN_BAD_INPUT;
    call.error = check.error;
    write_input_error(log, check.error);
    return;
  }
  call.stage = run_thin_kernel(call.model, call.work, log);
  // An oversized system is reported as bad input, and the stage goes back to kNone so that no part
  // of the work counts as valid.
  if (call.stage == ThinStage::kTooLarge) {
    call.status = TVL_THIN_BAD_INPUT;
    call.stage = ThinStage::kNone;
    call.error = too_large_error(call.model);
    write_input_error(log, call.error);
    return;
  }
  // Must come before outputs_finite, which reads the record of a complete run.
  if (call.stage == ThinStage::kComplete) PARTV3(call.work, call.record);
  // Floating-point divisions, such as those by EIy and EIz in WRPTV3, can give infinity or NaN
  // without the kernel reporting a failure.
  if (!outputs_finite(call)) {
    call.status = TVL_THIN_BAD_INPUT;
    call.stage = ThinStage::kNone;
    call.error = "Computed section values are not finite (dimensions or moduli out of range)";
    write_input_error(log, call.error);
    return;
  }
  switch (call.stage) {
    case ThinStage::kTorsionFailed:
      call.status = TVL_THIN_TORSION_FAILED;
      break;
    case ThinStage::kShearFailed:
      call.status = TVL_THIN_SHEAR_FAILED;
      break;
    default:
      call.status = TVL_THIN_OK;
      break;
  }
}

}  // namespace tarvel::solv::thin

using namespace tarvel::solv;
using namespace tarvel::solv::thin;

namespace {

// The whole call once the log is open; outputs are written only at the end.
int run_entry(int32_t* line_ends, const int32_t* point_ids, const int32_t* line_mat, const int32_t* cell_start,
              const int32_t* cell_lines, double* y, double* z, const double* materials, const double* thickness,
              const int32_t* nl, const int32_t* np, const int32_t* nmat, const int32_t* nc, double* result,
              double* omega, double* stresses, const LogTarget& log) {
  // Every array the counts say is needed must be present (counts are checked first).
  if (!nl || !np || !nmat || !nc) {
    write_input_error(log, "A count argument is missing");
    return TVL_THIN_BAD_INPUT;
  }
  // With counts outside these ranges the array test is skipped and the input goes on to
  // check_thin_model. The cell arrays may be null when there are no cells.
  const bool counts_usable = *nl >= 1 && *np >= 2 && *nmat >= 1 && *nc >= 0;
  if (counts_usable && (!line_ends || !point_ids || !line_mat || !y || !z || !materials || !thickness || !result ||
                        !omega || !stresses || (*nc > 0 && (!cell_start || !cell_lines)))) {
    write_input_error(log, "An argument array is missing");
    return TVL_THIN_BAD_INPUT;
  }
  const ThinRawInput in{line_ends, point_ids, line_mat, cell_start, cell_lines, y,  z,
                        materials, thickness, *nl,      *np,        *nmat,      *nc};
  ThinCall call;
  solve_thinwall(in, log, call);
  if (call.status == TVL_THIN_BAD_INPUT) return call.status;
  // The summary is written before any output: a failure while writing it (memory) leaves
  // the caller's arrays as they were.
  if (call.stage == ThinStage::kComplete) LOGTV3(log, *nl, *np, *nc, *nmat, call.record);
  const ThinWork& w = call.work;
  // Point indices and principal coordinates for every run past the check.
  for (int i = 0; i < 2 * *nl; ++i) line_ends[i] = call.point_index[i];
  // The caller's input coordinates are overwritten with principal ones, so a repeated call needs
  // them set again.
  for (int p = 0; p < *np; ++p) {
    y[p] = w.y[p];
    z[p] = w.z[p];
  }
  if (call.stage == ThinStage::kTorsionFailed) return call.status;
  for (int p = 0; p < *np; ++p) omega[p] = w.omega[p];
  // The cast comes before the product: 27 times 100 million lines would exceed a 32-bit int.
  const std::size_t n_stress = 27 * static_cast<std::size_t>(*nl);
  for (std::size_t i = 0; i < n_stress; ++i) {
    const std::size_t comp = i % 9;
    if (call.stage == ThinStage::kComplete || comp < 4 || comp == 6) stresses[i] = w.stress[i];
  }
  if (call.stage != ThinStage::kComplete) return call.status;
  for (int i = 0; i < 25; ++i) result[i] = call.record[i];
  return call.status;
}

}  // namespace

extern "C" TARVEL_SOLV_API void THINWALL_TARVEL(int32_t* line_ends, const int32_t* point_ids, const int32_t* line_mat,
                                                const int32_t* cell_start, const int32_t* cell_lines, double* y,
                                                double* z, const double* materials, const double* thickness,
                                                const int32_t* nl, const int32_t* np, const int32_t* nmat,
                                                const int32_t* nc, const int32_t* /*unused*/, double* result,
                                                double* omega, double* stresses, const int32_t* log_path,
                                                const int32_t* log_len, int32_t* status) {
  if (status == nullptr) return;
  *status = TVL_THIN_OK;
  // No exception may leave a function with C linkage, hence the outer catch of everything.
  try {
    // The log file, written anew; when it cannot be opened nothing else is touched.
    const int32_t len = log_len ? *log_len : 0;
    std::ofstream file;
    if (len > 0) {
      const std::string name = log_file_name(log_path, len);
      if (!name.empty()) file.open(name, std::ios::out | std::ios::binary | std::ios::trunc);
      if (name.empty() || !file.is_open()) {
        *status = TVL_THIN_LOG_FAILED;
        return;
      }
    }
    const LogTarget log = len > 0 ? LogTarget(&file) : LogTarget();
    if (len > 0) write_thin_header(log);
    int run_status;
    // The inner try lets a failed run still be noted in the log and the log be closed below.
    try {
      run_status = run_entry(line_ends, point_ids, line_mat, cell_start, cell_lines, y, z, materials, thickness, nl, np,
                             nmat, nc, result, omega, stresses, log);
    } catch (const std::bad_alloc&) {
      run_status = TVL_THIN_NO_MEMORY;
      write_run_failure(log, "Not enough memory for the work arrays");
    } catch (...) {
      run_status = TVL_THIN_NO_MEMORY;
      write_run_failure(log, "Internal failure of the thin-walled solver");
    }
    *status = run_status;
    // Close the log; a failed close replaces the status.
    if (len > 0) {
      // Closing flushes the buffer, so a full disk may show only here. Earlier write errors also
      // stay set in the stream and are caught by the same test, even though the outputs may
      // already be written.
      file.close();
      if (file.fail()) *status = TVL_THIN_LOG_FAILED;
    }
  } catch (...) {
    *status = TVL_THIN_NO_MEMORY;
  }
}

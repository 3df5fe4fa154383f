#pragma once
// Records of the thin-walled log file: header, summary (LOGTV3) and the input-error block.
#include <string_view>

#include "logfile.h"

namespace tarvel::solv::thin {

// Header written right after the log file is opened: an empty record, the title, two empty.
void write_thin_header(const LogTarget& log);
// Summary after a successful run: problem size and the 22 section parameters of `record`.
void LOGTV3(const LogTarget& log, int nl, int np, int nc, int nmat, const double record[25]);
// Input that breaks the entry's preconditions: three empty records, the heading
// " *** DATA INPUT ERROR ***", 5 blanks and `message`, then the trailer naming CHKTV3.
void write_input_error(const LogTarget& log, std::string_view message);
// A run that could not be completed (memory): as above with the heading " *** ERROR ***".
void write_run_failure(const LogTarget& log, std::string_view message);

}  // namespace tarvel::solv::thin

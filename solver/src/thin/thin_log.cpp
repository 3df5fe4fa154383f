/*
 * Formats the text records of a thin-walled run: a title block, a table of problem size and
 * section parameters, and error blocks. The table takes its values from the 25-value record that
 * PARTV3 fills, and it is written only when the target has a log file. Both error writers share
 * one block, which has no such file test and goes through record_or_console instead.
 */
#include "thin/thin_log.h"

#include <string>

namespace tarvel::solv::thin {

void write_thin_header(const LogTarget& log) {
  log.record();
  log.record(blanks(12) + " *** Log-file for Thinwall_Tarvel ***");
  log.record();
  log.record();
}

void LOGTV3(const LogTarget& log, int nl, int np, int nc, int nmat, const double record[25]) {
  // Leaves before any formatting, so `record` is not read when there is no file.
  if (!log.has_file()) return;
  log.record();
  log.record();
  log.record(blanks(5) + "PROBLEM CARACTERISTICS:");
  log.record();
  log.record(blanks(5) + "Number of lines          :" + fmt_i(nl, 8));
  log.record(blanks(5) + "Number of  points        :" + fmt_i(np, 8));
  log.record(blanks(5) + "Number of cells          :" + fmt_i(nc, 8));
  log.record(blanks(5) + "Number of material types :" + fmt_i(nmat, 8));
  log.record();
  log.record();
  log.record(blanks(5) + "CROSS SECTION PARAMETERS:");
  log.record();
  struct Row {
    const char* label;  // 30 characters ending in a colon
    int index;          // 1-based index of the result record
    const char* unit;
  };
  // Rows print in table order, not index order: 23 and 24 come between 16 and 18. Indices 10, 17
  // and 25 have no row; PARTV3 leaves 10 and 25 at zero and puts the unreduced GA in 17.
  static constexpr Row rows[] = {
      {"y' of c.o.g                  :", 1, " mm"},    {"z' of c.o.g                  :", 2, " mm"},
      {"y' of shear center           :", 3, " mm"},    {"z' of shear center           :", 4, " mm"},
      {"y of shear center            :", 5, " mm"},    {"z of shear center            :", 6, " mm"},
      {"Angle beta                   :", 7, " rad"},   {"Mass per unit length         :", 8, " kg/mm"},
      {"Weight per unit length       :", 9, " N/mm"},  {"Axial stiffness, EA          :", 11, " N"},
      {"Bending stiffness, EI_y      :", 12, " Nmm2"}, {"Bending stiffness, EI_z      :", 13, " Nmm2"},
      {"Shear stiffness, GA_sy       :", 14, " N"},    {"Shear stiffness, GA_sz       :", 15, " N"},
      {"Torsional stiffness, GI_t    :", 16, " Nmm2"}, {"Warping stiffness, EI_omega  :", 23, " Nmm4"},
      {"Polar shear stiffness, GI_r  :", 24, " Nmm2"}, {"Shear constant, kappa_y      :", 18, ""},
      {"Shear constant, kappa_z      :", 19, ""},      {"Bending stiffness, EI_y'     :", 20, " Nmm2"},
      {"Bending stiffness, EI_z'     :", 21, " Nmm2"}, {"Bending stiffness, EI_y'z'   :", 22, " Nmm2"},
  };
  // Index 14 reads record[13], the GA / kappa_y of PARTV3. The floor is already applied: a
  // computed kappa_y of 0.04 prints as 0.1, and GA_sy as GA / 0.1.
  for (const Row& row : rows) log.record(blanks(5) + row.label + fmt_e(record[row.index - 1], 16, 6) + row.unit);
}

namespace {
// The trailer from ERTTV4 must come last, since it closes the block with the routine's name.
void error_block(const LogTarget& log, std::string_view heading, std::string_view message, std::string_view routine) {
  log.record_or_console();
  log.record_or_console();
  log.record_or_console();
  log.record_or_console(heading);
  log.record_or_console(blanks(5) + std::string(message));
  ERTTV4(log, routine);
}
}  // namespace

void write_input_error(const LogTarget& log, std::string_view message) {
  error_block(log, " *** DATA INPUT ERROR ***", message, "CHKTV3");
}

void write_run_failure(const LogTarget& log, std::string_view message) {
  error_block(log, " *** ERROR ***", message, "THINWALL_TARVEL");
}

}  // namespace tarvel::solv::thin

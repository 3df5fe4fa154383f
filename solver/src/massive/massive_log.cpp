/*
 * Turns codes, counts and result values into the fixed-width text of the massive log. Two output
 * routes are used: the header and the summary call record, while errors and the failing node call
 * record_or_console, so a refusal still reaches the user when no file is open. The functions keep
 * no state of their own; the caller supplies the log target, and the error counter is passed by
 * reference. The summary reads the finished result record, so it has to come after the run has
 * filled it.
 */
#include "massive/massive_log.h"

#include <string>

namespace tarvel::solv {

void massive_log_header(const LogTarget& log) {
  log.record();
  log.record(blanks(12) + " *** Log-file for Massive_Tarvel ***");
  log.record();
}

// The meaning of v1, v2, v3 and x depends on the code, as listed at MassiveLogCode; a code that
// needs none leaves them at zero. The counter goes down, not up: starting from 0, one error leaves
// -1 and a second leaves -2.
void ERRTV4(int code, const LogTarget& log, int& errcount, long long v1, long long v2, long long v3, double x) {
  --errcount;
  const std::string b = blanks(5);
  // This heading holds for faults in a supplied value; cases about the run itself or the size of
  // the system replace it.
  std::string heading = " *** DATA INPUT ERROR ***";
  std::string message;
  switch (code) {
    case kErrSymmetry:
      message = b + "Illegal symmetry code, only 1,2 or 4 are permissible";
      break;
    case kErrDivideByZero:
      heading = " *** ERROR ***";
      message = b + "Attempt to divide by zero";
      break;
    case kErrCounts:
      message = b + "Illegal problem size: elements" + fmt_i(v1, 10) + ", nodes" + fmt_i(v2, 10) + ", materials" +
                fmt_i(v3, 10);
      break;
    case kErrNodeEntry:
      // Width 12 holds the longest 32-bit value, -2147483648 with 11 characters, and still leaves
      // a blank before it, so a wild identifier stays readable.
      message = b + "Element" + fmt_i(v1, 8) + ", node entry" + fmt_i(v2, 2) + ":" + fmt_i(v3, 12) +
                " is not a node of the mesh";
      break;
    case kErrMaterial:
      message = b + "Element" + fmt_i(v1, 8) + " has material number" + fmt_i(v2, 12) + ", only 1 to" + fmt_i(v3, 8) +
                " are permissible";
      break;
    case kErrNotFinite:
      message = b + "Value is not a finite number: argument" + fmt_i(v1, 3) + ", entry" + fmt_i(v2, 10);
      break;
    case kErrMemory:
      heading = " *** ERROR ***";
      message = b + "Work arrays could not be allocated";
      break;
    case kErrInternal:
      heading = " *** ERROR ***";
      message = b + "Internal failure of the solver";
      break;
    case kErrMaterialValue: {
      // Property numbers 1 to 4 are tested in turn and whatever remains is taken as g, which
      // callers pass as 10. The chain for the rule text below must keep the same order, or a value
      // would be printed with another property's limit.
      const char* rule = v2 == 1 ? "E =" : v2 == 2 ? "G =" : v2 == 3 ? "nu =" : v2 == 4 ? "density =" : "g =";
      const char* must = v2 == 1   ? ", the modulus of elasticity must not be negative"
                         : v2 == 2 ? ", the shear modulus must be positive"
                         : v2 == 3 ? ", Poisson's ratio must lie in -1 < nu <= 0.5"
                         : v2 == 4 ? ", the density must not be negative"
                                   : ", the gravity acceleration must not be negative";
      message = b + "Material" + fmt_i(v1, 8) + ": " + rule + fmt_e(x, 14, 6) + must;
      break;
    }
    case kErrMissing:
      message = b + "Argument" + fmt_i(v1, 3) + " is missing (null address)";
      break;
    case kErrResultNotFinite:
      message = b + "Computed values are not finite (dimensions or moduli out of range): argument" + fmt_i(v1, 3);
      break;
    case kErrTooLarge:
      heading = " *** ERROR ***";
      message = b + "The equation system is too large: its skyline store needs" + fmt_e(x, 12, 4) +
                " entries, more than the solver takes";
      break;
    case kErrTooMuchWork:
      heading = " *** ERROR ***";
      message = b + "The equation system is too large: its factorisation needs" + fmt_e(x, 12, 4) +
                " operations, more than the solver takes";
      break;
    // An unknown code still counts as an error and prints its heading, but leaves the message
    // empty, so no message record follows.
    default:
      heading = " *** ERROR ***";
      break;
  }
  log.record_or_console();
  log.record_or_console();
  log.record_or_console();
  log.record_or_console(heading);
  if (!message.empty()) log.record_or_console(message);
}

// Leaves the error counter alone, so it can follow an ERRTV4 report without counting the same
// error twice.
void log_failing_node(const LogTarget& log, int node_id) {
  log.record_or_console(blanks(5) + "Error occurred at node" + fmt_i(node_id, 7));
  log.record_or_console();
}

void LOGTV4(const LogTarget& log, int nel, int nnode, int nmat, int ncomp, int symmetry, int method, int percent,
            const double* record) {
  // Without a file the whole summary is dropped instead of going to the console, and record is not
  // read.
  if (!log.has_file()) return;
  const std::string b = blanks(5);
  log.record();
  log.record();
  log.record(b + "PROBLEM CARACTERISTICS:");
  log.record();
  log.record(b + "Number of elements       :" + fmt_i(nel, 8));
  log.record(b + "Number of nodal points   :" + fmt_i(nnode, 8));
  log.record(b + "Number of material types :" + fmt_i(nmat, 8));
  log.record();
  switch (symmetry) {
    case 1:
      log.record(b + "Non-symmetric cross section");
      break;
    case 2:
      log.record(b + "Cross-section is symmetric about z'-axis");
      break;
    // Takes 4 and also every value other than 1 and 2, so the symmetry code has to be checked
    // before this call.
    default:
      log.record(b + "Double symmetric cross section");
      break;
  }
  log.record();
  // Must cover the same methods as the cases below; for any other method percent is ignored.
  const bool renumbered = method >= 1 && method <= 3;
  switch (method) {
    case 1:
      log.record(b + "Nodes are renumbered by SWS algorithm");
      break;
    case 2:
      log.record(b + "Nodes are renumbered by PFM algorithm");
      break;
    case 3:
      log.record(b + "Nodes are renumbered by ELW algorithm");
      break;
    default:
      log.record(b + "No renumbering of nodes");
      break;
  }
  if (renumbered) log.record(b + "New profile length =" + fmt_i(percent, 3) + " % of initial numbering");
  log.record();
  if (ncomp > 0) {
    // Four blanks and a width of 2 put a single digit such as 9 in column 6, where the other lines
    // start their text.
    log.record(blanks(4) + fmt_i(ncomp, 2) + " stress components are computed at the corner" +
               " nodes of each element");
  } else {
    log.record(b + "Stress components are not computed");
  }
  log.record();
  log.record();
  log.record(b + "CROSS SECTION PARAMETERS:");
  log.record();
  struct Row {
    const char* label;
    // Position in the result record counted from 1, so index 11 (EA) reads record[10].
    int index;
    // May be null only where second is set, since that branch never reads it; appending a null
    // pointer to the string would be undefined.
    const char* unit;
    // Position, also from 1, of a companion value shown in brackets, or 0 for none. The y' row of
    // the shear centre prints record[2] and then record[22] in brackets.
    int second;
  };
  // The rows print in this order. Entries 10, 17 and 25 of the record have no row and so do not
  // appear in the log.
  static const Row rows[] = {
      {"y' of c.o.g               :", 1, " mm", 0},    {"z' of c.o.g               :", 2, " mm", 0},
      {"y' of shr.c               :", 3, nullptr, 23}, {"z' of shr.c               :", 4, nullptr, 24},
      {"y of shr.c                :", 5, " mm", 0},    {"z of shr.c                :", 6, " mm", 0},
      {"Angle beta                :", 7, " rad", 0},   {"Mass per unit length      :", 8, " kg/mm", 0},
      {"Weight per unit length    :", 9, " N/mm", 0},  {"Axial stiffness, EA       :", 11, " N", 0},
      {"Bending stiffness, EI_y   :", 12, " Nmm2", 0}, {"Bending stiffness, EI_z   :", 13, " Nmm2", 0},
      {"Shear stiffness, GA_sy    :", 14, " N", 0},    {"Shear stiffness, GA_sz    :", 15, " N", 0},
      {"Torsional stiffness, GI_t :", 16, " Nmm2", 0}, {"Shear constant, kappa_y   :", 18, "", 0},
      {"Shear constant, kappa_z   :", 19, "", 0},      {"Bending stiffness, EI_y'  :", 20, " Nmm2", 0},
      {"Bending stiffness, EI_z'  :", 21, " Nmm2", 0}, {"Bending stiffness, EI_y'z':", 22, " Nmm2", 0},
  };
  for (const Row& row : rows) {
    std::string text = b + row.label + fmt_e(record[row.index - 1], 16, 6);
    if (row.second > 0) {
      // The unit is written here, after the bracket, so that it serves both values.
      text += "    (" + fmt_e(record[row.second - 1], 14, 6) + ") mm";
    } else {
      text += row.unit;
    }
    log.record(text);
  }
}

}  // namespace tarvel::solv

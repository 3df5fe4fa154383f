#pragma once
// Log records of the massive entry: header, summary, data and arithmetic errors, the failing
// node, and the refusals of input that breaks the entry's preconditions.
#include <string_view>

#include "logfile.h"

namespace tarvel::solv {

// Codes of ERRTV4: 3 and 21 as the solver always had, 31.. for refused input.
enum MassiveLogCode {
  kErrSymmetry = 3,          // illegal symmetry code
  kErrDivideByZero = 21,     // attempt to divide by zero
  kErrCounts = 31,           // v1..v3: nel, nnode, nmat
  kErrNodeEntry = 32,        // v1: element, v2: entry 1..6, v3: the value that is no node
  kErrMaterial = 33,         // v1: element, v2: material number, v3: nmat
  kErrNotFinite = 34,        // v1: argument number, v2: entry (1-based)
  kErrMemory = 35,           // work arrays too large or not allocated
  kErrInternal = 36,         // any other failure inside the run
  kErrMaterialValue = 37,    // v1: material, v2: property (1 E, 2 G, 3 nu, 4 density, 10 g), x: the value
  kErrMissing = 38,          // v1: the argument given as a null address
  kErrResultNotFinite = 39,  // v1: the argument that would receive values that are not finite
  kErrTooLarge = 40,         // x: the skyline entries the system needs
  kErrTooMuchWork = 41       // x: the operations of its factorisation (skyline_work)
};

// Header of the massive log: an empty record, 12 blanks and the title, an empty record.
void massive_log_header(const LogTarget& log);
// Decrements errcount; three empty records, the heading and the message of `code`.
// Goes to the console when there is no file.
void ERRTV4(int code, const LogTarget& log, int& errcount, long long v1 = 0, long long v2 = 0, long long v3 = 0,
            double x = 0.0);
// "Error occurred at node" with the identifier as I7, then one empty record.
void log_failing_node(const LogTarget& log, int node_id);
// Summary after a successful run (file only); record is the 25-value result record.
void LOGTV4(const LogTarget& log, int nel, int nnode, int nmat, int ncomp, int symmetry, int method, int percent,
            const double* record);

}  // namespace tarvel::solv

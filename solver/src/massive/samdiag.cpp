// Messages of the assembly library.
#include <string>

#include "massive/skyline.h"

namespace tarvel::solv {

namespace {
std::string b5(const std::string& text) { return blanks(5) + text; }
}  // namespace

// The calls in PRASSX, ADDEM and ADDEV pass a positive code and then return its negative. What v1
// and v2 mean depends on the code, and some messages use one or neither.
void SAMDIAG(int code, std::int64_t v1, std::int64_t v2, const LogTarget& log, int& errcount) {
  // Counted before the file test, so an error registers even when no message can be written.
  --errcount;
  if (!log.has_file()) return;
  std::vector<std::string> lines;
  switch (code) {
    case 11:
    case 12:
      lines = {b5("Inconsistent control information encountered"), b5("during assembly of element no." + fmt_i(v1, 8)),
               b5(code == 11 ? "Detected by subroutine ADDEM" : "Detected by subroutine ADDEV")};
      break;
    case 17:
      // ADDEM sends 17 when nsv differs from the element's node count, and also when it exceeds
      // the 64 entries of its equation buffer.
      lines = {b5("Incorrect value of argument NSV (=" + fmt_i(v1, 8) + ")"),
               b5("when calling  ADDEM  for element " + fmt_i(v2, 8))};
      break;
    case 21:
      // PRASSX passes the dof's 1-based position within its node and the node's identifier from
      // node_ids, not its index.
      lines = {b5("Illegal status code encontered for  d o f  no." + fmt_i(v1, 3) + " of node" + fmt_i(v2, 8))};
      break;
    case 22:
      lines = {b5("D o f  no." + fmt_i(v1, 3) + " of node" + fmt_i(v2, 8) + " is coupled to too many master  d o f s")};
      break;
    case 23:
      lines = {b5("Nonexisting  d o f (no." + fmt_i(v1, 8) + ") is constrained")};
      break;
    case 24:
      lines = {b5("D o f  no." + fmt_i(v1, 3) + " of node" + fmt_i(v2, 8) + " is constrained,"),
               b5("but not specified (in MSC)")};
      break;
    case 25:
      lines = {b5("Control matrix MPMCEQ appears to be in error")};
      break;
    case 26:
      lines = {b5("D o f  no." + fmt_i(v1, 3) + " of node" + fmt_i(v2, 8) + " is coupled to a specified  d o f")};
      break;
    case 27:
      // v1 is the last dof that the node pointers cover, not the ndof it was compared with.
      lines = {b5("Illegal or inconsistent number of  d o f s (=" + fmt_i(v1, 8) + ")")};
      break;
    case 28:
      lines = {b5("Active node" + fmt_i(v1, 8) + " has been assigned to an internal"),
               b5("number (=" + fmt_i(v2, 8) + " ) which is too large")};
      break;
    case 29:
      // Sent when two nodes share one new number.
      lines = {b5("Control matrix MNNN (new node numbers) appears"), b5("to be incorrect/corrupt")};
      break;
    default:
      // An unlisted code leaves lines empty, so just the heading is written.
      break;
  }
  if (code >= 21 && code <= 29) lines.push_back(b5("Detected by subroutine PRASSX, directly or indirectly"));
  log.record();
  log.record();
  log.record();
  log.record(" *** ERROR return from a ZUV library routine");
  for (const auto& line : lines) {
    // Code 28 has three lines here, hence six records after the heading's four.
    log.record();
    log.record(line);
  }
}

}  // namespace tarvel::solv

// Messages and profile measures of the node renumbering.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "massive/renumber.h"

namespace tarvel::solv {

// Writes the error messages and print records of the renumbering and supplies the measures and
// checks its methods share. The entry check has to come first, because the code after it uses the
// element entries as array indices without testing them. A numbering is measured in one sweep over
// the elements that finds where each node's row starts, and the old and new profiles are then
// compared as a percentage. Failures are reported here, but setting the error flag is left to the
// callers.
void RENDIAG(int code, std::int64_t v1, std::int64_t v2, std::int64_t v3, const LogTarget& log) {
  if (!log.has_file()) return;
  const std::string b = blanks(5);
  const std::string corrupt = b + "Inconsistent (corrupt?) data";
  std::vector<std::string> lines;
  switch (code) {
    case 1:
      lines = {corrupt, b + "Element" + fmt_i(v1, 8) + "  connected to node" + fmt_i(v2, 8),
               b + "in problem with only" + fmt_i(v3, 8) + "  nodes"};
      break;
    case 2:
      lines = {b + "Temporary scratch storage far too small"};
      break;
    case 3:
      lines = {b + "Temporary scratch storage of" + fmt_i(v1, 8) + "  locations",
               b + "exceeded by" + fmt_i(v2, 8) + "  locations"};
      break;
    case 4:
      lines = {corrupt, b + fmt_i(v1, 8) + "  nodes out of" + fmt_i(v2, 8) + "  are numbered"};
      break;
    case 5:
      lines = {corrupt, b + "No element connected to nodes on front"};
      break;
    case 6:
      lines = {corrupt, b + "Cannot find starting node"};
      break;
    case 7:
      lines = {b + "No elements attached to node" + fmt_i(v1, 8)};
      break;
    case 8:
      lines = {b + "Cannot assemble adjacency list", corrupt};
      break;
    // An unknown code still gets the heading below, with no detail records after it.
    default:
      break;
  }
  log.record();
  log.record();
  log.record();
  log.record(" *** ERROR RETURN DURING NODE RENUMBERING");
  for (const auto& line : lines) log.record(line);
}

// `work` collects the first column of each node's row and must not overlap `number`, which is
// still read while `work` is written. An element whose nodes have the numbers 2, 5 and 9 and no
// other neighbours gives rows of 1, 4 and 8, so profile 13 and bandwidth 8.
ProfileMeasure measure_profile(const RenumberMesh& mesh, const int* number, int* work) {
  auto num = [&](int node) { return number ? number[node - 1] : node; };
  constexpr int kNone = INT_MAX;  // an unnumbered node starts no row and lowers none
  for (int i = 1; i <= mesh.nnode; ++i) work[i - 1] = num(i) > 0 ? num(i) : kNone;
  // The smallest number of every element lowers the row start of each of its nodes.
  for (int e = 0; e < mesh.nel; ++e) {
    int smallest = kNone;
    for (int p = mesh.elem_ptr[e]; p < mesh.elem_ptr[e + 1]; ++p) {
      const int k = num(mesh.elem_nodes[p - 1]);
      if (k > 0) smallest = std::min(smallest, k);
    }
    for (int p = mesh.elem_ptr[e]; p < mesh.elem_ptr[e + 1]; ++p) {
      int& w = work[mesh.elem_nodes[p - 1] - 1];
      // An element without numbered nodes leaves `smallest` at kNone, so this changes nothing.
      w = std::min(w, smallest);
    }
  }
  ProfileMeasure m;
  for (int i = 1; i <= mesh.nnode; ++i) {
    if (num(i) <= 0) continue;
    // The row start began at the node's own number and can only go down, so a row is at least 1
    // long.
    const std::int64_t row = static_cast<std::int64_t>(num(i)) - work[i - 1] + 1;
    m.profile += row;
    m.bandwidth = std::max(m.bandwidth, row);
  }
  return m;
}

std::int64_t profile_of(const RenumberMesh& mesh, const int* number, int* work) {
  return measure_profile(mesh, number, work).profile;
}

int profile_percent(std::int64_t new_profile, std::int64_t old_profile) {
  // Guards the division when no node had a row; 1000 against 1500 gives 66.
  if (old_profile <= 0) return 100;
  const std::int64_t pc = new_profile * 100 / old_profile;
  return pc > INT_MAX ? INT_MAX : static_cast<int>(pc);
}

namespace renumber_detail {

bool excluded(const RenumberMesh& mesh, int node) {
  bool free_dof = false, constrained = false;
  for (int d = mesh.node_dof_ptr[node - 1]; d < mesh.node_dof_ptr[node]; ++d) {
    free_dof = free_dof || mesh.dof_status[d - 1] == 1;
    constrained = constrained || mesh.dof_status[d - 1] == 2;
  }
  // A node without degrees of freedom, or with neither status 1 nor 2 among them, still takes
  // part.
  return !free_dof && constrained;
}

void print_values(const LogTarget& log, bool empty_first, std::initializer_list<LabelValue> records) {
  if (empty_first) {
    log.record();
    log.record();
    log.record();
  }
  for (const LabelValue& r : records) log.record(blanks(5) + r.label + fmt_i(r.value, 8));
}

void print_number_table(const LogTarget& log, const int* mnnn, int nnode) {
  const std::string rule = blanks(6) + std::string(72, '-');
  log.record("1" + blanks(4) + "Table of \"new\" node numbers:");
  log.record();
  log.record(rule);
  std::string head = blanks(7) + "INDEX" + blanks(2) + "I ";
  for (int c = 1; c <= 10; ++c) head += fmt_i(c, 6);
  log.record(head);
  log.record(rule);
  for (int first = 0; first < nnode; first += 10) {
    if (first > 0) log.record(blanks(14) + "I");
    std::string row = fmt_i(first, 12) + blanks(2) + "I";
    // The wider first field makes up for the heading's blank after "I", so the columns line up.
    // Row label plus column gives the node index: row 10, column 1 is node 11.
    for (int i = first; i < std::min(nnode, first + 10); ++i) row += fmt_i(mnnn[i], i == first ? 7 : 6);
    log.record(row);
  }
  log.record(rule);
}

// Common start: every element entry must be a node index; each bad entry is reported.
bool check_entries(const RenumberMesh& mesh, const LogTarget& log) {
  bool ok = true;
  for (int e = 0; e < mesh.nel; ++e)
    for (int p = mesh.elem_ptr[e]; p < mesh.elem_ptr[e + 1]; ++p) {
      const int n = mesh.elem_nodes[p - 1];
      if (n < 1 || n > mesh.nnode) {
        // The loop goes on after a bad entry so that one run reports them all.
        RENDIAG(1, e + 1, n, mesh.nnode, log);
        ok = false;
      }
    }
  return ok;
}

// A positive start identifier is looked up (first match); no match means automatic (0).
int start_index(const RenumberMesh& mesh, int start_id) {
  // Node identifiers of 0 or less can therefore not be chosen as a start.
  if (start_id <= 0) return 0;
  for (int i = 0; i < mesh.nnode; ++i)
    if (mesh.node_ids[i] == start_id) return i + 1;
  return 0;
}

}  // namespace renumber_detail
}  // namespace tarvel::solv

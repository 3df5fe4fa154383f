// Messages and profile measures of the node renumbering.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "massive/renumber.h"

namespace tarvel::solv {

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
    default:
      break;
  }
  log.record();
  log.record();
  log.record();
  log.record(" *** ERROR RETURN DURING NODE RENUMBERING");
  for (const auto& line : lines) log.record(line);
}

std::int64_t profile_of(const RenumberMesh& mesh, const int* number, int* work) {
  auto num = [&](int node) { return number ? number[node - 1] : node; };
  for (int i = 1; i <= mesh.nnode; ++i) work[i - 1] = num(i);
  // The smallest number of every element lowers the row start of each of its nodes.
  for (int e = 0; e < mesh.nel; ++e) {
    int smallest = INT_MAX;
    for (int p = mesh.elem_ptr[e]; p < mesh.elem_ptr[e + 1]; ++p)
      smallest = std::min(smallest, num(mesh.elem_nodes[p - 1]));
    for (int p = mesh.elem_ptr[e]; p < mesh.elem_ptr[e + 1]; ++p) {
      int& w = work[mesh.elem_nodes[p - 1] - 1];
      w = std::min(w, smallest);
    }
  }
  std::int64_t profile = 0;
  for (int i = 1; i <= mesh.nnode; ++i) profile += static_cast<std::int64_t>(num(i)) - work[i - 1] + 1;
  return profile;
}

int profile_percent(std::int64_t new_profile, std::int64_t old_profile) {
  if (old_profile <= 0) return 100;
  const std::int64_t pc = new_profile * 100 / old_profile;
  return pc > INT_MAX ? INT_MAX : static_cast<int>(pc);
}

namespace renumber_detail {

// Common start: every element entry must be a node index; each bad entry is reported.
bool check_entries(const RenumberMesh& mesh, const LogTarget& log) {
  bool ok = true;
  for (int e = 0; e < mesh.nel; ++e)
    for (int p = mesh.elem_ptr[e]; p < mesh.elem_ptr[e + 1]; ++p) {
      const int n = mesh.elem_nodes[p - 1];
      if (n < 1 || n > mesh.nnode) {
        RENDIAG(1, e + 1, n, mesh.nnode, log);
        ok = false;
      }
    }
  return ok;
}

// A positive start identifier is looked up (first match); no match means automatic (0).
int start_index(const RenumberMesh& mesh, int start_id) {
  if (start_id <= 0) return 0;
  for (int i = 0; i < mesh.nnode; ++i)
    if (mesh.node_ids[i] == start_id) return i + 1;
  return 0;
}

}  // namespace renumber_detail
}  // namespace tarvel::solv

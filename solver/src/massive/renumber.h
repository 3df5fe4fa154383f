#pragma once
// Node renumbering for a short skyline profile: SWSNUM (Sloan's algorithm on the node graph),
// PFMNUM (profile front minimisation over elements) and ELWNUM (element-wise sweep).
//
// All three work in one caller-supplied integer scratch area and allocate nothing. With a
// positive print switch and a log file they write their local print records; with the
// constraint option, a node without a free and with a constrained degree of freedom (status 2)
// takes no part and gets the last numbers.
#include <cstdint>
#include <initializer_list>

#include "logfile.h"

namespace tarvel::solv {

// Mesh description shared by the three methods (arrays owned by the caller, not changed).
struct RenumberMesh {
  const int* elem_ptr = nullptr;      // nel+1: nodes of element e are list(ptr(e) .. ptr(e+1)-1)
  const int* elem_nodes = nullptr;    // node indices 1..nnode
  const int* node_ids = nullptr;      // nnode identifiers (messages, start node)
  const int* dof_status = nullptr;    // dof status (read only by the constraint option)
  const int* node_dof_ptr = nullptr;  // node dof pointers (read only by the constraint option)
  int nnode = 0;
  int nel = 0;
};

// Arguments 6, 7, 10 to 16 of the shared argument list.
struct RenumberCall {
  int* scratch = nullptr;  // work area of scratch_len integers
  int scratch_len = 0;
  int print = 0;       // local print switch (0: none; 1, 2, 3, above 3: more records)
  int constraint = 0;  // constraint option (1: on, other: off)
  int start_node = 0;  // in: identifier or 0 (automatic); out: the start node used
  int percent = 0;     // out: new profile * 100 / old profile, truncated
  int error = 0;       // out: 0 success, -1 failure
};

// Each writes MNNN (the new number of every node, nnode entries) and fills `call`.
void SWSNUM(const RenumberMesh& mesh, RenumberCall& call, int* mnnn, const LogTarget& log);
void PFMNUM(const RenumberMesh& mesh, RenumberCall& call, int* mnnn, const LogTarget& log);
void ELWNUM(const RenumberMesh& mesh, RenumberCall& call, int* mnnn, const LogTarget& log);

// Message writer of the renumbering (codes 1 to 8, values v1 to v3); writes only to a file.
void RENDIAG(int code, std::int64_t v1, std::int64_t v2, std::int64_t v3, const LogTarget& log);

// Profile and bandwidth (the longest row) of a numbering over its numbered nodes: a node with
// number 0 or less has no row and starts none. `number` null: the index order. `work` holds
// nnode ints.
struct ProfileMeasure {
  std::int64_t profile = 0, bandwidth = 0;
};
ProfileMeasure measure_profile(const RenumberMesh& mesh, const int* number, int* work);
// Profile of a numbering (number[i] of node i, 1-based): sum over nodes of
// number - smallest number among the node and its element neighbours + 1. `work` holds nnode ints.
std::int64_t profile_of(const RenumberMesh& mesh, const int* number, int* work);
// Per cent new * 100 / old in 64 bits, truncated, clamped to the int range.
int profile_percent(std::int64_t new_profile, std::int64_t old_profile);

// Shared by the three methods.
namespace renumber_detail {
// Every element entry must be a node index; each bad entry is reported.
bool check_entries(const RenumberMesh& mesh, const LogTarget& log);
// Index of the node with identifier start_id (first match), or 0 (automatic) when there is none.
int start_index(const RenumberMesh& mesh, int start_id);
// The node (1-based) takes no part under the constraint option: none of its degrees of freedom
// is free and one at least is constrained.
bool excluded(const RenumberMesh& mesh, int node);
// Local print records: three empty records when asked, then one record per label, 5 blanks,
// the label and the value as I8.
struct LabelValue {
  const char* label;
  std::int64_t value;
};
void print_values(const LogTarget& log, bool empty_first, std::initializer_list<LabelValue> records);
// The ruled table of the new node numbers, ten to a row.
void print_number_table(const LogTarget& log, const int* mnnn, int nnode);
}  // namespace renumber_detail

}  // namespace tarvel::solv

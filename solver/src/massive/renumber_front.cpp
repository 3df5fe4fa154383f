// PFMNUM (profile front minimisation) and ELWNUM (element-wise sweep): element-based
// renumbering with node and element weights.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "massive/renumber.h"

namespace tarvel::solv {

namespace {

constexpr int kNdeep = 3;                         // weighting sweeps per pass
constexpr int kMaxStartWeight = 100000000;        // a start node weighs at most this
constexpr std::int64_t kWeightCap = INT_MAX / 2;  // weights saturate here

enum class Method { Front, Sweep };

// Views of the scratch area.
struct FrontWork {
  int e = 0, n = 0;
  int* elem_w = nullptr;   // element weights, 0 = eliminated
  int* node_w = nullptr;   // node weights
  int* list = nullptr;     // front list or node queue
  int* nce_ptr = nullptr;  // n+1 pointers (1-based) into nce
  int* nce = nullptr;      // elements of each node, increasing
};

int saturate(std::int64_t v) { return static_cast<int>(std::min(v, kWeightCap)); }

// Start-node weighting of one pass; returns the start node index or 0 when none.
int weigh(const RenumberMesh& mesh, FrontWork& w) {
  std::fill(w.node_w, w.node_w + w.n, 1);
  for (int sweep = 0; sweep < kNdeep; ++sweep) {
    for (int el = 0; el < w.e; ++el) {
      if (w.elem_w[el] == 0) continue;
      std::int64_t sum = 0;
      for (int p = mesh.elem_ptr[el]; p < mesh.elem_ptr[el + 1]; ++p) sum += w.node_w[mesh.elem_nodes[p - 1] - 1];
      w.elem_w[el] = std::max(1, saturate(sum));
    }
    for (int i = 0; i < w.n; ++i) {
      std::int64_t sum = 0;
      for (int p = w.nce_ptr[i]; p < w.nce_ptr[i + 1]; ++p) sum += w.elem_w[w.nce[p - 1] - 1];
      w.node_w[i] = saturate(sum);
    }
  }
  int start = 0;
  for (int i = 0; i < w.n; ++i) {
    const int wt = w.node_w[i];
    if (wt > 0 && wt <= kMaxStartWeight && (start == 0 || wt <= w.node_w[start - 1])) start = i + 1;
  }
  return start;
}

// The views of the scratch area and the node-to-element table (step 2); false after the
// message when the area is too small or a node is in no element.
bool element_table(const RenumberMesh& mesh, const RenumberCall& call, const LogTarget& log, FrontWork& w) {
  const int n = mesh.nnode, e = mesh.nel;
  const std::int64_t len = call.scratch_len;
  const std::int64_t fixed = static_cast<std::int64_t>(e) + 3 * static_cast<std::int64_t>(n) + 1;
  // The fixed part of the scratch area.
  if (len < fixed) {
    RENDIAG(2, 0, 0, 0, log);
    return false;
  }
  w.e = e;
  w.n = n;
  w.elem_w = call.scratch;
  w.node_w = w.elem_w + e;
  w.list = w.node_w + n;
  w.nce_ptr = w.list + n;
  w.nce = w.nce_ptr + n + 1;
  std::fill(w.node_w, w.node_w + n, 0);
  for (int el = 0; el < e; ++el)
    for (int p = mesh.elem_ptr[el]; p < mesh.elem_ptr[el + 1]; ++p) ++w.node_w[mesh.elem_nodes[p - 1] - 1];
  bool orphan = false;
  for (int i = 0; i < n; ++i)
    if (w.node_w[i] == 0) {
      RENDIAG(7, mesh.node_ids[i], 0, 0, log);
      orphan = true;
    }
  if (orphan) return false;
  const std::int64_t table = static_cast<std::int64_t>(mesh.elem_ptr[e]) - 1;
  if (table > len - fixed) {
    RENDIAG(3, len, table - (len - fixed), 0, log);
    return false;
  }
  if (call.print > 1) renumber_detail::print_values(log, true, {{"Size of table MMNCE  =", table}});
  w.nce_ptr[0] = 1;
  for (int i = 0; i < n; ++i) w.nce_ptr[i + 1] = w.nce_ptr[i] + w.node_w[i];
  std::fill(w.node_w, w.node_w + n, 0);  // fill counters
  for (int el = 0; el < e; ++el)
    for (int p = mesh.elem_ptr[el]; p < mesh.elem_ptr[el + 1]; ++p) {
      const int node = mesh.elem_nodes[p - 1] - 1;
      w.nce[w.nce_ptr[node] - 1 + w.node_w[node]++] = el + 1;
    }
  return true;
}

// What the passes share: the places of completion (front) or the queue (sweep), and the
// elements eliminated so far.
struct Passes {
  int places = 0;            // front: places of completion given
  int queued = 0, next = 0;  // sweep: queue length and next entry to process
  int eliminated = 0;
};

// One pass of the front from `start` (step 6): the element that grows the front least is
// eliminated until the front is empty; false after the message when no element is left to it.
template <typename Eliminated>
bool front_pass(const RenumberMesh& mesh, FrontWork& w, int* mnnn, int start, Passes& ps, const LogTarget& log,
                Eliminated&& eliminated) {
  int flen = 0;
  w.list[flen++] = start;
  mnnn[start - 1] = -1;
  while (flen > 0) {
    int best = 0, best_score = INT_MAX;
    for (int f = 0; f < flen; ++f) {
      const int node = w.list[f];
      for (int p = w.nce_ptr[node - 1]; p < w.nce_ptr[node]; ++p) {
        const int el = w.nce[p - 1];
        const int ew = w.elem_w[el - 1];
        if (ew == 0) continue;
        int score = 0;
        for (int q = mesh.elem_ptr[el - 1]; q < mesh.elem_ptr[el]; ++q) {
          const int m = mesh.elem_nodes[q - 1] - 1;
          if (w.node_w[m] == ew) score -= 3;
          if (mnnn[m] == -1) score -= 1;
          if (mnnn[m] == 0) score += 3;
        }
        if (score < best_score) {
          best_score = score;
          best = el;
        }
      }
    }
    if (best == 0) {
      RENDIAG(5, 0, 0, 0, log);
      return false;
    }
    const int ew = w.elem_w[best - 1];
    for (int q = mesh.elem_ptr[best - 1]; q < mesh.elem_ptr[best]; ++q) {
      const int m = mesh.elem_nodes[q - 1] - 1;
      w.node_w[m] -= ew;
      if (mnnn[m] == 0) {
        mnnn[m] = -1;
        w.list[flen++] = m + 1;
      }
      if (w.node_w[m] <= 0 && mnnn[m] == -1) {
        mnnn[m] = ++ps.places;
        const int at = static_cast<int>(std::find(w.list, w.list + flen, m + 1) - w.list);
        std::copy(w.list + at + 1, w.list + flen, w.list + at);
        --flen;
      }
    }
    w.elem_w[best - 1] = 0;
    ++ps.eliminated;
    eliminated(best);
  }
  return true;
}

// One pass of the sweep from `start` (step 7): the nodes of each element of the queued nodes
// are queued and the element eliminated.
template <typename Eliminated>
void sweep_pass(const RenumberMesh& mesh, FrontWork& w, int* mnnn, int start, Passes& ps, Eliminated&& eliminated) {
  if (mnnn[start - 1] == 0) {
    mnnn[start - 1] = -1;
    w.list[ps.queued++] = start;
  }
  while (ps.next < ps.queued) {
    const int node = w.list[ps.next++];
    for (int p = w.nce_ptr[node - 1]; p < w.nce_ptr[node]; ++p) {
      const int el = w.nce[p - 1];
      if (w.elem_w[el - 1] == 0) continue;
      for (int q = mesh.elem_ptr[el - 1]; q < mesh.elem_ptr[el]; ++q) {
        const int m = mesh.elem_nodes[q - 1] - 1;
        if (mnnn[m] == 0) {
          mnnn[m] = -1;
          w.list[ps.queued++] = m + 1;
        }
      }
      w.elem_w[el - 1] = 0;
      ++ps.eliminated;
      eliminated(el);
    }
  }
}

// The new numbers from the places or the queue (steps 7 and 8): with the constraint option the
// sweep skips the nodes that take no part, and the nodes left unnumbered get the following
// numbers in index order. False after the message when not every node was numbered once.
bool final_numbers(const RenumberMesh& mesh, const FrontWork& w, const Passes& ps, Method method, bool constrained,
                   int* mnnn, const LogTarget& log) {
  const int n = mesh.nnode;
  const int count = method == Method::Front ? ps.places : ps.queued;
  if (count != n && !constrained) {
    RENDIAG(4, count, n, 0, log);
    return false;
  }
  if (method == Method::Front) {
    for (int i = 0; i < n; ++i) mnnn[i] = mnnn[i] > 0 ? count - mnnn[i] + 1 : 0;
  } else {
    std::fill(mnnn, mnnn + n, 0);
    int k = 0;
    for (int q = ps.queued - 1; q >= 0; --q)
      if (!constrained || !renumber_detail::excluded(mesh, w.list[q])) mnnn[w.list[q] - 1] = ++k;
  }
  if (constrained) {
    int next = 0;
    for (int i = 0; i < n; ++i) next = std::max(next, mnnn[i]);
    for (int i = 0; i < n; ++i)
      if (mnnn[i] <= 0) mnnn[i] = ++next;
  }
  return true;
}

void renumber_by_elements(const RenumberMesh& mesh, RenumberCall& call, int* mnnn, const LogTarget& log,
                          Method method) {
  call.error = 0;
  FrontWork w;
  if (!renumber_detail::check_entries(mesh, log) || !element_table(mesh, call, log, w)) {
    call.error = -1;
    return;
  }
  const int n = mesh.nnode, e = mesh.nel;
  // Old profile of the index order (with the constraint option: of the nodes that take part,
  // numbered consecutively); every node unnumbered.
  const bool constrained = call.constraint == 1;
  if (constrained) {
    int k = 0;
    for (int i = 1; i <= n; ++i) mnnn[i - 1] = renumber_detail::excluded(mesh, i) ? 0 : ++k;
  }
  const ProfileMeasure old_measure = measure_profile(mesh, constrained ? mnnn : nullptr, w.node_w);
  if (call.print > 0)
    renumber_detail::print_values(
        log, true,
        {{"\"OLD\" PROFILE-LENGTH =", old_measure.profile}, {"\"OLD\" BANDWIDTH      =", old_measure.bandwidth}});
  std::fill(mnnn, mnnn + n, 0);
  std::fill(w.elem_w, w.elem_w + e, 1);

  Passes ps;
  int first_start = 0;
  const int given = renumber_detail::start_index(mesh, call.start_node);
  auto eliminated_record = [&](int el) {
    if (call.print > 3) log.record(fmt_i(el, 12));
  };
  for (int pass = 0;; ++pass) {
    // Start node of the pass.
    int start = weigh(mesh, w);
    if (pass == 0 && given > 0) start = given;
    if (start == 0) {
      if (method == Method::Sweep && ps.eliminated < e) {
        RENDIAG(6, 0, 0, 0, log);
        call.error = -1;
        return;
      }
      break;
    }
    if (pass == 0) first_start = start;
    if (call.print > 1) renumber_detail::print_values(log, false, {{"Parameter NDEEP      =", kNdeep}});
    if (call.print > 3) {
      log.record("1" + blanks(5) + "Elements \"eliminated\" in the following order");
      log.record(blanks(5) + (method == Method::Front ? "during node renumbering (by PFMNUM) :"
                                                      : "during node renumbering (by ELWNUM) :"));
      log.record();
    }
    if (method == Method::Front) {
      if (!front_pass(mesh, w, mnnn, start, ps, log, eliminated_record)) {
        call.error = -1;
        return;
      }
    } else {
      sweep_pass(mesh, w, mnnn, start, ps, eliminated_record);
      if (ps.eliminated == e) break;
    }
  }
  if (!final_numbers(mesh, w, ps, method, constrained, mnnn, log)) {
    call.error = -1;
    return;
  }
  // New profile and per cent.
  const ProfileMeasure new_measure = measure_profile(mesh, mnnn, w.node_w);
  call.percent = profile_percent(new_measure.profile, old_measure.profile);
  call.start_node = mesh.node_ids[first_start - 1];
  if (call.print > 0)
    renumber_detail::print_values(log, true,
                                  {{"\"NEW\" PROFILE-LENGTH =", new_measure.profile},
                                   {"\"NEW\" BANDWIDTH      =", new_measure.bandwidth},
                                   {"START NODE NUMBER    =", call.start_node}});
  if (call.print >= 3) renumber_detail::print_number_table(log, mnnn, n);
}

}  // namespace

void PFMNUM(const RenumberMesh& mesh, RenumberCall& call, int* mnnn, const LogTarget& log) {
  renumber_by_elements(mesh, call, mnnn, log, Method::Front);
}

void ELWNUM(const RenumberMesh& mesh, RenumberCall& call, int* mnnn, const LogTarget& log) {
  renumber_by_elements(mesh, call, mnnn, log, Method::Sweep);
}

}  // namespace tarvel::solv

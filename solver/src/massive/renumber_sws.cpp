// SWSNUM: profile reduction on the node graph by Sloan's algorithm.
#include <algorithm>
#include <cstdint>

#include "massive/renumber.h"

namespace tarvel::solv {

namespace {

constexpr int kInactive = -2;
constexpr int kPreactive = -1;
constexpr int kActive = 0;
constexpr int kMarked = -3;    // temporary mark inside a level structure
constexpr int kExcluded = -4;  // takes no part (constraint option); numbered after the others
constexpr int kBlock = 32;     // queue positions per block of the selection

// Views of the scratch area (0-based arrays over the 1-based layout).
struct SwsWork {
  int n = 0;
  int* xadj = nullptr;    // n+1 adjacency pointers, 1-based positions into adj
  int* adj = nullptr;     // adjacency table
  int* lptr = nullptr;    // n+1 level pointers (0-based positions into lnodes)
  int* lnodes = nullptr;  // level node list; later the queue
  int* cand = nullptr;    // candidate list; later the priorities
  int* status = nullptr;  // MNNN: node states, then the new numbers
};

inline int deg(const SwsWork& w, int node) { return w.xadj[node] - w.xadj[node - 1]; }

// Level structure of `root` over active nodes; abandoned as soon as a level reaches `limit`.
// Returns true when completed, with depth, width and node count.
bool level_structure(SwsWork& w, int root, int limit, int& depth, int& width, int& count) {
  w.lnodes[0] = root;
  w.status[root - 1] = kMarked;
  int begin = 0, end = 1;
  depth = 0;
  width = 1;
  bool completed = true;
  while (true) {
    w.lptr[depth++] = begin;
    int next = end;
    for (int q = begin; q < end; ++q) {
      const int node = w.lnodes[q];
      for (int p = w.xadj[node - 1]; p < w.xadj[node]; ++p) {
        const int nb = w.adj[p - 1];
        if (w.status[nb - 1] == kActive) {
          w.status[nb - 1] = kMarked;
          w.lnodes[next++] = nb;
        }
      }
    }
    const int size = next - end;
    begin = end;
    end = next;
    if (size == 0) break;
    if (size >= limit) {
      completed = false;
      break;
    }
    width = std::max(width, size);
  }
  w.lptr[depth] = end;
  count = end;
  for (int q = 0; q < end; ++q) w.status[w.lnodes[q] - 1] = kActive;
  return completed;
}

// The queue of the numbering: the preactive and active nodes of the component in the order in
// which the selection looks at them. take() removes the first node of the highest priority,
// and the last node in the queue takes its place; raised(node) follows a priority that went up
// while the node was queued.
//
// ScanQueue looks at every queued node for each selection. BlockQueue gives the same node with
// less work: it keeps each queued node's priority by queue position and the highest priority of
// every block of kBlock positions, so that a selection reads the block maxima and one block.
struct ScanQueue {
  int* nodes;
  const int* prio;
  int len = 0;
  void push(int node) { nodes[len++] = node; }
  void raised(int) {}
  int take() {
    int best = 0;
    for (int q = 1; q < len; ++q)
      if (prio[nodes[q] - 1] > prio[nodes[best] - 1]) best = q;
    const int node = nodes[best];
    nodes[best] = nodes[--len];
    return node;
  }
};

struct BlockQueue {
  int* nodes;
  const int* prio;
  int* value;  // priority of the node at each position
  int* where;  // position of each node (by node index - 1) while it is queued
  int* top;    // highest value of each block
  int len = 0;
  void push(int node) {
    const int q = len++;
    nodes[q] = node;
    value[q] = prio[node - 1];
    where[node - 1] = q;
    top[q / kBlock] = q % kBlock == 0 ? value[q] : std::max(top[q / kBlock], value[q]);
  }
  void raised(int node) {
    const int q = where[node - 1];
    value[q] = prio[node - 1];
    top[q / kBlock] = std::max(top[q / kBlock], value[q]);
  }
  // The highest value of block b from its positions.
  void refresh(int b) {
    const int first = b * kBlock, last = std::min(len, first + kBlock);
    if (first >= last) return;
    int m = value[first];
    for (int q = first + 1; q < last; ++q) m = std::max(m, value[q]);
    top[b] = m;
  }
  int take() {
    // The first block that holds the highest priority holds its first position.
    const int blocks = (len + kBlock - 1) / kBlock;
    int b = 0;
    for (int k = 1; k < blocks; ++k)
      if (top[k] > top[b]) b = k;
    int q = b * kBlock;
    while (value[q] != top[b]) ++q;
    const int node = nodes[q];
    if (q != --len) {
      nodes[q] = nodes[len];
      value[q] = value[len];
      where[nodes[q] - 1] = q;
    }
    refresh(q / kBlock);
    if (len / kBlock != q / kBlock) refresh(len / kBlock);
    return node;
  }
};

// Numbers the component of `start` (its nodes inactive, priorities set) with distance weight 1
// and degree weight 2.
template <typename Queue>
void number_component(const SwsWork& w, int* mnnn, int* prio, Queue& queue, int start, int& numbered) {
  // A node's priority goes up by 2; a queued node (preactive or active) tells the queue.
  auto raise = [&](int node) {
    prio[node - 1] += 2;
    if (mnnn[node - 1] == kPreactive || mnnn[node - 1] == kActive) queue.raised(node);
  };
  mnnn[start - 1] = kPreactive;
  queue.push(start);
  while (queue.len > 0) {
    const int node = queue.take();
    if (mnnn[node - 1] == kPreactive) {
      for (int p = w.xadj[node - 1]; p < w.xadj[node]; ++p) {
        const int nb = w.adj[p - 1];
        raise(nb);
        if (mnnn[nb - 1] == kInactive) {
          mnnn[nb - 1] = kPreactive;
          queue.push(nb);
        }
      }
    }
    mnnn[node - 1] = ++numbered;
    for (int p = w.xadj[node - 1]; p < w.xadj[node]; ++p) {
      const int nb = w.adj[p - 1];
      if (mnnn[nb - 1] != kPreactive) continue;
      raise(nb);
      mnnn[nb - 1] = kActive;
      for (int r = w.xadj[nb - 1]; r < w.xadj[nb]; ++r) {
        const int nb2 = w.adj[r - 1];
        if (mnnn[nb2 - 1] <= 0) raise(nb2);
        if (mnnn[nb2 - 1] == kInactive) {
          mnnn[nb2 - 1] = kPreactive;
          queue.push(nb2);
        }
      }
    }
  }
}

// The adjacency table of the node graph into w.xadj and w.adj, at the start of the scratch
// area s of len places: each node's neighbours once, in the order the elements meet them.
// Returns the table's length, or -1 after the message when it does not fit or a node has no
// neighbour.
std::int64_t build_adjacency(const RenumberMesh& mesh, SwsWork& w, int* s, std::int64_t len, const LogTarget& log,
                             std::int64_t& bound) {
  const int n = w.n;
  // Adjacency table: upper bound k-1 places per element of k nodes containing the node.
  bound = 0;
  for (int e = 0; e < mesh.nel; ++e) {
    const int k = mesh.elem_ptr[e + 1] - mesh.elem_ptr[e];
    bound += static_cast<std::int64_t>(k) * (k - 1);
  }
  const std::int64_t available = len - n - 1;
  if (bound > available) {
    RENDIAG(3, available, bound - available, 0, log);
    return -1;
  }
  w.xadj = s;
  w.adj = s + n + 1;
  // Pointers as running sums of the per-node bounds.
  std::fill(s, s + n + 1, 0);
  for (int e = 0; e < mesh.nel; ++e) {
    const int k = mesh.elem_ptr[e + 1] - mesh.elem_ptr[e];
    for (int p = mesh.elem_ptr[e]; p < mesh.elem_ptr[e + 1]; ++p) s[mesh.elem_nodes[p - 1]] += k - 1;
  }
  s[0] = 1;
  for (int i = 1; i <= n; ++i) s[i] += s[i - 1];
  if (n + 1 + bound + 2 * static_cast<std::int64_t>(n) <= len) {
    // Fill with room for a cursor and a mark per node: every pair goes behind the others of
    // both its nodes, then each list keeps the first meeting of every neighbour, ended by a 0.
    // These are the lists of the fill below, which looks each pair up as it goes.
    int* cursor = w.adj + bound;
    int* mark = cursor + n;
    std::copy(w.xadj, w.xadj + n, cursor);
    std::fill(mark, mark + n, 0);
    for (int e = 0; e < mesh.nel; ++e) {
      for (int p = mesh.elem_ptr[e]; p < mesh.elem_ptr[e + 1]; ++p) {
        for (int q = p + 1; q < mesh.elem_ptr[e + 1]; ++q) {
          const int a = mesh.elem_nodes[p - 1], b = mesh.elem_nodes[q - 1];
          if (a == b) continue;  // a node is not its own neighbour
          w.adj[cursor[a - 1]++ - 1] = b;
          w.adj[cursor[b - 1]++ - 1] = a;
        }
      }
    }
    for (int i = 1; i <= n; ++i) {
      int kept = w.xadj[i - 1];
      for (int p = w.xadj[i - 1]; p < cursor[i - 1]; ++p) {
        const int nb = w.adj[p - 1];
        if (mark[nb - 1] == i) continue;
        mark[nb - 1] = i;
        w.adj[kept++ - 1] = nb;
      }
      if (kept < w.xadj[i]) w.adj[kept - 1] = 0;
    }
  } else {
    std::fill(w.adj, w.adj + bound, 0);
    // Fill: each new pair goes into the first free place of both lists.
    auto insert = [&](int a, int b) -> int {  // 1 added, 0 present, -1 no room
      for (int p = w.xadj[a - 1]; p < w.xadj[a]; ++p) {
        int& slot = w.adj[p - 1];
        if (slot == b) return 0;
        if (slot == 0) {
          slot = b;
          return 1;
        }
      }
      return -1;
    };
    for (int e = 0; e < mesh.nel; ++e) {
      for (int p = mesh.elem_ptr[e]; p < mesh.elem_ptr[e + 1]; ++p) {
        for (int q = p + 1; q < mesh.elem_ptr[e + 1]; ++q) {
          const int a = mesh.elem_nodes[p - 1], b = mesh.elem_nodes[q - 1];
          if (a == b) continue;  // a node is not its own neighbour
          const int r = insert(a, b);
          if (r == 0) continue;
          if (r < 0 || insert(b, a) < 0) {
            RENDIAG(8, 0, 0, 0, log);
            return -1;
          }
        }
      }
    }
  }
  // Compact the lists in place, keeping their order.
  int pos = 1;
  int first_empty = 0;
  for (int i = 1; i <= n; ++i) {
    const int from = w.xadj[i - 1], to = w.xadj[i];
    w.xadj[i - 1] = pos;
    for (int p = from; p < to && w.adj[p - 1] != 0; ++p) w.adj[pos++ - 1] = w.adj[p - 1];
    if (w.xadj[i - 1] == pos && first_empty == 0) first_empty = i;
    if (i == n) w.xadj[n] = pos;
  }
  if (first_empty != 0) {
    RENDIAG(7, mesh.node_ids[first_empty - 1], 0, 0, log);
    return -1;
  }
  return pos - 1;
}

// The pseudo-peripheral pair of the component of start (its level structure built, of depth,
// width and size): start may move to a node of a deeper structure; end_node is the other end,
// whose level structure is left in w.
void pseudo_peripheral_pair(SwsWork& w, int n, int& start, int& depth, int& width, int& size, int& end_node) {
  end_node = 0;
  int last_built = start;
  // Pseudo-peripheral pair.
  bool restart = true;
  while (restart) {
    restart = false;
    // Nodes of the last level, one per degree, by ascending degree.
    int kept = 0;
    for (int q = w.lptr[depth - 1]; q < w.lptr[depth]; ++q) {
      const int node = w.lnodes[q];
      bool seen = false;
      for (int c = 0; c < kept && !seen; ++c) seen = deg(w, w.cand[c]) == deg(w, node);
      if (!seen) w.cand[kept++] = node;
    }
    for (int c = 1; c < kept; ++c) {  // insertion sort by degree (distinct degrees)
      const int node = w.cand[c];
      int d = c;
      while (d > 0 && deg(w, w.cand[d - 1]) > deg(w, node)) {
        w.cand[d] = w.cand[d - 1];
        --d;
      }
      w.cand[d] = node;
    }
    int limit = size + 1;
    const int start_depth = depth;
    for (int c = 0; c < kept; ++c) {
      const int node = w.cand[c];
      int d2 = 0, w2 = 0, n2 = 0;
      const bool done = level_structure(w, node, limit, d2, w2, n2);
      last_built = node;
      if (!done) continue;
      if (d2 > start_depth) {
        start = node;
        depth = d2;
        width = w2;
        restart = true;
        break;
      }
      end_node = node;
      limit = w2;
    }
  }
  if (last_built != end_node) level_structure(w, end_node, n + 1, depth, width, size);
}

// The priorities of the component's size nodes (in w.lnodes, by level from the end node):
// distance weight 1 and degree weight 2; the nodes become inactive.
void set_priorities(const SwsWork& w, int* prio, int* mnnn, int depth, int size) {
  // Distances from the end node into the priority area.
  for (int l = 0; l < depth; ++l)
    for (int q = w.lptr[l]; q < w.lptr[l + 1]; ++q) prio[w.lnodes[q] - 1] = l;
  // Numbering with distance weight 1 and degree weight 2.
  for (int q = 0; q < size; ++q) {
    const int node = w.lnodes[q];
    prio[node - 1] = prio[node - 1] - 2 * (deg(w, node) + 1);
    mnnn[node - 1] = kInactive;
  }
}

}  // namespace

void SWSNUM(const RenumberMesh& mesh, RenumberCall& call, int* mnnn, const LogTarget& log) {
  call.error = 0;
  if (!renumber_detail::check_entries(mesh, log)) {
    call.error = -1;
    return;
  }
  const int n = mesh.nnode;
  int start = renumber_detail::start_index(mesh, call.start_node);
  int* s = call.scratch;
  const std::int64_t len = call.scratch_len;

  SwsWork w;
  w.n = n;
  w.status = mnnn;
  std::int64_t bound = 0;
  const std::int64_t m = build_adjacency(mesh, w, s, len, log, bound);
  if (m < 0) {
    call.error = -1;
    return;
  }
  const bool print = call.print > 0;
  if (print) {
    log.record();
    log.record();
    log.record();
    log.record("LOCAL PRINT FROM RENUMBERING ROUTINE SWSNUM:");
    renumber_detail::print_values(
        log, true, {{"Initial size of adjacency array =", bound}, {"Final size of adjacency array   =", m}});
  }
  // The level and priority areas must fit behind the table.
  const std::int64_t needed = 4 * static_cast<std::int64_t>(n) + m + 2;
  if (needed > len) {
    RENDIAG(3, len, needed - len, 0, log);
    call.error = -1;
    return;
  }
  w.lptr = s + n + 1 + m;
  w.lnodes = w.lptr + n + 1;
  w.cand = w.lnodes + n;
  int* prio = w.cand;
  // The queue's priorities by position and the block maxima, when they fit behind the rest
  // (the positions of the nodes take the level pointers' place while a component is numbered).
  const bool fast = needed + n + n / kBlock + 1 <= len;
  int* value = fast ? prio + n : nullptr;
  int* top = fast ? value + n : nullptr;

  // Every node active; with the constraint option the nodes that take no part are set aside.
  std::fill(mnnn, mnnn + n, kActive);
  int taking_part = n;
  if (call.constraint == 1)
    for (int i = 1; i <= n; ++i)
      if (renumber_detail::excluded(mesh, i)) {
        mnnn[i - 1] = kExcluded;
        --taking_part;
      }
  int numbered = 0;
  int last_start = 0;
  bool first_component = true;
  while (numbered < taking_part) {
    // Start node: the given one for the first component, else the active node of smallest degree.
    if (!(first_component && start > 0 && mnnn[start - 1] == kActive)) {
      start = 0;
      for (int i = 1; i <= n; ++i)
        if (mnnn[i - 1] == kActive && (start == 0 || deg(w, i) < deg(w, start))) start = i;
    }
    first_component = false;
    // Structure of the start node without a limit.
    int depth = 0, width = 0, size = 0;
    level_structure(w, start, n + 1, depth, width, size);
    int end_node = 0;
    pseudo_peripheral_pair(w, n, start, depth, width, size, end_node);
    if (print)
      renumber_detail::print_values(log, true,
                                    {{"Start node for current comp. of graph =", mesh.node_ids[start - 1]},
                                     {"End node for current comp. of graph   =", mesh.node_ids[end_node - 1]}});
    set_priorities(w, prio, mnnn, depth, size);
    if (fast) {
      BlockQueue queue{w.lnodes, prio, value, w.lptr, top};
      number_component(w, mnnn, prio, queue, start, numbered);
    } else {
      ScanQueue queue{w.lnodes, prio};
      number_component(w, mnnn, prio, queue, start, numbered);
    }
    last_start = start;
  }
  // The nodes set aside: the numbers after all others, in index order.
  for (int i = 1; i <= n; ++i)
    if (mnnn[i - 1] == kExcluded) mnnn[i - 1] = ++numbered;
  // Profiles and per cent.
  const ProfileMeasure old_measure = measure_profile(mesh, nullptr, w.lnodes);
  const ProfileMeasure new_measure = measure_profile(mesh, mnnn, w.lnodes);
  call.percent = profile_percent(new_measure.profile, old_measure.profile);
  call.start_node = last_start > 0 ? mesh.node_ids[last_start - 1] : 0;
  if (print)
    renumber_detail::print_values(log, true,
                                  {{"Profile length for \"old\" numbering =", old_measure.profile},
                                   {"Bandwidth for \"old\" numbering      =", old_measure.bandwidth},
                                   {"Profile length for \"new\" numbering =", new_measure.profile},
                                   {"Bandwidth for \"new\" numbering      =", new_measure.bandwidth}});
}

}  // namespace tarvel::solv

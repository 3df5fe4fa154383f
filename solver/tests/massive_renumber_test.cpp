// Node renumbering: SWSNUM, PFMNUM, ELWNUM and their messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "massive/renumber.h"
#include "massive_mesh.h"

using namespace tarvel::solv;
using namespace massive_test;

namespace {

using Method = void (*)(const RenumberMesh&, RenumberCall&, int*, const LogTarget&);
struct Named {
  const char* name;
  Method method;
};
const Named kMethods[] = {{"SWSNUM", SWSNUM}, {"PFMNUM", PFMNUM}, {"ELWNUM", ELWNUM}};

// The mesh of a test as the renumbering sees it: identifiers turned into indices.
struct Topology {
  std::vector<int> ptr, nodes, ids, status, dof_ptr;
  RenumberMesh view() const {
    RenumberMesh m;
    m.elem_ptr = ptr.data();
    m.elem_nodes = nodes.data();
    m.node_ids = ids.data();
    m.dof_status = status.data();
    m.node_dof_ptr = dof_ptr.data();
    m.nnode = static_cast<int>(ids.size());
    m.nel = static_cast<int>(ptr.size()) - 1;
    return m;
  }
};

Topology topology(const Mesh& mesh) {
  Topology t;
  t.ids = mesh.ids;
  for (int e = 0; e <= mesh.nel(); ++e) t.ptr.push_back(6 * e + 1);
  for (int id : mesh.elem)
    t.nodes.push_back(static_cast<int>(std::find(t.ids.begin(), t.ids.end(), id) - t.ids.begin()) + 1);
  t.status.assign(t.ids.size(), 1);
  for (std::size_t i = 0; i <= t.ids.size(); ++i) t.dof_ptr.push_back(static_cast<int>(i) + 1);
  return t;
}

// Profile from the neighbour sets (independent of the routines' own measure).
long long profile(const Topology& t, const std::vector<int>& number) {
  const int n = static_cast<int>(t.ids.size());
  std::vector<int> low(n);
  for (int i = 0; i < n; ++i) low[i] = number[i];
  for (std::size_t e = 0; e + 1 < t.ptr.size(); ++e)
    for (int p = t.ptr[e]; p < t.ptr[e + 1]; ++p)
      for (int q = t.ptr[e]; q < t.ptr[e + 1]; ++q) {
        const int a = t.nodes[p - 1] - 1, b = t.nodes[q - 1] - 1;
        low[a] = std::min(low[a], number[b]);
      }
  long long sum = 0;
  for (int i = 0; i < n; ++i) sum += number[i] - low[i] + 1;
  return sum;
}

struct Result {
  std::vector<int> mnnn;
  RenumberCall call;
  std::string log;
};

Result renumber(Method method, const Topology& t, long long scratch_len = -1, int start = 0) {
  const int n = static_cast<int>(t.ids.size()), e = static_cast<int>(t.ptr.size()) - 1;
  if (scratch_len < 0) scratch_len = std::max(31LL * e + 4LL * n, e + 10LL * n);
  std::vector<int> scratch(static_cast<std::size_t>(scratch_len) + 1, 0);
  Result r;
  r.mnnn.assign(n, 0);
  r.call.scratch = scratch.data();
  r.call.scratch_len = static_cast<int>(scratch_len);
  r.call.start_node = start;
  std::ostringstream out;
  LogTarget log(&out);
  method(t.view(), r.call, r.mnnn.data(), log);
  r.log = out.str();
  return r;
}

bool is_permutation(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i] != static_cast<int>(i) + 1) return false;
  return true;
}

int count(const std::string& text, const std::string& what) {
  int k = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++k;
  return k;
}

// One six-node element, nodes 11 .. 16 stored in the given order: every node a neighbour of
// every other, so that any numbering has the profile 1 + 2 + ... + 6 = 21 and the bandwidth 6.
Topology single_element(std::vector<int> order = {1, 2, 3, 4, 5, 6}) {
  Topology t;
  t.ids = {11, 12, 13, 14, 15, 16};
  t.ptr = {1, 7};
  t.nodes = std::move(order);
  t.status.assign(6, 1);
  t.dof_ptr = {1, 2, 3, 4, 5, 6, 7};
  return t;
}

}  // namespace

TEST(MassiveRenumber, ScrambledStripGetsShorterProfile) {
  const Topology t = topology(rectangle(0, 20, 0, 2, 20, 2, {Material{}}, 12345));
  const long long old_profile = profile(t, [&] {
    std::vector<int> v(t.ids.size());
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<int>(i) + 1;
    return v;
  }());
  for (const auto& m : kMethods) {
    const Result r = renumber(m.method, t);
    ASSERT_EQ(r.call.error, 0) << m.name;
    EXPECT_TRUE(is_permutation(r.mnnn)) << m.name;
    const long long new_profile = profile(t, r.mnnn);
    EXPECT_EQ(r.call.percent, static_cast<int>(new_profile * 100 / old_profile)) << m.name;
    EXPECT_LT(r.call.percent, 30) << m.name;  // a strip 2 cells wide: a short band
    EXPECT_TRUE(r.log.empty()) << m.name;
    // A start identifier that no node has is automatic.
    const Result unknown = renumber(m.method, t, -1, 999999);
    EXPECT_EQ(unknown.mnnn, r.mnnn) << m.name;
    // A given start node is used: it becomes the start identifier returned.
    const Result given = renumber(m.method, t, -1, t.ids[5]);
    ASSERT_EQ(given.call.error, 0) << m.name;
    EXPECT_TRUE(is_permutation(given.mnnn)) << m.name;
    if (m.method != SWSNUM) {
      EXPECT_EQ(given.call.start_node, t.ids[5]) << m.name;
    }
  }
}

TEST(MassiveRenumber, DisconnectedGroupsGetConsecutiveNumbers) {
  // Two rectangles without a shared node, nodes interleaved in storage.
  Mesh a = rectangle(0, 3, 0, 1, 3, 1), b = rectangle(10, 12, 0, 2, 2, 2);
  const int na = a.nnode();
  Topology t;
  const int n = na + b.nnode();
  std::vector<int> place(n);
  for (int k = 0; k < n; ++k) place[k] = k < na ? 2 * k % n : k;  // scatter group a
  std::set<int> used;
  int next_free = 0;
  for (int k = 0; k < n; ++k) {
    if (k < na && !used.count(place[k])) {
      used.insert(place[k]);
      continue;
    }
    while (used.count(next_free)) ++next_free;
    place[k] = next_free;
    used.insert(next_free);
  }
  t.ids.resize(n);
  for (int k = 0; k < n; ++k) t.ids[place[k]] = 1000 + place[k];
  t.ptr.push_back(1);
  auto add = [&](const Mesh& m, int offset) {
    for (int e = 0; e < m.nel(); ++e) {
      for (int s = 0; s < 6; ++s) {
        const int local = static_cast<int>(std::find(m.ids.begin(), m.ids.end(), m.elem[6 * e + s]) - m.ids.begin());
        t.nodes.push_back(place[offset + local] + 1);
      }
      t.ptr.push_back(t.ptr.back() + 6);
    }
  };
  add(a, 0);
  add(b, na);
  t.status.assign(n, 1);
  for (int i = 0; i <= n; ++i) t.dof_ptr.push_back(i + 1);
  for (const auto& m : kMethods) {
    const Result r = renumber(m.method, t);
    ASSERT_EQ(r.call.error, 0) << m.name;
    ASSERT_TRUE(is_permutation(r.mnnn)) << m.name;
    int lo_a = n, hi_a = 0;
    for (int k = 0; k < na; ++k) {
      lo_a = std::min(lo_a, r.mnnn[place[k]]);
      hi_a = std::max(hi_a, r.mnnn[place[k]]);
    }
    EXPECT_EQ(hi_a - lo_a + 1, na) << m.name;  // group a occupies one block of numbers
  }
}

TEST(MassiveRenumber, SingleElementIsNumberedCompletely) {
  // One element with its nodes stored in the order 6 5 4 3 2 1: every node neighbours all.
  const Topology t = single_element({6, 5, 4, 3, 2, 1});
  for (const auto& m : kMethods) {
    const Result r = renumber(m.method, t);
    ASSERT_EQ(r.call.error, 0) << m.name;
    EXPECT_TRUE(is_permutation(r.mnnn)) << m.name;
    EXPECT_EQ(r.call.percent, 100) << m.name;  // a full 6 x 6 block in any order: 21 / 21
  }
}

TEST(MassiveRenumber, FailuresAreReportedByCode) {
  const Topology good = topology(rectangle(0, 2, 0, 1, 2, 1));
  const int n = static_cast<int>(good.ids.size()), e = static_cast<int>(good.ptr.size()) - 1;
  const std::string heading = "\r\n\r\n\r\n *** ERROR RETURN DURING NODE RENUMBERING\r\n";
  for (const auto& m : kMethods) {
    // Code 1 for every entry outside 1..nnode.
    Topology bad = good;
    bad.nodes[3] = n + 5;
    bad.nodes[8] = 0;
    Result r = renumber(m.method, bad);
    EXPECT_EQ(r.call.error, -1) << m.name;
    EXPECT_EQ(count(r.log, "Inconsistent (corrupt?) data"), 2) << m.name;
    EXPECT_NE(r.log.find("     Element       1  connected to node" + std::string(6, ' ') + std::to_string(n + 5)),
              std::string::npos)
        << m.name;
    // Code 7: a node in no element (SWSNUM the first only, the front methods every one).
    Topology orphan = good;
    orphan.ids.push_back(901);
    orphan.ids.push_back(902);
    orphan.status.assign(n + 2, 1);
    orphan.dof_ptr.push_back(n + 2);
    orphan.dof_ptr.push_back(n + 3);
    r = renumber(m.method, orphan);
    EXPECT_EQ(r.call.error, -1) << m.name;
    EXPECT_EQ(count(r.log, "No elements attached to node"), m.method == SWSNUM ? 1 : 2) << m.name;
    EXPECT_NE(r.log.find("     No elements attached to node     901\r\n"), std::string::npos) << m.name;
    // Code 3: the table does not fit.
    r = renumber(m.method, good, m.method == SWSNUM ? n + 1 + 30 * e - 1 : e + 3 * n + 1 + 6 * e - 4);
    EXPECT_EQ(r.call.error, -1) << m.name;
    EXPECT_NE(r.log.find("exceeded by"), std::string::npos) << m.name;
  }
  // Code 2: below e + 3n + 1 for the front methods.
  for (Method method : {PFMNUM, ELWNUM}) {
    const Result r = renumber(method, good, e + 3 * n);
    EXPECT_EQ(r.call.error, -1);
    EXPECT_EQ(r.log, heading + "     Temporary scratch storage far too small\r\n");
  }
}

TEST(MassiveRenumber, MessageTexts) {
  struct Case {
    int code;
    long long v1, v2, v3;
    const char* text;
  };
  const Case cases[] = {
      {1, 3, 99, 10,
       "     Inconsistent (corrupt?) data\r\n     Element       3  connected to node      99\r\n     in problem with "
       "only      10  nodes\r\n"},
      {2, 0, 0, 0, "     Temporary scratch storage far too small\r\n"},
      {3, 500, 20, 0,
       "     Temporary scratch storage of     500  locations\r\n     exceeded by      20  locations\r\n"},
      {4, 7, 9, 0, "     Inconsistent (corrupt?) data\r\n            7  nodes out of       9  are numbered\r\n"},
      {5, 0, 0, 0, "     Inconsistent (corrupt?) data\r\n     No element connected to nodes on front\r\n"},
      {6, 0, 0, 0, "     Inconsistent (corrupt?) data\r\n     Cannot find starting node\r\n"},
      {7, 42, 0, 0, "     No elements attached to node      42\r\n"},
      {8, 0, 0, 0, "     Cannot assemble adjacency list\r\n     Inconsistent (corrupt?) data\r\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    RENDIAG(c.code, c.v1, c.v2, c.v3, LogTarget(&out));
    EXPECT_EQ(out.str(), std::string("\r\n\r\n\r\n *** ERROR RETURN DURING NODE RENUMBERING\r\n") + c.text) << c.code;
    RENDIAG(c.code, c.v1, c.v2, c.v3, LogTarget());  // no file: nothing written, no crash
  }
}

TEST(MassiveRenumber, PercentInSixtyFourBits) {
  EXPECT_EQ(profile_percent(2, 3), 66);
  EXPECT_EQ(profile_percent(3, 3), 100);
  EXPECT_EQ(profile_percent(40'000'000, 60'000'000), 66);  // new * 100 exceeds 32 bits
  EXPECT_EQ(profile_percent(5, 4), 125);
}

TEST(MassiveRenumber, TieBreakingOnTwoElementsWorkedByHand) {
  // A square of two elements, corners 1 2 3 and 1 3 4, mid-side nodes 5 6 7 and 7 8 9.
  // SWSNUM: node 2 is the first of smallest degree (5); its last level is {4, 8, 9}, all of
  // degree 5, so 4 is the only candidate and becomes the end node (same depth 3). Sloan's
  // priorities (distance from 4 minus 2 (degree + 1)), first in queue order on equal priority,
  // number 2 5 6 1 3 7 8 9 4.
  // PFMNUM, ELWNUM: after three weighting sweeps the nodes of one element weigh 486, the shared
  // ones 972; the last of the lightest, node 9, starts. ELWNUM queues 9 | 1 3 4 7 8 | 2 5 6 and
  // numbers in reverse; PFMNUM completes 4 8 9 (element 2), then 1 2 3 5 6 7 (element 1), and
  // numbers in reverse order of completion.
  Topology t;
  t.ids = {11, 12, 13, 14, 15, 16, 17, 18, 19};
  t.ptr = {1, 7, 13};
  t.nodes = {1, 2, 3, 5, 6, 7, 1, 3, 4, 7, 8, 9};
  t.status.assign(9, 1);
  for (int i = 0; i <= 9; ++i) t.dof_ptr.push_back(i + 1);
  struct Case {
    Method method;
    const char* name;
    std::vector<int> mnnn;
    int start;
  };
  const Case cases[] = {
      {SWSNUM, "SWSNUM", {4, 1, 5, 9, 2, 3, 6, 7, 8}, 12},
      {PFMNUM, "PFMNUM", {6, 5, 4, 9, 3, 2, 1, 8, 7}, 19},
      {ELWNUM, "ELWNUM", {8, 3, 7, 6, 2, 1, 5, 4, 9}, 19},
  };
  for (const auto& c : cases) {
    const Result r = renumber(c.method, t);
    ASSERT_EQ(r.call.error, 0) << c.name;
    EXPECT_EQ(r.mnnn, c.mnnn) << c.name;
    EXPECT_EQ(r.call.start_node, c.start) << c.name;
    const std::vector<int> identity = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(r.call.percent, static_cast<int>(profile(t, c.mnnn) * 100 / profile(t, identity))) << c.name;
  }
}

TEST(MassiveRenumber, SwsnumQueueGivesTheNumberingOfTheFullScan) {
  // With room behind its tables (n + n / 32 + 1 integers) SWSNUM selects from block maxima of
  // the queue; in less it scans the whole queue for every selection, as it always did. Both
  // must give the same numbers, start node, per cent and log, also where many priorities tie
  // (symmetric meshes), with a queue far longer than one block, and over several components.
  // The graphs are those of six-node meshes given as one two-node element per neighbour pair,
  // so that the smallest scratch SWSNUM accepts leaves no such room. The same for the two ways
  // of making the neighbour lists.
  const Material m{};
  Mesh two = rectangle(0, 4, 0, 1, 8, 2, {m}, 5);
  const Mesh other = rectangle(10, 12, 0, 3, 3, 5, {m}, 6);
  for (std::size_t k = 0; k < other.ids.size(); ++k) two.ids.push_back(other.ids[k] + 100000);
  for (int id : other.elem) two.elem.push_back(id + 100000);
  two.mat.insert(two.mat.end(), other.mat.begin(), other.mat.end());
  two.y.insert(two.y.end(), other.y.begin(), other.y.end());
  two.z.insert(two.z.end(), other.z.begin(), other.z.end());
  const auto ys = divide(-48, 48, 24), zs = divide(-96, 96, 48);
  const Mesh isection = grid_mesh(
      ys, zs,
      [&](int i, int j) {
        const double yc = ys[i] + 2, zc = zs[j] + 2;
        return std::abs(zc) > 96 - 12 || std::abs(yc) < 6 ? 1 : 0;
      },
      {m}, 11);
  const struct {
    const char* name;
    Mesh mesh;
  } cases[] = {
      {"square grid", rectangle(0, 1, 0, 1, 12, 12, {m})},
      {"wide shuffled grid", rectangle(0, 8, 0, 1, 96, 40, {m}, 3)},
      {"I-section", isection},
      {"polygon disk", polygon_disk(12, 1.0, 9, {m})},
      {"two components", two},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Topology six = topology(c.mesh);
    Topology t = six;
    t.ptr = {1};
    t.nodes.clear();
    std::set<std::pair<int, int>> seen;
    for (std::size_t e = 0; e + 1 < six.ptr.size(); ++e)
      for (int p = six.ptr[e]; p < six.ptr[e + 1]; ++p)
        for (int q = p + 1; q < six.ptr[e + 1]; ++q) {
          const int a = six.nodes[p - 1], b = six.nodes[q - 1];
          if (!seen.insert(std::minmax(a, b)).second) continue;
          t.nodes.insert(t.nodes.end(), {a, b});
          t.ptr.push_back(static_cast<int>(t.nodes.size()) + 1);
        }
    const long long n = static_cast<long long>(t.ids.size()), lists = 2LL * static_cast<long long>(seen.size());
    const long long smallest = 4 * n + lists + 2, room = n + n / 32 + 1;
    const Result scan = renumber(SWSNUM, t, smallest + room - 1);
    ASSERT_EQ(scan.call.error, 0);
    EXPECT_TRUE(is_permutation(scan.mnnn));
    for (long long len : {smallest + room, 2 * (smallest + room)}) {
      const Result blocks = renumber(SWSNUM, t, len);
      ASSERT_EQ(blocks.call.error, 0);
      EXPECT_EQ(blocks.mnnn, scan.mnnn);
      EXPECT_EQ(blocks.call.start_node, scan.call.start_node);
      EXPECT_EQ(blocks.call.percent, scan.call.percent);
      EXPECT_EQ(blocks.log, scan.log);
    }
    EXPECT_EQ(renumber(SWSNUM, t, smallest).mnnn, scan.mnnn);
    EXPECT_EQ(renumber(SWSNUM, t, smallest - 1).call.error, -1);
    // The neighbour lists: with room for a cursor and a mark per node behind the unpacked
    // lists (2 n integers) SWSNUM places every pair at once; in less it looks each pair up in
    // the lists so far. The six-node mesh itself in the least room for the lists, and in plenty.
    const long long bound = 30LL * six.ptr.size() - 30, fill_room = n + 1 + bound + 2 * n;
    const long long least = std::max(n + 1 + bound, smallest);
    ASSERT_LT(least, fill_room);
    const Result looked_up = renumber(SWSNUM, six, least);
    const Result placed = renumber(SWSNUM, six, fill_room);
    ASSERT_EQ(looked_up.call.error, 0);
    ASSERT_EQ(placed.call.error, 0);
    EXPECT_EQ(placed.mnnn, looked_up.mnnn);
    EXPECT_EQ(placed.call.start_node, looked_up.call.start_node);
    EXPECT_EQ(placed.call.percent, looked_up.call.percent);
    EXPECT_EQ(renumber(SWSNUM, six).mnnn, looked_up.mnnn);
  }
}

namespace {

Result renumber_with(Method method, const Topology& t, int print, int constraint) {
  const int n = static_cast<int>(t.ids.size()), e = static_cast<int>(t.ptr.size()) - 1;
  std::vector<int> scratch(static_cast<std::size_t>(std::max(31LL * e + 4LL * n, e + 10LL * n)), 0);
  Result r;
  r.mnnn.assign(n, 0);
  r.call.scratch = scratch.data();
  r.call.scratch_len = static_cast<int>(scratch.size());
  r.call.print = print;
  r.call.constraint = constraint;
  std::ostringstream out;
  method(t.view(), r.call, r.mnnn.data(), LogTarget(&out));
  r.log = out.str();
  return r;
}

const std::string kEmpty3 = "\r\n\r\n\r\n";
std::string label(const std::string& text, long long value) { return "     " + text + fmt_i(value, 8) + "\r\n"; }

}  // namespace

// The local print records of the single six-node element, switch by switch: what each method
// writes after its tables, per component or pass, and at the end (profiles and bandwidths of
// the complete graph: 21 and 6 in both numberings), the elimination order above 3 and the
// table of new numbers from 3 on. Switch 0 writes nothing.
TEST(MassiveRenumber, LocalPrintRecordsOfASingleElement) {
  const Topology t = single_element();
  for (const auto& m : kMethods) EXPECT_EQ(renumber_with(m.method, t, 0, 0).log, "") << m.name;

  // SWSNUM: the adjacency table has 6 x 5 places, all kept; the start is the first node of
  // smallest degree (11), the end the first node of the last level (12).
  const std::string sws =
      kEmpty3 + "LOCAL PRINT FROM RENUMBERING ROUTINE SWSNUM:\r\n" + kEmpty3 +
      label("Initial size of adjacency array =", 30) + label("Final size of adjacency array   =", 30) + kEmpty3 +
      label("Start node for current comp. of graph =", 11) + label("End node for current comp. of graph   =", 12) +
      kEmpty3 + label("Profile length for \"old\" numbering =", 21) +
      label("Bandwidth for \"old\" numbering      =", 6) + label("Profile length for \"new\" numbering =", 21) +
      label("Bandwidth for \"new\" numbering      =", 6);
  const Result s = renumber_with(SWSNUM, t, 1, 0);
  ASSERT_EQ(s.call.error, 0);
  EXPECT_EQ(s.log, sws);

  // The front methods: equal weights, so the last node (16) starts; one pass eliminates the
  // element.
  for (const char* name : {"PFMNUM", "ELWNUM"}) {
    const Method method = std::string(name) == "PFMNUM" ? PFMNUM : ELWNUM;
    const std::string old_part = kEmpty3 + label("\"OLD\" PROFILE-LENGTH =", 21) + label("\"OLD\" BANDWIDTH      =", 6);
    const std::string new_part = kEmpty3 + label("\"NEW\" PROFILE-LENGTH =", 21) +
                                 label("\"NEW\" BANDWIDTH      =", 6) + label("START NODE NUMBER    =", 16);
    const std::string table_size = kEmpty3 + label("Size of table MMNCE  =", 6);
    const std::string ndeep = label("Parameter NDEEP      =", 3);
    const std::string order = std::string("1     Elements \"eliminated\" in the following order\r\n") +
                              "     during node renumbering (by " + name + ") :\r\n\r\n" + fmt_i(1, 12) + "\r\n";
    const Result one = renumber_with(method, t, 1, 0);
    ASSERT_EQ(one.call.error, 0) << name;
    EXPECT_EQ(one.log, old_part + new_part) << name;
    EXPECT_EQ(renumber_with(method, t, 2, 0).log, table_size + old_part + ndeep + new_part) << name;
    // Switch 3 adds the table of new numbers: a heading, the ruled table of one row.
    const Result three = renumber_with(method, t, 3, 0);
    std::string row = fmt_i(0, 12) + "  I";
    for (int i = 0; i < 6; ++i) row += fmt_i(three.mnnn[i], i == 0 ? 7 : 6);
    std::string head = "       INDEX  I ";
    for (int c = 1; c <= 10; ++c) head += fmt_i(c, 6);
    const std::string rule = "      " + std::string(72, '-') + "\r\n";
    const std::string table =
        "1    Table of \"new\" node numbers:\r\n\r\n" + rule + head + "\r\n" + rule + row + "\r\n" + rule;
    EXPECT_EQ(three.log, table_size + old_part + ndeep + new_part + table) << name;
    EXPECT_EQ(renumber_with(method, t, 4, 0).log, table_size + old_part + ndeep + order + new_part + table) << name;
  }
}

// The table of new numbers of 23 nodes: three rows of ten, opened by the index of their first
// node minus 1, parted by the records of the column rule.
TEST(MassiveRenumber, NumberTableRowsOfTen) {
  std::vector<int> mnnn(23);
  for (int i = 0; i < 23; ++i) mnnn[i] = 23 - i;
  std::ostringstream out;
  renumber_detail::print_number_table(LogTarget(&out), mnnn.data(), 23);
  const std::string log = out.str();
  EXPECT_NE(log.find("\r\n          10  I     13    12    11    10     9     8     7     6     5     4\r\n"),
            std::string::npos);
  EXPECT_NE(log.find("\r\n          20  I      3     2     1\r\n"), std::string::npos);
  EXPECT_EQ(count(log, "\r\n              I\r\n"), 2);
  EXPECT_EQ(count(log, std::string(72, '-')), 3);
}

// The constraint option on a strip of 2 x 4 elements whose nodes on the edge z' = 0 have a
// constrained degree of freedom (status 2) and whose node 1 a fixed one (status 0, taking part):
// SWSNUM and ELWNUM give the constrained nodes the last numbers in index order and the others
// a numbering of their own; the old profile of the front methods counts the nodes that take
// part, numbered consecutively; without the option the statuses are not read.
TEST(MassiveRenumber, ConstraintOptionSetsConstrainedNodesAside) {
  const Mesh mesh = rectangle(0, 40, 0, 10, 4, 2);
  Topology t = topology(mesh);
  const int n = static_cast<int>(t.ids.size());
  std::vector<int> aside;
  for (int i = 0; i < n; ++i)
    if (mesh.z[i] < 1e-9) {
      t.status[i] = 2;
      aside.push_back(i);
    }
  t.status[aside.back() + 1] = 0;  // a fixed node beside them takes part
  const int k = static_cast<int>(aside.size());
  ASSERT_GT(k, 2);
  for (Method method : {SWSNUM, ELWNUM}) {
    const Result r = renumber_with(method, t, 0, 1);
    ASSERT_EQ(r.call.error, 0);
    EXPECT_TRUE(is_permutation(r.mnnn));
    for (int j = 0; j < k; ++j) EXPECT_EQ(r.mnnn[aside[j]], n - k + 1 + j) << "node " << aside[j] + 1;
    // Without the option: as without statuses.
    Topology plain = t;
    plain.status.assign(n, 1);
    EXPECT_EQ(renumber_with(method, t, 0, 0).mnnn, renumber_with(method, plain, 0, 0).mnnn);
  }
  // The front's old profile over the nodes that take part (numbered 1 .. n - k in index order).
  std::vector<int> old_numbers(n, 0);
  for (int i = 0, next = 0; i < n; ++i)
    if (t.status[i] != 2) old_numbers[i] = ++next;
  std::vector<int> work(n);
  const long long old_part = measure_profile(t.view(), old_numbers.data(), work.data()).profile;
  for (Method method : {PFMNUM, ELWNUM}) {
    const Result r = renumber_with(method, t, 0, 1);
    ASSERT_EQ(r.call.error, 0);
    EXPECT_TRUE(is_permutation(r.mnnn));
    EXPECT_EQ(r.call.percent, static_cast<int>(profile(t, r.mnnn) * 100 / old_part));
  }
}

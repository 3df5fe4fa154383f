// Random edit sequences: every graph stays consistent after every edit, and nothing is freed
// twice or left behind (the sanitizer build watches that).
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "edit_ops.h"
#include "geom_fixture.h"

namespace {

using NetgeomEditSequence = GeomTest;

}  // namespace

TEST_F(NetgeomEditSequence, GraphsStayConsistentUnderRandomEdits) {
  std::mt19937 random(20261219u);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int sequence = 0; sequence < 400; ++sequence) {
    std::vector<std::uint8_t> bytes(4 * 64);
    for (auto& b : bytes) b = (std::uint8_t)byte(random);
    ASSERT_TRUE(edit_ops::ApplyEditSequence(bytes.data(), bytes.size())) << "sequence " << sequence;
  }
}

namespace {

// One edit step: graph (odd: the first), operation, and the two choices.
using Step = std::array<std::uint8_t, 4>;

std::vector<std::uint8_t> Flatten(const std::vector<Step>& steps) {
  std::vector<std::uint8_t> bytes;
  for (const Step& s : steps) bytes.insert(bytes.end(), s.begin(), s.end());
  return bytes;
}

// The seeds of the edit fuzz target (fuzz/corpus/netgeom_edit/): each builds graphs and walks
// through the operations, so that the fuzzer starts from sequences that reach every edit.
std::vector<std::pair<const char*, std::vector<std::uint8_t>>> EditSeeds() {
  // A box of four nodes in the first graph, a node on its inside, then every operation.
  const std::vector<Step> box = {
      {1, 0, 0, 0},  {1, 0, 4, 0},  {1, 0, 4, 4}, {1, 0, 0, 4},   // nodes
      {1, 1, 0, 1},  {1, 1, 1, 2},  {1, 1, 2, 3}, {1, 1, 3, 0},   // the four walls
      {1, 11, 1, 0}, {1, 11, 0, 0},                               // cells, with and without flag
      {1, 0, 2, 2},  {1, 3, 0, 4},                                // split a wall at a new node
      {1, 7, 1, 1},  {1, 7, 2, 5},                                // sub-division kept and renewed
      {1, 4, 2, 2},                                               // into three parts
      {1, 13, 3, 0},                                              // split with a keep list
      {1, 8, 0, 0},  {1, 8, 1, 0},  {1, 9, 1, 0},                 // shared and linked nodes
      {1, 12, 1, 0}, {1, 12, 0, 0},                               // copies
      {1, 5, 0, 1},  {1, 5, 2, 4},                                // merges, with and without delete
      {1, 6, 0, 0},  {1, 10, 0, 0}, {1, 2, 2, 0}, {1, 11, 1, 0},  // clean-up, delete, cells again
  };
  // Two graphs that share and link nodes and are edited in turn.
  const std::vector<Step> shared = {
      {1, 0, 0, 0}, {1, 0, 6, 0},  {1, 0, 6, 6},  {1, 1, 0, 1}, {1, 1, 1, 2},  {1, 1, 2, 0},
      {1, 8, 0, 0}, {1, 8, 2, 0},  {0, 0, 3, 7},  {0, 1, 0, 1}, {0, 1, 1, 2},  {0, 1, 2, 0},
      {1, 9, 0, 0}, {0, 9, 1, 0},  {0, 11, 1, 0}, {1, 3, 1, 0}, {0, 4, 0, 3},  {1, 2, 0, 0},
      {0, 5, 0, 2}, {0, 12, 1, 0}, {1, 13, 0, 0}, {0, 6, 0, 0}, {0, 10, 0, 0}, {1, 11, 1, 0},
  };
  // Operations on empty graphs and on a graph of one node.
  const std::vector<Step> sparse = {
      {1, 1, 0, 0}, {1, 2, 0, 0}, {1, 3, 0, 0}, {1, 6, 0, 0}, {1, 11, 1, 0}, {1, 12, 1, 0}, {0, 0, 1, 1},
      {0, 1, 0, 0}, {0, 5, 0, 0}, {0, 9, 0, 0}, {0, 8, 0, 0}, {1, 2, 0, 0},  {0, 10, 0, 0}, {0, 2, 0, 0},
  };
  return {{"box.bin", Flatten(box)}, {"shared.bin", Flatten(shared)}, {"sparse.bin", Flatten(sparse)}};
}

}  // namespace

TEST_F(NetgeomEditSequence, FuzzSeedsRunClean) {
  // Each seed of the edit fuzz target keeps both graphs consistent after every edit; with
  // TARVEL_NETGEOM_EDIT_SEED_DIR set the seeds are also written there.
  const char* dir = std::getenv("TARVEL_NETGEOM_EDIT_SEED_DIR");
  for (const auto& [name, bytes] : EditSeeds()) {
    EXPECT_TRUE(edit_ops::ApplyEditSequence(bytes.data(), bytes.size())) << name;
    if (!dir) continue;
    std::FILE* f = std::fopen((std::string(dir) + "/" + name).c_str(), "wb");
    ASSERT_NE(f, nullptr) << name;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

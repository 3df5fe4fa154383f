// Random edit sequences: every graph stays consistent after every edit, and nothing is freed
// twice or left behind (the sanitizer build watches that).
#include <random>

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

// CNodeSet against a hash set: the same answers for every insertion (new or met before), the
// same size and membership, through growth, reservation, null and clearing.
#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "netgeom/nodeset.h"

namespace {

const CSNode* Fake(std::uintptr_t address) { return reinterpret_cast<const CSNode*>(address); }

struct SetCase {
  const char* name;
  std::size_t count;      // distinct addresses
  std::uintptr_t stride;  // between addresses (large strides collide in the low bits)
  std::size_t reserve;    // reserved before the first insertion (0: none)
  bool withNull;
};

TEST(NodeSet, AnswersAsAHashSetDoes) {
  const std::vector<SetCase> table = {
      {"empty", 0, 16, 0, false},         {"a few", 5, 16, 0, true},
      {"growing", 5000, 208, 0, true},    {"page strides", 3000, 4096, 0, false},
      {"reserved", 4000, 48, 4000, true}, {"reserved too little", 4000, 64, 10, false},
  };
  for (const SetCase& c : table) {
    SCOPED_TRACE(c.name);
    CNodeSet set;
    std::unordered_set<const CSNode*> model;
    if (c.reserve) set.Reserve(c.reserve);
    // Each address twice, the second time after others: the second insertion is refused.
    std::vector<const CSNode*> order;
    for (std::size_t i = 0; i < c.count; ++i) order.push_back(Fake(0x10000 + c.stride * i));
    for (std::size_t i = 0; i < c.count; ++i) order.push_back(order[(i * 7) % c.count]);
    if (c.withNull) {
      order.insert(order.begin() + (std::ptrdiff_t)(order.size() / 2), nullptr);
      order.push_back(nullptr);
    }
    for (const CSNode* n : order) {
      ASSERT_EQ(set.Insert(n), model.insert(n).second);
      ASSERT_EQ(set.Size(), model.size());
    }
    for (const CSNode* n : order) EXPECT_TRUE(set.Contains(n));
    EXPECT_FALSE(set.Contains(Fake(0x8)));
    EXPECT_EQ(set.Contains(nullptr), c.withNull);
    EXPECT_EQ(set.IsEmpty(), model.empty());
    // Cleared, the set starts afresh with its room.
    set.Clear();
    EXPECT_TRUE(set.IsEmpty());
    for (const CSNode* n : order) EXPECT_FALSE(set.Contains(n));
    if (!order.empty()) {
      EXPECT_TRUE(set.Insert(order.front()));
      EXPECT_FALSE(set.Insert(order.front()));
      EXPECT_EQ(set.Size(), 1u);
    }
  }
}

}  // namespace

// Node blocks of the lists: every sequence of edits keeps the order a plain linked list would
// have, removed nodes are used again, elements are destroyed exactly once, copies are
// independent, a failed element copy leaves the list as it was, and a removed position is
// reported by AddressSanitizer.
#include <gtest/gtest.h>

#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "mfc/mfc.h"

namespace {

// An element that counts its live copies and can be made to fail on copy.
struct Counted {
  static int live;
  static int failAt;  // the copy that throws (counting down; 0: none)
  int value = 0;
  explicit Counted(int v) : value(v) { ++live; }
  Counted(const Counted& o) : value(o.value) {
    if (failAt > 0 && --failAt == 0) throw std::runtime_error("copy failed");
    ++live;
  }
  Counted& operator=(const Counted& o) = default;
  ~Counted() { --live; }
  bool operator==(const Counted& o) const { return value == o.value; }
};
int Counted::live = 0;
int Counted::failAt = 0;

template <class L>
std::vector<int> Forward(const L& list) {
  std::vector<int> v;
  for (POSITION pos = list.GetHeadPosition(); pos;) v.push_back(list.GetNext(pos));
  return v;
}
template <class L>
std::vector<int> Backward(const L& list) {
  std::vector<int> v;
  for (POSITION pos = list.GetTailPosition(); pos;) v.push_back(list.GetPrev(pos));
  return v;
}

// Edits by a small code: 't' AddTail, 'h' AddHead, 'b' InsertBefore the k-th, 'a' InsertAfter
// the k-th, 'r' RemoveAt the k-th, 'H' RemoveHead, 'T' RemoveTail, 'X' RemoveAll.
struct Edit {
  char op;
  int k;
};

struct Sequence {
  const char* name;
  INT_PTR blockSize;
  std::vector<Edit> edits;
};

TEST(MfcListBlocks, EveryEditSequenceKeepsThePlainListOrder) {
  const std::vector<Sequence> table = {
      {"tails across several blocks", 3, {{'t', 0}, {'t', 0}, {'t', 0}, {'t', 0}, {'t', 0}, {'t', 0}, {'t', 0}}},
      {"heads and tails mixed", 2, {{'h', 0}, {'t', 0}, {'h', 0}, {'t', 0}, {'h', 0}}},
      {"inserts in the middle", 4, {{'t', 0}, {'t', 0}, {'b', 1}, {'a', 0}, {'a', 3}, {'b', 0}}},
      {"removals then reuse",
       3,
       {{'t', 0}, {'t', 0}, {'t', 0}, {'t', 0}, {'r', 1}, {'r', 0}, {'t', 0}, {'h', 0}, {'b', 2}}},
      {"emptied one by one, then refilled",
       2,
       {{'t', 0}, {'t', 0}, {'t', 0}, {'H', 0}, {'T', 0}, {'H', 0}, {'t', 0}, {'h', 0}}},
      {"remove all in between", 1, {{'t', 0}, {'t', 0}, {'X', 0}, {'h', 0}, {'t', 0}, {'r', 0}}},
      {"block size below one", 0, {{'t', 0}, {'t', 0}, {'h', 0}, {'r', 1}}},
  };
  for (const Sequence& s : table) {
    SCOPED_TRACE(s.name);
    CList<int, int> list(s.blockSize);
    std::list<int> model;
    int next = 1;
    auto at = [&](int k) { return list.FindIndex(k); };
    auto modelAt = [&](int k) {
      auto it = model.begin();
      std::advance(it, k);
      return it;
    };
    for (const Edit& e : s.edits) {
      switch (e.op) {
        case 't':
          list.AddTail(next);
          model.push_back(next++);
          break;
        case 'h':
          list.AddHead(next);
          model.push_front(next++);
          break;
        case 'b':
          list.InsertBefore(at(e.k), next);
          model.insert(modelAt(e.k), next++);
          break;
        case 'a':
          list.InsertAfter(at(e.k), next);
          model.insert(std::next(modelAt(e.k)), next++);
          break;
        case 'r':
          list.RemoveAt(at(e.k));
          model.erase(modelAt(e.k));
          break;
        case 'H':
          EXPECT_EQ(list.RemoveHead(), model.front());
          model.pop_front();
          break;
        case 'T':
          EXPECT_EQ(list.RemoveTail(), model.back());
          model.pop_back();
          break;
        case 'X':
          list.RemoveAll();
          model.clear();
          break;
      }
      const std::vector<int> expected(model.begin(), model.end());
      ASSERT_EQ(Forward(list), expected);
      ASSERT_EQ(Backward(list), std::vector<int>(expected.rbegin(), expected.rend()));
      ASSERT_EQ(list.GetCount(), (INT_PTR)model.size());
    }
    EXPECT_GE(list.GetBlockSize(), 1);
  }
}

TEST(MfcListBlocks, RemovedNodesAreUsedAgainAndAFreshListLiesInWalkingOrder) {
  CList<int, int> list(4);
  POSITION p[4];
  for (int i = 0; i < 4; ++i) p[i] = list.AddTail(i);
  // One block: the nodes follow each other in memory in walking order.
  for (int i = 1; i < 4; ++i)
    EXPECT_EQ(reinterpret_cast<char*>(p[i]) - reinterpret_cast<char*>(p[i - 1]),
              reinterpret_cast<char*>(p[1]) - reinterpret_cast<char*>(p[0]));
  // A removed node is the next one handed out, wherever the new element goes.
  list.RemoveAt(p[2]);
  EXPECT_EQ(list.AddHead(9), p[2]);
  list.RemoveAt(p[0]);
  list.RemoveAt(p[3]);
  EXPECT_EQ(list.InsertAfter(list.GetHeadPosition(), 7), p[3]);
  EXPECT_EQ(list.AddTail(8), p[0]);
  EXPECT_EQ(Forward(list), (std::vector<int>{9, 7, 1, 8}));
}

TEST(MfcListBlocks, ElementsAreDestroyedOnceOnEveryWayOut) {
  Counted::live = 0;
  Counted::failAt = 0;
  {
    CList<Counted, const Counted&> list(3);
    for (int i = 0; i < 10; ++i) list.AddTail(Counted(i));
    EXPECT_EQ(Counted::live, 10);
    list.RemoveAt(list.FindIndex(4));
    list.RemoveHead();
    list.RemoveTail();
    EXPECT_EQ(Counted::live, 7);
    CList<Counted, const Counted&> copy(list);  // copy construction
    EXPECT_EQ(Counted::live, 14);
    copy.RemoveAll();
    EXPECT_EQ(Counted::live, 7);
    copy.AddTail(Counted(42));
    copy = list;  // assignment replaces the element there
    EXPECT_EQ(Counted::live, 14);
    list.RemoveAll();
    EXPECT_EQ(Counted::live, 7);
    list.AddTail(Counted(1));
    EXPECT_EQ(Counted::live, 8);
  }  // both destructors
  EXPECT_EQ(Counted::live, 0);
}

TEST(MfcListBlocks, CopiesAndSelfAppendsAreIndependentLists) {
  CList<int, int> list(2);
  for (int i = 1; i <= 5; ++i) list.AddTail(i);
  CList<int, int> copy(list);
  EXPECT_EQ(copy.GetBlockSize(), 2);
  list.RemoveAt(list.FindIndex(2));
  copy.AddHead(0);
  EXPECT_EQ(Forward(list), (std::vector<int>{1, 2, 4, 5}));
  EXPECT_EQ(Forward(copy), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // A list appended to itself adds its elements once, at either end.
  list.AddTailList(&list);
  EXPECT_EQ(Forward(list), (std::vector<int>{1, 2, 4, 5, 1, 2, 4, 5}));
  CList<int, int> small(1);
  small.AddTail(1);
  small.AddTail(2);
  small.AddHeadList(&small);
  EXPECT_EQ(Forward(small), (std::vector<int>{1, 2, 1, 2}));
  // Strings (elements with their own storage) across block boundaries.
  CStringList names(2);
  for (const char* s : {"a", "bb", "ccc", "dddd", "eeeee"}) names.AddTail(s);
  names.RemoveAt(names.FindIndex(1));
  names.AddTail("f");
  std::vector<std::string> got;
  for (POSITION pos = names.GetHeadPosition(); pos;) got.emplace_back((LPCSTR)names.GetNext(pos));
  EXPECT_EQ(got, (std::vector<std::string>{"a", "ccc", "dddd", "eeeee", "f"}));
}

TEST(MfcListBlocks, AFailedElementCopyLeavesTheListAsItWas) {
  Counted::live = 0;
  {
    CList<Counted, const Counted&> list(2);
    list.AddTail(Counted(1));
    list.AddTail(Counted(2));
    const Counted three(3);
    Counted::failAt = 1;
    EXPECT_THROW(list.InsertAfter(list.GetHeadPosition(), three), std::runtime_error);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetHead().value, 1);
    EXPECT_EQ(list.GetTail().value, 2);
    list.AddTail(three);  // the node is still free for the next insertion
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetTail().value, 3);
  }
  EXPECT_EQ(Counted::live, 0);
}

#ifdef MFC_LIST_ASAN
TEST(MfcListBlocksDeathTest, ARemovedPositionIsReportedBySanitizer) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CList<int, int> list(8);
  list.AddTail(1);
  POSITION gone = list.AddTail(2);
  list.AddTail(3);
  list.RemoveAt(gone);  // the block stays: two elements are left in it
  EXPECT_DEATH(
      {
        volatile int v = list.GetAt(gone);
        (void)v;
      },
      "use-after-poison");
}
#endif

}  // namespace

// CFixedAlloc: blocks in address order from a fresh chunk, the last block given back handed
// out first, chunks emptied and kept as spares up to their limit (and handed out in address
// order again), the counts, the alignment, the process-wide pools by size, lists with pooled
// blocks behaving as the others, and (under AddressSanitizer) blocks given back poisoned.
#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <set>
#include <vector>

#include "mfc/fixedalloc.h"
#include "mfc/mfc.h"

namespace {

std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(FixedAlloc, AFreshChunkHandsOutItsBlocksInAddressOrder) {
  for (std::size_t size : {16u, 40u, 48u, 64u, 104u, 192u, 256u}) {
    SCOPED_TRACE(size);
    CFixedAlloc pool(size);
    EXPECT_EQ(pool.GetAllocSize(), (size + 15) / 16 * 16);
    std::vector<void*> blocks;
    for (int i = 0; i < 20; ++i) blocks.push_back(pool.Alloc());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(Address(blocks[i]) % CFixedAlloc::kAlign, 0u);
      // Multiples of 64 bytes take whole cache lines.
      if (pool.GetAllocSize() % 64 == 0) {
        EXPECT_EQ(Address(blocks[i]) % 64, 0u);
      }
      if (i > 0) {
        EXPECT_EQ(Address(blocks[i]) - Address(blocks[i - 1]), pool.GetAllocSize());
      }
    }
    EXPECT_EQ(pool.GetLiveCount(), 20u);
    EXPECT_EQ(pool.GetChunkCount(), 1u);
    for (void* p : blocks) pool.Free(p);
    EXPECT_EQ(pool.GetLiveCount(), 0u);
  }
}

TEST(FixedAlloc, TheLastBlockGivenBackIsTheNextHandedOut) {
  CFixedAlloc pool(32);
  void* a = pool.Alloc();
  void* b = pool.Alloc();
  void* c = pool.Alloc();
  pool.Free(b);
  pool.Free(a);
  EXPECT_EQ(pool.Alloc(), a);
  EXPECT_EQ(pool.Alloc(), b);
  void* d = pool.Alloc();  // the never-used part again
  EXPECT_EQ(Address(d) - Address(c), 32u);
  pool.Free(nullptr);  // nothing
  for (void* p : {a, b, c, d}) pool.Free(p);
  EXPECT_EQ(pool.GetLiveCount(), 0u);
}

TEST(FixedAlloc, EmptiedChunksAreKeptUpToTheLimitAndUsedAgainInAddressOrder) {
  CFixedAlloc pool(256);
  const std::size_t perChunk = pool.GetBlocksPerChunk();
  ASSERT_GT(perChunk, 100u);
  const std::size_t chunks = CFixedAlloc::kSpareChunks + 5;
  std::vector<void*> blocks;
  for (std::size_t i = 0; i < chunks * perChunk; ++i) blocks.push_back(pool.Alloc());
  EXPECT_EQ(pool.GetChunkCount(), chunks);
  EXPECT_EQ(pool.GetSpareCount(), 0u);
  // Every block lies in one chunk's room, no two blocks overlap.
  std::set<std::uintptr_t> seen;
  for (void* p : blocks) EXPECT_TRUE(seen.insert(Address(p)).second);
  // Out of order: one chunk is emptied while the others keep blocks.
  for (std::size_t i = 0; i < perChunk; ++i) pool.Free(blocks[i]);
  EXPECT_EQ(pool.GetSpareCount(), 1u);
  // A spare chunk hands out its blocks in address order again.
  std::vector<void*> again;
  for (std::size_t i = 0; i < 5; ++i) again.push_back(pool.Alloc());
  for (std::size_t i = 1; i < again.size(); ++i) EXPECT_EQ(Address(again[i]) - Address(again[i - 1]), 256u);
  EXPECT_EQ(pool.GetSpareCount(), 0u);
  for (void* p : again) pool.Free(p);
  for (std::size_t i = perChunk; i < blocks.size(); ++i) pool.Free(blocks[i]);
  // All empty: the spares stay, the other chunks went back to the heap.
  EXPECT_EQ(pool.GetLiveCount(), 0u);
  EXPECT_EQ(pool.GetSpareCount(), (std::size_t)CFixedAlloc::kSpareChunks);
  EXPECT_EQ(pool.GetChunkCount(), (std::size_t)CFixedAlloc::kSpareChunks);
  // The spares serve the next blocks without new chunks.
  blocks.clear();
  for (std::size_t i = 0; i < 3 * perChunk; ++i) blocks.push_back(pool.Alloc());
  EXPECT_EQ(pool.GetChunkCount(), (std::size_t)CFixedAlloc::kSpareChunks);
  for (void* p : blocks) pool.Free(p);
}

TEST(FixedAlloc, TheProcessWidePoolsGoBySize) {
#ifdef MFC_FIXED_ASAN
  // Under the sanitizer the objects come from the heap, so that it checks each of them.
  EXPECT_EQ(CFixedAlloc::ForSize(16), nullptr);
#else
  EXPECT_EQ(CFixedAlloc::ForSize(0), nullptr);
  EXPECT_EQ(CFixedAlloc::ForSize(CFixedAlloc::kMaxPooledSize + 1), nullptr);
  for (std::size_t n = 1; n <= CFixedAlloc::kMaxPooledSize; ++n) {
    CFixedAlloc* pool = CFixedAlloc::ForSize(n);
    ASSERT_NE(pool, nullptr) << n;
    EXPECT_EQ(pool->GetAllocSize(), (n + 15) / 16 * 16) << n;
  }
  EXPECT_EQ(CFixedAlloc::ForSize(1), CFixedAlloc::ForSize(16));
  EXPECT_NE(CFixedAlloc::ForSize(16), CFixedAlloc::ForSize(17));
  CFixedAlloc* pool = CFixedAlloc::ForSize(200);
  const std::size_t live = pool->GetLiveCount();
  void* p = CFixedAlloc::AllocBytes(200);
  EXPECT_EQ(pool->GetLiveCount(), live + 1);
  CFixedAlloc::FreeBytes(p, 200);
  EXPECT_EQ(pool->GetLiveCount(), live);
#endif
  // Larger blocks come from the heap the same way.
  void* big = CFixedAlloc::AllocBytes(4096);
  ASSERT_NE(big, nullptr);
  static_cast<char*>(big)[4095] = 1;
  CFixedAlloc::FreeBytes(big, 4096);
  CFixedAlloc::FreeBytes(nullptr, 16);
}

// Lists with pooled blocks: the same walks as a plain linked list through edits, copies and
// removals, and the same block size.
TEST(FixedAlloc, ListsWithPooledBlocksBehaveAsTheOthers) {
  for (INT_PTR blockSize : {1, 2, 4, 6, 10}) {
    SCOPED_TRACE(blockSize);
    CObList pooled(blockSize, kListPooledBlocks);
    CObList plain(blockSize);
    EXPECT_TRUE(pooled.HasPooledBlocks());
    EXPECT_FALSE(plain.HasPooledBlocks());
    EXPECT_EQ(pooled.GetBlockSize(), blockSize);
    // The lists never read their elements: addresses stand for objects.
    auto object = [](int i) { return reinterpret_cast<CObject*>((std::uintptr_t)(0x10000 + 16 * i)); };
    std::list<CObject*> model;
    for (int i = 0; i < 40; ++i) {
      CObject* o = object(i);
      if (i % 3 == 0) {
        pooled.AddHead(o);
        model.push_front(o);
      } else {
        pooled.AddTail(o);
        model.push_back(o);
      }
      if (i % 7 == 6) {
        pooled.RemoveAt(pooled.FindIndex(2));
        model.erase(std::next(model.begin(), 2));
      }
    }
    std::vector<CObject*> got;
    for (POSITION pos = pooled.GetHeadPosition(); pos;) got.push_back(pooled.GetNext(pos));
    EXPECT_EQ(got, std::vector<CObject*>(model.begin(), model.end()));
    CObList copy;
    copy.AddTail(&pooled);
    EXPECT_EQ(copy.GetCount(), pooled.GetCount());
    while (!pooled.IsEmpty()) pooled.RemoveHead();
    EXPECT_EQ(pooled.GetBlockSize(), blockSize);
    pooled.AddTail(object(0));
    EXPECT_EQ(pooled.GetHead(), object(0));
  }
}

#ifdef MFC_FIXED_ASAN
TEST(FixedAllocDeathTest, BlocksGivenBackAreReportedBySanitizer) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CFixedAlloc pool(48);
  auto* a = static_cast<int*>(pool.Alloc());
  void* b = pool.Alloc();
  *a = 1;
  pool.Free(a);
  EXPECT_DEATH(
      {
        volatile int v = *a;
        (void)v;
      },
      "use-after-poison");
  EXPECT_DEATH(pool.Free(a), "given back twice");
  pool.Free(b);
}
#endif

}  // namespace

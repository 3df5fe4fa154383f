#pragma once
// CFixedAlloc: blocks of one size taken from chunks of 64 KiB (the framework has a class of
// this name for the same purpose), and the process-wide pools by size that the object layer
// uses for its many small objects (nodes, edges, elements) and list blocks.
//
// - A chunk hands out its blocks in address order the first time, then the blocks given back
//   to it, the last one first. Alloc takes from the chunk that was given a block back last, so
//   a model built after a deletion reuses the freed places in a few chunks.
// - A chunk whose blocks have all come back is emptied; up to kSpareChunks empty chunks stay
//   with the pool for the next blocks (handed out in address order again), the others go back
//   to the heap at once.
// - Blocks are aligned to 16 bytes; in a chunk they lie one after the other from a 64-byte
//   boundary on, so a block of a multiple of 64 bytes takes whole cache lines. The chunk's
//   head (in the first 2 KiB, at a place that differs from chunk to chunk) is read on every
//   Free.
// - Not thread-safe: a pool serves one thread at a time (the model's objects live in one
//   thread, as their identifier counters do).
// - Under AddressSanitizer the blocks of a pool that are not handed out are poisoned, and
//   giving back a block twice ends the process. The process-wide pools are not used then
//   (ForSize gives null, and AllocBytes/FreeBytes use the heap directly), so that the
//   sanitizer keeps checking every object and reporting every leak on its own.
#include <cstddef>

#include "mfc/types.h"

#if defined(__SANITIZE_ADDRESS__)
#define MFC_FIXED_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MFC_FIXED_ASAN 1
#endif
#endif

class MFC_API CFixedAlloc {
 public:
  static constexpr std::size_t kChunkBytes = 64 * 1024;
  static constexpr std::size_t kAlign = 16;
  // Largest block of the process-wide pools.
  static constexpr std::size_t kMaxPooledSize = 256;
  // Empty chunks that stay with a pool.
  static constexpr int kSpareChunks = 16;

  // Blocks of nAllocSize bytes (rounded up to 16; at least 16, at most a chunk's room).
  explicit constexpr CFixedAlloc(std::size_t nAllocSize)
      : m_nSize(Rounded(nAllocSize)), m_nPerChunk((kChunkBytes - kBlocksOffset) / Rounded(nAllocSize)) {}
  // Gives the chunks back to the heap; every block must have come back before.
  ~CFixedAlloc();
  CFixedAlloc(const CFixedAlloc&) = delete;
  CFixedAlloc& operator=(const CFixedAlloc&) = delete;

  // A block of GetAllocSize() bytes (throws std::bad_alloc when no chunk can be had).
  void* Alloc();
  // Gives back a block of this pool (null does nothing).
  void Free(void* p);

  std::size_t GetAllocSize() const { return m_nSize; }
  // Blocks in one chunk.
  std::size_t GetBlocksPerChunk() const { return m_nPerChunk; }
  // Blocks handed out and not given back.
  std::size_t GetLiveCount() const { return m_nLive; }
  // Chunks held: in use and spare.
  std::size_t GetChunkCount() const { return m_nChunks; }
  std::size_t GetSpareCount() const { return (std::size_t)m_nSpare; }

  // The process-wide pool for blocks of n bytes (n rounded up to 16): null for 0, above
  // kMaxPooledSize, and under AddressSanitizer.
  static CFixedAlloc* ForSize(std::size_t n);
  // The places of a chunk's head (cache lines), and where the blocks of a chunk begin.
  static constexpr std::size_t kColors = 32;
  static constexpr std::size_t kBlocksOffset = kColors * 64;
  // n bytes from the pool for n, else from the heap; FreeBytes gives them back the same way
  // (n must be the size they were asked for).
  static void* AllocBytes(std::size_t n);
  static void FreeBytes(void* p, std::size_t n);

 private:
  struct Chunk;
  static constexpr std::size_t Rounded(std::size_t n) {
    n = (n + kAlign - 1) / kAlign * kAlign;
    return n < kAlign ? kAlign : n > kChunkBytes - kBlocksOffset ? kChunkBytes - kBlocksOffset : n;
  }
  Chunk* NewChunk();
  void Link(Chunk* c);
  void Unlink(Chunk* c);
  void Retire(Chunk* c);

  std::size_t m_nSize;
  std::size_t m_nPerChunk;
  Chunk* m_pPartial = nullptr;  // chunks with a free block, the one given a block last first
  Chunk* m_pSpare = nullptr;    // empty chunks kept
  int m_nSpare = 0;
  std::size_t m_nChunks = 0;
  std::size_t m_nLive = 0;
};

// The process-wide pools: blocks of 16, 32, ... kMaxPooledSize bytes. Made before any other
// static (constant initialisation) and never destroyed, since objects may be freed by the
// destructors of other statics at exit.
union MFC_API CFixedAllocPools {
  static constexpr int kCount = (int)(CFixedAlloc::kMaxPooledSize / CFixedAlloc::kAlign);
  CFixedAlloc pools[kCount];
  constexpr CFixedAllocPools()
      : pools{CFixedAlloc(16),  CFixedAlloc(32),  CFixedAlloc(48),  CFixedAlloc(64),
              CFixedAlloc(80),  CFixedAlloc(96),  CFixedAlloc(112), CFixedAlloc(128),
              CFixedAlloc(144), CFixedAlloc(160), CFixedAlloc(176), CFixedAlloc(192),
              CFixedAlloc(208), CFixedAlloc(224), CFixedAlloc(240), CFixedAlloc(256)} {}
  ~CFixedAllocPools() {}
};
static_assert(CFixedAllocPools::kCount == 16, "one pool per 16 bytes");
MFC_API extern CFixedAllocPools g_afxFixedAllocPools;

inline CFixedAlloc* CFixedAlloc::ForSize(std::size_t n) {
#ifdef MFC_FIXED_ASAN
  (void)n;
  return nullptr;
#else
  // n - 1 wraps for 0.
  return n - 1 < kMaxPooledSize ? &g_afxFixedAllocPools.pools[(n - 1) / kAlign] : nullptr;
#endif
}

// Class-specific operator new and delete through the process-wide pools (the sized delete
// receives the size of the object's own class, so derived classes of other sizes use their
// own pools or the heap).
#define DECLARE_FIXED_ALLOC()                                                           \
 public:                                                                                \
  static void* operator new(std::size_t size) { return CFixedAlloc::AllocBytes(size); } \
  static void operator delete(void* p, std::size_t size) { CFixedAlloc::FreeBytes(p, size); }

// CFixedAlloc (mfc/fixedalloc.h).
#include "mfc/fixedalloc.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#ifdef MFC_FIXED_ASAN
#include <sanitizer/asan_interface.h>
#define MFC_FIXED_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define MFC_FIXED_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define MFC_FIXED_POISON(p, n) ((void)(p), (void)(n))
#define MFC_FIXED_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

// The head of a chunk. Chunks are aligned to their size, so the heads of all chunks would
// fall on the same few cache sets; each head lies one of kColors cache lines into its chunk
// instead (chosen by the chunk's address), and the blocks follow all of them.
struct CFixedAlloc::Chunk {
  Chunk* pPrev;  // in the pool's partial list (or the spare list: pNext only)
  Chunk* pNext;
  void* pFree;        // blocks given back, the last one first (each holds the next)
  std::size_t nUsed;  // blocks handed out from the never-used part, in address order
  std::size_t nLive;  // blocks handed out and not given back
  bool bListed;       // in the partial list
};

namespace {

constexpr std::size_t kBlocksOffset = CFixedAlloc::kBlocksOffset;
constexpr std::uintptr_t kChunkMask = ~(std::uintptr_t)(CFixedAlloc::kChunkBytes - 1);

char* Base(const void* p) { return reinterpret_cast<char*>(reinterpret_cast<std::uintptr_t>(p) & kChunkMask); }
std::size_t HeadOffset(const void* base) {
  return (reinterpret_cast<std::uintptr_t>(base) / CFixedAlloc::kChunkBytes) % CFixedAlloc::kColors * 64;
}
char* Blocks(const void* chunk) { return Base(chunk) + kBlocksOffset; }

#ifdef MFC_FIXED_ASAN
[[noreturn]] void Fault(const char* what) {
  std::fprintf(stderr, "CFixedAlloc: %s\n", what);
  std::abort();
}
#endif

}  // namespace

constinit CFixedAllocPools g_afxFixedAllocPools;

CFixedAlloc::~CFixedAlloc() {
  // The partial chunks still hold blocks when the caller did not give them all back: they
  // stay (a leak, never freed memory that may still be read).
  while (m_pSpare) {
    Chunk* next = m_pSpare->pNext;
    MFC_FIXED_UNPOISON(Blocks(m_pSpare), kChunkBytes - kBlocksOffset);
    ::operator delete(static_cast<void*>(Base(m_pSpare)), std::align_val_t(kChunkBytes));
    m_pSpare = next;
  }
}

CFixedAlloc::Chunk* CFixedAlloc::NewChunk() {
  static_assert(sizeof(Chunk) <= 64, "the chunk head takes one cache line");
  static_assert(kBlocksOffset == kColors * 64, "the blocks follow every place of the head");
  Chunk* c;
  if (m_pSpare) {
    c = m_pSpare;
    m_pSpare = c->pNext;
    --m_nSpare;
  } else {
    char* raw = static_cast<char*>(::operator new(kChunkBytes, std::align_val_t(kChunkBytes)));
    c = reinterpret_cast<Chunk*>(raw + HeadOffset(raw));
    MFC_FIXED_POISON(Blocks(c), kChunkBytes - kBlocksOffset);
    ++m_nChunks;
  }
  c->pPrev = c->pNext = nullptr;
  c->pFree = nullptr;
  c->nUsed = 0;
  c->nLive = 0;
  c->bListed = false;
  return c;
}

void CFixedAlloc::Link(Chunk* c) {
  c->pPrev = nullptr;
  c->pNext = m_pPartial;
  if (m_pPartial) m_pPartial->pPrev = c;
  m_pPartial = c;
  c->bListed = true;
}

void CFixedAlloc::Unlink(Chunk* c) {
  if (c->pPrev)
    c->pPrev->pNext = c->pNext;
  else
    m_pPartial = c->pNext;
  if (c->pNext) c->pNext->pPrev = c->pPrev;
  c->pPrev = c->pNext = nullptr;
  c->bListed = false;
}

void CFixedAlloc::Retire(Chunk* c) {
  if (m_nSpare < kSpareChunks) {
    c->pNext = m_pSpare;
    m_pSpare = c;
    ++m_nSpare;
    return;
  }
  --m_nChunks;
  MFC_FIXED_UNPOISON(Blocks(c), kChunkBytes - kBlocksOffset);
  ::operator delete(static_cast<void*>(Base(c)), std::align_val_t(kChunkBytes));
}

void* CFixedAlloc::Alloc() {
  Chunk* c = m_pPartial;
  if (!c) {
    c = NewChunk();
    Link(c);
  }
  void* p;
  if (c->pFree) {
    p = c->pFree;
    MFC_FIXED_UNPOISON(p, m_nSize);
    c->pFree = *static_cast<void**>(p);
  } else {
    p = Blocks(c) + c->nUsed++ * m_nSize;
    MFC_FIXED_UNPOISON(p, m_nSize);
  }
  ++c->nLive;
  ++m_nLive;
  if (!c->pFree && c->nUsed == m_nPerChunk) Unlink(c);
  return p;
}

void CFixedAlloc::Free(void* p) {
  if (!p) return;
  char* base = Base(p);
  auto* c = reinterpret_cast<Chunk*>(base + HeadOffset(base));
#ifdef MFC_FIXED_ASAN
  if (__asan_address_is_poisoned(p)) Fault("a block was given back twice (or was never handed out)");
#endif
  *static_cast<void**>(p) = c->pFree;
  c->pFree = p;
  MFC_FIXED_POISON(p, m_nSize);
  --m_nLive;
  if (--c->nLive == 0) {
    if (c->bListed) Unlink(c);
    MFC_FIXED_POISON(Blocks(c), kChunkBytes - kBlocksOffset);
    Retire(c);
    return;
  }
  if (!c->bListed) Link(c);
}

void* CFixedAlloc::AllocBytes(std::size_t n) {
  if (CFixedAlloc* pool = ForSize(n)) return pool->Alloc();
  return ::operator new(n);
}

void CFixedAlloc::FreeBytes(void* p, std::size_t n) {
  if (!p) return;
  if (CFixedAlloc* pool = ForSize(n))
    pool->Free(p);
  else
    ::operator delete(p);
}

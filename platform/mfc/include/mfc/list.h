#pragma once
// Doubly linked lists with POSITION walks: CList<T>, CObList (serializable, does not own its
// objects), CPtrList, CStringList, and the typed wrapper CTypedPtrList.
//
// A list takes its nodes from blocks of nBlockSize nodes (the constructors' argument) that it
// allocates itself; a removed node goes to the list's free list and is used again by the next
// insertion. The blocks are released once the list is empty (RemoveAll, the last RemoveAt,
// RemoveHead or RemoveTail, and the destructor). A position stays valid until its element is
// removed, as before; free nodes are poisoned for AddressSanitizer, so that a position used
// after its removal is still reported. A list made with kListPooledBlocks takes its blocks
// from the process-wide pools of mfc/fixedalloc.h instead of the heap (the lists of the
// object layer, which are many and small); it behaves the same otherwise.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define MFC_LIST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MFC_LIST_ASAN 1
#endif
#endif
#ifdef MFC_LIST_ASAN
#include <sanitizer/asan_interface.h>
#define MFC_LIST_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define MFC_LIST_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define MFC_LIST_POISON(p, n) ((void)(p), (void)(n))
#define MFC_LIST_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

#include "mfc/archive.h"
#include "mfc/cstring.h"
#include "mfc/fixedalloc.h"
#include "mfc/object.h"

// The tag of the list constructors whose blocks come from the process-wide pools.
struct CListPooledBlocks {};
inline constexpr CListPooledBlocks kListPooledBlocks{};

[[noreturn]] MFC_API void AfxCollectionFault(const char* what);

namespace mfc_detail {
// True for the list classes themselves (each names itself as ListClass), false for classes
// derived from them that do not.
template <class L, class = void>
struct IsListClass : std::false_type {};
template <class L>
struct IsListClass<L, std::void_t<typename L::ListClass>>
    : std::is_same<typename L::ListClass, std::remove_const_t<L>> {};
}  // namespace mfc_detail

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
 public:
  using ListClass = CList;

 protected:
  struct CNode {
    CNode* pNext;
    CNode* pPrev;
    TYPE data;
  };

 public:
  // nBlockSize: nodes per allocated block (values below 1 count as 1).
  explicit CList(INT_PTR nBlockSize = 10) : m_nBlockSize(Clamp(nBlockSize)) {}
  // The same with the blocks from the process-wide pools.
  CList(INT_PTR nBlockSize, CListPooledBlocks) : m_nBlockSize(Clamp(nBlockSize) | (kPoolable ? kPooledBit : 0)) {}
  CList(const CList& other) : CObject(), m_nBlockSize(other.m_nBlockSize) { AddTailList(&other); }
  CList& operator=(const CList& other) {
    if (this != &other) {
      RemoveAll();
      AddTailList(&other);
    }
    return *this;
  }
  ~CList() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  // Counts every change of the list's content (insertion, removal, SetAt), wrapping: a cache of
  // the content is up to date while the count is the one it was made at.
  std::uint32_t GetChangeCount() const { return m_nChanges; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  // Head and tail (the list must not be empty).
  TYPE& GetHead() { return Node(Pos(m_pHead))->data; }
  const TYPE& GetHead() const { return Node(Pos(m_pHead))->data; }
  TYPE& GetTail() { return Node(Pos(m_pTail))->data; }
  const TYPE& GetTail() const { return Node(Pos(m_pTail))->data; }
  TYPE RemoveHead() {
    TYPE v = GetHead();
    Unlink(m_pHead);
    return v;
  }
  TYPE RemoveTail() {
    TYPE v = GetTail();
    Unlink(m_pTail);
    return v;
  }

  // Adds one element. A pointer to an object of a class derived from a list class (a
  // graph that is a CObList, say) is one element too.
  POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(Pos(m_pHead), newElement); }
  POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(Pos(m_pTail), newElement); }
  // Adds a copy of every element of pNewList (which may be this list), keeping their order.
  void AddHeadList(const CList* pNewList) {
    CList copy;
    copy.AddTailList(pNewList);
    for (CNode* p = copy.m_pTail; p; p = p->pPrev) AddHead(p->data);
  }
  void AddTailList(const CList* pNewList) {
    INT_PTR n = pNewList->m_nCount;  // a list appended to itself adds its elements once
    CNode* p = pNewList->m_pHead;
    for (INT_PTR i = 0; i < n; ++i, p = p->pNext) AddTail(p->data);
  }
  // AddHead/AddTail of a pointer to a list class itself (CObList*, CStringList*, a
  // CTypedPtrList*) add all of that list's elements, as the framework does.
  template <class L, std::enable_if_t<mfc_detail::IsListClass<L>::value && std::is_base_of_v<CList, L>, int> = 0>
  void AddHead(const L* pNewList) {
    AddHeadList(pNewList);
  }
  template <class L, std::enable_if_t<mfc_detail::IsListClass<L>::value && std::is_base_of_v<CList, L>, int> = 0>
  void AddTail(const L* pNewList) {
    AddTailList(pNewList);
  }
  void RemoveAll() {
    ++m_nChanges;
    for (CNode* p = m_pHead; p; p = p->pNext) p->data.~TYPE();
    m_pHead = m_pTail = nullptr;
    m_nCount = 0;
    m_pFree = nullptr;
    while (m_pBlocks) {
      Block* next = m_pBlocks->pNext;
      MFC_LIST_UNPOISON(m_pBlocks, BlockBytes());
      if (m_nBlockSize & kPooledBit)
        CFixedAlloc::FreeBytes(static_cast<void*>(m_pBlocks), BlockBytes());
      else if (kBlockAlign > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
        ::operator delete(static_cast<void*>(m_pBlocks), std::align_val_t(kBlockAlign));
      else
        ::operator delete(static_cast<void*>(m_pBlocks));
      m_pBlocks = next;
    }
  }
  // Nodes per allocated block.
  INT_PTR GetBlockSize() const { return m_nBlockSize & ~kPooledBit; }
  // True when the blocks come from the process-wide pools.
  bool HasPooledBlocks() const { return (m_nBlockSize & kPooledBit) != 0; }

  POSITION GetHeadPosition() const { return Pos(m_pHead); }
  POSITION GetTailPosition() const { return Pos(m_pTail); }
  // Element at rPosition; rPosition moves to the next (null after the tail).
  TYPE& GetNext(POSITION& rPosition) {
    CNode* p = Node(rPosition);
    rPosition = Pos(p->pNext);
    return p->data;
  }
  const TYPE& GetNext(POSITION& rPosition) const {
    CNode* p = Node(rPosition);
    rPosition = Pos(p->pNext);
    return p->data;
  }
  TYPE& GetPrev(POSITION& rPosition) {
    CNode* p = Node(rPosition);
    rPosition = Pos(p->pPrev);
    return p->data;
  }
  const TYPE& GetPrev(POSITION& rPosition) const {
    CNode* p = Node(rPosition);
    rPosition = Pos(p->pPrev);
    return p->data;
  }
  TYPE& GetAt(POSITION position) { return Node(position)->data; }
  const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
  void SetAt(POSITION pos, ARG_TYPE newElement) {
    Node(pos)->data = newElement;
    ++m_nChanges;
  }
  // Unlinks the node at position (the position becomes invalid).
  void RemoveAt(POSITION position) { Unlink(Node(position)); }

  // Inserting before a null position adds at the head, after a null position at the tail.
  POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
    CNode* at = reinterpret_cast<CNode*>(position);
    CNode* n = NewNode(newElement);
    n->pNext = at ? at : m_pHead;
    n->pPrev = at ? at->pPrev : nullptr;
    Link(n);
    return Pos(n);
  }
  POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
    CNode* at = reinterpret_cast<CNode*>(position);
    CNode* n = NewNode(newElement);
    n->pPrev = at ? at : m_pTail;
    n->pNext = at ? at->pNext : nullptr;
    Link(n);
    return Pos(n);
  }

  // Position of the nIndex-th element, or null.
  POSITION FindIndex(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
    CNode* p = m_pHead;
    while (nIndex--) p = p->pNext;
    return Pos(p);
  }
  // Position of the first element equal to searchValue after startAfter (null: from the head).
  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
    CNode* p = startAfter ? Node(startAfter)->pNext : m_pHead;
    for (; p; p = p->pNext)
      if (p->data == searchValue) return Pos(p);
    return nullptr;
  }

 protected:
  static POSITION Pos(CNode* p) { return reinterpret_cast<POSITION>(p); }
  static CNode* Node(POSITION pos) {
    if (!pos) AfxCollectionFault("list position is null");
    return reinterpret_cast<CNode*>(pos);
  }
  // Links n between n->pPrev and n->pNext.
  void Link(CNode* n) {
    if (n->pPrev)
      n->pPrev->pNext = n;
    else
      m_pHead = n;
    if (n->pNext)
      n->pNext->pPrev = n;
    else
      m_pTail = n;
    ++m_nCount;
    ++m_nChanges;
  }
  void Unlink(CNode* p) {
    if (!p) AfxCollectionFault("list is empty");
    if (p->pPrev)
      p->pPrev->pNext = p->pNext;
    else
      m_pHead = p->pNext;
    if (p->pNext)
      p->pNext->pPrev = p->pPrev;
    else
      m_pTail = p->pPrev;
    FreeNode(p);
  }

  // A block: this header, then m_nBlockSize nodes.
  struct Block {
    Block* pNext;
  };
  static constexpr std::size_t kBlockAlign = alignof(CNode) > alignof(Block) ? alignof(CNode) : alignof(Block);
  static constexpr std::size_t kHeaderBytes = (sizeof(Block) + alignof(CNode) - 1) / alignof(CNode) * alignof(CNode);
  std::size_t BlockBytes() const { return kHeaderBytes + (std::size_t)GetBlockSize() * sizeof(CNode); }
  // The pooled mark in m_nBlockSize (block sizes stay far below it); pools align to 16 bytes.
  static constexpr INT_PTR kPooledBit = (INT_PTR)1 << (sizeof(INT_PTR) * 8 - 2);
  static constexpr bool kPoolable = kBlockAlign <= CFixedAlloc::kAlign;
  static constexpr INT_PTR kMaxBlockSize = (INT_PTR)1 << 30;
  static INT_PTR Clamp(INT_PTR n) { return n < 1 ? 1 : n > kMaxBlockSize ? kMaxBlockSize : n; }

  // A node holding a copy of value, taken from the free list (a new block when it is empty);
  // its links are the caller's to set. The count is not changed.
  CNode* NewNode(ARG_TYPE value) {
    if (!m_pFree) {
      void* raw = (m_nBlockSize & kPooledBit) ? CFixedAlloc::AllocBytes(BlockBytes())
                  : kBlockAlign > __STDCPP_DEFAULT_NEW_ALIGNMENT__
                      ? ::operator new(BlockBytes(), std::align_val_t(kBlockAlign))
                      : ::operator new(BlockBytes());
      auto* block = static_cast<Block*>(raw);
      block->pNext = m_pBlocks;
      m_pBlocks = block;
      // The block's nodes enter the free list in address order, so that a list filled from
      // empty lies in memory in its walking order.
      auto* nodes = reinterpret_cast<CNode*>(static_cast<char*>(raw) + kHeaderBytes);
      for (INT_PTR i = GetBlockSize() - 1; i >= 0; --i) {
        nodes[i].pNext = m_pFree;
        m_pFree = &nodes[i];
      }
      MFC_LIST_POISON(nodes, (std::size_t)GetBlockSize() * sizeof(CNode));
    }
    CNode* n = m_pFree;
    MFC_LIST_UNPOISON(n, sizeof(CNode));
    CNode* next = n->pNext;
    ::new (static_cast<void*>(&n->data)) TYPE(value);  // on a throw the node stays free
    m_pFree = next;
    return n;
  }
  // Destroys p's element and returns p to the free list; the last node of the list takes the
  // blocks with it.
  void FreeNode(CNode* p) {
    ++m_nChanges;
    p->data.~TYPE();
    p->pNext = m_pFree;
    m_pFree = p;
    MFC_LIST_POISON(p, sizeof(CNode));
    if (--m_nCount == 0) RemoveAll();
  }

  CNode* m_pHead = nullptr;
  CNode* m_pTail = nullptr;
  INT_PTR m_nCount = 0;
  CNode* m_pFree = nullptr;
  Block* m_pBlocks = nullptr;
  INT_PTR m_nBlockSize = 10;
  std::uint32_t m_nChanges = 0;
};

// List of object pointers; stores as a count and object references. Does not own its objects.
class MFC_API CObList : public CList<CObject*, CObject*> {
  DECLARE_SERIAL(CObList)
 public:
  using ListClass = CObList;
  explicit CObList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
  CObList(INT_PTR nBlockSize, CListPooledBlocks pooled) : CList(nBlockSize, pooled) {}
  // Count, then each object reference (loading appends to the list; any class accepted).
  void Serialize(CArchive& ar) override;
  // As Serialize, but loading accepts only null or new objects of pElemClass, which the
  // caller then owns (a back-reference throws badIndex).
  void SerializeOwned(CArchive& ar, const CRuntimeClass* pElemClass);
  // As Serialize, but loading accepts only objects of pElemClass, new or back-references.
  void SerializeRefs(CArchive& ar, const CRuntimeClass* pElemClass);
};

// List of plain pointers (not serializable, owns nothing).
class MFC_API CPtrList : public CList<void*, void*> {
  DECLARE_DYNAMIC(CPtrList)
 public:
  using ListClass = CPtrList;
  explicit CPtrList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

class MFC_API CStringList : public CList<CString, const CString&> {
  DECLARE_SERIAL(CStringList)
 public:
  using ListClass = CStringList;
  explicit CStringList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
  POSITION AddHead(LPCSTR psz) { return CList::AddHead(CString(psz)); }
  POSITION AddTail(LPCSTR psz) { return CList::AddTail(CString(psz)); }
  using CList::AddHead;
  using CList::AddTail;
  // Count, then each string.
  void Serialize(CArchive& ar) override;
};

// Typed view of CObList or CPtrList: elements are TYPE (a pointer type); elements are
// returned by value (change them with SetAt).
template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
 public:
  using ListClass = CTypedPtrList;
  explicit CTypedPtrList(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

  TYPE GetHead() { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
  TYPE GetHead() const { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
  TYPE GetTail() { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
  TYPE GetTail() const { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
  TYPE RemoveHead() { return static_cast<TYPE>(BASE_CLASS::RemoveHead()); }
  TYPE RemoveTail() { return static_cast<TYPE>(BASE_CLASS::RemoveTail()); }
  TYPE GetNext(POSITION& rPosition) { return static_cast<TYPE>(BASE_CLASS::GetNext(rPosition)); }
  TYPE GetNext(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetNext(rPosition)); }
  TYPE GetPrev(POSITION& rPosition) { return static_cast<TYPE>(BASE_CLASS::GetPrev(rPosition)); }
  TYPE GetPrev(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetPrev(rPosition)); }
  TYPE GetAt(POSITION position) { return static_cast<TYPE>(BASE_CLASS::GetAt(position)); }
  TYPE GetAt(POSITION position) const { return static_cast<TYPE>(BASE_CLASS::GetAt(position)); }
  void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
  POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
  POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
  void AddHead(const CTypedPtrList* pNewList) { BASE_CLASS::AddHeadList(pNewList); }
  void AddTail(const CTypedPtrList* pNewList) { BASE_CLASS::AddTailList(pNewList); }
  void AddHeadList(const CTypedPtrList* pNewList) { BASE_CLASS::AddHeadList(pNewList); }
  void AddTailList(const CTypedPtrList* pNewList) { BASE_CLASS::AddTailList(pNewList); }
  POSITION InsertBefore(POSITION position, TYPE newElement) { return BASE_CLASS::InsertBefore(position, newElement); }
  POSITION InsertAfter(POSITION position, TYPE newElement) { return BASE_CLASS::InsertAfter(position, newElement); }
  POSITION Find(TYPE searchValue, POSITION startAfter = nullptr) const {
    return BASE_CLASS::Find(searchValue, startAfter);
  }
};

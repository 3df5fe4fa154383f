// Serialization of the lists and arrays, and the collection fault.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "mfc/archive.h"
#include "mfc/array.h"
#include "mfc/list.h"

IMPLEMENT_SERIAL(CObList, CObject, 1)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 1)
IMPLEMENT_SERIAL(CObArray, CObject, 1)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CByteArray, CObject, 1)
IMPLEMENT_SERIAL(CWordArray, CObject, 1)
IMPLEMENT_SERIAL(CDWordArray, CObject, 1)
IMPLEMENT_SERIAL(CUIntArray, CObject, 1)
IMPLEMENT_SERIAL(CStringArray, CObject, 1)

void AfxCollectionFault(const char* what) {
  std::fprintf(stderr, "collection fault: %s\n", what);
  std::abort();
}

namespace {

// Every object reference takes at least its two-byte tag.
const UINT kMinObjectBytes = 2;

bool IsPlainCollection(const CObject* ob) {
  return ob && (ob->GetRuntimeClass() == RUNTIME_CLASS(CObList) || ob->GetRuntimeClass() == RUNTIME_CLASS(CObArray));
}

// Deletes an object a failed load read that nothing else holds (CObject::IsStray), once.
// A collection met before is in freed (deleted, or still loading): it is not touched again.
void FreeStray(CObject* ob, std::unordered_set<const CObject*>& freed) {
  if (ob && !freed.count(ob) && !IsPlainCollection(ob) && ob->IsStray()) {
    freed.insert(ob);
    delete ob;
  }
}

// Deletes a plain collection and the plain collections it holds (each once), except those
// still being loaded, with the stray objects they held (nothing else can reach those); what
// else they hold is left alone (they own nothing).
void FreePlainCollection(CObject* ob, const std::vector<const CObject*>& loading,
                         std::unordered_set<const CObject*>& freed) {
  if (!IsPlainCollection(ob) || !freed.insert(ob).second) return;
  if (std::find(loading.begin(), loading.end(), ob) != loading.end()) return;
  std::vector<CObject*> held;
  if (auto* list = dynamic_cast<CObList*>(ob))
    for (POSITION pos = list->GetHeadPosition(); pos;) held.push_back(list->GetNext(pos));
  else if (auto* arr = dynamic_cast<CObArray*>(ob))
    for (INT_PTR i = 0; i < arr->GetSize(); ++i) held.push_back(arr->GetAt(i));
  delete ob;
  for (CObject* h : held) FreePlainCollection(h, loading, freed);
  for (CObject* h : held) FreeStray(h, freed);
}

// Loads the elements of a plain collection of any class: its nesting is bounded, and when
// loading fails the plain collections it made so far go with it (nothing else holds them).
template <class ADD>
void LoadPlainCollection(const CObject* self, CArchive& ar, ADD add) {
  std::vector<const CObject*>& loading = ar.PlainCollectionsLoading();
  if ((int)loading.size() >= CArchive::kMaxPlainCollectionDepth)
    AfxThrowArchiveException(CArchiveException::genericException);
  loading.push_back(self);
  std::vector<CObject*> made, strays;
  try {
    DWORD_PTR n = ar.ReadCount(kMinObjectBytes);
    for (DWORD_PTR i = 0; i < n; ++i) {
      CObject* ob = ar.ReadObject(nullptr);
      add(ob);
      if (ob && ar.IsLastObjectNew()) (IsPlainCollection(ob) ? made : strays).push_back(ob);
    }
  } catch (...) {
    loading.pop_back();
    // One record of what went, for all the levels the failure passes.
    std::unordered_set<const CObject*>& freed = ar.PlainCollectionsFreed();
    for (CObject* ob : made) FreePlainCollection(ob, loading, freed);
    // The new objects read here that nothing took (a node first met in the list) go too.
    for (CObject* ob : strays) FreeStray(ob, freed);
    if (loading.empty()) freed.clear();
    throw;
  }
  loading.pop_back();
}

template <class LIST>
void SerializeObList(LIST& list, CArchive& ar, const CRuntimeClass* pElemClass, bool bOwned) {
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD_PTR)list.GetCount());
    for (POSITION pos = list.GetHeadPosition(); pos;) ar.WriteObject(list.GetNext(pos));
    return;
  }
  if (!pElemClass && !bOwned) {
    LoadPlainCollection(&list, ar, [&](CObject* ob) { list.AddTail(ob); });
    return;
  }
  DWORD_PTR n = ar.ReadCount(kMinObjectBytes);
  for (DWORD_PTR i = 0; i < n; ++i) list.AddTail(bOwned ? ar.ReadOwnedObject(pElemClass) : ar.ReadObject(pElemClass));
}

template <class ARRAY>
void SerializeObArray(ARRAY& arr, CArchive& ar, const CRuntimeClass* pElemClass, bool bOwned) {
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD_PTR)arr.GetSize());
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) ar.WriteObject(arr[i]);
    return;
  }
  arr.RemoveAll();
  if (!pElemClass && !bOwned) {
    LoadPlainCollection(&arr, ar, [&](CObject* ob) { arr.Add(ob); });
    return;
  }
  DWORD_PTR n = ar.ReadCount(kMinObjectBytes);
  for (DWORD_PTR i = 0; i < n; ++i) arr.Add(bOwned ? ar.ReadOwnedObject(pElemClass) : ar.ReadObject(pElemClass));
}

// Number arrays: count, then each element in its archive width; grown element by element.
template <class ARRAY, class ELEM>
void SerializeNumbers(ARRAY& arr, CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD_PTR)arr.GetSize());
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) ar << (ELEM)arr[i];
    return;
  }
  DWORD_PTR n = ar.ReadCount(sizeof(ELEM));
  arr.SetSize((INT_PTR)n);
  for (DWORD_PTR i = 0; i < n; ++i) {
    ELEM v;
    ar >> v;
    arr[(INT_PTR)i] = v;
  }
}

template <class COLL>
void LoadStrings(COLL& coll, CArchive& ar) {
  DWORD_PTR n = ar.ReadCount(1);  // each string takes at least its length byte
  for (DWORD_PTR i = 0; i < n; ++i) {
    CString s;
    ar >> s;
    coll.AddTail(s);
  }
}

}  // namespace

void CObList::Serialize(CArchive& ar) { SerializeObList(*this, ar, nullptr, false); }
void CObList::SerializeOwned(CArchive& ar, const CRuntimeClass* pElemClass) {
  SerializeObList(*this, ar, pElemClass, true);
}
void CObList::SerializeRefs(CArchive& ar, const CRuntimeClass* pElemClass) {
  SerializeObList(*this, ar, pElemClass, false);
}

void CObArray::Serialize(CArchive& ar) { SerializeObArray(*this, ar, nullptr, false); }
void CObArray::SerializeOwned(CArchive& ar, const CRuntimeClass* pElemClass) {
  SerializeObArray(*this, ar, pElemClass, true);
}
void CObArray::SerializeRefs(CArchive& ar, const CRuntimeClass* pElemClass) {
  SerializeObArray(*this, ar, pElemClass, false);
}

void CStringList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD_PTR)GetCount());
    for (POSITION pos = GetHeadPosition(); pos;) ar << GetNext(pos);
    return;
  }
  LoadStrings(*this, ar);
}

void CStringArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD_PTR)GetSize());
    for (INT_PTR i = 0; i < GetSize(); ++i) ar << m_data[(size_t)i];
    return;
  }
  RemoveAll();
  struct Adder {
    CStringArray& a;
    void AddTail(const CString& s) { a.Add(s); }
  } adder{*this};
  LoadStrings(adder, ar);
}

void CByteArray::Serialize(CArchive& ar) { SerializeNumbers<CByteArray, BYTE>(*this, ar); }
void CWordArray::Serialize(CArchive& ar) { SerializeNumbers<CWordArray, WORD>(*this, ar); }
void CDWordArray::Serialize(CArchive& ar) { SerializeNumbers<CDWordArray, UINT>(*this, ar); }
void CUIntArray::Serialize(CArchive& ar) { SerializeNumbers<CUIntArray, UINT>(*this, ar); }

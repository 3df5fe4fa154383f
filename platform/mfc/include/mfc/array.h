#pragma once
// Growable arrays: CArray<T>, CObArray (serializable, does not own its objects), CPtrArray,
// CByteArray, CWordArray, CDWordArray, CUIntArray, CStringArray, and CTypedPtrArray.
// Indices are checked: an index out of range is a programming fault and aborts.
#include <vector>

#include "mfc/archive.h"
#include "mfc/cstring.h"
#include "mfc/list.h"
#include "mfc/object.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  CArray() = default;
  CArray(const CArray& other) : CObject(), m_data(other.m_data) {}
  CArray& operator=(const CArray& other) {
    m_data = other.m_data;
    return *this;
  }

  INT_PTR GetSize() const { return (INT_PTR)m_data.size(); }
  INT_PTR GetCount() const { return (INT_PTR)m_data.size(); }
  BOOL IsEmpty() const { return m_data.empty(); }
  INT_PTR GetUpperBound() const { return (INT_PTR)m_data.size() - 1; }
  // New size; new elements are value-initialised (0, null, empty). nGrowBy is ignored.
  void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
    (void)nGrowBy;
    if (nNewSize < 0) AfxCollectionFault("negative array size");
    m_data.resize((size_t)nNewSize);
  }
  void FreeExtra() { m_data.shrink_to_fit(); }
  void RemoveAll() { m_data.clear(); }

  const TYPE& GetAt(INT_PTR nIndex) const { return m_data[Check(nIndex)]; }
  TYPE& GetAt(INT_PTR nIndex) { return m_data[Check(nIndex)]; }
  void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data[Check(nIndex)] = newElement; }
  TYPE& ElementAt(INT_PTR nIndex) { return m_data[Check(nIndex)]; }
  const TYPE& ElementAt(INT_PTR nIndex) const { return m_data[Check(nIndex)]; }
  TYPE& operator[](INT_PTR nIndex) { return m_data[Check(nIndex)]; }
  const TYPE& operator[](INT_PTR nIndex) const { return m_data[Check(nIndex)]; }
  TYPE* GetData() { return m_data.data(); }
  const TYPE* GetData() const { return m_data.data(); }

  // Sets the element, growing the array when nIndex is past the end.
  void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
    if (nIndex < 0) AfxCollectionFault("negative array index");
    if ((size_t)nIndex >= m_data.size()) m_data.resize((size_t)nIndex + 1);
    m_data[(size_t)nIndex] = newElement;
  }
  // Appends; returns the new element's index.
  INT_PTR Add(ARG_TYPE newElement) {
    m_data.push_back(newElement);
    return (INT_PTR)m_data.size() - 1;
  }
  // Appends a copy of src; returns the index of its first element.
  INT_PTR Append(const CArray& src) {
    INT_PTR n = GetSize();
    std::vector<TYPE> copy(src.m_data);
    m_data.insert(m_data.end(), copy.begin(), copy.end());
    return n;
  }
  void Copy(const CArray& src) {
    if (this != &src) m_data = src.m_data;
  }
  // Inserts nCount copies at nIndex (may be the size, or past it: the array grows).
  void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
    if (nIndex < 0 || nCount < 0) AfxCollectionFault("negative array index");
    TYPE v = newElement;
    if ((size_t)nIndex > m_data.size()) m_data.resize((size_t)nIndex);
    m_data.insert(m_data.begin() + nIndex, (size_t)nCount, v);
  }
  void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray) {
    if (nStartIndex < 0) AfxCollectionFault("negative array index");
    std::vector<TYPE> copy(pNewArray->m_data);
    if ((size_t)nStartIndex > m_data.size()) m_data.resize((size_t)nStartIndex);
    m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end());
  }
  // Removes nCount elements at nIndex (the range must lie inside the array).
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
    if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize()) AfxCollectionFault("array range out of bounds");
    m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
  }

  // Standard iteration for range-for.
  typename std::vector<TYPE>::iterator begin() { return m_data.begin(); }
  typename std::vector<TYPE>::iterator end() { return m_data.end(); }
  typename std::vector<TYPE>::const_iterator begin() const { return m_data.begin(); }
  typename std::vector<TYPE>::const_iterator end() const { return m_data.end(); }

 protected:
  size_t Check(INT_PTR nIndex) const {
    if (nIndex < 0 || (size_t)nIndex >= m_data.size()) AfxCollectionFault("array index out of bounds");
    return (size_t)nIndex;
  }
  std::vector<TYPE> m_data;
};

// Array of object pointers; stores as a count and object references. Does not own them.
class MFC_API CObArray : public CArray<CObject*, CObject*> {
  DECLARE_SERIAL(CObArray)
 public:
  // Count, then each object reference (loading replaces the content; any class accepted).
  void Serialize(CArchive& ar) override;
  // Loading accepts only null or new objects of pElemClass, which the caller then owns.
  void SerializeOwned(CArchive& ar, const CRuntimeClass* pElemClass);
  // Loading accepts only objects of pElemClass, new or back-references.
  void SerializeRefs(CArchive& ar, const CRuntimeClass* pElemClass);
};

class MFC_API CPtrArray : public CArray<void*, void*> {
  DECLARE_DYNAMIC(CPtrArray)
};

// The number arrays store a count and the elements in their archive widths.
class MFC_API CByteArray : public CArray<BYTE, BYTE> {
  DECLARE_SERIAL(CByteArray)
 public:
  void Serialize(CArchive& ar) override;
};

class MFC_API CWordArray : public CArray<WORD, WORD> {
  DECLARE_SERIAL(CWordArray)
 public:
  void Serialize(CArchive& ar) override;
};

class MFC_API CDWordArray : public CArray<DWORD, DWORD> {
  DECLARE_SERIAL(CDWordArray)
 public:
  void Serialize(CArchive& ar) override;
};

class MFC_API CUIntArray : public CArray<UINT, UINT> {
  DECLARE_SERIAL(CUIntArray)
 public:
  void Serialize(CArchive& ar) override;
};

class MFC_API CStringArray : public CArray<CString, const CString&> {
  DECLARE_SERIAL(CStringArray)
 public:
  using CArray::Add;
  using CArray::InsertAt;
  using CArray::SetAt;
  using CArray::SetAtGrow;
  INT_PTR Add(LPCSTR psz) { return CArray::Add(CString(psz)); }
  void SetAt(INT_PTR nIndex, LPCSTR psz) { CArray::SetAt(nIndex, CString(psz)); }
  void SetAtGrow(INT_PTR nIndex, LPCSTR psz) { CArray::SetAtGrow(nIndex, CString(psz)); }
  void InsertAt(INT_PTR nIndex, LPCSTR psz, INT_PTR nCount = 1) { CArray::InsertAt(nIndex, CString(psz), nCount); }
  // Count, then each string.
  void Serialize(CArchive& ar) override;
};

// Typed view of CObArray or CPtrArray: elements are TYPE (a pointer type), returned by value.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
 public:
  TYPE GetAt(INT_PTR nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
  TYPE operator[](INT_PTR nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
  void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
  void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
  INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
  void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1) {
    BASE_CLASS::InsertAt(nIndex, newElement, nCount);
  }
  INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
  void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
};

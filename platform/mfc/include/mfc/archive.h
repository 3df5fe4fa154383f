#pragma once
// CArchive: the binary archive of the documents and settings.
//
// Encoding (little-endian, no padding): BYTE/char/bool 1 byte, WORD/short 2, int/UINT/LONG/
// DWORD/float 4, double/LONGLONG 8. A string is its length and its bytes: below 255 one
// byte; else 0xFF and a word when below 0xFFFE; else 0xFF, the word 0xFFFF and a DWORD.
// An object reference is a word tag: 0 null; 0xFFFF a new class (schema word, name length
// word, name bytes) followed by the new object's data; 0x8000|i a class seen before followed
// by a new object's data; i < 0x7FFF a back-reference. Classes and objects share one index
// that starts at 1; 0x7FFF escapes a DWORD index (class tags then carry bit 31).
//
// Loading is reading outside input: every failure (truncation, bad tag, index out of range,
// class not registered or not of the requested kind, bad schema, a count or length larger than
// the bytes left, nesting deeper than kMaxObjectDepth) throws CArchiveException by value.
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "mfc/cstring.h"
#include "mfc/exceptions.h"
#include "mfc/file.h"
#include "mfc/object.h"

class CDocument;

class MFC_API CArchive {
 public:
  enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };
  // How the last ReadObject found its object.
  enum ObjectRef { refNull, refNew, refBackReference };
  // Deepest nesting of new objects inside new objects that loading accepts.
  static const int kMaxObjectDepth = 256;
  // Deepest nesting of plain lists and arrays of objects of any class (CObList and CObArray
  // loaded by their own Serialize) inside one another. Such collections own nothing, and only
  // records of foreign content hold them; deeper ones throw genericException before anything
  // of them is read.
  static const int kMaxPlainCollectionDepth = 16;
  // The plain collections being loaded now, the innermost last, and those freed while a failed
  // load of one unwinds (kept by their loaders).
  std::vector<const CObject*>& PlainCollectionsLoading() { return m_plainLoading; }
  std::unordered_set<const CObject*>& PlainCollectionsFreed() { return m_plainFreed; }

  // The archive reads from or writes to pFile (not owned; stays open after Close).
  CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
  // Flushes a storing archive (unless bNoFlushOnDelete); never throws.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return m_bLoading; }
  BOOL IsStoring() const { return !m_bLoading; }
  BOOL IsByteSwapping() const { return FALSE; }
  CFile* GetFile() const { return m_pFile; }
  // Writes the buffer out (storing); throws CFileException.
  void Flush();
  // Flushes and detaches from the file.
  void Close();
  // Detaches without flushing or throwing.
  void Abort();

  // Raw bytes. Read returns the number read (less at the end); Write writes all or throws.
  UINT Read(void* lpBuf, UINT nMax);
  void Write(const void* lpBuf, UINT nCount);
  // Reads exactly nCount bytes or throws endOfFile.
  void ReadExact(void* lpBuf, UINT nCount);

  // Bytes still to read (buffered and in the file); ULLONG max when the file has no length.
  ULONGLONG GetBytesLeft() const;
  // Throws unless nCount (>= 0) elements of nMinElemBytes each fit in the bytes left.
  void CheckCount(LONGLONG nCount, UINT nMinElemBytes = 1) const;

  // Element count of a collection: a word below 0xFFFF, else 0xFFFF and a DWORD.
  void WriteCount(DWORD_PTR dwCount);
  // Reads a count and checks it against the bytes left at nMinElemBytes per element.
  DWORD_PTR ReadCount(UINT nMinElemBytes = 1);

  // Stores an object reference (null, back-reference, or class record and data).
  void WriteObject(const CObject* pOb);
  // Loads an object reference of pClassRefRequested (null accepts any class). A new object is
  // created by its registered class, owned by the caller; a back-reference returns the object
  // loaded before (owned by whoever took it then). When a new object's Serialize throws, the
  // archive deletes it (Serialize must leave the object destructible) and forgets its index.
  CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
  // As ReadObject, but a back-reference throws badIndex: for pointers the caller will own.
  CObject* ReadOwnedObject(const CRuntimeClass* pClassRefRequested);
  // Deletes pOb, the new object the last ReadObject or ReadOwnedObject returned, and makes it
  // and every object indexed while it loaded unreachable: a later back-reference to any of
  // them throws badIndex. For a reference the reader reads and drops.
  void DiscardLastObject(CObject* pOb);
  // How the last ReadObject or ReadOwnedObject found its result.
  ObjectRef GetLastObjectRef() const { return m_lastRef; }
  BOOL IsLastObjectNew() const { return m_lastRef == refNew; }

  // Class records on their own (without an object).
  void WriteClass(const CRuntimeClass* pClassRef);
  CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                           DWORD* pObTag = nullptr);
  void SerializeClass(const CRuntimeClass* pClassRef);
  // Gives pOb an index without writing it (both sides must map the same objects in order).
  void MapObject(const CObject* pOb);

  // Sizing hints of the object maps (store: hash size and block size; load: growth step).
  void SetStoreParams(UINT nHashSize = 2053, UINT nBlockSize = 128);
  void SetLoadParams(UINT nGrowBy = 1024);

  // Schema stored for the object being loaded; reading it resets it to (UINT)-1.
  UINT GetObjectSchema();
  void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

  // Archive strings (length prefix and bytes).
  void WriteCString(const CString& s);
  void ReadCString(CString& s);
  // Text lines: WriteString writes the bytes only; ReadString reads to the next LF, drops
  // the CR LF or LF, and returns FALSE when nothing was left to read.
  void WriteString(LPCTSTR lpsz);
  BOOL ReadString(CString& rString);

  // A text literal is stored as an archive string (not as a pointer turned bool).
  CArchive& operator<<(LPCSTR psz) {
    WriteCString(CString(psz));
    return *this;
  }
  CArchive& operator<<(BYTE v) { return WriteRaw(&v, 1); }
  CArchive& operator<<(char v) { return WriteRaw(&v, 1); }
  CArchive& operator<<(bool v) {
    BYTE b = v ? 1 : 0;
    return WriteRaw(&b, 1);
  }
  CArchive& operator<<(WORD v);
  CArchive& operator<<(short v) { return *this << (WORD)v; }
  CArchive& operator<<(int v) { return *this << (UINT)v; }
  CArchive& operator<<(UINT v);
  CArchive& operator<<(float v);
  CArchive& operator<<(double v);
  CArchive& operator<<(LONGLONG v) { return *this << (ULONGLONG)v; }
  CArchive& operator<<(ULONGLONG v);

  CArchive& operator>>(BYTE& v) {
    ReadExact(&v, 1);
    return *this;
  }
  CArchive& operator>>(char& v) {
    ReadExact(&v, 1);
    return *this;
  }
  CArchive& operator>>(bool& v) {
    BYTE b;
    ReadExact(&b, 1);
    v = b != 0;
    return *this;
  }
  CArchive& operator>>(WORD& v);
  CArchive& operator>>(short& v) {
    WORD w;
    *this >> w;
    v = (short)w;
    return *this;
  }
  CArchive& operator>>(int& v) {
    UINT u;
    *this >> u;
    v = (int)u;
    return *this;
  }
  CArchive& operator>>(UINT& v);
  CArchive& operator>>(float& v);
  CArchive& operator>>(double& v);
  CArchive& operator>>(LONGLONG& v) {
    ULONGLONG u;
    *this >> u;
    v = (LONGLONG)u;
    return *this;
  }
  CArchive& operator>>(ULONGLONG& v);

  CString m_strFileName;             // for exception texts; set from the file's path
  CDocument* m_pDocument = nullptr;  // document being stored or loaded, not owned

 private:
  struct LoadEntry {
    void* p = nullptr;  // CObject* or CRuntimeClass*
    bool bClass = false;
    bool bDead = false;  // an object whose loading failed
    UINT nSchema = 0;    // stored schema of a class entry
  };

  CArchive& WriteRaw(const void* p, UINT n) {
    Write(p, n);
    return *this;
  }
  void FillBuffer();
  void WriteTag(DWORD nIndex, bool bClass);
  void ThrowArchive(int cause) const;
  CObject* ReadObjectImpl(const CRuntimeClass* pClassRefRequested, bool bOwned);

  CFile* m_pFile;
  bool m_bLoading;
  UINT m_nMode;
  std::vector<BYTE> m_buf;
  size_t m_nBufPos = 0;   // next byte to read
  size_t m_nBufLen = 0;   // bytes valid (loading) or pending (storing)
  ULONGLONG m_nFileLeft;  // bytes left in the file behind the buffer (loading)
  bool m_bLengthKnown = true;

  UINT m_nObjectSchema = (UINT)-1;
  ObjectRef m_lastRef = refNull;
  int m_nDepth = 0;
  std::vector<const CObject*> m_plainLoading;
  std::unordered_set<const CObject*> m_plainFreed;
  size_t m_nLastNewIndex = 0;                         // index of the last new object read
  DWORD m_nMapCount = 1;                              // next index
  std::unordered_map<const void*, DWORD> m_storeMap;  // storing: object/class -> index
  std::vector<LoadEntry> m_loadArray;                 // loading: index -> entry
};

// Typed loading: ReadObject / ReadOwnedObject of T's run-time class, cast to T.
template <class T>
T* ArchiveReadObject(CArchive& ar) {
  return static_cast<T*>(ar.ReadObject(T::GetThisClass()));
}
template <class T>
T* ArchiveReadOwnedObject(CArchive& ar) {
  return static_cast<T*>(ar.ReadOwnedObject(T::GetThisClass()));
}

MFC_API CArchive& operator<<(CArchive& ar, const CString& s);
MFC_API CArchive& operator>>(CArchive& ar, CString& s);
MFC_API CArchive& operator<<(CArchive& ar, const CObject* pOb);
MFC_API CArchive& operator>>(CArchive& ar, CObject*& pOb);
MFC_API CArchive& operator>>(CArchive& ar, const CObject*& pOb);

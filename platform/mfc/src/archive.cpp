// CArchive: buffered little-endian reading and writing, strings, object references.
#include "mfc/archive.h"

#include <climits>
#include <cstring>
#include <limits>
#include <memory>

namespace {

const WORD wNullTag = 0;            // null object reference
const WORD wNewClassTag = 0xFFFF;   // a class record follows
const WORD wClassTag = 0x8000;      // bit of a class seen before
// Indexes from this value up take the long form, so a short object tag ends at 0x7FFE and a short
// class tag at 0xFFFE. Neither can be mistaken for this marker or for wNewClassTag.
const WORD wBigObjectTag = 0x7FFF;  // a DWORD index or class tag follows
const DWORD dwBigClassTag = 0x80000000u;
const WORD kMaxClassNameLength = 255;
// Bound of one count or length when the file has no known length (a pipe).
const ULONGLONG kMaxUnboundedBytes = 256ull << 20;

}  // namespace

// Both direction modes share one buffer, which is at least 512 bytes whatever the caller asks for.
// The file path is fetched for error reports only, so a failure to get it is ignored and leaves
// the name as it was.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pFile(pFile), m_bLoading((nMode & load) != 0), m_nMode(nMode), m_nFileLeft(0) {
  m_buf.resize((size_t)(nBufSize < 512 ? 512 : nBufSize));
  if (!m_pFile) AfxThrowArchiveException(CArchiveException::genericException);
  try {
    m_strFileName = m_pFile->GetFilePath();
  } catch (CException&) {
  }
  m_loadArray.reserve(64);
  // Fills slot 0, so that a tag of 0 can mean null and real entries start at index 1.
  m_loadArray.push_back(LoadEntry{});  // index 0: the null reference
  if (m_bLoading) {
    try {
      ULONGLONG len = m_pFile->GetLength();
      ULONGLONG pos = m_pFile->GetPosition();
      // m_nFileLeft counts bytes not yet taken from the file: a length of 1000 at position 200
      // gives 800. A position at or past the end gives 0 instead of wrapping.
      m_nFileLeft = len > pos ? len - pos : 0;
    } catch (CException&) {
      // Without a length, GetBytesLeft reports the largest value and CheckCount falls back to
      // kMaxUnboundedBytes.
      m_bLengthKnown = false;
    }
  }
}

// Exceptions stop here, since a destructor must not throw. A caller that has to know whether the
// last write succeeded must call Close itself. After Close or Abort the file pointer is null and
// nothing more happens.
CArchive::~CArchive() {
  if (m_pFile && !(m_nMode & bNoFlushOnDelete)) {
    try {
      Close();
    } catch (...) {
    }
  }
}

void CArchive::ThrowArchive(int cause) const { AfxThrowArchiveException(cause, m_strFileName); }

// When storing, the buffer is emptied only after the file's Write returns. When loading, the file
// is moved back over what was read ahead: with 500 bytes buffered and 200 consumed it seeks back
// 300 and counts them as left again. If that seek fails, the unread bytes stay in the buffer and
// can still be read.
void CArchive::Flush() {
  if (!m_pFile) return;
  if (!m_bLoading) {
    if (m_nBufLen) m_pFile->Write(m_buf.data(), (UINT)m_nBufLen);
    m_nBufLen = 0;
  } else if (m_nBufLen > m_nBufPos) {
    // Give the unread buffered bytes back to the file.
    try {
      m_pFile->Seek(-(LONGLONG)(m_nBufLen - m_nBufPos), CFile::current);
      m_nFileLeft += m_nBufLen - m_nBufPos;
      m_nBufLen = m_nBufPos = 0;
    } catch (CException&) {
    }
  }
}

// Detaches from the file without closing it. If Flush throws, the archive stays attached.
void CArchive::Close() {
  Flush();
  m_pFile = nullptr;
}

// Drops the file without flushing, so buffered output is lost and the destructor does nothing.
// Later reads and writes throw genericException.
void CArchive::Abort() { m_pFile = nullptr; }

// Sums the unread part of the buffer and what is still in the file. The result is 0 when storing.
ULONGLONG CArchive::GetBytesLeft() const {
  if (!m_bLoading) return 0;
  if (!m_bLengthKnown) return std::numeric_limits<ULONGLONG>::max();
  return (m_nBufLen - m_nBufPos) + m_nFileLeft;
}

// Guards allocations against counts that the remaining input cannot satisfy. nMinElemBytes is the
// least an element can occupy in the file, with 0 treated as 1. For example, 100 elements of 2
// bytes need 200 bytes left, otherwise endOfFile is thrown.
void CArchive::CheckCount(LONGLONG nCount, UINT nMinElemBytes) const {
  if (nCount < 0) ThrowArchive(CArchiveException::genericException);
  ULONGLONG need = (ULONGLONG)nCount * (nMinElemBytes ? nMinElemBytes : 1);
  // Dividing back detects a wrapped product: a count of 2^61 with 8-byte elements multiplies to 0,
  // and 0 / 8 is not the count.
  if (need / (nMinElemBytes ? nMinElemBytes : 1) != (ULONGLONG)nCount) ThrowArchive(CArchiveException::endOfFile);
  ULONGLONG left = GetBytesLeft();
  if (!m_bLengthKnown && left > kMaxUnboundedBytes) left = kMaxUnboundedBytes;
  if (need > left) ThrowArchive(CArchiveException::endOfFile);
}

void CArchive::FillBuffer() {
  // Moves the unread bytes to the front and reads behind them.
  size_t rest = m_nBufLen - m_nBufPos;
  if (rest && m_nBufPos) std::memmove(m_buf.data(), m_buf.data() + m_nBufPos, rest);
  m_nBufPos = 0;
  m_nBufLen = rest;
  UINT n = m_pFile->Read(m_buf.data() + rest, (UINT)(m_buf.size() - rest));
  m_nBufLen += n;
  // Stops at 0 if the file yields more than the length measured at construction, as the unsigned
  // subtraction would otherwise wrap.
  m_nFileLeft = n < m_nFileLeft ? m_nFileLeft - n : 0;
}

// Returns fewer bytes than asked at the end of the file instead of throwing. ReadExact is the
// variant that insists on the full count.
UINT CArchive::Read(void* lpBuf, UINT nMax) {
  if (!m_pFile) ThrowArchive(CArchiveException::genericException);
  if (!m_bLoading) ThrowArchive(CArchiveException::writeOnly);
  BYTE* out = static_cast<BYTE*>(lpBuf);
  UINT done = 0;
  while (done < nMax) {
    if (m_nBufPos == m_nBufLen) {
      // Large reads go straight to the file once the buffer is drained.
      if (nMax - done >= m_buf.size()) {
        // The buffer is empty at this point, so bypassing it keeps the bytes in order. This is one
        // file read, and a short result ends the loop.
        UINT n = m_pFile->Read(out + done, nMax - done);
        m_nFileLeft = n < m_nFileLeft ? m_nFileLeft - n : 0;
        done += n;
        break;
      }
      FillBuffer();
      if (m_nBufPos == m_nBufLen) break;
    }
    size_t n = std::min<size_t>(nMax - done, m_nBufLen - m_nBufPos);
    std::memcpy(out + done, m_buf.data() + m_nBufPos, n);
    m_nBufPos += n;
    done += (UINT)n;
  }
  return done;
}

void CArchive::ReadExact(void* lpBuf, UINT nCount) {
  // Checked before reading, so that a request known to be too long consumes nothing. With an
  // unknown length the short read below reports it.
  if (m_bLoading && m_bLengthKnown && nCount > GetBytesLeft()) ThrowArchive(CArchiveException::endOfFile);
  if (Read(lpBuf, nCount) != nCount) ThrowArchive(CArchiveException::endOfFile);
}

void CArchive::Write(const void* lpBuf, UINT nCount) {
  if (!m_pFile) ThrowArchive(CArchiveException::genericException);
  if (m_bLoading) ThrowArchive(CArchiveException::readOnly);
  const BYTE* in = static_cast<const BYTE*>(lpBuf);
  if (m_nBufLen + nCount > m_buf.size()) {
    // Earlier bytes must reach the file before a large block is written directly, or the stored
    // order would change. A smaller block fits the emptied buffer and is copied below.
    Flush();
    if (nCount >= m_buf.size()) {
      m_pFile->Write(in, nCount);
      return;
    }
  }
  std::memcpy(m_buf.data() + m_nBufLen, in, nCount);
  m_nBufLen += nCount;
}

// Scalars: little-endian whatever the host.
CArchive& CArchive::operator<<(WORD v) {
  BYTE b[2] = {(BYTE)v, (BYTE)(v >> 8)};
  return WriteRaw(b, 2);
}

CArchive& CArchive::operator<<(UINT v) {
  BYTE b[4] = {(BYTE)v, (BYTE)(v >> 8), (BYTE)(v >> 16), (BYTE)(v >> 24)};
  return WriteRaw(b, 4);
}

CArchive& CArchive::operator<<(ULONGLONG v) {
  BYTE b[8];
  for (int i = 0; i < 8; ++i) b[i] = (BYTE)(v >> (8 * i));
  return WriteRaw(b, 8);
}

// Copies the bit pattern into an integer and stores that, so byte order is handled in one place:
// 1.0f is 0x3F800000 and is stored as 00 00 80 3F.
CArchive& CArchive::operator<<(float v) {
  UINT u;
  std::memcpy(&u, &v, 4);
  return *this << u;
}

CArchive& CArchive::operator<<(double v) {
  ULONGLONG u;
  std::memcpy(&u, &v, 8);
  return *this << u;
}

CArchive& CArchive::operator>>(WORD& v) {
  BYTE b[2];
  ReadExact(b, 2);
  v = (WORD)(b[0] | (b[1] << 8));
  return *this;
}

CArchive& CArchive::operator>>(UINT& v) {
  BYTE b[4];
  ReadExact(b, 4);
  // The casts widen to unsigned before shifting, as a top byte of 0x80 or more shifted by 24 would
  // overflow a signed int.
  v = (UINT)b[0] | ((UINT)b[1] << 8) | ((UINT)b[2] << 16) | ((UINT)b[3] << 24);
  return *this;
}

CArchive& CArchive::operator>>(ULONGLONG& v) {
  BYTE b[8];
  ReadExact(b, 8);
  v = 0;
  for (int i = 0; i < 8; ++i) v |= (ULONGLONG)b[i] << (8 * i);
  return *this;
}

CArchive& CArchive::operator>>(float& v) {
  UINT u;
  *this >> u;
  std::memcpy(&v, &u, 4);
  return *this;
}

CArchive& CArchive::operator>>(double& v) {
  ULONGLONG u;
  *this >> u;
  std::memcpy(&v, &u, 8);
  return *this;
}

// 0xFFFF is the escape value, so a count of exactly 65535 already takes the long form: FF FF, then
// FF FF 00 00. Counts beyond 32 bits are refused before anything is written.
void CArchive::WriteCount(DWORD_PTR dwCount) {
  if (dwCount < 0xFFFF) {
    *this << (WORD)dwCount;
  } else {
    if (dwCount > 0xFFFFFFFFu) ThrowArchive(CArchiveException::genericException);
    *this << (WORD)0xFFFF << (UINT)dwCount;
  }
}

// Reverses WriteCount and checks the result against the input left, so that callers can size
// memory by it. nMinElemBytes should be the smallest stored size of an element, as a larger value
// would reject valid data.
DWORD_PTR CArchive::ReadCount(UINT nMinElemBytes) {
  WORD w;
  *this >> w;
  DWORD_PTR n = w;
  if (w == 0xFFFF) {
    UINT d;
    *this >> d;
    n = d;
  }
  CheckCount((LONGLONG)n, nMinElemBytes);
  return n;
}

// Strings: length below 255 as a byte; else 0xFF and a word below 0xFFFE; else 0xFF, 0xFFFF
// and a DWORD.
void CArchive::WriteCString(const CString& s) {
  DWORD n = (DWORD)s.GetLength();
  if (n < 255) {
    *this << (BYTE)n;
  } else if (n < 0xFFFE) {
    *this << (BYTE)0xFF << (WORD)n;
  } else {
    *this << (BYTE)0xFF << (WORD)0xFFFF << (UINT)n;
  }
  Write(s.GetString(), n);
}

void CArchive::ReadCString(CString& s) {
  BYTE b;
  *this >> b;
  DWORD n = b;
  if (b == 0xFF) {
    WORD w;
    *this >> w;
    n = w;
    if (w == 0xFFFF) {
      UINT d;
      *this >> d;
      n = d;
    }
  }
  if (n > (DWORD)INT_MAX) ThrowArchive(CArchiveException::endOfFile);
  // Must come before the string is allocated, so that a corrupt length cannot request memory the
  // file could not fill.
  CheckCount(n, 1);
  // The text is read into a local, so s keeps its old value if reading fails.
  std::string text(n, '\0');
  ReadExact(text.data(), n);
  s = CString(std::move(text));
}

// Writes the bare characters, with no length and no terminator; null writes nothing. The caller
// adds the newline if ReadString is to find the end of the line.
void CArchive::WriteString(LPCTSTR lpsz) {
  if (lpsz) Write(lpsz, (UINT)std::strlen(lpsz));
}

// Reads up to a newline, which is consumed but not returned, and drops one carriage return before
// it. "ab\r\n" gives "ab". An empty line gives an empty string and TRUE, while the end of input
// gives an empty string and FALSE. A last line without a newline still counts.
BOOL CArchive::ReadString(CString& rString) {
  // The direction is checked first: a storing archive's buffer holds bytes still to be
  // written, which must never be handed out as a line.
  if (!m_pFile) ThrowArchive(CArchiveException::genericException);
  if (!m_bLoading) ThrowArchive(CArchiveException::writeOnly);
  std::string line;
  bool any = false;
  for (;;) {
    if (m_nBufPos == m_nBufLen) {
      FillBuffer();
      if (m_nBufPos == m_nBufLen) break;
    }
    any = true;
    char c = (char)m_buf[m_nBufPos++];
    if (c == '\n') break;
    line += c;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  rString = CString(std::move(line));
  return any ? TRUE : FALSE;
}

// Object references.
void CArchive::WriteTag(DWORD nIndex, bool bClass) {
  if (nIndex >= dwBigClassTag) ThrowArchive(CArchiveException::badIndex);
  if (nIndex < wBigObjectTag) {
    *this << (WORD)(bClass ? (wClassTag | nIndex) : nIndex);
  } else {
    *this << wBigObjectTag << (UINT)(bClass ? (dwBigClassTag | nIndex) : nIndex);
  }
}

// Writes schema, name length and name without its zero, the order in which Load reads them back.
void CRuntimeClass::Store(CArchive& ar) const {
  WORD nLen = (WORD)std::strlen(m_lpszClassName);
  ar << (WORD)GetSchemaNumber() << nLen;
  ar.Write(m_lpszClassName, nLen);
}

// Returns null for a name that is empty, too long or contains a zero byte, which ReadClass turns
// into badClass. The length is bounded before the fixed buffer is filled.
CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum) {
  WORD wSchema, nLen;
  ar >> wSchema >> nLen;
  if (pwSchemaNum) *pwSchemaNum = wSchema;
  ar.CheckCount(nLen, 1);
  if (nLen == 0 || nLen > kMaxClassNameLength) return nullptr;
  char name[kMaxClassNameLength + 1];
  ar.ReadExact(name, nLen);
  name[nLen] = '\0';
  // A name with a zero byte inside names no class.
  if (std::memchr(name, 0, nLen)) return nullptr;
  return FromName(name);
}

// The first use of a class writes its full record, later ones a tag with its index. Classes and
// objects share one numbering, which must advance exactly as m_loadArray grows on loading.
void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
  if (!pClassRef || pClassRef->GetSchemaNumber() == NOT_SERIAL_SCHEMA) ThrowArchive(CArchiveException::badClass);
  if (m_bLoading) ThrowArchive(CArchiveException::readOnly);
  auto it = m_storeMap.find(pClassRef);
  if (it != m_storeMap.end()) {
    WriteTag(it->second, true);
    return;
  }
  if (m_nMapCount >= dwBigClassTag) ThrowArchive(CArchiveException::badIndex);
  *this << wNewClassTag;
  pClassRef->Store(*this);
  m_storeMap[pClassRef] = m_nMapCount++;
}

void CArchive::WriteObject(const CObject* pOb) {
  if (m_bLoading) ThrowArchive(CArchiveException::readOnly);
  if (!pOb) {
    *this << wNullTag;
    return;
  }
  auto it = m_storeMap.find(pOb);
  if (it != m_storeMap.end()) {
    WriteTag(it->second, false);
    return;
  }
  WriteClass(pOb->GetRuntimeClass());
  if (m_nMapCount >= dwBigClassTag) ThrowArchive(CArchiveException::badIndex);
  // The object gets its index after its class and before its contents. An object that refers back
  // to itself while serializing is then written as a tag instead of recursing without end, and
  // ReadObjectImpl adds its entries in the same order.
  m_storeMap[pOb] = m_nMapCount++;
  const_cast<CObject*>(pOb)->Serialize(*this);
}

// Returns the class when a new object or a class reference follows. Otherwise it returns null and
// passes the object index, 0 for a null reference, through pObTag.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
  if (!m_bLoading) ThrowArchive(CArchiveException::writeOnly);
  WORD wTag;
  *this >> wTag;
  DWORD obTag;
  if (wTag == wBigObjectTag) {
    UINT d;
    *this >> d;
    obTag = d;
  } else {
    // Moves the class bit from bit 15 to bit 31, so that short and long tags look alike from here
    // on: 0x8005 becomes 0x80000005.
    obTag = ((DWORD)(wTag & wClassTag) << 16) | (wTag & ~wClassTag);
  }

  CRuntimeClass* pClassRef = nullptr;
  UINT nSchema = 0;
  if (wTag == wNewClassTag) {
    // A class record: only registered names load, and only of the kind requested.
    pClassRef = CRuntimeClass::Load(*this, &nSchema);
    if (!pClassRef || pClassRef->GetSchemaNumber() == NOT_SERIAL_SCHEMA) ThrowArchive(CArchiveException::badClass);
    if (!pClassRef->IsDerivedFrom(pClassRefRequested)) ThrowArchive(CArchiveException::badClass);
    // A stored schema that differs from the program's is accepted only for a versionable class,
    // whose Serialize can ask for the stored number with GetObjectSchema.
    if (pClassRef->GetSchemaNumber() != nSchema && !pClassRef->IsVersionable())
      ThrowArchive(CArchiveException::badSchema);
    LoadEntry e;
    e.p = pClassRef;
    e.bClass = true;
    e.nSchema = nSchema;
    m_loadArray.push_back(e);
  } else if (obTag & dwBigClassTag) {
    // A class seen before: the index must name a class entry.
    DWORD nIndex = obTag & ~dwBigClassTag;
    if (nIndex == 0 || nIndex >= m_loadArray.size() || !m_loadArray[nIndex].bClass)
      ThrowArchive(CArchiveException::badIndex);
    pClassRef = static_cast<CRuntimeClass*>(m_loadArray[nIndex].p);
    nSchema = m_loadArray[nIndex].nSchema;
    // Checked again because the class may first have been read for a different request.
    if (!pClassRef->IsDerivedFrom(pClassRefRequested)) ThrowArchive(CArchiveException::badClass);
  } else {
    // An object reference where a class was asked for.
    if (!pObTag) ThrowArchive(CArchiveException::badIndex);
    *pObTag = obTag;
    return nullptr;
  }
  if (pObTag) *pObTag = obTag;
  if (pSchema)
    *pSchema = nSchema;
  else
    m_nObjectSchema = nSchema;
  return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef) {
  if (IsStoring())
    WriteClass(pClassRef);
  else
    ReadClass(pClassRef);
}

// Gives an index to an object that did not go through WriteObject or ReadObject, so that later
// references to it resolve. Storing and loading must do this at the same point of the stream, or
// the indexes after it shift.
void CArchive::MapObject(const CObject* pOb) {
  if (!pOb) return;
  if (!m_bLoading) {
    if (m_storeMap.find(pOb) == m_storeMap.end()) {
      if (m_nMapCount >= dwBigClassTag) ThrowArchive(CArchiveException::badIndex);
      m_storeMap[pOb] = m_nMapCount++;
    }
  } else {
    LoadEntry e;
    e.p = const_cast<CObject*>(pOb);
    m_loadArray.push_back(e);
  }
}

// Yields the schema once: the value is reset to (UINT)-1, so a second call in the same Serialize
// no longer gets it.
UINT CArchive::GetObjectSchema() {
  UINT n = m_nObjectSchema;
  m_nObjectSchema = (UINT)-1;
  return n;
}

// Reads a null, a back-reference or a new object, and records which in m_lastRef. A new object is
// handed to the caller, who then has to delete it; a back-reference is a pointer to an object that
// was already handed out.
CObject* CArchive::ReadObjectImpl(const CRuntimeClass* pClassRefRequested, bool bOwned) {
  UINT nSchema = 0;
  DWORD obTag = 0;
  CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);

  if (!pClassRef) {
    // Null or back-reference: checked for range, for a live object and for its class.
    if (obTag == 0) {
      m_lastRef = refNull;
      return nullptr;
    }
    if (obTag >= m_loadArray.size()) ThrowArchive(CArchiveException::badIndex);
    const LoadEntry& e = m_loadArray[obTag];
    if (e.bClass || e.bDead || !e.p) ThrowArchive(CArchiveException::badIndex);
    CObject* pOb = static_cast<CObject*>(e.p);
    if (!pOb->IsKindOf(pClassRefRequested)) ThrowArchive(CArchiveException::badClass);
    // An owned object may appear just once, since a second owner would delete it again.
    if (bOwned) ThrowArchive(CArchiveException::badIndex);
    m_lastRef = refBackReference;
    return pOb;
  }

  // A new object of the class: created, indexed, then filled by its own Serialize.
  if (!pClassRef->m_pfnCreateObject) ThrowArchive(CArchiveException::badClass);
  // Nested objects recurse through Serialize, so the depth is limited to keep corrupt input from
  // exhausting the stack.
  if (m_nDepth >= kMaxObjectDepth) ThrowArchive(CArchiveException::genericException);
  std::unique_ptr<CObject> pOb(pClassRef->CreateObject());
  if (!pOb) ThrowArchive(CArchiveException::badClass);
  size_t nIndex = m_loadArray.size();
  LoadEntry e;
  e.p = pOb.get();
  // Indexed before Serialize runs, so that the contents can refer back to the object itself.
  m_loadArray.push_back(e);
  // Saved because nested reads replace the schema, and put back on both the normal and the failing
  // path.
  UINT nSchemaSave = m_nObjectSchema;
  m_nObjectSchema = nSchema;
  ++m_nDepth;
  try {
    pOb->Serialize(*this);
  } catch (...) {
    // The object and everything indexed while it loaded can no longer be referred to.
    --m_nDepth;
    m_nObjectSchema = nSchemaSave;
    for (size_t i = nIndex; i < m_loadArray.size(); ++i)
      if (!m_loadArray[i].bClass) {
        // Entries are marked dead and not removed, so the other indexes keep their meaning. Class
        // entries stay valid, as they point to class descriptors and not to loaded objects.
        m_loadArray[i].bDead = true;
        m_loadArray[i].p = nullptr;
      }
    throw;
  }
  --m_nDepth;
  m_nObjectSchema = nSchemaSave;
  // Set after Serialize, because nested reads overwrite both fields and they must describe the
  // object returned here.
  m_lastRef = refNew;
  m_nLastNewIndex = nIndex;
  return pOb.release();
}

// Deletes an object the caller cannot use. If it was the last new one, its entry and the object
// entries after it are marked dead first, so that a later tag cannot return a deleted object. pOb
// must not be used afterwards.
void CArchive::DiscardLastObject(CObject* pOb) {
  if (!pOb) return;
  if (m_lastRef == refNew && m_nLastNewIndex < m_loadArray.size() && m_loadArray[m_nLastNewIndex].p == pOb) {
    for (size_t i = m_nLastNewIndex; i < m_loadArray.size(); ++i)
      if (!m_loadArray[i].bClass) {
        m_loadArray[i].bDead = true;
        m_loadArray[i].p = nullptr;
      }
  }
  m_lastRef = refNull;
  delete pOb;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
  return ReadObjectImpl(pClassRefRequested, false);
}

CObject* CArchive::ReadOwnedObject(const CRuntimeClass* pClassRefRequested) {
  return ReadObjectImpl(pClassRefRequested, true);
}

CArchive& operator<<(CArchive& ar, const CString& s) {
  ar.WriteCString(s);
  return ar;
}

CArchive& operator>>(CArchive& ar, CString& s) {
  ar.ReadCString(s);
  return ar;
}

CArchive& operator<<(CArchive& ar, const CObject* pOb) {
  ar.WriteObject(pOb);
  return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& pOb) {
  pOb = ar.ReadObject(nullptr);
  return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb) {
  pOb = ar.ReadObject(nullptr);
  return ar;
}

// Reserves room in the map without changing what is written, and has no effect when loading.
void CArchive::SetStoreParams(UINT nHashSize, UINT) {
  if (!m_bLoading) m_storeMap.reserve(nHashSize);
}

void CArchive::SetLoadParams(UINT nGrowBy) {
  if (m_bLoading) m_loadArray.reserve(m_loadArray.size() + nGrowBy);
}

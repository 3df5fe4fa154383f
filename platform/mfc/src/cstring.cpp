// CString members: byte-string operations with code-page-1252 case mapping.
#include "mfc/cstring.h"

#include <algorithm>
#include <cstring>

#include "mfc/format.h"

// Works on the bytes of one std::string, m_str: slicing, searching, replacing, trimming,
// splitting, formatting and case mapping. Positions are int byte offsets. Mid, Insert, Delete and
// their like clamp an offset or count that is out of range, the searches answer -1, and GetAt and
// SetAt end in a fault. Editing changes m_str in place, while slicing returns a new string.
// GetBuffer lends out the storage for direct writes, and ReleaseBuffer has to follow to set the
// length right.
[[noreturn]] MFC_API void AfxCollectionFault(const char* what);

namespace {

// Upper and lower case of a code-page-1252 byte (ASCII letters, the Latin-1 letters
// 0xE0..0xFE except the division sign, and the pairs š/Š, œ/Œ, ž/Ž, ÿ/Ÿ).
unsigned char Upper1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // 0xE9 becomes 0xC9. The division sign 0xF7 is left out because 32 less is 0xD7, the
  // multiplication sign, which is no letter either.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  switch (c) {
    case 0x9A:
      return 0x8A;
    case 0x9C:
      return 0x8C;
    case 0x9E:
      return 0x8E;
    // Outside the range above on purpose: 0xFF - 32 would give 0xDF, which is ß and not the
    // capital of ÿ.
    case 0xFF:
      return 0x9F;
    default:
      return c;
  }
}

unsigned char Lower1252(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  // The range ends at 0xDE because 0xDF (ß) has no capital partner here; adding 32 to it would
  // give 0xFF, ÿ.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  switch (c) {
    case 0x8A:
      return 0x9A;
    case 0x8C:
      return 0x9C;
    case 0x8E:
      return 0x9E;
    case 0x9F:
      return 0xFF;
    default:
      return c;
  }
}

const char kWhiteSpace[] = " \t\r\n\v\f";

// Needs lo <= hi. Callers pass 0 and a length or remaining length, so the result can be cast to
// size_t.
int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

char CString::GetAt(int nIndex) const {
  // An index equal to the length faults as well, so the terminating NUL cannot be read this way.
  if (nIndex < 0 || nIndex >= GetLength()) AfxCollectionFault("string index out of bounds");
  return m_str[(size_t)nIndex];
}

void CString::SetAt(int nIndex, char ch) {
  if (nIndex < 0 || nIndex >= GetLength()) AfxCollectionFault("string index out of bounds");
  m_str[(size_t)nIndex] = ch;
}

int CString::Compare(LPCSTR psz) const {
  // Compares bytes as unsigned values up to the first NUL, and a null pointer counts as an empty
  // string. The next line reduces the result to -1, 0 or 1.
  int r = std::strcmp(m_str.c_str(), psz ? psz : "");
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int CString::CompareNoCase(LPCSTR psz) const {
  const unsigned char* a = reinterpret_cast<const unsigned char*>(m_str.c_str());
  const unsigned char* b = reinterpret_cast<const unsigned char*>(psz ? psz : "");
  for (;; ++a, ++b) {
    // Folding to lower case decides where the signs between 'Z' and 'a' sort: '_' (0x5F) comes
    // before "A", folded to 0x61, while Compare puts it after 'A' (0x41).
    unsigned char ca = Lower1252(*a), cb = Lower1252(*b);
    if (ca != cb) return ca < cb ? -1 : 1;
    // Both bytes are equal here, so a zero means that both strings ended together.
    if (!ca) return 0;
  }
}

CString CString::Left(int nCount) const { return CString(m_str.substr(0, (size_t)Clamp(nCount, 0, GetLength()))); }

CString CString::Right(int nCount) const {
  int n = Clamp(nCount, 0, GetLength());
  return CString(m_str.substr((size_t)(GetLength() - n)));
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

CString CString::Mid(int nFirst, int nCount) const {
  int first = Clamp(nFirst, 0, GetLength());
  // The count is limited to what is left after first: Mid(4, 10) on six bytes takes two. With
  // first at the length the result is empty, since substr accepts that position.
  int count = Clamp(nCount, 0, GetLength() - first);
  return CString(m_str.substr((size_t)first, (size_t)count));
}

CString CString::SpanIncluding(LPCSTR pszCharSet) const {
  // The scan stops at the first NUL. A null set matches nothing and gives an empty result; in
  // SpanExcluding it excludes nothing and gives the text up to the first NUL.
  return Left((int)std::strspn(m_str.c_str(), pszCharSet ? pszCharSet : ""));
}

CString CString::SpanExcluding(LPCSTR pszCharSet) const {
  return Left((int)std::strcspn(m_str.c_str(), pszCharSet ? pszCharSet : ""));
}

int CString::Find(char ch, int nStart) const {
  if (nStart < 0 || nStart >= GetLength()) return -1;
  size_t p = m_str.find(ch, (size_t)nStart);
  return p == std::string::npos ? -1 : (int)p;
}

int CString::Find(LPCSTR pszSub, int nStart) const {
  // Unlike the search for a char, a start equal to the length is accepted, and an empty pszSub is
  // found there.
  if (!pszSub || nStart < 0 || nStart > GetLength()) return -1;
  size_t p = m_str.find(pszSub, (size_t)nStart);
  return p == std::string::npos ? -1 : (int)p;
}

int CString::ReverseFind(char ch) const {
  size_t p = m_str.rfind(ch);
  return p == std::string::npos ? -1 : (int)p;
}

int CString::FindOneOf(LPCSTR pszCharSet) const {
  if (!pszCharSet) return -1;
  size_t p = m_str.find_first_of(pszCharSet);
  return p == std::string::npos ? -1 : (int)p;
}

int CString::Replace(char chOld, char chNew) {
  int n = 0;
  for (char& c : m_str)
    if (c == chOld) {
      c = chNew;
      ++n;
    }
  return n;
}

int CString::Replace(LPCSTR pszOld, LPCSTR pszNew) {
  // An empty search text would match at every position without moving pos forward, so the loop
  // below would not end.
  if (!pszOld || !*pszOld) return 0;
  const std::string from(pszOld), to(pszNew ? pszNew : "");
  std::string out;
  int n = 0;
  size_t pos = 0;
  // The search goes on behind the match in the old text, so inserted text is not searched again.
  // Replacing "aa" by "b" in "aaa" gives "ba" and returns 1.
  for (size_t hit; (hit = m_str.find(from, pos)) != std::string::npos; pos = hit + from.size(), ++n)
    out.append(m_str, pos, hit - pos).append(to);
  if (n) {
    out.append(m_str, pos, std::string::npos);
    m_str.swap(out);
  }
  return n;
}

int CString::Remove(char ch) {
  size_t before = m_str.size();
  // std::remove moves the kept bytes forward and returns their new end; erase cuts off the rest.
  // The loss in size is then the number removed.
  m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
  return (int)(before - m_str.size());
}

int CString::Insert(int nIndex, char ch) {
  // A negative index inserts at the front, one past the end appends.
  m_str.insert((size_t)Clamp(nIndex, 0, GetLength()), 1, ch);
  return GetLength();
}

int CString::Insert(int nIndex, LPCSTR psz) {
  if (psz) m_str.insert((size_t)Clamp(nIndex, 0, GetLength()), psz);
  return GetLength();
}

int CString::Delete(int nIndex, int nCount) {
  int first = Clamp(nIndex, 0, GetLength());
  int count = Clamp(nCount, 0, GetLength() - first);
  m_str.erase((size_t)first, (size_t)count);
  return GetLength();
}

CString& CString::MakeUpper() {
  // The cast to unsigned char matters where char is signed: 0xE9 would otherwise be a negative
  // value.
  for (char& c : m_str) c = (char)Upper1252((unsigned char)c);
  return *this;
}

CString& CString::MakeLower() {
  for (char& c : m_str) c = (char)Lower1252((unsigned char)c);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_str.begin(), m_str.end());
  return *this;
}

CString& CString::TrimLeft() { return TrimLeft(kWhiteSpace); }
CString& CString::TrimRight() { return TrimRight(kWhiteSpace); }

CString& CString::TrimLeft(char chTarget) {
  // If the string holds nothing but chTarget, the search gives npos and erase(0, npos) empties it.
  m_str.erase(0, m_str.find_first_not_of(chTarget));
  return *this;
}

CString& CString::TrimRight(char chTarget) {
  size_t p = m_str.find_last_not_of(chTarget);
  m_str.erase(p == std::string::npos ? 0 : p + 1);
  return *this;
}

CString& CString::TrimLeft(LPCSTR pszTargets) {
  if (pszTargets) m_str.erase(0, m_str.find_first_not_of(pszTargets));
  return *this;
}

CString& CString::TrimRight(LPCSTR pszTargets) {
  if (!pszTargets) return *this;
  size_t p = m_str.find_last_not_of(pszTargets);
  m_str.erase(p == std::string::npos ? 0 : p + 1);
  return *this;
}

// Returns the next token and moves iStart behind the delimiter that ended it. For "a,,b" with ",",
// a start of 0 gives "a" and 2, then "b" and 4, then an empty string and -1. Runs of delimiters
// yield no empty tokens, so iStart == -1 is the sign of the end.
CString CString::Tokenize(LPCSTR pszTokens, int& iStart) const {
  if (iStart < 0 || iStart > GetLength()) {
    iStart = -1;
    return CString();
  }
  std::string set(pszTokens ? pszTokens : "");
  // Without delimiters the whole rest is one token.
  size_t from = set.empty() ? (size_t)iStart : m_str.find_first_not_of(set, (size_t)iStart);
  if (from == std::string::npos || from >= m_str.size()) {
    iStart = -1;
    return CString();
  }
  size_t to = set.empty() ? m_str.size() : m_str.find_first_of(set, from);
  if (to == std::string::npos) to = m_str.size();
  // A token that runs to the end has no delimiter to step over, so iStart is held at the length,
  // which the next call still accepts.
  iStart = (int)std::min(to + 1, m_str.size());
  return CString(m_str.substr(from, to - from));
}

void CString::Format(LPCSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  // m_str changes only after the formatting call has returned, so an argument may point into this
  // string's own text.
  m_str = TvlFormatV(pszFormat, args);
  va_end(args);
}

void CString::FormatV(LPCSTR pszFormat, va_list args) { m_str = TvlFormatV(pszFormat, args); }

void CString::AppendFormat(LPCSTR pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  m_str += TvlFormatV(pszFormat, args);
  va_end(args);
}

LPSTR CString::GetBuffer(int nMinBufLength) {
  // Only grows, keeping the text and padding with NULs. After GetBuffer(100) on "abc" the length
  // is 100 until ReleaseBuffer is called. The pointer holds until the string is next resized.
  if (nMinBufLength > GetLength()) m_str.resize((size_t)nMinBufLength);
  return m_str.data();
}

LPSTR CString::GetBufferSetLength(int nNewLength) {
  m_str.resize((size_t)std::max(nNewLength, 0));
  return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength) {
  // A negative length means that the caller wrote a NUL-terminated text: the length is measured up
  // to that NUL. Any other value can shorten the string but not extend it.
  if (nNewLength < 0)
    m_str.resize(std::strlen(m_str.c_str()));
  else
    m_str.resize((size_t)std::min(nNewLength, GetLength()));
}

CString operator+(const CString& a, const CString& b) { return CString(a.str() + b.str()); }
CString operator+(const CString& a, LPCSTR b) {
  // The operand is copied first and the copy extended, so neither operand changes.
  CString r(a);
  r += b;
  return r;
}
CString operator+(LPCSTR a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, char b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(char a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

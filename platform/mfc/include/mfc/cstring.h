#pragma once
// CString: a byte string holding code-page-1252 text, as the files hold it. Format follows
// printf in the "C" numeric locale with three-digit exponents (see mfc/format.h).
#include <cstdarg>
#include <string>
#include <string_view>

#include "mfc/types.h"

class MFC_API CString {
 public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString(LPCSTR psz) : m_str(psz ? psz : "") {}  // null gives ""
  CString(LPCSTR pch, int nLength) : m_str(pch ? std::string(pch, nLength > 0 ? nLength : 0) : std::string()) {}
  CString(char ch, int nRepeat = 1) : m_str(nRepeat > 0 ? nRepeat : 0, ch) {}
  CString(const std::string& s) : m_str(s) {}
  CString(std::string&& s) : m_str(std::move(s)) {}
  explicit CString(std::string_view s) : m_str(s) {}

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(LPCSTR psz) {
    m_str = psz ? psz : "";
    return *this;
  }
  CString& operator=(char ch) {
    m_str.assign(1, ch);
    return *this;
  }
  CString& operator=(const std::string& s) {
    m_str = s;
    return *this;
  }

  // Length in bytes.
  int GetLength() const { return (int)m_str.size(); }
  bool IsEmpty() const { return m_str.empty(); }
  void Empty() { m_str.clear(); }
  // Byte at nIndex (0 <= nIndex < length; checked).
  char GetAt(int nIndex) const;
  void SetAt(int nIndex, char ch);
  char operator[](int nIndex) const { return GetAt(nIndex); }
  // Null-terminated bytes, valid until the string changes.
  operator LPCSTR() const { return m_str.c_str(); }
  LPCSTR GetString() const { return m_str.c_str(); }
  const std::string& str() const { return m_str; }
  std::string& str() { return m_str; }

  CString& operator+=(const CString& s) {
    m_str += s.m_str;
    return *this;
  }
  CString& operator+=(LPCSTR psz) {
    if (psz) m_str += psz;
    return *this;
  }
  CString& operator+=(char ch) {
    m_str += ch;
    return *this;
  }
  void Append(LPCSTR psz) { *this += psz; }
  void AppendChar(char ch) { m_str += ch; }

  // Byte-wise comparison (<0, 0, >0); NoCase folds code-page-1252 letters.
  int Compare(LPCSTR psz) const;
  int CompareNoCase(LPCSTR psz) const;
  int Collate(LPCSTR psz) const { return Compare(psz); }

  CString Left(int nCount) const;
  CString Right(int nCount) const;
  CString Mid(int nFirst) const;
  CString Mid(int nFirst, int nCount) const;
  CString SpanIncluding(LPCSTR pszCharSet) const;
  CString SpanExcluding(LPCSTR pszCharSet) const;

  // Index of the first match at or after nStart, or -1.
  int Find(char ch, int nStart = 0) const;
  int Find(LPCSTR pszSub, int nStart = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(LPCSTR pszCharSet) const;

  // Replaces every occurrence; returns the number replaced.
  int Replace(char chOld, char chNew);
  int Replace(LPCSTR pszOld, LPCSTR pszNew);
  // Removes every occurrence of ch; returns the number removed.
  int Remove(char ch);
  // Inserts at nIndex (clamped to the length); returns the new length.
  int Insert(int nIndex, char ch);
  int Insert(int nIndex, LPCSTR psz);
  // Deletes nCount bytes at nIndex; returns the new length.
  int Delete(int nIndex, int nCount = 1);

  // Case mapping of code-page-1252 letters.
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  // Trimming of white space (blank, tab, CR, LF, VT, FF) or of the given bytes.
  CString& TrimLeft();
  CString& TrimLeft(char chTarget);
  CString& TrimLeft(LPCSTR pszTargets);
  CString& TrimRight();
  CString& TrimRight(char chTarget);
  CString& TrimRight(LPCSTR pszTargets);
  CString& Trim() {
    TrimRight();
    return TrimLeft();
  }
  // Next token after iStart of the bytes not in pszTokens; iStart = -1 at the end.
  CString Tokenize(LPCSTR pszTokens, int& iStart) const;

  // printf formatting in the "C" locale with three-digit exponents (mfc/format.h).
  // %s takes LPCSTR (pass GetString() or (LPCSTR) for a CString).
  void Format(LPCSTR pszFormat, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(LPCSTR pszFormat, va_list args);
  void AppendFormat(LPCSTR pszFormat, ...) __attribute__((format(printf, 2, 3)));

  // Writable buffer of at least nMinBufLength bytes plus terminator; ReleaseBuffer(-1)
  // takes the length up to the first zero byte.
  LPSTR GetBuffer(int nMinBufLength = 0);
  LPSTR GetBufferSetLength(int nNewLength);
  void ReleaseBuffer(int nNewLength = -1);

 private:
  std::string m_str;
};

MFC_API CString operator+(const CString& a, const CString& b);
MFC_API CString operator+(const CString& a, LPCSTR b);
MFC_API CString operator+(LPCSTR a, const CString& b);
MFC_API CString operator+(const CString& a, char b);
MFC_API CString operator+(char a, const CString& b);
inline bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
inline bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
inline bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, LPCSTR b) { return !(a == b); }
inline bool operator!=(LPCSTR a, const CString& b) { return !(a == b); }
inline bool operator<(const CString& a, const CString& b) { return a.str() < b.str(); }
inline bool operator>(const CString& a, const CString& b) { return b.str() < a.str(); }
inline bool operator<=(const CString& a, const CString& b) { return !(b < a); }
inline bool operator>=(const CString& a, const CString& b) { return !(a < b); }

// The number reader and the keyword search of the section text files.
#include <cstring>
#include <string>

#include "linalg/linalg.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '\r' || c == '\n'; }

// Longest part of a line that the keyword search keeps; the rest of a longer line is ignored.
const size_t kMaxLineBytes = 64 * 1024;

}  // namespace

BOOL CVirtMat::ReadNumber(int& nPos, const CString& strLine, CString& strNumber) {
  strNumber.Empty();
  const std::string& s = strLine.str();
  const int n = (int)s.size();
  int p = nPos < 0 ? 0 : nPos;
  // Step 1: skip the separators.
  while (p < n && IsSeparator(s[(size_t)p])) ++p;
  nPos = p;
  if (p >= n) return FALSE;
  // Step 2: sign, integer digits, fraction digits; at least one digit.
  int i = p;
  if (s[(size_t)i] == '+' || s[(size_t)i] == '-') ++i;
  int digits = 0;
  while (i < n && IsDigit(s[(size_t)i])) ++i, ++digits;
  if (i < n && s[(size_t)i] == '.') {
    ++i;
    while (i < n && IsDigit(s[(size_t)i])) ++i, ++digits;
  }
  if (digits == 0) return FALSE;
  // Step 3: an exponent only when it has digits.
  if (i < n && (s[(size_t)i] == 'e' || s[(size_t)i] == 'E')) {
    int j = i + 1;
    if (j < n && (s[(size_t)j] == '+' || s[(size_t)j] == '-')) ++j;
    if (j < n && IsDigit(s[(size_t)j])) {
      while (j < n && IsDigit(s[(size_t)j])) ++j;
      i = j;
    }
  }
  strNumber = CString(s.data() + p, i - p);
  nPos = i;
  return TRUE;
}

namespace {

bool LineHoldsKey(std::string line, const CString& key, const CString& comment) {
  // Upper case first, then cut before the (upper-cased) comment marker, then trim.
  CString s(std::move(line));
  s.MakeUpper();
  if (!comment.IsEmpty()) {
    int cut = s.Find(comment);
    if (cut >= 0) s = s.Left(cut);
  }
  s.Trim();
  return s.Find(key.GetString()) >= 0;
}

}  // namespace

BOOL SeekTo(const CString& strKey, CFile& file, LPCTSTR pszComment, BOOL bFromCurrent, BOOL bStopAtNul) {
  CString key(strKey);
  key.MakeUpper();
  key.Trim();
  const ULONGLONG start = file.GetPosition();
  if (key.IsEmpty()) return FALSE;
  // The comment marker is compared in upper case too, as the lines are.
  CString comment(pszComment);
  comment.MakeUpper();
  const ULONGLONG offset = bFromCurrent ? start : file.Seek(0, CFile::begin);
  CFileLineReader reader(file, kMaxLineBytes);
  std::string line;
  bool tooLong = false;
  while (reader.SkipToLineWith(key[0], bStopAtNul != FALSE) && reader.Next(line, tooLong)) {
    // A whole line: the file goes just behind its line feed when it holds the key.
    if (LineHoldsKey(line, key, comment)) {
      file.Seek((LONGLONG)(offset + reader.Consumed()), CFile::begin);
      return TRUE;
    }
  }
  file.Seek((LONGLONG)start, CFile::begin);
  return FALSE;
}

BOOL SeekTo(const CString& strKey, CFile* pFile, LPCTSTR pszComment, BOOL bFromCurrent, BOOL bStopAtNul) {
  return pFile ? SeekTo(strKey, *pFile, pszComment, bFromCurrent, bStopAtNul) : FALSE;
}

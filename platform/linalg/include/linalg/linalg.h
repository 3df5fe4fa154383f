#pragma once
// Vectors and matrices of the section libraries, with the number reader and keyword search
// of the section text files. Index faults (out of range) are programming faults: checked by
// assertions in debug builds.
#include <initializer_list>
#include <vector>

#include <mfc/mfc.h>

// Base of the vectors and matrices; holds the number reader of the section text files.
class MFC_API CVirtMat {
 public:
  virtual ~CVirtMat() = default;
  // Next number of strLine from nPos on: separators (blanks, tabs, commas, semicolons) are
  // skipped, then a number [+-]digits[.digits][(e|E)[+-]digits] (or [+-].digits...) is
  // copied to strNumber and nPos moved behind it. When the next text is no number, or the
  // line ends, strNumber is empty and FALSE is returned (nPos then stands at that text).
  // strtod converts every text it delivers in full.
  static BOOL ReadNumber(int& nPos, const CString& strLine, CString& strNumber);
};

// Keyword search in a text file: from the file's current position (bFromCurrent, the default)
// or from its start, reads line by line; each line is cut before the comment marker (when
// pszComment is not empty), trimmed and compared in upper case; the first line holding the
// upper-cased, trimmed strKey places the file just behind that line (its line feed) and
// returns TRUE. Otherwise, or for an empty key, the file goes back to where it was and
// FALSE is returned. With bStopAtNul the search ends, FALSE, at a NUL byte (text holds none).
// Only the lines that hold the key's first character (in either case) are compared, so that
// a long file without the key is passed at the speed of a byte search. File errors pass to
// the caller as CFileException.
MFC_API BOOL SeekTo(const CString& strKey, CFile& file, LPCTSTR pszComment = nullptr, BOOL bFromCurrent = TRUE,
                    BOOL bStopAtNul = FALSE);
MFC_API BOOL SeekTo(const CString& strKey, CFile* pFile, LPCTSTR pszComment = nullptr, BOOL bFromCurrent = TRUE,
                    BOOL bStopAtNul = FALSE);

// What the dense vectors share: their entries of one type, the count and the checked access.
template <class T>
class CDenseVector : public CVirtMat {
 public:
  CDenseVector() = default;
  explicit CDenseVector(int n, T value) : m_v((size_t)(n > 0 ? n : 0), value) {}
  CDenseVector(std::initializer_list<T> values) : m_v(values) {}

  void Free() {
    m_v.clear();
    m_v.shrink_to_fit();
  }
  BOOL IsAllocated() const { return !m_v.empty(); }
  int GetSize() const { return (int)m_v.size(); }

  T& operator[](int i) {
    ASSERT(i >= 0 && i < GetSize());
    return m_v[(size_t)i];
  }
  T operator[](int i) const {
    ASSERT(i >= 0 && i < GetSize());
    return m_v[(size_t)i];
  }
  T& operator()(int i) { return (*this)[i]; }
  T operator()(int i) const { return (*this)[i]; }
  T Get(int i) const { return (*this)[i]; }
  void Set(int i, T value) { (*this)[i] = value; }
  T* GetData() { return m_v.data(); }
  const T* GetData() const { return m_v.data(); }

 protected:
  std::vector<T> m_v;
};

// Dense vector of doubles.
class MFC_API CVector : public CDenseVector<double> {
 public:
  CVector() = default;
  explicit CVector(int n, double dValue = 0.0) : CDenseVector(n, dValue) {}
  CVector(double x, double y, double z) : CDenseVector{x, y, z} {}

  // n entries, each dValue (bInit is kept for callers: entries are always set).
  BOOL Allocate(int n, bool bInit = true, double dValue = 0.0);

  // Euclidean length and scalar product (over the shorter of the two).
  double Norm() const;
  double Dot(const CVector& v) const;
  // Cross product of the first three entries (both vectors need three).
  CVector Cross(const CVector& v) const;
  // Scales to length 1; returns FALSE (and leaves it) when the length is 0.
  BOOL Normalize();

  CVector operator+(const CVector& v) const;
  CVector operator-(const CVector& v) const;
  CVector operator*(double d) const;
  CVector& operator+=(const CVector& v);
  CVector& operator-=(const CVector& v);
  CVector& operator*=(double d);
};

// Dense row-major matrix of doubles.
class MFC_API CMatrix : public CVirtMat {
 public:
  CMatrix() = default;
  CMatrix(int nRows, int nCols, double dValue = 0.0) { Allocate(nRows, nCols, true, dValue); }

  // nRows x nCols entries, each dValue (bInit is kept for callers: entries are always set);
  // FALSE for a negative size or one beyond 2^31 entries.
  BOOL Allocate(int nRows, int nCols, bool bInit = true, double dValue = 0.0);
  void Free();
  BOOL IsAllocated() const { return !m_d.empty(); }
  int GetRows() const { return m_nRows; }
  int GetCols() const { return m_nCols; }

  double& operator()(int r, int c) {
    ASSERT(In(r, c));
    return m_d[(size_t)r * m_nCols + c];
  }
  double operator()(int r, int c) const {
    ASSERT(In(r, c));
    return m_d[(size_t)r * m_nCols + c];
  }
  double Get(int r, int c) const { return (*this)(r, c); }
  void Set(int r, int c, double d) { (*this)(r, c) = d; }
  // Row r as a pointer to its nCols entries.
  double* operator[](int r) {
    ASSERT(r >= 0 && r < m_nRows);
    return m_d.data() + (size_t)r * m_nCols;
  }
  const double* operator[](int r) const {
    ASSERT(r >= 0 && r < m_nRows);
    return m_d.data() + (size_t)r * m_nCols;
  }
  double* GetData() { return m_d.data(); }
  const double* GetData() const { return m_d.data(); }

  // Square identity of size n.
  static CMatrix Identity(int n);
  // Rotation about axis 0 (x), 1 (y) or 2 (z) by dAngle (radians), 3 x 3.
  static CMatrix Rotation(int nAxis, double dAngle);
  // The leading (nLast+1) x (nLast+1) block times the first nLast+1 entries of v; the other
  // entries of v are kept. Transform(v, 2) turns a 3-vector by a 3 x 3 (or larger) matrix.
  CVector Transform(const CVector& v, int nLast) const;
  // Matrix product (cols of this == rows of m) and matrix-vector product (size == cols).
  CMatrix operator*(const CMatrix& m) const;
  CVector operator*(const CVector& v) const;
  CMatrix Transposed() const;

 private:
  bool In(int r, int c) const { return r >= 0 && r < m_nRows && c >= 0 && c < m_nCols; }
  int m_nRows = 0;
  int m_nCols = 0;
  std::vector<double> m_d;
};

// Dense vector of 32-bit integers (identifiers, counts).
class MFC_API CLongVector : public CDenseVector<LONG> {
 public:
  CLongVector() = default;
  explicit CLongVector(int n, LONG lValue = 0) : CDenseVector(n, lValue) {}

  BOOL Allocate(int n, bool bInit = true, LONG lValue = 0);
};

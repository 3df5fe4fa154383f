// CMatrix: dense row-major storage, products and the placement transform.
#include <cmath>

#include "linalg/linalg.h"

// Sizes, fills and multiplies matrices whose entries lie row after row in one vector, entry (r, c)
// at r * cols + c. Allocate sets the entries and both sizes together, and the products, Identity
// and Transposed build their results through the constructor that calls it. Operands are left
// unchanged; matching sizes are the caller's duty, checked by assertion.
BOOL CMatrix::Allocate(int nRows, int nCols, bool, double dValue) {
  // Multiplied as long long, since 65536 x 65536 would overflow an int. A refused size leaves the
  // old contents in place.
  if (nRows < 0 || nCols < 0 || (long long)nRows * nCols > (1ll << 31)) return FALSE;
  m_d.assign((size_t)nRows * (size_t)nCols, dValue);
  m_nRows = nRows;
  m_nCols = nCols;
  return TRUE;
}

void CMatrix::Free() {
  m_d.clear();
  m_d.shrink_to_fit();
  m_nRows = m_nCols = 0;
}

CMatrix CMatrix::Identity(int n) {
  CMatrix m(n, n, 0.0);
  for (int i = 0; i < n; ++i) m(i, i) = 1.0;
  return m;
}

CMatrix CMatrix::Rotation(int nAxis, double dAngle) {
  // Right-handed rotation: the two other axes (i, j) turn by the angle, i toward j.
  CMatrix m = Identity(3);
  // For axis 1 this gives i = 2 and j = 0, so z turns toward x.
  int i = (nAxis + 1) % 3, j = (nAxis + 2) % 3;
  double c = std::cos(dAngle), s = std::sin(dAngle);
  m(i, i) = c;
  m(i, j) = -s;
  m(j, i) = s;
  m(j, j) = c;
  return m;
}

CVector CMatrix::Transform(const CVector& v, int nLast) const {
  ASSERT(nLast < m_nRows && nLast < m_nCols && nLast < v.GetSize());
  // Starting from a copy keeps the entries behind nLast and lets the sums read the unmodified v.
  CVector r(v);
  for (int i = 0; i <= nLast; ++i) {
    double s = 0.0;
    for (int k = 0; k <= nLast; ++k) s += (*this)(i, k) * v[k];
    r[i] = s;
  }
  return r;
}

CMatrix CMatrix::operator*(const CMatrix& m) const {
  ASSERT(m_nCols == m.m_nRows);
  CMatrix r(m_nRows, m.m_nCols, 0.0);
  for (int i = 0; i < m_nRows; ++i)
    for (int k = 0; k < m_nCols; ++k) {
      // With k outside j, the inner loop runs along rows of both m and r, in storage order.
      double a = (*this)(i, k);
      for (int j = 0; j < m.m_nCols; ++j) r(i, j) += a * m(k, j);
    }
  return r;
}

CVector CMatrix::operator*(const CVector& v) const {
  ASSERT(m_nCols == v.GetSize());
  CVector r(m_nRows, 0.0);
  for (int i = 0; i < m_nRows; ++i) {
    double s = 0.0;
    for (int k = 0; k < m_nCols; ++k) s += (*this)(i, k) * v[k];
    r[i] = s;
  }
  return r;
}

CMatrix CMatrix::Transposed() const {
  CMatrix t(m_nCols, m_nRows, 0.0);
  for (int i = 0; i < m_nRows; ++i)
    for (int j = 0; j < m_nCols; ++j) t(j, i) = (*this)(i, j);
  return t;
}

// CVector and CLongVector.
#include <cmath>

#include "linalg/linalg.h"

// Does the arithmetic of the dense vectors on the entry storage inherited from CDenseVector. The
// compound operators work in place, and the plain ones copy the left operand and apply them, so a
// result has the left operand's size. Norm and Normalize both rest on Dot.
BOOL CVector::Allocate(int n, bool, double dValue) {
  if (n < 0) return FALSE;
  m_v.assign((size_t)n, dValue);
  return TRUE;
}

double CVector::Norm() const { return std::sqrt(Dot(*this)); }

double CVector::Dot(const CVector& v) const {
  double s = 0.0;
  size_t n = std::min(m_v.size(), v.m_v.size());
  for (size_t i = 0; i < n; ++i) s += m_v[i] * v.m_v[i];
  return s;
}

CVector CVector::Cross(const CVector& v) const {
  // The entries are read straight from m_v, past the index assertions of operator[], so the sizes
  // are asserted here.
  ASSERT(GetSize() >= 3 && v.GetSize() >= 3);
  // a x b = (a1 b2 - a2 b1, a2 b0 - a0 b2, a0 b1 - a1 b0)
  return CVector(m_v[1] * v.m_v[2] - m_v[2] * v.m_v[1], m_v[2] * v.m_v[0] - m_v[0] * v.m_v[2],
                 m_v[0] * v.m_v[1] - m_v[1] * v.m_v[0]);
}

BOOL CVector::Normalize() {
  double len = Norm();
  // An empty vector also ends here, as its sum is 0.
  if (len == 0.0) return FALSE;
  for (double& d : m_v) d /= len;
  return TRUE;
}

CVector CVector::operator+(const CVector& v) const {
  CVector r(*this);
  r += v;
  return r;
}
CVector CVector::operator-(const CVector& v) const {
  CVector r(*this);
  r -= v;
  return r;
}
CVector CVector::operator*(double d) const {
  CVector r(*this);
  r *= d;
  return r;
}

CVector& CVector::operator+=(const CVector& v) {
  ASSERT(v.GetSize() == GetSize());
  // Where assertions are off, unequal sizes change only the common leading entries.
  size_t n = std::min(m_v.size(), v.m_v.size());
  for (size_t i = 0; i < n; ++i) m_v[i] += v.m_v[i];
  return *this;
}

CVector& CVector::operator-=(const CVector& v) {
  ASSERT(v.GetSize() == GetSize());
  size_t n = std::min(m_v.size(), v.m_v.size());
  for (size_t i = 0; i < n; ++i) m_v[i] -= v.m_v[i];
  return *this;
}

CVector& CVector::operator*=(double d) {
  for (double& x : m_v) x *= d;
  return *this;
}

BOOL CLongVector::Allocate(int n, bool, LONG lValue) {
  if (n < 0) return FALSE;
  // Replaces the old entries and length; n = 0 leaves the vector unallocated.
  m_v.assign((size_t)n, lValue);
  return TRUE;
}

// The stress arithmetic of one thin-walled element (thinwall/calc/segstress.h).
#include "thinwall/calc/segstress.h"

#include <algorithm>
#include <cmath>

namespace tvlthin {

namespace {

// The kinds before the warping ordinate take the force of their column.
constexpr int kForceKinds = kStressOmega;
// Below this curvature (2^-50) a parabola counts as a straight line.
constexpr double kFlatCurvature = 8.881784197001252e-16;

bool IsQuadratic(int c) { return c == 4 || c == 5 || c == 7; }
bool IsConstant(int c) { return c == 0 || c == 6; }

// Resulting sigma and tau at one place.
double Sigma(const double* u, const double* f) { return u[0] * f[0] + u[1] * f[1] + u[2] * f[2] + u[3] * f[3]; }
double Tau(const double* u, const double* f, bool bCell) {
  double tau = u[4] * f[4] + u[5] * f[5] + u[7] * f[7];
  if (bCell) tau += u[6] * f[6];
  return tau;
}

void Widen(double& mx, double& mn, double v) {
  mx = std::max(mx, v);
  mn = std::min(mn, v);
}

}  // namespace

void CleanStressBlock(double block[kStressBlockSize]) {
  for (int c = 0; c < kStressColumns; ++c) {
    // The column's largest magnitude; values at or below a thousandth of it vanish.
    double m = 0.0;
    for (int s = 0; s < kStressStations; ++s) m = std::max(m, std::fabs(block[BlockAt(s, c)]));
    if (m == 0.0) continue;
    for (int s = 0; s < kStressStations; ++s)
      if (std::fabs(block[BlockAt(s, c)]) * 1000.0 <= m) block[BlockAt(s, c)] = 0.0;
  }
}

bool IsCellShear(const double block[kStressBlockSize]) { return block[BlockAt(0, 6)] == block[BlockAt(1, 6)]; }

void BuildStressMatrix(const double block[kStressBlockSize], double length, int n, CMatrix& mat) {
  if (n < 2) n = 2;
  mat.Allocate(n, kStressColumns, false, 0.0);
  const int m = n - 1;
  const double h = length / m;
  for (int c = 0; c < kStressColumns; ++c) {
    const double s0 = block[BlockAt(0, c)], s1 = block[BlockAt(1, c)], s2 = block[BlockAt(2, c)];
    if (IsConstant(c)) {
      for (int i = 0; i <= m; ++i) mat(i, c) = s0;
      continue;
    }
    if (IsQuadratic(c) && length > 0.0) {
      // The parabola through (0, s0), (L/2, s1), (L, s2): (a x + b) x + s0.
      const double a = ((s0 + s2) - 2.0 * s1) * 2.0 / (length * length);
      const double b = (4.0 * s1 - 3.0 * s0 - s2) / length;
      for (int i = 0; i < m; ++i) {
        const double x = i * h;
        mat(i, c) = (a * x + b) * x + s0;
      }
    } else if (IsQuadratic(c)) {
      for (int i = 0; i < m; ++i) mat(i, c) = s0;  // an element of no length
    } else {
      for (int i = 0; i < m; ++i) mat(i, c) = (s2 - s0) * i / m + s0;
    }
    // The end station exactly.
    mat(m, c) = s2;
  }
}

void BuildDiagramPoints(double x0, double y0, double x1, double y1, double t, int n, double* pts) {
  if (n < 2) n = 2;
  const int m = n - 1;
  // Direction scaled to half the thickness.
  double dx = x1 - x0, dy = y1 - y0;
  const double len = std::hypot(dx, dy);
  if (len > 0.0) {
    dx *= 0.5 * t / len;
    dy *= 0.5 * t / len;
  } else {
    dx = dy = 0.0;
  }
  auto row = [&](int i, double cx, double cy) {
    double* p = pts + (size_t)i * kDiagramValues;
    p[0] = cx - dy;  // left face: centre + (-dy, dx)
    p[1] = cy + dx;
    p[2] = cx + dy;  // right face: centre - (-dy, dx)
    p[3] = cy - dx;
    p[4] = cx;
    p[5] = cy;
  };
  row(0, x0, y0);
  row(m, x1, y1);
  // Inner rows on the straight line between the end rows (value_i = (value_m - value_0) i / m + value_0).
  const double* first = pts;
  const double* last = pts + (size_t)m * kDiagramValues;
  for (int i = 1; i < m; ++i)
    for (int k = 0; k < kDiagramValues; ++k)
      pts[(size_t)i * kDiagramValues + k] = (last[k] - first[k]) * i / m + first[k];
}

double ColumnValueAt(const double block[kStressBlockSize], double length, int column, double x) {
  const double s0 = block[BlockAt(0, column)], s1 = block[BlockAt(1, column)], s2 = block[BlockAt(2, column)];
  if (IsConstant(column) || !(length > 0.0)) return s0;
  if (IsQuadratic(column)) {
    const double a = ((s0 + s2) - 2.0 * s1) * 2.0 / (length * length);
    const double b = (4.0 * s1 - 3.0 * s0 - s2) / length;
    return (a * x + b) * x + s0;
  }
  return (s2 - s0) * x / length + s0;
}

void JoinElementBlocks(const double* const* blocks, const double* lengths, int n, double whole[kStressBlockSize]) {
  double total = 0.0;
  for (int k = 0; k < n; ++k) total += lengths[k];
  // The element that holds the middle of the segment, and the place there.
  int mid = n - 1;
  double x = lengths[n - 1];
  double at = 0.0;
  for (int k = 0; k < n; ++k) {
    if (at + lengths[k] >= 0.5 * total) {
      mid = k;
      x = 0.5 * total - at;
      break;
    }
    at += lengths[k];
  }
  for (int c = 0; c < kStressColumns; ++c) {
    whole[BlockAt(0, c)] = blocks[0][BlockAt(0, c)];
    whole[BlockAt(1, c)] = ColumnValueAt(blocks[mid], lengths[mid], c, x);
    whole[BlockAt(2, c)] = blocks[n - 1][BlockAt(2, c)];
  }
  // The St. Venant column keeps the first element's three stations: they tell cell shear from
  // open-wall shear.
  for (int st = 0; st < kStressStations; ++st) whole[BlockAt(st, 6)] = blocks[0][BlockAt(st, 6)];
}

double StressKindValue(const double* u, int kind, const double forces[8], bool bCell) {
  if (kind >= 0 && kind < kForceKinds) return u[kind] * forces[kind];
  switch (kind) {
    case kStressOmega:
      return u[kStressOmega];
    case kStressSigmaRes:
      return Sigma(u, forces);
    case kStressTauRes:
      return Tau(u, forces, bCell);
    case kStressEffective: {
      const double s = Sigma(u, forces), t = Tau(u, forces, bCell);
      return std::sqrt(s * s + 3.0 * t * t);
    }
    default:
      return 0.0;
  }
}

void StressArrayValues(const CMatrix& mat, const double block[kStressBlockSize], const double forces[8], double scale,
                       int kind, double* out) {
  const bool bCell = IsCellShear(block);
  for (int i = 0; i < mat.GetRows(); ++i) out[i] = scale * StressKindValue(mat[i], kind, forces, bCell);
}

bool ResultStress(const double block[kStressBlockSize], double length, int kind, const double forces[8],
                  double result[4]) {
  if (kind < 0 || kind >= kStressKindCount) return false;
  const bool bCell = IsCellShear(block);
  const double* u0 = block + BlockAt(0, 0);
  const double* u1 = block + BlockAt(1, 0);
  const double* u2 = block + BlockAt(2, 0);
  switch (kind) {
    case kStressSigmaN:
    case kStressSigmaMy:
    case kStressSigmaMz:
    case kStressSigmaB:
      // Constant or linear: the two ends.
      result[0] = u0[kind] * forces[kind];
      result[1] = u2[kind] * forces[kind];
      result[2] = 0.0;
      result[3] = -1.0;
      return true;
    case kStressTauTstv: {
      const double v = u0[kStressTauTstv] * forces[kStressTauTstv];
      result[0] = v;
      result[1] = v;
      result[2] = bCell ? v : 0.0;
      result[3] = -1.0;
      return true;
    }
    case kStressOmega:
      result[0] = u0[kStressOmega];
      result[1] = u2[kStressOmega];
      result[2] = 0.0;
      result[3] = -1.0;
      return true;
    case kStressEffective: {
      // The effective stress at the three stations; the middle one stands at L/2.
      result[0] = StressKindValue(u0, kStressEffective, forces, bCell);
      result[1] = StressKindValue(u2, kStressEffective, forces, bCell);
      result[2] = StressKindValue(u1, kStressEffective, forces, bCell);
      result[3] = length / 2.0;
      return true;
    }
    default:
      break;
  }
  // The shear kinds of V_y, V_z and T_wrp and the resulting sigma and tau: the parabola through
  // the three station values; the cell shear of the resulting tau is the start value of the
  // St. Venant column at all three stations.
  const double cellTerm = (kind == kStressTauRes && bCell) ? u0[kStressTauTstv] * forces[kStressTauTstv] : 0.0;
  const double s0 = StressKindValue(u0, kind, forces, false) + cellTerm;
  const double s1 = StressKindValue(u1, kind, forces, false) + cellTerm;
  const double s2 = StressKindValue(u2, kind, forces, false) + cellTerm;
  result[0] = s0;
  result[1] = s2;
  if (!(length > 0.0)) {
    result[2] = 0.0;
    result[3] = -1.0;
    return true;
  }
  const double a = ((s2 + s0) - 2.0 * s1) * 2.0 / (length * length);
  const double b = (4.0 * s1 - 3.0 * s0 - s2) / length;
  if (a < kFlatCurvature && a > -kFlatCurvature) {
    result[2] = 0.0;  // linear: no interior extremum
    result[3] = -1.0;
    return true;
  }
  const double x0 = -b / (2.0 * a);
  if (x0 > 0.0 && x0 < length) {
    result[2] = (a * x0 + b) * x0 + s0;
    result[3] = x0;
  } else {
    result[2] = s1;
    result[3] = length / 2.0;
  }
  return true;
}

void WidenMaxMinStress(const CMatrix& mat, const double block[kStressBlockSize], double thickness, bool bFlow,
                       const double forces[8], double* maxima, double* minima) {
  if (!mat.IsAllocated() || mat.GetCols() < kStressColumns) return;
  const bool bCell = IsCellShear(block);
  const double w = bFlow ? thickness : 1.0;  // flows: every kind but 8 times the thickness
  // Start: an empty pair (0.0 and 0.0) of a column kind or of the warping ordinate takes the
  // value at point 0.
  for (int k = 0; k <= kStressOmega; ++k) {
    if (maxima[k] == 0.0 && minima[k] == 0.0) {
      const double v = k == kStressOmega ? mat(0, kStressOmega) : w * mat(0, k) * forces[k];
      maxima[k] = minima[k] = v;
    }
  }
  for (int i = 0; i < mat.GetRows(); ++i) {
    const double* u = mat[i];
    for (int k = 0; k < kForceKinds; ++k) Widen(maxima[k], minima[k], w * u[k] * forces[k]);
    if (!bCell) {
      // Open-wall St. Venant shear acts with both signs on the two faces.
      const double v = std::fabs(w * u[kStressTauTstv] * forces[kStressTauTstv]);
      maxima[kStressTauTstv] = std::max(maxima[kStressTauTstv], v);
      minima[kStressTauTstv] = std::min(minima[kStressTauTstv], -v);
    }
    Widen(maxima[kStressOmega], minima[kStressOmega], u[kStressOmega]);
    for (int k = kStressSigmaRes; k < kStressKindCount; ++k) {
      const double v = w * StressKindValue(u, k, forces, bCell);
      if (maxima[k] == 0.0 && minima[k] == 0.0)
        maxima[k] = minima[k] = v;
      else
        Widen(maxima[k], minima[k], v);
    }
  }
}

}  // namespace tvlthin

#include "dense/dense_solvers.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

namespace tarvel::solv {

double DOTSTR(const double* x, const double* y, int incx, int incy, int n) {
  if (n < 1) return 0.0;
  long double sum = 0.0L;
  std::ptrdiff_t ix = 0, iy = 0;
  for (int k = 0; k < n; ++k, ix += incx, iy += incy)
    sum += static_cast<long double>(x[ix]) * static_cast<long double>(y[iy]);
  return static_cast<double>(sum);
}

namespace {

void fachol_error(const LogTarget& log, int code, int value) {
  if (!log.has_file()) return;  // FACHOL writes nothing without a log file
  log.record();
  log.record();
  log.record();
  log.record(" *** ERROR RETURN from  S A M  LIBRARY routine FACHOL");
  log.record();
  switch (code) {
    case kFacholBadDimension:
      log.record(blanks(5) + "Illegal matrix dimension:   N =" + fmt_i(value, 6));
      break;
    case kFacholNotPosDef:
      log.record(blanks(5) + "Matrix is not pos.def.  (eqn." + fmt_i(value, 5) + " )");
      break;
    default:
      log.record(blanks(5) + "Singular or near-singular matrix  (eqn." + fmt_i(value, 5) + " )");
      break;
  }
}

}  // namespace

int FACHOL(double* a, double& eps, int n, const LogTarget& log) {
  if (eps < 0.0) eps = 1e-10;
  if (n < 1) {
    fachol_error(log, kFacholBadDimension, n);
    return kFacholBadDimension;
  }
  const std::size_t ld = static_cast<std::size_t>(n);
  auto at = [&](int i, int j) -> double& { return a[i + j * ld]; };
  // Column 1: U(1,1) = sqrt(A(1,1)).
  if (!(at(0, 0) > 0.0)) {
    fachol_error(log, kFacholNotPosDef, 1);
    return kFacholNotPosDef;
  }
  at(0, 0) = std::sqrt(at(0, 0));
  for (int j = 1; j < n; ++j) {
    const double ajj = at(j, j);
    if (!(ajj > 0.0)) {
      fachol_error(log, kFacholNotPosDef, j + 1);
      return kFacholNotPosDef;
    }
    double* col_j = &at(0, j);
    // U(i,j) = (A(i,j) - sum_{k<i} U(k,i) U(k,j)) / U(i,i)
    col_j[0] /= at(0, 0);
    for (int i = 1; i < j; ++i)
      col_j[i] = (col_j[i] - DOTSTR(&at(0, i), col_j, 1, 1, i)) / at(i, i);
    // d = A(j,j) - sum_{k<j} U(k,j)^2
    const double d = ajj - DOTSTR(col_j, col_j, 1, 1, j);
    if (!(d > 0.0)) {
      fachol_error(log, kFacholNotPosDef, j + 1);
      return kFacholNotPosDef;
    }
    if (d < eps * ajj) {
      fachol_error(log, kFacholSingular, j + 1);
      return kFacholSingular;
    }
    at(j, j) = std::sqrt(d);
  }
  return kFacholOk;
}

void CHLFWD(const double* u, double* b, int n, int m) {
  if (n < 1) return;
  const std::size_t ld = static_cast<std::size_t>(n);
  for (int c = 0; c < m; ++c) {
    double* x = b + c * ld;
    // b(i) = (b(i) - sum_{k<i} U(k,i) b(k)) / U(i,i)
    x[0] /= u[0];
    for (int i = 1; i < n; ++i) x[i] = (x[i] - DOTSTR(u + i * ld, x, 1, 1, i)) / u[i + i * ld];
  }
}

void CHLBWD(const double* u, double* b, int n, int m) {
  if (n < 1) return;
  const std::size_t ld = static_cast<std::size_t>(n);
  for (int c = 0; c < m; ++c) {
    double* x = b + c * ld;
    // b(i) = (b(i) - sum_{k>i} U(i,k) b(k)) / U(i,i), row i of U has stride n
    x[n - 1] /= u[(n - 1) + (n - 1) * ld];
    for (int i = n - 2; i >= 0; --i)
      x[i] = (x[i] - DOTSTR(u + i + (i + 1) * ld, x + i + 1, n, 1, n - 1 - i)) / u[i + i * ld];
  }
}

namespace {

// Largest |v[i]|, i < n (NaN entries are passed over); four running maxima for speed.
double largest_magnitude(const double* v, int n) {
  double m0 = -1.0, m1 = -1.0, m2 = -1.0, m3 = -1.0;
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const double a = std::fabs(v[i]), b = std::fabs(v[i + 1]);
    const double c = std::fabs(v[i + 2]), d = std::fabs(v[i + 3]);
    m0 = a > m0 ? a : m0;
    m1 = b > m1 ? b : m1;
    m2 = c > m2 ? c : m2;
    m3 = d > m3 ? d : m3;
  }
  for (; i < n; ++i) {
    const double a = std::fabs(v[i]);
    m0 = a > m0 ? a : m0;
  }
  m0 = m1 > m0 ? m1 : m0;
  m2 = m3 > m2 ? m3 : m2;
  return m2 > m0 ? m2 : m0;
}

void gauss_fail(const LogTarget& log, const std::string& text) {
  log.record_or_console();
  log.record_or_console(text);
  ERTTV4(log, "GAUTV3");
}

}  // namespace

int GAUTV3(double* a, double* b, int* row_order, int* col_order, double eps, int m, int n,
           int nrhs, const LogTarget& first, const LogTarget& second, int option,
           GaussState& state) {
  int code = kGaussOk;
  // 1. More unknowns than equations.
  if (m < n || n < 1) {
    gauss_fail(second, blanks(5) + "Number of unknowns (=" + fmt_i(n, 5) +
                           " ) exceeds number of equations (=" + fmt_i(m, 5) + " )");
    return kGaussTooManyUnknowns;
  }
  const std::size_t ld = static_cast<std::size_t>(m);
  auto A = [&](int i, int j) -> double& { return a[i + j * ld]; };
  auto B = [&](int i, int k) -> double& { return b[i + k * ld]; };

  // 2. Largest entry of the leading n x n block.
  double a_max = 0.0;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) a_max = std::fmax(a_max, std::fabs(A(i, j)));
  if (a_max == 0.0) {
    gauss_fail(second, blanks(5) + "Matrix A = 0");
    return kGaussZeroMatrix;
  }
  // 3. Scale every additional equation by its largest coefficient.
  for (int i = n; i < m; ++i) {
    double r = 0.0;
    for (int j = 0; j < n; ++j) r = std::fmax(r, std::fabs(A(i, j)));
    if (!(r >= eps * a_max)) {
      gauss_fail(second, blanks(5) + "Equation " + fmt_i(i + 1, 5) + " of" + fmt_i(m, 5) +
                             " is invalid");
      return kGaussInvalidEquation;
    }
    for (int j = 0; j < n; ++j) A(i, j) /= r;
    for (int k = 0; k < nrhs; ++k) B(i, k) /= r;
  }
  // 4. Right-hand-side maxima; a right-hand side of zeros is a warning.
  state.rhs_max.assign(static_cast<std::size_t>(nrhs > 0 ? nrhs : 0), 0.0);
  for (int k = 0; k < nrhs; ++k) {
    double w = 0.0;
    for (int i = 0; i < m; ++i) w = std::fmax(w, std::fabs(B(i, k)));
    state.rhs_max[k] = w;
    if (w == 0.0) {
      code = k + 1;
      second.record_or_console();
      second.record_or_console(blanks(5) + "Warning from GAUTV3:");
      second.record_or_console(blanks(5) + "Right-hand side" + fmt_i(k + 1, 3) +
                               " contains only zero elements");
    }
  }
  // 5. Elimination with complete pivoting.
  if (option == 1) {
    for (int i = 0; i < m; ++i) row_order[i] = i;
    for (int j = 0; j < n; ++j) col_order[j] = j;
    // Largest magnitude of every column over the rows still to eliminate. A column that a
    // step leaves unchanged keeps it: the row leaving the active rows is the pivot row, whose
    // entry in that column is 0.
    std::vector<double> col_max(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) col_max[j] = largest_magnitude(&A(0, j), m);
    for (int s = 0; s < n; ++s) {
      // a. Pivot: largest magnitude in rows s.., columns s.., scanning column by column and
      //    row by row; only a strictly larger magnitude replaces the choice. Found as the
      //    first column whose maximum is strictly the largest, then the first row of that
      //    column holding it: the same entry as a scan of every entry.
      int pr = s, pc = s;
      double pmag = -1.0;
      for (int j = s; j < n; ++j)
        if (col_max[j] > pmag) {
          pmag = col_max[j];
          pc = j;
        }
      for (int i = s; i < m; ++i)
        if (std::fabs(A(i, pc)) == pmag) {
          pr = i;
          break;
        }
      // b. The first pivot must be non-zero; later ones must exceed eps relative to it.
      bool usable;
      if (s == 0) {
        usable = pmag > 0.0;
        if (usable) state.first_pivot_recip = 1.0 / pmag;
      } else {
        usable = pmag * state.first_pivot_recip > eps;
      }
      if (!usable) {
        gauss_fail(second, blanks(5) + "Zero or near zero pivot element in equation" +
                               fmt_i(s + 1, 5));
        return kGaussZeroPivot;
      }
      state.pivot = A(pr, pc);
      state.pivot_row = pr;
      state.pivot_col = pc;
      // c. Exchange rows s and pr, columns s and pc.
      if (pr != s) {
        for (int j = 0; j < n; ++j) std::swap(A(s, j), A(pr, j));
        std::swap(row_order[s], row_order[pr]);
      }
      if (pc != s) {
        for (int i = 0; i < m; ++i) std::swap(A(i, s), A(i, pc));
        std::swap(col_order[s], col_order[pc]);
        std::swap(col_max[s], col_max[pc]);
      }
      // d. Reciprocal pivot on the diagonal, multipliers below it, update of the rest.
      const double recip = 1.0 / state.pivot;
      A(s, s) = recip;
      if (s == m - 1) break;
      for (int i = s + 1; i < m; ++i) A(i, s) *= recip;
      if (s == n - 1) break;
      for (int j = s + 1; j < n; ++j) {
        const double asj = A(s, j);
        if (asj == 0.0) continue;  // column unchanged, its maximum too
        double* colj = &A(0, j);
        const double* cols = &A(0, s);
        double cmax = -1.0;
        for (int i = s + 1; i < m; ++i) {
          colj[i] -= asj * cols[i];
          const double v = std::fabs(colj[i]);
          cmax = v > cmax ? v : cmax;
        }
        col_max[j] = cmax;
      }
    }
  }
  // 6. Solve for every right-hand side.
  std::vector<double> tmp(static_cast<std::size_t>(m));
  for (int k = 0; k < nrhs; ++k) {
    double* x = &B(0, k);
    // a. Rows of B into the final row order.
    for (int i = 0; i < m; ++i) tmp[i] = x[row_order[i]];
    for (int i = 0; i < m; ++i) x[i] = tmp[i];
    // b. Forward: B(i) -= sum_{k<min(i,n)} L(i,k) B(k).
    if (n > 1)
      for (int i = 1; i < m; ++i) x[i] -= DOTSTR(&A(i, 0), x, m, 1, i < n ? i : n);
    // c. Residuals of the additional equations.
    if (n > 1) {
      const double w = state.rhs_max[k];
      const double ref = w > eps ? 1.0 / w : 0.0;
      for (int i = n; i < m; ++i) {
        const double scaled = x[i] * ref;
        if (std::fabs(scaled) >= eps) {
          first.record_or_console();
          first.record_or_console(blanks(5) + "Warning from GAUTV3:");
          first.record_or_console(blanks(5) + "B(" + fmt_i(i + 1, 5) + " ," + fmt_i(k + 1, 3) +
                                  " ) =" + fmt_e(scaled, 15, 6));
        }
      }
    }
    // d. Backward: B(i) = (B(i) - sum_{j>i} U(i,j) B(j)) / pivot_i.
    x[n - 1] *= A(n - 1, n - 1);
    for (int i = n - 2; i >= 0; --i)
      x[i] = (x[i] - DOTSTR(&A(i, i + 1), x + i + 1, m, 1, n - 1 - i)) * A(i, i);
    // e. From the column order back to the numbering of the unknowns.
    for (int j = 0; j < n; ++j) tmp[col_order[j]] = x[j];
    for (int j = 0; j < n; ++j) x[j] = tmp[j];
  }
  return code;
}

}  // namespace tarvel::solv

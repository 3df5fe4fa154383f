#pragma once
// Dense solvers of the thin-walled kernel: Cholesky factorisation with forward and backward
// substitution for the symmetric cell-flexibility matrix, Gauss elimination with complete
// pivoting for the rectangular consistent shear-flow system, and the strided dot product.
//
// Matrices are dense and column-major: A(i,j) (0-based) of leading dimension m is a[i + j*m].
// Diagnostics go to the print target of the call (see logfile.h).
#include <cmath>
#include <vector>

#include "dense/column_store.h"
#include "dense/sparse_columns.h"
#include "logfile.h"

namespace tarvel::solv {

// Strided dot product sum x[k*incx] * y[k*incy], k = 0 .. n-1, accumulated in extended
// precision in the partial sums of ext_dot (ext_dot.h); 0 for n < 1. The walk starts at
// x[0] and y[0] also for negative increments.
double DOTSTR(const double* x, const double* y, int incx, int incy, int n);

// FACHOL codes.
enum : int { kFacholOk = 0, kFacholBadDimension = -1, kFacholNotPosDef = -2, kFacholSingular = -3 };

// Cholesky factorisation A = U^T U in place on the upper triangle of the n x n matrix `a`
// (leading dimension n; the lower triangle is not read). `eps` is the relative singularity
// tolerance and becomes 1e-10 when negative. With a log file the first failure writes its
// error block; without one nothing is written. Returns a FACHOL code.
int FACHOL(double* a, double& eps, int n, const LogTarget& log);

// Forward substitution U^T y = b for each of the m columns of b (leading dimension n), in place.
void CHLFWD(const double* u, double* b, int n, int m);
// Backward substitution U x = y for each of the m columns of b (leading dimension n), in place.
void CHLBWD(const double* u, double* b, int n, int m);

// The same three on an n x n matrix held as a ColumnStore (n = a.cols()) whose every column j
// stores its diagonal and the rows above it from its first non-zero entry on (an envelope):
// the factor keeps that envelope, and the factors, codes, messages and solutions have the bits
// of the dense routines on the same matrix, while the work follows the envelope.
int FACHOL(ColumnStore& a, double& eps, const LogTarget& log);
void CHLFWD(const ColumnStore& u, double* b, int m);
void CHLBWD(const ColumnStore& u, double* b, int m);

// GAUTV3 codes: 0 success, k > 0 right-hand side k (1-based) is all zeros (warning).
enum : int {
  kGaussOk = 0,
  kGaussTooManyUnknowns = -1,
  kGaussZeroMatrix = -2,
  kGaussInvalidEquation = -3,
  kGaussZeroPivot = -4,
  kGaussWorkLimit = -5  // the sparse elimination would visit more entries than GaussState::work_limit
};

// Per-call state of the elimination: the first pivot's reciprocal magnitude, against which
// later pivots are judged, and the right-hand-side maxima that scale the residual warnings.
struct GaussState {
  double first_pivot_recip = 0.0;  // 1 / |first pivot|
  std::vector<double> rhs_max;     // largest |B(i,k)| of every right-hand side
  // Of the factorising call, for the residual warnings: the sum of magnitudes of every
  // equation's coefficients and the magnitude of its right-hand sides (m x nrhs), as scaled.
  std::vector<double> row_norm, rhs_abs;
  // The most entries the elimination on sparse columns may visit; beyond it the elimination
  // stops with kGaussWorkLimit (nothing written to the logs). `work` receives the entries
  // visited.
  double work_limit = HUGE_VAL;
  double work = 0.0;
};

// The scaled residual that rounding alone may leave in an additional equation of a consistent
// system of n unknowns, |r| / (|a|_1 |x|_max + |b|): 16 n times the machine epsilon. GAUTV3
// reports a residual of its eps or more, or of more than this where it lies above eps.
inline double residual_bound(int n) { return 16.0 * n * 2.220446049250313e-16; }

// Gauss elimination with complete pivoting of the m x n system A X = B (m >= n, consistent),
// nrhs right-hand sides. `a` (m x n) is overwritten by the factors of P A Q = L U: multipliers
// below the diagonal, U above it, 1/pivot on the diagonal; `row_order` (m) and `col_order` (n)
// receive the 0-based row and column orders. `b` (m x nrhs, leading dimension m) returns the
// solution in its first n rows. option 1 factorises and solves; any other value only solves with
// the factors, orders and state of an earlier call. `first` receives the residual warnings,
// `second` the errors and the zero right-hand-side warnings. Returns a GAUTV3 code.
int GAUTV3(double* a, double* b, int* row_order, int* col_order, double eps, int m, int n, int nrhs,
           const LogTarget& first, const LogTarget& second, int option, GaussState& state);

// GAUTV3 with option 1 on an m x n matrix held as a ColumnStore (m = a.rows(), n = a.cols()):
// the same factors, orders, solution, codes and messages as on the dense matrix, with the
// runs of the store grown to the rows the elimination writes.
int GAUTV3(ColumnStore& a, double* b, int* row_order, int* col_order, double eps, int nrhs, const LogTarget& first,
           const LogTarget& second, GaussState& state);

// GAUTV3 with option 1 on an m x n matrix held as SparseColumns: the same factors, orders,
// solution, codes and messages as on the dense matrix, with the work and the entries stored
// following the entries of the factors that can differ from zero.
int GAUTV3(SparseColumns& a, double* b, int* row_order, int* col_order, double eps, int nrhs, const LogTarget& first,
           const LogTarget& second, GaussState& state);

}  // namespace tarvel::solv

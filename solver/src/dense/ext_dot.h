#pragma once
// The inner product of the equation solvers, accumulated in extended precision and rounded to
// double once.
//
// Two kernels give it. On x86-64 processors with AVX2 and FMA (chosen at run time, unless the
// portable path is forced: kernel_path.h), the sums
// are kept in double-double (namespace dd, ext_dot_dd.cpp): each product a*b is split exactly
// into p = fl(a*b) and e = fma(a, b, -p), p is added to a running sum s with the error-free
// TwoSum, and e plus the error of that addition go to a correction c. That is about 106 bits of
// accumulation. Elsewhere, the products are formed and summed in long double (namespace x87).
//
// x87: four interleaved partial sums: term k goes to sum k mod 4 while four terms remain, the
// last one to three terms go to sum 0, and the sums are joined as (s0 + s1) + (s2 + s3).
// dd: eight interleaved (s, c) pairs: term k goes to pair k mod 8 while eight terms remain, the
// last one to seven terms go to pair 0, and the pairs are joined in order 0 .. 7 by TwoSum;
// s + c is rounded once. A result that is not finite is formed again by the x87 kernel, whose
// wider exponent range gives the overflowing sums their infinity rather than the NaN that the
// product splitting would give.
//
// In each kernel the strided and the contiguous form perform the same operations in the same
// order and so give the same bits for the same terms; ext_dot_two forms two contiguous
// products at once, each with the bits that ext_dot gives it.
#include <cstddef>

#include "dense/kernel_path.h"

namespace tarvel::solv {

namespace x87 {

// sum x[k] * y[k], k = 0 .. n-1; 0 for n < 1.
inline double ext_dot(const double* x, const double* y, std::ptrdiff_t n) {
  long double s0 = 0.0L, s1 = 0.0L, s2 = 0.0L, s3 = 0.0L;
  std::ptrdiff_t k = 0;
  for (; k + 4 <= n; k += 4) {
    s0 += static_cast<long double>(x[k]) * y[k];
    s1 += static_cast<long double>(x[k + 1]) * y[k + 1];
    s2 += static_cast<long double>(x[k + 2]) * y[k + 2];
    s3 += static_cast<long double>(x[k + 3]) * y[k + 3];
  }
  for (; k < n; ++k) s0 += static_cast<long double>(x[k]) * y[k];
  return static_cast<double>((s0 + s1) + (s2 + s3));
}

// out[0] = ext_dot(x0, y0, n0) and out[1] = ext_dot(x1, y1, n1); out must not overlap the terms.
inline void ext_dot_two(const double* x0, const double* y0, std::ptrdiff_t n0, const double* x1, const double* y1,
                        std::ptrdiff_t n1, double* out) {
  out[0] = ext_dot(x0, y0, n0);
  out[1] = ext_dot(x1, y1, n1);
}

// sum x[k*incx] * y[k*incy], k = 0 .. n-1, with the partial sums of ext_dot; 0 for n < 1.
inline double ext_dot_strided(const double* x, std::ptrdiff_t incx, const double* y, std::ptrdiff_t incy,
                              std::ptrdiff_t n) {
  long double s0 = 0.0L, s1 = 0.0L, s2 = 0.0L, s3 = 0.0L;
  std::ptrdiff_t k = 0, ix = 0, iy = 0;
  for (; k + 4 <= n; k += 4, ix += 4 * incx, iy += 4 * incy) {
    s0 += static_cast<long double>(x[ix]) * y[iy];
    s1 += static_cast<long double>(x[ix + incx]) * y[iy + incy];
    s2 += static_cast<long double>(x[ix + 2 * incx]) * y[iy + 2 * incy];
    s3 += static_cast<long double>(x[ix + 3 * incx]) * y[iy + 3 * incy];
  }
  for (; k < n; ++k, ix += incx, iy += incy) s0 += static_cast<long double>(x[ix]) * y[iy];
  return static_cast<double>((s0 + s1) + (s2 + s3));
}

// ext_dot(x, y, n) when every term outside k0 <= k < k1 is a zero product (+0 or -0): such a
// term leaves its partial sum as it was, since a sum that starts at +0 is never -0 and adding
// a zero to any other value changes nothing. Only the terms k0 .. k1-1 are formed, each in the
// partial sum and at the place that ext_dot gives it, so the result has the same bits.
inline double ext_dot_part(const double* x, const double* y, std::ptrdiff_t n, std::ptrdiff_t k0, std::ptrdiff_t k1) {
  if (k0 < 0) k0 = 0;
  if (k1 > n) k1 = n;
  long double s0 = 0.0L, s1 = 0.0L, s2 = 0.0L, s3 = 0.0L;
  auto add = [&](std::ptrdiff_t k) {
    const long double t = static_cast<long double>(x[k]) * y[k];
    switch (k & 3) {
      case 0:
        s0 += t;
        break;
      case 1:
        s1 += t;
        break;
      case 2:
        s2 += t;
        break;
      default:
        s3 += t;
        break;
    }
  };
  const std::ptrdiff_t grouped = n & ~static_cast<std::ptrdiff_t>(3);  // terms below go to sum k mod 4
  const std::ptrdiff_t g1 = k1 < grouped ? k1 : grouped;
  std::ptrdiff_t k = k0;
  for (; k < g1 && (k & 3) != 0; ++k) add(k);
  for (; k + 4 <= g1; k += 4) {
    s0 += static_cast<long double>(x[k]) * y[k];
    s1 += static_cast<long double>(x[k + 1]) * y[k + 1];
    s2 += static_cast<long double>(x[k + 2]) * y[k + 2];
    s3 += static_cast<long double>(x[k + 3]) * y[k + 3];
  }
  for (; k < g1; ++k) add(k);
  for (; k < k1; ++k) s0 += static_cast<long double>(x[k]) * y[k];  // the last terms, to sum 0
  return static_cast<double>((s0 + s1) + (s2 + s3));
}

// ext_dot(x, y, n) when only the terms k = idx[t], t < count (increasing), can differ from a
// zero product, term idx[t] being xv[t] * y[idx[t]]: as ext_dot_part, each is formed in the
// partial sum and at the place that ext_dot gives it, so the result has the same bits.
inline double ext_dot_gather(const double* xv, const int* idx, std::ptrdiff_t count, const double* y,
                             std::ptrdiff_t n) {
  long double s[4] = {0.0L, 0.0L, 0.0L, 0.0L};
  const std::ptrdiff_t grouped = n & ~static_cast<std::ptrdiff_t>(3);
  for (std::ptrdiff_t t = 0; t < count; ++t) {
    const std::ptrdiff_t k = idx[t];
    s[k < grouped ? (k & 3) : 0] += static_cast<long double>(xv[t]) * y[k];
  }
  return static_cast<double>((s[0] + s[1]) + (s[2] + s[3]));
}

}  // namespace x87

#if defined(__x86_64__)
namespace dd {
// The double-double kernel, with the contracts of the x87 functions of the same name. Only
// for processors with AVX2 and FMA (processor_vectors().double_double).
double ext_dot(const double* x, const double* y, std::ptrdiff_t n);
void ext_dot_two(const double* x0, const double* y0, std::ptrdiff_t n0, const double* x1, const double* y1,
                 std::ptrdiff_t n1, double* out);
double ext_dot_strided(const double* x, std::ptrdiff_t incx, const double* y, std::ptrdiff_t incy, std::ptrdiff_t n);
double ext_dot_part(const double* x, const double* y, std::ptrdiff_t n, std::ptrdiff_t k0, std::ptrdiff_t k1);
double ext_dot_gather(const double* xv, const int* idx, std::ptrdiff_t count, const double* y, std::ptrdiff_t n);
// The contiguous product in registers of four lanes (pairs 0-3 and 4-7) or, where the processor
// has AVX-512 (processor_vectors().eight_lanes), of eight (pairs 0-7 in one): the same
// operations on each pair and so the same bits; ext_dot takes the eight lanes where it can.
double ext_dot_four_lanes(const double* x, const double* y, std::ptrdiff_t n);
double ext_dot_eight_lanes(const double* x, const double* y, std::ptrdiff_t n);
}  // namespace dd

// The solver's entries: the double-double kernel where the processor has it and the portable
// path is not forced (use_double_double), else the x87 kernel.
inline double ext_dot(const double* x, const double* y, std::ptrdiff_t n) {
  return use_double_double() ? dd::ext_dot(x, y, n) : x87::ext_dot(x, y, n);
}
inline void ext_dot_two(const double* x0, const double* y0, std::ptrdiff_t n0, const double* x1, const double* y1,
                        std::ptrdiff_t n1, double* out) {
  if (use_double_double()) {
    dd::ext_dot_two(x0, y0, n0, x1, y1, n1, out);
  } else {
    x87::ext_dot_two(x0, y0, n0, x1, y1, n1, out);
  }
}
inline double ext_dot_strided(const double* x, std::ptrdiff_t incx, const double* y, std::ptrdiff_t incy,
                              std::ptrdiff_t n) {
  return use_double_double() ? dd::ext_dot_strided(x, incx, y, incy, n) : x87::ext_dot_strided(x, incx, y, incy, n);
}
inline double ext_dot_part(const double* x, const double* y, std::ptrdiff_t n, std::ptrdiff_t k0, std::ptrdiff_t k1) {
  return use_double_double() ? dd::ext_dot_part(x, y, n, k0, k1) : x87::ext_dot_part(x, y, n, k0, k1);
}
inline double ext_dot_gather(const double* xv, const int* idx, std::ptrdiff_t count, const double* y,
                             std::ptrdiff_t n) {
  return use_double_double() ? dd::ext_dot_gather(xv, idx, count, y, n) : x87::ext_dot_gather(xv, idx, count, y, n);
}
#else
using x87::ext_dot;
using x87::ext_dot_gather;
using x87::ext_dot_part;
using x87::ext_dot_strided;
using x87::ext_dot_two;
#endif

}  // namespace tarvel::solv

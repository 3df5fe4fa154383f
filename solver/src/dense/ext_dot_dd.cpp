// The double-double kernel of the extended-precision inner product (ext_dot.h), for x86-64
// processors with AVX2 and FMA. Compiled without contraction of products into sums: every
// operation below is rounded as written, which the error-free transformations rely on.
#include "dense/ext_dot.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include <cstdint>

namespace tarvel::solv {

namespace {

// The eight lanes where the processor has them (read once).
bool eight_lanes() {
  static const bool lanes = processor_vectors().eight_lanes;
  return lanes;
}

#define TARVEL_DD_TARGET __attribute__((target("avx2,fma")))
#define TARVEL_DD512_TARGET __attribute__((target("avx512f,avx2,fma")))

// The eight (s, c) pairs: s the running sum, c the sum of the rounding errors.
struct Pairs {
  alignas(32) double s[8];
  alignas(32) double c[8];
};

// s + p = t + q exactly (TwoSum); s = t, c += e + q.
TARVEL_DD_TARGET inline void accumulate(double& s, double& c, double p, double e) {
  const double t = s + p;
  const double bb = t - s;
  const double q = (s - (t - bb)) + (p - bb);
  s = t;
  c += e + q;
}

// One term a*b = p + e exactly, into the pair (s, c).
TARVEL_DD_TARGET inline void add_term(double& s, double& c, double a, double b) {
  const double p = a * b;
  const double e = __builtin_fma(a, b, -p);
  accumulate(s, c, p, e);
}

// x + y and x - y as fma(x, 1, y) and fma(x, 1, -y): x * 1 is exact, so each is rounded as the
// plain sum or difference is, zeros' signs included, and has its bits. The additions of TwoSum
// then share the units that multiply with those that add, where a processor has as many of
// each (two and two on recent AMD cores). On this machine's cores (best of forty interleaved
// runs each) products of 1,000 terms and more took 0.74 to 1.0 times as long, shorter ones as
// long as before.
TARVEL_DD_TARGET inline __m256d add_on_fma(__m256d x, __m256d y) { return _mm256_fmadd_pd(x, _mm256_set1_pd(1.0), y); }
TARVEL_DD_TARGET inline __m256d sub_on_fma(__m256d x, __m256d y) { return _mm256_fmsub_pd(x, _mm256_set1_pd(1.0), y); }

// The same, four lanes at a time: the operations of add_term, half of the additions on the
// units that multiply.
TARVEL_DD_TARGET inline void add_terms(__m256d& s, __m256d& c, __m256d a, __m256d b) {
  const __m256d p = _mm256_mul_pd(a, b);
  const __m256d e = _mm256_fmsub_pd(a, b, p);
  const __m256d t = _mm256_add_pd(s, p);
  const __m256d bb = sub_on_fma(t, s);
  const __m256d q = _mm256_add_pd(_mm256_sub_pd(s, sub_on_fma(t, bb)), _mm256_sub_pd(p, bb));
  s = t;
  c = _mm256_add_pd(c, add_on_fma(e, q));
}

TARVEL_DD_TARGET inline void store(Pairs& pairs, __m256d s0, __m256d c0, __m256d s1, __m256d c1) {
  _mm256_store_pd(pairs.s, s0);
  _mm256_store_pd(pairs.s + 4, s1);
  _mm256_store_pd(pairs.c, c0);
  _mm256_store_pd(pairs.c + 4, c1);
}

// Pairs 0 .. 7 joined in order by TwoSum, rounded once.
TARVEL_DD_TARGET inline double join(const Pairs& pairs) {
  double s = pairs.s[0], c = pairs.c[0];
  for (int i = 1; i < 8; ++i) accumulate(s, c, pairs.s[i], pairs.c[i]);
  return s + c;
}

bool finite(double v) { return v - v == 0.0; }

// Fewer than eight terms all go to pair 0, and joining the other pairs, which hold +0, leaves
// it as it is: a sum that starts at +0 is never -0, so adding +0 changes neither s nor c.
// Such a short product is formed in pair 0 alone, with the bits of the whole procedure.
TARVEL_DD_TARGET inline double dot_short(const double* x, const double* y, std::ptrdiff_t n) {
  double s = 0.0, c = 0.0;
  for (std::ptrdiff_t k = 0; k < n; ++k) add_term(s, c, x[k], y[k]);
  return s + c;
}

TARVEL_DD_TARGET double dot_contiguous(const double* x, const double* y, std::ptrdiff_t n) {
  if (n < 8) return dot_short(x, y, n);
  __m256d s0 = _mm256_setzero_pd(), c0 = s0, s1 = s0, c1 = s0;
  std::ptrdiff_t k = 0;
  for (; k + 8 <= n; k += 8) {
    add_terms(s0, c0, _mm256_loadu_pd(x + k), _mm256_loadu_pd(y + k));
    add_terms(s1, c1, _mm256_loadu_pd(x + k + 4), _mm256_loadu_pd(y + k + 4));
  }
  Pairs pairs;
  store(pairs, s0, c0, s1, c1);
  for (; k < n; ++k) add_term(pairs.s[0], pairs.c[0], x[k], y[k]);
  return join(pairs);
}

// The eight pairs in one register of eight lanes, lane m holding pair m: each lane performs the
// operations of its pair in add_terms, in the same order, so the sums have the bits of
// dot_contiguous; on a processor that executes eight lanes at once, in half the instructions.
TARVEL_DD512_TARGET inline __m512d add_on_fma(__m512d x, __m512d y) {
  return _mm512_fmadd_pd(x, _mm512_set1_pd(1.0), y);
}
TARVEL_DD512_TARGET inline __m512d sub_on_fma(__m512d x, __m512d y) {
  return _mm512_fmsub_pd(x, _mm512_set1_pd(1.0), y);
}
TARVEL_DD512_TARGET inline void add_terms(__m512d& s, __m512d& c, __m512d a, __m512d b) {
  const __m512d p = _mm512_mul_pd(a, b);
  const __m512d e = _mm512_fmsub_pd(a, b, p);
  const __m512d t = _mm512_add_pd(s, p);
  const __m512d bb = sub_on_fma(t, s);
  const __m512d q = _mm512_add_pd(_mm512_sub_pd(s, sub_on_fma(t, bb)), _mm512_sub_pd(p, bb));
  s = t;
  c = _mm512_add_pd(c, add_on_fma(e, q));
}

TARVEL_DD512_TARGET double dot_contiguous_512(const double* x, const double* y, std::ptrdiff_t n) {
  if (n < 8) return dot_short(x, y, n);
  __m512d s = _mm512_setzero_pd(), c = s;
  std::ptrdiff_t k = 0;
  for (; k + 8 <= n; k += 8) add_terms(s, c, _mm512_loadu_pd(x + k), _mm512_loadu_pd(y + k));
  Pairs pairs;
  _mm512_storeu_pd(pairs.s, s);
  _mm512_storeu_pd(pairs.c, c);
  for (; k < n; ++k) add_term(pairs.s[0], pairs.c[0], x[k], y[k]);
  return join(pairs);
}

// The tails of two products from terms q0 and q1 on, each into its pair 0, then both joins at
// once, each in the order of join().
TARVEL_DD_TARGET __attribute__((always_inline)) inline void finish_two(Pairs& p0, Pairs& p1, const double* x0,
                                                                       const double* y0, std::ptrdiff_t n0,
                                                                       std::ptrdiff_t q0, const double* x1,
                                                                       const double* y1, std::ptrdiff_t n1,
                                                                       std::ptrdiff_t q1, double* out) {
  std::ptrdiff_t k0 = q0, k1 = q1;
  for (; k0 < n0 && k1 < n1; ++k0, ++k1) {
    add_term(p0.s[0], p0.c[0], x0[k0], y0[k0]);
    add_term(p1.s[0], p1.c[0], x1[k1], y1[k1]);
  }
  for (; k0 < n0; ++k0) add_term(p0.s[0], p0.c[0], x0[k0], y0[k0]);
  for (; k1 < n1; ++k1) add_term(p1.s[0], p1.c[0], x1[k1], y1[k1]);
  // Both joins at once, each in the order of join().
  double s0 = p0.s[0], c0 = p0.c[0], s1 = p1.s[0], c1 = p1.c[0];
  for (int i = 1; i < 8; ++i) {
    accumulate(s0, c0, p0.s[i], p0.c[i]);
    accumulate(s1, c1, p1.s[i], p1.c[i]);
  }
  out[0] = s0 + c0;
  out[1] = s1 + c1;
}

// Two independent inner products in one pass, each with the operations of dot_contiguous in
// its order: their sums interleave, so that the additions of one fill the latency of the other
// (the gain is largest on short products, where the tails and joins dominate).
TARVEL_DD_TARGET void dot_contiguous_two(const double* x0, const double* y0, std::ptrdiff_t n0, const double* x1,
                                         const double* y1, std::ptrdiff_t n1, double* out) {
  if (n0 < 8 && n1 < 8) {
    double s0 = 0.0, c0 = 0.0, s1 = 0.0, c1 = 0.0;
    std::ptrdiff_t k = 0;
    for (; k < n0 && k < n1; ++k) {
      add_term(s0, c0, x0[k], y0[k]);
      add_term(s1, c1, x1[k], y1[k]);
    }
    for (std::ptrdiff_t m = k; m < n0; ++m) add_term(s0, c0, x0[m], y0[m]);
    for (std::ptrdiff_t m = k; m < n1; ++m) add_term(s1, c1, x1[m], y1[m]);
    out[0] = s0 + c0;
    out[1] = s1 + c1;
    return;
  }
  __m256d a0 = _mm256_setzero_pd(), e0 = a0, a1 = a0, e1 = a0;  // product 0: (s, c) of pairs 0-3, 4-7
  __m256d b0 = a0, f0 = a0, b1 = a0, f1 = a0;                   // product 1
  const std::ptrdiff_t q0 = n0 >= 0 ? n0 / 8 * 8 : 0, q1 = n1 >= 0 ? n1 / 8 * 8 : 0;
  const std::ptrdiff_t both = q0 < q1 ? q0 : q1;
  std::ptrdiff_t k = 0;
  for (; k < both; k += 8) {
    add_terms(a0, e0, _mm256_loadu_pd(x0 + k), _mm256_loadu_pd(y0 + k));
    add_terms(b0, f0, _mm256_loadu_pd(x1 + k), _mm256_loadu_pd(y1 + k));
    add_terms(a1, e1, _mm256_loadu_pd(x0 + k + 4), _mm256_loadu_pd(y0 + k + 4));
    add_terms(b1, f1, _mm256_loadu_pd(x1 + k + 4), _mm256_loadu_pd(y1 + k + 4));
  }
  for (std::ptrdiff_t m = k; m < q0; m += 8) {
    add_terms(a0, e0, _mm256_loadu_pd(x0 + m), _mm256_loadu_pd(y0 + m));
    add_terms(a1, e1, _mm256_loadu_pd(x0 + m + 4), _mm256_loadu_pd(y0 + m + 4));
  }
  for (std::ptrdiff_t m = k; m < q1; m += 8) {
    add_terms(b0, f0, _mm256_loadu_pd(x1 + m), _mm256_loadu_pd(y1 + m));
    add_terms(b1, f1, _mm256_loadu_pd(x1 + m + 4), _mm256_loadu_pd(y1 + m + 4));
  }
  Pairs p0, p1;
  store(p0, a0, e0, a1, e1);
  store(p1, b0, f0, b1, f1);
  finish_two(p0, p1, x0, y0, n0, q0, x1, y1, n1, q1, out);
}

// dot_contiguous_two in registers of eight lanes (see dot_contiguous_512), for any lengths: the
// four sets of sums fit the registers.
TARVEL_DD512_TARGET void dot_contiguous_two_512(const double* x0, const double* y0, std::ptrdiff_t n0, const double* x1,
                                                const double* y1, std::ptrdiff_t n1, double* out) {
  if (n0 < 8 && n1 < 8) return dot_contiguous_two(x0, y0, n0, x1, y1, n1, out);
  __m512d a = _mm512_setzero_pd(), e = a, b = a, f = a;  // (s, c) of product 0 and of product 1
  const std::ptrdiff_t q0 = n0 >= 0 ? n0 / 8 * 8 : 0, q1 = n1 >= 0 ? n1 / 8 * 8 : 0;
  const std::ptrdiff_t both = q0 < q1 ? q0 : q1;
  std::ptrdiff_t k = 0;
  for (; k < both; k += 8) {
    add_terms(a, e, _mm512_loadu_pd(x0 + k), _mm512_loadu_pd(y0 + k));
    add_terms(b, f, _mm512_loadu_pd(x1 + k), _mm512_loadu_pd(y1 + k));
  }
  for (std::ptrdiff_t m = k; m < q0; m += 8) add_terms(a, e, _mm512_loadu_pd(x0 + m), _mm512_loadu_pd(y0 + m));
  for (std::ptrdiff_t m = k; m < q1; m += 8) add_terms(b, f, _mm512_loadu_pd(x1 + m), _mm512_loadu_pd(y1 + m));
  Pairs p0, p1;
  _mm512_storeu_pd(p0.s, a);
  _mm512_storeu_pd(p0.c, e);
  _mm512_storeu_pd(p1.s, b);
  _mm512_storeu_pd(p1.c, f);
  finish_two(p0, p1, x0, y0, n0, q0, x1, y1, n1, q1, out);
}

TARVEL_DD_TARGET inline __m256d gather(const double* x, std::ptrdiff_t inc) {
  return _mm256_set_pd(x[3 * inc], x[2 * inc], x[inc], x[0]);
}

TARVEL_DD_TARGET double dot_strided(const double* x, std::ptrdiff_t incx, const double* y, std::ptrdiff_t incy,
                                    std::ptrdiff_t n) {
  __m256d s0 = _mm256_setzero_pd(), c0 = s0, s1 = s0, c1 = s0;
  std::ptrdiff_t k = 0, ix = 0, iy = 0;
  for (; k + 8 <= n; k += 8, ix += 8 * incx, iy += 8 * incy) {
    add_terms(s0, c0, gather(x + ix, incx), gather(y + iy, incy));
    add_terms(s1, c1, gather(x + ix + 4 * incx, incx), gather(y + iy + 4 * incy, incy));
  }
  Pairs pairs;
  store(pairs, s0, c0, s1, c1);
  for (; k < n; ++k, ix += incx, iy += incy) add_term(pairs.s[0], pairs.c[0], x[ix], y[iy]);
  return join(pairs);
}

// Lanes b .. b+3 that lie in k0 .. k1-1.
TARVEL_DD_TARGET inline __m256i lanes_in(std::ptrdiff_t b, std::ptrdiff_t k0, std::ptrdiff_t k1) {
  const __m256i index = _mm256_add_epi64(_mm256_set1_epi64x(b), _mm256_set_epi64x(3, 2, 1, 0));
  const __m256i from = _mm256_cmpgt_epi64(index, _mm256_set1_epi64x(k0 - 1));
  const __m256i to = _mm256_cmpgt_epi64(_mm256_set1_epi64x(k1), index);
  return _mm256_and_si256(from, to);
}

// Terms k0 .. k1-1 of dot_contiguous, each in its pair and at its place; the terms left out
// read as +0 * +0, which leaves a pair as it was (a sum that starts at +0 is never -0, and
// the product error of a zero product is +0).
TARVEL_DD_TARGET double dot_part(const double* x, const double* y, std::ptrdiff_t n, std::ptrdiff_t k0,
                                 std::ptrdiff_t k1) {
  __m256d s0 = _mm256_setzero_pd(), c0 = s0, s1 = s0, c1 = s0;
  const std::ptrdiff_t grouped = n & ~static_cast<std::ptrdiff_t>(7);
  const std::ptrdiff_t g1 = k1 < grouped ? k1 : grouped;
  std::ptrdiff_t b = k0 & ~static_cast<std::ptrdiff_t>(7);
  for (; b < g1; b += 8) {
    if (b >= k0 && b + 8 <= g1) {
      add_terms(s0, c0, _mm256_loadu_pd(x + b), _mm256_loadu_pd(y + b));
      add_terms(s1, c1, _mm256_loadu_pd(x + b + 4), _mm256_loadu_pd(y + b + 4));
    } else {
      const __m256i m0 = lanes_in(b, k0, g1), m1 = lanes_in(b + 4, k0, g1);
      add_terms(s0, c0, _mm256_maskload_pd(x + b, m0), _mm256_maskload_pd(y + b, m0));
      add_terms(s1, c1, _mm256_maskload_pd(x + b + 4, m1), _mm256_maskload_pd(y + b + 4, m1));
    }
  }
  Pairs pairs;
  store(pairs, s0, c0, s1, c1);
  for (std::ptrdiff_t k = k0 > grouped ? k0 : grouped; k < k1; ++k)
    add_term(pairs.s[0], pairs.c[0], x[k], y[k]);  // the last terms, to pair 0
  return join(pairs);
}

// Only the listed terms, each in the pair that dot_contiguous gives it; the others are zero
// products, which leave their pair as it was.
TARVEL_DD_TARGET double dot_gather(const double* xv, const int* idx, std::ptrdiff_t count, const double* y,
                                   std::ptrdiff_t n) {
  Pairs pairs{};
  const std::ptrdiff_t grouped = n & ~static_cast<std::ptrdiff_t>(7);
  for (std::ptrdiff_t t = 0; t < count; ++t) {
    const std::ptrdiff_t k = idx[t];
    const int lane = k < grouped ? static_cast<int>(k & 7) : 0;
    add_term(pairs.s[lane], pairs.c[lane], xv[t], y[k]);
  }
  return join(pairs);
}

}  // namespace

namespace dd {

double ext_dot_four_lanes(const double* x, const double* y, std::ptrdiff_t n) {
  const double r = dot_contiguous(x, y, n);
  return finite(r) ? r : x87::ext_dot(x, y, n);
}

double ext_dot_eight_lanes(const double* x, const double* y, std::ptrdiff_t n) {
  const double r = dot_contiguous_512(x, y, n);
  return finite(r) ? r : x87::ext_dot(x, y, n);
}

constexpr std::ptrdiff_t kLongTwo = 96;

double ext_dot(const double* x, const double* y, std::ptrdiff_t n) {
  const double r = eight_lanes() ? dot_contiguous_512(x, y, n) : dot_contiguous(x, y, n);
  return finite(r) ? r : x87::ext_dot(x, y, n);
}

void ext_dot_two(const double* x0, const double* y0, std::ptrdiff_t n0, const double* x1, const double* y1,
                 std::ptrdiff_t n1, double* out) {
  // Long products keep the units busy on their own, and in four lanes the two sets of sums do
  // not fit the registers together: one after the other.
  if (eight_lanes()) {
    dot_contiguous_two_512(x0, y0, n0, x1, y1, n1, out);
  } else if (n0 > kLongTwo || n1 > kLongTwo) {
    out[0] = ext_dot(x0, y0, n0);
    out[1] = ext_dot(x1, y1, n1);
    return;
  } else {
    dot_contiguous_two(x0, y0, n0, x1, y1, n1, out);
  }
  if (!finite(out[0])) out[0] = x87::ext_dot(x0, y0, n0);
  if (!finite(out[1])) out[1] = x87::ext_dot(x1, y1, n1);
}

double ext_dot_strided(const double* x, std::ptrdiff_t incx, const double* y, std::ptrdiff_t incy, std::ptrdiff_t n) {
  const double r = incx != 1 || incy != 1 ? dot_strided(x, incx, y, incy, n)
                   : eight_lanes()        ? dot_contiguous_512(x, y, n)
                                          : dot_contiguous(x, y, n);
  return finite(r) ? r : x87::ext_dot_strided(x, incx, y, incy, n);
}

double ext_dot_part(const double* x, const double* y, std::ptrdiff_t n, std::ptrdiff_t k0, std::ptrdiff_t k1) {
  if (k0 < 0) k0 = 0;
  if (k1 > n) k1 = n;
  const double r = dot_part(x, y, n, k0, k1);
  return finite(r) ? r : x87::ext_dot_part(x, y, n, k0, k1);
}

double ext_dot_gather(const double* xv, const int* idx, std::ptrdiff_t count, const double* y, std::ptrdiff_t n) {
  const double r = dot_gather(xv, idx, count, y, n);
  return finite(r) ? r : x87::ext_dot_gather(xv, idx, count, y, n);
}

}  // namespace dd

}  // namespace tarvel::solv

#endif

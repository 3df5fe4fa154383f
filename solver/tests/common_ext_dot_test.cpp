// The two kernels of the extended-precision inner product, each called directly: the x87
// long-double sums and, on processors with AVX2 and FMA, the double-double sums. Results are
// checked against sums formed exactly (integers, or products of doubles summed in __float128).
// Then the entries' choice between them, forced to the portable path or left to the processor.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "dense/ext_dot.h"

using namespace tarvel::solv;

namespace {

struct Kernel {
  std::string name;
  double (*dot)(const double*, const double*, std::ptrdiff_t);
  double (*strided)(const double*, std::ptrdiff_t, const double*, std::ptrdiff_t, std::ptrdiff_t);
  double (*part)(const double*, const double*, std::ptrdiff_t, std::ptrdiff_t, std::ptrdiff_t);
  void (*two)(const double*, const double*, std::ptrdiff_t, const double*, const double*, std::ptrdiff_t, double*);
};

// The kernels this processor runs.
std::vector<Kernel> kernels() {
  std::vector<Kernel> k;
  if (std::numeric_limits<long double>::digits >= 64)
    k.push_back({"x87", &x87::ext_dot, &x87::ext_dot_strided, &x87::ext_dot_part, &x87::ext_dot_two});
#if defined(__x86_64__)
  if (processor_vectors().double_double)
    k.push_back({"dd", &dd::ext_dot, &dd::ext_dot_strided, &dd::ext_dot_part, &dd::ext_dot_two});
#endif
  return k;
}

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

#if defined(__x86_64__) || defined(__i386__)
using Exact = __float128;
#else
using Exact = long double;
#endif

Exact exact_dot(const std::vector<double>& x, const std::vector<double>& y) {
  Exact s = 0;
  for (std::size_t k = 0; k < x.size(); ++k) s += static_cast<Exact>(x[k]) * static_cast<Exact>(y[k]);
  return s;
}

// The distance between v and the nearest doubles around it.
double ulp(double v) {
  const double a = std::fabs(v);
  return std::nextafter(a, std::numeric_limits<double>::infinity()) - a;
}

// Integer products below 2^56, at most 70 of them: every partial sum is an integer below 2^63,
// exact in long double and in double-double, so both kernels give the exact sum rounded once.
TEST(ExtendedDot, IntegerSumsAreTheExactSumRoundedOnce) {
  std::mt19937_64 rng(11);
  std::uniform_int_distribution<std::int64_t> factor(-(std::int64_t{1} << 28), std::int64_t{1} << 28);
  for (const Kernel& kernel : kernels()) {
    for (int n = 0; n <= 70; ++n) {
      for (int trial = 0; trial < 4; ++trial) {
        std::vector<double> x(n), y(n);
        for (int k = 0; k < n; ++k) {
          x[k] = static_cast<double>(factor(rng));
          y[k] = static_cast<double>(factor(rng));
        }
        const double expected = static_cast<double>(exact_dot(x, y));
        EXPECT_EQ(bits(kernel.dot(x.data(), y.data(), n)), bits(expected))
            << kernel.name << " n=" << n << " trial " << trial;
      }
    }
  }
}

// Sums whose exact value is lost by double accumulation; each row places the terms at every
// position of a row of n terms, so every partial sum and the tail meet them. The rows marked
// `wide` need more than the 64 bits of long double and so hold for the double-double kernel only.
TEST(ExtendedDot, CancellingTermsKeepTheSmallOnes) {
  struct Row {
    std::vector<double> terms;
    double expected;
    bool wide;
  };
  const double p53 = 9007199254740992.0, p80 = std::ldexp(1.0, 80);
  const std::vector<Row> rows = {
      {{p53, 1.0, -p53}, 1.0, false},
      {{1e16, 1.0, -1e16}, 1.0, false},
      {{p53, 1.0, 1.0, 1.0, -p53}, 3.0, false},
      {{p80, 1.0, -p80}, 1.0, true},
      {{p80, 0.5, 0.25, -p80, std::ldexp(1.0, -30)}, 0.75 + std::ldexp(1.0, -30), true},
      {{std::ldexp(1.0, 100), std::ldexp(3.0, -10), -std::ldexp(1.0, 100)}, std::ldexp(3.0, -10), true},
  };
  for (const Kernel& kernel : kernels()) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (rows[r].wide && kernel.name != "dd") continue;
      for (int n : {3, 5, 8, 9, 16, 17, 70}) {
        if (static_cast<std::size_t>(n) < rows[r].terms.size()) continue;
        for (int at = 0; at + static_cast<int>(rows[r].terms.size()) <= n; at += 1) {
          std::vector<double> x(n, 0.0), y(n, 1.0);
          for (std::size_t t = 0; t < rows[r].terms.size(); ++t) x[at + t] = rows[r].terms[t];
          EXPECT_EQ(kernel.dot(x.data(), y.data(), n), rows[r].expected)
              << kernel.name << " row " << r << " n=" << n << " at " << at;
          EXPECT_EQ(kernel.dot(y.data(), x.data(), n), rows[r].expected)
              << kernel.name << " row " << r << " n=" << n << " at " << at;
        }
      }
    }
  }
}

// Products of doubles of exponents over 2^-60 .. 2^60, summed exactly in __float128: the
// double-double sums are within 2 units in the last place of the exact value; the long-double
// sums within that and the rounding of n long-double additions.
TEST(ExtendedDot, RandomSumsAreWithinTwoUlpOfTheExactValue) {
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (const Kernel& kernel : kernels()) {
    for (int n = 0; n <= 70; ++n) {
      for (int trial = 0; trial < 20; ++trial) {
        std::vector<double> x(n), y(n);
        Exact magnitude = 0;
        for (int k = 0; k < n; ++k) {
          x[k] = std::ldexp(mantissa(rng), exponent(rng));
          y[k] = std::ldexp(mantissa(rng), exponent(rng));
          magnitude += std::fabs(x[k] * y[k]);
        }
        const Exact exact = exact_dot(x, y);
        const double got = kernel.dot(x.data(), y.data(), n);
        double tolerance = 2.0 * ulp(static_cast<double>(exact));
        if (kernel.name == "x87") tolerance += static_cast<double>(magnitude) * (n + 3) * std::ldexp(1.0, -63);
        const double error = static_cast<double>(static_cast<Exact>(got) - exact);
        EXPECT_LE(std::fabs(error), tolerance) << kernel.name << " n=" << n << " trial " << trial;
        if (n == 0) {
          EXPECT_EQ(bits(got), bits(0.0));
        }
      }
    }
  }
}

// The strided form, forwards and backwards (term k at x[k*incx], y[k*incy]), gives the bits of
// the contiguous form on the same terms; the elements between the terms are never read.
TEST(ExtendedDot, StridedFormGivesTheBitsOfTheContiguousOne) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::ptrdiff_t incs[][2] = {{1, 1}, {2, 1}, {1, 3}, {-1, 1}, {3, -2}, {-4, -1}, {-1, -1}};
  for (const Kernel& kernel : kernels()) {
    for (int n = 0; n <= 70; ++n) {
      std::vector<double> x(n), y(n);
      for (int k = 0; k < n; ++k) {
        x[k] = value(rng) * 1e8;
        y[k] = value(rng);
      }
      const double whole = kernel.dot(x.data(), y.data(), n);
      for (const auto& inc : incs) {
        const std::ptrdiff_t ix = inc[0], iy = inc[1];
        const std::size_t lx = n > 0 ? (n - 1) * std::abs(ix) + 1 : 0;
        const std::size_t ly = n > 0 ? (n - 1) * std::abs(iy) + 1 : 0;
        std::vector<double> xs(lx + 1, nan), ys(ly + 1, nan);
        double* x0 = xs.data() + (ix < 0 && n > 0 ? lx - 1 : 0);
        double* y0 = ys.data() + (iy < 0 && n > 0 ? ly - 1 : 0);
        for (int k = 0; k < n; ++k) {
          x0[k * ix] = x[k];
          y0[k * iy] = y[k];
        }
        EXPECT_EQ(bits(kernel.strided(x0, ix, y0, iy, n)), bits(whole))
            << kernel.name << " n=" << n << " incx " << ix << " incy " << iy;
      }
    }
  }
}

// Two products at once give the bits of each alone, for every pair of lengths around the
// kernels' blocks of eight, with terms that cancel and, in one of them, a sum that overflows.
TEST(ExtendedDot, TwoAtOnceGiveTheBitsOfEachAlone) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  auto fill = [&](int n, std::vector<double>& x, std::vector<double>& y) {
    x.resize(n);
    y.resize(n);
    for (int k = 0; k < n; ++k) {
      x[k] = value(rng) * (k % 3 == 0 ? 1e8 : 1.0);
      y[k] = value(rng) * (k % 2 == 0 ? 1e8 : 1e-8);
    }
  };
  for (const Kernel& kernel : kernels()) {
    for (int n0 = -1; n0 <= 40; ++n0) {
      for (int n1 = -1; n1 <= 40; ++n1) {
        std::vector<double> x0, y0, x1, y1;
        fill(std::max(n0, 0), x0, y0);
        fill(std::max(n1, 0), x1, y1);
        if (n1 > 0 && n0 == 17) x1.assign(n1, 1e300), y1.assign(n1, 1e300);
        double out[2] = {-1.0, -1.0};
        kernel.two(x0.data(), y0.data(), n0, x1.data(), y1.data(), n1, out);
        EXPECT_EQ(bits(out[0]), bits(kernel.dot(x0.data(), y0.data(), n0))) << kernel.name << " " << n0 << " " << n1;
        EXPECT_EQ(bits(out[1]), bits(kernel.dot(x1.data(), y1.data(), n1))) << kernel.name << " " << n0 << " " << n1;
      }
    }
  }
}

// The partial form, over the terms k0 .. k1-1 (clipped to 0 .. n), gives the bits of the whole
// inner product when every other term is a zero product of either sign; it reads no element
// outside those terms.
TEST(ExtendedDot, PartialFormGivesTheBitsOfTheWholeOne) {
  std::mt19937_64 rng(9);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Kernel& kernel : kernels()) {
    for (int n = 0; n <= 70; ++n) {
      for (int k0 = -1; k0 <= n; ++k0) {
        for (int k1 = k0; k1 <= n + 1; ++k1) {
          if (n > 24 && k0 % 5 != 0 && k1 % 7 != 0) continue;  // a sample of the long rows
          std::vector<double> x(n), y(n), xp(n, nan), yp(n, nan);
          for (int k = 0; k < n; ++k) {
            const bool inside = k >= k0 && k < k1;
            x[k] = inside ? value(rng) : (k % 3 ? -0.0 : 0.0);
            y[k] = value(rng) * (k % 2 ? 1e8 : -1e-8);
            if (inside) {
              xp[k] = x[k];
              yp[k] = y[k];
            }
          }
          const double whole = kernel.dot(x.data(), y.data(), n);
          EXPECT_EQ(bits(kernel.part(x.data(), y.data(), n, k0, k1)), bits(whole))
              << kernel.name << " n=" << n << " k0 " << k0 << " k1 " << k1;
          EXPECT_EQ(bits(kernel.part(xp.data(), yp.data(), n, k0, k1)), bits(whole))
              << kernel.name << " n=" << n << " k0 " << k0 << " k1 " << k1 << " (unread)";
        }
      }
    }
  }
}

// A sum that overflows is infinite in both kernels, as the long-double sum gives it.
TEST(ExtendedDot, OverflowGivesInfinity) {
  for (const Kernel& kernel : kernels()) {
    for (int n : {1, 4, 9}) {
      std::vector<double> x(n, 1e300), y(n, 1e300);
      EXPECT_EQ(kernel.dot(x.data(), y.data(), n), std::numeric_limits<double>::infinity())
          << kernel.name << " n=" << n;
    }
  }
}

#if defined(__x86_64__)
// The double-double sums in registers of eight lanes give the bits of those of four, for every
// length around the multiples of eight (where the tails change pairs), terms of widely
// different sizes and signs that cancel, and sums that overflow.
TEST(ExtendedDot, EightLanesGiveTheBitsOfFour) {
  if (!processor_vectors().eight_lanes) GTEST_SKIP() << "the processor has no AVX-512";
  std::mt19937_64 rng(21);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-60, 60);
  struct Case {
    const char* what;
    double scale;  // 0: exponents spread over 2^-60 .. 2^60
    bool cancel;   // the second half repeats the first with the other sign, plus one small term
  } cases[] = {{"unit values", 1.0, false},
               {"spread exponents", 0.0, false},
               {"cancelling", 0.0, true},
               {"overflowing", 1e300, false}};
  for (const Case& c : cases) {
    for (int n = 0; n <= 300; n += (n < 80 ? 1 : 7)) {
      std::vector<double> x(n), y(n);
      for (int k = 0; k < n; ++k) {
        x[k] = value(rng) * (c.scale > 0 ? c.scale : std::ldexp(1.0, exponent(rng)));
        y[k] = value(rng) * (c.scale > 0 ? c.scale : std::ldexp(1.0, exponent(rng)));
      }
      if (c.cancel)
        for (int k = n / 2; k < n; ++k) x[k] = -x[k - n / 2], y[k] = y[k - n / 2] * (k == n - 1 ? 1.0 + 1e-12 : 1.0);
      const double four = dd::ext_dot_four_lanes(x.data(), y.data(), n);
      EXPECT_EQ(bits(dd::ext_dot_eight_lanes(x.data(), y.data(), n)), bits(four)) << c.what << " n=" << n;
      EXPECT_EQ(bits(dd::ext_dot(x.data(), y.data(), n)), bits(four)) << c.what << " n=" << n;
      // Two at once, of this length and of a shorter one (its first terms from the end).
      const int m = n / 3 + 5 > n ? n : n / 3 + 5;
      double out[2];
      dd::ext_dot_two(x.data(), y.data(), n, x.data() + (n - m), y.data() + (n - m), m, out);
      EXPECT_EQ(bits(out[0]), bits(four)) << c.what << " n=" << n;
      EXPECT_EQ(bits(out[1]), bits(dd::ext_dot_four_lanes(x.data() + (n - m), y.data() + (n - m), m)))
          << c.what << " n=" << n << " m=" << m;
    }
  }
}

// The vector sums (four and eight lanes, contiguous, partial and two at once) give the bits of
// the same pairs summed term by term in scalar code: the gathered form over every term, which
// adds each term to its pair with the scalar TwoSum. Terms whose products fall among the
// subnormals, products of zeros of both signs and sums that cancel to zero meet every rounding
// and sign rule of the additions that the vector code performs on its units.
TEST(ExtendedDot, VectorSumsGiveTheBitsOfTheScalarPairs) {
  if (!processor_vectors().double_double) GTEST_SKIP() << "the processor has no AVX2 and FMA";
  std::mt19937_64 rng(33);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-60, 60), tiny(-545, -500), pick(0, 3);
  enum Kind { kSpread, kSubnormal, kZeros, kCancelToZero };
  for (Kind kind : {kSpread, kSubnormal, kZeros, kCancelToZero}) {
    for (int n = 0; n <= 140; n += (n < 40 ? 1 : 5)) {
      std::vector<double> x(n), y(n);
      for (int k = 0; k < n; ++k) {
        switch (kind) {
          case kSpread:
            x[k] = std::ldexp(value(rng), exponent(rng));
            y[k] = std::ldexp(value(rng), exponent(rng));
            break;
          case kSubnormal:  // products of 2^-1090 .. 2^-1000, subnormal or zero, some exact
            x[k] = std::ldexp(value(rng), tiny(rng));
            y[k] = std::ldexp(value(rng), -500);
            break;
          case kZeros:  // +0 and -0 products among small values
            x[k] = pick(rng) == 0 ? std::ldexp(value(rng), -1000) : (pick(rng) < 2 ? 0.0 : -0.0);
            y[k] = pick(rng) < 2 ? -1.0 : 1.0;
            break;
          case kCancelToZero:  // every pair sums to an exact zero
            x[k] = k % 16 < 8 ? std::ldexp(value(rng), exponent(rng)) : -x[k - 8];
            y[k] = k % 16 < 8 ? value(rng) : y[k - 8];
            break;
        }
      }
      std::vector<int> every(n);
      for (int k = 0; k < n; ++k) every[k] = k;
      const std::uint64_t scalar = bits(dd::ext_dot_gather(x.data(), every.data(), n, y.data(), n));
      const std::string what = "kind " + std::to_string(kind) + " n=" + std::to_string(n);
      EXPECT_EQ(bits(dd::ext_dot_four_lanes(x.data(), y.data(), n)), scalar) << what;
      if (processor_vectors().eight_lanes) {
        EXPECT_EQ(bits(dd::ext_dot_eight_lanes(x.data(), y.data(), n)), scalar) << what;
      }
      EXPECT_EQ(bits(dd::ext_dot_part(x.data(), y.data(), n, 0, n)), scalar) << what;
      EXPECT_EQ(bits(dd::ext_dot_strided(x.data(), 1, y.data(), 1, n)), scalar) << what;
      double out[2];
      dd::ext_dot_two(x.data(), y.data(), n, y.data(), x.data(), n, out);
      EXPECT_EQ(bits(out[0]), scalar) << what;
      EXPECT_EQ(bits(out[1]), scalar) << what;
    }
  }
}
#endif

// The entries of the solvers take the double-double kernel where the processor has it and the
// portable path is not forced.
TEST(ExtendedDot, EntriesUseTheFastestKernel) {
  const std::vector<double> x = {std::ldexp(1.0, 80), 1.0, -std::ldexp(1.0, 80)}, y(3, 1.0);
#if defined(__x86_64__)
  if (use_double_double()) {
    EXPECT_EQ(ext_dot(x.data(), y.data(), 3), 1.0);
    EXPECT_EQ(ext_dot_strided(x.data(), 1, y.data(), 1, 3), 1.0);
    EXPECT_EQ(ext_dot_part(x.data(), y.data(), 3, 0, 3), 1.0);
    return;
  }
#endif
  EXPECT_EQ(bits(ext_dot(x.data(), y.data(), 3)), bits(x87::ext_dot(x.data(), y.data(), 3)));
}

// The portable path, forced, takes the x87 kernel on every processor, and the processor's kernel
// comes back when it is no longer forced: 2^80 + 1 - 2^80 is 1 in double-double and 0 in long
// double (64 bits of mantissa).
TEST(ExtendedDot, PortablePathTakesTheLongDoubleKernel) {
  struct Reset {
    ~Reset() { reset_solver_portable(); }
  } reset;
  const std::vector<double> x = {std::ldexp(1.0, 80), 1.0, -std::ldexp(1.0, 80)}, y(3, 1.0);
  set_solver_portable(true);
  EXPECT_TRUE(solver_portable());
  EXPECT_FALSE(use_double_double());
  EXPECT_FALSE(use_eight_lanes());
  EXPECT_FALSE(use_avx());
  EXPECT_FALSE(use_avx2());
  EXPECT_EQ(bits(ext_dot(x.data(), y.data(), 3)), bits(x87::ext_dot(x.data(), y.data(), 3)));
  EXPECT_EQ(bits(ext_dot_strided(x.data(), 1, y.data(), 1, 3)), bits(x87::ext_dot(x.data(), y.data(), 3)));
  if (std::numeric_limits<long double>::digits == 64) {
    EXPECT_EQ(ext_dot(x.data(), y.data(), 3), 0.0);
  }
  set_solver_portable(false);
  EXPECT_FALSE(solver_portable());
  EXPECT_EQ(use_double_double(), processor_vectors().double_double);
  EXPECT_EQ(use_eight_lanes(), processor_vectors().eight_lanes);
  EXPECT_EQ(use_avx(), processor_vectors().avx);
  if (processor_vectors().double_double) {
    EXPECT_EQ(ext_dot(x.data(), y.data(), 3), 1.0);
  }
}

// TARVEL_SOLVER_PORTABLE, as the process found it, decides the path until a test forces one:
// any value but empty or "0" forces the portable path (scripts/test.sh runs the solver's tests
// once more so).
TEST(ExtendedDot, EnvironmentForcesThePortablePath) {
  const char* value = std::getenv("TARVEL_SOLVER_PORTABLE");
  const bool portable = value != nullptr && value[0] != '\0' && std::string(value) != "0";
  EXPECT_EQ(solver_portable(), portable);
  EXPECT_EQ(use_double_double(), !portable && processor_vectors().double_double);
  set_solver_portable(!portable);
  reset_solver_portable();
  EXPECT_EQ(solver_portable(), portable);
  EXPECT_EQ(use_double_double(), !portable && processor_vectors().double_double);
}

}  // namespace

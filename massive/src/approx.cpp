// ApproxEqual (massive/tvlmassive.h).
#include <cmath>

#include "massive/tvlmassive.h"

bool ApproxEqual(double a, double b, double k) {
  const double e = k * 2.220446049250313e-16;
  if (std::fabs(b) < 1.0) return b - e < a && a < b + e;
  // Relative: between b (1 - e) and b (1 + e), ends included for a positive b.
  if (b > 0.0) return b * (1.0 - e) <= a && a <= b * (1.0 + e);
  return b * (1.0 + e) < a && a < b * (1.0 - e);
}

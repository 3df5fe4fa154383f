#pragma once
// The stress kinds of both section kinds, numbered as the compounds number their active kind
// and their stress extremes, with the names the program shows. A thin-walled compound knows
// the twelve kinds of StressKind, a massive compound the fifteen of MassiveStressKind; the
// compound base keeps room for the fifteen extremes of either (kStressKinds).
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>

// Kinds of the thin-walled segment stresses.
enum StressKind : int {
  kStressSigmaN = 0,      // "Sigma_x due to N"
  kStressSigmaMy = 1,     // "Sigma_x due to M_y"
  kStressSigmaMz = 2,     // "Sigma_x due to M_z"
  kStressSigmaB = 3,      // "Sigma_x due to B" (bimoment)
  kStressTauVy = 4,       // "Tau due to V_y"
  kStressTauVz = 5,       // "Tau due to V_z"
  kStressTauTstv = 6,     // "Tau due to T_stv" (St. Venant torsion)
  kStressTauTwrp = 7,     // "Tau due to T_wrp" (warping torsion)
  kStressOmega = 8,       // "Omega": the warping ordinate, no force applies
  kStressSigmaRes = 9,    // "Resulting Sigma_x"
  kStressTauRes = 10,     // "Resulting Tau"
  kStressEffective = 11,  // "Effective stress"
  kThinStressKinds = 12
};

// Kinds of the massive element stresses.
enum MassiveStressKind : int {
  kMassSigmaN = 0,      // "Sigma_x due to N"
  kMassSigmaMy = 1,     // "Sigma_x due to M_y"
  kMassSigmaMz = 2,     // "Sigma_x due to M_z"
  kMassTauXyVy = 3,     // "Tau_xy due to V_y"
  kMassTauXzVy = 4,     // "Tau_xz due to V_y"
  kMassTauXyVz = 5,     // "Tau_xy due to V_z"
  kMassTauXzVz = 6,     // "Tau_xz due to V_z"
  kMassTauXyMx = 7,     // "Tau_xy due to M_x"
  kMassTauXzMx = 8,     // "Tau_xz due to M_x"
  kMassTauRMx = 9,      // "Tau_r due to M_x"
  kMassSigmaRes = 10,   // "Resulting Sigma_x"
  kMassTauXyRes = 11,   // "Resulting Tau_xy"
  kMassTauXzRes = 12,   // "Resulting Tau_xz"
  kMassTauRes = 13,     // "Resulting Tau"
  kMassEffective = 14,  // "Effective stress"
  kMassiveStressKinds = 15
};

// Stress kinds whose extremes a compound keeps, and the range of its active kind (0 .. 14).
constexpr int kStressKinds = kMassiveStressKinds;

// The largest stress (N/mm2) that a calculation reports: section forces or dimensions that give
// more are out of range, and the calculation fails instead of printing such numbers.
constexpr double kLargestStress = 1e30;

// An upper bound of every stress that the unit-stress block (nine components at each of three
// stations per line, as the solvers give it) yields under the eight section forces: the largest
// force magnitude times the largest sum over one station of the magnitudes of its first
// `forced` components (those the forces act on). Infinite when the product overflows, 0.0
// without lines.
inline double StressBound(const double* unit, std::size_t lines, int forced, const double forces[8]) {
  double force = 0.0;
  for (int i = 0; i < 8; ++i) force = std::fmax(force, std::fabs(forces[i]));
  double largest = 0.0;
  for (std::size_t station = 0; station < lines * 3; ++station) {
    double sum = 0.0;
    for (int c = 0; c < forced; ++c) sum += std::fabs(unit[station * 9 + (std::size_t)c]);
    // A station that is not a number bounds nothing: the bound is then infinite.
    if (!(sum <= largest)) largest = std::isnan(sum) ? INFINITY : sum;
  }
  return force == 0.0 ? 0.0 : force * largest;
}

// The largest magnitude among the kept extremes of every stress kind (infinite when one is not
// a number).
inline double LargestExtreme(const double* maxima, const double* minima, int kinds = kStressKinds) {
  double largest = 0.0;
  for (int k = 0; k < kinds; ++k) {
    if (std::isnan(maxima[k]) || std::isnan(minima[k])) return INFINITY;
    largest = std::fmax(largest, std::fmax(std::fabs(maxima[k]), std::fabs(minima[k])));
  }
  return largest;
}

// The error line (CR LF at its end) of a calculation refused by its stress bound.
inline std::string StressRangeError(double bound) {
  char text[200];
  if (std::isfinite(bound))
    std::snprintf(text, sizeof text,
                  "The stresses under the section forces would reach %.3e N/mm2, more than %.0e N/mm2: the section "
                  "forces or the dimensions are out of range\r\n",
                  bound, kLargestStress);
  else
    std::snprintf(text, sizeof text,
                  "The stresses under the section forces are not finite numbers: the section forces or the "
                  "dimensions are out of range\r\n");
  return text;
}

// True when kind is a valid active kind of some compound.
constexpr bool IsStressKind(int kind) { return kind >= 0 && kind < kStressKinds; }

// The name the program shows for a thin-walled kind; null outside 0 .. 11.
inline const char* ThinStressKindName(int kind) {
  static const char* const kNames[kThinStressKinds] = {"Sigma_x due to N",  "Sigma_x due to M_y", "Sigma_x due to M_z",
                                                       "Sigma_x due to B",  "Tau due to V_y",     "Tau due to V_z",
                                                       "Tau due to T_stv",  "Tau due to T_wrp",   "Omega",
                                                       "Resulting Sigma_x", "Resulting Tau",      "Effective stress"};
  return kind >= 0 && kind < kThinStressKinds ? kNames[kind] : nullptr;
}

// The name the program shows for a massive kind; null outside 0 .. 14.
inline const char* MassiveStressKindName(int kind) {
  static const char* const kNames[kMassiveStressKinds] = {
      "Sigma_x due to N",  "Sigma_x due to M_y", "Sigma_x due to M_z", "Tau_xy due to V_y", "Tau_xz due to V_y",
      "Tau_xy due to V_z", "Tau_xz due to V_z",  "Tau_xy due to M_x",  "Tau_xz due to M_x", "Tau_r due to M_x",
      "Resulting Sigma_x", "Resulting Tau_xy",   "Resulting Tau_xz",   "Resulting Tau",     "Effective stress"};
  return kind >= 0 && kind < kMassiveStressKinds ? kNames[kind] : nullptr;
}

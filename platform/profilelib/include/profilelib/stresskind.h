#pragma once
// The stress kinds of both section kinds, numbered as the compounds number their active kind
// and their stress extremes, with the names the program shows. A thin-walled compound knows
// the twelve kinds of StressKind, a massive compound the fifteen of MassiveStressKind; the
// compound base keeps room for the fifteen extremes of either (kStressKinds).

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

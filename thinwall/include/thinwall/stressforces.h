#pragma once
// The force order of the thin-walled stresses. A compound keeps its eight section forces as
// N_x, M_y, M_z, V_y, V_z, M_x,stv, M_x,wrp, Bi; every segment stress evaluation (GetResStress,
// CalcMaxMinStress, the stress arrays and labels) takes them in the order of the unit-stress
// columns instead: N_x, M_y, M_z, Bi, V_y, V_z, M_x,stv, M_x,wrp. The report, the appendix and
// the result views build that array here rather than each writing the order again.
#include "thinwall/export.h"

class CCrSectComp;

namespace tvlthin {

// Position in the compound's force array of each force in unit-stress column order.
inline constexpr int kStressOrderForceIndex[8] = {0, 1, 2, 7, 3, 4, 5, 6};

// out[i] = forces[kStressOrderForceIndex[i]] (the compound's forces in unit-stress order).
inline void StressOrderForces(const double forces[8], double out[8]) {
  for (int i = 0; i < 8; ++i) out[i] = forces[kStressOrderForceIndex[i]];
}

// The current section forces of comp in unit-stress order.
THINWALL_API void StressOrderForces(const CCrSectComp& comp, double out[8]);

}  // namespace tvlthin

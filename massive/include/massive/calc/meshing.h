#pragma once
// What the massive model calls of its meshing (src/calc/meshing.cpp) beside the calculation:
// the stop of the mesh generator of the meshing layer.
#include "massive/export.h"

namespace tvlmass {

// Raises or lowers the mesh generator's process-wide stop (CMGenerator::Stop).
MASSIVE_API void StopMeshGenerator(bool bStop);

}  // namespace tvlmass

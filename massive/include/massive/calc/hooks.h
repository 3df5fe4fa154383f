#pragma once
// Links of the massive model to the mesh generator of the meshing layer.
#include "massive/export.h"

namespace tvlmass {

// Raises or lowers the mesh generator's process-wide stop (CMGenerator::Stop).
MASSIVE_API void StopMeshGenerator(bool bStop);

}  // namespace tvlmass

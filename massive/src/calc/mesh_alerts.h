#pragma once
// The record of the mesh generator's texts during one section meshing (massive/calc/prompt.h).
#include "mfc/mfc.h"

namespace tvlmass {

void ClearMeshAlerts();
void NoteMeshAlert(const CString& text);

}  // namespace tvlmass

#pragma once
// The record of the mesh generator's texts during one section meshing (massive/calc/prompt.h).
#include "mfc/mfc.h"

namespace tvlmass {

void ClearMeshAlerts();
void NoteMeshAlert(const CString& text);

// The node limit during one pre-calculation: the first mesh that reaches it asks the user
// once whether to go on with the coarser mesh (No, the default, stops; with warnings
// suppressed the meshing stops without a question); later meshes of the same pre-calculation
// take that answer. ResetNodeLimit starts a new pre-calculation; NodeLimitRefused tells
// whether the meshing stopped there.
void ResetNodeLimit();
bool GoOnAtNodeLimit(int limit, bool ask);
bool NodeLimitRefused();

}  // namespace tvlmass

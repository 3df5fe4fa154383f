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
// estimate: the corner nodes the mesh would have when the question comes before meshing (0
// when a mesh reached the limit); cause: what the estimate passes when it is not the node limit
// (the end of the question's first sentence, "whose equation system would take ...").
void ResetNodeLimit();
bool GoOnAtNodeLimit(int limit, bool ask, double estimate = 0.0, const CString& cause = CString());
bool NodeLimitRefused();

// The corner nodes of the node limit left while the sections of one meshing are meshed: each
// section meshes within what is left and takes what its mesh has (counted from above: nodes
// shared with a neighbour count for both).
void StartNodeBudget(double nodes);
double NodeBudget();
void UseNodeBudget(double nodes);

}  // namespace tvlmass

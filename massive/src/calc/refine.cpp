// PLACEHOLDER, to be replaced by the mesh-operations work: refinement, smoothing, splitting
// and deletion of the meshes of the compound. Until then the operations that answer fail
// (RefineCalc with an error line) and the others do nothing.
#include "massive/tvlmassive.h"

bool CTvlMassive::RefineCalc(CStringArray* /*pMessages*/, CStringArray* pErrors) {
  if (pErrors) pErrors->Add("\tMesh refinement is not available yet\r\n");
  return false;
}

bool CTvlMassive::Smooth() { return false; }

void CTvlMassive::PreSmooth() {}

bool CTvlMassive::Split(double /*length*/) { return false; }

void CTvlMassive::DeleteMesh() {}

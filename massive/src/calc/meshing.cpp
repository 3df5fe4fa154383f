// PLACEHOLDER, to be replaced by the meshing work: the pre-calculation of the compound, the
// meshing of one section and the link to the mesh generator's stop. Until then meshing fails
// with an error line and the generator's stop does nothing.
#include "massive/calc/hooks.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"

bool CTvlMassive::PreCalc(CStringArray* pMessages, CStringArray* pErrors, int /*depth*/) {
  if (pMessages) pMessages->Add("Unable to generate mesh\r\n");
  if (pErrors) pErrors->Add("\tMeshing is not available yet\r\n");
  return false;
}

CObject* CTvlMSect::Discretize() { return this; }

namespace tvlmass {

void StopMeshGenerator(bool /*bStop*/) {}

}  // namespace tvlmass

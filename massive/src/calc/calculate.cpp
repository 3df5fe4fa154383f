// PLACEHOLDER, to be replaced by the calculation work: the solver run of the compound, its
// solver arrays, results and stresses. Until then the calculation fails with an error line.
#include "massive/tvlmassive.h"

bool CTvlMassive::Calculate(CStringArray* /*pMessages*/, CStringArray* pErrors) {
  if (pErrors) pErrors->Add("\tThe massive calculation is not available yet\r\n");
  return false;
}

bool CTvlMassive::GenFortranForm(double*& pMaterials, double (*&pStress)[9], long*& pConn, long*& pElemMat,
                                 long*& pNodeIDs, double (*&pCoord)[2]) {
  pMaterials = nullptr;
  pStress = nullptr;
  pConn = pElemMat = pNodeIDs = nullptr;
  pCoord = nullptr;
  return false;
}

void CTvlMassive::SetParam(double /*result*/[25]) {}

void CTvlMassive::SetStresses(double (* /*stress*/)[9]) {}

void CTvlMassive::NotifyErrorStat(long /*error*/[3], CStringArray* pErrors) {
  if (pErrors) pErrors->Add("\tThe massive calculation is not available yet\r\n");
}

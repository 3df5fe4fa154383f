// The process-wide statics of the finite-element layer (femcells/statics.h).
#include "femcells/statics.h"

#include <algorithm>

#include "femcells/element.h"
#include "femcells/quadmesher.h"

// Gives the layer's shared static members their storage and start values, and copies them as one
// group into and out of a FemcellsStatics value. Reset restores a default-constructed
// FemcellsStatics, so the initial values here and that struct's default initialisers must agree. A
// static added to the group needs a struct field and a line in both the save and the restore
// function.
double CElement::m_dForce[kElementForces] = {0, 0, 0, 0, 0, 0, 0, 0};
double CElement::m_strMaxStress[kElementStressKinds] = {};
double CElement::m_strMinStress[kElementStressKinds] = {};
int CElement::m_iStaticKind = 6;
int CElement::m_nNodeVal = 15;
NODELIST* CQuadMesher::m_pSepNodeList = nullptr;

FemcellsStatics FemcellsSaveStatics() {
  FemcellsStatics s;
  std::copy(std::begin(CElement::m_dForce), std::end(CElement::m_dForce), s.force);
  std::copy(std::begin(CElement::m_strMaxStress), std::end(CElement::m_strMaxStress), s.maxStress);
  std::copy(std::begin(CElement::m_strMinStress), std::end(CElement::m_strMinStress), s.minStress);
  s.staticKind = CElement::m_iStaticKind;
  s.nodeVal = CElement::m_nNodeVal;
  s.sepNodes = CQuadMesher::m_pSepNodeList;
  return s;
}

void FemcellsRestoreStatics(const FemcellsStatics& saved) {
  std::copy(std::begin(saved.force), std::end(saved.force), CElement::m_dForce);
  std::copy(std::begin(saved.maxStress), std::end(saved.maxStress), CElement::m_strMaxStress);
  std::copy(std::begin(saved.minStress), std::end(saved.minStress), CElement::m_strMinStress);
  CElement::m_iStaticKind = saved.staticKind;
  CElement::m_nNodeVal = saved.nodeVal;
  // Only the pointer is put back, so the list must have outlived the snapshot.
  CQuadMesher::m_pSepNodeList = saved.sepNodes;
}

void FemcellsResetStatics() { FemcellsRestoreStatics(FemcellsStatics()); }

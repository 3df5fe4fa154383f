#pragma once
// The process-wide state of the finite-element layer, gathered in one place.
//
// The state itself lives in static members that callers use by name:
//   CElement::m_dForce[8]          current section forces of every element
//   CElement::m_strMaxStress[15]   running maxima per stress kind
//   CElement::m_strMinStress[15]   running minima per stress kind
//   CElement::m_iStaticKind        kind of element the meshers make (6)
//   CElement::m_nNodeVal           values per node of result drawing (15)
//   CQuadMesher::m_pSepNodeList    the document's separate nodes (not owned)
// All of them are defined in src/statics.cpp; tests reset them before each case.
#include "femcells/export.h"

class NODELIST;

struct FEMCELLS_API FemcellsStatics {
  double force[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  double maxStress[15] = {};
  double minStress[15] = {};
  int staticKind = 6;
  int nodeVal = 15;
  NODELIST* sepNodes = nullptr;
};

FEMCELLS_API FemcellsStatics FemcellsSaveStatics();
FEMCELLS_API void FemcellsRestoreStatics(const FemcellsStatics& saved);
// Start values (those of a default FemcellsStatics).
FEMCELLS_API void FemcellsResetStatics();

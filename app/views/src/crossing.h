#pragma once
// The crossing test of the modelling views.
class CCrSectComp;
class CEdge;

#include "views/crossing.h"

// True when every edge that the probe overlaps along a piece joins two places that are the
// probe's ends (a double edge between coincident nodes, which the compound's fitting merges).
bool TvlOverlapFitsByEnds(const CCrSectComp* pComp, const CEdge* pProbe);

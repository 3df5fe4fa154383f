#pragma once
// The crossing test of the modelling views.
class CCrSectComp;
class CEdge;

// How the straight edge meets the other edges of the compound's sections in the section
// plane: 0 not at all or only at a node the two share; 2 it overlaps another edge along a
// piece (the two lie on one line); 1 otherwise (the edges cross, or an end of one lies on the
// other, or ends of different nodes coincide).
// Edges named in pSkip1 and pSkip2 are left out of the test.
int TvlSegmentCrossing(const CCrSectComp* pComp, const CEdge* pEdge, const CEdge* pSkip1 = nullptr,
                       const CEdge* pSkip2 = nullptr);

// True when every edge that the probe overlaps along a piece joins two places that are the
// probe's ends (a double edge between coincident nodes, which the compound's fitting merges).
bool TvlOverlapFitsByEnds(const CCrSectComp* pComp, const CEdge* pProbe);

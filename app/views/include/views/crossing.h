#pragma once
// The crossing test of the modelling views, for the editors that move nodes as well.
#include <vector>

class CCrSectComp;
class CEdge;

// How the straight edge meets the other edges of the compound's sections (inner sections of
// areas too) in the section
// plane: 0 not at all or only at a node the two share; 2 it overlaps another edge along a
// piece (the two lie on one line); 1 otherwise (the edges cross, or an end of one lies on the
// other, or ends of different nodes coincide).
// Edges named in pSkip1 and pSkip2 are left out of the test.
int TvlSegmentCrossing(const CCrSectComp* pComp, const CEdge* pEdge, const CEdge* pSkip1 = nullptr,
                       const CEdge* pSkip2 = nullptr);
// Whether TvlSegmentCrossing(pComp, e) is not 0 for any of the edges: the same answer, found
// through a grid of boxes over the compound's edges, so that the test of many edges (a pasted
// section) against a large model grows with the edges near each one, not with all of them.
bool TvlAnyCrossing(const CCrSectComp* pComp, const std::vector<CEdge*>& edges);

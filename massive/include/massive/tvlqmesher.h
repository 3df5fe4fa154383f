#pragma once
// CTvlQMesher: the structured mesher of a four-node massive section without inner sections
// (femcells' CQuadMesher): two six-node CTVLElement triangles per grid cell, the diagonal by
// pattern (A = grid(r, i), B = grid(r, i + 1), Cn = grid(r + 1, i + 1), D = grid(r + 1, i)):
//   1        every cell (A, B, D), (B, Cn, D)
//   2        even columns (A, B, Cn), (A, Cn, D), made first; odd columns (A, B, D), (B, Cn, D)
//   3        odd columns (A, B, Cn), (A, Cn, D), made first; even columns (A, B, D), (B, Cn, D)
//   other    every cell (A, B, Cn), (A, Cn, D)
// Used by the meshing of the library only.
#include "femcells/quadmesher.h"
#include "massive/export.h"

class MASSIVE_API CTvlQMesher : public CQuadMesher {
 public:
  CTvlQMesher(CGraph* pSection, CObList* pElements, CString strName) : CQuadMesher(pSection, pElements, strName) {}
  ~CTvlQMesher() override = default;

  // The elements of the strips row, row + 2, ... (rows r and r + 1), appended to the element
  // list and named with the mesher's name. The first argument is not used.
  void MakeCellElems(int kind, int row, int pattern, CObjMat& grid) override;
};

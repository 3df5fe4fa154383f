// CTvlQMesher: two six-node triangles per structured grid cell (massive/tvlqmesher.h).
#include "massive/tvlqmesher.h"

#include "massive/tvlelement.h"

namespace {

// Appends the two triangles of one cell, split along A-Cn (bMainDiagonal) or B-D.
void MakeCell(CObList* out, const CString& name, CSNode* A, CSNode* B, CSNode* Cn, CSNode* D, bool bMainDiagonal) {
  CTVLElement* first = bMainDiagonal ? new CTVLElement(A, B, Cn, nullptr, nullptr, nullptr)
                                     : new CTVLElement(A, B, D, nullptr, nullptr, nullptr);
  CTVLElement* second = bMainDiagonal ? new CTVLElement(A, Cn, D, nullptr, nullptr, nullptr)
                                      : new CTVLElement(B, Cn, D, nullptr, nullptr, nullptr);
  first->SetName(name);
  second->SetName(name);
  out->AddTail(first);
  out->AddTail(second);
}

}  // namespace

void CTvlQMesher::MakeCellElems(int /*kind*/, int row, int pattern, CObjMat& grid) {
  if (!m_pElements) return;
  const int R = grid.GetRows();
  const int C = grid.GetCols();
  for (int r = row; r >= 0 && r < R - 1; r += 2) {
    auto cell = [&](int i, bool main) {
      MakeCell(m_pElements, m_strName, grid(r, i), grid(r, i + 1), grid(r + 1, i + 1), grid(r + 1, i), main);
    };
    switch (pattern) {
      case 1:
        for (int i = 0; i <= C - 2; ++i) cell(i, false);
        break;
      case 2:
        // Even columns first (diagonal A-Cn), then the odd ones (B-D).
        for (int i = 0; i <= C - 2; i += 2) cell(i, true);
        for (int i = 1; i <= C - 2; i += 2) cell(i, false);
        break;
      case 3:
        // Odd columns first (diagonal A-Cn), then the even ones (B-D).
        for (int i = 1; i <= C - 2; i += 2) cell(i, true);
        for (int i = 0; i <= C - 2; i += 2) cell(i, false);
        break;
      default:
        for (int i = 0; i <= C - 2; ++i) cell(i, true);
        break;
    }
  }
}

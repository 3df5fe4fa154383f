// The stresses of a segment: its elements' unit-stress blocks, the unit-stress matrix and the
// diagram points at its stress points, and the twelve stress kinds read from them
// (thinwall/thwseg.h; the arithmetic is in thinwall/calc/segstress.h).
#include <algorithm>
#include <new>
#include <vector>

#include "thinwall/calc/segstress.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthsect.h"

void CThWSeg::SetStresses(const double block[27]) {
  if (!m_pStressBlock) m_pStressBlock = new double[tvlthin::kStressBlockSize];
  std::copy_n(block, tvlthin::kStressBlockSize, m_pStressBlock);
  tvlthin::CleanStressBlock(m_pStressBlock);
}

bool CThWSeg::GetStresses(double block[27]) const {
  if (!m_pStressBlock) {
    std::fill_n(block, tvlthin::kStressBlockSize, 0.0);
    return false;
  }
  std::copy_n(m_pStressBlock, tvlthin::kStressBlockSize, block);
  return true;
}

void CThWSeg::ClearStresses() { FreeStressData(); }

void CThWSeg::PostCalc() {
  // A divided segment: its elements.
  if (m_pSubEdges) {
    for (POSITION pos = m_pSubEdges->GetHeadPosition(); pos;)
      static_cast<CThWSeg*>(m_pSubEdges->GetNext(pos))->PostCalc();
    return;
  }
  // Nothing without a block.
  if (!m_pStressBlock || !m_pNode1 || !m_pNode2) return;
  // Diagram points and unit-stress matrix at the n stress points.
  const int n = std::max(3, m_nStressP);
  delete[] m_pDiagramPts;
  m_pDiagramPts = nullptr;
  m_pDiagramPts = new double[(size_t)n * tvlthin::kDiagramValues];
  tvlthin::BuildDiagramPoints(m_pNode1->x, m_pNode1->y, m_pNode2->x, m_pNode2->y, m_dHeight, n, m_pDiagramPts);
  tvlthin::BuildStressMatrix(m_pStressBlock, GetLength(), n, m_StressMat);
}

double* CThWSeg::GetStressArray(const double forces[8], double scale, int kind) {
  if (!m_pStressBlock || !m_StressMat.IsAllocated() || kind < 0 || kind >= tvlthin::kStressKindCount) return nullptr;
  double* values = new double[(size_t)m_StressMat.GetRows()];
  tvlthin::StressArrayValues(m_StressMat, m_pStressBlock, forces, scale, kind, values);
  return values;
}

bool CThWSeg::GetResStress(int kind, double result[4], const double forces[8]) {
  // The elements of the segment in order from its start.
  std::vector<const CThWSeg*> elements;
  std::vector<const CThWSeg*> open{this};
  while (!open.empty()) {
    const CThWSeg* seg = open.back();
    open.pop_back();
    if (seg->m_pSubEdges && !seg->m_pSubEdges->IsEmpty()) {
      for (POSITION pos = seg->m_pSubEdges->GetTailPosition(); pos;)
        open.push_back(static_cast<const CThWSeg*>(seg->m_pSubEdges->GetPrev(pos)));
    } else {
      elements.push_back(seg);
    }
  }
  std::vector<const double*> blocks;
  std::vector<double> lengths;
  for (const CThWSeg* e : elements) {
    if (!e->m_pStressBlock) return false;
    blocks.push_back(e->m_pStressBlock);
    lengths.push_back(e->GetLength());
  }
  if (elements.size() == 1) return tvlthin::ResultStress(blocks[0], lengths[0], kind, forces, result);
  // A divided segment answers for its whole length: its ends and the stresses along it.
  double whole[tvlthin::kStressBlockSize];
  tvlthin::JoinElementBlocks(blocks.data(), lengths.data(), (int)blocks.size(), whole);
  double length = 0.0;
  for (double l : lengths) length += l;
  return tvlthin::ResultStress(whole, length, kind, forces, result);
}

void CThWSeg::CalcMaxMinStress(double* maxima, double* minima, const double forces[8]) {
  if (m_pSubEdges) {
    for (POSITION pos = m_pSubEdges->GetHeadPosition(); pos;)
      static_cast<CThWSeg*>(m_pSubEdges->GetNext(pos))->CalcMaxMinStress(maxima, minima, forces);
    return;
  }
  if (!m_pStressBlock) return;
  tvlthin::WidenMaxMinStress(m_StressMat, m_pStressBlock, m_dHeight, m_iDrawFlow, forces, maxima, minima);
}

// ---- the section's walks ----

void CTvlThSect::PostCalc() {
  ForEachSegment([](CThWSeg* s) { s->PostCalc(); });
}

void CTvlThSect::CalcMaxMinStress(double* maxima, double* minima, const double forces[8]) {
  ForEachSegment([&](CThWSeg* s) { s->CalcMaxMinStress(maxima, minima, forces); });
}

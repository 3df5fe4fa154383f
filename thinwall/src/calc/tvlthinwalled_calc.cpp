// CTvlThinWalled: pre-calculation, calculation, post-calculation and the stress extremes
// (thinwall/tvlthinwalled.h; the steps are in thinwall/calc/precalc.h and calculate.h).
#include "thinwall/calc/calculate.h"
#include "thinwall/calc/precalc.h"
#include "thinwall/calc/sectiontext.h"
#include "thinwall/tvlthinwalled.h"

namespace {

// The section forces in unit-stress column order: N_x, M_y, M_z, Bi, V_y, V_z, M_x,stv, M_x,wrp.
void StressOrderForces(const double forces[8], double out[8]) {
  static const int kOrder[8] = {0, 1, 2, 7, 3, 4, 5, 6};
  for (int i = 0; i < 8; ++i) out[i] = forces[kOrder[i]];
}

}  // namespace

bool CTvlThinWalled::PreCalc(CStringArray* pMessages, CStringArray* pErrors, int /*depth*/) {
  return tvlthin::PreCalculate(*this, pMessages, pErrors);
}

bool CTvlThinWalled::Calculate(CStringArray* pMessages, CStringArray* pErrors) {
  tvlthin::CalcSteps steps;
  steps.storeBlock = [](CThWSeg* element, const double* block) { element->SetStresses(block); };
  steps.finish = [this]() {
    CalcMaxMinStresses();
    PostCalc();
  };
  return tvlthin::Calculate(*this, pMessages, pErrors, steps);
}

void CTvlThinWalled::SetEdgePosDefCells(CObList* cells) { tvlthin::SetEdgePosDefCells(cells); }

void CTvlThinWalled::RemoveVoidsFromCells(CObList& cells, CObList& voids) { tvlthin::RemoveVoidsFromCells(cells, voids); }

void CTvlThinWalled::PostCalc() {
  for (POSITION pos = GetHeadPosition(); pos;)
    if (CTvlThSect* s = DYNAMIC_DOWNCAST(CTvlThSect, CObList::GetNext(pos))) s->PostCalc();
  CalcMaxMinStresses();
}

void CTvlThinWalled::CalcMaxMinStresses() {
  // Fifteen empty pairs, then every section with the forces in unit-stress order.
  for (int k = 0; k < kStressKinds; ++k) m_dMaxStress[k] = m_dMinStress[k] = 0.0;
  double forces[8];
  StressOrderForces(m_dForces, forces);
  for (POSITION pos = GetHeadPosition(); pos;)
    if (CTvlThSect* s = DYNAMIC_DOWNCAST(CTvlThSect, CObList::GetNext(pos)))
      s->CalcMaxMinStress(m_dMaxStress, m_dMinStress, forces);
}

void CTvlThinWalled::ASCIIExportGraph(CFile& file, CStringArray& keyWords, int* pIntOpt, int nIntOpt, double* pDblOpt,
                                      int nDblOpt) {
  for (POSITION pos = GetHeadPosition(); pos;)
    if (CTvlThSect* s = DYNAMIC_DOWNCAST(CTvlThSect, CObList::GetNext(pos)))
      s->ASCIIExportGraph(file, keyWords, pIntOpt, nIntOpt, pDblOpt, nDblOpt);
}

// CTvlThinWalled: pre-calculation, calculation, post-calculation and the stress extremes
// (thinwall/tvlthinwalled.h; the steps are in thinwall/calc/precalc.h and calculate.h).
#include "thinwall/calc/calculate.h"
#include "thinwall/calc/precalc.h"
#include "thinwall/calc/sectiontext.h"
#include "thinwall/stressforces.h"
#include "thinwall/tvlthinwalled.h"

// Element k of out is the force that multiplies column k of a unit-stress block, so the order must
// match the block's columns.
void tvlthin::StressOrderForces(const CCrSectComp& comp, double out[8]) { StressOrderForces(comp.m_dForces, out); }

bool CTvlThinWalled::PreCalc(CStringArray* pMessages, CStringArray* pErrors, int /*depth*/) {
  return tvlthin::PreCalculate(*this, pMessages, pErrors);
}

bool CTvlThinWalled::Calculate(CStringArray* pMessages, CStringArray* pErrors) {
  tvlthin::CalcSteps steps;
  // SetStresses copies the 27 values into the element's own buffer and zeroes the negligible ones,
  // so the element keeps no pointer to block.
  steps.storeBlock = [](CThWSeg* element, const double* block) { element->SetStresses(block); };
  steps.finish = [this]() {
    CalcMaxMinStresses();
    PostCalc();
  };
  return tvlthin::Calculate(*this, pMessages, pErrors, steps);
}

void CTvlThinWalled::SetEdgePosDefCells(CObList* cells) { tvlthin::SetEdgePosDefCells(cells); }

void CTvlThinWalled::RemoveVoidsFromCells(CObList& cells, CObList& voids) {
  tvlthin::RemoveVoidsFromCells(cells, voids);
}

// Each section first rebuilds the diagram points and unit-stress matrices of its segments; list
// entries of another class are skipped.
void CTvlThinWalled::PostCalc() {
  for (POSITION pos = GetHeadPosition(); pos;)
    if (CTvlThSect* s = DYNAMIC_DOWNCAST(CTvlThSect, CObList::GetNext(pos))) s->PostCalc();
  // Must follow the loop, because the extremes are read from the matrices built there.
  CalcMaxMinStresses();
}

// A pair of two zeros counts as empty and takes the first value met instead of being widened from
// zero.
void CTvlThinWalled::CalcMaxMinStresses() {
  // Fifteen empty pairs, then every section with the forces in unit-stress order.
  for (int k = 0; k < kStressKinds; ++k) m_dMaxStress[k] = m_dMinStress[k] = 0.0;
  double forces[8];
  tvlthin::StressOrderForces(*this, forces);
  // The sections widen the same two arrays: one spanning 50 to 120 and another spanning -80 to 30
  // leave 120 and -80.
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

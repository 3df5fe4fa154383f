// The mesh commands of the massive document: symmetry, the advanced meshing options, smoothing,
// stopping a meshing, a coarser or finer default mesh, and the uniform refinement followed by
// a new calculation.
#include <climits>
#include <exception>

#include "calcrun.h"
#include "doc/host.h"
#include "doc/mtvldoc.h"
#include "massive/tvlmassive.h"
#include "netgeom/statics.h"
#include "trigen/easymesh.h"

namespace {

// The radio button of a symmetry code (-1 none), and the code of a button.
int SymmetryButton(int code) {
  if (code <= 0) return -1;
  return code < 3 ? code - 1 : 2;
}

}  // namespace

bool CMTvlDoc::RunCalculation() { return CTarvelDoc::RunCalculation(); }

void CMTvlDoc::OnSymmetry() {
  CTvlMassive* comp = GetMassive();
  if (!comp) return;
  int index = SymmetryButton(comp->m_nSymmetry);
  if (TvlGetDocHost()->RunSymmetryDialog(index) != IDOK) return;
  // OK without a checked button leaves the code as it was: a code of 0 the solver refuses.
  if (index < 0 || index > 2) return;
  comp->m_nSymmetry = index == 2 ? 4 : index + 1;
  SetModifiedFlag(TRUE);
}

void CMTvlDoc::OnAdvancedOptions() {
  CTvlMassive* comp = GetMassive();
  if (!comp) return;
  const int old = comp->GetShearType();
  bool keep = m_nCalcState != 0;
  CTvlAdvancedOptions sheet;
  sheet.pRenumbering = &comp->m_nRenumbering;
  sheet.pMinElems = &CTvlMassive::m_nMinElems;
  sheet.pMaxNodes = &CEasyMesh::m_nMaxNodes;
  sheet.pInterpolation = &iProgresjon;
  sheet.pKeep = &keep;
  sheet.shearType = old;
  sheet.onShearTypeChanged = &CMTvlDoc::OnShearTypeChanged;
  s_pOptionsDoc = this;
  // The pointer goes back to null on every exit of the sheet.
  struct Clear {
    ~Clear() { CMTvlDoc::s_pOptionsDoc = nullptr; }
  } clear;
  TvlGetDocHost()->RunAdvancedOptions(sheet);
  // A new estimate marks the document without dropping the results.
  if (comp->GetShearType() != old) m_bModified = TRUE;
  if (!keep) m_nCalcState = 0;
}

void CMTvlDoc::OnShearTypeChanged(int nType) {
  CMTvlDoc* doc = s_pOptionsDoc;
  if (!doc) return;
  CTvlMassive* comp = doc->GetMassive();
  if (!comp || nType == comp->GetShearType()) return;
  comp->SetShearNodeType(nType);
  if (CTvlManagerWnd* manager = TvlGetDocHost()->GetManagerWnd()) {
    CStringArray lines;
    doc->GetParamLines(&lines);
    manager->SetParameterValues(&lines);
  }
  doc->InvalidateLists();
  doc->UpdateAllViews(nullptr);
}

void CMTvlDoc::OnSmooth() {
  CTvlMassive* comp = GetMassive();
  // Never on a mesh that a running calculation is still building.
  if (!comp || m_nCalcState == -1) return;
  try {
    CWaitCursorScope wait;
    (void)comp->Smooth();
    m_nCalcState = 2;
    UpdateAllViews(nullptr);
  } catch (const std::exception& e) {
    AfxMessageBox(CString(kTextCalculateFailed) + e.what() + "\n", MB_OK | MB_ICONEXCLAMATION);
  }
}

void CMTvlDoc::OnStopCalc() {
  m_nCalcState = 0;
  if (CTvlMassive* comp = GetMassive()) comp->StopCalc(true);
}

void CMTvlDoc::StepEdgeDivisions(bool bFiner) {
  if (m_nCalcState == -1) return;
  SetModifiedFlag(TRUE);
  CTvlMassive* comp = GetMassive();
  if (!comp) return;
  int n = comp->m_nEdgeDivisions;
  if (!bFiner && n == 1) return;
  m_nCalcState = 0;
  if (n < 1) n = comp->CalcNumEdgeDiv(0.0, 0.0);
  int count;
  if (n < 10) {
    count = bFiner ? n + 1 : n - 1;
  } else {
    // A count near the top of int stays there instead of overflowing.
    const double next = bFiner ? n * 1.1 : n * 0.9;
    count = next < (double)INT_MAX ? (int)next : INT_MAX;
  }
  comp->m_nEdgeDivisions = count;
}

void CMTvlDoc::OnCoarser() { StepEdgeDivisions(false); }

void CMTvlDoc::OnFiner() { StepEdgeDivisions(true); }

bool CMTvlDoc::RunRefineCalculation() {
  if (m_iCalcRunning == -1) {
    AfxMessageBox(kTextOneCalculation, MB_OK);
    return false;
  }
  if (m_nCalcState != 1 && m_nCalcState != 2) return false;
  CTvlMassive* comp = GetMassive();
  if (!comp) return false;
  CCalcRun run(*this, CTvlMassive::m_strLogFile);
  WriteBanner(run);
  bool ok = comp->RefineCalc(run.Messages(), run.Errors());
  run.EndWait();
  run.Log()->WriteLogEntry(run.Messages());
  if (!ok) {
    // A stopped run keeps the log tab in front.
    if (!IsCalcStopped()) run.Log()->ScrollToTab(1);
    run.Log()->WriteErrorEntry(run.Errors());
    AfxBeep(100, 175);
    ReportPreCalcError(*run.Errors());
    run.CleanUp();
    m_nCalcState = 0;
    run.ReleaseFlag();
    RemoveSelected(nullptr, nullptr);
    UpdateAllViews(nullptr);
    return false;
  }
  CalculateAndReport(run, ok, true);
  run.CleanUp();
  // The document is not marked modified: its flag and the identifier counters stay.
  m_nCalcState = (ok && !IsCalcStopped()) ? 1 : 0;
  run.ReleaseFlag();
  UpdateAllViews(nullptr);
  return true;
}

void CMTvlDoc::OnRefineCalculate() {
  try {
    RunRefineCalculation();
  } catch (const std::exception& e) {
    // The refinement raises the compound's busy flag and lowers it only on its normal end.
    if (CTvlMassive* comp = GetMassive()) comp->SetBusy(false);
    AfxMessageBox(CString(kTextCalculateFailed) + e.what() + "\n", MB_OK | MB_ICONEXCLAMATION);
  }
}

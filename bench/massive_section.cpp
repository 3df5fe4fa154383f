// Meshing and calculation of a rolled IPE 200 with root fillets (the massive compound's
// PreCalc and Calculate, as the program runs them) at the default mesh controls and with an
// edge division chosen (before timing) for at least 4 and 16 times the default's elements.
// Meshing and solving are timed apart; the element and node counts are reported as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "elastlib/material.h"
#include "femcells/statics.h"
#include "massive/statics.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "profilelib/statics.h"

namespace {

struct Ipe {
  std::unique_ptr<CTvlMassive> comp;
  std::unique_ptr<CMaterial> steel;
  CStringArray messages, errors;

  // factor 1: the default controls; else the edge division that gives at least factor times
  // the default's elements.
  explicit Ipe(int factor) {
    NetgeomResetStatics();
    ProfilelibResetStatics();
    FemcellsResetStatics();
    MassiveResetStatics();
    CCrSectComp::m_lWriteLogFile = 0;  // no solver log file
    steel = std::make_unique<CMaterial>("Default", 7.85e-06, 210000.0, 0.0, 0.3, 1.2e-05);
    steel->AddFlagBit(kBaseMaterialFlag);
    comp = std::make_unique<CTvlMassive>();
    comp->AddMaterial(steel.get());
    comp->AddTail(CTvlMSect::CreateIPE(200.0, 100.0, 5.6, 8.5, 12.0, steel.get(), 8));
    if (factor > 1) {
      Mesh();
      const double target = (double)factor * comp->m_nElems;
      double division = comp->CalcNumEdgeDiv(0.0, 0.0) * std::sqrt((double)factor);
      // The element count grows about as the division to the power 1.75 here.
      for (int step = 0; step < 8; ++step) {
        comp->m_nEdgeDivisions = (int)std::ceil(division);
        Mesh();
        if (comp->m_nElems >= target) break;
        division = std::max(division + 1.0, division * std::pow(target / comp->m_nElems, 1.0 / 1.75));
      }
    }
  }
  ~Ipe() { comp.reset(); }
  bool Mesh() {
    messages.RemoveAll();
    errors.RemoveAll();
    return comp->PreCalc(&messages, &errors, 0);
  }
  bool Solve() {
    messages.RemoveAll();
    errors.RemoveAll();
    return comp->Calculate(&messages, &errors);
  }
  void Count(benchmark::State& state) const {
    state.counters["elements"] = comp->m_nElems;
    state.counters["nodes"] = comp->m_nNodes;
  }
};

void BM_IpeMeshing(benchmark::State& state) {
  Ipe ipe((int)state.range(0));
  for (auto _ : state)
    if (!ipe.Mesh()) state.SkipWithError("meshing failed");
  ipe.Count(state);
}

void BM_IpeSolving(benchmark::State& state) {
  Ipe ipe((int)state.range(0));
  if (!ipe.Mesh()) state.SkipWithError("meshing failed");
  for (auto _ : state)
    if (!ipe.Solve()) state.SkipWithError("calculation failed");
  ipe.Count(state);
}

// The parts of a calculation around the solver call: the solver's input arrays built from the
// mesh (as the calculation builds them, here handed out and freed again) ...
void BM_IpeSolverInput(benchmark::State& state) {
  Ipe ipe((int)state.range(0));
  if (!ipe.Mesh()) state.SkipWithError("meshing failed");
  for (auto _ : state) {
    double* materials = nullptr;
    double(*stress)[9] = nullptr;
    long *conn = nullptr, *elemMat = nullptr, *ids = nullptr;
    double(*coords)[2] = nullptr;
    if (!ipe.comp->GenFortranForm(materials, stress, conn, elemMat, ids, coords)) state.SkipWithError("no solver input");
    delete[] materials;
    delete[] stress;
    delete[] conn;
    delete[] elemMat;
    delete[] ids;
    delete[] coords;
  }
  ipe.Count(state);
}

// ... and the unit stresses of every corner handed to the elements, with the extremes of all
// stress kinds, as a finished calculation does.
void BM_IpeStressHandOver(benchmark::State& state) {
  Ipe ipe((int)state.range(0));
  if (!ipe.Mesh() || !ipe.Solve()) state.SkipWithError("meshing or calculation failed");
  std::vector<double> stress((size_t)ipe.comp->m_nElems * 3 * 9);
  for (size_t i = 0; i < stress.size(); ++i) stress[i] = std::sin(0.37 * (double)i);
  for (auto _ : state) {
    ipe.comp->SetStresses(reinterpret_cast<double(*)[9]>(stress.data()));
    for (POSITION pos = ipe.comp->GetHeadPosition(); pos;)
      if (auto* s = DYNAMIC_DOWNCAST(CTvlMSect, ipe.comp->GetNext(pos))) s->SetForces(ipe.comp->m_dForces, true);
  }
  ipe.Count(state);
}

void BM_IpeMeshedAndCalculated(benchmark::State& state) {
  Ipe ipe((int)state.range(0));
  for (auto _ : state)
    if (!ipe.Mesh() || !ipe.Solve()) state.SkipWithError("meshing or calculation failed");
  ipe.Count(state);
}

}  // namespace

BENCHMARK(BM_IpeMeshing)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IpeSolving)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IpeSolverInput)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IpeStressHandOver)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IpeMeshedAndCalculated)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

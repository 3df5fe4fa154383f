// Storing and loading a meshed and calculated IPE 200 with root fillets (the massive compound's
// record, as the document writes and reads it) at the default mesh controls and with an edge
// division chosen (before timing) for at least 16 times the default's elements. The load
// includes putting the edge and owner orders at every node back; freeing the loaded compound
// is not timed. The stored size and the element count are reported as counters.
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

struct StoredIpe {
  std::unique_ptr<CTvlMassive> comp;
  std::unique_ptr<CMaterial> steel;
  std::vector<BYTE> bytes;
  bool ok = false;

  // factor 1: the default controls; else the edge division that gives at least factor times
  // the default's elements.
  explicit StoredIpe(int factor) {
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
    CStringArray messages, errors;
    if (!comp->PreCalc(&messages, &errors, 0)) return;
    if (factor > 1) {
      const double target = (double)factor * comp->m_nElems;
      double division = comp->CalcNumEdgeDiv(0.0, 0.0) * std::sqrt((double)factor);
      for (int step = 0; step < 8; ++step) {
        comp->m_nEdgeDivisions = (int)std::ceil(division);
        if (!comp->PreCalc(&messages, &errors, 0)) return;
        if (comp->m_nElems >= target) break;
        division = std::max(division + 1.0, division * std::pow(target / comp->m_nElems, 1.0 / 1.75));
      }
    }
    if (!comp->Calculate(&messages, &errors)) return;
    bytes = Store(*comp);
    ok = true;
  }
  static std::vector<BYTE> Store(CTvlMassive& c) {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      c.Serialize(ar);
      ar.Close();
    }
    return file.GetData();
  }
  void Count(benchmark::State& state) const {
    state.counters["elements"] = comp->m_nElems;
    state.counters["bytes"] = (double)bytes.size();
  }
};

void BM_IpeStore(benchmark::State& state) {
  StoredIpe ipe((int)state.range(0));
  if (!ipe.ok) state.SkipWithError("meshing or calculation failed");
  for (auto _ : state) benchmark::DoNotOptimize(StoredIpe::Store(*ipe.comp));
  ipe.Count(state);
}

void BM_IpeLoad(benchmark::State& state) {
  StoredIpe ipe((int)state.range(0));
  if (!ipe.ok) state.SkipWithError("meshing or calculation failed");
  for (auto _ : state) {
    auto* loaded = new CTvlMassive;
    {
      CMemFile file(ipe.bytes);
      CArchive ar(&file, CArchive::load);
      loaded->Serialize(ar);
    }
    state.PauseTiming();
    // As the document frees it: the compound, then the materials it brought.
    std::vector<CObject*> materials;
    for (POSITION pos = loaded->GetMaterialList()->GetHeadPosition(); pos;)
      materials.push_back(loaded->GetMaterialList()->GetNext(pos));
    delete loaded;
    for (CObject* m : materials) delete m;
    state.ResumeTiming();
  }
  ipe.Count(state);
}

}  // namespace

BENCHMARK(BM_IpeStore)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IpeLoad)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

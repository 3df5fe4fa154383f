// The mesh size known before meshing: the estimate of a small massive document (an L of
// 80 x 60, 10 thick) at an edge-division count, against the real meshing of the same document
// at the same count, and the refusal of a count far beyond the node limit (65,536 divisions,
// with warnings suppressed, as from the command line), which is the estimate and no meshing.
#include <benchmark/benchmark.h>

#include <memory>

#include "elastlib/material.h"
#include "femcells/statics.h"
#include "massive/calc/meshsize.h"
#include "massive/statics.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "profilelib/statics.h"
#include "trigen/easymesh.h"
#include "trigen/statics.h"

namespace {

struct Ell {
  std::unique_ptr<CTvlMassive> comp;
  std::unique_ptr<CMaterial> steel;
  CStringArray messages, errors;

  Ell(int divisions, int limit) {
    NetgeomResetStatics();
    ProfilelibResetStatics();
    FemcellsResetStatics();
    MassiveResetStatics();
    TrigenResetStatics();
    CEasyMesh::m_nMaxNodes = limit;
    CTvlMassive::m_nMinElems = 2;  // one meshing, no refinement
    steel = std::make_unique<CMaterial>("Default", 7.85e-06, 210000.0, 0.0, 0.3, 1.2e-05);
    comp = std::make_unique<CTvlMassive>();
    comp->AddMaterial(steel.get());
    CObList nodes;
    for (auto [y, z] : {std::pair{0.0, 0.0}, {80.0, 0.0}, {80.0, 10.0}, {10.0, 10.0}, {10.0, 60.0}, {0.0, 60.0}})
      nodes.AddTail(new CSNode(y, z, 0.0));
    comp->AddTail(new CTvlMSect(&nodes, steel.get()));
    comp->m_bAutoMeshSize = true;
    comp->m_nEdgeDivisions = divisions;
  }
  ~Ell() { comp.reset(); }
  bool Mesh() {
    messages.RemoveAll();
    errors.RemoveAll();
    return comp->PreCalc(&messages, &errors, 0);
  }
};

void BM_EstimateOfEdgeDivisions(benchmark::State& state) {
  Ell ell((int)state.range(0), kTrigenMostMaxNodes);
  tvlmass::MeshSizeEstimate estimate;
  for (auto _ : state) {
    if (!tvlmass::SetMeshSpacing(*ell.comp).ok) state.SkipWithError("no spacing");
    estimate = tvlmass::EstimateMeshSize(*ell.comp);
    benchmark::DoNotOptimize(estimate);
  }
  state.counters["corners"] = estimate.corners;
  state.counters["nodes"] = estimate.nodes;
}

void BM_MeshingOfEdgeDivisions(benchmark::State& state) {
  Ell ell((int)state.range(0), kTrigenMostMaxNodes);
  for (auto _ : state)
    if (!ell.Mesh()) state.SkipWithError("meshing failed");
  state.counters["nodes"] = ell.comp->m_nNodes;
}

void BM_RefusalOfEdgeDivisions(benchmark::State& state) {
  Ell ell((int)state.range(0), kTrigenDefaultMaxNodes);
  CSectMeshArea::m_bNotifyWarning = false;
  for (auto _ : state)
    if (ell.Mesh()) state.SkipWithError("not refused");
}

}  // namespace

BENCHMARK(BM_EstimateOfEdgeDivisions)
    ->Arg(16)
    ->Arg(64)
    ->Arg(256)
    ->Arg(16384)
    ->Arg(65536)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeshingOfEdgeDivisions)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefusalOfEdgeDivisions)->Arg(16384)->Arg(65536)->Unit(benchmark::kMicrosecond);

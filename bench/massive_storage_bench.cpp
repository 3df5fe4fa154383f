// Storing and loading a meshed and calculated IPE 200 with root fillets (the massive compound's
// record, as the document writes and reads it) at the default mesh controls and with an edge
// division chosen (before timing) for at least 16 times the default's elements. The load
// includes putting the edge and owner orders at every node back; freeing the loaded compound
// is not timed. The stored size and the element count are reported as counters.
#include <benchmark/benchmark.h>

#include <vector>

#include "massive_ipe.h"
#include "tarvel/archive_support.h"

namespace {

struct StoredIpe : BenchIpe {
  std::vector<BYTE> bytes;
  bool ok = false;

  explicit StoredIpe(int factor) : BenchIpe(factor) {
    if (factor == 1) Mesh();
    if (!meshed || !Solve()) return;
    bytes = Store(*comp);
    ok = true;
  }
  static std::vector<BYTE> Store(CTvlMassive& c) {
    return StoreBytes([&](CArchive& ar) { c.Serialize(ar); });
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
    LoadBytes(ipe.bytes, [&](CArchive& ar) { loaded->Serialize(ar); });
    state.PauseTiming();
    DeleteWithMaterials(loaded);  // as the document frees it
    state.ResumeTiming();
  }
  ipe.Count(state);
}

}  // namespace

BENCHMARK(BM_IpeStore)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IpeLoad)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

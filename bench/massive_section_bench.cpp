// Meshing and calculation of a rolled IPE 200 with root fillets (the massive compound's
// PreCalc and Calculate, as the program runs them) at the default mesh controls and with an
// edge division chosen (before timing) for at least 4 and 16 times the default's elements.
// Meshing and solving are timed apart; the element and node counts are reported as counters.
#include <benchmark/benchmark.h>

#include <vector>

#include "massive_ipe.h"

namespace {

struct Ipe : BenchIpe {
  using BenchIpe::BenchIpe;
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
    if (!ipe.comp->GenFortranForm(materials, stress, conn, elemMat, ids, coords))
      state.SkipWithError("no solver input");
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
// stress kinds under the compound's forces, as a finished calculation does.
void BM_IpeStressHandOver(benchmark::State& state) {
  Ipe ipe((int)state.range(0));
  if (!ipe.Mesh() || !ipe.Solve()) state.SkipWithError("meshing or calculation failed");
  std::vector<double> stress((size_t)ipe.comp->m_nElems * 3 * 9);
  for (size_t i = 0; i < stress.size(); ++i) stress[i] = std::sin(0.37 * (double)i);
  for (auto _ : state) ipe.comp->SetStresses(reinterpret_cast<double(*)[9]>(stress.data()));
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

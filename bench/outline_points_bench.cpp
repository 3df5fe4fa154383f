// Meshing of massive sections drawn with many outline points, with the node limit at the
// largest the settings allow (1,000,000): a strip of 400 x 0.01 with its outline points every
// 0.01 along the long sides (20,000 to 200,000 points), which meshes, and a circle of 20,000
// and 100,000 points, whose mesh at the size of its outline segments would pass the limit and
// which is refused with the count before any node is placed (warnings suppressed, as from the
// command line). Each run is one pre-calculation; "meshed" is 1 when it meshed, "corners" the
// corner nodes it made or the estimate it refused. The program fails when a run measures
// nothing: a strip that does not mesh, a circle that is not refused with its count.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <unordered_set>
#include <vector>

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

constexpr int kLimit = 1000000;

struct Outline {
  std::unique_ptr<CTvlMassive> comp;
  std::unique_ptr<CMaterial> steel;
  CStringArray messages, errors;

  explicit Outline(const std::vector<std::pair<double, double>>& points) {
    NetgeomResetStatics();
    ProfilelibResetStatics();
    FemcellsResetStatics();
    MassiveResetStatics();
    TrigenResetStatics();
    CEasyMesh::m_nMaxNodes = kLimit;
    CTvlMassive::m_nMinElems = 2;  // one meshing, no refinement
    CSectMeshArea::m_bNotifyWarning = false;
    steel = std::make_unique<CMaterial>("Default", 7.85e-06, 210000.0, 0.0, 0.3, 1.2e-05);
    comp = std::make_unique<CTvlMassive>();
    comp->AddMaterial(steel.get());
    CObList nodes;
    for (auto [y, z] : points) nodes.AddTail(new CSNode(y, z, 0.0));
    comp->AddTail(new CTvlMSect(&nodes, steel.get()));
    comp->m_bAutoMeshSize = true;
    comp->m_nEdgeDivisions = 0;  // the computed default
  }
  ~Outline() { comp.reset(); }
  bool Mesh() {
    messages.RemoveAll();
    errors.RemoveAll();
    return comp->PreCalc(&messages, &errors, 0);
  }
  CString Errors() const {
    CString all;
    for (int i = 0; i < errors.GetSize(); ++i) all += errors[i];
    return all;
  }
  double Corners() const {
    std::unordered_set<const CSNode*> corners;
    CObList all;
    comp->CollectSections(all);
    for (POSITION pos = all.GetHeadPosition(); pos;)
      if (CMeshOrganizer* org = static_cast<CTvlMSect*>(all.GetNext(pos))->GetMeshOrg())
        for (POSITION ep = org->GetHeadPosition(); ep;) {
          auto* e = static_cast<CElement*>(org->GetNext(ep));
          for (int k = 0; k < 3; ++k) corners.insert(e->GetNodeAt(k));
        }
    return (double)corners.size();
  }
};

// n points: n / 2 along each long side of a 400 x 0.01 strip.
std::vector<std::pair<double, double>> Sliver(int n) {
  std::vector<std::pair<double, double>> pts;
  const int side = n / 2;
  for (int i = 0; i < side; ++i) pts.push_back({400.0 * i / (side - 1), 0.0});
  for (int i = side - 1; i >= 0; --i) pts.push_back({400.0 * i / (side - 1), 0.01});
  return pts;
}

std::vector<std::pair<double, double>> Circle(int n) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < n; ++i) {
    const double t = 2.0 * std::numbers::pi * i / n;
    pts.push_back({50.0 * std::cos(t), 50.0 * std::sin(t)});
  }
  return pts;
}

void BM_SliverMeshing(benchmark::State& state) {
  Outline sliver(Sliver((int)state.range(0)));
  double corners = 0.0;
  for (auto _ : state) {
    if (!sliver.Mesh()) {
      state.SkipWithError(sliver.Errors().GetString());
      break;
    }
    state.PauseTiming();
    corners = sliver.Corners();
    state.ResumeTiming();
  }
  state.counters["meshed"] = 1.0;
  state.counters["corners"] = corners;
}

void BM_CircleRefusal(benchmark::State& state) {
  Outline circle(Circle((int)state.range(0)));
  for (auto _ : state)
    if (circle.Mesh() || circle.Errors().Find("corner nodes") < 0) {
      state.SkipWithError("the circle was not refused with its count");
      break;
    }
  state.counters["meshed"] = 0.0;
  state.counters["corners"] = tvlmass::EstimateMeshSize(*circle.comp).corners;
}

}  // namespace

BENCHMARK(BM_SliverMeshing)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Arg(200000)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CircleRefusal)->Arg(20000)->Arg(100000)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

// Drawing of calculated sections into an off-screen OpenGL context (EGL with Mesa's software
// renderer, no display): the thin-walled IPE's stress diagrams and labels, the massive IPE's
// colour plot, contour bands and result picking at the default mesh and at at least 16 times
// its elements. Each iteration draws one picture and waits for it (glFinish); the element
// counts and their ratio to the default mesh's are reported as counters.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench_run.h"
#include "elastlib/material.h"
#include "femcells/statics.h"
#include "huetable/huetable.h"
#include "massive/statics.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "massive_ipe.h"
#include "netgeom/netgeom.h"
#include "profilelib/contour.h"
#include "profilelib/statics.h"
#include "sceneview/gllabel.h"
#include "sceneview/offscreen.h"
#include "sceneview/picknames.h"
#include "thinwall/statics.h"
#include "thinwall/stressforces.h"
#include "thinwall/tvlthinwalled.h"

namespace {

constexpr int kSize = 1024;

COGLOffscreenContext& Context() {
  static COGLOffscreenContext gl(kSize, kSize);
  return gl;
}

void BeginPicture() {
  glViewport(0, 0, kSize, kSize);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-120.0, 120.0, -120.0, 120.0, -1.0e4, 1.0e4);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(fBckClrRsView[0], fBckClrRsView[1], fBckClrRsView[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

std::unique_ptr<CMaterial> NewSteel() {
  auto steel = std::make_unique<CMaterial>("Default", 7.85e-06, 210000.0, 0.0, 0.3, 1.2e-05);
  steel->AddFlagBit(kBaseMaterialFlag);
  return steel;
}

struct ThinIpe {
  std::unique_ptr<CMaterial> steel = NewSteel();
  std::unique_ptr<CTvlThinWalled> comp = std::make_unique<CTvlThinWalled>();
  int kind = kStressSigmaMy;  // the stress component drawn
  bool ok = false;
  ThinIpe() {
    NetgeomResetStatics();
    ProfilelibResetStatics();
    ThinwallResetStatics();
    CCrSectComp::m_lWriteLogFile = 0;
    comp->AddMaterial(steel.get());
    CTvlThSect::CreateIPE(200, 100, 5.6, 8.5, steel.get(), comp.get());
    CStringArray messages, errors;
    ok = comp->PreCalc(&messages, &errors, 0) && comp->Calculate(&messages, &errors);
    comp->SetForce(1, 1.0e6);
    comp->PostCalc();
  }
  ~ThinIpe() { comp.reset(); }
};

// The elements of the massive IPE's default mesh (meshed once).
int DefaultElements() {
  static const int n = [] {
    BenchIpe plain(1);
    return plain.Mesh() ? plain.comp->m_nElems : 0;
  }();
  return n;
}

// The massive IPE with its root fillets, calculated, with a unit bending moment: at the default
// mesh (factor 1) or at an edge division of at least `factor` times its elements.
struct MassIpe {
  int default_elements = DefaultElements();
  BenchIpe ipe;
  CTvlMassive* comp;
  int kind = kMassSigmaMy;  // the stress component drawn
  bool ok = false;
  explicit MassIpe(int factor) : ipe(factor), comp(ipe.comp.get()) {
    ok = (ipe.meshed || ipe.Mesh()) && ipe.Solve();
    comp->SetForce(1, 1.0e6);
  }
  void Count(benchmark::State& state) const {
    state.counters["elements"] = comp->m_nElems;
    state.counters["times_default"] = default_elements > 0 ? (double)comp->m_nElems / default_elements : 0.0;
  }
};

void BM_ThinIpeDiagramsAndLabels(benchmark::State& state) {
  if (!Context().Valid()) return BenchSkipForEnvironment(state, Context().Why());
  ThinIpe ipe;
  if (!ipe.ok) return state.SkipWithError("the thin-walled IPE did not calculate");
  COGLStrokeFont font;
  font.CreateLists();
  font.Select();
  double forces[8];
  tvlthin::StressOrderForces(*ipe.comp, forces);
  for (auto _ : state) {
    BeginPicture();
    ipe.comp->DrawResGL(ipe.kind, 0x02 | 0x10 | 0x04, CResultScales{});
    for (POSITION pos = ipe.comp->GetHeadPosition(); pos;)
      static_cast<CTvlThSect*>(ipe.comp->CCrSectComp::GetNext(pos))->WriteStressGL(kStressSigmaMy, 0x02, 1.0f, forces);
    glFinish();
  }
  font.DeleteLists();
}

// The default mesh (1) and an edge division of at least 16 times its elements ("times_default").
void MassiveArgs(benchmark::internal::Benchmark* b) { b->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond); }

void BM_MassIpeColourPlot(benchmark::State& state) {
  if (!Context().Valid()) return BenchSkipForEnvironment(state, Context().Why());
  MassIpe ipe((int)state.range(0));
  if (!ipe.ok) return state.SkipWithError("the massive IPE did not calculate");
  for (auto _ : state) {
    BeginPicture();
    ipe.comp->DrawResGL(ipe.kind, 0x12, CResultScales{});
    ipe.comp->DrawMeshGL(false);
    glFinish();
  }
  ipe.Count(state);
}

void BM_MassIpeContourBands(benchmark::State& state) {
  if (!Context().Valid()) return BenchSkipForEnvironment(state, Context().Why());
  MassIpe ipe((int)state.range(0));
  if (!ipe.ok) return state.SkipWithError("the massive IPE did not calculate");
  double dMax = 0.0, dMin = 0.0;
  if (!ipe.comp->GetMaxMinStress(ipe.kind, dMax, dMin))
    return state.SkipWithError("the massive IPE has no stress range");
  const CResultScales scales;
  const std::vector<CContourBand> bands = ContourBands(dMax, dMin, scales.stress, 5);
  for (auto _ : state) {
    BeginPicture();
    DrawContourBandsGL(*ipe.comp, ipe.kind, 0x02, scales, bands);
    glFinish();
  }
  ipe.Count(state);
}

void BM_MassIpeResultPicking(benchmark::State& state) {
  if (!Context().Valid()) return BenchSkipForEnvironment(state, Context().Why());
  MassIpe ipe((int)state.range(0));
  if (!ipe.ok) return state.SkipWithError("the massive IPE did not calculate");
  std::vector<GLuint> buffer(1u << 20);
  for (auto _ : state) {
    glSelectBuffer((GLsizei)buffer.size(), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    BeginPicture();
    ipe.comp->PickDrawResGL(ipe.kind, 0, false, CResultScales{});
    benchmark::DoNotOptimize(glRenderMode(GL_RENDER));
  }
  ipe.Count(state);
}

}  // namespace

BENCHMARK(BM_ThinIpeDiagramsAndLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MassIpeColourPlot)->Apply(MassiveArgs);
BENCHMARK(BM_MassIpeContourBands)->Apply(MassiveArgs);
BENCHMARK(BM_MassIpeResultPicking)->Apply(MassiveArgs);

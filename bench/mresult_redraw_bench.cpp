// The massive result view's own drawing of a massive IPE meshed to about 50,000 elements, in
// an off-screen OpenGL context (EGL with Mesa's software renderer, no display): the colour plot
// with the model, the contour plot of five bands (one pass over the mesh through the mask of
// the heights, as the view draws it; beside it the five passes through clip planes that the
// view keeps for contexts with too short textures), each compiled into the display list
// ("rebuild") or replayed ("repaint"), and the hover's pick of the result node under the
// mouse: by a selection pass over the mesh nodes, and by the view's projection of the result
// points it keeps.
// Each iteration is one picture finished with glFinish; run with --benchmark_repetitions=5 for
// medians.
#include <GL/gl.h>
#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench_run.h"
#include "doc/mtvldoc.h"
#include "elastlib/material.h"
#include "femcells/statics.h"
#include "huetable/huetable.h"
#include "massive/statics.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "meshed_beam.h"
#include "netgeom/netgeom.h"
#include "profilelib/statics.h"
#include "sceneview/offscreen.h"
#include "sceneview/picknames.h"
#include "shell/mresultdraw.h"
#include "views/mresultlogic.h"
#include "views/resview.h"

namespace {

constexpr int kWidth = 1000, kHeight = 700;

COGLOffscreenContext& Context() {
  static COGLOffscreenContext gl(kWidth, kHeight);
  return gl;
}

// The meshed beam with the stress scale of a 100 mm window for its 150 N/mm2.
struct Beam : MeshedBeam {
  Beam() { scales.stress = 100.0 / 3.0 / 150.0; }
  CResultScales scales;
};

Beam& TheBeam() {
  static Beam beam;
  return beam;
}

// The section from above and a little aside, 120 mm high in the picture.
void BeginPicture() {
  double projection[16];
  OrthoMatrix(-120.0 * kWidth / kHeight, 120.0 * kWidth / kHeight, -120, 120, -1000, 1000, projection);
  glViewport(0, 0, kWidth, kHeight);
  glClearColor(fBckClrRsView[0], fBckClrRsView[1], fBckClrRsView[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(projection);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotated(-30.0, 1.0, 0.0, 0.0);
}

void Draw(benchmark::State& state, unsigned style, bool bRebuild, bool bClipBands = false) {
  if (!Context().Valid()) return BenchSkipForEnvironment(state, Context().Why());
  Beam& beam = TheBeam();
  if (!beam.ok) return state.SkipWithError(beam.why.c_str());
  CMResultDrawState draw;
  draw.kind = beam.Kind();
  draw.scales = beam.scales;
  draw.style = style;
  draw.solid = true;
  draw.bands = 5;
  draw.clipBands = bClipBands;
  const GLuint list = glGenLists(1);
  auto compile = [&] {
    glNewList(list, GL_COMPILE);
    DrawMassiveResultsGL(*beam.Comp(), draw);
    glEndList();
  };
  if (!bRebuild) compile();
  for (auto _ : state) {
    BeginPicture();
    if (bRebuild) compile();
    glCallList(list);
    glFinish();
  }
  glDeleteLists(list, 1);
  state.counters["elements"] = beam.Comp()->m_nElems;
}

void BM_ColourPlotRebuild(benchmark::State& state) { Draw(state, kResColorPlot, true); }
void BM_ColourPlotRepaint(benchmark::State& state) { Draw(state, kResColorPlot, false); }
void BM_ContourBandsRebuild(benchmark::State& state) { Draw(state, kResColorPlot | kResContourPlot, true); }
void BM_ContourBandsRepaint(benchmark::State& state) { Draw(state, kResColorPlot | kResContourPlot, false); }
void BM_ContourBandsByClipPlanesRebuild(benchmark::State& state) {
  Draw(state, kResColorPlot | kResContourPlot, true, true);
}
void BM_ContourBandsByClipPlanesRepaint(benchmark::State& state) {
  Draw(state, kResColorPlot | kResContourPlot, false, true);
}

// The hover's pick at the middle of the picture: every mesh node drawn once under its name,
// drawn afresh (bList false) or replayed from a display list of the names.
void HoverPick(benchmark::State& state, bool bList) {
  if (!Context().Valid()) return BenchSkipForEnvironment(state, Context().Why());
  Beam& beam = TheBeam();
  if (!beam.ok) return state.SkipWithError(beam.why.c_str());
  unsigned hits = 0;
  GLuint list = 0;
  if (bList) {
    list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    beam.Comp()->PickDrawResGL(beam.Kind(), 8, true, beam.scales);
    glEndList();
  }
  for (auto _ : state) {
    const std::uint32_t name = SelectionPick(
        kWidth, kHeight, 256 * 1024,
        [](const int viewport[4]) {
          double projection[16];
          OrthoMatrix(-120.0 * kWidth / kHeight, 120.0 * kWidth / kHeight, -120, 120, -1000, 1000, projection);
          glMatrixMode(GL_PROJECTION);
          glLoadIdentity();
          // A pick region of 20 pixels about the middle, as the hover's.
          gluPickMatrix(kWidth / 2.0, kHeight / 2.0, 20.0, 20.0, const_cast<GLint*>(viewport));
          glMultMatrixd(projection);
          glMatrixMode(GL_MODELVIEW);
          glLoadIdentity();
        },
        [&] {
          if (list)
            glCallList(list);
          else
            beam.Comp()->PickDrawResGL(beam.Kind(), 8, true, beam.scales);
        });
    hits += name != 0;
    benchmark::DoNotOptimize(name);
  }
  if (list) glDeleteLists(list, 1);
  state.counters["hit"] = hits > 0 ? 1 : 0;
  state.counters["elements"] = beam.Comp()->m_nElems;
}

void BM_HoverPick(benchmark::State& state) { HoverPick(state, false); }

// The view's own hover pick: the result points kept from the last list build, projected for
// every mouse move (the view's choice over the selection passes above); and their building.
void BM_HoverPickProjected(benchmark::State& state) {
  Beam& beam = TheBeam();
  if (!beam.ok) return state.SkipWithError(beam.why.c_str());
  const std::vector<CResultPoint> points = ResultPoints(*beam.Comp(), beam.Kind(), beam.scales.stress);
  const double sx = kWidth / (240.0 * kWidth / kHeight), sy = kHeight / 240.0;
  unsigned hits = 0;
  for (auto _ : state) {
    const std::uint32_t name = NearestResultName(points, kWidth / 2.0, kHeight / 2.0, 10,
                                                 [&](const CResultPoint& p, double& wx, double& wy, double& depth) {
                                                   wx = kWidth / 2.0 + p.y * sx;
                                                   wy = kHeight / 2.0 - p.z * sy;
                                                   depth = -p.h / 1000.0;
                                                   return true;
                                                 });
    hits += name != 0;
    benchmark::DoNotOptimize(name);
  }
  state.counters["hit"] = hits > 0 ? 1 : 0;
  state.counters["points"] = (double)points.size();
}

void BM_HoverPointsBuild(benchmark::State& state) {
  Beam& beam = TheBeam();
  if (!beam.ok) return state.SkipWithError(beam.why.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(ResultPoints(*beam.Comp(), beam.Kind(), beam.scales.stress).size());
}
void BM_HoverPickList(benchmark::State& state) { HoverPick(state, true); }

}  // namespace

BENCHMARK(BM_ColourPlotRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColourPlotRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContourBandsRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContourBandsRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContourBandsByClipPlanesRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContourBandsByClipPlanesRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoverPick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoverPickList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoverPickProjected)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoverPointsBuild)->Unit(benchmark::kMillisecond);

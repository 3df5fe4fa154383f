// Redraw of a massive result view of about 50,000 elements beside the modelling view's redraw
// of the same mesh, in an off-screen OpenGL context (EGL with Mesa's software renderer, no
// display). The views draw through the same functions as their windows: the result view its
// result list (state, axis-scaled colour plot) and its legend with labels, the modelling view
// its element mesh. "rebuild" compiles the display list anew (a change of scale, style or
// component), "repaint" replays the list (an expose or a turn). Each iteration is one picture
// finished with glFinish; run with --benchmark_repetitions=5 for medians.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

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
#include "sceneview/gllabel.h"
#include "sceneview/offscreen.h"
#include "shell/modelviews.h"
#include "shell/resultscene.h"
#include "shell/reswidget.h"

namespace {

constexpr int kWidth = 1000, kHeight = 700;

COGLOffscreenContext& Context() {
  static COGLOffscreenContext gl(kWidth, kHeight);
  return gl;
}

// The result view's host: a window of the picture's size showing 120 mm across at most.
struct PictureHost : IResViewHost {
  void InvalidateList() override {}
  void Redraw(bool) override {}
  void ZoomToFit() override {}
  void ZoomBy(double) override {}
  void WindowHalfExtents(double& w, double& h) const override {
    w = 120.0 * kWidth / kHeight;
    h = 120.0;
  }
  void SetRotCent(double, double) override {}
  bool LightingFlag() const override { return true; }
  CResClipPlanes* ClipPlanes() override { return &planes; }
  unsigned FrameSettings() const override { return 0; }
  CResClipPlanes planes;
};

using Beam = MeshedBeam;

Beam& TheBeam() {
  static Beam beam;
  return beam;
}

// Pixels of the last picture that are not background (that something was drawn at all).
double DrawnPixels() {
  const std::vector<unsigned char> rgba = Context().ReadPixels();
  const auto bg = [](float f) { return (int)std::lround(f * 255); };
  int n = 0;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    n += std::abs(rgba[i] - bg(fBckClrRsView[0])) + std::abs(rgba[i + 1] - bg(fBckClrRsView[1])) +
             std::abs(rgba[i + 2] - bg(fBckClrRsView[2])) >
         6;
  return n;
}

void BeginPicture(const double projection[16], const double modelView[16]) {
  glViewport(0, 0, kWidth, kHeight);
  glClearColor(fBckClrRsView[0], fBckClrRsView[1], fBckClrRsView[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(projection);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(modelView);
}

void ResultView(benchmark::State& state, bool bRebuild) {
  if (!Context().Valid()) return state.SkipWithError(Context().Why().c_str());
  Beam& beam = TheBeam();
  if (!beam.ok) return state.SkipWithError("the massive IPE did not calculate");
  PictureHost host;
  CPlainResView view(beam.doc.get(), &host);
  view.NormalizeStressScale();
  COGLStrokeFont font;
  font.CreateLists();
  double w, h, projection[16], look[16];
  host.WindowHalfExtents(w, h);
  const GLuint list = glGenLists(1);
  auto compile = [&] {
    glNewList(list, GL_COMPILE);
    DrawResultList(view, host.ClipPlanes(), true);
    glEndList();
  };
  if (!bRebuild) compile();
  for (auto _ : state) {
    // The projection and the legend are made for every picture, as the window does.
    view.SetViewVolume(w, h, projection, look);
    BeginPicture(projection, look);
    view.CalcModelExtents();
    if (bRebuild) compile();
    glCallList(list);
    DrawStressLegendGL(view.StressLegend(), kWidth, kHeight, &font);
    glFinish();
  }
  state.counters["pixels"] = DrawnPixels();
  glDeleteLists(list, 1);
  font.DeleteLists();
  state.counters["elements"] = beam.Comp()->m_nElems;
}

void ModelView(benchmark::State& state, bool bRebuild) {
  if (!Context().Valid()) return state.SkipWithError(Context().Why().c_str());
  Beam& beam = TheBeam();
  if (!beam.ok) return state.SkipWithError("the massive IPE did not calculate");
  double projection[16], identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  OrthoMatrix(-120.0 * kWidth / kHeight, 120.0 * kWidth / kHeight, -120, 120, -1, 1, projection);
  const GLuint list = glGenLists(1);
  auto compile = [&] {
    glNewList(list, GL_COMPILE);
    CMModelWidget::DrawElementMesh(*beam.Comp());
    glEndList();
  };
  if (!bRebuild) compile();
  for (auto _ : state) {
    BeginPicture(projection, identity);
    glDisable(GL_DEPTH_TEST);
    if (bRebuild) compile();
    glCallList(list);
    glFinish();
  }
  state.counters["pixels"] = DrawnPixels();
  glDeleteLists(list, 1);
  state.counters["elements"] = beam.Comp()->m_nElems;
}

void BM_ResultViewRebuild(benchmark::State& state) { ResultView(state, true); }
void BM_ResultViewRepaint(benchmark::State& state) { ResultView(state, false); }
void BM_ModelViewRebuild(benchmark::State& state) { ModelView(state, true); }
void BM_ModelViewRepaint(benchmark::State& state) { ModelView(state, false); }

}  // namespace

BENCHMARK(BM_ResultViewRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultViewRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelViewRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelViewRepaint)->Unit(benchmark::kMillisecond);

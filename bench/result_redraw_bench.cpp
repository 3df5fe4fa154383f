// The massive result window's redraw, as the user sees it: a stored massive IPE 200 of about
// 50,000 elements is opened in the program, calculated and shown in its result view (the
// window's own widget, through the menu's "Results" command), with the colour plot or the
// contour bands ("Contour-plot" command). "Rebuild" marks the view's display list stale and
// draws the window (the widget's own build of the list: model, mesh and result passes),
// "Repaint" draws it from the list (an expose or a turn); each picture is read back from the
// widget's framebuffer (grabFramebuffer). Runs on a display (for example under xvfb-run -a).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_run.h"
#include "doc/mtvldoc.h"
#include "massive/tvlmassive.h"
#include "meshed_beam.h"
#include "shell/childframe.h"
#include "shell/cmdline.h"
#include "shell/ids.h"
#include "shell/mainframe.h"
#include "shell/mresultwidget.h"
#include "shell/tarvelapp.h"
#include "shell/ui_service.h"
#include "trigen/easymesh.h"
#include "trigen/statics.h"

namespace {

// Every question takes its default button, as in a run without anybody to answer.
CConsoleShellUi g_ui;
std::string g_folder;

void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The program with the stored beam open, calculated and shown in the result view.
struct ResultWindow {
  std::unique_ptr<CTarvelApp> app;
  CMResultWidget* view = nullptr;
  int elements = 0;
  std::string why;

  ResultWindow() {
    const std::string path = g_folder + "/ipe50000.tvm";
    {
      MeshedBeam beam;
      if (!beam.ok) {
        why = beam.why;
        return;
      }
      elements = beam.Comp()->m_nElems;
      if (!beam.doc->OnSaveDocument(path.c_str())) {
        why = "the massive IPE was not stored in " + path;
        return;
      }
    }
    app = std::make_unique<CTarvelApp>(QString::fromStdString(g_folder + "/bin/Tarvel"), g_folder + "/config/");
    if (!app->InitInstance({QString::fromStdString(path)}) || app->Frames().empty()) {
      why = "the document did not open";
      return;
    }
    // The calculation meshes the beam again: the node limit set as in the Advanced Options.
    CEasyMesh::m_nMaxNodes = kTrigenMostMaxNodes;
    Pump();
    CChildFrame* frame = app->Frames().at(0);
    auto* doc = dynamic_cast<CMTvlDoc*>(frame->GetDocument());
    if (!doc || !doc->RunCalculation() || doc->m_nCalcState != 1) {
      why = "the document did not calculate";
      return;
    }
    if (!Trigger(ID_VIEW_RESULT)) return;
    view = dynamic_cast<CMResultWidget*>(frame->GetActiveView());
    if (!view || !QTest::qWaitForWindowExposed(view)) {
      why = "the result view was not shown";
      view = nullptr;
    }
  }
  // The menu command, as the user chooses it.
  bool Trigger(UINT id) {
    QAction* action = app->MainFrame()->FindAction(id);
    app->MainFrame()->UpdateCommandUI();
    if (!action || !action->isEnabled()) {
      why = "a command was not there";
      return false;
    }
    action->trigger();
    Pump();
    return true;
  }
};

// Made by the first benchmark that needs it and destroyed in main while the application is
// still there: its widgets must not outlive QApplication.
std::unique_ptr<ResultWindow> g_window;

ResultWindow& Window() {
  if (!g_window) g_window = std::make_unique<ResultWindow>();
  return *g_window;
}

// style 0: the colour plot; 1: the contour bands (the "Contour-plot" command on).
void Redraw(benchmark::State& state, bool rebuild) {
  ResultWindow& w = Window();
  if (!w.view) return state.SkipWithError(w.why.c_str());
  const bool contour = state.range(0) == 1;
  if (contour && !w.Trigger(ID_CONTOUR_PLOT)) return state.SkipWithError(w.why.c_str());
  w.view->grabFramebuffer();
  for (auto _ : state) {
    if (rebuild) w.view->InvalidateList();
    benchmark::DoNotOptimize(w.view->grabFramebuffer().constBits());
  }
  if (contour) w.Trigger(ID_CONTOUR_PLOT);
  state.SetLabel(contour ? "contour bands" : "colour plot");
  state.counters["elements"] = w.elements;
  state.counters["width"] = w.view->width();
  state.counters["height"] = w.view->height();
}

void BM_ResultWindowRebuild(benchmark::State& state) { Redraw(state, true); }
void BM_ResultWindowRepaint(benchmark::State& state) { Redraw(state, false); }

}  // namespace

BENCHMARK(BM_ResultWindowRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultWindowRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  char pattern[] = "/tmp/tarvel_bench_XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  g_folder = pattern;
  int code = 0;
  {
    QApplication qapp(argc, argv);
    SetShellUi(&g_ui);
    code = BenchRunAll(argc, argv);
    if (g_window && g_window->app) {
      for (CChildFrame* f : g_window->app->Frames()) f->GetDocument()->SetModifiedFlag(FALSE);
      g_window->app->MainFrame()->close();
      Pump();
    }
    g_window.reset();
    Pump();
    SetShellUi(nullptr);
  }
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
  return code;
}

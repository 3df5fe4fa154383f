// The desktop program: start-up to the shown main window (in this process, and as the user
// starts it: a new process of the program until its main window is mapped), opening and drawing a stored
// thin-walled document of 1,000 segments and a stored massive IPE meshed with about 50,000
// elements (its element mesh as the massive modelling view shows it), and a redraw of each from
// its display list. Runs on a display (for example under xvfb-run -a); without one Qt's
// offscreen platform is used and the OpenGL cases are skipped.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench_run.h"
#include "doc/mtvldoc.h"
#include "doc/thtvldoc.h"
#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/snode.h"
#include "shell/childframe.h"
#include "shell/cmdline.h"
#include "shell/glview.h"
#include "shell/mainframe.h"
#include "shell/modelviews.h"
#include "shell/tarvelapp.h"
#include "shell/ui_service.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"
#include "trigen/easymesh.h"
#include "trigen/statics.h"

#ifdef TARVEL_BENCH_X11
// After every other header: Xlib defines macros (None, Bool, Status) that they may use.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// Every question takes its default button, as in a run without anybody to answer.
CConsoleShellUi g_ui;
std::string g_folder;

void Pump() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A thin-walled document of n segments: a zig-zag line of segments 10 mm long.
std::string StoredDocument(int n) {
  std::string path = g_folder + "/segments" + std::to_string(n) + ".tvt";
  if (std::filesystem::exists(path)) return path;
  CThTvlDoc doc;
  doc.OnNewDocument();
  CTvlThinWalled* comp = doc.GetThinWalled();
  auto* steel = static_cast<CMaterial*>(comp->GetMaterialList()->GetHead());
  auto* section = new CTvlThSect(comp);
  comp->AddTail(section);
  CSNode* last = new CSNode(0.0, 0.0, 0.0);
  for (int i = 1; i <= n; ++i) {
    CSNode* next = new CSNode(10.0 * i, (i % 2) ? 5.0 : 0.0, 0.0);
    section->ConnectNodes(last, next, steel, 2.0);
    last = next;
  }
  doc.OnSaveDocument(path.c_str());
  return path;
}

// A massive IPE 200 (root radius 12) meshed at the edge division that gives the element count
// nearest to elements, stored with its mesh (the node limit set to the most the options take:
// the mesh has about 25,000 corner nodes). An empty path when it could not be made, with the
// cause in why.
std::string StoredMeshedIpe(int elements, int& meshed, std::string& why) {
  static int s_meshed = 0;
  static std::string s_why;
  std::string path = g_folder + "/ipe" + std::to_string(elements) + ".tvm";
  if (std::filesystem::exists(path)) {
    meshed = s_meshed;
    return path;
  }
  if (!s_why.empty()) {
    why = s_why;
    return {};
  }
  CEasyMesh::m_nMaxNodes = kTrigenMostMaxNodes;
  auto mesh = [&](int division, bool save) {
    CMTvlDoc doc;
    doc.OnNewDocument();
    CTvlMassive* comp = doc.GetMassive();
    auto* steel = static_cast<CMaterial*>(comp->GetMaterialList()->GetHead());
    comp->AddTail(CTvlMSect::CreateIPE(200.0, 100.0, 5.6, 8.5, 12.0, steel, 4));
    comp->m_nEdgeDivisions = division;
    CStringArray messages, errors;
    if (!comp->PreCalc(&messages, &errors, 0)) {
      s_why = "the massive IPE was not meshed at " + std::to_string(division) + " edge divisions";
      if (errors.GetSize() > 0) s_why += std::string(": ") + errors[0].GetString();
      while (!s_why.empty() && (s_why.back() == '\n' || s_why.back() == '\r')) s_why.pop_back();
      return 0;
    }
    const int n = comp->m_nElems;
    if (save && !doc.OnSaveDocument(path.c_str())) {
      s_why = "the massive IPE was not stored in " + path;
      return 0;
    }
    return n;
  };
  // The element count grows with the square of the division: a few steps of the secant.
  int division = 100, n = mesh(division, false);
  for (int step = 0; step < 6 && n > 0; ++step) {
    const int next = std::max(1, (int)std::lround(division * std::sqrt((double)elements / n)));
    if (next == division) break;
    division = next;
    n = mesh(division, false);
    if (std::abs(n - elements) < elements / 50) break;
  }
  if (n > 0) s_meshed = meshed = mesh(division, true);
  if (!s_why.empty()) {
    why = s_why;
    return {};
  }
  return path;
}

// The element mesh of a massive document drawn as the massive modelling view draws it with its
// element-mesh switch on: the outline, the filled elements, then their edges.
class CMeshView : public COGL2DView {
 protected:
  void DrawScene() override {
    auto* doc = dynamic_cast<CTarvelDoc*>(m_pDocument);
    auto* comp = doc ? dynamic_cast<CTvlMassive*>(doc->GetCrSectComp()) : nullptr;
    if (comp) CMModelWidget::DrawElementMesh(*comp);
  }
};

void BM_StartUpToShownWindow(benchmark::State& state) {
  for (auto _ : state) {
    CTarvelApp app(QString::fromStdString(g_folder + "/bin/Tarvel"), g_folder + "/config/");
    app.InitInstance({});
    const bool shown = QTest::qWaitForWindowExposed(app.MainFrame());
    state.PauseTiming();
    app.MainFrame()->close();
    Pump();
    if (!shown) {
      state.SkipWithError("the window was not shown");
      break;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

#ifdef TARVEL_BENCH_X11
// Set when the process start measured nothing (an error ends the benchmark without a time): the
// benchmark program then ends with 1.
bool g_processStartUnmeasured = false;

// Windows go while they are looked at (the program's own, the window manager's frames): the
// errors of such requests are not the benchmark's.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

long WindowPid(Display* display, Window w, Atom pidAtom) {
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(display, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data && count == 1 && format == 32)
    pid = (long)*reinterpret_cast<unsigned long*>(data);
  if (data) XFree(data);
  return pid;
}

// The program's main window at w or below it (a window manager's frame holds the program's
// window as its child, a level or two down): a window that the process pid owns
// (_NET_WM_PID), transient for no other window (the question for the kind of document is),
// at least 200 pixels wide and high and viewable (mapped, and every window round it too).
bool MainWindowAtOrBelow(Display* display, Window w, long pid, Atom pidAtom, int depth = 0) {
  XWindowAttributes at;
  if (!XGetWindowAttributes(display, w, &at)) return false;
  if (at.map_state != IsViewable) return false;
  Window owner = 0;
  if (WindowPid(display, w, pidAtom) == pid && !XGetTransientForHint(display, w, &owner) && at.width >= 200 &&
      at.height >= 200)
    return true;
  if (depth >= 3) return false;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, w, &root, &parent, &children, &count)) return false;
  bool found = false;
  for (unsigned int i = 0; i < count && !found; ++i)
    found = MainWindowAtOrBelow(display, children[i], pid, pidAtom, depth + 1);
  if (children) XFree(children);
  return found;
}

// The program started as a new process, as a user starts it, until its main window is mapped on
// the X server, under a window manager as a desktop has one (the window manager maps its frame
// round the window: the frames are watched for the window inside them) or without one; the
// process is ended then. Settings go to a folder of the benchmark. Needs an X display; without
// one, or when no main window appears within 20 s, it measures nothing and the benchmark
// program fails.
void BM_ProcessStartToMappedWindow(benchmark::State& state) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return BenchSkipForEnvironment(state, "no X display");
  XErrorHandler previous = XSetErrorHandler(IgnoreXError);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
  const std::string program = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Tarvel").string();
  const std::string home = "HOME=" + g_folder, config = "XDG_CONFIG_HOME=" + g_folder + "/xdg";
  std::vector<std::string> env_strings = {home, config};
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "HOME=", 5) != 0 && std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0) env_strings.push_back(*e);
  std::vector<char*> env;
  for (std::string& e : env_strings) env.push_back(e.data());
  env.push_back(nullptr);
  for (auto _ : state) {
    while (XPending(display)) {
      XEvent drop;
      XNextEvent(display, &drop);
    }
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = -1;
    const auto t0 = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, env.data()) != 0) {
      g_processStartUnmeasured = true;
      state.SkipWithError(("the program did not start: " + program).c_str());
      break;
    }
    bool mapped = false;
    const auto deadline = t0 + std::chrono::seconds(20);
    while (!mapped && std::chrono::steady_clock::now() < deadline) {
      if (!XPending(display)) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        continue;
      }
      XEvent ev;
      XNextEvent(display, &ev);
      // A new window on the root (the program's, or a frame of the window manager), a window
      // put into a frame, a window mapped: the windows inside are watched from now on, and
      // looked at as they are now (the program's window may have been mapped before).
      Window w = 0;
      if (ev.type == CreateNotify) w = ev.xcreatewindow.window;
      if (ev.type == ReparentNotify) w = ev.xreparent.parent;
      if (ev.type == MapNotify) w = ev.xmap.window;
      if (!w || w == root) continue;
      XSelectInput(display, w, SubstructureNotifyMask);
      mapped = MainWindowAtOrBelow(display, w, pid, pid_atom);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!mapped) {
      g_processStartUnmeasured = true;
      state.SkipWithError("the main window was not mapped");
      break;
    }
    state.SetIterationTime(seconds);
  }
  XSetErrorHandler(previous);
  XCloseDisplay(display);
}
BENCHMARK(BM_ProcessStartToMappedWindow)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
#endif

void BM_OpenAndDrawThinWalled1000(benchmark::State& state) {
  const QString path = QString::fromStdString(StoredDocument(1000));
  CTarvelApp app(QString::fromStdString(g_folder + "/bin/Tarvel"), g_folder + "/config/");
  app.InitInstance({});
  for (auto _ : state) {
    CChildFrame* frame = app.OpenDocumentFile(path);
    if (!frame) {
      state.SkipWithError("the document did not open");
      break;
    }
    QWidget* view = frame->GetActiveView()->Widget();
    if (auto* gl = dynamic_cast<COGL2DView*>(view)) {
      gl->grabFramebuffer();
    } else {
      view->grab();
    }
    state.PauseTiming();
    frame->GetDocument()->SetModifiedFlag(FALSE);
    frame->m_bClosing = true;
    delete frame;
    Pump();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenAndDrawThinWalled1000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RedrawThinWalled1000FromItsList(benchmark::State& state) {
  const QString path = QString::fromStdString(StoredDocument(1000));
  CTarvelApp app(QString::fromStdString(g_folder + "/bin/Tarvel"), g_folder + "/config/");
  app.InitInstance({path});
  if (app.Frames().empty()) return state.SkipWithError("the thin-walled document did not open");
  auto* gl = dynamic_cast<COGL2DView*>(app.Frames().front()->GetActiveView()->Widget());
  if (!gl) {
    BenchSkipForEnvironment(state, "no OpenGL on this platform");
    return;
  }
  gl->grabFramebuffer();  // the display list is built here
  const int builds = gl->m_nListBuilds;
  for (auto _ : state) gl->grabFramebuffer();
  if (gl->m_nListBuilds != builds) state.SkipWithError("the display list was rebuilt");
}
BENCHMARK(BM_RedrawThinWalled1000FromItsList)->Unit(benchmark::kMillisecond);

void BM_OpenAndDrawMassiveMesh50000(benchmark::State& state) {
  if (!COGL2DView::OpenGLAvailable()) return BenchSkipForEnvironment(state, "no OpenGL on this platform");
  int elements = 0;
  std::string why;
  const QString path = QString::fromStdString(StoredMeshedIpe(50000, elements, why));
  if (path.isEmpty()) return state.SkipWithError(why.c_str());
  CTarvelApp app(QString::fromStdString(g_folder + "/bin/Tarvel"), g_folder + "/config/");
  app.InitInstance({});
  for (auto _ : state) {
    CChildFrame* frame = app.OpenDocumentFile(path);
    if (!frame) {
      state.SkipWithError("the document did not open");
      break;
    }
    CMeshView view;
    frame->GetDocument()->AddView(&view);
    view.resize(800, 600);
    view.show();
    view.grabFramebuffer();
    state.PauseTiming();
    const bool drawn = view.m_nListBuilds == 1;
    frame->GetDocument()->RemoveView(&view);
    view.hide();
    frame->GetDocument()->SetModifiedFlag(FALSE);
    frame->m_bClosing = true;
    delete frame;
    Pump();
    if (!drawn) {
      state.SkipWithError("the mesh was not drawn");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["elements"] = elements;
}
BENCHMARK(BM_OpenAndDrawMassiveMesh50000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RedrawMassiveMesh50000FromItsList(benchmark::State& state) {
  if (!COGL2DView::OpenGLAvailable()) return BenchSkipForEnvironment(state, "no OpenGL on this platform");
  int elements = 0;
  std::string why;
  const QString path = QString::fromStdString(StoredMeshedIpe(50000, elements, why));
  if (path.isEmpty()) return state.SkipWithError(why.c_str());
  CTarvelApp app(QString::fromStdString(g_folder + "/bin/Tarvel"), g_folder + "/config/");
  app.InitInstance({path});
  if (app.Frames().empty()) return state.SkipWithError("the massive IPE's document did not open");
  CTarvelDoc* doc = app.Frames().front()->GetDocument();
  CMeshView view;
  doc->AddView(&view);
  view.resize(800, 600);
  view.show();
  if (!QTest::qWaitForWindowExposed(&view)) return state.SkipWithError("the view was not shown");
  view.grabFramebuffer();  // the display list is built here
  const int builds = view.m_nListBuilds;
  for (auto _ : state) view.grabFramebuffer();
  if (view.m_nListBuilds != builds) state.SkipWithError("the display list was rebuilt");
  doc->RemoveView(&view);
  state.counters["elements"] = elements;
}
BENCHMARK(BM_RedrawMassiveMesh50000FromItsList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  char pattern[] = "/tmp/tarvel_bench_XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  g_folder = pattern;
  QApplication qapp(argc, argv);
  SetShellUi(&g_ui);
  const int code = BenchRunAll(argc, argv);
  SetShellUi(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
#ifdef TARVEL_BENCH_X11
  if (g_processStartUnmeasured) {
    std::fprintf(stderr, "BM_ProcessStartToMappedWindow measured nothing\n");
    return 1;
  }
#endif
  return code;
}

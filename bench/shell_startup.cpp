// The desktop program: start-up to the shown main window, opening and drawing a stored
// thin-walled document of 1,000 segments, and a redraw of it from its display list. Runs on a
// display (for example under xvfb-run -a); without one Qt's offscreen platform is used.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "doc/thtvldoc.h"
#include "elastlib/material.h"
#include "netgeom/snode.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "shell/tarvelapp.h"
#include "shell/ui_service.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"

namespace {

// Every question answered with Cancel.
class QuietUi : public CShellUi {
 public:
  // The answer is worked out from the button flags in nType alone. The text is ignored and no box
  // opens, so a run never stops to wait for a user.
  int MessageBox(const CString&, UINT nType) override { return AfxDefaultMessageBoxAnswer(nType); }
  bool GetOpenFileNames(const QString&, const QString&, QStringList&) override { return false; }
  bool GetSaveFileName(const QString&, const QString&, const QString&, QString&) override { return false; }
  bool ChooseColor(QColor&) override { return false; }
  DocTypeChoice RunDocTypeDialog() override { return DocTypeChoice::Cancel; }
  void RunAbout(const QString&, const QString&, const QString&) override {}
  bool RunNumberListSheet(const QString&, const std::vector<NumberListPage>&) override { return false; }
  bool OpenWithDesktop(const QString&) override { return false; }
};

QuietUi g_ui;
std::string g_folder;

void Pump() {
  // Handling one event can post further ones, so a single pass may leave work behind.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A thin-walled document of n segments: a zig-zag line of segments 10 mm long.
std::string StoredDocument(int n) {
  std::string path = g_folder + "/segments" + std::to_string(n) + ".tvt";
  // The name depends only on n, so the benchmarks that ask for 1000 segments share one file, and
  // only the first call builds it.
  if (std::filesystem::exists(path)) return path;
  CThTvlDoc doc;
  doc.OnNewDocument();
  CTvlThinWalled* comp = doc.GetThinWalled();
  // The cast is unchecked: it relies on OnNewDocument having put a material at the head of the
  // list.
  auto* steel = static_cast<CMaterial*>(comp->GetMaterialList()->GetHead());
  auto* section = new CTvlThSect(comp);
  comp->AddTail(section);
  CSNode* last = new CSNode(0.0, 0.0, 0.0);
  for (int i = 1; i <= n; ++i) {
    // For i = 1, 2, 3 the nodes are (10, 5), (20, 0), (30, 5). Each end node is also the next
    // segment's start, so n segments use n + 1 nodes.
    CSNode* next = new CSNode(10.0 * i, (i % 2) ? 5.0 : 0.0, 0.0);
    section->ConnectNodes(last, next, steel, 2.0);
    last = next;
  }
  doc.OnSaveDocument(path.c_str());
  return path;
}

void BM_StartUpToShownWindow(benchmark::State& state) {
  for (auto _ : state) {
    // Built inside the loop so that every iteration times a whole start, construction included.
    CTarvelApp app(QString::fromStdString(g_folder + "/bin/Tarvel"), g_folder + "/config/");
    app.InitInstance({});
    if (!QTest::qWaitForWindowExposed(app.MainFrame())) state.SkipWithError("the window was not shown");
    state.PauseTiming();
    app.MainFrame()->close();
    Pump();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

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
    // Either branch forces the drawing to happen now, within the timed part, instead of at some
    // later paint event.
    if (auto* gl = dynamic_cast<COGL2DView*>(view)) {
      gl->grabFramebuffer();
    } else {
      view->grab();
    }
    // Taking the frame down is not timed. It must still happen in each iteration, so that the next
    // one opens the path afresh.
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
  // The document is opened here, before the timed loop, so only redraws are measured.
  app.InitInstance({path});
  auto* gl = dynamic_cast<COGL2DView*>(app.Frames().at(0)->GetActiveView()->Widget());
  if (!gl) {
    state.SkipWithError("no OpenGL on this platform");
    return;
  }
  gl->grabFramebuffer();  // the display list is built here
  const int builds = gl->m_nListBuilds;
  for (auto _ : state) gl->grabFramebuffer();
  // A higher count means that some timed redraws also built the list, so the time would not be
  // that of a redraw alone.
  if (gl->m_nListBuilds != builds) state.SkipWithError("the display list was rebuilt");
}
BENCHMARK(BM_RedrawThinWalled1000FromItsList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // This must come before QApplication is constructed, because Qt picks its platform there. A
  // platform already set by the user is kept.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  char pattern[] = "/tmp/tarvel_bench_XXXXXX";
  // mkdtemp writes the final name into pattern, which is why it is a writable array.
  if (!mkdtemp(pattern)) return 1;
  g_folder = pattern;
  QApplication qapp(argc, argv);
  SetShellUi(&g_ui);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SetShellUi(nullptr);
  // With an error code the removal does not throw, so a leftover folder does not change the exit
  // code.
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
  return 0;
}

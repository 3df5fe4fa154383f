// The thin-walled section text import of a new document's modelling view, read and pasted: one
// block of n segments chained end to end along a zigzag (every segment a section text line).
// Writing the file is not timed; each iteration imports into a fresh document (made and freed
// outside the timing). time_per_item, the time per segment, shows how the import grows with n.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "doc/thtvldoc.h"
#include "elastlib/material.h"
#include "thinwall/tvlthinwalled.h"
#include "views/sectiontextio.h"
#include "views/thmodelview.h"

namespace {

struct Host : IModelViewHost {
  CMaterial* material = nullptr;
  double ActiveWidth() const override { return 3.0; }
  CMaterial* ActiveMaterial() const override { return material; }
};

std::string Write(const std::string& text) {
  char name[] = "/tmp/tarvel_thin_import_benchXXXXXX";
  const int fd = mkstemp(name);
  FILE* f = fdopen(fd, "wb");
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
  return name;
}

// n segments from (10 i, 0 or 5) to (10 (i + 1), 5 or 0): a zigzag, thickness 2.
std::string Chain(int n) {
  std::string text = "\xA7Section\r\n";
  char line[96];
  for (int i = 0; i < n; ++i) {
    std::snprintf(line, sizeof line, "%d %d %d %d 2\r\n", 10 * i, 5 * (i % 2), 10 * (i + 1), 5 * ((i + 1) % 2));
    text += line;
  }
  return text +
         "\xA7"
         "End\r\n";
}

void BM_ThinImportChain(benchmark::State& state) {
  const int n = (int)state.range(0);
  const std::string path = Write(Chain(n));
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<CThTvlDoc>();
    Host host;
    host.material = static_cast<CMaterial*>(doc->GetThinWalled()->GetMaterialList()->GetHead());
    auto view = std::make_unique<CThModelView>(doc.get(), &host);
    CFile file(path.c_str(), CFile::modeRead);
    state.ResumeTiming();
    const int read = ImportSectionText(*view, file, {}, CString(path.c_str()));
    state.PauseTiming();
    long segments = 0;
    for (POSITION pos = doc->GetThinWalled()->GetHeadPosition(); pos;)
      segments += static_cast<CGraph*>(doc->GetThinWalled()->GetNext(pos))->GetEdgeCount();
    state.counters["segments"] = (double)segments;
    view.reset();
    CThModelView::FreeClipboard();
    doc.reset();
    if (read <= 0) {
      state.SkipWithError("the import failed");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["time_per_item"] =
      benchmark::Counter((double)n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  std::remove(path.c_str());
}

}  // namespace

BENCHMARK(BM_ThinImportChain)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

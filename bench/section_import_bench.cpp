// The massive section text import of a new document's modelling view, read and pasted: a grid
// of n x n touching square cells (one block each, neighbours sharing their boundary nodes) and
// one outline of n points on a circle. Writing the file is not timed; each iteration imports
// into a fresh document (made and freed outside the timing). It measures the time per block
// (grid) or per point (circle), "time_per_item", and how that grows with the size against the
// smallest size of the same shape in the same run: "per_item_exp" is e in time per item ~ n^e
// (0 for an import that is linear in its items, 1 for a quadratic one). On a loaded machine the
// grid's per-block time grew as n^0.04 to n^0.25 from run to run, and the circle's per-point
// time as n^0.5: the import of one long outline is not linear. A file without a section is
// refused (BM_RefuseNoSection).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

#include <unistd.h>

#include "doc/mtvldoc.h"
#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "views/mmodelview.h"
#include "views/sectiontextio.h"

namespace {

struct Host : IModelViewHost {
  CMaterial* material = nullptr;
  CMaterial* ActiveMaterial() const override { return material; }
};

std::string Write(const std::string& text) {
  char name[] = "/tmp/tarvel_import_benchXXXXXX";
  const int fd = mkstemp(name);
  FILE* f = fdopen(fd, "wb");
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
  return name;
}

std::string Grid(int n) {
  std::string text;
  char line[64];
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      text += "\xA7Section\r\n";
      for (auto [a, b] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
        std::snprintf(line, sizeof line, "%d %d\r\n", 10 * (i + a), 10 * (j + b));
        text += line;
      }
      text +=
          "\xA7"
          "End\r\n";
    }
  return text;
}

std::string Circle(int n) {
  std::string text = "\xA7Section\r\n";
  char line[64];
  for (int i = 0; i < n; ++i) {
    const double a = 2.0 * std::numbers::pi * i / n;
    std::snprintf(line, sizeof line, "%.9f %.9f\r\n", 1000.0 * std::cos(a), 1000.0 * std::sin(a));
    text += line;
  }
  return text +
         "\xA7"
         "End\r\n";
}

// The time per item of the smallest size run so far, per shape: (items, seconds per item).
std::pair<double, double> g_first[2] = {{0.0, 0.0}, {0.0, 0.0}};

void Import(benchmark::State& state, const std::string& text, double items, int shape) {
  const std::string path = Write(text);
  double seconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<CMTvlDoc>();
    doc->OnNewDocument();
    Host host;
    host.material = static_cast<CMaterial*>(doc->GetMassive()->GetMaterialList()->GetHead());
    auto view = std::make_unique<CMModelView>(doc.get(), &host);
    CFile file(path.c_str(), CFile::modeRead);
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    const int read = ImportSectionText(*view, file, {}, CString(path.c_str()));
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    state.counters["areas"] = (double)doc->GetMassive()->GetCount();
    view.reset();
    CMModelView::FreeClipboard();
    doc.reset();
    if (read <= 0) {
      state.SkipWithError("the import failed");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["time_per_item"] =
      benchmark::Counter(items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  const double per_item = seconds / static_cast<double>(state.iterations()) / items;
  std::pair<double, double>& first = g_first[shape];
  if (first.first == 0.0 || items < first.first) first = {items, per_item};
  if (items > first.first && first.second > 0.0)
    state.counters["per_item_exp"] = std::log(per_item / first.second) / std::log(items / first.first);
  std::remove(path.c_str());
}

void BM_ImportGrid(benchmark::State& state) {
  const int n = (int)state.range(0);
  Import(state, Grid(n), (double)n * n, 0);
}
void BM_ImportCircle(benchmark::State& state) {
  const int n = (int)state.range(0);
  Import(state, Circle(n), (double)n, 1);
}

// A file that holds no section, refused with "holds no section": a sparse file of 4 GiB of NUL
// bytes (no text: refused at its first bytes) and 512 MiB of lines "0 0 0" (read to the end,
// at the speed of a byte search). "mb_per_s": the bytes of the file over the time.
void BM_RefuseNoSection(benchmark::State& state) {
  const bool nul = state.range(0) == 0;
  char name[] = "/tmp/tarvel_import_benchXXXXXX";
  const int fd = mkstemp(name);
  const long long bytes = nul ? (4LL << 30) : (512LL << 20);
  if (nul) {
    if (ftruncate(fd, bytes) != 0) state.SkipWithError("no sparse file");
    close(fd);
  } else {
    FILE* f = fdopen(fd, "wb");
    std::string chunk;
    while (chunk.size() < (1u << 20)) chunk += "0 0 0\r\n";
    chunk.resize(1u << 20);
    for (long long k = 0; k < (bytes >> 20); ++k) fwrite(chunk.data(), 1, chunk.size(), f);
    fclose(f);
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<CMTvlDoc>();
    doc->OnNewDocument();
    Host host;
    host.material = static_cast<CMaterial*>(doc->GetMassive()->GetMaterialList()->GetHead());
    auto view = std::make_unique<CMModelView>(doc.get(), &host);
    CFile file(name, CFile::modeRead);
    state.ResumeTiming();
    const int read = ImportSectionText(*view, file, {}, CString(name));
    state.PauseTiming();
    view.reset();
    CMModelView::FreeClipboard();
    doc.reset();
    if (read != 0) {
      state.SkipWithError("a section was read");
      break;
    }
    state.ResumeTiming();
  }
  state.SetLabel(nul ? "4 GiB of NUL bytes" : "512 MiB of \"0 0 0\" lines");
  state.counters["mb_per_s"] = benchmark::Counter((double)bytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
  std::remove(name);
}

}  // namespace

BENCHMARK(BM_RefuseNoSection)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportGrid)->Arg(20)->Arg(55)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCircle)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

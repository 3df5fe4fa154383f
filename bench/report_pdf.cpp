// The two-page report of a calculated thin-walled IPE 200 printed to a PDF file without a
// display, the off-screen model picture included.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "doc/report.h"
#include "doc/report_job.h"
#include "doc/thtvldoc.h"
#include "elastlib/material.h"
#include "profilelib/crsectcomp.h"
#include "thinwall/calc/shapes.h"
#include "thinwall/tvlthinwalled.h"

namespace {

void BM_ThinWalledReportToPdf(benchmark::State& state) {
  CCrSectComp::m_lWriteLogFile = 0;
  CThTvlDoc doc;
  doc.OnNewDocument();
  doc.SetTitle("ipe200.tvt");
  CTvlThinWalled* comp = doc.GetThinWalled();
  CMaterial* steel = static_cast<CMaterial*>(comp->GetMaterialList()->GetHead());
  tvlthin::CreateIPE(200, 100, 5.6, 8.5, steel, comp);
  CStringArray messages, errors;
  if (!comp->PreCalc(&messages, &errors, 0) || !comp->Calculate(&messages, &errors)) {
    state.SkipWithError("the IPE did not calculate");
    return;
  }
  const std::string path =
      (std::filesystem::temp_directory_path() / ("tarvel_bench_report_" + std::to_string(::getpid()) + ".pdf")).string();
  CPrintTarget target;
  target.strPdfPath = path.c_str();
  iPrintMode = 0;
  // The first job starts Qt and EGL; it is not timed.
  TvlPrintDocument(doc, target, nullptr, false);
  for (auto _ : state) {
    CString error;
    if (!TvlPrintDocument(doc, target, &error, false)) {
      state.SkipWithError(error.GetString());
      break;
    }
  }
  std::error_code ec;
  state.counters["pdf_bytes"] = (double)std::filesystem::file_size(path, ec);
  std::filesystem::remove(path, ec);
}
BENCHMARK(BM_ThinWalledReportToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

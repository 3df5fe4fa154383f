// The report the print command makes: the two pages of a calculated thin-walled IPE 200 and of a
// calculated massive IPE 200 with its root fillets (radius 12 mm, eight segments, the default
// mesh), printed to a PDF file without a display, the off-screen model picture included.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "doc/mtvldoc.h"
#include "doc/report.h"
#include "doc/report_job.h"
#include "doc/thtvldoc.h"
#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "profilelib/crsectcomp.h"
#include "thinwall/calc/shapes.h"
#include "thinwall/tvlthinwalled.h"

namespace {

// Prints the document's report to a PDF file once untimed (Qt and EGL start), then timed.
void PrintReports(benchmark::State& state, CTarvelDoc& doc) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("tarvel_bench_report_" + std::to_string(::getpid()) + ".pdf"))
          .string();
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
  PrintReports(state, doc);
}
BENCHMARK(BM_ThinWalledReportToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MassiveReportToPdf(benchmark::State& state) {
  CCrSectComp::m_lWriteLogFile = 0;
  CMTvlDoc doc;
  doc.OnNewDocument();
  doc.SetTitle("ipe200.tvm");
  CMaterial* material = static_cast<CMaterial*>(doc.GetMassive()->GetMaterialList()->GetHead());
  CTvlMSect* ipe = CTvlMSect::CreateIPE(200, 100, 5.6, 8.5, 12.0, material, 8);
  if (!ipe) {
    state.SkipWithError("no IPE");
    return;
  }
  doc.GetMassive()->AddTail(ipe);
  if (!doc.RunCalculation() || doc.m_nCalcState != 1 || doc.GetMassive()->m_nElems <= 0) {
    state.SkipWithError("the IPE did not calculate");
    return;
  }
  state.counters["elements"] = (double)doc.GetMassive()->m_nElems;
  state.counters["sections"] = (double)doc.GetMassive()->GetCount();
  PrintReports(state, doc);
}
BENCHMARK(BM_MassiveReportToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

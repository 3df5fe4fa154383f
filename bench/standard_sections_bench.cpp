// Every standard section of the delivered database, family by family, built as the standard-
// section dialog's OK builds it (full model, one area, fillet divisions 4 and 2) and calculated
// as a massive section with the settings of a fresh program (the node limit of a fresh process,
// at least 300 elements): at the default mesh controls, with the finer mesh ("Finer": the edge
// divisions 10 % up) and uniformly refined (every element into four). One iteration runs the
// whole family; the counters give its sections, the slowest of its calculations (seconds, the
// default calculation included), the most nodes and the process's peak memory so far. A section that does not calculate
// ends the case with an error naming it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "bench_run.h"
#include "dialogs/stsectcheck.h"
#include "dialogs/stsectdb.h"
#include "doc/mtvldoc.h"
#include "elastlib/material.h"
#include "femcells/statics.h"
#include "massive/statics.h"
#include "massive/tvlmassive.h"
#include "netgeom/netgeom.h"
#include "profilelib/statics.h"
#include "trigen/easymesh.h"
#include "trigen/statics.h"
#include "views/mmodelview.h"
#include "views/modelviewhost.h"
#include "views/stsectbuild.h"

namespace {

// The view host of the builder: the document's "Default" material.
struct Host : IModelViewHost {
  CMaterial* material = nullptr;
  CMaterial* ActiveMaterial() const override { return material; }
  void SetActiveMaterial(CMaterial* m) override { material = m; }
};

const StSectFamilies* Database(std::string& why) {
  static StSectFamilies db;
  static std::string s_why;
  static bool read = false;
  if (!read) {
    read = true;
    CString message;
    if (ReadStSectDatabase(TARVEL_STSECT_DB, db, message) != StSectRead::Ok)
      s_why = std::string("the section database was not read: ") + message.GetString();
  }
  why = s_why;
  return s_why.empty() ? &db : nullptr;
}

// The first line of the calculation's errors.
std::string FirstError(const CStringArray& errors) {
  std::string line = errors.GetSize() > 0 ? errors[0].GetString() : "no error line";
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

// One record built and calculated at one step (0 default, 1 finer, 2 refined); the empty string,
// or the cause.
std::string Calculate(int family, const StSectRecord& rec, int step, double& seconds, int& nodes) {
  NetgeomResetStatics();
  ProfilelibResetStatics();
  FemcellsResetStatics();
  MassiveResetStatics();
  TrigenResetStatics();
  CCrSectComp::m_lWriteLogFile = 0;
  CEasyMesh::m_nMaxNodes = kTrigenInitialMaxNodes;
  CTvlMassive::m_nMinElems = 300;
  StSectDimensions d = StSectEntryFields(family, rec);
  const CString refused = PrepareStSectDimensions(family, d);
  if (!refused.IsEmpty()) return std::string("refused by the dialog: ") + refused.GetString();
  CStSectInput in;
  in.m_nFamily = family;
  in.m_dB = d.b;
  in.m_dH = d.h;
  in.m_dS = d.s;
  in.m_dT = d.t;
  in.m_dR = d.r;
  in.m_dR2 = d.r2;
  in.m_nFilletDiv = 4;
  in.m_nFilletDiv2 = 2;
  in.m_strEntryName = rec.name;
  CMTvlDoc doc;
  doc.OnNewDocument();
  CTvlMassive* comp = doc.GetMassive();
  Host host;
  host.material = static_cast<CMaterial*>(comp->GetMaterialList()->GetHead());
  std::string why;
  {
    CMModelView view(&doc, &host);
    if (!BuildStandardSection(view, in)) why = "not built";
  }
  CMModelView::FreeClipboard();
  if (!why.empty()) return why;
  CStringArray messages, errors;
  const auto t0 = std::chrono::steady_clock::now();
  if (!comp->PreCalc(&messages, &errors, 0) || !comp->Calculate(&messages, &errors))
    return "not calculated: " + FirstError(errors);
  if (step == 1) {
    const int n = comp->m_nEdgeDivisions < 1 ? comp->CalcNumEdgeDiv(0.0, 0.0) : comp->m_nEdgeDivisions;
    comp->m_nEdgeDivisions = n < 10 ? n + 1 : (int)(n * 1.1);
    if (!comp->PreCalc(&messages, &errors, 0) || !comp->Calculate(&messages, &errors))
      return "the finer mesh not calculated: " + FirstError(errors);
  } else if (step == 2) {
    if (!comp->RefineCalc(&messages, &errors) || !comp->Calculate(&messages, &errors))
      return "the refined mesh not calculated: " + FirstError(errors);
  }
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  nodes = comp->m_nNodes;
  return {};
}

void BM_StandardSectionsOfFamily(benchmark::State& state) {
  std::string why;
  const StSectFamilies* db = Database(why);
  if (!db) return state.SkipWithError(why.c_str());
  const int family = (int)state.range(0), step = (int)state.range(1);
  const std::vector<StSectRecord>& records = (*db)[family];
  if (records.empty()) return state.SkipWithError("the family has no sections");
  double slowest = 0;
  int most = 0;
  for (auto _ : state) {
    for (const StSectRecord& rec : records) {
      double seconds = 0;
      int nodes = 0;
      why = Calculate(family, rec, step, seconds, nodes);
      if (!why.empty()) {
        state.SkipWithError((rec.name.str() + ": " + why).c_str());
        return;
      }
      slowest = std::max(slowest, seconds);
      most = std::max(most, nodes);
    }
  }
  static const char* const kSteps[] = {"default mesh", "finer mesh", "refined"};
  state.SetLabel(kSteps[step]);
  state.counters["sections"] = (double)records.size();
  state.counters["slowest_s"] = slowest;
  state.counters["most_nodes"] = most;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = usage.ru_maxrss / 1024.0;  // of the process so far
}

}  // namespace

BENCHMARK(BM_StandardSectionsOfFamily)
    ->ArgsProduct({benchmark::CreateDenseRange(0, kStSectFamilyCount - 1, 1), {0, 1, 2}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

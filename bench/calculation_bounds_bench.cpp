// Massive calculations at the largest node limit the settings allow (1,000,000), of the shapes
// whose meshes there would take gigabytes or pass the solver's bounds: one finely divided side,
// a plate of 100 small holes and an IPE 200 with fine fillets, each with automatic mesh size and
// without, an IPE 200 at 600 edge divisions, a circle of 100,000 points and a strip of 200,000
// outline points. Each run is one pre-calculation and calculation in a child process, with the
// question whether to calculate with a coarser mesh answered as the case says; its time is the
// child's wall time, "peak_MB" the child's peak memory, "outcome" 1 when it calculated, 0 when
// it was refused before meshing, -1 when the solver refused it after meshing. The program fails
// when a case does not end as it should (a calculation, or a refusal before meshing).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "bench_run.h"
#include "elastlib/material.h"
#include "femcells/statics.h"
#include "massive/statics.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "profilelib/statics.h"
#include "trigen/easymesh.h"
#include "trigen/statics.h"

namespace {

constexpr int kLimit = 1000000;

// Answers every question with one answer.
class Answer : public CUserInterface {
 public:
  explicit Answer(bool yes) : m_yes(yes) {}
  int MessageBox(const CString&, UINT nType) override {
    return (nType & MB_TYPEMASK) == MB_YESNO ? (m_yes ? IDYES : IDNO) : IDOK;
  }
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  void Beep(DWORD, DWORD) override {}

 private:
  bool m_yes;
};

using Points = std::vector<std::pair<double, double>>;

CTvlMSect* Polygon(const Points& pts, CMaterial* m) {
  CObList nodes;
  for (auto [y, z] : pts) nodes.AddTail(new CSNode(y, z, 0.0));
  return new CTvlMSect(&nodes, m);
}

Points RegularPolygon(int n, double r, double y0 = 0.0, double z0 = 0.0) {
  Points pts;
  for (int i = 0; i < n; ++i) {
    const double t = 2.0 * std::numbers::pi * i / n;
    pts.push_back({y0 + r * std::cos(t), z0 + r * std::sin(t)});
  }
  return pts;
}

struct Shape {
  const char* name;
  int divisions;  // 0: the computed default; -1: no automatic mesh size
  bool yes;       // the answer to the question
  int outcome;    // 1 calculates, 0 refused before meshing
  std::function<void(CTvlMassive&, CMaterial* steel, CMaterial* hole)> draw;
};

void FineSide(CTvlMassive& c, CMaterial* steel, CMaterial*) {
  Points pts;
  for (int i = 0; i < 1000; ++i) pts.push_back({100.0 * i / 999, 0.0});
  pts.push_back({100, 100});
  pts.push_back({0, 100});
  c.AddTail(Polygon(pts, steel));
}

void HolePlate(CTvlMassive& c, CMaterial* steel, CMaterial* hole) {
  CTvlMSect* plate = Polygon({{0, 0}, {200, 0}, {200, 200}, {0, 200}}, steel);
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j)
      plate->InsertSubSect(Polygon(RegularPolygon(8, 2.0, 10.0 + 20.0 * i, 10.0 + 20.0 * j), hole));
  c.AddTail(plate);
}

void FineIpe(CTvlMassive& c, CMaterial* steel, CMaterial*) {
  c.AddTail(CTvlMSect::CreateIPE(200, 100, 5.6, 8.5, 12, steel, 40));
}

void Ipe(CTvlMassive& c, CMaterial* steel, CMaterial*) {
  c.AddTail(CTvlMSect::CreateIPE(200, 100, 5.6, 8.5, 12, steel, 8));
}

void Circle(CTvlMassive& c, CMaterial* steel, CMaterial*) { c.AddTail(Polygon(RegularPolygon(100000, 50), steel)); }

// 100,000 points along each long side of a 400 x 0.01 strip.
void Sliver(CTvlMassive& c, CMaterial* steel, CMaterial*) {
  Points pts;
  for (int i = 0; i < 100000; ++i) pts.push_back({400.0 * i / 99999, 0.0});
  for (int i = 99999; i >= 0; --i) pts.push_back({400.0 * i / 99999, 0.01});
  c.AddTail(Polygon(pts, steel));
}

const Shape kShapes[] = {
    {"one side of 1,000 points, Yes", 0, true, 1, FineSide},
    {"one side of 1,000 points, No", 0, false, 0, FineSide},
    {"one side of 1,000 points, no automatic mesh size, Yes", -1, true, 1, FineSide},
    {"plate of 100 holes", 0, true, 1, HolePlate},
    {"plate of 100 holes, no automatic mesh size", -1, true, 1, HolePlate},
    {"IPE 200 with fine fillets", 0, true, 1, FineIpe},
    {"IPE 200 with fine fillets, no automatic mesh size", -1, true, 1, FineIpe},
    {"IPE 200 at 600 divisions, Yes", 600, true, 1, Ipe},
    {"IPE 200 at 600 divisions, No", 600, false, 0, Ipe},
    {"circle of 100,000 points, Yes", 0, true, 0, Circle},
    {"strip of 200,000 points", 0, true, 1, Sliver},
    {"strip of 200,000 points, no automatic mesh size, Yes", -1, true, 1, Sliver},
};

// What the child sends back.
struct Report {
  int outcome = -2;  // 1 calculated, 0 refused before meshing, -1 refused after meshing
  double seconds = 0.0;
  double peakMB = 0.0;
  int nodes = 0;
};

Report RunShape(const Shape& shape) {
  NetgeomResetStatics();
  ProfilelibResetStatics();
  FemcellsResetStatics();
  MassiveResetStatics();
  TrigenResetStatics();
  CCrSectComp::m_lWriteLogFile = 0;
  CEasyMesh::m_nMaxNodes = kLimit;
  CTvlMassive::m_nMinElems = 300;
  CSectMeshArea::m_bNotifyWarning = true;
  Answer answer(shape.yes);
  AfxSetUserInterface(&answer);
  auto steel = std::make_unique<CMaterial>("Default", 7.85e-06, 210000.0, 0.0, 0.3, 1.2e-05);
  auto hole = std::make_unique<CMaterial>("VOID", 0.0, 0.0, 0.0, 0.0, 0.0);
  auto comp = std::make_unique<CTvlMassive>();
  comp->AddMaterial(steel.get());
  comp->AddMaterial(hole.get());
  shape.draw(*comp, steel.get(), hole.get());
  comp->m_bAutoMeshSize = shape.divisions >= 0;
  comp->m_nEdgeDivisions = shape.divisions;
  CStringArray messages, errors;
  Report r;
  const auto t0 = std::chrono::steady_clock::now();
  if (!comp->PreCalc(&messages, &errors, 0))
    r.outcome = 0;
  else
    r.outcome = comp->Calculate(&messages, &errors) ? 1 : -1;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.nodes = comp->m_nNodes;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  r.peakMB = usage.ru_maxrss / 1024.0;
  return r;
}

// The shape calculated in a child process, so that its peak memory is its own.
bool RunInChild(const Shape& shape, Report& report) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    close(fds[0]);
    const Report r = RunShape(shape);
    const bool sent = write(fds[1], &r, sizeof r) == (ssize_t)sizeof r;
    _exit(sent ? 0 : 1);
  }
  close(fds[1]);
  const bool got = read(fds[0], &report, sizeof report) == (ssize_t)sizeof report;
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_CalculationBounds(benchmark::State& state) {
  const Shape& shape = kShapes[state.range(0)];
  state.SetLabel(shape.name);
  Report report;
  for (auto _ : state) {
    if (!RunInChild(shape, report)) return state.SkipWithError("the child process failed");
    state.SetIterationTime(report.seconds);
    if (report.outcome != shape.outcome)
      return state.SkipWithError(report.outcome == -1  ? "refused by the solver after meshing"
                                 : report.outcome == 0 ? "refused before meshing"
                                                       : "calculated where it should have been refused");
  }
  state.counters["outcome"] = report.outcome;
  state.counters["peak_MB"] = report.peakMB;
  state.counters["nodes"] = report.nodes;
}

}  // namespace

BENCHMARK(BM_CalculationBounds)
    ->DenseRange(0, (int)(sizeof kShapes / sizeof kShapes[0]) - 1)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(false)
    ->Unit(benchmark::kSecond);

int main(int argc, char** argv) { return BenchRunAll(argc, argv); }

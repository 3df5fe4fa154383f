// Freeing a geometry graph: a closed outline of n nodes on a circle (a massive area's outline)
// and an open chain of n nodes (a thin-walled section, also with every node a linked node of
// the document), each deleted with its nodes and edges.
// Building the graph is not timed there (BM_ConnectChain times it). time_per_item, the time per node, shows how the
// teardown grows with n.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "thinwall/tvlthsect.h"

namespace {

template <class Graph>
void Fill(Graph& g, int n, bool closed) {
  std::vector<CSNode*> nodes;
  nodes.reserve((size_t)n);
  for (int i = 0; i < n; ++i) {
    const double a = 2.0 * std::numbers::pi * i / n;
    auto* node = new CSNode(1000.0 * std::cos(a), 1000.0 * std::sin(a), 0.0, nullptr, 0);
    g.NewNode(node);
    nodes.push_back(node);
  }
  for (int i = 0; i + 1 < n; ++i) g.CGraph::ConnectNodes(nodes[(size_t)i], nodes[(size_t)i + 1]);
  if (closed) g.CGraph::ConnectNodes(nodes.back(), nodes.front());
}

template <class Graph, class Make>
void Teardown(benchmark::State& state, bool closed, Make make) {
  const int n = (int)state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    Graph* g = make();
    Fill(*g, n, closed);
    state.ResumeTiming();
    delete g;
  }
  state.counters["time_per_item"] =
      benchmark::Counter((double)n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FreeAreaOutline(benchmark::State& state) {
  Teardown<CTvlMSect>(state, true, [] { return new CTvlMSect; });
}
void BM_FreeThinChain(benchmark::State& state) {
  Teardown<CTvlThSect>(state, false, [] { return new CTvlThSect(nullptr); });
}
// The chain's nodes are linked nodes of the document (in the published list), each leaving the
// list as the section goes.
void BM_FreeLinkedThinChain(benchmark::State& state) {
  const int n = (int)state.range(0);
  NODELIST linked;
  CGraph::m_pNodeList = &linked;
  for (auto _ : state) {
    state.PauseTiming();
    auto* g = new CTvlThSect(nullptr);
    Fill(*g, n, false);
    for (POSITION pos = g->GetHeadPosition(); pos;) linked.AddNode(static_cast<CSNode*>(g->CObList::GetNext(pos)));
    state.ResumeTiming();
    delete g;
    if (!linked.IsEmpty()) {
      state.SkipWithError("linked nodes are left");
      break;
    }
  }
  CGraph::m_pNodeList = nullptr;
  state.counters["time_per_item"] =
      benchmark::Counter((double)n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Building the open chain itself: n nodes listed, then joined neighbour to neighbour
// (CGraph::ConnectNodes, whose NewNode asks HasNode of nodes listed long before), as a drawing,
// a paste or an import into a long section does. time_per_item stays flat when the membership
// test is constant time.
void BM_ConnectChain(benchmark::State& state) {
  const int n = (int)state.range(0);
  for (auto _ : state) {
    auto* g = new CTvlThSect(nullptr);
    Fill(*g, n, false);
    state.PauseTiming();
    const bool whole = g->GetEdgeCount() == n - 1;
    delete g;
    if (!whole) {
      state.SkipWithError("the chain is not whole");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["time_per_item"] =
      benchmark::Counter((double)n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_ConnectChain)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FreeAreaOutline)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FreeThinChain)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FreeLinkedThinChain)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Meshing speed of the triangle mesh generator: a rectangle and a rolled I-section outline
// (200 x 100, web 5.6, flanges 8.5, without root fillets) at 1k, 10k and 50k elements.
// The outline is divided at the spacing that gives the element count asked for: found before
// the timing by meshing and correcting the spacing until the count is within 2 per cent (the
// "elements" counter is the count meshed, "asked_pc" its share of the count asked for).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "trigen/trigen.h"

namespace {

typedef std::array<double, 2> Pt;

class OutlineMesh : public CEasyMesh {
 public:
  explicit OutlineMesh(std::vector<Pt> chain) : m_chain(std::move(chain)) {}
  int LoadOuterBoundary() override {
    int n = (int)m_chain.size();
    for (int i = 0; i < n; ++i) {
      LoadPoint(i, m_chain[i][0], m_chain[i][1], 1.0, 1);
      WidenExtent(m_chain[i][0], m_chain[i][1]);
    }
    for (int i = 0; i < n; ++i) LoadSegment(i, i, (i + 1) % n, 1, 1);
    return n;
  }

 private:
  std::vector<Pt> m_chain;
};

// The corners with every edge divided at about spacing h.
std::vector<Pt> Divide(const std::vector<Pt>& corners, double h) {
  std::vector<Pt> out;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Pt& a = corners[i];
    const Pt& b = corners[(i + 1) % corners.size()];
    int n = std::max(1, (int)std::lround(std::hypot(b[0] - a[0], b[1] - a[1]) / h));
    for (int k = 0; k < n; ++k) out.push_back({a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n});
  }
  return out;
}

const std::vector<Pt> kRectangle = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
const double kRectangleArea = 200.0 * 100.0;

const std::vector<Pt> kISection = {{-50, -100}, {50, -100}, {50, -91.5}, {2.8, -91.5}, {2.8, 91.5},   {50, 91.5},
                                   {50, 100},   {-50, 100}, {-50, 91.5}, {-2.8, 91.5}, {-2.8, -91.5}, {-50, -91.5}};
const double kISectionArea = 2 * 100.0 * 8.5 + 183.0 * 5.6;

// The elements of a mesh of the outline divided at spacing h (0 when meshing fails).
int ElementsAt(const std::vector<Pt>& corners, double h) {
  OutlineMesh m(Divide(corners, h));
  const std::vector<Pt> chain = Divide(corners, h);
  return m.Mesh((int)chain.size(), 0, true, false, true) ? m.GetElementCount() : 0;
}

void Run(benchmark::State& state, const std::vector<Pt>& corners, double area) {
  const double asked = (double)state.range(0);
  TrigenResetStatics();
  CEasyMesh::AllocStatics();
  // Elements of about h fill the area with about 2 area / h^2 triangles; the mesher's grading
  // near the boundary changes that, so the spacing is corrected by the count it gives.
  double h = std::sqrt(2.0 * area / asked);
  for (int round = 0; round < 8; ++round) {
    const int made = ElementsAt(corners, h);
    if (made <= 0 || std::fabs(made / asked - 1.0) <= 0.02) break;
    h *= std::sqrt(made / asked);
  }
  std::vector<Pt> chain = Divide(corners, h);
  int elements = 0, nodes = 0;
  for (auto _ : state) {
    OutlineMesh m(chain);
    if (!m.Mesh((int)chain.size(), 0, true, false, true)) state.SkipWithError("meshing failed");
    elements = m.GetElementCount();
    nodes = m.GetNodeCount();
    benchmark::DoNotOptimize(elements);
  }
  CEasyMesh::DeAllocStatics();
  state.counters["elements"] = elements;
  state.counters["asked_pc"] = 100.0 * elements / asked;
  state.counters["nodes"] = nodes;
  state.counters["boundary"] = (double)chain.size();
}

void BM_MeshRectangle(benchmark::State& state) { Run(state, kRectangle, kRectangleArea); }
void BM_MeshISection(benchmark::State& state) { Run(state, kISection, kISectionArea); }

BENCHMARK(BM_MeshRectangle)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshISection)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

// The mesh size known before the mesh is made (massive/calc/meshsize.h).
#include "massive/calc/meshsize.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "calc_model.h"
#include "calc_support.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "tarvel/massive_solver.h"
#include "trigen/easymesh.h"

namespace tvlmass {

namespace {

// The outline of a section in order: its nodes, and the edge from each to the next with the
// parts that SubDivide will make of it (one when there is no edge). The node list is walked
// once: indexed lookups walk it from its head every time.
struct Side {
  const CSNode* from = nullptr;
  const CSNode* to = nullptr;
  int parts = 1;
};

std::vector<Side> SidesOf(const CTvlMSect& s) {
  std::vector<const CSNode*> nodes;
  nodes.reserve((size_t)s.GetNodeCount());
  for (POSITION pos = s.GetHeadPosition(); pos;)
    if (const auto* n = static_cast<const CSNode*>(s.CObList::GetNext(pos))) nodes.push_back(n);
  std::vector<Side> sides(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    Side& side = sides[i];
    side.from = nodes[i];
    side.to = nodes[(i + 1) % nodes.size()];
    const CEdge* e = nodes.size() >= 2 ? CGraph::GetComEdge(side.from, side.to) : nullptr;
    side.parts = e ? std::max(1, e->GetSubDivideParts()) : 1;
  }
  return sides;
}

double PointsOf(const std::vector<Side>& sides) {
  double points = 0.0;
  for (const Side& side : sides) points += side.parts;
  return points;
}

// The region of one section as its general mesher loads it (the outline with the sub-nodes
// that SubDivide will place, the outlines of the inner sections as holes), for the
// generator's estimate; nothing is made on the section.
class EstimateRegion : public CEasyMesh {
 public:
  EstimateRegion(std::vector<Side> outline, std::vector<std::vector<Side>> holes)
      : m_outline(std::move(outline)), m_holes(std::move(holes)) {}
  int LoadOuterBoundary() override { return LoadLoop(m_outline, 0, 1); }
  void LoadInnerBound(int& next) override {
    int mark = 3;
    for (const std::vector<Side>& hole : m_holes) {
      next = LoadLoop(hole, next, mark++);
      LoadSegment(m_segment++, -1, -1, 0, 0);
    }
  }
  // Quiet: a region the generator refuses is told when it is meshed.
  void Alert(LPCSTR) override {}
  bool AlertYN(LPCSTR) override { return true; }

 private:
  int LoadLoop(const std::vector<Side>& loop, int first, int mark) {
    int next = first;
    for (const Side& side : loop)
      for (int k = 0; k < side.parts; ++k) {
        const double t = (double)k / side.parts;
        const double x = side.from->x + t * (side.to->x - side.from->x);
        const double y = side.from->y + t * (side.to->y - side.from->y);
        LoadPoint(next++, x, y, 1.0, mark);
        if (mark == 1) WidenExtent(x, y);
      }
    for (int i = first; i < next; ++i) LoadSegment(m_segment++, i, i + 1 < next ? i + 1 : first, mark, 1);
    return next;
  }
  std::vector<Side> m_outline;
  std::vector<std::vector<Side>> m_holes;
  int m_segment = 0;
};

// Parts of outline edge i of a four-node section, 0 when there is no edge.
int Parts(const std::vector<Side>& sides, size_t i) {
  const CEdge* e = CGraph::GetComEdge(sides[i].from, sides[i].to);
  return e ? e->GetSubDivideParts() : 0;
}

// Whether Discretize meshes the section at all.
bool IsMeshed(const CTvlMSect& s) {
  if (!s.GetMaterial()) return false;
  return !(s.IsVoid() && s.GetOuterSect() && s.GetInnerCount() == 0);
}

// The corner nodes of a section's general mesh: the generator's estimate of the region, or,
// where the region has more boundary points than the node limit (or the generator refuses
// it), its boundary points, which are more than any mesh may have or are told as the
// generator's refusal when the section is meshed.
double GeneralCorners(const std::vector<Side>& outline, std::vector<std::vector<Side>> holes, double boundary,
                      double limit) {
  if (boundary > limit) return boundary;
  const int cells = (int)holes.size();
  EstimateRegion region(outline, std::move(holes));
  double nodes = 0.0;
  return region.EstimateNodes((int)boundary, cells, nodes) ? std::max(nodes, boundary) : boundary;
}

void AddSection(const CTvlMSect& s, double limit, MeshSizeEstimate& total) {
  const std::vector<Side> outline = SidesOf(s);
  // A four-sided area whose opposite edges match is gridded: (2R - 1)(2C - 1) nodes.
  if (outline.size() == 4 && s.GetInnerCount() == 0 && Parts(outline, 0) > 0 &&
      Parts(outline, 0) == Parts(outline, 2) && Parts(outline, 1) == Parts(outline, 3)) {
    const double columns = Parts(outline, 0) + 1.0, rows = Parts(outline, 1) + 1.0;
    total.boundary += 2.0 * (rows - 1.0 + columns - 1.0);
    total.corners += rows * columns;
    total.nodes += (2.0 * rows - 1.0) * (2.0 * columns - 1.0);
    total.elements += 2.0 * (rows - 1.0) * (columns - 1.0);
    return;
  }
  std::vector<std::vector<Side>> holes;
  double b = PointsOf(outline);
  if (CObList* inner = s.GetInnerSects())
    for (POSITION pos = inner->GetHeadPosition(); pos;)
      if (auto* sub = DYNAMIC_DOWNCAST(CTvlMSect, inner->GetNext(pos))) {
        holes.push_back(SidesOf(*sub));
        b += PointsOf(holes.back());
      }
  const double h = (double)holes.size();
  const double v = GeneralCorners(outline, std::move(holes), b, limit) + std::max(0, s.m_nExtraPoints);
  // Euler's relation of a triangulation with B boundary points, V points and h holes:
  // T = 2V - B - 2 + 2h triangles and E = 3V - B - 3 + 3h edges, one mid-side node each.
  total.boundary += b;
  total.corners += v;
  total.elements += std::max(1.0, 2.0 * v - b - 2.0 + 2.0 * h);
  total.nodes += std::max(6.0, 4.0 * v - b - 3.0 + 3.0 * h);
}

// The calibration of the solve-size estimate, measured on meshes of the program
// (bench/calculation_bounds_bench.cpp: discs, rectangles, IPE 200 at fine meshes and with fine
// fillets, a plate of 100 holes, one finely divided side, thin strips): the store takes
// c N^1.5 sqrt(area) / extent entries for N nodes, c from 0.95 (rectangles) to 1.7 (I-sections)
// and 2.8 (a plate of small holes, graded); the factorisation w store^2 / N operations, w from
// 0.53 to 0.93; the mesh's objects and the solver's arrays beside them 3.7 to 3.9 kB per corner
// node, 4.6 kB while a thin strip is meshed, and the store 8 bytes an entry. The low side lies
// under every measurement, the high side over those of ungraded meshes.
struct Calibration {
  double store, work, bytesPerCorner;
};
constexpr Calibration kLowSide{0.9, 0.5, 3500.0};
constexpr Calibration kHighSide{1.8, 1.0, 4600.0};

}  // namespace

MeshSizeEstimate EstimateMeshSize(const CTvlMassive& comp) {
  MeshSizeEstimate total;
  const double limit = CEasyMesh::NodeLimit();
  for (const CTvlMSect* s : AllSections(comp))
    if (IsMeshed(*s)) AddSection(*s, limit, total);
  return total;
}

MeshSpacing SetMeshSpacing(CTvlMassive& comp) {
  MeshSpacing spacing;
  const std::vector<CTvlMSect*> sections = AllSections(comp);
  if (!comp.m_bAutoMeshSize) {
    for (CTvlMSect* s : sections) s->Update(true, false);
    return spacing;
  }
  comp.GetDist(spacing.longest, spacing.shortest);
  if (!(spacing.longest > 0.0) || !(spacing.shortest / spacing.longest > kSmallestEdgeRatio)) {
    spacing.ok = false;
    return spacing;
  }
  double space = GradedSpacing(spacing.shortest, spacing.longest);
  for (CTvlMSect* s : sections) s->Update(true, true);
  int n = comp.m_nEdgeDivisions;
  if (n < 1) n = comp.CalcNumEdgeDiv(spacing.longest, spacing.shortest);
  spacing.division = std::max(n, 1);
  spacing.space = std::min(space, spacing.longest / spacing.division);
  SetNodeSpacing(comp, spacing.space);
  return spacing;
}

void SetNodeSpacing(CTvlMassive& comp, double space) {
  for (CTvlMSect* s : AllSections(comp)) s->SetNodSpace(space * kSpacingFactor, true);
}

SolveSizeEstimate EstimateSolveSize(const MeshSizeEstimate& mesh, double area, double extent, EstimateSide side) {
  const Calibration& c = side == EstimateSide::kLow ? kLowSide : kHighSide;
  SolveSizeEstimate size;
  const double n = std::max(mesh.nodes, 0.0);
  if (!(n > 0.0)) return size;
  // The shape's factor: at most that of a square; a section of no extent counts as a square.
  const double shape = extent > 0.0 && area > 0.0 ? std::min(1.0, std::sqrt(area) / extent) : 1.0;
  size.store = std::max(n, c.store * n * std::sqrt(n) * shape);
  size.work = c.work * size.store * (size.store / n);
  size.bytes = c.bytesPerCorner * std::max(mesh.corners, 0.0) + 8.0 * size.store;
  return size;
}

SolveBound PassedBound(const SolveSizeEstimate& size) {
  if (size.store > (double)TVL_MASS_SKYLINE_ENTRIES) return SolveBound::kStore;
  if (size.work > TVL_MASS_FACTOR_WORK) return SolveBound::kWork;
  if (size.bytes > kCalculationMemory) return SolveBound::kMemory;
  return SolveBound::kFits;
}

double CornersThatFit(const MeshSizeEstimate& mesh, double area, double extent) {
  auto scaled = [&](double corners) {
    MeshSizeEstimate m = mesh;
    const double ratio = mesh.corners > 0.0 ? corners / mesh.corners : 0.0;
    m.corners = corners;
    m.nodes = mesh.nodes * ratio;
    return EstimateSolveSize(m, area, extent, EstimateSide::kHigh);
  };
  if (PassedBound(scaled(mesh.corners)) == SolveBound::kFits) return mesh.corners;
  // Each figure grows with the corners: the largest count that fits, by halving.
  double low = 0.0, high = mesh.corners;
  for (int step = 0; step < 60; ++step) {
    const double mid = 0.5 * (low + high);
    (PassedBound(scaled(mid)) == SolveBound::kFits ? low : high) = mid;
  }
  return low;
}

bool CoarsenToCorners(CTvlMassive& comp, double target, double& space, MeshSizeEstimate& estimate) {
  double longest = -1.0, shortest = -1.0;
  comp.GetDist(longest, shortest);
  estimate = EstimateMeshSize(comp);
  // Each step scales the spacing by the square root of the excess (the inner nodes go with the
  // square of the spacing), a little more, so that a few steps reach the target.
  for (int step = 0; step < 60 && estimate.corners > target; ++step) {
    if (!(space < longest)) return false;
    space = std::min(longest, space * std::max(1.05, 1.02 * std::sqrt(estimate.corners / target)));
    SetNodeSpacing(comp, space);
    estimate = EstimateMeshSize(comp);
  }
  return estimate.corners <= target;
}

}  // namespace tvlmass

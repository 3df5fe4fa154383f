// The mesh size known before the mesh is made (massive/calc/meshsize.h).
#include "massive/calc/meshsize.h"

#include <algorithm>
#include <cmath>

#include "calc_model.h"
#include "calc_support.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"

namespace tvlmass {

namespace {

// Inner nodes per unit area of the generator's meshes whose boundary segments have length 1:
// a quarter above the 2 / sqrt(3) of equilateral triangles of side 1 (two triangles of area
// sqrt(3)/4 per node), for the smaller elements where short segments grade into longer ones.
constexpr double kInnerDensity = 1.25 * 1.1547005383792515;

// One closed outline: its points on the boundary, its area and the sum of the squared segment
// lengths against the length (the length-weighted mean segment, squared, is their ratio).
struct Loop {
  double points = 0.0;
  double area = 0.0;
  double length = 0.0;
  double squares = 0.0;  // sum over the segments of length^2 x length
};

Loop LoopOf(const CTvlMSect& s) {
  Loop loop;
  const int n = s.GetNodeCount();
  double twice = 0.0;
  for (int i = 0; i < n; ++i) {
    const CSNode* a = s.GetNodeAt(i);
    const CSNode* b = s.GetNodeAt((i + 1) % n);
    twice += a->x * b->y - b->x * a->y;
    const CEdge* e = s.GetOutlineEdge(i);
    const double parts = e ? e->GetSubDivideParts() : 1.0;
    const double length = e ? e->GetLength() : std::hypot(b->x - a->x, b->y - a->y);
    loop.points += parts;
    if (std::isfinite(length)) {
      loop.length += length;
      loop.squares += length * length * length / (parts * parts);
    }
  }
  loop.area = std::fabs(0.5 * twice);
  return loop;
}

// Parts of outline edge i, 0 when there is no edge.
int Parts(const CTvlMSect& s, int i) {
  const CEdge* e = s.GetOutlineEdge(i);
  return e ? e->GetSubDivideParts() : 0;
}

// Whether Discretize meshes the section at all.
bool IsMeshed(const CTvlMSect& s) {
  if (!s.GetMaterial()) return false;
  return !(s.IsVoid() && s.GetOuterSect() && s.GetInnerCount() == 0);
}

void AddSection(const CTvlMSect& s, MeshSizeEstimate& total) {
  // A four-sided area whose opposite edges match is gridded: (2R - 1)(2C - 1) nodes.
  if (s.GetNodeCount() == 4 && s.GetInnerCount() == 0 && Parts(s, 0) > 0 && Parts(s, 0) == Parts(s, 2) &&
      Parts(s, 1) == Parts(s, 3)) {
    const double columns = Parts(s, 0) + 1.0, rows = Parts(s, 1) + 1.0;
    total.boundary += 2.0 * (rows - 1.0 + columns - 1.0);
    total.corners += rows * columns;
    total.nodes += (2.0 * rows - 1.0) * (2.0 * columns - 1.0);
    total.elements += 2.0 * (rows - 1.0) * (columns - 1.0);
    return;
  }
  Loop all = LoopOf(s);
  double holes = 0.0, holeArea = 0.0;
  if (CObList* inner = s.GetInnerSects())
    for (POSITION pos = inner->GetHeadPosition(); pos;)
      if (auto* sub = DYNAMIC_DOWNCAST(CTvlMSect, inner->GetNext(pos))) {
        const Loop hole = LoopOf(*sub);
        all.points += hole.points;
        all.length += hole.length;
        all.squares += hole.squares;
        holeArea += hole.area;
        holes += 1.0;
      }
  const double area = std::max(0.0, all.area - holeArea);
  const double size2 = all.length > 0.0 ? all.squares / all.length : 0.0;
  double inner = size2 > 0.0 ? kInnerDensity * area / size2 - 0.5 * all.points : 0.0;
  if (!std::isfinite(inner) || inner < 0.0) inner = inner > 0.0 ? inner : 0.0;
  inner += std::max(0, s.m_nExtraPoints);
  // Euler's relation of a triangulation with B boundary points, V points and h holes:
  // T = 2V - B - 2 + 2h triangles and E = 3V - B - 3 + 3h edges, one mid-side node each.
  const double b = all.points, v = b + inner;
  total.boundary += b;
  total.corners += v;
  total.elements += std::max(1.0, 2.0 * v - b - 2.0 + 2.0 * holes);
  total.nodes += std::max(6.0, 4.0 * v - b - 3.0 + 3.0 * holes);
}

}  // namespace

MeshSizeEstimate EstimateMeshSize(const CTvlMassive& comp) {
  MeshSizeEstimate total;
  for (const CTvlMSect* s : AllSections(comp))
    if (IsMeshed(*s)) AddSection(*s, total);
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

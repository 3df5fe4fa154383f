#pragma once
// The size of a massive mesh known before the mesh is made: the node spacing of the next
// meshing and the nodes and elements that the spacing gives, estimated from the boundary
// points of every meshed section and its area against the size of its boundary segments.
#include "massive/export.h"

class CTvlMassive;

namespace tvlmass {

// The estimate of one meshing (all counts as doubles, so that no sum overflows).
struct MeshSizeEstimate {
  double boundary = 0.0;  // points on the outlines of the meshed sections (corners, sub-nodes)
  double corners = 0.0;   // corner nodes of the elements: the boundary points and the inner ones
  double nodes = 0.0;     // all nodes of the six-node mesh, mid-side nodes included
  double elements = 0.0;
};

// The mesh that the node spacing now set on the edges gives (the sub-node counts that
// SubDivide will make), before any sub-node is placed. The nodes of a four-node section that
// the structured mesher grids are exact; elsewhere the general mesher's own estimate of the
// section's region (its outline and holes with the points that SubDivide will place, the
// element size at each point that of its segments, running linearly in between), so that an
// outline of strongly graded division is estimated as well as an even one. A section with
// more boundary points than the node limit counts its boundary points (it is past the limit
// in any case). The estimate lies within a factor of 1.5 of the real counts (the massive
// tests check it on a table of shapes, with automatic mesh size and without). It is a close
// estimate, not a bound: the node limit holds the meshers themselves. Edges shared by two
// sections count for each of them, so a model of many sections is overestimated a little.
// Takes about the time of a triangulation of the boundary points.
MASSIVE_API MeshSizeEstimate EstimateMeshSize(const CTvlMassive& comp);

// The node spacing of the next meshing, set on every section as the pre-calculation sets it
// (the sub-nodes of the edges are deleted first). With automatic mesh size the spacing comes
// from the edge-division count (or its computed default); division is that count and space
// the spacing. Without it each edge is divided at the length of the shortest edge at its
// ends (division and space 0). False, nothing
// set, when the model's shortest edge is too small against its longest (shortest and
// longest tell by how much).
struct MeshSpacing {
  bool ok = true;
  double division = 0.0;
  double space = 0.0;
  double shortest = -1.0;
  double longest = -1.0;
};
MASSIVE_API MeshSpacing SetMeshSpacing(CTvlMassive& comp);

// Sets the node spacing of automatic mesh size on every section (space > 0).
MASSIVE_API void SetNodeSpacing(CTvlMassive& comp, double space);

// A node spacing, at least space, whose estimate has at most target corner nodes: the spacing
// grows by steps of the square root of the ratio, so that the boundary shrinks with the area.
// The spacing is left set. False when no spacing up to the longest edge gets there (the
// corners of the outlines alone pass the target).
MASSIVE_API bool CoarsenToCorners(CTvlMassive& comp, double target, double& space, MeshSizeEstimate& estimate);

// What the calculation of a mesh will take, known from its estimate before anything is meshed:
// the entries of the renumbered equation system's skyline store, the operations of its
// factorisation, and the memory at the calculation's peak (the mesh's objects and the store).
// After a renumbering the mean column height of a plane mesh grows like the square root of its
// nodes times sqrt(area) / extent (the section's area against the larger side of its box). The
// low side lies below what the solver measured on every mesh of the calibration, so that a
// system the solver takes is not refused on its estimate; the high side above it on meshes of
// even size, so that a mesh made coarser to its fit calculates.
struct SolveSizeEstimate {
  double store = 0.0;  // skyline entries
  double work = 0.0;   // factorisation operations
  double bytes = 0.0;  // memory at the peak
};
enum class EstimateSide { kLow, kHigh };
// area: the meshed area; extent: the larger side of the box around the meshed sections.
MASSIVE_API SolveSizeEstimate EstimateSolveSize(const MeshSizeEstimate& mesh, double area, double extent,
                                                EstimateSide side = EstimateSide::kLow);

// The bound of one calculation that an estimate passes first: the solver's store and work
// bounds (tarvel/massive_solver.h), then the memory of one calculation.
enum class SolveBound { kFits, kStore, kWork, kMemory };
// Largest memory of one calculation, bytes.
constexpr double kCalculationMemory = 2e9;
MASSIVE_API SolveBound PassedBound(const SolveSizeEstimate& size);

// The largest corner count of a mesh like the estimate's (its nodes per corner, its area and
// extent) whose calculation fits every bound on the high side; the estimate's own corners when
// they fit.
MASSIVE_API double CornersThatFit(const MeshSizeEstimate& mesh, double area, double extent);

}  // namespace tvlmass

#pragma once
// CEasyMesh: the triangle mesh generator (a constrained Delaunay triangulation of the loaded
// points and segments, refined by inserted points inside the region, then smoothed).
//
// What a finished mesh holds:
// - every loaded point is node at its load index (a point on the place of an earlier one,
//   or outside the region, is marked removed and the elements use the earlier index);
// - no node is added on a loaded segment: the loaded segments are exactly the boundary
//   edges of the mesh (and the inner edges along refinement graphs);
// - the region is inside the outer chains (mark 1) and outside every inner chain (marks 3,
//   4, …); refinement points and graphs (mark 2) inside it are embedded;
// - elements are counter-clockwise with an area above 1e-12;
// - the element size follows the lengths of the loaded segments near it and the spacing
//   values of refinement points, graded smoothly in between.
// The node limit (m_nMaxNodes, see NodeLimit, or a tighter RunNodeLimit) caps the nodes: when refinement reaches it,
// refinement stops, the mesh so far (valid, only coarser) is saved and Mesh returns true after a note (unless quiet).
// More loaded points than the limit is an error.
#include "trigen/mgenerator.h"
#include "trigen/statics.h"

class TRIGEN_API CEasyMesh : public CMGenerator {
 public:
  // Empty extent (minima at the largest double, maxima at its negative).
  CEasyMesh();
  ~CEasyMesh() override;
  CEasyMesh(const CEasyMesh&) = default;
  CEasyMesh& operator=(const CEasyMesh&) = default;

  // The node limit of one meshing (process-wide; at least 3 for Mesh to run).
  static int m_nMaxNodes;
  // The limit in force: m_nMaxNodes, at most kTrigenNodeCeiling.
  static int NodeLimit() { return m_nMaxNodes < kTrigenNodeCeiling ? m_nMaxNodes : kTrigenNodeCeiling; }
  // Reserves the process-wide work storage that meshings reuse (kept between calls until
  // DeAllocStatics); true when it is reserved. Mesh also works without it.
  static bool AllocStatics();
  // Releases the work storage (nothing when none is reserved).
  static void DeAllocStatics();
  // True while the work storage is reserved.
  static bool StaticsAllocated();

  // Meshes the region that the load hooks describe. points: the caller's estimate of the
  // points it will load (reserves the tables; 0 to m_nMaxNodes); cellCount: the number of
  // inner chains (0 or more); quiet: no notes or questions, only errors; bDrawSteps: every
  // edge made by an inserted point is drawn through Draw_line; bSmooth: the generated nodes
  // are smoothed (each moved towards the mean of its neighbours where the elements stay
  // valid). Calls Load, meshes, fills the node and element tables, calls Save and returns its
  // result. False after an Alert for bad arguments or input (non-finite or out-of-range
  // points, crossing segments, no region, a zero-area triangle between loaded points, more
  // points than the node limit); false also when m_bStop was raised (Save is still called).
  bool Mesh(int points, int cellCount, bool quiet, bool bDrawSteps, bool bSmooth);

  // The nodes that Mesh would make of the region that the load hooks describe, estimated
  // from the triangulation of the loaded points alone (no refinement, no tables filled, Save
  // not called): the element size that Mesh gives the loaded points, linear between them,
  // fills the region with equilateral triangles. Within a factor of 1.5 of the mesh for
  // outlines of even and of strongly graded division, holes and thin strips; a mesh that the
  // node limit would stop has more. points and cellCount as for Mesh. False after an Alert
  // when Mesh would refuse the region before refining it (nodes is then 0).
  bool EstimateNodes(int points, int cellCount, double& nodes);

  // Extent of the region (x: the section's y, y: the section's z); the subclass sets it and
  // widens it while loading. Mesh widens it by every loaded point and uses it as the scale
  // of its tolerances.
  double m_dMinX;
  double m_dMinY;
  double m_dMaxX;
  double m_dMaxY;
  // Sets the empty extent.
  void ResetExtent();
  // Widens the extent to hold (x, y).
  void WidenExtent(double x, double y);

  // A tighter node limit for the meshings of this generator (0, the start value: none): the
  // limit in force is the smaller of it and NodeLimit(). A caller that shares the node limit
  // among several meshings gives each its part here.
  void SetRunNodeLimit(int nodes) { m_nRunLimit = nodes; }
  int RunNodeLimit() const { return m_nRunLimit > 0 && m_nRunLimit < NodeLimit() ? m_nRunLimit : NodeLimit(); }

  // Facts of the last Mesh: the nodes it generated, and whether the node limit stopped it.
  int GetGeneratedCount() const { return m_nGenerated; }
  bool HitNodeLimit() const { return m_bHitLimit; }

 private:
  bool LoadChecked(int points, int cellCount, int limit, double& scale, int& count);
  int m_nRunLimit = 0;
  int m_nGenerated = 0;
  bool m_bHitLimit = false;
};

// CEasyMesh: argument checks, the work storage and the meshing driver.
#include "trigen/easymesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>

#include "cdt_mesher.h"

namespace {

// Loaded points above this count make Mesh ask the dense-boundary question.
constexpr int kDenseBoundaryPoints = 20000;

// Nodes per unit of the integral of 1 / size^2 over the region: those of equilateral
// triangles of the size (2 / sqrt(3) per unit area at size 1), of which the boundary points
// take their half of the area along the boundary.
constexpr double kEstimateDensity = 1.1547005383792515;

// Bounds of the coordinates (mm) that Mesh accepts.
constexpr double kLargestCoordinate = 1e9;
constexpr double kSmallestExtent = 1e-5;

// The work storage that meshings reuse between AllocStatics and DeAllocStatics.
struct WorkStorage {
  trigen::MesherOutput output;
};
WorkStorage* g_work = nullptr;

}  // namespace

CEasyMesh::CEasyMesh() { ResetExtent(); }
CEasyMesh::~CEasyMesh() = default;

void CEasyMesh::ResetExtent() {
  m_dMinX = m_dMinY = DBL_MAX;
  m_dMaxX = m_dMaxY = -DBL_MAX;
}

void CEasyMesh::WidenExtent(double x, double y) {
  if (x < m_dMinX) m_dMinX = x;
  if (x > m_dMaxX) m_dMaxX = x;
  if (y < m_dMinY) m_dMinY = y;
  if (y > m_dMaxY) m_dMaxY = y;
}

bool CEasyMesh::AllocStatics() {
  if (!g_work) g_work = new WorkStorage;
  return true;
}

void CEasyMesh::DeAllocStatics() {
  delete g_work;
  g_work = nullptr;
}

bool CEasyMesh::StaticsAllocated() { return g_work != nullptr; }

bool CEasyMesh::LoadChecked(int points, int cellCount, int limit, double& scale, int& count) {
  char text[200];
  if (limit < 3) {
    std::snprintf(text, sizeof text, "The node limit of the mesh generator (%d) is too small.", limit);
    Alert(text);
    return false;
  }
  if (points < 0 || cellCount < 0 || cellCount > limit) {
    std::snprintf(text, sizeof text, "The mesh generator was given %d points and %d inner boundaries.", points,
                  cellCount);
    Alert(text);
    return false;
  }
  if (points > limit) {
    std::snprintf(text, sizeof text, "The region has %d boundary points, more than the node limit of %d.", points,
                  limit);
    Alert(text);
    return false;
  }
  m_nExpectedPoints = points;
  m_nExpectedSegments = points;
  bool loaded;
  try {
    loaded = Load();
  } catch (const std::bad_alloc&) {
    ClearTables();
    Alert("The mesh generator ran out of memory while loading the region.");
    return false;
  }
  if (!loaded) return false;

  count = 0;
  for (const MGPoint& p : m_aPoints) {
    if (!p.bLoaded) continue;
    ++count;
    WidenExtent(p.x, p.y);
  }
  if (count < 3) {
    Alert("The region to mesh has fewer than three points.");
    return false;
  }
  // Coordinates far beyond any section (in mm) or a region too small to hold elements of the
  // smallest area are refused before they reach the arithmetic.
  scale = std::fmax(m_dMaxX - m_dMinX, m_dMaxY - m_dMinY);
  double reach =
      std::fmax(std::fmax(std::fabs(m_dMinX), std::fabs(m_dMaxX)), std::fmax(std::fabs(m_dMinY), std::fabs(m_dMaxY)));
  if (!std::isfinite(scale) || !(reach <= kLargestCoordinate)) {
    Alert("The region to mesh has coordinates too large to mesh.");
    return false;
  }
  if (!(scale >= kSmallestExtent)) {
    Alert("The region to mesh is too small to mesh.");
    return false;
  }
  return true;
}

bool CEasyMesh::Mesh(int points, int cellCount, bool quiet, bool bDrawSteps, bool bSmooth) {
  m_nGenerated = 0;
  m_bHitLimit = false;
  m_aNodes.clear();
  m_aElements.clear();
  const int limit = RunNodeLimit();
  double scale = 0.0;
  int count = 0;
  if (!LoadChecked(points, cellCount, limit, scale, count)) return false;
  char text[200];
  if (!quiet && count > kDenseBoundaryPoints && !AlertYN(kTrigenDenseBoundaryQuestion)) return false;

  trigen::MesherInput in;
  in.points = &m_aPoints;
  in.segments = &m_aSegments;
  in.maxNodes = limit;
  in.scale = scale;
  in.smooth = bSmooth;
  in.drawSteps = bDrawSteps;
  trigen::MesherOutput local;
  trigen::MesherOutput& out = g_work ? g_work->output : local;
  if (!trigen::RunMesher(in, out, *this)) {
    Alert(out.error.c_str());
    return false;
  }
  m_aNodes.swap(out.nodes);
  m_aElements.swap(out.elements);
  m_nGenerated = out.generated;
  m_bHitLimit = out.hitLimit;
  if (m_bHitLimit && !quiet && !out.stopped) {
    std::snprintf(text, sizeof text,
                  "The mesh reached the node limit of %d nodes: it is coarser than the spacing asks for.", limit);
    Alert(text);
  }
  // A stop that arrives while the note is open, or while Save runs, also makes the meshing
  // incomplete: the subclass saves nothing once the flag is raised.
  bool saved = Save();
  return saved && !out.stopped && !m_bStop;
}

bool CEasyMesh::EstimateNodes(int points, int cellCount, double& nodes) {
  nodes = 0.0;
  double scale = 0.0;
  int count = 0;
  // The region is loaded and checked as for meshing (more points than the node limit are
  // refused: no mesh may have them).
  if (!LoadChecked(points, cellCount, NodeLimit(), scale, count)) return false;
  trigen::MesherInput in;
  in.points = &m_aPoints;
  in.segments = &m_aSegments;
  in.maxNodes = NodeLimit();
  in.scale = scale;
  trigen::MeshEstimate estimate;
  std::string error;
  if (!trigen::EstimateMesher(in, estimate, error, *this)) {
    Alert(error.c_str());
    return false;
  }
  nodes = estimate.loaded + std::max(0.0, kEstimateDensity * estimate.integral - 0.5 * estimate.loaded);
  return true;
}

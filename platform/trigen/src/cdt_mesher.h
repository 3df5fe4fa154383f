#pragma once
// The meshing itself, apart from the hooks: from the loaded point and segment tables to the
// node and element tables. Only cdt_mesher.cpp includes CGAL.
#include <string>
#include <vector>

#include "trigen/mgenerator.h"

namespace trigen {

struct MesherInput {
  const std::vector<MGPoint>* points = nullptr;      // the loaded points (not owned)
  const std::vector<MGSegment>* segments = nullptr;  // the loaded segments (not owned)
  int maxNodes = 0;                                  // node limit: loaded indices plus generated nodes
  double scale = 1.0;                                // size of the region's extent (largest side), above 0
  bool smooth = true;                                // smooth the generated nodes
  bool drawSteps = false;                            // draw the edges of every inserted node
};

struct MesherOutput {
  std::vector<MGNode> nodes;        // loaded indices first, then the generated nodes
  std::vector<MGElement> elements;  // counter-clockwise triangles of the region
  int generated = 0;                // nodes generated
  bool hitLimit = false;            // the node limit ended refinement
  bool stopped = false;             // CMGenerator::m_bStop ended refinement
  std::string error;                // set when the meshing failed (the text for Alert)
};

// What the triangulation of the loaded points alone tells of the mesh: the element size
// there runs linearly over each triangle between the sizes at its corners (those that Run
// gives the loaded points), and refinement fills the region at that size.
struct MeshEstimate {
  double integral = 0.0;  // of 1 / size^2 over the region
  double loaded = 0.0;    // distinct loaded points
};

// Triangulates the loaded tables without refining them; false with error set on failure
// (the failures of RunMesher before refinement).
bool EstimateMesher(const MesherInput& in, MeshEstimate& estimate, std::string& error, CMGenerator& hooks);

// Meshes the loaded tables; draws through hooks.Draw_line when drawSteps and polls
// CMGenerator::m_bStop. False with out.error set on failure.
bool RunMesher(const MesherInput& in, MesherOutput& out, CMGenerator& hooks);

}  // namespace trigen

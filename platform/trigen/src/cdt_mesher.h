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

// Meshes the loaded tables; draws through hooks.Draw_line when drawSteps and polls
// CMGenerator::m_bStop. False with out.error set on failure.
bool RunMesher(const MesherInput& in, MesherOutput& out, CMGenerator& hooks);

}  // namespace trigen

#pragma once
// The massive result view's plain steps, kept apart from its drawing: the result node behind a
// picked name, the stress a node's bar shows with its label, the hovered node's status-bar
// texts, and the shear arrow at the top of a bar. Nothing here draws; the widget draws what
// these answer (the contour bands are the profile library's ContourBands).
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "mfc/mfc.h"

class CCrSectComp;
class CSNode;
class CSectMeshArea;
class CUnitSettings;

// The mesh nodes of a massive compound by identifier (the compound's own object lookup knows
// only the outlines). Built once, asked for every hover; Clear when the mesh may have changed.
class CResultNodeIndex {
 public:
  // The mesh node with this identifier, or null (built from comp on the first call after
  // Clear, and again for another compound than the one it was built from).
  CSNode* Find(CCrSectComp& comp, unsigned long id);
  void Clear() { m_bBuilt = false, m_nodes.clear(); }
  bool IsBuilt() const { return m_bBuilt; }

 private:
  std::unordered_map<unsigned long, CSNode*> m_nodes;
  const CCrSectComp* m_pBuiltFrom = nullptr;  // compared only, never followed
  bool m_bBuilt = false;
};

// The result node behind a picked name (area index x 100000000 + node identifier): decoded
// with its bounds checked, then looked up by identifier among the mesh nodes of comp, never
// taken as an address. Null for 0, a name that decodes to nothing, or an unknown identifier;
// area receives the area index of the name.
CSNode* ResultPickNode(CCrSectComp& comp, CResultNodeIndex& index, std::uint32_t name, int& area);

// The value of stress kind at a result node, N/mm^2 (the mean over the elements of its area,
// the area being the entry at index area of the node's owner list, the last one when the list
// is shorter); a value below 1e-12 of the kind's largest size in the section is rounding noise
// and is 0 (TvlZeroBelowScale). False, value 0, when the node has no meshed area or the
// compound no results.
bool NodeStress(CCrSectComp& comp, const CSNode* node, int area, int kind, double& value);

// The label of a stress bar: the number with "%u" while drawSelNum is 1, the value (N/mm^2)
// in display stress units with " %.3e" while it is 0, otherwise no text.
CString NodeStressLabel(int drawSelNum, unsigned number, double value, const CUnitSettings& units);

// The status-bar texts of a hovered node's coordinates (y', z' in mm) in the display length
// unit: pane 1 "Y':  %.*e " (e-format) or "Y':  %.*f ", pane 2 "Z' %.*e " or "Z': %.*f ",
// each followed by the unit label.
CString HoverCoordText(int pane, double value, const CUnitSettings& units);

// The shear arrow drawn at the top of a node's bar: from origin (the bar's top (y', z',
// v scale)) along direction (in the section plane) with length v scale.
struct CShearArrow {
  double origin[3] = {0.0, 0.0, 0.0};
  double direction[3] = {0.0, 0.0, 0.0};
  double length = 0.0;
};

// The arrow of kinds 9 (Tau_r due to M_x: direction the node's kinds 7, 8) and 13 (Resulting
// Tau: kinds 7 + 5 + 3, 8 + 6 + 4), turned from the principal axes into the section plane by
// the compound's principal angle (none without an axis). False for any other kind or a node
// without results.
bool ShearArrow(CCrSectComp& comp, const CSNode* node, int area, int kind, double scale, CShearArrow& arrow);

// A result node as the compound's pick drawing draws it: at (y', z') and the height of its
// mean value of the active kind times the stress scale, under its pick name.
struct CResultPoint {
  double y = 0.0, z = 0.0, h = 0.0;
  std::uint32_t name = 0;
};

// The result nodes of comp for the stress kind, each mesh node once per meshed area (areas in model order, nodes in
// the order their area's elements list them): the mean over the area's elements (a corner its
// value there, a mid-side node the mean of its side's corners), named by the position in its
// owner list of the area's first element that holds it (index 0 when that name would not fit).
// Empty while the compound is busy or has no results. Heights by the view's stress scale.
std::vector<CResultPoint> ResultPoints(CCrSectComp& comp, int kind, double stressScale);

// The pick of the hover: among the points whose window point lies in the square of 2 aperture
// pixels about the pixel (x, y), the name of the one drawn nearest the pixel's middle (of those
// within half a pixel of that distance the one nearest the viewer, the later of equal depths);
// 0 when none does. project gives a point's window x, y (pixels from the top
// left) and depth (-1 near to 1 far), false for a point that is not shown.
std::uint32_t NearestResultName(
    const std::vector<CResultPoint>& points, double x, double y, int aperture,
    const std::function<bool(const CResultPoint&, double& wx, double& wy, double& depth)>& project);

// The massive result view's plain steps (views/mresultlogic.h).
#include "views/mresultlogic.h"

#include <algorithm>
#include <cmath>

#include "dimconv/slots.h"
#include "femcells/element.h"
#include "femcells/meshorganizer.h"
#include "netgeom/axis.h"
#include "netgeom/snode.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/resultpick.h"
#include "profilelib/section.h"
#include "profilelib/stresskind.h"

namespace {

void IndexArea(CSectArea* area, std::unordered_map<unsigned long, CSNode*>& nodes) {
  if (!area) return;
  if (auto* meshed = dynamic_cast<CSectMeshArea*>(area))
    if (CMeshOrganizer* org = meshed->GetMeshOrg())
      for (POSITION pos = org->GetHeadPosition(); pos;)
        if (auto* element = dynamic_cast<CElement*>(org->GetNext(pos)))
          for (POSITION np = element->GetHeadPosition(); np;)
            if (auto* node = dynamic_cast<CSNode*>(element->CObList::GetNext(np))) nodes.emplace(node->GetID(), node);
  if (CObList* inner = area->GetInnerSects())
    for (POSITION pos = inner->GetHeadPosition(); pos;) IndexArea(dynamic_cast<CSectArea*>(inner->GetNext(pos)), nodes);
}

}  // namespace

CSNode* CResultNodeIndex::Find(CCrSectComp& comp, unsigned long id) {
  if (!m_bBuilt || m_pBuiltFrom != &comp) {
    m_nodes.clear();
    m_pBuiltFrom = &comp;
    for (POSITION pos = comp.GetHeadPosition(); pos;)
      IndexArea(dynamic_cast<CSectArea*>(comp.CCrSectComp::GetNext(pos)), m_nodes);
    m_bBuilt = true;
  }
  const auto it = m_nodes.find(id);
  return it == m_nodes.end() ? nullptr : it->second;
}

CSNode* ResultPickNode(CCrSectComp& comp, CResultNodeIndex& index, std::uint32_t name, int& area) {
  int at = 0;
  unsigned long id = 0;
  if (!DecodeResultPickName(name, at, id)) return nullptr;
  // Node identifiers stay below the base: a larger one names nothing that was drawn.
  if (id == 0 || id >= kResultPickBase) return nullptr;
  CSNode* node = index.Find(comp, id);
  if (node) area = at;
  return node;
}

bool NodeStress(CCrSectComp& comp, const CSNode* node, int area, int kind, double& value) {
  value = 0.0;
  if (!node || !IsStressKind(kind)) return false;
  // The compound hands its forces to the element statics that the values are evaluated with.
  double dMax = 0.0, dMin = 0.0;
  if (!comp.GetMaxMinStress(kind, dMax, dMin)) return false;
  const CSectMeshArea* meshed = ResultPickArea(node, area, comp);
  if (!meshed || !meshed->GetMeshOrg()) return false;
  // A stress below 1e-12 of the kind's largest in the section (a node on the neutral axis) is 0.
  value = TvlZeroBelowScale(meshed->RetAddMeanStress(node, kind), std::max(std::fabs(dMax), std::fabs(dMin)));
  return true;
}

CString NodeStressLabel(int drawSelNum, unsigned number, double value, const CUnitSettings& units) {
  if (drawSelNum == 1) return TvlFormat("%u", number);
  if (drawSelNum != 0) return CString();
  return TvlFormat(" %.3e", value * units.Factor(kQuantityStress, units.Unit(kSlotStress)));
}

CString HoverCoordText(int pane, double value, const CUnitSettings& units) {
  const int unit = units.Unit(kSlotLength), decimals = units.Decimals(kSlotLength);
  const bool e = units.Format(kSlotLength) == kFormatE;
  const double shown = value * units.Factor(kQuantityLength, unit);
  CString text;
  if (pane == 1)
    text = e ? TvlFormat("Y':  %.*e ", decimals, shown) : TvlFormat("Y':  %.*f ", decimals, shown);
  else
    text = e ? TvlFormat("Z' %.*e ", decimals, shown) : TvlFormat("Z': %.*f ", decimals, shown);
  return text + units.Label(kQuantityLength, unit);
}

bool ShearArrow(CCrSectComp& comp, const CSNode* node, int area, int kind, double scale, CShearArrow& arrow) {
  if (!node || (kind != kMassTauRMx && kind != kMassTauRes)) return false;
  double v = 0.0;
  if (!NodeStress(comp, node, area, kind, v)) return false;
  auto sum = [&](std::initializer_list<int> kinds) {
    double s = 0.0, part = 0.0;
    for (int k : kinds)
      if (NodeStress(comp, node, area, k, part)) s += part;
    return s;
  };
  double a = 0.0, b = 0.0;
  if (kind == kMassTauRMx) {
    a = sum({kMassTauXyMx});
    b = sum({kMassTauXzMx});
  } else {
    a = sum({kMassTauXyMx, kMassTauXyVz, kMassTauXyVy});
    b = sum({kMassTauXzMx, kMassTauXzVz, kMassTauXzVy});
  }
  // Principal axes to the section plane: turned by the principal angle.
  if (const CAxis* axis = comp.GetAxis(); axis && axis->GetOrigin() && axis->GetDirNode()) {
    const double t = axis->GetAngle(), c = std::cos(t), s = std::sin(t);
    const double ga = c * a - s * b, gb = s * a + c * b;
    a = ga;
    b = gb;
  }
  arrow.origin[0] = node->x;
  arrow.origin[1] = node->y;
  arrow.origin[2] = v * scale;
  arrow.direction[0] = a;
  arrow.direction[1] = b;
  arrow.direction[2] = 0.0;
  arrow.length = v * scale;
  return true;
}

namespace {

// The points of one meshed area (its own mesh; inner sections come on their own): the nodes
// the drawing names for picking, at the heights it draws them.
void AreaPoints(CSectMeshArea& area, int kind, double scale, std::vector<CResultPoint>& out) {
  for (const CResultNodePoint& point : ResultNodePoints(area, kind))
    out.push_back({point.node->x, point.node->y, point.value * scale, point.name});
}

void CollectPoints(CSectArea* area, int kind, double scale, std::vector<CResultPoint>& out) {
  if (!area) return;
  if (auto* meshed = dynamic_cast<CSectMeshArea*>(area)) AreaPoints(*meshed, kind, scale, out);
  if (CObList* inner = area->GetInnerSects())
    for (POSITION pos = inner->GetHeadPosition(); pos;)
      CollectPoints(dynamic_cast<CSectArea*>(inner->GetNext(pos)), kind, scale, out);
}

}  // namespace

std::vector<CResultPoint> ResultPoints(CCrSectComp& comp, int kind, double stressScale) {
  std::vector<CResultPoint> points;
  // The compound hands its forces to the element statics that the values are evaluated with.
  double dMax = 0.0, dMin = 0.0;
  if (!IsStressKind(kind) || comp.IsBusy() || !comp.GetMaxMinStress(kind, dMax, dMin)) return points;
  for (POSITION pos = comp.GetHeadPosition(); pos;)
    CollectPoints(dynamic_cast<CSectArea*>(comp.CCrSectComp::GetNext(pos)), kind, stressScale, points);
  return points;
}

std::uint32_t NearestResultName(
    const std::vector<CResultPoint>& points, double x, double y, int aperture,
    const std::function<bool(const CResultPoint&, double& wx, double& wy, double& depth)>& project) {
  std::uint32_t best = 0;
  double bestDistance = 0.0, bestDepth = 0.0;
  // The pick square about the pixel's middle; within it the point drawn nearest the pointer
  // wins, of points drawn within half a pixel of each other the one nearer the viewer.
  const double cx = x + 0.5, cy = y + 0.5, half = (double)std::max(0, aperture);
  for (const CResultPoint& p : points) {
    double wx = 0, wy = 0, depth = 0;
    if (!project(p, wx, wy, depth)) continue;
    if (std::fabs(wx - cx) > half || std::fabs(wy - cy) > half || depth < -1.0 || depth > 1.0) continue;
    const double distance = std::hypot(wx - cx, wy - cy);
    const bool tie = best != 0 && std::fabs(distance - bestDistance) <= 0.5;
    if (best == 0 || (tie ? depth <= bestDepth : distance < bestDistance)) {
      best = p.name;
      bestDistance = distance;
      bestDepth = depth;
    }
  }
  return best;
}

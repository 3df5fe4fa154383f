#include "shell/toolbands.h"

#include "netgeom/snode.h"
#include "views/mmodelview.h"
#include "views/thmodelview.h"

CToolBands ThinToolBands(const CThModelView& view) {
  CToolBands bands;
  const CToolBands::Point cursor{view.m_dCursorY, view.m_dCursorZ};
  auto at = [](const CSNode* n) { return CToolBands::Point{n->x, n->y}; };
  CSNode* const* p = view.m_pToolNodes;
  switch (view.m_uiGeomTool) {
    case kToolPolyline:
      if (view.m_pLastNode) {
        bands.points.push_back(at(view.m_pLastNode));
        bands.strips.push_back({at(view.m_pLastNode), cursor});
      }
      break;
    case kToolTriangle:
    case kToolQuad:
      if (p[0] && p[1] && p[2] && view.m_uiGeomTool == kToolQuad)
        bands.strips.push_back({at(p[0]), cursor, at(p[2]), cursor});
      else if (p[0] && p[1])
        bands.strips.push_back({at(p[0]), cursor, at(p[1]), cursor});
      else if (p[0])
        bands.strips.push_back({at(p[0]), cursor});
      break;
    case kToolRectangle:
      if (p[0]) {
        const double x1 = p[0]->x, y1 = p[0]->y, cx = cursor[0], cy = cursor[1];
        bands.strips.push_back({{x1, y1}, {x1, cy}, {cx, cy}, {cx, y1}, {x1, y1}});
      }
      break;
    default: break;
  }
  return bands;
}

CToolBands MassiveToolBands(const CMModelView& view) {
  (void)view;
  return {};
}

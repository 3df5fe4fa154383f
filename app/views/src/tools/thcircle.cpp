// The thin-walled circle tool.
#include "views/tools/thcircle.h"

#include <cmath>

#include "dimconv/slots.h"
#include "dimconv/units.h"
#include "mfc/ui.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "thinwall/tvlthsect.h"
#include "views/tools/thdialogs.h"
#include "views/tools/toolhost.h"

CThCircleTool::CThCircleTool(IThToolHost& view) : CThTool(kToolCircle, view) {}

bool CThCircleTool::Click(double y, double z, UINT nFlags) {
  (void)nFlags;
  if (!m_view.GetDocument() || !m_view.GetComp()) return false;
  if (SyncPoints() == 0)
    TakeFirstNode(m_pts.nodes[0], y, z);
  else
    PointOnCircle(y, z);
  m_view.Host().Invalidate(false);
  return true;
}

void CThCircleTool::Abandon() {
  for (int i = 1; i >= 0; --i) {
    m_view.TakeBackNode(m_pts.nodes[i]);
    m_pts.nodes[i] = nullptr;
  }
  DropUndo();
  m_view.Host().RebuildObjectTree();
}

void CThCircleTool::PointOnCircle(double y, double z) {
  CTarvelDoc* doc = m_view.GetDocument();
  CCrSectComp* comp = m_view.GetComp();
  CSNode** p = m_pts.nodes;
  const double point[2] = {y, z};
  int status = 0;
  p[1] = m_view.PickOrCreateNode(point, &status);
  // The tool ends at this click, before the dialog.
  m_view.EndTool(kToolCircle);
  // On the centre itself (or nothing usable): no ring can go through it.
  if (!p[1] || (p[1]->x == p[0]->x && p[1]->y == p[0]->y)) {
    Abandon();
    return;
  }
  // The dialog shows the radius in the display length unit.
  const int system = iStandard == 1 ? 1 : 0;
  const int unit = iConv[system][0][kConvUnit];
  const double factor = MetricToX(system, 3, unit);
  const double radius = std::hypot(p[1]->x - p[0]->x, p[1]->y - p[0]->y);
  CCircleChoice choice;
  choice.dRadius = radius * factor;
  choice.strUnit = UnitString(system, 3, unit);
  IThToolDialogs* dialogs = Dialogs();
  if (!dialogs || !dialogs->RunCircleDialog(choice) || choice.nNodes < kMinNodes || choice.nNodes > kMaxNodes) {
    Abandon();
    return;
  }
  double newRadius = radius;
  if (choice.nOption != 0) {
    newRadius = choice.dRadius / factor;
    if (!std::isfinite(newRadius) || !(newRadius > 0.0)) {
      Abandon();
      return;
    }
    // An existing point moved onto the typed radius drags its segments along.
    if (p[1]->GetType() != 1 && newRadius != radius &&
        AfxMessageBox(kDistortQuestion, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
      Abandon();
      return;
    }
  }
  CSNode* centre = p[0];
  CSNode* start = p[1];
  p[0] = p[1] = nullptr;
  const CToolPoint c{centre->x, centre->y};
  const CToolPoint picked{start->x, start->y};
  const CToolPoint s = PointAtRadius(c, picked, newRadius);
  start->x = s.y;
  start->y = s.z;
  const std::vector<CToolPoint> at = CirclePoints(c, s, choice.nNodes);
  // The centre goes before the ring is made (it may be a node of the point's section).
  m_view.TakeBackNode(centre);
  std::vector<CSNode*> ring{start};
  for (size_t i = 1; i < at.size(); ++i) {
    CSNode* n = new CSNode(at[i].y, at[i].z, 0.0);
    n->SetType(1);
    ring.push_back(n);
  }
  CTvlThSect* sect = DYNAMIC_DOWNCAST(CTvlThSect, start->GetGraph());
  std::vector<CEdge*> segs;
  if (sect) {
    CMaterial* material = ActiveMaterial();
    const double width = ActiveWidth();
    // The last node to the first, then each node to the next: n nodes, n segments.
    segs.push_back(sect->ConnectNodes(ring.back(), ring.front(), material, width));
    for (size_t i = 0; i + 1 < ring.size(); ++i)
      segs.push_back(sect->ConnectNodes(ring[i], ring[i + 1], material, width));
  }
  bool refused = !sect;
  for (CEdge* e : segs)
    if (!e || m_view.SegmentCrossing(e) != 0) refused = true;
  if (refused) {
    // The ring goes: its new nodes with their segments, then the point on the circle as it was
    // picked (an existing point stays, one inserted on a segment rejoins its halves).
    for (size_t i = 1; i < ring.size(); ++i) m_view.TakeBackNode(ring[i]);
    start->x = picked.y;
    start->y = picked.z;
    start->SetType((DWORD)status);
    m_view.TakeBackNode(start);
    DropUndo();
  } else {
    for (CSNode* n : ring) n->SetType(CSNode::typeFree);
    CommitUndo();
    // No result of the model before the ring survives it.
    comp->ResetParam();
  }
  doc->SetModifiedFlag(TRUE);
  m_view.Host().RebuildObjectTree();
}

CToolBand CThCircleTool::Band() const {
  CToolBand band;
  // The radius from the centre to the cursor.
  if (const CSNode* c = m_pts.nodes[0])
    band.strips.push_back({{CBandVertex::kModel, c->x, c->y}, {CBandVertex::kCursor, 0.0, 0.0}});
  return band;
}

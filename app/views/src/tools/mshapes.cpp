// The area tools of the massive view, one class per shape.
#include "views/tools/mshapes.h"

#include <algorithm>
#include <cmath>

#include "../areanesting.h"
#include "../crossing.h"
#include "dimconv/slots.h"
#include "dimconv/units.h"
#include "doc/tarveldoc.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "mfc/format.h"
#include "mfc/ui.h"
#include "netgeom/netgeom.h"
#include "views/tools/geometry.h"
#include "views/tools/thcircle.h"
#include "views/tools/thdialogs.h"
#include "views/tools/toolhost.h"

// ---- quadrilateral, triangle, polygon ----

CMQuadTool::CMQuadTool(IMToolHost& view) : CMAreaTool(kToolQuad, view) {}

void CMQuadTool::TakeClick(double y, double z, bool bCtrl) {
  (void)bCtrl;
  if (AddClickedPoint(y, z, true)) CloseWith(4);
}

CMTriangleTool::CMTriangleTool(IMToolHost& view) : CMAreaTool(kToolTriangle, view) {}

void CMTriangleTool::TakeClick(double y, double z, bool bCtrl) {
  (void)bCtrl;
  if (AddClickedPoint(y, z, true)) CloseWith(3);
}

CMPolygonTool::CMPolygonTool(IMToolHost& view) : CMAreaTool(kToolPolygon, view) {}

void CMPolygonTool::TakeClick(double y, double z, bool bCtrl) {
  // A Ctrl+click with three points placed adds no point: it closes the polygon.
  const bool closing = bCtrl && m_points.size() >= 3;
  if (!closing && !AddClickedPoint(y, z, true)) return;
  if (bCtrl && m_points.size() >= 3) {
    if (Close()) m_view.Host().RebuildObjectTree();
  } else if (!bCtrl && m_points.size() == 3) {
    IToolHost::WriteToLog("To close polygon, please press left mouse-button with CTRL pressed\r\n");
  }
}

// ---- rectangle ----

CMRectangleTool::CMRectangleTool(IMToolHost& view) : CMAreaTool(kToolRectangle, view) {}

void CMRectangleTool::TakeClick(double y, double z, bool bCtrl) {
  (void)bCtrl;
  if (!AddClickedPoint(y, z, false)) return;
  if (m_points.size() < 2) return;
  if (m_points.size() > 2) {
    Cancel();
    return;
  }
  Point a = m_points[0];
  Point b = m_points[1];
  m_points.pop_back();
  const double by = b.node->x, bz = b.node->y;
  DropPoint(b);
  const double dx = a.node->x - by, dy = a.node->y - bz;
  bool ok = !RectangleTooSlender(dx, dy);
  if (!ok) m_view.Refuse("The rectangle is refused: one side is shorter than 1/200 of the other");
  // The corners (B.y, A.z), B, (A.y, B.z), each picked like a click.
  const double corners[3][2] = {{by, a.node->y}, {by, bz}, {a.node->x, bz}};
  for (int i = 0; ok && i < 3; ++i) ok = AddToolPoint(corners[i][0], corners[i][1], true);
  if (ok && Close()) return;
  // Refused: the first corner stays, the user places a new second corner.
  while (m_points.size() > 1) DropLastPoint();
}

CToolBand CMRectangleTool::Band() const {
  CToolBand band;
  if (m_points.empty()) return band;
  std::vector<CBandVertex> strip;
  for (const Point& p : m_points) strip.push_back({CBandVertex::kModel, p.node->x, p.node->y});
  const CSNode* a = m_points.front().node;
  strip.push_back({CBandVertex::kCursorYModelZ, 0.0, a->y});
  strip.push_back({CBandVertex::kCursor, 0.0, 0.0});
  strip.push_back({CBandVertex::kModelYCursorZ, a->x, 0.0});
  strip.push_back({CBandVertex::kModel, a->x, a->y});
  band.markers.push_back({CBandVertex::kCursorYModelZ, 0.0, a->y});
  band.markers.push_back({CBandVertex::kModelYCursorZ, a->x, 0.0});
  band.strips.push_back(strip);
  band.points.push_back({CBandVertex::kModel, m_points.back().node->x, m_points.back().node->y});
  return band;
}

// ---- circle ----

CMCircleTool::CMCircleTool(IMToolHost& view) : CMAreaTool(kToolCircle, view) {}

void CMCircleTool::TakeClick(double y, double z, bool bCtrl) {
  (void)bCtrl;
  if (m_points.size() == 1 && TooCloseToCentre(y, z)) {
    AskTooClose();
    return;
  }
  if (AddClickedPoint(y, z, false)) FinishCircle();
}

// A circle that is not made ends the tool with its points gone (the centre and the radius
// point, with a node made on an edge).
void CMCircleTool::FinishCircle() {
  if (m_points.size() < 2) return;
  CTvlMassive* comp = m_view.GetMassive();
  Point c = m_points[0];
  Point r = m_points[1];
  CCircleChoice choice;
  const int system = iStandard == 1 ? 1 : 0;
  const int unit = iConv[system][0][kConvUnit];
  const double factor = MetricToX(system, 3, unit);
  const double radius = std::hypot(r.node->x - c.node->x, r.node->y - c.node->y);
  choice.dRadius = radius * factor;
  choice.strUnit = UnitString(system, 3, unit);
  auto giveUp = [&] {
    Cancel();
    End();
  };
  auto* dialogs = dynamic_cast<IThToolDialogs*>(&m_view.Host());
  if (!dialogs || !dialogs->RunCircleDialog(choice) || choice.nNodes < 3 || choice.nNodes > CEdge::kMaxParts)
    return giveUp();
  double newRadius = radius;
  if (choice.nOption != 0) {
    newRadius = choice.dRadius / factor;
    if (!std::isfinite(newRadius) || !(newRadius > 0.0)) return giveUp();
    // A point of the model picked for the radius moves onto the typed radius, and its edges
    // with it: the model is distorted.
    if (!r.fresh && newRadius != radius &&
        AfxMessageBox(CThCircleTool::kDistortQuestion, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
      return giveUp();
  }
  // The ring goes through the radius point itself: a node of the model joins the circle there
  // (the circle touches the model at it); a free point becomes the ring's first node.
  // The ring's new nodes take identifiers past the tool's points (marking the document modified
  // reseeds the counters from the model, which does not hold a free point yet).
  for (const Point& p : m_points)
    if (CSNode::lIDnode <= p.node->GetID()) CSNode::lIDnode = p.node->GetID() + 1;
  CSNode centre(c.node->x, c.node->y, 0.0);
  --CSNode::lIDnode;  // the centre takes no identifier from the model
  CSNode* point = r.node;
  const double oldY = point->x, oldZ = point->y;
  point->x = c.node->x + (oldY - c.node->x) * newRadius / radius;
  point->y = c.node->y + (oldZ - c.node->y) * newRadius / radius;
  auto putBack = [&] {
    point->x = oldY;
    point->y = oldZ;
  };
  // The edges of a moved model node may not cross the model either.
  if (!r.fresh && newRadius != radius)
    for (POSITION pos = point->GetEdgeList()->GetHeadPosition(); pos;)
      if (TvlSegmentCrossing(comp, static_cast<CEdge*>(point->GetEdgeList()->GetNext(pos))) == 1) {
        putBack();
        Cancel();
        m_view.Refuse("The circle is refused: the edges at its radius point would cross the model");
        return;
      }
  CTvlMSect* area = CTvlMSect::CreateCircle(&centre, point, ActiveMaterial(), choice.nNodes, 2);
  if (!area) {
    putBack();
    return giveUp();
  }
  // A ring that crosses the model is discarded; the tool stays.
  std::vector<CSNode*> ring;
  for (POSITION pos = area->GetHeadPosition(); pos;) ring.push_back(static_cast<CSNode*>(area->CObList::GetNext(pos)));
  bool crosses = false;
  for (size_t i = 0; i < ring.size() && !crosses; ++i) {
    CEdge probe(ring[i], ring[(i + 1) % ring.size()]);
    crosses = TvlSegmentCrossing(comp, &probe) == 1;
  }
  if (crosses || RefuseOverlap(RingOf(area))) {
    DropCircle(area, point);
    putBack();
    Cancel();
    if (crosses) m_view.Refuse("The circle is refused: its ring would cross the model");
    return;
  }
  // The centre was only a mark; the radius point is a node of the ring now.
  DropPoint(c);
  if (r.fresh || r.onEdge) point->SetType(0);
  m_points.clear();
  m_view.InsertSection(area, true);
  ReseedCounters(comp);
  CommitUndo();
  End();
}

void CMCircleTool::DropCircle(CTvlMSect* pArea, CSNode* pPoint) {
  // The radius point stays the model's (or the tool's): it leaves the area before the area goes.
  pArea->RemoveNode(pPoint);
  delete pArea;
}

bool CMCircleTool::TooCloseToCentre(double y, double z) const {
  const CSNode* c = m_points.front().node;
  if (PickedNode(y, z) == c) return true;
  CSNode r(y, z, 0.0);
  --CSNode::lIDnode;  // the probe takes no identifier from the model
  return r.Compare(c, std::max({std::fabs(y), std::fabs(z), 1.0e7}));
}

void CMCircleTool::AskTooClose() {
  const CSNode* c = m_points.front().node;
  const int system = iStandard == 1 ? 1 : 0;
  const int unit = iConv[system][0][kConvUnit];
  const double factor = MetricToX(system, 3, unit);
  const CString text =
      TvlFormat(kTooCloseQuestion, c->x * factor, c->y * factor, (const char*)UnitString(system, 3, unit));
  // OK: the centre stays, the user picks another radius point; Cancel: the points go.
  if (AfxMessageBox(text, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) Cancel();
}

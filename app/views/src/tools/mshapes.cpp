// The area tools of the massive view, one class per shape.
#include "views/tools/mshapes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>
#include <utility>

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

// ---- where a ring meets the model ----

namespace {

// One place of a ring's outline: a node (the model's on the spot, or the ring's own), or a
// place inside a model edge where a node of the model is to be made.
struct RingPlace {
  CSNode* node = nullptr;  // null: a place inside a model edge
  double y = 0.0, z = 0.0;
  CEdge* edge = nullptr;  // the model edge the place lies inside of
  CSNode* own = nullptr;  // the ring's node the place stands for (null for a model node between)
};

struct ModelParts {
  std::vector<CSNode*> nodes;
  std::vector<CEdge*> edges;
};

// A box round places, grown far beyond the closeness of the tests below.
struct PlaceBox {
  double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL};
  void Add(double y, double z) {
    lo[0] = std::min(lo[0], y);
    hi[0] = std::max(hi[0], y);
    lo[1] = std::min(lo[1], z);
    hi[1] = std::max(hi[1], z);
  }
  void Grow() {
    const double pad =
        1e-6 * (1.0 + std::max({std::fabs(lo[0]), std::fabs(hi[0]), std::fabs(lo[1]), std::fabs(hi[1])}));
    for (int c = 0; c < 2; ++c) {
      lo[c] -= pad;
      hi[c] += pad;
    }
  }
  bool Holds(const CSNode* n) const { return n->x >= lo[0] && n->x <= hi[0] && n->y >= lo[1] && n->y <= hi[1]; }
  bool Meets(const CEdge* e) const {
    const CSNode* a = e->GetNode1();
    const CSNode* b = e->GetNode2();
    return std::max(a->x, b->x) >= lo[0] && std::min(a->x, b->x) <= hi[0] && std::max(a->y, b->y) >= lo[1] &&
           std::min(a->y, b->y) <= hi[1];
  }
};

// The nodes and edges of the areas within the box (each once).
ModelParts PartsOf(const std::vector<CTvlMSect*>& areas, const PlaceBox& box) {
  ModelParts parts;
  std::unordered_set<const CObject*> seen;
  for (CTvlMSect* a : areas) {
    for (POSITION pos = a->GetHeadPosition(); pos;) {
      auto* n = static_cast<CSNode*>(a->CObList::GetNext(pos));
      if (n && box.Holds(n) && seen.insert(n).second) parts.nodes.push_back(n);
    }
    a->ForEachEdge([&](CEdge* e) {
      if (e->GetNode1() && e->GetNode2() && box.Meets(e) && seen.insert(e).second) parts.edges.push_back(e);
    });
  }
  return parts;
}

// Where (py, pz) lies along the segment a-b (0 at a, 1 at b) when it lies on it away from both
// ends, within a billionth of the segment's length (the closeness of the crossing test); else -1.
double Along(double ay, double az, double by, double bz, double py, double pz) {
  const double dy = by - ay, dz = bz - az, len = std::hypot(dy, dz);
  if (!(len > 0.0) || !std::isfinite(len)) return -1.0;
  const double tol = 1e-9 * len;
  const double along = ((py - ay) * dy + (pz - az) * dz) / len;
  const double off = std::fabs((py - ay) * dz - (pz - az) * dy) / len;
  if (!(off <= tol) || !(along > tol) || !(along < len - tol)) return -1.0;
  return along / len;
}

double AlongEdge(const CEdge* e, double y, double z) {
  return Along(e->GetNode1()->x, e->GetNode1()->y, e->GetNode2()->x, e->GetNode2()->y, y, z);
}

// The ring's outline as it joins the model: a ring node on the place of a model node is that
// node, one inside a model edge a place where that edge is to be split, and a model node inside
// a ring edge comes in between its ends. The first ring node is the radius point, a node of the
// model or the tool's own already.
std::vector<RingPlace> PlanRing(const std::vector<CSNode*>& ring, const ModelParts& model) {
  std::vector<RingPlace> places;
  for (size_t i = 0; i < ring.size(); ++i) {
    CSNode* n = ring[i];
    RingPlace p{n, n->x, n->y, nullptr, n};
    if (i > 0) {
      auto same = std::find_if(model.nodes.begin(), model.nodes.end(),
                               [&](const CSNode* m) { return m->Compare(n, CGraph::kOverlapFactor); });
      if (same != model.nodes.end()) {
        p = {*same, (*same)->x, (*same)->y, nullptr, n};
      } else {
        for (CEdge* e : model.edges)
          if (AlongEdge(e, n->x, n->y) > 0.0) {
            p = {nullptr, n->x, n->y, e, n};
            break;
          }
      }
    }
    places.push_back(p);
  }
  std::vector<RingPlace> outline;
  for (size_t i = 0; i < places.size(); ++i) {
    const RingPlace& a = places[i];
    const RingPlace& b = places[(i + 1) % places.size()];
    outline.push_back(a);
    std::vector<std::pair<double, CSNode*>> between;
    for (CSNode* m : model.nodes) {
      if (m == a.node || m == b.node) continue;
      const double t = Along(a.y, a.z, b.y, b.z, m->x, m->y);
      if (t > 0.0) between.emplace_back(t, m);
    }
    std::sort(between.begin(), between.end());
    for (const auto& [t, m] : between) outline.push_back({m, m->x, m->y, nullptr, nullptr});
  }
  return outline;
}

// True when an edge of the outline would cross the model: an end of one edge on another, edges
// that cut each other, or a node of the outline twice. An edge of the outline that runs along
// a model edge between the same nodes, or ends at a place inside a model edge, meets that edge
// as the merge makes it.
bool OutlineCrosses(const CCrSectComp* comp, const std::vector<RingPlace>& outline) {
  std::unordered_set<const CSNode*> seen;
  for (const RingPlace& p : outline)
    if (p.node && !seen.insert(p.node).second) return true;
  // The probes take no identifiers from the model.
  const ULONG nodeIds = CSNode::lIDnode, edgeIds = CEdge::lIDedge;
  bool crosses = false;
  for (size_t i = 0; i < outline.size() && !crosses; ++i) {
    const RingPlace& a = outline[i];
    const RingPlace& b = outline[(i + 1) % outline.size()];
    std::unique_ptr<CSNode> pa, pb;
    CSNode* na = a.node ? a.node : (pa = std::make_unique<CSNode>(a.y, a.z, 0.0)).get();
    CSNode* nb = b.node ? b.node : (pb = std::make_unique<CSNode>(b.y, b.z, 0.0)).get();
    CEdge probe(na, nb);
    crosses = TvlSegmentCrossing(comp, &probe, a.node ? nullptr : a.edge, b.node ? nullptr : b.edge) == 1;
  }
  CSNode::lIDnode = nodeIds;
  CEdge::lIDedge = edgeIds;
  return crosses;
}

// The ring as the planned outline: the places inside model edges become nodes of the model there
// (each edge split where its area runs along it), and when the outline is not the ring's own the
// area is made again on it, with the ring's identifier and name; the nodes and the edge it shares
// with the model are the model's, so that a ring edge on a model edge is that one edge.
CTvlMSect* JoinRing(IMToolHost& view, CTvlMSect* ring, std::vector<RingPlace>& outline) {
  std::vector<CSNode*> own;
  for (POSITION pos = ring->GetHeadPosition(); pos;) own.push_back(static_cast<CSNode*>(ring->CObList::GetNext(pos)));
  bool same = outline.size() == own.size();
  for (size_t i = 0; same && i < own.size(); ++i) same = outline[i].node == own[i];
  if (same) return ring;
  for (RingPlace& p : outline) {
    if (p.node) continue;
    // An earlier place may have split the edge: the piece that holds the place now.
    PlaceBox box;
    box.Add(p.y, p.z);
    box.Grow();
    const ModelParts model = PartsOf(view.Areas(), box);
    auto held = std::find_if(model.edges.begin(), model.edges.end(),
                             [&](const CEdge* e) { return AlongEdge(e, p.y, p.z) > 0.0; });
    if (held != model.edges.end()) p.node = view.InsertNodeOnEdge(*held, p.y, p.z);
    if (!p.node) p.node = p.own;
  }
  ring->ForEachEdge([](CEdge* e) { delete e; });
  CObList nodes;
  for (const RingPlace& p : outline) nodes.AddTail(p.node);
  auto* joined = new CTvlMSect(&nodes, ring->GetMaterial());
  joined->SetID(ring->GetID());
  joined->SetName(ring->GetName());
  delete ring;  // its nodes the joined area does not hold go with it
  return joined;
}

}  // namespace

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
    EndCircle();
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
  // A ring that crosses the model is discarded; the tool stays. Where it runs along the model
  // (a node on a model node or inside a model edge, an edge on a model edge) it joins it.
  std::vector<CSNode*> ring;
  for (POSITION pos = area->GetHeadPosition(); pos;) ring.push_back(static_cast<CSNode*>(area->CObList::GetNext(pos)));
  PlaceBox box;
  for (const CSNode* n : ring) box.Add(n->x, n->y);
  box.Grow();
  std::vector<RingPlace> outline = PlanRing(ring, PartsOf(m_view.Areas(), box));
  const bool crosses = OutlineCrosses(comp, outline);
  TvlRing places;
  for (const RingPlace& p : outline) places.push_back({p.y, p.z});
  if (crosses || RefuseOverlap(places)) {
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
  area = JoinRing(m_view, area, outline);
  m_view.InsertSection(area, true);
  ReseedCounters(comp);
  CommitUndo();
  EndCircle();
}

void CMCircleTool::EndCircle() {
  End();
  m_view.Host().RebuildObjectTree();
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

// What the area tools of the massive view share.
#include "views/tools/marea.h"

#include <algorithm>
#include <cmath>

#include "../areanesting.h"
#include "../crossing.h"
#include "doc/tarveldoc.h"
#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"
#include "views/tools/toolhost.h"

namespace {

// Collects clicked points in m_points and turns them into an area; the shape tools supply
// TakeClick and decide when to close. AddToolPoint gets a node from NodeAt and has Crosses test
// the new edge, then Close checks the closing edge and any overlap before CreateSectionFromPoints
// hands the nodes to a CTvlMSect. Each Point records whether its node is the tool's own (fresh),
// was made on a model edge (onEdge) or was there before, which decides how it is dropped. The undo
// scope opens before the first point is picked.
constexpr double kPickRegion = 10.0;
constexpr ULONG kSectionBase = 4000000000UL;

const char kTextCrossing[] = "The point is refused: its edge would cross the model or the area's own edges";
const char kTextTwice[] = "The point is refused: it is a point of the area already";
const char kTextOwnEdge[] = "The point is refused: it lies on an edge of the area being drawn";
const char kTextClosing[] = "The area is not closed: its closing edge would cross the model or its own edges";

// Twice the signed area of the triangle o-a-b: the sign tells on which side of the line o-a the
// node b lies, and 0 means on it. With o (0,0), a (1,0), b (0,1) it gives 1.
double Cross(const CSNode* o, const CSNode* a, const CSNode* b) {
  return (a->x - o->x) * (b->y - o->y) - (a->y - o->y) * (b->x - o->x);
}

// True when the segments p1-p2 and q1-q2 meet anywhere but at an end they share.
bool SegmentsMeet(const CSNode* p1, const CSNode* p2, const CSNode* q1, const CSNode* q2) {
  const bool shared = p1 == q1 || p1 == q2 || p2 == q1 || p2 == q2;
  const double d1 = Cross(q1, q2, p1), d2 = Cross(q1, q2, p2);
  const double d3 = Cross(p1, p2, q1), d4 = Cross(p1, p2, q2);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  if (shared) {
    // Consecutive segments only meet at their common end unless they fold back on one line.
    if (d1 == 0 && d2 == 0) {
      const CSNode* o = (p1 == q1 || p1 == q2) ? p1 : p2;
      const CSNode* a = o == p1 ? p2 : p1;
      const CSNode* b = (q1 == o) ? q2 : q1;
      // Both segments lie on one line, so the dot product from the shared end o decides. With o
      // (0,0) and a (2,0), b (1,0) gives 2, a fold back; b (-1,0) gives -2, a straight
      // continuation.
      return (a->x - o->x) * (b->x - o->x) + (a->y - o->y) * (b->y - o->y) > 0;
    }
    return false;
  }
  auto on = [](const CSNode* a, const CSNode* b, const CSNode* p, double d) {
    return d == 0 && std::min(a->x, b->x) <= p->x && p->x <= std::max(a->x, b->x) && std::min(a->y, b->y) <= p->y &&
           p->y <= std::max(a->y, b->y);
  };
  // No proper cut is left here, so the segments can only touch: an end must lie on the other's
  // line (zero product) and within its bounding box.
  return on(q1, q2, p1, d1) || on(q1, q2, p2, d2) || on(p1, p2, q1, d3) || on(p1, p2, q2, d4);
}

}  // namespace

void CMAreaTool::ReseedCounters(CTvlMassive* comp) {
  // The floor keeps edge numbers in a range of their own: a highest edge of 7 gives 100000001, one
  // of 100000005 gives 100000006. Nodes have no floor.
  CEdge::lIDedge = std::max<ULONG>(comp->GetMaxID(kMaxIDEdges), 100000000UL) + 1;
  CSNode::lIDnode = comp->GetMaxID(kMaxIDNodes) + 1;
  CGraph::lIDGraph = std::max<ULONG>(comp->GetMaxID(kMaxIDSections), kSectionBase) + 1;
}

bool CMAreaTool::Click(double y, double z, UINT nFlags) {
  if (!m_view.GetDocument() || !m_view.GetMassive()) return false;
  TakeClick(y, z, (nFlags & kMkControl) != 0);
  return true;
}

bool CMAreaTool::AddClickedPoint(double y, double z, bool bTestEdges) {
  if (!AddToolPoint(y, z, bTestEdges)) return false;
  m_view.GetDocument()->SetModifiedFlag(TRUE);
  return true;
}

void CMAreaTool::CloseWith(size_t nPoints) {
  // The size is tested again because Close fails in two ways: a crossing leaves the points, and
  // the last one is dropped so another can be placed, while an overlap has already cancelled them
  // all.
  if (m_points.size() == nPoints && !Close() && m_points.size() == nPoints) DropLastPoint();
}

void CMAreaTool::CommitUndo() {
  if (m_undo) m_undo->Commit();
  m_undo.reset();
}

void CMAreaTool::DropLastPoint() {
  DropPoint(m_points.back());
  m_points.pop_back();
}

CSNode* CMAreaTool::PickedNode(double y, double z) const {
  int kind = 0;
  CObject* ob = m_view.PickObject(y, z, kSelNodes, kPickRegion, &kind);
  return kind == kSelNodes ? static_cast<CSNode*>(ob) : nullptr;
}

CToolBand CMAreaTool::Band() const {
  CToolBand band;
  if (m_points.empty()) return band;
  std::vector<CBandVertex> strip;
  for (const Point& p : m_points) strip.push_back({CBandVertex::kModel, p.node->x, p.node->y});
  strip.push_back({CBandVertex::kCursor, 0.0, 0.0});
  band.strips.push_back(strip);
  band.points.push_back({CBandVertex::kModel, m_points.back().node->x, m_points.back().node->y});
  return band;
}

CMAreaTool::~CMAreaTool() {
  // Only fresh nodes are deleted; picked nodes and those made on edges belong to the model.
  for (Point& p : m_points)
    if (p.fresh) delete p.node;
}

CMAreaTool::Point CMAreaTool::NodeAt(double y, double z) {
  int kind = 0;
  CObject* ob = m_view.PickObject(y, z, kSelNodes, kPickRegion, &kind);
  // The flags are fresh, then onEdge. A node wins over an edge, and a free node is made only when
  // neither gives one.
  if (kind == kSelNodes) return {static_cast<CSNode*>(ob), false, false};
  ob = m_view.PickObject(y, z, kSelEdges, kPickRegion, &kind);
  if (kind == kSelEdges) {
    auto* edge = static_cast<CEdge*>(ob);
    // An edge already joining two consecutive points of the tool is not split; the null node makes
    // AddToolPoint refuse the click.
    for (size_t i = 0; i + 1 < m_points.size(); ++i)
      if (CEdge::GetComEdge(m_points[i].node, m_points[i + 1].node) == edge) return {nullptr, false, false};
    if (CSNode* node = m_view.InsertNodeOnEdge(edge, y, z)) return {node, false, true};
  }
  auto* node = new CSNode(y, z, 0.0);
  node->SetType(1);
  return {node, true, false};
}

void CMAreaTool::DropPoint(Point p) {
  if (p.fresh) delete p.node;
  if (p.onEdge) m_view.TakeBackEdgeNode(p.node);
}

bool CMAreaTool::Crosses(CSNode* a, CSNode* b, bool bClosing) const {
  if (!CEdge::GetComEdge(a, b)) {
    CEdge probe(a, b);
    // Only a result of 1 refuses the segment. CMDivideTool refuses every nonzero result, so an
    // outline may pass where a cut may not.
    if (TvlSegmentCrossing(m_view.GetComp(), &probe) == 1) return true;
  }
  // The tool's own segments; the closing segment shares its ends with the first and last.
  for (size_t i = 0; i + 1 < m_points.size(); ++i) {
    CSNode* p = m_points[i].node;
    CSNode* q = m_points[i + 1].node;
    if (bClosing && (i == 0 || i + 2 == m_points.size()) && !(p == a && q == b)) {
      if (SegmentsMeet(a, b, p, q) && !(p == b || q == a || p == a || q == b)) return true;
      continue;
    }
    if (SegmentsMeet(a, b, p, q)) return true;
  }
  return false;
}

bool CMAreaTool::AddToolPoint(double y, double z, bool bTestEdges) {
  IMToolHost& v = m_view;
  // The counters run past the tool's points (each click restores the document's counters).
  for (const Point& q : m_points)
    if (CSNode::lIDnode <= q.node->GetID()) CSNode::lIDnode = q.node->GetID() + 1;
  // A first click inside an area (not on its outline) names the area the new one goes into.
  if (!m_pBoundSect) {
    if (CTvlMSect* sect = v.AreaStrictlyAt(y, z)) {
      m_pBoundSect = sect;
      IToolHost::WriteToLog("You have selected section " + sect->GetName() + " as bounding section\r\n");
    }
  }
  // The undo step belongs to the first point (which may split an edge).
  if (m_points.empty() && !m_undo) m_undo.emplace(v.GetDocument());
  Point p = NodeAt(y, z);
  if (!p.node) {
    v.Refuse(kTextOwnEdge);
    return false;
  }
  for (const Point& q : m_points)
    if (q.node == p.node) {
      // Nothing is deleted here: a free node was just allocated and cannot match an earlier point.
      v.Refuse(kTextTwice);
      return false;
    }
  // Rectangle and circle clicks pass bTestEdges as false, since a diagonal corner or a radius
  // point draws no outline edge from the point before.
  if (!m_points.empty() && bTestEdges && Crosses(m_points.back().node, p.node, false)) {
    DropPoint(p);
    v.Refuse(kTextCrossing);
    v.Host().Invalidate(false);
    return false;
  }
  m_points.push_back(p);
  return true;
}

bool CMAreaTool::RefuseOverlap(const TvlRing& ring) {
  CTvlMSect* other = OverlappedArea(m_view.Areas(), ring);
  if (!other) return false;
  m_view.Refuse("The area is not made: it overlaps section " + other->GetName());
  return true;
}

// False leaves the points in place after too few points or a crossing, but empties them after an
// overlap, so callers must look at m_points again.
bool CMAreaTool::Close() {
  if (m_points.size() < 3) return false;
  if (Crosses(m_points.back().node, m_points.front().node, true)) {
    m_view.Refuse(kTextClosing);
    return false;
  }
  TvlRing ring;
  for (const Point& p : m_points) ring.push_back({p.node->x, p.node->y});
  if (RefuseOverlap(ring)) {
    Cancel();
    return false;
  }
  CreateSectionFromPoints();
  End();
  return true;
}

CTvlMSect* CMAreaTool::CreateSectionFromPoints() {
  if (m_points.empty()) return nullptr;
  CTvlMassive* comp = m_view.GetMassive();
  CMaterial* m = ActiveMaterial();
  // Without an active material the first of the model's list serves; with an empty list too, m
  // stays null.
  if (!m && !comp->GetMaterialList()->IsEmpty()) m = static_cast<CMaterial*>(comp->GetMaterialList()->GetHead());
  CTvlMSect* area = nullptr;
  if (m_points.size() == 3) {
    area = new CTvlMSect(m_points[0].node, m_points[1].node, m_points[2].node, m);
  } else if (m_points.size() == 4) {
    area = new CTvlMSect(m_points[0].node, m_points[1].node, m_points[2].node, m_points[3].node, m);
  } else {
    CObList nodes;
    for (const Point& p : m_points) nodes.AddTail(p.node);
    area = new CTvlMSect(&nodes, m);
  }
  // The area holds the nodes now. Forgetting them here keeps the destructor and Cancel from
  // deleting nodes the area uses.
  ClearPoints();
  m_view.MakeNameUnique(area);
  m_view.InsertSection(area, true);
  // Must follow InsertSection, so that the maxima count the new area.
  ReseedCounters(comp);
  CommitUndo();
  return area;
}

// Forgets the points without deleting any node, so free nodes must have gone to an area or through
// Cancel first.
void CMAreaTool::End() {
  ClearPoints();
  m_undo.reset();
  m_pBoundSect = nullptr;
  m_view.EndTool(Code());
  m_view.Host().InvalidateList();
  m_view.Host().Invalidate(false);
}

void CMAreaTool::ClearPoints() {
  for (Point& p : m_points)
    if (p.fresh || p.onEdge) p.node->SetType(0);
  m_points.clear();
}

bool CMAreaTool::Backspace() {
  if (m_points.empty()) return false;
  DropPoint(m_points.back());
  m_points.pop_back();
  if (m_points.empty()) {
    // Without points the step holds nothing to keep; the next first click opens a new one and may
    // choose another bounding section.
    if (m_undo) m_undo->Drop();
    m_undo.reset();
    m_pBoundSect = nullptr;
  }
  return true;
}

void CMAreaTool::Cancel() {
  m_pBoundSect = nullptr;
  for (Point& p : m_points) DropPoint(p);
  m_points.clear();
  if (m_undo && m_undo->IsOpen()) m_undo->Drop();
  m_undo.reset();
}

void CMAreaTool::Forget() {
  // The existing nodes went with the model; the tool's own free nodes are still its own.
  m_pBoundSect = nullptr;
  for (Point& p : m_points)
    if (p.fresh) delete p.node;
  m_points.clear();
  if (m_undo) m_undo->Commit();
  m_undo.reset();
}

bool CMAreaTool::LastCoord(double& y, double& z) const {
  if (m_points.empty()) return false;
  // The nodes keep the view's y in x and its z in y. Without points both outputs stay untouched.
  y = m_points.back().node->x;
  z = m_points.back().node->y;
  return true;
}

// CGraph: convex hull, circle nodes, fillet arcs and edge crossings (x, y plane).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "netgeom/edge.h"
#include "netgeom/graph.h"
#include "netgeom/snode.h"

namespace {

// z-component of (b - a) x (c - a): > 0 when a, b, c turn anticlockwise.
double Cross(const CSNode* a, const CSNode* b, const CSNode* c) {
  return (b->x - a->x) * (c->y - a->y) - (b->y - a->y) * (c->x - a->x);
}

}  // namespace

CObList* CGraph::ConvexHull() const {
  // Andrew's monotone chain: nodes sorted by (x, y), lower hull left to right, upper hull back;
  // a node that does not turn strictly anticlockwise is dropped (collinear and repeated nodes).
  std::vector<CSNode*> points;
  for (POSITION pos = GetHeadPosition(); pos;)
    if (auto* node = static_cast<CSNode*>(GetNext(pos)); node && std::isfinite(node->x) && std::isfinite(node->y))
      points.push_back(node);
  std::stable_sort(points.begin(), points.end(),
                   [](const CSNode* a, const CSNode* b) { return a->x != b->x ? a->x < b->x : a->y < b->y; });
  points.erase(std::unique(points.begin(), points.end(),
                           [](const CSNode* a, const CSNode* b) { return a->x == b->x && a->y == b->y; }),
               points.end());
  auto* hull = new CObList;
  if (points.size() < 3) {
    for (CSNode* node : points) hull->AddTail(node);
    return hull;
  }
  std::vector<CSNode*> chain(2 * points.size());
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross(chain[k - 2], chain[k - 1], points[i]) <= 0.0) --k;
    chain[k++] = points[i];
  }
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(chain[k - 2], chain[k - 1], points[i]) <= 0.0) --k;
    chain[k++] = points[i];
  }
  // The last point repeats the first.
  for (size_t i = 0; i + 1 < k; ++i) hull->AddTail(chain[i]);
  return hull;
}

int CGraph::CircleNodes(CGraph* graph, CSNode* start, CSNode* centre, int n, int mode) {
  if (!graph || !start || !centre || n < 1) return 0;
  n = std::min(n, CEdge::kMaxParts);
  const double radius = start->Distance2D(centre);
  const double startAngle = std::atan2(start->y - centre->y, start->x - centre->x);
  const double step = ((mode & 1) ? -2.0 : 2.0) * std::numbers::pi / n;
  int added = 0;
  if (mode & 2) {
    graph->NewNode(start);
    ++added;
  }
  const int last = (mode & 2) ? n - 1 : n;
  // Node i at the angle startAngle + i * step on the circle through start.
  for (int i = 1; i <= last; ++i) {
    const double angle = startAngle + i * step;
    graph->NewNode(centre->x + radius * std::cos(angle), centre->y + radius * std::sin(angle), start->z);
    ++added;
  }
  return added;
}

int CGraph::PreFilletEdges(CEdge* e1, CEdge* e2, int n, int nKind, double r, CObList*& list, CSNode*& corner) {
  (void)nKind;  // both kinds share the geometry
  if (!e1 || !e2 || e1 == e2) return -1;
  CSNode* k = e1->GetCommonNode(e2);
  if (!k) return -1;
  // A third edge at the corner: the arc would cut it off.
  if (k->GetEdgeCount() > 2) return -2;
  CSNode* p = e1->GetNode(k);
  CSNode* q = e2->GetNode(k);
  if (!p || !q || p == k || q == k) return -3;
  if (!(r > 0.0) || !std::isfinite(r) || n < 1 || n > CEdge::kMaxParts) return -3;
  const double l1 = k->Distance2D(p), l2 = k->Distance2D(q);
  if (!(l1 > 0.0) || !(l2 > 0.0) || !std::isfinite(l1) || !std::isfinite(l2)) return -3;
  // Unit directions from the corner K along both edges; theta the angle between them.
  const double u1x = (p->x - k->x) / l1, u1y = (p->y - k->y) / l1;
  const double u2x = (q->x - k->x) / l2, u2y = (q->y - k->y) / l2;
  const double sinTheta = u1x * u2y - u1y * u2x;
  const double cosTheta = u1x * u2x + u1y * u2y;
  if (std::fabs(sinTheta) < 1e-12) return -5;
  const double theta = std::atan2(std::fabs(sinTheta), cosTheta);
  // Tangent points at the distance t = r / tan(theta/2) from K; the centre on the bisector at
  // r / sin(theta/2).
  const double t = r / std::tan(0.5 * theta);
  const double slack = 1e-12 * std::max(l1, l2);
  if (t > l1 + slack || t > l2 + slack) return -4;
  double bx = u1x + u2x, by = u1y + u2y;
  const double bl = std::hypot(bx, by);
  bx /= bl;
  by /= bl;
  const double cx = k->x + bx * r / std::sin(0.5 * theta), cy = k->y + by * r / std::sin(0.5 * theta);
  const double t1x = k->x + t * u1x, t1y = k->y + t * u1y;
  const double t2x = k->x + t * u2x, t2y = k->y + t * u2y;
  // Arc from the first tangent point to the second, the short way round (pi - theta).
  const double a1 = std::atan2(t1y - cy, t1x - cx);
  double sweep = std::atan2(t2y - cy, t2x - cx) - a1;
  while (sweep > std::numbers::pi) sweep -= 2.0 * std::numbers::pi;
  while (sweep <= -std::numbers::pi) sweep += 2.0 * std::numbers::pi;
  if (!list) list = new CObList;
  for (int i = 0; i <= n; ++i) {
    double x, y;
    if (i == 0) {
      x = t1x;
      y = t1y;
    } else if (i == n) {
      x = t2x;
      y = t2y;
    } else {
      const double a = a1 + sweep * i / n;
      x = cx + r * std::cos(a);
      y = cy + r * std::sin(a);
    }
    list->AddTail(new CSNode(x, y, k->z, nullptr, 0));
  }
  corner = k;
  return 1;
}

int CGraph::Intersection2D(CEdge* edge, bool bSplit, CObList* list) {
  if (!edge || !edge->GetNode1() || !edge->GetNode2()) return 0;
  const CSNode* p1 = edge->GetNode1();
  const CSNode* p2 = edge->GetNode2();
  const double rx = p2->x - p1->x, ry = p2->y - p1->y;
  const double rl = std::hypot(rx, ry);
  if (rl <= 0.0) return 0;
  int result = 0;
  // Snapshot of the graph's edges: a split deletes only the edge being split (and perhaps,
  // through a derived edge, this graph: the walk ends then).
  const std::weak_ptr<int> life = Watch();
  std::vector<CEdge*> edges;
  ForEachEdge([&](CEdge* e) { edges.push_back(e); });
  for (CEdge* g : edges) {
    if (g == edge) continue;
    const CSNode* q1 = g->GetNode1();
    const CSNode* q2 = g->GetNode2();
    if (!q1 || !q2) continue;
    const double sx = q2->x - q1->x, sy = q2->y - q1->y;
    const double sl = std::hypot(sx, sy);
    if (sl <= 0.0) continue;
    const double tol = 1e-9 * std::max(rl, sl);
    const double denom = rx * sy - ry * sx;
    const double qpx = q1->x - p1->x, qpy = q1->y - p1->y;
    if (std::fabs(denom) <= 1e-12 * rl * sl) {
      // Parallel: collinear when q1 lies on the line of edge; then compare the projections.
      if (std::fabs(qpx * ry - qpy * rx) / rl > tol) continue;
      const double a = (qpx * rx + qpy * ry) / rl;
      const double b = ((q2->x - p1->x) * rx + (q2->y - p1->y) * ry) / rl;
      const double lo = std::max(0.0, std::min(a, b)), hi = std::min(rl, std::max(a, b));
      if (hi - lo > tol)
        result = 2;
      else if (hi - lo >= -tol)
        result = std::max(result, 1);
      continue;
    }
    // Crossing point X = p1 + t r = q1 + s s_vec.
    const double t = (qpx * sy - qpy * sx) / denom;
    const double s = (qpx * ry - qpy * rx) / denom;
    const double te = tol / rl, se = tol / sl;
    if (t < -te || t > 1.0 + te || s < -se || s > 1.0 + se) continue;
    result = std::max(result, 1);
    if (!bSplit || s <= se || s >= 1.0 - se) continue;
    // Split g at X: an end of edge or a node of the graph at X is reused, else a new node.
    CSNode* node = nullptr;
    if (t <= te)
      node = edge->GetNode1();
    else if (t >= 1.0 - te)
      node = edge->GetNode2();
    bool made = false;
    if (!node) {
      CSNode probe(p1->x + t * rx, p1->y + t * ry, p1->z);
      --CSNode::lIDnode;  // the probe uses up no identifier
      node = FindOverlap(&probe, false);
      if (!node) {
        node = NewNode(probe.x, probe.y, probe.z);
        node->SetFlag(CSNode::typeOnEdge);
        made = true;
      }
    } else {
      NewNode(node);
    }
    if (g->HasNode(node)) continue;
    g->Split(node);
    if (made && list) list->AddTail(node);
    if (life.expired()) break;
  }
  return result;
}

// The shape creators of CTvlMSect (massive/tvlmsect.h). Each outline is worked out as a list
// of points first (corners, fillet arcs); the section's nodes are made from it at the end, in
// outline order, so they take consecutive identifiers from the node counter.
#include <cmath>
#include <initializer_list>
#include <vector>

#include "massive/tvlmsect.h"
#include "netgeom/netgeom.h"

namespace {

struct Point {
  double y = 0.0;
  double z = 0.0;
};

double Dist(const Point& a, const Point& b) { return std::hypot(a.y - b.y, a.z - b.z); }

// The fillet arc of radius r in n pieces at corner k between p and q, from p's side to q's
// side (the geometry graph's fillet construction on scratch nodes); false when it does not
// fit (the corner stays sharp). The scratch nodes leave the identifier counters untouched.
bool FilletArc(const Point& p, const Point& k, const Point& q, double r, int n, std::vector<Point>& arc) {
  const ULONG nodeID = CSNode::lIDnode, edgeID = CEdge::lIDedge;
  auto* np = new CSNode(p.y, p.z, 0.0);
  auto* nk = new CSNode(k.y, k.z, 0.0);
  auto* nq = new CSNode(q.y, q.z, 0.0);
  CEdge* e1 = new CEdge(np, nk);
  CEdge* e2 = new CEdge(nk, nq);
  CObList* list = nullptr;
  CSNode* corner = nullptr;
  const int result = CGraph::PreFilletEdges(e1, e2, n, 1, r, list, corner);
  arc.clear();
  if (list) {
    while (!list->IsEmpty()) {
      auto* a = static_cast<CSNode*>(list->RemoveHead());
      arc.push_back({a->x, a->y});
      delete a;
    }
    delete list;
  }
  delete np;  // with e1
  delete nk;  // with e2
  delete nq;
  CSNode::lIDnode = nodeID;
  CEdge::lIDedge = edgeID;
  return result > 0 && arc.size() >= 2;
}

// The fillet step at outline point i (radius r, n pieces): the corner is replaced by the arc
// nodes; an arc end that lies very close to its outline neighbour (the straight rest shorter
// than a tenth of the first chord) is dropped. False (outline unchanged) when it does not fit.
bool FilletAt(std::vector<Point>& outline, size_t i, double r, int n) {
  const size_t count = outline.size();
  if (count < 3 || i >= count) return false;
  const Point p = outline[(i + count - 1) % count];
  const Point k = outline[i];
  const Point q = outline[(i + 1) % count];
  std::vector<Point> arc;
  if (!FilletArc(p, k, q, r, n, arc)) return false;
  if (arc.size() >= 2 && Dist(arc[0], arc[1]) > 10.0 * Dist(p, arc[0])) arc.erase(arc.begin());
  if (arc.size() >= 2 && Dist(arc.back(), arc[arc.size() - 2]) > 10.0 * Dist(arc.back(), q)) arc.pop_back();
  outline.erase(outline.begin() + (std::ptrdiff_t)i);
  outline.insert(outline.begin() + (std::ptrdiff_t)i, arc.begin(), arc.end());
  return true;
}

// Index of the outline point at (y, z) (the first one), or the count when there is none.
size_t IndexOf(const std::vector<Point>& outline, double y, double z) {
  for (size_t i = 0; i < outline.size(); ++i)
    if (outline[i].y == y && outline[i].z == z) return i;
  return outline.size();
}

// A new section on the outline: nodes in order, consecutive ones and the last and the first
// joined by plain edges.
CTvlMSect* BuildSection(const std::vector<Point>& outline, CMaterial* m, const char* name) {
  auto* s = new CTvlMSect;
  s->SetMaterial(m);
  s->SetNumberedName(name);
  std::vector<CSNode*> nodes;
  for (const Point& p : outline) nodes.push_back(s->NewNode(p.y, p.z, 0.0));
  for (size_t i = 0; i + 1 < nodes.size(); ++i) s->ConnectNodes(nodes[i], nodes[i + 1]);
  if (nodes.size() >= 3) s->ConnectNodes(nodes.back(), nodes.front());
  s->Validate();
  return s;
}

// The quarter outline of a flanged section (see CreateAngle).
std::vector<Point> AngleOutline(double a, double b, double c, double d, double r, int n, double r2, int k2) {
  std::vector<Point> o = {{0, 0}, {c / 2, 0}, {c / 2, a / 2 - d}, {b / 2, a / 2 - d}, {b / 2, a / 2}, {0, a / 2}};
  // Root fillet at P2; afterwards T is the flange-side end of the root (last arc node or P2).
  size_t t = 2;
  if (n != 0) {
    const size_t before = o.size();
    if (FilletAt(o, 2, r, n)) t = 2 + (o.size() - before);
  }
  // Toe fillets at P1 and then at P3 (the point after T).
  if (r2 > 0.0 && k2 > 0) {
    const size_t before = o.size();
    if (FilletAt(o, 1, r2, k2)) {
      t += o.size() - before;
      FilletAt(o, t + 1, r2, k2);
    }
  }
  return o;
}

// True for sizes a section can be built from: every value finite and positive.
bool Positive(std::initializer_list<double> values) {
  for (double v : values)
    if (!(std::isfinite(v) && v > 0.0)) return false;
  return true;
}
// True for values that are finite and not negative (radii that may be 0).
bool NotNegative(std::initializer_list<double> values) {
  for (double v : values)
    if (!(std::isfinite(v) && v >= 0.0)) return false;
  return true;
}

}  // namespace

CTvlMSect* CTvlMSect::CreateCircle(CSNode* pCentre, CSNode* pPoint, CMaterial* m, int i, int j) {
  if (!pCentre || !pPoint || i < 3 || i > CEdge::kMaxParts || pCentre->Distance2D(pPoint) <= 0.0) return nullptr;
  auto* s = new CTvlMSect;
  s->SetMaterial(m);
  s->SetNumberedName("Circle (%u)");
  CGraph::CircleNodes(s, pPoint, pCentre, i, j);
  std::vector<CSNode*> nodes;
  for (POSITION pos = s->GetHeadPosition(); pos;) nodes.push_back(static_cast<CSNode*>(s->CObList::GetNext(pos)));
  for (size_t k = 0; k + 1 < nodes.size(); ++k) s->ConnectNodes(nodes[k], nodes[k + 1]);
  if (nodes.size() >= 3) s->ConnectNodes(nodes.back(), nodes.front());
  s->Validate();
  return s;
}

CTvlMSect* CTvlMSect::CreateRect(double a, double b, CMaterial* m) {
  if (!Positive({a, b})) return nullptr;
  // The nodes one after the other, so that their identifiers follow the outline.
  auto* p1 = new CSNode(-a / 2, -b / 2, 0.0);
  auto* p2 = new CSNode(a / 2, -b / 2, 0.0);
  auto* p3 = new CSNode(a / 2, b / 2, 0.0);
  auto* p4 = new CSNode(-a / 2, b / 2, 0.0);
  auto* s = new CTvlMSect(p1, p2, p3, p4, m);
  s->SetNumberedName("Rectangle (%u)");
  return s;
}

void CTvlMSect::CreateCross(double a, double b, CMaterial* m, CObList* out) {
  if (!out || !Positive({a}) || !std::isfinite(b)) return;
  const double s = a / 2;
  // The nodes one after the other, so that their identifiers follow the outline.
  auto* L = new CSNode(-s, -s, 0.0);
  auto* H = new CSNode(s, -s, 0.0);
  auto* G = new CSNode(s, s, 0.0);
  auto* F = new CSNode(-s, s, 0.0);
  auto* centre = new CTvlMSect(L, H, G, F, m);
  centre->SetName("Center");
  out->AddTail(centre);
  if (!(b > 0.0)) return;
  struct Arm {
    const char* name;
    CSNode* p1;
    CSNode* p2;
    Point p3;
    Point p4;
  };
  const Arm arms[4] = {{"Left", L, F, {-s - b, s}, {-s - b, -s}},
                       {"Top", F, G, {s, s + b}, {-s, s + b}},
                       {"Right", G, H, {s + b, -s}, {s + b, s}},
                       {"Bottom", H, L, {-s, -s - b}, {s, -s - b}}};
  for (const Arm& arm : arms) {
    auto* p3 = new CSNode(arm.p3.y, arm.p3.z, 0.0);
    auto* p4 = new CSNode(arm.p4.y, arm.p4.z, 0.0);
    auto* q = new CTvlMSect(arm.p1, arm.p2, p3, p4, m);
    q->SetName(arm.name);
    out->AddTail(q);
  }
}

CTvlMSect* CTvlMSect::CreateTriang(double a, double b, CMaterial* m) {
  if (!Positive({a, b})) return nullptr;
  auto* p1 = new CSNode(-a / 2, -b / 3, 0.0);
  auto* p2 = new CSNode(a / 2, -b / 3, 0.0);
  auto* p3 = new CSNode(a / 2, 2 * b / 3, 0.0);
  return new CTvlMSect(p1, p2, p3, m);
}

CTvlMSect* CTvlMSect::CreateAngle(double a, double b, double c, double d, double r, CMaterial* m, int n, double r2,
                                  int k2) {
  if (!Positive({a, b, c, d}) || !NotNegative({r, r2}) || !(2 * d < a) || !(c < b)) return nullptr;
  return BuildSection(AngleOutline(a, b, c, d, r, n, r2, k2), m, "Polygon (%u)");
}

CTvlMSect* CTvlMSect::CreateIPE(double h, double b, double tw, double tf, double r, CMaterial* m, int n) {
  // The quarter in y >= 0, z >= 0 runs from the centre (0, 0) to (tw/2, 0), up the web, round
  // the root, along the flange and back to (0, h/2). The whole outline is that chain from
  // (tw/2, 0) to (0, h/2) and its mirror images about both axes, with the points on the mirror
  // lines shared, anticlockwise from (tw/2, 0).
  if (!Positive({h, b, tw, tf}) || !NotNegative({r}) || !(2 * tf < h) || !(tw < b)) return nullptr;
  const std::vector<Point> q = AngleOutline(h, b, tw, tf, r, n, 0.0, 0);
  const std::vector<Point> chain(q.begin() + 1, q.end());
  std::vector<Point> full(chain);
  for (size_t i = chain.size() - 1; i-- > 0;) full.push_back({-chain[i].y, chain[i].z});  // y < 0, z > 0
  for (size_t i = 1; i < chain.size(); ++i) full.push_back({-chain[i].y, -chain[i].z});   // y < 0, z < 0
  for (size_t i = chain.size() - 1; i-- > 1;) full.push_back({chain[i].y, -chain[i].z});  // y > 0, z < 0
  return BuildSection(full, m, "Polygon (%u)");
}

CTvlMSect* CTvlMSect::CreateFilletRect(double a, double b, double c, double d, double r, double r2, CMaterial* m, int n,
                                       int k2, int mode) {
  if (!Positive({a, b}) || !NotNegative({c, d}) || !std::isfinite(r) || !std::isfinite(r2)) return nullptr;
  if (mode >= 2 && !(c < b / 2 && d < a / 2)) return nullptr;
  if (mode == 1 && !(2 * c < a && 2 * d < b)) return nullptr;
  if (mode >= 2) {
    std::vector<Point> o = {{b / 2, 0},     {b / 2, a / 2},         {0, a / 2},
                            {0, a / 2 - d}, {b / 2 - c, a / 2 - d}, {b / 2 - c, 0}};
    if (r > 0.0 && r <= a / 2 && r <= b / 2 && n != 0) FilletAt(o, 1, r, n);
    if (r2 > 0.0 && r2 <= a / 2 - d && r2 <= b / 2 - c && k2 != 0)
      FilletAt(o, IndexOf(o, b / 2 - c, a / 2 - d), r2, k2);
    return BuildSection(o, m, "Polygon (%u)");
  }
  std::vector<Point> o = {{b / 2, 0},  {b / 2, a / 2},   {0, a / 2},  {-b / 2, a / 2},
                          {-b / 2, 0}, {-b / 2, -a / 2}, {0, -a / 2}, {b / 2, -a / 2}};
  if (r > 0.0 && r <= a / 2 && r <= b / 2 && n != 0 && FilletAt(o, 1, r, n)) {
    for (const Point& c3 : {Point{-b / 2, a / 2}, Point{-b / 2, -a / 2}, Point{b / 2, -a / 2}})
      FilletAt(o, IndexOf(o, c3.y, c3.z), r, n);
  }
  CTvlMSect* s = BuildSection(o, m, "Polygon (%u)");
  if (mode == 1) s->InsertSubSect(CreateFilletRect(a - 2 * c, b - 2 * d, 0.0, 0.0, r2, 0.0, m, k2, 0, 0));
  return s;
}

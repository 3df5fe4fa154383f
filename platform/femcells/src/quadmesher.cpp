// CQuadMesher: the structured grid of a four-sided area (femcells/quadmesher.h).
#include "femcells/quadmesher.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "netgeom/netgeom.h"

namespace {

struct Point {
  double x = 0.0;
  double y = 0.0;
};

// Twice the signed area of the triangle a, b, c (positive when anticlockwise).
double Cross(const Point& a, const Point& b, const Point& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The sub-nodes of edge e in the direction from node 'from'.
std::vector<CSNode*> SubNodesFrom(CEdge* e, const CSNode* from) {
  std::vector<CSNode*> out;
  CObList* subs = e->GetSubNodeList();
  for (POSITION pos = subs->GetHeadPosition(); pos;) out.push_back(static_cast<CSNode*>(subs->GetNext(pos)));
  if (e->GetNode1() != from) std::reverse(out.begin(), out.end());
  return out;
}

bool IsSeparate(const CSNode* n) {
  const NODELIST* list = CQuadMesher::m_pSepNodeList;
  if (!list) return false;
  for (int i = 0; i < list->GetCount(); ++i)
    if (list->GetAt(i) == n) return true;
  return false;
}

}  // namespace

CQuadMesher::CQuadMesher(CGraph* pSection, CObList* pElements, CString strName)
    : m_pSection(pSection), m_pElements(pElements), m_strName(strName) {}

CQuadMesher::~CQuadMesher() = default;

void CQuadMesher::GenElems(int kind, int evenPattern, int oddPattern, CObjMat& grid) {
  MakeCellElems(kind, 0, evenPattern, grid);
  MakeCellElems(kind, 1, oddPattern, grid);
}

bool CQuadMesher::Mesh(int kind, int evenPattern, int oddPattern, double minAngle) {
  if (!m_pSection || !m_pElements || m_pSection->GetNodeCount() != 4) return false;
  CSNode* corner[4];
  for (int i = 0; i < 4; ++i) corner[i] = m_pSection->GetNodeAt(i);
  // Anticlockwise corner order: a clockwise outline is walked backwards from corner 0.
  Point p[4];
  for (int i = 0; i < 4; ++i) p[i] = {corner[i]->x, corner[i]->y};
  double twice = 0.0;
  for (int i = 0; i < 4; ++i) twice += p[i].x * p[(i + 1) % 4].y - p[(i + 1) % 4].x * p[i].y;
  if (!(std::isfinite(twice)) || twice == 0.0) return false;
  if (twice < 0.0) {
    std::swap(corner[1], corner[3]);
    std::swap(p[1], p[3]);
  }
  // The four sides must be edges of the outline.
  CEdge* side[4];
  for (int i = 0; i < 4; ++i) {
    side[i] = CGraph::GetComEdge(corner[i], corner[(i + 1) % 4]);
    if (!side[i]) return false;
  }
  // Corner angles: convex, and neither too sharp nor too flat.
  for (int i = 0; i < 4; ++i) {
    const Point& a = p[(i + 3) % 4];
    const Point& b = p[i];
    const Point& c = p[(i + 1) % 4];
    const double ux = a.x - b.x, uy = a.y - b.y, vx = c.x - b.x, vy = c.y - b.y;
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    if (!(lu > 0.0) || !(lv > 0.0)) return false;
    if (Cross(a, b, c) <= 0.0) return false;  // the turn at b must be to the left (convex)
    const double angle = std::acos(std::clamp((ux * vx + uy * vy) / (lu * lv), -1.0, 1.0));
    if (angle < minAngle || angle > M_PI - minAngle) return false;
  }
  // Boundary nodes along each side, in anticlockwise order of the grid.
  const std::vector<CSNode*> bottom = SubNodesFrom(side[0], corner[0]);  // corner 0 -> 1
  const std::vector<CSNode*> right = SubNodesFrom(side[1], corner[1]);   // corner 1 -> 2
  const std::vector<CSNode*> top = SubNodesFrom(side[2], corner[3]);     // corner 3 -> 2
  const std::vector<CSNode*> left = SubNodesFrom(side[3], corner[0]);    // corner 0 -> 3
  if (bottom.size() != top.size() || right.size() != left.size()) return false;
  const int C = (int)bottom.size() + 2;
  const int R = (int)left.size() + 2;
  // A grid of more corners than the limit allows is not made (the limit counts the corners of
  // the elements, as the mesh generator's does).
  if ((double)R * (double)C > (double)m_nMaxNodes) return false;
  // Positions of the whole grid (transfinite interpolation between the four sides).
  std::vector<Point> pos((size_t)R * (size_t)C);
  auto at = [&](int r, int c) -> Point& { return pos[(size_t)r * (size_t)C + (size_t)c]; };
  auto nodePoint = [](const CSNode* n) { return Point{n->x, n->y}; };
  for (int c = 0; c < C; ++c) {
    at(0, c) = c == 0 ? p[0] : c == C - 1 ? p[1] : nodePoint(bottom[(size_t)c - 1]);
    at(R - 1, c) = c == 0 ? p[3] : c == C - 1 ? p[2] : nodePoint(top[(size_t)c - 1]);
  }
  for (int r = 1; r < R - 1; ++r) {
    at(r, 0) = nodePoint(left[(size_t)r - 1]);
    at(r, C - 1) = nodePoint(right[(size_t)r - 1]);
  }
  for (int r = 1; r < R - 1; ++r) {
    const double v = (double)r / (R - 1);
    for (int c = 1; c < C - 1; ++c) {
      const double u = (double)c / (C - 1);
      const Point& b = at(0, c);
      const Point& t = at(R - 1, c);
      const Point& l = at(r, 0);
      const Point& rt = at(r, C - 1);
      Point q;
      q.x = (1 - v) * b.x + v * t.x + (1 - u) * l.x + u * rt.x -
            ((1 - u) * (1 - v) * p[0].x + u * (1 - v) * p[1].x + u * v * p[2].x + (1 - u) * v * p[3].x);
      q.y = (1 - v) * b.y + v * t.y + (1 - u) * l.y + u * rt.y -
            ((1 - u) * (1 - v) * p[0].y + u * (1 - v) * p[1].y + u * v * p[2].y + (1 - u) * v * p[3].y);
      at(r, c) = q;
    }
  }
  // Every cell convex and anticlockwise, so that either diagonal gives two proper triangles.
  for (int r = 0; r + 1 < R; ++r)
    for (int c = 0; c + 1 < C; ++c) {
      const Point& A = at(r, c);
      const Point& B = at(r, c + 1);
      const Point& Cn = at(r + 1, c + 1);
      const Point& D = at(r + 1, c);
      if (!(Cross(A, B, Cn) > 0.0 && Cross(B, Cn, D) > 0.0 && Cross(Cn, D, A) > 0.0 && Cross(D, A, B) > 0.0))
        return false;
    }
  // Accepted: only now are nodes made. Corners are meshed at their copies (a separate node
  // gets a fresh copy of its own), side nodes are the edges' sub-nodes, inner nodes are new.
  CObjMat grid(R, C);
  const int cornerAt[4][2] = {{0, 0}, {0, C - 1}, {R - 1, C - 1}, {R - 1, 0}};
  for (int i = 0; i < 4; ++i) {
    if (IsSeparate(corner[i])) corner[i]->RemoveCopyNode(true);
    grid(cornerAt[i][0], cornerAt[i][1]) = corner[i]->Copy();
  }
  for (int c = 1; c < C - 1; ++c) {
    grid(0, c) = bottom[(size_t)c - 1];
    grid(R - 1, c) = top[(size_t)c - 1];
  }
  for (int r = 1; r < R - 1; ++r) {
    grid(r, 0) = left[(size_t)r - 1];
    grid(r, C - 1) = right[(size_t)r - 1];
  }
  for (int r = 1; r < R - 1; ++r)
    for (int c = 1; c < C - 1; ++c) grid(r, c) = new CSNode(at(r, c).x, at(r, c).y, 0.0);
  GenElems(kind, evenPattern, oddPattern, grid);
  return true;
}

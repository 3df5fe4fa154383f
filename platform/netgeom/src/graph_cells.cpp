// CGraph::Find2DCells: the closed cells of a graph in the x, y plane.
//
// The cells are the bounded faces of the plane graph formed by the eligible edges:
// 1. eligible edges: both ends in the graph, finite and apart in x, y, cell-edge flag when asked;
// 2. bridges (edges on no cycle: branches, connections between loops) are dropped, found by an
//    iterative depth-first search (lowest reachable discovery time);
// 3. every edge gives two half-edges; around each node the half-edges are sorted by angle;
//    the face to the left of half-edge u->v continues with the half-edge v->w, where w is the
//    neighbour of v next clockwise from u. This successor map is a permutation, so every trace
//    ends where it began;
// 4. a face of positive signed area runs anticlockwise around a bounded region: a cell.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "netgeom/edge.h"
#include "netgeom/graph.h"
#include "netgeom/snode.h"

namespace {

struct HalfEdge {
  int from = 0;
  int to = 0;
  int edge = 0;      // index into the edge table
  int ringPos = 0;   // position in the sorted ring of `from`
  double angle = 0;  // direction from `from` to `to`
  double length = 0;
};

// Marks the bridges of the multigraph (nodes 0..n-1, edge e joins ends[e]) without recursion.
std::vector<bool> FindBridges(int nodeCount, const std::vector<std::pair<int, int>>& ends) {
  std::vector<std::vector<std::pair<int, int>>> adjacent(nodeCount);  // (neighbour, edge)
  for (int e = 0; e < (int)ends.size(); ++e) {
    adjacent[ends[e].first].push_back({ends[e].second, e});
    adjacent[ends[e].second].push_back({ends[e].first, e});
  }
  std::vector<int> discovered(nodeCount, -1), low(nodeCount, 0);
  std::vector<bool> bridge(ends.size(), false);
  struct Frame {
    int node;
    int parentEdge;
    size_t next;
  };
  std::vector<Frame> stack;
  int time = 0;
  for (int root = 0; root < nodeCount; ++root) {
    if (discovered[root] >= 0) continue;
    discovered[root] = low[root] = time++;
    stack.push_back({root, -1, 0});
    while (!stack.empty()) {
      const int v = stack.back().node;
      const int parentEdge = stack.back().parentEdge;
      if (stack.back().next < adjacent[v].size()) {
        const auto [w, e] = adjacent[v][stack.back().next++];
        if (e == parentEdge) continue;  // the tree edge back to the parent (parallel edges count)
        if (discovered[w] < 0) {
          discovered[w] = low[w] = time++;
          stack.push_back({w, e, 0});
        } else {
          low[v] = std::min(low[v], discovered[w]);
        }
        continue;
      }
      // v is finished: hand its lowest reach to the parent; the tree edge is a bridge when v's
      // subtree reaches no node discovered before the parent.
      stack.pop_back();
      if (stack.empty()) break;
      const int u = stack.back().node;
      low[u] = std::min(low[u], low[v]);
      if (low[v] > discovered[u]) bridge[parentEdge] = true;
    }
  }
  return bridge;
}

}  // namespace

CObList* CGraph::Find2DCells(bool bCellEdgesOnly) {
  // 1. Eligible edges in walking order, and the nodes they use.
  std::unordered_map<const CSNode*, int> index;
  std::vector<CSNode*> nodes;
  std::vector<CEdge*> edges;
  std::vector<std::pair<int, int>> ends;
  auto nodeIndex = [&](CSNode* node) {
    auto [it, inserted] = index.emplace(node, (int)nodes.size());
    if (inserted) nodes.push_back(node);
    return it->second;
  };
  ForEachEdge([&](CEdge* edge) {
    CSNode* a = edge->GetNode1();
    CSNode* b = edge->GetNode2();
    if (!a || !b || a == b) return;  // the walk gives only edges with both ends here
    // A position that is not a number would break the angle order: such an edge takes part
    // in no cell.
    if (!std::isfinite(a->x) || !std::isfinite(a->y) || !std::isfinite(b->x) || !std::isfinite(b->y)) return;
    if (bCellEdgesOnly && !edge->IsCellEdge()) return;
    if (a->Distance2D(b) <= 0.0) return;
    edges.push_back(edge);
    const int ia = nodeIndex(a);
    const int ib = nodeIndex(b);
    ends.push_back({ia, ib});
  });
  if (edges.empty()) return nullptr;

  // 2. Drop the bridges.
  const std::vector<bool> bridge = FindBridges((int)nodes.size(), ends);

  // 3. Half-edges (2e from node 1, 2e+1 from node 2) and the sorted ring at every node.
  std::vector<HalfEdge> half(2 * edges.size());
  std::vector<std::vector<int>> ring(nodes.size());
  double minX = nodes[0]->x, maxX = minX, minY = nodes[0]->y, maxY = minY;
  for (const CSNode* node : nodes) {
    minX = std::min(minX, node->x);
    maxX = std::max(maxX, node->x);
    minY = std::min(minY, node->y);
    maxY = std::max(maxY, node->y);
  }
  for (int e = 0; e < (int)edges.size(); ++e) {
    if (bridge[e]) continue;
    for (int side = 0; side < 2; ++side) {
      HalfEdge& h = half[2 * e + side];
      h.from = side ? ends[e].second : ends[e].first;
      h.to = side ? ends[e].first : ends[e].second;
      h.edge = e;
      const CSNode* p = nodes[h.from];
      const CSNode* q = nodes[h.to];
      h.angle = std::atan2(q->y - p->y, q->x - p->x);
      h.length = p->Distance2D(q);
      ring[h.from].push_back(2 * e + side);
    }
  }
  for (auto& r : ring) {
    std::sort(r.begin(), r.end(), [&](int a, int b) {
      if (half[a].angle != half[b].angle) return half[a].angle < half[b].angle;
      if (half[a].length != half[b].length) return half[a].length < half[b].length;
      return a < b;
    });
    for (int k = 0; k < (int)r.size(); ++k) half[r[k]].ringPos = k;
  }
  // Successor of u->v in its face: v->w, w next clockwise from u around v.
  auto next = [&](int h) {
    const int twin = h ^ 1;
    const std::vector<int>& r = ring[half[twin].from];
    const int k = half[twin].ringPos;
    return r[(k - 1 + (int)r.size()) % (int)r.size()];
  };

  // 4. Trace the faces, starting in walking order; keep those of positive area.
  const double extent = std::max({maxX - minX, maxY - minY, 1e-300});
  const double areaTolerance = 1e-12 * extent * extent;
  std::vector<bool> visited(half.size(), false);
  CObList* cells = nullptr;
  for (int e = 0; e < (int)edges.size(); ++e) {
    if (bridge[e]) continue;
    for (int side = 0; side < 2; ++side) {
      const int start = 2 * e + side;
      if (visited[start]) continue;
      std::vector<int> face;
      double twiceArea = 0.0;
      for (int h = start; !visited[h]; h = next(h)) {
        visited[h] = true;
        face.push_back(h);
        const CSNode* p = nodes[half[h].from];
        const CSNode* q = nodes[half[h].to];
        // Shoelace, relative to the lower-left corner of the extent (less cancellation).
        twiceArea += (p->x - minX) * (q->y - minY) - (q->x - minX) * (p->y - minY);
      }
      if (0.5 * twiceArea <= areaTolerance) continue;  // the outer face of a part, or a sliver
      auto* cell = new CObList;
      for (int h : face) cell->AddTail(edges[half[h].edge]);
      if (!cells) cells = new CObList;
      cells->AddTail(static_cast<CObject*>(cell));  // the list itself, not its elements
    }
  }
  return cells;
}

#pragma once
// Shared test helpers: statics reset per test, small graphs drawn from coordinates, cell
// checks and archive helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "netgeom/netgeom.h"

class GeomTest : public ::testing::Test {
 protected:
  void SetUp() override { NetgeomResetStatics(); }
  void TearDown() override { NetgeomResetStatics(); }
};

using Points = std::vector<std::pair<double, double>>;

// New nodes of graph at the points, in order.
inline std::vector<CSNode*> AddNodes(CGraph& graph, const Points& points) {
  std::vector<CSNode*> nodes;
  for (auto [x, y] : points) nodes.push_back(graph.NewNode(x, y, 0.0));
  return nodes;
}

// A closed polygon: nodes at the points, edges i -> i+1 and last -> first.
inline std::vector<CSNode*> AddPolygon(CGraph& graph, const Points& points) {
  std::vector<CSNode*> nodes = AddNodes(graph, points);
  for (size_t i = 0; i < nodes.size(); ++i) graph.ConnectNodes(nodes[i], nodes[(i + 1) % nodes.size()]);
  return nodes;
}

// The nodes met when walking a cell's edges in order (one per edge, the node where the edge
// is entered); empty when neighbouring edges do not share a node.
inline std::vector<const CSNode*> CellWalk(const CObList& cell) {
  std::vector<const CEdge*> edges;
  for (POSITION pos = cell.GetHeadPosition(); pos;) edges.push_back(static_cast<const CEdge*>(cell.GetNext(pos)));
  std::vector<const CSNode*> walk;
  if (edges.size() < 2) return walk;
  // The first edge is entered at the node it does not share with the second.
  const CSNode* shared = edges[0]->GetCommonNode(edges[1]);
  if (!shared) return {};
  const CSNode* at = edges[0]->GetNode(shared);
  for (const CEdge* edge : edges) {
    const CSNode* other = edge->GetNode(at);
    if (!other) return {};
    walk.push_back(at);
    at = other;
  }
  if (at != walk.front()) return {};  // the last edge must close the walk
  return walk;
}

// Signed area of the polygon of the walk (shoelace): positive when anticlockwise.
inline double WalkArea(const std::vector<const CSNode*>& walk) {
  double twice = 0.0;
  for (size_t i = 0; i < walk.size(); ++i) {
    const CSNode* p = walk[i];
    const CSNode* q = walk[(i + 1) % walk.size()];
    twice += p->x * q->y - q->x * p->y;
  }
  return 0.5 * twice;
}

// Deletes a cell list as Find2DCells hands it over (both levels).
inline void DeleteCells(CObList* cells) {
  if (!cells) return;
  while (!cells->IsEmpty()) delete static_cast<CObList*>(cells->RemoveHead());
  delete cells;
}

// Little-endian byte builder for expected archive bytes.
struct Bytes {
  std::vector<BYTE> b;
  Bytes& u8(BYTE v) {
    b.push_back(v);
    return *this;
  }
  Bytes& u16(WORD v) {
    u8(v & 0xFF);
    return u8(v >> 8);
  }
  Bytes& u32(DWORD v) {
    u16(v & 0xFFFF);
    return u16(v >> 16);
  }
  Bytes& f64(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    u32((DWORD)bits);
    return u32((DWORD)(bits >> 32));
  }
  Bytes& str(const char* s) {  // archive string shorter than 255 bytes
    u8((BYTE)std::strlen(s));
    for (const char* p = s; *p; ++p) u8((BYTE)*p);
    return *this;
  }
  Bytes& newClass(const char* name) {  // class record with schema 1
    u16(0xFFFF).u16(1).u16((WORD)std::strlen(name));
    for (const char* p = name; *p; ++p) u8((BYTE)*p);
    return *this;
  }
};

// The bytes of the objects stored in order through one archive.
inline std::vector<BYTE> StoreObjects(std::initializer_list<const CObject*> objects) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    for (const CObject* object : objects) ar.WriteObject(object);
    ar.Close();
  }
  return file.GetData();
}

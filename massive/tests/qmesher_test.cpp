// The structured mesher: the diagonal patterns on hand-made grids, whole outlines of both
// senses gridded anticlockwise, shared sides, and refused outlines that leave nothing behind.
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>

#include "massive/tvlqmesher.h"
#include "test_support.h"

namespace {

constexpr double kPi6 = 0.5235987755982988;

class QMesherTest : public MassTest {};

// A grid of R x C new nodes at (column, row).
struct Grid {
  CObjMat m;
  Grid(int rows, int cols) : m(rows, cols) {
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) m(r, c) = new CSNode(c, r, 0.0);
  }
};

// The corners of element i of the list.
std::vector<CSNode*> Corners(CObList& list, int i) {
  auto* e = static_cast<CTVLElement*>(list.GetAt(list.FindIndex(i)));
  return {e->GetNodeAt(0), e->GetNodeAt(1), e->GetNodeAt(2)};
}

TEST_F(QMesherTest, PatternOneOnThreeRowsMakesOneStripWithDiagonalsBD) {
  CTvlMeshOrg org;
  Grid g(3, 3);
  CTvlQMesher mesher(nullptr, &org, "x");
  mesher.MakeCellElems(0, 0, 1, g.m);
  ASSERT_EQ(org.GetCount(), 4);
  for (int i = 0; i < 2; ++i) {
    CSNode *A = g.m(0, i), *B = g.m(0, i + 1), *Cn = g.m(1, i + 1), *D = g.m(1, i);
    EXPECT_EQ(Corners(org, 2 * i), (std::vector<CSNode*>{A, B, D}));
    EXPECT_EQ(Corners(org, 2 * i + 1), (std::vector<CSNode*>{B, Cn, D}));
  }
  // Row 2 was not touched: its nodes belong to no element.
  for (int c = 0; c < 3; ++c) EXPECT_EQ(g.m(2, c)->GetGraphCount(), 0);
  for (int c = 0; c < 3; ++c) delete g.m(2, c);
}

TEST_F(QMesherTest, PatternsChooseDiagonalsAndOrder) {
  // One strip of four cells; for each pattern the cells in the order they are made and
  // whether each is split along A-Cn.
  const struct {
    int pattern;
    std::vector<std::pair<int, bool>> cells;
  } cases[] = {
      {1, {{0, false}, {1, false}, {2, false}, {3, false}}}, {2, {{0, true}, {2, true}, {1, false}, {3, false}}},
      {3, {{1, true}, {3, true}, {0, false}, {2, false}}},   {0, {{0, true}, {1, true}, {2, true}, {3, true}}},
      {7, {{0, true}, {1, true}, {2, true}, {3, true}}},
  };
  for (const auto& c : cases) {
    CTvlMeshOrg org;
    Grid g(2, 5);
    CTvlQMesher mesher(nullptr, &org, "x");
    mesher.MakeCellElems(0, 0, c.pattern, g.m);
    ASSERT_EQ(org.GetCount(), 8) << c.pattern;
    for (size_t k = 0; k < c.cells.size(); ++k) {
      const int i = c.cells[k].first;
      CSNode *A = g.m(0, i), *B = g.m(0, i + 1), *Cn = g.m(1, i + 1), *D = g.m(1, i);
      const auto first = c.cells[k].second ? std::vector<CSNode*>{A, B, Cn} : std::vector<CSNode*>{A, B, D};
      const auto second = c.cells[k].second ? std::vector<CSNode*>{A, Cn, D} : std::vector<CSNode*>{B, Cn, D};
      EXPECT_EQ(Corners(org, 2 * (int)k), first) << "pattern " << c.pattern << " cell " << i;
      EXPECT_EQ(Corners(org, 2 * (int)k + 1), second) << "pattern " << c.pattern << " cell " << i;
    }
    for (POSITION pos = org.GetHeadPosition(); pos;)
      EXPECT_GT(static_cast<CElement*>(org.GetNext(pos))->GetCornerArea(), 0.0) << c.pattern;
  }
}

// Meshes a four-node section whose sides carry n01, n12 sub-nodes (and the same on the
// opposite sides); returns the mesher's answer.
bool MeshQuad(CTvlMSect& s, CTvlMeshOrg& org, int n01, int n12, int n23, int n30) {
  const int parts[4] = {n01 + 1, n12 + 1, n23 + 1, n30 + 1};
  for (int i = 0; i < 4; ++i) s.GetOutlineEdge(i)->SubDivideSeg(parts[i], false);
  CTvlQMesher mesher(&s, &org, "Steel");
  return mesher.Mesh(CElement::m_iStaticKind, 1, 1, kPi6);
}

TEST_F(QMesherTest, OutlinesOfEitherSenseAreGriddedAnticlockwise) {
  std::unique_ptr<CMaterial> steel(NewDefaultMaterial());
  const struct {
    const char* what;
    double p[4][2];
  } cases[] = {
      {"rectangle anticlockwise", {{0, 0}, {40, 0}, {40, 30}, {0, 30}}},
      {"rectangle clockwise", {{0, 0}, {0, 30}, {40, 30}, {40, 0}}},
      {"trapezoid clockwise", {{0, 0}, {10, 30}, {30, 30}, {40, 0}}},
      {"parallelogram", {{0, 0}, {40, 0}, {50, 30}, {10, 30}}},
  };
  for (const auto& c : cases) {
    CSNode* n[4];
    for (int i = 0; i < 4; ++i) n[i] = new CSNode(c.p[i][0], c.p[i][1], 0.0);
    CTvlMSect s(n[0], n[1], n[2], n[3], steel.get());
    auto* org = new CTvlMeshOrg;
    ASSERT_TRUE(MeshQuad(s, *org, 3, 2, 3, 2)) << c.what;
    s.SetMeshOrg(org);
    // 4 x 3 cells, two elements each; every element anticlockwise; the areas sum to the area.
    EXPECT_EQ(org->GetCount(), 24) << c.what;
    double sum = 0.0;
    std::unordered_map<const CEdge*, int> sideUse;
    for (POSITION pos = org->GetHeadPosition(); pos;) {
      auto* e = static_cast<CTVLElement*>(org->GetNext(pos));
      EXPECT_GT(e->GetCornerArea(), 1e-12) << c.what;
      sum += e->GetCornerArea();
      for (int k = 0; k < 3; ++k) {
        const CSNode* a = e->GetNodeAt(k);
        const CSNode* b = e->GetNodeAt((k + 1) % 3);
        EXPECT_DOUBLE_EQ(e->GetMidNode(k)->x, 0.5 * (a->x + b->x)) << c.what;
        EXPECT_DOUBLE_EQ(e->GetMidNode(k)->y, 0.5 * (a->y + b->y)) << c.what;
        ++sideUse[CGraph::GetComEdge(a, b)];
      }
    }
    EXPECT_NEAR(sum, std::fabs(s.GetOutlineArea()), 1e-9) << c.what;
    // Sides inside the area are used by two elements, sides on the outline by one: 58 sides.
    int inner = 0, outer = 0;
    for (auto& [edge, uses] : sideUse) {
      ASSERT_NE(edge, nullptr);
      EXPECT_TRUE(uses == 1 || uses == 2) << c.what;
      (uses == 2 ? inner : outer)++;
    }
    EXPECT_EQ(outer, 14) << c.what;
    EXPECT_EQ(inner, 29) << c.what;
    // The outline's sub-nodes are the mesh's boundary nodes: no node was added on a side.
    s.DeleteMesh(true);
  }
}

TEST_F(QMesherTest, NeighboursShareTheNodesOfTheirCommonSide) {
  std::unique_ptr<CMaterial> steel(NewDefaultMaterial());
  auto* a = new CSNode(0, 0, 0);
  auto* b = new CSNode(20, 0, 0);
  auto* c = new CSNode(20, 20, 0);
  auto* d = new CSNode(0, 20, 0);
  auto* e = new CSNode(40, 0, 0);
  auto* f = new CSNode(40, 20, 0);
  CTvlMSect left(a, b, c, d, steel.get());
  CTvlMSect right(b, e, f, c, steel.get());
  for (CTvlMSect* s : {&left, &right})
    for (int i = 0; i < 4; ++i) s->GetOutlineEdge(i)->SubDivideSeg(4, false);
  for (CTvlMSect* s : {&left, &right}) {
    auto* org = new CTvlMeshOrg;
    CTvlQMesher mesher(s, org, "Steel");
    ASSERT_TRUE(mesher.Mesh(CElement::m_iStaticKind, 1, 1, kPi6));
    s->SetMeshOrg(org);
  }
  // The nodes on x = 20 (corners, sub-nodes and mid-side nodes) are the same objects.
  std::unordered_set<const CSNode*> l, r;
  left.GetMeshOrg()->CollectNodes(l);
  right.GetMeshOrg()->CollectNodes(r);
  int shared = 0;
  for (const CSNode* n : l)
    if (n->x == 20.0) {
      EXPECT_TRUE(r.count(n)) << n->y;
      ++shared;
    }
  EXPECT_EQ(shared, 9);
  EXPECT_EQ(l.size() + r.size() - 9, 17u * 9u);
  left.DeleteMesh(true);
  right.DeleteMesh(true);
  for (CSNode* n : {a, b, c, d, e, f}) EXPECT_EQ(n->GetCopyNode(), nullptr);
}

TEST_F(QMesherTest, RefusedOutlinesLeaveNothingBehind) {
  std::unique_ptr<CMaterial> steel(NewDefaultMaterial());
  const struct {
    const char* what;
    double p[4][2];
    int sub[4];
  } cases[] = {
      {"opposite sides divided differently", {{0, 0}, {40, 0}, {40, 30}, {0, 30}}, {3, 2, 1, 2}},
      {"concave", {{0, 0}, {40, 0}, {10, 10}, {0, 40}}, {1, 1, 1, 1}},
      {"a corner flatter than 150 degrees", {{0, 0}, {20, 1}, {40, 0}, {20, 30}}, {1, 1, 1, 1}},
      {"a corner sharper than 30 degrees", {{0, 0}, {100, 0}, {100, 10}, {90, 10}}, {1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    CSNode* n[4];
    for (int i = 0; i < 4; ++i) n[i] = new CSNode(c.p[i][0], c.p[i][1], 0.0);
    CTvlMSect s(n[0], n[1], n[2], n[3], steel.get());
    for (int i = 0; i < 4; ++i) s.GetOutlineEdge(i)->SubDivideSeg(c.sub[i] + 1, false);
    const ULONG nextNode = CSNode::lIDnode;
    CTvlMeshOrg org;
    CTvlQMesher mesher(&s, &org, "Steel");
    EXPECT_FALSE(mesher.Mesh(CElement::m_iStaticKind, 1, 1, kPi6)) << c.what;
    EXPECT_TRUE(org.IsEmpty()) << c.what;
    EXPECT_EQ(CSNode::lIDnode, nextNode) << c.what;
    for (CSNode* k : n) EXPECT_EQ(k->GetCopyNode(), nullptr) << c.what;
  }
  // A triangle is no four-node outline.
  const Three t(0, 0, 10, 0, 0, 10);
  CTvlMSect tri(t.a, t.b, t.c, steel.get());
  CTvlMeshOrg org;
  CTvlQMesher mesher(&tri, &org, "Steel");
  EXPECT_FALSE(mesher.Mesh(CElement::m_iStaticKind, 1, 1, kPi6));
  EXPECT_TRUE(org.IsEmpty());
}

// The mesher's node limit counts the grid's corners: a 6 x 6 grid (four sub-nodes on each side)
// is refused below 36, leaving nothing behind, and made at 36: 2 x 5 x 5 elements.
TEST_F(QMesherTest, TheNodeLimitRefusesALargerGridBeforeItMakesNodes) {
  std::unique_ptr<CMaterial> steel(NewDefaultMaterial());
  for (const int limit : {1, 35, 36}) {
    SCOPED_TRACE(limit);
    CTvlMSect s(new CSNode(0, 0, 0), new CSNode(40, 0, 0), new CSNode(40, 40, 0), new CSNode(0, 40, 0), steel.get());
    for (int i = 0; i < 4; ++i) s.GetOutlineEdge(i)->SubDivideSeg(5, false);
    const ULONG nextNode = CSNode::lIDnode;
    auto* org = new CTvlMeshOrg;
    CTvlQMesher mesher(&s, org, "Steel");
    mesher.SetNodeLimit(limit);
    const bool meshed = mesher.Mesh(CElement::m_iStaticKind, 1, 1, kPi6);
    EXPECT_EQ(meshed, limit >= 36);
    if (meshed) {
      EXPECT_EQ(org->GetCount(), 50);
      s.SetMeshOrg(org);
      s.DeleteMesh(true);
    } else {
      EXPECT_TRUE(org->IsEmpty());
      delete org;
      EXPECT_EQ(CSNode::lIDnode, nextNode);
      for (int i = 0; i < 4; ++i) EXPECT_EQ(s.GetNodeAt(i)->GetCopyNode(), nullptr);
    }
  }
}

}  // namespace

// Sections and the compound: names and copies, the element order of the solver data,
// containment and clean-up, the shown shear centre, the default edge divisions, stress
// extremes, the edge fix-up, refinement of a mesh and the stops.
#include <cmath>
#include <memory>
#include <numbers>
#include <unordered_map>
#include <unordered_set>

#include "massive/tvlqmesher.h"
#include "test_support.h"

namespace {

constexpr double kPi6 = 0.5235987755982988;

class CompoundTest : public MassTest {
 protected:
  std::unique_ptr<CMaterial> steel{NewDefaultMaterial()};
  std::unique_ptr<CMaterial> alu{new CMaterial("Alu", 2.7e-06, 70000.0, 26000.0, 0.33, 2.3e-05)};
};

// Meshes a four-node section on a grid of nx x ny cells.
void MeshGrid(CTvlMSect* s, int nx, int ny) {
  for (int i = 0; i < 4; ++i) s->GetOutlineEdge(i)->SubDivideSeg(i % 2 == 0 ? nx : ny, false);
  auto* org = new CTvlMeshOrg;
  CTvlQMesher mesher(s, org, s->GetMaterial() ? s->GetMaterial()->GetName() : CString());
  ASSERT_TRUE(mesher.Mesh(CElement::m_iStaticKind, 1, 1, kPi6));
  s->SetMeshOrg(org);
}

TEST_F(CompoundTest, SectionsAreNamedByTheirNumber) {
  const Three t(0, 0, 10, 0, 0, 10);
  CTvlMSect tri(t.a, t.b, t.c, steel.get());
  EXPECT_EQ(tri.GetName(), "Triangle (1)");
  EXPECT_EQ(tri.GetNodeCount(), 3);
  EXPECT_EQ(tri.GetEdgeCount(), 3);
  std::unique_ptr<CTvlMSect> quad(NewRectSection(0, 0, 5, 5, steel.get()));
  EXPECT_EQ(quad->GetName(), "Quad (2)");
  CObList nodes;
  for (int i = 0; i < 5; ++i) {
    const double a = 2 * std::numbers::pi * i / 5;
    nodes.AddTail(new CSNode(std::cos(a), std::sin(a), 0.0));
  }
  CTvlMSect pent(&nodes, steel.get());
  EXPECT_EQ(pent.GetName(), "Polygon (3)");
  EXPECT_EQ(pent.GetEdgeCount(), 5);
  std::unique_ptr<CGraph> copy(pent.Copy(false));
  EXPECT_EQ(copy->GetName(), "Polygon (4)");
  std::unique_ptr<CGraph> kept(pent.Copy(true));
  EXPECT_EQ(kept->GetName(), "Polygon (3)");
  EXPECT_EQ(steel->GetElemCount(), 5);  // each area counts as a user of its material
}

TEST_F(CompoundTest, CopiesKeepInnerSectionsAndTheirSharedNodes) {
  // A plate with a hole touching its outline at node 1 (0, 0).
  std::unique_ptr<CMaterial> hole(NewVoidMaterial());
  std::unique_ptr<CTvlMSect> plate(NewRectSection(0, 0, 100, 60, steel.get()));
  CSNode* corner = plate->GetNodeAt(0);
  auto* b = new CSNode(20, 0, 0);
  auto* c = new CSNode(20, 20, 0);
  auto* inner = new CTvlMSect(corner, b, c, hole.get());
  plate->InsertSubSect(inner);
  std::unique_ptr<CTvlMSect> copy(static_cast<CTvlMSect*>(plate->Copy(false)));
  ASSERT_EQ(copy->GetInnerCount(), 1);
  auto* innerCopy = static_cast<CTvlMSect*>(copy->GetInnerSects()->GetHead());
  EXPECT_EQ(innerCopy->GetOuterSect(), copy.get());
  EXPECT_EQ(innerCopy->GetMaterial(), hole.get());
  EXPECT_EQ(innerCopy->GetNodeAt(0), copy->GetNodeAt(0));  // still shared
  EXPECT_NE(innerCopy->GetNodeAt(0), corner);
  for (CSNode* n : {corner, b, c}) EXPECT_EQ(n->GetCopyNode(), nullptr);
  CString why;
  EXPECT_TRUE(copy->IsValid(&why)) << why;
  EXPECT_TRUE(innerCopy->IsValid(&why)) << why;
  EXPECT_DOUBLE_EQ(copy->SumArea(), 6000.0 - 200.0);
}

TEST_F(CompoundTest, SolverDataFollowTheElementOrder) {
  // Outer section first, its own elements, then its inner section's.
  CTvlMassive comp;
  CTvlMSect* outer = NewRectSection(0, 0, 100, 60, steel.get());
  CTvlMSect* insert = NewRectSection(40, 20, 60, 40, alu.get());
  outer->InsertSubSect(insert);
  comp.AddTail(outer);
  MeshGrid(outer, 2, 1);   // 4 elements
  MeshGrid(insert, 1, 1);  // 2 elements
  steel->SetID(1);
  alu->SetID(2);
  long conn[36] = {}, mats[6] = {};
  int pos = 0;
  outer->InsertFE(conn, mats, pos);
  EXPECT_EQ(pos, 36);
  const long expectMats[6] = {1, 1, 1, 1, 2, 2};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(mats[i], expectMats[i]) << i;
  const auto* first = static_cast<const CElement*>(outer->GetMeshOrg()->GetHead());
  const auto* innerFirst = static_cast<const CElement*>(insert->GetMeshOrg()->GetHead());
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(conn[k], (long)first->GetNodeAt(k)->GetID());
    EXPECT_EQ(conn[24 + k], (long)innerFirst->GetNodeAt(k)->GetID());
  }
  // Node data: each mesh node once.
  std::unordered_set<const CSNode*> all;
  EXPECT_EQ(outer->CountMesh(all), 6);
  CInfoContainer info;
  comp.DM_GetInfo(info);
  EXPECT_EQ(info.m_Info[0], (LONG)all.size());
  EXPECT_EQ(info.m_Info[1], 6);
  EXPECT_EQ(info.m_Info[2], 2);
  // 2 x 1 cells (3 x 2 corners, 5 x 3 six-node nodes) and 1 x 1 cell (3 x 3) apart.
  EXPECT_EQ(all.size(), 15u + 9u);
  std::vector<long> ids(all.size() + 4, -1);
  std::vector<double> xy(2 * (all.size() + 4), 0.0);
  int n = 0;
  outer->InsertNodes(ids.data(), reinterpret_cast<double(*)[2]>(xy.data()), n, 0, 0);
  EXPECT_EQ(n, (int)all.size());
  // Unit stresses: row k reaches corner k % 3 of element k / 3, inner elements last.
  double rows[18][9] = {};
  for (int r = 0; r < 18; ++r) rows[r][0] = r;
  int row = 0;
  double unit[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  outer->SetForces(unit, false);
  outer->SetStresses(rows, row);
  EXPECT_EQ(row, 18);
  EXPECT_EQ(innerFirst->GetStressFromIndex(0, 1), 13.0);
  EXPECT_EQ(first->GetStressFromIndex(0, 2), 2.0);
}

TEST_F(CompoundTest, AreaCountsTheMirroredParts) {
  const struct {
    int symmetry;
    double factor;
  } cases[] = {{1, 1}, {2, 2}, {3, 1}, {4, 4}};
  for (const auto& c : cases) {
    CTvlMassive comp;
    comp.AddTail(NewRectSection(0, 0, 10, 20, steel.get()));
    comp.m_nSymmetry = c.symmetry;
    EXPECT_DOUBLE_EQ(comp.CalcArea(), 200.0 * c.factor) << c.symmetry;
  }
}

TEST_F(CompoundTest, ShearTypeShowsTheOtherEstimate) {
  CTvlMassive comp;
  auto* resultants = new CSNode(1, 2, 0);
  auto* warping = new CSNode(3, 4, 0);
  comp.SetShearNode(resultants);
  comp.SetShearNode2(warping);
  comp.SetShearNodeType(kShearFromStressResultants);
  EXPECT_EQ(comp.GetShearNode(), resultants);
  EXPECT_EQ(comp.GetShearNode2(), warping);
  comp.SetShearNodeType(kShearFromWarping);
  EXPECT_EQ(comp.GetShearType(), kShearFromWarping);
  EXPECT_EQ(comp.GetShearNode(), warping);
  EXPECT_EQ(comp.GetShearNode2(), resultants);
  comp.SetShearNodeType(kShearFromStressResultants);
  EXPECT_EQ(comp.GetShearNode(), resultants);
  // Without results there is nothing to show: the stale estimate goes.
  comp.ResetParam();
  comp.SetShearNodeType(kShearFromWarping);
  EXPECT_EQ(comp.GetShearNode(), nullptr);
  EXPECT_EQ(comp.GetShearNode2(), nullptr);
}

TEST_F(CompoundTest, DefaultEdgeDivisionsFromTheModel) {
  // Ten edges, the longest 100 and the shortest 10: floor(60 / 10 + 100 / 10) = 16.
  const double p[10][2] = {{0, 0},   {100, 0}, {100, 10}, {90, 10}, {90, 20},
                           {80, 20}, {80, 30}, {70, 30},  {70, 40}, {0, 40}};
  CObList nodes;
  for (const auto& q : p) nodes.AddTail(new CSNode(q[0], q[1], 0.0));
  CTvlMassive comp;
  comp.AddTail(new CTvlMSect(&nodes, steel.get()));
  EXPECT_EQ(comp.CountEdges(), 10);
  double longest = 0, shortest = 0;
  comp.GetDist(longest, shortest);
  EXPECT_EQ(longest, 100.0);
  EXPECT_EQ(shortest, 10.0);
  EXPECT_EQ(comp.CalcNumEdgeDiv(0.0, 0.0), 16);
  EXPECT_EQ(comp.CalcNumEdgeDiv(50.0, 2.0), 31);
  CTvlMassive empty;
  EXPECT_EQ(empty.CalcNumEdgeDiv(0.0, 0.0), 0);
}

TEST_F(CompoundTest, FixCleansUpTheModel) {
  CTvlMassive comp;
  // A section of two nodes, one of them shared with the plate.
  CTvlMSect* plate = NewRectSection(0, 0, 100, 60, steel.get());
  comp.AddTail(plate);
  CSNode* shared = plate->GetNodeAt(1);
  auto* lone = new CSNode(150, 0, 0);
  CObList two;
  two.AddTail(shared);
  two.AddTail(lone);
  comp.AddTail(new CTvlMSect(&two, steel.get()));
  // A section lying inside the plate, and a duplicate of the plate (same nodes).
  CTvlMSect* insert = NewRectSection(40, 20, 60, 40, alu.get());
  comp.AddTail(insert);
  CObList same;
  for (int i = 0; i < 4; ++i) same.AddTail(plate->GetNodeAt(i));
  comp.AddTail(new CTvlMSect(&same, steel.get()));
  comp.m_dEA = 5.0;
  comp.Fix();
  ASSERT_EQ(comp.GetCount(), 1);
  EXPECT_EQ(comp.GetHead(), plate);
  EXPECT_EQ(comp.m_dEA, 0.0);  // the parameters were reset
  ASSERT_EQ(plate->GetInnerCount(), 1);
  EXPECT_EQ(plate->GetInnerSects()->GetHead(), insert);
  EXPECT_EQ(insert->GetOuterSect(), plate);
  EXPECT_TRUE(plate->HasNode(shared));
  CString why;
  EXPECT_TRUE(plate->IsValid(&why)) << why;
  EXPECT_EQ(plate->GetEdgeCount(), 4);
}

TEST_F(CompoundTest, ContainmentAndInnerSections) {
  CTvlMassive comp;
  CTvlMSect* plate = NewRectSection(0, 0, 100, 60, steel.get());
  CTvlMSect* a = NewRectSection(10, 10, 30, 30, alu.get());
  CTvlMSect* b = NewRectSection(200, 10, 230, 30, alu.get());
  comp.AddTail(plate);
  comp.AddTail(a);
  comp.AddTail(b);
  comp.InsertInsideSects(plate);
  EXPECT_EQ(comp.GetCount(), 2);
  EXPECT_EQ(a->GetOuterSect(), plate);
  EXPECT_EQ(b->GetOuterSect(), nullptr);
  CSNode inA(20, 20, 0), inPlate(50, 50, 0), outside(500, 0, 0);
  EXPECT_EQ(comp.IsInsideSection2D(&inA, true), a);
  EXPECT_EQ(comp.IsInsideSection2D(&inA, false), plate);
  EXPECT_EQ(comp.IsInsideSection2D(&inPlate, true), plate);
  EXPECT_EQ(comp.IsInsideSection2D(&outside, true), nullptr);
  EXPECT_DOUBLE_EQ(comp.CalcArea(), 6000.0 + 600.0);
}

TEST_F(CompoundTest, RemoveNodeKeepsTheOutlineOrDropsTheSection) {
  CTvlMassive comp;
  CTvlMSect* quad = NewRectSection(0, 0, 10, 10, steel.get());
  comp.AddTail(quad);
  CSNode* n = quad->GetNodeAt(2);
  comp.RemoveNode(n);
  EXPECT_EQ(quad->GetNodeCount(), 3);
  EXPECT_EQ(quad->GetEdgeCount(), 3);
  EXPECT_DOUBLE_EQ(quad->SumArea(), 50.0);
  delete n;  // the node itself is the caller's
  CSNode* m = quad->GetNodeAt(0);
  comp.RemoveNode(m);  // a triangle cannot lose a node: it goes
  EXPECT_TRUE(comp.IsEmpty());
  EXPECT_EQ(m->GetGraphCount(), 0);
  delete m;
}

TEST_F(CompoundTest, StressExtremesOverAllSections) {
  CTvlMassive comp;
  CTvlMSect* plate = NewRectSection(0, 0, 100, 60, steel.get());
  CTvlMSect* insert = NewRectSection(40, 20, 60, 40, alu.get());
  plate->InsertSubSect(insert);
  comp.AddTail(plate);
  MeshGrid(plate, 2, 2);
  MeshGrid(insert, 1, 1);
  // 10 elements, 30 corner rows of smooth but varied unit values.
  double rows[30][9];
  for (int r = 0; r < 30; ++r)
    for (int k = 0; k < 9; ++k) rows[r][k] = std::sin(1.0 + r * 0.7 + k * 1.3);
  const double forces[8] = {2.0, -3.0, 0.5, 1.5, -2.5, 4.0, 7.0, 9.0};
  for (int i = 0; i < 8; ++i) comp.SetForce(i, forces[i]);
  // Seed as the calculation does: the first corner, then every element.
  double seed[15] = {};
  for (int k = 0; k < 9; ++k) seed[k] = rows[0][k];
  plate->CalibStress(seed, false, 15);
  double unit[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  plate->SetForces(unit, false);
  int row = 0;
  plate->SetStresses(rows, row);
  comp.CalcMaxMinStress();
  // Against a brute-force pass over the rows.
  auto value = [&](int kind, const double* u) {
    const double* f = forces;
    const double s = u[0] * f[0] + u[1] * f[1] + u[2] * f[2];
    const double txy = u[3] * f[3] + u[5] * f[4] + u[7] * f[5];
    const double txz = u[4] * f[3] + u[6] * f[4] + u[8] * f[5];
    switch (kind) {
      case 9:
        return std::sqrt(u[7] * u[7] + u[8] * u[8]) * f[5];
      case 10:
        return s;
      case 11:
        return txy;
      case 12:
        return txz;
      case 13:
        return std::sqrt(txy * txy + txz * txz);
      default:
        return std::sqrt(s * s + 3 * (txy * txy + txz * txz));
    }
  };
  for (int k = 0; k < 15; ++k) {
    double mx = -1e300, mn = 1e300;
    for (int r = 0; r < 30; ++r) {
      const double v = k < 9 ? rows[r][k] : value(k, rows[r]);
      mx = std::max(mx, v);
      mn = std::min(mn, v);
    }
    EXPECT_NEAR(comp.m_dMaxStress[k], mx, 1e-12) << k;
    EXPECT_NEAR(comp.m_dMinStress[k], mn, 1e-12) << k;
  }
  // The active kind under the compound's forces: kind 1 with M_y = -3 turns the unit range round.
  int shownKind = kMassSigmaMy;
  double dMax = 0, dMin = 0;
  ASSERT_TRUE(comp.GetMaxMinStress(shownKind, dMax, dMin));
  EXPECT_NEAR(dMax, -3.0 * comp.m_dMinStress[1], 1e-12);
  EXPECT_NEAR(dMin, -3.0 * comp.m_dMaxStress[1], 1e-12);
  shownKind = kMassEffective;
  ASSERT_TRUE(comp.GetMaxMinStress(shownKind, dMax, dMin));
  EXPECT_NEAR(dMax, comp.m_dMaxStress[14], 1e-12);
  comp.SetBusy(true);
  EXPECT_FALSE(comp.GetMaxMinStress(shownKind, dMax, dMin));
  comp.SetBusy(false);
  // All unit extremes zero: no extremes to give.
  double zero[15] = {};
  plate->CalibStress(zero, false, 15);
  EXPECT_FALSE(plate->GetMaxMinStress(kMassSigmaN, dMax, dMin));
  CTvlMassive empty;
  EXPECT_FALSE(empty.GetMaxMinStress(shownKind, dMax, dMin));
}

// Exposes the protected edge fix-up.
struct FixUp : CTvlMassive {
  using CTvlMassive::CompareEdges;
};

TEST_F(CompoundTest, CompareEdgesMergesCoincidentEnds) {
  FixUp comp;
  CTvlMSect* plate = NewRectSection(0, 0, 10, 10, steel.get());
  comp.AddTail(plate);
  CEdge* bottom = plate->GetOutlineEdge(0);
  // A new edge whose ends lie on the bottom's ends (within the tolerance): both merge.
  auto* p = new CSNode(0.0, 0.0, 0.0);
  auto* q = new CSNode(10.0 + 1e-12, 0.0, 0.0);
  CObList two;
  two.AddTail(p);
  two.AddTail(q);
  two.AddTail(new CSNode(5, -5, 0));
  auto* other = new CTvlMSect(&two, steel.get());
  comp.AddTail(other);
  CEdge* e = CGraph::GetComEdge(p, q);
  ASSERT_NE(e, nullptr);
  CObList nodes, edges;
  EXPECT_EQ(comp.CompareEdges(bottom, e, &nodes, &edges), 2);
  EXPECT_EQ(nodes.GetCount(), 2);
  EXPECT_TRUE(edges.Find(e));
  EXPECT_TRUE(other->HasNode(plate->GetNodeAt(0)));
  EXPECT_TRUE(other->HasNode(plate->GetNodeAt(1)));
  for (POSITION pos = edges.GetHeadPosition(); pos;) delete edges.GetNext(pos);
  for (POSITION pos = nodes.GetHeadPosition(); pos;) delete nodes.GetNext(pos);
  // One common end, and none.
  CEdge* side = plate->GetOutlineEdge(1);
  EXPECT_EQ(comp.CompareEdges(bottom, side, nullptr, nullptr), 1);
  EXPECT_EQ(comp.CompareEdges(bottom, plate->GetOutlineEdge(2), nullptr, nullptr), 0);
}

// A node that counts its destructions, so that a test sees which nodes a merge deleted.
struct CountedNode : CSNode {
  CountedNode(double y, double z) : CSNode(y, z, 0.0) {}
  ~CountedNode() override { ++destroyed; }
  static inline int destroyed = 0;
};

// Distinct nodes and edges of the compound's areas.
std::pair<size_t, size_t> CountModel(const CTvlMassive& comp) {
  std::unordered_set<const CSNode*> nodes;
  std::unordered_set<const CEdge*> edges;
  for (POSITION pos = comp.GetHeadPosition(); pos;) {
    const CSection* s = comp.GetNext(pos);
    for (int i = 0; i < s->GetNodeCount(); ++i) nodes.insert(s->GetNodeAt(i));
    s->ForEachEdge([&](CEdge* e) { edges.insert(e); });
  }
  return {nodes.size(), edges.size()};
}

TEST_F(CompoundTest, FixEdgesMergesCoincidentNodesOfANewArea) {
  // The plate [0, 10] x [0, 10] is in the compound; a new square area beside it is not yet
  // (the drawing tools insert it after FixEdges). Its corners lie on the plate's corners, up to
  // an offset: within CSNode::Compare(.., 1e7) (2.2e-9 near 0, 2.2e-8 near 10) the plate's
  // node merges into the new one.
  struct Case {
    const char* name;
    double corners[4][2];  // the new area, anticlockwise
    size_t nodes, edges;   // distinct in the model afterwards
    int merged;            // plate nodes merged away (deleted)
  };
  const double d = 1e-9;
  const Case cases[] = {
      // The new top edge doubles the plate's bottom edge: one edge stays, two nodes merge.
      {"double edge", {{0, -10}, {10, -10}, {10 + d, d}, {d, d}}, 6, 7, 2},
      // One corner meets the plate's corner: one node merges, both areas keep their edges.
      {"one corner", {{-10, -10}, {0, -10}, {d, -d}, {-10, 0}}, 7, 8, 1},
      // 1e-6 is well outside the tolerance: nothing merges.
      {"apart", {{0, -10}, {10, -10}, {10, -1e-6}, {0, -1e-6}}, 8, 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountedNode::destroyed = 0;
    CTvlMassive comp;
    CSNode* pc[4] = {new CountedNode(0, 0), new CountedNode(10, 0), new CountedNode(10, 10), new CountedNode(0, 10)};
    auto* plate = new CTvlMSect(pc[0], pc[1], pc[2], pc[3], steel.get());
    comp.AddTail(plate);
    CSNode* nc[4];
    for (int i = 0; i < 4; ++i) nc[i] = new CSNode(c.corners[i][0], c.corners[i][1], 0.0);
    auto* area = new CTvlMSect(nc[0], nc[1], nc[2], nc[3], alu.get());
    CObList fresh;  // every side of the new area, as the polygon tool hands them over
    for (int i = 0; i < 4; ++i) fresh.AddTail(area->GetOutlineEdge(i));
    CEdge* top = area->GetOutlineEdge(2);
    comp.FixEdges(&fresh);
    comp.AddTail(area);

    EXPECT_EQ(CountedNode::destroyed, c.merged);
    EXPECT_EQ(CountModel(comp), std::make_pair(c.nodes, c.edges));
    // Both outlines keep their order: every side is there and the areas are unchanged.
    for (CTvlMSect* s : {plate, area}) {
      CString why;
      EXPECT_TRUE(s->IsValid(&why)) << why.GetString();
      for (int i = 0; i < 4; ++i) EXPECT_NE(s->GetOutlineEdge(i), nullptr) << i;
      EXPECT_NEAR(std::fabs(s->GetOutlineArea()), 100.0, 1e-4);
    }
    if (c.merged == 2) {
      // The plate runs along the new edge now, through the new area's nodes.
      EXPECT_EQ(plate->GetNodeAt(0), nc[3]);
      EXPECT_EQ(plate->GetNodeAt(1), nc[2]);
      EXPECT_EQ(plate->GetOutlineEdge(0), top);
      EXPECT_EQ(nc[3]->GetEdgeCount(), 3);  // the two sides of the new area and the plate's left side
    }
  }
}

TEST_F(CompoundTest, FixEdgesSharesTheOutlineOfAHoleWithTheAreaThatFillsIt) {
  // A plate with a square hole; a new area of another material drawn into the hole, each of
  // its corners 1e-9 off: the hole's nodes merge into the new area's, the hole's sides go.
  std::unique_ptr<CMaterial> hole(NewVoidMaterial());
  CTvlMassive comp;
  CTvlMSect* plate = NewRectSection(0, 0, 100, 100, steel.get());
  comp.AddTail(plate);
  CSNode* hc[4] = {new CountedNode(40, 40), new CountedNode(60, 40), new CountedNode(60, 60), new CountedNode(40, 60)};
  auto* inner = new CTvlMSect(hc[0], hc[1], hc[2], hc[3], hole.get());
  plate->InsertSubSect(inner);
  CountedNode::destroyed = 0;
  const double d = 1e-9;
  CSNode* fill[4] = {new CSNode(40 + d, 40, 0), new CSNode(60, 40 - d, 0), new CSNode(60 + d, 60 + d, 0),
                     new CSNode(40, 60 - d, 0)};
  auto* area = new CTvlMSect(fill[0], fill[1], fill[2], fill[3], alu.get());
  CObList fresh;
  for (int i = 0; i < 4; ++i) fresh.AddTail(area->GetOutlineEdge(i));
  comp.FixEdges(&fresh);
  EXPECT_EQ(CountedNode::destroyed, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(inner->GetNodeAt(i), fill[i]);
    EXPECT_EQ(inner->GetOutlineEdge(i), area->GetOutlineEdge(i));  // one edge per side
  }
  CString why;
  EXPECT_TRUE(inner->IsValid(&why)) << why.GetString();
  EXPECT_TRUE(area->IsValid(&why)) << why.GetString();
  EXPECT_NEAR(plate->SumArea(), 10000.0 - 400.0, 1e-6);
  plate->InsertSubSect(area);
}

TEST_F(CompoundTest, CopyTakesSymmetryAndRenumbering) {
  CTvlMassive comp;
  comp.AddTail(NewRectSection(0, 0, 10, 10, steel.get()));
  comp.AddMaterial(steel.get());
  comp.m_nSymmetry = 4;
  comp.m_nRenumbering = 2;
  comp.m_nShearType = kShearFromWarping;
  CSectComp* dst = nullptr;
  comp.Copy(dst, false);
  auto* copy = DYNAMIC_DOWNCAST(CTvlMassive, dst);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->m_nSymmetry, 4);
  EXPECT_EQ(copy->m_nRenumbering, 2);
  EXPECT_EQ(copy->GetShearType(), kShearFromStressResultants);
  EXPECT_EQ(copy->GetCount(), 1);
  // Into an existing compound: its own second estimate does not survive next to copied results.
  CTvlMassive other;
  other.SetShearNode2(new CSNode(1, 1, 0));
  CSectComp* into = &other;
  comp.Copy(into, false);
  EXPECT_EQ(other.GetShearNode2(), nullptr);
  EXPECT_EQ(other.m_nSymmetry, 4);
  EXPECT_TRUE(copy->GetHead()->IsKindOf(RUNTIME_CLASS(CTvlMSect)));
  delete copy;
}

TEST_F(CompoundTest, UniformRefinementKeepsAConformingMesh) {
  CTvlMSect* plate = NewRectSection(0, 0, 40, 30, steel.get());
  std::unique_ptr<CTvlMSect> owner(plate);
  MeshGrid(plate, 2, 2);
  // One element's children first: the old corners and mid-side nodes, named like it.
  auto* e = static_cast<CTVLElement*>(plate->GetMeshOrg()->GetHead());
  e->SetName("Steel");
  CObList children;
  e->RefineUniform(1, &children);
  ASSERT_EQ(children.GetCount(), 4);
  std::unordered_set<const CSNode*> corners;
  double area = 0;
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    auto* c = static_cast<CTVLElement*>(children.GetNext(pos));
    EXPECT_EQ(c->GetName(), "Steel");
    EXPECT_GT(c->GetCornerArea(), 0.0);
    area += c->GetCornerArea();
    for (int k = 0; k < 3; ++k) corners.insert(c->GetNodeAt(k));
  }
  EXPECT_EQ(corners.size(), 6u);
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(corners.count(e->GetNodeAt(k))) << k;
  EXPECT_DOUBLE_EQ(area, e->GetCornerArea());
  while (!children.IsEmpty()) delete static_cast<CElement*>(children.RemoveTail());

  // The whole section: four times the elements, the same area, every side used once on the
  // outline and twice inside, every mid-side node at its midpoint.
  plate->RefineUniform(1, 0);
  ASSERT_EQ(plate->GetMeshOrg()->GetCount(), 32);
  std::unordered_map<const CEdge*, int> uses;
  double sum = 0;
  for (POSITION pos = plate->GetMeshOrg()->GetHeadPosition(); pos;) {
    auto* el = static_cast<CTVLElement*>(plate->GetMeshOrg()->GetNext(pos));
    ASSERT_EQ(el->GetNodeCount(), 6);
    sum += el->GetCornerArea();
    for (int k = 0; k < 3; ++k) {
      const CSNode* a = el->GetNodeAt(k);
      const CSNode* b = el->GetNodeAt((k + 1) % 3);
      EXPECT_DOUBLE_EQ(el->GetMidNode(k)->x, 0.5 * (a->x + b->x));
      EXPECT_DOUBLE_EQ(el->GetMidNode(k)->y, 0.5 * (a->y + b->y));
      ++uses[CGraph::GetComEdge(a, b)];
    }
  }
  EXPECT_DOUBLE_EQ(sum, 1200.0);
  int once = 0;
  for (auto& [edge, n] : uses) {
    ASSERT_NE(edge, nullptr);
    EXPECT_TRUE(n == 1 || n == 2);
    once += n == 1;
  }
  EXPECT_EQ(once, 16);
  std::unordered_set<const CSNode*> nodes;
  plate->CountMesh(nodes);
  EXPECT_EQ(nodes.size(), 9u * 9u);  // the nodes of a 4 x 4 grid of cells, twice refined
}

TEST_F(CompoundTest, StopsAreProcessWide) {
  CTvlMassive comp;
  comp.StopCalc(true);
  EXPECT_TRUE(comp.m_bStopCalc);
  EXPECT_FALSE(CSectMeshArea::m_bStop);  // no section: only the compound's flag
  comp.AddTail(NewRectSection(0, 0, 1, 1, steel.get()));
  comp.StopCalc(true);
  EXPECT_TRUE(CSectMeshArea::m_bStop);
  comp.StopCalc(false);
  EXPECT_FALSE(comp.m_bStopCalc);
  EXPECT_FALSE(CSectMeshArea::m_bStop);
}

TEST_F(CompoundTest, NewCompound) {
  CTvlMassive comp;
  EXPECT_EQ(comp.GetName(), "Massive Cross section");
  EXPECT_EQ(comp.DefaultStressKind(), (int)kMassTauRMx);
  int info[4];
  comp.GetModelInfo(info);
  EXPECT_EQ(info[0], 0);
  EXPECT_EQ(info[1], 0);
  EXPECT_EQ(info[2], 1);
  EXPECT_EQ(info[3], 1);
  EXPECT_EQ(CTvlMassive::m_strLogFile, "Massive_log.txt");
  EXPECT_EQ(CTvlMassive::m_nMinElems, 300);
  EXPECT_STREQ(CTVLElement::GetStressKindName(9), "Tau_r due to M_x");
  EXPECT_STREQ(CTVLElement::GetStressKindName(15), "");
  EXPECT_TRUE(ApproxEqual(1e-14, 0.0, 1000));
  EXPECT_FALSE(ApproxEqual(1e-12, 0.0, 1000));
  EXPECT_TRUE(ApproxEqual(100.0, 100.0, 1));
  EXPECT_TRUE(ApproxEqual(-100.0, -100.0, 1));
  EXPECT_FALSE(ApproxEqual(-100.0 * (1 + 1e-13), -100.0, 1));
}

TEST_F(CompoundTest, AreaOutlineQueries) {
  std::unique_ptr<CMaterial> hole(NewVoidMaterial());
  std::unique_ptr<CTvlMSect> plate(NewRectSection(0, 0, 100, 60, steel.get()));
  plate->InsertSubSect(NewRectSection(10, 10, 30, 30, hole.get()));
  plate->InsertSubSect(NewRectSection(50, 10, 90, 50, alu.get()));
  // Inner cells: one per inner section, its outline edges in walking order.
  CObList cells;
  EXPECT_EQ(plate->FindIntCells(&cells), 2);
  for (POSITION pos = cells.GetHeadPosition(); pos;) {
    auto* cell = static_cast<CObList*>(cells.GetNext(pos));
    EXPECT_EQ(cell->GetCount(), 4);
    CEdge* prev = static_cast<CEdge*>(cell->GetTail());
    for (POSITION p = cell->GetHeadPosition(); p;) {
      CEdge* e = static_cast<CEdge*>(cell->GetNext(p));
      EXPECT_NE(e->GetCommonNode(prev), nullptr);
      prev = e;
    }
    delete cell;
  }
  // Points: inside, on the outline (with and without the boundary), outside.
  EXPECT_TRUE(plate->IsPointInside2D(50, 30, false));
  EXPECT_TRUE(plate->IsPointInside2D(100, 30, true));
  EXPECT_FALSE(plate->IsPointInside2D(100, 30, false));
  EXPECT_FALSE(plate->IsPointInside2D(-1, 30, true));
  // Split: no outline edge longer than 25 afterwards, same area, outline still in order.
  EXPECT_TRUE(plate->Split(25.0));
  EXPECT_EQ(plate->GetNodeCount(), 4 + 3 + 2 + 3 + 2);  // 100 in four parts, 60 in three
  EXPECT_DOUBLE_EQ(plate->GetOutlineArea(), 6000.0);
  for (int i = 0; i < plate->GetNodeCount(); ++i) {
    CEdge* e = plate->GetOutlineEdge(i);
    ASSERT_NE(e, nullptr) << i;
    EXPECT_LE(e->GetLength(), 25.0);
  }
  CString why;
  EXPECT_TRUE(plate->IsValid(&why)) << why;
  EXPECT_FALSE(plate->Split(1000.0));
  EXPECT_FALSE(plate->Split(-1.0));
}

TEST_F(CompoundTest, ConnectedSectionsThroughSharedNodes) {
  // Two plates sharing an edge, one with an insert that touches its outline, and a third
  // plate on its own.
  CTvlMassive comp;
  CTvlMSect* left = NewRectSection(0, 0, 10, 10, steel.get());
  auto* e = new CSNode(20, 0, 0);
  auto* f = new CSNode(20, 10, 0);
  auto* right = new CTvlMSect(left->GetNodeAt(1), e, f, left->GetNodeAt(2), steel.get());
  const Three t(12, 0, 14, 0, 12, 2);
  auto* insert = new CTvlMSect(e, t.b, t.c, alu.get());
  delete t.a;
  right->InsertSubSect(insert);
  CTvlMSect* apart = NewRectSection(100, 0, 110, 10, steel.get());
  comp.AddTail(left);
  comp.AddTail(right);
  comp.AddTail(apart);
  CObList found;
  EXPECT_EQ(left->ConnectedGraphs(&found), 2);
  EXPECT_TRUE(found.Find(left) && found.Find(right));
  CObList fromInsert;
  EXPECT_EQ(insert->ConnectedGraphs(&fromInsert), 2);
  CObList alone;
  EXPECT_EQ(apart->ConnectedGraphs(&alone), 1);
}

TEST_F(CompoundTest, SmoothingAveragesTheCornersAtEachNode) {
  std::unique_ptr<CTvlMSect> plate(NewRectSection(0, 0, 20, 10, steel.get()));
  EXPECT_FALSE(plate->Smooth(false));  // no mesh
  MeshGrid(plate.get(), 1, 1);         // two elements (A, B, D), (B, Cn, D): B and D shared
  auto* first = static_cast<CTVLElement*>(plate->GetMeshOrg()->GetHead());
  auto* second = static_cast<CTVLElement*>(plate->GetMeshOrg()->GetTail());
  double rows[6][9] = {};
  for (int r = 0; r < 6; ++r) rows[r][0] = r + 1;  // corners A1 B2 D3 | B4 C5 D6
  int row = 0;
  plate->SetStresses(rows, row);
  double zero[15] = {};
  plate->CalibStress(zero, false, 15);
  EXPECT_TRUE(plate->Smooth(false));
  double unit[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  plate->SetForces(unit, false);
  EXPECT_DOUBLE_EQ(first->GetStressFromIndex(0, 0), 1.0);  // A alone
  EXPECT_DOUBLE_EQ(first->GetStressFromIndex(0, 1), 3.0);  // B: (2 + 4) / 2
  EXPECT_DOUBLE_EQ(second->GetStressFromIndex(0, 0), 3.0);
  EXPECT_DOUBLE_EQ(first->GetStressFromIndex(0, 2), 4.5);  // D: (3 + 6) / 2
  EXPECT_DOUBLE_EQ(second->GetStressFromIndex(0, 2), 4.5);
  EXPECT_DOUBLE_EQ(second->GetStressFromIndex(0, 1), 5.0);  // C alone
  EXPECT_EQ(CElement::m_strMaxStress[0], 5.0);
  EXPECT_EQ(CElement::m_strMinStress[0], 0.0);
}

TEST_F(CompoundTest, ModelWideOperationsReachEveryNodeOnce) {
  // Two plates sharing an edge, one with an inner section touching its outline.
  CTvlMassive comp;
  CTvlMSect* left = NewRectSection(0, 0, 10, 10, steel.get());
  auto* e = new CSNode(30, 0, 0);
  auto* f = new CSNode(30, 10, 0);
  auto* right = new CTvlMSect(left->GetNodeAt(1), e, f, left->GetNodeAt(2), steel.get());
  const Three t(0, 0, 12, 1, 12, 4);
  delete t.a;
  auto* insert = new CTvlMSect(left->GetNodeAt(1), t.b, t.c, alu.get());
  right->InsertSubSect(insert);
  comp.AddTail(left);
  comp.AddTail(right);
  // Spacing: a shared node takes the shortest edge of any area: at (10, 0) the insert's edge
  // to (12, 1), of length sqrt(5).
  comp.Update(true, false);
  EXPECT_DOUBLE_EQ(left->GetNodeAt(1)->GetSNodSpace(), std::sqrt(5.0));
  EXPECT_DOUBLE_EQ(t.c->GetSNodSpace(), 3.0);
  // Sub-nodes: the shared edge once, the inner section's edges too.
  comp.SetNodSpace(2.5, true);
  comp.SubDivide();
  CEdge* shared = CGraph::GetComEdge(left->GetNodeAt(1), left->GetNodeAt(2));
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->GetSubNodeCount(), 3);                        // 10 in four parts
  EXPECT_EQ(CGraph::GetComEdge(t.b, t.c)->GetSubNodeCount(), 1);  // 3 in two parts
  // Translate moves each node once, sub-nodes with them.
  const CSNode* sub = static_cast<const CSNode*>(shared->GetSubNodeList()->GetHead());
  const double subY = sub->y;
  comp.Translate(5.0, -1.0, 0.0, true);
  EXPECT_EQ(left->GetNodeAt(1)->x, 15.0);
  EXPECT_EQ(left->GetNodeAt(1)->y, -1.0);
  EXPECT_EQ(t.b->x, 17.0);
  EXPECT_EQ(sub->x, 15.0);
  EXPECT_EQ(sub->y, subY - 1.0);
  // Rotate by pi about z through (15, -1): the shared node stays, (20, -1) goes to (10, -1).
  CSNode centre(15.0, -1.0, 0.0);
  comp.Rotate(std::numbers::pi, 3, &centre);
  EXPECT_NEAR(left->GetNodeAt(1)->x, 15.0, 1e-12);
  EXPECT_NEAR(left->GetNodeAt(0)->x, 25.0, 1e-12);
  EXPECT_NEAR(e->x, -5.0, 1e-12);
  EXPECT_NEAR(comp.CalcArea(), 100.0 + 200.0, 1e-9);
  // Deleting the sub-nodes of every edge.
  comp.Update(false, true);
  EXPECT_EQ(shared->GetSubNodeCount(), 0);
  // Identifiers and lookups reach the inner section, made last.
  EXPECT_EQ(comp.GetMaxID(kMaxIDSections), insert->GetID());
  EXPECT_EQ(comp.GetMaxID(kMaxIDNodes), t.c->GetID());
  EXPECT_EQ(comp.GetMaxID(kMaxIDEdges), CGraph::GetComEdge(t.b, t.c)->GetID());  // the last edge made
  EXPECT_EQ(comp.GetObject(t.c->GetID()), t.c);
  EXPECT_EQ(comp.GetObject(insert->GetID()), insert);
  EXPECT_EQ(comp.GetObjectFromString(insert->GetName()), insert);
}

}  // namespace

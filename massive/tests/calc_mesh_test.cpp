// Mesh invariants over a table of shapes: the meshes that the pre-calculation leaves must
// cover the net area exactly, run counter-clockwise, be conforming inside and across sections,
// keep the loaded boundary as it was subdivided, and carry their mid-side nodes at the
// midpoints; the identifier counters are as before.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "calc_fixture.h"

namespace {

// Twice the signed area of triangle a-b-c: positive when the corners run counter-clockwise, zero
// when they are collinear. (0,0), (1,0), (0,1) gives 1.
double Cross(const CSNode* a, const CSNode* b, const CSNode* c) {
  return (b->x - a->x) * (c->y - a->y) - (c->x - a->x) * (b->y - a->y);
}

// Distance from p to the segment a-b.
double SegmentDistance(double px, double py, const CSNode* a, const CSNode* b) {
  // With a and b at the same place l2 is 0; t then stays 0 and the result is the distance to a,
  // without a division by zero.
  const double dx = b->x - a->x, dy = b->y - a->y, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((px - a->x) * dx + (py - a->y) * dy) / l2 : 0.0;
  // The clamp measures a point beyond an end to that end, so a corner on the extension of an edge
  // does not count as lying on it. For (0,0)-(10,0) and p = (13,4), t goes from 1.3 to 1 and the
  // distance is 5, not 4.
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (a->x + t * dx), py - (a->y + t * dy));
}

// The builder takes the fixture as an argument because the table is static, while materials and
// compound belong to the running test.
struct Shape {
  const char* name;
  std::function<void(CalcTest&)> build;
};

}  // namespace

class MeshInvariantTest : public CalcTest, public ::testing::WithParamInterface<int> {
 public:
  // Every section's outline edges with the number of meshed sides each has.
  std::unordered_map<CEdge*, int> MeshedSides() {
    std::unordered_map<CEdge*, int> sides;
    CObList all;
    comp->CollectSections(all);
    for (POSITION pos = all.GetHeadPosition(); pos;) {
      auto* s = static_cast<CTvlMSect*>(all.GetNext(pos));
      for (int i = 0; i < s->GetNodeCount(); ++i) {
        CEdge* e = s->GetOutlineEdge(i);
        if (!e) continue;
        // An ordinary outline edge gets 1, a hole's edge 0 + 1 = 1, an edge of a sub-area with
        // material 1 + 1 = 2. Sections side by side add up only where they hold the same CEdge
        // object, as the key is the pointer.
        sides[e] += s->IsVoid() ? 0 : 1;
        if (s->GetOuterSect() && !s->GetOuterSect()->IsVoid()) sides[e] += 1;
      }
    }
    return sides;
  }
  // Needs a meshed compound.
  void CheckInvariants() {
    // Area and orientation; corner edges counted over all sections.
    double area = 0.0;
    std::map<std::pair<const CSNode*, const CSNode*>, int> edgeUse;
    std::unordered_set<const CSNode*> corners;
    int badMid = 0, clockwise = 0;
    ForEachElement([&](CTvlMSect*, CTVLElement* e) {
      // Inside the lambda a failed ASSERT leaves only this call, so the checks after the loop
      // still run.
      ASSERT_EQ(e->GetNodeCount(), 6);
      const CSNode* c[3] = {e->GetNodeAt(0), e->GetNodeAt(1), e->GetNodeAt(2)};
      const double a2 = Cross(c[0], c[1], c[2]);
      // Negated so that a degenerate triangle or a NaN area is counted as well as a clockwise one.
      if (!(a2 > 0.0)) ++clockwise;
      area += a2 / 2;
      for (int k = 0; k < 3; ++k) {
        corners.insert(c[k]);
        const CSNode* p = c[k];
        const CSNode* q = c[(k + 1) % 3];
        // Neighbours walk a common edge in opposite directions; ordering its ends by address gives
        // both the same key. Coincident but separate nodes stay different keys.
        edgeUse[{std::min(p, q), std::max(p, q)}]++;
        const CSNode* m = e->GetMidNode(k);
        // The tolerance grows with the distance from the origin, as rounding of the coordinates
        // does.
        if (std::hypot(m->x - (p->x + q->x) / 2, m->y - (p->y + q->y) / 2) > 1e-9 * (1 + std::hypot(p->x, p->y)))
          ++badMid;
      }
    });
    EXPECT_EQ(clockwise, 0);
    EXPECT_EQ(badMid, 0);
    // Net area of the model (the outline polygons, holes taken out).
    comp->CalcArea();
    const double net = comp->m_dArea;
    // The sum is signed, so it shows gaps or overlaps reliably only together with the clockwise
    // count of zero.
    EXPECT_NEAR(area, net, 1e-9 * net);
    // Every element edge is used once (on the meshed region's boundary) or twice (inside).
    double boundary = 0.0;
    int overused = 0;
    for (const auto& [edge, uses] : edgeUse) {
      if (uses > 2) ++overused;
      // A hanging node shows up here: an inner edge of 10 that is halved on one side only leaves
      // three edges used once and adds 10 + 5 + 5 = 20 to the boundary.
      if (uses == 1) boundary += edge.first->Distance2D(edge.second);
    }
    EXPECT_EQ(overused, 0);
    double expected = 0.0;
    std::vector<CEdge*> loaded;
    for (const auto& [edge, sides] : MeshedSides()) {
      // Edges with two meshed sides must cancel out in the element count, so they add no length
      // here, but they are still checked for added nodes below.
      if (sides == 1) expected += edge->GetLength();
      if (sides >= 1) loaded.push_back(edge);
    }
    // Sections sharing an edge share its mesh nodes, else the edge would count as boundary.
    EXPECT_NEAR(boundary, expected, 1e-9 * expected);
    // No corner lies on a loaded edge unless it is an end or a sub-node of that edge.
    int added = 0;
    for (const CSNode* n : corners)
      for (CEdge* e : loaded) {
        const double scale = 1e-9 * (1 + e->GetLength());
        if (SegmentDistance(n->x, n->y, e->GetNode1(), e->GetNode2()) > scale) continue;
        // Compared by position, not by pointer, with the same tolerance that decided that the
        // corner lies on the edge.
        bool known = n->Distance2D(e->GetNode1()) <= scale || n->Distance2D(e->GetNode2()) <= scale;
        CObList* subs = e->GetSubNodeList();
        for (POSITION p = subs->GetHeadPosition(); p && !known;)
          known = n->Distance2D(static_cast<CSNode*>(subs->GetNext(p))) <= scale;
        if (!known) ++added;
      }
    EXPECT_EQ(added, 0);
  }
};

namespace {

const Shape kShapes[] = {
    {"rectangle", [](CalcTest& t) { t.comp->AddTail(CTvlMSect::CreateRect(100.0, 50.0, t.steel)); }},
    {"rectangle drawn clockwise",
     [](CalcTest& t) {
       // Going up the left side first gives a negative outline area, yet the elements must still
       // come out counter-clockwise.
       t.comp->AddTail(CalcTest::Polygon({{0, 0}, {0, 30}, {70, 30}, {70, 0}}, t.steel));
     }},
    {"concave quadrilateral",
     [](CalcTest& t) {
       // The corner (20,25) is re-entrant: the net area is 1500 - 500 = 1000, and a mesh that
       // filled the notch would fail the area check.
       t.comp->AddTail(CalcTest::Polygon({{0, 0}, {60, 25}, {0, 50}, {20, 25}}, t.steel));
     }},
    {"L",
     [](CalcTest& t) {
       t.comp->AddTail(CalcTest::Polygon({{0, 0}, {80, 0}, {80, 10}, {10, 10}, {10, 60}, {0, 60}}, t.steel));
     }},
    {"circle", [](CalcTest& t) { t.comp->AddTail(CalcTest::RegularPolygon(40, 30.0, t.steel)); }},
    {"IPE with fillets",
     [](CalcTest& t) { t.comp->AddTail(CTvlMSect::CreateIPE(200, 100, 5.6, 8.5, 12, t.steel, 8)); }},
    {"hole",
     [](CalcTest& t) {
       // The point (-10,30) bends the left side outwards: 6000 + 300, less the hole's 800, leaves
       // 5500.
       CTvlMSect* outer = CalcTest::Polygon({{0, 0}, {100, 0}, {100, 60}, {0, 60}, {-10, 30}}, t.steel);
       outer->InsertSubSect(CalcTest::Polygon({{30, 20}, {70, 20}, {70, 40}, {30, 40}}, t.hole));
       t.comp->AddTail(outer);
     }},
    {"hole touching the outline",
     [](CalcTest& t) {
       // The point (50,0) on the straight lower side is there so that the hole can use the same
       // node object as its own corner.
       CTvlMSect* outer = CalcTest::Polygon({{0, 0}, {50, 0}, {100, 0}, {100, 60}, {0, 60}}, t.steel);
       CSNode* touch = outer->GetNodeAt(1);
       CObList nodes;
       nodes.AddTail(touch);
       nodes.AddTail(new CSNode(70, 25, 0));
       nodes.AddTail(new CSNode(30, 25, 0));
       outer->InsertSubSect(new CTvlMSect(&nodes, t.hole));
       t.comp->AddTail(outer);
     }},
    {"two sections sharing an edge",
     [](CalcTest& t) {
       CSNode* a = new CSNode(0, 0, 0);
       CSNode* b = new CSNode(60, 0, 0);
       CSNode* c = new CSNode(60, 40, 0);
       CSNode* d = new CSNode(0, 40, 0);
       t.comp->AddTail(new CTvlMSect(a, b, c, d, t.steel));
       CObList nodes;
       // Reusing b and c makes both sections meet along the 40 mm side, which must then count as
       // inner, not as boundary.
       for (CSNode* n : {b, new CSNode(100, 0, 0), new CSNode(110, 20, 0), new CSNode(100, 40, 0), c}) nodes.AddTail(n);
       t.comp->AddTail(new CTvlMSect(&nodes, t.steel));
     }},
    {"sub-area of another material",
     [](CalcTest& t) {
       CMaterial* alu = t.NewMaterial("Alu", 70000.0, 0.33);
       CTvlMSect* outer = CalcTest::Polygon({{0, 0}, {100, 0}, {100, 60}, {0, 60}, {-10, 30}}, t.steel);
       outer->InsertSubSect(CalcTest::Polygon({{30, 20}, {70, 20}, {60, 45}}, alu));
       t.comp->AddTail(outer);
     }},
    {"cross of five squares",
     [](CalcTest& t) {
       CObList out;
       CTvlMSect::CreateCross(40.0, 30.0, t.steel, &out);
       for (POSITION p = out.GetHeadPosition(); p;) t.comp->AddTail(static_cast<CTvlMSect*>(out.GetNext(p)));
     }},
    {"refinement points",
     [](CalcTest& t) {
       CTvlMSect* s = CalcTest::Polygon({{0, 0}, {80, 0}, {80, 10}, {10, 10}, {10, 60}, {0, 60}}, t.steel);
       // The point lies inside the corner square of the L, off its outline.
       CSNode* p = new CSNode(5.0, 5.0, 0.0);
       p->SetSNodSpace(0.5, true);
       s->AddRefinePoint(p);
       t.comp->AddTail(s);
     }},
};

}  // namespace

TEST_P(MeshInvariantTest, MeshesKeepTheirInvariants) {
  const Shape& shape = kShapes[GetParam()];
  SCOPED_TRACE(shape.name);
  shape.build(*this);
  // Read after the shape is built, since drawing creates nodes and edges of its own; only what
  // meshing does to the counters is compared.
  const ULONG graphs = CGraph::lIDGraph, nodes = CSNode::lIDnode, edges = CEdge::lIDedge;
  ASSERT_TRUE(Mesh()) << Errors().GetString();
  EXPECT_EQ(CGraph::lIDGraph, graphs);
  EXPECT_EQ(CSNode::lIDnode, nodes);
  EXPECT_EQ(CEdge::lIDedge, edges);
  EXPECT_FALSE(comp->IsBusy());
  EXPECT_GE(comp->m_nElems, CTvlMassive::m_nMinElems);
  CheckInvariants();
}

// The range follows the table's size, so a shape added there is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Shapes, MeshInvariantTest, ::testing::Range(0, (int)std::size(kShapes)));

class RefinementPointTest : public CalcTest {};

TEST_F(RefinementPointTest, MakesTheMeshFinerThere) {
  // The same L with and without a refinement point near its inner corner.
  auto build = [&](bool refine) {
    // A fresh compound for each run keeps the first L out of the second mesh; the material has to
    // be added again.
    comp = std::make_unique<CTvlMassive>();
    comp->AddMaterial(steel);
    CTvlMSect* s = Polygon({{0, 0}, {80, 0}, {80, 10}, {10, 10}, {10, 60}, {0, 60}}, steel);
    if (refine) {
      CSNode* p = new CSNode(5.0, 5.0, 0.0);
      p->SetSNodSpace(0.5, true);
      s->AddRefinePoint(p);
    }
    comp->AddTail(s);
    // EXPECT, because ASSERT returns without a value and this lambda returns int.
    EXPECT_TRUE(Mesh()) << Errors().GetString();
    int near = 0;
    ForEachElement([&](CTvlMSect*, CTVLElement* e) {
      const CSNode* c = e->GetNodeAt(0);
      // Only the first corner is tested, so an element counts at most once.
      if (std::hypot(c->x - 5.0, c->y - 5.0) < 3.0) ++near;
    });
    return near;
  };
  const int plain = build(false), refined = build(true);
  // Strictly more than double: 4 elements without the point call for at least 9 with it.
  EXPECT_GT(refined, 2 * plain);
}

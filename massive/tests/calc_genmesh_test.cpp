// The mesh generator adapter: what it loads from a section, how it answers the generator's
// questions, how it refuses a triangulation that names nodes it does not have, and the
// separate nodes that sections do not share.
#include <gtest/gtest.h>

#include <set>

#include "../src/mesh/tvlgenmesh.h"
#include "calc_fixture.h"
#include "femcells/meshorganizer.h"
#include "trigen/easymesh.h"

namespace {

// The adapter with the generator's tables open to the test.
class OpenGenMesh : public CTvlGenMesh {
 public:
  using CTvlGenMesh::CTvlGenMesh;
  void SetTables(std::vector<MGNode> nodes, std::vector<MGElement> elements) {
    m_aNodes = std::move(nodes);
    m_aElements = std::move(elements);
  }
};

}  // namespace

class GenMeshTest : public CalcTest {};

TEST_F(GenMeshTest, OuterBoundaryLoadsCornersAndSubNodesInOutlineOrder) {
  CTvlMSect* s = CTvlMSect::CreateRect(40.0, 20.0, steel);
  comp->AddTail(s);
  // Three parts on every edge: two sub-nodes each.
  for (int i = 0; i < 4; ++i) s->GetOutlineEdge(i)->SubDivideSeg(3, true);
  CTvlMeshOrg org;
  OpenGenMesh gen(s, &org, "Default");
  const int n = gen.LoadOuterBoundary();
  ASSERT_EQ(n, 12);
  // Walking the outline, each point lies a third of an edge from the one before.
  for (int i = 0; i < n; ++i) {
    const MGPoint& p = gen.GetPoint(i);
    const MGPoint& q = gen.GetPoint((i + 1) % n);
    const double step = std::hypot(q.x - p.x, q.y - p.y);
    EXPECT_NEAR(step, (i / 3) % 2 == 0 ? 40.0 / 3 : 20.0 / 3, 1e-9) << i;
    EXPECT_EQ(p.nMark, 1);
    const MGSegment& seg = gen.GetSegment(i);
    EXPECT_EQ(seg.nFirst, i);
    EXPECT_EQ(seg.nSecond, (i + 1) % n);  // the last joins back to the first
    EXPECT_EQ(seg.nMark, 1);
    EXPECT_EQ(seg.nValue, 1);
  }
  EXPECT_DOUBLE_EQ(gen.GetPoint(0).x, s->GetNodeAt(0)->x);
  EXPECT_DOUBLE_EQ(gen.GetPoint(3).x, s->GetNodeAt(1)->x);
}

TEST_F(GenMeshTest, DenseBoundaryQuestionIsAnsweredWithoutABox) {
  CTvlMeshOrg org;
  OpenGenMesh gen(nullptr, &org, "Default");
  prompt.answer = false;
  EXPECT_TRUE(gen.AlertYN(kTrigenDenseBoundaryQuestion));
  gen.Alert(kTrigenDenseBoundaryQuestion);
  EXPECT_TRUE(prompt.questions.empty());
  EXPECT_TRUE(prompt.notes.empty());
  EXPECT_FALSE(gen.AlertYN("Another question?"));
  ASSERT_EQ(prompt.questions.size(), 1u);
  EXPECT_EQ(prompt.questions[0], "Another question?");
  gen.DebugAlert(1.5, "value", 0);
  ASSERT_EQ(prompt.notes.size(), 1u);
  EXPECT_EQ(prompt.notes[0], "value 1.500000e+000");
}

TEST_F(GenMeshTest, SaveRefusesElementsOnMissingNodes) {
  struct Case {
    int corner;
    bool removed;
    const char* text;
  } cases[] = {
      {3, false, "Mesh-generator indexed an element out of bound"},  // index equal to the node count
      {-1, false, "Mesh-generator indexed an element out of bound"},
      {2, true, "Mesh-generator indexed a NULL-node"},  // a node marked removed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CTvlMSect* s = new CTvlMSect(new CSNode(0, 0, 0), new CSNode(10, 0, 0), new CSNode(0, 10, 0), steel);
    comp = std::make_unique<CTvlMassive>();
    comp->AddMaterial(steel);
    comp->AddTail(s);
    prompt.notes.clear();
    CTvlMeshOrg org;
    OpenGenMesh gen(s, &org, "Default");
    ASSERT_EQ(gen.LoadOuterBoundary(), 3);
    // Two triangles on the three points and one generated node; the second names c.corner.
    std::vector<MGNode> nodes = {{0, 0, false}, {10, 0, false}, {0, 10, c.removed}, {3, 3, false}};
    if (c.corner == 3) nodes.pop_back();
    gen.SetTables(nodes, {{{0, 1, 3 < (int)nodes.size() ? 3 : 2}, false, false}, {{1, c.corner, 0}, false, false}});
    EXPECT_FALSE(gen.Save());
    ASSERT_EQ(prompt.notes.size(), 1u);
    EXPECT_EQ(prompt.notes[0], c.text);
    org.DeleteElements();
    s->ReleaseCopyNodes(true);
  }
}

TEST_F(GenMeshTest, SeparateNodesAreNotSharedBetweenSections) {
  // Two sections sharing the edge b-c; with b in the separate-node list their meshes share no
  // node along that edge, without it they share all of them.
  for (bool separate : {false, true}) {
    SCOPED_TRACE(separate);
    comp = std::make_unique<CTvlMassive>();
    comp->AddMaterial(steel);
    CSNode* a = new CSNode(0, 0, 0);
    CSNode* b = new CSNode(60, 0, 0);
    CSNode* c = new CSNode(60, 40, 0);
    CSNode* d = new CSNode(0, 40, 0);
    CObList left, right;
    for (CSNode* n : {a, b, c, d, new CSNode(-10, 20, 0)}) left.AddTail(n);
    for (CSNode* n : {b, new CSNode(100, 0, 0), new CSNode(110, 20, 0), new CSNode(100, 40, 0), c}) right.AddTail(n);
    CTvlMSect* s1 = new CTvlMSect(&left, steel);
    CTvlMSect* s2 = new CTvlMSect(&right, steel);
    comp->AddTail(s1);
    comp->AddTail(s2);
    NODELIST shared;
    if (separate) shared.AddNode(b);
    CGraph::m_pNodeList = &shared;
    ASSERT_TRUE(Mesh()) << Errors().GetString();
    CGraph::m_pNodeList = nullptr;
    auto nodesOn = [](CTvlMSect* s) {
      std::set<const CSNode*> on;
      for (POSITION p = s->GetMeshOrg()->GetHeadPosition(); p;) {
        auto* e = static_cast<CElement*>(s->GetMeshOrg()->GetNext(p));
        for (int k = 0; k < 6; ++k) {
          const CSNode* n = e->GetNodeAt(k);
          if (std::fabs(n->x - 60.0) < 1e-9) on.insert(n);
        }
      }
      return on;
    };
    const std::set<const CSNode*> n1 = nodesOn(s1), n2 = nodesOn(s2);
    ASSERT_FALSE(n1.empty());
    int common = 0;
    for (const CSNode* n : n1) common += (int)n2.count(n);
    if (separate) {
      // Each section has its own node at b and along the edge from b: only c's is shared.
      EXPECT_EQ(common, 1);
    } else {
      EXPECT_EQ(common, (int)n1.size());
      EXPECT_EQ(n1.size(), n2.size());
    }
  }
}

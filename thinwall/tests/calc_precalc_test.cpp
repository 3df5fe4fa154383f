// The thin-walled pre-calculation: counts, cells and their orientation, void walls, the
// connectivity test, node numbering and the models that must not reach the solver.
#include <gtest/gtest.h>

#include "calc_fixture.h"

namespace {

using PreCalcTest = ThinTest;

std::vector<CString> InfoLines(int nodes, int edges, int cells, int cellEdges) {
  return {"--- Cross section information \r\n", TvlFormat("\tNumber of nodes \t \t %d ", nodes),
          TvlFormat("\tNumber of edges \t \t %d \r\n", edges), TvlFormat("\tNumber of cells \t \t %d ", cells),
          TvlFormat("\tNumber of edges in cells \t %d \r\n", cellEdges)};
}

const std::vector<std::pair<double, double>> kTube = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};

TEST_F(PreCalcTest, EmptyCompoundAndSeveralSections) {
  CalcModel m;
  EXPECT_FALSE(m.comp->PreCalc(&m.messages, &m.errors, 0));
  EXPECT_EQ(m.Lines(m.errors), std::vector<CString>{"\tPrecalc error - Cross section is empty \r\n"});
  EXPECT_EQ(m.Lines(m.messages), std::vector<CString>{"\tPrecalc returned with error\r\n"});
  EXPECT_EQ(m.comp->m_nNodes + m.comp->m_nEdges + m.comp->m_nCells, 0);

  CalcModel two;
  two.Seg(CalcModel::Node(0, 0), CalcModel::Node(10, 0), 1.0);
  CTvlThSect* other = new CTvlThSect(two.comp.get());
  two.comp->AddTail(other);
  other->ConnectNodes(CalcModel::Node(0, 50), CalcModel::Node(10, 50), two.steel.get(), 1.0);
  EXPECT_FALSE(two.comp->PreCalc(&two.messages, &two.errors, 0));
  EXPECT_EQ(two.Lines(two.errors),
            std::vector<CString>{"\tPrecalc error - Cross section can not be several sections \r\n"});
  // Null arrays are skipped.
  EXPECT_FALSE(two.comp->PreCalc(nullptr, nullptr, 0));
}

TEST_F(PreCalcTest, EmptySectionsAreDeletedWithAWarningEach) {
  CalcModel m;
  m.comp->AddTail(new CTvlThSect(m.comp.get()));
  m.Seg(CalcModel::Node(0, 0), CalcModel::Node(100, 0), 5.0);  // into the first section
  m.comp->AddTail(new CTvlThSect(m.comp.get()));
  // The first section holds the segment; both others are empty... the first one is the
  // section that Section() returns, so add a second empty one in front of it too.
  m.comp->AddHead(static_cast<CSection*>(new CTvlThSect(m.comp.get())));
  ASSERT_EQ(m.comp->GetCount(), 3);
  EXPECT_TRUE(m.comp->PreCalc(&m.messages, &m.errors, 0));
  EXPECT_EQ(m.comp->GetCount(), 1);
  std::vector<CString> expect = {"\tWarning - Empty section is deleted \r\n",
                                 "\tWarning - Empty section is deleted \r\n"};
  for (const CString& l : InfoLines(2, 1, 0, 0)) expect.push_back(l);
  EXPECT_EQ(m.Lines(m.messages), expect);
  EXPECT_EQ(m.errors.GetSize(), 0);
}

TEST_F(PreCalcTest, SingleSegmentIsOrientedCountedAndNumbered) {
  CalcModel m;
  CSNode* right = CalcModel::Node(100, 0);
  CSNode* left = CalcModel::Node(0, 0);
  CThWSeg* s = m.Seg(right, left, 5.0);
  right->SetID(77);
  left->SetID(78);
  EXPECT_TRUE(m.comp->PreCalc(&m.messages, &m.errors, 0));
  EXPECT_EQ(m.Lines(m.messages), InfoLines(2, 1, 0, 0));
  EXPECT_EQ(s->GetNode1(), left);  // node 1 has the smaller x
  EXPECT_EQ(s->GetSubEdgeCount(), 1);
  EXPECT_EQ(m.comp->m_nElems, 1);
  EXPECT_EQ(right->GetID(), 1u);  // 1 .. n in node-list order
  EXPECT_EQ(left->GetID(), 2u);
  EXPECT_EQ(m.comp->m_pCells, nullptr);
}

TEST_F(PreCalcTest, TubeIsOneCellWalkedInOneDirection) {
  CalcModel m;
  m.Polygon(kTube, 4.0);
  ASSERT_TRUE(m.comp->PreCalc(&m.messages, &m.errors, 0));
  EXPECT_EQ(m.Lines(m.messages), InfoLines(4, 4, 1, 4));
  // The two long walls are twice the shortest wall at their corners: two elements each.
  EXPECT_EQ(m.comp->m_nCellElems, 6);
  ASSERT_NE(m.comp->m_pCells, nullptr);
  ASSERT_EQ(m.comp->m_pCells->GetCount(), 1);
  CObList* cell = static_cast<CObList*>(m.comp->m_pCells->GetHead());
  ASSERT_EQ(cell->GetCount(), 4);
  // Every wall runs on from where the one before it ended.
  std::vector<CEdge*> walls;
  for (POSITION pos = cell->GetHeadPosition(); pos;) walls.push_back(static_cast<CEdge*>(cell->GetNext(pos)));
  for (size_t i = 0; i < walls.size(); ++i) EXPECT_EQ(walls[i]->GetNode2(), walls[(i + 1) % 4]->GetNode1()) << i;
  // A second run gives the same (the cells of the first are replaced).
  m.messages.RemoveAll();
  ASSERT_TRUE(m.comp->PreCalc(&m.messages, &m.errors, 0));
  EXPECT_EQ(m.Lines(m.messages), InfoLines(4, 4, 1, 4));
}

TEST_F(PreCalcTest, TwoSeparateSegmentsAreNotConnected) {
  CalcModel m;
  CTvlThSect* s = m.Section();
  s->ConnectNodes(CalcModel::Node(0, 0), CalcModel::Node(10, 0), m.steel.get(), 1.0);
  s->ConnectNodes(CalcModel::Node(0, 50), CalcModel::Node(10, 50), m.steel.get(), 1.0);
  EXPECT_FALSE(m.comp->PreCalc(&m.messages, &m.errors, 0));
  EXPECT_EQ(m.Lines(m.errors), (std::vector<CString>{"Precalc error - Cross section must be fully connected\r\n",
                                                     "              - (too many unconnected nodes)\r\n"}));
  EXPECT_EQ(m.Lines(m.messages), InfoLines(4, 2, 0, 0));  // 4 - 2 + 0 = 2
  EXPECT_FALSE(m.comp->m_bPreCalcOK);
}

TEST_F(PreCalcTest, VoidWallDropsItsCell) {
  CalcModel m;
  m.Polygon(kTube, 4.0);
  CThWSeg* top = nullptr;
  for (CThWSeg* s : m.Segments())
    if (s->GetNode1()->y == 100 && s->GetNode2()->y == 100) top = s;
  ASSERT_NE(top, nullptr);
  top->SetMaterial(m.voidMat.get());
  EXPECT_TRUE(m.comp->PreCalc(&m.messages, &m.errors, 0));
  EXPECT_EQ(m.messages.GetSize(), 0);  // no information lines
  EXPECT_EQ(m.errors.GetSize(), 0);
  ASSERT_EQ(m.comp->m_VoidEdges.GetCount(), 1);
  EXPECT_EQ(m.comp->m_VoidEdges.GetHead(), top);
  EXPECT_TRUE(m.comp->m_pCells == nullptr || m.comp->m_pCells->IsEmpty());
  // A wall without material counts as a void wall too.
  top->SetMaterial(nullptr);
  EXPECT_TRUE(m.comp->PreCalc(&m.messages, &m.errors, 0));
  EXPECT_EQ(m.comp->m_VoidEdges.GetCount(), 1);
}

TEST_F(PreCalcTest, TwoCellsMergeAcrossAVoidWall) {
  // Two boxes side by side share the wall x = 100, which is "VOID".
  CalcModel m;
  auto [a, b, c, d, e, f] = CalcModel::TwoBoxNodes(100, 200, 100);
  m.Seg(a, b, 2);
  m.Seg(b, c, 2);
  m.Seg(c, d, 2);
  m.Seg(d, e, 2);
  m.Seg(e, f, 2);
  m.Seg(f, a, 2);
  CThWSeg* web = m.Seg(b, e, 2, m.voidMat.get());
  EXPECT_TRUE(m.comp->PreCalc(&m.messages, &m.errors, 0));
  ASSERT_EQ(m.comp->m_VoidEdges.GetCount(), 1);
  EXPECT_EQ(m.comp->m_VoidEdges.GetHead(), web);
  ASSERT_NE(m.comp->m_pCells, nullptr);
  ASSERT_EQ(m.comp->m_pCells->GetCount(), 1);
  CObList* cell = static_cast<CObList*>(m.comp->m_pCells->GetHead());
  ASSERT_EQ(cell->GetCount(), 6);  // the outer boundary
  EXPECT_EQ(cell->Find(web), nullptr);
  // The merged cell is still a closed chain.
  std::vector<CEdge*> walls;
  for (POSITION pos = cell->GetHeadPosition(); pos;) walls.push_back(static_cast<CEdge*>(cell->GetNext(pos)));
  for (size_t i = 0; i < walls.size(); ++i)
    EXPECT_NE(walls[i]->GetCommonNode(walls[(i + 1) % walls.size()]), nullptr) << i;
}

TEST_F(PreCalcTest, ModelsTheSolverCannotTakeAreRefused) {
  struct Case {
    const char* name;
    void (*build)(CalcModel&);
    CString error;
  };
  const Case cases[] = {
      {"one node, no segment", [](CalcModel& m) { m.Section()->NewNode(CalcModel::Node(0, 0)); },
       "\tPrecalc error - Cross section has no segments \r\n"},
      {"segment without material",
       [](CalcModel& m) {
         CSNode* n = CalcModel::Node(0, 0);
         m.Seg(n, CalcModel::Node(100, 0), 5.0);
         m.Segments()[0]->SetMaterial(nullptr);
       },
       "\tPrecalc error - Segment 'Seg. 1' has no material (1 segments) \r\n"},
      {"zero-length segment",
       [](CalcModel& m) {
         CSNode* n = CalcModel::Node(0, 0);
         m.Seg(n, CalcModel::Node(0, 0), 5.0);
       },
       "\tPrecalc error - Segment 'Seg. 1' has zero length (1 segments) \r\n"},
      {"zero thickness", [](CalcModel& m) { m.Seg(CalcModel::Node(0, 0), CalcModel::Node(100, 0), 0.0); },
       "\tPrecalc error - Segment 'Seg. 1' has no positive thickness (1 segments) \r\n"},
      {"every segment VOID",
       [](CalcModel& m) {
         CSNode* n = CalcModel::Node(0, 0);
         m.Seg(n, CalcModel::Node(100, 0), 5.0, m.voidMat.get());
         m.Seg(n, CalcModel::Node(0, 100), 5.0, m.voidMat.get());
       },
       "\tPrecalc error - Every segment has the material VOID \r\n"},
  };
  for (const Case& k : cases) {
    ResetAll();
    CalcModel m;
    k.build(m);
    EXPECT_FALSE(m.comp->PreCalc(&m.messages, &m.errors, 0)) << k.name;
    ASSERT_EQ(m.errors.GetSize(), 1) << k.name;
    EXPECT_EQ(m.errors[0], k.error) << k.name;
    EXPECT_EQ(m.messages[m.messages.GetSize() - 1], "\tPrecalc returned with error\r\n") << k.name;
    EXPECT_FALSE(m.comp->m_bPreCalcOK);
  }
}

TEST_F(PreCalcTest, LinkedNodeGivesOnePointPerSegment) {
  // A straight chain a - k - b with k linked: 3 nodes + 1 = 4 points, 2 segments, so the
  // chain falls apart at k (the sections meeting there are not joined).
  CalcModel m;
  CSNode* a = CalcModel::Node(0, 0);
  CSNode* k = CalcModel::Node(50, 0);
  CSNode* b = CalcModel::Node(100, 0);
  m.Seg(a, k, 2);
  m.Seg(k, b, 2);
  NODELIST linked;
  linked.AddNode(k);
  NetgeomPublishNodeList(&linked);
  EXPECT_FALSE(m.comp->PreCalc(&m.messages, &m.errors, 0));
  EXPECT_EQ(m.comp->m_nNodes, 4);
  EXPECT_EQ(m.Lines(m.messages), InfoLines(4, 2, 0, 0));
  NetgeomPublishNodeList(nullptr);
}

}  // namespace

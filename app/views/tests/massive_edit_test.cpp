// The massive modelling view: a click inside an area picks the innermost area that holds it,
// Delete removes areas (with their inner sections), edges and nodes, and the move of fresh
// copies merges their edges with the edges they come to lie on.
#include <cmath>

#include "../../doc/tests/doc_support.h"
#include "doc/mtvldoc.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "statics_support.h"
#include "views/mmodelview.h"

namespace {

CTvlMSect* Square(double y0, double z0, double y1, double z1, CMaterial* m) {
  return new CTvlMSect(new CSNode(y0, z0, 0.0), new CSNode(y1, z0, 0.0), new CSNode(y1, z1, 0.0),
                       new CSNode(y0, z1, 0.0), m);
}

// A 200 x 200 area O holding a hole H ("VOID", 40 x 40 at (20, 20)) and an inner area I of
// the base material (60 x 60 at (120, 120)).
class MassiveEditTest : public doctest::DocTest {
 protected:
  std::unique_ptr<CMTvlDoc> doc;
  std::unique_ptr<CMModelView> view;
  CTvlMSect *outer = nullptr, *hole = nullptr, *inner = nullptr;

  void SetUp() override {
    DocTest::SetUp();
    viewtest::ResetToolStatics();
    doc = std::make_unique<CMTvlDoc>();
    ASSERT_TRUE(doc->OnNewDocument());
    CMaterial* base = Material(*doc, "Default");
    outer = Square(0, 0, 200, 200, base);
    hole = Square(20, 20, 60, 60, Material(*doc, "VOID"));
    inner = Square(120, 120, 180, 180, base);
    outer->InsertSubSect(hole);
    outer->InsertSubSect(inner);
    doc->GetMassive()->AddTail(outer);
    doc->SetModifiedFlag(FALSE);
    view = std::make_unique<CMModelView>(doc.get(), nullptr);
  }
  void TearDown() override {
    view.reset();
    CMModelView::FreeClipboard();
    doc.reset();
    DocTest::TearDown();
  }
  CObject* PickedSection() const {
    CObList* l = view->GetInterfHandler()->GetSelList(kSelSections);
    return l && l->GetCount() == 1 ? l->GetHead() : nullptr;
  }
  int Areas() const {
    CObList all;
    doc->GetMassive()->CollectSections(all);
    return (int)all.GetCount();
  }
};

TEST_F(MassiveEditTest, AClickPicksTheInnermostAreaThatHoldsIt) {
  struct Case {
    int filterIndex;
    double y, z;
    int which;  // 0 nothing, 1 outer, 2 hole, 3 inner
  };
  const Case cases[] = {
      {2, 100, 100, 1},
      {2, 40, 40, 2},
      {2, 150, 150, 3},
      {2, 300, 300, 0},
      {3, 100, 100, 1},
      {3, 40, 40, 2},
      {3, 150, 150, 3},
      // With edges in the filter a click on an outline picks the edge, else its area.
      {2, 100, 1, 1},
  };
  for (const Case& c : cases) {
    CTarvelView::OnSelectFilter(c.filterIndex);
    view->SnapLeftButtonDown(0, c.y, c.z);
    CObject* expected[] = {nullptr, outer, hole, inner};
    EXPECT_EQ(PickedSection(), expected[c.which]) << c.y << "," << c.z << " filter " << c.filterIndex;
  }
  CTarvelView::OnSelectFilter(3);
  view->SnapLeftButtonDown(0, 100, 1);
  ASSERT_NE(view->GetInterfHandler()->GetSelList(kSelEdges), nullptr);
  // Nodes of inner sections are picked near the cursor as well.
  view->SnapLeftButtonDown(0, 121, 119);
  CObList* nodes = view->GetInterfHandler()->GetSelList(kSelNodes);
  ASSERT_NE(nodes, nullptr);
  EXPECT_TRUE(inner->HasNode(static_cast<CSNode*>(nodes->GetHead())));
}

TEST_F(MassiveEditTest, DeletingAnAreaTakesItsInnerSectionsTheMeshAndTheResults) {
  ASSERT_TRUE(doc->RunCalculation());
  ASSERT_EQ(doc->m_nCalcState, 1);
  const size_t undo0 = doc->GetUndoCount();
  EXPECT_FALSE(view->CanDelete());
  // The inner area alone: the outer one keeps its hole and loses its mesh.
  CTarvelView::OnSelectFilter(2);
  view->SnapLeftButtonDown(0, 150, 150);
  ASSERT_TRUE(view->CanDelete());
  view->OnEditDelete();
  EXPECT_EQ(Areas(), 2);
  EXPECT_EQ(outer->GetInnerCount(), 1);
  EXPECT_FALSE(outer->IsMeshed());
  EXPECT_EQ(doc->m_nCalcState, 0);
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
  // Net area: 200^2 - 40^2 for the hole.
  EXPECT_DOUBLE_EQ(doc->GetMassive()->CalcArea(), 200.0 * 200.0 - 40.0 * 40.0);
  // The outer area with the Delete key: its hole goes with it, and every node.
  view->SnapLeftButtonDown(0, 100, 100);
  view->OnKeyUp(kVkDelete);
  EXPECT_EQ(doc->GetMassive()->GetCount(), 0);
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 2);
  EXPECT_FALSE(view->GetInterfHandler()->HasSelection());
  // Undo brings the outer area and its hole back.
  view->OnEditUndo();
  EXPECT_EQ(Areas(), 2);
}

TEST_F(MassiveEditTest, DeletingAnEdgeOrANode) {
  // A node of the outline: the square loses its corner and becomes the triangle
  // (0, 0), (200, 0), (0, 200) of area 200^2 / 2.
  CTarvelView::OnSelectFilter(0);
  view->SnapLeftButtonDown(0, 199, 199);
  ASSERT_NE(view->GetInterfHandler()->GetSelList(kSelNodes), nullptr);
  view->OnEditDelete();
  ASSERT_EQ(doc->GetMassive()->GetCount(), 1);
  EXPECT_EQ(outer->GetNodeCount(), 3);
  EXPECT_DOUBLE_EQ(std::fabs(outer->GetOutlineArea()), 200.0 * 200.0 / 2);
  // An edge of the hole: the hole goes, the outer area stays whole.
  CTarvelView::OnSelectFilter(1);
  view->SnapLeftButtonDown(0, 40, 21);
  ASSERT_NE(view->GetInterfHandler()->GetSelList(kSelEdges), nullptr);
  view->OnEditDelete();
  EXPECT_EQ(Areas(), 2);
  EXPECT_EQ(outer->GetInnerCount(), 1);
  EXPECT_EQ(static_cast<CObject*>(outer->GetInnerSects()->GetHead()), static_cast<CObject*>(inner));
  // An edge of the outline: the area it bounds goes with its inner area.
  view->SnapLeftButtonDown(0, 100, 1);
  view->OnEditDelete();
  EXPECT_EQ(doc->GetMassive()->GetCount(), 0);
}

TEST_F(MassiveEditTest, CutPasteAndMoveOfAreasAreOffered) {
  CTarvelView::OnSelectFilter(2);
  EXPECT_FALSE(view->CanPaste());
  view->SnapLeftButtonDown(0, 100, 100);
  EXPECT_TRUE(view->CanCopy());
  EXPECT_TRUE(view->CanCut());
  EXPECT_TRUE(view->CanMove());
  EXPECT_EQ(view->EditMode(), 0u);
}

TEST_F(MassiveEditTest, MovedCopiesMergeTheEdgesTheyComeToLieOn) {
  // A copy of a 100 x 200 area, 1000 mm away and in no compound yet, is moved so that its
  // left side lies on the outer area's right side (200, 0)-(200, 200).
  CTvlMSect* copy = Square(1200, 0, 1300, 200, Material(*doc, "Default"));
  CObList* nodes = new CObList;
  for (POSITION pos = copy->GetHeadPosition(); pos;) nodes->AddTail(copy->CObList::GetNext(pos));
  const size_t undo0 = doc->GetUndoCount();
  const double from[2] = {1000, 0}, to[2] = {0, 0};
  ASSERT_TRUE(view->MoveObjects(from, to, nodes, 1));
  // The undo step is taken once the copy stands in place, before it joins the model.
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
  doc->GetMassive()->AddTail(copy);
  // The two areas now share the nodes of the common side.
  int shared = 0;
  for (POSITION pos = copy->GetHeadPosition(); pos;) {
    CSNode* n = static_cast<CSNode*>(copy->CObList::GetNext(pos));
    if (outer->HasNode(n)) ++shared;
  }
  EXPECT_EQ(shared, 2);
  // Mode 1 does not refuse a crossing: a second copy across the outer area is moved.
  CTvlMSect* across = Square(1150, 50, 1250, 100, Material(*doc, "Default"));
  CObList* more = new CObList;
  for (POSITION pos = across->GetHeadPosition(); pos;) more->AddTail(across->CObList::GetNext(pos));
  EXPECT_TRUE(view->MoveObjects(from, to, more, 1));
  delete across;
}

}  // namespace

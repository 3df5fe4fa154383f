// The union of selected massive areas: one area with the outline of the joined areas, holes
// of the union as "VOID" areas inside it, inner sections kept, old nodes kept where the
// outline passes them; areas apart or of different materials are refused with nothing changed.
#include <cmath>

#include "massive_view_support.h"

namespace {

using viewtest::RectArea;

// A host without an active material: the union takes the areas' own.
struct UnionHost : IModelViewHost {
  CMaterial* material = nullptr;
};

class MassiveUnionTest : public viewtest::MassiveViewTest<UnionHost> {
 protected:
  CMaterial* base = nullptr;

  void SetUp() override {
    MassiveViewTest::SetUp();
    base = host.material;
  }
  CTvlMSect* Add(CTvlMSect* s) {
    Comp()->AddTail(s);
    return s;
  }
  void Select(std::initializer_list<CTvlMSect*> areas) {
    for (CTvlMSect* a : areas) view->GetInterfHandler()->AddSelect(a, kSelSections);
  }
  CTvlMSect* Only() const { return Comp()->GetCount() == 1 ? static_cast<CTvlMSect*>(Comp()->GetHead()) : nullptr; }
  static CSNode* NodeAt(CSection* s, double y, double z) {
    for (POSITION pos = s->GetHeadPosition(); pos;) {
      auto* n = static_cast<CSNode*>(s->GetNext(pos));
      if (std::hypot(n->x - y, n->y - z) < 1e-9) return n;
    }
    return nullptr;
  }
};

TEST_F(MassiveUnionTest, TwoOverlappingRectanglesBecomeOneAreaThatCalculates) {
  // The first area is calculated (meshed, with results) before the second is put over it.
  CTvlMSect* a = Add(RectArea(0, 0, 100, 50, base));
  ASSERT_TRUE(doc->RunCalculation());
  ASSERT_NE(a->GetTvlMeshOrg(), nullptr);
  CTvlMSect* b = Add(RectArea(60, 20, 160, 80, base));
  CSNode* corner = NodeAt(a, 0, 0);
  CSNode* far = NodeAt(b, 160, 80);
  doc->SetModifiedFlag(FALSE);
  const size_t undo0 = doc->GetUndoCount();
  EXPECT_FALSE(view->CanUnion());
  Select({a});
  EXPECT_FALSE(view->CanUnion());
  Select({b});
  ASSERT_TRUE(view->CanUnion());
  view->OnUnion();
  EXPECT_EQ(doc->GetUndoCount(), undo0 + 1);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->m_nCalcState, 0);
  EXPECT_EQ(Comp()->m_dEA, 0.0);
  CTvlMSect* u = Only();
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->GetTvlMeshOrg(), nullptr);
  EXPECT_EQ(u->GetMaterial(), base);
  EXPECT_EQ(u->GetInnerCount(), 0);
  // 100 x 50 + 100 x 60 - the overlap 40 x 30; the outline runs through the eight corners,
  // six of them the old nodes, two where the outlines cross.
  const double area = 100.0 * 50.0 + 100.0 * 60.0 - 40.0 * 30.0;
  EXPECT_NEAR(std::fabs(u->GetOutlineArea()), area, 1e-9);
  EXPECT_EQ(u->GetNodeCount(), 8);
  EXPECT_EQ(u->GetEdgeCount(), 8);
  EXPECT_EQ(NodeAt(u, 0, 0), corner);
  EXPECT_EQ(NodeAt(u, 160, 80), far);
  EXPECT_NE(NodeAt(u, 100, 20), nullptr);
  EXPECT_NE(NodeAt(u, 60, 50), nullptr);
  EXPECT_EQ(view->GetInterfHandler()->GetSelList(kSelSections), nullptr);
  ASSERT_TRUE(doc->RunCalculation());
  EXPECT_NEAR(Comp()->GetParam(0), area, 1e-9 * area);
  // One undo step brings the two areas back.
  ASSERT_TRUE(doc->Undo());
  EXPECT_EQ(doc->GetMassive()->GetCount(), 2);
}

TEST_F(MassiveUnionTest, AFrameOfFourBarsEnclosesAHoleAndKeepsTheInnerSections) {
  CMaterial* voidMat = Material(*doc, "VOID");
  CTvlMSect* bottom = Add(RectArea(0, 0, 100, 20, base));
  bottom->InsertSubSect(RectArea(5, 5, 10, 10, voidMat));
  CTvlMSect* left = Add(RectArea(0, 0, 20, 100, base));
  CTvlMSect* right = Add(RectArea(80, 0, 100, 100, base));
  CTvlMSect* top = Add(RectArea(0, 80, 100, 100, base));
  Select({bottom, left, right, top});
  view->OnUnion();
  CTvlMSect* u = Only();
  ASSERT_NE(u, nullptr);
  ASSERT_EQ(u->GetInnerCount(), 2);
  int voids = 0;
  double holes = 0;
  for (POSITION pos = u->GetInnerSects()->GetHeadPosition(); pos;) {
    auto* s = static_cast<CTvlMSect*>(u->GetInnerSects()->GetNext(pos));
    voids += s->IsVoid() ? 1 : 0;
    holes += std::fabs(s->GetOutlineArea());
    EXPECT_EQ(s->GetOuterSect(), u);
  }
  EXPECT_EQ(voids, 2);
  EXPECT_NEAR(holes, 60.0 * 60.0 + 25.0, 1e-9);
  EXPECT_NEAR(std::fabs(u->GetOutlineArea()), 100.0 * 100.0, 1e-9);
  const double area = 100.0 * 100.0 - 60.0 * 60.0 - 25.0;
  EXPECT_NEAR(u->SumArea(), area, 1e-9);
  ASSERT_TRUE(doc->RunCalculation());
  EXPECT_NEAR(Comp()->GetParam(0), area, 1e-9 * area);
}

TEST_F(MassiveUnionTest, AreasApartOrOfDifferentMaterialsAreRefused) {
  auto* steel = new CMaterial("Steel", 7.85e-6, 210000.0, 81000.0, 0.3, 1.2e-5);
  Comp()->AddMaterial(steel);
  struct Case {
    double y0, z0, y1, z1;
    bool steel;
    const char* text;
  };
  for (const Case c : {Case{200, 0, 300, 50, false, "The selected sections do not overlap or touch"},
                       Case{100, 50, 200, 100, false, "The selected sections only meet in single points"},
                       Case{50, 0, 150, 50, true, "The selected sections have different materials"}}) {
    SCOPED_TRACE(c.text);
    while (!doc->GetMassive()->IsEmpty()) delete doc->GetMassive()->RemoveHead();
    CTvlMSect* a = Add(RectArea(0, 0, 100, 50, base));
    CTvlMSect* b = Add(RectArea(c.y0, c.z0, c.y1, c.z1, c.steel ? steel : base));
    doc->SetModifiedFlag(FALSE);
    const size_t undo0 = doc->GetUndoCount();
    ui.boxes.clear();
    Select({a, b});
    view->OnUnion();
    EXPECT_EQ(doc->GetUndoCount(), undo0);
    EXPECT_FALSE(doc->IsModified());
    ASSERT_EQ(Comp()->GetCount(), 2);
    EXPECT_EQ(Comp()->GetHead(), a);
    EXPECT_EQ(a->GetEdgeCount(), 4);
    EXPECT_EQ(b->GetEdgeCount(), 4);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, c.text);
    view->GetInterfHandler()->RemoveSelected(nullptr);
  }
}

}  // namespace

// The massive modelling view: picking an area by a click on its outline, the element-mesh
// switch, and a copy that takes the mesh and the results with it.
#include "../../doc/tests/doc_support.h"
#include "doc/mtvldoc.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "views/mmodelview.h"

namespace {

class MassiveViewTest : public doctest::DocTest {
 protected:
  void TearDown() override {
    CMModelView::FreeClipboard();
    DocTest::TearDown();
  }
};

struct MeshHost : IModelViewHost {
  int lists = 0;
  void InvalidateList() override { ++lists; }
};

TEST_F(MassiveViewTest, PicksAnAreaByItsNameShowsTheMeshAndCopyDropsTheResults) {
  CMTvlDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  CObList nodes;
  for (auto [y, z] : std::vector<std::pair<double, double>>{{0, 0}, {80, 0}, {80, 40}, {0, 40}})
    nodes.AddTail(new CSNode(y, z, 0.0));
  CTvlMSect* area = new CTvlMSect(&nodes, Material(doc, "Default"));
  doc.GetMassive()->AddTail(area);
  const CString name = area->GetName();
  doc.SetModifiedFlag(FALSE);
  ASSERT_TRUE(doc.RunCalculation());
  ASSERT_EQ(doc.m_nCalcState, 1);
  ASSERT_TRUE(area->IsMeshed());

  MeshHost host;
  CMModelView view(&doc, &host);
  // With the filter on sections a click on the outline selects the area.
  CTarvelView::OnSelectFilter(2);
  view.SnapLeftButtonDown(0, 40, 1);
  CObList* picked = view.GetInterfHandler()->GetSelList(kSelSections);
  ASSERT_NE(picked, nullptr);
  ASSERT_EQ(picked->GetCount(), 1);
  EXPECT_EQ(static_cast<CSection*>(picked->GetHead())->GetName(), name);
  // A click on nothing drops the selection; Ctrl+click adds and removes.
  view.SnapLeftButtonDown(0, 200, 200);
  EXPECT_FALSE(view.GetInterfHandler()->HasSelection());
  view.SnapLeftButtonDown(kMkControl, 40, 1);
  EXPECT_TRUE(view.GetInterfHandler()->HasSelection());
  view.SnapLeftButtonDown(kMkControl, 40, 1);
  EXPECT_FALSE(view.GetInterfHandler()->HasSelection());

  // The element-mesh switch is the view's own style bit.
  view.OnShowElementMesh();
  EXPECT_TRUE(view.ShowsElementMesh());
  EXPECT_EQ(host.lists, 1);
  // Paste, cut and move of areas are not offered yet.
  EXPECT_FALSE(view.CanPaste());

  // Copying the area deletes the mesh: the document is no longer calculated.
  view.SnapLeftButtonDown(0, 40, 1);
  view.OnEditCopy();
  EXPECT_FALSE(area->IsMeshed());
  EXPECT_EQ(doc.m_nCalcState, 0);
  view.SnapLeftButtonDown(0, 0, 0);  // the base point
  ASSERT_NE(CMModelView::m_pClipSections, nullptr);
  EXPECT_EQ(CMModelView::m_pClipSections->GetCount(), 1);
  ASSERT_NE(CMModelView::m_pClipMaterials, nullptr);
  EXPECT_EQ(CMModelView::m_pClipMaterials->GetCount(), 1);
  EXPECT_EQ(doc.GetMassive()->GetCount(), 1);
}

}  // namespace

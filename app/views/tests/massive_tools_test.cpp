// The massive drawing tools: a plate drawn by clicks, a polygon hole and a circular insert of
// another material inside it, the names the areas get, the slender rectangle and Backspace.
#include <cmath>

#include "../../doc/tests/doc_support.h"
#include "doc/mtvldoc.h"
#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "views/mmodelview.h"
#include "views/tools/thdialogs.h"

namespace {

struct Host : IModelViewHost, IThToolDialogs {
  CMaterial* material = nullptr;
  int nodes = 24;
  CMaterial* ActiveMaterial() const override { return material; }
  void SetActiveMaterial(CMaterial* m) override { material = m; }
  bool RunCircleDialog(CCircleChoice& v) override {
    v.nNodes = nodes;
    v.nOption = 0;
    return true;
  }
  bool RunTaperDialog(CTaperChoice&) override { return false; }
};

// Area of the polygon through the section's nodes (shoelace).
double OutlineArea(CTvlMSect* s) {
  std::vector<CSNode*> n;
  for (POSITION pos = s->GetHeadPosition(); pos;) n.push_back(static_cast<CSNode*>(s->CObList::GetNext(pos)));
  double a = 0;
  for (size_t i = 0; i < n.size(); ++i) {
    const CSNode* p = n[i];
    const CSNode* q = n[(i + 1) % n.size()];
    a += p->x * q->y - q->x * p->y;
  }
  return std::fabs(a) / 2;
}

class MassiveToolsTest : public doctest::DocTest {
 protected:
  std::unique_ptr<CMTvlDoc> doc;
  Host host;
  std::unique_ptr<CMModelView> view;
  CMaterial* insert = nullptr;

  void SetUp() override {
    DocTest::SetUp();
    CTarvelView::m_uiLastGeomTool = 0;
    doc = std::make_unique<CMTvlDoc>();
    ASSERT_TRUE(doc->OnNewDocument());
    insert = new CMaterial("Insert", 1.0, 420000.0, 160000.0, 0.3, 1e-5);
    doc->GetMassive()->AddMaterial(insert);
    host.material = Material(*doc, "Default");
    view = std::make_unique<CMModelView>(doc.get(), &host);
  }
  void TearDown() override {
    view.reset();
    CMModelView::FreeClipboard();
    doc.reset();
    DocTest::TearDown();
  }
  void Click(double y, double z, UINT flags = 0) { view->SnapLeftButtonDown(flags, y, z); }
  CTvlMSect* Top(int i) const {
    POSITION pos = doc->GetMassive()->FindIndex(i);
    return pos ? DYNAMIC_DOWNCAST(CTvlMSect, doc->GetMassive()->GetAt(pos)) : nullptr;
  }
};

TEST_F(MassiveToolsTest, APlateWithAHoleAndAnInsertOfAnotherMaterial) {
  view->OnToolCommand(kToolRectangle);
  Click(0, 0);
  Click(200, 100);
  ASSERT_EQ(doc->GetMassive()->GetCount(), 1);
  CTvlMSect* plate = Top(0);
  ASSERT_NE(plate, nullptr);
  EXPECT_DOUBLE_EQ(OutlineArea(plate), 200.0 * 100.0);
  EXPECT_FALSE(view->IsToolRunning(kToolRectangle));

  // A polygon hole of "VOID" inside the plate: four points, then a Ctrl+click closes it
  // without adding a point.
  host.material = Material(*doc, "VOID");
  view->OnToolCommand(kToolPolygon);
  Click(20, 20);
  Click(60, 20);
  Click(60, 80);
  Click(20, 80);
  EXPECT_TRUE(view->IsToolRunning(kToolPolygon));
  Click(30, 50, kMkControl);
  ASSERT_EQ(plate->GetInnerCount(), 1);
  auto* hole = static_cast<CTvlMSect*>(plate->GetInnerSects()->GetHead());
  EXPECT_EQ(hole->GetMaterial(), Material(*doc, "VOID"));
  EXPECT_DOUBLE_EQ(OutlineArea(hole), 40.0 * 60.0);

  // A circle of radius 20 around (140, 50) of the other material.
  host.material = insert;
  view->OnToolCommand(kToolCircle);
  Click(140, 50);
  Click(160, 50);
  ASSERT_EQ(plate->GetInnerCount(), 2);
  auto* circle = static_cast<CTvlMSect*>(plate->GetInnerSects()->GetTail());
  EXPECT_EQ(circle->GetMaterial(), insert);
  EXPECT_EQ(circle->GetNodeCount(), 24);
  EXPECT_EQ(doc->GetMassive()->GetCount(), 1);

  // Every name differs.
  EXPECT_NE(plate->GetName(), hole->GetName());
  EXPECT_NE(hole->GetName(), circle->GetName());
  EXPECT_NE(plate->GetName(), circle->GetName());

  // Axial stiffness: the plate without the hole and the circle's place, plus the insert.
  const double eBase = Material(*doc, "Default")->GetModOfElast();
  const double aCircle = OutlineArea(circle);
  const double ea = eBase * (200.0 * 100.0 - 40.0 * 60.0 - aCircle) + insert->GetModOfElast() * aCircle;
  CCrSectComp::m_lWriteLogFile = 0;
  ASSERT_TRUE(doc->RunCalculation());
  EXPECT_NEAR(doc->GetMassive()->m_dEA, ea, 1e-6 * ea);
}

TEST_F(MassiveToolsTest, ASlenderRectangleIsRefusedAndBackspaceTakesAPointBack) {
  view->OnToolCommand(kToolRectangle);
  Click(0, 0);
  Click(200, 0.004);  // 1 : 50000, flatter than 1 : 200
  EXPECT_EQ(doc->GetMassive()->GetCount(), 0);
  EXPECT_TRUE(view->IsToolRunning(kToolRectangle));
  // The first corner stays: a new second corner makes the rectangle.
  Click(50, 50);
  ASSERT_EQ(doc->GetMassive()->GetCount(), 1);

  view->OnToolCommand(kToolTriangle);
  Click(300, 0);
  Click(400, 0);
  view->OnChar(kCharBackspace);
  Click(300, 100);
  Click(400, 100);
  ASSERT_EQ(doc->GetMassive()->GetCount(), 2);
  EXPECT_DOUBLE_EQ(OutlineArea(Top(1)), 100.0 * 100.0 / 2);
}

}  // namespace

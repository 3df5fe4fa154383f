// The thin-walled modelling view on screen: real mouse clicks draw a cell with a branch, the
// calculation through the command router gives Bredt's torsion constant, undo takes the
// drawing back.
#include <QTest>
#include <cmath>

#include "app_fixture.h"
#include "doc/command_ids.h"
#include "doc/thtvldoc.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"
#include "shell/ids.h"
#include "shell/modelviews.h"
#include "thinwall/tvlthinwalled.h"

namespace shelltest {
namespace {

using ThModelViewTest = AppTest;

TEST_F(ThModelViewTest, MouseDrawsACellThatCalculatesToBredtsFormula) {
  CCrSectComp::m_lWriteLogFile = 0;
  ASSERT_TRUE(Start());
  ui.docTypeAnswers = {DocTypeChoice::ThinWalled};
  ASSERT_TRUE(app->Router().Run(ID_FILE_NEW));
  Pump();
  ASSERT_EQ(Frames().size(), 1u);
  CChildFrame* frame = Frames()[0];
  auto* view = dynamic_cast<CThModelWidget*>(frame->GetActiveView());
  if (!view) GTEST_SKIP() << "no OpenGL on this platform: the plain painter view is shown";
  if (!QTest::qWaitForWindowExposed(view)) GTEST_SKIP() << "no window can be shown here";
  const double t = 2.0, b = 100.0, h = 50.0, branch = 30.0;
  Frame()->m_settings.m_dActiveWidth = t;
  view->m_projection.centreY = 40.0;
  view->m_projection.centreZ = 25.0;
  view->m_projection.halfExtent = 120.0;

  auto click = [&](double y, double z) {
    double wx = y, wy = z;
    view->GetScreenCoord(wx, wy);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                      QPoint((int)std::lround(wx - 0.5), (int)std::lround(wy - 0.5)));
    Pump();
  };
  ASSERT_TRUE(app->Router().Run(ID_TOOL_POLYLINE));
  EXPECT_EQ(app->Router().Update(ID_TOOL_POLYLINE).m_nCheck, 1);
  click(0, 0);
  click(b, 0);
  click(b, h);
  click(0, h);
  click(0, 0);
  click(-branch, 0);
  ASSERT_TRUE(app->Router().Run(ID_TOOL_POLYLINE));
  CThTvlDoc* doc = dynamic_cast<CThTvlDoc*>(frame->GetDocument());
  ASSERT_NE(doc, nullptr);
  CTvlThinWalled* comp = doc->GetThinWalled();
  ASSERT_EQ(comp->GetCount(), 1);
  EXPECT_EQ(comp->GetHead()->GetCount(), 5);

  ASSERT_TRUE(app->Router().Run(ID_CALCULATE));
  Pump();
  ASSERT_EQ(doc->m_nCalcState, 1);
  // Bredt: 4 A^2 t / perimeter; clicks land on whole pixels, about 0.25 mm here.
  const double bredt = 4 * (b * h) * (b * h) * t / (2 * (b + h));
  EXPECT_NEAR(doc->GetThinWalled()->GetParam(6), bredt, 0.02 * bredt);

  // Undo takes the drawing back.
  ASSERT_TRUE(app->Router().Run(ID_EDIT_UNDO_SEL));
  Pump();
  EXPECT_EQ(doc->GetThinWalled()->GetCount(), 0);
  doc->SetModifiedFlag(FALSE);
}

}  // namespace
}  // namespace shelltest

namespace shelltest {
namespace {

using MModelViewTest = AppTest;

TEST_F(MModelViewTest, AStoredMassiveModelShowsItsMeshAndPicksASectionByName) {
  CCrSectComp::m_lWriteLogFile = 0;
  MakeFixtures({Path("ipe.tvm")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("ipe.tvm"))}));
  ASSERT_EQ(Frames().size(), 1u);
  CChildFrame* frame = Frames()[0];
  auto* view = dynamic_cast<CMModelWidget*>(frame->GetActiveView());
  if (!view) GTEST_SKIP() << "no OpenGL on this platform: the plain painter view is shown";
  if (!QTest::qWaitForWindowExposed(view)) GTEST_SKIP() << "no window can be shown here";
  view->m_projection.centreY = 0.0;
  view->m_projection.centreZ = 0.0;
  view->m_projection.halfExtent = 120.0;
  view->update();
  Pump();
  const QImage model = view->grabFramebuffer();
  if (!view->HasContext() || model.isNull()) GTEST_SKIP() << "no OpenGL context on this display";

  // After a calculation the element mesh is drawn over the area: the web's inside changes.
  ASSERT_TRUE(app->Router().Run(ID_CALCULATE));
  Pump();
  ASSERT_EQ(frame->GetDocument()->m_nCalcState, 1);
  ASSERT_TRUE(app->Router().Run(ID_SHOW_ELEMENT_MESH));
  EXPECT_EQ(app->Router().Update(ID_SHOW_ELEMENT_MESH).m_nCheck, 1);
  Pump();
  const QImage mesh = view->grabFramebuffer();
  ASSERT_EQ(mesh.size(), model.size());
  double wx0 = -40.0, wy0 = 80.0, wx1 = 40.0, wy1 = 95.0;  // inside the top flange
  view->GetScreenCoord(wx0, wy0);
  view->GetScreenCoord(wx1, wy1);
  int changed = 0;
  for (int x = (int)std::min(wx0, wx1); x <= (int)std::max(wx0, wx1); ++x)
    for (int y = (int)std::min(wy0, wy1); y <= (int)std::max(wy0, wy1); ++y)
      if (mesh.pixelColor(x, y) != model.pixelColor(x, y)) ++changed;
  EXPECT_GT(changed, 0);

  // With the filter on sections a click on the flange's outer edge picks the area by name.
  CTarvelView::OnSelectFilter(2);
  double x = 0.0, y = 100.0;
  view->GetScreenCoord(x, y);
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint((int)x, (int)y));
  Pump();
  CObList* picked = view->Logic().GetInterfHandler()->GetSelList(kSelSections);
  ASSERT_NE(picked, nullptr);
  CCrSectComp* comp = frame->GetDocument()->GetCrSectComp();
  EXPECT_EQ(static_cast<CSection*>(picked->GetHead())->GetName(), comp->GetHead()->GetName());
  CTarvelView::OnSelectFilter(3);
  frame->GetDocument()->SetModifiedFlag(FALSE);
}

}  // namespace
}  // namespace shelltest

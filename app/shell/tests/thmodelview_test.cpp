// The thin-walled modelling view on screen: real mouse clicks draw a cell with a branch, the
// calculation through the command router gives Bredt's torsion constant, undo takes the
// drawing back.
#include <QTest>
#include <cmath>

#include "app_fixture.h"
#include "doc/commands.h"
#include "doc/thtvldoc.h"
#include "profilelib/crsectcomp.h"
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
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint((int)std::lround(wx - 0.5), (int)std::lround(wy - 0.5)));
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

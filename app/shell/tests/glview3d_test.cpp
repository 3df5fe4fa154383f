// The three-dimensional OpenGL view in a shown window: a thin-walled IPE turned about the
// screen's vertical axis draws, its web and a flange-tip node are picked where the projection
// puts them, nothing is picked beyond the aperture, and window and section-plane points convert
// both ways; the lighting switch lifts the box by the stress heights only while it is set.
#include <QTest>
#include <cmath>

#include "doc/thtvldoc.h"
#include "elastlib/material.h"
#include "netgeom/edge.h"
#include "netgeom/graph.h"
#include "netgeom/snode.h"
#include "shell/glview.h"
#include "shell/glview3d.h"
#include "shell_fixture.h"
#include "thinwall/calc/shapes.h"
#include "thinwall/tvlthinwalled.h"

namespace shelltest {
namespace {

class GLView3DTest : public ShellTest {};

TEST_F(GLView3DTest, ATurnedViewDrawsAThinWalledIpeAndPicksWhatItShows) {
  CThTvlDoc doc;
  doc.OnNewDocument();
  CTvlThinWalled* comp = doc.GetThinWalled();
  auto* steel = static_cast<CMaterial*>(comp->GetMaterialList()->GetHead());
  ASSERT_NE(tvlthin::CreateIPE(200, 100, 5.6, 8.5, steel, comp), nullptr);
  const CEdge* web = nullptr;
  const CSNode* tip = nullptr;  // the upper flange's right end
  for (POSITION pos = comp->GetHeadPosition(); pos;) {
    auto* graph = static_cast<CGraph*>(comp->CObList::GetNext(pos));
    graph->ForEachEdge([&](CEdge* e) {
      if (e->GetNode1()->GetX() == 0.0 && e->GetNode2()->GetX() == 0.0) web = e;
      for (const CSNode* n : {e->GetNode1(), e->GetNode2()})
        if (n->GetX() == 50.0 && n->GetY() > 0) tip = n;
    });
  }
  ASSERT_NE(web, nullptr);
  ASSERT_NE(tip, nullptr);

  if (!COGL2DView::OpenGLAvailable()) GTEST_SKIP() << "no OpenGL on this platform";
  COGL3DView view;
  doc.AddView(&view);
  view.resize(400, 400);
  view.show();
  if (!QTest::qWaitForWindowExposed(&view)) GTEST_SKIP() << "no window can be shown here";
  QImage image = view.grabFramebuffer();
  if (!view.HasContext() || image.isNull()) {
    doc.RemoveView(&view);
    GTEST_SKIP() << "no OpenGL context on this display";
  }
  // Fitted round the section (no stress heights without lighting), turned by 60 degrees: the
  // flanges show half their width.
  view.m_dMaxStressHeight = 500.0;
  view.ZoomToFit();
  EXPECT_NEAR(view.m_projection.radius, 1.05 * 0.5 * std::hypot(100.0, 200.0 - 8.5), 1e-9);
  double tx = tip->GetX(), ty = tip->GetY();
  view.GetScreenCoord(tx, ty);
  const double plan = tx - 200.0;
  view.Rotate(1, 60.0);
  image = view.grabFramebuffer();
  EXPECT_GE(view.m_nListBuilds, 1);
  tx = tip->GetX();
  ty = tip->GetY();
  view.GetScreenCoord(tx, ty);
  EXPECT_NEAR(tx - 200.0, 0.5 * plan, 1e-6);

  double wx = 0.0, wy = 0.0;
  view.GetScreenCoord(wx, wy);
  const QColor background = image.pixelColor(3, 3);
  bool drawn = false;
  for (int dx = -2; dx <= 2; ++dx) drawn = drawn || image.pixelColor((int)wx + dx, (int)wy) != background;
  EXPECT_TRUE(drawn);

  unsigned name = 0;
  EXPECT_EQ(view.PickObject((int)wx, (int)wy + 30, 4, 10, &name), static_cast<const void*>(web));
  EXPECT_NE(name, 0u);
  EXPECT_EQ(view.PickObject((int)std::lround(tx), (int)std::lround(ty), 2, 10), static_cast<const void*>(tip));
  EXPECT_EQ(view.PickObject((int)std::lround(tx) + 12, (int)std::lround(ty) - 12, 7, 10, &name), nullptr);
  EXPECT_EQ(name, 0u);
  // A model without results has no result nodes to pick.
  EXPECT_EQ(view.PickObject((int)wx, (int)wy, 8, 10, &name), nullptr);
  EXPECT_EQ(name, 0u);

  // Window and section-plane points convert both ways, also in perspective.
  for (bool perspective : {false, true}) {
    view.SetPerspective(perspective);
    for (double px : {13.0, 200.0, 371.5}) {
      double a = px, b = 417.0 - px;
      view.GetRealCoord(a, b);
      view.GetScreenCoord(a, b);
      EXPECT_NEAR(a, px, 1e-6);
      EXPECT_NEAR(b, 417.0 - px, 1e-6);
    }
  }
  double* bounds = nullptr;
  ASSERT_EQ(view.GetViewVolume(bounds), 1);
  EXPECT_LT(bounds[0], bounds[1]);
  EXPECT_GT(bounds[4], 0.0);
  delete[] bounds;
  double transform[kViewTransformSize];
  view.GetViewTransform(transform);
  EXPECT_NEAR(transform[kViewRotY], 60.0, 1e-9);

  // With lighting the stress heights join the box.
  view.m_bLighting = true;
  view.ZoomToFit();
  EXPECT_NEAR(view.m_projection.centre[2], 250.0, 1e-9);
  image = view.grabFramebuffer();
  EXPECT_FALSE(image.isNull());
  doc.RemoveView(&view);
}

}  // namespace
}  // namespace shelltest

// The two-dimensional OpenGL view: projection and coordinate conversions without OpenGL, and in
// a shown window the drawing and picking of a thin-walled IPE.
#include <QTest>
#include <cmath>

#include "doc/thtvldoc.h"
#include "netgeom/edge.h"
#include "netgeom/graph.h"
#include "netgeom/snode.h"
#include "shell/glview.h"
#include "shell/viewgeometry.h"
#include "shell_fixture.h"
#include "thinwall/calc/shapes.h"
#include "thinwall/tvlthinwalled.h"
#include "elastlib/material.h"

namespace shelltest {
namespace {

TEST(ProjectionTest, WindowAndModelPointsConvertBothWays) {
  struct Case {
    int w, h;
    double cy, cz, half;
  };
  const Case cases[] = {{400, 300, 0, 0, 100}, {640, 480, 25.5, -12.25, 3.5}, {301, 777, -1e4, 2e4, 5e3}};
  for (const Case& c : cases) {
    C2DProjection p;
    p.width = c.w;
    p.height = c.h;
    p.centreY = c.cy;
    p.centreZ = c.cz;
    p.halfExtent = c.half;
    // The window's centre is the centre point; the shorter side spans twice the half extent.
    double y, z;
    p.WindowToModel(0.5 * c.w, 0.5 * c.h, y, z);
    EXPECT_DOUBLE_EQ(y, c.cy);
    EXPECT_DOUBLE_EQ(z, c.cz);
    double l, r, b, t;
    p.Volume(l, r, b, t);
    EXPECT_NEAR(std::min(r - l, t - b), 2 * c.half, 1e-9 * c.half);
    EXPECT_NEAR((r - l) / (t - b), (double)c.w / c.h, 1e-12);
    // Z' goes up while window y goes down.
    double y1, z1;
    p.WindowToModel(0.5 * c.w, 0.5 * c.h + 10, y1, z1);
    EXPECT_LT(z1, z);
    for (double px : {0.0, 17.5, (double)c.w}) {
      for (double py : {0.0, 3.25, (double)c.h}) {
        double my, mz, wx, wy;
        p.WindowToModel(px, py, my, mz);
        p.ModelToWindow(my, mz, wx, wy);
        EXPECT_NEAR(wx, px, 1e-6);
        EXPECT_NEAR(wy, py, 1e-6);
      }
    }
  }
}

TEST(ProjectionTest, ZoomKeepsThePointUnderTheCursorAndFitShowsTheExtents) {
  C2DProjection p;
  p.width = 500;
  p.height = 250;
  double y0, z0;
  p.WindowToModel(120, 40, y0, z0);
  p.ZoomAt(120, 40, 2.5);
  EXPECT_DOUBLE_EQ(p.halfExtent, 40.0);
  double wx, wy;
  p.ModelToWindow(y0, z0, wx, wy);
  EXPECT_NEAR(wx, 120, 1e-9);
  EXPECT_NEAR(wy, 40, 1e-9);
  p.ZoomAt(0, 0, 0.0);  // a zero factor changes nothing
  EXPECT_DOUBLE_EQ(p.halfExtent, 40.0);

  // An IPE 200 x 100 in a wide window: both extents inside the volume with a margin.
  p.Fit(50, 100, -50, -100);
  double l, r, b, t;
  p.Volume(l, r, b, t);
  EXPECT_LE(l, -50);
  EXPECT_GE(r, 50);
  EXPECT_NEAR(t, 110, 1e-9);  // the height decides: 5 % above and below
  EXPECT_NEAR(b, -110, 1e-9);
  const double half = p.halfExtent;
  p.Fit(1, 1, 1, 1);  // a single point keeps the scale
  EXPECT_DOUBLE_EQ(p.halfExtent, half);
  p.Fit(NAN, 1, 0, 0);
  EXPECT_DOUBLE_EQ(p.halfExtent, half);
}

class GLViewTest : public ShellTest {};

TEST_F(GLViewTest, AShownViewDrawsAThinWalledIpeAndPicksItsWeb) {
  CThTvlDoc doc;
  doc.OnNewDocument();
  CTvlThinWalled* comp = doc.GetThinWalled();
  auto* steel = static_cast<CMaterial*>(comp->GetMaterialList()->GetHead());
  ASSERT_NE(tvlthin::CreateIPE(200, 100, 5.6, 8.5, steel, comp), nullptr);
  // The web: the segment whose both ends lie on y' = 0 (the libraries keep y' in a node's x).
  const CEdge* web = nullptr;
  for (POSITION pos = comp->GetHeadPosition(); pos;) {
    auto* graph = static_cast<CGraph*>(comp->CObList::GetNext(pos));
    graph->ForEachEdge([&](CEdge* e) {
      if (e->GetNode1()->GetX() == 0.0 && e->GetNode2()->GetX() == 0.0) web = e;
    });
  }
  ASSERT_NE(web, nullptr);

  if (!COGL2DView::OpenGLAvailable()) GTEST_SKIP() << "no OpenGL on this platform";
  COGL2DView view;
  doc.AddView(&view);
  view.resize(400, 400);
  view.show();
  if (!QTest::qWaitForWindowExposed(&view)) GTEST_SKIP() << "no window can be shown here";
  QImage image = view.grabFramebuffer();
  if (!view.HasContext() || image.isNull()) {
    doc.RemoveView(&view);
    GTEST_SKIP() << "no OpenGL context on this display";
  }
  view.ZoomToFit();
  image = view.grabFramebuffer();
  EXPECT_GE(view.m_nListBuilds, 1);
  // Something other than the background is drawn at the web's middle.
  double x = 0.0, y = 0.0;
  view.GetScreenCoord(x, y);
  QColor background = image.pixelColor(5, 5);
  bool drawn = false;
  for (int dx = -2; dx <= 2; ++dx) drawn = drawn || image.pixelColor((int)x + dx, (int)y) != background;
  EXPECT_TRUE(drawn);

  unsigned name = 0;
  EXPECT_EQ(view.PickObject((int)x, (int)y, 4, 10, &name), static_cast<const void*>(web));
  EXPECT_NE(name, 0u);
  EXPECT_EQ(view.PickObject((int)x + 5, (int)y + 30, 4, 10), static_cast<const void*>(web));
  EXPECT_EQ(view.PickObject((int)x + 12, (int)y, 4, 10, &name), nullptr);
  EXPECT_EQ(name, 0u);

  // After zooming the two conversions still undo each other within half a pixel.
  view.ZoomIn(3.0);
  for (double px : {13.0, 200.0, 371.5}) {
    double a = px, b = 417.0 - px;
    view.GetRealCoord(a, b);
    view.GetScreenCoord(a, b);
    EXPECT_NEAR(a, px, 0.5);
    EXPECT_NEAR(b, 417.0 - px, 0.5);
  }
  doc.RemoveView(&view);
}

}  // namespace
}  // namespace shelltest

// The two-dimensional OpenGL view: projection and coordinate conversions without OpenGL, and in
// a shown window the drawing and picking of a thin-walled IPE.
#include <QTest>
#include <cmath>

#include "doc/thtvldoc.h"
#include "elastlib/material.h"
#include "netgeom/edge.h"
#include "netgeom/graph.h"
#include "netgeom/snode.h"
#include "shell/coorddialog.h"
#include "shell/glview.h"
#include "shell/toolbands.h"
#include "shell/viewgeometry.h"
#include "shell_fixture.h"
#include "thinwall/calc/shapes.h"
#include "thinwall/tvlthinwalled.h"
#include "views/thmodelview.h"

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

TEST(ProjectionTest, ZoomStaysWithinItsBoundsAndKeepsTheCursorPoint) {
  // A 100 m girder and a 0.01 mm detail: zooming far beyond either keeps a finite scale, and
  // the model point under the cursor stays there while the scale is not at its bound.
  C2DProjection p;
  p.width = 640;
  p.height = 480;
  for (double factor : {1.0e6, 1.0e-6}) {
    for (int i = 0; i < 40; ++i) {
      double y0, z0;
      p.WindowToModel(100, 70, y0, z0);
      const double before = p.halfExtent;
      p.ZoomAt(100, 70, factor);
      ASSERT_TRUE(std::isfinite(p.Scale()) && p.Scale() > 0);
      ASSERT_GE(p.halfExtent, C2DProjection::kMinHalfExtent);
      ASSERT_LE(p.halfExtent, C2DProjection::kMaxHalfExtent);
      double wx, wy;
      p.ModelToWindow(y0, z0, wx, wy);
      if (p.halfExtent != before) {
        EXPECT_NEAR(wx, 100, 1e-6 * 640);
        EXPECT_NEAR(wy, 70, 1e-6 * 480);
      }
    }
  }
  EXPECT_DOUBLE_EQ(p.halfExtent, C2DProjection::kMaxHalfExtent);
  // Panning moves the model point under a window point by the drag.
  p.halfExtent = 50;
  p.centreY = 12.5;
  p.centreZ = -3.0;
  double y0, z0, wx, wy;
  p.WindowToModel(200, 100, y0, z0);
  p.Pan(35, -12);
  p.ModelToWindow(y0, z0, wx, wy);
  EXPECT_NEAR(wx, 235, 1e-9);
  EXPECT_NEAR(wy, 88, 1e-9);
  p.Pan(NAN, 1);  // nothing
  p.ModelToWindow(y0, z0, wx, wy);
  EXPECT_NEAR(wx, 235, 1e-9);
}

TEST(ProjectionTest, ZoomToRectShowsTheRectangleAsLargeAsTheWindowAllows) {
  struct Case {
    int w, h;
    double maxY, maxZ, minY, minZ;
  };
  // A wide rectangle in a tall window, a tall one in a wide window, a 100 m and a 0.01 mm one.
  const Case cases[] = {{300, 600, 400, 50, -100, -50},
                        {800, 400, 10, 300, -10, -100},
                        {640, 480, 5e4, 1e4, -5e4, -1e4},
                        {640, 480, 0.01, 0.004, 0.0, 0.0}};
  for (const Case& c : cases) {
    C2DProjection p;
    p.width = c.w;
    p.height = c.h;
    ASSERT_TRUE(p.ZoomToRect(c.maxY, c.maxZ, c.minY, c.minZ));
    double x0, y0, x1, y1;
    p.ModelToWindow(c.minY, c.minZ, x0, y0);
    p.ModelToWindow(c.maxY, c.maxZ, x1, y1);
    // Inside the window, centred, and touching it along one side.
    EXPECT_GE(x0, -1e-6);
    EXPECT_LE(x1, c.w + 1e-6);
    EXPECT_GE(y1, -1e-6);
    EXPECT_LE(y0, c.h + 1e-6);
    EXPECT_NEAR(x0 + x1, c.w, 1e-6 * c.w);
    EXPECT_NEAR(y0 + y1, c.h, 1e-6 * c.h);
    EXPECT_TRUE(std::fabs((x1 - x0) - c.w) < 1e-6 * c.w || std::fabs((y0 - y1) - c.h) < 1e-6 * c.h);
  }
  // An empty model's extents (maximum below minimum) and non-finite ones change nothing.
  C2DProjection p;
  p.width = p.height = 100;
  double maxY = -1, maxZ = -1, minY = 0, minZ = 0;
  AddFitMargins(maxY, maxZ, minY, minZ);
  EXPECT_FALSE(p.ZoomToRect(maxY, maxZ, minY, minZ));
  EXPECT_FALSE(p.ZoomToRect(INFINITY, 1, 0, 0));
  EXPECT_DOUBLE_EQ(p.halfExtent, 100.0);
  // A horizontal line is fitted along its length.
  ASSERT_TRUE(p.ZoomToRect(40, 5, -40, 5));
  EXPECT_DOUBLE_EQ(p.halfExtent, 40.0);
  EXPECT_DOUBLE_EQ(p.centreZ, 5.0);
}

TEST(ProjectionTest, FitMarginsGrowTheUpperEndsFirst) {
  double maxY = 100, maxZ = 50, minY = -100, minZ = -50;
  AddFitMargins(maxY, maxZ, minY, minZ);
  EXPECT_DOUBLE_EQ(maxY, 120.0);
  EXPECT_DOUBLE_EQ(maxZ, 60.0);
  EXPECT_DOUBLE_EQ(minY, -122.0);  // a tenth of 220
  EXPECT_DOUBLE_EQ(minZ, -61.0);
}

TEST(GridTest, LinesLieOnMultiplesOfTheSpacingAndThinOutWhenDense) {
  struct Case {
    double lo, hi, spacing, scale;
    double every, first;
    int count;
  };
  const Case cases[] = {
      {-12, 37, 10, 1.0, 1, -10, 5},                // 10 px apart: every line
      {-12, 37, 10, 0.5, 2, 0, 2},                  // 5 px: every second
      {-12, 37, 10, 0.1, 10, 0, 1},                 // 1 px: every tenth (1, 2, 5, 10)
      {-1e5, 1e5, 0.01, 0.0032, 500000, -1e5, 41},  // a 200 m window on a 0.01 mm grid
      {0.05, 0.2, 0.01, 1000, 1, 0.05, 16},         // a 0.15 mm window
  };
  for (const Case& c : cases) {
    CGridLines g;
    ASSERT_TRUE(GridLines(c.lo, c.hi, c.spacing, c.scale, 8.0, g)) << c.scale;
    EXPECT_DOUBLE_EQ(g.every, c.every);
    EXPECT_NEAR(g.step, c.spacing * c.every, 1e-12 * g.step);
    EXPECT_NEAR(g.first, c.first, 1e-9 * std::max(1.0, std::fabs(c.first)));
    EXPECT_EQ(g.count, c.count);
    EXPECT_GE(g.step * c.scale, 8.0);
  }
  CGridLines g;
  EXPECT_FALSE(GridLines(0, 100, 0.0, 1.0, 8, g));
  EXPECT_FALSE(GridLines(0, 100, -5, 1.0, 8, g));
  EXPECT_FALSE(GridLines(0, 100, NAN, 1.0, 8, g));
  EXPECT_FALSE(GridLines(0, INFINITY, 10, 1.0, 8, g));
  EXPECT_FALSE(GridLines(3, 7, 10, 1.0, 8, g));  // no multiple inside
  EXPECT_EQ(g.count, 0);
}

TEST(GridTest, SnappingTakesTheNearestGridPoint) {
  struct Case {
    double value, spacing, snapped;
  };
  const Case cases[] = {{10.3, 10, 10},  {-14.9, 10, -10}, {15.1, 10, 20},      {0.26, 0.1, 0.3},
                        {7.4, 0.0, 7.4}, {7.4, -1.0, 7.4}, {1e300, 1e-3, 1e300}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(SnapToGrid(c.value, c.spacing), c.snapped) << c.value;
}

TEST(CoordinateInputTest, TypedNumbersAreReadInTheDisplayUnit) {
  struct Case {
    const char* text;
    double factor;
    bool ok;
    double mm;
  };
  const Case cases[] = {{"12.5", 1.0, true, 12.5}, {" -3e2 ", 1.0, true, -300.0}, {"1", 1.0 / 25.4, true, 25.4},
                        {"1,5", 1.0, false, 0},    {"abc", 1.0, false, 0},        {"", 1.0, false, 0},
                        {"12mm", 1.0, false, 0},   {"inf", 1.0, false, 0},        {"nan", 1.0, false, 0},
                        {"1e300", 1.0, false, 0},  {"2e9", 1.0, false, 0}};
  for (const Case& c : cases) {
    double mm = -7.0;
    EXPECT_EQ(ParseCoordinate(c.text, c.factor, mm), c.ok) << c.text;
    if (c.ok)
      EXPECT_NEAR(mm, c.mm, 1e-12 * std::fabs(c.mm)) << c.text;
    else
      EXPECT_EQ(mm, -7.0) << c.text;
  }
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

TEST_F(GLViewTest, TheRunningToolsBandsFollowTheCursorAndVanishWhenTheToolEnds) {
  CThTvlDoc doc;
  doc.OnNewDocument();
  CThModelView logic(&doc, nullptr);
  using P = CToolBands::Point;
  EXPECT_TRUE(ToolBands(logic).strips.empty());
  // The polyline: its last node, and the band from it to the cursor.
  logic.OnPolyline();
  logic.SnapLeftButtonDown(0, 10, 20);
  logic.MouseMove(0, 30, 5);
  CToolBands bands = ToolBands(logic);
  ASSERT_EQ(bands.strips.size(), 1u);
  EXPECT_EQ(bands.strips[0], (std::vector<P>{{10, 20}, {30, 5}}));
  EXPECT_EQ(bands.points, (std::vector<P>{{10, 20}}));
  logic.OnPolyline();
  EXPECT_TRUE(ToolBands(logic).strips.empty());
  EXPECT_TRUE(ToolBands(logic).points.empty());
  // The rectangle: the closed outline from the first corner to the cursor.
  logic.OnToolCommand(kToolRectangle);
  logic.SnapLeftButtonDown(0, -5, -5);
  logic.MouseMove(0, 15, 25);
  bands = ToolBands(logic);
  ASSERT_EQ(bands.strips.size(), 1u);
  EXPECT_EQ(bands.strips[0], (std::vector<P>{{-5, -5}, {-5, 25}, {15, 25}, {15, -5}, {-5, -5}}));
  logic.OnToolCommand(kToolRectangle);
  EXPECT_TRUE(ToolBands(logic).strips.empty());
  doc.SetModifiedFlag(FALSE);
}

}  // namespace
}  // namespace shelltest

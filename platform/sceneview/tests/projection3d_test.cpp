// The three-dimensional view's projection without OpenGL: plan view scale, turns about the
// screen axes, perspective, round trips between window and model, picking the nearest point,
// fitting a box and the view transform handed to pictures.
#include <gtest/gtest.h>

#include <cmath>

#include "sceneview/projection3d.h"

namespace {

C3DProjection Window(bool perspective) {
  C3DProjection p;
  p.width = 800;
  p.height = 600;
  p.radius = 100.0;
  p.perspective = perspective;
  return p;
}

void Project(const C3DProjection& p, double y, double z, double h, double& wx, double& wy, double& depth) {
  const double pt[3] = {y, z, h};
  ASSERT_TRUE(p.ModelToWindow(pt, wx, wy, depth));
}

TEST(Projection3D, ThePlanViewShowsTheRadiusOnHalfTheShorterSide) {
  for (bool perspective : {false, true}) {
    C3DProjection p = Window(perspective);
    for (double zoom : {1.0, 2.5}) {
      p.zoom = zoom;
      double x, y, d, dc;
      Project(p, 0, 0, 0, x, y, dc);
      EXPECT_NEAR(x, 400.0, 1e-9);
      EXPECT_NEAR(y, 300.0, 1e-9);
      // y' to the right, z' up; 100 mm are 300 px times the zoom at the centre's depth.
      Project(p, 100, 0, 0, x, y, d);
      EXPECT_NEAR(x, 400.0 + 300.0 * zoom, 1e-9) << perspective;
      Project(p, 0, 50, 0, x, y, d);
      EXPECT_NEAR(y, 300.0 - 150.0 * zoom, 1e-9) << perspective;
      // A stress height towards the viewer is nearer.
      Project(p, 0, 0, 50, x, y, d);
      EXPECT_LT(d, dc);
    }
  }
}

TEST(Projection3D, TurnsAreAboutTheScreenAxesThroughTheRotationCentre) {
  C3DProjection p = Window(false);
  p.SetRotCent(20.0, 10.0);
  double x, y, dc, d;
  Project(p, 20, 10, 0, x, y, dc);
  // A quarter turn about the screen's vertical axis: the stress height points right, y' away.
  p.Rotate(1, 90.0);
  Project(p, 20, 10, 0, x, y, d);
  EXPECT_NEAR(x, 400.0, 1e-9);
  EXPECT_NEAR(d, dc, 1e-12);
  Project(p, 20, 10, 100, x, y, d);
  EXPECT_NEAR(x, 700.0, 1e-9);
  Project(p, 120, 10, 0, x, y, d);
  EXPECT_NEAR(x, 400.0, 1e-9);
  EXPECT_GT(d, dc);
  // Then a quarter turn about the screen's horizontal axis follows the turned view: z' (still
  // up before) now points at the viewer.
  p.Rotate(0, 90.0);
  Project(p, 20, 110, 0, x, y, d);
  EXPECT_NEAR(x, 400.0, 1e-9);
  EXPECT_NEAR(y, 300.0, 1e-9);
  EXPECT_LT(d, dc);
  // A turn about the viewing axis turns the picture: y' points up after +90 degrees.
  C3DProjection q = Window(false);
  q.Rotate(2, 90.0);
  Project(q, 100, 0, 0, x, y, d);
  EXPECT_NEAR(x, 400.0, 1e-9);
  EXPECT_NEAR(y, 0.0, 1e-9);
  // Bad axes and angles change nothing.
  C3DProjection r = Window(false);
  r.Rotate(3, 30.0);
  r.Rotate(-1, 30.0);
  r.Rotate(0, std::nan(""));
  for (int k = 0; k < 9; ++k) EXPECT_EQ(r.rotation[k], k % 4 == 0 ? 1.0 : 0.0);
}

TEST(Projection3D, PerspectiveShowsNearerThingsLarger) {
  C3DProjection p = Window(true);
  p.Rotate(0, -60.0);
  double xNear, xFar, y, d;
  Project(p, 50, -80, 0, xNear, y, d);  // z' down: turned towards the viewer
  Project(p, 50, 80, 0, xFar, y, d);
  EXPECT_GT(xNear - 400.0, xFar - 400.0 + 1.0);
  C3DProjection o = Window(false);
  o.Rotate(0, -60.0);
  Project(o, 50, -80, 0, xNear, y, d);
  Project(o, 50, 80, 0, xFar, y, d);
  EXPECT_NEAR(xNear, xFar, 1e-9);
}

TEST(Projection3D, WindowAndModelPointsRoundTrip) {
  for (bool perspective : {false, true}) {
    C3DProjection p = Window(perspective);
    p.SetRotCent(15.0, -5.0);
    p.Rotate(0, 35.0);
    p.Rotate(1, -20.0);
    p.Rotate(2, 10.0);
    p.ZoomBy(1.7);
    p.panX = 12.0;
    const double points[][3] = {{0, 0, 0}, {80, -40, 25}, {-60, 90, -30}, {15, -5, 0}};
    for (const auto& pt : points) {
      double x, y, d, back[3];
      ASSERT_TRUE(p.ModelToWindow(pt, x, y, d));
      p.WindowToModel(x, y, d, back);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(back[k], pt[k], 1e-7) << perspective << " " << k;
      // The ray through the point's pixel passes through it.
      double o[3], dir[3];
      p.WindowRay(x, y, o, dir);
      double v[3] = {pt[0] - o[0], pt[1] - o[1], pt[2] - o[2]};
      double along = v[0] * dir[0] + v[1] * dir[1] + v[2] * dir[2];
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(o[k] + along * dir[k], pt[k], 1e-7);
      // The section-plane point under the pixel of a point in the plane is that point.
      if (pt[2] == 0.0) {
        double my, mz;
        ASSERT_TRUE(p.WindowToPlane(x, y, 0.0, my, mz));
        EXPECT_NEAR(my, pt[0], 1e-7);
        EXPECT_NEAR(mz, pt[1], 1e-7);
      }
    }
  }
  // Seen edge-on the section plane has no point under a pixel.
  C3DProjection edge = Window(false);
  edge.Rotate(0, 90.0);
  double my, mz;
  EXPECT_FALSE(edge.WindowToPlane(400, 200, 0.0, my, mz));
}

TEST(Projection3D, PickingTakesTheNearestPointWithinTheAperture) {
  C3DProjection p = Window(true);
  // Two points on the line of sight through (40, 0, 0) and one 12 pixels beside.
  double o[3], dir[3], x, y, d;
  Project(p, 40, 0, 0, x, y, d);
  p.WindowRay(x, y, o, dir);
  const double points[] = {40,
                           0,
                           0,  // behind
                           o[0] + 0.3 * dir[0] * 3 * p.radius,
                           o[1] + 0.3 * dir[1] * 3 * p.radius,
                           o[2] + 0.3 * dir[2] * 3 * p.radius,  // nearer
                           40 + 12.0 / 3.0,
                           0,
                           0};  // 12 px right
  EXPECT_EQ(p.PickNearest(points, 3, x, y, 10), 1);
  EXPECT_EQ(p.PickNearest(points, 1, x, y, 10), 0);
  EXPECT_EQ(p.PickNearest(points + 6, 1, x, y, 10), -1);
  EXPECT_EQ(p.PickNearest(points + 6, 1, x + 12, y, 10), 0);
  EXPECT_EQ(p.PickNearest(points, 0, x, y, 10), -1);
}

TEST(Projection3D, FitShowsTheWholeBoxInEveryTurn) {
  const double lo[3] = {-50, -100, -30}, hi[3] = {50, 100, 60};
  for (bool perspective : {false, true}) {
    for (double turn : {0.0, 30.0, 75.0, 140.0}) {
      C3DProjection p = Window(perspective);
      p.zoom = 4.0;
      p.Fit(lo, hi);
      EXPECT_EQ(p.zoom, 1.0);
      EXPECT_NEAR(p.centre[2], 15.0, 1e-12);
      p.Rotate(0, turn);
      p.Rotate(1, turn / 2);
      for (int c = 0; c < 8; ++c) {
        const double pt[3] = {c & 1 ? hi[0] : lo[0], c & 2 ? hi[1] : lo[1], c & 4 ? hi[2] : lo[2]};
        double x, y, d;
        ASSERT_TRUE(p.ModelToWindow(pt, x, y, d));
        EXPECT_GT(x, 0.0);
        EXPECT_LT(x, 800.0);
        EXPECT_GT(y, 0.0);
        EXPECT_LT(y, 600.0);
        EXPECT_GT(d, 0.0);
        EXPECT_LT(d, 1.0);
      }
    }
  }
  // A box without extent or with a non-finite corner changes nothing.
  C3DProjection p = Window(false);
  const double point[3] = {5, 5, 5}, bad[3] = {0, std::nan(""), 0};
  p.Fit(point, point);
  p.Fit(lo, bad);
  EXPECT_EQ(p.radius, 100.0);
  EXPECT_EQ(p.centre[0], 0.0);
}

TEST(Projection3D, TheViewTransformGivesTheTurnsInDegrees) {
  C3DProjection p = Window(false);
  double t[kViewTransformSize];
  p.ViewTransform(t);
  EXPECT_TRUE(IsPlanView(t));
  struct Case {
    int axis;
    double degrees;
    int entry;
  } cases[] = {{0, 30.0, kViewRotX}, {1, -40.0, kViewRotY}, {2, 45.0, kViewRotZ}};
  for (const Case& c : cases) {
    C3DProjection q = Window(false);
    q.Rotate(c.axis, c.degrees);
    q.ViewTransform(t);
    for (int e : {kViewRotX, kViewRotY, kViewRotZ}) EXPECT_NEAR(t[e], e == c.entry ? c.degrees : 0.0, 1e-9);
    EXPECT_FALSE(IsPlanView(t));
    // Turned back, the view is the plan view again, exactly.
    q.Rotate(c.axis, -c.degrees);
    q.ViewTransform(t);
    EXPECT_TRUE(IsPlanView(t)) << c.axis;
  }
  p.ZoomBy(2.0);
  p.ZoomBy(0.0);
  p.ZoomBy(std::nan(""));
  p.ViewTransform(t);
  EXPECT_EQ(t[kViewZoom], 2.0);
}

}  // namespace

#pragma once
// Pixel tests of the section drawing in sceneview's off-screen context: a plan picture of the
// section plane at one millimetre per pixel, centred on the origin, its pixels looked up by
// model point, and a colour compared within a tolerance.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "sceneview/offscreen.h"

namespace tarvel_test {

// Viewport and orthographic projection of the whole context, no lighting, no depth test, smooth
// shading, cleared to background (four floats).
inline void begin_plan_picture(const COGLOffscreenContext& gl, const float background[4]) {
  const double w = gl.Width(), h = gl.Height();
  glViewport(0, 0, gl.Width(), gl.Height());
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-w / 2.0, w / 2.0, -h / 2.0, h / 2.0, -1.0e4, 1.0e4);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glShadeModel(GL_SMOOTH);
  glClearColor(background[0], background[1], background[2], background[3]);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The pixel at model point (y', z') of a plan picture, after the drawing has finished.
inline std::vector<int> plan_pixel(const COGLOffscreenContext& gl, double y, double z) {
  glFinish();
  return gl.Pixel((int)std::floor(gl.Width() / 2.0 + y), (int)std::floor(gl.Height() / 2.0 + z));
}

// Each channel of px (0 .. 255) within tolerance of the colour (channels 0 .. 1).
inline void expect_colour(const std::vector<int>& px, double r, double g, double b, int tolerance, const char* what) {
  ASSERT_EQ(px.size(), 3u) << what;
  EXPECT_LE(std::abs(px[0] - (int)std::lround(r * 255)), tolerance) << what;
  EXPECT_LE(std::abs(px[1] - (int)std::lround(g * 255)), tolerance) << what;
  EXPECT_LE(std::abs(px[2] - (int)std::lround(b * 255)), tolerance) << what;
}

}  // namespace tarvel_test

// sceneview's off-screen context, as the printed picture uses it: a context inside another
// gives the outer one back when it goes, and a picture's pixels are read back as drawn.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "sceneview/offscreen.h"
#include "viewprint/ogldib.h"

namespace {

void Clear(float r, float g, float b) {
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
}

TEST(OffscreenContext, NestedContextGivesTheOuterOneBack) {
  COGLOffscreenContext outer(8, 6);
  if (!outer.Valid()) GTEST_SKIP() << "no off-screen OpenGL: " << outer.Why();
  Clear(1.0f, 0.0f, 0.0f);
  {
    COGLOffscreenContext inner(4, 4);
    ASSERT_TRUE(inner.Valid()) << inner.Why();
    Clear(0.0f, 0.0f, 1.0f);
    EXPECT_EQ(inner.Pixel(3, 3), (std::vector<int>{0, 0, 255}));
    // A picture made meanwhile keeps its own colour and gives the inner context back.
    COGLDIB dib;
    const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    ASSERT_TRUE(dib.PreDraw(nullptr, CSize(2, 2), green, 0, 0));
    dib.PostDraw();
    EXPECT_EQ(inner.Pixel(0, 0), (std::vector<int>{0, 0, 255}));
  }
  EXPECT_EQ(outer.Pixel(7, 5), (std::vector<int>{255, 0, 0}));
  const std::vector<unsigned char> all = outer.ReadPixels();
  ASSERT_EQ(all.size(), 8u * 6u * 4u);
  EXPECT_EQ(all[0], 255);
  EXPECT_EQ(all[2], 0);
  // Outside the picture: zeros, no read.
  EXPECT_EQ(outer.Pixel(8, 0), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(outer.Pixel(-1, 2), (std::vector<int>{0, 0, 0}));
}

TEST(OffscreenContext, SizesAreHeldToTheirBounds) {
  if (!COGLOffscreenContext::IsAvailable()) GTEST_SKIP() << "no off-screen OpenGL";
  struct Case {
    int w, h, ew, eh;
  };
  for (const Case c : {Case{0, -5, 1, 1}, Case{9000, 3, 8192, 3}}) {
    COGLOffscreenContext gl(c.w, c.h);
    EXPECT_EQ(gl.Width(), c.ew);
    EXPECT_EQ(gl.Height(), c.eh);
  }
}

}  // namespace

// The off-screen context draws on a real OpenGL (Mesa): on its own, and while the thread has
// a window-system (GLX) context current, as a program with a display has once its views drew.
// The second case needs a display (DISPLAY, for example under xvfb-run) and skips without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "sceneview/offscreen.h"
#include "tarvel/lsan_system_libraries.h"

// Xlib's macros (Bool, None, ...) after everything else.
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

// Clears the current context to the colour and reads pixel (1, 1).
std::vector<int> ClearedPixel(const COGLOffscreenContext& c, float r, float g, float b) {
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  return c.Pixel(1, 1);
}

TEST(OffscreenContext, DrawsWithoutAnyOtherContext) {
  COGLOffscreenContext c(16, 16);
  if (!c.Valid()) GTEST_SKIP() << "no off-screen OpenGL here: " << c.Why();
  EXPECT_EQ(ClearedPixel(c, 1.0f, 0.0f, 0.0f), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(c.ReadPixels().size(), 16u * 16u * 4u);
}

// A GLX context on a pbuffer of the display, current on the thread while it lives.
struct GlxContext {
  Display* display = nullptr;
  GLXContext context = nullptr;
  GLXPbuffer pbuffer = 0;
  bool Make() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name || !(display = XOpenDisplay(nullptr))) return false;
    const int attribs[] = {GLX_DRAWABLE_TYPE,
                           GLX_PBUFFER_BIT,
                           GLX_RENDER_TYPE,
                           GLX_RGBA_BIT,
                           GLX_RED_SIZE,
                           8,
                           GLX_GREEN_SIZE,
                           8,
                           GLX_BLUE_SIZE,
                           8,
                           None};
    int n = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attribs, &n);
    if (!configs || n < 1) return false;
    const int size[] = {GLX_PBUFFER_WIDTH, 8, GLX_PBUFFER_HEIGHT, 8, None};
    pbuffer = glXCreatePbuffer(display, configs[0], size);
    context = glXCreateNewContext(display, configs[0], GLX_RGBA_TYPE, nullptr, True);
    XFree(configs);
    return pbuffer && context && glXMakeContextCurrent(display, pbuffer, pbuffer, context);
  }
  ~GlxContext() {
    if (!display) return;
    glXMakeContextCurrent(display, None, None, nullptr);
    if (context) glXDestroyContext(display, context);
    if (pbuffer) glXDestroyPbuffer(display, pbuffer);
    XCloseDisplay(display);
  }
};

TEST(OffscreenContext, DrawsWhileAWindowSystemContextIsCurrentAndGivesItBack) {
  GlxContext glx;
  if (!glx.Make()) GTEST_SKIP() << "no display with GLX (run under xvfb-run)";
  const std::vector<int> green = {0, 255, 0};
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    {
      COGLOffscreenContext c(16, 16);
      ASSERT_TRUE(c.Valid()) << c.Why();
      EXPECT_EQ(ClearedPixel(c, 0.0f, 0.0f, 1.0f), (std::vector<int>{0, 0, 255}));
      EXPECT_EQ(glXGetCurrentContext(), nullptr);
    }
    // The window-system context is current again, with its own picture untouched.
    EXPECT_EQ(glXGetCurrentContext(), glx.context);
    EXPECT_EQ(glXGetCurrentDrawable(), glx.pbuffer);
    unsigned char p[4] = {0, 0, 0, 0};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}), green);
  }
}

}  // namespace

#pragma once
// An off-screen OpenGL context for pixel tests: EGL on Mesa's surfaceless platform with a
// pbuffer of the given size, desktop OpenGL (compatibility profile, so the immediate-mode
// drawing runs). Needs no display. Valid() is false, with the reason in Why(), where no EGL
// or GL is available; tests then skip.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <string>
#include <vector>

class EglOffscreen {
 public:
  EglOffscreen(int width, int height) : m_width(width), m_height(height) {
    auto getDisplay = (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
    if (getDisplay) m_display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (m_display == EGL_NO_DISPLAY) m_display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (m_display == EGL_NO_DISPLAY) { Fail("no EGL display"); return; }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(m_display, &major, &minor)) {
      m_display = EGL_NO_DISPLAY;
      { Fail("eglInitialize failed"); return; }
    }
    if (!eglBindAPI(EGL_OPENGL_API)) { Fail("no desktop OpenGL through EGL"); return; }
    const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                 EGL_BLUE_SIZE, 8, EGL_DEPTH_SIZE, 24, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(m_display, attributes, &config, 1, &count) || count < 1) { Fail("no pbuffer config"); return; }
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    m_surface = eglCreatePbufferSurface(m_display, config, size);
    if (m_surface == EGL_NO_SURFACE) { Fail("no pbuffer"); return; }
    m_context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, nullptr);
    if (m_context == EGL_NO_CONTEXT) { Fail("no context"); return; }
    if (!eglMakeCurrent(m_display, m_surface, m_surface, m_context)) { Fail("eglMakeCurrent failed"); return; }
    m_valid = true;
  }
  ~EglOffscreen() {
    if (m_display == EGL_NO_DISPLAY) return;
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_context != EGL_NO_CONTEXT) eglDestroyContext(m_display, m_context);
    if (m_surface != EGL_NO_SURFACE) eglDestroySurface(m_display, m_surface);
    // The display stays initialised: Mesa keeps its driver loaded until the process ends.
    // (terminating unloads it, and what it keeps for the process is then reported as lost)
  }
  bool Valid() const { return m_valid; }
  const std::string& Why() const { return m_why; }
  // The colour at pixel (x, y), y counted from the bottom, as 0 .. 255 values.
  std::vector<int> Pixel(int x, int y) const {
    unsigned char p[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
  }
  int Width() const { return m_width; }
  int Height() const { return m_height; }

 private:
  void Fail(const char* why) { m_why = why; }
  int m_width, m_height;
  EGLDisplay m_display = EGL_NO_DISPLAY;
  EGLSurface m_surface = EGL_NO_SURFACE;
  EGLContext m_context = EGL_NO_CONTEXT;
  bool m_valid = false;
  std::string m_why;
};

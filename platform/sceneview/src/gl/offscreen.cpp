// The off-screen OpenGL context on EGL (sceneview/offscreen.h).
#include "sceneview/offscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <algorithm>
#include <cstring>

namespace {

// The one EGL display of the process, initialised on first use (EGL_NO_DISPLAY when none). It
// is never terminated: Mesa keeps its driver loaded until the process ends.
EGLDisplay Display() {
  static EGLDisplay display = [] {
    EGLDisplay d = EGL_NO_DISPLAY;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (getPlatformDisplay && clientExtensions && std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless"))
      d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (d == EGL_NO_DISPLAY) d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (d != EGL_NO_DISPLAY && !eglInitialize(d, &major, &minor)) d = EGL_NO_DISPLAY;
    return d;
  }();
  return display;
}

}  // namespace

struct COGLOffscreenContext::Handles {
  EGLContext context = EGL_NO_CONTEXT;
  EGLSurface surface = EGL_NO_SURFACE;
  EGLDisplay previousDisplay = EGL_NO_DISPLAY;
  EGLContext previousContext = EGL_NO_CONTEXT;
  EGLSurface previousDraw = EGL_NO_SURFACE, previousRead = EGL_NO_SURFACE;
};

COGLOffscreenContext::COGLOffscreenContext(int width, int height)
    : m_width(std::clamp(width, 1, 8192)), m_height(std::clamp(height, 1, 8192)) {
  EGLDisplay display = Display();
  if (display == EGL_NO_DISPLAY) {
    m_why = "no EGL display";
    return;
  }
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                  EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_DEPTH_SIZE, 24,
                                  EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
    m_why = "no pbuffer configuration";
    return;
  }
  auto* h = new Handles;
  h->previousDisplay = eglGetCurrentDisplay();
  h->previousContext = eglGetCurrentContext();
  h->previousDraw = eglGetCurrentSurface(EGL_DRAW);
  h->previousRead = eglGetCurrentSurface(EGL_READ);
  const EGLint surfaceAttribs[] = {EGL_WIDTH, m_width, EGL_HEIGHT, m_height, EGL_NONE};
  h->surface = eglCreatePbufferSurface(display, config, surfaceAttribs);
  if (h->surface == EGL_NO_SURFACE)
    m_why = "no pbuffer";
  else if (!eglBindAPI(EGL_OPENGL_API))
    m_why = "no desktop OpenGL through EGL";
  else if ((h->context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr)) == EGL_NO_CONTEXT)
    m_why = "no OpenGL context";
  else if (!eglMakeCurrent(display, h->surface, h->surface, h->context))
    m_why = "eglMakeCurrent failed";
  if (!m_why.empty()) {
    if (h->context != EGL_NO_CONTEXT) eglDestroyContext(display, h->context);
    if (h->surface != EGL_NO_SURFACE) eglDestroySurface(display, h->surface);
    delete h;
    return;
  }
  m_pHandles = h;
  m_valid = true;
}

COGLOffscreenContext::~COGLOffscreenContext() {
  Handles* h = m_pHandles;
  if (!h) return;
  EGLDisplay display = Display();
  if (h->previousContext != EGL_NO_CONTEXT && h->previousDisplay != EGL_NO_DISPLAY)
    eglMakeCurrent(h->previousDisplay, h->previousDraw, h->previousRead, h->previousContext);
  else
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display, h->context);
  eglDestroySurface(display, h->surface);
  delete h;
}

std::vector<int> COGLOffscreenContext::Pixel(int x, int y) const {
  unsigned char p[4] = {0, 0, 0, 0};
  if (m_valid && x >= 0 && y >= 0 && x < m_width && y < m_height) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  }
  return {p[0], p[1], p[2]};
}

std::vector<unsigned char> COGLOffscreenContext::ReadPixels() const {
  if (!m_valid) return {};
  std::vector<unsigned char> rgba((size_t)m_width * (size_t)m_height * 4);
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

bool COGLOffscreenContext::IsAvailable() {
  static const bool available = COGLOffscreenContext(4, 4).Valid();
  return available;
}

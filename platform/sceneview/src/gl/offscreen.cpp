// The off-screen OpenGL context on EGL (sceneview/offscreen.h).
#include "sceneview/offscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <dlfcn.h>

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

// A GLX context current on the calling thread (the window system's context of a program with a
// display). While one is current, EGL refuses to make its own context current on the thread
// (the dispatch layer allows one window-system API per thread), so it is released for the
// life of the off-screen context and made current again afterwards. The GLX entry points are
// looked up in the process: without libGL loaded there is no GLX context to release.
struct GlxBinding {
  void* display = nullptr;
  unsigned long draw = 0, read = 0;
  void* context = nullptr;
};

using GlxGetPointer = void* (*)();
using GlxGetDrawable = unsigned long (*)();
using GlxMakeContextCurrent = int (*)(void*, unsigned long, unsigned long, void*);

template <class F>
F GlxEntry(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

// Releases the thread's GLX context, if any; what was current, for RestoreGlx.
GlxBinding ReleaseGlx() {
  GlxBinding b;
  auto getContext = GlxEntry<GlxGetPointer>("glXGetCurrentContext");
  auto getDisplay = GlxEntry<GlxGetPointer>("glXGetCurrentDisplay");
  auto getDraw = GlxEntry<GlxGetDrawable>("glXGetCurrentDrawable");
  auto getRead = GlxEntry<GlxGetDrawable>("glXGetCurrentReadDrawable");
  auto makeCurrent = GlxEntry<GlxMakeContextCurrent>("glXMakeContextCurrent");
  if (!getContext || !getDisplay || !getDraw || !makeCurrent) return b;
  void* context = getContext();
  void* display = context ? getDisplay() : nullptr;
  if (!context || !display) return b;
  b.display = display;
  b.context = context;
  b.draw = getDraw();
  b.read = getRead ? getRead() : b.draw;
  if (!makeCurrent(display, 0, 0, nullptr)) b = GlxBinding();
  return b;
}

void RestoreGlx(const GlxBinding& b) {
  if (!b.context) return;
  if (auto makeCurrent = GlxEntry<GlxMakeContextCurrent>("glXMakeContextCurrent"))
    makeCurrent(b.display, b.draw, b.read, b.context);
}

}  // namespace

struct COGLOffscreenContext::Handles {
  GlxBinding previousGlx;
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
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                  EGL_PBUFFER_BIT,
                                  EGL_RENDERABLE_TYPE,
                                  EGL_OPENGL_BIT,
                                  EGL_RED_SIZE,
                                  8,
                                  EGL_GREEN_SIZE,
                                  8,
                                  EGL_BLUE_SIZE,
                                  8,
                                  EGL_DEPTH_SIZE,
                                  24,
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
  h->previousGlx = ReleaseGlx();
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
    RestoreGlx(h->previousGlx);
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
  RestoreGlx(h->previousGlx);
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

// The off-screen OpenGL picture on EGL.
#include "viewprint/ogldib.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "qtdc.h"
#include "viewprint/printjob.h"

namespace {

// Renders an OpenGL scene into an EGL pbuffer and hands it on as an image. PreDraw makes a new
// context current, the caller then issues its OpenGL calls, and PostDraw reads the pixels into
// m_image and brings back the context that was current before. PrintStrech puts the image on a
// device context. The font list base is shared by the whole process; each picture saves the former
// value and restores it at its end, so pictures can nest.
unsigned g_fontListBase = 0;

// The one EGL display of the process, initialised on first use (EGL_NO_DISPLAY when none).
EGLDisplay Display() {
  // The initialiser runs once, so a failure is remembered too: without a display at first use,
  // later calls get EGL_NO_DISPLAY without a new attempt.
  static EGLDisplay display = [] {
    EGLDisplay d = EGL_NO_DISPLAY;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // The surfaceless platform needs no window system, so it is tried first; the default display
    // is the fallback.
    if (getPlatformDisplay && clientExtensions && std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless"))
      d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (d == EGL_NO_DISPLAY) d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (d != EGL_NO_DISPLAY && !eglInitialize(d, &major, &minor)) d = EGL_NO_DISPLAY;
    return d;
  }();
  return display;
}

std::uint32_t Rgb(const float* rgba) {
  if (!rgba) return 0xFFFFFFu;
  // Channels are clamped and rounded, then packed as 0xRRGGBB: 0.5 gives 127.5 and so 128, while
  // 1.7 gives 255.
  auto c = [](float v) { return (std::uint32_t)std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
  return (c(rgba[0]) << 16) | (c(rgba[1]) << 8) | c(rgba[2]);
}

// Display lists of the 256 character bitmaps of the font; their base, 0 when none were made.
unsigned MakeFontLists(const LOGFONT& lf) {
  // QFont and QFontMetrics need the GUI application object, which a program without a window may
  // not have yet.
  TvlEnsureGuiApplication();
  QImage probe(1, 1, QImage::Format_ARGB32);
  QFont font(QString((lf.lfPitchAndFamily & 0xF0) == FF_MODERN ? "Liberation Mono" : "Liberation Serif"));
  // A LOGFONT height can be negative, so its magnitude counts; below 4 pixels it is raised to 4.
  font.setPixelSize(std::max(4, (int)std::abs(lf.lfHeight)));
  font.setItalic(lf.lfItalic != 0);
  font.setBold(lf.lfWeight >= FW_BOLD);
  const QFontMetrics m(font);
  const GLuint base = glGenLists(256);
  if (base == 0) return 0;
  // Glyph rows are packed to whole bytes. With the default alignment of 4, a glyph 10 pixels wide,
  // whose rows take 2 bytes, would be read 4 bytes a row and past the end of the buffer.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int code = 0; code < 256; ++code) {
    LOGFONT plain = lf;
    // Control codes get an empty list instead of none, so base + code stays valid for every byte
    // of a label.
    const QString ch = code < 32 ? QString() : CQtDC::Decode(plain, CString((char)code, 1));
    const int w = ch.isEmpty() ? 0 : m.horizontalAdvance(ch);
    const int h = m.height();
    std::vector<GLubyte> bits;
    const int stride = (w + 7) / 8;
    if (w > 0 && h > 0) {
      QImage glyph(w, h, QImage::Format_Grayscale8);
      glyph.fill(0);
      QPainter p(&glyph);
      p.setFont(font);
      p.setPen(Qt::white);
      p.drawText(0, m.ascent(), ch);
      p.end();
      // One bit a pixel, the leftmost in the highest bit: x = 9 lands in byte 1 as 0x40. Grey
      // values above 127 count as ink.
      bits.assign((size_t)stride * (size_t)h, 0);
      // glBitmap rows run from the bottom up.
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if (glyph.constScanLine(h - 1 - y)[x] > 127) bits[(size_t)y * stride + x / 8] |= (GLubyte)(0x80 >> (x % 8));
    }
    glNewList(base + code, GL_COMPILE);
    // The origin lies the descent above the bitmap's foot, which puts the baseline on the raster
    // position. The advance of w moves that position on, so lists called in turn set a line of
    // text. The bits are copied into the list, so the vector may go.
    glBitmap(w, h, 0.0f, (GLfloat)m.descent(), (GLfloat)w, 0.0f, bits.empty() ? nullptr : bits.data());
    glEndList();
  }
  return base;
}

}  // namespace

// What one open picture owns, its context and surface, together with the state that PostDraw has
// to put back.
struct COGLDIB::Context {
  EGLContext context = EGL_NO_CONTEXT;
  EGLSurface surface = EGL_NO_SURFACE;
  EGLContext previousContext = EGL_NO_CONTEXT;
  EGLSurface previousDraw = EGL_NO_SURFACE, previousRead = EGL_NO_SURFACE;
  EGLDisplay previousDisplay = EGL_NO_DISPLAY;
  unsigned previousFontBase = 0;
};

COGLDIB::COGLDIB() = default;

COGLDIB::~COGLDIB() { PostDraw(); }

// Tries a real 4 by 4 picture once and keeps the answer. The null device context means no font
// lists are made for it.
bool COGLDIB::IsOpenGLAvailable() {
  static const bool available = [] {
    COGLDIB probe;
    const float white[4] = {1, 1, 1, 1};
    const bool ok = probe.PreDraw(nullptr, CSize(4, 4), white, 0, 0);
    probe.PostDraw();
    return ok;
  }();
  return available;
}

unsigned COGLDIB::GetFontListBase() { return g_fontListBase; }

bool COGLDIB::PreDraw(CDC* pDC, CSize size, const float* rgba, long, long) {
  // Ends a picture still open, whose context and surface would otherwise be lost when m_pContext
  // is overwritten.
  PostDraw();
  // The lower limit guarantees the pixel that the clear colour is read from below.
  const int w = std::clamp((int)size.cx, 1, 8192), h = std::clamp((int)size.cy, 1, 8192);
  // Filled before any EGL call, so that each failure return leaves a plain background picture that
  // PrintStrech can still draw.
  m_image.Fill(w, h, Rgb(rgba));
  m_bGL = false;
  EGLDisplay display = Display();
  if (display == EGL_NO_DISPLAY) return false;
  // Another user of the same display may have terminated it since; initialising again is
  // harmless when it is still initialised.
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display, &major, &minor)) return false;
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                  EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_DEPTH_SIZE, 24,
                                  EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) return false;
  auto* c = new Context;
  c->previousDisplay = eglGetCurrentDisplay();
  c->previousContext = eglGetCurrentContext();
  c->previousDraw = eglGetCurrentSurface(EGL_DRAW);
  c->previousRead = eglGetCurrentSurface(EGL_READ);
  c->previousFontBase = g_fontListBase;
  const EGLint surfaceAttribs[] = {EGL_WIDTH, w, EGL_HEIGHT, h, EGL_NONE};
  c->surface = eglCreatePbufferSurface(display, config, surfaceAttribs);
  // eglCreateContext makes a context for the API bound at that moment, and EGL starts with OpenGL
  // ES, so the binding must come first.
  if (c->surface != EGL_NO_SURFACE && eglBindAPI(EGL_OPENGL_API))
    c->context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
  if (c->context == EGL_NO_CONTEXT || !eglMakeCurrent(display, c->surface, c->surface, c->context)) {
    if (c->context != EGL_NO_CONTEXT) eglDestroyContext(display, c->context);
    if (c->surface != EGL_NO_SURFACE) eglDestroySurface(display, c->surface);
    delete c;
    return false;
  }
  m_pContext = c;
  m_bGL = true;
  glViewport(0, 0, w, h);
  // The clear colour comes from the filled image, not from rgba, so null and out-of-range colours
  // are already settled and match the fallback picture.
  glClearColor(((m_image.pixels[0] >> 16) & 0xFF) / 255.0f, ((m_image.pixels[0] >> 8) & 0xFF) / 255.0f,
               (m_image.pixels[0] & 0xFF) / 255.0f, 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Lists belong to the current context, so they can be made only after eglMakeCurrent has
  // succeeded.
  g_fontListBase = m_bFontBitmaps && pDC ? MakeFontLists(pDC->Description()) : 0;
  // Labels drawn by the model call the lists from the list base.
  glListBase(g_fontListBase);
  return true;
}

// The picture's own context must be current here, because the pixels are read from whichever
// context is; nested pictures therefore end in reverse order. Without an open picture nothing
// happens.
void COGLDIB::PostDraw() {
  if (!m_pContext) return;
  Context* c = m_pContext;
  m_pContext = nullptr;
  EGLDisplay display = Display();
  glFinish();
  std::vector<GLubyte> rgba((size_t)m_image.width * (size_t)m_image.height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, m_image.width, m_image.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // OpenGL rows run from the bottom up; the image's from the top.
  for (int y = 0; y < m_image.height; ++y) {
    // Of 4 rows, image row 0 takes OpenGL row 3. Alpha is dropped.
    const GLubyte* row = rgba.data() + (size_t)(m_image.height - 1 - y) * (size_t)m_image.width * 4;
    std::uint32_t* out = m_image.pixels.data() + (size_t)y * (size_t)m_image.width;
    for (int x = 0; x < m_image.width; ++x)
      out[x] = ((std::uint32_t)row[4 * x] << 16) | ((std::uint32_t)row[4 * x + 1] << 8) | row[4 * x + 2];
  }
  // The lists have to go while their context is still current, before the former one returns.
  if (g_fontListBase) glDeleteLists(g_fontListBase, 256);
  g_fontListBase = c->previousFontBase;
  if (c->previousContext != EGL_NO_CONTEXT && c->previousDisplay != EGL_NO_DISPLAY)
    eglMakeCurrent(c->previousDisplay, c->previousDraw, c->previousRead, c->previousContext);
  else
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display, c->context);
  eglDestroySurface(display, c->surface);
  delete c;
}

void COGLDIB::PrintStrech(HDC hDC, int x, int y, CSize source, CSize target) {
  if (!hDC || m_image.pixels.empty()) return;
  CTvlImage part;
  const int sw = std::clamp((int)source.cx, 1, m_image.width), sh = std::clamp((int)source.cy, 1, m_image.height);
  // The whole picture goes out without a copy; a smaller source is cut from the top left corner,
  // so 400 by 300 of an 800 by 600 picture is its upper left quarter.
  if (sw == m_image.width && sh == m_image.height) {
    hDC->StretchImage(CRect(CPoint(x, y), target), m_image);
    return;
  }
  part.Fill(sw, sh, 0);
  for (int r = 0; r < sh; ++r)
    std::copy_n(m_image.pixels.begin() + (ptrdiff_t)r * m_image.width, sw, part.pixels.begin() + (ptrdiff_t)r * sw);
  hDC->StretchImage(CRect(CPoint(x, y), target), part);
}

// The off-screen OpenGL picture on EGL.
#include "viewprint/ogldib.h"

#include <GL/gl.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "qtdc.h"
#include "sceneview/offscreen.h"
#include "viewprint/printjob.h"

namespace {

unsigned g_fontListBase = 0;

std::uint32_t Rgb(const float* rgba) {
  if (!rgba) return 0xFFFFFFu;
  auto c = [](float v) { return (std::uint32_t)std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
  return (c(rgba[0]) << 16) | (c(rgba[1]) << 8) | c(rgba[2]);
}

// Display lists of the 256 character bitmaps of the font; their base, 0 when none were made.
unsigned MakeFontLists(const LOGFONT& lf) {
  TvlEnsureGuiApplication();
  QImage probe(1, 1, QImage::Format_ARGB32);
  QFont font(QString((lf.lfPitchAndFamily & 0xF0) == FF_MODERN ? "Liberation Mono" : "Liberation Serif"));
  font.setPixelSize(std::max(4, (int)std::abs(lf.lfHeight)));
  font.setItalic(lf.lfItalic != 0);
  font.setBold(lf.lfWeight >= FW_BOLD);
  const QFontMetrics m(font);
  const GLuint base = glGenLists(256);
  if (base == 0) return 0;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int code = 0; code < 256; ++code) {
    LOGFONT plain = lf;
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
      bits.assign((size_t)stride * (size_t)h, 0);
      // glBitmap rows run from the bottom up.
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if (glyph.constScanLine(h - 1 - y)[x] > 127) bits[(size_t)y * stride + x / 8] |= (GLubyte)(0x80 >> (x % 8));
    }
    glNewList(base + code, GL_COMPILE);
    glBitmap(w, h, 0.0f, (GLfloat)m.descent(), (GLfloat)w, 0.0f, bits.empty() ? nullptr : bits.data());
    glEndList();
  }
  return base;
}

}  // namespace

struct COGLDIB::Context {
  std::unique_ptr<COGLOffscreenContext> gl;
  unsigned previousFontBase = 0;
};

COGLDIB::COGLDIB() = default;

COGLDIB::~COGLDIB() { PostDraw(); }

bool COGLDIB::IsOpenGLAvailable() { return COGLOffscreenContext::IsAvailable(); }

unsigned COGLDIB::GetFontListBase() { return g_fontListBase; }

bool COGLDIB::PreDraw(CDC* pDC, CSize size, const float* rgba, long, long) {
  PostDraw();
  const int w = std::clamp((int)size.cx, 1, 8192), h = std::clamp((int)size.cy, 1, 8192);
  m_image.Fill(w, h, Rgb(rgba));
  m_bGL = false;
  auto* c = new Context;
  c->previousFontBase = g_fontListBase;
  c->gl = std::make_unique<COGLOffscreenContext>(w, h);
  if (!c->gl->Valid()) {
    delete c;
    return false;
  }
  m_pContext = c;
  m_bGL = true;
  glViewport(0, 0, w, h);
  glClearColor(((m_image.pixels[0] >> 16) & 0xFF) / 255.0f, ((m_image.pixels[0] >> 8) & 0xFF) / 255.0f,
               (m_image.pixels[0] & 0xFF) / 255.0f, 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  g_fontListBase = m_bFontBitmaps && pDC ? MakeFontLists(pDC->Description()) : 0;
  // Labels drawn by the model call the lists from the list base.
  glListBase(g_fontListBase);
  return true;
}

void COGLDIB::PostDraw() {
  if (!m_pContext) return;
  Context* c = m_pContext;
  m_pContext = nullptr;
  const std::vector<GLubyte> rgba = c->gl->ReadPixels();
  // OpenGL rows run from the bottom up; the image's from the top.
  for (int y = 0; y < m_image.height; ++y) {
    const GLubyte* row = rgba.data() + (size_t)(m_image.height - 1 - y) * (size_t)m_image.width * 4;
    std::uint32_t* out = m_image.pixels.data() + (size_t)y * (size_t)m_image.width;
    for (int x = 0; x < m_image.width; ++x)
      out[x] = ((std::uint32_t)row[4 * x] << 16) | ((std::uint32_t)row[4 * x + 1] << 8) | row[4 * x + 2];
  }
  if (g_fontListBase) glDeleteLists(g_fontListBase, 256);
  g_fontListBase = c->previousFontBase;
  delete c;
}

void COGLDIB::PrintStrech(HDC hDC, int x, int y, CSize source, CSize target) {
  if (!hDC || m_image.pixels.empty()) return;
  CTvlImage part;
  const int sw = std::clamp((int)source.cx, 1, m_image.width), sh = std::clamp((int)source.cy, 1, m_image.height);
  if (sw == m_image.width && sh == m_image.height) {
    hDC->StretchImage(CRect(CPoint(x, y), target), m_image);
    return;
  }
  part.Fill(sw, sh, 0);
  for (int r = 0; r < sh; ++r)
    std::copy_n(m_image.pixels.begin() + (ptrdiff_t)r * m_image.width, sw, part.pixels.begin() + (ptrdiff_t)r * sw);
  hDC->StretchImage(CRect(CPoint(x, y), target), part);
}

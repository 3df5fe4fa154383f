// Text labels through display-list fonts (sceneview/gllabel.h).
#include <GL/gl.h>

#include <cstring>
#include <vector>

#include "sceneview/gllabel.h"

namespace {

// 5 x 7 glyphs, one byte per row from the top, bit 4 the leftmost pixel. Only the characters
// that value labels and numbers use have a glyph; every other code draws a blank.
struct Glyph {
  unsigned char code;
  unsigned char rows[7];
};

constexpr Glyph kGlyphs[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}}, {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}}, {'e', {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {0xB1, {0x04, 0x04, 0x1F, 0x04, 0x04, 0x00, 0x1F}},
};

// The box of the glyphs of the font selected last (the built-in font's until one is).
int g_boxHeight = 7, g_boxDescent = 0;

}  // namespace

void COGLLabelFont::Select() const {
  glListBase(GetListBase());
  g_boxHeight = Height();
  g_boxDescent = Descent();
}

COGLStrokeFont::~COGLStrokeFont() = default;

bool COGLStrokeFont::CreateLists() {
  if (m_nBase) return true;
  const GLuint base = glGenLists(256);
  if (!base) return false;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (unsigned code = 0; code < 256; ++code) {
    // glBitmap rows run from the bottom, each a byte with the leftmost pixel in bit 7.
    GLubyte bitmap[7] = {0, 0, 0, 0, 0, 0, 0};
    for (const Glyph& g : kGlyphs)
      if (g.code == code)
        for (int r = 0; r < 7; ++r) bitmap[6 - r] = (GLubyte)(g.rows[r] << 3);
    glNewList(base + code, GL_COMPILE);
    glBitmap(5, 7, 0.0f, 0.0f, 6.0f, 0.0f, bitmap);
    glEndList();
  }
  m_nBase = base;
  return true;
}

void COGLStrokeFont::DeleteLists() {
  if (m_nBase) glDeleteLists(m_nBase, 256);
  m_nBase = 0;
}

void GLDrawLabel(double x, double y, double z, const char* text, int n) {
  if (!text || n <= 0) return;
  glRasterPos3d(x, y, z);
  glCallLists(n, GL_UNSIGNED_BYTE, text);
}

void GLDrawHaloLabel(double x, double y, double z, const char* text, int n, const float halo[4],
                     const float colour[4]) {
  if (!text || n <= 0) return;
  // In front of everything drawn before, whatever depth the anchor has.
  const bool depth = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
  if (depth) glDisable(GL_DEPTH_TEST);
  glColor4fv(halo);
  static const GLfloat offsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (int k = 0; k < 4; ++k) {
    glRasterPos3d(x, y, z);
    GLfloat from[4] = {0, 0, 0, 0}, to[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, from);
    glBitmap(0, 0, 0.0f, 0.0f, offsets[k][0], offsets[k][1], nullptr);
    glCallLists(n, GL_UNSIGNED_BYTE, text);
    if (k > 0) continue;
    // The first copy's advance is the text's width: a box in the halo colour two pixels round
    // the text, so that neither the diagram's fill nor its outline runs into the characters
    // (the sign at the diagram's tip included).
    GLboolean valid = GL_FALSE;
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    glGetFloatv(GL_CURRENT_RASTER_POSITION, to);
    const double width = to[0] - from[0] - offsets[k][0];
    constexpr int kMargin = 2, kMaxBox = 4096;
    if (valid && width > 0.0 && width < kMaxBox && g_boxHeight > 0 && g_boxHeight < kMaxBox) {
      const int w = (int)width + 2 * kMargin, h = g_boxHeight + 2 * kMargin;
      const int rowBytes = (w + 63) / 64 * 8;  // whole rows under any unpack alignment
      const std::vector<GLubyte> box((size_t)rowBytes * h, 0xFF);
      glRasterPos3d(x, y, z);
      glPixelStorei(GL_UNPACK_ROW_LENGTH, rowBytes * 8);
      glBitmap(w, h, (GLfloat)kMargin, (GLfloat)(kMargin + g_boxDescent), 0.0f, 0.0f, box.data());
      glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
  }
  glColor4fv(colour);
  GLDrawLabel(x, y, z, text, n);
  if (depth) glEnable(GL_DEPTH_TEST);
}

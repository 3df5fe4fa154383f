/*
 * Builds 256 OpenGL display lists, one per byte value, that draw characters of an 11-pixel sans
 * font as one-bit bitmaps. Calling the list at base + byte draws that character and moves the
 * raster position on by its width, so a string is drawn by calling its lists in turn. Both
 * creating and deleting need the owning GL context, or one sharing its lists, to be current.
 */
#include "shell/labelfont.h"

#include <GL/gl.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <vector>

bool CQtLabelFont::CreateLists() {
  // Zero is never a valid list name, so it marks "not created"; a repeated call keeps the existing
  // lists.
  if (m_nBase) return true;
  const GLuint base = glGenLists(256);
  if (!base) return false;
  QFont font("Sans");
  font.setPixelSize(11);
  const QFontMetrics metrics(font);
  const int height = metrics.height(), descent = metrics.descent();
  m_nHeight = height;
  m_nDescent = descent;
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  // Rows are packed without padding: a 9-pixel glyph has (9 + 7) / 8 = 2 bytes a row, and an
  // alignment of 4 would make glBitmap read past the buffer.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (unsigned code = 0; code < 256; ++code) {
    // The byte as a code-page-1252 character; the control codes draw nothing.
    const char byte = (char)code;
    const QString text = code < 32 ? QString() : QString::fromLatin1(&byte, 1);
    const int width = text.isEmpty() ? 0 : std::max(1, metrics.horizontalAdvance(text));
    std::vector<GLubyte> bits;
    const int rowBytes = (width + 7) / 8;
    if (width > 0) {
      QImage image(width, height, QImage::Format_ARGB32);
      image.fill(Qt::transparent);
      QPainter painter(&image);
      painter.setFont(font);
      painter.setPen(Qt::black);
      painter.drawText(0, metrics.ascent(), text);
      painter.end();
      // glBitmap rows run from the bottom, the leftmost pixel in a byte's bit 7.
      bits.assign((size_t)rowBytes * height, 0);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          if (qAlpha(image.pixel(x, y)) >= 128)
            bits[(size_t)(height - 1 - y) * rowBytes + x / 8] |= (GLubyte)(0x80 >> (x % 8));
    }
    glNewList(base + code, GL_COMPILE);
    // The descent as y origin puts the baseline on the raster position.
    glBitmap(width, width > 0 ? height : 0, 0.0f, (float)descent, (float)width, 0.0f,
             bits.empty() ? nullptr : bits.data());
    glEndList();
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  m_nBase = base;
  return true;
}

void CQtLabelFont::DeleteLists() {
  if (m_nBase) glDeleteLists(m_nBase, 256);
  m_nBase = 0;
}

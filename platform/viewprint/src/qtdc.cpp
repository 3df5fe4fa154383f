// The device context over a QPainter.
#include "qtdc.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <cstring>

CQtDC::CQtDC(QPainter& painter, QPaintDevice& device, double dotsPerMm)
    : m_painter(painter), m_device(device), m_dDotsPerMm(dotsPerMm) {}

int CQtDC::GetDeviceCaps(int nIndex) const {
  switch (nIndex) {
    case HORZRES:
      return m_device.width();
    case VERTRES:
      return m_device.height();
    case HORZSIZE:
      return (int)std::lround(m_device.width() / m_dDotsPerMm);
    case VERTSIZE:
      return (int)std::lround(m_device.height() / m_dDotsPerMm);
    case LOGPIXELSX:
    case LOGPIXELSY:
      return (int)std::lround(m_dDotsPerMm * 25.4);
    default:
      return 0;
  }
}

QString CQtDC::Decode(const LOGFONT& font, const CString& text) {
  if (font.lfCharSet != GREEK_CHARSET) return QString::fromStdString(Cp1252ToUtf8(text.str()));
  // Code page 1253: the Greek letters 0xC1 to 0xFE follow U+0391 in order; the rest as 1252.
  QString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    const unsigned char b = (unsigned char)text[i];
    if (b >= 0xC1 && b <= 0xFE && b != 0xD2)
      out += QChar(char16_t(0x0391 + (b - 0xC1)));
    else
      out += QString::fromStdString(Cp1252ToUtf8(std::string(1, (char)b)));
  }
  return out;
}

QFont CQtDC::MakeFont(const LOGFONT& lf) {
  const std::string key(reinterpret_cast<const char*>(&lf), sizeof(LOGFONT));
  auto it = m_fonts.find(key);
  if (it != m_fonts.end()) return it->second;
  const char* face = lf.lfFaceName;
  const BYTE family = lf.lfPitchAndFamily & 0xF0;
  QString qface = "Liberation Sans";
  if (std::strcmp(face, "Courier New") == 0 || std::strcmp(face, "Courier") == 0 ||
      (face[0] == '\0' && family == FF_MODERN))
    qface = "Liberation Mono";
  else if (std::strcmp(face, "Times New Roman") == 0 || std::strcmp(face, "Symbol") == 0 ||
           (face[0] == '\0' && (family == FF_ROMAN || family == FF_DECORATIVE)))
    qface = "Liberation Serif";
  QFont f(qface);
  f.setStyleStrategy(QFont::PreferOutline);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setKerning(false);
  const int h = std::max(1, std::abs((int)lf.lfHeight));
  f.setPixelSize(h);
  if (lf.lfHeight > 0) {
    // A positive height is the cell height: scale the character size to it.
    const double cell = QFontMetricsF(f, &m_device).height();
    if (cell > 0) f.setPixelSize(std::max(1, (int)std::lround(h * h / cell)));
  }
  f.setWeight(lf.lfWeight >= FW_BOLD ? QFont::Bold : lf.lfWeight >= FW_SEMIBOLD ? QFont::DemiBold : QFont::Normal);
  f.setItalic(lf.lfItalic != 0);
  f.setUnderline(lf.lfUnderline != 0);
  f.setStrikeOut(lf.lfStrikeOut != 0);
  m_fonts.emplace(key, f);
  return f;
}

CSize CQtDC::MeasureText(const LOGFONT& font, const CString& text) {
  const QFontMetricsF m(MakeFont(font), &m_device);
  return CSize((int)std::lround(m.horizontalAdvance(Decode(font, text))), (int)std::lround(m.height()));
}

TEXTMETRIC CQtDC::MeasureFont(const LOGFONT& font) {
  const QFontMetricsF m(MakeFont(font), &m_device);
  TEXTMETRIC tm;
  tm.tmAscent = (LONG)std::lround(m.ascent());
  tm.tmDescent = (LONG)std::lround(m.descent());
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmAveCharWidth = (LONG)std::lround(m.averageCharWidth());
  tm.tmMaxCharWidth = (LONG)std::lround(m.maxWidth());
  return tm;
}

void CQtDC::DrawText(const LOGFONT& font, int x, int y, const CString& text) {
  const QFont f = MakeFont(font);
  const QFontMetricsF m(f, &m_device);
  m_painter.save();
  m_painter.setFont(f);
  m_painter.setPen(Qt::black);
  m_painter.translate(x, y);
  if (font.lfEscapement != 0) m_painter.rotate(-font.lfEscapement / 10.0);
  m_painter.drawText(QPointF(0.0, m.ascent()), Decode(font, text));
  m_painter.restore();
}

void CQtDC::DrawLine(int x0, int y0, int x1, int y1) {
  // A thin pen of about a quarter millimetre.
  QPen pen(Qt::black);
  pen.setWidthF(std::max(1.0, 0.2 * m_dDotsPerMm));
  m_painter.setPen(pen);
  m_painter.drawLine(x0, y0, x1, y1);
}

void CQtDC::DrawImage(const CRect& target, const CTvlImage& image) {
  if (image.width <= 0 || image.height <= 0 || target.Width() == 0 || target.Height() == 0) return;
  // A copy of its own with the opaque alpha byte that Qt's 0xffRRGGBB format expects: a print
  // preview keeps the image it was given and draws it later, after the caller's pixels are gone,
  // and reads the alpha byte that the picture's 0xRRGGBB pixels leave 0.
  QImage q(image.width, image.height, QImage::Format_RGB32);
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(q.scanLine(y));
    const std::uint32_t* in = image.pixels.data() + (size_t)y * (size_t)image.width;
    for (int x = 0; x < image.width; ++x) row[x] = 0xFF000000u | in[x];
  }
  m_painter.drawImage(QRect(target.left, target.top, target.Width(), target.Height()), q);
}

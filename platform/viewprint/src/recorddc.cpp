// The recording device context with fixed font metrics.
#include "viewprint/recorddc.h"

#include <cmath>
#include <cstdlib>

// Replaces a real device by appending each draw call to a list and deriving text sizes from the
// font height alone, so tests can compare positions as exact integers. Device capabilities follow
// from the given size and dots per millimetre. FindText and AllText read the recorded texts in
// drawing order. Nothing here empties the lists, so a caller clears them between checks.
CRecordingDC::CRecordingDC(int width, int height, double dotsPerMm)
    : m_nWidth(width), m_nHeight(height), m_dDotsPerMm(dotsPerMm) {}

int CRecordingDC::GetDeviceCaps(int nIndex) const {
  switch (nIndex) {
    case HORZRES:
      return m_nWidth;
    case VERTRES:
      return m_nHeight;
    case HORZSIZE:
      return (int)std::lround(m_nWidth / m_dDotsPerMm);
    case VERTSIZE:
      return (int)std::lround(m_nHeight / m_dDotsPerMm);
    case LOGPIXELSX:
    case LOGPIXELSY:
      return (int)std::lround(m_dDotsPerMm * 25.4);
    default:
      return 0;
  }
}

// Half the height's magnitude, rounded down but at least 1: height 82 gives 41, height 1 gives 1.
int CRecordingDC::CharWidth(LONG h) {
  const int w = std::abs((int)h) / 2;
  return w > 0 ? w : 1;
}

CSize CRecordingDC::MeasureText(const LOGFONT& font, const CString& text) {
  return CSize(CharWidth(font.lfHeight) * text.GetLength(), std::abs((int)font.lfHeight));
}

TEXTMETRIC CRecordingDC::MeasureFont(const LOGFONT& font) {
  TEXTMETRIC tm;
  tm.tmHeight = std::abs((int)font.lfHeight);
  tm.tmAscent = tm.tmHeight * 4 / 5;
  // The descent takes what the rounded-down ascent leaves, so both add up to the height: 82 splits
  // into 65 and 17.
  tm.tmDescent = tm.tmHeight - tm.tmAscent;
  tm.tmAveCharWidth = CharWidth(font.lfHeight);
  tm.tmMaxCharWidth = tm.tmAveCharWidth;
  return tm;
}

void CRecordingDC::DrawText(const LOGFONT& font, int x, int y, const CString& text) {
  m_texts.push_back(Text{x, y, text, font});
}

void CRecordingDC::DrawLine(int x0, int y0, int x1, int y1) { m_lines.push_back(Line{x0, y0, x1, y1}); }

void CRecordingDC::DrawImage(const CRect& target, const CTvlImage& image) {
  // An image without pixels records 0 as its first pixel.
  m_images.push_back(Image{target, image.width, image.height, image.pixels.empty() ? 0u : image.pixels[0]});
}

const CRecordingDC::Text* CRecordingDC::FindText(const char* part) const {
  for (const Text& t : m_texts)
    if (t.text.Find(part) >= 0) return &t;
  return nullptr;
}

CString CRecordingDC::AllText() const {
  CString all;
  for (const Text& t : m_texts) {
    all += t.text;
    all += '\n';
  }
  return all;
}

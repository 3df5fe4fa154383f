#pragma once
// CRecordingDC: a device context that draws nothing and records what is drawn, with fixed font
// metrics: every character of a font of height h (either sign) is h/2 wide (integer division,
// at least 1) and h high (ascent 4h/5). Tests lay pages out on it and check positions.
#include <vector>

#include "viewprint/dc.h"

class VIEWPRINT_API CRecordingDC : public CDC {
 public:
  struct Text {
    int x, y;
    CString text;
    LOGFONT font;
  };
  struct Line {
    int x0, y0, x1, y1;
  };
  struct Image {
    CRect target;
    int width, height;
    std::uint32_t firstPixel;
  };

  // A page of width × height pixels at dotsPerMm pixels per millimetre.
  CRecordingDC(int width, int height, double dotsPerMm);

  int GetDeviceCaps(int nIndex) const override;
  BOOL IsPrinting() const override { return m_bPrinting; }

  // Width of a character in a font of height h.
  static int CharWidth(LONG h);

  std::vector<Text> m_texts;
  std::vector<Line> m_lines;
  std::vector<Image> m_images;
  bool m_bPrinting = true;
  int m_nWidth, m_nHeight;
  double m_dDotsPerMm;

  // The first recorded text that contains part (null when none).
  const Text* FindText(const char* part) const;
  // Every recorded text joined with line feeds, in drawing order.
  CString AllText() const;

 protected:
  CSize MeasureText(const LOGFONT& font, const CString& text) override;
  TEXTMETRIC MeasureFont(const LOGFONT& font) override;
  void DrawText(const LOGFONT& font, int x, int y, const CString& text) override;
  void DrawLine(int x0, int y0, int x1, int y1) override;
  void DrawImage(const CRect& target, const CTvlImage& image) override;
};

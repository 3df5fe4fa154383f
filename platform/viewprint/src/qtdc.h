#pragma once
// CQtDC: the device context over a QPainter of a PDF writer or a printer. Fonts map to the
// Liberation faces (Mono for "Courier New" and the modern family, Serif for "Times New Roman"
// and the roman and decorative families, Sans otherwise); texts are code-page-1252 bytes, those
// of a Greek font code-page-1253 bytes.
#include <QFont>
#include <map>
#include <string>

#include "viewprint/dc.h"

class QPainter;
class QPaintDevice;

class CQtDC : public CDC {
 public:
  CQtDC(QPainter& painter, QPaintDevice& device, double dotsPerMm);
  int GetDeviceCaps(int nIndex) const override;

  static QString Decode(const LOGFONT& font, const CString& text);
  // The Qt font of a description (cached by description).
  QFont MakeFont(const LOGFONT& font);

 protected:
  CSize MeasureText(const LOGFONT& font, const CString& text) override;
  TEXTMETRIC MeasureFont(const LOGFONT& font) override;
  void DrawText(const LOGFONT& font, int x, int y, const CString& text) override;
  void DrawLine(int x0, int y0, int x1, int y1) override;
  void DrawImage(const CRect& target, const CTvlImage& image) override;

 private:
  QPainter& m_painter;
  QPaintDevice& m_device;
  double m_dDotsPerMm;
  std::map<std::string, QFont> m_fonts;
};

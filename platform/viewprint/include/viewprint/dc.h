#pragma once
// The device context the printed pages draw on: fonts, text extents, text, lines and bitmaps,
// in logical units of the device (pixels, y downward). CDC keeps the selected font, the pen
// position, the text alignment and the background mode; a device answers the primitives. The
// PDF and printer device paints with Qt (qtdc.h); tests use CRecordingDC (recorddc.h) with fixed
// font metrics. The attribute context of a CDC is the CDC itself.
#include <cstdint>
#include <vector>

#include "mfc/mfc.h"
#include "viewprint/export.h"

class CDC;
// The handle a bitmap is copied into (the output context of a CDC).
typedef CDC* HDC;

// Character sets and families of a font description.
enum : BYTE { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, GREEK_CHARSET = 161 };
enum : BYTE {
  FF_DONTCARE = 0x00,
  FF_ROMAN = 0x10,
  FF_SWISS = 0x20,
  FF_MODERN = 0x30,
  FF_SCRIPT = 0x40,
  FF_DECORATIVE = 0x50
};
enum : LONG { FW_NORMAL = 400, FW_SEMIBOLD = 600, FW_BOLD = 700 };
// Background modes and text alignment.
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : UINT { TA_LEFT = 0, TA_TOP = 0, TA_UPDATECP = 1, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8, TA_BASELINE = 24 };
// Device capabilities: printable size in millimetres and in pixels, pixels per inch.
enum : int { HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, LOGPIXELSX = 88, LOGPIXELSY = 90 };

// A font description. lfHeight > 0: cell height (ascent + descent); < 0: character height;
// lfEscapement in tenths of a degree, counter-clockwise.
struct VIEWPRINT_API LOGFONT {
  LONG lfHeight = 0, lfWidth = 0, lfEscapement = 0, lfOrientation = 0, lfWeight = 0;
  BYTE lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0, lfCharSet = 0;
  BYTE lfOutPrecision = 0, lfClipPrecision = 0, lfQuality = 0, lfPitchAndFamily = 0;
  char lfFaceName[32] = {};
};

class VIEWPRINT_API CFont {
 public:
  CFont() = default;
  BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                  BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                  BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
  BOOL CreateFontIndirect(const LOGFONT* pLogFont);
  // Copies the description; 0 when the font was never created.
  int GetLogFont(LOGFONT* pLogFont) const;
  BOOL DeleteObject();
  bool IsCreated() const { return m_bCreated; }
  const LOGFONT& Description() const { return m_lf; }

 private:
  LOGFONT m_lf;
  bool m_bCreated = false;
};

struct VIEWPRINT_API TEXTMETRIC {
  LONG tmHeight = 0, tmAscent = 0, tmDescent = 0, tmAveCharWidth = 0, tmMaxCharWidth = 0;
};

// A picture in memory: width × height pixels, rows from the top, 0xRRGGBB each (no alpha: a
// printed bitmap is opaque).
struct VIEWPRINT_API CTvlImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  void Fill(int w, int h, std::uint32_t rgb) {
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    pixels.assign((size_t)width * (size_t)height, rgb);
  }
  std::uint32_t At(int x, int y) const { return pixels[(size_t)y * (size_t)width + (size_t)x]; }
};

class VIEWPRINT_API CDC {
 public:
  CDC() = default;
  virtual ~CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // Selects the font and returns the one it replaces (null when none was selected; selecting
  // null goes back to the device's default font).
  CFont* SelectObject(CFont* pFont);
  CFont* GetCurrentFont() const { return m_pFont; }
  int SetBkMode(int nMode) {
    int old = m_nBkMode;
    m_nBkMode = nMode;
    return old;
  }
  int GetBkMode() const { return m_nBkMode; }
  UINT SetTextAlign(UINT nFlags) {
    UINT old = m_nTextAlign;
    m_nTextAlign = nFlags;
    return old;
  }
  UINT GetTextAlign() const { return m_nTextAlign; }

  // Extent of the text in the selected font.
  CSize GetTextExtent(const CString& text) { return MeasureText(Description(), text); }
  BOOL GetTextExtentPoint32(const CString& text, int nCount, CSize* pSize);
  BOOL GetTextMetrics(TEXTMETRIC* pMetrics);
  // Writes the text with its top-left corner at (x, y) (other alignments as set).
  BOOL TextOut(int x, int y, const CString& text);
  CPoint MoveTo(int x, int y) {
    CPoint old = m_pen;
    m_pen = CPoint(x, y);
    return old;
  }
  CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
  BOOL LineTo(int x, int y);
  BOOL LineTo(CPoint p) { return LineTo(p.x, p.y); }
  // Copies the picture, stretched, into the rectangle.
  void StretchImage(const CRect& target, const CTvlImage& image) { DrawImage(target, image); }

  virtual int GetDeviceCaps(int nIndex) const = 0;
  virtual BOOL IsPrinting() const { return TRUE; }
  // The attribute and the output context (this one).
  CDC* m_hAttribDC = this;
  HDC GetSafeHdc() { return this; }

  // The description of the selected font (a default monospaced one when none is selected).
  LOGFONT Description() const;

 protected:
  // The device's primitives, in the font described.
  virtual CSize MeasureText(const LOGFONT& font, const CString& text) = 0;
  virtual TEXTMETRIC MeasureFont(const LOGFONT& font) = 0;
  // Text with its top-left corner at (x, y), rotated by the font's escapement about that corner.
  virtual void DrawText(const LOGFONT& font, int x, int y, const CString& text) = 0;
  virtual void DrawLine(int x0, int y0, int x1, int y1) = 0;
  virtual void DrawImage(const CRect& target, const CTvlImage& image) = 0;

 private:
  CFont* m_pFont = nullptr;
  CPoint m_pen;
  int m_nBkMode = OPAQUE;
  UINT m_nTextAlign = TA_LEFT | TA_TOP;
};

// What the framework's print loop hands to every page: the page number, the last page and the
// drawing rectangle (0, 0, printable width, printable height at the start of every page).
class VIEWPRINT_API CPrintInfo {
 public:
  void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
  UINT GetMaxPage() const { return m_nMaxPage; }
  void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
  UINT GetMinPage() const { return m_nMinPage; }
  UINT m_nCurPage = 1;
  CRect m_rectDraw;
  BOOL m_bPreview = FALSE;
  BOOL m_bContinuePrinting = TRUE;

 private:
  UINT m_nMinPage = 1;
  UINT m_nMaxPage = 0xFFFF;
};

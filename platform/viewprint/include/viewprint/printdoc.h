#pragma once
// COGLPrintDoc: the print document, document side. It keeps the report images (a temporary
// image and a list of images, each a picture setting of a view) and reaches the OpenGL views
// of the document as a group (display lists, zoom). Printing itself belongs to the report.
#include <vector>

#include "mfc/mfc.h"
#include "viewprint/dc.h"
#include "viewprint/export.h"
#include "viewprint/oglview.h"

// The setting of one report image: what a view showed and how.
struct VIEWPRINT_API COGLReportImage {
  double bounds[6] = {0, 0, 0, 0, 0, 0};         // visible volume, mm
  double transform[kViewTransformSize] = {1.0};  // zoom, offsets, rotations
  int stressComponent = 0;                       // stress shown
  double stressScale = 1.0;
  double background[4] = {0, 0, 0, 0};  // red, green, blue, opacity
  unsigned viewMode = 0;                // display-mode word
};

class VIEWPRINT_API COGLPrintDoc : public CDocument {
  DECLARE_DYNAMIC(COGLPrintDoc)
 public:
  COGLPrintDoc() = default;
  ~COGLPrintDoc() override = default;

  // InvalidateList of every OpenGL view of the document.
  void InvalidateLists();
  // ZoomAllToFit of every OpenGL view of the document.
  void ZoomAllToFit();
  // The first view of the class (or of a class derived from it), or null.
  CView* GetFirstViewOfType(const CRuntimeClass* pClass) const;

  // Report images. SetTmpImage copies the arrays (bounds 6, transform kViewTransformSize,
  // background 4 doubles; a null array leaves zeros) into the temporary image.
  void SetTmpImage(const double* bounds, const double* transform, int stressComponent, double stressScale,
                   const double* background, unsigned viewMode);
  bool HasTmpImage() const { return m_bHasTmpImage; }
  const COGLReportImage& GetTmpImage() const { return m_tmpImage; }
  void ClearTmpImage() { m_bHasTmpImage = false; }
  // Appends the temporary image to the image list (nothing without one); returns its index or -1.
  int AddTmpImage();
  int GetImageCount() const { return (int)m_images.size(); }
  const COGLReportImage& GetImage(int i) const { return m_images.at((size_t)i); }
  void RemoveAllImages() { m_images.clear(); }

  // ---- printing: the report fonts of one page and the line writers ----
  // Creates the report fonts for a page whose print unit is nSize pixels: m_pBoldFont (bold
  // monospaced, 1.5 nSize high, as the body text), m_pSuperScript (small monospaced, nSize),
  // m_pSuperScriptGreek (Greek, nSize) and m_pLargeGreek (Greek, 1.5 nSize). Fonts of an
  // earlier page are destroyed first. A size of 0 or less creates none.
  static void CreateFonts(int nSize);
  static void DestroyFonts();
  static CFont* m_pBoldFont;
  static CFont* m_pSuperScript;
  static CFont* m_pSuperScriptGreek;
  static CFont* m_pLargeGreek;
  // Writes one line at pos: the symbol in the selected font, the Greek symbol in the large
  // Greek font, the index and the Greek index lowered in the small fonts, the suffix after a
  // blank; then, at column characters of the selected font from pos.x (column > 0, when the
  // symbol parts end before it) or right after them (column 0), the separator and the text;
  // column < 0 puts the text after the symbol parts and a blank. The texts are unit-decoded
  // ("^2" and "^3" print as the superscripts 0xB2 and 0xB3). Returns (x after the line, top of
  // the next line: pos.y + the selected font's height).
  static CPoint WriteText(CDC* pDC, CPoint pos, const CString& symbol, const CString& greekSymbol, const CString& index,
                          const CString& greekIndex, const CString& suffix, const CString& text, int column,
                          const CString& separator);
  // Writes one line with its top-left corner at pos in the selected font; returns (x after the
  // text, top of the next line). An empty text only advances.
  static CPoint WriteLine(CDC* pDC, const CString& text, CPoint pos);
  // "January" ... "December" for 1 to 12; "" for another number.
  static CString GetMonth(int nMonth);
  // The text with the escapes \n, \r, \t and \\ decoded into line feed, carriage return, tab and
  // backslash; any other escaped character stands for itself.
  virtual CString EscDecodeString(const CString& text);
  // The decimal separator of the system's number texts: "." (the program writes numbers in the
  // "C" convention everywhere).
  virtual CString GetDecimalPoint();
  // The first "^2" of a unit text replaced by 0xB2 and the rest dropped, else the first "^3"
  // by 0xB3 likewise (the material units of the report); the text unchanged without either.
  static CString SuperscriptUnit(const CString& unit);
  // Every "^2" and "^3" replaced by 0xB2 and 0xB3.
  static CString SuperscriptAll(const CString& text);

 private:
  COGLReportImage m_tmpImage;
  bool m_bHasTmpImage = false;
  std::vector<COGLReportImage> m_images;
};

// The print document's report fonts and line writers.
#include <cstring>

#include "viewprint/printdoc.h"

// Writes report lines made of a symbol, subscripts, a suffix and text in several fonts, and
// converts the strings for them. The four fonts are static, so all documents share them, and
// CreateFonts or DestroyFonts in one changes them for the others. While they are null, the parts
// are drawn in the font selected in the context. The line writers return the end of the text, one
// body line lower.
CFont* COGLPrintDoc::m_pBoldFont = nullptr;
CFont* COGLPrintDoc::m_pSuperScript = nullptr;
CFont* COGLPrintDoc::m_pSuperScriptGreek = nullptr;
CFont* COGLPrintDoc::m_pLargeGreek = nullptr;

namespace {

CFont* MakeFont(int height, int weight, BYTE charset, BYTE family, const char* face) {
  CFont* font = new CFont;
  font->CreateFont(height, 0, 0, 0, weight, 0, 0, 0, charset, 0, 0, 0, family, face);
  return font;
}

// Takes the pointer by reference to null it, so a repeated call does nothing and Put falls back to
// the selected font.
void FreeFont(CFont*& font) {
  delete font;
  font = nullptr;
}

// Draws text in font (the selected one when null) at (x, y); returns its width.
int Put(CDC* dc, CFont* font, int x, int y, const CString& text) {
  if (text.IsEmpty()) return 0;
  CFont* previous = font ? dc->SelectObject(font) : nullptr;
  dc->TextOut(x, y, text);
  // Measured before the former font returns, as the width depends on the selected one.
  const int w = dc->GetTextExtent(text).cx;
  // The test is on font, not on previous: previous is null when no font was selected, and that
  // state must be restored too.
  if (font) dc->SelectObject(previous);
  return w;
}

int FontHeight(CDC* dc, CFont* font) {
  CFont* previous = font ? dc->SelectObject(font) : nullptr;
  TEXTMETRIC tm;
  dc->GetTextMetrics(&tm);
  if (font) dc->SelectObject(previous);
  return tm.tmHeight;
}

}  // namespace

void COGLPrintDoc::CreateFonts(int nSize) {
  // The old fonts are freed first, so calling again does not leak them; a size of 0 or less leaves
  // none.
  DestroyFonts();
  if (nSize <= 0) return;
  // The fraction is cut off: size 25 gives 37.
  const int large = (int)(1.5 * nSize);
  m_pBoldFont = MakeFont(large, FW_BOLD, ANSI_CHARSET, FF_MODERN, "Courier New");
  m_pSuperScript = MakeFont(nSize, FW_NORMAL, ANSI_CHARSET, FF_MODERN, "Courier New");
  m_pSuperScriptGreek = MakeFont(nSize, FW_NORMAL, GREEK_CHARSET, FF_ROMAN, "Times New Roman");
  m_pLargeGreek = MakeFont(large, FW_NORMAL, GREEK_CHARSET, FF_ROMAN, "Times New Roman");
}

void COGLPrintDoc::DestroyFonts() {
  FreeFont(m_pBoldFont);
  FreeFont(m_pSuperScript);
  FreeFont(m_pSuperScriptGreek);
  FreeFont(m_pLargeGreek);
}

CPoint COGLPrintDoc::WriteText(CDC* pDC, CPoint pos, const CString& symbol, const CString& greekSymbol,
                               const CString& index, const CString& greekIndex, const CString& suffix,
                               const CString& text, int column, const CString& separator) {
  if (!pDC) return pos;
  const int h = FontHeight(pDC, nullptr);
  int x = pos.x;
  x += Put(pDC, nullptr, x, pos.y, symbol);
  x += Put(pDC, m_pLargeGreek, x, pos.y, greekSymbol);
  // Subscripts stand on the line's foot: their bottom a fifth of their height below the
  // body text's bottom edge less its descent.
  if (!index.IsEmpty()) {
    // With a body height of 100 and a subscript height of 50, the subscript starts 60 below the
    // line's top and ends 10 below its foot.
    const int hs = FontHeight(pDC, m_pSuperScript);
    x += Put(pDC, m_pSuperScript, x, pos.y + h - hs * 4 / 5, SuperscriptAll(index));
  }
  if (!greekIndex.IsEmpty()) {
    const int hs = FontHeight(pDC, m_pSuperScriptGreek);
    x += Put(pDC, m_pSuperScriptGreek, x, pos.y + h - hs * 4 / 5, greekIndex);
  }
  const int blank = pDC->GetTextExtent(" ").cx;
  if (!suffix.IsEmpty()) {
    x += blank;
    x += Put(pDC, nullptr, x, pos.y, suffix);
  }
  const bool parts = x > pos.x;
  if (column > 0) {
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    // The column counts average character widths from the line's start. With a width of 50 and a
    // start at 100, column 10 lies at 600: a symbol ending at 400 is followed at 600, one ending
    // at 700 by a blank.
    const int xc = pos.x + column * tm.tmAveCharWidth;
    x = x < xc ? xc : x + blank;
  } else if (column < 0 && parts) {
    // A negative column asks for one blank after the parts, if any were drawn; with 0 the
    // separator follows directly.
    x += blank;
  }
  x += Put(pDC, nullptr, x, pos.y, separator);
  x += Put(pDC, nullptr, x, pos.y, SuperscriptAll(text));
  return CPoint(x, pos.y + h);
}

CPoint COGLPrintDoc::WriteLine(CDC* pDC, const CString& text, CPoint pos) {
  if (!pDC) return pos;
  const int h = FontHeight(pDC, nullptr);
  const int w = Put(pDC, nullptr, pos.x, pos.y, text);
  return CPoint(pos.x + w, pos.y + h);
}

CString COGLPrintDoc::GetMonth(int nMonth) {
  static const char* const names[12] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  return nMonth >= 1 && nMonth <= 12 ? CString(names[nMonth - 1]) : CString();
}

CString COGLPrintDoc::EscDecodeString(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    // A backslash at the very end has nothing to escape and is kept.
    if (c != '\\' || i + 1 >= text.GetLength()) {
      out += c;
      continue;
    }
    const char e = text[++i];
    // Other characters stand for themselves, so a doubled backslash gives one.
    out += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
  }
  return out;
}

CString COGLPrintDoc::GetDecimalPoint() { return CString("."); }

CString COGLPrintDoc::SuperscriptUnit(const CString& unit) {
  int at = unit.Find("^2");
  char sup = (char)0xB2;
  if (at < 0) {
    at = unit.Find("^3");
    sup = (char)0xB3;
  }
  if (at < 0) return unit;
  // The unit ends at its power: "kN/m^2" becomes "kN/m" and the single byte 0xB2, and anything
  // after the mark is dropped, unlike in SuperscriptAll.
  return unit.Left(at) + sup;
}

CString COGLPrintDoc::SuperscriptAll(const CString& text) {
  if (text.Find('^') < 0) return text;
  CString out = text;
  out.Replace("^2", "\xB2");
  out.Replace("^3", "\xB3");
  return out;
}

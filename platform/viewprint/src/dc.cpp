// Fonts and the device-independent part of the device context.
#include "viewprint/dc.h"

#include <cstring>

// Keeps fonts as plain LOGFONT descriptions and reduces the context's text and line calls to
// measuring and drawing hooks, which CRecordingDC, for one, overrides. The context holds only a
// pointer to the selected font and asks Description() afresh in each text call, so the font object
// has to outlive its selection.
BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename) {
  LOGFONT lf;
  lf.lfHeight = nHeight;
  lf.lfWidth = nWidth;
  lf.lfEscapement = nEscapement;
  lf.lfOrientation = nOrientation;
  lf.lfWeight = nWeight;
  lf.lfItalic = bItalic;
  lf.lfUnderline = bUnderline;
  lf.lfStrikeOut = cStrikeOut;
  lf.lfCharSet = nCharSet;
  lf.lfOutPrecision = nOutPrecision;
  lf.lfClipPrecision = nClipPrecision;
  lf.lfQuality = nQuality;
  lf.lfPitchAndFamily = nPitchAndFamily;
  if (lpszFacename) std::strncpy(lf.lfFaceName, lpszFacename, sizeof(lf.lfFaceName) - 1);
  return CreateFontIndirect(&lf);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* pLogFont) {
  if (!pLogFont) return FALSE;
  m_lf = *pLogFont;
  // The caller's face name may fill the whole array; the forced end keeps later string reads
  // inside it.
  m_lf.lfFaceName[sizeof(m_lf.lfFaceName) - 1] = '\0';
  m_bCreated = true;
  return TRUE;
}

int CFont::GetLogFont(LOGFONT* pLogFont) const {
  if (!pLogFont || !m_bCreated) return 0;
  *pLogFont = m_lf;
  return (int)sizeof(LOGFONT);
}

BOOL CFont::DeleteObject() {
  const BOOL was = m_bCreated ? TRUE : FALSE;
  // Only the flag falls, m_lf stays. A context that still has this font selected then draws with
  // the default font of Description().
  m_bCreated = false;
  return was;
}

CFont* CDC::SelectObject(CFont* pFont) {
  CFont* old = m_pFont;
  m_pFont = pFont;
  return old;
}

LOGFONT CDC::Description() const {
  if (m_pFont && m_pFont->IsCreated()) return m_pFont->Description();
  LOGFONT lf;
  lf.lfHeight = 16;
  lf.lfWeight = FW_NORMAL;
  lf.lfPitchAndFamily = FF_MODERN;
  std::strcpy(lf.lfFaceName, "Courier New");
  return lf;
}

BOOL CDC::GetTextExtentPoint32(const CString& text, int nCount, CSize* pSize) {
  // A count that is negative or not below the text's length measures the whole text.
  if (!pSize) return FALSE;
  *pSize = MeasureText(Description(), nCount >= 0 && nCount < text.GetLength() ? text.Left(nCount) : text);
  return TRUE;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* pMetrics) {
  if (!pMetrics) return FALSE;
  *pMetrics = MeasureFont(Description());
  return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
  const LOGFONT font = Description();
  if ((m_nTextAlign & (TA_RIGHT | TA_CENTER)) != 0 || (m_nTextAlign & (TA_BOTTOM | TA_BASELINE)) != 0) {
    const CSize size = MeasureText(font, text);
    // Centre shares a bit with right, and baseline with bottom, so the full mask is compared
    // first. At x 100 a text 40 wide starts at 80 when centred and at 60 when right-aligned.
    if ((m_nTextAlign & TA_CENTER) == TA_CENTER)
      x -= size.cx / 2;
    else if (m_nTextAlign & TA_RIGHT)
      x -= size.cx;
    if ((m_nTextAlign & TA_BASELINE) == TA_BASELINE)
      y -= MeasureFont(font).tmAscent;
    else if (m_nTextAlign & TA_BOTTOM)
      y -= size.cy;
  }
  if (!text.IsEmpty()) DrawText(font, x, y, text);
  return TRUE;
}

BOOL CDC::LineTo(int x, int y) {
  DrawLine(m_pen.x, m_pen.y, x, y);
  m_pen = CPoint(x, y);
  return TRUE;
}

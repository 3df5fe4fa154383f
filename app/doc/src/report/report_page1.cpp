// Page 1 of the report: the model picture to scale with its extents, the base material with
// its swatch, the legend and geometric values beside the picture, the parameter and stiffness
// tables and the comment.
#include <algorithm>
#include <cmath>

#include "dimconv/slots.h"
#include "doc/report.h"
#include "doc/tarveldoc.h"
#include "elastlib/material.h"
#include "huetable/huetable.h"
#include "netgeom/snode.h"
#include "profilelib/crsectcomp.h"
#include "viewprint/dc.h"
#include "viewprint/ogldib.h"
#include "viewprint/printdoc.h"

// The OpenGL part of the model picture (report_gl.cpp).
void TvlDrawModelPicture(CCrSectComp& comp, double yMin, double yMax, double zMin, double zMax, double hw);

namespace {

// Takes the first flagged material in list order and passes over null entries. Null is a normal
// result: PrintModelPage then leaves out the whole base material block.
CMaterial* BaseMaterial(CCrSectComp& comp) {
  CObList* list = comp.GetMaterialList();
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    CMaterial* m = static_cast<CMaterial*>(list->GetNext(pos));
    if (m && m->IsFlagBit(kBaseMaterialFlag)) return m;
  }
  return nullptr;
}

// Factor and label are taken for the same unit index, so the number and the unit printed after it
// agree whatever length unit is set.
CString Extent(const char* prefix, double value) {
  const CUnitSettings units = CUnitSettings::Current();
  const int unit = units.Unit(kSlotLength);
  return CString(prefix) + TvlSlotNumber(value * units.Factor(kQuantityLength, unit), kSlotLength) + " " +
         units.Label(kQuantityLength, unit);
}

}  // namespace

// The outputs describe a square window around the model, so one scale holds in both directions.
// With y from 0 to 100 and z from 0 to 200, dm is 200 and hw 105: y becomes -55 to 155, z becomes
// -5 to 205 and the returned side is 210. The numbers are computed whether or not bDraw is set;
// bDraw needs a drawing context that has been prepared.
double CTvlReport::SetupModelProjection(double& yMin, double& yMax, double& zMin, double& zMax, bool bDraw) {
  CCrSectComp& comp = Comp();
  yMin = yMax = zMin = zMax = 0.0;
  comp.GetMaxMinCoord(yMax, zMax, yMin, zMin);
  // Four exact zeros count as a model without extent and are replaced by a 2 by 2 square around
  // the origin.
  if (yMin == 0.0 && yMax == 0.0 && zMin == 0.0 && zMax == 0.0) {
    yMin = zMin = -1.0;
    yMax = zMax = 1.0;
  }
  // The shear center can lie outside the section, so the box grows to take it in. The node's x is
  // the y' coordinate and its y the z' coordinate.
  if (const CSNode* s = comp.GetShearNode()) {
    yMin = std::min(yMin, s->x);
    yMax = std::max(yMax, s->x);
    zMin = std::min(zMin, s->y);
    zMax = std::max(zMax, s->y);
  }
  double dm = std::max(yMax - yMin, zMax - zMin);
  // A model that is a single point still gets a picture of a unit square.
  if (!(dm > 0.0) || !std::isfinite(dm)) dm = 2.0;
  // Half of 1.05 times the larger extent, which leaves a margin of 2.5 percent of dm on each side.
  const double hw = 0.525 * dm;
  const double yc = 0.5 * (yMin + yMax), zc = 0.5 * (zMin + zMax);
  yMin = yc - hw;
  yMax = yc + hw;
  zMin = zc - hw;
  zMax = zc + hw;
  if (bDraw) TvlDrawModelPicture(comp, yMin, yMax, zMin, zMax, hw);
  return 2.0 * hw;
}

void CTvlReport::PrintModelPage(CDC* pDC, CPrintInfo* pInfo) {
  const CRect& r = pInfo->m_rectDraw;
  const int L = r.left, T = r.top, R = r.right, B = r.bottom;
  const int hsize = pDC->m_hAttribDC->GetDeviceCaps(HORZSIZE);
  // Device pixels per millimetre of paper. The fallback of 1.0 avoids a division by zero on a
  // device that reports no width.
  const double px = hsize > 0 ? (double)pDC->m_hAttribDC->GetDeviceCaps(HORZRES) / hsize : 1.0;
  CFont picFont;
  picFont.CreateFont(50, 0, 0, 0, FW_NORMAL, 1, 0, 0, 0, 0, 0, 0, FF_DECORATIVE, "Times New Roman");
  CFont* body = pDC->SelectObject(&picFont);
  // At least 1, because the scale below divides by a length made from pic.
  const int pic = std::max(1, (int)(0.6 * std::min(B - T, R - L)));

  COGLDIB dib;
  dib.UseFontBMPs(true);
  float background[4];
  std::copy(fBckClrMdView, fBckClrMdView + 4, background);
  const float sum = background[0] + background[1] + background[2];
  // The question comes up only in a real print and only for colours clearly darker than white: 0.9
  // in all three channels sums to 2.7 and prints as it is.
  if (pDC->IsPrinting() && !(background[0] == 1.0f && background[1] == 1.0f && background[2] == 1.0f) && sum < 2.6f) {
    // A confirmed answer is kept in bPrintBackgroundWhite and stops further questions. A refusal
    // is not kept, so the next print of this page asks again.
    bool white = bPrintBackgroundWhite != FALSE;
    if (!white &&
        AfxMessageBox("Your background-color is not white,\r\nthis might increase the print-job significantly and "
                      "result in a less clear image.\r\nDo you want to print the background white?",
                      MB_OKCANCEL) == IDOK) {
      white = true;
      bPrintBackgroundWhite = TRUE;
    }
    if (white) background[0] = background[1] = background[2] = 1.0f;
  }
  double yMin, yMax, zMin, zMax;
  // The result only decides whether the model is drawn. The projection must be set up in either
  // case, since the scale and the extents below are computed from it.
  const bool gl = dib.PreDraw(pDC, CSize(1000, 1000), background, 0, 0);
  SetupModelProjection(yMin, yMax, zMin, zMax, gl);
  dib.PostDraw();
  dib.PrintStrech(pDC->GetSafeHdc(), L, T, CSize(1000, 1000), CSize(pic, pic));
  // The body font has to be back before the first GetTextExtent, because the layout from here on
  // is measured in its line height. It also frees picFont, which is destroyed when the method
  // ends.
  pDC->SelectObject(body);

  // Scale, frame and extents.
  const double s = (yMax - yMin) / (pic / px);
  // s is model length per millimetre of paper. A window of 210 on a picture of 2400 pixels at 24
  // pixels per millimetre covers 100 mm, so s is 2.1.
  const CString scale = "Scale: 1:" + TvlScaleText(s);
  const CSize ext = pDC->GetTextExtent(scale);
  const int cx = ext.cx, cy = ext.cy;
  const int PR = L + pic, PB = T + pic, c2 = cy / 2;
  // Some frame lines run c2 past the corners; these overhangs are the tick marks to which the
  // extent labels belong.
  pDC->MoveTo(L, PB + c2);
  pDC->LineTo(L, T);
  pDC->LineTo(PR + c2, T);
  pDC->MoveTo(PR, T);
  pDC->LineTo(PR, PB + c2);
  pDC->MoveTo(PR + c2, PB);
  pDC->LineTo(L, PB);
  pDC->TextOut((int)(L + pic / 2.0 - cx / 2.0), PB + c2, scale);
  // The labels give the edges of the window, margin included, and not the bounds of the model
  // itself.
  const CString left = Extent("y'= ", yMin), right = Extent("y'= ", yMax);
  const CString bottom = Extent("z'= ", zMin), top = Extent("z'= ", zMax);
  pDC->TextOut(L, PB + c2, left);
  pDC->TextOut(PR - pDC->GetTextExtent(right).cx / 2, PB + c2, right);
  pDC->TextOut(PR + cy, (int)(PB - cy / 2.0), bottom);
  pDC->TextOut(PR + cy, T - (int)(cy / 2.0), top);

  // Side block: base material, legend, geometric values.
  const int x0 = L + (int)(1.05 * pic);
  // Starts far enough down to clear the upper z' label, which is centred on the top edge of the
  // picture.
  int y = T + (int)(2.5 * cy);
  if (CMaterial* base = BaseMaterial(Comp())) {
    const int d = std::max(1, (int)(0.05 * (R - L)));
    const int x1 = x0 + (int)(1.1 * d);
    const int yBase = y;
    // The advance of one written line, measured here so that the heading can be followed by half a
    // line of space.
    const int a = COGLPrintDoc::WriteLine(pDC, "Base material:", CPoint(x1, y)).y - y;
    y += (int)(1.5 * a);
    for (int item = 0; item <= 4; ++item) y = PrintMaterialProps(pDC, item, CPoint(x1, y), base).y;
    // The swatch is as tall as the text beside it, so it can be drawn only after the five property
    // lines have moved y.
    const int hgt = std::max(1, y - yBase);
    COGLDIB swatch;
    swatch.UseFontBMPs(false);
    const float colour[4] = {(float)base->GetRed(), (float)base->GetGreen(), (float)base->GetBlue(), 0.0f};
    // Nothing is drawn between PreDraw and PostDraw: the background colour alone makes the swatch.
    swatch.PreDraw(pDC, CSize(d, hgt), colour, 0, 0);
    swatch.PostDraw();
    swatch.PrintStrech(pDC->GetSafeHdc(), x0, yBase, CSize(d, hgt), CSize(d, hgt));
    y = COGLPrintDoc::WriteLine(pDC, "", CPoint(x0, y)).y;
  }
  y = COGLPrintDoc::WriteLine(pDC, "C = center of gravity", CPoint(x0, y)).y;
  y = COGLPrintDoc::WriteLine(pDC, "S = shear center", CPoint(x0, y)).y;
  y = COGLPrintDoc::WriteLine(pDC, "", CPoint(x0, y)).y;
  struct Entry {
    int row;
    const char* separator;
    int column;
    double gapAfter;  // further advances after the line, in its own advance
  };
  // Print order, not numeric order. These ten rows are the ones PrintParameterTables leaves out;
  // together the two places name each row from 0 to 24 once.
  static const Entry entries[] = {{21, " =", 0, 0.5},  {17, " = ", 0, 0.0},  {18, " = ", 0, 0.0},  {19, " = ", 0, 0.0},
                                  {20, " = ", 0, 0.0}, {15, "  = ", 0, 0.0}, {16, "  = ", 0, 1.0}, {0, "", -1, 0.5},
                                  {2, "", -1, 0.5},    {3, "", -1, 0.0}};
  for (const Entry& e : entries) {
    const int next = WriteParamLine(pDC, e.row, CPoint(x0, y), PrintLine(e.row), e.column, e.separator).y;
    const int advance = next - y;
    y = next;
    // The gap is a share of the line's own advance: with an advance of 41, a gapAfter of 0.5 adds
    // 20 and 1.0 adds the full 41.
    if (e.gapAfter == 1.0)
      y += advance;
    else if (e.gapAfter > 0.0)
      y += (int)(e.gapAfter * advance);
  }

  // Tables below the picture, then the comment.
  pInfo->m_rectDraw.top = PB + 4 * cy;
  // The tables begin at m_rectDraw.top, which was just moved below the scale line. L, T, R and B
  // are copies and keep their old values, while r now sees the new top.
  y = PrintParameterTables(pDC, pInfo);
  if (m_doc.m_bSubmitComment && m_doc.m_pComment) {
    const int y1 = COGLPrintDoc::WriteLine(pDC, "", CPoint(L, y)).y;
    CFont* previous = COGLPrintDoc::m_pBoldFont ? pDC->SelectObject(COGLPrintDoc::m_pBoldFont) : nullptr;
    const int y2 = COGLPrintDoc::WriteLine(pDC, "COMMENTS:", CPoint(L, y1)).y;
    if (COGLPrintDoc::m_pBoldFont) pDC->SelectObject(previous);
    y = y1 + (int)(1.5 * (y2 - y1));
    PrintComment(pDC, pInfo, *m_doc.m_pComment, CPoint(L, y));
  }
}

// Returns the end of the text in x and the next line in y. For a null material or an unknown item
// nothing is printed and pos comes back unchanged, so callers can chain the y values.
CPoint CTvlReport::PrintMaterialProps(CDC* pDC, int item, CPoint pos, CMaterial* pMaterial) {
  if (!pMaterial) return pos;
  const CUnitSettings units = CUnitSettings::Current();
  const int system = units.System();
  const bool greek = COGLPrintDoc::m_pSuperScriptGreek != nullptr;
  CString symbol, label, value, unit;
  switch (item) {
    case 0:
      label = "Name: " + pMaterial->GetName();
      break;
    case 1:
    case 2: {
      const int u = units.Unit(kSlotModulus);
      // A stored shear modulus of 0 stands for E / (2 (1 + nu)): the value the model uses prints.
      const double v = item == 1 ? pMaterial->GetModOfElast() : pMaterial->GetEffModOfShear();
      label = item == 1 ? "E = " : "G = ";
      value = TvlSlotNumber(v * MetricToX(system, kQuantityStress, u), kSlotModulus) + " ";
      unit = UnitString(system, kQuantityStress, u);
      break;
    }
    case 3:
      if (greek) symbol = "\xED";
      label = greek ? " = " : "Poisson's ratio = ";
      value = TvlFormat("%.2f ", pMaterial->GetNu());
      break;
    case 4:
      if (greek) symbol = "\xF1";
      label = greek ? " = " : "Mass density = ";
      // A density converts as mass times per-volume, so both factors are multiplied and the unit
      // text is joined from the same two parts.
      value = TvlSlotNumber(
                  pMaterial->GetRho() * MetricToX(system, kQuantityPerVolume, 1) * MetricToX(system, kQuantityMass, 1),
                  kSlotMassDensity) +
              " ";
      unit = UnitString(system, kQuantityMass, 1) + UnitString(system, kQuantityPerVolume, 1);
      break;
    default:
      return pos;
  }
  unit = COGLPrintDoc::SuperscriptUnit(unit);
  int x = pos.x;
  if (!symbol.IsEmpty()) {
    CFont* previous = COGLPrintDoc::m_pLargeGreek ? pDC->SelectObject(COGLPrintDoc::m_pLargeGreek) : nullptr;
    pDC->TextOut(x, pos.y, symbol);
    // Measured before the previous font is restored, since the width must be that of the Greek
    // font.
    x += pDC->GetTextExtent(symbol).cx;
    if (COGLPrintDoc::m_pLargeGreek) pDC->SelectObject(previous);
  }
  for (const CString* t : {&label, &value}) {
    if (t->IsEmpty()) continue;
    pDC->TextOut(x, pos.y, *t);
    x += pDC->GetTextExtent(*t).cx;
  }
  pDC->TextOut(x, pos.y, unit);
  x += pDC->GetTextExtent(unit).cx;
  // The height of a blank in the body font gives all five property lines the same advance, with or
  // without a Greek symbol.
  return CPoint(x, pos.y + pDC->GetTextExtent(" ").cy);
}

int CTvlReport::PrintParameterTables(CDC* pDC, CPrintInfo* pInfo) {
  const CRect& r = pInfo->m_rectDraw;
  const int L = r.left, T = r.top, R = r.right;
  auto empty = [&](int x, int y) { return COGLPrintDoc::WriteLine(pDC, "", CPoint(x, y)).y - y; };
  // y is a reference and is left on the next free line, so successive calls continue the same
  // column.
  auto rows = [&](int x, int& y, std::initializer_list<int> list) {
    for (int row : list) y = WriteParamLine(pDC, row, CPoint(x, y), PrintLine(row), 14, "").y;
  };

  // Left table: parameters.
  int y = WriteHeading(pDC, "PARAMETER*         VALUE                ", CPoint(L, T));
  y = T + (int)(1.5 * (y - T));
  rows(L, y, {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
  y += (int)(0.5 * empty(L, y));
  rows(L, y, {22, 23, 24});
  const int yL = y;

  // Right table: stiffnesses.
  const int xs = L + (R - L) / 2;
  const CString head = "STIFFNESS          VALUE                ";
  y = WriteHeading(pDC, head, CPoint(xs, T));
  int wh;
  {
    CFont* previous = COGLPrintDoc::m_pBoldFont ? pDC->SelectObject(COGLPrintDoc::m_pBoldFont) : nullptr;
    wh = pDC->GetTextExtent(head).cx;
    if (COGLPrintDoc::m_pBoldFont) pDC->SelectObject(previous);
  }
  y = T + (int)(1.5 * (y - T));
  rows(xs, y, {-1, -2, -3, -11, -12, -9, -7, -8});
  y += (int)(0.5 * empty(xs, y));
  rows(xs, y, {-10});
  // Three empty lines bring both tables to the same depth: 12 rows, a half and 3 on the left, 8, a
  // half, 1, 3 empty and 3 on the right, 15.5 lines each. The rules below are placed from the left
  // table alone, so a row added to one side must be balanced on the other.
  y += 3 * empty(xs, y);
  rows(xs, y, {-4, -5, -6});

  // Rules under both tables, the footnote in the small font.
  const int yr = COGLPrintDoc::WriteLine(pDC, "", CPoint(L, yL)).y;
  pDC->MoveTo(L, yr);
  pDC->LineTo(L + wh, yr);
  pDC->MoveTo(xs, yr);
  pDC->LineTo(xs + wh, yr);
  CFont* previous = COGLPrintDoc::m_pSuperScript ? pDC->SelectObject(COGLPrintDoc::m_pSuperScript) : nullptr;
  TEXTMETRIC tm;
  pDC->GetTextMetrics(&tm);
  y = yr + (int)(0.5 * tm.tmHeight);
  COGLPrintDoc::WriteLine(pDC, "* Apply to an equivalent cross section of base material", CPoint(L, y));
  if (COGLPrintDoc::m_pSuperScript) pDC->SelectObject(previous);
  return COGLPrintDoc::WriteLine(pDC, "", CPoint(L, y)).y;
}

// Breaks the text greedily, character by character, and writes one line per pass of the outer
// loop. The index i moves over the text; the result is the y below the last line, or pos.y for an
// empty text.
int CTvlReport::PrintComment(CDC* pDC, CPrintInfo* pInfo, const CString& text, CPoint pos) {
  const CRect& r = pInfo->m_rectDraw;
  TEXTMETRIC tm;
  pDC->GetTextMetrics(&tm);
  // The width is tested before a character is added, so a line can pass wmax by one character; the
  // reserve of six widest characters takes that up.
  const int wmax = (r.right - r.left) - 6 * tm.tmMaxCharWidth;
  const int n = text.GetLength();
  int i = 0, y = pos.y;
  while (i < n) {
    CString line;
    bool wrapped = false;
    while (i < n) {
      // Every line takes at least one character, so a page too narrow for one still ends.
      if (!line.IsEmpty() && pDC->GetTextExtent(line).cx >= wmax) {
        wrapped = true;
        break;
      }
      const char c = text[i];
      // Blanks at the start of a line are dropped, both after a wrap and after a line break in the
      // text.
      if (line.IsEmpty() && c == ' ') {
        ++i;
        continue;
      }
      if (c == '\r') {
        // A CR LF pair is one break, a lone CR is one too. Two breaks in a row leave line empty
        // and so print an empty line.
        i += (i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
        break;
      }
      if (c == '\n') {
        ++i;
        break;
      }
      line += c;
      ++i;
    }
    // Runs only when the width cut a word in two. For "steel bea" with "m" to come, p is 5 and i
    // goes back 4, onto the blank, which the next line skips. A word without a blank before it
    // stays cut where the width ended.
    if (wrapped && i < n && line[line.GetLength() - 1] != ' ' && text[i] != ' ') {
      const int p = line.ReverseFind(' ');
      if (p > 0) {
        i -= line.GetLength() - p;
        line = line.Left(p);
      }
    }
    y = COGLPrintDoc::WriteLine(pDC, line, CPoint(pos.x, y)).y;
  }
  return y;
}

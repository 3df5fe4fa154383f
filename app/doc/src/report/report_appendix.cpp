// The results appendix: page 1 with the picture of the first view, its frame, scale and limits,
// then the model information (modelling view) or the forces, the stress summary and the first
// rows of the stress table (result view); the further pages of the table; the thin-walled
// segment blocks and the massive node rows.
#include <algorithm>
#include <cmath>
#include <memory>

#include "dimconv/slots.h"
#include "doc/printviews.h"
#include "doc/report.h"
#include "doc/tarveldoc.h"
#include "femcells/element.h"
#include "netgeom/axis.h"
#include "netgeom/snode.h"
#include "profilelib/crsectcomp.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"
#include "viewprint/dc.h"
#include "viewprint/ogldib.h"
#include "viewprint/printdoc.h"

namespace {

// The view's numbering switch, given back its value when the scope ends.
struct DrawSelNumScope {
  // The value on entry. The destructor writes it back even when the constructor left the switch
  // alone.
  int saved;
  explicit DrawSelNumScope(bool on) : saved(TvlReportState().drawSelNum) {
    // A false argument does not clear the switch: numbering already turned on stays on.
    if (on) TvlReportState().drawSelNum = 1;
  }
  ~DrawSelNumScope() { TvlReportState().drawSelNum = saved; }
};

// The length comes in as millimetres and leaves in the unit, format and decimals of the length
// slot, with the prefix in front and the unit label behind.
CString LengthValue(const char* prefix, double mm) {
  const CUnitSettings units = CUnitSettings::Current();
  const int unit = units.Unit(kSlotLength);
  return CString(prefix) + TvlSlotNumber(mm * units.Factor(kQuantityLength, unit), kSlotLength) + " " +
         units.Label(kQuantityLength, unit);
}

// Principal coordinates (y', z') of a point of the section plane.
void Principal(const CCrSectComp& comp, double y, double z, double& yp, double& zp) {
  // Without an axis or its origin, the section coordinates themselves serve as principal ones.
  const CAxis* axis = comp.GetAxis();
  if (!axis || !axis->GetOrigin()) {
    yp = y;
    zp = z;
    return;
  }
  const double a = axis->GetAngle();
  // Shift to the axis origin first, then turn by the axis angle. With an angle of 30 degrees, a
  // point 2 to the right of the origin (dy = 2, dz = 0) gets y' = 1.73 and z' = -1.
  const double dy = y - axis->GetOrigin()->x, dz = z - axis->GetOrigin()->y;
  yp = dy * std::cos(a) + dz * std::sin(a);
  zp = -dy * std::sin(a) + dz * std::cos(a);
}

CString Signed(double v, int slot) { return TvlAlignSign(TvlSlotNumber(v, slot)); }

// The label with its last two characters replaced by the superscript two when it holds a 2.
CString SquareLabel(const CString& label, bool anyTwo) {
  // With anyTwo a 2 anywhere in the label counts, otherwise only one at its end. The cut is two
  // characters either way, so "mm^2" becomes "mm" plus the superscript; a label of one character
  // is returned as it is.
  const bool has = anyTwo ? label.Find('2') >= 0 : (label.GetLength() > 0 && label[label.GetLength() - 1] == '2');
  if (!has || label.GetLength() < 2) return label;
  return label.Left(label.GetLength() - 2) + '\xB2';
}

}  // namespace

// Writes y, z, y' and z' of one point on a single text line. The columns start at 1, 3, 5 and 7
// twelfths of the width, for example at 100, 300, 500 and 700 for a width of 1200. Both stress
// tables place their headings by the same twelfths and their stress column at the ninth, so these
// positions must change together.
void CTvlReport::WriteCoordinates(CDC* pDC, double y, double z, int left, int width, int top) {
  const CUnitSettings units = CUnitSettings::Current();
  const double f = units.Factor(kQuantityLength, units.Unit(kSlotLength));
  double yp, zp;
  Principal(Comp(), y, z, yp, zp);
  const double values[4] = {y * f, z * f, yp * f, zp * f};
  for (int n = 0; n < 4; ++n)
    COGLPrintDoc::WriteLine(pDC, Signed(values[n], kSlotLength), CPoint(left + (int)((2 * n + 1) * width / 12.0), top));
}

namespace {

// Sizes of the appendix picture: on the page (90 % of the width, the view's aspect) and of the
// bitmap it is drawn into (the resolution's share of the page size, 1024 pixels wide at 0).
struct PictureLayout {
  int picW, picH, bmpW, bmpH;
};
PictureLayout LayoutPicture(IPrintView* view, int W) {
  CSize client = view ? view->GetClientSize() : CSize(1, 1);
  // A view without a usable client area counts as square, which also keeps the division below from
  // dividing by zero.
  if (client.cx <= 0 || client.cy <= 0) client = CSize(1, 1);
  const double aspect = (double)client.cy / client.cx;
  PictureLayout pic;
  pic.picW = std::max(1, (int)(0.9 * W));
  pic.picH = std::max(1, (int)(aspect * pic.picW));
  // A resolution of 50 with a picture 4000 wide gives a bitmap 2000 wide. The clamp bounds the
  // bitmap's memory and keeps its size at least 1.
  pic.bmpW = std::clamp(iPrintResolution == 0 ? 1024 : (int)(pic.picW * iPrintResolution * 0.01), 1, 8192);
  // The height follows from the clamped width, so the aspect holds unless the height itself
  // reaches a limit.
  pic.bmpH = std::clamp((int)(pic.bmpW * aspect), 1, 8192);
  return pic;
}

// Draws the picture of the view (the model in the default view without one) at (left, top) and
// fills its view transform; returns the model's limits when there is no view (the caller
// deletes them), else null. The page's font is selected again afterwards and described in
// description.
double* DrawPicture(CTvlReport& report, IPrintView* view, CDC* pDC, int left, int top, const PictureLayout& pic,
                    bool numbers, double* transform, CFont*& normal, LOGFONT& description) {
  // The font height is a share of the bitmap and not of the page, because the bitmap is stretched
  // to the page size afterwards: 1024 pixels of width give a height of 25.
  CFont picFont;
  picFont.CreateFont((int)(0.025 * pic.bmpW), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_DECORATIVE,
                     "Times New Roman");
  // SelectObject hands back the page's font. It has to be kept, both to restore it below and to
  // derive the upright label font in DrawPictureFrame.
  normal = pDC->SelectObject(&picFont);
  if (normal)
    normal->GetLogFont(&description);
  else
    description = pDC->Description();
  // Without a view the program's default view transform serves.
  DefaultViewTransform(transform);
  double* limits = nullptr;
  {
    // The scope must enclose the drawing, and it ends before the page text is written, so
    // numbering is switched on for the picture alone.
    DrawSelNumScope scope(numbers);
    std::unique_ptr<COGLDIB> dib;
    if (view) {
      // The view passes ownership of the bitmap to the caller; the unique_ptr deletes it at the
      // end of the block.
      dib.reset(view->MakeOGLDIB(CSize(pic.bmpW, pic.bmpH), pDC));
      view->GetViewTransform(transform);
    } else {
      dib = std::make_unique<COGLDIB>();
      dib->UseFontBMPs(true);
      const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
      // The result of PreDraw is passed on and not tested here: the projection call is needed in
      // either case, as it supplies the limits.
      const bool gl = dib->PreDraw(pDC, CSize(pic.bmpW, pic.bmpH), white, 0, 0);
      double yMin, yMax, zMin, zMax;
      report.SetupModelProjection(yMin, yMax, zMin, zMax, gl);
      dib->PostDraw();
      // Same layout as a view volume: y' from and to, z' from and to, then a depth range of -1 to
      // 1. It is allocated with new[] because DrawPictureFrame and the caller release it with
      // delete[].
      limits = new double[6]{yMin, yMax, zMin, zMax, -1.0, 1.0};
    }
    // A view may return no bitmap; the picture area then stays empty and the page goes on.
    if (dib) dib->PrintStrech(pDC->GetSafeHdc(), left, top, CSize(pic.bmpW, pic.bmpH), CSize(pic.picW, pic.picH));
  }
  // picFont is local, so it must be out of the device context before it is destroyed on return.
  pDC->SelectObject(normal);
  return limits;
}

// The frame around the picture; for a plan view with the scale and the limits of both axes
// (the view's own, or the model's limits when given; the caller deletes them).
void DrawPictureFrame(IPrintView* view, CDC* pDC, int left, int top, const PictureLayout& pic, const double* transform,
                      double*& limits, CFont* normal, const LOGFONT& description) {
  const int picW = pic.picW, picH = pic.picH;
  CFont upright;
  LOGFONT rotated = description;
  // Windows counts these angles in tenths of a degree, so 900 makes the text run upwards.
  rotated.lfEscapement = rotated.lfOrientation = 900;
  upright.CreateFontIndirect(&rotated);
  // Outside a plan view no single scale or axis limit applies, so a plain closed rectangle is
  // drawn. The limits are left as they came, for the caller to delete.
  if (!IsPlanView(transform)) {
    pDC->MoveTo(left, top + picH);
    pDC->LineTo(left, top);
    pDC->LineTo(left + picW, top);
    pDC->LineTo(left + picW, top + picH);
    pDC->LineTo(left, top + picH);
    return;
  }
  // HORZRES is in pixels and HORZSIZE in millimetres, so p is the pixels per millimetre of the
  // output device; a device that reports no size gets 1.
  const int hsize = pDC->m_hAttribDC->GetDeviceCaps(HORZSIZE);
  const double p = hsize > 0 ? (double)pDC->m_hAttribDC->GetDeviceCaps(HORZRES) / hsize : 1.0;
  // Limits already supplied by DrawPicture take precedence, and only when there are none is the
  // view asked. If it fails, whatever it may have allocated is freed and a range of -1 to 1 stands
  // in, so limits is never null below.
  if (!limits && (!view || view->GetViewVolume(limits) != 1 || !limits)) {
    delete[] limits;
    limits = new double[6]{-1.0, 1.0, -1.0, 1.0, -1.0, 1.0};
  }
  // Model width over printed width, both in millimetres. A range of 400 on a picture of 2000
  // pixels at 20 pixels per millimetre (100 mm) gives s = 4.
  const double s = (limits[1] - limits[0]) / (picW / p);
  const CString scale = "Scale: 1:" + TvlScaleText(s);
  const CSize ext = pDC->m_hAttribDC->GetTextExtent(scale);
  const int cx = ext.cx, cy = ext.cy, h = cy / 2;
  const int yl = top + picH + h;
  // The frame lines run half a text height past the corners, downwards at the left and right edges
  // and to the right at the top and bottom. These ends mark the limits that the labels beside them
  // name.
  pDC->MoveTo(left, yl);
  pDC->LineTo(left, top);
  pDC->LineTo(left + picW + h, top);
  pDC->MoveTo(left + picW, top);
  pDC->LineTo(left + picW, yl);
  pDC->MoveTo(left + picW + h, top + picH);
  pDC->LineTo(left, top + picH);
  pDC->TextOut((int)(left + 0.5 * picW - 0.5 * cx), yl, scale);
  // Each axis's labels less the view's own offset along that axis.
  pDC->TextOut(left, yl, LengthValue("y'= ", LabelCoordinate(transform, limits[0], false)));
  const CString right = LengthValue("y'= ", LabelCoordinate(transform, limits[1], false));
  // Shifted left by its own width so that it ends at the right edge of the picture.
  pDC->TextOut(left + picW - pDC->GetTextExtent(right).cx, yl, right);
  // Must be selected before the z' labels are measured and written. GetTextExtent ignores the
  // rotation, so cx is the length along the text: the upper label starts that far below the top
  // edge and ends at it, while the lower one starts at the bottom edge.
  pDC->SelectObject(&upright);
  const CString low = LengthValue("z'= ", LabelCoordinate(transform, limits[2], true)),
                high = LengthValue("z'= ", LabelCoordinate(transform, limits[3], true));
  pDC->TextOut(left + picW + (int)(0.5 * cy), top + picH, low);
  pDC->TextOut(left + picW + (int)(0.5 * cy), top + pDC->GetTextExtent(high).cx, high);
  // Takes the local font out of the device context before it is destroyed.
  pDC->SelectObject(normal);
}

// Result view: forces, summary and the first rows, when the job gave page 1 rows (a view in
// perspective or a page wider than tall carries none: the table pages hold every row then).
void PrintFirstRows(CTvlReport& report, CDC* pDC, CPrintInfo* pInfo, CObList* picks, int kind, int left, int y0) {
  if (!report.FirstPageCarriesRows(pInfo)) return;
  // The empty line leaves a gap and yields the common start of the forces and of the stress
  // summary, which stand side by side.
  const CPoint p1 = COGLPrintDoc::WriteLine(pDC, "", CPoint(left, y0));
  const int yF = report.PrintForces(pDC, pInfo, p1.x, p1.y, kind);
  // An unchanged y means that no forces were printed, and the summary then moves to the left
  // margin. Otherwise the sample text, set in the current font, gives the width reserved for the
  // force column.
  const int x = yF != p1.y ? left + pDC->m_hAttribDC->GetTextExtent("FORCES: 1.000000000e+000 kNm").cx : p1.x;
  const int yT = report.PrintStressTable(pDC, pInfo, x, p1.y, kind);
  // The rows start below the longer of the two columns, after a gap of one and a half lines; d is
  // the line height, found by writing an empty line.
  int y = std::max(yF, yT);
  const int d = COGLPrintDoc::WriteLine(pDC, "", CPoint(left, y)).y - y;
  y += (int)(1.5 * d);
  if (picks) report.PrintStressTablePage(picks, kind, pDC, pInfo, left, y);
}

}  // namespace

void CTvlReport::PrintModelInformation(CDC* pDC, int left, int y0) {
  CPoint pt = COGLPrintDoc::WriteLine(pDC, "", CPoint(left, y0));
  pt = COGLPrintDoc::WriteLine(pDC, "", CPoint(left, pt.y));
  int info[4] = {0, 0, 0, 0};
  Comp().GetModelInfo(info);
  // A model without nodes gets no heading either.
  if (info[0] == 0) return;
  int y = WriteHeading(pDC, "Model-information", CPoint(left, pt.y));
  // Stretches the step below the heading to one and a half times its height: a heading from 100 to
  // 120 puts the first line at 130.
  y = pt.y + (int)(1.5 * (y - pt.y));
  auto line = [&](const CString& text) { y = COGLPrintDoc::WriteLine(pDC, text, CPoint(left, y)).y; };
  // The meaning of the array depends on the kind of section: info[2] is a number of cells for a
  // thin-walled one and a symmetry code for a massive one.
  if (IsThinWalled()) {
    line(TvlFormat("   Number of nodes           %u", (unsigned)info[0]));
    line(TvlFormat("   Number of edges           %u", (unsigned)info[1]));
    line(TvlFormat("   Number of cells           %u", (unsigned)info[2]));
    line(TvlFormat("   Number of edges in cells  %u", (unsigned)info[3]));
  } else {
    line(TvlFormat("   Number of nodes           %u", (unsigned)info[0]));
    line(TvlFormat("   Number of elements        %u", (unsigned)info[1]));
    // Code 1 leaves an empty line in place of the symmetry text, and a code other than 1, 2 and 4
    // adds no line at all.
    if (info[2] == 2)
      line("   Calculated as symmetric about the z'-axis");
    else if (info[2] == 4)
      line("   Calculated as symmetric about the y'- and z'-axis");
    else if (info[2] == 1)
      line("");
  }
}

void CTvlReport::PrintResultPage(int, CDC* pDC, CPrintInfo* pInfo) {
  const CRect& r = pInfo->m_rectDraw;
  const int left = r.left, top = r.top, W = r.right - r.left, H = r.bottom - r.top;
  IPrintView* view = FirstPrintView();
  // With no view open the page is laid out as a modelling view: DrawPicture draws the model itself
  // and the model information follows.
  const bool modelView = !view || view->IsModelView();
  const int kind = m_doc.GetStressKind();
  CObList* picks = view && !modelView ? view->GetPickList() : nullptr;

  // Later pages hold table rows only and start at the top of the drawing area; without a pick list
  // they stay empty.
  if (pInfo->m_nCurPage >= 2) {
    if (picks) PrintStressTablePage(picks, kind, pDC, pInfo, left, top);
    return;
  }

  const PictureLayout pic = LayoutPicture(view, W);
  double transform[kViewTransformSize];
  CFont* normal = nullptr;
  LOGFONT description;
  // Fills transform, normal and description, which DrawPictureFrame reads, so it has to run first.
  // Numbering is switched on only for a page taller than wide.
  double* limits = DrawPicture(*this, view, pDC, left, top, pic, W < H, transform, normal, description);
  DrawPictureFrame(view, pDC, left, top, pic, transform, limits, normal, description);
  // Frees the limits whether the model projection or the view supplied them; null is fine for
  // delete[].
  delete[] limits;

  // The tenth of the picture height left free is where the scale and the y' labels stand.
  const int y0 = top + pic.picH + (int)(0.1 * pic.picH);
  // The model information (a rotated modelling view gets it too: there is no result to show).
  if (modelView)
    PrintModelInformation(pDC, left, y0);
  else
    PrintFirstRows(*this, pDC, pInfo, picks, kind, left, y0);
}

// ---- thin-walled table ----

int CThTvlReport::FirstPageCapacity(int kind) const {
  // Number of segment blocks that page 1 takes: 5 for kinds 0 to 8, 4 for kinds 9 and 10, and 3
  // from kind 11 on.
  if (kind < 9) return 5;
  if (kind <= 10) return 4;
  return 3;
}

int CThTvlReport::PrintStressTablePage(CObList* pPicks, int kind, CDC* pDC, CPrintInfo* pInfo, int x, int y) {
  if (!pPicks) return y;
  // The explanation heads the first page that carries blocks.
  const bool rowsOnPage1 = FirstPageCarriesRows(pInfo);
  // That is page 1 when it carries rows, and otherwise page 2, where the table begins.
  if (rowsOnPage1 ? pInfo->m_nCurPage <= 1 : pInfo->m_nCurPage == 2) {
    int y1 = WriteHeading(pDC, "Segment information:", CPoint(x, y));
    y += (int)(1.5 * (y1 - y));
    auto line = [&](const char* text) { y = COGLPrintDoc::WriteLine(pDC, text, CPoint(x, y)).y; };
    // The grouping by kind has to agree with PrintSegmentBlock, which prints one, two or three
    // coefficients, or the midpoint value, under the letters explained here.
    switch (kind) {
      case 0:
      case 6:
        line("Stresses are constant = c, along the length of a segment.");
        break;
      case 1:
      case 2:
      case 3:
      case 8:
      case 9:
        line("Stresses vary as a linear function along the length of a segment:");
        line("         Stress = a\xB7x + b, where x = 0.0 at node 1 and x = 1.0 at node 2.");
        break;
      case 4:
      case 5:
      case 7:
      case 10:
        line("Stresses vary as a 2nd order polynomial along the length of a segment:");
        line("         Stress = a\xB7x\xB2 + b\xB7x + c, where x = 0.0 at node 1 and x = 1.0 at node 2.");
        break;
      case 11:
        line("Stresses vary as the square-root of a 4th order polynomial along the length");
        line("of a segment. Stress at midpoint is given for each segment");
        break;
      default:
        break;
    }
    // Kind 8 falls through all three tests and gets no line on its sign.
    if (kind <= 3 || kind == 9)
      line("Stresses are defined positive as tension.");
    else if ((kind >= 4 && kind <= 7) || kind == 10)
      line("Positive direction is defined from Node 1 to Node 2.");
    else if (kind == 11)
      line("Effective stress is a scalar.");
    line(" ");
  }
  int first = 0, n = 0;
  // PageRows sets the index of the first entry for this page and the number of entries it holds.
  PageRows(kind, (int)pInfo->m_nCurPage, (int)pPicks->GetCount(), rowsOnPage1, first, n);
  // Counts from the head of the pick list and not from the top of the page, so segment numbers run
  // on over the pages.
  int index = 0;
  for (POSITION pos = pPicks->GetHeadPosition(); pos && n > 0; ++index) {
    CObject* object = pPicks->GetNext(pos);
    if (index < first) continue;
    if (CThWSeg* seg = dynamic_cast<CThWSeg*>(object))
      y = PrintSegmentBlock(seg, kind, pDC, pInfo, x, y, (unsigned)(index + 1)).y;
    // An entry that is not a segment prints nothing but still uses up its place and its number,
    // which keeps the pages in step with PageRows.
    --n;
  }
  return y;
}

// Finds stress = a·x² + b·x + c for x from 0 to 1. The four results are the values at node 1, at
// node 2 and at an interior point, then the distance of that point from node 1, with -1 for none.
void TvlSegmentCoefficients(int kind, const double r[4], double length, double& a, double& b, double& c) {
  const double s0 = r[0], s1 = r[1], sm = r[2], p = r[3];
  // For kind 11 the explanation promises only the midpoint stress, so a carries that value and is
  // no coefficient.
  if (kind == 11) {
    a = sm;
    b = c = 0.0;
    return;
  }
  // The distance as a share of the length; a segment without length gets -1 and so takes the
  // straight line.
  const double xi = length > 0.0 ? p / length : -1.0;
  // The parabola through the three points needs the interior point strictly inside.
  if (p != -1.0 && xi > 0.0 && xi < 1.0) {
    // Lagrange interpolation through x = 0, xi and 1. End values 2 and 4 with 5 at xi = 0.5 give a
    // = 4 + 8 - 20 = -8, b = 10 and c = 2; at x = 0.5 this yields -2 + 5 + 2 = 5 again. An xi of 0
    // or 1 would divide by zero.
    a = s0 / xi - s1 / (xi - 1.0) + sm / (xi * xi - xi);
    b = s1 - s0 - a;
    c = s0;
  } else {
    a = 0.0;
    b = s1 - s0;
    c = s0;
  }
}

CPoint CThTvlReport::PrintSegmentBlock(CThWSeg* pSegment, int kind, CDC* pDC, CPrintInfo* pInfo, int x, int y,
                                       unsigned number) {
  const CRect& r = pInfo->m_rectDraw;
  const int left = r.left, W = r.right - r.left;
  const CUnitSettings units = CUnitSettings::Current();
  // Kind 8 is shown in area units by its own slot, not as a stress; the factor, label, format and
  // decimals below all follow this choice.
  const int slot = kind == 8 ? kSlotOmega : kSlotStress;
  const int unit = units.Unit(slot);
  const double F = kind == 8 ? units.Factor(kQuantityArea, unit) : units.Factor(kQuantityStress, unit);
  const CString U =
      SquareLabel(kind == 8 ? units.Label(kQuantityArea, unit) : units.Label(kQuantityStress, unit), false);
  const int fmt = units.Format(slot), dec = units.Decimals(slot);
  const char conv = fmt == kFormatE ? 'e' : fmt == kFormatF ? 'f' : 'g';
  auto num = [&](double v) { return TvlFormatNumber(v, conv, dec); };

  CObList* subs = pSegment->GetSubEdges();
  // The first sub-edge stands for the whole segment; without one the block is still printed, as
  // not calculated.
  CThWSeg* e = subs && !subs->IsEmpty() ? dynamic_cast<CThWSeg*>(subs->GetHead()) : nullptr;
  double res[4] = {0.0, 0.0, 0.0, -1.0};
  const bool have = e && [&] {
    CCrSectComp& comp = Comp();
    // GetResStress takes the forces in another order than GetForce numbers them: component 7, the
    // bimoment, comes fourth, ahead of the shear forces and torsion moments.
    static const int order[8] = {0, 1, 2, 7, 3, 4, 5, 6};
    double forces[8];
    for (int i = 0; i < 8; ++i) forces[i] = comp.GetForce(order[i]);
    return e->GetResStress(kind, res, forces);
  }();
  double a = 0, b = 0, c = 0;
  if (have) TvlSegmentCoefficients(kind, res, e->GetLength(), a, b, c);
  // x has no dimension, so all three coefficients are in the same unit and take the same factor.
  a *= F;
  b *= F;
  c *= F;

  const CPoint head = COGLPrintDoc::WriteLine(pDC, TvlFormat("Segment %u: ", number), CPoint(x, y));
  CString coeff;
  if (!have) {
    coeff = "  Not calculated";
  } else if (kind == 0 || kind == 6) {
    // For kind 6 an interior value of exactly zero beside a nonzero end value marks a stress that
    // is shown with both signs.
    const bool pm = kind == 6 && res[2] == 0.0 && res[0] != 0.0;
    coeff = CString("  c = ") + (pm ? "\xB1" : "") + num(c) + " ";
  } else if (kind == 1 || kind == 2 || kind == 3 || kind == 8 || kind == 9) {
    // The linear kinds are explained as a·x + b, so the slope b and the constant c are printed
    // under the letters a and b.
    coeff = "  a = " + num(b) + ", b = " + num(c) + " ";
  } else if (kind == 4 || kind == 5 || kind == 7 || kind == 10) {
    coeff = "  a = " + num(a) + ", b = " + num(b) + ", c = " + num(c) + " ";
  } else {
    coeff = "  Midpoint = " + num(a) + " ";
  }
  if (have) coeff += "(" + U + ")";
  // Still on the line of the segment number; only now does y move down.
  y = COGLPrintDoc::WriteLine(pDC, coeff, CPoint(head.x, y)).y;

  const CString L = units.Label(kQuantityLength, units.Unit(kSlotLength));
  const int xs = left + (int)(9 * W / 12.0);
  COGLPrintDoc::WriteLine(pDC, "Node", CPoint(left + (int)(W / 60.0), y));
  const CString labels[4] = {"y (" + L + ")", "z (" + L + ")", "y' (" + L + ")", "z' (" + L + ")"};
  for (int n = 0; n < 4; ++n) COGLPrintDoc::WriteLine(pDC, labels[n], CPoint(left + (int)((2 * n + 1) * W / 12.0), y));
  y = COGLPrintDoc::WriteLine(pDC, "Stress (" + U + ")", CPoint(xs, y)).y;
  // The nodes of the first sub-edge, whose end values the rows give.
  CSNode* nodes[2] = {e ? e->GetNode1() : pSegment->GetNode1(), e ? e->GetNode2() : pSegment->GetNode2()};
  for (int k = 0; k < 2; ++k) {
    COGLPrintDoc::WriteLine(pDC, k == 0 ? "1" : "2", CPoint(left + (int)(W / 30.0), y));
    if (nodes[k]) WriteCoordinates(pDC, nodes[k]->x, nodes[k]->y, left, W, y);
    // res[0] and res[1] are the values at the two nodes and are still unscaled, unlike the
    // coefficients.
    const CString stress = have ? TvlAlignSign(num(res[k] * F)) : CString(" -");
    y = COGLPrintDoc::WriteLine(pDC, stress, CPoint(xs, y)).y;
  }
  const int yb = y;
  // The grid is drawn upwards from below the last row, four text heights in all: coefficients,
  // headings and two nodes. It fits the text only as long as a written line advances y by this
  // height.
  const int h = pDC->m_hAttribDC->GetTextExtent("|").cy;
  const int xr = xs + (int)(W / 6.0);
  pDC->MoveTo(left, yb);
  pDC->LineTo(xr, yb);
  pDC->LineTo(xr, yb - 4 * h);
  pDC->LineTo(left, yb - 4 * h);
  pDC->LineTo(left, yb);
  pDC->MoveTo(left, yb - 3 * h);
  pDC->LineTo(xr, yb - 3 * h);
  pDC->MoveTo(left, yb - 2 * h);
  pDC->LineTo(xr, yb - 2 * h);
  // Each line stands a sixtieth of the width left of a column's text. For a width of 600 the texts
  // start at 50, 150, 250, 350 and 450 and the lines at 40, 140, 240, 340 and 440. They stop below
  // the coefficient row, which spans the full width.
  for (int n : {1, 11, 21, 31, 41}) {
    const int xv = xs - (int)(W * n / 60.0);
    pDC->MoveTo(xv, yb - 3 * h);
    pDC->LineTo(xv, yb);
  }
  // Leaves one text height free before the next block.
  return CPoint(xs, yb + h);
}

// ---- massive table ----

int CMTvlReport::PrintStressTablePage(CObList* pPicks, int kind, CDC* pDC, CPrintInfo* pInfo, int x, int y) {
  if (!pPicks) return y;
  const CRect& r = pInfo->m_rectDraw;
  const int left = r.left, W = r.right - r.left;
  const CUnitSettings units = CUnitSettings::Current();
  const CString L = units.Label(kQuantityLength, units.Unit(kSlotLength));
  const CString S = SquareLabel(units.Label(kQuantityStress, units.Unit(kSlotStress)), true);
  CFont* previous = COGLPrintDoc::m_pBoldFont ? pDC->SelectObject(COGLPrintDoc::m_pBoldFont) : nullptr;
  // The heading is padded with blanks until it is wider than the page. The cap on its length ends
  // the loop even if blanks add no width.
  CString node = "Node";
  while (pDC->GetTextExtent(node).cx <= W && node.GetLength() < 4096) node += ' ';
  int y1 = COGLPrintDoc::WriteLine(pDC, node, CPoint(x, y)).y;
  const CString labels[4] = {"y (" + L + ")", "z (" + L + ")", "y' (" + L + ")", "z' (" + L + ")"};
  // Column headings go on the same line as the padded one, at the twelfths that WriteCoordinates
  // uses; four steps on is the stress column at nine twelfths.
  const int c1 = left + (int)(W / 12.0), step = (int)(W / 6.0);
  for (int n = 0; n < 4; ++n) COGLPrintDoc::WriteLine(pDC, labels[n], CPoint(c1 + n * step, y));
  COGLPrintDoc::WriteLine(pDC, "Stress (" + S + ")    ", CPoint(c1 + 4 * step, y));
  y += (int)(1.5 * (y1 - y));
  // The rows are written in the font that was selected before the heading.
  if (COGLPrintDoc::m_pBoldFont) pDC->SelectObject(previous);

  int first = 0, n = 0;
  PageRows(kind, (int)pInfo->m_nCurPage, (int)pPicks->GetCount(), FirstPageCarriesRows(pInfo), first, n);
  // Position in the whole pick list, so node numbers run on from page to page.
  int index = 0;
  for (POSITION pos = pPicks->GetHeadPosition(); pos && n > 0; ++index) {
    CObject* object = pPicks->GetNext(pos);
    if (index < first) continue;
    if (CSNode* nodeObj = dynamic_cast<CSNode*>(object))
      y = WriteStressRow(nodeObj, kind, pDC, pInfo, left, y, (unsigned)(index + 1)).y;
    // Counts entries that are not nodes too, as PageRows does its sums on the full list.
    --n;
  }
  return y;
}

CPoint CMTvlReport::WriteStressRow(CSNode* pNode, int kind, CDC* pDC, CPrintInfo* pInfo, int x, int y,
                                   unsigned number) {
  const CRect& r = pInfo->m_rectDraw;
  const int left = r.left, W = r.right - r.left;
  const CUnitSettings units = CUnitSettings::Current();
  COGLPrintDoc::WriteLine(pDC, TvlFormat("%u", number), CPoint(x, y));
  WriteCoordinates(pDC, pNode->x, pNode->y, left, W, y);
  // The stress at the node from its first owning element: a corner's own value, a mid-side
  // node's the mean of its side's corners. A node that belongs to no element prints "-".
  CString text = " -";
  const CElement* element = dynamic_cast<const CElement*>(pNode->GetGraph());
  if (element) {
    // Indices 0 to 2 are the corners and 3 to 5 the mid-side nodes.
    int at = -1;
    for (int i = 0; i < 6; ++i)
      if (element->GetNodeAt(i) == pNode) at = i;
    double v = 0.0;
    // Mid-side node 3 lies between corners 0 and 1, node 4 between 1 and 2, and node 5 between 2
    // and 0, where the remainder closes the triangle: (5 - 2) % 3 = 0.
    if (at >= 0 && at < 3)
      v = element->GetStressFromIndex(kind, at);
    else if (at >= 3)
      v = 0.5 * (element->GetStressFromIndex(kind, at - 3) + element->GetStressFromIndex(kind, (at - 2) % 3));
    // A node that its element does not list keeps the dash.
    if (at >= 0) text = Signed(v * units.Factor(kQuantityStress, units.Unit(kSlotStress)), kSlotStress);
  }
  y = COGLPrintDoc::WriteLine(pDC, text, CPoint(left + (int)(9 * W / 12.0), y)).y;
  // An empty line after each fifth number groups the rows; as the number runs on, so does the
  // grouping over a page break.
  if (number % 5 == 0) y = COGLPrintDoc::WriteLine(pDC, "", CPoint(x, y)).y;
  return CPoint(x, y);
}

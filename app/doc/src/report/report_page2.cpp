// Page 2 of the report: the additional materials with their swatches, the section forces and
// the table of the largest and smallest value of every stress component; the forces block and
// the stress table also serve the appendix for one component.
#include "dimconv/slots.h"
#include "doc/param_units.h"
#include "doc/report.h"
#include "doc/tarveldoc.h"
#include "elastlib/material.h"
#include "profilelib/crsectcomp.h"
#include "viewprint/dc.h"
#include "viewprint/ogldib.h"
#include "viewprint/printdoc.h"

namespace {

// VOID and materials that no element uses are left out, as is the base material, which page 1
// shows.
bool IsAdditional(const CMaterial* m) {
  return m && !m->IsFlagBit(kBaseMaterialFlag) && m->GetName() != CString("VOID") && m->GetElemCount() != 0;
}

}  // namespace

// The y returned by each part is the start of the next. The component -1 asks for all forces and
// all stress components.
int CTvlReport::PrintMaterialPage(CDC* pDC, CPrintInfo* pInfo) {
  const int x = pInfo->m_rectDraw.left;
  int y = PrintMaterialList(pDC, pInfo);
  y = PrintForces(pDC, pInfo, x, y, -1);
  const int y1 = COGLPrintDoc::WriteLine(pDC, "", CPoint(x, y)).y;
  y += (int)(1.5 * (y1 - y));
  return PrintStressTable(pDC, pInfo, x, y, -1);
}

// Lays the materials out in rows of three, each a swatch with five property lines. Without
// additional materials not even the heading is printed and the top of the page area is returned.
int CTvlReport::PrintMaterialList(CDC* pDC, CPrintInfo* pInfo) {
  const CRect& r = pInfo->m_rectDraw;
  const int L = r.left, T = r.top, W = r.right - r.left;
  CObList* list = Comp().GetMaterialList();
  int count = 0;
  for (POSITION pos = list->GetHeadPosition(); pos;)
    if (IsAdditional(static_cast<CMaterial*>(list->GetNext(pos)))) ++count;
  if (count == 0) return T;

  COGLDIB dib;
  dib.UseFontBMPs(false);
  const int h = COGLPrintDoc::WriteLine(pDC, "", CPoint(L, T)).y - T;
  const int sw = (int)(0.05 * W) > 0 ? (int)(0.05 * W) : 1;
  // Five lines, one for each item that PrintMaterialProps writes below, so swatch and text have
  // the same height.
  const int sh = 5 * h > 0 ? 5 * h : 1;
  const double d = 1.1 * sw;
  const int y1 = WriteHeading(pDC, "ADDITIONAL MATERIALS:", CPoint(L, T));
  // One heading advance is added again, which leaves an empty line under the heading.
  int y = 2 * y1 - T;
  // k is the number of the next material to print, counted from 1, and j its index from 0, which
  // selects the column. Skipped materials change neither.
  int k = 1, j = 0;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    CMaterial* m = static_cast<CMaterial*>(list->GetNext(pos));
    // pos is already null once the tail has been fetched. This marks the last entry of the list,
    // which need not be one that gets printed.
    const bool last = pos == nullptr;
    const int cx = L + (W / 3) * (j % 3);
    const int xt = (int)(cx + d);
    if (!IsAdditional(m)) {
      // With a row still open, y stands at the top of that row. If the list ends on a skipped
      // entry, five lines and a gap are added here: after 4 printed materials k is 5, 4 % 3 is 1
      // and y moves by 6 h.
      if (last && (k - 1) % 3 != 0) y += 6 * h;
      continue;
    }
    for (int item = 0; item <= 4; ++item) y = PrintMaterialProps(pDC, item, CPoint(xt, y), m).y;
    const int ye = y;
    const float colour[4] = {(float)m->GetRed(), (float)m->GetGreen(), (float)m->GetBlue(), 0.0f};
    dib.PreDraw(pDC, CSize(sw, sh), colour, 0, 0);
    dib.PostDraw();
    dib.PrintStrech(pDC->GetSafeHdc(), xt - (int)d, ye - sh, CSize(sw, sh), CSize(sw, sh));
    // Within a row y returns to the top for the next column. After the third material, or at the
    // end of the list, it moves one line below the block.
    y = (k % 3 != 0 && !last) ? ye - sh : ye + h;
    ++k;
    ++j;
  }
  return y;
}

namespace {

// One force line: symbol and index, the value at column 5 in the slot's format and the label.
int ForceLine(CDC* pDC, int x, int y, const char* symbol, const char* index, double value, const CString& label,
              int slot) {
  return COGLPrintDoc::WriteText(pDC, CPoint(x, y), symbol, "", index, "", "", TvlSlotNumber(value, slot) + " " + label,
                                 5, "")
      .y;
}

// The force lines with which both kinds begin the forces of one stress component, in this
// order: N x, M y, M z, V y and V z, each where its flag is set.
int LeadingForceLines(CDC* pDC, int x, int y, CCrSectComp& comp, bool n, bool my, bool mz, bool vy, bool vz) {
  // The calls below fill label and pass it on in one argument list. This works because ForceLine
  // takes it by reference and reads it after all arguments are evaluated; taken by value, it could
  // be copied too early.
  CString label;
  if (n) y = ForceLine(pDC, x, y, "N", "x", GetDispAxialForce(comp, label), label, kSlotForce);
  if (my) y = ForceLine(pDC, x, y, "M", "y", GetDispMomentY(comp, label), label, kSlotMoment);
  if (mz) y = ForceLine(pDC, x, y, "M", "z", GetDispMomentZ(comp, label), label, kSlotMoment);
  if (vy) y = ForceLine(pDC, x, y, "V", "y", GetDispShearY(comp, label), label, kSlotForce);
  if (vz) y = ForceLine(pDC, x, y, "V", "z", GetDispShearZ(comp, label), label, kSlotForce);
  return y;
}

}  // namespace

// Prints the heading in every case. For a single component it stops there and returns the line
// where the derived class adds the forces that belong to it; for -1 it prints the full list
// itself.
int CTvlReport::PrintForces(CDC* pDC, CPrintInfo*, int x, int y, int component) {
  const int y1 = WriteHeading(pDC, "FORCES:        ", CPoint(x, y));
  y = 2 * y1 - y;
  if (component != -1) return y;
  CCrSectComp& comp = Comp();
  const bool thin = IsThinWalled();
  CString label;
  double v = GetDispAxialForce(comp, label);
  y = ForceLine(pDC, x, y, "N", " ", v, label, kSlotForce);
  v = GetDispShearY(comp, label);
  y = ForceLine(pDC, x, y, "V", "y", v, label, kSlotForce);
  v = GetDispShearZ(comp, label);
  y = ForceLine(pDC, x, y, "V", "z", v, label, kSlotForce);
  v = GetDispMomentY(comp, label);
  y = ForceLine(pDC, x, y, "M", "y", v, label, kSlotMoment);
  v = GetDispMomentZ(comp, label);
  y = ForceLine(pDC, x, y, "M", "z", v, label, kSlotMoment);
  v = GetDispTorsion(comp, label);
  // The same torsion value is shown as T stv in a thin-walled report, where T wrp and Bi follow,
  // and as M x otherwise.
  y = ForceLine(pDC, x, y, thin ? "T" : "M", thin ? "stv" : "x", v, label, kSlotMoment);
  if (thin) {
    v = GetDispWarpingMoment(comp, label);
    y = ForceLine(pDC, x, y, "T", "wrp", v, label, kSlotMoment);
    v = GetDispBimoment(comp, label);
    y = ForceLine(pDC, x, y, "Bi", "", v, label, kSlotBimoment);
  }
  return y;
}

// The component numbers are the indices of the titles in PrintStressTitle. Number 8 is omega, to
// which no force belongs, so not even the heading appears.
int CThTvlReport::PrintForces(CDC* pDC, CPrintInfo* pInfo, int x, int y, int component) {
  if (component == 8) return y;
  y = CTvlReport::PrintForces(pDC, pInfo, x, y, component);
  if (component == -1) return y;
  CCrSectComp& comp = Comp();
  const int k = component;
  CString label;
  // 9 is the resulting sigma, 10 the resulting tau and 11 the effective stress. So 9 prints N, M
  // y, M z and Bi, 10 prints V y, V z and both T lines, and 11 satisfies both flags and prints all
  // eight.
  const bool normal = k == 9 || k == 11, shear = k > 9;
  y = LeadingForceLines(pDC, x, y, comp, k == 0 || normal, k == 1 || normal, k == 2 || normal, k == 4 || shear,
                        k == 5 || shear);
  if (k == 6 || shear) y = ForceLine(pDC, x, y, "T", "stv", GetDispTorsion(comp, label), label, kSlotMoment);
  if (k == 7 || shear) y = ForceLine(pDC, x, y, "T", "wrp", GetDispWarpingMoment(comp, label), label, kSlotMoment);
  if (k == 3 || normal) y = ForceLine(pDC, x, y, "Bi", "", GetDispBimoment(comp, label), label, kSlotBimoment);
  return y;
}

int CMTvlReport::PrintForces(CDC* pDC, CPrintInfo* pInfo, int x, int y, int component) {
  y = CTvlReport::PrintForces(pDC, pInfo, x, y, component);
  if (component == -1) return y;
  CCrSectComp& comp = Comp();
  const int k = component;
  CString label;
  // 10 is the resulting sigma, 11 to 13 are the resulting tau values and 14 is the effective
  // stress. Component 4 prints V y alone, 12 prints V y, V z and M x, and 14 prints all six
  // forces.
  const bool normal = k == 10 || k == 14, shear = k > 10;
  y = LeadingForceLines(pDC, x, y, comp, k == 0 || normal, k == 1 || normal, k == 2 || normal,
                        k == 3 || k == 4 || shear, k == 5 || k == 6 || shear);
  if ((k >= 7 && k <= 9) || shear) y = ForceLine(pDC, x, y, "M", "x", GetDispTorsion(comp, label), label, kSlotMoment);
  return y;
}

// A component of -1 lists every component and a valid index only that one. Any other index leaves
// an empty range, so the heading stands alone.
int CTvlReport::PrintStressTable(CDC* pDC, CPrintInfo*, int x, int y, int component) {
  const int y1 = WriteHeading(pDC, "STRESS                     MAX                     MIN       ", CPoint(x, y));
  y = 2 * y1 - y;
  const int n = ComponentCount();
  int first = 0, last = n - 1;
  if (component != -1) {
    if (component < 0 || component >= n) {
      first = 0;
      last = -1;
    } else {
      first = last = component;
    }
  }
  struct Row {
    int i;
    CString max, min;
  };
  std::vector<Row> rows;
  for (int i = first; i <= last; ++i) {
    double dMax = 0.0, dMin = 0.0;
    CString unit;
    // The range starts at 0, so a component for which the call sets nothing prints zeros.
    m_doc.GetActStressRange(i, dMax, dMin, unit, false);
    // In the thin-walled report component 8 is omega and not a stress, so it takes its own number
    // format. In the other report 8 is a tau value.
    const int slot = IsThinWalled() && i == 8 ? kSlotOmega : kSlotStress;
    auto text = [&](double v) { return TvlAlignSign(TvlSlotNumber(v, slot)) + " " + unit; };
    rows.push_back(Row{i, text(dMax), text(dMin)});
  }
  for (const Row& row : rows) {
    // Title, maximum and minimum share one y and differ only in their column; the advance of the
    // last call moves to the next row.
    PrintStressTitle(pDC, row.i, x, y);
    COGLPrintDoc::WriteText(pDC, CPoint(x, y), "", "", "", "", "", row.max, 20, "");
    y = COGLPrintDoc::WriteText(pDC, CPoint(x, y), "", "", "", "", "", row.min, 42, "").y;
  }
  return y;
}

// ---- stress component titles ----

namespace {

// The parts of a title in print order. {"", 's', "x", " due to M", "y"} gives sigma with index x,
// then "due to M" with index y.
struct Title {
  const char* plain1;
  char greek;  // 's' sigma, 't' tau, 'o' omega, 0 none
  const char* sub1;
  const char* plain2;
  const char* sub2;
};

// Each WriteText call takes one text with one index, so a title needs two; the second starts where
// the first ended. Without the Greek font the letter's name is appended to the plain text.
int WriteTitle(CDC* pDC, const Title& t, int x, int y) {
  CString plain = t.plain1, greek;
  const bool font = COGLPrintDoc::m_pLargeGreek != nullptr;
  if (t.greek) {
    static const char* const names[] = {"Sigma", "Tau", "Omega"};
    const int k = t.greek == 's' ? 0 : t.greek == 't' ? 1 : 2;
    if (font)
      greek = CString(t.greek == 's' ? '\xF3' : t.greek == 't' ? '\xF4' : '\xF9');
    else
      plain += names[k];
  }
  const CPoint p1 = COGLPrintDoc::WriteText(pDC, CPoint(x, y), plain, greek, t.sub1, "", "", "", 0, "");
  const CPoint p2 = COGLPrintDoc::WriteText(pDC, CPoint(p1.x, y), t.plain2, "", t.sub2, "", "", "", 0, "");
  // The larger of the two advances, so the next line clears both halves.
  return p1.y > p2.y ? p1.y : p2.y;
}

}  // namespace

// The order of the titles is fixed by the component numbers that PrintForces and PrintStressTable
// use. An index outside the table writes nothing and returns y.
int CThTvlReport::PrintStressTitle(CDC* pDC, int index, int x, int y) {
  static const Title titles[12] = {
      {"", 's', "x", " due to N", ""},    {"", 's', "x", " due to M", "y"},   {"", 's', "x", " due to M", "z"},
      {"", 's', "x", " due to Bi", ""},   {"", 't', " ", " due to V", "y"},   {"", 't', " ", " due to V", "z"},
      {"", 't', " ", " due to T", "stv"}, {"", 't', " ", " due to T", "wrp"}, {"", 'o', "", "", ""},
      {"Resulting ", 's', "x", "", ""},   {"Resulting ", 't', "", "", ""},    {"Effective stress", 0, "", "", ""}};
  if (index < 0 || index >= 12) return y;
  return WriteTitle(pDC, titles[index], x, y);
}

// Here a shear force or the moment M x has separate titles for its xy and xz parts, which is why
// the resulting values start at 10 and not at 9. CMTvlReport::PrintForces depends on this order.
int CMTvlReport::PrintStressTitle(CDC* pDC, int index, int x, int y) {
  static const Title titles[15] = {
      {"", 's', "x ", " due to N", ""},  {"", 's', "x ", " due to M", "y"}, {"", 's', "x ", " due to M", "z"},
      {"", 't', "xy", " due to V", "y"}, {"", 't', "xz", " due to V", "y"}, {"", 't', "xy", " due to V", "z"},
      {"", 't', "xz", " due to V", "z"}, {"", 't', "xy", " due to M", "x"}, {"", 't', "xz", " due to M", "x"},
      {"", 't', "r ", " due to M", "x"}, {"Resulting ", 's', "x", "", ""},  {"Resulting ", 't', "xy", "", ""},
      {"Resulting ", 't', "xz", "", ""}, {"Resulting ", 't', "", "", ""},   {"Effective stress", 0, "", "", ""}};
  if (index < 0 || index >= 15) return y;
  return WriteTitle(pDC, titles[index], x, y);
}

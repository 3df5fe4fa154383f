// The report frame: print statics, page count, print data of a job, the page frame with its
// fonts, title block and footer, and the parameter lines with their symbols.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <string>

#include "dimconv/slots.h"
#include "doc/printviews.h"
#include "doc/report.h"
#include "doc/tarveldoc.h"
#include "profilelib/crsectcomp.h"
#include "thinwall/tvlthinwalled.h"
#include "viewprint/dc.h"
#include "viewprint/printdoc.h"

// Lays out and prints the pages of a section report. A job first has its pages counted, which also
// fixes whether page 1 carries table rows, then gets its text lines built, prints page by page and
// releases the lines. The document's print members make a new report object for each of these
// steps, so what must last from one step to the next lives in the document's two line arrays and
// in the statics here. Within a page the title block and the footer each cut their part off the
// drawing rectangle, and the page body gets the rest.
int iPrintMode = 0;
int iPrintResolution = 100;
BOOL bPrintBackgroundWhite = FALSE;

namespace {
// Holds the job's decision firstPageRows: 1 for rows on page 1, 0 for none, -1 while nothing is
// decided.
TvlReportStatics g_state;
}

TvlReportStatics& TvlReportState() { return g_state; }

// The three globals hold the values in use, so they overwrite the copies inside g_state before the
// snapshot is handed out.
TvlReportStatics TvlReportSaveStatics() {
  TvlReportStatics s = g_state;
  s.printMode = iPrintMode;
  s.printResolution = iPrintResolution;
  s.backgroundWhite = bPrintBackgroundWhite;
  return s;
}

void TvlReportRestoreStatics(const TvlReportStatics& saved) {
  g_state = saved;
  iPrintMode = saved.printMode;
  iPrintResolution = saved.printResolution;
  bPrintBackgroundWhite = saved.backgroundWhite;
}

// The defaults of TvlReportStatics decide the values after a reset, not the initial values of the
// globals above.
void TvlReportResetStatics() {
  TvlReportRestoreStatics(TvlReportStatics());
  COGLPrintDoc::DestroyFonts();
}

// Looks up a key in INI-style text, ignoring case, and returns the first match. A section may
// occur in several places, since each header line sets anew whether the following keys count. A
// missing key and an empty value both give an empty string.
CString TvlParseProfileText(const std::string& text, const char* section, const char* key, int maxChars) {
  bool inside = false;
  auto trim = [](std::string s) {
    const char* ws = " \t\r\n";
    // For a string of blanks only, the search returns npos and this erases everything; the npos
    // test below then keeps e + 1 from wrapping round.
    s.erase(0, s.find_first_not_of(ws));
    const size_t e = s.find_last_not_of(ws);
    s.erase(e == std::string::npos ? 0 : e + 1);
    return s;
  };
  auto same = [](const std::string& a, const char* b) { return CString(a).CompareNoCase(b) == 0; };
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const size_t length = end - at;
    const size_t start = at;
    // Moves on before any continue below can skip the line, or the loop would never end. After a
    // last line without a line feed, at is size + 1, which ends the loop.
    at = end + 1;
    // Lines longer than a profile line may be are not read.
    if (length > 4096) continue;
    const std::string t = trim(text.substr(start, length));
    if (t.empty() || t[0] == ';') continue;
    if (t.front() == '[') {
      const size_t close = t.find(']');
      // For "[Tarvel]" close is 7 and the name is the 6 characters from index 1. A header without
      // its closing bracket ends the current section and opens none.
      inside = close != std::string::npos && same(trim(t.substr(1, close - 1)), section);
      continue;
    }
    if (!inside) continue;
    // Only the first equals sign separates, so a value may hold others.
    const size_t eq = t.find('=');
    if (eq == std::string::npos || !same(trim(t.substr(0, eq)), key)) continue;
    std::string value = trim(t.substr(eq + 1));
    // A value in double quotes loses them; control bytes end it.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // The unsigned comparison keeps accented letters from 0x80 up, which would be negative as
    // signed char and cut the value. A tab inside the value does end it.
    for (size_t i = 0; i < value.size(); ++i)
      if ((unsigned char)value[i] < 0x20) {
        value.resize(i);
        break;
      }
    // The limit counts bytes after the quotes are gone; a negative one gives an empty value
    // instead of a huge size.
    if (maxChars < 0) maxChars = 0;
    if ((int)value.size() > maxChars) value.resize((size_t)maxChars);
    return CString(value);
  }
  return CString();
}

CString TvlReadProfileString(const CString& path, const char* section, const char* key, int maxChars) {
  std::ifstream in(path.GetString(), std::ios::binary);
  if (!in) return CString();
  // A profile is small: what lies beyond its first mebibyte is not read.
  std::string text(1u << 20, '\0');
  // A file shorter than the buffer sets the stream's fail state although its bytes were read, so
  // the length comes from gcount and not from the stream's state.
  in.read(text.data(), (std::streamsize)text.size());
  text.resize((size_t)std::max<std::streamsize>(0, in.gcount()));
  return TvlParseProfileText(text, section, key, maxChars);
}

CString TvlNamesText(const CString& name, const CString& org) {
  if (name.IsEmpty()) return TvlFormat("Analysis carried out by:%s", org.GetString());
  if (org.IsEmpty()) return TvlFormat("Analysis carried out by: %s", name.GetString());
  return TvlFormat("Analysis carried out by: %s, %s", name.GetString(), org.GetString());
}

// Decimals fall as the number grows, to keep its printed width about even: 5 gives 5.0000, 50
// gives 50.000 and 5000 gives 5000.0. Each limit belongs to the finer format, so 10 prints as
// 10.0000. Zero and negative numbers take the exponent form.
CString TvlScaleText(double s) {
  if (s <= 0.001) return TvlFormat("%.4e", s);
  if (s <= 0.01) return TvlFormat("%.5f", s);
  if (s <= 10) return TvlFormat("%.4f", s);
  if (s <= 100) return TvlFormat("%.3f", s);
  if (s <= 1000) return TvlFormat("%.2f", s);
  if (s <= 10000) return TvlFormat("%.1f", s);
  return TvlFormat("%.0f", s);
}

// Reads the unit settings at each call, so a change of units shows in the next number printed. A
// format that is neither E nor F prints as 'g'.
CString TvlSlotNumber(double value, int slot) {
  const CUnitSettings units = CUnitSettings::Current();
  const int f = units.Format(slot);
  return TvlFormatNumber(value, f == kFormatE ? 'e' : f == kFormatF ? 'f' : 'g', units.Decimals(slot));
}

// ---------------------------------------------------------------------------------------------

std::unique_ptr<CTvlReport> TvlMakeReport(CTarvelDoc& doc) {
  CCrSectComp* comp = doc.GetCrSectComp();
  if (comp && comp->IsKindOf(RUNTIME_CLASS(CTvlThinWalled))) return std::make_unique<CThTvlReport>(doc);
  if (!comp && doc.GetSectKind() == TvlSectKind::ThinWalled) return std::make_unique<CThTvlReport>(doc);
  return std::make_unique<CMTvlReport>(doc);
}

CTvlReport::CTvlReport(CTarvelDoc& doc) : m_doc(doc) {}

// Frees only the lines this object built in PrintLine. The document's arrays must outlive it,
// because another report object prints from them.
CTvlReport::~CTvlReport() {
  delete m_pOwnParamLines;
  delete m_pOwnStiffLines;
}

// Needs a section in the document; PrintPage tests for one before it prints anything.
CCrSectComp& CTvlReport::Comp() const { return *m_doc.GetCrSectComp(); }

// Looks at the first view only: if that one cannot print, the result is null even when a later
// view could.
IPrintView* CTvlReport::FirstPrintView() const {
  POSITION pos = m_doc.GetFirstViewPosition();
  if (!pos) return nullptr;
  return dynamic_cast<IPrintView*>(m_doc.GetNextView(pos));
}

// A decision made with the page count wins. Without one the rectangle is judged as it stands at
// the call, and a square one still counts as carrying rows.
bool CTvlReport::FirstPageCarriesRows(CPrintInfo* pInfo) const {
  if (g_state.firstPageRows >= 0) return g_state.firstPageRows == 1;
  IPrintView* view = FirstPrintView();
  if (!view || view->IsModelView() || view->IsPerspective()) return false;
  if (!pInfo) return true;
  const CRect& r = pInfo->m_rectDraw;
  return !(r.Width() > r.Height());
}

// Gives the first row and the number of rows of a page. With 130 rows, 20 on page 1 and 50 on each
// further page, page 2 starts at row 20, page 3 at 70, and page 4 at 120 with the last 10.
void CTvlReport::PageRows(int kind, int nPage, int count, bool bFirstPageRows, int& first, int& n) const {
  const int p1 = bFirstPageRows ? FirstPageCapacity(kind) : 0;
  const int pn = FurtherPageCapacity();
  if (nPage <= 1) {
    first = 0;
    n = count < p1 ? count : p1;
  } else {
    first = p1 + pn * (nPage - 2);
    n = count - first;
    if (n > pn) n = pn;
  }
  // A page past the end gets no rows, but first may then lie beyond count, so callers must go by
  // n.
  if (n < 0 || first >= count) n = 0;
}

// Must divide the rows as PageRows does, with the same kind, or rows are lost or pages stay empty:
// 130 rows with capacities 20 and 50 leave 110 after page 1, hence 1 + 2 + 1 = 4 pages. Page 1
// counts even without rows. The capacity of further pages must not be zero.
int CTvlReport::GetStressTablePages(int count, bool bFirstPageRows) {
  const int p1 = bFirstPageRows ? FirstPageCapacity(m_doc.GetStressKind()) : 0;
  const int pn = FurtherPageCapacity();
  if (count <= p1) return 1;
  const int rest = count - p1;
  return 1 + rest / pn + (rest % pn ? 1 : 0);
}

void CTvlReport::SetPrintPageCount(CPrintInfo* pInfo) {
  if (!pInfo) return;
  g_state.firstPageRows = -1;
  if (iPrintMode != 1) {
    // The model page and the material page, as PrintPage hands them out.
    pInfo->SetMaxPage(2);
    return;
  }
  IPrintView* view = FirstPrintView();
  CObList* picks = view && !view->IsModelView() ? view->GetPickList() : nullptr;
  // Page 1 carries rows only below the picture of a result view in parallel projection on a
  // page that is not wider than tall (the body of the page, after the frame's margins and its
  // title block and footer of about eight lines of 1.5 print units). The decision holds for the
  // whole job so that the page count and the pages agree and no picked row is lost.
  bool rows = view && !view->IsModelView() && !view->IsPerspective();
  const CRect& r = pInfo->m_rectDraw;
  if (rows && r.Width() > 0 && r.Height() > 0) {
    // The body's shape can differ from the page's: 2000 × 2000 leaves a width of 2000 - 150 = 1850
    // and a height of 2000 - 8 × 25 = 1800, so this square page carries no rows on page 1.
    const int w = r.Width() - (int)(0.075 * r.Width());
    const int h = r.Height() - 8 * (int)(1.5 * r.Height() / 120.0);
    rows = !(w > h);
  }
  g_state.firstPageRows = rows ? 1 : 0;
  pInfo->SetMaxPage(picks ? (UINT)GetStressTablePages((int)picks->GetCount(), rows) : 1);
}

void CTvlReport::PreparePrintData(CDC*, CPrintInfo*) {
  bPrintBackgroundWhite = FALSE;
  if (iPrintMode != 0) return;
  // A job that was not released leaves its arrays: they go before the new ones come.
  ReleasePrintData(nullptr, nullptr);
  m_doc.m_pPrintParamLines = new CStringArray;
  m_doc.m_pPrintStiffLines = new CStringArray;
  // The angle is put back after the parameter lines are built, so that the stiffness lines and the
  // document keep the value they had, whatever GetParamLines does to it.
  const double angle = m_doc.m_dAngle;
  m_doc.GetParamLines(m_doc.m_pPrintParamLines);
  m_doc.m_dAngle = angle;
  m_doc.GetStiffnessLines(m_doc.m_pPrintStiffLines);
  for (INT_PTR i = 0; i < m_doc.m_pPrintParamLines->GetSize(); ++i) {
    CString line = m_doc.m_pPrintParamLines->GetAt(i);
    // Leaves a column for the sign: "12.5" becomes " 12.5" while "-12.5" stays, so the digits line
    // up. The test for an empty line must come first, as line[0] needs a character.
    if (line.IsEmpty() || (line[0] != ' ' && line[0] != '-')) m_doc.m_pPrintParamLines->SetAt(i, " " + line);
  }
}

// Setting the pointers to null allows a second release and tells PrintLine that no job is
// prepared. Neither argument is used, which is why PreparePrintData may pass nulls.
void CTvlReport::ReleasePrintData(CDC*, CPrintInfo*) {
  delete m_doc.m_pPrintParamLines;
  delete m_doc.m_pPrintStiffLines;
  m_doc.m_pPrintParamLines = nullptr;
  m_doc.m_pPrintStiffLines = nullptr;
}

// Rows from 0 up are parameter lines; negative rows are stiffness lines counted from -1, so -1
// reads index 0 and -12 reads index 11. A row outside its array gives an empty string.
CString CTvlReport::PrintLine(int row) {
  // A page printed outside a prepared job builds its own lines.
  CStringArray* params = m_doc.m_pPrintParamLines;
  CStringArray* stiff = m_doc.m_pPrintStiffLines;
  if (!params || !stiff) {
    // Built on the first call and kept as long as this object lives, so later changes to the
    // document do not reach these lines.
    if (!m_pOwnParamLines) {
      m_pOwnParamLines = new CStringArray;
      m_pOwnStiffLines = new CStringArray;
      const double angle = m_doc.m_dAngle;
      m_doc.GetParamLines(m_pOwnParamLines);
      m_doc.m_dAngle = angle;
      m_doc.GetStiffnessLines(m_pOwnStiffLines);
      for (INT_PTR i = 0; i < m_pOwnParamLines->GetSize(); ++i) {
        CString line = m_pOwnParamLines->GetAt(i);
        if (line.IsEmpty() || (line[0] != ' ' && line[0] != '-')) m_pOwnParamLines->SetAt(i, " " + line);
      }
    }
    params = m_pOwnParamLines;
    stiff = m_pOwnStiffLines;
  }
  if (row >= 0) return row < params->GetSize() ? params->GetAt(row) : CString();
  const int k = -row - 1;
  return k < stiff->GetSize() ? stiff->GetAt(k) : CString();
}

// Shrinks pInfo->m_rectDraw itself, so each page needs a fresh rectangle. The title block comes
// first, then the footer, and the left margin last, so that the frame spans the full width and
// only the body is indented.
void CTvlReport::PrintPage(CDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo || !m_doc.GetCrSectComp()) return;
  pDC->SetBkMode(TRANSPARENT);
  // One print unit is 1/120 of the full page height and must be taken before the frame cuts the
  // rectangle: a height of 2400 gives 20 units and a font height of 30.
  const double u = (pInfo->m_rectDraw.bottom - pInfo->m_rectDraw.top) / 120.0;
  CFont body, title;
  body.CreateFont((int)(1.5 * u), 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, FF_MODERN, "Courier New");
  title.CreateFont((int)(1.5 * u), 0, 0, 0, FW_SEMIBOLD, 1, 0, 0, 0, 0, 0, 0, FF_MODERN, "Courier New");
  COGLPrintDoc::CreateFonts((int)u);
  CFont* previous = pDC->SelectObject(&title);
  PrintTitleBlock(pDC, pInfo);
  // The line with the names stands on page 1 of the report only, not in the appendix (mode 1).
  PrintHeaderFooter(pDC, pInfo, pInfo->m_nCurPage == 1 && iPrintMode != 1);
  CRect& r = pInfo->m_rectDraw;
  r.left += (int)(0.075 * (r.right - r.left));
  pDC->SelectObject(&body);
  if (iPrintMode == 1)
    PrintResultPage(1, pDC, pInfo);
  else if (pInfo->m_nCurPage == 1)
    PrintModelPage(pDC, pInfo);
  else if (pInfo->m_nCurPage == 2)
    PrintMaterialPage(pDC, pInfo);
  // The fonts are local to this method and must be out of the device context before they are
  // destroyed on return.
  pDC->SelectObject(previous);
  COGLPrintDoc::DestroyFonts();
}

namespace {

// The program's logo, 32 × 32 monochrome: an I-beam section in a frame.
CTvlImage Logo() {
  CTvlImage logo;
  logo.Fill(32, 32, 0xFFFFFF);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool frame = x == 0 || y == 0 || x == 31 || y == 31;
      // Flanges and web mirror about the centre: rows 5 to 8 and 23 to 26 are the flanges, and
      // columns 14 to 17 join them.
      const bool flange = (y >= 5 && y <= 8) || (y >= 23 && y <= 26);
      const bool beam = (flange && x >= 6 && x <= 25) || (y > 8 && y < 23 && x >= 14 && x <= 17);
      if (frame || beam) logo.pixels[(size_t)y * 32 + x] = 0x000000;
    }
  return logo;
}

}  // namespace

void CTvlReport::PrintTitleBlock(CDC* pDC, CPrintInfo* pInfo) {
  CRect& r = pInfo->m_rectDraw;
  // The whole block is measured in heights of the font now selected, so PrintPage must select the
  // title font before the call.
  const int h = pDC->m_hAttribDC->GetTextExtent(" ").cy;
  pDC->SetTextAlign(0);
  // The logo's top-left 30 × 30 pixels, stretched to 3h × 3h.
  CTvlImage logo = Logo();
  CTvlImage part;
  part.Fill(30, 30, 0);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) part.pixels[(size_t)y * 30 + x] = logo.At(x, y);
  pDC->StretchImage(CRect(r.left + 3 * h, r.top, r.left + 6 * h, r.top + 3 * h), part);

  CString title = IsThinWalled() ? "Tarvel Thin-walled " : "Tarvel Massive ";
  title += iPrintMode == 1 ? "Appendix" : "Report";
  const int y = r.top + (int)(1.5 * h);
  const int w = pDC->GetTextExtent(title).cx;
  pDC->TextOut((r.right - r.left - 3 * h - w) / 2, y, title);

  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const CString date = TvlFormat("%s %d. %d  ", COGLPrintDoc::GetMonth(local.tm_mon + 1).GetString(), local.tm_mday,
                                 local.tm_year + 1900);
  pDC->TextOut(r.right - pDC->GetTextExtent(date).cx, y, date);

  pDC->MoveTo(r.left + 3 * h, r.top + 3 * h);
  pDC->LineTo(r.right, r.top + 3 * h);
  // The block takes six text heights: three for the logo and the title down to the rule, and three
  // left free below it.
  r.top += 6 * h;
}

// Works up from the bottom edge. With bottom 2400 and a line height of 30 the text stands at 2370,
// the rule at 2360 and the top of the names' box at 2315; the body then ends at 2360 without names
// or at 2315 with them.
void CTvlReport::PrintHeaderFooter(CDC* pDC, CPrintInfo* pInfo, bool bWithNames) {
  CRect& r = pInfo->m_rectDraw;
  TEXTMETRIC tm;
  pDC->m_hAttribDC->GetTextMetrics(&tm);
  int lh = tm.tmHeight;
  // Where y grows upwards the bottom is less than the top; the negative line height turns all the
  // offsets below round.
  if (r.bottom - r.top < 0) lh = -lh;
  const int cw = tm.tmAveCharWidth;
  pDC->TextOut(6 * cw, r.bottom - lh, TvlFormat("Document %s", m_doc.GetTitle().GetString()));
  const CString page = TvlFormat("Page %u/%u  ", pInfo->m_nCurPage, pInfo->GetMaxPage());
  pDC->TextOut(r.right - pDC->GetTextExtent(page).cx, r.bottom - lh, page);
  const int yr = r.bottom - lh + (int)(-lh / 3.0);
  pDC->MoveTo(r.left + 5 * cw, yr);
  pDC->LineTo(r.right - cw, yr);
  if (!bWithNames) {
    r.bottom = yr;
    return;
  }
  const int yt = (int)(yr - 1.5 * lh);
  // Draws three sides of the box; the rule above the page number already forms the fourth.
  pDC->MoveTo(r.left + 5 * cw, yr);
  pDC->LineTo(r.left + 5 * cw, yt);
  pDC->LineTo(r.right - cw, yt);
  pDC->LineTo(r.right - cw, yr);
  // A path set in the statics takes precedence over the profile in the settings directory.
  CString path = g_state.profilePath;
  if (path.IsEmpty()) path = TvlGetDocHost()->GetSettingsDir() + "profile.ini";
  const CString name = TvlReadProfileString(path, "Tarvel", "user", 39);
  const CString org = TvlReadProfileString(path, "Tarvel", "org", 49);
  pDC->TextOut(6 * cw, yr - lh, TvlNamesText(name, org));
  r.bottom = yt;
}

namespace {

// The printed symbol of a parameter line: its letters, its index and a text after it, by the
// line's row (0 to 24 the parameters, -1 to -12 the stiffnesses).
struct CParamSymbol {
  int row;
  const char* symbol;
  const char* index;
  const char* suffix;
};

// The rows are the numbers PrintLine takes, so a change in the order of the document's lines needs
// the same change here, or a value prints under another symbol.
constexpr CParamSymbol kParamSymbols[] = {
    {0, "True area", "", ""},
    {1, "A", "", ""},
    {2, "Weight per unit length", "", ""},
    {3, "Mass per unit length", "", ""},
    {4, "I", "y", ""},
    {5, "I", "z", ""},
    {6, "I", "t", ""},
    {7, "I", "omega", ""},
    {8, "I", "r", ""},
    {9, "S", "y", ""},
    {10, "S", "z", ""},
    {11, "r", "y", ""},
    {12, "r", "z", ""},
    {13, "Kappa", "y", ""},
    {14, "Kappa", "z", ""},
    {15, "y", "s", ""},
    {16, "z", "s", ""},
    {17, "y'", "c", ""},
    {18, "z'", "c", ""},
    {19, "y'", "s", ""},
    {20, "z'", "s", ""},
    {21, "Angle (y',y)", "", ""},
    {22, "I", "y'", "(y' at C)"},
    {23, "I", "z'", "(z' at C)"},
    {24, "I", "y'z'", "(at C)"},
    {-1, "EA", "", ""},
    {-2, "EI", "y", ""},
    {-3, "EI", "z", ""},
    {-4, "EI", "y'", ""},
    {-5, "EI", "z'", ""},
    {-6, "EI", "y'z'", ""},
    {-7, "GA", "sy", ""},
    {-8, "GA", "sz", ""},
    {-9, "GI", "t", ""},
    {-10, "GA", "", ""},
    {-11, "EI", "omega", ""},
    {-12, "GI", "r", ""},
};

}  // namespace

CPoint CTvlReport::WriteParamLine(CDC* pDC, int row, CPoint pos, const CString& line, int column,
                                  const CString& separator) {
  // Returning the position unchanged lets the next line take this place, so a value that was not
  // calculated leaves no gap.
  if (line.Find("Not calculated") >= 0) return pos;
  CString symbol, greekSymbol, index, greekIndex, suffix;
  for (const CParamSymbol& s : kParamSymbols) {
    if (s.row != row) continue;
    symbol = s.symbol;
    index = s.index;
    suffix = s.suffix;
  }
  // Omega and kappa are Greek letters where the print document has the Greek fonts.
  if (index == "omega" && COGLPrintDoc::m_pSuperScriptGreek) {
    // The Latin text is emptied when the Greek one is set, so that only one of them carries the
    // index. Without the Greek font the word itself is printed.
    index.Empty();
    greekIndex = "\xF9";
  }
  if (symbol == "Kappa" && COGLPrintDoc::m_pLargeGreek) {
    symbol.Empty();
    greekSymbol = "\xEA";
  }
  return COGLPrintDoc::WriteText(pDC, pos, symbol, greekSymbol, index, greekIndex, suffix, line, column, separator);
}

// Returns the y that WriteLine hands back, for the caller to go on from. Without the bold font the
// heading is written in the font already selected, and then there is nothing to restore.
int CTvlReport::WriteHeading(CDC* pDC, const CString& text, CPoint pos) {
  CFont* previous = COGLPrintDoc::m_pBoldFont ? pDC->SelectObject(COGLPrintDoc::m_pBoldFont) : nullptr;
  const int y = COGLPrintDoc::WriteLine(pDC, text, pos).y;
  if (COGLPrintDoc::m_pBoldFont) pDC->SelectObject(previous);
  return y;
}

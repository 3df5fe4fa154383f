// The printing side of the print library: line writers on a device of fixed metrics, the
// report fonts, the off-screen picture and the PDF print job.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QPrinter>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tarvel/lsan_system_libraries.h"
#include "tarvel/test_support.h"
#include "viewprint/ogldib.h"
#include "viewprint/printdoc.h"
#include "viewprint/printjob.h"
#include "viewprint/recorddc.h"

namespace {

// Checks the print library from single text lines up to whole PDF jobs. The text tests select a
// font into a CRecordingDC, call the COGLPrintDoc writers and compare the recorded positions. The
// picture tests draw with OpenGL through COGLDIB and read pixels back, as far as the machine
// offers a context. The job tests run a PagesClient and compare its counters, and for written
// files also the text that pdftotext extracts. The report fonts are static members, so FontsScope
// destroys them on leaving a test, even when an ASSERT returns early.
struct FontsScope {
  explicit FontsScope(int size) { COGLPrintDoc::CreateFonts(size); }
  ~FontsScope() { COGLPrintDoc::DestroyFonts(); }
};

// On a CRecordingDC each character of this font is half the height wide, so height 82 gives the 41
// that the expected positions below are built from.
CFont BodyFont(int height) {
  CFont font;
  font.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, FF_MODERN, "Courier New");
  return font;
}

}  // namespace

TEST(PrintFonts, SizesFollowThePrintUnit) {
  FontsScope fonts(55);
  ASSERT_NE(COGLPrintDoc::m_pBoldFont, nullptr);
  EXPECT_EQ(COGLPrintDoc::m_pBoldFont->Description().lfHeight, 82);
  EXPECT_EQ(COGLPrintDoc::m_pBoldFont->Description().lfWeight, FW_BOLD);
  EXPECT_EQ(COGLPrintDoc::m_pSuperScript->Description().lfHeight, 55);
  EXPECT_EQ(COGLPrintDoc::m_pSuperScriptGreek->Description().lfCharSet, GREEK_CHARSET);
  EXPECT_EQ(COGLPrintDoc::m_pLargeGreek->Description().lfCharSet, GREEK_CHARSET);
  // FontsScope calls DestroyFonts once more when the test ends, so a second call with the fonts
  // already gone has to be harmless.
  COGLPrintDoc::DestroyFonts();
  EXPECT_EQ(COGLPrintDoc::m_pBoldFont, nullptr);
  EXPECT_EQ(COGLPrintDoc::m_pLargeGreek, nullptr);
  // A size of 0 creates no superscript font and leaves the pointer null.
  COGLPrintDoc::CreateFonts(0);
  EXPECT_EQ(COGLPrintDoc::m_pSuperScript, nullptr);
}

TEST(PrintText, WriteLineAdvancesByTheFontHeight) {
  CRecordingDC dc(4800, 6600, 23.6);
  CFont body = BodyFont(82);
  dc.SelectObject(&body);
  const CPoint next = COGLPrintDoc::WriteLine(&dc, "abc", CPoint(100, 200));
  // The returned point moves in both directions: x by three characters of 41 to 223, y by the font
  // height of 82 to 282.
  EXPECT_EQ(next, CPoint(100 + 3 * 41, 282));
  ASSERT_EQ(dc.m_texts.size(), 1u);
  EXPECT_EQ(dc.m_texts[0].x, 100);
  EXPECT_EQ(dc.m_texts[0].y, 200);
  // An empty text only advances.
  EXPECT_EQ(COGLPrintDoc::WriteLine(&dc, "", CPoint(7, 10)), CPoint(7, 92));
  // The count is still 1, so the empty text moved the position without a draw call.
  EXPECT_EQ(dc.m_texts.size(), 1u);
}

TEST(PrintText, WriteTextPlacesPartsAndColumn) {
  CRecordingDC dc(4800, 6600, 23.6);
  FontsScope fonts(55);
  CFont body = BodyFont(82);
  dc.SelectObject(&body);
  // Symbol, lowered index in the small font, value at column 14 of the body font.
  const CPoint next = COGLPrintDoc::WriteText(&dc, CPoint(0, 100), "I", "", "y", "", "", " 1.0 mm^4", 14, "");
  // Empty arguments produce no draw call: only the symbol, the index and the value are recorded.
  ASSERT_EQ(dc.m_texts.size(), 3u);
  EXPECT_EQ(dc.m_texts[0].text, "I");
  EXPECT_EQ(dc.m_texts[1].text, "y");
  EXPECT_EQ(dc.m_texts[1].font.lfHeight, 55);
  // A larger y is further down the page, so this is what makes the index a lowered one.
  EXPECT_GT(dc.m_texts[1].y, 100);
  // The column counts from the start point in body-font characters, 14 * 41 = 574, whatever width
  // the symbol and index took.
  EXPECT_EQ(dc.m_texts[2].x, 14 * 41);
  EXPECT_EQ(next.y, 182);
  // The value has nine characters, counting the leading space and the caret, so the end is 574 +
  // 369 = 943.
  EXPECT_EQ(next.x, 14 * 41 + 9 * 41);
  // Column 0: separator and text right after the symbol parts; units print superscripts.
  dc.m_texts.clear();
  COGLPrintDoc::WriteText(&dc, CPoint(0, 0), "A", "", "", "", "", "2 mm^2", 0, " = ");
  ASSERT_EQ(dc.m_texts.size(), 3u);
  // The symbol "A" is one character wide, so the separator starts at 41.
  EXPECT_EQ(dc.m_texts[1].x, 41);
  EXPECT_EQ(dc.m_texts[2].text, "2 mm\xB2");
  // The Greek symbol goes in the large Greek font.
  dc.m_texts.clear();
  COGLPrintDoc::WriteText(&dc, CPoint(0, 0), "", "\xEA", "y", "", "", "", 0, "");
  ASSERT_GE(dc.m_texts.size(), 1u);
  // The font's character set decides which letter a byte above 0x7F prints as, so the font is
  // checked here and not just the text.
  EXPECT_EQ(dc.m_texts[0].font.lfCharSet, GREEK_CHARSET);
}

TEST(PrintText, MonthsEscapesAndUnits) {
  struct Case {
    int month;
    const char* name;
  } months[] = {{1, "January"}, {9, "September"}, {12, "December"}, {0, ""}, {13, ""}};
  // Numbers outside 1 to 12 give an empty name; 0 and 13 test both edges.
  for (const Case& c : months) EXPECT_EQ(COGLPrintDoc::GetMonth(c.month), c.name) << c.month;
  COGLPrintDoc doc;
  EXPECT_EQ(doc.EscDecodeString("a\\tb\\nc\\\\d\\x"), "a\tb\nc\\dx");
  EXPECT_EQ(doc.GetDecimalPoint(), ".");
  EXPECT_EQ(COGLPrintDoc::SuperscriptUnit("N/mm^2"), "N/mm\xB2");
  EXPECT_EQ(COGLPrintDoc::SuperscriptUnit("kg/m^3"), "kg/m\xB3");
  // The result ends at the superscript: the " x" after it is dropped.
  EXPECT_EQ(COGLPrintDoc::SuperscriptUnit("kN/m^2 x"), "kN/m\xB2");
  EXPECT_EQ(COGLPrintDoc::SuperscriptUnit("kN"), "kN");
}

TEST(OffscreenPicture, ClearsDrawsAndStretches) {
  COGLDIB dib;
  const float red[4] = {1.0f, 0.0f, 0.0f, 0.0f};
  // PreDraw returns false when there is no OpenGL context. PostDraw must still leave a 64 x 32
  // picture in the background colour, so the size and red-pixel checks below run in both cases.
  const bool gl = dib.PreDraw(nullptr, CSize(64, 32), red, 0, 0);
  if (gl) {
    // A green square over the left half.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel here, so the square covers columns 0 to 31 and leaves column 60 to the
    // background.
    glOrtho(0, 64, 0, 32, -1, 1);
    glColor3f(0.0f, 1.0f, 0.0f);
    glBegin(GL_QUADS);
    glVertex2d(0, 0);
    glVertex2d(32, 0);
    glVertex2d(32, 32);
    glVertex2d(0, 32);
    glEnd();
  }
  dib.PostDraw();
  ASSERT_EQ(dib.Image().width, 64);
  ASSERT_EQ(dib.Image().height, 32);
  EXPECT_EQ(dib.Image().At(60, 5), 0xFF0000u);
  if (gl) {
    EXPECT_EQ(dib.Image().At(5, 5), 0x00FF00u);
  }
  CRecordingDC dc(1000, 1000, 10.0);
  dib.PrintStrech(dc.GetSafeHdc(), 10, 20, CSize(64, 32), CSize(640, 320));
  ASSERT_EQ(dc.m_images.size(), 1u);
  // The target takes the stretched size, not the picture's own: 10 + 640 = 650 and 20 + 320 = 340.
  EXPECT_EQ(dc.m_images[0].target, CRect(10, 20, 650, 340));
  // The skip comes this late so that the checks which hold without OpenGL have already run.
  if (!COGLDIB::IsOpenGLAvailable()) {
    GTEST_SKIP() << "no off-screen OpenGL on this machine";
  }
  // Where OpenGL is available PreDraw has to succeed; without this check a failure would pass as
  // the fallback.
  EXPECT_TRUE(gl);
}

TEST(OffscreenPicture, FontBitmapsAreListsWhileDrawing) {
  if (!COGLDIB::IsOpenGLAvailable()) {
    GTEST_SKIP() << "no off-screen OpenGL on this machine";
  }
  CRecordingDC dc(1000, 1000, 10.0);
  CFont font = BodyFont(20);
  dc.SelectObject(&font);
  COGLDIB dib;
  // The glyph lists exist only between PreDraw and PostDraw, so the request and the selected font
  // have to be in place before PreDraw.
  dib.UseFontBMPs(true);
  const float white[4] = {1, 1, 1, 1};
  ASSERT_TRUE(dib.PreDraw(&dc, CSize(80, 40), white, 0, 0));
  const unsigned base = COGLDIB::GetFontListBase();
  EXPECT_NE(base, 0u);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 80, 0, 40, -1, 1);
  // glRasterPos stores the current colour for the bitmaps that follow, so black must be set before
  // it.
  glColor3f(0, 0, 0);
  glRasterPos2i(2, 10);
  // glCallLists adds this base to each byte of the string, so 'W' (87) calls list base + 87.
  glListBase(base);
  glCallLists(2, GL_UNSIGNED_BYTE, "WW");
  dib.PostDraw();
  EXPECT_EQ(COGLDIB::GetFontListBase(), 0u);
  int dark = 0;
  // Only fully black pixels count; on the white background they can come only from the glyphs.
  for (std::uint32_t p : dib.Image().pixels) dark += p == 0;
  EXPECT_GT(dark, 10);
}

namespace {

// A client that writes its page number and a Greek letter on each page.
struct PagesClient : CPrintJobClient {
  UINT pages = 2;
  int begun = 0, ended = 0, printed = 0;
  CRect firstRect;
  CRect prepareRect;  // the drawing rectangle the page count was decided on
  std::vector<UINT> numbers;
  bool OnPreparePrinting(CPrintInfo* info) override {
    prepareRect = info->m_rectDraw;
    // OnPrint reads this count back through GetMaxPage for its "of N" text.
    info->SetMaxPage(pages);
    return true;
  }
  void OnBeginPrinting(CDC*, CPrintInfo*) override { ++begun; }
  void OnPrint(CDC* dc, CPrintInfo* info) override {
    // Keeps the rectangle of the first printed page only, while the counter goes up on each page.
    if (printed++ == 0) firstRect = info->m_rectDraw;
    numbers.push_back(info->m_nCurPage);
    CFont font = BodyFont(100);
    CFont* old = dc->SelectObject(&font);
    dc->TextOut(info->m_rectDraw.left + 200, 300, TvlFormat("Sheet %u of %u", info->m_nCurPage, info->GetMaxPage()));
    // The font is local to this call, so the old one goes back before it is destroyed.
    dc->SelectObject(old);
  }
  void OnEndPrinting(CDC*, CPrintInfo*) override { ++ended; }
};

}  // namespace

TEST(PrintJob, WritesEveryPageToPdf) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("tvl_printjob_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "two.pdf").string();
  PagesClient client;
  CPrintTarget target;
  target.strPdfPath = path.c_str();
  CString error;
  ASSERT_TRUE(TvlRunPrintJob(client, target, error)) << error.GetString();
  EXPECT_EQ(client.begun, 1);
  EXPECT_EQ(client.ended, 1);
  EXPECT_EQ(client.printed, 2);
  // A4 at 600 dpi with 10 mm margins: about 190 x 277 mm of printable area.
  EXPECT_NEAR(client.firstRect.Width(), 190 * 600 / 25.4, 30);
  // 277 mm at 600 dpi is about 6543 dots; the tolerance of 30 dots is about 1.3 mm.
  EXPECT_NEAR(client.firstRect.Height(), 277 * 600 / 25.4, 30);
  const std::string text = tarvel_test::run_command("pdftotext -layout '" + path + "' - 2>/dev/null");
  EXPECT_NE(text.find("Sheet 1 of 2"), std::string::npos) << text;
  EXPECT_NE(text.find("Sheet 2 of 2"), std::string::npos) << text;
  std::filesystem::remove_all(dir);
}

TEST(PrintJob, ReportsAPathThatCannotBeWritten) {
  PagesClient client;
  CPrintTarget target;
  target.strPdfPath = "/nonexistent-folder/for/sure/report.pdf";
  CString error;
  EXPECT_FALSE(TvlRunPrintJob(client, target, error));
  EXPECT_EQ(error, CString("The PDF file \"/nonexistent-folder/for/sure/report.pdf\" could not be written: No such "
                           "file or directory."));
  // The job is refused before the client is asked to draw a page.
  EXPECT_EQ(client.printed, 0);
  target.strPdfPath = "";
  EXPECT_FALSE(TvlRunPrintJob(client, target, error));
  EXPECT_FALSE(error.IsEmpty());
}

TEST(PrintJob, ReportsAMissingPrinter) {
  PagesClient client;
  CPrintTarget target;
  target.bPrinter = true;
  target.strPrinter = "no-such-printer-tarvel";
  CString error;
  EXPECT_FALSE(TvlRunPrintJob(client, target, error));
  EXPECT_FALSE(error.IsEmpty());
  EXPECT_EQ(client.printed, 0);
}

namespace {

// A PDF printer as the print dialog leaves it after "Print to File (PDF)", on A4 with 10 mm
// margins.
void ToPdf(QPrinter& printer, const std::string& path) {
  printer.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  printer.setResolution(600);
}

}  // namespace

TEST(PrintJob, OnAChosenPrinterPrintsThePagesOfItsRangeWithTheJobsNumbers) {
  tarvel_test::TempDir dir{"tvl_printer"};
  // A QPrinter needs the Qt application object, so this comes before the first one is built.
  TvlEnsureGuiApplication();
  struct RangeCase {
    int from, to;  // 0: every page
    std::vector<UINT> printed;
  };
  // A range that runs past the last page is cut to it (3 to 9 prints 3 and 4), and a last page of
  // 0 after a real first page means that single page.
  const RangeCase cases[] = {{0, 0, {1, 2, 3, 4}}, {2, 3, {2, 3}}, {3, 9, {3, 4}}, {4, 0, {4}}};
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.from);
    const std::string path = (dir.path() / ("range" + std::to_string(c.from) + ".pdf")).string();
    QPrinter printer(QPrinter::HighResolution);
    ToPdf(printer, path);
    if (c.from) {
      printer.setPrintRange(QPrinter::PageRange);
      printer.setFromTo(c.from, c.to ? c.to : c.from);
    }
    PagesClient client;
    client.pages = 4;
    CString error;
    ASSERT_TRUE(TvlRunPrintJobOn(client, printer, error)) << error.GetString();
    // Pages keep their numbers within the whole job: the range 2 to 3 reports 2 and 3, not 1 and
    // 2.
    EXPECT_EQ(client.numbers, c.printed);
    EXPECT_EQ(client.begun, 1);
    EXPECT_EQ(client.ended, 1);
    // The page count was decided on the pages' own rectangle (A4 less 10 mm margins).
    EXPECT_EQ(client.prepareRect, client.firstRect);
    EXPECT_NEAR(client.firstRect.Width(), 190 * 600 / 25.4, 30);
    const std::string text = tarvel_test::run_command("pdftotext -layout '" + path + "' - 2>/dev/null");
    for (UINT page = 1; page <= 4; ++page) {
      const bool wanted = std::find(c.printed.begin(), c.printed.end(), page) != c.printed.end();
      // Looks for absent pages as well as present ones, and the total stays 4 even when only a
      // range is printed.
      EXPECT_EQ(text.find(TvlFormat("Sheet %u of 4", page).GetString()) != std::string::npos, wanted) << page;
    }
  }
}

TEST(PrintJob, OnAChosenPrinterReportsWhatCannotBePrinted) {
  TvlEnsureGuiApplication();
  struct FailCase {
    const char* name;
    std::string path;  // empty: no file named
    int from;          // first page of the range, 0: all
    const char* reason;
  };
  const FailCase cases[] = {
      {"no file", "", 0, "No PDF file was named"},
      {"unwritable", "/nonexistent-folder/for/sure/out.pdf", 0,
       "The PDF file \"/nonexistent-folder/for/sure/out.pdf\" could not be written: No such file or directory."},
      {"range past the last page", "/tmp/never-written-by-tarvel.pdf", 5, "no pages in the range"},
  };
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.name);
    QPrinter printer(QPrinter::HighResolution);
    ToPdf(printer, c.path);
    if (c.from) {
      printer.setPrintRange(QPrinter::PageRange);
      // For the last case this asks for pages 5 to 6 of a job with four.
      printer.setFromTo(c.from, c.from + 1);
    }
    PagesClient client;
    client.pages = 4;
    CString error;
    EXPECT_FALSE(TvlRunPrintJobOn(client, printer, error));
    EXPECT_NE(error.Find(c.reason), -1) << error.GetString();
    EXPECT_EQ(client.printed, 0);
    if (!c.path.empty()) {
      // A refused job must not leave a file behind, not even when the path itself could be
      // written.
      EXPECT_FALSE(std::filesystem::exists(c.path));
    }
  }
}

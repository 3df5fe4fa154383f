// The report's layout on a recording page with fixed font metrics (a character of a font of
// height h is h/2 wide and h high): the frame, page 1, page 2, the stress titles and the
// appendix tables, with the worked numbers of the layout.
#include <algorithm>

#include "dimconv/slots.h"
#include "doc/mtvldoc.h"
#include "massive/statics.h"
#include "massive/tvlmassive.h"
#include "netgeom/snode.h"
#include "report_support.h"

namespace doctest {
namespace {

// Fixture for the layout tests. Each test draws into a recording device context and then compares
// the recorded texts, lines and images with positions worked out by hand from a text height of 82
// and a character width of 41.
class ReportLayoutTest : public ReportTest {
 protected:
  // The massive statics outlive a single document, so they are reset after each test, before the
  // base class tears down; otherwise one test's state would reach the next.
  void TearDown() override {
    MassiveResetStatics();
    ReportTest::TearDown();
  }
  // The body font of the pages on a 6600-pixel page (trunc(1.5 u) with u = 55).
  static CFont Body() {
    // The height is trunc(1.5 * 55) = trunc(82.5) = 82, which gives characters 41 wide. Tests that
    // call a report method directly select this font themselves, because their expected positions
    // rest on these two numbers.
    CFont f;
    f.CreateFont(82, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, FF_MODERN, "Courier New");
    return f;
  }
  // The texts in drawing order.
  static std::vector<std::string> Texts(const CRecordingDC& dc) {
    std::vector<std::string> v;
    for (const auto& t : dc.m_texts) v.push_back(t.text.str());
    return v;
  }
  // The texts joined.
  static std::string Joined(const CRecordingDC& dc) {
    std::string s;
    for (const auto& t : dc.m_texts) s += t.text.str();
    return s;
  }
  // Matches the whole text and returns the first hit, or null. The DC's own FindText also accepts
  // a part of a text, so use this one where a longer text must not count. The pointer goes into
  // m_texts and is lost when that list is cleared or the DC ends.
  static const CRecordingDC::Text* Find(const CRecordingDC& dc, const std::string& text) {
    for (const auto& t : dc.m_texts)
      if (t.text.str() == text) return &t;
    return nullptr;
  }
};

// Holds the library's static fonts for one scope. A failed ASSERT returns from the test early, and
// the destructor still takes the fonts down then, so they can't change the symbols printed by a
// later test. 55 is the unit of the 6600-pixel page.
struct FontsScope {
  FontsScope() { COGLPrintDoc::CreateFonts(55); }
  ~FontsScope() { COGLPrintDoc::DestroyFonts(); }
};

// ---- frame ----

TEST_F(ReportLayoutTest, FrameOfA6600PixelPage) {
  CThTvlDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.SetTitle("beam.tvt");
  CRecordingDC dc(4800, 6600, 23.6);
  CPrintInfo info;
  info.SetMaxPage(2);
  PrintOn(doc, dc, 2, info);
  // u = 55: the title and body fonts are 82 high, the library's bold font too, its small
  // fonts 55.
  const auto* title = Find(dc, "Tarvel Thin-walled Report");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->font.lfHeight, 82);
  EXPECT_EQ(title->font.lfWeight, FW_SEMIBOLD);
  EXPECT_EQ(title->font.lfItalic, 1);
  // The title is centred in the width left after three text heights: its 25 characters take 1025
  // pixels, so x = (4800 - 246 - 1025) / 2 = 1764.
  EXPECT_EQ(title->x, (4800 - 3 * 82 - 25 * 41) / 2);
  // One and a half text heights from the top: 1.5 * 82 = 123.
  EXPECT_EQ(title->y, 123);
  const auto* forces = Find(dc, "FORCES:        ");
  ASSERT_NE(forces, nullptr);
  EXPECT_EQ(forces->font.lfHeight, 82);
  EXPECT_EQ(forces->font.lfWeight, FW_BOLD);
  // The body starts 7.5 % in, below the title block of 6 lines.
  EXPECT_EQ(forces->x, 360);
  // 7.5 % of 4800 is 360 for x, and six lines of 82 put the first body line at y = 492.
  EXPECT_EQ(forces->y, 6 * 82);
  const auto* stv = Find(dc, "stv");
  ASSERT_NE(stv, nullptr);
  EXPECT_EQ(stv->font.lfHeight, 55);
  // Footer: document name and page number at B - lh; no names box on page 2.
  const auto* name = Find(dc, "Document beam.tvt");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->x, 6 * 41);
  EXPECT_EQ(name->y, 6600 - 82);
  const auto* page = Find(dc, "Page 2/2  ");
  ASSERT_NE(page, nullptr);
  // The page number is right-aligned by its full length of 10 characters. The two trailing blanks
  // are part of the text and keep the visible digits two characters off the edge: 4800 - 410 =
  // 4390.
  EXPECT_EQ(page->x, 4800 - 10 * 41);
  EXPECT_EQ(dc.FindText("Analysis carried out by"), nullptr);
  // The library's fonts live for the page only.
  EXPECT_EQ(COGLPrintDoc::m_pBoldFont, nullptr);
}

TEST_F(ReportLayoutTest, FooterRectangleAndNames) {
  CThTvlDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  auto report = TvlMakeReport(doc);
  // The user follows the colon after a blank and the organisation follows a comma. With an
  // organisation alone neither separator is written, hence "by:Works". Section and key are matched
  // without regard to case, and blanks around key and value are dropped. A profile without the
  // section still prints the bare label.
  struct Case {
    const char* profile;
    bool withNames;
    const char* names;  // null: no names line
    int bottom;
  } cases[] = {
      {"[Tarvel]\nuser=Ann\norg=Works\n", true, "Analysis carried out by: Ann, Works", 6368},
      {"[Tarvel]\nuser=Ann\n", true, "Analysis carried out by: Ann", 6368},
      {"[Tarvel]\norg=Works\n", true, "Analysis carried out by:Works", 6368},
      {"[Other]\nuser=Ann\n", true, "Analysis carried out by:", 6368},
      {"[tarvel]\r\n USER = Ann \r\n", true, "Analysis carried out by: Ann", 6368},
      {"[Tarvel]\nuser=Ann\norg=Works\n", false, nullptr, 6491},
  };
  for (const Case& c : cases) {
    WriteProfile(c.profile);
    CRecordingDC dc(4800, 6600, 23.6);
    // The footer is placed with the height of the selected font, so a font 82 high has to be in
    // the DC before the call.
    CFont title = Body();
    dc.SelectObject(&title);
    CPrintInfo info;
    // The rectangle goes in as the whole page and comes back with its bottom raised to the space
    // left for the body, so it has to be set anew for each case.
    info.m_rectDraw = CRect(0, 0, 4800, 6600);
    report->PrintHeaderFooter(&dc, &info, c.withNames);
    // yr = B - lh + trunc(-lh / 3); with names yt = trunc(yr - 1.5 lh).
    EXPECT_EQ(info.m_rectDraw.bottom, c.bottom) << c.profile;
    const auto* names = dc.FindText("Analysis carried out by");
    if (!c.names) {
      EXPECT_EQ(names, nullptr);
      // Without names only the rule above the footer is drawn. Its y is 6600 - 82 - 27 = 6491,
      // since trunc(-82 / 3) = -27; with names the bottom rises by another 123 to 6368.
      EXPECT_EQ(dc.m_lines.size(), 1u);
      continue;
    }
    ASSERT_NE(names, nullptr) << c.profile;
    EXPECT_EQ(names->text.str(), c.names);
    // The names line stands one text height above the rule, at 6409, and so inside the box that
    // begins at 6368.
    EXPECT_EQ(names->y, 6491 - 82);
    EXPECT_EQ(dc.m_lines.size(), 4u);  // rule and three sides of the box
  }
  // A missing profile reads as empty; long values are cut to 39 and 49 characters.
  std::filesystem::remove(tmp / "profile.ini");
  EXPECT_EQ(TvlReadProfileString(TvlReportState().profilePath, "Tarvel", "user", 39), "");
  WriteProfile("[Tarvel]\nuser=" + std::string(60, 'n') + "\norg=" + std::string(60, 'o') + "\n");
  // The last argument is the greatest number of characters returned, with no place counted for a
  // terminating zero: a value of 60 characters comes back with exactly 39.
  EXPECT_EQ(TvlReadProfileString(TvlReportState().profilePath, "Tarvel", "user", 39).GetLength(), 39);
  EXPECT_EQ(TvlReadProfileString(TvlReportState().profilePath, "Tarvel", "org", 49).GetLength(), 49);
}

TEST_F(ReportLayoutTest, ProfileFilesOfAnyShape) {
  struct Case {
    // A std::string rather than a char pointer, because one case holds zero bytes. Its length of
    // 18 is given explicitly, or the text would end at its first byte.
    std::string text;
    const char* user;
  } cases[] = {
      {"[Tarvel]\nuser=\"Ann\"\n", "Ann"},
      {"[Tarvel]\nuser=Ann", "Ann"},                // no line end
      {"[Tarvel]\n; user=Bob\nuser=Ann\n", "Ann"},  // comment
      {"[Tarvel\nuser=Ann\n", ""},                  // broken section line
      {"user=Ann\n[Tarvel]\n", ""},                 // key before the section
      {"[Tarvel]\nuser=An\x01n\n", "An"},           // a control byte ends the value
      {"[Tarvel]\nuser" + std::string(10000, '=') + "\n", ""},
      {std::string("\0\xff[Tarvel]\0\nuser=x", 18), ""},
      {"[Tarvel]\nuser=\xA7 \xE9\n", "\xA7 \xE9"},  // code-page-1252 bytes kept
  };
  for (const Case& c : cases) {
    WriteProfile(c.text);
    // The message shows the first 40 characters only, since one case is over 10000 characters
    // long.
    EXPECT_EQ(TvlReadProfileString(TvlReportState().profilePath, "Tarvel", "user", 39), c.user) << c.text.substr(0, 40);
  }
  // A path that can't be opened gives the empty string and no error, whether its folder does not
  // exist or the path names a folder itself.
  EXPECT_EQ(TvlReadProfileString(CString((tmp / "missing" / "p.ini").string()), "Tarvel", "user", 39), "");
  EXPECT_EQ(TvlReadProfileString(CString(tmp.string()), "Tarvel", "user", 39), "");  // a folder
}

TEST_F(ReportLayoutTest, TitlesOfBothKindsAndModes) {
  struct Case {
    bool massive;
    int mode;
    const char* title;
  } cases[] = {{false, 0, "Tarvel Thin-walled Report"},
               {true, 0, "Tarvel Massive Report"},
               {false, 1, "Tarvel Thin-walled Appendix"},
               {true, 1, "Tarvel Massive Appendix"}};
  for (const Case& c : cases) {
    std::unique_ptr<CTarvelDoc> doc;
    if (c.massive)
      doc = std::make_unique<CMTvlDoc>();
    else
      doc = std::make_unique<CThTvlDoc>();
    ASSERT_TRUE(doc->OnNewDocument());
    // The mode is a global read by the page count as well as by the drawing: 0 prints the report,
    // 1 the appendix. It has to be set before SetPrintPageCount.
    iPrintMode = c.mode;
    CRecordingDC dc(4800, 6600, 23.6);
    CPrintInfo info;
    // Puts the last page into the print info, which the page is then drawn with: two pages for the
    // report, one for an appendix with no view attached.
    doc->SetPrintPageCount(&info);
    PrintOn(*doc, dc, 1, info);
    EXPECT_NE(Find(dc, c.title), nullptr) << c.title;
    // The names box only on page 1 of the report.
    EXPECT_EQ(dc.FindText("Analysis carried out by") != nullptr, c.mode == 0) << c.title;
    EXPECT_EQ(info.GetMaxPage(), c.mode == 0 ? 2u : 1u) << c.title;
  }
}

TEST_F(ReportLayoutTest, PrintDataOfReportAndAppendixJobs) {
  CThTvlDoc doc;
  CalculatedIPE(doc);
  CRecordingDC dc(4800, 6600, 23.6);
  CPrintInfo info;
  // Set on purpose so that the check below shows that preparing a job clears it. A choice of white
  // background holds for one job and must not pass to the next.
  bPrintBackgroundWhite = TRUE;
  iPrintMode = 1;
  doc.PreparePrintData(&dc, &info);
  EXPECT_FALSE(bPrintBackgroundWhite);
  // An appendix job prints no parameter or stiffness lines from these arrays, so they stay null.
  EXPECT_EQ(doc.m_pPrintParamLines, nullptr);
  EXPECT_EQ(doc.m_pPrintStiffLines, nullptr);
  // After an appendix job there is nothing to free; the release has to accept both null arrays.
  doc.ReleasePrintData(&dc, &info);
  iPrintMode = 0;
  doc.PreparePrintData(&dc, &info);
  ASSERT_NE(doc.m_pPrintParamLines, nullptr);
  // The sizes are asserted, not just expected, because the loops below read 25 and 12 entries by
  // index.
  ASSERT_EQ(doc.m_pPrintParamLines->GetSize(), 25);
  ASSERT_EQ(doc.m_pPrintStiffLines->GetSize(), 12);
  CStringArray params, stiff;
  doc.GetParamLines(&params);
  doc.GetStiffnessLines(&stiff);
  for (int i = 0; i < 25; ++i) {
    const CString& raw = params.GetAt(i);
    // A prepared parameter line gets a leading blank in place of a sign so that the values line
    // up: "5" becomes " 5", while "-5" and " 5" stay as they are. An empty line counts as having
    // no sign and becomes a single blank.
    const bool blank = !raw.IsEmpty() && (raw[0] == ' ' || raw[0] == '-');
    EXPECT_EQ(doc.m_pPrintParamLines->GetAt(i), blank ? raw : " " + raw) << i;
  }
  // The stiffness lines are taken over unchanged, with no blank added.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(doc.m_pPrintStiffLines->GetAt(i), stiff.GetAt(i)) << i;
  // A second job's preparation replaces the arrays; release frees them.
  doc.PreparePrintData(&dc, &info);
  doc.ReleasePrintData(&dc, &info);
  EXPECT_EQ(doc.m_pPrintParamLines, nullptr);
  EXPECT_EQ(doc.m_pPrintStiffLines, nullptr);
}

TEST_F(ReportLayoutTest, ParameterLinesWithTheirSymbols) {
  CThTvlDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  auto report = TvlMakeReport(doc);
  CRecordingDC dc(4800, 6600, 23.6);
  CFont body = Body();
  dc.SelectObject(&body);
  // "Not calculated" takes no space.
  EXPECT_EQ(report->WriteParamLine(&dc, 7, CPoint(10, 20), "Not calculated in massive mode", 14, ""), CPoint(10, 20));
  // Only the start of the text has to say "Not calculated". The line is then dropped as a whole:
  // nothing is drawn and the same point comes back, so the next row moves up into its place.
  EXPECT_TRUE(dc.m_texts.empty());
  // Rows from 0 up name the section parameters, negative rows the stiffnesses. With the library's
  // fonts a Greek letter is one byte of the symbol font; without them its name is spelled out, so
  // row 7 gives "\xF9" or "omega". Row 25 lies past the 25 parameters and writes the value alone.
  struct Case {
    int row;
    bool fonts;
    std::vector<std::string> parts;
  } cases[] = {
      {7, true, {"I", "\xF9", " 1 mm^6"}},
      {7, false, {"I", "omega", " 1 mm^6"}},
      {13, true, {"\xEA", "y", " 1 mm^6"}},
      {13, false, {"Kappa", "y", " 1 mm^6"}},
      {-11, true, {"EI", "\xF9", " 1 mm^6"}},
      {22, true, {"I", "y'", "(y' at C)", " 1 mm^6"}},
      {-7, true, {"GA", "sy", " 1 mm^6"}},
      {0, true, {"True area", " 1 mm^6"}},
      {25, true, {" 1 mm^6"}},
  };
  for (const Case& c : cases) {
    // The DC is shared by the cases, so its texts are cleared to keep each comparison to one
    // line's parts.
    dc.m_texts.clear();
    if (c.fonts) COGLPrintDoc::CreateFonts(55);
    const CPoint next = report->WriteParamLine(&dc, c.row, CPoint(0, 100), " 1 mm^6", 14, "");
    // Runs for the cases without fonts too, so that each case begins with none. Fonts left from
    // the case before would turn "omega" back into a symbol.
    COGLPrintDoc::DestroyFonts();
    EXPECT_EQ(next.y, 182) << c.row;
    EXPECT_EQ(Texts(dc), c.parts) << c.row;
  }
}

// ---- page 1 ----

TEST_F(ReportLayoutTest, ScaleLadderBounds) {
  // Fewer decimals are kept as the scale grows. A value on a bound takes the format of the range
  // below it: 10.0 still has four decimals and 10.5 has three; 0.001 is still written with an
  // exponent and 0.0010001 no longer is.
  struct Case {
    double s;
    const char* text;
  } cases[] = {{0.0008, "8.0000e-004"}, {0.001, "1.0000e-003"}, {0.0010001, "0.00100"}, {0.01, "0.01000"},
               {0.8604, "0.8604"},      {10.0, "10.0000"},      {10.5, "10.500"},       {100.0, "100.000"},
               {999.994, "999.99"},     {1000.0, "1000.00"},    {10000.0, "10000.0"},   {25000.4, "25000"}};
  for (const Case& c : cases) EXPECT_EQ(TvlScaleText(c.s), c.text) << c.s;
}

TEST_F(ReportLayoutTest, ModelPictureScaleOfTheWorkedPage) {
  CThTvlDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  // A section 100 mm wide and high: dm = 100, the projection 105 mm wide.
  CMaterial* steel = Material(doc, "Default");
  ASSERT_NE(tvlthin::CreateIPE(100, 100, 5, 8, steel, doc.GetThinWalled()), nullptr);
  auto report = TvlMakeReport(doc);
  // 4720 pixels over 200 mm: 23.6 pixels per millimetre.
  CRecordingDC dc(4720, 6000, 23.6);
  CFont body = Body();
  dc.SelectObject(&body);
  CPrintInfo info;
  info.m_rectDraw = CRect(0, 0, 4800, 6000);
  report->PrintModelPage(&dc, &info);
  // The picture's 2880 pixels are 2880 / 23.6 = 122.03 mm on paper and show 105 mm of the model,
  // so one printed millimetre stands for 105 / 122.03 = 0.8604 mm.
  EXPECT_NE(Find(dc, "Scale: 1:0.8604"), nullptr) << Joined(dc);
  // The picture fills the square of pic = 2880 at the top-left corner; the swatch follows.
  ASSERT_GE(dc.m_images.size(), 1u);
  EXPECT_EQ(dc.m_images[0].target, CRect(0, 0, 2880, 2880));
  // The image has a width of its own, 1000 pixels, and is stretched to the target square; a larger
  // page does not make the bitmap larger.
  EXPECT_EQ(dc.m_images[0].width, 1000);
  // The extents of the square around the model: -52.5 to 52.5 mm in the default format.
  const CString low = "y'= " + TvlSlotNumber(-52.5, kSlotLength) + " mm";
  EXPECT_NE(Find(dc, low.str()), nullptr) << low.GetString();
  // The frame: five lines, the sides running on half a text height.
  ASSERT_GE(dc.m_lines.size(), 5u);
  EXPECT_EQ(dc.m_lines[0].x0, 0);
  // Half a text height below the picture's lower edge: 2880 + 41 = 2921.
  EXPECT_EQ(dc.m_lines[0].y0, 2880 + 41);
  // The legend beside the picture at 1.05 pic.
  const auto* legend = Find(dc, "C = center of gravity");
  ASSERT_NE(legend, nullptr);
  EXPECT_EQ(legend->x, (int)(1.05 * 2880));
  // The tables start 4 text heights below the picture.
  const auto* head = dc.FindText("PARAMETER*");
  ASSERT_NE(head, nullptr);
  // 2880 + 328 = 3208, which leaves room for the extent labels and the scale under the picture.
  EXPECT_EQ(head->y, 2880 + 4 * 82);
}

TEST_F(ReportLayoutTest, BackgroundQuestion) {
  CThTvlDoc doc;
  CalculatedIPE(doc);
  auto report = TvlMakeReport(doc);
  // Light backgrounds are printed as they are, without a question. For a dark one OK prints white
  // and is remembered, so two pages ask once; Cancel keeps the colour and is not remembered, so
  // each page asks again. The pixels are the rounded channels: 0.2 * 255 = 51 = 0x33 and 0.3 * 255
  // = 76.5, which becomes 77 = 0x4D.
  struct Case {
    float rgb[3];
    int answer;
    size_t boxesAfterTwoPages;
    std::uint32_t firstPixel;
  } cases[] = {{{0.9f, 0.9f, 0.9f}, IDOK, 0, 0xE6E6E6},
               {{0.2f, 0.2f, 0.3f}, IDOK, 1, 0xFFFFFF},
               {{0.2f, 0.2f, 0.3f}, IDCANCEL, 2, 0x33334D},
               {{1.0f, 1.0f, 1.0f}, IDCANCEL, 0, 0xFFFFFF}};
  for (const Case& c : cases) {
    ui.boxes.clear();
    // Four answers are more than two pages can use, so a question too many shows up in the box
    // count and not as a lack of answers.
    ui.answers.assign(4, c.answer);
    std::copy(c.rgb, c.rgb + 3, fBckClrMdView);
    // Cleared once for each case and not between its two pages: the second page has to find what
    // the first one stored.
    bPrintBackgroundWhite = FALSE;
    for (int i = 0; i < 2; ++i) {
      CRecordingDC dc(4800, 6600, 23.6);
      CFont body = Body();
      dc.SelectObject(&body);
      CPrintInfo info;
      info.m_rectDraw = CRect(360, 492, 4800, 6400);
      report->PrintModelPage(&dc, &info);
      ASSERT_FALSE(dc.m_images.empty());
      EXPECT_EQ(dc.m_images[0].firstPixel, c.firstPixel) << c.rgb[0];
    }
    EXPECT_EQ(ui.boxes.size(), c.boxesAfterTwoPages) << c.rgb[0] << " " << c.answer;
  }
}

TEST_F(ReportLayoutTest, CommentWrapping) {
  CThTvlDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  auto report = TvlMakeReport(doc);
  // 26 characters wide less 6 of margin: lines wrap at 20 characters.
  struct Case {
    const char* text;
    // A line breaks at the last blank that fits: adding "dddddd" to "aaaa bbbb cccc" makes 21
    // characters and wraps, adding "ddddd" makes 20 and stays. A word longer than the line is cut
    // at 20. Blanks at the start of a line are dropped, and an empty line counts as a line.
    std::vector<std::string> lines;
  } cases[] = {
      {"one\r\ntwo\r\nthree", {"one", "two", "three"}},
      {"aaaa bbbb cccc dddddd eeee", {"aaaa bbbb cccc", "dddddd eeee"}},
      {"aaaa bbbb cccc ddddd eeee", {"aaaa bbbb cccc ddddd", "eeee"}},
      {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", {"xxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxx"}},
      {"  lead\r\n\r\nend", {"lead", "", "end"}},
  };
  for (const Case& c : cases) {
    CRecordingDC dc(1066, 6600, 10.0);
    CFont body = Body();
    dc.SelectObject(&body);
    CPrintInfo info;
    // 26 * 41 = 1066 pixels; taking off six characters leaves 820, which is 20 characters.
    info.m_rectDraw = CRect(0, 0, 26 * 41, 6600);
    const int y = report->PrintComment(&dc, &info, c.text, CPoint(0, 100));
    // The returned y lies below the last line, and empty lines take their height as well: the case
    // with "lead", "" and "end" ends at 100 + 3 * 82 = 346.
    EXPECT_EQ(y, 100 + 82 * (int)c.lines.size()) << c.text;
    std::vector<std::string> written = Texts(dc);
    std::vector<std::string> expected;
    // An empty line moves y but draws no text, so it is missing from the recorded texts.
    for (const auto& l : c.lines)
      if (!l.empty()) expected.push_back(l);
    EXPECT_EQ(written, expected) << c.text;
  }
  // A page too narrow for a single character still ends, one character a line.
  CRecordingDC dc(100, 600, 10.0);
  CFont body = Body();
  dc.SelectObject(&body);
  CPrintInfo info;
  info.m_rectDraw = CRect(0, 0, 10, 600);
  // With 10 pixels of width the margin of 246 leaves less than nothing. At least one character has
  // to be taken per line, or the wrapping would never get through the text.
  EXPECT_EQ(report->PrintComment(&dc, &info, "abc", CPoint(0, 0)), 3 * 82);
}

TEST_F(ReportLayoutTest, CommentBlockFollowsTheSwitch) {
  CThTvlDoc doc;
  CalculatedIPE(doc);
  // The comment is present in both rounds; only the switch differs, and it decides on the heading
  // and the text together.
  for (bool submit : {true, false}) {
    doc.m_pComment = new CString("A note");
    doc.m_bSubmitComment = submit;
    CRecordingDC dc(4800, 6600, 23.6);
    CPrintInfo info;
    info.SetMaxPage(2);
    PrintOn(doc, dc, 1, info);
    EXPECT_EQ(Find(dc, "COMMENTS:") != nullptr, submit);
    EXPECT_EQ(Find(dc, "A note") != nullptr, submit);
    // The string is freed and the pointer cleared in each round, since the next round stores a new
    // one and the document must not be left with a dead pointer.
    delete doc.m_pComment;
    doc.m_pComment = nullptr;
  }
}

// ---- page 2 ----

TEST_F(ReportLayoutTest, AdditionalMaterialsInRowsOfThree) {
  // The heading takes two lines (164), a row of blocks five lines (410) and the gap after it one
  // (82). So one to three materials end at 656, and a fourth begins a second row and ends at 656 +
  // 492 = 1148. With none in use there is no heading and y stays 0.
  struct Case {
    int used;         // additional materials in use
    bool unusedLast;  // a material nobody uses ends the list
    int result;       // y where the forces begin
  } cases[] = {{0, false, 0}, {1, false, 164 + 410 + 82}, {3, false, 656}, {4, false, 1148}, {4, true, 1148}};
  for (const Case& c : cases) {
    CThTvlDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CCrSectComp* comp = doc.GetCrSectComp();
    std::vector<std::unique_ptr<CMaterial>> owned;
    for (int i = 0; i < c.used + (c.unusedLast ? 1 : 0); ++i) {
      owned.push_back(std::make_unique<CMaterial>(i == 0 ? "void" : "M", 7.85e-6, 2.1e5, 0.0, 0.3, 1.2e-5));
      // A material counts as used once an element has been added to it. The extra one is left
      // without and must bring neither a block nor a swatch, so it does not change the returned y.
      if (i < c.used) owned.back()->AddElem();
      comp->AddMaterial(owned.back().get());
    }
    auto report = TvlMakeReport(doc);
    CRecordingDC dc(3000, 6000, 10.0);
    CFont body = Body();
    dc.SelectObject(&body);
    CPrintInfo info;
    info.m_rectDraw = CRect(0, 0, 3000, 6000);
    EXPECT_EQ(report->PrintMaterialList(&dc, &info), c.result) << c.used;
    EXPECT_EQ(Find(dc, "ADDITIONAL MATERIALS:") != nullptr, c.used > 0);
    ASSERT_EQ(dc.m_images.size(), (size_t)c.used);
    // Swatches 5 % of the width and five lines high, level with the end of their block.
    const int xs[] = {0, 1000, 2000, 0};
    const int ys[] = {164, 164, 164, 656};
    // The columns are a third of the width apart, 1000 pixels, and a swatch is 5 % of 3000 = 150
    // wide. The fourth starts again at x = 0, one row of 492 further down: 164 + 492 = 656.
    for (int i = 0; i < c.used; ++i) EXPECT_EQ(dc.m_images[i].target, CRect(xs[i], ys[i], xs[i] + 150, ys[i] + 410));
    // A material named "void" in small letters is listed.
    if (c.used > 0) {
      EXPECT_NE(Find(dc, "Name: void"), nullptr);
    }
    // The document frees the materials of its list: the test's own go back out first.
    for (auto& m : owned)
      if (POSITION at = comp->GetMaterialList()->Find(m.get())) comp->GetMaterialList()->RemoveAt(at);
  }
}

TEST_F(ReportLayoutTest, ForceLinesPerComponent) {
  // Component -1 lists all forces of the kind of document; any other value lists just the forces
  // behind that stress component. The same number means different things in the two kinds: 8 has
  // no force at all in the thin-walled one, while in the massive one it belongs to Mx.
  struct Case {
    bool massive;
    int component;
    std::vector<std::string> lines;
  } cases[] = {
      {false, -1, {"N ", "Vy", "Vz", "My", "Mz", "Tstv", "Twrp", "Bi"}},
      {true, -1, {"N ", "Vy", "Vz", "My", "Mz", "Mx"}},
      {false, 8, {}},
      {false, 0, {"Nx"}},
      {false, 3, {"Bi"}},
      {false, 9, {"Nx", "My", "Mz", "Bi"}},
      {false, 10, {"Vy", "Vz", "Tstv", "Twrp"}},
      {false, 11, {"Nx", "My", "Mz", "Vy", "Vz", "Tstv", "Twrp", "Bi"}},
      {true, 4, {"Vy"}},
      {true, 8, {"Mx"}},
      {true, 10, {"Nx", "My", "Mz"}},
      {true, 13, {"Vy", "Vz", "Mx"}},
      {true, 14, {"Nx", "My", "Mz", "Vy", "Vz", "Mx"}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CTarvelDoc> doc;
    if (c.massive)
      doc = std::make_unique<CMTvlDoc>();
    else
      doc = std::make_unique<CThTvlDoc>();
    ASSERT_TRUE(doc->OnNewDocument());
    auto report = TvlMakeReport(*doc);
    CRecordingDC dc(4800, 6600, 23.6);
    CFont body = Body();
    dc.SelectObject(&body);
    // The filter below knows an index by its height of 55, which only the library's small font
    // has, so the fonts must exist while the forces are printed.
    FontsScope fonts;
    CPrintInfo info;
    const int y = report->PrintForces(&dc, &info, 0, 1000, c.component);
    // Each line: symbol, index in the small font, value; lines joined symbol + index.
    std::vector<std::string> lines;
    for (size_t i = 0; i < dc.m_texts.size(); ++i) {
      const auto& t = dc.m_texts[i];
      // Drops the bold heading, the small indices and texts with a blank after their first
      // character. Values with a leading blank pass here and fall out at the next test.
      if (t.font.lfHeight != 82 || t.font.lfWeight == FW_BOLD || t.text.Find(' ') > 0 || t.text.IsEmpty()) continue;
      // Keeps a text only if it is a piece of this string, which lets N, V, M, T and Bi through
      // and no number.
      if (std::string("NVMTBi").find(t.text.str()) == std::string::npos) continue;
      std::string line = t.text.str();
      // The index is the text drawn right after its symbol, if it is small: "T" and "wrp" give
      // "Twrp". The "N " of the full list is "N" with a blank index, whereas "Bi" is followed by
      // its value and stays alone.
      if (i + 1 < dc.m_texts.size() && dc.m_texts[i + 1].font.lfHeight == 55) line += dc.m_texts[i + 1].text.str();
      lines.push_back(line);
    }
    EXPECT_EQ(lines, c.lines) << c.massive << " " << c.component;
    const bool heading = !(c.component == 8 && !c.massive);
    EXPECT_EQ(Find(dc, "FORCES:        ") != nullptr, heading);
    // Two lines of heading and one for each force: eight forces end at 1000 + 164 + 656 = 1820.
    // Without a heading y comes back unchanged.
    EXPECT_EQ(y, heading ? 1000 + 164 + 82 * (int)c.lines.size() : 1000);
  }
}

TEST_F(ReportLayoutTest, StressTableKeepsTheActiveComponent) {
  for (bool massive : {false, true}) {
    std::unique_ptr<CTarvelDoc> doc;
    if (massive)
      doc = std::make_unique<CMTvlDoc>();
    else
      doc = std::make_unique<CThTvlDoc>();
    ASSERT_TRUE(doc->OnNewDocument());
    // A component other than the default is made active, so that the checks after each print can
    // tell whether the table has left the document's choice as it was.
    doc->SetStressKind(5);
    auto report = TvlMakeReport(*doc);
    CRecordingDC dc(4800, 6600, 23.6);
    CFont body = Body();
    dc.SelectObject(&body);
    FontsScope fonts;
    CPrintInfo info;
    const int rows = massive ? 15 : 12;
    // With -1 the table has a row for each component, 12 or 15, under a header of two lines: 164 +
    // 984 = 1148 or 164 + 1230 = 1394.
    EXPECT_EQ(report->PrintStressTable(&dc, &info, 0, 0, -1), 164 + 82 * rows);
    EXPECT_EQ(doc->GetStressKind(), 5);
    // A single component gives the header and one row, 246 in all.
    EXPECT_EQ(report->PrintStressTable(&dc, &info, 0, 0, 11), 164 + 82);
    // A component the kind does not have: the header alone.
    EXPECT_EQ(report->PrintStressTable(&dc, &info, 0, 0, rows), 164);
    EXPECT_EQ(doc->GetStressKind(), 5);
    // Without results every pair prints 0 with its leading blank, maximum at column 20,
    // minimum at column 42.
    const auto* max = dc.FindText("0.000e+000");
    ASSERT_NE(max, nullptr);
    // The blank stands in the place of a minus sign, so positive and negative values keep their
    // digits in the same columns.
    EXPECT_EQ(max->text[0], ' ');
    EXPECT_EQ(max->x, 20 * 41);
  }
}

TEST_F(ReportLayoutTest, StressTitles) {
  // A title is written in pieces because symbol, index and plain text differ in font. Valid
  // indexes run from 0 to 11 for the thin-walled kind and to 14 for the massive one; outside them
  // nothing is drawn.
  struct Case {
    bool massive;
    int index;
    bool greek;
    std::vector<std::string> parts;
  } cases[] = {
      {false, 8, true, {"\xF9"}},
      {false, 8, false, {"Omega"}},
      {false, 4, true, {"\xF4", " ", " due to V", "y"}},
      {false, 11, true, {"Effective stress"}},
      {true, 14, true, {"Effective stress"}},
      {true, 10, false, {"Resulting Sigma", "x"}},
      {true, 13, false, {"Resulting Tau"}},
      {true, 0, true, {"\xF3", "x ", " due to N"}},
      {true, 9, true, {"\xF4", "r ", " due to M", "x"}},
      {true, 15, true, {}},
      {false, 12, true, {}},
      {false, -1, true, {}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CTarvelDoc> doc;
    if (c.massive)
      doc = std::make_unique<CMTvlDoc>();
    else
      doc = std::make_unique<CThTvlDoc>();
    auto report = TvlMakeReport(*doc);
    CRecordingDC dc(4800, 6600, 23.6);
    CFont body = Body();
    dc.SelectObject(&body);
    // The fonts alone decide how a symbol is written: with them index 8 is the byte of the symbol
    // font, without them the word "Omega".
    if (c.greek) COGLPrintDoc::CreateFonts(55);
    const int y = report->PrintStressTitle(&dc, c.index, 10, 500);
    COGLPrintDoc::DestroyFonts();
    EXPECT_EQ(Texts(dc), c.parts) << c.massive << " " << c.index;
    // A title takes one line, 500 + 82 = 582. An index without a title takes no space, so the
    // caller can go on from the same y.
    EXPECT_EQ(y, c.parts.empty() ? 500 : 582) << c.index;
  }
}

// ---- appendix ----

TEST_F(ReportLayoutTest, PageCounts) {
  // In the massive kind component 3 has 25 rows on page 1 and 55 on each later page: 25 + 55 + 55
  // = 135 fills three pages, and one node more needs a fourth. Component 12 has room for only 20
  // on page 1. An empty selection still takes one page. The other counts lie at or around such a
  // limit as well.
  struct Case {
    bool massive;
    int kind, count, pages;
  } cases[] = {{true, 3, 80, 2},  {true, 12, 20, 1}, {true, 12, 21, 2}, {true, 3, 0, 1},
               {true, 3, 135, 3}, {true, 3, 136, 4}, {false, 10, 4, 1}, {false, 10, 5, 2},
               {false, 11, 3, 1}, {false, 5, 19, 2}, {false, 5, 20, 3}};
  for (const Case& c : cases) {
    std::unique_ptr<CTarvelDoc> doc;
    if (c.massive)
      doc = std::make_unique<CMTvlDoc>();
    else
      doc = std::make_unique<CThTvlDoc>();
    doc->SetStressKind(c.kind);
    auto report = TvlMakeReport(*doc);
    EXPECT_EQ(report->GetStressTablePages(c.count), c.pages) << c.massive << " " << c.kind << " " << c.count;
    // Every object is on exactly one page, in order.
    int next = 0;
    for (int p = 1; p <= c.pages; ++p) {
      int first, n;
      report->PageRows(c.kind, p, c.count, true, first, n);
      // Each page has to begin where the one before ended. Together with the sum after the loop
      // this rules out gaps, repeats and lost rows.
      EXPECT_EQ(first, next);
      next += n;
    }
    EXPECT_EQ(next, c.count);
    // Without rows on page 1 the later pages still hold them all.
    const int pages = report->GetStressTablePages(c.count, false);
    next = 0;
    for (int p = 1; p <= pages; ++p) {
      int first, n;
      report->PageRows(c.kind, p, c.count, false, first, n);
      if (p == 1) {
        // When the rows have to leave page 1 it reports none, and the count starts from zero on
        // page 2.
        EXPECT_EQ(n, 0);
      }
      next += n;
    }
    EXPECT_EQ(next, c.count);
  }
}

TEST_F(ReportLayoutTest, ParabolaCoefficients) {
  struct Case {
    int kind;
    // The value at the start, the value at the end, an interior value and its distance from the
    // start. The distance is divided by the length first, so the curve a*x^2 + b*x + c runs over x
    // = 0 to 1.
    double r[4];
    double length;
    double a, b, c;
  } cases[] = {
      // s = 2x^2 - 3x + 1 through x = 0, 1 and the interior point 1 of 4 (x = 0.25).
      {4, {1.0, 0.0, 0.375, 1.0}, 4.0, 2.0, -3.0, 1.0},
      // s = -x^2 + x + 2 with its top at the middle.
      {10, {2.0, 2.0, 2.25, 5.0}, 10.0, -1.0, 1.0, 2.0},
      {1, {1.0, 3.0, 0.0, -1.0}, 4.0, 0.0, 2.0, 1.0},
      {11, {1.0, 3.0, 7.5, 2.0}, 4.0, 7.5, 0.0, 0.0},
      // An interior point at an end, or a segment of no length: the straight line.
      {4, {1.0, 3.0, 1.0, 0.0}, 4.0, 0.0, 2.0, 1.0},
      {4, {1.0, 3.0, 3.0, 4.0}, 4.0, 0.0, 2.0, 1.0},
      {4, {1.0, 3.0, 2.0, 1.0}, 0.0, 0.0, 2.0, 1.0},
  };
  // The parabola follows from c = r0, a = (r2 - r0 - x(r1 - r0)) / (x^2 - x) and b = r1 - r0 - a.
  // First case: a = (0.375 - 1 + 0.25) / (0.0625 - 0.25) = 2 and b = -1 - 2 = -3. At x = 0 or 1
  // the divisor is zero, hence the straight line there. Component 11 is not fitted and hands r2
  // over in a.
  for (const Case& c : cases) {
    double a, b, cc;
    TvlSegmentCoefficients(c.kind, c.r, c.length, a, b, cc);
    EXPECT_NEAR(a, c.a, 1e-12) << c.kind;
    EXPECT_NEAR(b, c.b, 1e-12) << c.kind;
    EXPECT_NEAR(cc, c.c, 1e-12) << c.kind;
  }
}

TEST_F(ReportLayoutTest, MassiveRowsWithAnEmptyLineAfterEveryFifth) {
  CMTvlDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.SetStressKind(3);
  std::vector<std::unique_ptr<CSNode>> nodes;
  CObList picks;
  // Node i becomes row i + 1, since the rows are numbered from 1 in list order. The list holds
  // bare pointers, and the vector keeps the nodes alive.
  for (int i = 0; i < 80; ++i) {
    nodes.push_back(std::make_unique<CSNode>(i * 1.0, -i * 2.0, 0.0));
    picks.AddTail(nodes.back().get());
  }
  FakePrintView view;
  view.picks = &picks;
  doc.AddView(&view);
  auto report = TvlMakeReport(doc);
  for (UINT page : {1u, 2u}) {
    CRecordingDC dc(4800, 6600, 23.6);
    CFont body = Body();
    dc.SelectObject(&body);
    CPrintInfo info;
    info.m_rectDraw = CRect(0, 0, 4800, 6600);
    info.m_nCurPage = page;
    report->PrintStressTablePage(&picks, 3, &dc, &info, 0, 0);
    std::vector<int> numbers, ys;
    // The row numbers are the texts at the left edge made of digits only; headings and empty texts
    // fall out here.
    for (const auto& t : dc.m_texts)
      if (t.x == 0 && !t.text.IsEmpty() && t.text.SpanIncluding("0123456789") == t.text) {
        numbers.push_back(std::atoi(t.text));
        ys.push_back(t.y);
      }
    const int first = page == 1 ? 1 : 26, last = page == 1 ? 25 : 80;
    ASSERT_EQ(numbers.size(), (size_t)(last - first + 1)) << page;
    EXPECT_EQ(numbers.front(), first);
    EXPECT_EQ(numbers.back(), last);
    // The step depends on the number of the row above: from 5 to 6 it is 164, a row and an empty
    // line, and from 6 to 7 it is 82.
    for (size_t i = 1; i < numbers.size(); ++i)
      EXPECT_EQ(ys[i] - ys[i - 1], numbers[i - 1] % 5 == 0 ? 164 : 82) << numbers[i];
    // The row carries the node's coordinates.
    const CString y1 = " " + TvlSlotNumber(first - 1.0, kSlotLength);
    EXPECT_NE(dc.FindText(y1), nullptr);
  }
  // The document keeps a pointer to the view, and the view is destroyed before the document, so it
  // has to be taken out first.
  doc.RemoveView(&view);
}

TEST_F(ReportLayoutTest, AppendixOfThreePickedSegmentsInPickOrder) {
  CThTvlDoc doc;
  CalculatedIPE(doc);
  std::vector<CThWSeg*> segs;
  CSectComp* comp = *doc.m_ppSectComp;
  for (POSITION pos = comp->GetHeadPosition(); pos;) {
    CGraph* g = static_cast<CGraph*>(comp->CObList::GetNext(pos));
    // A graph may hold edges of other types, so just the thin-walled segments are collected.
    g->ForEachEdge([&](CEdge* e) {
      if (auto* s = dynamic_cast<CThWSeg*>(e)) segs.push_back(s);
    });
  }
  ASSERT_GE(segs.size(), 3u);
  CObList picks;
  // Differs from the order in the section on purpose: rows printed in storage order would put
  // other segments into the blocks and fail.
  const int order[3] = {2, 0, 1};
  for (int i : order) picks.AddTail(segs[i]);
  FakePrintView view;
  view.picks = &picks;
  doc.AddView(&view);
  iPrintMode = 1;
  // The upright page holds picture and rows together. The wide page has no room for the rows under
  // the picture, so they go to page 2 and the picture is drawn without numbers. A perspective view
  // also moves the rows to page 2 but keeps the numbers.
  struct Case {
    int width, height;
    bool perspective;
    UINT pages;
    int numbers;    // the numbering switch seen by the picture
    UINT rowsPage;  // page that holds the rows
  } cases[] = {{4800, 6600, false, 1, 1, 1}, {6600, 4800, false, 2, 0, 2}, {4800, 6600, true, 2, 1, 2}};
  for (const Case& c : cases) {
    view.perspective = c.perspective;
    CPrintInfo info;
    // The page count depends on the shape of the page, so the rectangle has to be set before
    // SetPrintPageCount.
    info.m_rectDraw = CRect(0, 0, c.width, c.height);
    doc.SetPrintPageCount(&info);
    ASSERT_EQ(info.GetMaxPage(), c.pages) << c.width;
    for (UINT page = 1; page <= c.pages; ++page) {
      CRecordingDC dc(c.width, c.height, 23.6);
      // -1 stands for "picture not drawn yet", so that a 0 seen later really comes from the
      // drawing.
      view.numbersSeen = -1;
      PrintOn(doc, dc, page, info);
      if (page == 1) {
        EXPECT_EQ(view.numbersSeen, c.numbers) << c.width;
      }
      // The numbering switch is shared state that is turned on just for the picture. It has to be
      // off again after each page, or later drawing would show the numbers as well.
      EXPECT_EQ(TvlReportState().drawSelNum, 0);
      const bool rows = page == c.rowsPage;
      for (int k = 0; k < 3; ++k) {
        // The blocks are numbered 1, 2, 3 by their place in the selection, not by the segment's
        // place in the section.
        const auto* head = Find(dc, TvlFormat("Segment %d: ", k + 1).str());
        ASSERT_EQ(head != nullptr, rows) << c.width << " page " << page << " block " << k + 1;
        if (!rows) continue;
        // The block's node 1 row holds the picked segment's first node, in pick order.
        CThWSeg* e = static_cast<CThWSeg*>(segs[order[k]]->GetSubEdges()->GetHead());
        // A coordinate that is not negative is printed with a blank for its sign, so the expected
        // text needs the same blank.
        const CString y = CString(e->GetNode1()->x < 0 ? "" : " ") + TvlSlotNumber(e->GetNode1()->x, kSlotLength);
        bool found = false;
        // The same number can occur elsewhere on the page, so it counts only within four lines
        // below the block's heading and in its column. On the 4800-pixel page that is x = 360 +
        // 370 = 730.
        for (const auto& t : dc.m_texts)
          if (t.y > head->y && t.y < head->y + 4 * 82 && t.text == y &&
              t.x == (int)(c.width * 0.925 / 12.0) + (int)(0.075 * c.width))
            found = true;
        EXPECT_TRUE(found) << "block " << k + 1 << " " << y.GetString();
      }
      if (rows) {
        EXPECT_NE(dc.FindText("Segment information:"), nullptr);
      }
    }
  }
  doc.RemoveView(&view);
}

TEST_F(ReportLayoutTest, AppendixOfThreePickedNodesInPickOrder) {
  CMTvlDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  CSNode a(10.0, 1.0, 0.0), b(20.0, 2.0, 0.0), c(30.0, 3.0, 0.0);
  CObList picks;
  // Picked as c, a, b, so the rows must show y = 30, 10, 20 and not the rising order of the
  // coordinates.
  for (CSNode* n : {&c, &a, &b}) picks.AddTail(n);
  FakePrintView view;
  view.picks = &picks;
  doc.AddView(&view);
  iPrintMode = 1;
  CPrintInfo info;
  info.m_rectDraw = CRect(0, 0, 4800, 6600);
  doc.SetPrintPageCount(&info);
  ASSERT_EQ(info.GetMaxPage(), 1u);
  CRecordingDC dc(4800, 6600, 23.6);
  PrintOn(doc, dc, 1, info);
  EXPECT_EQ(view.numbersSeen, 1);
  EXPECT_NE(dc.FindText("FORCES:"), nullptr);
  // Rows 1, 2, 3 carry the nodes in pick order: their y at W/12 on the row's line.
  const int left = 360, W = 4800 - 360;
  const double ys[3] = {30.0, 10.0, 20.0};
  for (int k = 0; k < 3; ++k) {
    // The row number gives the line's y. Each coordinate must then lie on exactly that line, which
    // ties the node to its number.
    const auto* row = Find(dc, std::to_string(k + 1));
    ASSERT_NE(row, nullptr) << k + 1;
    EXPECT_EQ(row->x, left);
    const CString y = " " + TvlSlotNumber(ys[k], kSlotLength);
    bool found = false;
    for (const auto& t : dc.m_texts)
      if (t.y == row->y && t.x == left + (int)(W / 12.0) && t.text == y) found = true;
    EXPECT_TRUE(found) << "row " << k + 1;
  }
  doc.RemoveView(&view);
}

TEST_F(ReportLayoutTest, AppendixFromAModellingViewOrWithoutView) {
  CThTvlDoc doc;
  CalculatedIPE(doc);
  iPrintMode = 1;
  FakePrintView view;
  view.model = true;
  // Both rounds expect the same page: with no view at all, the appendix falls back to the model
  // information that a modelling view gives.
  for (bool withView : {true, false}) {
    if (withView) doc.AddView(&view);
    CPrintInfo info;
    info.m_rectDraw = CRect(0, 0, 4800, 6600);
    doc.SetPrintPageCount(&info);
    EXPECT_EQ(info.GetMaxPage(), 1u);
    CRecordingDC dc(4800, 6600, 23.6);
    PrintOn(doc, dc, 1, info);
    EXPECT_NE(Find(dc, "Model-information"), nullptr);
    int counts[4] = {0, 0, 0, 0};
    // The printed number is compared with the section's own count, so the test does not depend on
    // how the profile is divided into nodes.
    doc.GetCrSectComp()->GetModelInfo(counts);
    EXPECT_NE(Find(dc, TvlFormat("   Number of nodes           %u", (unsigned)counts[0]).str()), nullptr);
    EXPECT_NE(dc.FindText("Scale: 1:"), nullptr);
    EXPECT_EQ(dc.FindText("FORCES:"), nullptr);
    if (withView) doc.RemoveView(&view);
  }
  // A rotated result view: a plain frame, no scale, then forces and the summary.
  FakePrintView result;
  // A rotation about an axis makes a single scale meaningless for the picture, so both the scale
  // and the labelled limits depend on the view being unrotated.
  result.transform[4] = 30.0;
  doc.AddView(&result);
  CPrintInfo info;
  CRecordingDC dc(4800, 6600, 23.6);
  PrintFirstPage(doc, dc, info);
  EXPECT_EQ(dc.FindText("Scale: 1:"), nullptr);
  EXPECT_NE(dc.FindText("FORCES:"), nullptr);
  EXPECT_NE(dc.FindText("STRESS"), nullptr);
  doc.RemoveView(&result);
}

// A view that hands out the OpenGL view base's transform (the program's default view: zoom 1, no
// offset, no rotation) gets the annotated frame: the scale and the volume's limits as labels.
TEST_F(ReportLayoutTest, AppendixFrameIsAnnotatedWithTheDefaultViewTransform) {
  struct BaseTransformView : FakePrintView {
    void GetViewTransform(double* t) override {
      // Asks a plain base view for its values in place of the fake's own transform, so a change of
      // the real defaults shows up here.
      COGLView base;
      base.GetViewTransform(t);
    }
  };
  CThTvlDoc doc;
  CalculatedIPE(doc);
  iPrintMode = 1;
  for (bool modelView : {true, false}) {
    SCOPED_TRACE(modelView);
    BaseTransformView view;
    view.model = modelView;
    doc.AddView(&view);
    CPrintInfo info;
    CRecordingDC dc(4800, 6600, 23.6);
    PrintFirstPage(doc, dc, info);
    EXPECT_NE(dc.FindText("Scale: 1:"), nullptr);
    // Builds a label as the frame writes it: axis name, number in the length format, unit. Unlike
    // the table values these have no blank for the sign.
    auto label = [](const char* axis, double v) { return (axis + TvlSlotNumber(v, kSlotLength) + " mm").str(); };
    for (double v : {-60.0, 60.0}) EXPECT_NE(Find(dc, label("y'= ", v)), nullptr) << v;
    for (double v : {-45.0, 45.0}) EXPECT_NE(Find(dc, label("z'= ", v)), nullptr) << v;
    doc.RemoveView(&view);
  }
}

TEST_F(ReportLayoutTest, AppendixLimitsLessEachAxisOffset) {
  CThTvlDoc doc;
  CalculatedIPE(doc);
  iPrintMode = 1;
  FakePrintView view;
  view.transform[1] = 10.0;  // pan along y'
  view.transform[2] = -5.0;  // pan along z'
  doc.AddView(&view);
  CPrintInfo info;
  CRecordingDC dc(4800, 6600, 23.6);
  PrintFirstPage(doc, dc, info);
  // The pan is taken off both limits of its own axis: -60 - 10 = -70 and 60 - 10 = 50.
  for (double v : {-70.0, 50.0})
    EXPECT_NE(Find(dc, ("y'= " + TvlSlotNumber(v, kSlotLength) + " mm").str()), nullptr) << v;
  // Taking off a negative pan moves the limits up: -45 + 5 = -40 and 45 + 5 = 50. Had the offsets
  // been swapped between the axes, both pairs of labels would differ.
  for (double v : {-40.0, 50.0}) {
    const auto* t = Find(dc, ("z'= " + TvlSlotNumber(v, kSlotLength) + " mm").str());
    ASSERT_NE(t, nullptr) << v;
    // Escapement is given in tenths of a degree, so 900 means that the labels of the upright axis
    // are written turned by 90 degrees.
    EXPECT_EQ(t->font.lfEscapement, 900);
  }
  doc.RemoveView(&view);
}

}  // namespace
}  // namespace doctest

// The report and the appendix of a calculated document printed to a real PDF file: its text
// (pdftotext) and its picture (pdftoppm).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dimconv/slots.h"

#include "doc/mtvldoc.h"
#include "massive/statics.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "report_support.h"
#include "tarvel/hostile_targets.h"
#include "tarvel/lsan_system_libraries.h"

namespace doctest {
namespace {

// A PPM (P6) image read back: width, height and RGB bytes.
struct Ppm {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  bool Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    in >> magic >> w >> h >> max;
    in.get();
    if (magic != "P6" || w <= 0 || h <= 0) return false;
    rgb.resize((size_t)w * h * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), (std::streamsize)rgb.size());
    return (bool)in;
  }
  // Coloured pixels in the box (the text is black and grey, the model takes its material colour).
  int Coloured(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
        const unsigned char* p = &rgb[((size_t)y * w + x) * 3];
        const int mx = std::max({p[0], p[1], p[2]}), mn = std::min({p[0], p[1], p[2]});
        if (mx - mn > 40) ++n;
      }
    return n;
  }
};

class ReportPdfTest : public ReportTest {
 protected:
  // A massive IPE meshed and calculated through the document.
  void CalculatedMassiveIpe(CMTvlDoc& doc) {
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetTitle("ipe200.tvm");
    CTvlMSect* ipe = CTvlMSect::CreateIPE(200, 100, 5.6, 8.5, 0.0, Material(doc, "Default"), 1);
    ASSERT_NE(ipe, nullptr);
    doc.GetMassive()->AddTail(ipe);
    CCrSectComp::m_lWriteLogFile = 0;
    ASSERT_TRUE(doc.RunCalculation());
    ASSERT_EQ(doc.m_nCalcState, 1);
  }

  // Prints the document to the PDF file name in the test folder; its text (pdftotext -layout),
  // empty when the job failed. A report job asks whether to print the modelling view's dark
  // background white, and OK answers; an appendix job (withReport false) does not ask.
  std::string PrintedText(CTarvelDoc& doc, const std::string& name, bool withReport = true) {
    const std::string pdf = Path(name);
    CPrintTarget target;
    target.strPdfPath = pdf.c_str();
    CString error;
    if (withReport) ui.answers = {IDOK};
    const bool printed = TvlPrintDocument(doc, target, &error);
    EXPECT_TRUE(printed) << error.GetString();
    EXPECT_TRUE(ui.answers.empty()) << "the background question was not asked";
    ui.answers.clear();
    return printed ? tarvel_test::run_command("pdftotext -layout '" + pdf + "' - 2>/dev/null") : std::string();
  }

  // Page 1 of a PDF at 50 dpi.
  Ppm FirstPage(const std::string& pdf, const std::filesystem::path& dir, const std::string& stem) {
    tarvel_test::run_command("pdftoppm -r 50 -f 1 -l 1 '" + pdf + "' '" + (dir / stem).string() + "'");
    Ppm page;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().filename().string().rfind(stem, 0) == 0) page.Load(e.path().string());
    return page;
  }
};

TEST_F(ReportPdfTest, CalculatedThinWalledIpeReport) {
  CThTvlDoc doc;
  CalculatedIPE(doc);
  WriteProfile("[Tarvel]\r\nuser=Ann Smith\r\norg=Works Ltd\r\n");
  CStringArray params;
  doc.GetParamLines(&params);
  const std::vector<BYTE> before = Store(doc);
  const std::string pdf = Path("report.pdf");
  CPrintTarget target;
  target.strPdfPath = pdf.c_str();
  CString error;
  ui.answers = {IDOK};  // print the dark background white
  ASSERT_TRUE(TvlPrintDocument(doc, target, &error)) << error.GetString();
  // Printing left the model and its results as they were, and released its lines.
  EXPECT_EQ(Store(doc), before);
  EXPECT_EQ(doc.m_nCalcState, 1);
  EXPECT_EQ(doc.m_pPrintParamLines, nullptr);

  // The values in US units too.
  iStandard = 1;
  CStringArray usParams;
  doc.GetParamLines(&usParams);
  const std::string usPdf = Path("report_us.pdf");
  target.strPdfPath = usPdf.c_str();
  ui.answers = {IDOK};  // print the dark background white
  ASSERT_TRUE(TvlPrintDocument(doc, target, &error)) << error.GetString();
  const std::string usText = tarvel_test::run_command("pdftotext -layout '" + usPdf + "' - 2>/dev/null");
  for (int row : {1, 4, 5}) {
    std::string value = usParams.GetAt(row).str();
    value = value.substr(value.find_first_not_of(' '));
    EXPECT_NE(usText.find(value.substr(0, value.find(' '))), std::string::npos) << "US row " << row << ": " << value;
    EXPECT_NE(params.GetAt(row).str(), usParams.GetAt(row).str());
  }
  iStandard = 0;

  const std::string text = tarvel_test::run_command("pdftotext -layout '" + pdf + "' - 2>/dev/null");
  for (const char* s : {"Tarvel Thin-walled Report", "Page 1/2", "Page 2/2", "PARAMETER*", "STIFFNESS", "FORCES:",
                        "STRESS", "Base material:", "Scale: 1:", "Analysis carried out by: Ann Smith, Works Ltd",
                        "Document ipe200.tvt", "ADDITIONAL", "Effective stress"}) {
    if (std::string(s) == "ADDITIONAL")
      EXPECT_EQ(text.find(s), std::string::npos) << "no additional materials";
    else
      EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  }
  // The parameter values in the current units, as the catalogue formats them (area: row 1).
  for (int row : {1, 4, 5, 6}) {
    std::string value = params.GetAt(row).str();
    value = value.substr(value.find_first_not_of(' '));
    value = value.substr(0, value.find(' '));
    EXPECT_NE(text.find(value), std::string::npos) << "row " << row << ": " << value;
  }
  // Page 1 shows the model inside the picture frame: the picture's square is 0.6 of the text
  // width from the text area's left edge (7.5 % in) below the title block.
  const std::string stem = Path("page");
  tarvel_test::run_command("pdftoppm -r 50 -f 1 -l 1 '" + pdf + "' '" + stem + "'");
  std::string png;
  for (const auto& e : std::filesystem::directory_iterator(tmp))
    if (e.path().filename().string().rfind("page", 0) == 0) png = e.path().string();
  Ppm page;
  ASSERT_TRUE(page.Load(png)) << png;
  const double mm = 50 / 25.4;  // pixels per millimetre at 50 dpi
  const int left = (int)((10 + 190 * 0.075) * mm), top = (int)(10 * mm + 20 * mm);
  const int side = (int)(0.6 * 175 * mm);
  EXPECT_GT(page.Coloured(left + 4, top + 4, left + side - 4, top + side - 4), 50);
  // Beside the lower half of the picture stand only the black value lines.
  EXPECT_LT(page.Coloured(left + side + 20, top + side * 55 / 100, page.w - 20, top + side), 20);
}

TEST_F(ReportPdfTest, MassiveIpeReportOfADocumentNotYetCalculatedCalculatesItFirst) {
  CMTvlDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.SetTitle("ipe.tvm");
  CTvlMSect* ipe = CTvlMSect::CreateIPE(200, 100, 5.6, 8.5, 12, Material(doc, "Default"), 4);
  ASSERT_NE(ipe, nullptr);
  doc.GetMassive()->AddTail(ipe);
  CCrSectComp::m_lWriteLogFile = 0;
  ASSERT_EQ(doc.m_nCalcState, 0);
  const std::string text = PrintedText(doc, "massive.pdf");
  EXPECT_EQ(doc.m_nCalcState, 1);
  for (const char* s : {"Tarvel Massive Report", "Page 2/2", "FORCES:", "PARAMETER*", "Effective stress", "Resulting"})
    EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  EXPECT_EQ(text.find("Not calculated"), std::string::npos);
  // The area of the IPE 200 with its root radii, 2 b tf + (h - 2 tf) tw + (4 - pi) r^2 =
  // 2848.4 mm^2 (the meshed fillets within a per cent), is what the report shows (row 1).
  EXPECT_NEAR(doc.GetCrSectComp()->GetParam(0), 1700.0 + 183.0 * 5.6 + (4.0 - M_PI) * 144.0, 28.0);
  CStringArray params;
  doc.GetParamLines(&params);
  std::string value = params.GetAt(1).str();
  value = value.substr(value.find_first_not_of(' '));
  EXPECT_NE(text.find(value.substr(0, value.find(' '))), std::string::npos) << value;
  MassiveResetStatics();
}

TEST_F(ReportPdfTest, CalculatedMassiveIpeReport) {
  CMTvlDoc doc;
  CalculatedMassiveIpe(doc);
  if (HasFatalFailure()) return;
  const std::vector<BYTE> before = Store(doc);
  for (int standard : {0, 1}) {
    SCOPED_TRACE(standard);
    iStandard = standard;
    CStringArray params;
    doc.GetParamLines(&params);
    const std::string name = "massive_" + std::to_string(standard) + ".pdf";
    const std::string text = PrintedText(doc, name);
    ASSERT_FALSE(text.empty());
    for (const char* s : {"Tarvel Massive Report", "Page 1/2", "Page 2/2", "PARAMETER*", "STIFFNESS",
                          "FORCES:", "Base material:", "Scale: 1:", "Effective stress"})
      EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    EXPECT_EQ(text.find("Not calculated"), std::string::npos);
    for (int row : {1, 4, 5, 6}) {
      std::string value = params.GetAt(row).str();
      value = value.substr(value.find_first_not_of(' '));
      value = value.substr(0, value.find(' '));
      EXPECT_NE(text.find(value), std::string::npos) << "row " << row << ": " << value;
    }
    // The model picture: the section's face in its material colour inside the frame.
    const Ppm page = FirstPage(Path(name), tmp, "mpage" + std::to_string(standard));
    ASSERT_GT(page.w, 0);
    const double mm = 50 / 25.4;
    const int left = (int)((10 + 190 * 0.075) * mm), top = (int)(10 * mm + 20 * mm);
    const int side = (int)(0.6 * 175 * mm);
    EXPECT_GT(page.Coloured(left + 4, top + 4, left + side - 4, top + side - 4), 50);
    EXPECT_LT(page.Coloured(left + side + 20, top + side * 55 / 100, page.w - 20, top + side), 20);
  }
  iStandard = 0;
  EXPECT_EQ(Store(doc), before);
  EXPECT_EQ(doc.m_nCalcState, 1);
}

// A plate with a stem under it, one area symmetric about the vertical through y' = 137.3: its
// products of inertia are 0 (closed form), and the report prints I_y'z' and EI_y'z' as 0, not
// as the rounding noise of the coordinates.
TEST_F(ReportPdfTest, TheProductsOfASymmetricSectionArePrintedAsZero) {
  CMTvlDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.SetTitle("tee.tvm");
  constexpr double y = 137.3, z = -41.7;
  CObList nodes;
  for (auto [dy, dz] : std::vector<std::pair<double, double>>{
           {-10, -100}, {10, -100}, {10, 0}, {50, 0}, {50, 20}, {-50, 20}, {-50, 0}, {-10, 0}})
    nodes.AddTail(new CSNode(y + dy, z + dz, 0.0));
  doc.GetMassive()->AddTail(new CTvlMSect(&nodes, Material(doc, "Default")));
  CCrSectComp::m_lWriteLogFile = 0;
  ASSERT_TRUE(doc.RunCalculation());
  ASSERT_EQ(doc.m_nCalcState, 1);
  CCrSectComp& comp = *doc.GetCrSectComp();
  // The area 20 x 100 + 100 x 20 = 4,000 mm^2; the products vanish against the moments.
  EXPECT_NEAR(comp.GetParam(0), 4000.0, 1e-9 * 4000.0);
  EXPECT_LT(std::fabs(comp.GetParam(20)), 1e-9 * std::sqrt(comp.GetParam(18) * comp.GetParam(19)));
  CStringArray params, stiffnesses;
  doc.GetParamLines(&params);
  doc.GetStiffnessLines(&stiffnesses);
  auto number = [](const CString& line) {
    std::string v = line.str();
    v = v.substr(v.find_first_not_of(' '));
    return v.substr(0, v.find(' '));
  };
  const std::string product = number(params.GetAt(params.GetSize() - 1));
  const std::string stiffness = number(stiffnesses.GetAt(5));
  for (const std::string& v : {product, stiffness}) {
    EXPECT_EQ(std::strtod(v.c_str(), nullptr), 0.0) << v;
    EXPECT_EQ(v.find('-'), std::string::npos) << v;
  }
  const std::string text = PrintedText(doc, "tee.pdf");
  ASSERT_FALSE(text.empty());
  // The row of I_y'z' beside that of EI_y'z', each with its value and no trace of noise.
  const size_t at = text.find("Iy'z' (at C)");
  ASSERT_NE(at, std::string::npos) << text;
  const size_t start = text.rfind('\n', at) + 1;
  const std::string line = text.substr(start, text.find('\n', at) - start);
  const size_t stiff = line.find("EIy'z'");
  ASSERT_NE(stiff, std::string::npos) << line;
  EXPECT_NE(line.substr(0, stiff).find(product + " mm^4"), std::string::npos) << line;
  EXPECT_NE(line.find(stiffness, stiff), std::string::npos) << line;
  EXPECT_EQ(line.find("e-0"), std::string::npos) << line;
}

// The appendix of three picked mesh nodes of the calculated massive IPE: the rows in pick order
// (each row's y' coordinate), the picture numbered.
TEST_F(ReportPdfTest, AppendixOfPickedNodesOfAMassiveResult) {
  CMTvlDoc doc;
  CalculatedMassiveIpe(doc);
  if (HasFatalFailure()) return;
  // Three outline corners (nodes of the mesh too) of distinct y': picked right, left, middle.
  CTvlMSect* ipe = static_cast<CTvlMSect*>(doc.GetMassive()->CObList::GetHead());
  CSNode *right = nullptr, *left = nullptr, *middle = nullptr;
  for (int i = 0; i < ipe->GetNodeCount(); ++i) {
    CSNode* n = ipe->GetNodeAt(i);
    if (n->x == 50.0 && n->y == 100.0) right = n;
    if (n->x == -50.0 && n->y == 100.0) left = n;
    if (n->x == 2.8 && n->y == 91.5) middle = n;
  }
  ASSERT_TRUE(right && left && middle);
  CObList picks;
  for (CSNode* n : {right, left, middle}) picks.AddTail(n);
  FakePrintView view;
  view.picks = &picks;
  doc.AddView(&view);
  iPrintMode = 1;
  const std::string text = PrintedText(doc, "massive_appendix.pdf", false);
  doc.RemoveView(&view);
  EXPECT_EQ(view.numbersSeen, 1);
  for (const char* s : {"Tarvel Massive Appendix", "Scale: 1:", "FORCES:"})
    EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  // Row k starts with its number and then the node's y'.
  std::istringstream lines(text);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string number, y;
    if (words >> number >> y && number == std::to_string(rows.size() + 1) && rows.size() < 3) rows.push_back(y);
  }
  ASSERT_EQ(rows.size(), 3u) << text;
  EXPECT_EQ(rows[0], TvlSlotNumber(50.0, kSlotLength).str());
  EXPECT_EQ(rows[1], TvlSlotNumber(-50.0, kSlotLength).str());
  EXPECT_EQ(rows[2], TvlSlotNumber(2.8, kSlotLength).str());
}

TEST_F(ReportPdfTest, AppendixOfPickedSegments) {
  CThTvlDoc doc;
  CalculatedIPE(doc);
  CObList picks;
  CSectComp* comp = *doc.m_ppSectComp;
  for (POSITION pos = comp->GetHeadPosition(); pos;)
    static_cast<CGraph*>(comp->CObList::GetNext(pos))->ForEachEdge([&](CEdge* e) {
      if (picks.GetCount() < 3) picks.AddTail(e);
    });
  FakePrintView view;
  view.picks = &picks;
  doc.AddView(&view);
  iPrintMode = 1;
  const std::string text = PrintedText(doc, "appendix.pdf", false);
  doc.RemoveView(&view);
  for (const char* s : {"Tarvel Thin-walled Appendix", "Page 1/1",
                        "Scale: 1:", "Segment information:", "Segment 1:", "Segment 2:", "Segment 3:", "FORCES:"})
    EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  EXPECT_LT(text.find("Segment 1:"), text.find("Segment 2:"));
  EXPECT_LT(text.find("Segment 2:"), text.find("Segment 3:"));
}

// A divided segment's block gives both node rows of its first sub-edge: the end values of the
// table belong to that sub-edge, so its node 2 stands beside them, not the segment's far end.
TEST_F(ReportPdfTest, AppendixNodeRowsOfADividedSegmentAreThoseOfItsFirstSubEdge) {
  CThTvlDoc doc;
  CalculatedIPE(doc);
  CThWSeg* seg = nullptr;
  CSectComp* comp = *doc.m_ppSectComp;
  for (POSITION pos = comp->GetHeadPosition(); pos && !seg;)
    static_cast<CGraph*>(comp->CObList::GetNext(pos))->ForEachEdge([&](CEdge* e) {
      auto* s = dynamic_cast<CThWSeg*>(e);
      if (!seg && s && s->GetSubEdges() && s->GetSubEdges()->GetCount() >= 3) seg = s;
    });
  ASSERT_NE(seg, nullptr);
  auto* first = dynamic_cast<CEdge*>(seg->GetSubEdges()->GetHead());
  auto* last = dynamic_cast<CEdge*>(seg->GetSubEdges()->GetTail());
  ASSERT_TRUE(first && last);
  const CSNode* near = first->GetNode2();
  const CSNode* far = last->GetNode2();
  ASSERT_GT(std::hypot(near->x - far->x, near->y - far->y), 1.0);
  CObList picks;
  picks.AddTail(seg);
  FakePrintView view;
  view.picks = &picks;
  doc.AddView(&view);
  iPrintMode = 1;
  const std::string text = PrintedText(doc, "divided_segment.pdf", false);
  doc.RemoveView(&view);
  // The node-2 row after "Segment 1:".
  std::istringstream lines(text.substr(text.find("Segment 1:")));
  std::vector<std::string> row;
  for (std::string line; std::getline(lines, line) && row.empty();) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.size() >= 5 && w[0] == "2") row = w;
  }
  ASSERT_FALSE(row.empty()) << text;
  auto holds = [&](double v) {
    return std::find(row.begin(), row.end(), TvlSlotNumber(v, kSlotLength).str()) != row.end();
  };
  EXPECT_TRUE(holds(near->x) && holds(near->y)) << text;
  EXPECT_FALSE(std::fabs(near->x - far->x) > 1.0 && holds(far->x)) << text;
  EXPECT_FALSE(std::fabs(near->y - far->y) > 1.0 && holds(far->y)) << text;
}

TEST_F(ReportPdfTest, FailedJobsReportTheirFailure) {
  CThTvlDoc doc;
  CalculatedIPE(doc);
  CPrintTarget target;
  target.strPdfPath = "/nonexistent-folder/for/sure/report.pdf";
  CString error;
  EXPECT_FALSE(TvlPrintDocument(doc, target, &error));
  EXPECT_EQ(error,
            "The file \"/nonexistent-folder/for/sure/report.pdf\" could not be created: No such file or directory.");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "The document could not be printed.\n" + error.str());
  target.bPrinter = true;
  target.strPrinter = "no-such-printer-tarvel";
  EXPECT_FALSE(TvlPrintDocument(doc, target, &error, false));
  EXPECT_EQ(ui.boxes.size(), 1u);
}

// A report that the disk takes only in part (full, or with 28 KiB left) fails with the file and
// the system's reason; neither the report nor a part of it is left, and a former one stays.
TEST_F(ReportPdfTest, APdfOnAFullDiskFailsAndLeavesNoPart) {
  CThTvlDoc doc;
  CalculatedIPE(doc);
  for (size_t room : {size_t(0), size_t(28 * 1024)}) {
    SCOPED_TRACE(room);
    tarvel_test::FullDisk disk;
    if (!disk.skip().empty()) GTEST_SKIP() << disk.skip();
    CPrintTarget target;
    target.strPdfPath = disk.file("report.pdf").c_str();
    std::ofstream(target.strPdfPath.GetString()) << "%PDF-former";
    ASSERT_TRUE(disk.fill(room));
    const auto names = tarvel_test::names_in(disk.folder());
    ui.answers = {IDOK};  // print the dark background white
    CString error;
    EXPECT_FALSE(TvlPrintDocument(doc, target, &error, false));
    EXPECT_EQ(error, "The PDF file \"" + target.strPdfPath + "\" could not be written: No space left on device.");
    EXPECT_EQ(tarvel_test::read_bytes(target.strPdfPath.str()), "%PDF-former");
    EXPECT_EQ(tarvel_test::names_in(disk.folder()), names);
  }
}

}  // namespace
}  // namespace doctest

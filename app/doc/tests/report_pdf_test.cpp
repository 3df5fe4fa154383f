// The report and the appendix of a calculated document printed to a real PDF file: its text
// (pdftotext) and its picture (pdftoppm).
#include <filesystem>
#include <fstream>
#include <sstream>

#include "doc/mtvldoc.h"
#include "massive/statics.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "report_support.h"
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

class ReportPdfTest : public ReportTest {};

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
  ASSERT_TRUE(TvlPrintDocument(doc, target, &error)) << error.GetString();
  const std::string usText = RunCommand("pdftotext -layout '" + usPdf + "' - 2>/dev/null");
  for (int row : {1, 4, 5}) {
    std::string value = usParams.GetAt(row).str();
    value = value.substr(value.find_first_not_of(' '));
    EXPECT_NE(usText.find(value.substr(0, value.find(' '))), std::string::npos) << "US row " << row << ": " << value;
    EXPECT_NE(params.GetAt(row).str(), usParams.GetAt(row).str());
  }
  iStandard = 0;

  const std::string text = RunCommand("pdftotext -layout '" + pdf + "' - 2>/dev/null");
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
  RunCommand("pdftoppm -r 50 -f 1 -l 1 '" + pdf + "' '" + stem + "'");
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

TEST_F(ReportPdfTest, MassiveIpeReportBeforeItsCalculation) {
  CMTvlDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.SetTitle("ipe.tvm");
  CTvlMSect* ipe = CTvlMSect::CreateIPE(200, 100, 5.6, 8.5, 12, Material(doc, "Default"), 4);
  ASSERT_NE(ipe, nullptr);
  doc.GetMassive()->AddTail(ipe);
  const std::string pdf = Path("massive.pdf");
  CPrintTarget target;
  target.strPdfPath = pdf.c_str();
  CString error;
  ASSERT_TRUE(TvlPrintDocument(doc, target, &error)) << error.GetString();
  const std::string text = RunCommand("pdftotext -layout '" + pdf + "' - 2>/dev/null");
  for (const char* s : {"Tarvel Massive Report", "Page 2/2", "FORCES:", "PARAMETER*", "Effective stress",
                        "Resulting"})
    EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  MassiveResetStatics();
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
  const std::string pdf = Path("appendix.pdf");
  CPrintTarget target;
  target.strPdfPath = pdf.c_str();
  CString error;
  ASSERT_TRUE(TvlPrintDocument(doc, target, &error)) << error.GetString();
  doc.RemoveView(&view);
  const std::string text = RunCommand("pdftotext -layout '" + pdf + "' - 2>/dev/null");
  for (const char* s : {"Tarvel Thin-walled Appendix", "Page 1/1", "Scale: 1:", "Segment information:",
                        "Segment 1:", "Segment 2:", "Segment 3:", "FORCES:"})
    EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  EXPECT_LT(text.find("Segment 1:"), text.find("Segment 2:"));
  EXPECT_LT(text.find("Segment 2:"), text.find("Segment 3:"));
}

TEST_F(ReportPdfTest, FailedJobsReportTheirFailure) {
  CThTvlDoc doc;
  CalculatedIPE(doc);
  CPrintTarget target;
  target.strPdfPath = "/nonexistent-folder/for/sure/report.pdf";
  CString error;
  EXPECT_FALSE(TvlPrintDocument(doc, target, &error));
  EXPECT_NE(error.Find("cannot be written"), -1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("could not be printed"), std::string::npos);
  target.bPrinter = true;
  target.strPrinter = "no-such-printer-tarvel";
  EXPECT_FALSE(TvlPrintDocument(doc, target, &error, false));
  EXPECT_EQ(ui.boxes.size(), 1u);
}

}  // namespace
}  // namespace doctest

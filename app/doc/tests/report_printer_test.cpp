// A print job from the window: the page count that the print dialog offers, by mode, view,
// picks and page shape; the job on a chosen PDF printer writes the named file only when it
// succeeds.
#include <QPrinter>
#include <filesystem>

#include "netgeom/graph.h"
#include "report_support.h"
#include "tarvel/test_support.h"

namespace doctest {
namespace {

class ReportPrinterTest : public ReportTest {};

TEST_F(ReportPrinterTest, ThePrintDialogOffersTheJobsPageCount) {
  CThTvlDoc doc;
  CalculatedIPE(doc);
  doc.SetStressKind(0);  // sigma_x due to N: five segment blocks on page 1, fourteen later
  CEdge* edge = nullptr;
  CSectComp* comp = *doc.m_ppSectComp;
  static_cast<CGraph*>(comp->CObList::GetHead())->ForEachEdge([&](CEdge* e) { edge = e; });
  ASSERT_NE(edge, nullptr);
  const CSize tall(4490, 6540), wide(6540, 4490);
  struct Case {
    int mode;    // 0 report, 1 appendix
    bool model;  // the first view is a modelling view
    int picks;   // -1: no pick list
    CSize page;
    int pages;
  };
  // Appendix pages of n picks: 1 + ceil((n - 5) / 14) on a tall page; on a wide page page 1
  // carries no blocks: 1 + ceil(n / 14).
  const Case cases[] = {
      {0, false, 20, tall, 2}, {1, true, 20, tall, 1},  {1, false, -1, tall, 1}, {1, false, 0, tall, 1},
      {1, false, 5, tall, 1},  {1, false, 6, tall, 2},  {1, false, 19, tall, 2}, {1, false, 20, tall, 3},
      {1, false, 5, wide, 2},  {1, false, 14, wide, 2}, {1, false, 15, wide, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.model << " " << c.picks << " " << c.page.cx);
    CObList picks;
    for (int i = 0; i < c.picks; ++i) picks.AddTail(edge);
    FakePrintView view;
    view.model = c.model;
    view.picks = c.picks < 0 ? nullptr : &picks;
    doc.AddView(&view);
    iPrintMode = c.mode;
    int pages = -1;
    CString error;
    EXPECT_TRUE(TvlPreparePrintJob(doc, c.page, &pages, &error, false)) << error.GetString();
    EXPECT_EQ(pages, c.pages);
    doc.RemoveView(&view);
  }
}

TEST_F(ReportPrinterTest, AJobOnAChosenPdfPrinterNamesTheFileOnlyWhenItSucceeded) {
  CThTvlDoc doc;
  CalculatedIPE(doc);
  iPrintMode = 0;
  TvlEnsureGuiApplication();
  struct Case {
    std::string path;
    bool ok;
  };
  const Case cases[] = {{(tmp / "chosen.pdf").string(), true}, {(tmp / "no" / "folder" / "x.pdf").string(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(c.path));
    printer.setResolution(600);
    CString error;
    ui.answers = {IDOK};  // print the dark background white
    EXPECT_EQ(TvlPrintDocumentOn(doc, printer, false, &error, false), c.ok) << error.GetString();
    ui.answers.clear();
    EXPECT_EQ(std::filesystem::exists(c.path), c.ok);
    // The printer keeps the name the user chose.
    EXPECT_EQ(printer.outputFileName().toStdString(), c.path);
    if (c.ok) {
      const std::string text = tarvel_test::run_command("pdftotext '" + c.path + "' - 2>/dev/null");
      EXPECT_NE(text.find("Tarvel Thin-walled Report"), std::string::npos) << text;
      EXPECT_NE(text.find("Page 2/2"), std::string::npos) << text;
    } else {
      EXPECT_NE(error.Find(c.path.c_str()), -1) << error.GetString();
    }
  }
  // No temporary file is left beside the PDF.
  for (const auto& entry : std::filesystem::directory_iterator(tmp))
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

}  // namespace
}  // namespace doctest

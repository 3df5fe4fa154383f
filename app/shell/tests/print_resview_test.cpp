// The result view's part in the appendix: the picks of its logic, in their order, make the
// appendix's segment blocks and its page count, and its picture is drawn off-screen. A result
// view whose logic keeps picks (as the section kinds' views do) stands in the document's first
// place while the appendix prints.
#include <QPrinter>
#include <QTest>
#include <fstream>
#include <sstream>

#include "app_fixture.h"
#include "dimconv/slots.h"
#include "doc/command_ids.h"
#include "doc/report.h"
#include "doc/report_job.h"
#include "netgeom/edge.h"
#include "netgeom/graph.h"
#include "netgeom/snode.h"
#include "profilelib/crsectcomp.h"
#include "shell/ids.h"
#include "shell/reswidget.h"
#include "thinwall/thwseg.h"
#include "viewprint/ogldib.h"

namespace shelltest {
namespace {

// The plain result logic with a pick list of its own.
class CPickingLogic : public CPlainResView {
 public:
  using CPlainResView::CPlainResView;
  CObList* GetPickList() override { return &m_picks; }
  CObList m_picks;
};

class CPickingWidget : public CResWidget {
 public:
  CPickingWidget(CMainFrame* pMain, CChildFrame* pFrame, CTarvelDoc* pDoc) : CResWidget(pMain, pFrame, pDoc, nullptr) {
    auto logic = std::make_unique<CPickingLogic>(pDoc, this);
    m_pPicking = logic.get();
    SetLogic(std::move(logic));
  }
  CPickingLogic* m_pPicking;
};

std::string TextOf(const std::string& pdf) {
  const std::string txt = pdf + ".txt";
  if (std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()) != 0) return {};
  std::ifstream in(txt);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class PrintResViewTest : public AppTest {
 protected:
  void TearDown() override {
    TvlReportResetStatics();
    AppTest::TearDown();
  }
};

TEST_F(PrintResViewTest, TheLogicsPicksInTheirOrderMakeTheAppendixBlocksAndPages) {
  MakeFixtures({Path("ipe.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("ipe.tvt"))}));
  CChildFrame* frame = Frames().at(0);
  Trigger(ID_CALCULATE);
  Trigger(ID_VIEW_RESULT);
  CTarvelDoc* doc = frame->GetDocument();
  std::vector<CEdge*> segments;
  CSectComp* comp = *doc->m_ppSectComp;
  static_cast<CGraph*>(comp->CObList::GetHead())->ForEachEdge([&](CEdge* e) { segments.push_back(e); });
  ASSERT_EQ(segments.size(), 5u);
  doc->SetStressKind(0);  // five blocks on page 1, fourteen on every further page

  CPickingWidget view(Frame(), frame, doc);
  view.resize(400, 300);
  CView* shown = frame->GetActiveView()->View();
  doc->RemoveView(shown);
  doc->AddView(&view);
  struct Case {
    int picks;
    int pages;  // 1 + ceil((n - 5) / 14)
  };
  for (const Case& c : {Case{3, 1}, Case{8, 2}}) {
    SCOPED_TRACE(c.picks);
    view.m_pPicking->m_picks.RemoveAll();
    // The segments picked in reverse order (and again from the last on).
    for (int i = 0; i < c.picks; ++i) view.m_pPicking->m_picks.AddTail(segments[(4 - i % 5)]);
    iPrintMode = 1;
    iPrintResolution = 50;
    const std::string pdf = Path("picks" + std::to_string(c.picks) + ".pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setResolution(600);
    CString error;
    ASSERT_TRUE(TvlPrintDocumentOn(*doc, printer, false, &error, false)) << error.GetString();
    const std::string text = TextOf(pdf);
    EXPECT_NE(text.find("Page 1/" + std::to_string(c.pages)), std::string::npos) << text;
    EXPECT_NE(text.find("FORCES:"), std::string::npos) << text;
    // One block per pick, numbered in pick order; block k's node rows are the coordinates of
    // the k-th segment picked.
    size_t at = 0;
    for (int i = 0; i < c.picks; ++i) {
      SCOPED_TRACE(i);
      const size_t block = text.find("Segment " + std::to_string(i + 1) + ":", at);
      ASSERT_NE(block, std::string::npos) << text;
      // The rows give the nodes of the picked segment's first sub-edge, whose end values the
      // block prints.
      const CEdge* picked = segments[4 - i % 5];
      if (auto* seg = dynamic_cast<const CThWSeg*>(picked); seg && seg->GetSubEdges() && !seg->GetSubEdges()->IsEmpty())
        picked = static_cast<const CEdge*>(seg->GetSubEdges()->GetHead());
      for (const CSNode* node : {picked->GetNode1(), picked->GetNode2()}) {
        const std::string next = "Segment " + std::to_string(i + 2) + ":";
        std::istringstream rows(text.substr(block));
        bool found = false;
        for (std::string line; !found && std::getline(rows, line) && line.find(next) == std::string::npos;) {
          std::istringstream words(line);
          std::string number, y, z;
          found = words >> number >> y >> z && y == TvlSlotNumber(node->x, kSlotLength).str() &&
                  z == TvlSlotNumber(node->y, kSlotLength).str();
        }
        EXPECT_TRUE(found) << node->x << " " << node->y << "\n" << text.substr(block, 400);
      }
      at = block + 1;
    }
    EXPECT_EQ(text.find("Segment " + std::to_string(c.picks + 1) + ":"), std::string::npos) << text;
  }
  doc->RemoveView(&view);
  doc->AddView(shown);
}

}  // namespace
}  // namespace shelltest

// The report printed from the running program: with the main window shown its views have drawn
// and Qt's OpenGL context is current on the thread, and the report's picture, rendered in an
// off-screen context of its own, still shows the section; the document, just opened and not
// calculated, is calculated before it prints; and a print from the command line asks nothing:
// the background question takes its default answer (a white picture).
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QTest>
#include <cstdio>
#include <fstream>

#include "app_fixture.h"
#include "doc/report.h"
#include "doc/report_job.h"
#include "doc/tarveldoc.h"
#include "elastlib/material.h"
#include "profilelib/crsectcomp.h"

namespace shelltest {
namespace {

// Page 1 of a PDF at 50 dpi as RGB bytes.
struct Page {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  bool Load(const std::string& pdf, const std::string& stem) {
    const std::string cmd = "pdftoppm -r 50 -f 1 -l 1 -singlefile '" + pdf + "' '" + stem + "'";
    if (std::system(cmd.c_str()) != 0) return false;
    std::ifstream in(stem + ".ppm", std::ios::binary);
    std::string magic;
    int max = 0;
    in >> magic >> w >> h >> max;
    in.get();
    if (magic != "P6" || w <= 0 || h <= 0) return false;
    rgb.resize((size_t)w * h * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), (std::streamsize)rgb.size());
    return (bool)in;
  }
  // Pixels of the picture square within 40 of the colour (0xRRGGBB in each component).
  int InPicture(std::uint32_t colour) const {
    const double mm = 50 / 25.4;
    const int left = (int)((10 + 190 * 0.075) * mm), top = (int)(30 * mm), side = (int)(0.6 * 175 * mm);
    int n = 0;
    for (int y = top + 4; y < std::min(h, top + side - 4); ++y)
      for (int x = left + 4; x < std::min(w, left + side - 4); ++x) {
        const unsigned char* p = &rgb[((size_t)y * w + x) * 3];
        n += std::abs(p[0] - (int)(colour >> 16 & 0xFF)) <= 40 && std::abs(p[1] - (int)(colour >> 8 & 0xFF)) <= 40 &&
             std::abs(p[2] - (int)(colour & 0xFF)) <= 40;
      }
    return n;
  }
};

std::uint32_t BaseColour(CTarvelDoc& doc) {
  CMaterial* m = doc.GetCrSectComp()->GetBaseMat();
  auto c = [](double v) { return (std::uint32_t)std::lround(std::clamp(v, 0.0, 1.0) * 255.0); };
  return m ? c(m->GetRed()) << 16 | c(m->GetGreen()) << 8 | c(m->GetBlue()) : 0;
}

class ReportPrintTest : public AppTest {};

TEST_F(ReportPrintTest, APictureRenderedWhileTheViewsContextIsCurrentShowsTheSection) {
  MakeFixtures({Path("ipe.tvm"), Path("ipe.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("ipe.tvm")), QString::fromStdString(Path("ipe.tvt"))}));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
  for (CChildFrame* f : Frames()) {
    SCOPED_TRACE(f->GetDocument()->GetTitle().GetString());
    Frame()->MdiArea()->setActiveSubWindow(f);
    Pump();
    // The views draw, and one of them keeps its context current, as after a paint.
    QOpenGLWidget* shown = nullptr;
    for (QOpenGLWidget* w : f->findChildren<QOpenGLWidget*>()) {
      if (!w->isVisible()) continue;
      w->grabFramebuffer();
      shown = w;
    }
    if (shown) shown->makeCurrent();
    QOpenGLContext* qt = QOpenGLContext::currentContext();
    // With a display (xcb, as under xvfb-run) the window system's context is current.
    if (QGuiApplication::platformName() == "xcb") {
      ASSERT_NE(shown, nullptr);
      ASSERT_NE(qt, nullptr);
    }

    CTarvelDoc* doc = f->GetDocument();
    ASSERT_EQ(doc->m_nCalcState, 0);
    iPrintMode = 0;
    const std::string pdf = Path(doc->GetTitle().str() + ".pdf");
    CPrintTarget target;
    target.strPdfPath = pdf.c_str();
    CString error;
    // The view's background is not white: the print asks whether to print it white (OK).
    ui.boxAnswers = {IDOK};
    ASSERT_TRUE(TvlPrintDocument(*doc, target, &error)) << error.GetString();
    EXPECT_TRUE(ui.boxAnswers.empty());
    EXPECT_EQ(doc->m_nCalcState, 1);
    // Qt's context is current again.
    EXPECT_EQ(QOpenGLContext::currentContext(), qt);
    if (shown) shown->doneCurrent();

    Page page;
    ASSERT_TRUE(page.Load(pdf, Path(doc->GetTitle().str())));
    EXPECT_GT(page.InPicture(BaseColour(*doc)), 200) << std::hex << BaseColour(*doc);
  }
}

TEST_F(ReportPrintTest, ACommandLinePrintTakesTheBackgroundQuestionsDefaultUnseen) {
  MakeFixtures({Path("ipe.tvt")});
  // A dark modelling background asks whether to print it white; nobody is there to answer.
  fBckClrMdView[0] = 0.2f, fBckClrMdView[1] = 0.2f, fBckClrMdView[2] = 0.3f;
  const QString pdf = QString::fromStdString(Path("dark.pdf"));
  EXPECT_FALSE(Start({"/pt", QString::fromStdString(Path("ipe.tvt")), pdf}));
  EXPECT_TRUE(app->m_bPrinted);
  EXPECT_TRUE(ui.boxTexts.empty());
  Page page;
  ASSERT_TRUE(page.Load(pdf.toStdString(), Path("dark")));
  // The default answer, OK, prints the picture's background white: no dark background left
  // (a few pixels of the black markers' edges come near its colour).
  EXPECT_LT(page.InPicture(0x33334D), 100);
  EXPECT_GT(page.InPicture(0xFFFFFF), 10000);
}

}  // namespace
}  // namespace shelltest

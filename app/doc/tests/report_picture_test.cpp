// The report's model picture as it is rendered (off-screen OpenGL with Mesa): the points the
// legend names, C with the principal axes through it and S, stand where the calculation put
// them; and a print job of a document that is not calculated calculates it first, or prints
// nothing and says why.
#include <cmath>
#include <filesystem>
#include <vector>

#include "doc/mtvldoc.h"
#include "elastlib/material.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/axis.h"
#include "netgeom/snode.h"
#include "report_support.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"

namespace doctest {
namespace {

// A recording page that keeps the pictures it was given.
class CPictureDC : public CRecordingDC {
 public:
  using CRecordingDC::CRecordingDC;
  std::vector<CTvlImage> pictures;

 protected:
  void DrawImage(const CRect& target, const CTvlImage& image) override {
    CRecordingDC::DrawImage(target, image);
    pictures.push_back(image);
  }
};

class ReportPictureTest : public ReportTest {
 protected:
  // A thin-walled equal-leg angle: legs 100 long along the axes from the corner (0, 0), walls
  // 10 thick. Centre-line model: C at (25, 25), S at the corner, principal axes at 45 degrees.
  void Angle(CThTvlDoc& doc) {
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetTitle("angle.tvt");
    CTvlThinWalled* comp = doc.GetThinWalled();
    auto* section = new CTvlThSect(comp);
    comp->AddTail(section);
    CMaterial* steel = Material(doc, "Default");
    auto* corner = new CSNode(0.0, 0.0, 0.0, nullptr, 0);
    section->ConnectNodes(corner, new CSNode(0.0, 100.0, 0.0, nullptr, 0), steel, 10.0);
    section->ConnectNodes(corner, new CSNode(100.0, 0.0, 0.0, nullptr, 0), steel, 10.0);
    host.logSettings.m_nLogDirMode = 2;
    host.logSettings.m_strLogDir = CString(tmp.string());
  }

  // Pixels within r of the model point (y, z) of the picture whose colour is within 40 of rgb.
  static int Near(const CTvlImage& image, double y, double z, const double box[4], int r, std::uint32_t rgb) {
    const int cx = (int)std::lround((y - box[0]) / (box[1] - box[0]) * image.width);
    const int cy = (int)std::lround((box[3] - z) / (box[3] - box[2]) * image.height);
    int n = 0;
    for (int py = cy - r; py <= cy + r; ++py)
      for (int px = cx - r; px <= cx + r; ++px) {
        if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
        const std::uint32_t c = image.At(px, py);
        bool close = true;
        for (int shift : {16, 8, 0})
          close = close && std::abs((int)((c >> shift) & 0xFF) - (int)((rgb >> shift) & 0xFF)) <= 40;
        n += close;
      }
    return n;
  }
};

TEST_F(ReportPictureTest, CentreOfGravityShearCentreAndPrincipalAxesAreDrawn) {
  if (!COGLDIB::IsOpenGLAvailable()) GTEST_SKIP() << "no off-screen OpenGL here";
  CThTvlDoc doc;
  Angle(doc);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(doc.RunCalculation());
  ASSERT_EQ(doc.m_nCalcState, 1);
  CCrSectComp* comp = doc.GetCrSectComp();
  ASSERT_NE(comp->GetAxis(), nullptr);
  ASSERT_NE(comp->GetShearNode(), nullptr);
  // The closed forms of the centre-line angle.
  EXPECT_NEAR(comp->GetCoord(0), 25.0, 1e-9);
  EXPECT_NEAR(comp->GetCoord(1), 25.0, 1e-9);
  // The shear centre of the thin-walled angle is its corner (the walls' thickness moves it a
  // little, well inside one picture pixel).
  EXPECT_NEAR(comp->GetShearNode()->x, 0.0, 0.1);
  EXPECT_NEAR(comp->GetShearNode()->y, 0.0, 0.1);
  EXPECT_NEAR(std::fabs(std::remainder(comp->GetParam(17), M_PI / 2)), M_PI / 4, 1e-9);

  // A white picture: the markers in black.
  fBckClrMdView[0] = fBckClrMdView[1] = fBckClrMdView[2] = 1.0f;
  auto report = TvlMakeReport(doc);
  CPictureDC dc(4800, 6000, 23.6);
  CFont body;
  body.CreateFont(82, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, FF_MODERN, "Courier New");
  dc.SelectObject(&body);
  CPrintInfo info;
  info.m_rectDraw = CRect(0, 0, 4800, 6000);
  report->PrintModelPage(&dc, &info);
  ASSERT_FALSE(dc.pictures.empty());
  const CTvlImage& picture = dc.pictures[0];
  ASSERT_EQ(picture.width, 1000);
  double box[4];
  report->SetupModelProjection(box[0], box[1], box[2], box[3], false);
  const std::uint32_t black = 0x000000, white = 0xFFFFFF;
  const auto axis = (std::uint32_t)(std::lround(dAxisColor[0] * 255) << 16 | std::lround(dAxisColor[1] * 255) << 8 |
                                    std::lround(dAxisColor[2] * 255));
  // C: a black square where the section has nothing (inside the angle, off both legs).
  EXPECT_GE(Near(picture, 25.0, 25.0, box, 2, black), 20);
  // S: a black ring round the corner; a point below the corner and off the section is on it.
  const double px = (box[1] - box[0]) / picture.width;
  const double ring = (LARGE_POINT + 4.0) * px;
  EXPECT_GT(Near(picture, 0.0, -ring, box, 2, black), 0);
  EXPECT_GT(Near(picture, -ring, 0.0, box, 2, black), 0);
  // The principal axes run from C along two of the four diagonals, at right angles; the other
  // two diagonals stay white there. 10 mm from C the diagonals are clear of both legs.
  int drawn = 0;
  std::vector<bool> onAxis;
  for (const auto& d : std::vector<std::pair<double, double>>{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}) {
    const double y = 25.0 + 10.0 * d.first / std::sqrt(2.0), z = 25.0 + 10.0 * d.second / std::sqrt(2.0);
    const bool on = Near(picture, y, z, box, 2, axis) > 0;
    if (!on) {
      EXPECT_EQ(Near(picture, y, z, box, 2, white), 25) << y << " " << z;
    }
    onAxis.push_back(on);
    drawn += on;
  }
  EXPECT_EQ(drawn, 2);
  EXPECT_NE(onAxis[0], onAxis[2]);  // never both halves of one diagonal
  // Without results there is nothing to mark: no black at C.
  comp->ResetParam();
  comp->SetAxis(nullptr);
  comp->SetShearNode(nullptr);
  CPictureDC plain(4800, 6000, 23.6);
  plain.SelectObject(&body);
  CPrintInfo info2;
  info2.m_rectDraw = CRect(0, 0, 4800, 6000);
  report->PrintModelPage(&plain, &info2);
  ASSERT_FALSE(plain.pictures.empty());
  EXPECT_EQ(Near(plain.pictures[0], 25.0, 25.0, box, 2, black), 0);
}

class ReportCalculationTest : public ReportTest {};

TEST_F(ReportCalculationTest, ADocumentThatIsNotCalculatedIsCalculatedBeforeItPrints) {
  CThTvlDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  AddIPE(doc);
  doc.SetTitle("ipe200.tvt");
  host.logSettings.m_nLogDirMode = 2;
  host.logSettings.m_strLogDir = CString(tmp.string());
  ASSERT_EQ(doc.m_nCalcState, 0);
  CPrintTarget target;
  const std::string pdf = Path("fresh.pdf");
  target.strPdfPath = pdf.c_str();
  CString error;
  // The job asks whether to print the modelling view's dark background white: OK.
  ui.answers = {IDOK};
  ASSERT_TRUE(TvlPrintDocument(doc, target, &error, false)) << error.GetString();
  EXPECT_TRUE(ui.answers.empty());
  EXPECT_EQ(doc.m_nCalcState, 1);
  // The closed forms of the centre-line IPE, and the printed values are those.
  const double hp = kH - kTf;
  const double area = 2 * kB * kTf + hp * kTw;
  const double iy = kB * kTf * hp * hp / 2 + kB * kTf * kTf * kTf / 6 + kTw * hp * hp * hp / 12;
  EXPECT_NEAR(doc.GetCrSectComp()->GetParam(0), area, 1e-9 * area);
  EXPECT_NEAR(doc.GetCrSectComp()->GetParam(4), iy, 1e-9 * iy);
  CStringArray lines;
  doc.GetParamLines(&lines);
  const std::string text = tarvel_test::run_command("pdftotext -layout '" + pdf + "' - 2>/dev/null");
  for (int row : {1, 4}) {
    std::string value = lines.GetAt(row).str();
    value = value.substr(value.find_first_not_of(' '));
    value = value.substr(0, value.find(' '));
    EXPECT_NE(text.find(value), std::string::npos) << "row " << row << ": " << value << "\n" << text;
  }
  // Only the PDF file is left in the folder: no temporary file beside it.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(tmp))
    files += e.path().extension() == ".pdf" || e.path().filename().string()[0] == '.';
  EXPECT_EQ(files, 1);
}

// A report of a massive document, with the massive and mesher statics reset around it.
class ReportMassiveTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    ResetMassiveCalcStatics();
  }
  void TearDown() override {
    ResetMassiveCalcStatics();
    ReportTest::TearDown();
  }
};

// A smoothed massive document prints its smoothed stresses: the print does not calculate again,
// which would take the smoothing back.
TEST_F(ReportMassiveTest, ASmoothedDocumentPrintsAsItIs) {
  CMTvlDoc doc;
  doc.GetMassive()->AddTail(CTvlMSect::CreateRect(100, 50, Material(doc, "Default")));
  doc.SetTitle("rect.tvm");
  ASSERT_TRUE(doc.RunCalculation());
  doc.m_bModified = FALSE;
  doc.OnSmooth();
  ASSERT_EQ(doc.m_nCalcState, 2);
  double smoothMax = 0, smoothMin = 0;
  ASSERT_TRUE(doc.GetCrSectComp()->GetMaxMinStress(doc.GetStressKind(), smoothMax, smoothMin));
  const std::size_t calculations = frame.log.calls.size();
  CPrintTarget target;
  const std::string pdf = Path("smoothed.pdf");
  target.strPdfPath = pdf.c_str();
  CString error;
  ui.answers = {IDOK};  // print the dark background white
  ASSERT_TRUE(TvlPrintDocument(doc, target, &error, false)) << error.GetString();
  EXPECT_EQ(doc.m_nCalcState, 2);
  EXPECT_EQ(frame.log.calls.size(), calculations);  // no new calculation wrote to the log
  double afterMax = 0, afterMin = 0;
  ASSERT_TRUE(doc.GetCrSectComp()->GetMaxMinStress(doc.GetStressKind(), afterMax, afterMin));
  EXPECT_EQ(afterMax, smoothMax);
  EXPECT_EQ(afterMin, smoothMin);
  EXPECT_TRUE(std::filesystem::exists(pdf));
}

TEST_F(ReportCalculationTest, AFailedCalculationPrintsNothingAndGivesItsErrorLines) {
  // A wall of a million millimetres with a short stub at its end is more elements than the
  // pre-calculation takes; a grid of 50 x 50 cells needs more work than the solver takes.
  // Either calculation fails with an error line.
  for (const bool grid : {false, true}) {
    SCOPED_TRACE(grid ? "grid of cells" : "long wall");
    CThTvlDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetTitle("long.tvt");
    CTvlThinWalled* comp = doc.GetThinWalled();
    auto* section = new CTvlThSect(comp);
    comp->AddTail(section);
    CMaterial* steel = Material(doc, "Default");
    if (grid) {
      constexpr int kCells = 50;
      std::vector<std::vector<CSNode*>> n(kCells + 1, std::vector<CSNode*>(kCells + 1));
      for (int r = 0; r <= kCells; ++r)
        for (int c = 0; c <= kCells; ++c) n[r][c] = new CSNode(50.0 * c, 50.0 * r, 0.0, nullptr, 0);
      for (int r = 0; r <= kCells; ++r)
        for (int c = 0; c <= kCells; ++c) {
          if (c < kCells) section->ConnectNodes(n[r][c], n[r][c + 1], steel, 3.0);
          if (r < kCells) section->ConnectNodes(n[r][c], n[r + 1][c], steel, 3.0);
        }
    } else {
      auto* b = new CSNode(1.0e6, 0.0, 0.0, nullptr, 0);
      section->ConnectNodes(new CSNode(0.0, 0.0, 0.0, nullptr, 0), b, steel, 5.0);
      section->ConnectNodes(b, new CSNode(1.0e6, 1.0e-3, 0.0, nullptr, 0), steel, 5.0);
    }
    const std::string pdf = Path("long.pdf");
    // An older file of the name stays as it was.
    { std::ofstream(pdf) << "older"; }
    CPrintTarget target;
    target.strPdfPath = pdf.c_str();
    for (bool report : {false, true}) {
      SCOPED_TRACE(report);
      ui.boxes.clear();
      frame.log.errorLines.clear();
      CString error;
      EXPECT_FALSE(TvlPrintDocument(doc, target, &error, report));
      EXPECT_EQ(doc.m_nCalcState, 0);
      EXPECT_NE(error.Find("could not be calculated"), -1) << error.GetString();
      ASSERT_FALSE(frame.log.errorLines.empty());
      for (std::string line : frame.log.errorLines) {
        line = line.substr(line.find_first_not_of(" \t"));
        line = line.substr(0, line.find_last_not_of(" \r\n") + 1);
        EXPECT_NE(error.Find(line.c_str()), -1) << line << " not in " << error.GetString();
      }
      EXPECT_EQ(tarvel_test::run_command("cat '" + pdf + "'"), "older");
      // The calculation's own box, then with bReport the print's.
      ASSERT_FALSE(ui.boxes.empty());
      EXPECT_EQ(ui.boxes.back().text.find("could not be printed") != std::string::npos, report);
    }
  }
  int left = 0;
  for (const auto& e : std::filesystem::directory_iterator(tmp)) left += e.path().filename().string()[0] == '.';
  EXPECT_EQ(left, 0);
}

}  // namespace
}  // namespace doctest

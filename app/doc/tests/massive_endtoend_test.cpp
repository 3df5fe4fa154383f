// A massive IPE from its creator through save, open in a new document, the driver's meshing
// and calculation, the parameter lines in both unit systems, the parameter and DXF exports,
// and an edit undone and redone, all without a display.
#include <cstdlib>

#include "dimconv/slots.h"
#include "doc/mtvldoc.h"
#include "doc_support.h"
#include "massive/statics.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "trigen/statics.h"

namespace doctest {
namespace {

class MassiveEndToEnd : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    MassiveResetStatics();
    TrigenResetStatics();
  }
  void TearDown() override {
    MassiveResetStatics();
    TrigenResetStatics();
    DocTest::TearDown();
  }
};

// IPE(200, 100, 5.6, 8.5) without root radii: its outline's exact area and second moment.
constexpr double kH = 200, kB = 100, kTw = 5.6, kTf = 8.5;
constexpr double kWeb = kH - 2 * kTf;
constexpr double kArea = 2 * kB * kTf + kWeb * kTw;  // 2724.8 mm^2
constexpr double kIy = (kB * kH * kH * kH - (kB - kTw) * kWeb * kWeb * kWeb) / 12;

CTvlMSect* Ipe(CMTvlDoc& doc) { return static_cast<CTvlMSect*>(doc.GetMassive()->CObList::GetHead()); }

TEST_F(MassiveEndToEnd, IPEFromTheCreatorsToTheExports) {
  const std::string path = Path("ipe200.tvm");
  {
    CMTvlDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CTvlMSect* ipe = CTvlMSect::CreateIPE(kH, kB, kTw, kTf, 0.0, Material(doc, "Default"), 1);
    ASSERT_NE(ipe, nullptr);
    doc.GetMassive()->AddTail(ipe);
    doc.SetModifiedFlag(TRUE);
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
  }
  CMTvlDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
  RecordingView view;
  FakeResultView result;
  doc.AddView(&view);
  doc.AddView(&result);
  doc.UpdateStatics(true);
  host.logSettings.m_nLogDirMode = 1;
  host.logSettings.m_nLogNameMode = 1;
  CCrSectComp::m_strLFileEx = ".txt";
  doc.OnCalculate();
  ASSERT_EQ(doc.m_nCalcState, 1) << (frame.log.errorLines.empty() ? "" : frame.log.errorLines[0]);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(ui.waitDepth, 0);
  // The solver's log lies beside the document, named after it.
  EXPECT_TRUE(std::filesystem::exists(Path("Log/ipe200.txt")));
  EXPECT_EQ(std::filesystem::current_path(), startDir);
  CCrSectComp* comp = doc.GetCrSectComp();
  EXPECT_NEAR(comp->GetParam(0), kArea, 1e-9 * kArea);
  EXPECT_NEAR(comp->GetParam(4), kIy, 1e-9 * kIy);
  ASSERT_EQ(host.manager.params.size(), 1u);
  EXPECT_EQ(host.manager.params[0].size(), 25u);
  EXPECT_EQ(host.manager.stiffnesses[0].size(), 12u);
  EXPECT_EQ(result.normalized, 1);

  // The parameter lines in both unit systems: the area in mm^2 and in in^2.
  for (int system : {kUnitSystemSI, kUnitSystemUS}) {
    SCOPED_TRACE(system);
    UseUnitSystem(system);
    CStringArray lines, stiff;
    doc.GetParamLines(&lines);
    doc.GetStiffnessLines(&stiff);
    ASSERT_EQ(lines.GetSize(), 25);
    ASSERT_EQ(stiff.GetSize(), 12);
    const double shown = system == kUnitSystemSI ? kArea : kArea / (25.4 * 25.4);
    EXPECT_NEAR(std::atof(lines[0].GetString()), shown, 1e-4 * shown) << lines[0].GetString();
    EXPECT_EQ(lines[7], kNotInMassiveLine);
    EXPECT_EQ(stiff[11], kNotInMassiveLine);
  }
  DimconvResetStatics();

  // Parameters, laid out by the massive working copy in the settings folder.
  std::filesystem::create_directories(Path("settings"));
  const std::string settings =
      "Include Parameter Name = FALSE\r\nDecimal Point = Full stop ( . )\r\nBEGIN PARAMETERS\r\n"
      "\xA7"
      "Area (true)\r\nEND PARAMETERS\r\n";
  WriteFile(Path("settings/MassiveExp.wrk"), std::vector<BYTE>(settings.begin(), settings.end()));
  host.saveSteps.push_back([&](CTvlSaveFileDialog& d) {
    EXPECT_EQ(d.fileName, "ipe200.txt");
    d.path = Path("ipe200.txt").c_str();
    return IDOK;
  });
  doc.OnExportParameters();
  EXPECT_TRUE(ui.boxes.empty());
  std::vector<BYTE> out = ReadFile(Path("ipe200.txt"));
  EXPECT_EQ(std::string(out.begin(), out.end()), "2.7248e+003\r\n");

  // DXF: one LINE per outline edge.
  host.saveSteps.push_back([&](CTvlSaveFileDialog& d) {
    d.path = Path("ipe200").c_str();
    return IDOK;
  });
  doc.OnDxfExport();
  std::vector<BYTE> dxf = ReadFile(Path("ipe200.dxf"));
  std::string text(dxf.begin(), dxf.end());
  int lines = 0;
  for (size_t at = text.find("\r\nLINE\r\n"); at != std::string::npos; at = text.find("\r\nLINE\r\n", at + 1)) ++lines;
  EXPECT_EQ(lines, Ipe(doc)->GetEdgeCount());
  EXPECT_EQ(text.rfind("EOF"), text.size() - 5);

  // An edit with its undo step: the section 10 % higher has 10 % more area. Undo brings the
  // model back, redo the edit, each calculating to its own area.
  doc.UpdateUndo(true);
  CTvlMSect* ipe = Ipe(doc);
  for (int i = 0; i < ipe->GetNodeCount(); ++i) ipe->GetNodeAt(i)->y *= 1.1;
  doc.SetModifiedFlag(TRUE);
  EXPECT_EQ(doc.m_nCalcState, 0);
  ASSERT_TRUE(doc.RunCalculation());
  EXPECT_NEAR(doc.GetCrSectComp()->GetParam(0), 1.1 * kArea, 1e-9 * kArea);
  ASSERT_TRUE(doc.Undo());
  ASSERT_TRUE(doc.RunCalculation());
  EXPECT_NEAR(doc.GetCrSectComp()->GetParam(0), kArea, 1e-9 * kArea);
  ASSERT_TRUE(doc.Redo());
  ASSERT_TRUE(doc.RunCalculation());
  EXPECT_NEAR(doc.GetCrSectComp()->GetParam(0), 1.1 * kArea, 1e-9 * kArea);
  EXPECT_EQ(doc.m_nCalcState, 1);
  EXPECT_EQ(ui.waitDepth, 0);
  EXPECT_EQ(CTarvelDoc::m_iCalcRunning, 0);
}

}  // namespace
}  // namespace doctest

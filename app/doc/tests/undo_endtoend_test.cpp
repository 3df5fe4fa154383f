// Undo and redo of an edit through compound snapshots, and a thin-walled IPE from its creator
// through save, open, the driver's calculation and an undone edit, all without a display.
#include "dimconv/slots.h"
#include "doc_support.h"

namespace doctest {
namespace {

using UndoTest = DocTest;

CThWSeg* FirstSegment(CTarvelDoc& doc) {
  CGraph* sect = static_cast<CGraph*>((*doc.m_ppSectComp)->CObList::GetHead());
  CThWSeg* first = nullptr;
  sect->ForEachEdge([&](CEdge* e) {
    if (!first) first = static_cast<CThWSeg*>(e);
  });
  return first;
}

TEST_F(UndoTest, UndoAndRedoOfAnEdit) {
  CThTvlDoc doc;
  AddIPE(doc);
  CGraph* sect = static_cast<CGraph*>(doc.GetCrSectComp()->CObList::GetHead());
  doc.AddNode(sect->GetNodeAt(0), nullptr);
  FakeFrame childFrame;
  RecordingView view;
  view.SetParentFrame(&childFrame);
  doc.AddView(&view);
  childFrame.m_pActiveMaterial = Material(doc, "VOID");
  EXPECT_FALSE(doc.Undo());
  EXPECT_FALSE(doc.Redo());

  // The edit: a snapshot, then the web gets 9 mm and the base material a new E.
  doc.UpdateUndo(true);
  CThWSeg* seg = FirstSegment(doc);
  const double oldThickness = seg->GetHeight();
  seg->SetHeight(9.0);
  Material(doc, "Default")->SetModOfElast(1.0);
  doc.SetModifiedFlag(TRUE);
  CSectComp* edited = *doc.m_ppSectComp;
  doc.m_nCalcState = 1;

  ASSERT_TRUE(doc.Undo());
  EXPECT_NE(*doc.m_ppSectComp, nullptr);
  EXPECT_EQ(FirstSegment(doc)->GetHeight(), oldThickness);
  // The snapshot kept its own material: the change of the live one did not reach it.
  EXPECT_EQ(Material(doc, "Default")->GetModOfElast(), 210000.0);
  EXPECT_EQ(doc.GetCrSectComp()->GetMaterialList()->GetCount(), 2);
  EXPECT_EQ(FirstSegment(doc)->GetMaterial(), Material(doc, "Default"));
  EXPECT_EQ(doc.m_nCalcState, 0);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.GetUndoCount(), 0u);
  EXPECT_EQ(doc.GetRedoCount(), 1u);
  // The shared nodes are the new model's, the active material is the new "VOID", the manager
  // window shows the new compound.
  ASSERT_EQ(doc.m_pNodes->GetCount(), 1);
  CGraph* now = static_cast<CGraph*>(doc.GetCrSectComp()->CObList::GetHead());
  EXPECT_EQ(doc.m_pNodes->GetAt(0), now->GetNodeAt(0));
  EXPECT_EQ(childFrame.m_pActiveMaterial, Material(doc, "VOID"));
  ASSERT_FALSE(host.manager.comps.empty());
  EXPECT_EQ(host.manager.comps.back(), *doc.m_ppSectComp);
  EXPECT_EQ(host.manager.params.back().size(), 25u);
  ASSERT_FALSE(host.combos.empty());
  EXPECT_EQ(host.combos.back().second, Material(doc, "VOID"));
  (void)edited;

  ASSERT_TRUE(doc.Redo());
  EXPECT_EQ(FirstSegment(doc)->GetHeight(), 9.0);
  EXPECT_EQ(Material(doc, "Default")->GetModOfElast(), 1.0);
  EXPECT_EQ(doc.GetUndoCount(), 1u);
  EXPECT_EQ(doc.GetRedoCount(), 0u);
  // A new snapshot drops the redo steps; false drops the last undo step.
  ASSERT_TRUE(doc.Undo());
  doc.UpdateUndo(true);
  EXPECT_EQ(doc.GetRedoCount(), 0u);
  doc.UpdateUndo(false);
  EXPECT_EQ(doc.GetUndoCount(), 0u);
}

TEST_F(UndoTest, ThinWalledIPEEndToEnd) {
  const std::string path = Path("ipe200.tvt");
  {
    CThTvlDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    AddIPE(doc);
    doc.SetModifiedFlag(TRUE);
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
  }
  CThTvlDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
  RecordingView view;
  FakeResultView result;
  doc.AddView(&view);
  doc.AddView(&result);
  doc.UpdateStatics(true);
  CCmdUI calcUI(ID_CALCULATE);
  doc.OnUpdateCalculate(&calcUI);
  EXPECT_TRUE(calcUI.m_bEnabled);
  host.logSettings.m_nLogDirMode = 1;
  host.logSettings.m_nLogNameMode = 1;
  CCrSectComp::m_strLFileEx = ".txt";
  doc.OnCalculate();
  ASSERT_EQ(doc.m_nCalcState, 1) << (frame.log.errorLines.empty() ? "" : frame.log.errorLines[0]);
  EXPECT_TRUE(ui.boxes.empty());
  // The solver's log lies beside the document, named after it.
  EXPECT_TRUE(std::filesystem::exists(Path("Log/ipe200.txt")));
  EXPECT_EQ(std::filesystem::current_path(), startDir);
  // Closed forms of the centre-line model.
  const double hp = kH - kTf;
  CCrSectComp* comp = doc.GetCrSectComp();
  EXPECT_NEAR(comp->GetParam(0), 2 * kB * kTf + hp * kTw, 1e-9 * 2772.4);
  const double Iy = kB * kTf * hp * hp / 2 + kB * kTf * kTf * kTf / 6 + kTw * hp * hp * hp / 12;
  EXPECT_NEAR(comp->GetParam(4), Iy, 1e-9 * Iy);
  ASSERT_EQ(host.manager.params.size(), 1u);
  EXPECT_EQ(host.manager.params[0].size(), 25u);
  EXPECT_EQ(host.manager.stiffnesses[0].size(), 12u);
  EXPECT_EQ(result.normalized, 1);
  CCmdUI again(ID_CALCULATE);
  doc.OnUpdateCalculate(&again);
  EXPECT_FALSE(again.m_bEnabled);

  // An edit with its undo step resets the results; undo brings the model back, which
  // calculates to the same area.
  doc.UpdateUndo(true);
  FirstSegment(doc)->SetHeight(20.0);
  doc.SetModifiedFlag(TRUE);
  EXPECT_EQ(doc.m_nCalcState, 0);
  ASSERT_TRUE(doc.RunCalculation());
  const double editedArea = doc.GetCrSectComp()->GetParam(0);
  EXPECT_GT(editedArea, 2772.4);
  ASSERT_TRUE(doc.Undo());
  ASSERT_TRUE(doc.RunCalculation());
  EXPECT_NEAR(doc.GetCrSectComp()->GetParam(0), 2772.4, 1e-9 * 2772.4);
  ASSERT_TRUE(doc.Redo());
  ASSERT_TRUE(doc.RunCalculation());
  EXPECT_NEAR(doc.GetCrSectComp()->GetParam(0), editedArea, 1e-9 * editedArea);
  EXPECT_EQ(ui.waitDepth, 0);
}

}  // namespace
}  // namespace doctest

namespace doctest {
namespace {

TEST_F(UndoTest, IPEParameterLinesAndExportsThroughTheDocument) {
  CThTvlDoc doc;
  AddIPE(doc);
  ASSERT_TRUE(doc.OnSaveDocument(Path("ipe.tvt").c_str()));
  ASSERT_TRUE(doc.RunCalculation());
  ASSERT_EQ(doc.m_nCalcState, 1);
  // The parameter lines in both unit systems: the area in mm^2 and in in^2.
  const double A = 2772.4;
  for (int system : {kUnitSystemSI, kUnitSystemUS}) {
    SCOPED_TRACE(system);
    UseUnitSystem(system);
    CStringArray lines, stiff;
    doc.GetParamLines(&lines);
    doc.GetStiffnessLines(&stiff);
    ASSERT_EQ(lines.GetSize(), 25);
    EXPECT_EQ(stiff.GetSize(), 12);
    const double shown = system == kUnitSystemSI ? A : A / (25.4 * 25.4);
    EXPECT_NEAR(std::atof(lines[0].GetString()), shown, 1e-3 * shown) << lines[0].GetString();
  }
  DimconvResetStatics();

  // DXF: the dialog proposes the drawing beside the document, never the document itself; a
  // typed name gets ".dxf"; the file holds one LINE per segment.
  host.saveSteps.push_back([&](CTvlSaveFileDialog& d) {
    EXPECT_EQ(d.fileName, "ipe.dxf");
    EXPECT_EQ(d.initialFolder, tmp.string().c_str());
    EXPECT_EQ(d.defaultExtension, "dxf");
    d.path = Path("ipe").c_str();
    return IDOK;
  });
  doc.OnDxfExport();
  std::vector<BYTE> dxf = ReadFile(Path("ipe.dxf"));
  std::string text(dxf.begin(), dxf.end());
  size_t lines = 0;
  for (size_t at = text.find("\r\nLINE\r\n"); at != std::string::npos; at = text.find("\r\nLINE\r\n", at + 1)) ++lines;
  EXPECT_EQ(lines, 5u);
  EXPECT_EQ(text.rfind("EOF"), text.size() - 5);
  // Cancel writes nothing.
  doc.OnDxfExport();
  EXPECT_EQ(host.saveRuns, 2);
  // The document's own file typed as the export's (by its own or another name of it) is
  // refused with a message, and the document stays as it was.
  const std::vector<BYTE> stored = ReadFile(doc.GetPathName().GetString());
  std::filesystem::create_symlink(doc.GetPathName().GetString(), Path("link.tvt"));
  for (const std::string& own : {std::string(doc.GetPathName().GetString()), Path("link.tvt")}) {
    host.saveSteps.push_back([&](CTvlSaveFileDialog& d) {
      d.path = own.c_str();
      return IDOK;
    });
    doc.OnDxfExport();
    ASSERT_EQ(ui.boxes.size(), 1u) << own;
    EXPECT_NE(ui.boxes[0].text.find("document's own file"), std::string::npos);
    ui.boxes.clear();
  }
  EXPECT_EQ(ReadFile(doc.GetPathName().GetString()), stored);

  // Parameters: without a settings file the export says so and writes nothing.
  host.saveSteps.push_back([&](CTvlSaveFileDialog& d) {
    EXPECT_EQ(d.fileName, "ipe.txt");
    EXPECT_EQ(d.initialFolder, tmp.string().c_str());
    d.path = Path("ipe.txt").c_str();
    return IDOK;
  });
  doc.OnExportParameters();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(Path("ipe.txt")));
  // With the working copy in the settings folder the area is written.
  std::filesystem::create_directories(Path("settings"));
  WriteFile(Path("settings/ThinWallExp.wrk"), [] {
    std::string s =
        "Include Parameter Name = FALSE\r\nDecimal Point = Full stop ( . )\r\nBEGIN PARAMETERS\r\n"
        "\xA7"
        "Area (true)\r\nEND PARAMETERS\r\n";
    return std::vector<BYTE>(s.begin(), s.end());
  }());
  host.saveSteps.push_back([&](CTvlSaveFileDialog& d) {
    d.path = Path("ipe.txt").c_str();
    return IDOK;
  });
  doc.OnExportParameters();
  EXPECT_EQ(ui.boxes.size(), 1u);
  std::vector<BYTE> out = ReadFile(Path("ipe.txt"));
  EXPECT_EQ(std::string(out.begin(), out.end()), "2.7724e+003\r\n");
}

}  // namespace
}  // namespace doctest

// Child frames and the manager window: view parameters, the switch between the two views,
// View logfile, the panes after calculating an IPE of each kind through the command router.
#include <cmath>
#include <fstream>

#include "app_fixture.h"
#include "doc/command_ids.h"
#include "doc/thtvldoc.h"
#include "huetable/huetable.h"
#include "massive/tvlmassive.h"
#include "profilelib/crsectcomp.h"
#include "shell/ids.h"
#include "shell/statics.h"
#include "thinwall/tvlthinwalled.h"

namespace shelltest {
namespace {

using FrameTest = AppTest;

// One frame of each kind is opened together, so every check runs against both a massive and a
// thin-walled document. SCOPED_TRACE names the kind in a failure message, since the loop body is
// shared.
TEST_F(FrameTest, EachKindHandsItsViewParameterRecordToItsViews) {
  MakeFixtures({Path("a.tvm"), Path("b.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("a.tvm")), QString::fromStdString(Path("b.tvt"))}));
  ASSERT_EQ(Frames().size(), 2u);
  for (CChildFrame* f : Frames()) {
    SCOPED_TRACE(f->IsMassive() ? "massive" : "thin-walled");
    const double* p = f->ViewParams();
    for (int i = 0; i < CChildFrame::kViewParams; ++i) {
      // Defaults of the record: slot 3 holds 4.0, slots 7, 13, 14 and 15 hold 1.0, the others 0.0.
      // Slot 0 is then overridden because it alone depends on the kind: 258.0 for massive, 50.0
      // for thin-walled.
      double expected = i == 3 ? 4.0 : (i == 7 || i == 13 || i == 14 || i == 15) ? 1.0 : 0.0;
      if (i == 0) expected = f->IsMassive() ? 258.0 : 50.0;
      EXPECT_EQ(p[i], expected) << i;
    }
    ASSERT_NE(f->GetActiveView(), nullptr);
    // Slot 0 differs between the kinds, so comparing it alone is enough to show that the view got
    // the record of its own frame and not that of the other one.
    EXPECT_EQ(f->GetActiveView()->ViewParams()[0], p[0]);
    EXPECT_EQ(f->GetActiveView()->View()->GetDocument(), f->GetDocument());
    EXPECT_EQ(f->CurrentViewCommand(), ID_VIEW_MODEL);
  }
}

TEST_F(FrameTest, TheResultViewTakesTheContrastOfItsBackground) {
  MakeFixtures({Path("b.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("b.tvt"))}));
  CChildFrame* f = Frames().at(0);
  struct Case {
    float rgb[3];
    QColor contrast;
  };
  // Mid grey 0.5 falls on the black side of the limit, which pins the boundary. The reddish case
  // has one channel at 0.9 yet expects white, so a rule that looked at the brightest channel alone
  // would fail here.
  const Case cases[] = {
      {{0.2f, 0.2f, 0.2f}, Qt::white}, {{0.5f, 0.5f, 0.5f}, Qt::black}, {{0.9f, 0.05f, 0.0f}, Qt::white}};
  for (const Case& c : cases) {
    EXPECT_EQ(CChildFrame::ContrastFor(c.rgb), c.contrast);
  }
  // The background is a global, set before the switch so that the result view finds it when it is
  // shown. At 0.2 per channel it matches the first case above, hence the white contrast expected
  // below.
  fBckClrRsView[0] = fBckClrRsView[1] = fBckClrRsView[2] = 0.2f;
  ASSERT_TRUE(app->Router().Run(ID_VIEW_RESULT));
  Pump();
  EXPECT_EQ(f->CurrentViewCommand(), ID_VIEW_RESULT);
  IShellView* result = f->GetActiveView();
  ASSERT_TRUE(result->IsResultView());
  EXPECT_EQ(result->m_contrast, QColor(Qt::white));
  // The contrast is also kept as floats in a global array; white gives 1.0 in its components.
  EXPECT_EQ(glcInvBckGrnd[0], 1.0f);
  EXPECT_EQ(glcInvBckGrnd[2], 1.0f);
  EXPECT_EQ(app->Router().Update(ID_VIEW_RESULT).m_nCheck, 1);
  EXPECT_EQ(app->Router().Update(ID_VIEW_MODEL).m_nCheck, 0);
  // Pressing it again while shown does nothing.
  ASSERT_TRUE(app->Router().Run(ID_VIEW_RESULT));
  // The same pointer as before shows that the view was neither replaced nor rebuilt by the
  // repeated command.
  EXPECT_EQ(f->GetActiveView(), result);
  ASSERT_TRUE(app->Router().Run(ID_VIEW_MODEL));
  Pump();
  EXPECT_FALSE(f->GetActiveView()->IsResultView());
  // The views replace each other: after switching there and back the document has one view
  // attached, not a leftover result view beside the model view.
  EXPECT_EQ(f->GetDocument()->GetViewCount(), 1);
  EXPECT_EQ(app->Router().Update(ID_VIEW_MODEL).m_nCheck, 1);
}

TEST_F(FrameTest, ViewLogfileFindsTheFileTheCalculationWrites) {
  MakeFixtures({Path("beam.tvm"), Path("beam.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("beam.tvm"))}));
  // The answer is queued before the command runs, because ID_FILE_NEW asks for the document type
  // while it executes.
  ui.docTypeAnswers = {DocTypeChoice::ThinWalled};
  ASSERT_TRUE(app->Router().Run(ID_FILE_NEW));
  Pump();
  ASSERT_EQ(Frames().size(), 2u);
  // Frames are taken in the order they were opened: the massive file given at start first, the
  // unsaved thin-walled document second. The fixed names expected below depend on these kinds.
  CChildFrame* saved = Frames()[0];
  CChildFrame* fresh = Frames()[1];
  const CString settings = CString(SettingsFolder());
  CCrSectComp::m_strLFileEx = ".txt";
  struct Case {
    const char* what;
    CChildFrame* frame;
    int dirMode, nameMode;
    std::string expected;
  };
  // Directory mode 1 is the document's folder, 0 the default folder and 2 the chosen one; name
  // mode 1 uses the document's name, 0 a fixed name per kind. A document without a path has no
  // folder, so mode 1 falls back to the default. A "Log" folder is appended even to the chosen
  // one: "/data/logs" gives "/data/logs/Log/Massive_log.txt".
  const Case cases[] = {
      {"saved, document folder, document name", saved, 1, 1, Path("Log/beam.txt")},
      {"never saved, document folder: the default folder", fresh, 1, 0,
       SettingsFolder() + "Ext/Log/ThinWalled_log.txt"},
      {"default folder, fixed name", saved, 0, 0, SettingsFolder() + "Ext/Log/Massive_log.txt"},
      {"chosen folder", saved, 2, 0, "/data/logs/Log/Massive_log.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTvlLogSettings s;
    s.m_nLogDirMode = c.dirMode;
    s.m_nLogNameMode = c.nameMode;
    // Set in every case, so the rows with modes 0 and 1 also prove that the chosen folder is
    // ignored there.
    s.m_strLogDir = "/data/logs";
    EXPECT_EQ(std::string(c.frame->LogFilePath(s, settings).GetString()), c.expected);
  }
  // The folder has to exist by now, because the std::ofstream further down creates a file but no
  // directories.
  EXPECT_TRUE(std::filesystem::is_directory(SettingsFolder() + "Ext/Log"));

  // The command: a missing file gives a message; an existing one goes to the desktop.
  Frame()->m_settings.m_nLogDirMode = 0;
  // The command works on the active frame. The new thin-walled frame was opened last, so the
  // massive one is activated first to make Massive_log.txt the file looked for.
  Frame()->MdiArea()->setActiveSubWindow(saved);
  Pump();
  ASSERT_TRUE(app->Router().Run(ID_VIEW_LOGFILE));
  EXPECT_TRUE(ui.Said("does not exist"));
  EXPECT_TRUE(ui.desktopOpened.empty());
  { std::ofstream(SettingsFolder() + "Ext/Log/Massive_log.txt") << "log\n"; }
  ASSERT_TRUE(app->Router().Run(ID_VIEW_LOGFILE));
  ASSERT_EQ(ui.desktopOpened.size(), 1u);
  EXPECT_EQ(ui.desktopOpened[0].toStdString(), SettingsFolder() + "Ext/Log/Massive_log.txt");
}

TEST_F(FrameTest, TheManagerWindowHasItsFixedRows) {
  ASSERT_TRUE(Start());
  CDockingWnd* m = Frame()->GetManagerWnd();
  ASSERT_EQ(m->Tabs()->count(), 3);
  EXPECT_EQ(m->Tabs()->tabText(0), "Objects");
  EXPECT_EQ(m->Tabs()->tabText(1), "Parameters");
  EXPECT_EQ(m->Tabs()->tabText(2), "Stiffnesses");
  EXPECT_EQ(m->Tabs()->currentIndex(), 0);
  ASSERT_EQ(m->ParametersTree()->topLevelItemCount(), 3);
  EXPECT_EQ(m->ParametersTree()->topLevelItem(1)->text(0), "Param. w/respect to principal axes");
  // The three groups hold 4 + 8 + 4 = 16 rows, and ParameterRow numbers them straight through from
  // 0 to 15 across the groups.
  EXPECT_EQ(m->ParametersTree()->topLevelItem(0)->childCount(), 4);
  EXPECT_EQ(m->ParametersTree()->topLevelItem(1)->childCount(), 8);
  EXPECT_EQ(m->ParametersTree()->topLevelItem(2)->childCount(), 4);
  EXPECT_EQ(m->ParameterRow(0)->text(0), "Area (true)");
  EXPECT_EQ(m->ParameterRow(15)->text(0), "Iy', Iz' and Iy'z' (at c.o.g.)");
  ASSERT_EQ(m->StiffnessesTree()->topLevelItemCount(), 12);
  EXPECT_EQ(m->StiffnessRow(4)->text(0), "Bending stiffness EIz global");
  EXPECT_EQ(m->StiffnessRow(11)->text(0), "Polar torsional stiffness");
  EXPECT_EQ(Frame()->dockWidgetArea(m), Qt::LeftDockWidgetArea);
  EXPECT_EQ(m->windowTitle(), "Manager Window");
}

TEST_F(FrameTest, ThePanesTakeTheLinesOfTheirRowsAndEmptyArraysEmptyThem) {
  ASSERT_TRUE(Start());
  CDockingWnd* m = Frame()->GetManagerWnd();
  CStringArray lines;
  // Each line's text is its own index, so the text of a child tells which line landed in which
  // row.
  for (int i = 0; i < 25; ++i) lines.Add(CString(std::to_string(i)));
  // Row 4 is expanded before the fill and row 5 is not, to show that filling a row leaves its
  // expansion state alone.
  m->ParameterRow(4)->setExpanded(true);
  m->SetParameterValues(&lines);
  EXPECT_EQ(m->ParameterRow(0)->childCount(), 1);
  ASSERT_EQ(m->ParameterRow(4)->childCount(), 2);
  EXPECT_EQ(m->ParameterRow(4)->child(1)->text(0), "5");
  EXPECT_TRUE(m->ParameterRow(4)->isExpanded());
  EXPECT_FALSE(m->ParameterRow(5)->isExpanded());
  EXPECT_EQ(m->ParameterRow(14)->childCount(), 1);
  EXPECT_EQ(m->ParameterRow(14)->child(0)->text(0), "21");
  ASSERT_EQ(m->ParameterRow(15)->childCount(), 3);
  EXPECT_EQ(m->ParameterRow(15)->child(2)->text(0), "24");
  // Ten stiffness lines: the last two rows are not calculated.
  CStringArray stiff;
  for (int i = 0; i < 10; ++i) stiff.Add(CString("s" + std::to_string(i)));
  m->SetStiffnessValues(&stiff);
  EXPECT_EQ(m->StiffnessRow(9)->child(0)->text(0), "s9");
  EXPECT_EQ(m->StiffnessRow(10)->child(0)->text(0), kNotCalculated);
  EXPECT_EQ(m->StiffnessRow(11)->child(0)->text(0), kNotCalculated);
  // Empty arrays leave no values of another document on screen.
  CStringArray none;
  m->SetParameterValues(&none);
  m->SetStiffnessValues(&none);
  // The two panes empty differently: a parameter row loses its children, while a stiffness row
  // keeps one child with the "not calculated" text.
  for (int r = 0; r < 16; ++r) EXPECT_EQ(m->ParameterRow(r)->childCount(), 0) << r;
  for (int r = 0; r < 12; ++r) EXPECT_EQ(m->StiffnessRow(r)->child(0)->text(0), kNotCalculated) << r;
  // Fewer lines than rows: the rows after the last line keep what they show.
  m->SetParameterValues(&lines);
  CStringArray three;
  for (int i = 0; i < 3; ++i) three.Add("x");
  m->SetParameterValues(&three);
  EXPECT_EQ(m->ParameterRow(2)->child(0)->text(0), "x");
  EXPECT_EQ(m->ParameterRow(3)->child(0)->text(0), "3");
}

// The number at the start of a line ("2.7724e+003 mm^2").
double LeadingNumber(const QString& line) { return std::strtod(line.toLatin1().constData(), nullptr); }

TEST_F(FrameTest, AfterCalculatingAnIpeOfEachKindThePanesShowItsLines) {
  CCrSectComp::m_lWriteLogFile = 0;
  MakeFixtures({Path("ipe.tvt"), Path("ipe.tvm")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("ipe.tvt"))}));
  CDockingWnd* m = Frame()->GetManagerWnd();
  CChildFrame* thin = Frames().at(0);
  // m_ppSectComp points to the document's compound pointer, so it is dereferenced once to compare
  // the compounds themselves.
  EXPECT_EQ(m->GetSectComp(), *thin->GetDocument()->m_ppSectComp);
  EXPECT_TRUE(app->Router().Update(ID_CALCULATE).m_bEnabled);
  ASSERT_TRUE(app->Router().Run(ID_CALCULATE));
  Pump();
  EXPECT_EQ(thin->GetDocument()->m_nCalcState, 1);
  int lines = 0;
  for (int r = 0; r < 16; ++r) lines += m->ParameterRow(r)->childCount();
  // The same total as the 25 lines spread over 16 rows in the pane test above.
  EXPECT_EQ(lines, 25);
  // Area of the centre-line model: 2 b tf + (h - tf) tw = 2772.4 mm^2, shown to 4 decimals.
  QString area = m->ParameterRow(0)->child(0)->text(0);
  EXPECT_TRUE(area.endsWith("mm^2")) << area.toStdString();
  // The tolerance is half a unit of the last shown digit: 0.5e-4 in the mantissa times 1e3 for the
  // exponent, that is 0.05 mm^2.
  EXPECT_NEAR(LeadingNumber(area), 2 * 100 * 8.5 + (200 - 8.5) * 5.6, 0.5e-4 * 1e3);
  for (int r = 0; r < 12; ++r) {
    ASSERT_EQ(m->StiffnessRow(r)->childCount(), 1);
    EXPECT_NE(m->StiffnessRow(r)->child(0)->text(0), kNotCalculated) << r;
  }

  // The massive IPE: its meshed area differs, and the stiffness rows show the massive
  // document's own lines, the rows beyond them "Not calculated".
  ui.openAnswers = {{QString::fromStdString(Path("ipe.tvm"))}};
  ASSERT_TRUE(app->Router().Run(ID_FILE_OPEN));
  Pump();
  CChildFrame* massive = Frames().at(1);
  ASSERT_TRUE(massive->IsMassive());
  EXPECT_EQ(m->GetSectComp(), *massive->GetDocument()->m_ppSectComp);
  // The massive calculation runs through the router too.
  ASSERT_TRUE(app->Router().Run(ID_CALCULATE));
  Pump();
  // On failure the last message box text is printed, as it may tell why the calculation stopped.
  EXPECT_GE(massive->GetDocument()->m_nCalcState, 1) << (ui.boxTexts.empty() ? std::string() : ui.boxTexts.back());
  // The rolled IPE 200 with root radius 12: 2 b tf + (h - 2 tf) tw + (4 - pi) r^2, the meshed
  // fillets within 1 %.
  const double rolled = 2 * 100 * 8.5 + (200 - 2 * 8.5) * 5.6 + (4 - M_PI) * 12 * 12;
  // In numbers 1700 + 1024.8 + 123.6 = 2848.4, so the band is about 28.5 either way. The
  // thin-walled 2772.4 lies 76 below and would not pass, so values left over from the other frame
  // are caught.
  EXPECT_NEAR(LeadingNumber(m->ParameterRow(0)->child(0)->text(0)), rolled, 0.01 * rolled)
      << m->ParameterRow(0)->child(0)->text(0).toStdString();
  CStringArray massParams;
  massive->GetDocument()->GetParamLines(&massParams);
  ASSERT_GE(massParams.GetSize(), 1);
  // Document lines are in code page 1252 and are converted before comparison with the text on
  // screen, which is Unicode.
  EXPECT_EQ(m->ParameterRow(0)->child(0)->text(0), FromCp1252(massParams[0]));
  EXPECT_NE(m->ParameterRow(0)->child(0)->text(0), area);
  CStringArray massStiff;
  massive->GetDocument()->GetStiffnessLines(&massStiff);
  for (int r = 0; r < 12; ++r) {
    QString expected = r < massStiff.GetSize() ? FromCp1252(massStiff[r]) : QString(kNotCalculated);
    EXPECT_EQ(m->StiffnessRow(r)->child(0)->text(0), expected) << r;
  }

  // Back to the thin-walled frame: its own values again.
  Frame()->MdiArea()->setActiveSubWindow(thin);
  Pump();
  // Activating the frame is enough to bring its values back; no second calculation is run.
  EXPECT_EQ(m->ParameterRow(0)->child(0)->text(0), area);
  // Closing the last frames empties the panes.
  for (CChildFrame* f : Frames()) f->GetDocument()->SetModifiedFlag(FALSE);
  Frame()->MdiArea()->closeAllSubWindows();
  Pump();
  EXPECT_TRUE(Frames().empty());
  EXPECT_EQ(m->GetSectComp(), nullptr);
  EXPECT_EQ(m->ParameterRow(0)->childCount(), 0);
  EXPECT_EQ(Frame()->CurrentMenu(), 128u);
}

TEST_F(FrameTest, TheSameCompoundAgainDoesNotRebuildTheObjectsTree) {
  MakeFixtures({Path("ipe.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("ipe.tvt"))}));
  CDockingWnd* m = Frame()->GetManagerWnd();
  const int rebuilds = m->m_nObjectRebuilds;
  // The compound passed is the one already shown; the unchanged counter proves that the call left
  // the tree as it was.
  m->SetSectComp(*Frames()[0]->GetDocument()->m_ppSectComp);
  EXPECT_EQ(m->m_nObjectRebuilds, rebuilds);
  ASSERT_EQ(m->ObjectsTree()->topLevelItemCount(), 3);  // the compound, "Materials", the forces
  EXPECT_GE(m->ObjectsTree()->topLevelItem(0)->childCount(), 1);
  EXPECT_EQ(m->ObjectsTree()->topLevelItem(1)->text(0), "Materials");
}

TEST_F(FrameTest, SavingANewDocumentAsksForItsFile) {
  ui.docTypeAnswers = {DocTypeChoice::ThinWalled};
  ASSERT_TRUE(Start());
  ASSERT_EQ(Frames().size(), 1u);
  CTarvelDoc* doc = Frames()[0]->GetDocument();
  // Marked as modified first, so that the cleared flag at the end can only come from the save.
  doc->SetModifiedFlag(TRUE);
  // The answer carries no extension; saving adds ".tvt" for the thin-walled kind, and the document
  // takes the completed path as its own.
  ui.saveAnswers = {QString::fromStdString(Path("new"))};
  ASSERT_TRUE(app->Router().Run(ID_FILE_SAVE));
  EXPECT_TRUE(std::filesystem::exists(Path("new.tvt")));
  EXPECT_EQ(doc->GetPathName(), CString(Path("new.tvt")));
  EXPECT_FALSE(doc->IsModified());
}

}  // namespace
}  // namespace shelltest

// The mesh commands of the massive document: symmetry, the advanced options, the Coarser/Finer
// table, smoothing, uniform refinement with recalculation, and Stop arriving from another
// thread while a box of the meshing is open.
#include <climits>
#include <stdexcept>
#include <thread>

#include "doc/mtvldoc.h"
#include "doc_support.h"
#include "massive/statics.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "netgeom/statics.h"
#include "profilelib/section.h"
#include "tarvel/test_support.h"
#include "trigen/easymesh.h"
#include "trigen/mgenerator.h"
#include "trigen/statics.h"

namespace doctest {
namespace {

// Drives the massive document's mesh commands and checks what each leaves behind: calculation
// state, modified flag, log, boxes, view updates and statics. A test builds a section in a
// document, sets or calculates a state, queues the dialog answers it needs, then sends the command
// or calls the run directly. The state runs through it all: -1 while calculating, 0 without
// results, 1 calculated, 2 smoothed. Several settings and counters are statics shared between
// documents, so tests save, restore or reset those they touch.
class MeshCmdTest : public MassiveCalcTest {
 protected:
  static CTvlMSect* AddRect(CMTvlDoc& doc, double a, double b) {
    CTvlMSect* s = CTvlMSect::CreateRect(a, b, Material(doc, "Default"));
    doc.GetMassive()->AddTail(s);
    return s;
  }
  // GetModelInfo fills four numbers; the second is taken as the element count, which a uniform
  // refinement multiplies by four.
  static int Elements(CMTvlDoc& doc) {
    int out[4];
    doc.GetMassive()->GetModelInfo(out);
    return out[1];
  }
  // Runs a massive document command as its menu entry does.
  static void Command(CMTvlDoc& doc, UINT id) {
    switch (id) {
      case ID_SECTION_SYMMETRY:
        doc.OnSymmetry();
        break;
      case ID_ADVANCED_OPTIONS:
        doc.OnAdvancedOptions();
        break;
      case ID_SMOOTH:
        doc.OnSmooth();
        break;
      case ID_COARSER:
        doc.OnCoarser();
        break;
      case ID_FINER:
        doc.OnFiner();
        break;
      case ID_REFINE_CALCULATE:
        doc.OnRefineCalculate();
        break;
      case ID_STOP_CALCULATE:
        doc.OnStopCalc();
        break;
      default:
        // FAIL returns from this function only, which is why it must return void; the calling test
        // records the failure and runs on.
        FAIL() << "not a massive document command: " << id;
    }
  }
  // A calculated 100 x 50 rectangle, not marked modified.
  void Calculated(CMTvlDoc& doc) {
    // The assertions below leave only this helper when they fail, not the test that called it.
    AddRect(doc, 100, 50);
    ASSERT_TRUE(doc.RunCalculation());
    ASSERT_EQ(doc.m_nCalcState, 1);
    ASSERT_NEAR(doc.GetCrSectComp()->GetParam(0), 5000.0, 1e-6);
    // The flag is cleared directly and the recordings are emptied after the run, since the run
    // itself writes to them. Later counts, such as exactly one wait cursor or one parameter
    // refresh, then belong to the command under test.
    doc.m_bModified = FALSE;
    ui.boxes.clear();
    ui.events.clear();
    ui.waitBegins = 0;
    frame.log.calls.clear();
    host.manager.params.clear();
    host.manager.stiffnesses.clear();
  }
};

TEST_F(MeshCmdTest, SymmetryDialog) {
  struct Case {
    const char* name;
    int code;    // before
    int shown;   // button shown
    int answer;  // IDOK or IDCANCEL
    int chosen;  // button left checked
    int codeAfter;
    bool dropped;  // results dropped (state 0, modified)
  };
  // Buttons 0, 1 and 2 stand for the codes 1, 2 and 4. Code 3 also shows button 2, so OK on that
  // same button still changes the code from 3 to 4 and drops the results: the codes are compared,
  // not the buttons. Index -1 means no button, and OK then keeps the code.
  const Case cases[] = {
      {"quarter shown, half chosen", 4, 2, IDOK, 1, 2, true},
      {"none shown, quarter chosen", 1, 0, IDOK, 2, 4, true},
      {"half shown, none chosen", 2, 1, IDOK, 0, 1, true},
      {"code 3 shows the third button", 3, 2, IDOK, 2, 4, true},
      {"code 0 shows no button", 0, -1, IDCANCEL, -1, 0, false},
      {"cancel changes nothing", 4, 2, IDCANCEL, 0, 4, false},
      {"OK without a button keeps the code", 0, -1, IDOK, -1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMTvlDoc doc;
    AddRect(doc, 10, 10);
    doc.GetMassive()->m_nSymmetry = c.code;
    doc.m_nCalcState = 1;
    doc.m_bModified = FALSE;
    // No case expects -2, so a dialog that never opens fails the check below.
    int shown = -2;
    // The index goes both ways: it arrives as the button to show and leaves as the user's choice.
    host.symmetrySteps.push_back([&](int& index) {
      shown = index;
      index = c.chosen;
      return c.answer;
    });
    Command(doc, ID_SECTION_SYMMETRY);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(doc.GetMassive()->m_nSymmetry, c.codeAfter);
    EXPECT_EQ(doc.m_nCalcState, c.dropped ? 0 : 1);
    EXPECT_EQ(doc.IsModified() != FALSE, c.dropped);
  }
}

TEST_F(MeshCmdTest, CoarserFinerTable) {
  // A 10 x 10 square: 60 / 4 edges + longest / shortest = 16 divisions by default.
  struct Case {
    UINT id;
    int before;
    int after;
  };
  // The expected counts fit a step of a tenth with the fraction cut off, but of at least one
  // division. Coarser from 5 gives 4.5, so 4; finer from 9 gives 9.9, cut to 9, so one is added to
  // make 10. A count of 0 means the default of 16, which gives 14.4 and 17.6, so 14 and 17.
  // Coarser stops at 1, and finer must not overflow past INT_MAX.
  const Case cases[] = {
      {ID_COARSER, 1, 1},
      {ID_COARSER, 0, 14},
      {ID_COARSER, 5, 4},
      {ID_COARSER, 10, 9},
      {ID_COARSER, 20, 18},
      {ID_FINER, 0, 17},
      {ID_FINER, 1, 2},
      {ID_FINER, 9, 10},
      {ID_FINER, 10, 11},
      {ID_FINER, 20, 22},
      {ID_FINER, INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id == ID_COARSER ? "coarser from " : "finer from ") + std::to_string(c.before));
    CMTvlDoc doc;
    AddRect(doc, 10, 10);
    // The two rows that start from 0 hold only while the default is 16, so this premise is checked
    // first.
    ASSERT_EQ(doc.GetMassive()->CalcNumEdgeDiv(0.0, 0.0), 16);
    doc.GetMassive()->m_nEdgeDivisions = c.before;
    doc.m_nCalcState = 2;
    doc.m_bModified = FALSE;
    Command(doc, c.id);
    EXPECT_EQ(doc.GetMassive()->m_nEdgeDivisions, c.after);
    // The results go and the document is marked modified even in the rows where the count stays as
    // it was, 1 and INT_MAX.
    EXPECT_EQ(doc.m_nCalcState, 0);
    EXPECT_TRUE(doc.IsModified());
  }
  // While the document calculates nothing changes.
  CMTvlDoc doc;
  AddRect(doc, 10, 10);
  doc.GetMassive()->m_nEdgeDivisions = 5;
  doc.m_nCalcState = -1;
  doc.m_bModified = FALSE;
  Command(doc, ID_COARSER);
  Command(doc, ID_FINER);
  EXPECT_EQ(doc.GetMassive()->m_nEdgeDivisions, 5);
  EXPECT_EQ(doc.m_nCalcState, -1);
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(MeshCmdTest, AdvancedOptions) {
  struct Case {
    const char* name;
    short state;
    int shearType;    // chosen on the "Shear center" page (-1: the page is left alone)
    int minElems;     // applied on the "Other" page (-1: unchanged)
    int renumbering;  // applied on the "Renumbering" page (-1: unchanged)
    short stateAfter;
    bool modified;
  };
  // The two kinds of change act differently. A new shear type marks the document modified but
  // keeps the state; a new mesh setting drops the state to 0 without marking it modified. The
  // third case does both at once, and choosing the type already set counts as no change.
  const Case cases[] = {
      {"shear type only", 1, kShearFromWarping, -1, -1, 1, true},
      {"minimum elements", 1, -1, 500, -1, 0, false},
      {"renumbering and shear type", 2, kShearFromWarping, -1, 3, 0, true},
      {"same shear type", 1, kShearFromStressResultants, -1, -1, 1, false},
      {"nothing", 2, -1, -1, -1, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The minimum element count is a static: without this reset the 500 written by the second case
    // would still be there when the third expects 300.
    MassiveResetStatics();
    CMTvlDoc doc;
    AddRect(doc, 10, 10);
    RecordingView view;
    doc.AddView(&view);
    doc.m_nCalcState = c.state;
    doc.m_bModified = FALSE;
    host.manager.params.clear();
    CMTvlDoc* during = nullptr;
    host.optionsSteps.push_back([&](CTvlAdvancedOptions& sheet) {
      // The static document pointer is set only while the sheet is open, so it is noted here and
      // expected to be null after the command.
      during = CMTvlDoc::s_pOptionsDoc;
      EXPECT_EQ(*sheet.pRenumbering, 1);
      EXPECT_EQ(*sheet.pMinElems, 300);
      EXPECT_EQ(*sheet.pMaxNodes, CEasyMesh::m_nMaxNodes);
      // Addresses are compared here: the sheet must edit the global itself, not a copy.
      EXPECT_EQ(sheet.pInterpolation, &iProgresjon);
      EXPECT_EQ(*sheet.pKeep, c.state != 0);
      EXPECT_EQ(sheet.shearType, kShearFromStressResultants);
      // Imitates a page being applied: the new value is written through the sheet's pointer, and
      // clearing the keep flag tells the document that its results no longer hold.
      if (c.renumbering >= 0) {
        *sheet.pRenumbering = c.renumbering;
        *sheet.pKeep = false;
      }
      if (c.minElems >= 0) {
        *sheet.pMinElems = c.minElems;
        *sheet.pKeep = false;
      }
      // The callback takes effect while the sheet is still open, unlike the mesh settings, which
      // the document judges by the keep flag.
      if (c.shearType >= 0) sheet.onShearTypeChanged(c.shearType);
      return IDOK;
    });
    Command(doc, ID_ADVANCED_OPTIONS);
    EXPECT_EQ(during, &doc);
    EXPECT_EQ(CMTvlDoc::s_pOptionsDoc, nullptr);
    EXPECT_EQ(doc.m_nCalcState, c.stateAfter);
    EXPECT_EQ(doc.IsModified() != FALSE, c.modified);
    // Only the warping type differs from the initial one, so the case that picks the stress
    // resultants again must cause no refresh of lines or views.
    const bool changed = c.shearType == kShearFromWarping;
    EXPECT_EQ(doc.GetMassive()->GetShearType(), changed ? kShearFromWarping : kShearFromStressResultants);
    // A new estimate shows at once: parameter lines and views.
    EXPECT_EQ(host.manager.params.size(), changed ? 1u : 0u);
    if (changed) {
      EXPECT_EQ(host.manager.params[0].size(), (size_t)kParamLineCount);
    }
    EXPECT_EQ(view.seen.size(), changed ? 1u : 0u);
    if (c.minElems >= 0) {
      EXPECT_EQ(CTvlMassive::m_nMinElems, c.minElems);
    }
    if (c.renumbering >= 0) {
      EXPECT_EQ(doc.GetMassive()->m_nRenumbering, c.renumbering);
    }
  }
}

TEST_F(MeshCmdTest, SmoothOfACalculatedDocument) {
  CMTvlDoc doc;
  Calculated(doc);
  RecordingView view;
  doc.AddView(&view);
  {
    CCmdUI cmd(ID_SMOOTH);
    doc.OnUpdateSmooth(&cmd);
    EXPECT_TRUE(cmd.m_bEnabled);
  }
  Command(doc, ID_SMOOTH);
  EXPECT_EQ(doc.m_nCalcState, 2);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(ui.waitBegins, 1);
  EXPECT_EQ(ui.waitDepth, 0);
  ASSERT_EQ(view.seen.size(), 1u);
  EXPECT_EQ(view.seen[0].state, 2);
  // The smoothed extremes of a rectangle under the compound's forces still bound its stresses.
  double dMax = 0, dMin = 0;
  EXPECT_TRUE(doc.GetCrSectComp()->GetMaxMinStress(doc.GetStressKind(), dMax, dMin));
  EXPECT_LE(dMin, dMax);
  // Once smoothed, the command is shown checked and disabled, so it cannot be applied twice.
  CCmdUI cmd(ID_SMOOTH);
  doc.OnUpdateSmooth(&cmd);
  EXPECT_FALSE(cmd.m_bEnabled);
  EXPECT_EQ(cmd.m_nCheck, 1);
  // While the document calculates the command does nothing.
  doc.m_nCalcState = -1;
  // The unchanged wait cursor count shows that the command returns before starting any work.
  Command(doc, ID_SMOOTH);
  EXPECT_EQ(doc.m_nCalcState, -1);
  EXPECT_EQ(ui.waitBegins, 1);
}

TEST_F(MeshCmdTest, RefineAndCalculate) {
  CMTvlDoc doc;
  Calculated(doc);
  RecordingView view;
  doc.AddView(&view);
  const int elements = Elements(doc);
  ASSERT_GT(elements, 0);
  // Refinement creates many new graphs, nodes and edges, yet the global ID counters must read the
  // same afterwards.
  const ULONG graphID = CGraph::lIDGraph, nodeID = CSNode::lIDnode, edgeID = CEdge::lIDedge;
  const CString logName = CTvlMassive::m_strLogFile;
  // Starting from the smoothed state shows that the refined run ends at 1, with the smoothing
  // gone.
  doc.m_nCalcState = 2;  // smoothed
  Command(doc, ID_REFINE_CALCULATE);
  EXPECT_EQ(Elements(doc), 4 * elements);
  EXPECT_EQ(doc.m_nCalcState, 1);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(CGraph::lIDGraph, graphID);
  EXPECT_EQ(CSNode::lIDnode, nodeID);
  EXPECT_EQ(CEdge::lIDedge, edgeID);
  EXPECT_NEAR(doc.GetCrSectComp()->GetParam(0), 5000.0, 1e-6);
  // The rectangle's side of 100 runs along z.
  const double iy = 50.0 * 100 * 100 * 100 / 12;
  EXPECT_NEAR(doc.GetCrSectComp()->GetParam(4), iy, 1e-9 * iy);
  EXPECT_TRUE(ui.boxes.empty());
  // Working state after the run.
  EXPECT_EQ(CTarvelDoc::m_iCalcRunning, 0);
  EXPECT_EQ(ui.waitDepth, 0);
  EXPECT_EQ(CTvlMassive::m_strLogFile, logName);
  // The log: banner, refinement time, calculating, the calculation's lines; no error tab.
  ASSERT_GE(frame.log.calls.size(), 4u);
  EXPECT_EQ(frame.log.calls[0], "tab 0");
  EXPECT_EQ(frame.log.calls[1], std::string("log: ") + kTextBannerCalculate + kTextBannerPreparing);
  // Only the start of the line is compared, because the measured time varies.
  EXPECT_EQ(frame.log.calls[2].rfind("log: Used time refining mesh: ", 0), 0u) << frame.log.calls[2];
  EXPECT_EQ(frame.log.calls[3], std::string("log: ") + kTextCalculating);
  EXPECT_EQ(std::count(frame.log.calls.begin(), frame.log.calls.end(), "tab 1"), 0);
  // Trees refreshed once; the selection is left alone.
  EXPECT_EQ(host.manager.params.size(), 1u);
  EXPECT_EQ(host.manager.stiffnesses.size(), 1u);
  EXPECT_EQ(std::count(view.hints.begin(), view.hints.end(), kApsHintRemoveSelected), 0);
  ASSERT_FALSE(view.seen.empty());
  EXPECT_EQ(view.seen.back().state, 1);

  // Not calculated: nothing happens.
  frame.log.calls.clear();
  doc.m_nCalcState = 0;
  Command(doc, ID_REFINE_CALCULATE);
  EXPECT_EQ(Elements(doc), 4 * elements);
  EXPECT_TRUE(frame.log.calls.empty());
  // Another calculation runs: the box, nothing else.
  doc.m_nCalcState = 1;
  // Pretends that another document is calculating. The state is back at 1 so that the command gets
  // as far as this check, and the static is cleared straight afterwards so that later runs are not
  // refused.
  CTarvelDoc::m_iCalcRunning = -1;
  Command(doc, ID_REFINE_CALCULATE);
  CTarvelDoc::m_iCalcRunning = 0;
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, kTextOneCalculation);
  EXPECT_EQ(Elements(doc), 4 * elements);
  EXPECT_EQ(doc.m_nCalcState, 1);
}

TEST_F(MeshCmdTest, RefineOfAnEmptyModelFails) {
  CMTvlDoc doc;
  RecordingView view;
  doc.AddView(&view);
  // Set by hand, as an empty model has no results; with state 0 the refinement would not start at
  // all.
  doc.m_nCalcState = 1;
  doc.m_bModified = FALSE;
  const CString logName = CTvlMassive::m_strLogFile;
  // False means that the meshing failed. A calculation that fails after a successful refinement
  // still returns true, as the next test shows.
  EXPECT_FALSE(doc.RunRefineCalculation());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, CString(kTextMeshFailed) + "\nThe model is empty");
  EXPECT_EQ(ui.beeps.size(), 1u);
  EXPECT_EQ(std::count(frame.log.calls.begin(), frame.log.calls.end(), "tab 1"), 1);
  EXPECT_EQ(frame.log.errorLines, std::vector<std::string>{"The model is empty\r\n"});
  EXPECT_EQ(doc.m_nCalcState, 0);
  // The refinement run drops the state without marking the document modified.
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(CTarvelDoc::m_iCalcRunning, 0);
  EXPECT_EQ(ui.waitDepth, 0);
  EXPECT_EQ(CTvlMassive::m_strLogFile, logName);
  // The selection is cleared, then the views see the state at 0.
  ASSERT_EQ(view.hints.size(), 2u);
  EXPECT_EQ(view.hints[0], kApsHintRemoveSelected);
  EXPECT_EQ(view.seen[1].state, 0);
  EXPECT_EQ(view.seen[1].running, 0);
}

// A view that notes its updates among the user interface's events.
struct EventView : RecordingView {
  // Must be set before the view gets its first update, since OnUpdate writes through it without a
  // check.
  std::vector<std::string>* events = nullptr;
  void OnUpdate(CView* sender, LPARAM hint, CObject* object) override {
    // The base class keeps its own record first; the added entry then puts the update in sequence
    // with the beeps and boxes in the same list.
    RecordingView::OnUpdate(sender, hint, object);
    events->push_back(hint == kApsHintRemoveSelected ? "deselect" : "update");
  }
};

TEST_F(MeshCmdTest, RefineWhoseCalculationFails) {
  CMTvlDoc doc;
  Calculated(doc);
  EventView view;
  view.events = &ui.events;
  // Set after the first calculation, which needs a valid code, and directly, because the dialog
  // can only choose 1, 2 or 4.
  doc.AddView(&view);
  // A symmetry code the solver refuses.
  doc.GetMassive()->m_nSymmetry = 3;
  bool ran = false;
  // The solver also reports to stderr, which is captured so that its message can be checked as
  // well as the box.
  const std::string console = tarvel_test::capture_stderr([&] { ran = doc.RunRefineCalculation(); });
  EXPECT_TRUE(ran);
  EXPECT_NE(console.find("Illegal symmetry code"), std::string::npos) << console;
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text.rfind(kTextCalculateFailed, 0), 0u);
  EXPECT_NE(ui.boxes[0].text.find("Illegal symmetry-code: (3)"), std::string::npos) << ui.boxes[0].text;
  // The selection goes before the beep and the box.
  const auto deselect = std::find(ui.events.begin(), ui.events.end(), "deselect");
  const auto beep = std::find(ui.events.begin(), ui.events.end(), "beep");
  ASSERT_NE(deselect, ui.events.end());
  EXPECT_LT(deselect - ui.events.begin(), beep - ui.events.begin());
  EXPECT_EQ(doc.m_nCalcState, 0);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(CTarvelDoc::m_iCalcRunning, 0);
  EXPECT_EQ(ui.waitDepth, 0);
  EXPECT_EQ(host.manager.params.size(), 1u);
}

TEST_F(MeshCmdTest, WorkingStateAfterAnException) {
  CMTvlDoc doc;
  Calculated(doc);
  const CString logName = CTvlMassive::m_strLogFile;
  // Throws from the parameter refresh, late in the run, to show that the busy flag, running
  // counter, wait cursor and log name are restored when an exception cuts the run short.
  host.manager.onParams = [] { throw std::runtime_error("manager gone"); };
  Command(doc, ID_REFINE_CALCULATE);
  // Removed before the final calculation, which would otherwise throw again.
  host.manager.onParams = nullptr;
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, std::string(kTextCalculateFailed) + "manager gone\n");
  EXPECT_EQ(doc.m_nCalcState, 0);
  EXPECT_EQ(CTarvelDoc::m_iCalcRunning, 0);
  EXPECT_EQ(ui.waitDepth, 0);
  EXPECT_EQ(CTvlMassive::m_strLogFile, logName);
  EXPECT_FALSE(doc.GetMassive()->IsBusy());
  // The document calculates again.
  EXPECT_TRUE(doc.RunCalculation());
  EXPECT_EQ(doc.m_nCalcState, 1);
}

TEST_F(MeshCmdTest, StopFromAnotherThreadWhileTheNodeLimitQuestionIsOpen) {
  CMTvlDoc doc;
  // An L-shaped area whose mesh would pass the node limit: the question whether to go on with
  // a coarser mesh opens before meshing (answered Yes after the Stop).
  CObList nodes;
  for (auto [y, z] : std::vector<std::pair<double, double>>{{0, 0}, {80, 0}, {80, 10}, {10, 10}, {10, 60}, {0, 60}})
    nodes.AddTail(new CSNode(y, z, 0.0));
  doc.GetMassive()->AddTail(new CTvlMSect(&nodes, Material(doc, "Default")));
  // Both settings are needed to bring up the question: warnings switched on, and a limit of 100
  // nodes that this mesh would exceed.
  CSectMeshArea::m_bNotifyWarning = true;
  CEasyMesh::m_nMaxNodes = 100;
  ui.answers = {IDYES};
  short stateInBox = 99;
  int boxesBeforeStop = -1;
  ui.onBox = [&] {
    // The callback runs for each box, but only the first may send the Stop; the initial -1 marks
    // that none has been sent. The failure box that follows passes through here untouched.
    if (boxesBeforeStop >= 0) return;
    boxesBeforeStop = (int)ui.boxes.size();
    stateInBox = doc.m_nCalcState;
    std::thread stop([&] { doc.OnStopCalc(); });
    // Joining inside the callback makes sure the Stop has fully arrived before the question is
    // answered. It also means that OnStopCalc must not wait for the calculating thread, which is
    // blocked here.
    stop.join();
  };
  EXPECT_FALSE(doc.RunCalculation());
  ui.onBox = nullptr;
  EXPECT_EQ(stateInBox, -1);
  // The open box is already counted when the callback runs, so the first one gives 1.
  ASSERT_EQ(boxesBeforeStop, 1);
  // The question, then the meshing's failure box; the log tab stays in front.
  ASSERT_EQ(ui.boxes.size(), 2u);
  // The mask strips the icon and default button bits, leaving the kind of buttons.
  EXPECT_EQ(ui.boxes[0].type & MB_TYPEMASK, (UINT)MB_YESNO);
  // The whole text is compared: a stopped meshing adds no reason, unlike the empty model, whose
  // box names one.
  EXPECT_EQ(ui.boxes[1].text, kTextMeshFailed);
  EXPECT_EQ(std::count(frame.log.calls.begin(), frame.log.calls.end(), "tab 1"), 0);
  EXPECT_TRUE(frame.log.errorLines.empty());
  // All three stop flags stay raised after the run has ended; it is the start of the next run that
  // has to lower them.
  EXPECT_TRUE(doc.GetMassive()->m_bStopCalc);
  EXPECT_TRUE(CSectMeshArea::m_bStop);
  EXPECT_TRUE(CMGenerator::m_bStop);
  EXPECT_EQ(doc.m_nCalcState, 0);
  EXPECT_EQ(CTarvelDoc::m_iCalcRunning, 0);
  EXPECT_EQ(ui.waitDepth, 0);
  // The next run lowers the stops and calculates.
  CSectMeshArea::m_bNotifyWarning = false;
  TrigenResetStatics();
  ui.boxes.clear();
  EXPECT_TRUE(doc.RunCalculation());
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(doc.m_nCalcState, 1);
  EXPECT_FALSE(doc.GetMassive()->m_bStopCalc);
}

}  // namespace
}  // namespace doctest

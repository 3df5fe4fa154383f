// The calculation driver with the fakes of the shell and the views: refusals, log folders and
// names, the working state on every exit, the "VOID" question, the error box, the order of
// the state changes of both drivers, and what the manager window and the views receive.
#include <sys/stat.h>

#include <stdexcept>

#include "doc_support.h"

namespace doctest {
namespace {

// A thin-walled compound whose pre-calculation and calculation are scripted; it records the
// log-file name and the working folder they see.
class CProbeThin : public CTvlThinWalled {
 public:
  bool preOk = true, calcOk = true, preThrows = false, calcThrows = false;
  std::vector<std::string> preMsgs, preErrs, calcMsgs, calcErrs;
  std::string logAtPre, logAtCalc, cwdAtPre;
  int preCalls = 0, calcCalls = 0;
  int waitAtPre = -1;
  FakeUI* ui = nullptr;

  bool PreCalc(CStringArray* m, CStringArray* e, int) override {
    ++preCalls;
    logAtPre = CTvlThinWalled::m_strLogFile.str();
    cwdAtPre = std::filesystem::current_path().string();
    if (ui) waitAtPre = ui->waitDepth;
    if (preThrows) throw std::runtime_error("pre-calculation failure");
    for (auto& s : preMsgs) m->Add(s.c_str());
    for (auto& s : preErrs) e->Add(s.c_str());
    return preOk;
  }
  bool Calculate(CStringArray* m, CStringArray* e) override {
    ++calcCalls;
    logAtCalc = CTvlThinWalled::m_strLogFile.str();
    if (calcThrows) throw CMemoryException();
    for (auto& s : calcMsgs) m->Add(s.c_str());
    for (auto& s : calcErrs) e->Add(s.c_str());
    return calcOk;
  }
};

// A document on the base's (massive) driver, holding a probe compound.
class CTestBaseDoc : public CTarvelDoc {
 public:
  CTestBaseDoc() {
    *m_ppSectComp = new CProbeThin;
    AddDefaultMaterials(GetCrSectComp());
  }
  int AddNode(CSNode* n, CObList*) override { return m_pNodes->AddNode(n); }
  CProbeThin* Probe() { return static_cast<CProbeThin*>(*m_ppSectComp); }

 protected:
  CSectComp* NewSectComp() const override { return new CProbeThin; }
};

// A thin-walled document holding a probe compound with one IPE.
class CTestThinDoc : public CThTvlDoc {
 public:
  CTestThinDoc() {
    CSectComp* made = *m_ppSectComp;
    CProbeThin* probe = new CProbeThin;
    probe->GetMaterialList()->AddTail(static_cast<CCrSectComp*>(made)->GetMaterialList());
    static_cast<CCrSectComp*>(made)->GetMaterialList()->RemoveAll();
    delete made;
    *m_ppSectComp = probe;
  }
  CProbeThin* Probe() { return static_cast<CProbeThin*>(*m_ppSectComp); }

 protected:
  CSectComp* NewSectComp() const override { return new CProbeThin; }
};

class DriverTest : public DocTest {
 protected:
  static std::vector<short> States(const RecordingView& v) {
    std::vector<short> s;
    for (auto& x : v.seen) s.push_back(x.state);
    return s;
  }
  static std::vector<int> Flags(const RecordingView& v) {
    std::vector<int> s;
    for (auto& x : v.seen) s.push_back(x.running);
    return s;
  }
  // Two boxes side by side sharing the wall b-e of "VOID": seven walls, one cell once the
  // void wall has gone.
  static void AddBoxesWithVoidWall(CThTvlDoc& doc) {
    CTvlThinWalled* comp = doc.GetThinWalled();
    CMaterial* steel = Material(doc, "Default");
    CMaterial* hole = Material(doc, "VOID");
    CTvlThSect* s = new CTvlThSect(comp);
    comp->AddTail(s);
    auto node = [](double x, double y) { return new CSNode(x, y, 0.0, nullptr, 0); };
    CSNode *a = node(0, 0), *b = node(100, 0), *c = node(200, 0), *d = node(200, 100), *e = node(100, 100),
           *f = node(0, 100);
    for (auto [p, q] : std::vector<std::pair<CSNode*, CSNode*>>{{a, b}, {b, c}, {c, d}, {d, e}, {e, f}, {f, a}})
      s->ConnectNodes(p, q, steel, 2.0);
    s->ConnectNodes(b, e, hole, 2.0);
  }
};

TEST_F(DriverTest, RefusedWhileAnotherCalculationRuns) {
  CTestThinDoc doc;
  RecordingView view;
  doc.AddView(&view);
  CTarvelDoc::m_iCalcRunning = -1;
  doc.m_nCalcState = 1;
  EXPECT_FALSE(doc.RunCalculation());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Tarvel can only handle one calculation at a time.");
  EXPECT_EQ(ui.boxes[0].type & MB_TYPEMASK, (UINT)MB_OK);
  EXPECT_EQ(doc.m_nCalcState, 1);
  EXPECT_EQ(CTarvelDoc::m_iCalcRunning, -1);
  EXPECT_TRUE(view.seen.empty());
  EXPECT_TRUE(frame.log.calls.empty());
  EXPECT_EQ(doc.Probe()->preCalls, 0);
  // The same document already calculating: false without a box.
  CTarvelDoc::m_iCalcRunning = 0;
  doc.m_nCalcState = -1;
  EXPECT_FALSE(doc.RunCalculation());
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(doc.m_nCalcState, -1);
  EXPECT_EQ(doc.Probe()->preCalls, 0);
  // A box that is open while a calculation runs turns a second request away.
  doc.m_nCalcState = 0;
  CTestThinDoc other;
  bool second = true;
  doc.Probe()->calcOk = false;
  doc.Probe()->calcErrs = {"e"};
  ui.onBox = [&] {
    if (ui.boxes.size() == 2) second = other.RunCalculation();
  };
  EXPECT_TRUE(doc.RunCalculation());
  EXPECT_FALSE(second);
  EXPECT_EQ(ui.boxes[2].text, "Tarvel can only handle one calculation at a time.");
  EXPECT_EQ(other.Probe()->preCalls, 0);
}

TEST_F(DriverTest, LogFoldersAndNames) {
  // A plain file where a folder would have to be.
  WriteFile(Path("blocker"), {1});
  struct Case {
    const char* name;
    int dirMode;
    const char* chosen;   // below tmp
    const char* docPath;  // below tmp, null: never saved
    const char* title;    // for a document never saved
    int nameMode;
    const char* ext;
    std::string folder;  // below tmp; empty: no folder (the bare name)
    std::string file;
  };
  const Case cases[] = {
      {"default folder, fixed name", 0, nullptr, nullptr, "Thin1", 0, ".txt", "settings/Ext/Log", "ThinWalled_log.txt"},
      {"document folder", 1, nullptr, "proj/beam.tvt", nullptr, 1, ".txt", "proj/Log", "beam.txt"},
      {"extension without dot", 1, nullptr, "proj/beam.tvt", nullptr, 1, "log", "proj/Log", "beam.log"},
      {"never saved uses the default", 1, nullptr, nullptr, "Thin1", 1, "log", "settings/Ext/Log", "Thin1.log"},
      {"chosen folder", 2, "chosen/", nullptr, "a.b.tvt", 1, ".txt", "chosen/Log", "a.b.txt"},
      {"title with its only dot first", 2, "chosen", nullptr, ".hidden", 1, ".txt", "chosen/Log", ".hidden.txt"},
      {"folder that cannot be made", 2, "blocker/sub", nullptr, "x", 0, ".txt", "", "ThinWalled_log.txt"},
      {"no title keeps the fixed name", 0, nullptr, nullptr, "", 1, ".txt", "settings/Ext/Log", "ThinWalled_log.txt"},
      {"empty chosen folder uses the default", 2, nullptr, nullptr, "t", 0, ".txt", "settings/Ext/Log",
       "ThinWalled_log.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTestThinDoc doc;
    if (c.docPath) {
      std::filesystem::create_directories(tmp / std::filesystem::path(c.docPath).parent_path());
      doc.SetPathName(Path(c.docPath).c_str());
    } else {
      doc.SetTitle(c.title);
    }
    host.logSettings.m_nLogDirMode = c.dirMode;
    host.logSettings.m_strLogDir = c.chosen ? CString(Path(c.chosen)) : CString();
    host.logSettings.m_nLogNameMode = c.nameMode;
    CCrSectComp::m_strLFileEx = c.ext;
    const CString before = CTvlThinWalled::m_strLogFile;
    EXPECT_TRUE(doc.RunCalculation());
    std::string expected = c.folder.empty() ? c.file : Path(c.folder) + "/" + c.file;
    EXPECT_EQ(doc.Probe()->logAtPre, expected);
    EXPECT_EQ(doc.Probe()->logAtCalc, expected);
    if (!c.folder.empty()) {
      EXPECT_TRUE(std::filesystem::is_directory(Path(c.folder)));
    }
    // The working folder is never changed; the name is back.
    EXPECT_EQ(doc.Probe()->cwdAtPre, startDir.string());
    EXPECT_EQ(std::filesystem::current_path(), startDir);
    EXPECT_EQ(CTvlThinWalled::m_strLogFile, before);
  }
}

TEST_F(DriverTest, WorkingStateIsRestoredOnEveryExit) {
  struct Case {
    const char* name;
    bool preOk, calcOk, preThrows, calcThrows;
    bool result;  // RunCalculation's answer (when it does not throw)
    bool throws;
    short state;
  };
  const Case cases[] = {
      {"success", true, true, false, false, true, false, 1},
      {"failed pre-calculation", false, true, false, false, false, false, 0},
      {"failed calculation", true, false, false, false, true, false, 0},
      {"pre-calculation throws", true, true, true, false, false, true, 0},
      {"calculation throws", true, true, false, true, false, true, 0},
  };
  for (int kind = 0; kind < 2; ++kind) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (kind ? "thin-walled: " : "base: ") << c.name);
      std::unique_ptr<CTarvelDoc> doc;
      CProbeThin* probe;
      if (kind == 0) {
        auto d = std::make_unique<CTestBaseDoc>();
        probe = d->Probe();
        doc = std::move(d);
      } else {
        auto d = std::make_unique<CTestThinDoc>();
        probe = d->Probe();
        doc = std::move(d);
      }
      probe->ui = &ui;
      probe->preOk = c.preOk;
      probe->calcOk = c.calcOk;
      probe->preThrows = c.preThrows;
      probe->calcThrows = c.calcThrows;
      host.logSettings.m_nLogNameMode = 1;
      doc->SetTitle("beam.tvt");
      const CString before = CTvlThinWalled::m_strLogFile;
      if (c.throws) {
        EXPECT_ANY_THROW(doc->RunCalculation());
      } else {
        EXPECT_EQ(doc->RunCalculation(), c.result);
      }
      EXPECT_EQ(probe->waitAtPre, 1);  // the wait cursor is on while the model is prepared
      EXPECT_EQ(ui.waitDepth, 0);
      EXPECT_EQ(CTarvelDoc::m_iCalcRunning, 0);
      EXPECT_EQ(doc->m_nCalcState, c.state);
      EXPECT_EQ(CTvlThinWalled::m_strLogFile, before);
      EXPECT_EQ(std::filesystem::current_path(), startDir);
      // The command reports an exception instead of passing it on.
      if (c.throws) {
        ui.boxes.clear();
        EXPECT_NO_THROW(doc->OnCalculate());
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text.rfind("An error occurred while calculating\n", 0), 0u);
        EXPECT_EQ(CTarvelDoc::m_iCalcRunning, 0);
      }
      ui.boxes.clear();
    }
  }
}

TEST_F(DriverTest, MessagesGoToTheLogWindowInOrder) {
  CTestThinDoc doc;
  doc.Probe()->preMsgs = {"pre 1\r\n", "pre 2\r\n"};
  doc.Probe()->calcMsgs = {"calc\r\n"};
  doc.Probe()->calcErrs = {"warn\r\n"};
  EXPECT_TRUE(doc.RunCalculation());
  const std::vector<std::string> expected = {
      "tab 0",
      "log: \r\n ************** CALCULATE *****************\r\n\r\n--- Preparing to calculate. Please wait.\r\n",
      "log: pre 1\r\npre 2\r\n",
      "log: --- calculating. Please wait.\r\n",
      "log: calc\r\n",
      "error: warn\r\n",
  };
  EXPECT_EQ(frame.log.calls, expected);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(ui.beeps.empty());
  // The manager window gets 25 parameter and 12 stiffness lines.
  ASSERT_EQ(host.manager.params.size(), 1u);
  EXPECT_EQ(host.manager.params[0].size(), 25u);
  ASSERT_EQ(host.manager.stiffnesses.size(), 1u);
  EXPECT_EQ(host.manager.stiffnesses[0].size(), 12u);
}

TEST_F(DriverTest, FailedCalculationShowsEveryErrorLineInOneBox) {
  CTestThinDoc doc;
  doc.Probe()->calcOk = false;
  doc.Probe()->calcErrs = {"first", "second", "third"};
  EXPECT_TRUE(doc.RunCalculation());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "An error occurred while calculating\nfirst\nsecond\nthird\n");
  ASSERT_EQ(ui.beeps.size(), 1u);
  EXPECT_EQ(ui.beeps[0], std::make_pair(DWORD(100), DWORD(175)));
  // The beep comes before the box; the error tab is not brought forward.
  auto beep = std::find(ui.events.begin(), ui.events.end(), "beep");
  auto box = std::find(ui.events.begin(), ui.events.end(), "box");
  EXPECT_LT(beep, box);
  EXPECT_EQ(std::count(frame.log.calls.begin(), frame.log.calls.end(), "tab 1"), 0);
  EXPECT_EQ(frame.log.errorLines, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(doc.m_nCalcState, 0);
  EXPECT_EQ(host.manager.params.size(), 1u);  // the trees are refreshed all the same
}

TEST_F(DriverTest, FailedPreCalculationOfEachKind) {
  struct Case {
    bool thin;
    const char* box;
  };
  // The box names the cause: the error lines follow the headline, one a line.
  for (Case c : {Case{false, "An error occurred while preparing to calculate\n\tPrecalc error - something"},
                 Case{true, "An error occurred while preparing to calculate\n\tPrecalc error - something"}}) {
    SCOPED_TRACE(c.thin ? "thin-walled" : "base");
    ui.boxes.clear();
    ui.beeps.clear();
    frame.log.calls.clear();
    std::unique_ptr<CTarvelDoc> doc;
    CProbeThin* probe;
    if (c.thin) {
      auto d = std::make_unique<CTestThinDoc>();
      probe = d->Probe();
      doc = std::move(d);
    } else {
      auto d = std::make_unique<CTestBaseDoc>();
      probe = d->Probe();
      doc = std::move(d);
    }
    probe->preOk = false;
    probe->preErrs = {"\tPrecalc error - something\r\n"};
    doc->m_bModified = FALSE;
    EXPECT_FALSE(doc->RunCalculation());
    EXPECT_EQ(probe->calcCalls, 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, c.box);
    ASSERT_EQ(ui.beeps.size(), 1u);
    EXPECT_EQ(ui.beeps[0], std::make_pair(DWORD(100), DWORD(175)));
    ASSERT_GE(frame.log.calls.size(), 2u);
    EXPECT_EQ(frame.log.calls[frame.log.calls.size() - 2], "tab 1");
    EXPECT_EQ(frame.log.calls.back(), "error: \tPrecalc error - something\r\n");
    EXPECT_EQ(doc->m_nCalcState, 0);
    EXPECT_TRUE(doc->IsModified());  // both drivers mark the document (at the start or at the end)
  }
}

TEST_F(DriverTest, OrderOfTheStateChanges) {
  // What the views see at each update: the base (massive) driver marks the document at the
  // end and sets the state after that; the thin-walled one marks it at the start.
  {
    CTestBaseDoc doc;
    RecordingView view;
    doc.AddView(&view);
    EXPECT_TRUE(doc.RunCalculation());
    EXPECT_EQ(States(view), (std::vector<short>{0, -1, 0, 1}));
    EXPECT_EQ(Flags(view), (std::vector<int>{0, -1, 0, 0}));
    EXPECT_EQ(view.hints[0], kApsHintRemoveSelected);
    EXPECT_FALSE(view.seen[1].modified);
    EXPECT_TRUE(view.seen[2].modified);
    view.seen.clear();
    view.hints.clear();
    doc.Probe()->preOk = false;
    doc.m_bModified = FALSE;
    EXPECT_FALSE(doc.RunCalculation());
    EXPECT_EQ(States(view), (std::vector<short>{1, 0, 0}));
    EXPECT_EQ(Flags(view), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(view.seen[1].modified);
    EXPECT_TRUE(view.seen[2].modified);
  }
  {
    CTestThinDoc doc;
    RecordingView view;
    doc.AddView(&view);
    doc.m_nCalcState = 2;
    EXPECT_TRUE(doc.RunCalculation());
    EXPECT_EQ(States(view), (std::vector<short>{2, 0, -1, 1}));
    EXPECT_EQ(Flags(view), (std::vector<int>{0, 0, -1, 0}));
    EXPECT_TRUE(view.seen[1].modified);
  }
}

TEST_F(DriverTest, ResultViewsAreNormalisedOnlyAtTheFirstScale) {
  for (double scale : {1.0, 2.5}) {
    CTestThinDoc doc;
    FakeResultView result;
    doc.AddView(&result);
    doc.GetCrSectComp()->SetStressScale(scale);
    EXPECT_TRUE(doc.RunCalculation());
    EXPECT_EQ(result.normalized, scale == 1.0 ? 1 : 0) << scale;
  }
}

TEST_F(DriverTest, VoidWallQuestion) {
  const UINT style = MB_RETRYCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2;
  enum Views { kModelView, kFrameOnly, kNoView };
  struct Case {
    const char* name;
    Views views;
    int answer;
    int segmentsAfter;
    size_t undoSteps;
    short state;
    int selected;  // void walls selected in a modelling view afterwards
  };
  const Case cases[] = {
      {"modelling view, cancel", kModelView, IDCANCEL, 7, 0, 0, 1},
      {"modelling view, retry", kModelView, IDRETRY, 6, 1, 1, 0},
      {"no modelling view, cancel", kFrameOnly, IDCANCEL, 7, 0, 0, 1},
      {"no modelling view, retry", kFrameOnly, IDRETRY, 6, 1, 1, 0},
      {"no view at all, cancel", kNoView, IDCANCEL, 7, 0, 0, 0},
      {"no view at all, retry", kNoView, IDRETRY, 6, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.boxes.clear();
    ui.answers = {c.answer};
    CThTvlDoc doc;
    AddBoxesWithVoidWall(doc);
    ASSERT_EQ(Segments(doc), 7);
    std::vector<std::string> order;
    FakeModelView model;
    FakeFrame childFrame;
    childFrame.doc = &doc;
    RecordingView plain;
    if (c.views == kModelView) {
      model.order = &order;
      model.SetParentFrame(&childFrame);
      doc.AddView(&model);
    } else if (c.views == kFrameOnly) {
      plain.SetParentFrame(&childFrame);
      doc.AddView(&plain);
    }
    ui.onBox = [&] { order.push_back("box"); };
    host.logSettings.m_nLogNameMode = 1;
    doc.SetTitle("boxes.tvt");
    const CString logBefore = CTvlThinWalled::m_strLogFile;
    EXPECT_TRUE(doc.RunCalculation());
    ASSERT_GE(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, kTextVoidEdges);
    EXPECT_EQ(ui.boxes[0].type, style);
    EXPECT_EQ(ui.boxes.size(), 1u) << "a second box: " << (ui.boxes.size() > 1 ? ui.boxes[1].text : "");
    EXPECT_EQ(Segments(doc), c.segmentsAfter);
    EXPECT_EQ(doc.GetUndoCount(), c.undoSteps);
    EXPECT_EQ(doc.m_nCalcState, c.state);
    EXPECT_TRUE(doc.GetThinWalled()->m_VoidEdges.IsEmpty());
    EXPECT_EQ(CTarvelDoc::m_iCalcRunning, 0);
    EXPECT_EQ(ui.waitDepth, 0);
    EXPECT_EQ(CTvlThinWalled::m_strLogFile, logBefore);
    EXPECT_EQ(std::filesystem::current_path(), startDir);
    if (c.views == kModelView) {
      // The walls are selected before the question is asked.
      ASSERT_GE(order.size(), 2u);
      EXPECT_EQ(order[0], "select");
      EXPECT_EQ(order[1], "box");
      EXPECT_EQ(model.Selected(), c.selected);
      EXPECT_GE(model.invalidated, 1);
    }
    if (c.views == kFrameOnly) {
      // The question comes first; Cancel switches the frame to its modelling view.
      EXPECT_EQ(childFrame.commands.size(), c.answer == IDCANCEL ? 1u : 0u);
      if (c.answer == IDCANCEL) {
        EXPECT_EQ(childFrame.commands[0], ID_VIEW_MODELLING_MODE);
        ASSERT_EQ(childFrame.made.size(), 1u);
        EXPECT_EQ(childFrame.made[0]->Selected(), 1);
        EXPECT_EQ(childFrame.made[0]->invalidated, 1);
        CObject* wall = childFrame.made[0]->handler.GetSelList()->GetHead();
        EXPECT_EQ(static_cast<CThWSeg*>(wall)->GetMaterial(), Material(doc, "VOID"));
      }
    }
    // After Retry the void wall is gone and the section calculated; undo brings it back.
    if (c.answer == IDRETRY) {
      EXPECT_NEAR(doc.GetCrSectComp()->GetParam(0), 2 * (200 + 100) * 2.0, 1e-9 * 1200) << "A = 2 (200 + 100) t";
      ASSERT_TRUE(doc.Undo());
      EXPECT_EQ(Segments(doc), 7);
      EXPECT_EQ(doc.m_nCalcState, 0);
    }
    ui.onBox = nullptr;
  }
}

}  // namespace
}  // namespace doctest

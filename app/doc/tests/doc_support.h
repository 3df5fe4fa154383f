#pragma once
// Fakes of the shell and the views for the document tests: a user interface that records
// message boxes, cursors and beeps and answers as scripted; a main frame whose log window
// records its calls; a host with a temporary settings folder, log settings, a recording
// manager window and a scripted comment dialog; views that record updates, a thin-walled
// modelling view with its edge handler, a result view and a child frame that opens a
// modelling view on command. Every case starts from the statics of a fresh process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appshell/edgehandler.h"
#include "appshell/logwnd.h"
#include "dimconv/slots.h"
#include "dimconv/statics.h"
#include "doc/command_ids.h"
#include "doc/host.h"
#include "doc/statics.h"
#include "doc/tarveldoc.h"
#include "doc/thtvldoc.h"
#include "doc/viewlinks.h"
#include "elastlib/material.h"
#include "massive/statics.h"
#include "mfc/mfc.h"
#include "netgeom/netgeom.h"
#include "profilelib/statics.h"
#include "thinwall/calc/shapes.h"
#include "thinwall/statics.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"
#include "trigen/statics.h"

namespace doctest {

// Message boxes answer from a script; everything is logged. When the script has run out a note
// (OK only) answers OK and a question is an unanswered one, which fails the test.
struct FakeUI : CUserInterface {
  struct Box {
    std::string text;
    UINT type;
  };
  std::vector<Box> boxes;
  std::deque<int> answers;
  int waitDepth = 0;
  int waitBegins = 0;
  std::vector<std::pair<DWORD, DWORD>> beeps;
  std::vector<std::string> events;  // "box", "beep", "wait+", "wait-" in order
  std::function<void()> onBox;      // runs while a box is open (messages are dispatched then)

  int MessageBox(const CString& text, UINT nType) override {
    boxes.push_back({text.str(), nType});
    events.push_back("box");
    if (onBox) onBox();
    if (answers.empty()) return (nType & MB_TYPEMASK) == MB_OK ? IDOK : AfxUnanswered(text, nType);
    int a = answers.front();
    answers.pop_front();
    return a;
  }
  void BeginWaitCursor() override {
    ++waitDepth;
    ++waitBegins;
    events.push_back("wait+");
  }
  void EndWaitCursor() override {
    --waitDepth;
    events.push_back("wait-");
  }
  void Beep(DWORD f, DWORD d) override {
    beeps.emplace_back(f, d);
    events.push_back("beep");
  }
};

struct FakeLog : APSLogWnd {
  std::vector<std::string> calls;  // "tab 0", "log: <lines>", "error: <lines>"
  std::vector<std::string> logLines, errorLines;
  static std::string Join(const CStringArray* p) {
    std::string s;
    if (p)
      for (INT_PTR i = 0; i < p->GetSize(); ++i) s += p->GetAt(i).str();
    return s;
  }
  void ScrollToTab(int n) override { calls.push_back("tab " + std::to_string(n)); }
  void WriteLogEntry(const CStringArray* p) override {
    calls.push_back("log: " + Join(p));
    if (p)
      for (INT_PTR i = 0; i < p->GetSize(); ++i) logLines.push_back(p->GetAt(i).str());
  }
  void WriteErrorEntry(const CStringArray* p) override {
    calls.push_back("error: " + Join(p));
    if (p)
      for (INT_PTR i = 0; i < p->GetSize(); ++i) errorLines.push_back(p->GetAt(i).str());
  }
};

struct FakeMainFrame : APSMainFrm {
  FakeLog log;
  APSLogWnd* GetLogWindow() override { return &log; }
};

struct FakeManager : CTvlManagerWnd {
  std::vector<std::vector<std::string>> params, stiffnesses;
  std::vector<CSectComp*> comps;
  const CSectComp* shown = nullptr;  // the compound the window shows
  const CSectComp* ShownSectComp() const override { return shown; }
  int rebuilds = 0;
  static std::vector<std::string> Lines(const CStringArray* p) {
    std::vector<std::string> v;
    if (p)
      for (INT_PTR i = 0; i < p->GetSize(); ++i) v.push_back(p->GetAt(i).str());
    return v;
  }
  std::function<void()> onParams;  // runs when parameter lines arrive
  void SetParameterValues(const CStringArray* p) override {
    params.push_back(Lines(p));
    if (onParams) onParams();
  }
  void SetStiffnessValues(const CStringArray* p) override { stiffnesses.push_back(Lines(p)); }
  void SetSectComp(CSectComp* c) override { comps.push_back(c); }
  void RebuildObjectTree() override { ++rebuilds; }
};

struct FakeHost : CTvlDocHost {
  CString settingsDir;
  CTvlLogSettings logSettings;
  FakeManager manager;
  bool haveManager = true;
  std::vector<std::pair<CObList*, CMaterial*>> combos;
  // The comment dialog: what it was shown, and what the user leaves in it.
  int commentAnswer = IDCANCEL;
  CString commentShown;
  int submitShown = -1;
  CString commentTyped;
  int submitTyped = 1;

  // The dialogs: each call takes the next scripted step (none left: Cancel).
  std::deque<std::function<int(CTvlForcesDialog&)>> forcesSteps;
  std::deque<std::function<int(CTvlMassSectionDialog&)>> massSteps;
  std::deque<std::function<int(CTvlThinSectionDialog&)>> thinSteps;
  std::deque<std::function<int(CTvlSaveFileDialog&)>> saveSteps;
  int forcesRuns = 0, massRuns = 0, thinRuns = 0, saveRuns = 0;
  CString appDir = "/nonexistent/";
  CString GetAppDir() override { return appDir; }
  int RunSaveFileDialog(CTvlSaveFileDialog& d) override { return Step(saveSteps, d, saveRuns); }
  std::deque<std::function<int(int&)>> symmetrySteps;
  std::deque<std::function<int(CTvlAdvancedOptions&)>> optionsSteps;
  int symmetryRuns = 0, optionsRuns = 0;
  int RunSymmetryDialog(int& index) override { return Step(symmetrySteps, index, symmetryRuns); }
  int RunAdvancedOptions(CTvlAdvancedOptions& sheet) override { return Step(optionsSteps, sheet, optionsRuns); }
  template <class D>
  static int Step(std::deque<std::function<int(D&)>>& steps, D& d, int& runs) {
    ++runs;
    if (steps.empty()) return IDCANCEL;
    auto f = steps.front();
    steps.pop_front();
    return f(d);
  }
  int RunForcesDialog(CTvlForcesDialog& d) override { return Step(forcesSteps, d, forcesRuns); }
  int RunMassSectionDialog(CTvlMassSectionDialog& d) override { return Step(massSteps, d, massRuns); }
  int RunThinSectionDialog(CTvlThinSectionDialog& d) override { return Step(thinSteps, d, thinRuns); }

  CString GetSettingsDir() override { return settingsDir; }
  CTvlLogSettings GetLogSettings() override { return logSettings; }
  CTvlManagerWnd* GetManagerWnd() override { return haveManager ? &manager : nullptr; }
  void UpdateMaterialCombo(CObList* l, CMaterial* m) override { combos.emplace_back(l, m); }
  int RunCommentDialog(CString& text, int& submit) override {
    commentShown = text;
    submitShown = submit;
    if (commentAnswer == IDOK) {
      text = commentTyped;
      submit = submitTyped;
    }
    return commentAnswer;
  }
};

// A view that records the document's state at every update.
struct RecordingView : CView {
  struct Seen {
    short state;
    int running;
    BOOL modified;
  };
  std::vector<Seen> seen;
  std::vector<LPARAM> hints;
  void OnUpdate(CView*, LPARAM hint, CObject*) override {
    CTarvelDoc* doc = static_cast<CTarvelDoc*>(GetDocument());
    seen.push_back({doc->m_nCalcState, CTarvelDoc::m_iCalcRunning, doc->m_bModified});
    hints.push_back(hint);
  }
};

// A thin-walled modelling view: its selection lives in its edge handler.
struct FakeModelView : RecordingView, IThModelView {
  CEdgeInterfHandler handler{RUNTIME_CLASS(CThWSeg)};
  int invalidated = 0;
  std::vector<std::string>* order = nullptr;
  void SelectEdges(CObList* edges) override {
    handler.SetSelList(edges, kSelEdges);
    if (order) order->push_back("select");
  }
  void InvalidateList() override { ++invalidated; }
  CEdgeInterfHandler* GetInterfHandler() override { return &handler; }
  int Selected() const { return handler.GetSelList() ? (int)handler.GetSelList()->GetCount() : 0; }
};

// A result view that shows what its document stores.
struct FakeResultView : RecordingView, IResultView {
  int normalized = 0;
  void NormalizeStressScale() override { ++normalized; }
  int ShownStressKind() const override { return static_cast<CTarvelDoc*>(GetDocument())->StoredStressKind(); }
  CResultScales ShownScales() const override {
    CResultScales scales;
    scales.stress = static_cast<CTarvelDoc*>(GetDocument())->GetCrSectComp()->GetStressScale();
    return scales;
  }
};

// A child frame that switches to a modelling view (made and attached here) on command.
struct FakeFrame : CTvlChildFrame {
  CDocument* doc = nullptr;
  std::vector<std::unique_ptr<FakeModelView>> made;
  std::vector<UINT> commands;
  bool ShowModellingView() override {
    commands.push_back(ID_VIEW_MODELLING_MODE);
    if (!doc) return false;
    made.push_back(std::make_unique<FakeModelView>());
    made.back()->SetParentFrame(this);
    doc->AddView(made.back().get());
    return true;
  }
};

// Statics reset around every case; the fakes installed; a temporary folder as the settings
// folder and the working folder's guard.
class DocTest : public ::testing::Test {
 protected:
  FakeUI ui;
  FakeMainFrame frame;
  FakeHost host;
  std::filesystem::path tmp;
  std::filesystem::path startDir;

  void SetUp() override {
    ResetAll();
    char buf[] = "/tmp/tarvel_doc_XXXXXX";
    ASSERT_NE(mkdtemp(buf), nullptr);
    tmp = buf;
    startDir = std::filesystem::current_path();
    host.settingsDir = CString((tmp / "settings").string() + "/");
    AfxSetUserInterface(&ui);
    APSSetMainFrame(&frame);
    TvlSetDocHost(&host);
  }
  void TearDown() override {
    ResetAll();
    std::filesystem::current_path(startDir);
    std::error_code ec;
    std::filesystem::remove_all(tmp, ec);
  }
  static void ResetAll() {
    NetgeomResetStatics();
    ProfilelibResetStatics();
    ThinwallResetStatics();
    TvlDocResetStatics();
    DimconvResetStatics();
    AfxSetUserInterface(nullptr);
    APSSetMainFrame(nullptr);
  }
  std::string Path(const std::string& name) const { return (tmp / name).string(); }

  // An IPE 200 of the document's "Default" material (centre-line dimensions, mm).
  static constexpr double kH = 200, kB = 100, kTw = 5.6, kTf = 8.5;
  static void AddIPE(CThTvlDoc& doc) {
    CTvlThinWalled* comp = doc.GetThinWalled();
    CMaterial* steel = static_cast<CMaterial*>(comp->GetMaterialList()->GetHead());
    ASSERT_NE(tvlthin::CreateIPE(kH, kB, kTw, kTf, steel, comp), nullptr);
  }
  static CMaterial* Material(CTarvelDoc& doc, const char* name) {
    CObList* list = doc.GetCrSectComp()->GetMaterialList();
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      CMaterial* m = static_cast<CMaterial*>(list->GetNext(pos));
      if (m->GetName() == name) return m;
    }
    return nullptr;
  }
  static int Segments(CTarvelDoc& doc) {
    int n = 0;
    CSectComp* comp = *doc.m_ppSectComp;
    for (POSITION pos = comp->GetHeadPosition(); pos;)
      n += static_cast<CGraph*>(comp->CObList::GetNext(pos))->GetEdgeCount();
    return n;
  }
  // Stores the document into memory.
  static std::vector<BYTE> Store(CTarvelDoc& doc) {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      doc.Serialize(ar);
      ar.Close();
    }
    return file.GetData();
  }
  static void Load(CTarvelDoc& doc, const std::vector<BYTE>& bytes) {
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    doc.Serialize(ar);
  }
  static std::vector<BYTE> ReadFile(const std::string& path) {
    std::vector<BYTE> v;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return v;
    int c;
    while ((c = fgetc(f)) != EOF) v.push_back((BYTE)c);
    fclose(f);
    return v;
  }
  static void WriteFile(const std::string& path, const std::vector<BYTE>& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
};

// The statics of massive calculations and of the mesher as in a fresh process, with no log file.
inline void ResetMassiveCalcStatics() {
  MassiveResetStatics();
  TrigenResetStatics();
  CCrSectComp::m_lWriteLogFile = 0;
}

// The document cases of massive calculations: the massive library's and the mesh generator's
// statics of a fresh process around every case, and no solver log files.
class MassiveCalcTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    ResetMassiveCalcStatics();
  }
  void TearDown() override {
    ResetMassiveCalcStatics();
    DocTest::TearDown();
  }
};

// Makes the unit system current (kUnitSystemSI or kUnitSystemUS) over the unit choices of a
// fresh process.
inline void UseUnitSystem(int system) {
  DimconvResetStatics();
  CUnitSettings u = CUnitSettings::Current();
  u.m_iStandard = system;
  u.MakeCurrent();
}

}  // namespace doctest

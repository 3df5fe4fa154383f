// The framework's compound document: undo and redo through snapshots that own their data,
// the replacement hooks, the depth of the undo list, RemoveSelected, and the main frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appshell/apsdoc.h"
#include "appshell/edgehandler.h"
#include "appshell/logwnd.h"
#include "profilelib/sectcomp.h"

// A compound that stores its name only.
class CNamedComp : public CSectComp {
  // LoadSnapshot creates its compound through the runtime class, so the test class needs the
  // dynamic creation that this macro provides.
  DECLARE_SERIAL(CNamedComp)
 public:
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << m_strName;
    else
      ar >> m_strName;
  }
};
IMPLEMENT_SERIAL(CNamedComp, CSectComp, 1)

namespace {

class CTestDoc : public APSDocSectComp {
 public:
  std::vector<std::string> events;
  int modifiedSets = 0;
  // The document owns this compound and deletes it in its destructor.
  CTestDoc() { m_pSectComp = Named("first"); }
  static CNamedComp* Named(const char* name) {
    CNamedComp* c = new CNamedComp;
    c->SetName(name);
    return c;
  }
  std::string Name() const { return GetSectComp()->GetName().str(); }
  // StepTo has already installed the loaded compound here, so Name() gives the new name and prev
  // the old one.
  void OnSectCompReplaced(CSectComp* prev) override {
    events.push_back("replaced " + prev->GetName().str() + " by " + Name());
  }
  void DeleteSectComp(CSectComp** pp) override {
    // The name is recorded first because the base call destroys the compound.
    if (*pp) events.push_back("deleted " + (*pp)->GetName().str());
    APSDocSectComp::DeleteSectComp(pp);
  }
  void SetModifiedFlag(BOOL b) override {
    if (b) ++modifiedSets;
    APSDocSectComp::SetModifiedFlag(b);
  }
};

struct HintView : CView {
  std::vector<LPARAM> hints;
  void OnUpdate(CView*, LPARAM h, CObject*) override { hints.push_back(h); }
};

TEST(ApsDocSectComp, UndoAndRedoReplaceTheCompoundBySnapshots) {
  CTestDoc doc;
  HintView view;
  doc.AddView(&view);
  EXPECT_FALSE(doc.Undo());
  doc.UpdateUndo(true);
  // This pointer dangles once Undo has replaced the compound, so later checks go through the
  // document.
  CSectComp* live = doc.GetSectComp();
  live->SetName("second");  // changed after the snapshot
  ASSERT_TRUE(doc.Undo());
  EXPECT_NE(doc.GetSectComp(), nullptr);
  EXPECT_EQ(doc.Name(), "first");
  // The order matters: the hook must see the old compound before it is deleted.
  EXPECT_EQ(doc.events, (std::vector<std::string>{"replaced second by first", "deleted second"}));
  EXPECT_EQ(doc.modifiedSets, 1);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(view.hints.size(), 1u);
  // The state "second" was never passed to UpdateUndo; Undo itself serialized it onto the redo
  // stack.
  ASSERT_TRUE(doc.Redo());
  EXPECT_EQ(doc.Name(), "second");
  EXPECT_FALSE(doc.CanRedo());
  EXPECT_TRUE(doc.CanUndo());
  // A new snapshot drops the redo steps; false takes the last undo step back.
  ASSERT_TRUE(doc.Undo());
  // The Undo just before emptied the undo stack, so this snapshot makes the count 1.
  doc.UpdateUndo(true);
  EXPECT_FALSE(doc.CanRedo());
  EXPECT_EQ(doc.GetUndoCount(), 1u);
  doc.UpdateUndo(false);
  EXPECT_EQ(doc.GetUndoCount(), 0u);
}

TEST(ApsDocSectComp, UndoListKeepsTheNewestSteps) {
  CTestDoc doc;
  doc.m_nMaxUndo = 3;
  // Snapshots "0" to "4" are pushed against a limit of 3, so "0" and "1" fall out.
  for (int i = 0; i < 5; ++i) {
    doc.GetSectComp()->SetName(CString(std::to_string(i)));
    doc.UpdateUndo(true);
  }
  EXPECT_EQ(doc.GetUndoCount(), 3u);
  doc.GetSectComp()->SetName("now");
  std::vector<std::string> names;
  while (doc.Undo()) names.push_back(doc.Name());
  // Steps come back newest first. "now" is missing because it was only the live state, which the
  // first Undo moved to the redo stack.
  EXPECT_EQ(names, (std::vector<std::string>{"4", "3", "2"}));
}

TEST(ApsDocSectComp, RemoveSelectedAndTheEmptyEdgeHandler) {
  CTestDoc doc;
  HintView view;
  doc.AddView(&view);
  // With two null lists the hint object is null too, but the views are still notified with the
  // hint code.
  doc.RemoveSelected(nullptr, nullptr);
  EXPECT_EQ(view.hints, std::vector<LPARAM>{kApsHintRemoveSelected});
  EXPECT_TRUE(doc.IsEmpty());
  EXPECT_EQ(doc.GetMaterialList(), nullptr);  // not a cross-section compound
  CEdgeInterfHandler handler;
  CObList* list = new CObList;
  handler.SetSelList(list, kSelEdges);
  EXPECT_EQ(handler.GetSelList(), list);
  // The handler took over the list and deletes it in this call, so the test must not free or use
  // it afterwards.
  EXPECT_EQ(handler.DeleteSelection(doc.GetSectComp()), 0);  // nothing of the compound selected
  EXPECT_EQ(handler.GetSelList(), nullptr);
  EXPECT_EQ(handler.DeleteSelection(nullptr), 0);
}

TEST(ApsMainFrame, LogWindowWithAndWithoutFrame) {
  struct Log : APSLogWnd {
    int tabs = 0;
    void ScrollToTab(int) override { ++tabs; }
    void WriteLogEntry(const CStringArray*) override {}
    void WriteErrorEntry(const CStringArray*) override {}
  } log;
  struct Frame : APSMainFrm {
    APSLogWnd* p;
    APSLogWnd* GetLogWindow() override { return p; }
  } frame;
  frame.p = &log;
  ASSERT_NE(APSGetLogWindow(), nullptr);  // a window that keeps nothing
  // Without a frame this call goes to the null window, so the count below stays at one.
  APSGetLogWindow()->ScrollToTab(1);
  APSMainFrm* before = APSSetMainFrame(&frame);
  APSGetLogWindow()->ScrollToTab(0);
  EXPECT_EQ(log.tabs, 1);
  // The frame is a local object, so the earlier one must be put back before it goes out of scope.
  APSSetMainFrame(before);
}

}  // namespace

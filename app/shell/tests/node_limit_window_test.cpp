// The node limit in the window: with a limit of 5,000 typed into the Advanced Options, a massive
// document asking for 65,536 edge divisions is asked about at once when the user calculates it
// (key C), No stops with a box that names the cause, Yes calculates a coarser mesh within the
// limit; a fresh program (no settings file) starts with a limit of 250,000, and the "Restore
// default" button of the Advanced Options page "Other" sets 5,000, which the settings file keeps.
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <memory>
#include <unordered_set>

#include "app_fixture.h"
#include "dialogs/qt/common.h"
#include "dialogs/qt/options_wnd.h"
#include "doc/command_ids.h"
#include "doc/mtvldoc.h"
#include "femcells/meshorganizer.h"
#include "massive/tvlelement.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "trigen/easymesh.h"

namespace shelltest {
namespace {

class NodeLimitWindowTest : public AppTest {
 protected:
  // The button of the dialog's button box with the text.
  static QPushButton* Button(QDialog* dlg, const QString& text) {
    for (QPushButton* b : dlg->findChildren<QPushButton*>())
      if (b->text() == text) return b;
    return nullptr;
  }
  // A click on the sheet's tab i, then on the page's "Restore default" or into a field.
  static void ClickTab(CTvlPropertySheet* s, int i) {
    QTabBar* bar = s->Tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
  }
  // The node limit typed into the page "Other" of the Advanced Options and confirmed with OK.
  void TypeNodeLimit(const char* text) {
    OnDialog<CTvlPropertySheet>([text](CTvlPropertySheet* s) {
      ClickTab(s, 1);
      auto* page = static_cast<CPPOtherPage*>(s->GetPage(1));
      QTest::mouseDClick(page->TrialNodes(), Qt::LeftButton);
      page->TrialNodes()->selectAll();
      QTest::keyClicks(page->TrialNodes(), text);
      QTest::mouseClick(Button(s, "OK"), Qt::LeftButton);
    });
    Trigger(ID_ADVANCED_OPTIONS);
    EXPECT_TRUE(seen);
  }
  static int Corners(CTvlMassive* comp) {
    std::unordered_set<const CSNode*> corners;
    CObList all;
    comp->CollectSections(all);
    for (POSITION pos = all.GetHeadPosition(); pos;)
      if (CMeshOrganizer* org = static_cast<CTvlMSect*>(all.GetNext(pos))->GetMeshOrg())
        for (POSITION ep = org->GetHeadPosition(); ep;) {
          auto* e = static_cast<CTVLElement*>(org->GetNext(ep));
          for (int k = 0; k < 3; ++k) corners.insert(e->GetNodeAt(k));
        }
    return (int)corners.size();
  }
};

TEST_F(NodeLimitWindowTest, AMeshBeyondTheLimitIsAskedAboutBeforeItIsMade) {
  struct Case {
    const char* what;
    int answer;
    short state;  // the document's calculation state afterwards
  } cases[] = {
      {"No stops at once and names the cause", IDNO, 0},
      {"Yes calculates a coarser mesh within the limit", IDYES, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CChildFrame* frame = OpenFixture("divisions65536.tvm");
    ASSERT_NE(frame, nullptr);
    auto* doc = dynamic_cast<CMTvlDoc*>(frame->GetDocument());
    ASSERT_NE(doc, nullptr);
    // The first case starts without a settings file: the limit of a fresh program, far above
    // the mesh of this L (the next case reads the settings file the first wrote). The user
    // types 5,000 into the Advanced Options.
    if (&c == &cases[0]) {
      ASSERT_EQ(CEasyMesh::m_nMaxNodes, 250000);
    }
    TypeNodeLimit("5000");
    ASSERT_EQ(CEasyMesh::m_nMaxNodes, 5000);
    ui.boxTexts.clear();
    ui.boxAnswers = {c.answer};
    PressKey(nullptr, Qt::Key_C, {}, ID_CALCULATE);
    ASSERT_FALSE(ui.boxTexts.empty());
    EXPECT_NE(ui.boxTexts[0].find("The mesh would have about "), std::string::npos) << ui.boxTexts[0];
    EXPECT_NE(ui.boxTexts[0].find("corner nodes, more than the node limit of 5000."), std::string::npos)
        << ui.boxTexts[0];
    EXPECT_EQ(doc->m_nCalcState, c.state);
    if (c.answer == IDNO) {
      // The question, then the box of the failed meshing with its cause.
      ASSERT_EQ(ui.boxTexts.size(), 2u);
      EXPECT_EQ(ui.boxTexts[1].rfind("An error occurred while generating mesh\n", 0), 0u) << ui.boxTexts[1];
      EXPECT_NE(ui.boxTexts[1].find("(65536 edge divisions), more than the node limit of 5000"), std::string::npos)
          << ui.boxTexts[1];
      EXPECT_EQ(doc->GetMassive()->m_dEA, 0.0);
    } else {
      // Asked once; the coarser mesh calculated: the area of the L, 80 x 60, 10 thick.
      EXPECT_EQ(ui.boxTexts.size(), 1u) << ui.boxTexts.back();
      const int corners = Corners(doc->GetMassive());
      EXPECT_LE(corners, 5000);
      EXPECT_GT(corners, 1000);
      EXPECT_NEAR(doc->GetMassive()->GetParam(0), 80.0 * 10.0 + 50.0 * 10.0, 1e-6);  // parameter 0: the area
    }
    app.reset();
    Pump();
  }
}

TEST_F(NodeLimitWindowTest, AFreshProgramHasTheInitialLimitAndRestoreDefaultSetsTheDefault) {
  CChildFrame* frame = OpenFixture("ipe.tvm");
  ASSERT_NE(frame, nullptr);
  // The limit without a settings file, and the one of "Restore default".
  EXPECT_EQ(CEasyMesh::m_nMaxNodes, 250000);
  const int restored = 5000;
  // A limit of 777 typed into the page and confirmed with OK.
  TypeNodeLimit("777");
  EXPECT_EQ(CEasyMesh::m_nMaxNodes, 777);
  // "Restore default", then OK: the default, and the page shows it.
  QString shown;
  OnDialog<CTvlPropertySheet>([&shown](CTvlPropertySheet* s) {
    ClickTab(s, 1);
    auto* page = static_cast<CPPOtherPage*>(s->GetPage(1));
    EXPECT_EQ(page->TrialNodes()->text(), "777");
    // The button pressed from the keyboard, as a user who tabs to it presses Space: a click
    // could land beside it while the window manager still places and sizes the new dialog.
    EXPECT_TRUE(QTest::qWaitFor([page] { return page->RestoreButton()->isVisible(); }));
    page->RestoreButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->RestoreButton(), Qt::Key_Space);
    shown = page->TrialNodes()->text();
    QTest::mouseClick(Button(s, "OK"), Qt::LeftButton);
  });
  Trigger(ID_ADVANCED_OPTIONS);
  EXPECT_TRUE(seen);
  EXPECT_EQ(shown, QString::number(restored));
  EXPECT_EQ(CEasyMesh::m_nMaxNodes, restored);
  // Written to the settings file and read from it at the next start.
  Stop();
  CEasyMesh::m_nMaxNodes = 123;
  ASSERT_TRUE(Start());
  EXPECT_EQ(CEasyMesh::m_nMaxNodes, restored);
}

}  // namespace
}  // namespace shelltest

// The command table: every command in one entry, the menus, toolbars and keys built from it,
// and the rules of the documents' commands as the window shows them.
#include <QFile>
#include <QMenuBar>
#include <QTest>
#include <set>

#include "app_fixture.h"
#include "doc/command_ids.h"
#include "doc/mtvldoc.h"
#include "doc/thtvldoc.h"
#include "profilelib/crsectcomp.h"
#include "shell/command_icons.h"
#include "shell/commands.h"
#include "shell/ids.h"
#include "views/mmodelview.h"
#include "views/tarvelview.h"

namespace shelltest {
namespace {

// The commands that have no handler yet: the tools and result-view buttons of later work and
// the combo buttons (their own notifications). Every other command must have one.
const std::set<UINT> kWithoutHandler = {ID_FILE_MRU_FILE1,  ID_COMBO_STRESS, ID_COMBO_SELECT_FILTER,
                                        ID_BUTTON_MATERIAL, ID_BUTTON_WIDTH, ID_COMBO_GRID};

TEST(CommandTable, EveryCommandHasItsTextsAndOnlyTheListedOnesLackAHandler) {
  std::set<std::pair<UINT, int>> seen;
  for (const CCommand& c : CommandTable()) {
    SCOPED_TRACE(c.nID);
    EXPECT_TRUE(seen.insert({c.nID, (int)c.target}).second) << "two entries of one id for one target";
    EXPECT_TRUE(c.text || c.prompt) << "a command without any text";
    EXPECT_FALSE(CommandToolTip(c).IsEmpty());
    EXPECT_EQ(c.run == nullptr, kWithoutHandler.count(c.nID) == 1);
  }
}

TEST(CommandTable, EveryIconTheTableNamesIsADrawingOfTheProgram) {
  for (const CCommand& c : CommandTable())
    if (c.icon) {
      EXPECT_TRUE(QFile::exists(CommandIconPath(c.nID))) << c.nID << " " << c.icon;
    }
}

TEST(CommandTable, EveryMenuItemAndToolbarButtonIsATableCommand) {
  for (UINT menu : {128u, 108u, 109u})
    for (const CMenuPopupDef& popup : MenuDef(menu))
      for (const CMenuItemDef& item : popup.items)
        if (item.nID) {
          EXPECT_NE(FindCommand(item.nID), nullptr) << menu << " " << popup.title << " " << item.nID;
        }
  for (const CToolBarDef& bar : ToolBarDefs())
    for (UINT id : bar.buttons)
      if (id) {
        EXPECT_NE(FindCommand(id), nullptr) << bar.title << " " << id;
      }
}

TEST(CommandTable, TextsSplitIntoMenuTextKeyStatusAndToolTip) {
  const CCommand* circle = FindCommand(ID_TOOL_CIRCLE);
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(CommandMenuText(*circle), "&Circle");
  EXPECT_EQ(CommandKey(*circle), "Shift+C");
  EXPECT_EQ(CommandStatusText(*circle), "Place a circular object on screen");
  EXPECT_EQ(CommandToolTip(*circle), "Circle (Shift+C)");
  const CCommand* repeat = FindCommand(ID_REPEAT_QUIT);
  ASSERT_NE(repeat, nullptr);
  EXPECT_EQ(CommandKey(*repeat), "");
}

TEST(CommandTable, RoutingTakesTheFirstTargetThatAcceptsTheCommand) {
  // Without a document only the frame and the application are there: the document's and the
  // views' commands are not handled.
  CCommandContext none;
  EXPECT_EQ(ResolveCommand(ID_CALCULATE, none), nullptr);
  EXPECT_FALSE(CCommandRouter::UpdateIn(ID_CALCULATE, none).m_bHandled);
  // A thin-walled document does not take the massive document's commands.
  CThTvlDoc thin;
  CCommandContext ctx;
  ctx.doc = &thin;
  for (UINT id : {ID_COARSER, ID_FINER, ID_SMOOTH, ID_STOP_CALCULATE, ID_REFINE_CALCULATE, ID_SECTION_SYMMETRY})
    EXPECT_EQ(ResolveCommand(id, ctx), nullptr) << id;
  const CCommand* calc = ResolveCommand(ID_CALCULATE, ctx);
  ASSERT_NE(calc, nullptr);
  EXPECT_EQ(calc->target, CmdTarget::Document);
}

using CommandWindowTest = AppTest;

TEST_F(CommandWindowTest, ActionsOfMenusAndToolbarsAreTheTablesOwn) {
  ASSERT_TRUE(Start());
  // One action per command, shared by the menu and the toolbar, with the table's texts.
  for (const CToolBarDef& bar : ToolBarDefs()) {
    for (UINT id : bar.buttons) {
      if (!id || FindComboDef(id)) continue;
      QAction* action = Frame()->FindAction(id);
      ASSERT_NE(action, nullptr) << id;
      const CCommand* c = FindCommand(id);
      EXPECT_EQ(action->toolTip(), FromCp1252(CommandToolTip(*c))) << id;
      EXPECT_EQ(action->data().toUInt(), id);
    }
  }
  QAction* copy = Frame()->FindAction(ID_EDIT_COPY_SEL);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->shortcut(), QKeySequence("Ctrl+C"));
  EXPECT_EQ(Frame()->FindAction(ID_FINER)->shortcut(), QKeySequence("Ctrl+Alt+Up"));
  // A menu place that names a command otherwise runs the same command.
  bool renamed = false;
  for (QAction* top : Frame()->menuBar()->actions()) {
    if (!top->menu()) continue;
    for (QAction* a : top->menu()->actions()) {
      if (a->text() == "&Color settings") {
        renamed = true;
        EXPECT_EQ(a->data().toUInt(), ID_VIEW_OPTIONS);
      }
    }
  }
  EXPECT_TRUE(renamed);
}

TEST_F(CommandWindowTest, TheDocumentsRulesEnableTheirCommandsInTheWindow) {
  MakeFixtures({Path("ipe.tvt"), Path("ipe.tvm")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("ipe.tvt"))}));
  CTarvelDoc* thin = Frames().at(0)->GetDocument();
  struct ThinCase {
    UINT id;
    short state;
    bool modified;
    bool enabled;
  };
  const ThinCase thinCases[] = {
      {ID_CALCULATE, 0, false, true},   {ID_CALCULATE, -1, false, true}, {ID_CALCULATE, 2, false, true},
      {ID_CALCULATE, 1, false, false},  {ID_FILE_SAVE, 0, true, true},   {ID_FILE_SAVE, 1, false, false},
      {ID_ADD_COMMENT, 1, false, true}, {ID_SMOOTH, 1, false, false},    {ID_FINER, 1, false, false},
  };
  for (const ThinCase& c : thinCases) {
    SCOPED_TRACE(testing::Message() << "command " << c.id << " state " << c.state);
    thin->m_nCalcState = c.state;
    thin->m_bModified = c.modified;
    Frame()->UpdateCommandUI();
    EXPECT_EQ(app->Router().Update(c.id).m_bEnabled != FALSE, c.enabled);
    if (QAction* a = Frame()->FindAction(c.id)) {
      EXPECT_EQ(a->isEnabled(), c.enabled);
    }
  }
  thin->m_nCalcState = 0;
  thin->m_bModified = FALSE;

  ASSERT_NE(app->OpenDocumentFile(QString::fromStdString(Path("ipe.tvm"))), nullptr);
  Pump();
  CTarvelDoc* massive = app->ActiveFrame()->GetDocument();
  ASSERT_NE(dynamic_cast<CMTvlDoc*>(massive), nullptr);
  struct MassiveCase {
    UINT id;
    short state;
    bool enabled;
    int check;
  };
  const MassiveCase massiveCases[] = {
      {ID_SMOOTH, 1, true, 0},
      {ID_SMOOTH, 2, false, 1},
      {ID_SMOOTH, 0, false, 0},
      {ID_REFINE_CALCULATE, 0, false, 0},
      {ID_REFINE_CALCULATE, 1, true, 0},
      {ID_REFINE_CALCULATE, 2, true, 0},
      {ID_REFINE_CALCULATE, -1, true, 0},
      {ID_STOP_CALCULATE, 0, true, 0},
      {ID_SECTION_SYMMETRY, 1, true, 0},
      {ID_ADVANCED_OPTIONS, 0, true, 0},
      {ID_CALCULATE, 1, false, 0},
      {ID_CALCULATE, 2, true, 0},
  };
  for (const MassiveCase& c : massiveCases) {
    SCOPED_TRACE(testing::Message() << "command " << c.id << " state " << c.state);
    massive->m_nCalcState = c.state;
    CShellCmdUI ui = app->Router().Update(c.id);
    EXPECT_EQ(ui.m_bEnabled != FALSE, c.enabled);
    EXPECT_EQ(ui.m_nCheck, c.check);
  }
  massive->m_nCalcState = 0;
  // Finer and Coarser step the automatic element size only: a fixed size disables both.
  for (bool automatic : {true, false}) {
    massive->GetCrSectComp()->m_bAutoMeshSize = automatic;
    for (UINT id : {ID_FINER, ID_COARSER}) EXPECT_EQ(app->Router().Update(id).m_bEnabled != FALSE, automatic) << id;
  }
}

TEST_F(CommandWindowTest, KeysOfTheTableReachTheirCommands) {
  MakeFixtures({Path("ipe.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("ipe.tvt"))}));
  CChildFrame* frame = Frames().at(0);
  if (!ActivateFrame()) GTEST_SKIP() << "no window can be activated here";
  auto view = [frame] { return frame->GetActiveView()->Widget(); };
  // Window shortcuts reach only the active window; other test programs on the same display
  // may take the activation between two keys, so each key is sent to an active window.
  auto press = [&](Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    ASSERT_TRUE(ActivateFrame());
    view()->setFocus();
    Pump();
    QTest::keyClick(view(), key, mods);
    Pump();
  };
  // "R" shows the results, "M" the model again.
  press(Qt::Key_R);
  EXPECT_EQ(frame->CurrentViewCommand(), ID_VIEW_RESULT);
  press(Qt::Key_M);
  EXPECT_EQ(frame->CurrentViewCommand(), ID_VIEW_MODEL);
  // Ctrl+Shift+P while idle leaves the pointer on.
  press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(app->Router().Update(ID_VIEW_POINTER).m_nCheck, 1);
  // The Repeat entry reads the last tool and starts it again.
  ASSERT_TRUE(app->Router().Run(ID_TOOL_POLYLINE));
  ASSERT_TRUE(app->Router().Run(ID_TOOL_POLYLINE));
  CShellCmdUI repeat = app->Router().Update(ID_REPEAT_QUIT);
  EXPECT_EQ(repeat.m_strText, "Repeat Polyline");
  ASSERT_TRUE(app->Router().Run(ID_REPEAT_QUIT));
  EXPECT_EQ(app->Router().Update(ID_TOOL_POLYLINE).m_nCheck, 1);
  EXPECT_EQ(app->Router().Update(ID_REPEAT_QUIT).m_strText, "End Polyline");
}

}  // namespace
}  // namespace shelltest

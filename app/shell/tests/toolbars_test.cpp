// Toolbars, combo buttons, menus and the frame's own commands.
#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QSettings>
#include <QWidgetAction>
#include <fstream>

#include "app_fixture.h"
#include "dimconv/dimconv.h"
#include "doc/commands.h"
#include "elastlib/material.h"
#include "mfc/format.h"
#include "shell/frame_combos.h"
#include "shell/ids.h"
#include "shell/statics.h"

namespace shelltest {
namespace {

using ToolbarTest = AppTest;

// Flattens a toolbar into command ids in button order, with 0 for a separator, so that order and
// grouping can be compared as one vector. A widget action whose combo is not in ComboButtonMap()
// adds nothing, so the vector comes out shorter and the comparison fails.
std::vector<UINT> ButtonsOf(QToolBar* bar) {
  std::vector<UINT> ids;
  for (QAction* a : bar->actions()) {
    if (a->isSeparator()) {
      ids.push_back(0);
    } else if (auto* wa = qobject_cast<QWidgetAction*>(a)) {
      // A combo button stands for its button id.
      auto* combo = qobject_cast<QComboBox*>(wa->defaultWidget());
      // The combo carries its own id in the "commandId" property, not the button's, hence the
      // lookup in the map. A widget that is no combo, or one without the property, gives 0.
      UINT comboId = combo ? combo->property("commandId").toUInt() : 0;
      for (const CComboDef& c : ComboButtonMap()) {
        if (c.comboID == comboId) ids.push_back(c.buttonID);
      }
    } else {
      ids.push_back(a->data().toUInt());
    }
  }
  return ids;
}

TEST_F(ToolbarTest, TheNineToolbarsStandWithTheirButtonsAndGroups) {
  ASSERT_TRUE(Start());
  // The rows stand in the order of ToolBars(), and the checks further down index the bars by the
  // same positions: 1 is the geometric objects, 2 the active material, 3 the active width.
  const std::vector<std::pair<const char*, std::vector<UINT>>> expected = {
      {"Calculations", {50068, 50072, 0, 50070, 50071}},
      {"Geometric objects", {32802, 32785, 0, 32773, 32775, 32777, 32813, 32772, 0, 32969}},
      {"Active material", {32865}},
      {"Active width", {32884}},
      {"Result view tools", {50114, 0, 32806, 32807, 32970, 0, 33049}},
      {"Axis scaling-tools", {32991, 32988, 32985, 0, 32975, 32977, 32978, 32980, 32981, 32982}},
      {"Object modification-tools", {33013, 33012, 32920, 33019}},
      {"Clip-plane tools", {27020}},
      {"Extrude-tools", {33052, 33064, 33063, 33057, 33058}},
  };
  const std::vector<QToolBar*>& bars = Frame()->ToolBars();
  // The loop below indexes expected by the number of bars, so a different count has to end the
  // test here; a tenth bar would read past the table.
  ASSERT_EQ(bars.size(), 9u);
  for (size_t i = 0; i < bars.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(bars[i]->windowTitle(), expected[i].first);
    EXPECT_EQ(ButtonsOf(bars[i]), expected[i].second);
  }
  EXPECT_EQ(bars[2]->allowedAreas(), Qt::TopToolBarArea | Qt::BottomToolBarArea);
  EXPECT_EQ(Frame()->toolBarArea(bars[1]), Qt::RightToolBarArea);
  EXPECT_EQ(Frame()->toolBarArea(bars[3]), Qt::TopToolBarArea);
  // Six groups; the three combo toolbars form none.
  auto groups = Frame()->ButtonGroups();
  ASSERT_EQ(groups.size(), 6u);
  const char* titles[] = {"Calculations",     "Geometric objects", "Axis scaling-tools", "Object modification-tools",
                          "Clip-plane tools", "Extrude-tools"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(groups[i].first, titles[i]);
  // A group keeps the separators too: its ids equal the toolbar's whole row, zeros included.
  EXPECT_EQ(groups[1].second, expected[1].second);
  // The combo buttons of the map: styles and widths.
  QComboBox* width = Frame()->Combos(ID_BUTTON_WIDTH).at(0);
  EXPECT_TRUE(width->isEditable());
  EXPECT_EQ(width->width(), 100);
  EXPECT_FALSE(Frame()->Combos(ID_BUTTON_MATERIAL).at(0)->isEditable());
  EXPECT_EQ(Frame()->Combos(ID_COMBO_STRESS).at(0)->width(), 180);
  QComboBox* filter = Frame()->Combos(ID_COMBO_SELECT_FILTER).at(0);
  ASSERT_EQ(filter->count(), 4);
  EXPECT_EQ(filter->itemText(0), "Nodes");
  EXPECT_EQ(filter->itemText(3), "All");
}

// Types a width into the edit field and presses Return.
void Enter(QComboBox* combo, const QString& text) {
  // setEditText only changes the text. The signal is emitted by hand in place of a key press, so
  // the combo needs neither the focus nor a shown window.
  combo->setEditText(text);
  emit combo->lineEdit()->returnPressed();
}

// A snapshot of the texts in list order, so that one comparison covers count, order and format.
QStringList Items(QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

TEST_F(ToolbarTest, TheWidthComboTakesTypedWidthsAndKeepsTenAtMost) {
  ASSERT_TRUE(Start());
  CMainFrame* f = Frame();
  QComboBox* combo = f->Combos(ID_BUTTON_WIDTH).at(0);
  EXPECT_EQ(Items(combo), QStringList({"5.000000"}));

  // 7 in SI units: the item with six decimals at the end, 7 mm active; again: selected only.
  Enter(combo, "7");
  EXPECT_EQ(Items(combo), QStringList({"5.000000", "7.000000"}));
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(f->m_settings.m_dActiveWidth, 7.0);
  EXPECT_EQ(f->m_settings.m_dWidths[1], 7.0);
  Enter(combo, "7");
  // The second 7 finds its entry in the list, so nothing is appended.
  EXPECT_EQ(combo->count(), 2);
  // Choosing from the list.
  OnWidthSelected(*f, 0);
  EXPECT_EQ(f->m_settings.m_dActiveWidth, 5.0);

  // Letters, zero and a negative number: the message, the active width's text back.
  for (const char* bad : {"abc", "0", "-3", "nan"}) {
    SCOPED_TRACE(bad);
    // Emptied in each round, so that the count of 1 below means exactly one message for this
    // input.
    ui.boxTexts.clear();
    combo->setCurrentIndex(1);
    // Makes 7 the active width before each bad input. The step above left 5 active, so without
    // this the first round would get the text of 5 back. The handler is called directly, as for a
    // choice from the list.
    OnWidthSelected(*f, 1);
    Enter(combo, bad);
    // "nan" is the subtle case: C's number parsing accepts it, and every ordered comparison with
    // it is false, so a check for "zero or less" alone would let it through.
    ASSERT_EQ(ui.boxTexts.size(), 1u);
    EXPECT_EQ(ui.boxTexts[0], "You must enter a positive number");
    EXPECT_EQ(combo->currentText(), "7.000000");
    EXPECT_EQ(f->m_settings.m_dActiveWidth, 7.0);
  }
  // A leading number counts: "8.5 mm" is 8.5.
  Enter(combo, "8.5 mm");
  EXPECT_EQ(combo->currentText(), "8.500000");
  EXPECT_EQ(f->m_settings.m_dActiveWidth, 8.5);

  // With ten widths a new one drops the first; list and combo stay aligned.
  for (int w = 10; w < 17; ++w) Enter(combo, QString::number(w));
  // The list held 5, 7 and 8.5; the loop adds 10 to 16, seven more, which makes exactly ten with
  // nothing dropped yet.
  ASSERT_EQ(combo->count(), 10);
  Enter(combo, "20");
  ASSERT_EQ(combo->count(), 10);
  EXPECT_EQ(combo->itemText(0), "7.000000");
  EXPECT_EQ(combo->itemText(9), "20.000000");
  // The stored widths are numbers and the combo holds texts; comparing them entry by entry shows
  // that both dropped the same one.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(WidthText(f->m_settings.m_dWidths[i]), combo->itemText(i)) << i;
  EXPECT_EQ(f->m_settings.m_dActiveWidth, 20.0);
  OnWidthSelected(*f, 2);
  // With 5 gone the list runs 7, 8.5, 10, ..., 16, 20, so index 2 is now 10. An array that had not
  // shifted along with the combo would give 8.5.
  EXPECT_EQ(f->m_settings.m_dActiveWidth, 10.0);
}

TEST_F(ToolbarTest, WidthsShowInTheLengthUnitOfTheUnitSystem) {
  ASSERT_TRUE(Start());
  iStandard = kUnitSystemUS;
  // The factor turns a stored length in mm into the displayed unit: texts are the stored value
  // times the factor, typed values are divided by it.
  const double factor = MetricToX(kUnitSystemUS, 3, iConv[kUnitSystemUS][0][0]);
  // Start() filled the combo before the unit system was switched, so its texts have to be rebuilt.
  Frame()->UpdateWidthCombo();
  QComboBox* combo = Frame()->Combos(ID_BUTTON_WIDTH).at(0);
  EXPECT_EQ(combo->itemText(0).toStdString(), TvlFormatStd("%f", 5.0 * factor));
  // A typed US length goes back to mm.
  Enter(combo, "1");
  EXPECT_NEAR(Frame()->m_settings.m_dActiveWidth, 1.0 / factor, 1e-12);
  // Only the display is converted; the stored width stays 5 mm.
  EXPECT_EQ(Frame()->m_settings.m_dWidths[0], 5.0);
}

TEST_F(ToolbarTest, TheGridAndWidthSheetAppliesOnOkAndCancelChangesNothing) {
  ASSERT_TRUE(Start());
  CMainFrame* f = Frame();
  f->m_settings.m_dWidths[1] = 8.0;
  f->m_settings.m_dActiveWidth = 8.0;
  f->UpdateWidthCombo();
  // Cancel, whatever was typed: lists, active width and combos as they were.
  ui.sheetAnswers = {{{{3.0}, {9.0, 11.0}}, false}};
  ASSERT_TRUE(app->Router().Run(ID_GRID_WIDTH));
  // One entry per page of the sheet: page 0 shows the grid spacings, page 1 the widths. The
  // answers above use the same page order, followed by true for OK or false for Cancel.
  ASSERT_EQ(ui.sheetShown.size(), 2u);
  EXPECT_EQ(ui.sheetShown[1], (std::vector<double>{5.0, 8.0}));
  EXPECT_EQ(ui.sheetShown[0], (std::vector<double>{1.0, 2.0, 5.0, 10.0, 20.0}));
  EXPECT_EQ(f->m_settings.m_dActiveWidth, 8.0);
  EXPECT_EQ(f->m_settings.m_dWidths[0], 5.0);
  // The current spacing of 10 is not the first entry of the list (1, 2, 5, 10, 20), so this would
  // also catch a Cancel that makes the first spacing current.
  EXPECT_EQ(f->m_settings.m_dGridSpacing, 10.0);
  EXPECT_EQ(f->Combos(ID_BUTTON_WIDTH)[0]->currentText(), "8.000000");
  // OK: the lists are replaced (entries that are not positive dropped), the first width and
  // the first grid spacing become current.
  ui.sheetAnswers = {{{{2.5, -1.0, 4.0}, {9.0, 0.0, 11.0}}, true}};
  ASSERT_TRUE(app->Router().Run(ID_GRID_WIDTH));
  EXPECT_EQ(f->m_settings.m_dGridSpacings[0], 2.5);
  EXPECT_EQ(f->m_settings.m_dGridSpacings[1], 4.0);
  // A -1 ends the list within the array. From 2.5, -1, 4 the entries 2.5 and 4 move together and
  // the -1 follows at index 2, where the old list held 5; without it the old 5, 10 and 20 would
  // still count.
  EXPECT_EQ(f->m_settings.m_dGridSpacings[2], -1.0);
  EXPECT_EQ(f->m_settings.m_dGridSpacing, 2.5);
  EXPECT_EQ(f->m_settings.m_dWidths[1], 11.0);
  // The same for the widths: 9, 0, 11 becomes 9, 11 and the end mark.
  EXPECT_EQ(f->m_settings.m_dWidths[2], -1.0);
  EXPECT_EQ(f->m_settings.m_dActiveWidth, 9.0);
  EXPECT_EQ(Items(f->Combos(ID_BUTTON_WIDTH)[0]), QStringList({"9.000000", "11.000000"}));
  EXPECT_EQ(Items(f->Combos(ID_COMBO_GRID)[0]), QStringList({"2.500000", "4.000000"}));
  // An emptied list keeps its entries.
  ui.sheetAnswers = {{{{}, {}}, true}};
  ASSERT_TRUE(app->Router().Run(ID_GRID_WIDTH));
  EXPECT_EQ(f->m_settings.m_dWidths[0], 9.0);
  EXPECT_EQ(f->m_settings.m_dGridSpacings[0], 2.5);
}

TEST_F(ToolbarTest, TheStressListFollowsTheKindOfTheActiveView) {
  ASSERT_TRUE(Start());
  CMainFrame* f = Frame();
  QComboBox* stress = f->Combos(ID_COMBO_STRESS).at(0);
  EXPECT_EQ(Items(stress), QStringList({"NONE"}));
  // The first argument is the kind of view, which picks the list; the second is the entry to
  // select, as the check of the current index further down shows.
  f->SetStressComponentList(0, 0);
  ASSERT_EQ(stress->count(), 12);
  EXPECT_EQ(stress->itemText(3), "Sigma_x due to B");
  EXPECT_EQ(stress->itemText(11), "Effective stress");
  f->SetStressComponentList(1, 2);
  ASSERT_EQ(stress->count(), 15);
  EXPECT_EQ(stress->itemText(3), "Tau_xy due to V_y");
  EXPECT_EQ(stress->itemText(9), "Tau_r due to M_x");
  EXPECT_EQ(stress->currentIndex(), 2);
  // A second massive view rebuilds nothing.
  const int loads = f->m_nStressListLoads;
  f->SetStressComponentList(1, 0);
  // The counter rises when the list is loaded. The kind is 1 as before, so the call leaves it
  // alone although the entry to select differs.
  EXPECT_EQ(f->m_nStressListLoads, loads);
  // A kind other than 1, here 7, gets the list of 12 entries, the same count as kind 0.
  f->SetStressComponentList(7, 0);
  EXPECT_EQ(stress->count(), 12);
}

TEST_F(ToolbarTest, TheMaterialAndStressCombosFollowTheActiveDocument) {
  MakeFixtures({Path("a.tvm"), Path("b.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("a.tvm")), QString::fromStdString(Path("b.tvt"))}));
  ASSERT_EQ(Frames().size(), 2u);
  QComboBox* material = Frame()->Combos(ID_BUTTON_MATERIAL).at(0);
  QComboBox* stress = Frame()->Combos(ID_COMBO_STRESS).at(0);
  EXPECT_EQ(Items(material), QStringList({"Default", "VOID"}));
  // The file named last is the active one after the start, and its list has 12 entries. Activating
  // the first frame below has to bring the list of 15 and that frame's menu.
  EXPECT_EQ(stress->count(), 12);
  Frame()->MdiArea()->setActiveSubWindow(Frames()[0]);
  Pump();
  EXPECT_EQ(stress->count(), 15);
  EXPECT_EQ(Frame()->CurrentMenu(), 108u);
  // The active material of the frame is selected.
  CObList* list = Frames()[0]->GetDocument()->GetMaterialList();
  // The active material is a pointer into the document's own list, not a copy. The tail is "VOID",
  // the second of the two items checked above.
  Frames()[0]->m_pActiveMaterial = static_cast<CMaterial*>(list->GetTail());
  Frame()->UpdateMaterialCombo(list, Frames()[0]->m_pActiveMaterial);
  EXPECT_EQ(material->currentText(), "VOID");
  Frame()->UpdateMaterialCombo(nullptr, nullptr);
  EXPECT_EQ(Items(material), QStringList({"NONE"}));
  // An empty list is treated like a null one: the combo shows "NONE" and is not left without
  // entries.
  CObList empty;
  Frame()->UpdateMaterialCombo(&empty, nullptr);
  EXPECT_EQ(Items(material), QStringList({"NONE"}));
}

TEST_F(ToolbarTest, MenusAreBuiltFromTheTablesAndActionsCarryTheirIds) {
  ASSERT_TRUE(Start());
  QStringList titles;
  for (QAction* a : Frame()->menuBar()->actions()) titles << a->text();
  EXPECT_EQ(titles, QStringList({"&File", "&View", "O&ptions", "C&ustomize", "&Help"}));
  QAction* about = Frame()->FindAction(ID_APP_ABOUT);
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->text(), "&About Tarvel...");
  EXPECT_EQ(about->data().toUInt(), ID_APP_ABOUT);
  QAction* open = Frame()->FindAction(ID_FILE_OPEN);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->shortcut(), QKeySequence("Ctrl+O"));
  // Triggering the action runs the command through the router.
  about->trigger();
  // value(1) gives an empty text when the entry is absent, so a command that did not run fails the
  // comparison instead of reading out of range.
  EXPECT_EQ(ui.aboutTexts.value(1), "Tarvel Version 1.1");
  // Without a document the calculation command has no handler and is disabled.
  Frame()->UpdateCommandUI();
  EXPECT_FALSE(Frame()->FindAction(ID_CALCULATE)->isEnabled());
  // Run returns false when nothing handles the command, which is the same condition that disables
  // the action.
  EXPECT_FALSE(app->Router().Run(ID_CALCULATE));
}

TEST_F(ToolbarTest, FrameCommandsToggleTheManagerWindowAndTheAutomaticSwitches) {
  ASSERT_TRUE(Start());
  CMainFrame* f = Frame();
  CDockingWnd* manager = f->GetManagerWnd();
  EXPECT_EQ(f->dockWidgetArea(manager), Qt::LeftDockWidgetArea);
  // Floating elsewhere: docked at the left and hidden; then shown docked at the left.
  f->addDockWidget(Qt::RightDockWidgetArea, manager);
  manager->setFloating(true);
  // The first run must find the window visible: the command hides a visible window and shows a
  // hidden one, so a hidden one here would reverse all the checks below.
  ASSERT_TRUE(manager->isVisible());
  ASSERT_TRUE(app->Router().Run(ID_VIEW_MANAGER));
  EXPECT_FALSE(manager->isVisible());
  EXPECT_FALSE(manager->isFloating());
  EXPECT_EQ(app->Router().Update(ID_VIEW_MANAGER).m_nCheck, 0);
  ASSERT_TRUE(app->Router().Run(ID_VIEW_MANAGER));
  EXPECT_TRUE(manager->isVisible());
  EXPECT_EQ(f->dockWidgetArea(manager), Qt::LeftDockWidgetArea);
  EXPECT_EQ(app->Router().Update(ID_VIEW_MANAGER).m_nCheck, 1);

  // The settings word is static and outlives a frame, so it is set to a known value first. One run
  // turns both low bits on (0 becomes 3), the next turns both off again.
  ShellState::uiChildFrameSett = 0;
  ASSERT_TRUE(app->Router().Run(ID_AUTO_ZOOM_SCALE));
  EXPECT_EQ(ShellState::uiChildFrameSett, 3u);
  EXPECT_EQ(app->Router().Update(ID_AUTO_ZOOM_SCALE).m_nCheck, 1);
  ASSERT_TRUE(app->Router().Run(ID_AUTO_ZOOM_SCALE));
  EXPECT_EQ(ShellState::uiChildFrameSett, 0u);
}

TEST_F(ToolbarTest, ManualsOpenThroughTheDesktopAndAMissingOneGivesAMessage) {
  ASSERT_TRUE(Start());
  // Run is true even though the manual is missing: the command was handled, and the failure shows
  // only in the message box.
  ASSERT_TRUE(app->Router().Run(ID_USER_MANUAL));
  EXPECT_TRUE(ui.desktopOpened.empty());
  ASSERT_EQ(ui.boxTexts.size(), 1u);
  EXPECT_NE(ui.boxTexts[0].find("u_manual.pdf could not be found"), std::string::npos);
  std::filesystem::create_directories(Path("bin"));
  { std::ofstream(Path("bin/Supplement.pdf")) << "%PDF-1.4\n"; }
  ASSERT_TRUE(app->Router().Run(ID_SUPPLEMENT));
  ASSERT_EQ(ui.desktopOpened.size(), 1u);
  EXPECT_EQ(ui.desktopOpened[0].toStdString(), Path("bin/Supplement.pdf"));
  // The desktop finding no program says so.
  ui.desktopAnswer = false;
  ASSERT_TRUE(app->Router().Run(ID_SUPPLEMENT));
  // Two in all: the message about the missing user manual from above and the one for the desktop's
  // refusal.
  EXPECT_EQ(ui.boxTexts.size(), 2u);
}

TEST_F(ToolbarTest, TheToolbarLayoutIsSavedAndRestoredUnderOneKey) {
  ASSERT_TRUE(Start());
  Frame()->ToolBars()[5]->hide();
  Stop();
  // Opened only after Stop(), since the layout is expected in the file once the application has
  // closed.
  QSettings profile(QString::fromStdString(SettingsFolder() + "TarvelProfile.ini"), QSettings::IniFormat);
  EXPECT_FALSE(profile.value(CMainFrame::kLayoutKey).toByteArray().isEmpty());
  // The filter matches any key that contains "Layout", so a second key for a single toolbar would
  // raise the count.
  EXPECT_EQ(profile.allKeys().filter("Layout").size(), 1);
  ASSERT_TRUE(Start());
  // isHidden() tells whether the bar itself was hidden, whereas isVisible() would also be false
  // while the main window is not shown. The neighbouring bar below shows that not all bars came
  // back hidden.
  EXPECT_TRUE(Frame()->ToolBars()[5]->isHidden());
  EXPECT_FALSE(Frame()->ToolBars()[4]->isHidden());
}

}  // namespace
}  // namespace shelltest

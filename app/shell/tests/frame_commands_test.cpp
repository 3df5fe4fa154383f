// The framework commands driven through the shown main window: View Options with its three
// pages, Finer and Coarser only with an automatic mesh size, the manager window's context
// menu and Edit, the toolbar icons, Help Topics, the OpenGL switch, the window font, the
// toolbars dialog, Print Setup for the report and the window's first and later geometry.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app_fixture.h"
#include "dialogs/qt/common.h"
#include "dialogs/qt/materials_wnd.h"
#include "dialogs/qt/options_wnd.h"
#include "doc/command_ids.h"
#include "doc/report_job.h"
#include "profilelib/crsectcomp.h"
#include "shell/command_icons.h"
#include "shell/commands.h"
#include "shell/frame_commands.h"
#include "shell/frame_pages.h"
#include "shell/ids.h"
#include "ui_driver.h"
#include "views/tarvelview.h"

namespace shelltest {
namespace {

// Shared by the command tests below, which reach the window through its commands and shown dialogs
// rather than by calling handlers directly.
class FrameCommandTest : public AppTest {
 protected:
  // The command states are refreshed first, because an action's enabled flag is only as current as
  // the last UpdateCommandUI. A command without an action counts as disabled.
  bool Enabled(UINT nID) {
    Frame()->UpdateCommandUI();
    QAction* action = Frame()->FindAction(nID);
    return action && action->isEnabled();
  }
  // Creates the missing parent folders first, since an output stream does not make directories. A
  // file already at the path is overwritten.
  void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
  }
};

// Looks for the standard OK button of a button box first, then for a push button whose text is
// "OK" once the mnemonic mark is gone, so "&OK" matches too. With neither, the dialog is closed,
// so that a test fails on its checks instead of waiting on an open dialog.
void ClickOk(QWidget* dialog) {
  auto* box = dialog->findChild<QDialogButtonBox*>();
  if (box && box->button(QDialogButtonBox::Ok)) {
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    return;
  }
  for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
    if (b->text().remove('&') == "OK") {
      QTest::mouseClick(b, Qt::LeftButton);
      return;
    }
  }
  dialog->close();
}

TEST_F(FrameCommandTest, ViewOptionsShowsThreePagesThatWriteTheDrawingValues) {
  ASSERT_TRUE(Start());
  // A palette of the program folder: black to red.
  WriteFile(Path("bin/Ext/Palettes/Embers.pal"), "# black to red\n0 0 0\n\n255 0 0\n");
  QStringList tabs;
  // The handler is set up before the command is triggered, because it has to work the sheet while
  // the command runs; the checks after Trigger read what it left behind. If a cast fails, the
  // window is closed and those checks report it.
  ShownWatch watch1 = WhenShown([&](QWidget* w) {
    auto* sheet = qobject_cast<CTvlPropertySheet*>(w);
    if (!sheet) {
      w->close();
      return;
    }
    for (int i = 0; i < sheet->Tabs()->count(); ++i) tabs << sheet->Tabs()->tabText(i);
    sheet->Tabs()->setCurrentIndex(1);
    auto* light = dynamic_cast<APSPPLight*>(sheet->GetPage(1));
    auto* scale = dynamic_cast<APSPPColorScale*>(sheet->GetPage(2));
    if (!light || !scale) {
      w->close();
      return;
    }
    light->Ambient()->setFocus();
    // Selecting the old text makes the typed digits replace it instead of being added to it.
    light->Ambient()->selectAll();
    QTest::keyClicks(light->Ambient(), "50");
    light->Position(0)->selectAll();
    QTest::keyClicks(light->Position(0), "1");
    sheet->Tabs()->setCurrentIndex(2);
    const int embers = scale->Scales()->findText("Embers");
    // findText gives -1 when the palette written above is not listed. Closing the window then
    // leaves the colour table unchanged, and the checks below fail.
    if (embers < 0) {
      w->close();
      return;
    }
    scale->Scales()->setFocus();
    ChooseInCombo(scale->Scales(), embers);
    ClickOk(sheet);
  });
  Trigger(ID_VIEW_OPTIONS);
  EXPECT_EQ(tabs, QStringList({"Screen-options", "Light", "Color scale"}));
  // The field takes a percentage: 50 typed becomes 0.5, and the single field feeds both the first
  // and the third colour component.
  EXPECT_FLOAT_EQ(fLightAmbient[0], 0.5f);
  EXPECT_FLOAT_EQ(fLightAmbient[2], 0.5f);
  EXPECT_FLOAT_EQ(fLightPosition[0], 1.0f);
  // In OpenGL a fourth component of 0 makes the position a direction, so the light lies infinitely
  // far away.
  EXPECT_FLOAT_EQ(fLightPosition[3], 0.0f);
  EXPECT_DOUBLE_EQ(dColorIndex[0][0], 0.0);
  // Palette numbers run from 0 to 255 and are stored as fractions: the red stop's 255 becomes 255
  // / 255 = 1.0 in the last entry.
  EXPECT_DOUBLE_EQ(dColorIndex[255][0], 1.0);
  EXPECT_DOUBLE_EQ(dColorIndex[255][1], 0.0);
  EXPECT_NEAR(dColorIndex[51][0], 0.2, 1e-12);  // 51 / 255 of the way

  // A built-in scale: the grey one runs from black to white.
  ShownWatch watch2 = WhenShown([&](QWidget* w) {
    auto* sheet = qobject_cast<CTvlPropertySheet*>(w);
    auto* scale = sheet ? dynamic_cast<APSPPColorScale*>(sheet->GetPage(2)) : nullptr;
    if (!scale) {
      w->close();
      return;
    }
    sheet->Tabs()->setCurrentIndex(2);
    EXPECT_EQ(scale->Scales()->currentText(), "Embers");  // the last choice is shown again
    ChooseInCombo(scale->Scales(), 1);
    ClickOk(sheet);
  });
  Trigger(ID_VIEW_OPTIONS);
  // Embers left green and blue at 0 in the last entry, so values of 1 here show that the grey
  // scale has replaced it.
  EXPECT_DOUBLE_EQ(dColorIndex[255][1], 1.0);
  EXPECT_DOUBLE_EQ(dColorIndex[255][2], 1.0);
  EXPECT_DOUBLE_EQ(dColorIndex[0][2], 0.0);
}

TEST_F(FrameCommandTest, ADamagedPaletteIsRefusedAndChangesNothing) {
  ASSERT_TRUE(Start());
  WriteFile(Path("bin/Ext/Palettes/Broken.pal"), "0 0 0\n300 0 0\n");
  // The colour table outlives a single test, so the comparison is with the values found here and
  // not with a fixed default.
  double before[3] = {dColorIndex[255][0], dColorIndex[255][1], dColorIndex[255][2]};
  ShownWatch watch3 = WhenShown([&](QWidget* w) {
    auto* sheet = qobject_cast<CTvlPropertySheet*>(w);
    auto* scale = sheet ? dynamic_cast<APSPPColorScale*>(sheet->GetPage(2)) : nullptr;
    if (!scale) {
      w->close();
      return;
    }
    sheet->Tabs()->setCurrentIndex(2);
    ChooseInCombo(scale->Scales(), scale->Scales()->findText("Broken"));
    ClickOk(sheet);  // refused: the sheet stays open
    // Lets pending events run, so that a close still under way would show before the sheet's
    // visibility is checked.
    QApplication::processEvents();
    EXPECT_TRUE(sheet->isVisible());
    // The refused sheet has to be dismissed by hand, otherwise the command that opened it would
    // not come back.
    sheet->reject();
  });
  Trigger(ID_VIEW_OPTIONS);
  EXPECT_TRUE(ui.Said("outside 0 to 255"));
  EXPECT_DOUBLE_EQ(dColorIndex[255][0], before[0]);
  EXPECT_DOUBLE_EQ(dColorIndex[255][1], before[1]);
  EXPECT_DOUBLE_EQ(dColorIndex[255][2], before[2]);
}

TEST_F(FrameCommandTest, PaletteTexts) {
  // The stops spread evenly over the 256 entries: entry i lies at i / 255 * (stops - 1).
  struct Case {
    const char* text;
    bool ok;
    // Entry 128 lies just past the middle, so it depends on both the blending and the number of
    // stops. Two stops put it at 128 / 255 * 1 = 0.502 of the way from black to white; three put
    // it at 128 / 255 * 2 = 1 + 1 / 255. The refused rows hold zeros that are not compared.
    double red128, green128;  // entry 128 when read
  } cases[] = {
      {"0 0 0\n255 255 255\n", true, 128 / 255.0, 128 / 255.0},
      // Three stops: entry 128 lies 1/255 past the middle stop (green) towards red.
      {"# three stops\n0 0 255\n0 255 0\n255 0 0\n", true, 1 / 255.0, 254 / 255.0},
      {"0 0 0\n", false, 0, 0},
      {"0 0\n255 255 255\n", false, 0, 0},
      {"0 0 0\n255 x 255\n", false, 0, 0},
      {"0 0 0\n-1 0 0\n", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double ramp[kHueRampSize][4];
    // A marker that no accepted palette can produce, as its fractions run from 0 to 1. It shows
    // below whether a refused text wrote to the array.
    ramp[128][0] = -1;
    QString error;
    ASSERT_EQ(ParsePalette(c.text, ramp, &error), c.ok);
    if (c.ok) {
      EXPECT_NEAR(ramp[128][0], c.red128, 1e-12);
      EXPECT_NEAR(ramp[128][1], c.green128, 1e-12);
      // A palette line gives three numbers; the fourth component is filled in as 1.
      EXPECT_DOUBLE_EQ(ramp[128][3], 1.0);
    } else {
      EXPECT_FALSE(error.isEmpty());
      EXPECT_DOUBLE_EQ(ramp[128][0], -1);  // untouched
    }
  }
  // More than 256 colours and an oversized file are no palettes.
  double ramp[kHueRampSize][4];
  std::string many;
  for (int i = 0; i < 257; ++i) many += "1 2 3\n";
  // 257 stops are one more than the ramp has entries. The null error pointer also checks that a
  // caller may do without the message.
  EXPECT_FALSE(ParsePalette(QByteArray::fromStdString(many), ramp, nullptr));
  EXPECT_FALSE(ParsePalette(QByteArray(70000, ' '), ramp, nullptr));
}

TEST_F(FrameCommandTest, FinerAndCoarserOnlyWhileTheMeshSizeIsAutomatic) {
  MakeFixtures({Path("ipe.tvm"), Path("ipe.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("ipe.tvm"))}));
  CChildFrame* frame = Frames().at(0);
  // The starting condition: without an automatic size in the fixture, the enabled states checked
  // next would not be due.
  ASSERT_TRUE(frame->GetDocument()->GetCrSectComp()->m_bAutoMeshSize);
  EXPECT_TRUE(Enabled(ID_FINER));
  EXPECT_TRUE(Enabled(ID_COARSER));
  // "User-defined" in the mesh-control sheet fixes the element size.
  ShownWatch watch4 = WhenShown([](QWidget* w) {
    auto* sheet = qobject_cast<CTvlPropertySheet*>(w);
    auto* page = sheet ? dynamic_cast<CAdvancedVOptPage*>(sheet->GetPage(0)) : nullptr;
    if (!page) {
      w->close();
      return;
    }
    ClickBox(page->Mode(1));
    ClickOk(sheet);
  });
  Trigger(ID_MESH_CONTROL);
  EXPECT_FALSE(frame->GetDocument()->GetCrSectComp()->m_bAutoMeshSize);
  EXPECT_FALSE(Enabled(ID_FINER));
  EXPECT_FALSE(Enabled(ID_COARSER));
  // The thin-walled document has no mesh: both stay disabled there.
  frame->GetDocument()->SetModifiedFlag(FALSE);
  app->OpenDocumentFile(QString::fromStdString(Path("ipe.tvt")));
  Pump();
  EXPECT_FALSE(Enabled(ID_FINER));
}

TEST_F(FrameCommandTest, ContextMenuOfTheObjectsTabEditsTheSelectedMaterial) {
  MakeFixtures({Path("ipe.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("ipe.tvt"))}));
  CDockingWnd* manager = Frame()->GetManagerWnd();
  QTreeWidget* objects = manager->ObjectsTree();
  // Without a recursive flag the search covers the top-level items, and value(0) gives null
  // instead of failing when nothing matches.
  QTreeWidgetItem* materials = objects->findItems("Materials", Qt::MatchExactly).value(0);
  ASSERT_NE(materials, nullptr);
  QTreeWidgetItem* second = materials->child(1);
  ASSERT_NE(second, nullptr);
  // The user selects the second material, then right-clicks it.
  objects->scrollToItem(second);
  // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
  // tree. The item was scrolled into view first, so that its rectangle can be hit.
  QTest::mouseClick(objects->viewport(), Qt::LeftButton, Qt::NoModifier, objects->visualItemRect(second).center());
  ASSERT_EQ(objects->selectedItems().value(0), second);
  QStringList texts;
  int dialogs = 0;
  // Stays -1 unless the material dialog itself opens, so a wrong window cannot pass for a
  // selection.
  int initial = -1;
  // Declared outside the menu's handler, because the dialog's watch must live on after that
  // handler has returned.
  ShownWatch dialogWatch;
  ShownWatch watch5 = WhenShown(
      [&](QWidget* w) {
        auto* menu = qobject_cast<QMenu*>(w);
        if (!menu) {
          w->close();
          return;
        }
        for (QAction* a : menu->actions()) texts << (a->isSeparator() ? QString("-") : a->text());
        // The clicked item was selected already: the selection stays.
        EXPECT_EQ(objects->selectedItems().value(0), second);
        // Set up before the click on Edit, since that click is what brings up the dialog.
        dialogWatch = WhenShown([&](QWidget* d) {
          ++dialogs;
          if (auto* m = qobject_cast<CMaterialDialogWnd*>(d)) initial = m->Logic().GetSelection();
          d->close();
        });
        QAction* edit = menu->actions().value(0);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(edit).center());
      },
      true);
  QTest::mouseClick(objects->viewport(), Qt::RightButton, Qt::NoModifier, objects->visualItemRect(second).center());
  Pump();
  EXPECT_EQ(texts, QStringList({"Edit", "-", "Delete"}));
  EXPECT_EQ(dialogs, 1);
  // The selection counts from 0, so 1 is the second material, the one that was right-clicked.
  EXPECT_EQ(initial, 1);
  EXPECT_EQ(objects->selectedItems().size() <= 1, true);

  // "Stiffnesses" has the menu too; "Parameters" has none.
  auto menuShown = [&](QTreeWidget* tree) {
    manager->Tabs()->setCurrentWidget(tree);
    Pump();
    // Declared before the watch that refers to it, so that it is destroyed after the watch.
    bool shown = false;
    ShownWatch watch7 = WhenShown(
        [&](QWidget* w) {
          shown = qobject_cast<QMenu*>(w) != nullptr;
          w->close();
        },
        true);
    QTest::mouseClick(tree->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, 8));
    for (int i = 0; i < 10 && !shown; ++i) QTest::qWait(30);
    QWidget* popup = QApplication::activePopupWidget();
    if (popup) popup->close();
    return shown;
  };
  EXPECT_TRUE(menuShown(manager->StiffnessesTree()));
  EXPECT_FALSE(menuShown(manager->ParametersTree()));
  Frames().at(0)->GetDocument()->SetModifiedFlag(FALSE);
}

TEST_F(FrameCommandTest, EveryToolbarButtonShowsItsOwnIconWithItsTextAsTooltip) {
  ASSERT_TRUE(Start());
  int buttons = 0;
  for (const CToolBarDef& def : ToolBarDefs()) {
    for (UINT id : def.buttons) {
      // Entries of 0 and the combos have no icon to check, so they are not counted as buttons.
      if (id == 0 || FindComboDef(id)) continue;
      ++buttons;
      SCOPED_TRACE(id);
      // The button is found by the command id stored in the action's data; null after the loops
      // means that no toolbar carries it.
      QAction* action = nullptr;
      for (QToolBar* bar : Frame()->ToolBars()) {
        for (QAction* a : bar->actions())
          if (a->data().toUInt() == id) action = a;
      }
      ASSERT_NE(action, nullptr);
      EXPECT_EQ(action->toolTip(), FromCp1252(CommandToolTip(*FindCommand(id))));
      ASSERT_FALSE(action->icon().isNull());
      // The drawing is also loaded straight from its path, because an icon that is not null does
      // not prove that its file is a valid SVG.
      QSvgRenderer svg(CommandIconPath(id));
      ASSERT_TRUE(svg.isValid());
      EXPECT_EQ(svg.viewBox(), QRect(0, 0, 24, 24));
      // The drawing has ink: some pixels of the 24-pixel picture are not transparent.
      QImage image = action->icon().pixmap(24, 24).toImage();
      int ink = 0;
      // Each pixel that is not fully transparent adds 1. A picture of 24 by 24 has 576 pixels, so
      // the limit of 20 merely rules out an empty or nearly empty drawing.
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += qAlpha(image.pixel(x, y)) > 0;
      EXPECT_GT(ink, 20);
    }
  }
  // Guards the loop itself: if the toolbar definitions were empty, the checks inside would pass
  // without having run.
  EXPECT_GE(buttons, 30);
  // The drawings differ from button to button.
  EXPECT_NE(CommandIcon(32773).pixmap(24, 24).toImage(), CommandIcon(32777).pixmap(24, 24).toImage());
}

TEST_F(FrameCommandTest, HelpTopicsOpensTheManualOrSaysItIsMissing) {
  ASSERT_TRUE(Start());
  // The manual does not exist yet, so the message has to name the file and nothing may be opened.
  Trigger(ID_HELP_FINDER);
  EXPECT_TRUE(ui.Said("u_manual.pdf"));
  EXPECT_TRUE(ui.desktopOpened.empty());
  WriteFile(Path("bin/u_manual.pdf"), "%PDF-1.4\n");
  // Drops the message of the first attempt, so that the emptiness check below speaks for the
  // second one alone.
  ui.boxTexts.clear();
  Trigger(ID_HELP_FINDER);
  ASSERT_EQ(ui.desktopOpened.size(), 1u);
  // Both paths are resolved before comparing, so that links or relative parts in one spelling do
  // not matter.
  EXPECT_EQ(std::filesystem::canonical(ui.desktopOpened[0].toStdString()),
            std::filesystem::canonical(Path("bin/u_manual.pdf")));
  EXPECT_TRUE(ui.boxTexts.empty());
}

TEST_F(FrameCommandTest, SoftwareOpenGLSwitchIsKeptForTheNextStart) {
  ASSERT_TRUE(Start());
  // Taken while the program runs, because it is needed after Stop.
  const QString profile = app->ProfilePath();
  EXPECT_FALSE(SoftwareOpenGLWanted(profile));
  Trigger(ID_DISABLE_GL_HW);
  EXPECT_TRUE(ui.Said("next time"));
  Frame()->UpdateCommandUI();
  EXPECT_TRUE(Frame()->FindAction(ID_DISABLE_GL_HW)->isChecked());
  Stop();
  // Read from the settings file after the stop, which shows that the choice has left the running
  // program.
  EXPECT_TRUE(QSettings(profile, QSettings::IniFormat).value(kSoftwareGLKey).toBool());
  ASSERT_TRUE(Start());
  EXPECT_TRUE(SoftwareOpenGLWanted(app->ProfilePath()));
  // The command is a toggle, so running it again takes the choice back; the file is checked
  // without another stop.
  Trigger(ID_DISABLE_GL_HW);
  Frame()->UpdateCommandUI();
  EXPECT_FALSE(Frame()->FindAction(ID_DISABLE_GL_HW)->isChecked());
  EXPECT_FALSE(QSettings(profile, QSettings::IniFormat).value(kSoftwareGLKey).toBool());
}

TEST_F(FrameCommandTest, WindowFontIsAppliedAndComesBackAtTheNextStart) {
  const QFont original = QApplication::font();
  ASSERT_TRUE(Start());
  QFont chosen = original;
  // Picks a size that differs from the present one in every case: 10 gives 17, 17 gives 15, and a
  // font sized in pixels, which reports -1, gives 15.
  chosen.setPointSize(original.pointSize() > 0 && original.pointSize() != 17 ? 17 : 15);
  ShownWatch watch8 = WhenShown([&](QWidget* w) {
    auto* dialog = qobject_cast<QFontDialog*>(w);
    if (!dialog) {
      w->close();
      return;
    }
    dialog->setCurrentFont(chosen);
    ClickOk(dialog);
  });
  Trigger(ID_WINDOW_FONT);
  EXPECT_EQ(QApplication::font().pointSize(), chosen.pointSize());
  EXPECT_EQ(Frame()->font().pointSize(), chosen.pointSize());
  Stop();
  // The application font belongs to the process and survives Stop. Without this reset the check
  // after the restart would pass even if nothing had been stored.
  QApplication::setFont(original);
  ASSERT_TRUE(Start());
  EXPECT_EQ(QApplication::font().pointSize(), chosen.pointSize());
  // Puts the font back for the tests that run after this one in the same process.
  QApplication::setFont(original);
}

TEST_F(FrameCommandTest, ToolbarsDialogShowsAndHidesEachToolbar) {
  ASSERT_TRUE(Start());
  QToolBar* geometric = Frame()->ToolBars().at(1);
  ASSERT_EQ(geometric->windowTitle(), "Geometric objects");
  ASSERT_FALSE(geometric->isHidden());
  int boxes = 0;
  // Opens the dialog, flips the one check box and closes with OK or Cancel. As the box is flipped
  // and not set, two calls with OK in a row hide the toolbar and show it again.
  auto toggle = [&](bool ok) {
    ShownWatch watch9 = WhenShown([&, ok](QWidget* w) {
      for (QCheckBox* box : w->findChildren<QCheckBox*>()) {
        ++boxes;
        if (box->text() == "Geometric objects") ClickBox(box);
      }
      if (ok) return ClickOk(w);
      auto* bb = w->findChild<QDialogButtonBox*>();
      QTest::mouseClick(bb->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    Trigger(ID_TOOLBARS);
  };
  toggle(false);
  EXPECT_FALSE(geometric->isHidden());  // Cancel changes nothing
  EXPECT_GE(boxes, 11);                 // the nine own toolbars and the framework's two
  toggle(true);
  EXPECT_TRUE(geometric->isHidden());
  toggle(true);
  EXPECT_FALSE(geometric->isHidden());
}

TEST_F(FrameCommandTest, PrintSetupLayoutIsUsedByTheReportAndKept) {
  MakeFixtures({Path("ipe.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("ipe.tvt"))}));
  // The printer object is shared by the process, so a known portrait start makes sure that
  // landscape can only come from the dialog.
  ProgramPrinter().setPageOrientation(QPageLayout::Portrait);
  bool shown = false;
  ShownWatch watch10 = WhenShown([&](QWidget* w) {
    shown = qobject_cast<QPageSetupDialog*>(w) != nullptr;
    QRadioButton* landscape = nullptr;
    for (QRadioButton* r : w->findChildren<QRadioButton*>())
      if (r->text().remove('&').startsWith("Landscape")) landscape = r;
    if (!landscape) {
      w->close();
      return;
    }
    ClickBox(landscape);
    ClickOk(w);
  });
  Trigger(ID_FILE_PRINT_SETUP);
  ASSERT_TRUE(shown);
  CPrintTarget target;
  ApplyPageSetup(target);
  EXPECT_TRUE(target.bLandscape);
  Frames().at(0)->GetDocument()->SetModifiedFlag(FALSE);
  Stop();
  // Back to portrait in this process, so that landscape after the restart below has to come from
  // what was stored.
  ProgramPrinter().setPageOrientation(QPageLayout::Portrait);

  // The real program prints the report from its command line (without a display, so that
  // nobody is asked anything) with the kept layout: landscape A4 pages.
  const std::string pdf = Path("report.pdf");
  // The configuration folder is the test's own, so the separate process reads the settings that
  // the stopped program left there. Leak detection is off, because a leak report would change the
  // exit status, which must be 0.
  const std::string print = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME='" + Path("config") +
                            "' ASAN_OPTIONS=detect_leaks=0 '" + TARVEL_PROGRAM + "' /pt '" + Path("ipe.tvt") + "' '" +
                            pdf + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(print.c_str()), 0);
  const std::string info = "pdfinfo '" + pdf + "' | grep 'Page size'";
  FILE* pipe = popen(info.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[256] = {};
  ASSERT_NE(fgets(line, sizeof line, pipe), nullptr);
  pclose(pipe);
  double w = 0, h = 0;
  // Both numbers have to be read; a blank in the format matches any run of blanks in the tool's
  // output.
  ASSERT_EQ(std::sscanf(line, "Page size: %lf x %lf", &w, &h), 2) << line;
  // PDF sizes are in points, 72 to the inch: A4 is 297 / 25.4 * 72 = 841.89 by 210 / 25.4 * 72 =
  // 595.28, and landscape puts the long side first.
  EXPECT_NEAR(w, 841.89, 1.0);
  EXPECT_NEAR(h, 595.28, 1.0);

  // The next start keeps the layout.
  ASSERT_TRUE(Start());
  CPrintTarget again;
  ApplyPageSetup(again);
  EXPECT_TRUE(again.bLandscape);
  // The restart has set the shared printer to landscape again, so it is reset for later tests.
  ProgramPrinter().setPageOrientation(QPageLayout::Portrait);
}

TEST_F(FrameCommandTest, FirstStartFillsMostOfTheScreenLaterStartsRestoreTheWindow) {
  ASSERT_TRUE(Start());
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QRect available = screen->availableGeometry();
  // Nine tenths of the free screen area in each direction, with 2 pixels allowed for rounding: a
  // free width of 1920 gives 1728.
  EXPECT_NEAR(Frame()->width(), available.width() * 0.9, 2);
  EXPECT_NEAR(Frame()->height(), available.height() * 0.9, 2);
  Frame()->resize(1000, 800);
  // Under a window manager the answer to the first showing can still arrive and put the former
  // size back: the size is asked for again until the window holds it, as a user's drag would.
  for (int i = 0; i < 50; ++i) {
    // The loop runs all 50 rounds, at least a second in total, even when the size fits at once,
    // because a late answer could still change it.
    QTest::qWait(20);
    if (Frame()->size() != QSize(1000, 800)) Frame()->resize(1000, 800);
  }
  // The size must hold before the stop, since this is the size that the next start is expected to
  // bring back.
  ASSERT_EQ(Frame()->size(), QSize(1000, 800));
  Stop();
  ASSERT_TRUE(Start());
  EXPECT_EQ(Frame()->size(), QSize(1000, 800));
}

}  // namespace
}  // namespace shelltest

// The parameter export on a fresh installation: no settings file of the user's and none in the
// program folder but the program's defaults, which the build tree keeps beside its programs.
// "Export parameters" writes the parameters from them, and Reset in the settings sheet goes
// back to them.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "app_fixture.h"
#include "dialogs/qt/small_wnd.h"
#include "doc/command_ids.h"
#include "doc/export_settings.h"
#include "shell/ids.h"

namespace shelltest {
namespace {

class ExportDefaultsTest : public AppTest {
 protected:
  // Starts the program as installed in the build tree: its folder is this test's.
  bool StartFromBuildTree(const QStringList& args) {
    app = std::make_unique<CTarvelApp>(QCoreApplication::applicationFilePath(), SettingsFolder());
    const bool ok = app->InitInstance(args);
    Pump();
    return ok;
  }
};

TEST_F(ExportDefaultsTest, ExportParametersAndResetUseTheProgramsDefaults) {
  MakeFixtures({Path("ipe.tvt")});
  ASSERT_TRUE(StartFromBuildTree({QString::fromStdString(Path("ipe.tvt"))}));
  const std::string programDir = app->m_strAppDir.toStdString();
  ASSERT_TRUE(std::filesystem::exists(programDir + "ThinWallExp.def")) << programDir;
  ASSERT_FALSE(std::filesystem::exists(programDir + "ThinWallExp.wrk"));
  ASSERT_FALSE(std::filesystem::exists(SettingsFolder() + "ThinWallExp.wrk"));

  // Calculated first, then exported through the menu's action into the file the dialog names.
  QAction* calculate = Frame()->FindAction(ID_CALCULATE);
  ASSERT_NE(calculate, nullptr);
  calculate->trigger();
  Pump();
  ASSERT_EQ(Frames().front()->GetDocument()->m_nCalcState, 1);
  const std::string out = Path("ipe.txt");
  ui.saveAnswers.push_back(QString::fromStdString(out));
  QAction* exportParams = Frame()->FindAction(ID_EXPORT_PARAMETERS);
  ASSERT_NE(exportParams, nullptr);
  exportParams->trigger();
  Pump();
  EXPECT_FALSE(ui.Said("not exported")) << (ui.boxTexts.empty() ? "" : ui.boxTexts.back());
  const std::string text = tarvel_test::read_bytes(out);
  // The centre-line IPE's area 2 b tf + (h - tf) tw = 2772.4 mm^2.
  EXPECT_NE(text.find("Area (true) [mm^2]:\r\n\t2.7724e+003  "), std::string::npos) << text;
  EXPECT_NE(text.find("I_omega (warping/Cw)"), std::string::npos) << text;

  // The settings sheet opens on the defaults; Reset after a deleted item brings it back, and
  // OK stores them as the working copy.
  int shownItems = -1, afterDelete = -1, afterReset = -1;
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [&, timer] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* sheet = qobject_cast<CIconSheet*>(w);
      if (!sheet || !sheet->isVisible()) continue;
      timer->stop();
      timer->deleteLater();
      auto* page = static_cast<CSelectPropPage*>(sheet->GetPage(1));
      shownItems = page->Items()->count();
      page->Items()->setCurrentRow(0);
      page->OnDeleteItem();
      afterDelete = page->Items()->count();
      page->Button("reset")->click();
      afterReset = page->Items()->count();
      sheet->accept();
      return;
    }
  });
  timer->start();
  QAction* settings = Frame()->FindAction(ID_PARAM_EXPORT_SETTINGS);
  ASSERT_NE(settings, nullptr);
  settings->trigger();
  Pump();
  CStringArray choices;
  GetExportChoices(TvlSectKind::ThinWalled, choices);
  EXPECT_EQ(shownItems, (int)choices.GetSize() - 2);
  EXPECT_EQ(afterDelete, shownItems - 1);
  EXPECT_EQ(afterReset, shownItems);
  EXPECT_EQ(tarvel_test::read_bytes(SettingsFolder() + "ThinWallExp.wrk"),
            tarvel_test::read_bytes(programDir + "ThinWallExp.def"));
}

}  // namespace
}  // namespace shelltest

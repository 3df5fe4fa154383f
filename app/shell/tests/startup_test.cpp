// Start-up of the program, File New and File Open, About and Exit.
#include <QCoreApplication>
#include <QSettings>
#include <filesystem>
#include <fstream>
#include "doc/command_ids.h"
#include "doc/mtvldoc.h"
#include "doc/thtvldoc.h"

#include "app_fixture.h"
#include "shell/ids.h"
#include "tarvel/test_support.h"
#include "trigen/mgenerator.h"

namespace shelltest {
namespace {

using StartupTest = AppTest;

TEST_F(StartupTest, RegistersBothTemplatesReadsTheProfileShowsTheWindowAndOffersTheDocumentType) {
  // The profile of an earlier run lists recent files; there is no settings archive yet.
  std::filesystem::create_directories(SettingsFolder());
  const QStringList recent = {QString::fromStdString(Path("a.tvt")), QString::fromStdString(Path("b.tvm"))};
  {
    QSettings profile(QString::fromStdString(SettingsFolder() + "TarvelProfile.ini"), QSettings::IniFormat);
    profile.setValue("Tarvel/RecentFiles", recent);
  }
  ui.docTypeAnswers = {DocTypeChoice::Cancel};
  ASSERT_TRUE(Start());
  // Both document templates.
  ASSERT_EQ(app->Templates().size(), 2u);
  EXPECT_EQ(app->Templates()[0].nResourceID, 108u);
  EXPECT_EQ(app->Templates()[0].Extension(), ".tvm");
  EXPECT_EQ(app->Templates()[0].Part(3), "Massive Tarvel Files (*.tvm)");
  EXPECT_EQ(app->Templates()[1].nResourceID, 109u);
  EXPECT_EQ(app->Templates()[1].Extension(), ".tvt");
  EXPECT_EQ(app->Templates()[1].Part(6), "TarvelThW Document");
  EXPECT_EQ(app->m_pMassiveTemplate, &app->Templates()[0]);
  EXPECT_EQ(app->m_pThinWalledTemplate, &app->Templates()[1]);
  // The profile was read (the recent files), the missing archive left the default settings.
  EXPECT_EQ(Frame()->m_recentFiles, recent);
  EXPECT_EQ(app->m_settingsLoad.result, CSettingsLoad::kNone);
  EXPECT_EQ(Frame()->m_settings.m_dActiveWidth, 5.0);
  EXPECT_EQ(QCoreApplication::organizationName(), "Quorvel Applications");
  // Message boxes of the layers below go through the shell's service.
  AfxMessageBox("from below", MB_OK);
  EXPECT_TRUE(ui.Said("from below"));
  // The main window is shown and takes dropped files; the empty command line asked for the
  // document type, and Cancel left the main frame with its own menu and no document.
  EXPECT_TRUE(Frame()->isVisible());
  EXPECT_TRUE(Frame()->acceptDrops());
  EXPECT_EQ(ui.docTypeDialogs, 1);
  EXPECT_TRUE(Frames().empty());
  EXPECT_EQ(Frame()->CurrentMenu(), 128u);
  EXPECT_EQ(Frame()->windowTitle(), "Tarvel");
}

TEST_F(StartupTest, TheDocumentTypeDialogMakesEitherKindOrOpensTheFileDialog) {
  ui.docTypeAnswers = {DocTypeChoice::Open};
  ASSERT_TRUE(Start());
  // "Open" shows the file dialog; cancelling it opens nothing and shows no second dialog.
  EXPECT_EQ(ui.openDialogs, 1);
  EXPECT_EQ(ui.docTypeDialogs, 1);
  EXPECT_TRUE(Frames().empty());

  ui.docTypeAnswers = {DocTypeChoice::Massive, DocTypeChoice::ThinWalled};
  ASSERT_TRUE(app->Router().Run(ID_FILE_NEW));
  ASSERT_TRUE(app->Router().Run(ID_FILE_NEW));
  Pump();
  ASSERT_EQ(Frames().size(), 2u);
  EXPECT_TRUE(dynamic_cast<CMTvlDoc*>(Frames()[0]->GetDocument()));
  EXPECT_TRUE(Frames()[0]->IsMassive());
  EXPECT_EQ(Frames()[0]->GetDocument()->GetTitle(), "TarvelM1");
  EXPECT_TRUE(dynamic_cast<CThTvlDoc*>(Frames()[1]->GetDocument()));
  EXPECT_EQ(Frames()[1]->GetDocument()->GetTitle(), "TarvelThW1");
  EXPECT_EQ(Frame()->CurrentMenu(), 109u);
}

TEST_F(StartupTest, AStartWithAThinWalledFileOpensItWithoutTheDialog) {
  MakeFixtures({Path("beam.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("beam.tvt"))}));
  EXPECT_EQ(ui.docTypeDialogs, 0);
  ASSERT_EQ(Frames().size(), 1u);
  EXPECT_TRUE(dynamic_cast<CThTvlDoc*>(Frames()[0]->GetDocument()));
  EXPECT_FALSE(Frames()[0]->IsMassive());
  EXPECT_EQ(Frame()->CurrentMenu(), 109u);
  EXPECT_EQ(Frame()->windowTitle(), "Tarvel - beam.tvt");
  EXPECT_EQ(Frame()->m_recentFiles.value(0), QString::fromStdString(Path("beam.tvt")));
}

TEST_F(StartupTest, AStartWithAFileThatCannotBeOpenedEndsTheStartUp) {
  EXPECT_FALSE(Start({QString::fromStdString(Path("missing.tvt"))}));
  EXPECT_FALSE(ui.boxTexts.empty());
}

TEST_F(StartupTest, FileOpenOpensEverySelectedFileAndGoesOnAfterAFailure) {
  MakeFixtures({Path("a.tvm"), Path("b.tvt")});
  { std::ofstream(Path("broken.tvt"), std::ios::binary) << "not a document"; }
  // A long folder name: the selection has no 260-character limit.
  std::string deep = Path(std::string(120, 'd') + "/" + std::string(120, 'e'));
  std::filesystem::create_directories(deep);
  MakeFixtures({deep + "/c.tvt"});
  ui.docTypeAnswers = {DocTypeChoice::Cancel};
  ASSERT_TRUE(Start());
  ui.openAnswers = {{QString::fromStdString(Path("a.tvm")), QString::fromStdString(Path("broken.tvt")),
                     QString::fromStdString(Path("b.tvt")), QString::fromStdString(deep + "/c.tvt")}};
  ASSERT_TRUE(app->Router().Run(ID_FILE_OPEN));
  Pump();
  ASSERT_EQ(Frames().size(), 3u);
  EXPECT_TRUE(Frames()[0]->IsMassive());
  EXPECT_TRUE(dynamic_cast<CMTvlDoc*>(Frames()[0]->GetDocument()));
  EXPECT_FALSE(Frames()[1]->IsMassive());
  EXPECT_TRUE(dynamic_cast<CThTvlDoc*>(Frames()[1]->GetDocument()));
  EXPECT_EQ(Frames()[2]->GetDocument()->GetPathName(), CString(deep + "/c.tvt"));
  // The broken file was reported once.
  EXPECT_EQ(ui.boxTexts.size(), 1u);
  // Opening an open file again only brings it to the front.
  ui.openAnswers = {{QString::fromStdString(Path("a.tvm"))}};
  ASSERT_TRUE(app->Router().Run(ID_FILE_OPEN));
  Pump();
  EXPECT_EQ(Frames().size(), 3u);
  EXPECT_EQ(app->ActiveFrame(), Frames()[0]);
}

TEST_F(StartupTest, AboutShowsTheProgramsTexts) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(app->Router().Run(ID_APP_ABOUT));
  ASSERT_EQ(ui.aboutTexts.size(), 3);
  EXPECT_EQ(ui.aboutTexts[0], "About Tarvel");
  EXPECT_EQ(ui.aboutTexts[1], "Tarvel Version 1.1");
  EXPECT_TRUE(ui.aboutTexts[2].startsWith(
      "Tarvel is a program for modelling and calculating cross-sectional parameters and stresses\n\nFor a "
      "description of theoretical basis, please review the \"User's Manual\""));
}

TEST_F(StartupTest, ExitRaisesTheMeshStopAndCancelAtTheSavePromptKeepsTheProgramRunning) {
  MakeFixtures({Path("beam.tvt")});
  ASSERT_TRUE(Start({QString::fromStdString(Path("beam.tvt"))}));
  ASSERT_EQ(Frames().size(), 1u);
  Frames()[0]->GetDocument()->SetModifiedFlag(TRUE);
  ui.boxAnswers = {IDCANCEL};
  EXPECT_FALSE(CMGenerator::m_bStop);
  ASSERT_TRUE(app->Router().Run(ID_APP_EXIT));
  Pump();
  EXPECT_TRUE(CMGenerator::m_bStop);
  EXPECT_TRUE(ui.Said("Save changes to beam.tvt?"));
  EXPECT_TRUE(Frame()->isVisible());
  ASSERT_EQ(Frames().size(), 1u);
  EXPECT_TRUE(Frames()[0]->GetDocument()->IsModified());

  // No at the prompt lets the program end without saving.
  ui.boxAnswers = {IDNO};
  const std::string before = tarvel_test::read_bytes(Path("beam.tvt"));
  ASSERT_TRUE(app->Router().Run(ID_APP_EXIT));
  Pump();
  EXPECT_FALSE(Frame()->isVisible());
  EXPECT_TRUE(Frames().empty());
  EXPECT_EQ(tarvel_test::read_bytes(Path("beam.tvt")), before);
}

TEST_F(StartupTest, SettingsSurviveARestartAndADamagedArchiveIsSaidInTheLog) {
  ASSERT_TRUE(Start());
  Frame()->m_settings.m_dWidths[1] = 12.5;
  Frame()->m_settings.m_dActiveWidth = 12.5;
  Frame()->m_settings.m_nLogNameMode = 1;
  Stop();
  EXPECT_TRUE(std::filesystem::exists(SettingsFolder() + "Tarvel.ini"));
  EXPECT_TRUE(std::filesystem::exists(SettingsFolder() + "TarvelProfile.ini"));

  ASSERT_TRUE(Start());
  EXPECT_EQ(app->m_settingsLoad.result, CSettingsLoad::kRead);
  EXPECT_EQ(Frame()->m_settings.m_dActiveWidth, 12.5);
  EXPECT_EQ(Frame()->m_settings.m_nLogNameMode, 1);
  EXPECT_EQ(Frame()->Combos(ID_BUTTON_WIDTH)[0]->currentText(), "12.500000");
  Stop();

  { std::ofstream(SettingsFolder() + "Tarvel.ini", std::ios::binary) << "garbage"; }
  ASSERT_TRUE(Start());
  EXPECT_EQ(app->m_settingsLoad.result, CSettingsLoad::kDamaged);
  EXPECT_EQ(Frame()->m_settings.m_dActiveWidth, 5.0);
  EXPECT_TRUE(Frame()->LogWindow()->LogText().contains("could not be read"));
  EXPECT_TRUE(Frame()->LogWindow()->LogText().contains("default settings"));
  EXPECT_EQ(tarvel_test::read_bytes(SettingsFolder() + "Tarvel.ini.damaged"), "garbage");
  // The default log folder lies in the settings folder.
  EXPECT_EQ(Frame()->m_settings.m_strLogDir, CString(SettingsFolder() + "Ext/Log"));
  Stop();

  // With every name beside it taken, the damaged archive stays where it is, and closing the
  // program does not save over it either; the log says so.
  const std::string archive = SettingsFolder() + "Tarvel.ini";
  for (int n = 1; n < 1000; ++n) std::ofstream(archive + ".damaged-" + std::to_string(n)) << "kept";
  { std::ofstream(archive, std::ios::binary) << "garbage again"; }
  ASSERT_TRUE(Start());
  EXPECT_EQ(app->m_settingsLoad.result, CSettingsLoad::kDamaged);
  EXPECT_TRUE(app->m_settingsLoad.keptAsidePath.empty());
  EXPECT_TRUE(Frame()->LogWindow()->LogText().contains("could not be kept aside (every name for it is taken)"));
  Frame()->m_settings.m_dActiveWidth = 7.5;
  auto* log = Frame()->LogWindow();
  app->CloseApp();
  EXPECT_TRUE(log->LogText().contains(QString::fromStdString("The settings were not saved: the damaged settings file " +
                                                             archive + " could not be kept aside")));
  Stop();
  EXPECT_EQ(tarvel_test::read_bytes(archive), "garbage again");
  EXPECT_EQ(tarvel_test::read_bytes(archive + ".damaged"), "garbage");
  EXPECT_EQ(tarvel_test::read_bytes(archive + ".damaged-999"), "kept");
}

TEST(ProgramFolderTest, TheDataFolderBesideTheProgramThenItsOwnFolderThenTheConfiguredOne) {
  // Layouts made in a temporary folder: an installed tree (bin/ and share/tarvel/), a build
  // tree (the database beside the program), a program alone, and a configured folder.
  tarvel_test::TempDir tmp("tarvel_folder");
  const std::filesystem::path top = tmp.path();
  auto make = [&](const std::string& dir, const std::string& file = std::string()) {
    std::filesystem::create_directories(top / dir);
    if (!file.empty()) std::ofstream(top / dir / file) << "x";
    return QString::fromStdString((top / dir).string());
  };
  const QString installedBin = make("prefix/bin");
  make("prefix/share/tarvel", "StSect.cdb");
  const QString buildBin = make("build/bin", "StSect.cdb");
  const QString lonely = make("alone/bin");
  const QString configured = make("configured/share/tarvel", "StSect.cdb");
  const QString missing = QString::fromStdString((top / "nowhere").string());
  auto folder = [&](const std::string& dir) { return QString::fromStdString((top / dir).string()) + "/"; };
  struct Case {
    QString programDir, configuredDir, expected;
  };
  const Case cases[] = {
      {installedBin, configured, folder("prefix/share/tarvel")},  // installed: its own data folder
      {installedBin + "/", missing, folder("prefix/share/tarvel")},
      {buildBin, configured, folder("build/bin")},              // the build tree: beside the program
      {lonely, configured, folder("configured/share/tarvel")},  // nothing beside it: the configured
      {lonely, missing, folder("alone/bin")},                   // and without that its own folder
      {lonely, QString(), folder("alone/bin")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProgramFolderOf(c.programDir, c.configuredDir), c.expected)
        << c.programDir.toStdString() << " | " << c.configuredDir.toStdString();
  // The installed tree moved elsewhere finds its data folder in the new place.
  std::filesystem::rename(top / "prefix", top / "moved");
  EXPECT_EQ(ProgramFolderOf(folder("moved/bin"), configured), folder("moved/share/tarvel"));
}

}  // namespace
}  // namespace shelltest

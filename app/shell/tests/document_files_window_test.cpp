// The files of a document as a user meets them in the window: the DXF and section text exports
// propose their own files beside the document, so that taking the proposals (Save, then Yes to
// replace the export made before) leaves the document's file as it was; Save As gives every
// title and the report's footer the new name, also in a maximized window; a saved file stays
// in "Recent File" after its window closed and opens from there; the file dialogs' filters name
// the kind of section.
#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "app_fixture.h"
#include "doc/command_ids.h"
#include "doc/tarveldoc.h"
#include "shell/ids.h"
#include "shell/sectiontextdialog.h"
#include "ui_driver.h"
#include "views/sectiontextio.h"

namespace shelltest {
namespace {

class DocumentFilesWindowTest : public AppTest {
 protected:
  // The item of the menu bar's popup with the title, or null.
  QAction* MenuItem(const QString& menu, const QString& text) {
    for (QAction* top : Frame()->menuBar()->actions()) {
      if (!top->menu() || top->text() != menu) continue;
      Frame()->UpdateCommandUI();
      for (QAction* a : top->menu()->actions())
        if (a->text() == text) return a;
    }
    return nullptr;
  }
  // Handles every modal dialog that opens, in turn, until the watches go.
  void AnswerEach(const std::function<void(QWidget*)>& handle) {
    watches.push_back(WhenShown([this, handle](QWidget* w) {
      AnswerEach(handle);
      handle(w);
    }));
  }
  std::vector<ShownWatch> watches;
};

TEST_F(DocumentFilesWindowTest, ExportsWithTheirProposedNamesLeaveTheDocumentAsItWas) {
  CChildFrame* frame = OpenFixture("ipe.tvm");
  ASSERT_NE(frame, nullptr);
  const std::string model = ReadAll(Path("ipe.tvm"));
  ASSERT_FALSE(model.empty());
  ui.realSaveDialog = true;
  struct ExportCase {
    UINT id;
    const char* file;    // the file proposed
    const char* starts;  // how the export begins
  } cases[] = {{ID_DXF_EXPORT, "ipe.dxf", "0\r\nSECTION\r\n2\r\nHEADER\r\n"},
               {ID_EXPORT_SECTION, "ipe.txt", "\xA7Section"}};
  for (const ExportCase& c : cases) {
    SCOPED_TRACE(c.file);
    // Twice: the second time the dialog asks to replace the first export, and Yes replaces it.
    for (int round = 0; round < 2; ++round) {
      // The real save dialog's proposal taken as a user takes it: Return in its name field, Yes
      // when it asks to replace a file of that name; the section text's scale dialog with OK.
      QString proposed;
      bool replaced = false;
      AnswerEach([&](QWidget* w) {
        if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
          proposed = dialog->selectedFiles().value(0);
          QLineEdit* name = dialog->findChild<QLineEdit*>("fileNameEdit");
          ASSERT_NE(name, nullptr);
          QTest::keyClick(name, Qt::Key_Return);
        } else if (auto* question = qobject_cast<QMessageBox*>(w)) {
          replaced = true;
          QTest::mouseClick(question->button(QMessageBox::Yes), Qt::LeftButton);
        } else if (qobject_cast<CDlgImpExpScale*>(w)) {
          for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text() == "&OK") QTest::mouseClick(b, Qt::LeftButton);
        }
      });
      Trigger(c.id);
      Pump();
      watches.clear();
      EXPECT_EQ(proposed.toStdString(), Path(c.file));
      EXPECT_EQ(replaced, round == 1);
      EXPECT_EQ(ReadAll(Path(c.file)).rfind(c.starts, 0), 0u) << ReadAll(Path(c.file)).substr(0, 40);
      EXPECT_EQ(ReadAll(Path("ipe.tvm")), model) << "the document was overwritten";
    }
  }
  EXPECT_TRUE(ui.boxTexts.empty()) << ui.boxTexts.front();
  // The document itself reopens as it was stored.
  EXPECT_FALSE(frame->GetDocument()->IsModified());
}

TEST_F(DocumentFilesWindowTest, SaveAsGivesEveryTitleAndTheReportTheNewName) {
  CModelWidget* view = NewDocumentView(DocTypeChoice::ThinWalled);
  if (!view) GTEST_SKIP() << "no OpenGL window on this display";
  CChildFrame* frame = Frames()[0];
  ASSERT_EQ(frame->windowTitle(), "TarvelThW1");
  ASSERT_EQ(Frame()->windowTitle(), "Tarvel - TarvelThW1");
  // "Save As..." of the File menu, answered with box (the kind's extension is added).
  ui.saveAnswers = {QString::fromStdString(Path("box"))};
  QAction* saveAs = MenuItem("&File", "Save &As...");
  ASSERT_NE(saveAs, nullptr);
  ASSERT_TRUE(saveAs->isEnabled());
  saveAs->trigger();
  Pump();
  ASSERT_TRUE(std::filesystem::exists(Path("box.tvt")));
  EXPECT_EQ(frame->windowTitle(), "box.tvt");
  EXPECT_EQ(Frame()->windowTitle(), "Tarvel - box.tvt");
  ASSERT_EQ(ui.saveDialogs.size(), 1u);
  EXPECT_EQ(ui.saveDialogs[0].filter, "Thin-walled sections (*.tvt)");
  EXPECT_EQ(ui.saveDialogs[0].suggested, "TarvelThW1");

  // A stored IPE in a maximized window, saved as ipe2 and then as ipe3: the caption names only
  // the last, and the report printed then says it in its footer.
  const std::string stored = Path("ipe.tvt");
  MakeFixtures({stored});
  ui.openAnswers = {{QString::fromStdString(stored)}};
  Trigger(ID_FILE_OPEN);
  ASSERT_EQ(ui.openFilters.size(), 1u);
  EXPECT_EQ(ui.openFilters[0], "Tarvel sections (*.tvm *.tvt);;Massive sections (*.tvm);;Thin-walled sections (*.tvt)");
  ASSERT_EQ(Frames().size(), 2u);
  CChildFrame* ipe = app->ActiveFrame();
  ASSERT_NE(ipe, frame);
  ipe->showMaximized();
  Pump();
  EXPECT_EQ(Frame()->windowTitle(), "Tarvel - [ipe.tvt]");
  for (const char* name : {"ipe2.tvt", "ipe3.tvt"}) {
    ui.saveAnswers = {QString::fromStdString(Path(name))};
    Trigger(ID_FILE_SAVE_AS);
    EXPECT_EQ(ipe->windowTitle(), name);
    EXPECT_EQ(Frame()->windowTitle(), QString("Tarvel - [%1]").arg(name));
  }
  EXPECT_EQ(ui.saveDialogs.back().suggested.toStdString(), Path("ipe2.tvt"));
  const std::string pdf = Path("ipe3.pdf");
  ui.printAnswers = {QString::fromStdString(pdf)};
  ui.boxAnswers = {IDOK};  // the dark background printed white
  Trigger(ID_PRINT_REPORT);
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("Document ipe3.tvt"), std::string::npos) << text;
  EXPECT_EQ(text.find("ipe2.tvt"), std::string::npos) << text;
  ipe->showNormal();
  Pump();
  EXPECT_EQ(Frame()->windowTitle(), "Tarvel - ipe3.tvt");
}

TEST_F(DocumentFilesWindowTest, ASavedFileStaysARecentFileAfterItsWindowClosed) {
  CModelWidget* view = NewDocumentView(DocTypeChoice::Massive);
  if (!view) GTEST_SKIP() << "no OpenGL window on this display";
  ui.saveAnswers = {QString::fromStdString(Path("plate.tvm"))};
  Trigger(ID_FILE_SAVE_AS);
  ASSERT_TRUE(std::filesystem::exists(Path("plate.tvm")));
  EXPECT_EQ(ui.saveDialogs.at(0).filter, "Massive sections (*.tvm)");
  Trigger(ID_FILE_CLOSE);
  ASSERT_TRUE(Frames().empty());
  // The menu without a document: "Recent File" can be opened and names the file.
  QAction* recent = MenuItem("&File", "Recent File");
  ASSERT_NE(recent, nullptr);
  ASSERT_NE(recent->menu(), nullptr);
  EXPECT_TRUE(recent->isEnabled());
  ASSERT_EQ(recent->menu()->actions().size(), 1);
  QAction* first = recent->menu()->actions()[0];
  EXPECT_EQ(first->text().toStdString(), "&1 " + Path("plate.tvm"));
  first->trigger();
  Pump();
  ASSERT_EQ(Frames().size(), 1u);
  EXPECT_EQ(Frames()[0]->windowTitle(), "plate.tvm");
}

}  // namespace
}  // namespace shelltest

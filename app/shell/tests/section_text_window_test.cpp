// Section text export and import in the shown main window: "Export Section" and "Import
// section" of the File menu with the file dialogs answered by the UI service's script and the
// scale-and-offset dialog filled in by keyboard. A model exported and imported into a new
// document comes back (shifted by the offsets typed), in inches when the file's unit is US;
// cancelling either dialog leaves the clipboard alone; a file without sections and an export
// that cannot write are reported.
#include <unistd.h>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <tuple>

#include "app_fixture.h"
#include "doc/tarveldoc.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "shell/ids.h"
#include "shell/modelviews.h"
#include "shell/sectiontextdialog.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"
#include "ui_driver.h"
#include "views/sectiontextio.h"

namespace shelltest {
namespace {

using Seg = std::tuple<long, long, long, long, long>;  // ends and width in 1/1000 mm

std::multiset<Seg> Segments(CCrSectComp* comp, double dy = 0.0) {
  std::multiset<Seg> out;
  auto r = [](double v) { return std::lround(v * 1000.0); };
  for (POSITION pos = comp->GetHeadPosition(); pos;)
    static_cast<CTvlThSect*>(comp->GetNext(pos))->ForEachSegment([&](CThWSeg* s) {
      auto a = std::make_pair(r(s->GetNode1()->x + dy), r(s->GetNode1()->y));
      auto b = std::make_pair(r(s->GetNode2()->x + dy), r(s->GetNode2()->y));
      if (b < a) std::swap(a, b);
      out.insert({a.first, a.second, b.first, b.second, r(s->GetHeight())});
    });
  return out;
}

// The outline node positions of every area and inner area, in 1/1000 mm.
std::multiset<std::pair<long, long>> AreaNodes(CCrSectComp* comp) {
  std::multiset<std::pair<long, long>> out;
  std::function<void(CSectArea*)> add = [&](CSectArea* a) {
    for (POSITION pos = a->GetHeadPosition(); pos;) {
      auto* n = static_cast<CSNode*>(a->GetNext(pos));
      out.insert({std::lround(n->x * 1000.0), std::lround(n->y * 1000.0)});
    }
    if (CObList* subs = a->GetInnerSects())
      for (POSITION pos = subs->GetHeadPosition(); pos;) add(static_cast<CSectArea*>(subs->GetNext(pos)));
  };
  for (POSITION pos = comp->GetHeadPosition(); pos;) add(static_cast<CSectArea*>(comp->GetNext(pos)));
  return out;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class SectionTextWindowTest : public AppTest {
 protected:
  bool OpenFixture(const std::string& name) {
    CCrSectComp::m_lWriteLogFile = 0;
    MakeFixtures({Path(name)});
    return Start({QString::fromStdString(Path(name))}) && Frames().size() == 1;
  }
  bool NewDocument(DocTypeChoice kind) {
    ui.docTypeAnswers = {kind};
    const size_t before = Frames().size();
    if (!app->Router().Run(ID_FILE_NEW)) return false;
    Pump();
    return Frames().size() == before + 1;
  }
  CCrSectComp* Comp(size_t i) const { return Frames().at(i)->GetDocument()->GetCrSectComp(); }
  CTarvelView* Logic(size_t i) const { return Frames().at(i)->GetActiveView()->ModelLogic(); }
  // The item of the document's File menu: a user clicks it while it is enabled.
  void ClickFileMenuItem(UINT id) {
    QAction* found = nullptr;
    for (QAction* top : Frame()->menuBar()->actions())
      if (top->menu() && top->text() == "&File")
        for (QAction* a : top->menu()->actions())
          if (a->data().toUInt() == id) found = a;
    ASSERT_NE(found, nullptr) << "not in the File menu: " << id;
    ASSERT_EQ(found, Frame()->FindAction(id));
    Frame()->UpdateCommandUI();
    ASSERT_TRUE(found->isEnabled()) << id;
    found->trigger();
    Pump();
  }
  // Runs the menu item; the scale-and-offset dialog gets the typed fields (object name, text)
  // and the unit-system entry, then OK (or Cancel).
  void RunWithScaleDialog(UINT id, std::vector<std::pair<const char*, const char*>> typed, int system = 0,
                          bool ok = true) {
    bool shown = false;
    auto watch = WhenShown([&](QWidget* w) {
      auto* dialog = qobject_cast<CDlgImpExpScale*>(w);
      if (!dialog) return;
      shown = true;
      for (auto [name, text] : typed) {
        auto* edit = dialog->findChild<QLineEdit*>(name);
        if (!edit) continue;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
      }
      ChooseInCombo(dialog->findChild<QComboBox*>("ComboUnitSystem"), system);
      for (QAbstractButton* b : dialog->findChild<QDialogButtonBox*>()->buttons())
        if (b->text() == (ok ? "&OK" : "&Cancel")) QTest::mouseClick(b, Qt::LeftButton);
    });
    ClickFileMenuItem(id);
    EXPECT_TRUE(shown) << "the scale-and-offset dialog did not open";
  }
};

TEST_F(SectionTextWindowTest, ThinWalledModelGoesOutAndComesBackShiftedByTheOffset) {
  ASSERT_TRUE(OpenFixture("ipe.tvt"));
  const std::multiset<Seg> original = Segments(Comp(0));
  ASSERT_FALSE(original.empty());
  // The suggested name has no extension: ".txt" is added.
  ui.saveAnswers = {QString::fromStdString(Path("ipe_out"))};
  RunWithScaleDialog(ID_EXPORT_SECTION, {});
  const std::string text = ReadText(Path("ipe_out.txt"));
  ASSERT_NE(text.find("\xA7Section"), std::string::npos);
  EXPECT_FALSE(Frames()[0]->GetDocument()->IsModified());

  ASSERT_TRUE(NewDocument(DocTypeChoice::ThinWalled));
  ui.openAnswers = {{QString::fromStdString(Path("ipe_out.txt"))}};
  RunWithScaleDialog(ID_IMPORT_SECTION, {{"EditOffsetY", "100"}});
  EXPECT_EQ(Segments(Comp(1)), Segments(Comp(0), 100.0));
  EXPECT_TRUE(Frames()[1]->GetDocument()->IsModified());
  EXPECT_FALSE(Logic(1)->IsEditMode(kEditPaste));
  ASSERT_NE(Logic(1)->GetClipboard(), nullptr);

  // Cancel in the file dialog, then in the scale dialog: the clipboard and the model stay.
  CObList* clip = Logic(1)->GetClipboard();
  const INT_PTR clipCount = clip->GetCount();
  const size_t segs = Segments(Comp(1)).size();
  ui.openAnswers = {QStringList()};
  ClickFileMenuItem(ID_IMPORT_SECTION);
  ui.openAnswers = {{QString::fromStdString(Path("ipe_out.txt"))}};
  RunWithScaleDialog(ID_IMPORT_SECTION, {}, 0, false);
  EXPECT_EQ(Logic(1)->GetClipboard(), clip);
  EXPECT_EQ(clip->GetCount(), clipCount);
  EXPECT_EQ(Segments(Comp(1)).size(), segs);
  EXPECT_FALSE(Logic(1)->IsEditMode(kEditPaste));
  EXPECT_TRUE(ui.boxTexts.empty());
}

TEST_F(SectionTextWindowTest, ExportInUsUnitsWritesInches) {
  ASSERT_TRUE(OpenFixture("ipe.tvt"));
  // The IPE's upper flange: its node at the largest Z'.
  double top = -1e9;
  for (const Seg& s : Segments(Comp(0))) top = std::max({top, std::get<1>(s) / 1000.0, std::get<3>(s) / 1000.0});
  ui.saveAnswers = {QString::fromStdString(Path("inch.txt"))};
  RunWithScaleDialog(ID_EXPORT_SECTION, {}, 1);
  char inches[32];
  std::snprintf(inches, sizeof inches, "%.4e", top / 25.4);  // 1 in = 25.4 mm
  std::string expected(inches);
  expected.insert(expected.size() - 2, "0");  // the file's three-digit exponent
  EXPECT_NE(ReadText(Path("inch.txt")).find(expected), std::string::npos) << expected;
}

TEST_F(SectionTextWindowTest, MassiveModelComesBackIntoANewDocument) {
  ASSERT_TRUE(OpenFixture("ipe.tvm"));
  ui.saveAnswers = {QString::fromStdString(Path("ipe_m.txt"))};
  RunWithScaleDialog(ID_EXPORT_SECTION, {});
  ASSERT_TRUE(NewDocument(DocTypeChoice::Massive));
  ui.openAnswers = {{QString::fromStdString(Path("ipe_m.txt"))}};
  RunWithScaleDialog(ID_IMPORT_SECTION, {});
  EXPECT_EQ(AreaNodes(Comp(1)), AreaNodes(Comp(0)));
  ASSERT_EQ(Comp(1)->GetCount(), Comp(0)->GetCount());
  auto* a = static_cast<CTvlMSect*>(Comp(0)->GetHead());
  auto* b = static_cast<CTvlMSect*>(Comp(1)->GetHead());
  EXPECT_NEAR(b->SumArea(), a->SumArea(), 1e-6 * a->SumArea());
  // The import is one paste: Undo (Ctrl+Z) takes it back.
  Trigger(ID_EDIT_UNDO_SEL);
  EXPECT_EQ(Comp(1)->GetCount(), 0);
}

TEST_F(SectionTextWindowTest, FileWithoutSectionsAndUnwritableExportAreReported) {
  ASSERT_TRUE(OpenFixture("ipe.tvm"));
  std::ofstream(Path("none.txt")) << "just words\n";
  ui.openAnswers = {{QString::fromStdString(Path("none.txt"))}};
  RunWithScaleDialog(ID_IMPORT_SECTION, {});
  EXPECT_TRUE(ui.Said("holds no section"));
  EXPECT_FALSE(Logic(0)->IsEditMode(kEditPaste));
  // A sparse file of 4 GiB of NUL bytes is no text: refused the same way at its first bytes.
  std::ofstream(Path("nul.txt")).close();
  ASSERT_EQ(truncate(Path("nul.txt").c_str(), off_t{4} << 30), 0);
  ui.boxTexts.clear();
  ui.openAnswers = {{QString::fromStdString(Path("nul.txt"))}};
  RunWithScaleDialog(ID_IMPORT_SECTION, {});
  EXPECT_TRUE(ui.Said("holds no section"));
  EXPECT_FALSE(Logic(0)->IsEditMode(kEditPaste));
  std::filesystem::remove(Path("nul.txt"));
  // The chosen name is a folder: nothing is written beside it.
  std::filesystem::create_directories(Path("out/taken.txt"));
  ui.saveAnswers = {QString::fromStdString(Path("out/taken.txt"))};
  RunWithScaleDialog(ID_EXPORT_SECTION, {});
  EXPECT_TRUE(ui.Said("could not be written"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("out")), std::filesystem::directory_iterator()), 1);
}

// Outlines that the drawing tools could not have made, imported through the File menu into a
// new massive document: each is refused with its line and reason, and the document stays
// empty and unmodified.
TEST_F(SectionTextWindowTest, UndrawableOutlinesAreRefusedWithTheirLine) {
  ASSERT_TRUE(OpenFixture("ipe.tvm"));
  ASSERT_TRUE(NewDocument(DocTypeChoice::Massive));
  struct Case {
    const char* what;
    const char* body;
    const char* said;
  } cases[] = {
      {"bow-tie", "0 0\r\n10 10\r\n10 0\r\n0 10\r\n", "line 1 of the block: the outline crosses itself"},
      {"inner crossing its outer",
       "0 0\r\n100 0\r\n100 100\r\n0 100\r\nINNER 1 VOID\r\n50 50\r\n150 50\r\n150 60\r\n50 60\r\n",
       "line 5 of the block: an inner section crosses its outer section"},
      {"inner outside", "0 0\r\n100 0\r\n100 100\r\n0 100\r\nINNER 1 VOID\r\n200 0\r\n210 0\r\n210 10\r\n",
       "line 5 of the block: an inner section lies outside its outer section"},
      {"inner sections overlapping",
       "0 0\r\n100 0\r\n100 100\r\n0 100\r\nINNER 1 VOID\r\n10 10\r\n50 10\r\n50 50\r\n10 50\r\n"
       "INNER 1 VOID\r\n30 30\r\n70 30\r\n70 70\r\n30 70\r\n",
       "line 10 of the block: two inner sections overlap"},
      {"repeated point", "0 0\r\n10 0\r\n10 10\r\n10 0\r\n0 10\r\n",
       "line 1 of the block: the outline needs three different points"},
      {"collinear outline", "0 0\r\n5 0\r\n10 0\r\n", "line 1 of the block: the outline encloses no area"},
      {"a coordinate beyond the model's range", "0 0\r\n1e300 0\r\n0 1\r\n",
       "line 2 of the block: a coordinate is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Path("crafted.txt");
    std::ofstream(path, std::ios::binary) << "\xA7Section\r\n"
                                          << c.body
                                          << "\xA7"
                                             "End\r\n";
    ui.boxTexts.clear();
    ui.openAnswers = {{QString::fromStdString(path)}};
    RunWithScaleDialog(ID_IMPORT_SECTION, {});
    EXPECT_TRUE(ui.Said("holds no section"));
    EXPECT_TRUE(ui.Said(c.said)) << c.said;
    EXPECT_EQ(Comp(1)->GetCount(), 0);
    EXPECT_FALSE(Frames().at(1)->GetDocument()->IsModified());
    EXPECT_FALSE(Logic(1)->IsEditMode(kEditPaste));
  }
}

}  // namespace
}  // namespace shelltest

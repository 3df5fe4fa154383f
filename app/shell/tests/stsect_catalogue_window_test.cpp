// Standard sections from the delivered database inserted through the shown main window and
// calculated: the areas and second moments against the published catalogue values. In a fresh
// program (no settings file) the largest sections calculate at the default mesh controls, and
// the finer mesh and the uniform refinement of an angle calculate to the same values.
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <cmath>
#include <fstream>

#include "app_fixture.h"
#include "dialogs/qt/stsect_wnd.h"
#include "dialogs/qt/units_wnd.h"
#include "doc/command_ids.h"
#include "doc/mtvldoc.h"
#include "doc/thtvldoc.h"
#include "massive/tvlmassive.h"
#include "shell/ids.h"
#include "thinwall/tvlthinwalled.h"
#include "ui_driver.h"

namespace shelltest {
namespace {

constexpr double kInch = 25.4;
constexpr double kPi = 3.14159265358979323846;

struct CatalogueRow {
  const char* what;
  bool massive;
  bool usUnits;
  int tab, family;       // tab and item of the family list, as the user picks them
  const char* entry;     // the entry the user clicks
  double shownH;         // the height the dialog shows (display unit)
  double area, areaTol;  // published area (mm^2) and relative tolerance
  double iy, iyTol;      // published I about the horizontal axis through the centroid (mm^4)
  // The closed forms of the model itself where it differs from the rolled shape (0: none).
  double modelArea = 0, modelIy = 0;
};

class StSectCatalogueWindowTest : public AppTest {
 protected:
  // A new empty document of the kind, the program's database beside the program.
  bool NewDocument(bool massive) {
    CCrSectComp::m_lWriteLogFile = 0;
    std::filesystem::create_directories(Path("bin"));
    const QString delivered = QCoreApplication::applicationDirPath() + "/StSect.cdb";
    if (!QFile::copy(delivered, QString::fromStdString(Path("bin/StSect.cdb")))) return false;
    if (!Start()) return false;
    ui.docTypeAnswers = {massive ? DocTypeChoice::Massive : DocTypeChoice::ThinWalled};
    if (!app->Router().Run(ID_FILE_NEW)) return false;
    Pump();
    if (Frames().size() != 1) return false;
    QWidget* view = Frames()[0]->GetActiveView()->Widget();
    if (!QTest::qWaitForWindowExposed(view)) return false;
    Pump();
    return true;
  }
  // The US system chosen in "Units and number formats".
  void ChooseUsUnits() {
    ShownWatch watch = WhenShown([](QWidget* w) {
      auto* dialog = qobject_cast<CPPSettingsWnd*>(w);
      if (!dialog) {
        w->close();
        return;
      }
      ClickBox(dialog->SystemRadio(1));
      QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    Trigger(ID_UNITS_FORMATS);
    ASSERT_EQ(iStandard, 1);
  }
  // "Standard sections": the tab, the family and the entry clicked, then OK.
  void Insert(const CatalogueRow& row, double& shownH) {
    bool seen = false;
    ShownWatch watch = WhenShown([&](QWidget* w) {
      auto* dialog = qobject_cast<CDlgStandardSectWnd*>(w);
      if (!dialog) {
        w->close();
        return;
      }
      seen = true;
      QTabBar* tabs = dialog->Tabs();
      if (tabs->currentIndex() != row.tab) QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(row.tab).center());
      ChooseInCombo(dialog->Family(), row.family);
      QListWidget* list = dialog->Entries();
      const QList<QListWidgetItem*> items = list->findItems(row.entry, Qt::MatchExactly);
      if (items.size() != 1) {
        dialog->reject();
        return;
      }
      list->scrollToItem(items[0]);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
      shownH = dialog->findChild<QLineEdit*>("H")->text().toDouble();
      QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    Trigger(ID_STANDARD_SECTIONS);
    EXPECT_TRUE(seen) << row.what;
  }
  CCrSectComp* Comp() const {
    CTarvelDoc* doc = Frames()[0]->GetDocument();
    if (auto* m = dynamic_cast<CMTvlDoc*>(doc)) return m->GetMassive();
    return dynamic_cast<CThTvlDoc*>(doc)->GetThinWalled();
  }
};

TEST_F(StSectCatalogueWindowTest, InsertedSectionsCalculateToTheCatalogue) {
  const double in2 = kInch * kInch, in4 = in2 * in2;
  const CatalogueRow rows[] = {
      // EN 10365 IPE 200: A = 28.48 cm^2 (2 b t + (h - 2 t) s + (4 - pi) r^2), I_y = 1943 cm^4.
      {"massive IPE 200", true, false, 0, 0, "IPE 200", 200, 2848.4, 0.005, 1943e4, 0.01},
      // EN 10210-2 SHS 100x100x5 (hot-finished): A = 18.73 cm^2 (ro 7.5, ri 5), I = 279 cm^4.
      {"massive SHS 100x100x5", true, false, 0, 3, "SHS 100x100x5", 100, 1873.2, 0.005, 279e4, 0.01},
      // AISC v16.0 W14X90: A = 26.5 in^2, I_x = 999 in^4, chosen in US units (h shown as 14 in).
      {"massive W14X90 in US units", true, true, 1, 0, "W14X90", 14, 26.5 * in2, 0.01, 999 * in4, 0.01},
      // The largest W-shape, whose default mesh has more than 5,000 corner nodes: AISC v16.0
      // W36X925, A = 272 in^2, I_x = 73,000 in^4 (h shown as 1094.74 mm).
      {"massive W36X925", true, false, 1, 0, "W36X925", 1094.74, 272 * in2, 0.01, 73000 * in4, 0.01},
      // The thin-walled models are centre lines without the root fillets, a few per cent below
      // the rolled shape. IPE 200: flanges 100 x 8.5 at +-95.75 and a web 5.6 over 191.5 give
      // A = 2 b t + (h - t) s = 2772.4 and I_y = 2 (b t 95.75^2 + b t^3 / 12) + s 191.5^3 / 12.
      {"thin-walled IPE 200", false, false, 0, 0, "IPE 200", 200, 2848.4, 0.03, 1943e4, 0.03, 2772.4,
       2 * (100 * 8.5 * 95.75 * 95.75 + 100 * 8.5 * 8.5 * 8.5 / 12) + 5.6 * 191.5 * 191.5 * 191.5 / 12},
      // SHS 100x100x5: the 95 x 95 centre line with corner fillets R = (7.5 + 5) / 2 = 6.25 drawn
      // as four chords each: A = 5 (4 (95 - 2 R) + 16 . 2 R sin(pi / 16)).
      {"thin-walled SHS 100x100x5", false, false, 0, 3, "SHS 100x100x5", 100, 1873.2, 0.03, 279e4, 0.03,
       5 * (4 * (95 - 12.5) + 16 * 12.5 * std::sin(kPi / 16))},
  };
  for (const CatalogueRow& row : rows) {
    SCOPED_TRACE(row.what);
    if (!NewDocument(row.massive)) GTEST_SKIP() << "no OpenGL window on this display";
    if (row.usUnits) ChooseUsUnits();
    double shownH = 0;
    Insert(row, shownH);
    EXPECT_NEAR(shownH, row.shownH, 1e-9);
    ASSERT_FALSE(Comp()->IsEmpty());
    Trigger(ID_CALCULATE);
    ASSERT_EQ(Frames()[0]->GetDocument()->m_nCalcState, 1);
    const double area = Comp()->GetParam(0), iy = Comp()->GetParam(18);
    EXPECT_NEAR(area / row.area, 1, row.areaTol) << area;
    EXPECT_NEAR(iy / row.iy, 1, row.iyTol) << iy;
    if (row.modelArea > 0) {
      EXPECT_NEAR(area / row.modelArea, 1, 1e-9) << area;
    }
    if (row.modelIy > 0) {
      EXPECT_NEAR(iy / row.modelIy, 1, 1e-9) << iy;
    }
    Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
    app.reset();
    Pump();
    ResetAllStatics();
    SetShellUi(&ui);
    std::filesystem::remove_all(Path("bin"));
  }
}

// An unequal angle inserted and calculated (key C) in a fresh program, then "Finer" (Ctrl+Alt+Up)
// and C, then "Uniformly refine & calculate" from the menu: each calculates without a question
// to the area of the first (EN 10056-1 prints A = 24.2 cm^2
// for L 150x100x10) and its second moment.
TEST_F(StSectCatalogueWindowTest, TheFinerMeshAndTheRefinementOfAnAngleCalculate) {
  if (!NewDocument(true)) GTEST_SKIP() << "no OpenGL window on this display";
  const CatalogueRow row{"massive L150x100x10", true, false, 0, 7, "L150x100x10", 150, 2420, 0.006, 0, 0};
  double shownH = 0;
  Insert(row, shownH);
  EXPECT_NEAR(shownH, row.shownH, 1e-9);
  ASSERT_FALSE(Comp()->IsEmpty());
  auto* comp = dynamic_cast<CTvlMassive*>(Comp());
  ASSERT_NE(comp, nullptr);
  ui.boxTexts.clear();
  PressKey(nullptr, Qt::Key_C, {}, ID_CALCULATE);
  ASSERT_EQ(Frames()[0]->GetDocument()->m_nCalcState, 1);
  const double area = comp->GetParam(0), iy = comp->GetParam(18);
  EXPECT_NEAR(area / row.area, 1, row.areaTol) << area;
  const int elements = comp->m_nElems;
  PressKey(nullptr, Qt::Key_Up, Qt::ControlModifier | Qt::AltModifier, ID_FINER);
  PressKey(nullptr, Qt::Key_C, {}, ID_CALCULATE);
  ASSERT_EQ(Frames()[0]->GetDocument()->m_nCalcState, 1);
  EXPECT_GT(comp->m_nElems, elements);
  EXPECT_NEAR(comp->GetParam(0), area, 1e-9 * area);
  EXPECT_NEAR(comp->GetParam(18), iy, 1e-8 * iy);
  const int finer = comp->m_nElems;
  Trigger(ID_REFINE_CALCULATE);
  ASSERT_EQ(Frames()[0]->GetDocument()->m_nCalcState, 1);
  EXPECT_EQ(comp->m_nElems, 4 * finer);
  EXPECT_NEAR(comp->GetParam(0), area, 1e-9 * area);
  EXPECT_NEAR(comp->GetParam(18), iy, 1e-8 * iy);
  EXPECT_TRUE(ui.boxTexts.empty()) << ui.boxTexts.front();
  Frames()[0]->GetDocument()->SetModifiedFlag(FALSE);
}

// A damaged or missing delivered database is named in a message and no dialog opens; a damaged
// user database is named when the user switches to it, and shows no sections.
TEST_F(StSectCatalogueWindowTest, DamagedDatabasesAreNamedAndLoadNothing) {
  if (!NewDocument(true)) GTEST_SKIP() << "no OpenGL window on this display";
  const std::string predef = Path("bin/StSect.cdb");
  std::string good;
  {
    std::ifstream in(predef, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(good.size(), 52u);
  struct {
    const char* what;
    std::string bytes;  // empty: no file
    const char* said;
  } rows[] = {
      {"missing", "", "Unable to open file "},
      {"cut short", good.substr(0, good.size() / 2), "is damaged"},
      {"oversized count", std::string("\xff\xff\xff\x7f") + std::string(48, '\0'), "is damaged"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    std::filesystem::remove(predef);
    if (!row.bytes.empty()) std::ofstream(predef, std::ios::binary) << row.bytes;
    ui.boxTexts.clear();
    bool shown = false;
    ShownWatch watch = WhenShown([&](QWidget* w) {
      shown = true;
      w->close();
    });
    Trigger(ID_STANDARD_SECTIONS);
    EXPECT_FALSE(shown);
    ASSERT_EQ(ui.boxTexts.size(), 1u);
    EXPECT_NE(ui.boxTexts[0].find(row.said), std::string::npos) << ui.boxTexts[0];
    EXPECT_NE(ui.boxTexts[0].find(predef), std::string::npos) << ui.boxTexts[0];
    EXPECT_TRUE(Comp()->IsEmpty());
  }

  // The delivered database again, and a user database cut short in the settings folder.
  std::ofstream(predef, std::ios::binary | std::ios::trunc) << good;
  const std::string user = SettingsFolder() + "StSect.usd";
  std::filesystem::create_directories(SettingsFolder());
  std::ofstream(user, std::ios::binary | std::ios::trunc) << good.substr(0, 60);
  ui.boxTexts.clear();
  int entriesBefore = -1, entriesAfter = -1;
  ShownWatch watch = WhenShown([&](QWidget* w) {
    auto* dialog = qobject_cast<CDlgStandardSectWnd*>(w);
    if (!dialog) {
      w->close();
      return;
    }
    entriesBefore = dialog->Entries()->count();
    ChooseInCombo(dialog->Database(), 1);
    entriesAfter = dialog->Entries()->count();
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  });
  Trigger(ID_STANDARD_SECTIONS);
  EXPECT_EQ(entriesBefore, 18);  // the IPE of the delivered database
  EXPECT_EQ(entriesAfter, 0);
  ASSERT_EQ(ui.boxTexts.size(), 1u);
  EXPECT_NE(ui.boxTexts[0].find("is damaged"), std::string::npos) << ui.boxTexts[0];
  EXPECT_NE(ui.boxTexts[0].find(user), std::string::npos) << ui.boxTexts[0];
  EXPECT_TRUE(Comp()->IsEmpty());
}

}  // namespace
}  // namespace shelltest

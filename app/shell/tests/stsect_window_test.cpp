// "Standard sections" through the window: the command (menu action and Shift+S) opens the real
// dialog, a family and an entry are chosen with the mouse and keyboard, the section is built,
// calculated and compared with the catalogue; undo brings back the empty model; a user section
// is saved and found again after the program has been restarted.
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "app_fixture.h"
#include "dialogs/qt/stsect_wnd.h"
#include "dimconv/units.h"
#include "doc/command_ids.h"
#include "doc/tarveldoc.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"
#include "shell/ids.h"
#include "shell/modelviews.h"
#include "ui_driver.h"
#include "views/tarvelview.h"

namespace shelltest {
namespace {

// The catalogue's values: EN 10365 (IPE 200: A 28.48 cm2, I_y 1943 cm4), EN 10210-2
// (SHS 100x100x5: A 18.73 cm2, I 279 cm4), AISC Shapes Database v16.0 (W14X90: A 26.5 in2,
// I_x 999 in4).
constexpr double kIn = 25.4;
struct Catalogue {
  int tab;
  const char* family;
  const char* entry;
  double area, iy;  // mm2, mm4
};
const Catalogue kIpe200{0, "IPE", "IPE 200", 2848.4, 1943.0e4};
const Catalogue kShs100{0, "SHS", "SHS 100x100x5", 1873.2, 279.0e4};
const Catalogue kW14x90{1, "W-shapes", "W14X90", 26.5 * kIn* kIn, 999.0 * kIn* kIn* kIn* kIn};

class StSectWindowTest : public AppTest {
 protected:
  CModelWidget* view = nullptr;

  // Starts the program and makes a new document of the kind; its modelling view is shown.
  // The program folder holds the section database the build made beside the program.
  bool NewDocument(DocTypeChoice kind) {
    CCrSectComp::m_lWriteLogFile = 0;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(Path("bin"), ec);
    fs::copy_file(fs::path(TARVEL_PROGRAM).parent_path() / "StSect.cdb", Path("bin/StSect.cdb"),
                  fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
    if (!Start()) return false;
    ui.docTypeAnswers = {kind};
    if (!app->Router().Run(ID_FILE_NEW)) return false;
    Pump();
    if (Frames().size() != 1) return false;
    view = dynamic_cast<CModelWidget*>(Frames()[0]->GetActiveView());
    if (!view || !QTest::qWaitForWindowExposed(view)) return false;
    Pump();
    return true;
  }
  CCrSectComp* Comp() const { return Frames()[0]->GetDocument()->GetCrSectComp(); }
  static void ClickButton(QWidget* d, const char* name) {
    auto* b = d->findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  static void ClickOk(QWidget* d) { PressButton(d, "&OK"); }
  // Chooses the tab, the family and the entry as a user does: a click on the tab, the keys in
  // the family combo, a click on the entry.
  static void Choose(CDlgStandardSectWnd* d, const Catalogue& c) {
    QTabBar* tabs = d->Tabs();
    if (tabs->currentIndex() != c.tab)
      QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(c.tab).center());
    ASSERT_EQ(tabs->currentIndex(), c.tab);
    const int family = d->Family()->findText(c.family);
    ASSERT_GE(family, 0) << c.family;
    ChooseInCombo(d->Family(), family);
    ASSERT_EQ(d->Family()->currentText().toStdString(), c.family);
    ClickEntry(d, c.entry);
  }
  static void ClickEntry(CDlgStandardSectWnd* d, const char* entry) {
    QListWidget* list = d->Entries();
    const QList<QListWidgetItem*> found = list->findItems(entry, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << entry;
    list->scrollToItem(found[0]);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(found[0]).center());
    ASSERT_EQ(list->currentItem(), found[0]);
  }
  // The dialog opened by the action (or the key) with act run inside it; true when it opened.
  bool RunDialog(std::function<void(CDlgStandardSectWnd*)> act, bool byKey = false) {
    bool seen = false;
    auto watch = WhenShown([&](QWidget* w) {
      auto* d = qobject_cast<CDlgStandardSectWnd*>(w);
      if (!d) return;
      seen = true;
      act(d);
      if (QApplication::activeModalWidget() == d) d->reject();
    });
    if (byKey) {
      EXPECT_EQ(Frame()->FindAction(ID_STANDARD_SECTIONS)->shortcut(), QKeySequence("Shift+S"));
      PressKey(view, Qt::Key_S, Qt::ShiftModifier, ID_STANDARD_SECTIONS);
    } else {
      Trigger(ID_STANDARD_SECTIONS);
    }
    return seen;
  }
  // Inserts the catalogue entry, calculates; false when something on the way failed.
  void InsertAndCalculate(const Catalogue& c, bool byKey = false) {
    ASSERT_TRUE(RunDialog(
        [&](CDlgStandardSectWnd* d) {
          Choose(d, c);
          ClickOk(d);
        },
        byKey));
    ASSERT_FALSE(Comp()->IsEmpty());
    Trigger(ID_CALCULATE);
    ASSERT_EQ(Frames()[0]->GetDocument()->m_nCalcState, 1);
  }
  double Area() const { return Comp()->GetParam(0); }
  double Iy() const { return Comp()->GetParam(18); }
};

// The massive model keeps the rolled profile's fillets: the catalogue's area within 0.5 % and
// I_y within 1 %.
TEST_F(StSectWindowTest, MassiveSectionsMatchTheCatalogue) {
  for (const Catalogue& c : {kIpe200, kShs100}) {
    SCOPED_TRACE(c.entry);
    ASSERT_TRUE(NewDocument(DocTypeChoice::Massive));
    InsertAndCalculate(c, c.entry == kShs100.entry);
    EXPECT_NEAR(Area(), c.area, 0.005 * c.area);
    EXPECT_NEAR(Iy(), c.iy, 0.01 * c.iy);
    app.reset();
    Pump();
  }
}

// The thin-walled model is the centre-line model: flanges and webs of their thicknesses meeting
// on the centre lines, no root fillets; hollow corners rounded with R = (r + r2) / 2 on the
// centre line. Its closed-form values are met closely; the catalogue's (with the rolled
// fillets) only as far as the centre-line model reaches (below 3 %).
TEST_F(StSectWindowTest, ThinWalledSectionsMatchTheCentreLineModel) {
  const double pi = std::numbers::pi;
  // IPE 200: b 100, h 200, t 8.5, s 5.6; f = (h - t) / 2.
  const double f = (200 - 8.5) / 2;
  const double ipeArea = 2 * 100 * 8.5 + 2 * f * 5.6;
  const double ipeIy = 2 * 100 * 8.5 * f * f + 5.6 * std::pow(2 * f, 3) / 12;
  // SHS 100x100x5: the centre-line square a = 95 with corner arcs of R = 6.25 (as polygons of
  // 4 pieces: chords of the quarter arc).
  const double a = 95, R = 6.25, chord = 2 * R * std::sin(pi / 16);
  (void)a;
  const double shsArea = 5 * (4 * (a - 2 * R) + 16 * chord);
  struct Row {
    Catalogue c;
    double area;
    double iy;  // 0: not in closed form here
  } rows[] = {{kIpe200, ipeArea, ipeIy}, {kShs100, shsArea, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.c.entry);
    ASSERT_TRUE(NewDocument(DocTypeChoice::ThinWalled));
    InsertAndCalculate(row.c, row.c.entry == kIpe200.entry);
    EXPECT_NEAR(Area(), row.area, 0.002 * row.area);
    if (row.iy > 0) {
      EXPECT_NEAR(Iy(), row.iy, 0.01 * row.iy);
    }
    EXPECT_NEAR(Area(), row.c.area, 0.03 * row.c.area);
    EXPECT_NEAR(Iy(), row.c.iy, 0.03 * row.c.iy);
    app.reset();
    Pump();
  }
}

// In US units the dialog opens on the US tab and shows inches; the section built is in mm.
TEST_F(StSectWindowTest, UsWShapeInUsUnitsMatchesTheCatalogueInBothViews) {
  for (DocTypeChoice kind : {DocTypeChoice::Massive, DocTypeChoice::ThinWalled}) {
    SCOPED_TRACE(kind == DocTypeChoice::Massive ? "massive" : "thin-walled");
    ASSERT_TRUE(NewDocument(kind));
    iStandard = kUnitSystemUS;
    QString shownWidth;
    ASSERT_TRUE(RunDialog([&](CDlgStandardSectWnd* d) {
      EXPECT_EQ(d->Tabs()->currentIndex(), 1);
      EXPECT_EQ(d->Family()->currentText(), "W-shapes");
      ClickEntry(d, kW14x90.entry);
      shownWidth = d->findChild<QLineEdit*>("B")->text();
      ClickOk(d);
    }));
    // b 14.5 in as the catalogue gives it.
    EXPECT_EQ(shownWidth, "14.5");
    Trigger(ID_CALCULATE);
    ASSERT_EQ(Frames()[0]->GetDocument()->m_nCalcState, 1);
    EXPECT_NEAR(Area(), kW14x90.area, 0.01 * kW14x90.area);
    EXPECT_NEAR(Iy(), kW14x90.iy, 0.01 * kW14x90.iy);
    app.reset();
    Pump();
    iStandard = kUnitSystemSI;
  }
}

// The insertion is one undo step: undo leaves the empty model, whose next insertion starts the
// identifiers afresh again; a model that holds anything is refused without the dialog.
TEST_F(StSectWindowTest, UndoAfterInsertionRestoresTheEmptyModel) {
  for (DocTypeChoice kind : {DocTypeChoice::Massive, DocTypeChoice::ThinWalled}) {
    SCOPED_TRACE(kind == DocTypeChoice::Massive ? "massive" : "thin-walled");
    ASSERT_TRUE(NewDocument(kind));
    const CString firstName = "IPE 200";
    ASSERT_TRUE(RunDialog([&](CDlgStandardSectWnd* d) {
      Choose(d, kIpe200);
      ClickOk(d);
    }));
    ASSERT_FALSE(Comp()->IsEmpty());
    EXPECT_EQ(Comp()->GetHead()->GetName(), firstName);
    EXPECT_TRUE(Frames()[0]->GetDocument()->IsModified());
    // The new model's identifiers start afresh, and the counters stand above all of them.
    ULONG minNode = ~ULONG(0), maxNode = 0, maxEdge = 0, maxGraph = 0;
    for (POSITION pos = Comp()->GetHeadPosition(); pos;) {
      CSection* sect = Comp()->GetNext(pos);
      maxGraph = std::max(maxGraph, sect->GetID());
      sect->ForEachEdge([&](CEdge* e) {
        maxEdge = std::max(maxEdge, e->GetID());
        for (CSNode* n : {e->GetNode1(), e->GetNode2()}) {
          minNode = std::min(minNode, n->GetID());
          maxNode = std::max(maxNode, n->GetID());
        }
      });
    }
    EXPECT_EQ(minNode, kNetgeomFirstNodeID);
    EXPECT_GT(CSNode::lIDnode, maxNode);
    EXPECT_GT(CEdge::lIDedge, maxEdge);
    EXPECT_GT(CGraph::lIDGraph, maxGraph);
    // A second insertion is refused: the message, and no dialog.
    ui.boxTexts.clear();
    EXPECT_FALSE(RunDialog([](CDlgStandardSectWnd*) {}));
    EXPECT_TRUE(ui.Said("These objects can only be inserted if the model is empty"));
    Trigger(ID_EDIT_UNDO_SEL);
    EXPECT_TRUE(Comp()->IsEmpty());
    // Cancel builds nothing, takes no undo step and leaves the counters as they were.
    const NetgeomStatics before = NetgeomSaveStatics();
    ASSERT_TRUE(RunDialog([](CDlgStandardSectWnd* d) { d->reject(); }));
    EXPECT_TRUE(Comp()->IsEmpty());
    Frame()->UpdateCommandUI();
    EXPECT_FALSE(Frame()->FindAction(ID_EDIT_UNDO_SEL)->isEnabled());
    const NetgeomStatics after = NetgeomSaveStatics();
    EXPECT_EQ(after.nextNodeID, before.nextNodeID);
    EXPECT_EQ(after.nextEdgeID, before.nextEdgeID);
    EXPECT_EQ(after.nextGraphID, before.nextGraphID);
    app.reset();
    Pump();
  }
}

// A user section: added through the record editor and saved, found again after a restart with
// the same settings folder, and inserted with the dimensions typed.
TEST_F(StSectWindowTest, UserSectionSurvivesARestart) {
  ASSERT_TRUE(NewDocument(DocTypeChoice::Massive));
  ASSERT_TRUE(RunDialog([&](CDlgStandardSectWnd* d) {
    ChooseInCombo(d->Database(), 1);
    ASSERT_EQ(d->Database()->currentText(), "User-defined sections");
    EXPECT_EQ(d->Entries()->count(), 0);
    bool edited = false;
    PollFor([] { return static_cast<QWidget*>(qobject_cast<CDlgAddStSectWnd*>(QApplication::activeModalWidget())); },
            [&](QWidget* w) {
              edited = true;
              TypeText(static_cast<CDlgAddStSectWnd*>(w)->Field(0), "Plate girder 200");
              const char* values[6] = {"200", "100", "6", "10", "0", "0"};  // h, b, s, t, Rad, Rad2
              for (int i = 1; i <= 6; ++i) TypeText(static_cast<CDlgAddStSectWnd*>(w)->Field(i), values[i - 1]);
              PressButton(w, "&OK");
            });
    ClickButton(d, "Add");
    ASSERT_TRUE(edited);
    ASSERT_EQ(d->Entries()->count(), 1);
    ClickButton(d, "Save");
    ASSERT_FALSE(d->findChild<QPushButton*>("Save")->isEnabled());
    d->reject();
  }));
  EXPECT_TRUE(std::filesystem::exists(SettingsFolder() + "StSect.usd"));
  EXPECT_TRUE(Comp()->IsEmpty());
  Stop();

  ASSERT_TRUE(NewDocument(DocTypeChoice::Massive));
  ASSERT_TRUE(RunDialog([&](CDlgStandardSectWnd* d) {
    ChooseInCombo(d->Database(), 1);
    ClickEntry(d, "Plate girder 200");
    EXPECT_EQ(d->findChild<QLineEdit*>("H")->text(), "200");
    ClickOk(d);
  }));
  Trigger(ID_CALCULATE);
  ASSERT_EQ(Frames()[0]->GetDocument()->m_nCalcState, 1);
  // Without fillets: A = 2 b t + (h - 2 t) s, I_y = (b h^3 - (b - s)(h - 2 t)^3) / 12.
  const double area = 2 * 100 * 10 + 180 * 6;
  const double iy = (100 * std::pow(200, 3) - 94 * std::pow(180, 3)) / 12;
  EXPECT_NEAR(Area(), area, 1e-6 * area);
  EXPECT_NEAR(Iy(), iy, 1e-3 * iy);
}

}  // namespace
}  // namespace shelltest

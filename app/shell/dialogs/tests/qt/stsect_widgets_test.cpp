// The standard-section dialog's widgets: what the record editor disables by family, and what
// the main dialog shows and enables in its two modes and two databases.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include "dialogs/qt/stsect_wnd.h"
#include "dimconv/statics.h"
#include "tarvel/test_support.h"

namespace {

// Builds the standard-section logic objects, wraps them in their windows and checks texts and
// states of widgets, most of them found by object name. The logic is filled before its window is
// constructed, because the window takes its first texts from it. For the main dialog a fixture
// writes a predefined database with a single IPE entry to a temporary folder, which also serves as
// the user folder. Combo changes need two steps here: setCurrentIndex moves the selection, and the
// activated signal, which Qt sends for a user's choice alone, is emitted by hand.
TEST(StSectWidgets, RecordEditorDisablesWhatTheFamilyDoesNotUse) {
  // Fields 3 (s) and 6 (Rad2) by family.
  struct {
    int family;
    bool s, r2;
  } rows[] = {{0, true, false},   {2, true, false},   {3, false, true}, {6, false, true}, {10, false, true},
              {11, false, false}, {12, false, false}, {5, true, true},  {8, true, true}};
  for (auto r : rows) {
    CDlgAddStSect logic(r.family);
    logic.m_strName = "IPE 200";
    logic.m_dH = 200;
    CDlgAddStSectWnd w(logic);
    EXPECT_EQ(w.Field(3)->isEnabled(), r.s) << r.family;
    EXPECT_EQ(w.Field(6)->isEnabled(), r.r2) << r.family;
    for (int i : {0, 1, 2, 4, 5}) EXPECT_TRUE(w.Field(i)->isEnabled()) << r.family << " field " << i;
    EXPECT_EQ(w.Field(0)->text(), "IPE 200");
    EXPECT_EQ(w.Field(1)->text(), "200");
  }
}

// Supplies the main dialog's tests with a small database of their own on disk, written afresh for
// each test, so they don't depend on installed section data.
class StSectDialogWidgets : public ::testing::Test {
 protected:
  tarvel_test::TempDir tmp{"tarvel_stsect_widgets"};
  void SetUp() override {
    DimconvResetStatics();
    StSectFamilies db;
    StSectRecord ipe;
    ipe.name = "IPE 200";
    // In the order of the record's values: the third, 12, is what the dialog shows in field R, and
    // the fifth, 5.6, appears in field S.
    const double v[5] = {100, 200, 12, 8.5, 5.6};
    for (int i = 0; i < 5; ++i) ipe.value[i] = v[i];
    // Family 0 gets one record and the other families stay empty, which is why the US tab later
    // lists no entry.
    db[0] = {ipe};
    CString message;
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a database
    // that wasn't written.
    ASSERT_TRUE(WriteStSectDatabase(StSectPredefPath(Dir()), db, message));
  }
  CString Dir() const { return CString((tmp.path().string() + "/").c_str()); }
  static QWidget* Child(QWidget* w, const char* name) {
    QWidget* c = w->findChild<QWidget*>(name);
    // A fatal ASSERT can't be used here, as gtest allows it only in functions returning void.
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
};

TEST_F(StSectDialogWidgets, ThinWalledModeShowsTheEntryButKeepsTheModelFullOfOneSection) {
  // The false selects the thin-walled mode; the tests of the user database pass true.
  CDlgStandardSect logic(false);
  logic.m_strPredefDir = logic.m_strUserDir = Dir();
  ASSERT_TRUE(logic.LoadPredefined());
  CDlgStandardSectWnd w(logic);
  EXPECT_EQ(w.windowTitle(), "Standard hot-rolled sections");
  EXPECT_EQ(w.Tabs()->tabText(0), "European");
  EXPECT_EQ(w.Family()->currentText(), "IPE");
  ASSERT_EQ(w.Entries()->count(), 1);
  EXPECT_EQ(w.Entries()->currentRow(), 0);
  // r is disabled in this mode but shows the entry's value.
  auto* r = w.findChild<QLineEdit*>("R");
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(r->isEnabled());
  EXPECT_EQ(r->text(), "12");
  EXPECT_EQ(w.findChild<QLineEdit*>("S")->text(), "5.6");
  EXPECT_EQ(w.findChild<QLabel*>("Note")->text(), "Dimensions from EN 10365");
  for (const char* name : {"Quarter", "Half", "FourSections", "TwoHoris", "TwoVertical"})
    EXPECT_FALSE(Child(&w, name)->isEnabled()) << name;
  EXPECT_TRUE(static_cast<QRadioButton*>(Child(&w, "Full"))->isChecked());
  EXPECT_TRUE(static_cast<QRadioButton*>(Child(&w, "OneSection"))->isChecked());
  // The predefined database hides the user buttons.
  for (const char* name : {"Add", "Insert", "Edit", "Delete", "Save"}) EXPECT_TRUE(Child(&w, name)->isHidden()) << name;
  // The US tab lists its five families.
  w.Tabs()->setCurrentIndex(1);
  EXPECT_EQ(w.Family()->count(), 5);
  EXPECT_EQ(w.Family()->itemText(0), "W-shapes");
  EXPECT_EQ(w.Entries()->count(), 0);
  // With no entry to show, the fields fall back to 0 rather than keeping the IPE's values.
  EXPECT_EQ(w.findChild<QLineEdit*>("B")->text(), "0");
}

TEST_F(StSectDialogWidgets, UserDatabaseShowsItsButtonsWithSaveDisabledUntilAChange) {
  CDlgStandardSect logic(true);
  logic.m_strPredefDir = logic.m_strUserDir = Dir();
  ASSERT_TRUE(logic.LoadPredefined());
  CDlgStandardSectWnd w(logic);
  // isVisible is true only when all parents are visible as well, so the window must be shown
  // before the checks below.
  w.show();
  w.Database()->setCurrentIndex(1);
  emit w.Database()->activated(1);
  for (const char* name : {"Add", "Insert", "Edit", "Delete"}) {
    EXPECT_TRUE(Child(&w, name)->isVisible()) << name;
    EXPECT_TRUE(Child(&w, name)->isEnabled()) << name;
  }
  EXPECT_TRUE(Child(&w, "Save")->isVisible());
  EXPECT_FALSE(Child(&w, "Save")->isEnabled());
  EXPECT_EQ(w.Entries()->count(), 0);
  EXPECT_EQ(w.findChild<QLabel*>("Note")->text(), "");
  // Replaces the modal record editor, which would otherwise wait for input. Returning true stands
  // for its OK.
  logic.runRecordEditor = [](CDlgAddStSect& ed) {
    ed.m_strName = "mine";
    return true;
  };
  static_cast<QPushButton*>(Child(&w, "Add"))->click();
  EXPECT_EQ(w.Entries()->count(), 1);
  EXPECT_TRUE(Child(&w, "Save")->isEnabled());
  // A successful save makes the database unchanged again, and the button goes back to disabled.
  static_cast<QPushButton*>(Child(&w, "Save"))->click();
  EXPECT_FALSE(Child(&w, "Save")->isEnabled());
  w.hide();
}

// The fields are read before the family changes. When that read fails, the logic keeps family 0,
// the combo is set back to it, and the wrong text stays for the user to correct.
TEST_F(StSectDialogWidgets, AFieldThatIsNoNumberKeepsTheFamilyAndTheText) {
  CDlgStandardSect logic(true);
  logic.m_strPredefDir = logic.m_strUserDir = Dir();
  ASSERT_TRUE(logic.LoadPredefined());
  CDlgStandardSectWnd w(logic);
  auto* b = w.findChild<QLineEdit*>("B");
  b->setText("abc");
  w.Family()->setCurrentIndex(3);
  emit w.Family()->activated(3);
  EXPECT_EQ(logic.m_nFamily, 0);
  EXPECT_EQ(w.Family()->currentIndex(), 0);
  EXPECT_EQ(b->text(), "abc");
  // Corrected, the family changes.
  b->setText("100");
  w.Family()->setCurrentIndex(3);
  emit w.Family()->activated(3);
  EXPECT_EQ(logic.m_nFamily, 3);
  EXPECT_EQ(w.Family()->currentText(), "SHS");
}

}  // namespace

// The dialogs' widgets under the offscreen platform: captions, labels and the controls'
// states, and that each dialog's buttons reach its logic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTimer>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/qt/edit_wnd.h"
#include "dialogs/qt/forces_wnd.h"
#include "dialogs/qt/materials_wnd.h"
#include "dialogs/qt/options_wnd.h"
#include "dialogs/qt/small_wnd.h"
#include "dialogs/qt/tooldlgs_wnd.h"
#include "dialogs/qt/units_wnd.h"
#include "dimconv/statics.h"
#include "elastlib/material.h"
#include "netgeom/axis.h"
#include "netgeom/snode.h"
#include "tarvel/scripted_ui.h"
#include "tarvel/test_support.h"

namespace {

// Builds each dialog window on its logic object, works its widgets as a user would and checks both
// the widgets and the variables behind them. The usual path is from the logic into the fields at
// construction, and from the fields back at accept or apply, once the texts have passed their
// checks. Message boxes go to a scripted interface that keeps their texts, and nested modal
// dialogs and pickers are replaced by callbacks, so nothing waits for input. The fixture installs
// this interface and resets the shared state around each test.
class WidgetTest : public ::testing::Test {
 protected:
  // Collects the text of each message box in boxes; the tests look at the last one or at the
  // count.
  tarvel_test::ScriptedUI ui;
  void SetUp() override {
    DimconvResetStatics();
    AfxSetUserInterface(&ui);
  }
  void TearDown() override {
    // The interface is a member of the fixture, so the global pointer must be taken back before
    // the fixture is destroyed.
    AfxSetUserInterface(nullptr);
    DimconvResetStatics();
    // The logfile test installs its own folder chooser in the shared pickers; without this it
    // would still be in place for later tests.
    DlgPickersReset();
  }
  // Types text into an edit as the user would (textEdited, then editingFinished).
  static void Type(QLineEdit* e, const QString& text) {
    // setText emits neither textEdited nor editingFinished, so dialogs listening to these signals
    // need them sent by hand.
    e->setText(text);
    emit e->textEdited(text);
    emit e->editingFinished();
  }
};

// The list holds bare pointers and doesn't delete them; the destructor does. It has to be declared
// before the dialogs that work on it.
struct OwnedList {
  CObList list;
  ~OwnedList() {
    while (!list.IsEmpty()) delete list.RemoveHead();
  }
  // Each AddElem call counts one use of the material. The returned pointer stays owned by the
  // list.
  CMaterial* Add(const char* name, int elems = 0) {
    auto* m = new CMaterial(name, 7.85e-6, 210000, 81000, 0.3, 1.2e-5);
    for (int i = 0; i < elems; ++i) m->AddElem();
    list.AddTail(m);
    return m;
  }
};

TEST_F(WidgetTest, MaterialsDialog) {
  OwnedList mats;
  CMaterial* def = mats.Add("Default", 2);
  mats.Add("VOID");
  int applied = 0;
  {
    CMaterialDialogWnd w(&mats.list, 0, nullptr, [&] { ++applied; });
    EXPECT_EQ(w.windowTitle(), "Edit materials");
    ASSERT_EQ(w.List()->count(), 2);
    EXPECT_EQ(w.Field("name")->text(), "Default");
    EXPECT_EQ(w.Field("E")->text(), "210000");
    EXPECT_EQ(w.ElementCount()->text(), "Applies to 2 segments/sections");
    EXPECT_FALSE(w.Field("red")->isEnabled());
    w.List()->setCurrentRow(1);
    // The VOID row locks its name and base data but leaves the opacity open.
    EXPECT_FALSE(w.Field("name")->isEnabled());
    EXPECT_FALSE(w.BaseCheck()->isEnabled());
    EXPECT_TRUE(w.Field("opacity")->isEnabled());
    w.List()->setCurrentRow(0);
    Type(w.Field("E"), "200000");
    w.reject();  // Cancel: nothing written back
  }
  EXPECT_EQ(def->GetModOfElast(), 210000.0);
  {
    CMaterialDialogWnd w(&mats.list, 0, nullptr, [&] { ++applied; });
    Type(w.Field("E"), "200000");
    Type(w.Field("opacity"), "abc");
    // All fields are checked before any is written, so the valid 200000 for E must not reach the
    // material while the opacity is wrong.
    w.Button("ok")->click();  // refused: nothing written back, the dialog stays
    EXPECT_EQ(ui.boxes.back(), "Please enter a number.");
    EXPECT_EQ(def->GetModOfElast(), 210000.0);
    Type(w.Field("opacity"), "80");
    // Writes the values and runs the callback but keeps the dialog open, which the steps below
    // rely on. An opacity of 80 percent is stored as 0.8.
    w.Button("apply")->click();
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(def->GetModOfElast(), 200000.0);
    EXPECT_EQ(def->GetSat(), 0.8);
    // A refused rename puts the name back.
    Type(w.Field("name"), "void");
    EXPECT_EQ(ui.boxes.back(), kTextIllegalMaterialName);
    EXPECT_EQ(w.Field("name")->text(), "Default");
    // Deleting a used material is refused.
    w.Button("delete")->click();
    EXPECT_EQ(ui.boxes.back(), kTextCannotDeleteUsed);
    // The colour well's pick shows the percentages.
    w.Well()->Pick(TvlRGB(255, 0, 128));
    EXPECT_EQ(w.Field("red")->text(), "100");
    // 128 / 255 is 50.2 percent, shown as 50.
    EXPECT_EQ(w.Field("blue")->text(), "50");
    w.Button("ok")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  // Exactly 0.5, not 128 / 255 = 0.50196: OK stores the percentage shown in the field, not the
  // channel that was picked.
  EXPECT_EQ(def->GetBlue(), 0.5);
}

// The node dialog's coordinates in ten significant digits, from their first character on, in a
// field wide enough for them; OK without a change gives the node its stored coordinate back.
TEST_F(WidgetTest, NodeCoordinatesShowTheirWholeNumber) {
  struct Row {
    double stored, factor;
    const char* text;
  } rows[] = {
      {47.49999999999999, 1.0, "47.5"},  // 16 digits of a computed coordinate
      {-1234.567890123456, 1.0, "-1234.56789"},
      {-0.0, 1.0, "0"},
      {254.0, 1 / 25.4, "10"},  // in inches: no noise of the conversion
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    CDlgEditNode logic;
    // The logic takes the coordinate in display units: 254 with a factor of 1 / 25.4 is 10 up to
    // rounding noise. The stored value is got back by dividing by the same factor.
    logic.m_dY = r.stored * r.factor;
    logic.m_dZ = r.stored * r.factor;
    logic.m_dUnitFactor = r.factor;
    logic.m_strUnitY = logic.m_strUnitZ = "mm";
    CDlgEditNodeWnd w(logic);
    // The layout settles the field widths once the window is shown and its events have run; before
    // that the width check would mean nothing.
    w.show();
    QApplication::processEvents();
    for (const char* name : {"y", "z"}) {
      auto* field = w.findChild<QLineEdit*>(name);
      ASSERT_NE(field, nullptr);
      EXPECT_EQ(field->text(), r.text);
      // With the cursor at the start, a long number shows its leading digits and not its tail.
      EXPECT_EQ(field->cursorPosition(), 0);
      EXPECT_GE(field->width(), field->fontMetrics().horizontalAdvance(field->text()) + 8) << name;
    }
    // OK without a change gives the node its own coordinate back.
    w.accept();
    // Compared exactly: reading the shown 47.5 back would not give 47.49999999999999.
    EXPECT_EQ(logic.m_dY / r.factor, r.stored);
  }
}

TEST_F(WidgetTest, NewMaterialDialogAndTypeChoice) {
  CDlgMatType type;
  CDlgMatTypeWnd t(type);
  EXPECT_EQ(t.windowTitle(), "Tarvel");
  EXPECT_EQ(t.Choice(2)->text(), "&Aluminum");
  t.Choice(3)->setChecked(true);
  t.accept();
  EXPECT_EQ(type.m_nType, 3);
  // The dialog gets its units from the current settings, which SetUp has reset, so the limits and
  // texts expected below are fixed.
  CNewMaterialDlg dlg(CMaterialUnits::FromSettings(CUnitSettings::Current()));
  dlg.m_strName = "Concrete";
  dlg.m_dE = 30000;
  CNewMaterialDlgWnd w(dlg);
  EXPECT_EQ(w.windowTitle(), "New material");
  EXPECT_EQ(w.Field("opacity")->text(), "50");
  // 2e14 is above the limit of 1e14. The refusal leaves the result unset, and the same window can
  // be corrected and accepted.
  w.Field("G")->setText("2e14");
  w.accept();
  EXPECT_EQ(ui.boxes.back(), "Please enter a number between 0 and 100000000000000.");
  EXPECT_NE(w.result(), QDialog::Accepted);
  w.Field("G")->setText("12244.897959183673");
  w.Field("opacity")->setText("75");
  w.accept();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // All digits typed are kept; the limit of ten applies to what a field shows, not to what it
  // reads.
  EXPECT_EQ(dlg.m_dG, 12244.897959183673);
  EXPECT_EQ(dlg.m_dOpacity, 75);
}

TEST_F(WidgetTest, ForcesDialogs) {
  // A default record is a massive one without an axis: the button for the other system is disabled
  // and there is no seventh field.
  CTvlForcesDialog none;
  CDlgForcesWnd massive(none);
  EXPECT_EQ(massive.windowTitle(), "Section forces (massive)");
  EXPECT_FALSE(massive.OtherButton()->isEnabled());
  EXPECT_EQ(massive.Field(6), nullptr);
  // The record only borrows the axis, so the unique_ptr must live as long as the dialog uses it.
  std::unique_ptr<CAxis> axis(new CAxis(new CSNode(0, 0, 0), new CSNode(1, 0, 0), new CSNode(0, 0, 1)));
  CTvlForcesDialog rec;
  rec.bThinWalled = true;
  rec.pAxis = axis.get();
  // Gives 10 to 80 in steps of ten, so each field's value tells its index: 40 is the M_y at index
  // 3 and 80 the Bi at index 7.
  for (int i = 0; i < 8; ++i) rec.values[i] = 10.0 * (i + 1);
  CDlgForcesWnd thin(rec);
  EXPECT_EQ(thin.windowTitle(), "Section forces (Thin-Walled)");
  EXPECT_TRUE(thin.OtherButton()->isEnabled());
  int runs = 0;
  // Stands in for the modal transformation dialog; returning IDOK makes the forces dialog take the
  // transformed values over.
  thin.runTrans = [&](CDlgTransForce& t) {
    ++runs;
    EXPECT_FALSE(t.m_bMassive);
    EXPECT_EQ(t.m_dBi, 80);
    // Beside 1e6 the 60 at index 5 is small enough to be shown as 0.
    t.m_dMy = 1e6;  // M_z (60) becomes negligible
    t.TransformForces();
    return IDOK;
  };
  thin.Field(2)->setText("x");
  // The fields are read before the transformation opens, so one bad text stops it and the callback
  // never runs.
  thin.OnOther();  // not a number: the dialog stays as it is
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(ui.boxes.back(), "Please enter a number.");
  thin.Field(2)->setText("30");
  thin.OnOther();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(thin.Field(3)->text(), "1000000");
  EXPECT_EQ(thin.Field(5)->text(), "0");
  // The transformed values have reached the fields but not the record.
  EXPECT_EQ(rec.values[3], 40);  // only OK reads the fields back
  thin.accept();
  EXPECT_EQ(rec.values[3], 1e6);
  EXPECT_EQ(rec.values[5], 0);
}

// Number fields show at most ten significant digits; a field left as shown gives its value back
// exactly through OK, one typed into gives what was typed.
TEST_F(WidgetTest, NumberFieldsShowTenDigitsAndKeepAnUntouchedValue) {
  // The section forces as the turn from reference axes leaves them.
  CTvlForcesDialog rec;
  // Values with rounding noise in their last digits. A field that simply reread its own text would
  // return 1.25 for 1.2500000000000027.
  const double noisy[6] = {3.2972284706021697, -99.94562663975172, 1.2500000000000027,
                           0.1999999999999993, 42.42640687119285,  22.48089430997105};
  const char* shown[6] = {"3.297228471", "-99.94562664", "1.25", "0.2", "42.42640687", "22.48089431"};
  std::copy(noisy, noisy + 6, rec.values);
  {
    CDlgForcesWnd w(rec);
    // Ten significant digits with trailing zeros dropped, so 0.1999999999999993 shows as 0.2.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w.Field(i)->text(), shown[i]) << i;
    // The third field typed again as a user types it: the value typed.
    w.Field(2)->setText("1.5");
    w.accept();
  }
  for (int i = 0; i < 6; ++i) {
    if (i != 2) {
      // Plain equality on purpose; a tolerance would hide that the value went through the
      // shortened text.
      EXPECT_EQ(rec.values[i], noisy[i]) << i;  // bit for bit
    }
  }
  EXPECT_EQ(rec.values[2], 1.5);

  // The circle's radius as a click gave it: shown rounded, kept exactly.
  struct Row {
    double radius;
    const char* shown;
    const char* typed;  // null: left as shown
    double taken;
  } rows[] = {
      {0.1999999999999993, "0.2", nullptr, 0.1999999999999993},
      {30.0 * std::sqrt(2.0), "42.42640687", nullptr, 30.0 * std::sqrt(2.0)},
      {30.0 * std::sqrt(2.0), "42.42640687", "42.5", 42.5},
      // Typed back as it is shown: the user has left it as it was.
      {0.1999999999999993, "0.2", "0.2", 0.1999999999999993},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.shown);
    APSDlgCircle circle;
    circle.m_nOption = 1;
    circle.m_dRadius = r.radius;
    APSDlgCircleWnd w(circle);
    EXPECT_EQ(w.Radius()->text(), r.shown);
    // Null skips the edit. The last row types the very text that is shown, and the stored value
    // must survive that too, so it is the text that decides and not whether an edit took place.
    if (r.typed) w.Radius()->setText(r.typed);
    w.accept();
    EXPECT_EQ(circle.m_dRadius, r.taken);
  }
}

TEST_F(WidgetTest, TransformationDialog) {
  // Without an axis the dialog is the massive one, so the fields for Twrp and Bi are disabled.
  CDlgTransForce t(nullptr, 0, 0, CUnitSettings());
  t.m_dMy = 5;
  CDlgTransForceWnd w(t);
  EXPECT_EQ(w.windowTitle(), "Transformation of section forces");
  EXPECT_EQ(w.TorsionLabel()->text(), "M_x =");
  EXPECT_FALSE(w.Field("Twrp")->isEnabled());
  EXPECT_FALSE(w.Field("Bi")->isEnabled());
  EXPECT_TRUE(w.Radio("principal")->isChecked());
  EXPECT_TRUE(w.Radio("axialC")->isChecked());
  EXPECT_TRUE(w.Radio("shearS")->isChecked());
  w.Field("Nx")->setText("10");
  w.Field("axialOffsetZ")->setText("5");
  w.accept();
  // The axial force times its offset adds to M_y: 10 * 5 * 1e-3 = 0.05, giving 5.05. The factor
  // brings the product to the unit of the moment.
  EXPECT_DOUBLE_EQ(t.m_dMy, 5 + 10 * 5 * 1e-3);
}

TEST_F(WidgetTest, UnitsDialog) {
  CPPSettings logic;
  // The page works on its own copy of the unit table, so the edits below leave the global one
  // alone.
  logic.CopyFromCurrent();
  CPPSettingsWnd w(logic);
  EXPECT_EQ(w.windowTitle(), "Units");
  EXPECT_EQ(w.Tabs()->count(), 4);
  EXPECT_EQ(w.Tabs()->tabText(1), "Stress & Parameters");
  EXPECT_EQ(w.Quantities()->currentText(), "Length");
  EXPECT_EQ(w.Units()->currentText(), "mm");
  EXPECT_EQ(w.Formats()->currentText(), "f-format");
  EXPECT_EQ(w.DecimalsEdit()->text(), "1");
  EXPECT_TRUE(w.SystemRadio(0)->isChecked());
  // Entering 12 decimals reports the range, then stores and shows 10.
  Type(w.DecimalsEdit(), "12");
  EXPECT_EQ(ui.boxes.back(), "Please enter an integer between 0 and 10.");
  // After the message the entry is brought to the nearest limit, 10, and stored, rather than being
  // put back to the old value.
  EXPECT_EQ(w.DecimalsEdit()->text(), "10");
  EXPECT_EQ(logic.Decimals(kSlotLength), 10);
  // One row per quantity, with tabs between name, unit, format and decimals.
  EXPECT_EQ(w.Overview()->item(0)->text(), "Length\tmm\tf-format\t10");
  // "Stress && Parameters", third quantity: slot 10.
  w.Tabs()->setCurrentIndex(1);
  w.Quantities()->setCurrentIndex(2);
  EXPECT_EQ(w.Quantities()->currentText(), "Omega");
  w.Units()->setCurrentIndex(1);
  // The quantity combo counts within its tab, while the logic uses slots that run over all tabs;
  // this checks that the one is turned into the other.
  EXPECT_EQ(logic.Unit(kSlotOmega), 1);
  EXPECT_EQ(w.Overview()->item(2)->text(), "Omega\tm^2\te-format\t4");
  // The moment unit at position 2, then the forces tab.
  w.Tabs()->setCurrentIndex(0);
  w.Quantities()->setCurrentIndex(2);
  // The moment unit chosen here is the one the forces tab must show for M_y further down.
  w.Units()->setCurrentIndex(2);
  w.Tabs()->setCurrentIndex(3);
  // The window is never shown, so visibility is asked relative to it.
  EXPECT_TRUE(w.ForcesList()->isVisibleTo(&w));
  EXPECT_FALSE(w.Overview()->isVisibleTo(&w));
  w.Quantities()->setCurrentIndex(3);
  EXPECT_EQ(w.ForceUnit()->text(), "N\u00B7mm");
  Type(w.ForceValue(), "5");
  EXPECT_DOUBLE_EQ(logic.m_dForces[3], 5.0);
  EXPECT_EQ(w.ForcesList()->item(3)->text(), "M_y\t5.00  N\u00B7mm");
  // "&US/Imperial", then restoring its units leaves SI alone.
  w.SystemRadio(1)->click();
  w.RestoreUnitsButton()->click();
  // The first index is the unit system. Restoring acts on the system selected at that moment, so
  // the 10 entered under system 0 is still there.
  EXPECT_EQ(logic.m_nUnits[0][kSlotLength][kConvDecimals], 10);
  w.accept();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(iConv[0][kSlotLength][kConvDecimals], 1);  // the opener writes back, not the dialog
}

// The quantity combo losing its focus reads and checks the field of its tab; the combo's own
// list opening is no leaving, and the same quantity stays selected.
TEST_F(WidgetTest, UnitsQuantityComboLosingFocus) {
  CPPSettings logic;
  logic.CopyFromCurrent();
  CPPSettingsWnd w(logic);
  // Sends the focus event straight to the combo, because real focus changes depend on an active
  // window. sendEvent handles it before returning, so an event on the stack is fine.
  auto leave = [&w](Qt::FocusReason reason) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(w.Quantities(), &out);
  };
  w.Quantities()->setCurrentIndex(1);  // "Force"
  // The slot's decimals as they were, to show later that leaving the combo never stores the text.
  const int decimals = logic.Decimals(kSlotForce);
  struct Case {
    const char* text;
    bool refused;
  };
  // Covers both limits, 0 and 10, the first values beyond them, and texts that are no integer, the
  // empty one included.
  const Case cases[] = {{"3", false}, {"0", false},  {"10", false}, {"11", true},
                        {"-1", true}, {"abc", true}, {"", true},    {"2.5", true}};
  for (const Case& c : cases) {
    ui.boxes.clear();
    // A value outside the allowed range, so a refused read that still wrote to the member would be
    // noticed.
    logic.m_nDecimals = 77;
    w.DecimalsEdit()->setText(c.text);
    // The check runs twice per case, once called directly and once through the focus event, hence
    // the two boxes expected for a refused text.
    EXPECT_EQ(w.OnQuantityKillFocus(), !c.refused) << c.text;
    leave(Qt::TabFocusReason);
    if (c.refused) {
      ASSERT_EQ(ui.boxes.size(), 2u) << c.text;
      EXPECT_EQ(ui.boxes.back(), "Please enter an integer between 0 and 10.");
      EXPECT_EQ(logic.m_nDecimals, 77u);
    } else {
      EXPECT_TRUE(ui.boxes.empty()) << c.text;
      EXPECT_EQ(logic.m_nDecimals, (unsigned)std::stoi(c.text));
    }
    // The read goes into the dialog's member only; the slot and the selection stay.
    EXPECT_EQ(logic.Decimals(kSlotForce), decimals);
    EXPECT_EQ(w.Quantities()->currentIndex(), 1);
    EXPECT_EQ(w.Overview()->currentRow(), 1);
  }
  // Opening the combo's list, or another window taking the focus, checks nothing.
  ui.boxes.clear();
  // 99 would be refused if it were read, so an empty list of boxes proves that these two reasons
  // are skipped.
  w.DecimalsEdit()->setText("99");
  leave(Qt::PopupFocusReason);
  leave(Qt::ActiveWindowFocusReason);
  EXPECT_TRUE(ui.boxes.empty());
  // On "Default forces" the force value is read instead (the decimals edit is not looked at).
  w.DecimalsEdit()->setText("2");
  w.Tabs()->setCurrentIndex(3);
  w.Quantities()->setCurrentIndex(2);
  // Set only after the change of tab and quantity. If the decimals were read on this tab, the
  // message would be the one about integers instead.
  w.DecimalsEdit()->setText("99");
  // A copy, because the logic's array is what may change.
  const std::vector<double> forcesBefore(logic.m_dForces, logic.m_dForces + 8);
  w.ForceValue()->setText("x");
  leave(Qt::MouseFocusReason);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes.back(), "Please enter a number.");
  ui.boxes.clear();
  w.ForceValue()->setText("12.5");
  leave(Qt::MouseFocusReason);
  EXPECT_TRUE(ui.boxes.empty());
  // The leave only checks the number: the forces change through "Set" alone.
  EXPECT_EQ(std::vector<double>(logic.m_dForces, logic.m_dForces + 8), forcesBefore);
  EXPECT_EQ(w.Quantities()->currentIndex(), 2);
  EXPECT_EQ(w.ForcesList()->currentRow(), 2);
}

TEST_F(WidgetTest, OptionPagesAndSheets) {
  int code = 1;
  bool valid = true;
  // Both pages share one valid flag, so a change on either of them clears it.
  CPPRenum renum(&code, &valid);
  int minElems = 300, trial = 5000, interp = 0;
  CPPOther other(&minElems, &trial, &valid, &interp);
  {
    CTvlPropertySheet sheet("Advanced Options");
    // The sheet is the Qt parent and deletes the page with itself; the logic objects are locals
    // that outlive the block.
    auto* rp = new CPPRenumPage(renum, &sheet);
    auto* op = new CPPOtherPage(other, &sheet);
    sheet.AddPage(rp);
    sheet.AddPage(op);
    EXPECT_EQ(sheet.Tabs()->tabText(0), "Renumbering");
    EXPECT_EQ(sheet.Tabs()->tabText(1), "Other");
    EXPECT_TRUE(rp->Choice(0)->isChecked());
    EXPECT_FALSE(sheet.ApplyButton()->isEnabled());
    // Restoring marks the page modified, and the sheet answers by enabling its Apply button.
    op->RestoreButton()->click();
    EXPECT_TRUE(sheet.ApplyButton()->isEnabled());
    op->TrialNodes()->setText("99");
    // The sheet asks its pages to check their fields before any of them applies. One refusal keeps
    // it open.
    sheet.accept();  // refused: the sheet stays, nothing written
    EXPECT_EQ(ui.boxes.back(), "Please enter an integer between 100 and 1000000.");
    EXPECT_NE(sheet.result(), QDialog::Accepted);
    op->TrialNodes()->setText("100");
    // The last button stands for code 0, which the check after the block expects.
    rp->Choice(3)->click();
    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(trial, 100);
  EXPECT_FALSE(valid);

  CAdvancedVOpt mesh;
  mesh.m_nProgramDivisions = 40;
  mesh.m_nControlMode = 0;
  CAdvancedVOptPage page(mesh);
  EXPECT_TRUE(page.Mode(0)->isChecked());
  EXPECT_TRUE(page.Divisions()->isReadOnly());
  EXPECT_TRUE(page.Description()->toPlainText().contains("\n40\nelements"));
  page.Divisions()->setText("25");
  // setText also works on a read-only edit but emits no textEdited. The signal is what moves the
  // page from mode 0 to mode 2 and opens the field for typing.
  emit page.Divisions()->textEdited("25");
  EXPECT_TRUE(page.Mode(2)->isChecked());
  EXPECT_FALSE(page.Divisions()->isReadOnly());
  EXPECT_EQ(mesh.m_nControlMode, 2);
  page.Divisions()->setText("0");
  // False keeps the page active, so a bad count can't be left behind by changing tabs.
  EXPECT_FALSE(page.OnKillActive());
  EXPECT_EQ(ui.boxes.back(), "Please enter an integer between 1 and 100000.");
}

TEST_F(WidgetTest, ShearCenterPage) {
  std::vector<int> calls;
  CPPTwoRad logic(0, [&calls](int v) { calls.push_back(v); });
  CTvlPropertySheet sheet("Advanced Options");
  auto* page = new CPPTwoRadPage(logic, &sheet);
  sheet.AddPage(page);
  EXPECT_EQ(sheet.Tabs()->tabText(0), "Shear center");
  EXPECT_TRUE(page->Choice(0)->isChecked());
  EXPECT_FALSE(sheet.ApplyButton()->isEnabled());
  page->Choice(1)->click();
  EXPECT_TRUE(sheet.ApplyButton()->isEnabled());
  EXPECT_TRUE(calls.empty());  // a click alone reports nothing
  // Apply reports the choice once and leaves the sheet open.
  sheet.ApplyButton()->click();
  EXPECT_EQ(calls, std::vector<int>{1});
  page->Choice(0)->click();
  sheet.accept();
  // OK applies the second choice as well, so the callback has run once per apply and in order.
  EXPECT_EQ(calls, (std::vector<int>{1, 0}));
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
}

TEST_F(WidgetTest, ScreenOptionsPage) {
  float rs[4] = {0, 0, 0, 1}, md[4] = {1, 1, 1, 1}, text[4] = {0, 0, 0, 1}, inv[4] = {0, 0, 0, 1};
  double mat[4] = {1, 1, 1, 0.5}, axis[4] = {1, 0, 0, 1}, grid[4] = {0, 0, 0, 1};
  unsigned fringes = 10, gridType = 0;
  int mode = 2;
  // Filled by position, so the order must match the member order of CScreenGlobals; several
  // neighbours share a type, and a swap would still compile.
  CScreenGlobals g{rs, md, mat, axis, grid, text, &fringes, &gridType, inv};
  CDlgColorOpt logic(g);
  logic.m_pStressOutputMode = &mode;
  int redraws = 0;
  // The page gets the active view and the redraw as callbacks, which lets the test name a 3D view
  // and count the redraws without a main window.
  CDlgColorOptPage page(
      logic, [] { return TvlActiveView::ThreeD; }, [&] { ++redraws; });
  EXPECT_EQ(page.Caption(), "Screen-options");
  EXPECT_FALSE(page.StressOutput()->isChecked());
  EXPECT_EQ(page.Contours()->text(), "10");
  page.RestoreButton()->click();
  EXPECT_EQ(page.Contours()->text(), "20");
  EXPECT_TRUE(page.GridType(1)->isChecked());
  // Reads and checks the texts; the globals are written by the apply that follows. The order
  // matters, as the apply works from the members read here.
  EXPECT_TRUE(page.OnKillActive());
  EXPECT_TRUE(page.OnApply());
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(fringes, 20u);
  // The defaults set the stress output box, which was clear for mode 2, and a set box is stored as
  // 0.
  EXPECT_EQ(mode, 0);
  EXPECT_FLOAT_EQ(rs[1], 242 / 255.f);
  EXPECT_EQ(inv[0], 0.0f);  // light result background: black texts
}

TEST_F(WidgetTest, LogfileDialog) {
  LONG produce = 1;
  CString dir = "/srv/logs", massive = "m.txt", thin = "t.txt", ext = ".txt";
  int dirMode = 0, nameMode = 0;
  CDLGLogfile logic(&produce, &dir, &massive, &thin, &ext, &dirMode, &nameMode);
  logic.m_strDefaultDir = "C:\\Documents and Settings\\Engineer\\Quorvel\\Ext\\Log";
  {
    CDLGLogfileWnd w(logic);
    EXPECT_EQ(w.windowTitle(), "Logfile settings");
    // The label shortens a long path by replacing its first folder with dots and keeps the drive
    // and the last folders. The stored path itself is not shortened.
    EXPECT_EQ(w.DirMode(0)->text(), "C:\\...\\Engineer\\Quorvel\\Ext\\Log");
    EXPECT_FALSE(w.BrowseButton()->isEnabled());
    EXPECT_TRUE(w.MassiveName()->isEnabled());
    EXPECT_FALSE(w.Extension()->isEnabled());
    // The second naming mode swaps what is needed: both file names are disabled and the extension
    // is enabled.
    w.NameMode(1)->click();
    EXPECT_FALSE(w.MassiveName()->isEnabled());
    EXPECT_FALSE(w.ThinName()->isEnabled());
    EXPECT_TRUE(w.Extension()->isEnabled());
    w.DirMode(2)->click();
    EXPECT_TRUE(w.BrowseButton()->isEnabled());
    // Browsing belongs to mode 2 alone, though the folder field is open in mode 1 as well.
    w.DirMode(1)->click();
    EXPECT_FALSE(w.BrowseButton()->isEnabled());
    EXPECT_TRUE(w.Folder()->isEnabled());
    EXPECT_EQ(w.MassiveName()->maxLength(), 50);
    w.ResetButton()->click();
    EXPECT_EQ(w.ThinName()->text(), "ThinWalled_log.txt");
    // Resetting filled the fields with defaults, and cancelling must still leave the caller's
    // strings as they were.
    w.reject();
  }
  EXPECT_EQ(massive, "m.txt");
  EXPECT_EQ(dir, "/srv/logs");
  CDLGLogfileWnd w(logic);
  // Takes the place of the folder dialog. Returning true means a folder was chosen and is then put
  // into the field.
  DlgPickers().chooseFolder = [](QWidget*, const QString& start, QString& folder) {
    EXPECT_FALSE(start.isEmpty());
    folder = "/var/tarvel";
    return true;
  };
  w.DirMode(2)->click();
  w.BrowseButton()->click();
  EXPECT_EQ(w.Folder()->text(), "/var/tarvel");
  w.accept();
  EXPECT_EQ(dir, "/var/tarvel");
  EXPECT_EQ(dirMode, 2);
}

TEST_F(WidgetTest, SymmetryCommentAndResolution) {
  CDlgSymm symm;
  // The stored code 4 corresponds to the third button, so code and button index differ.
  symm.m_nChoice = CDlgSymm::ChoiceFromCode(4);
  CDlgSymmWnd s(symm);
  EXPECT_EQ(s.windowTitle(), "Symmetry properties");
  EXPECT_TRUE(s.Choice(2)->isChecked());
  s.Choice(0)->setChecked(true);
  s.accept();
  // The second argument is the code held before; a valid choice overrides it, and button 0 gives
  // code 1. With no choice made, the 0 passed further down comes back.
  EXPECT_EQ(CDlgSymm::CodeFromChoice(symm.m_nChoice, 4), 1);
  CDlgSymm empty;
  CDlgSymmWnd e(empty);
  e.accept();  // left without a choice
  EXPECT_EQ(CDlgSymm::CodeFromChoice(empty.m_nChoice, 0), 0);

  CDlgComment comment;
  comment.m_strComment = "First\r\nSecond";
  CDlgCommentWnd c(comment);
  EXPECT_EQ(c.windowTitle(), "Comments");
  EXPECT_EQ(c.Submit()->text(), "&Submit to report");
  c.Text()->setPlainText("One\nTwo  \n");
  c.Submit()->setChecked(true);
  c.accept();
  // The text widget works with bare line feeds, while the comment is stored with CR LF pairs. The
  // spaces and the final break are kept here; Trimmed takes them off the end.
  EXPECT_EQ(comment.m_strComment, "One\r\nTwo  \r\n");
  EXPECT_EQ(CDlgComment::Trimmed(comment.m_strComment), "One\r\nTwo");
  EXPECT_EQ(comment.m_bSubmit, 1);

  CDlgResolution res;
  CDlgResolutionWnd r(res);
  EXPECT_EQ(r.windowTitle(), "Image resolution");
  EXPECT_EQ(r.Slider()->value(), 50);
  r.Slider()->setValue(80);  // keyboard only: no release
  // A moved slider doesn't change the percentage until it is released. The next step calls the
  // release handler directly, and 100 is taken over.
  EXPECT_EQ(res.m_nPercentage, 50);
  r.Slider()->setValue(100);
  r.OnReleasedCaptureSlider();
  EXPECT_EQ(res.m_nPercentage, 100);
  EXPECT_EQ(r.HintText()->toPlainText(), "100%\nHigh-grade images on low resolution printers");
}

TEST_F(WidgetTest, ParameterExportPage) {
  tarvel_test::TempDir dir;
  const CString settings = CString(dir.path().string().c_str()) + "/";
  CStringArray choices;
  GetExportChoices(TvlSectKind::Massive, choices);
  EXPECT_EQ(choices.GetSize(), 37);
  auto logic =
      std::make_unique<CParamExportPage>(kMassiveExportPage, ExportSettingsPath(settings, TvlSectKind::Massive),
                                         ExportSettingsPath("/nonexistent/", TvlSectKind::Massive), &choices);
  CIconSheet sheet(kExportSettingsCaption);
  // The page takes over the logic object, so the moved-from pointer must not be used below.
  auto* page = new CSelectPropPage(std::move(logic), &sheet);
  sheet.AddPage(page);
  EXPECT_EQ(sheet.windowTitle(), "Parameter Export Settings");
  EXPECT_EQ(sheet.Tabs()->tabText(0), "Massive");
  EXPECT_EQ(page->Items()->count(), 0);
  EXPECT_TRUE(page->Option(1005)->isChecked());
  EXPECT_TRUE(page->Radio(447)->isChecked());
  std::deque<CString> picks = {choices.GetAt(3), "Comment"};
  // Replaces the selection dialog and hands out the prepared picks in order. There are two, so
  // OnNewItem may run exactly twice: front() on an empty deque is undefined.
  page->chooseItem = [&](const CStringArray*, CString& chosen) {
    chosen = picks.front();
    picks.pop_front();
    return true;
  };
  page->OnNewItem();
  page->OnNewItem();
  ASSERT_EQ(page->Items()->count(), 2);
  // A key cannot be edited in place; the comment can.
  EXPECT_FALSE(page->Items()->item(0)->flags() & Qt::ItemIsEditable);
  EXPECT_TRUE(page->Items()->item(1)->flags() & Qt::ItemIsEditable);
  page->Items()->item(1)->setText("Section values");
  // This radio is the one written to the file as SCI.
  page->Radio(16145)->click();
  EXPECT_TRUE(page->IsModified());
  sheet.accept();
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  // Read as raw bytes, so the CR LF line ends can be checked as they stand in the file.
  const std::string written = tarvel_test::read_bytes(ExportSettingsPath(settings, TvlSectKind::Massive).str());
  EXPECT_NE(written.find("Number format = SCI\r\n"), std::string::npos);
  EXPECT_NE(written.find("BEGIN PARAMETERS\r\n" + choices.GetAt(3).str() + "\r\nSection values\r\nEND PARAMETERS"),
            std::string::npos);
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before the QApplication, whose constructor picks the platform plugin. This way the
  // tests need no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt allows no widget before this object exists, which is why the tests have a main of their
  // own. It lives until all tests have run.
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

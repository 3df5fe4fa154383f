// The edit dialogs' logic without a window: the width text of the section dialog with a
// decimal comma, the three-state "Disconnect node" box, the compound dialog's width filter,
// the massive section dialog's index map and the material combos.
#include <gtest/gtest.h>

#include <memory>

#include "dialogs/ddx.h"
#include "dialogs/edit.h"
#include "elastlib/material.h"

namespace {

// A material list that owns its materials.
struct Materials {
  // Holds bare pointers, as the dialogs expect; the materials belong to own, so this struct must
  // outlive every dialog that was given the list.
  CObList list;
  std::vector<std::unique_ptr<CMaterial>> own;
  explicit Materials(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      // Each material is allocated separately, so the pointers in the list stay valid when the
      // vector grows.
      own.push_back(std::make_unique<CMaterial>(n, 7.85e-9, 210000.0, 0.0, 0.3, 0.0));
      list.AddTail(own.back().get());
    }
  }
  // Indexes in the order of construction, not in the sorted order of a combo, which is what lets
  // the tests tell two materials of the same name apart.
  CMaterial* operator[](size_t i) const { return own[i].get(); }
};

// Text without a number gives 0, so "No change" and an empty field end alike. In "1,5,7" the first
// comma acts as the decimal point and reading stops at the second, giving 1.5.
TEST(EditSectionDialog, WidthTextReadsDecimalCommaAndLeadingPoint) {
  struct Case {
    const char* text;
    double width;
  } cases[] = {{"0,5", 0.5},   {",5", 0.5},        {".25", 0.25}, {"8", 8.0},
               {"12.5", 12.5}, {"No change", 0.0}, {"", 0.0},     {"1,5,7", 1.5}};
  for (const Case& c : cases) {
    // A new dialog for each row keeps the width of one case from carrying over to the next.
    CDlgEditSection d;
    d.m_strWidth = c.text;
    d.OnOK();
    EXPECT_DOUBLE_EQ(d.m_dWidth, c.width) << c.text;
  }
}

TEST(EditSectionDialog, SeveralSegmentsShowEditElementsWithoutAName) {
  Materials m{"VOID", "Default", "aluminium"};
  CDlgEditSection d;
  d.m_pMaterialList = &m.list;
  // Appended and not assigned: the expected "(mm)" has brackets that the test does not supply, and
  // the blanks around the unit have to go.
  d.m_strUnit += " mm ";
  d.m_strName = kDlgSeveralSegments;
  d.OnInitDialog();
  EXPECT_EQ(d.m_strCaption, CString("Edit Elements"));
  EXPECT_TRUE(d.m_strName.IsEmpty());
  EXPECT_FALSE(d.m_bNameEnabled);
  EXPECT_EQ(d.m_strUnit, CString("(mm)"));
  // "No change" first and chosen, then the names alphabetically.
  ASSERT_EQ(d.m_combo.entries.size(), 4u);
  EXPECT_EQ(d.m_combo.entries[0], CString("No change"));
  // The lower-case name comes first, so the order ignores case; by character codes "aluminium"
  // would follow "VOID".
  EXPECT_EQ(d.m_combo.entries[1], CString("aluminium"));
  EXPECT_EQ(d.m_combo.entries[2], CString("Default"));
  EXPECT_EQ(d.m_combo.entries[3], CString("VOID"));
  EXPECT_EQ(d.m_combo.selection, 0);
  // Entry 3 is "VOID", which was the first material in the list: the choice must go through the
  // sorted names and not use the entry number as a list index.
  d.OnSelchangeMaterial(3);
  EXPECT_EQ(d.m_pMaterial, m[0]);
  // Going back to "No change" has to clear the material chosen just before.
  d.OnSelchangeMaterial(0);
  EXPECT_EQ(d.m_pMaterial, nullptr);

  // Any other name selects the single-section form, where the name can be edited; no material list
  // is set here, and opening must cope with that.
  CDlgEditSection one;
  one.m_strName = "Web";
  one.OnInitDialog();
  EXPECT_EQ(one.m_strCaption, CString("Edit Section"));
  EXPECT_TRUE(one.m_bNameEnabled);
}

TEST(EditBeamDialog, ListsMaterialsAlphabeticallyAndChoosesTheLastOfAName) {
  Materials m{"VOID", "Steel", "Default", "Steel"};
  CDlgEditBeam d;
  d.m_pMaterialList = &m.list;
  // Third in the list but first in the sorted combo, so the expected selection is 0. There is no
  // "No change" entry in this dialog to shift the numbers.
  d.m_pMaterial = m[2];
  d.m_strUnit += "mm";
  d.OnInitDialog();
  ASSERT_EQ(d.m_combo.entries.size(), 4u);
  EXPECT_EQ(d.m_combo.entries[0], CString("Default"));
  EXPECT_EQ(d.m_combo.entries[3], CString("VOID"));
  EXPECT_EQ(d.m_combo.selection, 0);
  EXPECT_EQ(d.m_strUnit, CString("(mm)"));
  d.OnSelchangeMaterial(1);  // "Steel": the last material of that name
  // The sorted entries are Default, Steel, Steel, VOID. Entry 1 is the first "Steel", yet the
  // choice resolves by name to the last one in the list, m[3].
  EXPECT_EQ(d.m_pMaterial, m[3]);
}

TEST(EditNodeDialog, ThreeStateBoxCyclesUndeterminedCheckedUnchecked) {
  CDlgEditNode d;
  d.m_bOffsetMode = true;
  d.m_nUndetermined = 1;
  // With the member at 1 the first click already leads to checked; the second dialog below leaves
  // it at 0 and needs two.
  d.m_nDisconnect = 1;
  d.OnInitDialog();
  EXPECT_TRUE(d.m_bThreeState);
  EXPECT_EQ(d.BoxState(), CDlgEditNode::kIndeterminate);
  const CDlgEditNode::CheckState seen[3] = {CDlgEditNode::kChecked, CDlgEditNode::kUnchecked,
                                            CDlgEditNode::kIndeterminate};
  for (CDlgEditNode::CheckState s : seen) {
    // The state is compared after every click, so the three expected values also prove that the
    // cycle closes at indeterminate.
    d.OnClickDisconnect();
    EXPECT_EQ(d.BoxState(), s);
  }
  // Starting undetermined with the member 0 takes one more click to reach checked.
  CDlgEditNode late;
  late.m_nUndetermined = 1;
  late.OnInitDialog();
  late.OnClickDisconnect();
  // The first click shows no change in the box, although it has moved the dialog on: the next one
  // reaches checked.
  EXPECT_EQ(late.BoxState(), CDlgEditNode::kIndeterminate);
  late.OnClickDisconnect();
  EXPECT_EQ(late.BoxState(), CDlgEditNode::kChecked);
  // Two states only: each click toggles.
  CDlgEditNode two;
  two.OnInitDialog();
  EXPECT_FALSE(two.m_bThreeState);
  two.OnClickDisconnect();
  EXPECT_EQ(two.BoxState(), CDlgEditNode::kChecked);
  two.OnClickDisconnect();
  EXPECT_EQ(two.BoxState(), CDlgEditNode::kUnchecked);
}

TEST(EditNodeDialog, OpeningHidesTheSpacingOrShowsTheNoChangeNote) {
  CDlgEditNode none;
  none.m_bOffsetMode = true;
  // The untouched spacing of -1.0 stands for no spacing and is turned into 0.0 on opening, while a
  // spacing of 0.0 set beforehand is a real value and keeps the field visible.
  none.OnInitDialog();  // spacing -1.0: nothing to edit
  EXPECT_FALSE(none.m_bShowSpacing);
  EXPECT_FALSE(none.m_bShowNoChangeNote);
  EXPECT_EQ(none.m_dSpacing, 0.0);
  CDlgEditNode offsets;
  offsets.m_bOffsetMode = true;
  offsets.m_dSpacing = 0.0;
  offsets.OnInitDialog();
  EXPECT_TRUE(offsets.m_bShowSpacing);
  EXPECT_TRUE(offsets.m_bShowNoChangeNote);
  EXPECT_TRUE(offsets.m_bShowOffsets);
  EXPECT_FALSE(offsets.m_bShowCoordinates);
  CDlgEditNode one;
  // Without the offset mode the coordinates show, and the note stays away even though there is a
  // spacing.
  one.m_dSpacing = 2.5;
  one.OnInitDialog();
  EXPECT_TRUE(one.m_bShowCoordinates);
  EXPECT_FALSE(one.m_bShowNoChangeNote);

  double v = -1.0;
  CString error;
  // The upper bound itself is accepted. A negative number gets the range message, and a text that
  // is no number gets a different one.
  EXPECT_TRUE(CDlgEditNode::ReadSpacing("1e36", v, &error));
  EXPECT_FALSE(CDlgEditNode::ReadSpacing("-0.5", v, &error));
  EXPECT_EQ(error, DdxRangeMessage(0.0, 1e36));
  EXPECT_FALSE(CDlgEditNode::ReadSpacing("wide", v, &error));
  EXPECT_EQ(error, CString("Please enter a number."));
}

// Kept text stays as typed, even "7.5mm" with its width of 7.5, while refused text is replaced by
// "No change" and width 0. A zero is kept in forms such as "0", "." or "0.000", which may be the
// start of a longer number, but "00" is refused.
TEST(EditCompoundDialog, WidthFilterKeepsUsableTextAndTurnsTheRestIntoNoChange) {
  struct Case {
    const char* text;
    bool kept;
    double width;
  } cases[] = {
      {"0", true, 0.0},     {"5", true, 5.0},    {"7.5mm", true, 7.5},   {".", true, 0.0},  {"0.", true, 0.0},
      {"0.000", true, 0.0}, {".00", true, 0.0},  {"00", false, 0.0},     {"-", false, 0.0}, {"-3", false, 0.0},
      {"", false, 0.0},     {"abc", false, 0.0}, {"0.0001", true, 1e-4},
  };
  for (const Case& c : cases) {
    CDlgEditThWCrSect d;
    EXPECT_EQ(d.OnChangeWidth(c.text), c.kept) << c.text;
    EXPECT_DOUBLE_EQ(d.m_dWidth, c.width) << c.text;
    EXPECT_EQ(d.m_strWidth, c.kept ? CString(c.text) : CString("No change")) << c.text;
  }
  // Forty zeros after the point are too many.
  CDlgEditThWCrSect d;
  // CString with a character and a count repeats the character, so these two lines test both sides
  // of the limit: 39 zeros pass and 40 do not.
  EXPECT_TRUE(d.OnChangeWidth(CString("0.") + CString('0', 39)));
  EXPECT_FALSE(d.OnChangeWidth(CString("0.") + CString('0', 40)));
}

TEST(MassiveSectionDialog, IndexMapOfOneAndOfSeveralSections) {
  Materials m{"Default", "VOID"};
  CMassSectEditDlg several;
  // The index -1 stands for several sections: "No change" is put in front and every material moves
  // up by one, so entry 2 is m[1].
  several.Prepare(&m.list, -1);
  several.OnInitDialog();
  ASSERT_EQ(several.m_entries.size(), 3u);
  EXPECT_EQ(several.m_entries[0], CString("No change"));
  EXPECT_EQ(several.m_entries[1], CString("Default"));
  EXPECT_EQ(several.m_entries[2], CString("VOID"));
  EXPECT_EQ(several.m_nSelection, 0);
  EXPECT_FALSE(several.m_bNameEnabled);
  several.OnSelchangeMaterial(2);
  EXPECT_EQ(several.m_nSelection, 2);
  EXPECT_EQ(several.MaterialOf(2), m[1]);
  EXPECT_EQ(several.MaterialOf(0), nullptr);

  CMassSectEditDlg one;
  // A real index means one section: the entries then match the list without a shift, and the index
  // given becomes the selection.
  one.Prepare(&m.list, 1);
  one.OnInitDialog();
  ASSERT_EQ(one.m_entries.size(), 2u);
  EXPECT_EQ(one.m_entries[0], CString("Default"));
  EXPECT_TRUE(one.m_bNameEnabled);
  EXPECT_EQ(one.m_nSelection, 1);
  EXPECT_EQ(one.MaterialOf(1), m[1]);
  // Entries past either end give no material instead of reading outside the list.
  EXPECT_EQ(one.MaterialOf(2), nullptr);
  EXPECT_EQ(one.MaterialOf(-1), nullptr);
}

}  // namespace

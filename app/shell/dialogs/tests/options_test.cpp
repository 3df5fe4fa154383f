// Mesh control, the massive advanced options and the screen options.
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/ddx.h"
#include "dialogs/options.h"
#include "massive/statics.h"
#include "massive/tvlmassive.h"
#include "profilelib/statics.h"

namespace {

// Exercises the logic of the option pages without any widget. A page is filled from a compound or
// from pointers to the caller's variables, its members are then set the way a user's input would
// set them, and the apply call is checked for what it writes back. Reading a text and applying it
// are separate steps: the read changes the page's members, and the caller's variables change at
// the apply. The mesh tests use a fixture that resets the massive statics before and after each
// test, so no state carries over between them.
class MeshControlTest : public ::testing::Test {
 protected:
  void SetUp() override { MassiveResetStatics(); }
  void TearDown() override { MassiveResetStatics(); }
};

// A positive count in an automatic compound means a chosen subdivision (mode 2) and is shown. Zero
// or a negative count means the program's default (mode 0), and the program's 40 is shown instead.
// A compound that is not automatic gives mode 1 and shows its count, or 40 when that count is 0.
TEST_F(MeshControlTest, ModeFromTheCompound) {
  struct {
    bool automatic;
    int divisions;
    int mode;
    UINT shown;
  } rows[] = {{true, -57, 0, 40}, {true, 0, 0, 40}, {true, 12, 2, 12}, {false, 9, 1, 9}, {false, 0, 1, 40}};
  for (auto r : rows) {
    CTvlMassive comp;
    comp.m_bAutoMeshSize = r.automatic;
    comp.m_nEdgeDivisions = r.divisions;
    CAdvancedVOpt page;
    // The last argument comes back inverted: false here sets m_bSuppressWarnings, while the apply
    // test passes true and gets notify true.
    page.FillFromCompound(comp, 40, false);
    EXPECT_EQ(page.m_nControlMode, r.mode) << r.divisions;
    EXPECT_EQ(page.m_nDivisions, r.shown) << r.divisions;
    EXPECT_TRUE(page.m_bSuppressWarnings);
  }
  CAdvancedVOpt page;
  page.m_nProgramDivisions = 40;
  // The number stands on a line of its own between CR LF pairs. Mode 0 takes it from
  // m_nProgramDivisions and mode 2 from m_nDivisions; an unknown mode gives an empty text.
  EXPECT_NE(page.DescriptionText(0).Find("\r\n40\r\nelements"), -1);
  page.m_nDivisions = 12;
  EXPECT_NE(page.DescriptionText(2).Find("\r\n12\r\nelements"), -1);
  EXPECT_EQ(page.DescriptionText(5), "");
  EXPECT_TRUE(CAdvancedVOpt::DivisionsReadOnly(0));
  EXPECT_TRUE(CAdvancedVOpt::DivisionsReadOnly(1));
  EXPECT_FALSE(CAdvancedVOpt::DivisionsReadOnly(2));
}

// Mode 0 stores the program count negated (-40) and mode 1 stores it positive (40), whatever the
// user chose; mode 2 stores the chosen count. The return value isn't a plain comparison: in "user,
// count changed only" 17 becomes 40 and the call still returns false. A stored -39 under mode 0
// does count as a change, and mode -1 writes nothing, so the chosen 13 is dropped.
TEST_F(MeshControlTest, ApplyStoresTheModeAndSaysWhetherTheDocumentChanged) {
  struct {
    const char* name;
    bool automatic;
    int divisions;
    int mode;
    UINT chosen;
    bool modified;
    bool eAuto;
    int eDivisions;
  } rows[] = {
      {"default unchanged", true, -40, 0, 2, false, true, -40},
      {"default from user", false, 40, 0, 2, true, true, -40},
      {"default, other count", true, -39, 0, 2, true, true, -40},
      {"subdivide to user", true, 12, 1, 12, true, false, 40},
      {"user, count changed only", false, 17, 1, 17, false, false, 40},
      {"subdivide unchanged", true, 12, 2, 12, false, true, 12},
      {"subdivide changed", true, 12, 2, 13, true, true, 13},
      {"no mode", true, 12, -1, 13, false, true, 12},
  };
  for (auto r : rows) {
    SCOPED_TRACE(r.name);
    CTvlMassive comp;
    comp.m_bAutoMeshSize = r.automatic;
    comp.m_nEdgeDivisions = r.divisions;
    CAdvancedVOpt page;
    page.FillFromCompound(comp, 40, true);
    page.m_nControlMode = r.mode;
    page.m_nDivisions = r.chosen;
    // Starts false, so the true expected below can only come from ApplyToCompound.
    bool notify = false;
    EXPECT_EQ(page.ApplyToCompound(comp, notify), r.modified);
    EXPECT_EQ(comp.m_bAutoMeshSize, r.eAuto);
    EXPECT_EQ(comp.m_nEdgeDivisions, r.eDivisions);
    EXPECT_TRUE(notify);
  }
  CAdvancedVOpt page;
  CString error;
  EXPECT_FALSE(page.ReadDivisions("0", &error));
  EXPECT_EQ(error, "Please enter an integer between 1 and 100000.");
  // The range is what a document may store: beyond it a file is refused as damaged.
  EXPECT_FALSE(page.ReadDivisions("100001", &error));
  // The largest 32-bit int has to fail on the range as well, not slip through by wrapping around.
  EXPECT_FALSE(page.ReadDivisions("2147483647", &error));
  EXPECT_FALSE(page.ReadDivisions("1.5", &error));
  EXPECT_TRUE(page.ReadDivisions("100000", &error));
  // An accepted text lands in the page's member; no compound is involved yet.
  EXPECT_EQ(page.m_nDivisions, 100000u);
}

TEST(AdvancedOptions, RenumberingRadiosAndCodes) {
  // Indexed by button: the first three buttons stand for codes 1 to 3 and the last one for code 0,
  // so the two conversions are not a plain offset of one.
  const int codes[4] = {1, 2, 3, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(CPPRenum::CodeFromChoice(i), codes[i]);
    EXPECT_EQ(CPPRenum::ChoiceFromCode(codes[i]), i);
  }
  EXPECT_EQ(CPPRenum::ChoiceFromCode(5), -1);
  // The results-valid byte starts as "calculated"; confirming without change keeps it.
  int code = 1;
  bool valid = true;
  CPPRenum same(&code, &valid);
  // The page opened on code 1 and leaves it at 1, so the apply must not touch the valid flag.
  same.OnApply();
  EXPECT_TRUE(valid);
  CPPRenum none(&code, &valid);
  none.m_nChoice = 3;
  // Code 1 becomes 0. That difference is what clears the flag, which the page reaches through the
  // pointer it was given.
  none.OnApply();
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(valid);
  // The document's state is multiplied by the byte.
  int state = 1;
  state *= valid ? 1 : 0;
  EXPECT_EQ(state, 0);
  // A stored code of 5 shows no button and stays.
  code = 5;
  valid = true;
  CPPRenum odd(&code, &valid);
  EXPECT_EQ(odd.m_nChoice, -1);
  odd.OnApply();
  EXPECT_EQ(code, 5);
  EXPECT_TRUE(valid);
}

TEST(AdvancedOptions, ShearCenterPage) {
  EXPECT_STREQ(CPPTwoRad::kCaption, "Shear center");
  // Each label names what its shear type computes.
  EXPECT_STREQ(CPPTwoRad::kChoices[kShearFromStressResultants], "Shear analysis");
  EXPECT_STREQ(CPPTwoRad::kChoices[kShearFromWarping], "Torsion analysis");
  // The start value sets the button; the apply hands the chosen value to the callback.
  struct Case {
    int start;
    // A separate marker is needed because -1 already means that no button is set.
    int chosen;  // -2: left as it opened
    int button;
    std::vector<int> calls;
  };
  const Case cases[] = {
      {0, -2, 0, {0}},  {1, -2, 1, {1}}, {0, 1, 0, {1}},
      {1, 0, 1, {0}},   {2, -2, -1, {}},  // an unknown type shows no button and reports nothing
      {-1, -2, -1, {}}, {7, 1, -1, {1}},
  };
  for (const Case& c : cases) {
    std::vector<int> calls;
    // The callback keeps a reference to calls, so the vector is declared before the page and
    // outlives it.
    CPPTwoRad page(c.start, [&calls](int v) { calls.push_back(v); });
    EXPECT_EQ(page.m_nChoice, c.button) << c.start;
    if (c.chosen != -2) page.m_nChoice = c.chosen;
    page.OnApply();
    // Compares the whole list, so a second call or a call for an unset button fails too. Start 7
    // with choice 1 must report 1: an unknown start value doesn't block a later choice.
    EXPECT_EQ(calls, c.calls) << c.start << " " << c.chosen;
  }
  // Without a callback the apply does nothing (and does not crash).
  CPPTwoRad bare(1, {});
  // An empty std::function throws when it is called, so the page has to test it first.
  bare.OnApply();
}

TEST(AdvancedOptions, OtherPage) {
  int minElems = 400, trial = 7000, interp = 2;
  bool valid = true;
  {
    CPPOther page(&minElems, &trial, &valid, &interp);
    EXPECT_EQ(page.m_nMinElems, 400);
    // Changes the page's members and marks it modified. Since this page is destroyed without
    // OnApply, the three variables keep 400, 7000 and 2.
    page.OnRestoreDefault();
    EXPECT_TRUE(page.IsModified());
    EXPECT_EQ(page.m_nTrialNodes, 5000);
  }  // Cancel
  EXPECT_EQ(minElems, 400);
  EXPECT_EQ(trial, 7000);
  EXPECT_EQ(interp, 2);
  CPPOther page(&minElems, &trial, &valid, &interp);
  CString error;
  // The first text is the minimum element count with a lower limit of 2, the second the trial node
  // count with a lower limit of 100. The message names the limits of the field that failed.
  EXPECT_FALSE(page.ReadTexts("300", "99", &error));
  EXPECT_EQ(error, "Please enter an integer between 100 and 1000000.");
  EXPECT_FALSE(page.ReadTexts("1", "100", &error));
  EXPECT_FALSE(page.ReadTexts("1000001", "100", &error));  // what the settings file may hold
  EXPECT_EQ(error, "Please enter an integer between 2 and 1000000.");
  EXPECT_FALSE(page.ReadTexts("300", "1000001", &error));
  EXPECT_FALSE(page.ReadTexts("abc", "100", &error));
  EXPECT_EQ(error, kDdxNotInteger);
  EXPECT_TRUE(page.ReadTexts("400", "1000000", &error));
  // The element count stays 400 and the trial count goes from 7000 to 1000000; one changed value
  // is enough to clear the flag.
  page.OnApply();
  EXPECT_EQ(trial, 1000000);
  EXPECT_FALSE(valid);
  // Set again so that the second apply has to clear it by itself.
  valid = true;
  EXPECT_TRUE(page.ReadTexts("2", "100", &error));
  page.m_nInterpolation = 1;
  page.OnApply();
  EXPECT_EQ(minElems, 2);
  EXPECT_EQ(trial, 100);
  EXPECT_EQ(interp, 1);
  EXPECT_FALSE(valid);
}

// Holds the storage that the screen globals point to. The alpha entries start at values such as
// 0.7 and 0.25, so a test can tell an alpha that was written from one that was left alone.
struct ScreenFixture {
  float rs[4] = {216 / 255.f, 242 / 255.f, 1.f, 1.f};
  float md[4] = {1.f, 1.f, 1.f, 1.f};
  double mat[4] = {1.0, 0.5, 0.5, 0.5};
  double axis[4] = {1, 0, 0, 0.3};
  double grid[4] = {0, 0, 0, 0.3};
  float text[4] = {0, 0, 1, 0.7f};
  unsigned fringes = 12;
  unsigned gridType = 0;
  float inv[4] = {0.5f, 0.5f, 0.5f, 0.25f};
  int stressMode = 0;
  // The returned struct holds pointers into this fixture, so the fixture has to outlive every page
  // built from it.
  CScreenGlobals Globals() {
    CScreenGlobals g;
    g.fBckClrRsView = rs, g.fBckClrMdView = md, g.dMaterialColor = mat, g.dAxisColor = axis;
    g.dGridColor = grid, g.glcTextClr = text, g.uiFringeNum = &fringes, g.uiGridType = &gridType;
    g.glcInvBckGrnd = inv;
    return g;
  }
};

TEST(ScreenOptions, ChannelConversions) {
  EXPECT_EQ(CDlgColorOpt::ComponentToChannel(1.0), 255);
  // The product is cut off, not rounded: 0.5 * 255 = 127.5 gives 127. Components above 1 are held
  // at 255.
  EXPECT_EQ(CDlgColorOpt::ComponentToChannel(0.5), 127);
  EXPECT_EQ(CDlgColorOpt::ComponentToChannel(0.0), 0);
  EXPECT_EQ(CDlgColorOpt::ComponentToChannel(2.0), 255);
  EXPECT_EQ(CDlgColorOpt::ChannelToComponent(255), 1.0);
  EXPECT_DOUBLE_EQ(CDlgColorOpt::ChannelToComponent(51), 0.2);
}

// Confirming an untouched page still rewrites the colours, so this pins down which values change
// on the way through the channels.
TEST(ScreenOptions, OpenAndConfirmWithoutChanges) {
  ScreenFixture f;
  CDlgColorOpt page(f.Globals());
  page.m_pStressOutputMode = &f.stressMode;
  EXPECT_EQ(page.m_dOpacity, 50.0);
  page.OnInitDialog();
  // Mode 0 shows as a set box. Clearing the box stores 2, as the next test shows.
  EXPECT_EQ(page.m_bStressOutput, 1);
  EXPECT_EQ(page.m_clrResultBackground, TvlRGB(216, 242, 255));
  EXPECT_EQ(page.m_clrSurface, TvlRGB(255, 127, 127));
  EXPECT_EQ(page.m_uiContours, 12u);
  EXPECT_TRUE(page.OnApply(TvlActiveView::ThreeD));
  EXPECT_FLOAT_EQ(f.rs[0], 216 / 255.f);
  // Apply sets the alpha of both backgrounds to 0 and that of axis and grid to 1, whatever they
  // held before.
  EXPECT_EQ(f.rs[3], 0.0f);
  EXPECT_EQ(f.md[3], 0.0f);
  EXPECT_EQ(f.axis[3], 1.0);
  EXPECT_EQ(f.grid[3], 1.0);
  // The component 0.5 became channel 127 and returns as 127 / 255, about 0.498, while the alpha
  // comes from the opacity, 50 / 100.
  EXPECT_DOUBLE_EQ(f.mat[1], 127 / 255.0);
  EXPECT_EQ(f.mat[3], 0.5);
  EXPECT_FLOAT_EQ(f.text[3], 0.7f);  // the text alpha stays
  // A light result background: black texts, alpha unchanged.
  EXPECT_EQ(f.inv[0], 0.0f);
  EXPECT_EQ(f.inv[3], 0.25f);
  EXPECT_EQ(f.stressMode, 0);
}

TEST(ScreenOptions, DefaultsContrastAndStressOutput) {
  ScreenFixture f;
  CDlgColorOpt page(f.Globals());
  page.m_pStressOutputMode = &f.stressMode;
  page.OnInitDialog();
  page.OnRestoreDefaults();
  EXPECT_TRUE(page.IsModified());
  EXPECT_EQ(f.fringes, 12u);  // not before apply
  EXPECT_EQ(page.m_clrAxis, TvlRGB(255, 0, 0));
  EXPECT_EQ(page.m_clrResultBackground, TvlRGB(216, 242, 255));
  EXPECT_EQ(page.m_clrSurface, TvlRGB(255, 127, 127));
  EXPECT_EQ(page.m_clrStressOutput, TvlRGB(0, 0, 255));
  EXPECT_EQ(page.m_nGridType, 1);
  EXPECT_EQ(page.m_uiContours, 20u);
  EXPECT_EQ(page.m_dOpacity, 50.0);
  // A dark model background in a 2D view: white texts.
  EXPECT_TRUE(page.OnColorChange(CDlgColorOpt::kModelBackground, TvlRGB(40, 40, 40)));
  // An unknown control id is refused with false.
  EXPECT_FALSE(page.OnColorChange(999, TvlRGB(1, 2, 3)));
  page.m_bStressOutput = 0;
  CString error;
  // Opacity comes first, the number of contours second. The two refused reads that follow must
  // leave 30 and 0 in place, which the values after the apply confirm.
  EXPECT_TRUE(page.ReadTexts("30", "0", &error));
  EXPECT_FALSE(page.ReadTexts("101", "3", &error));
  EXPECT_FALSE(page.ReadTexts("30", "-1", &error));
  // The contrast follows the background of the active view: in 2D the dark model background gives
  // white, although the result background is light.
  EXPECT_TRUE(page.OnApply(TvlActiveView::TwoD));
  EXPECT_EQ(f.inv[0], 1.0f);
  EXPECT_EQ(f.stressMode, 2);
  EXPECT_EQ(f.fringes, 0u);
  EXPECT_EQ(f.gridType, 1u);
  EXPECT_DOUBLE_EQ(f.mat[3], 0.3);
  // No view: the globals are written, nothing is redrawn, the contrast stays.
  f.inv[0] = 0.5f;
  EXPECT_FALSE(page.OnApply(TvlActiveView::None));
  EXPECT_EQ(f.inv[0], 0.5f);
  // Reopening shows the box clear.
  CDlgColorOpt again(f.Globals());
  again.m_pStressOutputMode = &f.stressMode;
  again.OnInitDialog();
  EXPECT_EQ(again.m_bStressOutput, 0);
}

}  // namespace

// The materials dialog's working list: templates, edits, deletion and its refusals, the base
// material, Apply, OK and Cancel, and that no freed material stays reachable.
#include <cmath>
#include <functional>
#include <memory>

#include "dialog_support.h"
#include "dialogs/ddx.h"
#include "dialogs/materials.h"

using dlgtest::ScriptedRunner;
using doctest::DocTest;

namespace {

class MaterialsTest : public DocTest {
 protected:
  // A compound-like list of owned materials.
  struct OwnedList {
    CObList list;
    ~OwnedList() {
      while (!list.IsEmpty()) delete list.RemoveHead();
    }
    CMaterial* Add(const char* name, double E = 210000, double G = 81000, double nu = 0.3, double rho = 7.85e-6,
                   int elems = 0, DWORD flag = 0) {
      CMaterial* m = new CMaterial(name, rho, E, G, nu, 1.0e-5);
      for (int i = 0; i < elems; ++i) m->AddElem();
      m->SetFlag(flag);
      list.AddTail(m);
      return m;
    }
    CMaterial* At(int i) { return static_cast<CMaterial*>(list.GetAt(list.FindIndex(i))); }
    int Count() const { return (int)list.GetCount(); }
  };
  CMaterialUnits SI() { return CMaterialUnits::FromSettings(CUnitSettings::Current()); }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> v;
    for (auto& b : ui.boxes) v.push_back(b.text);
    return v;
  }
};

TEST_F(MaterialsTest, TemplatesAreThoseOfTheTable) {
  struct Row {
    const char* name;
    double E, G, nu, rho, r, g, b;
  } rows[] = {
      {"User-defined", 1.0, 0.5, 0.0, 1e-09, 100, 60, 60},
      {"Steel", 210000, 210000 / (2 * 1.3), 0.3, 7.85e-06, 75, 86, 75},
      {"Aluminium", 70000, 70000 / (2 * 1.33), 0.33, 2.7e-06, 65, 79, 94},
      // Normal-weight concrete, and G from its own E and nu.
      {"Concrete", 30000, 30000 / (2 * 1.225), 0.225, 2.4e-06, 89, 84, 65},
  };
  for (int type = 0; type < 4; ++type) {
    SCOPED_TRACE(type);
    const CMaterialTemplate& t = MaterialTemplate(type);
    const Row& r = rows[type];
    EXPECT_STREQ(t.name, r.name);
    EXPECT_DOUBLE_EQ(t.E, r.E);
    EXPECT_DOUBLE_EQ(t.G, r.G);
    EXPECT_EQ(t.nu, r.nu);
    EXPECT_EQ(t.density, r.rho);
    EXPECT_EQ(t.red, r.r);
    EXPECT_EQ(t.green, r.g);
    EXPECT_EQ(t.blue, r.b);
  }
  EXPECT_EQ(MaterialTemplate(3).G, 12244.897959183673);
  EXPECT_STREQ(CDlgMatType::kChoices[2], "&Aluminum");
}

TEST_F(MaterialsTest, EachTemplateReachesTheCompoundOnApply) {
  for (bool us : {false, true}) {
    DimconvResetStatics();
    if (us) iStandard = kUnitSystemUS;
    iConv[iStandard][kSlotModulus][kConvUnit] = 1;  // kN/cm² or ksi
    for (int type = 0; type < 4; ++type) {
      SCOPED_TRACE(testing::Message() << "type " << type << (us ? " US" : " SI"));
      OwnedList mats;
      mats.Add("Default", 210000, 0, 0.3, 7.85e-6, 0, CMaterial::kBaseMaterialBit);
      mats.Add("VOID");
      CMaterialDialog dlg(CMaterialUnits::FromSettings(CUnitSettings::Current()));
      dlg.Init(&mats.list, 0);
      ScriptedRunner run;
      run.Choose(type);
      dlg.OnNewMaterial(run);
      ASSERT_EQ(run.shown.size(), 1u);
      const CMaterialTemplate& t = MaterialTemplate(type);
      const CMaterialUnits u = CMaterialUnits::FromSettings(CUnitSettings::Current());
      // Shown in display units.
      EXPECT_EQ(run.shown[0].m_strName, t.name);
      EXPECT_DOUBLE_EQ(run.shown[0].m_dE, t.E * u.dModulusFactor);
      EXPECT_DOUBLE_EQ(run.shown[0].m_dDensity, t.density * u.dDensityFactor);
      EXPECT_EQ(run.shown[0].m_dOpacity, 50.0);
      EXPECT_EQ(dlg.GetListCount(), 3);
      EXPECT_EQ(dlg.GetSelection(), 2);
      EXPECT_EQ(mats.Count(), 2);  // nothing reaches the compound before Apply
      dlg.OnApply();
      ASSERT_EQ(mats.Count(), 3);
      CMaterial* m = mats.At(2);
      EXPECT_EQ(m->GetName(), t.name);
      EXPECT_NEAR(m->GetModOfElast(), t.E, 1e-12 * t.E);
      EXPECT_NEAR(m->GetModOfShear(), t.G, 1e-12 * t.G);
      EXPECT_EQ(m->GetNu(), t.nu);
      EXPECT_NEAR(m->GetRho(), t.density, 1e-12 * t.density);
      EXPECT_DOUBLE_EQ(m->GetRed(), t.red * 0.01);
      EXPECT_DOUBLE_EQ(m->GetSat(), 0.5);
      EXPECT_EQ(m->GetFlag(), 0u);
      EXPECT_EQ(m->GetElemCount(), 0);
      EXPECT_EQ(m->GetThermExp(), kMaterialThermalExpansion);
      // A second Apply adds nothing more: the lists stay in step.
      dlg.OnApply();
      EXPECT_EQ(mats.Count(), 3);
    }
  }
}

TEST_F(MaterialsTest, EditedFieldsAreStoredAndUntouchedValuesStayExact) {
  iConv[0][kSlotModulus][kConvUnit] = 1;  // kN/cm²: factor 0.1
  OwnedList mats;
  CMaterial* a = mats.Add("A", 210000.123456789, 80769.2307692307, 0.3000000001, 7.850000001e-6);
  CMaterial* b = mats.Add("B", 70000.1, 26000.3, 0.33, 2.7e-6);
  mats.Add("VOID");
  CMaterialDialog dlg(SI());
  dlg.Init(&mats.list, 1);
  EXPECT_EQ(dlg.GetFieldTexts().name, "B");
  EXPECT_EQ(dlg.GetUnits().strModulus, "kN/cm^2");
  EXPECT_EQ(dlg.GetUnits().strDensity, "kg/m^3");
  CMaterialFieldTexts t = dlg.GetFieldTexts();
  t.E = "8000";        // kN/cm²
  t.density = "2500";  // kg/m³
  t.opacity = "25";
  ASSERT_TRUE(dlg.StoreMaterialFields(t));
  // A only looked at.
  ASSERT_TRUE(dlg.SelectEntry(0));
  ASSERT_TRUE(dlg.StoreMaterialFields(dlg.GetFieldTexts()));
  ASSERT_TRUE(dlg.OnOK(dlg.GetFieldTexts()));
  EXPECT_EQ(b->GetModOfElast(), 80000.0);
  EXPECT_DOUBLE_EQ(b->GetRho(), 2.5e-6);
  EXPECT_EQ(b->GetSat(), 0.25);
  EXPECT_EQ(b->GetModOfShear(), 26000.3);
  EXPECT_EQ(a->GetModOfElast(), 210000.123456789);
  EXPECT_EQ(a->GetModOfShear(), 80769.2307692307);
  EXPECT_EQ(a->GetNu(), 0.3000000001);
  EXPECT_EQ(a->GetRho(), 7.850000001e-6);
  EXPECT_EQ(a->GetThermExp(), 1.0e-5);  // the write-back leaves it alone
}

TEST_F(MaterialsTest, VoidFieldsAndColourWell) {
  OwnedList mats;
  CMaterial* def = mats.Add("Default");
  def->SetColor(1.0, 1.0, 1.0);
  CMaterial* v = mats.Add("VOID");
  CMaterialDialog dlg(SI());
  dlg.Init(&mats.list, 0);
  EXPECT_TRUE(dlg.AreFieldsEnabled());
  // 100 % is the channel 254, not 255.
  EXPECT_EQ(dlg.GetColor(), TvlRGB(254, 254, 254));
  EXPECT_EQ(PercentToChannel(100), 254);
  EXPECT_EQ(ChannelToPercent(255), 100);
  EXPECT_EQ(ChannelToPercent(254), 99);
  dlg.SelectEntry(1);
  EXPECT_FALSE(dlg.AreFieldsEnabled());
  dlg.OnColorChange(TvlRGB(255, 255, 255));  // pure white shows 100 %
  EXPECT_EQ(dlg.GetFieldTexts().red, "100");
  EXPECT_EQ(dlg.GetFieldTexts().blue, "100");
  CMaterialFieldTexts t = dlg.GetFieldTexts();
  t.opacity = "40";
  dlg.StoreMaterialFields(t);
  dlg.OnApply();
  EXPECT_EQ(v->GetRed(), 1.0);
  EXPECT_EQ(v->GetSat(), 0.4);
  // The "VOID" entry keeps its name.
  EXPECT_FALSE(dlg.OnChangeName("Hole"));
  EXPECT_EQ(Boxes().back(), kTextCannotChangeVoid);
  EXPECT_EQ(dlg.GetFieldTexts().name, "VOID");
}

TEST_F(MaterialsTest, RenamesToEmptyDuplicateOrVoidAreRefused) {
  OwnedList mats;
  CMaterial* a = mats.Add("Steel");
  mats.Add("Wood");
  mats.Add("VOID");
  CMaterialDialog dlg(SI());
  dlg.Init(&mats.list, 0);
  struct Case {
    const char* name;
    const char* message;
  } cases[] = {{"", kTextMaterialNeedsName},
               {"void", kTextIllegalMaterialName},
               {"VOID", kTextIllegalMaterialName},
               {"WOOD", kTextDuplicateMaterial}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.boxes.clear();
    EXPECT_FALSE(dlg.OnChangeName(c.name));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, c.message);
    EXPECT_EQ(dlg.GetListEntry(0), "Steel");
    EXPECT_EQ(dlg.GetFieldTexts().name, "Steel");
  }
  EXPECT_TRUE(dlg.OnChangeName("STEEL"));  // its own name in other letters
  EXPECT_TRUE(dlg.OnChangeName("Steel S355"));
  EXPECT_EQ(dlg.GetListEntry(0), "Steel S355");
  EXPECT_EQ(a->GetName(), "Steel");  // not before Apply
  dlg.OnApply();
  EXPECT_EQ(a->GetName(), "Steel S355");
}

TEST_F(MaterialsTest, DeleteRefusals) {
  {
    OwnedList mats;
    mats.Add("Only");
    CMaterialDialog dlg(SI());
    dlg.Init(&mats.list, 0);
    dlg.OnDeleteMaterial();
    EXPECT_EQ(Boxes(), std::vector<std::string>{kTextCannotDeleteLast});
  }
  ui.boxes.clear();
  {
    OwnedList mats;
    mats.Add("Used", 1, 0, 0, 0, 3);
    mats.Add("Default");
    mats.Add("VOID");
    CMaterialDialog dlg(SI());
    dlg.Init(&mats.list, 0);
    dlg.OnDeleteMaterial();
    EXPECT_EQ(Boxes().back(), kTextCannotDeleteUsed);
    dlg.SelectEntry(2);
    dlg.OnDeleteMaterial();
    EXPECT_EQ(Boxes().back(), kTextCannotDeleteVoid);
    EXPECT_EQ(dlg.GetListCount(), 3);
  }
  ui.boxes.clear();
  {
    // "Default" (unused) goes; a second attempt on "VOID" says why "VOID" stays.
    OwnedList mats;
    mats.Add("Default");
    mats.Add("VOID");
    CMaterialDialog dlg(SI());
    dlg.Init(&mats.list, 0);
    dlg.OnDeleteMaterial();
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(dlg.GetListCount(), 1);
    EXPECT_EQ(dlg.GetListEntry(0), "VOID");
    dlg.OnDeleteMaterial();
    EXPECT_EQ(Boxes(), std::vector<std::string>{kTextCannotDeleteVoid});
  }
}

TEST_F(MaterialsTest, DeletionIsAppliedOnlyByApplyOrOk) {
  OwnedList mats;
  mats.Add("Default");
  mats.Add("Spare");
  mats.Add("VOID");
  {
    CMaterialDialog dlg(SI());
    dlg.Init(&mats.list, 1);
    dlg.OnDeleteMaterial();
    EXPECT_EQ(dlg.GetListCount(), 2);
    EXPECT_FALSE(dlg.HasWrittenBack());
  }  // Cancel: the dialog goes without a write-back
  ASSERT_EQ(mats.Count(), 3);
  EXPECT_EQ(mats.At(1)->GetName(), "Spare");
  CMaterialDialog dlg(SI());
  dlg.Init(&mats.list, 1);
  dlg.OnDeleteMaterial();
  dlg.OnApply();
  EXPECT_TRUE(dlg.HasWrittenBack());
  ASSERT_EQ(mats.Count(), 2);
  EXPECT_EQ(mats.At(0)->GetName(), "Default");
  EXPECT_EQ(mats.At(1)->GetName(), "VOID");
  // Later edits still reach the right materials.
  dlg.SelectEntry(0);
  ASSERT_TRUE(dlg.OnChangeName("Main"));
  dlg.OnApply();
  EXPECT_EQ(mats.At(0)->GetName(), "Main");
  EXPECT_EQ(mats.At(1)->GetName(), "VOID");
}

TEST_F(MaterialsTest, NameDeletedIsAnOrdinaryName) {
  OwnedList mats;
  CMaterial* used = mats.Add("Steel", 210000, 0, 0.3, 7.85e-6, 4);
  mats.Add("VOID");
  CMaterialDialog dlg(SI());
  dlg.Init(&mats.list, 0);
  ASSERT_TRUE(dlg.OnChangeName("DELETED"));
  dlg.OnApply();
  ASSERT_EQ(mats.Count(), 2);
  EXPECT_EQ(mats.At(0), used);
  EXPECT_EQ(used->GetName(), "DELETED");
  EXPECT_EQ(used->GetElemCount(), 4);
  // A new material "deleted" is a duplicate of it, nothing else.
  ScriptedRunner run;
  run.newSteps.push_back([](CNewMaterialDlg& d) {
    d.m_strName = "deleted";
    return IDOK;
  });
  dlg.AddNewMaterial(run, "x", 1, 1, 0, 1, 0, 0, 0);
  EXPECT_EQ(Boxes().back(), kTextDuplicateMaterial);
}

TEST_F(MaterialsTest, NewMaterialReopensWithWhatWasEnteredUntilCancel) {
  OwnedList mats;
  mats.Add("Steel");
  mats.Add("VOID");
  CMaterialDialog dlg(SI());
  dlg.Init(&mats.list, 0);
  ScriptedRunner run;
  run.Choose(1);
  run.newSteps.clear();
  run.newSteps.push_back([](CNewMaterialDlg& d) {
    d.m_strName = "steel";
    d.m_dE = 123.5;
    d.m_dOpacity = 70;
    return IDOK;
  });
  run.newSteps.push_back([](CNewMaterialDlg& d) {
    d.m_strName = "";
    return IDOK;
  });
  run.newSteps.push_back([](CNewMaterialDlg& d) {
    d.m_strName = "Void";
    return IDOK;
  });
  run.newSteps.push_back([](CNewMaterialDlg&) { return IDCANCEL; });
  dlg.OnNewMaterial(run);
  EXPECT_EQ(Boxes(),
            (std::vector<std::string>{kTextDuplicateMaterial, kTextMaterialNeedsName, kTextIllegalMaterialName}));
  ASSERT_EQ(run.shown.size(), 4u);
  EXPECT_EQ(run.shown[1].m_strName, "steel");
  EXPECT_EQ(run.shown[1].m_dE, 123.5);
  EXPECT_EQ(run.shown[1].m_dOpacity, 70);  // kept across the reopening
  EXPECT_EQ(run.shown[1].m_dNu, 0.3);
  EXPECT_EQ(dlg.GetListCount(), 2);  // Cancel ended the whole operation
  // Many refusals in a row open the dialog again and again, without growing the stack.
  ScriptedRunner many;
  for (int i = 0; i < 10000; ++i)
    many.newSteps.push_back([](CNewMaterialDlg& d) {
      d.m_strName = "";
      return IDOK;
    });
  ui.boxes.clear();
  dlg.AddNewMaterial(many, "", 1, 1, 0, 1, 0, 0, 0);
  EXPECT_EQ(ui.boxes.size(), 10000u);
}

TEST_F(MaterialsTest, NewMaterialAddedAndDeletedBeforeApplyNeverReachesTheCompound) {
  OwnedList mats;
  mats.Add("Default");
  mats.Add("VOID");
  CMaterialDialog dlg(SI());
  dlg.Init(&mats.list, 0);
  ScriptedRunner run;
  run.Choose(2);
  dlg.OnNewMaterial(run);
  ASSERT_EQ(dlg.GetListEntry(2), "Aluminium");
  dlg.OnDeleteMaterial();
  EXPECT_EQ(dlg.GetListCount(), 2);
  dlg.OnApply();
  EXPECT_EQ(mats.Count(), 2);
}

TEST_F(MaterialsTest, BaseMaterialAnswers) {
  struct Case {
    const char* name;
    std::vector<int> answers;
    bool aBase, bBase, cBase;
    size_t questions;
  } cases[] = {
      {"OK to both moves the flag", {IDOK, IDOK}, false, false, true, 2},
      {"Cancel at the first keeps both", {IDCANCEL}, true, true, false, 1},
      // Cancel at the second question puts back the flag cleared at the first.
      {"Cancel at the second restores the first", {IDOK, IDCANCEL}, true, true, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.boxes.clear();
    ui.answers.assign(c.answers.begin(), c.answers.end());
    OwnedList mats;
    CMaterial* a = mats.Add("A", 1, 0, 0, 0, 0, CMaterial::kBaseMaterialBit | 0x4);
    CMaterial* b = mats.Add("B", 1, 0, 0, 0, 0, CMaterial::kBaseMaterialBit);
    CMaterial* cm = mats.Add("C");
    mats.Add("VOID");
    CMaterialDialog dlg(SI());
    dlg.Init(&mats.list, 2);
    dlg.OnBaseMaterial();
    EXPECT_EQ(ui.boxes.size(), c.questions);
    EXPECT_EQ(ui.boxes[0].text, "The material A is base-material.\nDo you want to set C as base-material instead?");
    EXPECT_EQ(ui.boxes[0].type & MB_TYPEMASK, (UINT)MB_OKCANCEL);
    EXPECT_EQ(dlg.IsBase(), c.cBase);
    dlg.OnApply();
    EXPECT_EQ(a->IsFlagBit(CMaterial::kBaseMaterialBit) != 0, c.aBase);
    EXPECT_EQ(b->IsFlagBit(CMaterial::kBaseMaterialBit) != 0, c.bBase);
    EXPECT_EQ(cm->IsFlagBit(CMaterial::kBaseMaterialBit) != 0, c.cBase);
    if (c.aBase) {
      EXPECT_EQ(a->GetFlag(), CMaterial::kBaseMaterialBit | 0x4);
    }
  }
  // "VOID" is refused; the base material itself is unchecked without a question.
  ui.boxes.clear();
  OwnedList mats;
  CMaterial* a = mats.Add("A", 1, 0, 0, 0, 0, CMaterial::kBaseMaterialBit);
  mats.Add("VOID");
  CMaterialDialog dlg(SI());
  dlg.Init(&mats.list, 1);
  dlg.OnBaseMaterial();
  EXPECT_EQ(Boxes(), std::vector<std::string>{kTextVoidNotBase});
  dlg.SelectEntry(0);
  dlg.OnBaseMaterial();
  EXPECT_FALSE(dlg.IsBase());
  dlg.OnApply();
  EXPECT_EQ(a->GetFlag(), 0u);
}

TEST_F(MaterialsTest, OkValidatesBeforeWritingBack) {
  OwnedList mats;
  CMaterial* a = mats.Add("A", 1000);
  mats.Add("VOID");
  CMaterialDialog dlg(SI());
  dlg.Init(&mats.list, 0);
  dlg.OnDeleteMaterial();  // "A" is unused
  ASSERT_EQ(dlg.GetListEntry(0), "VOID");
  dlg.SelectEntry(0);
  struct Case {
    const char* field;
    const char* text;
    const char* message;
  } cases[] = {{"opacity", "101", "Please enter a number between 0 and 100."},
               {"red", "-1", "Please enter a number between 0 and 100."},
               {"opacity", "abc", kDdxNotNumber},
               {"opacity", "1e999", kDdxNotNumber}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ui.boxes.clear();
    CMaterialFieldTexts t = dlg.GetFieldTexts();
    (std::string(c.field) == "red" ? t.red : t.opacity) = c.text;
    EXPECT_FALSE(dlg.OnOK(t));
    EXPECT_EQ(Boxes(), std::vector<std::string>{c.message});
    EXPECT_EQ(mats.Count(), 2);  // nothing written back, "A" not freed
    EXPECT_EQ(mats.At(0), a);
    EXPECT_FALSE(dlg.HasWrittenBack());
  }
  EXPECT_TRUE(dlg.OnOK(dlg.GetFieldTexts()));
  EXPECT_EQ(mats.Count(), 1);
}

// A modulus in kN/cm² whose value in N/mm² is beyond the largest double is refused, in the
// fields of a material and in a new one: a document that held it could not be opened again.
TEST_F(MaterialsTest, AModulusBeyondWhatTheMaterialHoldsIsRefused) {
  iConv[0][kSlotModulus][kConvUnit] = 1;  // kN/cm²: factor 0.1
  OwnedList mats;
  CMaterial* a = mats.Add("A");
  mats.Add("VOID");
  CMaterialDialog dlg(SI());
  dlg.Init(&mats.list, 0);
  for (const char* field : {"E", "G"}) {
    SCOPED_TRACE(field);
    ui.boxes.clear();
    CMaterialFieldTexts t = dlg.GetFieldTexts();
    (std::string(field) == "E" ? t.E : t.G) = "1e308";  // 1e309 N/mm²
    EXPECT_FALSE(dlg.OnOK(t));
    EXPECT_EQ(Boxes(), std::vector<std::string>{kDdxNotNumber});
    EXPECT_EQ(a->GetModOfElast(), 210000.0);
    EXPECT_EQ(a->GetModOfShear(), 81000.0);
  }
  // The largest that fits is taken.
  CMaterialFieldTexts t = dlg.GetFieldTexts();
  t.E = "1e307";
  EXPECT_TRUE(dlg.OnOK(t));
  EXPECT_DOUBLE_EQ(a->GetModOfElast(), 1e308);

  CMaterialDialog fresh(SI());
  fresh.Init(&mats.list, 0);
  ScriptedRunner run;
  run.Choose(1);
  run.newSteps.clear();
  run.newSteps.push_back([](CNewMaterialDlg& d) {
    d.m_strName = "Huge";
    d.m_dE = 1e308;
    return IDOK;
  });
  run.newSteps.push_back([](CNewMaterialDlg&) { return IDCANCEL; });
  ui.boxes.clear();
  fresh.OnNewMaterial(run);
  EXPECT_EQ(Boxes(), std::vector<std::string>{kDdxNotNumber});
  ASSERT_EQ(run.shown.size(), 2u);
  EXPECT_EQ(run.shown[1].m_dE, 1e308);  // reopened with what was entered
  EXPECT_EQ(fresh.GetListCount(), 2);
}

// A document whose segments use "Default" and a frame whose active material is deleted: after
// the write-back nothing freed is reachable (the sanitizer build reads every pointer).
TEST_F(MaterialsTest, NoFreedMaterialStaysReachable) {
  CThTvlDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  AddIPE(doc);
  CObList* list = doc.GetCrSectComp()->GetMaterialList();
  CMaterial* def = Material(doc, "Default");
  ASSERT_NE(def, nullptr);
  ASSERT_GT(def->GetElemCount(), 0);
  doctest::FakeFrame frame;
  CMaterialDialog dlg(SI());
  dlg.Init(list, 0, &frame.m_pActiveMaterial);
  ScriptedRunner run;
  run.Choose(1);
  dlg.OnNewMaterial(run);
  dlg.OnApply();
  CMaterial* steel = Material(doc, "Steel");
  ASSERT_NE(steel, nullptr);
  frame.m_pActiveMaterial = steel;
  // "Default" is used by the walls: refused; "Steel" goes.
  dlg.SelectEntry(0);
  dlg.OnDeleteMaterial();
  EXPECT_EQ(Boxes().back(), kTextCannotDeleteUsed);
  ASSERT_EQ(dlg.GetListEntry(2), "Steel");
  dlg.SelectEntry(2);
  dlg.OnDeleteMaterial();
  ASSERT_TRUE(dlg.OnOK(dlg.GetFieldTexts()));
  EXPECT_EQ(Material(doc, "Steel"), nullptr);
  // The frame now holds the base material, which is still listed.
  ASSERT_EQ(frame.m_pActiveMaterial, def);
  EXPECT_EQ(frame.m_pActiveMaterial->GetName(), "Default");
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    CMaterial* m = static_cast<CMaterial*>(list->GetNext(pos));
    EXPECT_FALSE(m->GetName().IsEmpty());
  }
  // Every segment's material is one of the list.
  CTvlThinWalled* comp = doc.GetThinWalled();
  EXPECT_EQ(def->GetElemCount() > 0, true);
  EXPECT_EQ(comp->GetMaterialList()->Find(def) != nullptr, true);
}

}  // namespace

namespace {

// The numbers of the dialogs' fields: the shortest text that reads back as the value, a zero
// without sign, and a value in a display unit without the conversion's noise, so that what a
// field shows is what the calculation takes.
TEST(DialogNumberTexts, ShortestTextsThatReadBackAsTheValue) {
  struct Row {
    double value;
    const char* text;
  } rows[] = {
      {7850, "7850"},
      {81000, "81000"},
      {26315.78947368421, "26315.78947368421"},  // 70000 / 2.66 needs its 16 digits
      {-0.0, "0"},
      {1e-300, "1e-300"},
      {0.1 + 0.2, "0.30000000000000004"},
      {-2.5, "-2.5"},
      {7.85e-6, "7.85e-006"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(DdxFormatDouble(r.value), r.text);
    double back = 1.0;
    ASSERT_TRUE(DdxParseDouble(DdxFormatDouble(r.value), back));
    EXPECT_EQ(back, r.value);
  }
  // In a display unit: 7.85e-6 kg/mm^3 x 1e9 is 7849.999999999999 (the product's rounding);
  // "7850" reads back through the same factor as the stored 7.85e-6.
  EXPECT_NE(7.85e-6 * 1e9, 7850.0);
  EXPECT_EQ(DdxFormatDisplay(7.85e-6 * 1e9, 1e9), "7850");
  EXPECT_EQ(DdxFormatDisplay(-0.0 * 0.1, 0.1), "0");
  EXPECT_EQ(DdxFormatDisplay(2.0 / 3.0, 1.0), "0.6666666666666666");
}

TEST_F(MaterialsTest, FieldsShowTheValuesTheCalculationTakes) {
  struct Row {
    const char* what;
    int modulusUnit;  // 0 N/mm^2, 1 kN/cm^2 (factor 0.1)
    double E, G, nu, rho;
    const char *shownE, *shownG, *shownDensity;
  } rows[] = {
      {"steel with its own G", 0, 210000, 81000, 0.3, 7.85e-6, "210000", "81000", "7850"},
      // G = 0: the calculation takes E / (2 (1 + nu)) = 210000 / 2.6, and so does the field, in
      // ten significant digits.
      {"steel with G derived", 0, 210000, 0, 0.3, 7.85e-6, "210000", "80769.23077", "7850"},
      {"aluminium", 0, 70000, 26315.78947368421, 0.33, 2.7e-6, "70000", "26315.78947", "2700"},
      {"kN/cm^2", 1, 210000, 81000, 0.3, 7.85e-6, "21000", "8100", "7850"},
      {"negative zero and a tiny density", 0, -0.0, 5, 0.3, 1e-300, "0", "5", "1e-291"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    iConv[0][kSlotModulus][kConvUnit] = r.modulusUnit;
    OwnedList mats;
    CMaterial* m = mats.Add("M", r.E, r.G, r.nu, r.rho);
    CMaterialDialog dlg(SI());
    dlg.Init(&mats.list, 0);
    const CMaterialFieldTexts& t = dlg.GetFieldTexts();
    EXPECT_EQ(t.E, r.shownE);
    EXPECT_EQ(t.G, r.shownG);
    EXPECT_EQ(t.density, r.shownDensity);
    // Each text read through the field's factor is the value the material holds (or, for a
    // derived G, the one the calculation derives) to the ten digits shown.
    const double fM = dlg.GetUnits().dModulusFactor, fD = dlg.GetUnits().dDensityFactor;
    double e = 0, g = 0, rho = 0;
    ASSERT_TRUE(DdxParseDouble(t.E, e) && DdxParseDouble(t.G, g) && DdxParseDouble(t.density, rho));
    EXPECT_EQ(e / fM, r.E);
    EXPECT_NEAR(g / fM, m->GetEffModOfShear(), 5e-10 * m->GetEffModOfShear());
    EXPECT_NEAR(rho / fD, r.rho, 5e-10 * r.rho);
    // OK with the fields as shown leaves a derived G derived.
    ASSERT_TRUE(dlg.OnOK(t));
    EXPECT_EQ(m->GetModOfShear(), r.G);
  }
  // A derived G follows a new E (100000 / 2.6) and stays derived through OK.
  iConv[0][kSlotModulus][kConvUnit] = 0;
  OwnedList mats;
  CMaterial* m = mats.Add("M", 210000, 0, 0.3, 7.85e-6);
  CMaterialDialog dlg(SI());
  dlg.Init(&mats.list, 0);
  CMaterialFieldTexts t = dlg.GetFieldTexts();
  t.E = "100000";
  ASSERT_TRUE(dlg.StoreMaterialFields(t));
  EXPECT_EQ(dlg.GetFieldTexts().G, "38461.53846");
  ASSERT_TRUE(dlg.OnOK(dlg.GetFieldTexts()));
  EXPECT_EQ(m->GetModOfElast(), 100000.0);
  EXPECT_EQ(m->GetModOfShear(), 0.0);
}

}  // namespace

namespace {

// Apply and OK change the document only when they change a material: OK on the fields as shown
// (in both unit systems, where E, G and density are shown converted) and Apply twice write
// nothing; a changed value, opacity or name, a base flag, a deletion or a new material does.
TEST_F(MaterialsTest, AWriteBackOfAnUntouchedListChangesNothing) {
  struct Row {
    const char* what;
    std::function<void(CMaterialDialog&)> edit;
    bool changes;
  } rows[] = {
      {"nothing", [](CMaterialDialog&) {}, false},
      {"Apply twice", [](CMaterialDialog& d) { d.OnApply(); }, false},
      {"E",
       [](CMaterialDialog& d) {
         CMaterialFieldTexts t = d.GetFieldTexts();
         t.E = "1234";
         d.StoreMaterialFields(t);
       },
       true},
      {"opacity",
       [](CMaterialDialog& d) {
         CMaterialFieldTexts t = d.GetFieldTexts();
         t.opacity = "50";
         d.StoreMaterialFields(t);
       },
       true},
      {"name", [](CMaterialDialog& d) { d.OnChangeName("Plate"); }, true},
      {"base material", [](CMaterialDialog& d) { d.OnBaseMaterial(); }, true},
      {"deletion",
       [](CMaterialDialog& d) {
         d.SelectEntry(1);
         d.OnDeleteMaterial();
       },
       true},
  };
  for (bool us : {false, true}) {
    DimconvResetStatics();
    if (us) iStandard = kUnitSystemUS;
    for (const Row& r : rows) {
      SCOPED_TRACE(testing::Message() << r.what << (us ? " US" : " SI"));
      OwnedList mats;
      CMaterial* def = mats.Add("Default", 210000, 80769.23076923077, 0.3, 7.85e-6, 1);
      mats.Add("Spare", 70000, 26315.78947368421, 0.33, 2.7e-6);
      mats.Add("VOID");
      CMaterialDialog dlg(CMaterialUnits::FromSettings(CUnitSettings::Current()));
      dlg.Init(&mats.list, 0);
      r.edit(dlg);
      ASSERT_TRUE(dlg.OnOK(dlg.GetFieldTexts()));
      EXPECT_EQ(dlg.HasWrittenBack(), r.changes);
      if (!r.changes) {
        EXPECT_EQ(def->GetModOfElast(), 210000.0);
        EXPECT_EQ(def->GetModOfShear(), 80769.23076923077);
        EXPECT_EQ(def->GetRho(), 7.85e-6);
        EXPECT_EQ(mats.Count(), 3);
      }
    }
  }
  DimconvResetStatics();
}

// A new material is a change too.
TEST_F(MaterialsTest, ANewMaterialIsAWriteBack) {
  OwnedList mats;
  mats.Add("Default");
  mats.Add("VOID");
  ScriptedRunner runner;
  runner.Choose(1);
  CMaterialDialog dlg(SI());
  dlg.Init(&mats.list, 0);
  dlg.OnNewMaterial(runner);
  ASSERT_EQ(dlg.GetListCount(), 3);
  ASSERT_TRUE(dlg.OnOK(dlg.GetFieldTexts()));
  EXPECT_TRUE(dlg.HasWrittenBack());
  EXPECT_EQ(mats.Count(), 3);
}

}  // namespace

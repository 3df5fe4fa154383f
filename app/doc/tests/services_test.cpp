// The document services: the stress range with its unit, the section-forces dialog in display
// units, and the section dialogs of both kinds with their name checks.
#include "dimconv/slots.h"
#include "doc/mtvldoc.h"
#include "doc_support.h"
#include "massive/statics.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"

namespace doctest {
namespace {

using ServicesTest = DocTest;

void SetUnit(int slot, int unit) {
  CUnitSettings u = CUnitSettings::Current();
  u.m_iConv[u.System()][slot][kConvUnit] = unit;
  u.MakeCurrent();
}

TEST_F(ServicesTest, StressRangeInDisplayUnits) {
  CThTvlDoc doc;
  AddIPE(doc);
  const double N = 1000.0, Bi = 8.0e9;
  doc.GetCrSectComp()->SetForce(0, N);
  doc.GetCrSectComp()->SetForce(7, Bi);
  ASSERT_TRUE(doc.RunCalculation());
  ASSERT_EQ(doc.m_nCalcState, 1);
  const double A = 2772.4;
  struct Case {
    const char* name;
    int component;
    int slot, unit;  // unit choice of the slot
    bool raw;
    const char* label;
    double factor;
  };
  const Case cases[] = {
      {"raw stress", 0, kSlotStress, 1, true, "N/mm\xB2", 1.0},
      {"stress in kN/cm^2", 0, kSlotStress, 1, false, "kN/cm\xB2", 0.1},
      {"stress in N/mm^2", 0, kSlotStress, 0, false, "N/mm\xB2", 1.0},
      {"the active one", -1, kSlotStress, 2, false, "kN/m\xB2", 1.0e3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DimconvResetStatics();
    SetUnit(c.slot, c.unit);
    doc.SetStressKind(0);
    double mx = 0, mn = 0;
    CString unit;
    ASSERT_TRUE(doc.GetActStressRange(c.component, mx, mn, unit, c.raw));
    EXPECT_EQ(unit, c.label);
    EXPECT_NEAR(mx, N / A * c.factor, 1e-9 * N / A * c.factor) << "sigma = N / A";
    EXPECT_NEAR(mn, N / A * c.factor, 1e-9 * N / A * c.factor);
  }
  // The sectorial coordinate is an area of the Omega slot: b h' / 4 at the flange tips.
  DimconvResetStatics();
  SetUnit(kSlotOmega, 1);
  double mx = 0, mn = 0;
  CString unit;
  ASSERT_TRUE(doc.GetActStressRange(8, mx, mn, unit, false));
  EXPECT_EQ(unit, "m\xB2");
  const double omega = kB * (kH - kTf) / 4;
  EXPECT_NEAR(mx, omega * 1e-6, 1e-9 * omega * 1e-6);
  EXPECT_NEAR(mn, -omega * 1e-6, 1e-9 * omega * 1e-6);
  ASSERT_TRUE(doc.GetActStressRange(8, mx, mn, unit, true));
  EXPECT_EQ(unit, "mm\xB2");
  EXPECT_NEAR(mx, omega, 1e-9 * omega);
  // Asking for a component leaves the one the views show alone.
  doc.SetStressKind(0);
  ASSERT_TRUE(doc.GetActStressRange(8, mx, mn, unit, true));
  EXPECT_EQ(doc.GetStressKind(), 0);
  // Without results nothing is scaled and the answer is false.
  doc.GetCrSectComp()->ResetParam();
  EXPECT_FALSE(doc.GetActStressRange(0, mx, mn, unit, false));
}

TEST_F(ServicesTest, SectionForcesDialogInDisplayUnits) {
  // Thin-walled, forces in kN and moments of choice 2 (force unit 0 times length unit 0: N mm).
  CThTvlDoc doc;
  AddIPE(doc);
  const double stored[8] = {1000.0, 2.0e6, 3.0e6, 400.0, 500.0, 6.0e5, 7.0e4, 8.0e7};
  for (int i = 0; i < 8; ++i) doc.GetCrSectComp()->SetForce(i, stored[i]);
  SetUnit(kSlotForce, 1);
  SetUnit(kSlotMoment, 2);
  doc.m_nCalcState = 1;
  doc.m_bModified = FALSE;
  RecordingView view;
  doc.AddView(&view);
  CTvlForcesDialog shown;
  host.forcesSteps.push_back([&](CTvlForcesDialog& d) {
    shown = d;
    for (double& v : d.values) v *= 2.0;
    return IDOK;
  });
  doc.EditForces();
  EXPECT_TRUE(shown.bThinWalled);
  // N_x, M_x,stv, M_x,wrp, M_y, V_y, M_z, V_z, Bi in display units.
  const double expected[8] = {1.0, 6.0e5, 7.0e4, 2.0e6, 0.4, 3.0e6, 0.5, 8.0e7};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(shown.values[i], expected[i], 1e-9 * expected[i]) << i;
  EXPECT_EQ(shown.labels[0], "kN");
  EXPECT_EQ(shown.labels[7].Right(1), "\xB2");
  EXPECT_EQ(shown.labels[7].Find("^2"), -1);
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(doc.GetCrSectComp()->GetForce(i), 2.0 * stored[i], 1e-9 * stored[i]) << i;
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.m_nCalcState, 1);  // results stay
  EXPECT_EQ(view.seen.size(), 1u);
  // Cancel changes nothing but updates the views.
  doc.EditForces();
  EXPECT_NEAR(doc.GetCrSectComp()->GetForce(0), 2000.0, 1e-9);
  EXPECT_EQ(view.seen.size(), 2u);

  // Massive: six values; OK with the values unchanged stores the same forces.
  DimconvResetStatics();
  MassiveResetStatics();
  CMTvlDoc mass;
  for (int i = 0; i < 8; ++i) mass.GetCrSectComp()->SetForce(i, stored[i]);
  host.forcesSteps.push_back([&](CTvlForcesDialog& d) {
    shown = d;
    return IDOK;
  });
  mass.EditForces();
  EXPECT_FALSE(shown.bThinWalled);
  for (int i : {0, 1, 2, 3, 4, 5}) EXPECT_NEAR(mass.GetCrSectComp()->GetForce(i), stored[i], 1e-9 * stored[i]) << i;
}

TEST_F(ServicesTest, ThinWalledSectionDialog) {
  CThTvlDoc doc;
  AddIPE(doc);
  CTvlThinWalled* comp = doc.GetThinWalled();
  CTvlThSect* ipe = static_cast<CTvlThSect*>(comp->CObList::GetHead());
  CTvlThSect* other = tvlthin::CreateRect(10, 100, Material(doc, "Default"), comp);
  other->SetName("Plate");
  SetUnit(kSlotLength, 1);  // m
  doc.m_nCalcState = 1;
  doc.m_bModified = FALSE;
  // A name in use is refused and the dialog comes again; then a new name is kept.
  host.thinSteps.push_back([](CTvlThinSectionDialog& d) {
    d.name = " Plate ";
    return IDOK;
  });
  CTvlThinSectionDialog second;
  host.thinSteps.push_back([&](CTvlThinSectionDialog& d) {
    second = d;
    d.name = "  Web ";
    return IDOK;
  });
  EXPECT_EQ(doc.EditSection(ipe), 0);
  EXPECT_EQ(host.thinRuns, 2);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "The name is allready used");
  EXPECT_EQ(second.noChangeEntry, "No change");
  EXPECT_EQ(second.widthCaption, "m");
  EXPECT_EQ(second.width, 0.0);
  EXPECT_EQ(second.pChosen, nullptr);
  EXPECT_EQ(ipe->GetName(), "Web");
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.m_nCalcState, 1);  // a new name keeps the results
  EXPECT_EQ(host.manager.rebuilds, 1);
  // A width of 0.008 m and "VOID": every segment of the section, results reset.
  host.thinSteps.push_back([&](CTvlThinSectionDialog& d) {
    d.width = 0.008;
    d.pChosen = Material(doc, "VOID");
    return IDOK;
  });
  doc.EditSection(ipe);
  int segs = 0;
  ipe->ForEachSegment([&](CThWSeg* s) {
    ++segs;
    EXPECT_NEAR(s->GetHeight(), 8.0, 1e-12);
    EXPECT_EQ(s->GetMaterial(), Material(doc, "VOID"));
  });
  EXPECT_EQ(segs, 5);
  EXPECT_EQ(doc.m_nCalcState, 0);
  other->ForEachSegment([&](CThWSeg* s) { EXPECT_EQ(s->GetHeight(), 10.0); });
}

TEST_F(ServicesTest, MassiveSectionDialog) {
  MassiveResetStatics();
  CMTvlDoc doc;
  CTvlMassive* comp = doc.GetMassive();
  CTvlMSect* a = CTvlMSect::CreateRect(100, 50, Material(doc, "Default"));
  CTvlMSect* b = CTvlMSect::CreateRect(10, 10, Material(doc, "Default"));
  comp->AddTail(a);
  comp->AddTail(b);
  b->SetName("Web");
  doc.m_nCalcState = 1;
  struct Case {
    const char* name;
    std::vector<const char*> typed;  // one dialog run each, the last one accepted
    std::vector<const char*> boxes;
    const char* after;
  };
  const Case cases[] = {
      {"blank name", {"   ", "Flange"}, {"The section must have a name"}, "Flange"},
      {"name in use as typed", {"Web", "Top"}, {"The name is already in use"}, "Top"},
      {"name in use once trimmed", {"  Web ", "Bottom"}, {"The name is already in use"}, "Bottom"},
      {"trimmed", {"  Chord "}, {}, "Chord"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.boxes.clear();
    host.massRuns = 0;
    for (const char* t : c.typed)
      host.massSteps.push_back([t](CTvlMassSectionDialog& d) {
        d.name = t;
        return IDOK;
      });
    doc.EditSection(a);
    EXPECT_EQ(host.massRuns, (int)c.typed.size());
    ASSERT_EQ(ui.boxes.size(), c.boxes.size());
    for (size_t i = 0; i < c.boxes.size(); ++i) EXPECT_EQ(ui.boxes[i].text, c.boxes[i]);
    EXPECT_EQ(a->GetName(), c.after);
    EXPECT_EQ(b->GetName(), "Web");
    EXPECT_EQ(doc.m_nCalcState, 1);  // renaming keeps the results
  }
  // Another material resets the results.
  host.massSteps.push_back([](CTvlMassSectionDialog& d) {
    EXPECT_EQ(d.selection, 0);
    d.selection = 1;
    return IDOK;
  });
  doc.EditSection(a);
  EXPECT_EQ(a->GetMaterial(), Material(doc, "VOID"));
  EXPECT_EQ(doc.m_nCalcState, 0);
  // Several sections: entry 0 is "No change", entry i material i - 1.
  CObList both;
  both.AddTail(a);
  both.AddTail(b);
  doc.m_nCalcState = 1;
  host.massSteps.push_back([](CTvlMassSectionDialog& d) {
    EXPECT_EQ(d.selection, -1);
    d.selection = 0;
    return IDOK;
  });
  doc.EditSection(&both);
  EXPECT_EQ(doc.m_nCalcState, 1);
  host.massSteps.push_back([](CTvlMassSectionDialog& d) {
    d.selection = 1;
    return IDOK;
  });
  doc.EditSection(&both);
  EXPECT_EQ(a->GetMaterial(), Material(doc, "Default"));
  EXPECT_EQ(b->GetMaterial(), Material(doc, "Default"));
  EXPECT_EQ(doc.m_nCalcState, 0);
}

}  // namespace
}  // namespace doctest

namespace doctest {
namespace {

// A program without a shell has nobody to answer its dialogs: each of the host's dialog runners
// is an unanswered question that names the dialog (a test that reaches one without scripting it
// fails), and answers Cancel, so that nothing is edited.
TEST_F(ServicesTest, DialogsWithoutAShellAreUnansweredQuestions) {
  TvlSetDocHost(nullptr);
  static std::vector<std::string> heard;
  heard.clear();
  const AfxUnansweredHandler before = AfxSetUnansweredHandler([](const CString& text, UINT nType) {
    heard.push_back(text.str());
    return AfxDefaultMessageBoxAnswer(nType);
  });
  CTvlDocHost* host = TvlGetDocHost();
  CTvlForcesDialog forces;
  CTvlMassSectionDialog massSection;
  CTvlThinSectionDialog thinSection;
  CTvlSaveFileDialog save;
  CTvlAdvancedOptions options;
  CString comment;
  int submit = 0, symmetry = 1;
  const int answers[] = {host->RunForcesDialog(forces),           host->RunMassSectionDialog(massSection),
                         host->RunThinSectionDialog(thinSection), host->RunSaveFileDialog(save),
                         host->RunSymmetryDialog(symmetry),       host->RunAdvancedOptions(options),
                         host->RunCommentDialog(comment, submit)};
  AfxSetUnansweredHandler(before);
  for (int answer : answers) EXPECT_EQ(answer, IDCANCEL);
  const char* const names[] = {"Section forces", "Edit Section (massive)", "Edit Section (thin-walled)",
                               "Save file",      "Symmetry properties",    "Advanced Options",
                               "Comments"};
  ASSERT_EQ(heard.size(), std::size(names));
  for (size_t i = 0; i < heard.size(); ++i)
    EXPECT_NE(heard[i].find(std::string("\"") + names[i] + "\""), std::string::npos) << heard[i];
  EXPECT_EQ(symmetry, 1);
}

}  // namespace
}  // namespace doctest

namespace doctest {
namespace {

// A thin-walled document whose base material is not in use asks the user, through the user
// interface, whether the base bit moves to the material in use: Yes moves it, No keeps it (the
// question used to be answered Yes without asking).
TEST_F(ServicesTest, TheThinWalledBaseMaterialQuestionReachesTheUser) {
  for (const int answer : {IDYES, IDNO}) {
    SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
    CThTvlDoc doc;
    AddIPE(doc);
    CMaterial* steel = static_cast<CMaterial*>(doc.GetThinWalled()->GetMaterialList()->GetHead());
    auto* other = new CMaterial("Other", 7.85e-06, 70000.0, 0.0, 0.3, 1.2e-05);  // the document's
    doc.GetThinWalled()->AddMaterial(other);
    steel->RemoveFlagBit(kBaseMaterialFlag);
    other->AddFlagBit(kBaseMaterialFlag);
    ui.boxes.clear();
    ui.answers = {answer};
    ASSERT_TRUE(doc.RunCalculation());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].type & MB_TYPEMASK, (UINT)MB_YESNO);
    EXPECT_TRUE(ui.answers.empty());
    EXPECT_EQ(steel->IsFlagBit(kBaseMaterialFlag), answer == IDYES);
    EXPECT_EQ(other->IsFlagBit(kBaseMaterialFlag), answer == IDNO);
  }
}

}  // namespace
}  // namespace doctest

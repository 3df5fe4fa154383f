// Calculations beyond what the program reports or can bear, each from a document saved and
// opened again through the document's own files: section forces or walls that would give
// stresses beyond any number worth printing, a mesh that reaches the node limit, and equation
// systems beyond the solver's bounds of memory and work. Each fails with a message naming its
// cause, keeps the model, keeps no results, and the document saves and opens again.
#include <functional>
#include <memory>
#include <string>

#include "doc/mtvldoc.h"
#include "doc_support.h"
#include "massive/statics.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "profilelib/stresskind.h"
#include "trigen/easymesh.h"
#include "trigen/statics.h"

namespace doctest {
namespace {

class CalcBoundsTest : public MassiveCalcTest {
 protected:
  static CTvlMSect* Polygon(const std::vector<std::pair<double, double>>& pts, CMaterial* m) {
    CObList nodes;
    for (auto [y, z] : pts) nodes.AddTail(new CSNode(y, z, 0.0));
    return new CTvlMSect(&nodes, m);
  }
  // A square of 100 with a square hole of 40 in its middle, meshed with the edge divisions
  // asked for, and renumbered by the method.
  static void HoleAskingDivisions(CMTvlDoc& doc, int divisions, int renumbering) {
    CTvlMassive* comp = doc.GetMassive();
    CTvlMSect* outer = Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, Material(doc, "Default"));
    outer->InsertSubSect(Polygon({{30, 30}, {70, 30}, {70, 70}, {30, 70}}, Material(doc, "VOID")));
    comp->AddTail(outer);
    comp->m_bAutoMeshSize = true;
    comp->m_nEdgeDivisions = divisions;
    comp->m_nRenumbering = renumbering;
  }
  // A channel: web (0, -100) - (0, 100) and flanges 80 long to +y', walls t thick.
  static void Channel(CThTvlDoc& doc, double t) {
    CTvlThinWalled* comp = doc.GetThinWalled();
    auto* section = new CTvlThSect(comp);
    comp->AddTail(section);
    CSNode* n[4] = {new CSNode(80.0, 100.0, 0.0, nullptr, 0), new CSNode(0.0, 100.0, 0.0, nullptr, 0),
                    new CSNode(0.0, -100.0, 0.0, nullptr, 0), new CSNode(80.0, -100.0, 0.0, nullptr, 0)};
    for (int k = 0; k < 3; ++k) section->ConnectNodes(n[k], n[k + 1], Material(doc, "Default"), t);
  }
  static int Sections(CTarvelDoc& doc) { return (int)doc.GetCrSectComp()->GetCount(); }
  std::string AllErrors() const {
    std::string all;
    for (const std::string& line : frame.log.errorLines) all += line;
    return all;
  }
};

struct BoundCase {
  const char* what;
  bool massive;
  std::function<void(CTarvelDoc&)> draw;
  int nodeLimit = 0;         // 0: the default
  std::vector<int> answers;  // to the questions of the calculation
  const char* cause;         // in the error lines; null: the calculation succeeds
};

TEST_F(CalcBoundsTest, CalculationsBeyondTheBoundsFailWithTheirCauseAndKeepTheModel) {
  const BoundCase cases[] = {
      {"massive section forces of 1e308",
       true,
       [](CTarvelDoc& d) {
         d.GetCrSectComp()->AddTail(CTvlMSect::CreateRect(100, 200, Material(d, "Default")));
         d.GetCrSectComp()->SetForce(1, 1e308);
       },
       0,
       {},
       "section forces or the dimensions are out of range"},
      {"thin-walled section forces of 1e308",
       false,
       [](CTarvelDoc& d) {
         Channel(static_cast<CThTvlDoc&>(d), 8.0);
         d.GetCrSectComp()->SetForce(0, 1e308);
       },
       0,
       {},
       "section forces or the dimensions are out of range"},
      {"thin-walled walls 1e-100 thick",
       false,
       [](CTarvelDoc& d) {
         Channel(static_cast<CThTvlDoc&>(d), 1e-100);
         d.GetCrSectComp()->SetForce(1, 1e3);
       },
       0,
       {},
       "section forces or the dimensions are out of range"},
      {"a hole asking for 1000 edge divisions, stopped at the node limit",
       true,
       [](CTarvelDoc& d) { HoleAskingDivisions(static_cast<CMTvlDoc&>(d), 1000, 1); },
       12000,
       {IDNO},
       "corner nodes (1000 edge divisions), more than the node limit of 12000: the calculation was stopped"},
      // The unrenumbered systems past a node limit above the default: the solver's bounds refuse them.
      {"no renumbering: the factorisation beyond the work bound",
       true,
       [](CTarvelDoc& d) { HoleAskingDivisions(static_cast<CMTvlDoc&>(d), 60, 0); },
       kTrigenMostMaxNodes,
       {},
       "need a factorisation of"},
      {"no renumbering: the equation system beyond the memory bound",
       true,
       [](CTarvelDoc& d) { HoleAskingDivisions(static_cast<CMTvlDoc&>(d), 100, 0); },
       kTrigenMostMaxNodes,
       {},
       "need an equation system of"},
      {"a hole asking for 1000 edge divisions, calculated on at the node limit",
       true,
       [](CTarvelDoc& d) { HoleAskingDivisions(static_cast<CMTvlDoc&>(d), 1000, 1); },
       12000,
       {IDYES},
       nullptr},
  };
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.what);
    frame.log.errorLines.clear();
    ui.boxes.clear();
    CEasyMesh::m_nMaxNodes = c.nodeLimit > 0 ? c.nodeLimit : kTrigenDefaultMaxNodes;
    const std::string path = Path(c.massive ? "bounds.tvm" : "bounds.tvt");
    {
      std::unique_ptr<CTarvelDoc> made(c.massive ? (CTarvelDoc*)new CMTvlDoc : new CThTvlDoc);
      made->OnNewDocument();
      c.draw(*made);
      ASSERT_TRUE(made->OnSaveDocument(path.c_str()));
    }
    std::unique_ptr<CTarvelDoc> doc(c.massive ? (CTarvelDoc*)new CMTvlDoc : new CThTvlDoc);
    ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
    const int sections = Sections(*doc);
    const double forces[2] = {doc->GetCrSectComp()->GetForce(0), doc->GetCrSectComp()->GetForce(1)};
    ui.answers.assign(c.answers.begin(), c.answers.end());
    doc->RunCalculation();
    EXPECT_TRUE(ui.answers.empty());
    if (!c.cause) {
      EXPECT_EQ(doc->m_nCalcState, 1) << AllErrors();
      EXPECT_GT(doc->GetCrSectComp()->m_dEA, 0.0);
    } else {
      EXPECT_EQ(doc->m_nCalcState, 0);
      EXPECT_NE(AllErrors().find(c.cause), std::string::npos) << AllErrors();
      // A system too large for want of a renumbering says so.
      if (c.massive && static_cast<CMTvlDoc&>(*doc).GetMassive()->m_nRenumbering == 0) {
        EXPECT_NE(AllErrors().find("The nodes are not renumbered"), std::string::npos) << AllErrors();
      }
      // No results are kept, and no number that is not finite is shown.
      EXPECT_EQ(doc->GetCrSectComp()->m_dEA, 0.0);
      for (const std::string& line : frame.log.errorLines) EXPECT_EQ(line.find("inf"), std::string::npos) << line;
      // The box of the failure names the cause too (a failed meshing has its own box).
      ASSERT_FALSE(ui.boxes.empty());
    }
    // The model stays, and it saves and opens again.
    EXPECT_EQ(Sections(*doc), sections);
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    std::unique_ptr<CTarvelDoc> again(c.massive ? (CTarvelDoc*)new CMTvlDoc : new CThTvlDoc);
    ASSERT_TRUE(again->OnOpenDocument(path.c_str()));
    EXPECT_EQ(Sections(*again), sections);
    EXPECT_EQ(again->GetCrSectComp()->GetForce(0), forces[0]);
    EXPECT_EQ(again->GetCrSectComp()->GetForce(1), forces[1]);
  }
}

// Stresses up to the largest one reported are results: a rectangle of 100 x 200 under an axial
// force giving sigma = N / A = 1e28 N/mm2 calculates, and its normal stress is N / A.
TEST_F(CalcBoundsTest, StressesUpToTheBoundAreResults) {
  CMTvlDoc doc;
  doc.OnNewDocument();
  doc.GetMassive()->AddTail(CTvlMSect::CreateRect(100, 200, Material(doc, "Default")));
  const double area = 100.0 * 200.0, sigma = 1e28;
  doc.GetMassive()->SetForce(0, sigma * area);
  ASSERT_TRUE(doc.RunCalculation());
  ASSERT_EQ(doc.m_nCalcState, 1) << AllErrors();
  EXPECT_NEAR(doc.GetMassive()->m_dMaxStress[kMassSigmaRes], sigma, 1e-9 * sigma);
  EXPECT_NEAR(doc.GetMassive()->m_dMinStress[kMassSigmaRes], sigma, 1e-9 * sigma);
}

// Forces entered after a calculation that would give stresses beyond the largest one reported
// are refused with the cause, and the former forces and results stay; forces within the bound
// are taken. Both kinds, each calculated first under a moderate force.
TEST_F(CalcBoundsTest, ForcesEnteredAfterACalculationBeyondTheBoundAreRefused) {
  for (const bool massive : {true, false}) {
    SCOPED_TRACE(massive ? "massive" : "thin-walled");
    ui.boxes.clear();
    std::unique_ptr<CTarvelDoc> doc(massive ? (CTarvelDoc*)new CMTvlDoc : new CThTvlDoc);
    doc->OnNewDocument();
    if (massive)
      doc->GetCrSectComp()->AddTail(CTvlMSect::CreateRect(100, 200, Material(*doc, "Default")));
    else
      Channel(static_cast<CThTvlDoc&>(*doc), 8.0);
    doc->GetCrSectComp()->SetForce(0, 1000.0);
    ASSERT_TRUE(doc->RunCalculation()) << AllErrors();
    ASSERT_EQ(doc->m_nCalcState, 1);
    ui.boxes.clear();
    const double maxBefore = doc->GetCrSectComp()->m_dMaxStress[kMassSigmaRes];
    host.forcesSteps.push_back([](CTvlForcesDialog& d) {
      d.values[0] = 1e308;
      return IDOK;
    });
    doc->EditForces();
    EXPECT_EQ(doc->GetCrSectComp()->GetForce(0), 1000.0);
    EXPECT_EQ(doc->m_nCalcState, 1);
    EXPECT_EQ(doc->GetCrSectComp()->m_dMaxStress[kMassSigmaRes], maxBefore);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("out of range"), std::string::npos) << ui.boxes[0].text;
    // Twice the force within the bound is taken.
    host.forcesSteps.push_back([](CTvlForcesDialog& d) {
      d.values[0] *= 2.0;
      return IDOK;
    });
    doc->EditForces();
    EXPECT_NEAR(doc->GetCrSectComp()->GetForce(0), 2000.0, 1e-9);
    EXPECT_EQ(ui.boxes.size(), 1u);
  }
}

}  // namespace
}  // namespace doctest

// Failures and edge cases of the massive meshing and calculation: the lines each failure
// reports, the busy flag and identifier counters on every exit, a model that stays intact
// without a partial mesh, the solver's error texts, the stop flag and the base-material
// question; a meshed, calculated and refined compound stored and reloaded.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "calc_fixture.h"
#include "femcells/meshorganizer.h"
#include "trigen/easymesh.h"

namespace {

bool AnyMesh(const CTvlMassive& comp) {
  CObList all;
  comp.CollectSections(all);
  for (POSITION pos = all.GetHeadPosition(); pos;)
    if (static_cast<CTvlMSect*>(all.GetNext(pos))->IsMeshed()) return true;
  return false;
}

}  // namespace

class FailureTest : public CalcTest {
 public:
  struct Counters {
    ULONG graph = CGraph::lIDGraph, node = CSNode::lIDnode, edge = CEdge::lIDedge;
    bool operator==(const Counters&) const = default;
  };
};

TEST_F(FailureTest, EmptyAndDisconnectedModelsAreRefusedBeforeTheStopIsTouched) {
  comp->m_bStopCalc = true;
  EXPECT_FALSE(Mesh());
  EXPECT_EQ(Join(messages), "Unable to generate mesh\r\n");
  EXPECT_EQ(Join(errors), "The model is empty\r\n");
  EXPECT_TRUE(comp->m_bStopCalc);
  comp->AddTail(CTvlMSect::CreateRect(10, 10, steel));
  CTvlMSect* apart = CTvlMSect::CreateRect(10, 10, steel);
  apart->Translate(50, 0, 0);
  comp->AddTail(apart);
  EXPECT_FALSE(Mesh());
  EXPECT_EQ(Join(messages), "Unable to generate mesh\r\n");
  EXPECT_EQ(Join(errors),
            "The model is not fully connected\r\nPlease make sure all top-level sections are interconnected\r\n");
  EXPECT_TRUE(comp->m_bStopCalc);
  EXPECT_FALSE(CEasyMesh::StaticsAllocated());
}

TEST_F(FailureTest, SpacingFailsOnlyAtTheRatioOfTheAlgorithm) {
  // shortest / longest <= 0.0001 fails with both lines; 0.005 (the ratio an older list gave)
  // and 0.05 mesh.
  struct Case {
    double ratio;
    bool meshes;
  } cases[] = {{0.00005, false}, {0.0001, false}, {0.005, true}, {0.05, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio);
    comp = std::make_unique<CTvlMassive>();
    comp->AddMaterial(steel);
    const double L = 100.0, s = c.ratio * L;
    comp->AddTail(Polygon({{0, 0}, {L, 0}, {L, 20}, {s, 20}, {0, 20}}, steel));
    const Counters before;
    const int edgeDiv = comp->m_nEdgeDivisions;
    EXPECT_EQ(Mesh(), c.meshes) << Errors().GetString();
    EXPECT_FALSE(comp->IsBusy());
    EXPECT_EQ(comp->m_nEdgeDivisions, edgeDiv);
    EXPECT_TRUE(Counters() == before);
    EXPECT_FALSE(CEasyMesh::StaticsAllocated());
    if (!c.meshes) {
      EXPECT_EQ(Join(messages), "Unable to generate mesh");
      EXPECT_EQ(Join(errors),
                "An error occurred while spacing nodes\r\nThe model contains an unresonably small edge (code 2)\r\n");
      EXPECT_FALSE(AnyMesh(*comp));
    }
  }
}

TEST_F(FailureTest, AutomaticSizingRefinesUntilTheMinimumAndKeepsTheDivision) {
  CTvlMassive::m_nMinElems = 2000;
  comp->AddTail(Polygon({{0, 0}, {60, 0}, {60, 30}, {0, 30}, {-10, 15}}, steel));
  comp->m_nEdgeDivisions = 0;
  ASSERT_TRUE(Mesh()) << Errors().GetString();
  EXPECT_GE(comp->m_nElems, 2000);
  EXPECT_EQ(comp->m_nEdgeDivisions, 0);
  EXPECT_NE(Join(messages).Find("Used time generating mesh: "), -1);
  EXPECT_NE(Join(messages).Find("  seconds\r\n"), -1);
}

TEST_F(FailureTest, DepthLimitEndsWithItsLineAndLeavesNothingBusy) {
  // A minimum no mesh reaches: every level meshes again until the depth limit answers.
  CTvlMassive::m_nMinElems = 1000000000;
  // A limit that every level's mesh stays within (a finer mesh beyond it would end the
  // refinement with the mesh made so far).
  CEasyMesh::m_nMaxNodes = kTrigenMostMaxNodes;
  comp->AddTail(new CTvlMSect(new CSNode(0, 0, 0), new CSNode(10, 0, 0), new CSNode(5, 8, 0), steel));
  comp->m_nEdgeDivisions = 3;
  const Counters before;
  EXPECT_FALSE(Mesh());
  EXPECT_EQ(Join(errors), "Tarvel could not generate a reasonable mesh for this geometry (code 1)\r\n");
  EXPECT_EQ(Join(messages), "");
  EXPECT_FALSE(comp->IsBusy());
  EXPECT_EQ(comp->m_nEdgeDivisions, 3);
  EXPECT_TRUE(Counters() == before);
  EXPECT_FALSE(AnyMesh(*comp));
  EXPECT_EQ(comp->m_nElems, 0);
  EXPECT_FALSE(CEasyMesh::StaticsAllocated());
  // Called below the limit directly, it changes nothing.
  EXPECT_FALSE(comp->PreCalc(&messages, &errors, 11));
}

TEST_F(FailureTest, FailedSectionLeavesTheModelIntactWithoutAPartialMesh) {
  // A good section and, sharing its corner, a section whose outline crosses itself.
  CTvlMSect* good = CTvlMSect::CreateRect(20, 20, steel);
  comp->AddTail(good);
  CSNode* corner = good->GetNodeAt(2);
  CObList nodes;
  for (CSNode* n : {corner, new CSNode(40, 40, 0), new CSNode(40, 10, 0), new CSNode(20, 40, 0), new CSNode(15, 30, 0)})
    nodes.AddTail(n);
  CTvlMSect* bad = new CTvlMSect(&nodes, steel);
  comp->AddTail(bad);
  const Counters before;
  EXPECT_FALSE(Mesh());
  // The outline check refuses it before any section is meshed.
  EXPECT_NE(Join(messages).Find("Unable to generate mesh"), -1);
  ASSERT_GE(errors.GetSize(), 1);
  EXPECT_NE(errors[0].Find("the outline crosses itself"), -1) << errors[0].str();
  EXPECT_FALSE(AnyMesh(*comp));
  EXPECT_EQ(comp->m_nElems, 0);
  EXPECT_FALSE(comp->IsBusy());
  EXPECT_TRUE(Counters() == before);
  EXPECT_EQ(comp->GetCount(), 2);
  EXPECT_EQ(bad->GetNodeCount(), 5);
  EXPECT_EQ(good->GetNodeCount(), 4);
  // Nothing left to calculate.
  EXPECT_FALSE(comp->Calculate(&messages, &errors));
  EXPECT_NE(Join(errors).Find("Unable to generate data\r\n"), -1);
}

TEST_F(FailureTest, SolverFailuresGiveTheirTextsAndDropTheMesh) {
  struct Case {
    const char* name;
    int symmetry;
    double E, G;  // E < 0: the steel of the fixture
    const char* detail;
  } cases[] = {
      {"symmetry", 3, -1.0, 0.0, "\tIllegal symmetry-code: (3)\r\n"},
      {"no axial stiffness", 1, 0.0, 1.0, "\tFailed during determination of axial and bending stiffness\r\n"},
      {"no shear stiffness", 1, 0.0, 0.0,
       "\tMaterial 1 has a value no material can have (E < 0, G <= 0, Poisson's ratio outside -1 to 0.5, "
       "negative density)\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    comp = std::make_unique<CTvlMassive>();
    CMaterial* m = c.E < 0.0 ? steel : NewMaterial("Soft", c.E, 0.3, 7.85e-06, c.G);
    comp->AddMaterial(m);
    comp->m_nSymmetry = c.symmetry;
    comp->AddTail(CTvlMSect::CreateRect(30, 20, m));
    ASSERT_TRUE(Mesh()) << Errors().GetString();
    EXPECT_FALSE(comp->Calculate(&messages, &errors));
    EXPECT_EQ(errors.GetSize(), 1);
    EXPECT_EQ(Join(errors), CString("Massive Tarvel returned an error while solving:\r\n") + c.detail +
                                "If the problem perists, please contact your vendor.\r\n");
    const CString text = Join(messages);
    EXPECT_NE(text.Find("*** Calculation returned with error ***\r\n"), -1);
    EXPECT_NE(text.Find("Used time Calculating:    "), -1);
    EXPECT_NE(text.Find("number of nodes: "), -1);
    EXPECT_FALSE(AnyMesh(*comp));
    EXPECT_FALSE(comp->IsBusy());
    EXPECT_EQ(comp->GetParam(6), 0.0);
    EXPECT_EQ(comp->GetCount(), 1);
  }
}

TEST_F(FailureTest, StoppedCalculationOnlySaysSo) {
  comp->AddTail(CTvlMSect::CreateRect(30, 20, steel));
  ASSERT_TRUE(Mesh());
  comp->StopCalc(true);
  messages.RemoveAll();
  EXPECT_TRUE(comp->Calculate(&messages, &errors));
  EXPECT_EQ(Join(messages), "*** Execution cancelled by user ***\r\n");
  EXPECT_EQ(errors.GetSize(), 0);
  EXPECT_EQ(comp->GetParam(21), 0.0);
  // The next meshing lowers all the stops.
  ASSERT_TRUE(Mesh());
  EXPECT_FALSE(comp->m_bStopCalc);
  EXPECT_FALSE(CSectMeshArea::m_bStop);
  EXPECT_FALSE(CMGenerator::m_bStop);
}

TEST_F(FailureTest, BaseMaterialQuestionWhenTheBaseIsNotInTheModel) {
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    comp = std::make_unique<CTvlMassive>();
    CMaterial* alu = NewMaterial("Alu", 70000.0, 0.33);
    steel->AddFlagBit(kBaseMaterialFlag);
    alu->SetFlag(alu->GetFlag() & ~kBaseMaterialFlag);
    comp->AddMaterial(steel);
    comp->AddMaterial(alu);
    comp->AddTail(CTvlMSect::CreateRect(30, 20, alu));
    prompt.answer = yes;
    prompt.questions.clear();
    ASSERT_TRUE(Run()) << Errors().GetString();
    ASSERT_EQ(prompt.questions.size(), 1u);
    EXPECT_EQ(prompt.questions[0],
              "The current base material is not part of your model.\nDo you wish 'Alu' to be your new base material?");
    EXPECT_EQ(alu->IsFlagBit(kBaseMaterialFlag), yes);
    EXPECT_EQ(steel->IsFlagBit(kBaseMaterialFlag), !yes);
  }
}

TEST_F(FailureTest, MeshNodeIdentifiersReachTheSolverUnique) {
  // Identifiers of mesh nodes repeat after meshing (the counters go back); the solver still
  // sees each node under one identifier of its own, after refinement too.
  comp->AddTail(CTvlMSect::CreateRect(40, 20, steel));
  ASSERT_TRUE(Run()) << Errors().GetString();
  const double it = comp->GetParam(6);
  ASSERT_TRUE(comp->RefineCalc(&messages, &errors));
  double* mats = nullptr;
  double(*stress)[9] = nullptr;
  long *conn = nullptr, *elemMat = nullptr, *ids = nullptr;
  double(*coords)[2] = nullptr;
  ASSERT_TRUE(comp->GenFortranForm(mats, stress, conn, elemMat, ids, coords));
  std::set<long> distinct(ids, ids + comp->m_nNodes);
  EXPECT_EQ((int)distinct.size(), comp->m_nNodes);
  for (int i = 0; i < 6 * comp->m_nElems; ++i) EXPECT_TRUE(distinct.count(conn[i])) << i;
  delete[] mats;
  delete[] stress;
  delete[] conn;
  delete[] elemMat;
  delete[] ids;
  delete[] coords;
  ASSERT_TRUE(comp->Calculate(&messages, &errors)) << Errors().GetString();
  EXPECT_GT(comp->GetParam(6), it * 0.99);
}

TEST_F(FailureTest, MeshedCompoundWithHoleAndInclusionSurvivesStoreAndLoad) {
  CMaterial* alu = NewMaterial("Alu", 70000.0, 0.33, 2.7e-06);
  CTvlMSect* outer = Polygon({{0, 0}, {100, 0}, {100, 60}, {0, 60}, {-10, 30}}, steel);
  outer->InsertSubSect(Polygon({{20, 20}, {40, 20}, {40, 40}, {20, 40}}, hole));
  outer->InsertSubSect(Polygon({{60, 15}, {85, 15}, {70, 45}}, alu));
  comp->AddTail(outer);
  ASSERT_TRUE(Run()) << Errors().GetString();
  ASSERT_TRUE(comp->RefineCalc(&messages, &errors));
  ASSERT_TRUE(comp->Calculate(&messages, &errors)) << Errors().GetString();
  const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { comp->Serialize(ar); });
  auto loaded = std::make_unique<CTvlMassive>();
  LoadBytes(bytes, [&](CArchive& ar) { loaded->Serialize(ar); });
  for (unsigned i = 0; i < 39; ++i) {
    // The base material's moduli come from the loaded materials: equal values.
    EXPECT_DOUBLE_EQ(loaded->GetParam(i), comp->GetParam(i)) << "parameter " << i;
  }
  // Storing the loaded compound again gives a record of the same length (the order of the
  // edges at a node may differ).
  EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); }).size(), bytes.size());
  std::vector<CObject*> mats;
  for (POSITION pos = loaded->GetMaterialList()->GetHeadPosition(); pos;)
    mats.push_back(loaded->GetMaterialList()->GetNext(pos));
  loaded.reset();
  for (CObject* m : mats) delete m;
}

TEST_F(FailureTest, StopDuringTheNodeLimitQuestionFailsWithoutALine) {
  // The program's Stop command arrives while the question on the node limit is open (and the
  // user then answers to go on): the section's meshing gives up and the pre-calculation fails
  // silently.
  class StoppingPrompt : public ScriptedPrompt {
   public:
    CTvlMassive* comp = nullptr;
    bool AskYesNo(const CString& text) override {
      comp->StopCalc(true);
      return ScriptedPrompt::AskYesNo(text);
    }
  } stopping;
  stopping.comp = comp.get();
  AfxSetUserInterface(&stopping);
  CSectMeshArea::m_bNotifyWarning = true;
  CEasyMesh::m_nMaxNodes = 100;  // the boundary fits, the inside reaches the limit
  comp->AddTail(Polygon({{0, 0}, {80, 0}, {80, 10}, {10, 10}, {10, 60}, {0, 60}}, steel));
  const Counters before;
  EXPECT_FALSE(Mesh());
  ASSERT_EQ(stopping.questions.size(), 1u);
  EXPECT_TRUE(stopping.notes.empty());
  EXPECT_EQ(messages.GetSize(), 0);
  EXPECT_EQ(errors.GetSize(), 0);
  EXPECT_FALSE(AnyMesh(*comp));
  EXPECT_FALSE(comp->IsBusy());
  EXPECT_TRUE(Counters() == before);
  EXPECT_TRUE(comp->m_bStopCalc);
  AfxSetUserInterface(&prompt);
}

TEST_F(FailureTest, EveryMesherHonoursTheNodeLimitBeforeItMakesNodes) {
  struct Case {
    const char* what;
    int maxNodes;
    int divisions;
    bool answer;          // to the node-limit question
    const char* refusal;  // the error lines; null: meshed within the limit
  } cases[] = {
      // The boundary alone: 4 x 100000 parts, about 1e10 corner nodes inside: refused before
      // any sub-node is made, or meshed coarser within the limit.
      {"boundary far beyond the limit, refused", 250000, 100000, false,
       "The mesh would have about 10000200001 corner nodes (100000 edge divisions), more than the node limit of "
       "250000: the calculation was stopped\r\n"
       "Use fewer edge divisions (Mesh control) or a larger node limit (Advanced Options)\r\n"},
      {"boundary far beyond the limit, made coarser", 5000, 100000, true, nullptr},
      // The structured grid of 51 x 51 corners: beyond a limit of 900 it is not made; made
      // coarser, it stays within the limit.
      {"structured grid beyond the limit, made coarser", 900, 50, true, nullptr},
      // A grid of 51 x 51 corners fits a limit of 2601 exactly: made as it is, no question.
      {"structured grid just within the limit", 2601, 50, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    comp = std::make_unique<CTvlMassive>();
    comp->AddMaterial(steel);
    comp->AddTail(CTvlMSect::CreateRect(10, 10, steel));
    comp->m_bAutoMeshSize = true;
    comp->m_nEdgeDivisions = c.divisions;
    CEasyMesh::m_nMaxNodes = c.maxNodes;
    CTvlMassive::m_nMinElems = 2;  // no refinement
    prompt.answer = c.answer;
    prompt.questions.clear();
    const Counters before;
    const bool meshed = Mesh();
    EXPECT_FALSE(comp->IsBusy());
    EXPECT_TRUE(Counters() == before);
    EXPECT_EQ(comp->m_nEdgeDivisions, c.divisions);
    if (c.refusal) {
      EXPECT_FALSE(meshed);
      EXPECT_EQ(Join(messages), "Unable to generate mesh");
      EXPECT_EQ(Join(errors), c.refusal);
      EXPECT_FALSE(AnyMesh(*comp));
      EXPECT_EQ(static_cast<CTvlMSect*>(comp->GetHead())->GetOutlineEdge(0)->GetSubNodeCount(), 0);
      EXPECT_EQ(prompt.questions.size(), 1u);
      continue;
    }
    ASSERT_TRUE(meshed) << Errors().GetString();
    // The limit counts the element corners (the mid-side nodes come on top).
    std::set<const CSNode*> corners;
    CTvlMeshOrg* org = static_cast<CTvlMSect*>(comp->GetHead())->GetTvlMeshOrg();
    ASSERT_NE(org, nullptr);
    for (POSITION pos = org->GetHeadPosition(); pos;) {
      auto* e = static_cast<CTVLElement*>(org->GetNext(pos));
      for (int k = 0; k < 3; ++k) corners.insert(e->GetNodeAt(k));
    }
    EXPECT_LE((int)corners.size(), c.maxNodes);
    // Made coarser, the mesh still uses a good part of the limit.
    EXPECT_GT((int)corners.size(), c.maxNodes / 4);
    // A 51 x 51 grid fits a limit of 2601 exactly: no question.
    EXPECT_EQ(prompt.questions.size(), c.maxNodes == 2601 ? 0u : 1u);
    if (c.maxNodes == 2601) {
      EXPECT_EQ((int)corners.size(), 2601);
    }
  }
}

TEST_F(FailureTest, ResultsThatAreNotNumbersAreNoSuccess) {
  // A modulus near the largest double: the stiffnesses overflow to infinity.
  CMaterial* huge = NewMaterial("Huge", 1.5e308, 0.3);
  huge->AddFlagBit(CMaterial::kBaseMaterialBit);
  steel->RemoveFlagBit(CMaterial::kBaseMaterialBit);
  comp->AddTail(CTvlMSect::CreateRect(100, 50, huge));
  EXPECT_FALSE(Run());
  EXPECT_TRUE(Errors().Find("not numbers") >= 0 || Errors().Find("not finite") >= 0) << Errors().GetString();
  EXPECT_FALSE(AnyMesh(*comp));
  for (int i = 0; i < 39; ++i) EXPECT_TRUE(std::isfinite(comp->GetParam((unsigned)i))) << i;
}

// Smoothing, splitting and mesh deletion of a calculated massive compound, and the solver log.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "calc_fixture.h"

class MeshOperationTest : public CalcTest {
 public:
  void BuildL() {
    comp->AddTail(Polygon({{0, 0}, {80, 0}, {80, 10}, {10, 10}, {10, 60}, {0, 60}}, steel));
    comp->SetForce(5, 1.0e6);  // M_x,stv
  }
};

TEST_F(MeshOperationTest, SmoothingAveragesTheCornerValuesAtEveryNode) {
  EXPECT_FALSE(comp->Smooth());  // empty
  BuildL();
  ASSERT_TRUE(Mesh());
  EXPECT_FALSE(comp->Smooth());  // meshed, not calculated
  ASSERT_TRUE(comp->Calculate(&messages, &errors)) << Errors().GetString();
  const double peakBefore = comp->m_dMaxStress[kMassTauRMx];
  ASSERT_TRUE(comp->Smooth());
  // One value per node and unit stress after smoothing.
  std::map<const CSNode*, std::vector<double>> at;
  int differ = 0;
  ForEachElement([&](CTvlMSect*, CTVLElement* e) {
    for (int c = 0; c < 3; ++c) {
      const CVector* r = e->GetRes(c);
      std::vector<double> v(r->GetData(), r->GetData() + kMassUnitStresses);
      auto [it, fresh] = at.emplace(e->GetNodeAt(c), v);
      if (!fresh)
        for (int k = 0; k < kMassUnitStresses; ++k)
          if (std::fabs(it->second[k] - v[k]) > 1e-12 * (1 + std::fabs(v[k]))) ++differ;
    }
  });
  EXPECT_EQ(differ, 0);
  // Means never pass the extremes of what they average; the torsion peak at the re-entrant
  // corner stays positive.
  EXPECT_LE(comp->m_dMaxStress[kMassTauRMx], peakBefore * (1 + 1e-12));
  EXPECT_GT(comp->m_dMaxStress[kMassTauRMx], 0.0);
}

TEST_F(MeshOperationTest, SplitAndDeleteMesh) {
  EXPECT_TRUE(comp->Split(10.0));  // empty compound
  BuildL();
  ASSERT_TRUE(Run()) << Errors().GetString();
  comp->DeleteMesh();
  int left = 0;
  ForEachElement([&](CTvlMSect*, CTVLElement*) { ++left; });
  EXPECT_EQ(left, 0);
  const int before = comp->GetHead()->GetNodeCount();
  EXPECT_TRUE(comp->Split(10.0));
  EXPECT_GT(comp->GetHead()->GetNodeCount(), before);
}

TEST_F(MeshOperationTest, RefineCalcOnAnEmptyModelAndWithTheStopRaised) {
  EXPECT_FALSE(comp->RefineCalc(&messages, &errors));
  EXPECT_EQ(messages[0], "Unable to generate mesh\r\n");
  EXPECT_EQ(errors[0], "The model is empty\r\n");
  BuildL();
  ASSERT_TRUE(Run()) << Errors().GetString();
  messages.RemoveAll();
  ASSERT_TRUE(comp->RefineCalc(&messages, &errors));
  ASSERT_EQ(messages.GetSize(), 1);
  EXPECT_EQ(messages[0].Left(25), "Used time refining mesh: ");
  EXPECT_EQ(messages[0].Right(11), "  seconds\r\n");
}

TEST_F(MeshOperationTest, SolverLogIsWrittenWhenAsked) {
  const std::filesystem::path log = std::filesystem::temp_directory_path() / "tarvel_massive_calc_log.txt";
  std::filesystem::remove(log);
  CCrSectComp::m_lWriteLogFile = 1;
  CTvlMassive::m_strLogFile = log.string().c_str();
  BuildL();
  ASSERT_TRUE(Run()) << Errors().GetString();
  ASSERT_TRUE(std::filesystem::exists(log));
  EXPECT_GT(std::filesystem::file_size(log), 0u);
  std::filesystem::remove(log);
}

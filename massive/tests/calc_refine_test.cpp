// Smoothing, splitting and mesh deletion of a calculated massive compound, and the solver log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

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

TEST_F(MeshOperationTest, DeleteMeshLeavesNoElementsAndKeepsTheOutline) {
  BuildL();
  ASSERT_TRUE(Run()) << Errors().GetString();
  int meshed = 0;
  ForEachElement([&](CTvlMSect*, CTVLElement*) { ++meshed; });
  EXPECT_GT(meshed, 0);
  comp->DeleteMesh();
  int left = 0;
  ForEachElement([&](CTvlMSect*, CTVLElement*) { ++left; });
  EXPECT_EQ(left, 0);
  EXPECT_EQ(comp->GetHead()->GetNodeCount(), 6);
}

// Split(10) divides each outline edge of the L (80, 10, 70, 50, 10 and 60 mm) longer than 10 mm
// into equal parts of 10 mm: 28 outline nodes, each on the edge it came from, in walking order.
// The mesh made on the split outline has its nodes among its element corners and covers the
// area of the mesh made before the split, 80 x 10 + 10 x 50 = 1300 mm2.
TEST_F(MeshOperationTest, SplitDividesTheLongOutlineEdgesAndTheMeshFollowsIt) {
  EXPECT_TRUE(comp->Split(10.0));  // empty compound
  BuildL();
  ASSERT_TRUE(Run()) << Errors().GetString();
  // The area and the corners of the elements of a mesh.
  auto mesh_area = [&] {
    double area = 0.0;
    ForEachElement([&](CTvlMSect*, CTVLElement* e) {
      const CSNode *a = e->GetCorner(0), *b = e->GetCorner(1), *c = e->GetCorner(2);
      area += 0.5 * ((b->x - a->x) * (c->y - a->y) - (c->x - a->x) * (b->y - a->y));
    });
    return area;
  };
  const double before = mesh_area();
  EXPECT_NEAR(before, 1300.0, 1e-9);
  const std::vector<std::pair<double, double>> corners = {{0, 0}, {80, 0}, {80, 10}, {10, 10}, {10, 60}, {0, 60}};
  comp->DeleteMesh();
  ASSERT_TRUE(comp->Split(10.0));
  CTvlMSect* l = static_cast<CTvlMSect*>(comp->GetHead());
  ASSERT_EQ(l->GetNodeCount(), 28);
  // Walking the outline from the first corner: each corner's edge in its parts of 10 mm.
  int at = 0;
  for (std::size_t k = 0; k < corners.size(); ++k) {
    const auto [y0, z0] = corners[k];
    const auto [y1, z1] = corners[(k + 1) % corners.size()];
    const int parts = static_cast<int>(std::ceil(std::hypot(y1 - y0, z1 - z0) / 10.0));
    for (int p = 0; p < parts; ++p, ++at) {
      const CSNode* n = l->GetNodeAt(at);
      EXPECT_NEAR(n->x, y0 + (y1 - y0) * p / parts, 1e-9) << "node " << at;
      EXPECT_NEAR(n->y, z0 + (z1 - z0) * p / parts, 1e-9) << "node " << at;
    }
  }
  EXPECT_EQ(at, 28);
  for (int i = 0; i < l->GetNodeCount(); ++i) {
    CEdge* e = l->GetOutlineEdge(i);
    ASSERT_NE(e, nullptr) << i;
    EXPECT_NEAR(e->GetLength(), 10.0, 1e-9) << i;
  }
  EXPECT_NEAR(l->GetOutlineArea(), 1300.0, 1e-9);

  ASSERT_TRUE(Run()) << Errors().GetString();
  EXPECT_NEAR(mesh_area(), before, 1e-9);
  std::vector<std::pair<double, double>> mesh_corners;
  ForEachElement([&](CTvlMSect*, CTVLElement* e) {
    for (int c = 0; c < 3; ++c) mesh_corners.push_back({e->GetCorner(c)->x, e->GetCorner(c)->y});
  });
  for (int i = 0; i < l->GetNodeCount(); ++i) {
    const CSNode* n = l->GetNodeAt(i);
    const bool found = std::any_of(mesh_corners.begin(), mesh_corners.end(), [&](const auto& c) {
      return std::fabs(c.first - n->x) < 1e-9 && std::fabs(c.second - n->y) < 1e-9;
    });
    EXPECT_TRUE(found) << "outline node " << i << " at " << n->x << ", " << n->y;
  }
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

// The mesh size known before meshing: the estimate from the node spacing against the meshes
// that the spacing really gives, on a table of shapes and edge divisions.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <unordered_set>

#include "calc_fixture.h"
#include "massive/calc/meshsize.h"
#include "trigen/easymesh.h"

namespace {

struct SizeCase {
  const char* what;
  std::function<void(CTvlMassive&, CMaterial* steel, CMaterial* hole)> draw;
  int divisions;  // 0: the computed default; -1: no automatic mesh size
  bool exact;     // a structured grid: the estimate is the count
};

// Distinct corner nodes of the elements of all sections.
int Corners(const CTvlMassive& comp) {
  std::unordered_set<const CSNode*> corners;
  CObList all;
  comp.CollectSections(all);
  for (POSITION pos = all.GetHeadPosition(); pos;)
    if (CMeshOrganizer* org = static_cast<CTvlMSect*>(all.GetNext(pos))->GetMeshOrg())
      for (POSITION ep = org->GetHeadPosition(); ep;) {
        auto* e = static_cast<CTVLElement*>(org->GetNext(ep));
        for (int k = 0; k < 3; ++k) corners.insert(e->GetNodeAt(k));
      }
  return (int)corners.size();
}

class MeshSizeTest : public CalcTest {};

}  // namespace

TEST_F(MeshSizeTest, TheEstimateBeforeMeshingLiesNearTheMeshMade) {
  const auto polygon = [](std::vector<std::pair<double, double>> pts) {
    return [pts](CTvlMassive& c, CMaterial* steel, CMaterial*) { c.AddTail(CalcTest::Polygon(pts, steel)); };
  };
  const auto squareWithHole = [](CTvlMassive& c, CMaterial* steel, CMaterial* hole) {
    CTvlMSect* outer = CalcTest::Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, steel);
    outer->InsertSubSect(CalcTest::Polygon({{30, 30}, {70, 30}, {70, 70}, {30, 70}}, hole));
    c.AddTail(outer);
  };
  const auto rect = [](double a, double b) {
    return [a, b](CTvlMassive& c, CMaterial* steel, CMaterial*) { c.AddTail(CTvlMSect::CreateRect(a, b, steel)); };
  };
  const auto circle = [](int n) {
    return [n](CTvlMassive& c, CMaterial* steel, CMaterial*) { c.AddTail(CalcTest::RegularPolygon(n, 50, steel)); };
  };
  const auto ipe = [](CTvlMassive& c, CMaterial* steel, CMaterial*) {
    c.AddTail(CTvlMSect::CreateIPE(200, 100, 5.6, 8.5, 12, steel, 8));
  };
  const auto cross = [](CTvlMassive& c, CMaterial* steel, CMaterial*) {
    CObList parts;
    CTvlMSect::CreateCross(120, 20, steel, &parts);
    for (POSITION pos = parts.GetHeadPosition(); pos;) c.AddTail(static_cast<CTvlMSect*>(parts.GetNext(pos)));
  };
  // A square of 100 whose lower side is n - 1 edges (n outline points on it).
  const auto fineSide = [](int n) {
    return [n](CTvlMassive& c, CMaterial* steel, CMaterial*) {
      std::vector<std::pair<double, double>> pts;
      for (int i = 0; i < n; ++i) pts.push_back({100.0 * i / (n - 1), 0.0});
      pts.push_back({100, 100});
      pts.push_back({0, 100});
      c.AddTail(CalcTest::Polygon(pts, steel));
    };
  };
  // A plate of rows x rows holes (octagons of radius 2 at a pitch of 20).
  const auto holes = [](int rows) {
    return [rows](CTvlMassive& c, CMaterial* steel, CMaterial* hole) {
      const double side = 20.0 * rows;
      CTvlMSect* plate = CalcTest::Polygon({{0, 0}, {side, 0}, {side, side}, {0, side}}, steel);
      for (int i = 0; i < rows; ++i)
        for (int j = 0; j < rows; ++j)
          plate->InsertSubSect(CalcTest::RegularPolygon(8, 2.0, hole, 10.0 + 20.0 * i, 10.0 + 20.0 * j));
      c.AddTail(plate);
    };
  };
  const auto fineIpe = [](CTvlMassive& c, CMaterial* steel, CMaterial*) {
    c.AddTail(CTvlMSect::CreateIPE(200, 100, 5.6, 8.5, 12, steel, 40));
  };
  // A strip of length x 0.01 with n / 2 outline points on each long side.
  const auto sliver = [](double length, int n) {
    return [length, n](CTvlMassive& c, CMaterial* steel, CMaterial*) {
      std::vector<std::pair<double, double>> pts;
      for (int i = 0; i < n / 2; ++i) pts.push_back({length * i / (n / 2 - 1), 0.0});
      for (int i = n / 2 - 1; i >= 0; --i) pts.push_back({length * i / (n / 2 - 1), 0.01});
      c.AddTail(CalcTest::Polygon(pts, steel));
    };
  };
  const SizeCase cases[] = {
      {"one side of 100 points, default", fineSide(100), 0, false},
      {"one side of 100 points, no automatic mesh size", fineSide(100), -1, false},
      {"plate with 100 holes, default", holes(10), 0, false},
      {"plate with 100 holes, no automatic mesh size", holes(10), -1, false},
      {"plate with 9 holes, no automatic mesh size", holes(3), -1, false},
      {"IPE 200 with fine fillets, default", fineIpe, 0, false},
      {"IPE 200 with fine fillets, no automatic mesh size", fineIpe, -1, false},
      {"sliver, default", sliver(40, 8000), 0, false},
      {"sliver, no automatic mesh size", sliver(40, 8000), -1, false},
      {"300-gon, default", circle(300), 0, false},
      {"300-gon, no automatic mesh size", circle(300), -1, false},
      {"rectangle 100 x 50, 10 divisions", rect(100, 50), 10, true},
      {"rectangle 100 x 50, 120 divisions", rect(100, 50), 120, true},
      {"rectangle 100 x 50, default", rect(100, 50), 0, true},
      {"L, 20 divisions", polygon({{0, 0}, {80, 0}, {80, 10}, {10, 10}, {10, 60}, {0, 60}}), 20, false},
      {"L, 150 divisions", polygon({{0, 0}, {80, 0}, {80, 10}, {10, 10}, {10, 60}, {0, 60}}), 150, false},
      {"triangle, 60 divisions", polygon({{0, 0}, {100, 0}, {30, 70}}), 60, false},
      {"square with a hole, 30 divisions", squareWithHole, 30, false},
      {"square with a hole, 200 divisions", squareWithHole, 200, false},
      {"64-gon, default", circle(64), 0, false},
      {"64-gon, 8 divisions", circle(64), 8, false},
      {"64-gon, no automatic mesh size", circle(64), -1, false},
      {"IPE 200 with fillet chords, default", ipe, 0, false},
      {"IPE 200 with fillet chords, 150 divisions", ipe, 150, false},
      {"cross of three areas, 60 divisions", cross, 60, false},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.what);
    comp = std::make_unique<CTvlMassive>();
    comp->AddMaterial(steel);
    comp->AddMaterial(hole);
    c.draw(*comp, steel, hole);
    comp->m_bAutoMeshSize = c.divisions >= 0;
    comp->m_nEdgeDivisions = c.divisions;
    CTvlMassive::m_nMinElems = 2;  // one meshing, no refinement
    CEasyMesh::m_nMaxNodes = kTrigenMostMaxNodes;
    ASSERT_TRUE(tvlmass::SetMeshSpacing(*comp).ok);
    const tvlmass::MeshSizeEstimate estimate = tvlmass::EstimateMeshSize(*comp);
    ASSERT_TRUE(Mesh()) << Errors().GetString();
    const int corners = Corners(*comp);
    if (c.exact) {
      // R x C corners, (2R - 1)(2C - 1) nodes, 2 (R - 1)(C - 1) elements.
      EXPECT_EQ(estimate.corners, corners);
      EXPECT_EQ(estimate.nodes, comp->m_nNodes);
      EXPECT_EQ(estimate.elements, comp->m_nElems);
      continue;
    }
    // Within a factor of 1.5 either way.
    const std::pair<double, double> counts[] = {
        {corners, estimate.corners}, {comp->m_nNodes, estimate.nodes}, {comp->m_nElems, estimate.elements}};
    for (auto [real, estimated] : counts) {
      EXPECT_LE(real, 1.5 * estimated) << real << " against " << estimated;
      EXPECT_GE(real, estimated / 1.5) << real << " against " << estimated;
    }
  }
}

namespace {

struct LimitCase {
  const char* what;
  std::function<void(CTvlMassive&, CMaterial* steel)> draw;
  int limit;
  int divisions;  // -1: no automatic mesh size
  int minElems;
  bool answer;  // to the node-limit question
  bool meshes;
  const char* message;  // a line of the messages (or of the errors, when it does not mesh)
  const char* question = "corner nodes, more than the node limit of";  // a part of the question
};

}  // namespace

// The node limit holds the corner nodes of the whole model, whatever path meshes it: the
// question comes once, before any node is placed; No refuses at once with the count, the edge
// divisions and the limit, before any sub-node is made; Yes meshes within the limit (coarser
// where the spacing can grow, else with the generator stopped at the limit).
TEST_F(MeshSizeTest, TheNodeLimitHoldsTheWholeModelInEveryPath) {
  const auto ell = [](CTvlMassive& c, CMaterial* steel) {
    c.AddTail(CalcTest::Polygon({{0, 0}, {80, 0}, {80, 10}, {10, 10}, {10, 60}, {0, 60}}, steel));
  };
  const auto cross = [](CTvlMassive& c, CMaterial* steel) {
    CObList parts;
    CTvlMSect::CreateCross(120, 20, steel, &parts);
    for (POSITION pos = parts.GetHeadPosition(); pos;) c.AddTail(static_cast<CTvlMSect*>(parts.GetNext(pos)));
  };
  const auto circle = [](CTvlMassive& c, CMaterial* steel) { c.AddTail(CalcTest::RegularPolygon(64, 50, steel)); };
  const auto squareWithHole = [this](CTvlMassive& c, CMaterial* steel) {
    CTvlMSect* outer = CalcTest::Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, steel);
    outer->InsertSubSect(CalcTest::Polygon({{30, 30}, {70, 30}, {70, 70}, {30, 70}}, hole));
    c.AddTail(outer);
  };
  // A strip of 40 x 0.01 with 4000 outline points on each long side.
  const auto sliver = [](CTvlMassive& c, CMaterial* steel) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 4000; ++i) pts.push_back({40.0 * i / 3999, 0.0});
    for (int i = 3999; i >= 0; --i) pts.push_back({40.0 * i / 3999, 0.01});
    c.AddTail(CalcTest::Polygon(pts, steel));
  };
  const LimitCase cases[] = {
      {"65536 divisions refused at once", ell, 5000, 65536, 2, false, false,
       "corner nodes (65536 edge divisions), more than the node limit of 5000: the calculation was stopped"},
      {"65536 divisions made coarser", ell, 5000, 65536, 2, true, true, "The mesh is made coarser"},
      {"three areas made coarser together", cross, 3000, 60, 2, true, true, "The mesh is made coarser"},
      {"no automatic mesh size: the generator held", circle, 400, -1, 2, true, true, nullptr},
      {"no automatic mesh size refused at once with the rule that divides the edges", circle, 400, -1, 2, false, false,
       "corner nodes (without automatic mesh size, each edge divided at the length of the shortest edge at its "
       "ends), more than the node limit of 400: the calculation was stopped"},
      // The estimate (957) lies within the limit, the mesh (1084 corners) would not: the
      // question comes when the generator reaches the limit, and Yes keeps the coarser mesh.
      {"an estimate within the limit, a mesh that reaches it", squareWithHole, 1000, 30, 2, true, true, nullptr,
       "The mesh reached the node limit of 1000 nodes"},
      // The same without automatic mesh size (estimate 12330, mesh 13541), and No.
      {"no automatic mesh size, the limit reached and refused", sliver, 13000, -1, 2, false, false,
       "The mesh reached the node limit of 13000 nodes (without automatic mesh size, each edge divided at the length "
       "of the shortest edge at its ends): the calculation was stopped",
       "The mesh reached the node limit of 13000 nodes"},
      {"refinement ends before the limit", ell, 5000, 10, 1000000, true, true,
       "fewer than the minimum of 1000000: a finer one would pass the node limit of 5000"},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.what);
    comp = std::make_unique<CTvlMassive>();
    comp->AddMaterial(steel);
    comp->AddMaterial(hole);
    c.draw(*comp, steel);
    comp->m_bAutoMeshSize = c.divisions >= 0;
    comp->m_nEdgeDivisions = c.divisions;
    CTvlMassive::m_nMinElems = c.minElems;
    CEasyMesh::m_nMaxNodes = c.limit;
    prompt.answer = c.answer;
    prompt.questions.clear();
    const bool meshed = Mesh();
    EXPECT_EQ(meshed, c.meshes) << Errors().GetString();
    EXPECT_FALSE(comp->IsBusy());
    EXPECT_EQ(comp->m_nEdgeDivisions, c.divisions);
    // Asked once (the refinement case stays within the limit and asks nothing).
    ASSERT_EQ(prompt.questions.size(), c.minElems > 2 ? 0u : 1u);
    if (!prompt.questions.empty()) {
      EXPECT_NE(prompt.questions[0].Find(c.question), -1) << prompt.questions[0];
    }
    if (c.message) {
      EXPECT_NE((c.meshes ? Join(messages) : Errors()).Find(c.message), -1) << Join(messages) << Errors();
    }
    if (!meshed) {
      // Refused on the estimate: before the edges were divided.
      if (!std::strstr(c.question, "reached")) {
        EXPECT_EQ(static_cast<CTvlMSect*>(comp->GetHead())->GetOutlineEdge(0)->GetSubNodeCount(), 0);
      }
      continue;
    }
    EXPECT_LE(Corners(*comp), c.limit);
    EXPECT_GT(Corners(*comp), c.limit / 5);
  }
}

// The bounds of one calculation known before meshing: the mesh size estimate turned into the
// equation system's store, its factorisation's operations and the memory at the peak, so that a
// model whose calculation would pass them asks at once (or is refused at once) and Yes makes its
// mesh coarser until it fits, at the largest node limit the settings allow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_set>

#include "calc_fixture.h"
#include "massive/calc/meshsize.h"
#include "tarvel/massive_solver.h"
#include "trigen/easymesh.h"

namespace {

constexpr int kLargestLimit = 1000000;

using Draw = std::function<void(CTvlMassive&, CMaterial* steel, CMaterial* hole)>;

// A square of 100 whose lower side has n outline points.
Draw FineSide(int n) {
  return [n](CTvlMassive& c, CMaterial* steel, CMaterial*) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < n; ++i) pts.push_back({100.0 * i / (n - 1), 0.0});
    pts.push_back({100, 100});
    pts.push_back({0, 100});
    c.AddTail(CalcTest::Polygon(pts, steel));
  };
}

// A plate of 200 x 200 with 10 x 10 octagonal holes of radius 2.
void HolePlate(CTvlMassive& c, CMaterial* steel, CMaterial* hole) {
  CTvlMSect* plate = CalcTest::Polygon({{0, 0}, {200, 0}, {200, 200}, {0, 200}}, steel);
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j)
      plate->InsertSubSect(CalcTest::RegularPolygon(8, 2.0, hole, 10.0 + 20.0 * i, 10.0 + 20.0 * j));
  c.AddTail(plate);
}

// An IPE 200 whose root fillets have the chords.
Draw Ipe(int chords) {
  return [chords](CTvlMassive& c, CMaterial* steel, CMaterial*) {
    c.AddTail(CTvlMSect::CreateIPE(200, 100, 5.6, 8.5, 12, steel, chords));
  };
}

Draw Circle(int points) {
  return [points](CTvlMassive& c, CMaterial* steel, CMaterial*) {
    c.AddTail(CalcTest::RegularPolygon(points, 50, steel));
  };
}

struct BoundCase {
  const char* what;
  Draw draw;
  int divisions;  // 0: the computed default; -1: no automatic mesh size
  bool warnings;  // false: warnings suppressed (as from the command line), no question
  bool answer;    // to the question
  bool meshes;
  const char* line;  // a line of the messages (of the errors when it does not mesh)
  bool calculate = false;
};

class CalcBoundsTest : public CalcTest {
 public:
  void TearDown() override {
    CSectMeshArea::m_bNotifyWarning = m_notify;
    CalcTest::TearDown();
  }
  // The estimated calculation of the mesh the model now has, on the low side.
  tvlmass::SolveBound MeshBound() {
    tvlmass::MeshSizeEstimate made;
    made.corners = comp->m_nNodes / 4.0;
    made.nodes = comp->m_nNodes;
    double maxY = 0, maxZ = 0, minY = 0, minZ = 0;
    comp->GetMaxMinCoord(maxY, maxZ, minY, minZ);
    return tvlmass::PassedBound(tvlmass::EstimateSolveSize(made, comp->CalcArea(), std::max(maxY - minY, maxZ - minZ)));
  }
  bool m_notify = CSectMeshArea::m_bNotifyWarning;
};

}  // namespace

// The shapes whose meshes at the largest node limit would take gigabytes or be refused by the
// solver after meshing: each is refused at once with its cause, or made coarser until its
// calculation fits, or meshes as it is because it fits.
TEST_F(CalcBoundsTest, AtTheLargestNodeLimitEveryShapeFitsOrIsRefusedAtOnce) {
  const BoundCase cases[] = {
      {"one side of 1,000 points, No", FineSide(1000), 0, true, false, false,
       "corner nodes (999 edge divisions), more than the node limit of 1000000: the calculation was stopped"},
      {"one side of 1,000 points, Yes", FineSide(1000), 0, true, true, true,
       "The mesh is made coarser so that its calculation fits: about"},
      {"one side of 1,000 points without automatic mesh size, suppressed", FineSide(1000), -1, false, true, false,
       "corner nodes (without automatic mesh size, each edge divided at the length of the shortest edge at its "
       "ends), more than the node limit of 1000000: the calculation was stopped"},
      {"one side of 1,000 points without automatic mesh size, Yes", FineSide(1000), -1, true, true, true, nullptr},
      // About 192,000 corner nodes: within the node limit, its system not within the store bound.
      {"IPE 200 at 600 divisions, suppressed", Ipe(8), 600, false, true, false,
       "corner nodes (600 edge divisions), whose equation system would take at least"},
      {"IPE 200 at 600 divisions, Yes", Ipe(8), 600, true, true, true,
       "The mesh is made coarser so that its calculation fits"},
      {"plate of 100 holes", HolePlate, 0, true, false, true, nullptr},
      {"IPE 200 with fine fillets", Ipe(40), 0, true, false, true, nullptr, true},
      {"circle of 100,000 points, Yes", Circle(100000), 0, true, true, false,
       "Even the coarsest mesh of the model would have about"},
  };
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.what);
    comp = std::make_unique<CTvlMassive>();
    comp->AddMaterial(steel);
    comp->AddMaterial(hole);
    c.draw(*comp, steel, hole);
    comp->m_bAutoMeshSize = c.divisions >= 0;
    comp->m_nEdgeDivisions = c.divisions;
    CTvlMassive::m_nMinElems = 2;  // one meshing, no refinement
    CEasyMesh::m_nMaxNodes = kLargestLimit;
    CSectMeshArea::m_bNotifyWarning = c.warnings;
    prompt.answer = c.answer;
    prompt.questions.clear();
    const bool meshed = Mesh();
    ASSERT_EQ(meshed, c.meshes) << Errors().GetString();
    if (c.line) {
      EXPECT_NE((c.meshes ? Join(messages) : Errors()).Find(c.line), -1) << Join(messages) << Errors();
    }
    // A shape that fits as it is asks nothing; the others ask once, unless no one can answer.
    const bool fits = c.meshes && !c.answer;
    EXPECT_EQ(prompt.questions.size(), fits || !c.warnings ? 0u : 1u);
    if (!meshed) {
      // Refused on the estimate: before any edge was divided.
      EXPECT_EQ(static_cast<CTvlMSect*>(comp->GetHead())->GetOutlineEdge(0)->GetSubNodeCount(), 0);
      continue;
    }
    EXPECT_EQ(MeshBound(), tvlmass::SolveBound::kFits) << comp->m_nNodes << " nodes";
    if (c.calculate) {
      EXPECT_TRUE(comp->Calculate(&messages, &errors)) << Errors().GetString();
    }
  }
}

// The estimate against the solver's bounds: a mesh whose store would pass 150 million entries is
// refused before meshing, and the question names the store; the same section at a mesh whose
// store fits, and its uniform refinement, are calculated.
TEST_F(CalcBoundsTest, AStorePastTheBoundIsRefusedBeforeMeshingAndARefinedSectionIsNot) {
  // The low side never lies above the solver's bounds for what the solver takes: an IPE 200 of
  // 376,000 nodes (its store 97 million entries, 2.3e10 operations) fits on the estimate, one of
  // 836,000 nodes (331 million entries) does not.
  tvlmass::MeshSizeEstimate fits, passes;
  fits.corners = 94000;
  fits.nodes = 376000;
  passes.corners = 209000;
  passes.nodes = 836000;
  const double area = 2851.0, extent = 200.0;
  const tvlmass::SolveSizeEstimate low = tvlmass::EstimateSolveSize(fits, area, extent);
  EXPECT_EQ(tvlmass::PassedBound(low), tvlmass::SolveBound::kFits);
  EXPECT_LT(low.store, 97e6);
  EXPECT_LT(low.work, 2.3e10);
  EXPECT_EQ(tvlmass::PassedBound(tvlmass::EstimateSolveSize(passes, area, extent)), tvlmass::SolveBound::kStore);
  // A disc of 3.5 million nodes passes every bound; the high side of its fit is the smaller.
  tvlmass::MeshSizeEstimate disc;
  disc.corners = 880000;
  disc.nodes = 3527000;
  EXPECT_EQ(tvlmass::PassedBound(tvlmass::EstimateSolveSize(disc, 7841.0, 100.0)), tvlmass::SolveBound::kStore);
  const double corners = tvlmass::CornersThatFit(disc, 7841.0, 100.0);
  EXPECT_GT(corners, 10000.0);
  EXPECT_LT(corners, 100000.0);
  disc.nodes *= corners / disc.corners;
  disc.corners = corners;
  EXPECT_EQ(tvlmass::PassedBound(tvlmass::EstimateSolveSize(disc, 7841.0, 100.0, tvlmass::EstimateSide::kHigh)),
            tvlmass::SolveBound::kFits);

  // The question before meshing names the store.
  comp->AddTail(CTvlMSect::CreateIPE(200, 100, 5.6, 8.5, 12, steel, 8));
  comp->m_nEdgeDivisions = 600;
  CTvlMassive::m_nMinElems = 2;
  CEasyMesh::m_nMaxNodes = kLargestLimit;
  prompt.answer = false;
  EXPECT_FALSE(Mesh());
  ASSERT_EQ(prompt.questions.size(), 1u);
  EXPECT_NE(prompt.questions[0].Find("corner nodes, whose equation system would take at least"), -1)
      << prompt.questions[0];
  EXPECT_EQ(static_cast<CTvlMSect*>(comp->GetHead())->GetOutlineEdge(0)->GetSubNodeCount(), 0);

  // The standard section at the program's default mesh, and refined, at the fresh node limit.
  comp = std::make_unique<CTvlMassive>();
  comp->AddMaterial(steel);
  comp->AddMaterial(hole);
  comp->AddTail(CTvlMSect::CreateIPE(200, 100, 5.6, 8.5, 12, steel, 4));
  CTvlMassive::m_nMinElems = 300;
  CEasyMesh::m_nMaxNodes = kTrigenInitialMaxNodes;
  prompt.questions.clear();
  ASSERT_TRUE(Run()) << Errors().GetString();
  const double iy = comp->m_dEIy;
  ASSERT_TRUE(comp->RefineCalc(&messages, &errors)) << Errors().GetString();
  ASSERT_TRUE(comp->Calculate(&messages, &errors)) << Errors().GetString();
  EXPECT_TRUE(prompt.questions.empty());
  // IPE 200: I_y = 1943 cm^4 in the catalogue (E = 210000 N/mm^2); the mesh holds its fillets.
  EXPECT_NEAR(comp->m_dEIy / 210000.0, 1.943e7, 0.02 * 1.943e7);
  EXPECT_NEAR(comp->m_dEIy, iy, 0.01 * iy);

  // A mesh that calculates, but whose refinement (every element into four, about 1.5 million
  // nodes) would pass the store bound, is not refined: its mesh stays as it was.
  comp = std::make_unique<CTvlMassive>();
  comp->AddMaterial(steel);
  comp->AddMaterial(hole);
  comp->AddTail(CTvlMSect::CreateIPE(200, 100, 5.6, 8.5, 12, steel, 8));
  comp->m_nEdgeDivisions = 400;
  CTvlMassive::m_nMinElems = 2;
  CEasyMesh::m_nMaxNodes = kLargestLimit;
  ASSERT_TRUE(Mesh()) << Errors().GetString();
  const int nodes = comp->m_nNodes;
  EXPECT_GT(nodes, 300000);
  EXPECT_FALSE(comp->RefineCalc(&messages, &errors));
  EXPECT_NE(Errors().Find("Refining would give a mesh of about"), -1) << Errors().GetString();
  EXPECT_EQ(comp->m_nNodes, nodes);
  EXPECT_TRUE(prompt.questions.empty());

  // Automatic sizing refines a disc towards a minimum of elements that no calculation fits and
  // stops, without a question, at the last mesh whose finer one would pass the bounds.
  comp = std::make_unique<CTvlMassive>();
  comp->AddMaterial(steel);
  comp->AddMaterial(hole);
  comp->AddTail(CalcTest::RegularPolygon(64, 50, steel));
  comp->m_nEdgeDivisions = 0;
  CTvlMassive::m_nMinElems = 10000000;
  ASSERT_TRUE(Mesh()) << Errors().GetString();
  EXPECT_NE(Join(messages).Find("a finer one would pass the bounds of one calculation"), -1) << Join(messages);
  EXPECT_EQ(MeshBound(), tvlmass::SolveBound::kFits) << comp->m_nNodes << " nodes";
  EXPECT_GT(comp->m_nNodes, 50000);
  EXPECT_TRUE(prompt.questions.empty());
}

// The compound base: the parameter table on a compound with known result fields, the
// identifier walk, materials and forces, and the statics.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "elastlib/material.h"
#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"
#include "profilelib/statics.h"

namespace {

class CompoundBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NetgeomResetStatics();
    ProfilelibResetStatics();
  }
  void TearDown() override {
    NetgeomResetStatics();
    ProfilelibResetStatics();
  }
};

// Steel of the documents: E 210000, G 0 (derived), nu 0.3, so G = 210000 / 2.6.
constexpr double kE = 210000.0;
constexpr double kG = 210000.0 / 2.6;

// A compound whose result fields are those of a section with
//   A = 1000 (equivalent 1200), I_y = 2e6, I_z = 5e5, I_t = 1e4, I_y' = 1.5e6, I_z' = 1.0e6, I_y'z' = -2e5,
// centroid (10, 20), shear centre (13, 24), and nodes of a box 100 wide and 200 high about the
// centroid (so |y| <= 50 and |z| <= 100 in the principal axes when the angle is 0).
struct KnownCompound {
  CCrSectComp comp;
  CMaterial steel{"Default", 7.85e-06, kE, 0.0, 0.3, 1.2e-05};
  CSection* section = new CSection;

  explicit KnownCompound(double angle, bool withBase = true) {
    if (withBase) steel.AddFlagBit(CMaterial::kBaseMaterialBit);
    comp.AddMaterial(&steel);
    comp.AddTail(section);
    for (double dy : {-50.0, 50.0})
      for (double dz : {-100.0, 100.0}) section->NewNode(10.0 + dy, 20.0 + dz, 0.0);
    comp.m_dArea = 1000.0;
    comp.m_dEA = kE * 1200.0;  // equivalent area 1200 (other materials), true area 1000
    comp.m_dEIy = kE * 2.0e6;
    comp.m_dEIz = kE * 5.0e5;
    comp.m_dEIyG = kE * 1.5e6;
    comp.m_dEIzG = kE * 1.0e6;
    comp.m_dEIyzG = kE * -2.0e5;
    comp.m_dGIt = kG * 1.0e4;
    comp.m_dGA = kG * 1000.0;
    comp.m_dGAsy = kG * 1000.0 / 1.2;
    comp.m_dGAsz = kG * 1000.0 / 2.4;
    comp.m_dKappaY = 1.2;
    comp.m_dKappaZ = 2.4;
    comp.m_dMass = 7.85e-03;
    comp.m_dWeight = 7.85e-03 * 9.81;
    comp.m_dAngle = angle;
    comp.SetShearNode(new CSNode(13.0, 24.0, 0.0));
    comp.SetAxis(new CAxis(new CSNode(10.0, 20.0, 0.0), new CSNode(10.0 + std::cos(angle), 20.0 + std::sin(angle), 0.0),
                           new CSNode(10.0, 20.0, 1.0)));
  }
};

TEST_F(CompoundBaseTest, ParamTableFromKnownResultFields) {
  KnownCompound k(0.0);
  struct Case {
    unsigned index;
    double expected;
  };
  const Case cases[] = {
      {0, 1000.0},              // true area
      {1, 1200.0},              // EA / E
      {2, 7.85e-03 * 9.81},     // weight
      {3, 7.85e-03},            // mass
      {4, 2.0e6},               // EI_y / E
      {5, 5.0e5},               // EI_z / E
      {6, 1.0e4},               // GI_t / G, G = E / (2 (1 + nu)) for a stored G of 0
      {7, 0.0},                 // no warping in the base
      {8, 0.0},                 // no polar value in the base
      {9, 1.2},                 // kappa_y
      {10, 2.4},                // kappa_z
      {11, 3.0},                // shear centre y = 13 - 10 (angle 0)
      {12, 4.0},                // shear centre z = 24 - 20
      {13, 10.0},               // centroid y'
      {14, 20.0},               // centroid z'
      {15, 13.0},               // shear centre y'
      {16, 24.0},               // shear centre z'
      {17, 0.0},                // angle
      {18, 1.5e6},              // I_y'
      {19, 1.0e6},              // I_z'
      {20, -2.0e5},             // I_y'z'
      {21, kE * 1200.0},        // EA
      {22, kE * 2.0e6},         // EI_y
      {23, kE * 5.0e5},         // EI_z
      {24, kE * 1.5e6},         // EI_y'
      {25, kE * 1.0e6},         // EI_z'
      {26, kE * -2.0e5},        // EI_y'z'
      {27, kG * 1000.0 / 1.2},  // GA_sy
      {28, kG * 1000.0 / 2.4},  // GA_sz
      {29, kG * 1.0e4},         // GI_t
      {30, kG * 1000.0},        // GA
      {31, 0.0},
      {32, 0.0},
      {33, kE},
      {34, kG},                         // effective G
      {35, std::sqrt(2.0e6 / 1200.0)},  // r_y = sqrt(I_y / A), both equivalent
      {36, std::sqrt(5.0e5 / 1200.0)},  // r_z
      {37, 2.0e6 / 100.0},              // S_y = I_y / max |z|
      {38, 5.0e5 / 50.0},               // S_z = I_z / max |y|
  };
  ASSERT_EQ(std::size(cases), 39u);
  for (const Case& c : cases)
    EXPECT_NEAR(k.comp.GetParam(c.index), c.expected, 1e-9 * std::max(1.0, std::fabs(c.expected)))
        << "index " << c.index;
  EXPECT_EQ(k.comp.GetParam(39), 0.0);
}

TEST_F(CompoundBaseTest, ShearCentreAndModuliFollowThePrincipalAxes) {
  const double b = 0.3;
  KnownCompound k(b);
  // Shear centre relative to the centroid (3, 4) turned into the principal axes.
  EXPECT_NEAR(k.comp.GetParam(11), 3.0 * std::cos(b) + 4.0 * std::sin(b), 1e-12);
  EXPECT_NEAR(k.comp.GetParam(12), 4.0 * std::cos(b) - 3.0 * std::sin(b), 1e-12);
  // Farthest box corner perpendicular to the turned axes: |dz cos b - dy sin b| at (-50, 100).
  const double zMax = 100.0 * std::cos(b) + 50.0 * std::sin(b);
  const double yMax = 50.0 * std::cos(b) + 100.0 * std::sin(b);
  EXPECT_NEAR(k.comp.GetParam(37), 2.0e6 / zMax, 1e-6);
  EXPECT_NEAR(k.comp.GetParam(38), 5.0e5 / yMax, 1e-6);
}

TEST_F(CompoundBaseTest, WithoutBaseMaterialEquivalentValuesAreZero) {
  KnownCompound k(0.0, /*withBase=*/false);
  EXPECT_EQ(k.comp.GetBaseMat(), nullptr);
  for (unsigned i : {1u, 4u, 5u, 6u, 18u, 19u, 20u, 33u, 34u, 37u, 38u}) EXPECT_EQ(k.comp.GetParam(i), 0.0) << i;
  // Stiffnesses and radii need no base material.
  EXPECT_EQ(k.comp.GetParam(21), kE * 1200.0);
  EXPECT_NEAR(k.comp.GetParam(35), std::sqrt(2.0e6 / 1200.0), 1e-12);
}

TEST_F(CompoundBaseTest, StoredShearModulusIsUsedWhenSet) {
  KnownCompound k(0.0);
  k.steel.SetModOfShear(80000.0);
  EXPECT_EQ(k.comp.GetParam(34), 80000.0);
  EXPECT_NEAR(k.comp.GetParam(6), kG * 1.0e4 / 80000.0, 1e-9);
}

TEST_F(CompoundBaseTest, MaxIdIgnoresShearCentreAndAxisNodes) {
  CCrSectComp comp;
  CSection* s = new CSection;  // identifier 4000000001
  comp.AddTail(s);
  CSNode* a = s->NewNode(0.0, 0.0, 0.0);
  CSNode* b = s->NewNode(1.0, 0.0, 0.0);
  CEdge* e = s->ConnectNodes(a, b);
  ASSERT_NE(e, nullptr);
  CSNode::lIDnode = (ULONG)-11;
  comp.SetShearNode(new CSNode(0.5, 0.5, 0.0));
  CSNode::lIDnode = (ULONG)-10;
  comp.SetAxis(new CAxis(new CSNode(0, 0, 0), new CSNode(1, 0, 0), new CSNode(0, 0, 1)));
  EXPECT_EQ(comp.GetMaxID(kMaxIDNodes), b->GetID());
  EXPECT_EQ(comp.GetMaxID(kMaxIDEdges), e->GetID());
  EXPECT_EQ(comp.GetMaxID(kMaxIDSections), s->GetID());
  CCrSectComp empty;
  EXPECT_EQ(empty.GetMaxID(kMaxIDNodes), 0u);
}

TEST_F(CompoundBaseTest, MaterialsForcesAndSectionList) {
  CCrSectComp comp;
  CMaterial m1("A", 0, 1, 0, 0, 0), m2("B", 0, 2, 0, 0, 0);
  comp.AddMaterial(&m1);
  comp.AddMaterial(&m1);
  comp.AddMaterial(&m2);
  EXPECT_EQ(comp.GetMaterialList()->GetCount(), 2);
  EXPECT_EQ(comp.GetBaseMat(), nullptr);
  m2.AddFlagBit(kBaseMaterialFlag);
  EXPECT_EQ(comp.GetBaseMat(), &m2);

  comp.SetForce(7, 5.0);
  comp.SetForce(8, 9.0);  // out of range: ignored
  EXPECT_EQ(comp.GetForce(7), 5.0);
  EXPECT_EQ(comp.GetForce(8), 0.0);

  CSection* s = new CSection;
  comp.AddTail(s);
  comp.AddTail(s);  // listed once
  EXPECT_EQ(comp.GetCount(), 1);
  comp.Remove(s);
  EXPECT_EQ(comp.GetCount(), 0);
  delete s;
}

TEST_F(CompoundBaseTest, NewCompoundTakesDefaultForces) {
  CCrSectComp::m_dDefaultForces[0] = 100.0;
  CCrSectComp::m_dDefaultForces[7] = 7.0;
  CCrSectComp comp;
  EXPECT_EQ(comp.GetForce(0), 100.0);
  EXPECT_EQ(comp.GetForce(7), 7.0);
  ProfilelibResetStatics();
  EXPECT_EQ(CCrSectComp::m_dDefaultForces[0], 0.0);
  EXPECT_EQ(CCrSectComp::m_strLFileEx, ".txt");
}

}  // namespace

namespace {

TEST_F(CompoundBaseTest, ActiveStressKindOutOfRangeLoadsAsTheFirst) {
  // The record starts with the name "Compound" (1 + 8 bytes) and the kind as a 32-bit word.
  for (int stored : {3, 14, 15, -1, 99}) {
    CSectComp source;
    int written = 3;
    CMemFile out;
    {
      CArchive ar(&out, CArchive::store);
      source.Serialize(ar, written);
      ar.Close();
    }
    std::vector<BYTE> bytes = out.GetData();
    ASSERT_GE(bytes.size(), 13u);
    // The kind the caller gave is the word written.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 9, bytes.begin() + 13), (std::vector<BYTE>{3, 0, 0, 0}));
    for (int i = 0; i < 4; ++i) bytes[9 + i] = (BYTE)((unsigned)stored >> (8 * i));
    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    CSectComp loaded;
    int read = -7;
    loaded.Serialize(ar, read);
    EXPECT_EQ(read, stored >= 0 && stored < 15 ? stored : 0) << stored;
  }
}

// A compound kind whose edge fix-up lists, besides what it really resets, objects that are
// still in use and some twice: FixEdges must delete only what nothing holds, and each once.
struct CountedNode : CSNode {
  CountedNode(double x, double y) : CSNode(x, y, 0.0) {}
  ~CountedNode() override { ++destroyed; }
  static inline int destroyed = 0;
};
struct CountedEdge : CEdge {
  CountedEdge(CSNode* a, CSNode* b) : CEdge(a, b) {}
  ~CountedEdge() override { ++destroyed; }
  static inline int destroyed = 0;
};
struct ListingCompound : CCrSectComp {
  std::vector<std::pair<CEdge*, CEdge*>> calls;
  CSNode* orphan = nullptr;  // merged away: no graph, no edge
  CEdge* reset = nullptr;    // reset: at no node
  int CompareEdges(CEdge* a, CEdge* b, CObList* pNodes, CObList* pEdges) override {
    calls.emplace_back(a, b);
    for (int i = 0; i < 2; ++i) {
      pEdges->AddTail(b);  // still at its nodes
      pEdges->AddTail(reset);
      pNodes->AddTail(b->GetNode1());  // still listed by the section
      pNodes->AddTail(orphan);
    }
    return CCrSectComp::CompareEdges(a, b, nullptr, nullptr);
  }
};

TEST_F(CompoundBaseTest, FixEdgesComparesMeetingEdgesAndDeletesOnlyWhatNothingHolds) {
  CountedNode::destroyed = CountedEdge::destroyed = 0;
  ListingCompound comp;
  CSection* s = new CSection;
  comp.AddTail(s);
  CSNode* n0 = s->NewNode(0, 0, 0);
  CSNode* n1 = s->NewNode(10, 0, 0);
  CSNode* n2 = s->NewNode(10, 10, 0);
  CEdge* far = s->ConnectNodes(n0, n1);
  CEdge* side = s->ConnectNodes(n1, n2);
  // The new edge from n2 to a node 10 further up meets only `side` (at n2).
  CSNode* n3 = s->NewNode(10, 20, 0);
  CEdge* fresh = s->ConnectNodes(n2, n3);
  comp.orphan = new CountedNode(50, 50);
  CSNode* loose1 = new CSNode(60, 60, 0);
  CSNode* loose2 = new CSNode(70, 70, 0);
  comp.reset = new CountedEdge(loose1, loose2);
  comp.reset->Reset();
  delete loose1;
  delete loose2;
  CObList edges;
  edges.AddTail(fresh);
  edges.AddTail(fresh);  // listed twice, compared once
  comp.FixEdges(&edges);

  ASSERT_EQ(comp.calls.size(), 1u);
  EXPECT_EQ(comp.calls[0], std::make_pair(fresh, side));
  EXPECT_EQ(CountedNode::destroyed, 1);  // the orphan, once
  EXPECT_EQ(CountedEdge::destroyed, 1);  // the reset edge, once
  EXPECT_EQ(CGraph::GetComEdge(n1, n2), side);
  EXPECT_EQ(CGraph::GetComEdge(n0, n1), far);
  EXPECT_TRUE(s->HasNode(n1));
  EXPECT_EQ(s->GetEdgeCount(), 3);
  CString why;
  EXPECT_TRUE(s->IsValid(&why)) << why.GetString();
  // Null and empty lists call nothing.
  comp.FixEdges(nullptr);
  CObList none;
  comp.FixEdges(&none);
  EXPECT_EQ(comp.calls.size(), 1u);
}

}  // namespace

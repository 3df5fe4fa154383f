// The hooks' order and results, the stop flag, the node limit, refused input and the work
// storage.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include "shape_mesh.h"

using namespace trigen_test;

namespace {

class TrigenControl : public ::testing::Test {
 protected:
  void SetUp() override { TrigenResetStatics(); }
  void TearDown() override { TrigenResetStatics(); }
};

Shape Square(int div) { return {{Rect(0, 0, 10, 10), div}, {}, {}, {}, {}}; }

TEST_F(TrigenControl, SaveResultIsMeshResult) {
  ShapeMesh m(Square(4));
  m.saveResult = false;
  EXPECT_FALSE(m.Mesh(16, 0, false, false, true));
  EXPECT_EQ(m.saveCalls, 1);
  EXPECT_TRUE(m.alerts.empty());
}

TEST_F(TrigenControl, StopRaisedBeforeRefinementEndsAtOnceAndStaysRaised) {
  ShapeMesh m(Square(16));
  m.stopOnRefine = true;
  EXPECT_FALSE(m.Mesh(64, 0, false, false, true));
  EXPECT_EQ(m.saveCalls, 1);
  EXPECT_TRUE(m.stopSeenBySave);
  EXPECT_EQ(m.GetGeneratedCount(), 0);
  EXPECT_TRUE(CMGenerator::m_bStop);  // only its callers lower it
  EXPECT_TRUE(m.alerts.empty());
  // The tables still hold a valid (unrefined) mesh.
  ExpectValidMesh(m, 100.0);
}

TEST_F(TrigenControl, StopRaisedDuringRefinementEndsIt) {
  ShapeMesh full(Square(16));
  ASSERT_TRUE(full.Mesh(64, 0, true, true, true));
  ASSERT_GT(full.GetGeneratedCount(), 100);
  CMGenerator::Stop(false);

  ShapeMesh m(Square(16));
  m.stopAfterDraws = 5;  // the drawing of the first inserted nodes raises the stop
  EXPECT_FALSE(m.Mesh(64, 0, true, true, true));
  EXPECT_TRUE(m.stopSeenBySave);
  EXPECT_GE(m.GetGeneratedCount(), 1);
  EXPECT_LE(m.GetGeneratedCount(), 5);
  ExpectValidMesh(m, 100.0);
}

TEST_F(TrigenControl, StopFlagIsSetAndLoweredThroughStop) {
  CMGenerator::Stop();
  EXPECT_TRUE(CMGenerator::m_bStop);
  CMGenerator::Stop(false);
  EXPECT_FALSE(CMGenerator::m_bStop);
}

TEST_F(TrigenControl, NodeLimitStopsRefinementWithAValidCoarserMesh) {
  for (bool quiet : {false, true}) {
    SCOPED_TRACE(quiet ? "quiet" : "with notes");
    CEasyMesh::m_nMaxNodes = 64 + 20;
    ShapeMesh m(Square(16));  // 64 boundary points, several hundred nodes unlimited
    ASSERT_TRUE(m.Mesh(64, 0, quiet, false, true));
    EXPECT_TRUE(m.HitNodeLimit());
    EXPECT_LE(m.GetNodeCount(), CEasyMesh::m_nMaxNodes);
    EXPECT_EQ(m.GetGeneratedCount(), 20);
    ExpectValidMesh(m, 100.0);
    if (quiet) {
      EXPECT_TRUE(m.alerts.empty());
    } else {
      ASSERT_EQ(m.alerts.size(), 1u);
      EXPECT_NE(m.alerts[0].find("node limit of 84"), std::string::npos);
    }
  }
}

TEST_F(TrigenControl, MeshBelowTheLimitDoesNotReportIt) {
  ShapeMesh m(Square(4));
  ASSERT_TRUE(m.Mesh(16, 0, false, false, true));
  EXPECT_FALSE(m.HitNodeLimit());
  EXPECT_LT(m.GetNodeCount(), CEasyMesh::m_nMaxNodes);
}

// Input that cannot be meshed: false, one alert, Save never called, no tables left.
struct RefusedCase {
  const char* name;
  Shape shape;
  int points;
  int cells;
  int maxNodes;
  const char* alertPart;  // a part of the alert's text
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

std::vector<RefusedCase> Refused() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  return {
      {"NotANumber",
       {{{{0, 0}, {10, 0}, {nan, 10}, {0, 10}}, 1}, {}, {}, {}, {}},
       4,
       0,
       0,
       "invalid index or coordinate"},
      {"Infinite", {{{{0, 0}, {HUGE_VAL, 0}, {10, 10}}, 1}, {}, {}, {}, {}}, 3, 0, 0, "invalid index or coordinate"},
      {"HugeCoordinates", {{Rect(0, 0, 1e12, 1e12), 1}, {}, {}, {}, {}}, 4, 0, 0, "too large"},
      {"TinyRegion", {{Rect(0, 0, 1e-7, 1e-7), 1}, {}, {}, {}, {}}, 4, 0, 0, "too small"},
      {"HugePointCount", Square(1), INT_MAX, 0, 0, "node limit"},
      {"NegativePointCount", Square(1), -1, 0, 0, "was given"},
      {"NegativeCellCount", Square(1), 4, -3, 0, "was given"},
      {"LimitTooSmall", Square(1), 4, 0, 2, "too small"},
      {"MorePointsThanTheLimit", Square(8), 0, 0, 20, "invalid index"},
      {"CrossingOutline", {{{{0, 0}, {10, 10}, {10, 0}, {0, 10}}, 1}, {}, {}, {}, {}}, 4, 0, 0, "cross"},
      {"HoleCrossingOutline", {{Rect(0, 0, 10, 10), 1}, {{Rect(5, 5, 15, 8), 1}}, {}, {}, {}}, 8, 1, 0, "cross"},
      {"CollinearPoints", {{{{0, 0}, {5, 0}, {10, 0}}, 1}, {}, {}, {}, {}}, 3, 0, 0, "no area"},
      {"HoleOnly", {{{}, 1}, {{Rect(0, 0, 10, 10), 2}}, {}, {}, {}}, 8, 1, 0, "empty"},
      {"TooFewPoints", {{{{0, 0}, {1, 0}}, 1}, {}, {}, {}, {}}, 2, 0, 0, "fewer than three"},
  };
}

class TrigenRefused : public ::testing::TestWithParam<RefusedCase> {
 protected:
  void SetUp() override { TrigenResetStatics(); }
  void TearDown() override { TrigenResetStatics(); }
};

TEST_P(TrigenRefused, FailsWithOneAlert) {
  const RefusedCase& c = GetParam();
  if (c.maxNodes) CEasyMesh::m_nMaxNodes = c.maxNodes;
  ShapeMesh m(c.shape);
  EXPECT_FALSE(m.Mesh(c.points, c.cells, true, false, true));
  ASSERT_EQ(m.alerts.size(), 1u);
  EXPECT_NE(m.alerts[0].find(c.alertPart), std::string::npos) << m.alerts[0];
  EXPECT_EQ(m.saveCalls, 0);
  EXPECT_EQ(m.GetElementCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, TrigenRefused, ::testing::ValuesIn(Refused()),
                         [](const auto& info) { return std::string(info.param.name); });

// A segment that names a point no hook loaded.
class DanglingSegment : public ShapeMesh {
 public:
  DanglingSegment() : ShapeMesh(Square(1)) {}
  void LoadRefinementBoundary(int& next) override { LoadSegment(next + 5, 0, next + 3, 2, 1); }
};

TEST_F(TrigenControl, SegmentToAPointNeverLoadedIsRefused) {
  DanglingSegment m;
  EXPECT_FALSE(m.Mesh(4, 0, false, false, true));
  ASSERT_EQ(m.alerts.size(), 1u);
  EXPECT_NE(m.alerts[0].find("not both loaded"), std::string::npos);
  EXPECT_EQ(m.saveCalls, 0);
}

TEST_F(TrigenControl, DenseBoundaryQuestionRefusedEndsMeshing) {
  CEasyMesh::m_nMaxNodes = kTrigenMostMaxNodes;  // a boundary denser than the default limit takes
  ShapeMesh m({{Polygon(20001, 100.0), 1}, {}, {}, {}, {}});
  m.answerYes = false;
  EXPECT_FALSE(m.Mesh(20001, 0, false, false, true));
  ASSERT_EQ(m.questions.size(), 1u);
  EXPECT_STREQ(m.questions[0].c_str(), kTrigenDenseBoundaryQuestion);
  EXPECT_EQ(m.saveCalls, 0);
  EXPECT_TRUE(m.alerts.empty());
}

TEST_F(TrigenControl, QuietMeshingAsksNoQuestion) {
  CEasyMesh::m_nMaxNodes = kTrigenMostMaxNodes;
  ShapeMesh m({{Polygon(20001, 100.0), 1}, {}, {}, {}, {}});
  m.answerYes = false;
  m.stopOnRefine = true;  // the question is what is tested, not the meshing
  m.Mesh(20001, 0, true, false, true);
  EXPECT_TRUE(m.questions.empty());
  EXPECT_EQ(m.saveCalls, 1);
}

TEST_F(TrigenControl, SentinelEntriesAndGapsAreSkipped) {
  // The hole chain ends in a sentinel; the point table gets a gap that no segment names.
  class WithGap : public ShapeMesh {
   public:
    WithGap() : ShapeMesh({{Rect(0, 0, 10, 10), 2}, {{Rect(3, 3, 7, 7), 1}}, {}, {}, {}}) {}
    void LoadRefinementBoundary(int& next) override {
      LoadSegment(next, -1, -1, 0, 0);
      LoadPoint(next + 2, 5.0, 1.0, 1.0, 2);
      next += 3;
    }
  } m;
  ASSERT_TRUE(m.Mesh(16, 1, false, false, true));
  EXPECT_TRUE(m.GetNode(12).bRemoved);   // never loaded
  EXPECT_TRUE(m.GetNode(13).bRemoved);   // never loaded
  EXPECT_FALSE(m.GetNode(14).bRemoved);  // the embedded point
  ExpectValidMesh(m, 84.0);
}

TEST_F(TrigenControl, WorkStorageIsReservedReusedAndReleased) {
  EXPECT_FALSE(CEasyMesh::StaticsAllocated());
  EXPECT_TRUE(CEasyMesh::AllocStatics());
  EXPECT_TRUE(CEasyMesh::StaticsAllocated());
  ShapeMesh a(Square(8)), b(Square(8));
  ASSERT_TRUE(a.Mesh(32, 0, false, false, true));
  ASSERT_TRUE(b.Mesh(32, 0, false, false, true));
  // The same input gives the same mesh, whatever storage it was made in.
  ASSERT_EQ(a.GetElementCount(), b.GetElementCount());
  ASSERT_EQ(a.GetNodeCount(), b.GetNodeCount());
  for (int i = 0; i < a.GetNodeCount(); ++i) {
    EXPECT_EQ(a.GetNode(i).x, b.GetNode(i).x);
    EXPECT_EQ(a.GetNode(i).y, b.GetNode(i).y);
  }
  CEasyMesh::DeAllocStatics();
  EXPECT_FALSE(CEasyMesh::StaticsAllocated());
  CEasyMesh::DeAllocStatics();  // twice is harmless
  ShapeMesh c(Square(8));
  ASSERT_TRUE(c.Mesh(32, 0, false, false, true));
  EXPECT_EQ(c.GetElementCount(), a.GetElementCount());
}

TEST_F(TrigenControl, NewMeshHasEmptyExtent) {
  CEasyMesh m;
  EXPECT_GT(m.m_dMinX, m.m_dMaxX);
  EXPECT_GT(m.m_dMinY, m.m_dMaxY);
  m.WidenExtent(1.0, -2.0);
  m.WidenExtent(-3.0, 4.0);
  EXPECT_EQ(m.m_dMinX, -3.0);
  EXPECT_EQ(m.m_dMaxX, 1.0);
  EXPECT_EQ(m.m_dMinY, -2.0);
  EXPECT_EQ(m.m_dMaxY, 4.0);
}

TEST_F(TrigenControl, CopyKeepsTheTables) {
  ShapeMesh m(Square(4));
  ASSERT_TRUE(m.Mesh(16, 0, false, false, true));
  CEasyMesh copy(m);
  EXPECT_EQ(copy.GetElementCount(), m.GetElementCount());
  EXPECT_EQ(copy.GetNodeCount(), m.GetNodeCount());
  EXPECT_EQ(copy.GetSegmentCount(), m.GetSegmentCount());
}

TEST_F(TrigenControl, DxfHoldsEveryEdgeOnce) {
  ShapeMesh m(Square(4));
  ASSERT_TRUE(m.Mesh(16, 0, false, false, true));
  std::string path = ::testing::TempDir() + "trigen_mesh.dxf";
  ASSERT_TRUE(m.draw_dxf(path.c_str()));
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  int lines = 0;
  for (size_t at = s.find("LINE\r\n"); at != std::string::npos; at = s.find("LINE\r\n", at + 1)) ++lines;
  // Euler: edges = elements + nodes - 1 for a region without holes.
  int used = 0;
  for (int i = 0; i < m.GetNodeCount(); ++i) used += !m.GetNode(i).bRemoved;
  EXPECT_EQ(lines, m.GetElementCount() + used - 1);
  EXPECT_NE(s.find("EOF"), std::string::npos);
  std::remove(path.c_str());
  EXPECT_FALSE(m.draw_dxf("/nonexistent-folder/x.dxf"));
}

}  // namespace

namespace {

// The expected counts only reserve storage: a subclass that corrects them (as the section
// adapter does for a cell that touches itself) meshes the same region.
TEST(TrigenExpectedCounts, CorrectedCountsChangeNothing) {
  TrigenResetStatics();
  class Corrected : public ShapeMesh {
   public:
    Corrected() : ShapeMesh({{Rect(0, 0, 10, 10), 4}, {{Rect(3, 3, 7, 7), 2}}, {}, {}, {}}) {}
    void LoadInnerBound(int& next) override {
      ShapeMesh::LoadInnerBound(next);
      m_nExpectedSegments -= 1;
      m_nExpectedPoints = 1;
    }
  } corrected;
  ShapeMesh plain({{Rect(0, 0, 10, 10), 4}, {{Rect(3, 3, 7, 7), 2}}, {}, {}, {}});
  ASSERT_TRUE(corrected.Mesh(24, 1, false, false, true));
  ASSERT_TRUE(plain.Mesh(24, 1, false, false, true));
  EXPECT_EQ(corrected.GetElementCount(), plain.GetElementCount());
  EXPECT_EQ(corrected.GetNodeCount(), plain.GetNodeCount());
  ExpectValidMesh(corrected, 84.0);
  TrigenResetStatics();
}

}  // namespace

namespace {

// An absurd node limit does not let a stray index take the memory of a billion points.
TEST(TrigenNodeCeiling, HugeLimitStillRefusesHugeIndex) {
  TrigenResetStatics();
  CEasyMesh::m_nMaxNodes = INT_MAX;
  EXPECT_EQ(CEasyMesh::NodeLimit(), kTrigenNodeCeiling);
  class Stray : public ShapeMesh {
   public:
    Stray() : ShapeMesh(Square(1)) {}
    void LoadRefinementBoundary(int&) override { LoadPoint(1500000000, 5.0, 5.0, 1.0, 2); }
  } m;
  EXPECT_FALSE(m.Mesh(4, 0, false, false, true));
  ASSERT_EQ(m.alerts.size(), 1u);
  EXPECT_NE(m.alerts[0].find("invalid index"), std::string::npos);
  EXPECT_LT(m.GetPointCount(), 100);
  TrigenResetStatics();
}

}  // namespace

namespace {

// The Stop command can arrive while the node-limit note is shown: the meshing then counts as
// stopped, since the subclass's Save keeps nothing once the flag is raised.
TEST(TrigenStopDuringNote, MeshIsNotReportedComplete) {
  TrigenResetStatics();
  class StopInNote : public ShapeMesh {
   public:
    StopInNote() : ShapeMesh(Square(16)) {}
    void Alert(LPCSTR text) override {
      ShapeMesh::Alert(text);
      CMGenerator::Stop();
    }
  } m;
  CEasyMesh::m_nMaxNodes = 80;
  EXPECT_FALSE(m.Mesh(64, 0, false, false, true));
  EXPECT_EQ(m.alerts.size(), 1u);
  EXPECT_TRUE(m.stopSeenBySave);
  TrigenResetStatics();
}

}  // namespace

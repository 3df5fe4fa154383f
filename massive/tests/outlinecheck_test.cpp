// The outline check: outlines the drawing tools could not have made are refused with the ring
// at fault, touching outlines pass, and a model that fails the check is not calculated.
#include <cmath>
#include <functional>
#include <numbers>

#include "massive/outlinecheck.h"
#include "test_support.h"

namespace {

using tvlmass::OutlineRing;

// outer is the index, within the vector given to CheckOutlines, of the ring this one lies in; -1
// marks a ring with no outer ring. The last point joins back to the first, so callers do not
// repeat it.
OutlineRing Ring(std::vector<tvlmass::OutlinePoint> points, int outer = -1) { return {std::move(points), outer}; }
// With y0 < y1 and z0 < z1, as in each call here, the corners run anticlockwise.
OutlineRing Box(double y0, double z0, double y1, double z1, int outer = -1) {
  return Ring({{y0, z0}, {y1, z0}, {y1, z1}, {y0, z1}}, outer);
}

TEST(OutlineCheckTest, UndrawableOutlinesAreRefusedWithTheRingAtFault) {
  struct Case {
    const char* what;
    std::vector<OutlineRing> rings;
    // Index of the ring that must be blamed. Where two rings conflict, the table expects the later
    // one, such as 2 when inner rings 1 and 2 overlap.
    int ring;  // -1: passes
    // A fragment searched for in the message, so the wording around it may change.
    const char* reason;
  };
  // A ring is judged against its direct outer ring: in "deeper inner leaving its outer", ring 2
  // spans y = 40 to 60 and stays inside ring 0, but crosses the side of ring 1 at y = 50.
  const Case cases[] = {
      {"bow-tie", {Ring({{0, 0}, {10, 10}, {10, 0}, {0, 10}})}, 0, "the outline crosses itself"},
      {"repeated point", {Ring({{0, 0}, {10, 0}, {10, 10}, {10, 0}, {0, 10}})}, 0, "three different points"},
      {"two points", {Ring({{0, 0}, {10, 0}})}, 0, "three different points"},
      {"collinear outline", {Ring({{0, 0}, {5, 0}, {10, 0}})}, 0, "encloses no area"},
      {"outline touching itself", {Ring({{0, 0}, {20, 0}, {20, 20}, {10, 0.0}, {0, 20}})}, 0, "crosses itself"},
      {"spike folding back", {Ring({{0, 0}, {20, 0}, {20, 10}, {20, 5}, {0, 10}})}, 0, "crosses itself"},
      {"inner crossing its outer", {Box(0, 0, 100, 100), Box(50, 50, 150, 60, 0)}, 1, "crosses its outer section"},
      {"inner outside", {Box(0, 0, 100, 100), Box(200, 0, 210, 10, 0)}, 1, "lies outside its outer section"},
      {"inner on the outer outline", {Box(0, 0, 100, 100), Box(0, 0, 100, 100, 0)}, 1, "on the outline"},
      {"inner sections crossing",
       {Box(0, 0, 100, 100), Box(10, 10, 50, 50, 0), Box(30, 30, 70, 70, 0)},
       2,
       "two inner sections overlap"},
      {"inner section in another of the same level",
       {Box(0, 0, 100, 100), Box(10, 10, 90, 90, 0), Box(20, 20, 30, 30, 0)},
       2,
       "two inner sections overlap"},
      {"inner bow-tie", {Box(0, 0, 100, 100), Ring({{10, 10}, {20, 20}, {20, 10}, {10, 20}}, 0)}, 1, "crosses itself"},
      {"deeper inner leaving its outer",
       {Box(0, 0, 100, 100), Box(10, 10, 50, 50, 0), Box(40, 20, 60, 30, 1)},
       2,
       "crosses its outer section"},
      {"two areas overlapping", {Box(0, 0, 10, 10), Box(5, 5, 15, 15)}, 1, "two areas cross"},
      {"an area in another one", {Box(0, 0, 10, 10), Box(2, 2, 4, 4)}, 1, "two areas overlap"},
      // What the tools draw passes.
      {"plate with a hole", {Box(0, 0, 100, 100), Box(40, 40, 60, 60, 0)}, -1, ""},
      {"insert against the lower edge", {Box(0, 0, 300, 200), Box(100, 0, 140, 40, 0)}, -1, ""},
      {"inserts touching each other", {Box(0, 0, 100, 100), Box(10, 10, 50, 50, 0), Box(50, 10, 90, 50, 0)}, -1, ""},
      {"touching plates", {Box(0, 0, 100, 100), Box(100, 0, 170, 100)}, -1, ""},
      {"a node on a straight edge", {Ring({{0, 0}, {50, 0}, {100, 0}, {100, 10}, {0, 10}})}, -1, ""},
      {"concave outline with a hole in its notch",
       {Ring({{0, 0}, {100, 0}, {100, 100}, {60, 100}, {60, 40}, {40, 40}, {40, 100}, {0, 100}}),
        Box(10, 10, 30, 90, 0)},
       -1,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const tvlmass::OutlineFault f = tvlmass::CheckOutlines(c.rings);
    if (c.ring < 0) {
      EXPECT_FALSE(f) << f.why.str();
      continue;
    }
    // The ring and reason mean something only when there is a fault, so a missing one ends the
    // whole test here, later cases included.
    ASSERT_TRUE(f);
    EXPECT_EQ(f.ring, c.ring);
    EXPECT_NE(f.why.Find(c.reason), -1) << f.why.str();
  }
}

// An inner ring that leaves its outer ring through two of the outer ring's corners crosses no
// edge inside it, yet lies partly outside.
TEST(OutlineCheckTest, AnInnerOutlineLeavingThroughCornersLiesOutside) {
  // The second ring meets the box only at (100, 0) and (100, 100), while its half beyond y = 100
  // lies outside. Looking for crossing edges, or testing only the first point (50, 50), would not
  // notice this.
  const std::vector<OutlineRing> rings = {Box(0, 0, 100, 100), Ring({{50, 50}, {100, 0}, {150, 50}, {100, 100}}, 0)};
  const tvlmass::OutlineFault f = tvlmass::CheckOutlines(rings);
  ASSERT_TRUE(f);
  EXPECT_EQ(f.ring, 1);
  EXPECT_NE(f.why.Find("outside"), -1) << f.why.str();
}

// A circle of many points and a comb whose teeth nearly meet: the grid still finds the one
// crossing among them.
TEST(OutlineCheckTest, LargeOutlinesAreCheckedWhole) {
  const int n = 20000;
  OutlineRing circle;
  // Stops at n - 1, because point n would repeat point 0.
  for (int i = 0; i < n; ++i) {
    const double a = 2.0 * std::numbers::pi * i / n;
    circle.points.push_back({1000.0 * std::cos(a), 1000.0 * std::sin(a)});
  }
  EXPECT_FALSE(tvlmass::CheckOutlines({circle}));
  // Two neighbouring points swapped: their edges now cross.
  std::swap(circle.points[5000], circle.points[5001]);
  // The run is now 4999, 5001, 5000, 5002, so the short chords 4999-5001 and 5000-5002 cross.
  const tvlmass::OutlineFault f = tvlmass::CheckOutlines({circle});
  ASSERT_TRUE(f);
  EXPECT_NE(f.why.Find("crosses itself"), -1);
  // The comb: 2000 teeth of width 1 with gaps of 1.
  OutlineRing comb;
  comb.points.push_back({0, 0});
  // Tooth t adds points 4t + 1 to 4t + 4: up at y = 2t, across the top, down at 2t + 1, then along
  // the gap floor at z = 1 to the next tooth.
  for (int t = 0; t < 2000; ++t) {
    comb.points.push_back({2.0 * t, 100});
    comb.points.push_back({2.0 * t + 1, 100});
    comb.points.push_back({2.0 * t + 1, 1});
    comb.points.push_back({2.0 * t + 2, 1});
  }
  // Moves the last gap point down to z = 0, so that the closing edge to (0, 0) forms a flat base
  // under the teeth.
  comb.points.back() = {4000, 0};
  EXPECT_FALSE(tvlmass::CheckOutlines({comb}));
  // One tooth bent over its neighbour's gap.
  comb.points[4001].y = 2004.5;
  // Point 4001 = 4 * 1000 + 1 is the first top corner of tooth 1000, moved from y = 2000 to
  // 2004.5. The edge rising to it from (2000, 1) now cuts that tooth's other side at y = 2001.
  EXPECT_TRUE(tvlmass::CheckOutlines({comb}));
}

class OutlineCalcTest : public MassTest {};

TEST_F(OutlineCalcTest, AModelThatFailsTheCheckIsNotCalculated) {
  // Sections keep pointers to these materials, so both are declared outside the loop and outlive
  // each model.
  CMaterial steel("Steel", 7.85e-9, 210000.0, 0.0, 0.3, 0.0);
  CMaterial hole("VOID", 0.0, 0.0, 0.0, 0.0, 0.0);
  struct Case {
    const char* what;
    // Builds the sections only when the case runs, straight into that case's own model.
    std::function<void(CTvlMassive&)> build;
    const char* reason;
  } cases[] = {
      {"bow-tie",
       [&](CTvlMassive& m) {
         m.AddTail(new CTvlMSect(new CSNode(0, 0, 0), new CSNode(10, 10, 0), new CSNode(10, 0, 0), new CSNode(0, 10, 0),
                                 &steel));
       },
       "crosses itself"},
      {"inner outside",
       [&](CTvlMassive& m) {
         // Only the plate is added to the model; the second section reaches it as the plate's
         // inner section, 100 beyond the plate's edge.
         CTvlMSect* plate = NewRectSection(0, 0, 100, 100, &steel);
         plate->InsertSubSect(NewRectSection(200, 0, 210, 10, &hole));
         m.AddTail(plate);
       },
       "outside"},
      {"only a hole", [&](CTvlMassive& m) { m.AddTail(NewRectSection(0, 0, 10, 10, &hole)); }, "not positive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTvlMassive model;
    c.build(model);
    CStringArray messages, errors;
    EXPECT_FALSE(model.PreCalc(&messages, &errors, 0));
    bool told = false;
    // The reason may stand in any of the errors, so all are searched, not just the first.
    for (INT_PTR i = 0; i < errors.GetSize(); ++i) told = told || errors[i].Find(c.reason) >= 0;
    EXPECT_TRUE(told) << (errors.GetSize() ? errors[0].str() : std::string("no error"));
    // A refused model must also be left without elements, not merely report failure.
    EXPECT_EQ(model.m_nElems, 0);
  }
}

}  // namespace

// Model-free pieces of the massive calculation: graded spacing, refinement steps, the
// tolerance test, the solver error texts, the checks of the solver arrays and the symmetry shift.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "../src/calc/calc_model.h"
#include "../src/calc/calc_support.h"
#include "mfc/ui.h"
#include "tarvel/massive_solver.h"

using namespace tvlmass;

TEST(MassiveSpacing, GradedStepsGrowByHalfTheShortestEdge) {
  // Steps 10, 15, 20, 25, 30 sum to 10, 25, 45, 70, 100: the step that reaches 100 is 30.
  EXPECT_DOUBLE_EQ(GradedSpacing(10.0, 100.0), 30.0);
  EXPECT_DOUBLE_EQ(GradedSpacing(10.0, 10.0), 10.0);
  EXPECT_DOUBLE_EQ(GradedSpacing(10.0, 24.0), 15.0);
  EXPECT_DOUBLE_EQ(GradedSpacing(10.0, 25.0), 15.0);
  EXPECT_DOUBLE_EQ(GradedSpacing(10.0, 25.5), 20.0);
}

TEST(MassiveSpacing, EdgeDivisionGrowsByOneAndAHalf) {
  int n = 16;
  const int expected[] = {24, 36, 54, 81};
  for (int e : expected) {
    n = NextEdgeDivision(n);
    EXPECT_EQ(n, e);
  }
  EXPECT_EQ(NextEdgeDivision(0.0), 2);
  EXPECT_EQ(NextEdgeDivision(0.5), 2);
  EXPECT_EQ(NextEdgeDivision(1.0), 2);  // 1.5 truncates to 1, which becomes 2
}

TEST(MassiveErrorText, EveryCodeHasItsDetailLine) {
  const CString head = "Massive Tarvel returned an error while solving:\r\n";
  const CString foot = "If the problem perists, please contact your vendor.\r\n";
  struct Case {
    int32_t code, detail;
    const char* line;
  } cases[] = {
      {1, 0, "\tIllegal symmetry-code: (3)\r\n"},
      {2, 0, "\tFailed during determination of axial and bending stiffness\r\n"},
      {3, 2, "\tRenumeration-code (2) returned with error\r\n"},
      {4, 0, "\tPreassembly failed\r\n"},
      {5, 7, "\tError while establishing system stiffness matrix Error-code: 7\r\n"},
      {5, 2,
       "\tAttempt to divide by zero\tError occured in subroutine  EMTV4 \r\n"
       "\tError while establishing system stiffness matrix Error-code: 2\r\n"},
      {6, 4, "\tError while establishing system load matrix Error-code: 4\r\n"},
      {7, 12, "\tError in node: 12\r\n"},
      {7, 0, " "},
      {8, 0, "\tError in calculation occurred while solving shear and torsion parameters\r\n"},
      {9, 8, "\tThe model is empty or too large for the solver (argument 8)\r\n"},
      {10, 5, "\tElement 5 names a node the solver was not given\r\n"},
      {11, 5, "\tThe material of element 5 is not in the material table\r\n"},
      {12, 4, "\tA coordinate or material value is not a finite number (argument 4)\r\n"},
      {13, 2,
       "\tMaterial 2 has a value no material can have (E < 0, G <= 0, Poisson's ratio outside -1 to 0.5, "
       "negative density)\r\n"},
      {14, 6, "\tThe solver was called without one of its arrays (argument 6)\r\n"},
      {15, 4, "\tThe computed values are not finite numbers: dimensions or moduli out of range\r\n"},
      {102, 0, " "},
  };
  for (const Case& c : cases) {
    const int32_t error[3] = {c.code, c.detail, 0};
    EXPECT_EQ(SolverErrorText(error, 3), head + c.line + foot) << "code " << c.code;
  }
  const int32_t ok[3] = {0, 0, 0};
  EXPECT_TRUE(SolverErrorText(ok, 1).IsEmpty());
}

// The solver's refusal for the size of the system names what divided the edges: the count with
// automatic mesh size, the rule without it.
TEST(MassiveErrorText, ATooLargeSystemNamesHowTheEdgesWereDivided) {
  const int32_t store[3] = {16, 2524, 0}, work[3] = {17, 250, 0};
  EXPECT_EQ(MeshTooLargeText(store, 835865, 415026, 600, true),
            "The mesh is too large to calculate: 835865 nodes and 415026 elements (600 edge divisions) need an "
            "equation system of 2524 MB, more than this machine allows for one calculation\r\nUse fewer edge "
            "divisions (Mesh control) or a coarser mesh\r\n");
  const CString without = MeshTooLargeText(work, 1000, 500, 0, false);
  EXPECT_NE(without.Find("1000 nodes and 500 elements (without automatic mesh size, each edge divided at the length "
                         "of the shortest edge at its ends) need a factorisation of 250 x 1e9 operations"),
            -1)
      << without;
  EXPECT_EQ(without.Find("edge divisions)"), -1) << without;
  EXPECT_NE(without.Find("The nodes are not renumbered"), -1) << without;
}

namespace {

// One six-node triangle (0,0), (1,0), (0,1) with its mid-side nodes, identifiers 1 to 6.
MassiveSolverArrays OneTriangle() {
  MassiveSolverArrays a;
  a.Size(1, 6, 1);
  const double y[6] = {0, 1, 0, 0.5, 0.5, 0}, z[6] = {0, 0, 1, 0, 0.5, 0.5};
  for (int i = 0; i < 6; ++i) {
    a.nodeIds[i] = i + 1;
    a.y[i] = y[i];
    a.z[i] = z[i];
    a.connectivity[i] = i + 1;
  }
  a.elemMat[0] = 1;
  a.materials[0] = 1000.0;
  a.materials[1] = 400.0;
  a.SetLogPath(false, "");
  return a;
}

}  // namespace

TEST(MassiveSolverArrays, CheckRefusesWhatTheSolverCannotTake) {
  CString why;
  EXPECT_TRUE(OneTriangle().Check(why)) << why.GetString();

  MassiveSolverArrays twice = OneTriangle();
  twice.nodeIds[5] = 1;  // a node identifier held by two mesh nodes
  EXPECT_FALSE(twice.Check(why));
  EXPECT_NE(why.Find("used twice"), -1);

  MassiveSolverArrays unknown = OneTriangle();
  unknown.connectivity[4] = 99;
  EXPECT_FALSE(unknown.Check(why));

  MassiveSolverArrays material = OneTriangle();
  material.elemMat[0] = 2;
  EXPECT_FALSE(material.Check(why));

  MassiveSolverArrays clockwise = OneTriangle();
  std::swap(clockwise.connectivity[1], clockwise.connectivity[2]);
  EXPECT_FALSE(clockwise.Check(why));

  MassiveSolverArrays shortArray = OneTriangle();
  shortArray.connectivity.pop_back();  // fewer entries than the element count says
  EXPECT_FALSE(shortArray.Check(why));
  EXPECT_NE(why.Find("counts"), -1);

  MassiveSolverArrays notANumber = OneTriangle();
  notANumber.y[2] = std::nan("");
  EXPECT_FALSE(notANumber.Check(why));
}

TEST(MassiveSolverArrays, CheckFindsNodesWhateverTheIdentifiersSpread) {
  // Identifiers first + spacing * i: numbered closely (a table over their range) or spread
  // wide (a hash map), negative ones too; each with an identifier named that is missing in a
  // gap, below and above the range.
  struct Spread {
    int32_t first, spacing;
  };
  for (const Spread sp : {Spread{1, 1}, Spread{-3, 7}, Spread{5, 100000}, Spread{-2000000000, 600000000}}) {
    SCOPED_TRACE(sp.spacing);
    MassiveSolverArrays a = OneTriangle();
    auto id = [&](int i) { return (int32_t)(sp.first + (int64_t)sp.spacing * i); };
    for (int i = 0; i < 6; ++i) a.nodeIds[i] = a.connectivity[i] = id(i);
    CString why;
    EXPECT_TRUE(a.Check(why)) << why.GetString();
    MassiveSolverArrays twice = a;
    twice.nodeIds[3] = twice.nodeIds[1];
    EXPECT_FALSE(twice.Check(why));
    EXPECT_NE(why.Find("identifier " + TvlFormat("%d", a.nodeIds[1]) + " is used twice"), -1) << why.GetString();
    std::vector<int32_t> missing = {sp.first - 1, id(6)};
    if (sp.spacing > 1) missing.push_back(sp.first + 1);
    for (int32_t id : missing) {
      MassiveSolverArrays unknown = a;
      unknown.connectivity[4] = id;
      EXPECT_FALSE(unknown.Check(why)) << id;
      EXPECT_NE(why.Find("not in the mesh"), -1) << id;
    }
  }
}

TEST(MassiveSolverArrays, OneTriangleSolvesToItsArea) {
  MassiveSolverArrays a = OneTriangle();
  a.Run();
  ASSERT_EQ(a.error[0], 0);
  EXPECT_NEAR(a.result[TVL_RES_EA], 1000.0 * 0.5, 1e-9);
  EXPECT_NEAR(a.result[TVL_RES_COG_Y], 1.0 / 3.0, 1e-12);
  EXPECT_NEAR(a.result[TVL_RES_COG_Z], 1.0 / 3.0, 1e-12);
}

TEST(MassiveSolverArrays, LogPathHoldsTheNameBytes) {
  MassiveSolverArrays a;
  a.SetLogPath(true, "log\xA7.txt");
  ASSERT_EQ(a.logLen, 8);
  EXPECT_EQ(a.logPath[3], (int32_t)(signed char)'\xA7');
  a.SetLogPath(false, "log.txt");
  EXPECT_EQ(a.logLen, 0);
  ASSERT_EQ(a.logPath.size(), 1u);
  EXPECT_EQ(a.logPath[0], 0);
}

TEST(MassiveSymmetryShift, HalfMovesYQuarterMovesBoth) {
  SymmetryShift half = ShiftForSymmetry(2, 50.0, 20.0);
  EXPECT_EQ(half.dy, 50.0);
  EXPECT_EQ(half.dz, 0.0);
  SymmetryShift quarter = ShiftForSymmetry(4, 50.0, 20.0);
  EXPECT_EQ(quarter.dy, 50.0);
  EXPECT_EQ(quarter.dz, 20.0);
  EXPECT_EQ(ShiftForSymmetry(1, 50.0, 20.0).dy, 0.0);
  EXPECT_EQ(ShiftForSymmetry(2, 1e-14, 0.0).dy, 0.0);  // already on the axis

  std::vector<double> y = {50.0, 60.0}, z = {20.0, 30.0};
  ApplyShift(quarter, y, z);
  EXPECT_EQ(y[0], 0.0);
  EXPECT_EQ(z[1], 10.0);
  std::vector<double> result(TVL_RES_COUNT, 1.0);
  ShiftResultsBack(half, result);
  EXPECT_EQ(result[TVL_RES_COG_Y], 51.0);
  EXPECT_EQ(result[TVL_RES_SHEAR_Y_REF], 51.0);
  EXPECT_EQ(result[TVL_RES_EI_OMEGA], 51.0);
  EXPECT_EQ(result[TVL_RES_COG_Z], 1.0);
  EXPECT_EQ(result[TVL_RES_EI_YREF], 1.0);
}

// The timing lines ("Used time Calculating: ...") give the elapsed time: a wait that uses no
// processor counts, as it would not on a processor-time clock.
TEST(MassiveTiming, UsedTimeIsElapsedTime) {
  const double start = tvlmass::Milliseconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  EXPECT_GE(tvlmass::Milliseconds() - start, 39.0);
}

// A question the user answers on the way is no working time: the time its box was open (here
// a scripted answer given after 300 ms) is left out of the timing lines, the work around it
// (a wait of 40 ms before the question) is not.
TEST(MassiveTiming, UsedTimeLeavesOutTheTimeAQuestionWasOpen) {
  struct SlowAnswer : CUserInterface {
    int MessageBox(const CString&, UINT) override {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      return IDYES;
    }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void Beep(DWORD, DWORD) override {}
  } ui;
  CUserInterface* old = AfxSetUserInterface(&ui);
  const auto wallStart = std::chrono::steady_clock::now();
  const double start = tvlmass::Milliseconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  EXPECT_TRUE(AfxAskYesNo("Go on?"));
  const double used = tvlmass::Milliseconds() - start;
  const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
  AfxSetUserInterface(old);
  EXPECT_GE(wall, 340.0);
  EXPECT_GE(used, 39.0);
  // The clock less the box's 300 ms (at least): what is left is the wait and the overheads.
  EXPECT_LE(used, wall - 299.0);
}

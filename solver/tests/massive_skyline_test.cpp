// Skyline assembly and LDL^T solver against a dense solve, and their failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <vector>

#include "massive/kernel.h"
#include "massive/renumber.h"
#include "massive/skyline.h"
#include "massive_mesh.h"

using namespace tarvel::solv;
using namespace massive_test;

namespace {

// Dense Gaussian elimination with partial pivoting (reference solve).
std::vector<double> dense_solve(std::vector<double> a, std::vector<double> b, int n) {
  for (int k = 0; k < n; ++k) {
    int p = k;
    for (int i = k + 1; i < n; ++i)
      if (std::fabs(a[i + n * k]) > std::fabs(a[p + n * k])) p = i;
    for (int j = 0; j < n; ++j) std::swap(a[k + n * j], a[p + n * j]);
    std::swap(b[k], b[p]);
    for (int i = k + 1; i < n; ++i) {
      const double f = a[i + n * k] / a[k + n * k];
      for (int j = k; j < n; ++j) a[i + n * j] -= f * a[k + n * j];
      b[i] -= f * b[k];
    }
  }
  for (int i = n - 1; i >= 0; --i) {
    for (int j = i + 1; j < n; ++j) b[i] -= a[i + n * j] * b[j];
    b[i] /= a[i + n * i];
  }
  return b;
}

struct System {
  std::vector<int> elem_nodes, ptr, ids, dof_ptr, status, mnnn, eqn;
  std::vector<std::int64_t> msky;
  AssemblyControl ctrl;
  AssemblyMesh view;
};

}  // namespace

TEST(MassiveSkyline, AssembledLaplacianMatchesDenseSolve) {
  // P2 Laplacian of a scrambled strip, node 1 fixed, renumbered by SWSNUM; three right-hand sides.
  Mesh m = rectangle(0, 4, 0, 2, 4, 2, {Material{1.0, 2.0, 0.0, 0.0}}, 777);
  System s;
  const int n = m.nnode(), nel = m.nel();
  for (int id : m.elem)
    s.elem_nodes.push_back(static_cast<int>(std::find(m.ids.begin(), m.ids.end(), id) - m.ids.begin()) + 1);
  for (int e = 0; e <= nel; ++e) s.ptr.push_back(6 * e + 1);
  for (int i = 0; i <= n; ++i) s.dof_ptr.push_back(i + 1);
  s.ids = m.ids;
  s.status.assign(n, 1);
  s.status[0] = 0;
  s.mnnn.assign(n, 0);
  s.eqn.assign(n, 0);
  RenumberMesh rm{s.ptr.data(), s.elem_nodes.data(), s.ids.data(), s.status.data(), s.dof_ptr.data(), n, nel};
  std::vector<int> scratch(31 * nel + 4 * n);
  RenumberCall call;
  call.scratch = scratch.data();
  call.scratch_len = static_cast<int>(scratch.size());
  SWSNUM(rm, call, s.mnnn.data(), LogTarget());
  ASSERT_EQ(call.error, 0);
  s.ctrl.nnode = s.ctrl.ndof = n;
  s.ctrl.nel = nel;
  s.ctrl.nmat = 1;
  s.view = {s.dof_ptr.data(), s.ids.data(), s.ptr.data(), s.elem_nodes.data()};
  int errcount = 0;
  ASSERT_EQ(PRASSX(s.view, s.status.data(), s.mnnn.data(), LogTarget(), s.ctrl, s.eqn.data(), s.msky, errcount), 0);
  ASSERT_EQ(s.ctrl.neq, n - 1);
  EXPECT_EQ(s.ctrl.nstored, s.msky.back());
  std::vector<double> a(static_cast<std::size_t>(s.ctrl.nstored), 0.0);
  MassiveMesh mm{nel, n, 1, s.elem_nodes.data(), m.mat.data(), m.y.data(), m.z.data(), m.materials.data()};
  EquationSystem sys{&s.ctrl, s.view, s.eqn.data(), s.msky.data()};
  ASSERT_EQ(STFTV4(mm, sys, a.data(), LogTarget(), errcount), 0);
  // Dense copy of the same system from the element matrices.
  const int neq = s.ctrl.neq;
  std::vector<double> dense(static_cast<std::size_t>(neq) * neq, 0.0);
  for (int e = 1; e <= nel; ++e) {
    ElementData el;
    ELDTV4(mm, e, el);
    double ke[36];
    ASSERT_TRUE(EMTV4(el, ke, LogTarget(), errcount));
    for (int p = 0; p < 6; ++p)
      for (int q = 0; q < 6; ++q) {
        const int P = s.eqn[s.elem_nodes[6 * (e - 1) + p] - 1], Q = s.eqn[s.elem_nodes[6 * (e - 1) + q] - 1];
        if (P > 0 && Q > 0) dense[(P - 1) + neq * (Q - 1)] += ke[p + 6 * q];
      }
  }
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<double> rhs(3 * static_cast<std::size_t>(neq));
  for (double& v : rhs) v = u(rng);
  const std::vector<double> original = rhs;
  int equation = -1;
  ASSERT_EQ(SKYSOL(a.data(), rhs.data(), s.msky.data(), 1e-8, neq, neq, 3, LogTarget(), 3, equation), 0);
  EXPECT_EQ(equation, 0);  // no negative pivots: positive definite
  for (int r = 0; r < 3; ++r) {
    const std::vector<double> b(original.begin() + r * neq, original.begin() + (r + 1) * neq);
    const std::vector<double> x = dense_solve(dense, b, neq);
    double scale = 0;
    for (double v : x) scale = std::max(scale, std::fabs(v));
    for (int i = 0; i < neq; ++i) EXPECT_NEAR(rhs[r * neq + i], x[i], 1e-10 * scale) << r << " " << i;
  }
  // Expansion back to the nodes: the fixed node keeps its value.
  std::vector<double> values(n, 0.0);
  EXPECT_NO_FATAL_FAILURE(EXPSOL(rhs.data(), s.eqn.data(), n, 1.0, values.data()));
  EXPECT_EQ(values[0], 0.0);
}

TEST(MassiveSkyline, SolverFailuresAndNegativePivots) {
  const std::string head = "\r\n\r\n\r\n *** ERROR RETURN FROM  S A M  LIBRARY ROUTINE SKYSOL\r\n";
  struct Case {
    const char* name;
    std::vector<double> a;
    std::vector<std::int64_t> msky;
    int neq, iflag, code, equation;
    const char* text;
  };
  const Case cases[] = {
      {"illegal NEQ",
       {1.0},
       {1},
       0,
       3,
       -1,
       0,
       "\r\n     ILLEGAL PARAMETER(S) :  NEQ    NEQ1    NRHS   IFLAG                               0       0       1   "
       "    3\r\n"},
      {"illegal IFLAG", {1.0}, {1}, 1, 7, -1, 0, nullptr},
      {"column too high",
       {1.0, 1.0, 1.0, 1.0},
       {1, 4},
       2,
       3,
       -2,
       2,
       "     INCORRECT ENTRIES IN MSKY :  J   MSKY(J-1)  MSKY(J)                                  2          1        "
       "4\r\n"},
      {"zero pivot", {0.0, 1.0, 1.0}, {1, 3}, 2, 3, -3, 1, "     ZERO PIVOT ELEMENT IN EQUATION     1\r\n"},
      {"stability",
       {1.0, 1.0, 1.0 + 1e-9},
       {1, 3},
       2,
       3,
       -4,
       2,
       "     EQUATION     2  FAILED THE STABILITY TEST\r\n     EPS =  1.0000E-08     A(I,I) =  1.0000E+00     D(I,I) = "
       " 1.0000E-09\r\n"},
      {"indefinite", {1.0, 0.0, -1.0}, {1, 3}, 2, 3, 0, 1, ""},
  };
  for (const auto& c : cases) {
    std::vector<double> a = c.a, b(std::max(c.neq, 1), 1.0);
    std::ostringstream out;
    int equation = -7;
    const int code =
        SKYSOL(a.data(), b.data(), c.msky.data(), 1e-8, c.neq, c.neq, 1, LogTarget(&out), c.iflag, equation);
    EXPECT_EQ(code, c.code) << c.name;
    if (c.code != -1) {
      EXPECT_EQ(equation, c.equation) << c.name;  // failing equation or negative pivots
    }
    if (c.text && c.code != 0) {
      EXPECT_EQ(out.str(), head + c.text) << c.name;
    }
    if (c.code == 0) {
      EXPECT_TRUE(out.str().empty());
    }
  }
  // The indefinite diagonal system solves: x = (1, -1).
  std::vector<double> a = {1.0, 0.0, -1.0}, b = {1.0, 1.0};
  const std::vector<std::int64_t> msky = {1, 3};
  int equation = 0;
  ASSERT_EQ(SKYSOL(a.data(), b.data(), msky.data(), 1e-8, 2, 2, 1, LogTarget(), 3, equation), 0);
  EXPECT_DOUBLE_EQ(b[1], -1.0);
}

TEST(MassiveSkyline, AssemblyDiagnostics) {
  // Two nodes, one two-node "element": small enough to break every check by hand.
  std::vector<int> dof_ptr = {1, 2, 3}, ids = {41, 42}, ptr = {1, 3}, nodes = {1, 2};
  AssemblyMesh view{dof_ptr.data(), ids.data(), ptr.data(), nodes.data()};
  auto run_prassx = [&](std::vector<int> status, std::vector<int> mnnn, int ndof, std::string& log) {
    AssemblyControl ctrl;
    ctrl.nnode = 2;
    ctrl.nel = 1;
    ctrl.ndof = ndof;
    std::vector<int> eqn(2);
    std::vector<std::int64_t> msky;
    std::ostringstream out;
    int errcount = 0;
    const int code = PRASSX(view, status.data(), mnnn.data(), LogTarget(&out), ctrl, eqn.data(), msky, errcount);
    log = out.str();
    EXPECT_EQ(errcount, code == 0 ? 0 : -1);
    return code;
  };
  const std::string head = "\r\n\r\n\r\n *** ERROR return from a ZUV library routine\r\n";
  const std::string prassx = "\r\n     Detected by subroutine PRASSX, directly or indirectly\r\n";
  std::string log;
  EXPECT_EQ(run_prassx({1, 1}, {1, 2}, 3, log), -27);
  EXPECT_EQ(log, head + "\r\n     Illegal or inconsistent number of  d o f s (=       2)\r\n" + prassx);
  EXPECT_EQ(run_prassx({1, 2}, {1, 2}, 2, log), -21);
  EXPECT_EQ(log, head + "\r\n     Illegal status code encontered for  d o f  no.  1 of node      42\r\n" + prassx);
  EXPECT_EQ(run_prassx({1, 1}, {1, 3}, 2, log), -28);
  EXPECT_EQ(log, head +
                     "\r\n     Active node      42 has been assigned to an internal\r\n\r\n     number (=       3 ) "
                     "which is too large\r\n" +
                     prassx);
  EXPECT_EQ(run_prassx({1, 1}, {2, 2}, 2, log), -29);
  EXPECT_EQ(log, head +
                     "\r\n     Control matrix MNNN (new node numbers) appears\r\n\r\n     to be incorrect/corrupt\r\n" +
                     prassx);
  ASSERT_EQ(run_prassx({0, 1}, {2, 1}, 2, log), 0);

  // ADDEM / ADDEV with a wrong element number or size.
  AssemblyControl ctrl;
  ctrl.nnode = ctrl.ndof = 2;
  ctrl.nel = 1;
  std::vector<int> eqn(2);
  std::vector<std::int64_t> msky;
  int errcount = 0;
  ASSERT_EQ(PRASSX(view, std::vector<int>{1, 1}.data(), std::vector<int>{2, 1}.data(), LogTarget(), ctrl, eqn.data(),
                   msky, errcount),
            0);
  EXPECT_EQ(eqn, (std::vector<int>{2, 1}));
  EXPECT_EQ(msky, (std::vector<std::int64_t>{1, 3}));
  std::vector<double> a(3, 0.0), rhs(2, 0.0);
  const double ke[4] = {2, -1, -1, 3}, fe[2] = {5, 7};
  std::ostringstream out;
  EXPECT_EQ(ADDEM(ke, 2, 1, ctrl, view, eqn.data(), msky.data(), a.data(), LogTarget(&out), errcount), 0);
  EXPECT_EQ(a, (std::vector<double>{3, -1, 2}));  // node 2 is equation 1
  EXPECT_EQ(ADDEV(fe, 2, 1, ctrl, view, eqn.data(), rhs.data(), LogTarget(&out), errcount), 0);
  EXPECT_EQ(rhs, (std::vector<double>{7, 5}));
  EXPECT_TRUE(out.str().empty());
  EXPECT_EQ(ADDEM(ke, 2, 2, ctrl, view, eqn.data(), msky.data(), a.data(), LogTarget(&out), errcount), -11);
  EXPECT_EQ(out.str(), head +
                           "\r\n     Inconsistent control information encountered\r\n\r\n     during assembly of "
                           "element no.       2\r\n\r\n     Detected by subroutine ADDEM\r\n");
  out.str("");
  EXPECT_EQ(ADDEM(ke, 3, 1, ctrl, view, eqn.data(), msky.data(), a.data(), LogTarget(&out), errcount), -17);
  EXPECT_EQ(out.str(), head +
                           "\r\n     Incorrect value of argument NSV (=       3)\r\n\r\n     when calling  ADDEM  for "
                           "element        1\r\n");
  out.str("");
  EXPECT_EQ(ADDEV(fe, 2, 0, ctrl, view, eqn.data(), rhs.data(), LogTarget(&out), errcount), -12);
  EXPECT_NE(out.str().find("     Detected by subroutine ADDEV\r\n"), std::string::npos);
  EXPECT_EQ(errcount, -3);
}

TEST(MassiveSkyline, InnerProductsAreAccumulatedInExtendedPrecision) {
  // Terms 1e16, 1 and -1e16: their exact sum 1 is lost when each partial sum is rounded to
  // double (1e16 + 1 rounds to 1e16), kept in extended precision.
  // Factorisation: A = [D g; g' 3] with D = diag(1, 1, -1), g = (1e8, 1, 1e8); the last pivot is
  // 3 - g' D^-1 g = 3 - (1e16 + 1 - 1e16) = 2 exactly, and one pivot is negative.
  std::vector<double> a = {1.0, 1.0, -1.0, 1e8, 1.0, 1e8, 3.0};
  const std::vector<std::int64_t> msky = {1, 2, 3, 7};
  int equation = -1;
  ASSERT_EQ(SKYSOL(a.data(), nullptr, msky.data(), 1e-8, 4, 4, 0, LogTarget(), 1, equation), 0);
  EXPECT_EQ(a[6], 2.0);
  EXPECT_EQ(equation, 1);
  // Substitution with given factors L = I + e4 (1, 1, 1, 0)', D = I and b = (1e16, 1, -1e16, 0):
  // forward reduction gives x4 = 0 - (1e16 + 1 - 1e16) = -1, back substitution x2 = 1 - x4 = 2.
  std::vector<double> f = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}, b = {1e16, 1.0, -1e16, 0.0};
  ASSERT_EQ(SKYSOL(f.data(), b.data(), msky.data(), 1e-8, 4, 4, 1, LogTarget(), 2, equation), 0);
  EXPECT_EQ(b[3], -1.0);
  EXPECT_EQ(b[1], 2.0);
}

// The small array routines, on arrays with a guard entry on each side that must stay as it was.
TEST(MassiveSkyline, ArrayRoutines) {
  // ISETM and RSETM fill exactly m x n entries; an empty shape writes nothing.
  std::vector<int> ia(2 + 6, -5);
  ISETM(ia.data() + 1, 2, 3, 7);
  EXPECT_EQ(ia, (std::vector<int>{-5, 7, 7, 7, 7, 7, 7, -5}));
  ISETM(ia.data() + 1, 0, 3, 1);
  ISETM(ia.data() + 1, 3, 0, 1);
  EXPECT_EQ(ia[1], 7);
  std::vector<double> ra(2 + 4, -5.0);
  RSETM(ra.data() + 1, 4, 1, 0.25);
  EXPECT_EQ(ra, (std::vector<double>{-5.0, 0.25, 0.25, 0.25, 0.25, -5.0}));

  // ELVGET: element 2 of two six-node elements gathers v at its nodes (1-based) in list order.
  const std::vector<double> v = {10, 11, 12, 13, 14, 15, 16, 17, 18};
  const int elem_ptr[] = {1, 7, 13};
  const int elem_nodes[] = {1, 2, 3, 4, 5, 6, 9, 3, 7, 8, 2, 1};
  double out[8];
  std::fill(out, out + 8, -5.0);
  ELVGET(v.data(), elem_ptr, elem_nodes, 2, out + 1);
  EXPECT_EQ(std::vector<double>(out, out + 8), (std::vector<double>{-5, 18, 12, 16, 17, 11, 10, -5}));

  // MTXPRD: column-major C(2x2) = A(2x3) * B(3x2), worked by hand:
  // A = [1 2 3; 4 5 6], B = [7 8; 9 10; 11 12], C = [58 64; 139 154].
  const double a[] = {1, 4, 2, 5, 3, 6};
  const double b[] = {7, 9, 11, 8, 10, 12};
  double c[6] = {-5, -5, -5, -5, -5, -5};
  MTXPRD(a, b, c + 1, 2, 3, 2);
  EXPECT_EQ(std::vector<double>(c, c + 6), (std::vector<double>{-5, 58, 139, 64, 154, -5}));
  // A row vector times a column vector is the inner product; a(1x1) * b(1x3) scales b.
  const double row[] = {1, -2, 3}, col[] = {4, 5, 6};
  double dot = 0;
  MTXPRD(row, col, &dot, 1, 3, 1);
  EXPECT_EQ(dot, 4.0 - 10.0 + 18.0);
  const double two = 2.0;
  double scaled[3];
  MTXPRD(&two, col, scaled, 1, 1, 3);
  EXPECT_EQ(std::vector<double>(scaled, scaled + 3), (std::vector<double>{8, 10, 12}));
  // An inner dimension of 0 gives the zero matrix.
  double zero[2] = {-5, -5};
  MTXPRD(a, b, zero, 2, 0, 1);
  EXPECT_EQ(zero[0], 0.0);
  EXPECT_EQ(zero[1], 0.0);

  // SCLMTX: B = s A over m x n entries, A unchanged; in place as well.
  double s[] = {-5, 1, -2, 0.5, 4, -5};
  double t[] = {-5, 0, 0, 0, 0, -5};
  SCLMTX(s + 1, t + 1, 2, 2, -3.0);
  EXPECT_EQ(std::vector<double>(t, t + 6), (std::vector<double>{-5, -3, 6, -1.5, -12, -5}));
  EXPECT_EQ(s[2], -2.0);
  SCLMTX(s + 1, s + 1, 4, 1, 0.5);
  EXPECT_EQ(std::vector<double>(s, s + 6), (std::vector<double>{-5, 0.5, -1, 0.25, 2, -5}));
}

// Long inner products keep every term, whatever the number of partial sums: the partial sum
// that takes 2^53 first would drop each 1 after it if it were kept in double.
TEST(MassiveSkyline, LongInnerProductsKeepExtendedPrecision) {
  const double big = 9007199254740992.0;  // 2^53
  const int ones = 64, n = ones + 3;      // unknowns 1 .. n-1 feed the last one
  std::vector<std::int64_t> msky(n);
  for (int j = 0; j + 1 < n; ++j) msky[j] = j + 1;
  msky[n - 1] = (n - 1) + n;
  // Factorisation of A = [D g; g' c]: g_k l_k = g_k^2 / d_k gives 2^53, 64 ones and -2^53
  // (g = 2^27 with d = +-2, g = 1 with d = 1); the last pivot is c - 64 exactly.
  std::vector<double> a(static_cast<std::size_t>(msky[n - 1]), 0.0);
  for (int j = 0; j + 1 < n; ++j) a[j] = 1.0;
  a[0] = 2.0;
  a[n - 2] = -2.0;
  double* g = a.data() + (n - 1);  // column n-1 above its diagonal
  for (int k = 0; k + 1 < n; ++k) g[k] = 1.0;
  g[0] = g[n - 2] = 134217728.0;  // 2^27
  g[n - 1] = 100.0;
  int equation = -1;
  ASSERT_EQ(SKYSOL(a.data(), nullptr, msky.data(), 1e-8, n, n, 0, LogTarget(), 1, equation), 0);
  EXPECT_EQ(g[n - 1], 100.0 - ones);
  EXPECT_EQ(equation, 1);
  // Forward reduction with L = I + e_n l', D = I and b = (2^53, 1, ..., 1, -2^53, 0): the last
  // unknown is 0 - (2^53 + 64 - 2^53) = -64, and back substitution gives x_2 = 1 + 64.
  std::vector<double> f(a.size(), 1.0), b(n, 1.0);
  b[0] = big;
  b[n - 2] = -big;
  b[n - 1] = 0.0;
  ASSERT_EQ(SKYSOL(f.data(), b.data(), msky.data(), 1e-8, n, n, 1, LogTarget(), 2, equation), 0);
  EXPECT_EQ(b[n - 1], -ones);
  EXPECT_EQ(b[1], 1.0 + ones);
}

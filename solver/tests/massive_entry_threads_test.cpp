// MASSIVE_TARVEL on several threads (element matrices and loads, the skyline assembly, the
// torsion and shear sums, the corner stresses, the factorisation) gives the bits of one thread:
// the record, the unit stresses, the principal coordinates, the error record and the log, for
// one system and for the three systems of half and quarter models, and for failing elements;
// and the element terms formed once per run and their assembly give the bits of the element
// routines and of their element-by-element assembly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "massive/kernel.h"
#include "massive/massive_entry.h"
#include "massive/renumber.h"
#include "massive/skyline.h"
#include "massive_mesh.h"
#include "tarvel/test_support.h"

using namespace massive_test;
using namespace tarvel::solv;

namespace {

const Material kSteel{210000.0, 81000.0, 0.3, 7.85e-6};
const Material kAlu{70000.0, 26300.0, 0.33, 2.7e-6};

struct Outputs {
  MassiveStatus status;
  std::vector<double> record, stresses, y, z;
  std::vector<int> elem;
  std::string log;
};

Outputs run(const Mesh& mesh, int symmetry, int ncomp, int threads, const std::string& log_path) {
  Mesh m = mesh;
  Outputs r;
  r.record.assign(25, -1.0);
  r.stresses.assign(27 * static_cast<std::size_t>(m.nel()), -1.0);
  MassiveArgs a = entry_args(m);
  a.symmetry = symmetry;
  a.ncomp = ncomp;
  a.result = r.record.data();
  a.stresses = r.stresses.data();
  a.log_path = log_path;
  set_massive_solver_threads(threads);
  r.status = run_massive(a);
  reset_massive_solver_threads();
  r.elem = m.elem;
  r.y = m.y;
  r.z = m.z;
  r.log = tarvel_test::read_bytes(log_path);
  return r;
}

// Bits, not values: memcmp through the vectors' equality would take -0 for +0.
bool same_bits(const std::vector<double>& x, const std::vector<double>& y) {
  return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(),
                                            [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; });
}

// Swaps two corners of element e (0-based), and the mid-side nodes that follow them: the
// element turns clockwise.
void turn_clockwise(Mesh& m, int e) {
  std::swap(m.elem[6 * e + 1], m.elem[6 * e + 2]);
  std::swap(m.elem[6 * e + 3], m.elem[6 * e + 5]);
}

}  // namespace

TEST(MassiveEntryThreads, EveryThreadCountGivesTheBitsOfOneThread) {
  const tarvel_test::TempDir dir("tarvel_massive_threads");
  // A two-material I-section (one system), a plate and its half and quarter about both axes
  // (three systems each), and shuffled node storage so that elements reach the columns of the
  // assembly threads out of order.
  const auto ys = divide(-48, 48, 24), zs = divide(-96, 96, 48);
  const Mesh isection = grid_mesh(
      ys, zs,
      [&](int i, int j) {
        const double yc = ys[i] + 2, zc = zs[j] + 2;
        return std::abs(zc) > 96 - 12 ? 2 : std::abs(yc) < 6 ? 1 : 0;
      },
      {kSteel, kAlu}, 7);
  struct Case {
    const char* name;
    Mesh mesh;
    int symmetry, ncomp;
  };
  const Case cases[] = {
      {"I-section", isection, 1, 9},
      {"I-section, three stress components", isection, 1, 3},
      {"plate", rectangle(-40, 40, -20, 20, 40, 20, {kSteel}, 3), 1, 9},
      {"half plate", rectangle(0, 40, -20, 20, 20, 20, {kSteel}, 4), 2, 9},
      {"quarter plate", rectangle(0, 40, 0, 20, 20, 10, {kSteel}, 5), 4, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outputs one = run(c.mesh, c.symmetry, c.ncomp, 1, dir.file("one.log"));
    ASSERT_EQ(one.status.code, TVL_MASS_OK);
    for (int threads : {2, 3, 8}) {
      SCOPED_TRACE(threads);
      const Outputs many = run(c.mesh, c.symmetry, c.ncomp, threads, dir.file("many.log"));
      EXPECT_EQ(many.status.code, one.status.code);
      EXPECT_TRUE(same_bits(many.record, one.record));
      EXPECT_TRUE(same_bits(many.stresses, one.stresses));
      EXPECT_TRUE(same_bits(many.y, one.y));
      EXPECT_TRUE(same_bits(many.z, one.z));
      EXPECT_EQ(many.elem, one.elem);
      EXPECT_EQ(many.log, one.log);
    }
  }
}

TEST(MassiveEntryThreads, FailingElementsAreReportedAsOnOneThread) {
  // Elements that EMTV4 refuses (clockwise or without area) anywhere in the mesh: every thread
  // count names the first of them, with the one message, after the same log.
  const tarvel_test::TempDir dir("tarvel_massive_threads_fail");
  const Mesh plate = rectangle(0, 40, 0, 20, 20, 10, {kSteel}, 9);
  Mesh late = plate, two = plate, flat = plate;
  turn_clockwise(late, plate.nel() - 1);
  turn_clockwise(two, 301);
  turn_clockwise(two, 17);
  // Element 251 loses its area: its third corner is its first.
  flat.elem[6 * 250 + 2] = flat.elem[6 * 250 + 0];
  struct Case {
    const char* name;
    Mesh mesh;
    int symmetry, element;
  };
  const Case cases[] = {
      {"last element clockwise", late, 1, plate.nel()},
      {"elements 18 and 302 clockwise", two, 1, 18},
      {"elements 18 and 302 clockwise, half model", two, 2, 18},
      {"element 251 without area", flat, 1, 251},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outputs one = run(c.mesh, c.symmetry, 9, 1, dir.file("one.log"));
    EXPECT_EQ(one.status.code, TVL_MASS_STIFFNESS);
    EXPECT_EQ(one.status.detail, c.element);
    EXPECT_NE(one.log.find("Error occured in subroutine  EMTV4"), std::string::npos);
    for (int threads : {2, 8}) {
      SCOPED_TRACE(threads);
      const Outputs many = run(c.mesh, c.symmetry, 9, threads, dir.file("many.log"));
      EXPECT_EQ(many.status.code, one.status.code);
      EXPECT_EQ(many.status.detail, one.status.detail);
      EXPECT_EQ(many.log, one.log);
      EXPECT_TRUE(same_bits(many.record, one.record));  // as passed: a failed run writes no record
      EXPECT_TRUE(same_bits(many.y, one.y));
    }
  }
}

TEST(MassiveEntryThreads, ElementTermsAndAssemblyHaveTheBitsOfTheElementRoutines) {
  // The terms formed once per run against EMTV4, EV1TV4, EV2TV4 and EV3TV4; the assembly from
  // them (into a store full of garbage) against STFTV4 and LODTV4 element by element into a
  // zeroed one; the sums and corner stresses on threads against one thread.
  const auto ys = divide(-48, 48, 12), zs = divide(-96, 96, 24);
  Mesh m = grid_mesh(
      ys, zs,
      [&](int i, int j) {
        const double yc = ys[i] + 4, zc = zs[j] + 4;
        return std::abs(zc) > 96 - 16 ? 2 : std::abs(yc) < 8 ? 1 : 0;
      },
      {kSteel, kAlu}, 13);
  // Every element of its own shape, so that the order of the terms shows in their sums.
  std::mt19937 random(5);
  std::uniform_real_distribution<double> jitter(-0.5, 0.5);
  for (std::size_t i = 0; i < m.y.size(); ++i) {
    m.y[i] += jitter(random);
    m.z[i] += jitter(random);
  }
  const int n = m.nnode(), nel = m.nel();
  EntryArrays arrays(m);
  std::vector<int>&nodes = arrays.nodes, &ptr = arrays.ptr, &dof_ptr = arrays.dof_ptr, &status = arrays.status,
  &mnnn = arrays.mnnn, &eqn = arrays.eqn;
  MassiveMesh mesh{nel, n, m.nmat(), nodes.data(), m.mat.data(), m.y.data(), m.z.data(), m.materials.data()};
  SectionValues sv;
  int errcount = 0;
  ASSERT_TRUE(CENTV4(mesh, sv, LogTarget(), errcount));
  INETV4(mesh, sv);
  PRITV4(mesh, sv);
  std::vector<ElementTerms> terms(nel);
  element_terms(mesh, sv, 0, nel, terms.data());
  for (int e = 1; e <= nel; ++e) {
    ElementData el;
    ELDTV4(mesh, e, el);
    double ke[36], fe[3][6];
    ASSERT_TRUE(EMTV4(el, ke, LogTarget(), errcount));
    EV1TV4(el, fe[0]);
    ASSERT_TRUE(EV2TV4(el, sv, fe[1], LogTarget(), errcount));
    ASSERT_TRUE(EV3TV4(el, sv, fe[2], LogTarget(), errcount));
    ASSERT_TRUE(terms[e - 1].ok);
    ASSERT_EQ(std::memcmp(ke, terms[e - 1].ke, sizeof ke), 0) << "element " << e;
    ASSERT_EQ(std::memcmp(fe, terms[e - 1].fe, sizeof fe), 0) << "element " << e;
  }
  // The system of the entry: SWS numbers, node 1 fixed.
  ASSERT_EQ(arrays.renumber_sws(m), 0);
  status[0] = 0;
  AssemblyControl ctrl;
  ctrl.nnode = ctrl.ndof = n;
  ctrl.nel = nel;
  ctrl.nmat = m.nmat();
  AssemblyMesh am{dof_ptr.data(), m.ids.data(), ptr.data(), nodes.data()};
  std::vector<std::int64_t> msky;
  ASSERT_EQ(PRASSX(am, status.data(), mnnn.data(), LogTarget(), ctrl, eqn.data(), msky, errcount), 0);
  EquationSystem sys{&ctrl, am, eqn.data(), msky.data()};
  std::vector<double> a0(ctrl.nstored, 0.0);
  ASSERT_EQ(STFTV4(mesh, sys, a0.data(), LogTarget(), errcount), 0);
  for (int threads : {1, 2, 3, 8}) {
    std::vector<double> a(ctrl.nstored, std::nan("7"));
    ASSERT_EQ(STFTV4(mesh, sys, terms.data(), a.data(), LogTarget(), errcount, threads), 0);
    EXPECT_TRUE(same_bits(a, a0)) << threads << " threads";
  }
  for (int load_case = 1; load_case <= 3; ++load_case) {
    std::vector<double> r0(ctrl.neq, 0.0), r(ctrl.neq, 0.0);
    ASSERT_EQ(LODTV4(mesh, sv, load_case, sys, r0.data(), LogTarget(), errcount), 0);
    ASSERT_EQ(LODTV4(mesh, sv, load_case, sys, terms.data(), r.data(), LogTarget(), errcount), 0);
    EXPECT_TRUE(same_bits(r, r0)) << "load case " << load_case;
  }
  // Three unit functions of no meaning but every bit in use.
  std::vector<double> phi(3 * static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < phi.size(); ++i) phi[i] = std::sin(0.37 * static_cast<double>(i)) * 100.0;
  SectionValues one = sv;
  ASSERT_TRUE(FSTTV4(mesh, one, phi.data(), LogTarget(), errcount, 1));
  std::vector<double> s1(27 * static_cast<std::size_t>(nel), -1.0);
  STRTV4(mesh, one, phi.data(), 9, s1.data(), 1);
  for (int threads : {2, 3, 8}) {
    SectionValues many = sv;
    ASSERT_TRUE(FSTTV4(mesh, many, phi.data(), LogTarget(), errcount, threads));
    auto values = [](const SectionValues& v) {
      return std::vector<double>{v.git, v.kappa_y, v.kappa_z, v.gasy,   v.gasz,    v.ys,     v.zs,
                                 v.ys2, v.zs2,     v.ys_ref,  v.zs_ref, v.ys2_ref, v.zs2_ref};
    };
    EXPECT_TRUE(same_bits(values(many), values(one))) << threads << " threads";
    std::vector<double> s(27 * static_cast<std::size_t>(nel), -1.0);
    STRTV4(mesh, one, phi.data(), 9, s.data(), threads);
    EXPECT_TRUE(same_bits(s, s1)) << threads << " threads";
  }
}

// The entry's assembly, the element terms formed a chunk of elements at a time, gives the bits
// of STFTV4 and LODTV4 element by element on a mesh of more than two chunks, on one and on three
// threads; an element that EMTV4 refuses in the second chunk, and a load case whose bending
// stiffness is refused, are reported as STFTV4 and LODTV4 report them.
TEST(MassiveEntryThreads, ChunkedAssemblyHasTheBitsOfTheElementLoops) {
  Mesh m = rectangle(0, 200, 0, 100, 80, 30, {kSteel}, 3);  // 4,800 elements
  ASSERT_GT(m.nel(), kAssemblyChunk);
  const int n = m.nnode(), nel = m.nel();
  EntryArrays arrays(m);
  ASSERT_EQ(arrays.renumber_sws(m), 0);
  arrays.status[0] = 0;
  MassiveMesh mesh{nel, n, m.nmat(), arrays.nodes.data(), m.mat.data(), m.y.data(), m.z.data(), m.materials.data()};
  SectionValues sv;
  int errcount = 0;
  ASSERT_TRUE(CENTV4(mesh, sv, LogTarget(), errcount));
  INETV4(mesh, sv);
  PRITV4(mesh, sv);
  AssemblyControl ctrl;
  ctrl.nnode = ctrl.ndof = n;
  ctrl.nel = nel;
  ctrl.nmat = m.nmat();
  AssemblyMesh am{arrays.dof_ptr.data(), m.ids.data(), arrays.ptr.data(), arrays.nodes.data()};
  std::vector<std::int64_t> msky;
  ASSERT_EQ(PRASSX(am, arrays.status.data(), arrays.mnnn.data(), LogTarget(), ctrl, arrays.eqn.data(), msky, errcount),
            0);
  EquationSystem sys{&ctrl, am, arrays.eqn.data(), msky.data()};
  const int cases[3] = {1, 2, 3};
  std::vector<double> a0(ctrl.nstored, 0.0), r0(3 * static_cast<std::size_t>(ctrl.neq), 0.0);
  ASSERT_EQ(STFTV4(mesh, sys, a0.data(), LogTarget(), errcount), 0);
  for (int c = 0; c < 3; ++c)
    ASSERT_EQ(LODTV4(mesh, sv, c + 1, sys, r0.data() + c * ctrl.neq, LogTarget(), errcount), 0);
  for (int threads : {1, 3}) {
    std::vector<double> a(ctrl.nstored, std::nan("3")), r(r0.size(), 0.0);
    const AssemblyOutcome out =
        assemble_system(mesh, sv, sys, cases, 3, a.data(), r.data(), LogTarget(), errcount, threads);
    EXPECT_EQ(out.stiffness, 0);
    EXPECT_EQ(out.load, 0);
    EXPECT_TRUE(same_bits(a, a0)) << threads << " threads";
    EXPECT_TRUE(same_bits(r, r0)) << threads << " threads";
  }
  // Element 4,500 (second chunk) made clockwise: refused with its number, in both ways.
  std::vector<int> nodes = arrays.nodes;
  std::swap(arrays.nodes[6 * 4499 + 1], arrays.nodes[6 * 4499 + 2]);
  std::vector<double> a(ctrl.nstored), r(r0.size(), 0.0);
  std::ostringstream chunked, loop;
  int e1 = 0, e2 = 0;
  const AssemblyOutcome refused =
      assemble_system(mesh, sv, sys, cases, 3, a.data(), r.data(), LogTarget(&chunked), e1, 3);
  EXPECT_EQ(refused.stiffness, STFTV4(mesh, sys, a.data(), LogTarget(&loop), e2));
  EXPECT_EQ(refused.stiffness, -4500);
  EXPECT_EQ(chunked.str(), loop.str());
  arrays.nodes = nodes;
  // A bending stiffness below 1e-8 refuses the shear loads: the load loop's failure.
  SectionValues flat = sv;
  flat.eiz = 0.0;
  std::ostringstream chunked2, loop2;
  std::fill(r.begin(), r.end(), 0.0);
  const AssemblyOutcome load =
      assemble_system(mesh, flat, sys, cases, 3, a.data(), r.data(), LogTarget(&chunked2), e1, 3);
  EXPECT_EQ(load.stiffness, 0);
  std::vector<double> rr(ctrl.neq, 0.0);
  EXPECT_EQ(load.load, LODTV4(mesh, flat, 2, sys, rr.data(), LogTarget(&loop2), e2));
  EXPECT_EQ(load.load, -1);
  EXPECT_EQ(chunked2.str(), loop2.str());
}

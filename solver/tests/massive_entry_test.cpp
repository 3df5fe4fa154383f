// MASSIVE_TARVEL: error records, refused input, log files.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "massive/kernel.h"
#include "massive/massive_entry.h"
#include "massive/massive_log.h"
#include "massive_mesh.h"
#include "tarvel/test_support.h"

using namespace massive_test;

namespace {

using tarvel_test::read_bytes;
std::string read_file(const std::string& path) { return read_bytes(path); }

std::string fixture(const std::string& name) { return read_bytes(tarvel_test::data_path(name)); }

// Log files of the tests, in a folder removed when the program ends.
std::string temp_log(const std::string& name) {
  static const tarvel_test::TempDir dir("tarvel_massive");
  return dir.file(name);
}

const std::string kHeader =
    "\r\n            "
    " *** Log-file for Massive_Tarvel ***\r\n\r\n";

}  // namespace

TEST(MassiveEntry, LogOfBadSymmetryMatchesFixture) {
  const Mesh m = rectangle(0, 1, 0, 1, 1, 1);
  for (int symmetry : {3, 0, 5}) {
    const std::string path = temp_log("sym.log");
    const Outcome r = solve(m, symmetry, 1, 9, path);
    EXPECT_EQ(r.error[0], TVL_MASS_BAD_SYMMETRY);
    EXPECT_EQ(r.error[1], 0);
    EXPECT_EQ(r.error[2], 0);
    EXPECT_EQ(r.elem, m.elem);  // nothing converted
    EXPECT_EQ(r.y, m.y);
    EXPECT_EQ(read_file(path), fixture("massive_bad_symmetry.log")) << symmetry;
    std::remove(path.c_str());
  }
}

TEST(MassiveEntry, LogOfZeroStiffnessMatchesFixture) {
  // E = 0 with a positive G: the material is admissible, the section has no axial stiffness.
  const Mesh m = rectangle(0, 1, 0, 1, 1, 1, {Material{0.0, 1.0, 0.0, 0.0}});
  const std::string path = temp_log("ea.log");
  const Outcome r = solve(m, 1, 1, 9, path);
  EXPECT_EQ(r.error[0], TVL_MASS_NO_AXIAL);
  EXPECT_EQ(r.y, m.y);        // coordinates keep their input values
  EXPECT_NE(r.elem, m.elem);  // argument 1 holds indices
  for (int v : r.elem) EXPECT_TRUE(v >= 1 && v <= m.nnode());
  EXPECT_EQ(read_file(path), fixture("massive_no_axial.log"));
  std::remove(path.c_str());
}

TEST(MassiveEntry, SummaryMatchesFixture) {
  double record[25];
  const double values[25] = {12.5,    -3.0,        0.0,  2.0,   1e100,    -1e-120, -1.5707963267948966,
                             7.85e-6, 7.70085e-5,  999,  2.1e5, 1.75e9,   4.375e8, 6.7e4,
                             6.8e4,   1.2345678e9, 555,  1.2,   1.176923, 4.375e8, 1.75e9,
                             0.0,     1.0e-3,      -2.5, 777};
  std::copy(values, values + 25, record);
  std::ostringstream out;
  tarvel::solv::LOGTV4(tarvel::solv::LogTarget(&out), 2, 9, 1, 9, 2, 1, 66, record);
  EXPECT_EQ(out.str(), fixture("massive_summary.log"));
}

TEST(MassiveEntry, ErrorRecordsOfFailedRuns) {
  struct Case {
    const char* name;
    Mesh mesh;
    int renumber;
    int code, detail;
    const char* in_log;
  };
  const Material steel{210000.0, 81000.0, 0.3, 0.0};
  // Orphan node: a mesh node that no element uses.
  Mesh orphan = rectangle(0, 1, 0, 1, 1, 1, {steel});
  orphan.ids.push_back(5000);
  orphan.y.push_back(9);
  orphan.z.push_back(9);
  // A clockwise element: swap two corners (and the mid-side nodes that follow them) of element 2.
  Mesh clockwise = rectangle(0, 2, 0, 1, 2, 1, {steel});
  std::swap(clockwise.elem[6 + 1], clockwise.elem[6 + 2]);
  std::swap(clockwise.elem[6 + 3], clockwise.elem[6 + 5]);
  // Tiny stiffness: EA >= 1e-8 but EI below it.
  const Mesh tiny = rectangle(0, 0.1, 0, 0.1, 1, 1, {Material{1e-3, 1.0, 0.0, 0.0}});
  const Case cases[] = {
      {"orphan node, SWS", orphan, 1, TVL_MASS_RENUMBER, 1, "No elements attached to node    5000"},
      {"orphan node, PFM", orphan, 2, TVL_MASS_RENUMBER, 2, "No elements attached to node    5000"},
      {"orphan node, ELW", orphan, 3, TVL_MASS_RENUMBER, 3, "No elements attached to node    5000"},
      {"clockwise element", clockwise, 1, TVL_MASS_STIFFNESS, 2, "Error occured in subroutine  EMTV4"},
      {"EI below 1e-8", tiny, 1, TVL_MASS_LOAD, 1, "Error occured in subroutine  EV2TV4"},
      // Kept in the input order, the orphan node's equation is the last one and has no entry.
      {"orphan node, input order", orphan, 0, TVL_MASS_SOLUTION, 5000, "ZERO PIVOT ELEMENT IN EQUATION     9"},
  };
  for (const auto& c : cases) {
    const std::string path = temp_log("fail.log");
    const Outcome r = solve(c.mesh, 1, c.renumber, 9, path);
    EXPECT_EQ(r.error[0], c.code) << c.name;
    EXPECT_EQ(r.error[1], c.detail) << c.name;
    EXPECT_EQ(r.record, Outcome().record) << c.name;  // the record is left as it was
    const std::string log = read_file(path);
    EXPECT_EQ(log.rfind(kHeader, 0), 0u) << c.name;
    EXPECT_NE(log.find(c.in_log), std::string::npos) << c.name << "\n" << log;
    EXPECT_EQ(log.find("PROBLEM CARACTERISTICS"), std::string::npos) << c.name;
    std::remove(path.c_str());
  }
  // The failing node of the zero pivot is named in the log.
  const std::string path = temp_log("node.log");
  solve(orphan, 1, 0, 9, path);
  EXPECT_NE(read_file(path).find("     Error occurred at node   5000\r\n\r\n"), std::string::npos);
  std::remove(path.c_str());
}

TEST(MassiveEntry, PrincipalStiffnessBelowLimitFailsInFsttv4) {
  tarvel::solv::SectionValues sv;
  sv.eiy = 1.0;
  sv.eiz = 1e-9;
  tarvel::solv::MassiveMesh mesh;
  std::ostringstream out;
  int errcount = 0;
  EXPECT_FALSE(tarvel::solv::FSTTV4(mesh, sv, nullptr, tarvel::solv::LogTarget(&out), errcount));
  EXPECT_EQ(errcount, -1);
  EXPECT_EQ(
      out.str(),
      "\r\n\r\n\r\n *** ERROR ***\r\n     Attempt to divide by zero\r\n     Error occured in subroutine  FSTTV4\r\n");
}

TEST(MassiveEntry, InputBreakingThePreconditionsIsRefused) {
  const Mesh good = rectangle(0, 2, 0, 1, 2, 1);
  struct Case {
    const char* name;
    std::function<void(Mesh&, int&)> spoil;  // mesh and nel
    int code, detail;
    const char* in_log;
  };
  const Case cases[] = {
      {"unknown identifier", [](Mesh& m, int&) { m.elem[6 + 4] = 987654; }, TVL_MASS_BAD_NODE, 2,
       "     Element       2, node entry 5:      987654 is not a node of the mesh"},
      {"material 0", [](Mesh& m, int&) { m.mat[1] = 0; }, TVL_MASS_BAD_MATERIAL, 2,
       "     Element       2 has material number           0, only 1 to       1 are permissible"},
      {"material above nmat", [](Mesh& m, int&) { m.mat[0] = 2; }, TVL_MASS_BAD_MATERIAL, 1, "has material number"},
      {"nel 0", [](Mesh&, int& nel) { nel = 0; }, TVL_MASS_BAD_COUNT, 7, "Illegal problem size"},
      {"nel negative", [](Mesh&, int& nel) { nel = -3; }, TVL_MASS_BAD_COUNT, 7, "Illegal problem size"},
      {"coordinate NaN", [](Mesh& m, int&) { m.y[3] = std::nan(""); }, TVL_MASS_BAD_VALUE, 4,
       "argument  4, entry         4"},
      {"E infinite", [](Mesh& m, int&) { m.materials[0] = INFINITY; }, TVL_MASS_BAD_VALUE, 6,
       "argument  6, entry         1"},
  };
  for (const auto& c : cases) {
    Mesh m = good;
    int nel = m.nel();
    c.spoil(m, nel);
    std::vector<int> elem = m.elem;
    std::vector<double> y = m.y, z = m.z, record(25, -1.0), stresses(27 * m.nel(), -1.0);
    const int32_t nnode = m.nnode(), nmat = m.nmat(), ncomp = 9, sym = 1, ren = 1;
    const std::string path = temp_log("refuse.log");
    const std::vector<int32_t> p = path_array(path);
    const int32_t len = static_cast<int32_t>(p.size());
    int32_t error[3] = {-1, -1, -1};
    MASSIVE_TARVEL(elem.data(), m.ids.data(), m.mat.data(), y.data(), z.data(), m.materials.data(), &nel, &nnode, &nmat,
                   &ncomp, &sym, &ren, record.data(), stresses.data(), p.data(), &len, error);
    EXPECT_EQ(error[0], c.code) << c.name;
    EXPECT_EQ(error[1], c.detail) << c.name;
    EXPECT_EQ(error[2], 0) << c.name;
    EXPECT_EQ(elem, m.elem) << c.name;  // nothing changed
    EXPECT_EQ(record, std::vector<double>(25, -1.0)) << c.name;
    const std::string log = read_file(path);
    EXPECT_NE(log.find(" *** DATA INPUT ERROR ***\r\n"), std::string::npos) << c.name;
    EXPECT_NE(log.find(c.in_log), std::string::npos) << c.name << "\n" << log;
    std::remove(path.c_str());
  }
}

TEST(MassiveEntry, LogFilesThatCannotBeOpenedOrClosed) {
  const Mesh m = rectangle(0, 2, 0, 1, 4, 2);
  const Outcome plain = solve(m);
  ASSERT_EQ(plain.error[0], 0);
  // A missing folder: 100 + ENOENT, nothing read or written.
  const Outcome missing = solve(m, 1, 1, 9, "/nonexistent-tarvel-folder/x.log");
  EXPECT_EQ(missing.error[0], 100 + ENOENT);
  EXPECT_GT(missing.error[0], 8);
  EXPECT_EQ(missing.elem, m.elem);
  EXPECT_EQ(missing.record, Outcome().record);
  // Trailing blanks are not part of the name; a length of 0 writes nothing.
  const std::string path = temp_log("blank.log");
  const Outcome blanks = solve(m, 1, 1, 9, path + "   ");
  EXPECT_EQ(blanks.error[0], 0);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(blanks.record, plain.record);
  std::remove(path.c_str());
}

// A device that accepts the open but fails when the records are flushed: 100 + ENOSPC, and the
// results of the run are complete.
TEST(MassiveEntry, FailedCloseGivesTheLogCodeAndKeepsTheResults) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const Mesh m = rectangle(0, 2, 0, 1, 4, 2);
  const Outcome plain = solve(m);
  ASSERT_EQ(plain.error[0], 0);
  const Outcome full = solve(m, 1, 1, 9, "/dev/full");
  EXPECT_EQ(full.error[0], 100 + ENOSPC);
  EXPECT_EQ(full.record, plain.record);
  EXPECT_EQ(full.stresses, plain.stresses);
  EXPECT_EQ(full.elem, plain.elem);
  EXPECT_EQ(full.y, plain.y);
}

TEST(MassiveEntry, SummaryRecordsFollowTheOptions) {
  const Mesh m = rectangle(0, 4, 0, 1, 8, 2, {Material{}}, 99);
  const std::string path = temp_log("summary.log");
  // No renumbering and no stresses.
  Outcome r = solve(m, 1, 0, 0, path);
  ASSERT_EQ(r.error[0], 0);
  std::string log = read_file(path);
  EXPECT_NE(log.find("\r\n     No renumbering of nodes\r\n\r\n     Stress components are not computed\r\n"),
            std::string::npos);
  EXPECT_EQ(log.find("New profile length"), std::string::npos);
  EXPECT_EQ(r.stresses, std::vector<double>(27 * m.nel(), 0.0));
  // Renumbering by each method: the per cent of the run.
  for (int method : {1, 2, 3}) {
    Mesh copy = m;
    std::vector<double> record(25), stresses(27 * m.nel());
    tarvel::solv::MassiveArgs args = entry_args(copy);
    args.renumber = method;
    args.result = record.data();
    args.stresses = stresses.data();
    args.log_path = path;
    tarvel::solv::MassiveTimings timings;
    const auto status = tarvel::solv::run_massive(args, &timings);
    ASSERT_EQ(status.code, 0);
    EXPECT_LT(timings.percent, 100);
    log = read_file(path);
    const char* names[] = {"", "SWS", "PFM", "ELW"};
    char line[128];
    std::snprintf(
        line, sizeof line,
        "     Nodes are renumbered by %s algorithm\r\n     New profile length =%3d %% of initial numbering\r\n",
        names[method], timings.percent);
    EXPECT_NE(log.find(line), std::string::npos) << method;
    EXPECT_NE(log.find("     9 stress components are computed at the corner nodes of each element\r\n"),
              std::string::npos);
    // The same results whatever the order of the equations.
    const Outcome plain = solve(m, 1, 0);
    for (int k = 0; k < 25; ++k)
      EXPECT_NEAR(record[k], plain.record[k], 1e-9 * std::max(1.0, std::fabs(plain.record[k]))) << k;
  }
  std::remove(path.c_str());
}

// One six-node triangle in input order (no renumbering), node 1 fixed: five equations that all
// couple, column heights 1 to 5, a store of 15 entries and a factorisation of 4 x 5 x 6 / 6 = 20
// multiply-adds (1 + 3 + 6 + 10 for the columns after the first). A bound just below either is refused before the store
// is made, with the size in the detail and the log; a bound equal to it is accepted.
TEST(MassiveEntry, EquationSystemsBeyondTheBoundsAreRefusedWithTheirSize) {
  P2Builder b;
  b.triangle(b.corner(0, 0), b.corner(1, 0), b.corner(0, 1));
  const Mesh m = b.build({Material{}});
  struct Case {
    const char* what;
    std::int64_t entries;  // -1: the default
    double work;           // -1: the default
    int code, detail;
    const char* log;
  } cases[] = {
      {"store one entry short", 14, -1, TVL_MASS_TOO_LARGE, 1, "skyline store needs  1.5000E+01 entries"},
      {"store exactly", 15, -1, TVL_MASS_OK, 0, nullptr},
      {"work one short", -1, 19, TVL_MASS_TOO_MUCH_WORK, 1, "factorisation needs  2.0000E+01 operations"},
      {"work exactly", -1, 20, TVL_MASS_OK, 0, nullptr},
      {"the defaults", -1, -1, TVL_MASS_OK, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = temp_log("limit.log");
    if (c.entries >= 0) tarvel::solv::set_massive_skyline_limit(c.entries);
    if (c.work >= 0) tarvel::solv::set_massive_work_limit(c.work);
    const Outcome r = solve(m, 1, 0, 9, path);
    tarvel::solv::reset_massive_skyline_limit();
    tarvel::solv::reset_massive_work_limit();
    EXPECT_EQ(r.error[0], c.code);
    EXPECT_EQ(r.error[1], c.detail);
    if (c.log) {
      const std::string log = read_file(path);
      EXPECT_NE(log.find(std::string(" *** ERROR ***\r\n     The equation system is too large: its ") + c.log),
                std::string::npos)
          << log;
      // Nothing of a result was written.
      for (double v : r.record) EXPECT_EQ(v, 0.0);
    }
    std::remove(path.c_str());
  }
  // The documented bounds hold on any machine: 1.2 GB of store at most.
  EXPECT_LE(tarvel::solv::massive_skyline_limit(), tarvel::solv::kMassiveSkylineEntries);
  EXPECT_EQ(tarvel::solv::massive_work_limit(), tarvel::solv::kMassiveFactorWork);
}

// A rectangle of 10,585 nodes left in its input order (corners, then the mid-side nodes, so that
// nearly every column reaches back to the first rows): its factorisation would take about 1.1e11
// operations, some 40 s on one processor of this machine, and the default bound refuses it at
// once with its size; renumbered, the same mesh takes 5e8 and calculates.
TEST(MassiveEntry, MeshInItsInputOrderBeyondHalfAMinuteIsRefused) {
  const Mesh m = rectangle(0, 200, 0, 100, 72, 36);
  ASSERT_EQ(m.nnode(), 10585);
  const Outcome kept = solve(m, 1, 0, 9);
  EXPECT_EQ(kept.error[0], TVL_MASS_TOO_MUCH_WORK);
  EXPECT_GT(kept.error[1], 70);   // 1e9 operations, above the bound
  EXPECT_LT(kept.error[1], 200);  // within the former bound, which let it run
  for (double v : kept.record) EXPECT_EQ(v, 0.0);
  const Outcome renumbered = solve(m, 1, 1, 9);
  EXPECT_EQ(renumbered.error[0], TVL_MASS_OK);
}

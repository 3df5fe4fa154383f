// MASSIVE_TARVEL on input that no section has: material values outside their physical range,
// values so large that the results overflow, arguments given as null addresses and log paths
// that cannot name a file. None of them may end in success, and each refusal leaves every
// output as the caller passed it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "massive_mesh.h"
#include "tarvel/test_support.h"

using namespace massive_test;

namespace {

constexpr double kSentinel = -777.0;

// One call on copies of the mesh's arrays, with sentinels in the outputs.
struct Call {
  Mesh m;
  std::vector<int> elem;
  std::vector<double> y, z, record, stresses;
  int32_t nel, nnode, nmat, ncomp = 9, sym = 1, ren = 1, len = 0;
  std::vector<int32_t> path{0};
  int32_t error[3] = {-1, -1, -1};
  std::string console;

  explicit Call(const Mesh& mesh)
      : m(mesh),
        elem(mesh.elem),
        y(mesh.y),
        z(mesh.z),
        record(25, kSentinel),
        stresses(27 * mesh.mat.size(), kSentinel),
        nel(mesh.nel()),
        nnode(mesh.nnode()),
        nmat(mesh.nmat()) {}
  void log_to(const std::string& p) {
    path = path_array(p);
    len = static_cast<int32_t>(path.size());
  }
  void run() {
    console = tarvel_test::capture_stderr([&] {
      MASSIVE_TARVEL(elem.data(), m.ids.data(), m.mat.data(), y.data(), z.data(), m.materials.data(), &nel, &nnode,
                     &nmat, &ncomp, &sym, &ren, record.data(), stresses.data(), path.data(), &len, error);
    });
  }
  // Every output as it was passed.
  bool untouched() const {
    return elem == m.elem && y == m.y && z == m.z && record == std::vector<double>(25, kSentinel) &&
           stresses == std::vector<double>(stresses.size(), kSentinel);
  }
  bool finite() const {
    for (const auto* v : {&y, &z, &record, &stresses})
      for (double x : *v)
        if (!std::isfinite(x)) return false;
    return true;
  }
};

const Material kSteel{210000.0, 81000.0, 0.3, 7.85e-6};

Mesh steel_rectangle(const std::vector<Material>& mats = {kSteel}) { return rectangle(0, 2, 0, 1, 4, 2, mats); }

}  // namespace

// Material values that no material has are refused with code 13 and the material's number;
// the log names the value and the rule.
TEST(MassiveInput, MaterialValuesNoMaterialHasAreRefused) {
  struct Case {
    const char* name;
    std::function<void(std::vector<double>&)> spoil;  // the material table, 10 per row
    int detail;
    const char* in_log;
  };
  const Case cases[] = {
      {"nu = -1", [](auto& t) { t[2] = -1.0; }, 1,
       "     Material       1: nu = -1.000000E+00, Poisson's ratio must lie in -1 < nu <= 0.5"},
      {"nu below -1", [](auto& t) { t[2] = -1.5; }, 1, "Poisson's ratio must lie in -1 < nu <= 0.5"},
      {"nu above 0.5", [](auto& t) { t[2] = 0.5000001; }, 1, "Poisson's ratio must lie in -1 < nu <= 0.5"},
      {"negative G", [](auto& t) { t[1] = -81000.0; }, 1,
       "     Material       1: G = -8.100000E+04, the shear modulus must be positive"},
      {"G = 0", [](auto& t) { t[1] = 0.0; }, 1, "G =  0.000000E+00, the shear modulus must be positive"},
      {"negative E", [](auto& t) { t[0] = -210000.0; }, 1,
       "     Material       1: E = -2.100000E+05, the modulus of elasticity must not be negative"},
      {"negative density", [](auto& t) { t[3] = -7.85e-6; }, 1, "the density must not be negative"},
      {"negative g", [](auto& t) { t[9] = -9810.0; }, 1,
       "     Material       1: g = -9.810000E+03, the gravity acceleration must not be negative"},
      {"second material", [](auto& t) { t[10 + 1] = -1.0; }, 2,
       "     Material       2: G = -1.000000E+00, the shear modulus must be positive"},
  };
  const Mesh good = steel_rectangle({kSteel, kSteel});
  tarvel_test::TempDir dir("tarvel_massive_input");
  for (const auto& c : cases) {
    Mesh m = good;
    c.spoil(m.materials);
    Call call(m);
    call.log_to(dir.file("material.log"));
    call.run();
    EXPECT_EQ(call.error[0], TVL_MASS_MATERIAL_VALUE) << c.name;
    EXPECT_EQ(call.error[1], c.detail) << c.name;
    EXPECT_EQ(call.error[2], 0) << c.name;
    EXPECT_TRUE(call.untouched()) << c.name;
    const std::string log = tarvel_test::read_bytes(dir.file("material.log"));
    EXPECT_NE(log.find(" *** DATA INPUT ERROR ***\r\n     Material"), std::string::npos) << c.name << "\n" << log;
    EXPECT_NE(log.find(std::string(c.in_log) + "\r\n"), std::string::npos) << c.name << "\n" << log;
    EXPECT_EQ(log.find("PROBLEM CARACTERISTICS"), std::string::npos) << c.name;
  }
}

// The ends of the admissible ranges stay valid: nu = 0.5 (incompressible), nu just above -1,
// E = 0 in one of two materials, no density and no g.
TEST(MassiveInput, EndsOfTheMaterialRangesAreAccepted) {
  const std::vector<std::vector<Material>> tables = {
      {{210000.0, 70000.0, 0.5, 7.85e-6}},
      {{210000.0, 81000.0, -0.999, 7.85e-6}},
      {{0.0, 1.0, 0.0, 0.0}, kSteel},
  };
  for (const auto& mats : tables) {
    Mesh m = steel_rectangle(mats);
    if (mats.size() == 2) m.mat[0] = 2;  // the steel row carries the section
    Call call(m);
    call.run();
    EXPECT_EQ(call.error[0], TVL_MASS_OK) << mats[0].nu;
    EXPECT_TRUE(call.finite());
  }
  Mesh weightless = steel_rectangle({Material{210000.0, 81000.0, 0.3, 0.0}});
  weightless.materials[9] = 0.0;
  Call call(weightless);
  call.run();
  ASSERT_EQ(call.error[0], TVL_MASS_OK);
  EXPECT_EQ(call.record[TVL_RES_MASS], 0.0);
  EXPECT_EQ(call.record[TVL_RES_WEIGHT], 0.0);
}

// Finite input whose results overflow never ends in success: code 15 names the output that
// would have received values that are not finite, and every output stays as passed.
TEST(MassiveInput, ResultsThatAreNotFiniteAreNotReportedAsSuccess) {
  struct Case {
    const char* name;
    std::vector<Material> mats;
    double g;
    double scale;  // of the coordinates
  };
  const Case cases[] = {
      {"E = 1e300", {{1e300, 81000.0, 0.3, 7.85e-6}}, 9810.0, 1.0},
      {"density and g of 1e308", {{210000.0, 81000.0, 0.3, 1e308}}, 1e308, 1.0},
      {"density times g above the largest double", {{210000.0, 81000.0, 0.3, 1e300}}, 1e300, 1.0},
      {"coordinates of 1e150", {kSteel}, 9810.0, 1e150},
  };
  tarvel_test::TempDir dir("tarvel_massive_input");
  for (const auto& c : cases) {
    Mesh m = rectangle(0, 2 * c.scale, 0, c.scale, 4, 2, c.mats);
    m.materials[9] = c.g;
    Call call(m);
    call.log_to(dir.file("overflow.log"));
    call.run();
    EXPECT_EQ(call.error[0], TVL_MASS_NOT_FINITE) << c.name;
    EXPECT_TRUE(call.error[1] == 4 || call.error[1] == 5 || call.error[1] == 13 || call.error[1] == 14)
        << c.name << ": " << call.error[1];
    EXPECT_TRUE(call.untouched()) << c.name;
    const std::string log = tarvel_test::read_bytes(dir.file("overflow.log"));
    EXPECT_NE(log.find("     Computed values are not finite (dimensions or moduli out of range): argument"),
              std::string::npos)
        << c.name << "\n"
        << log;
    EXPECT_EQ(log.find("PROBLEM CARACTERISTICS"), std::string::npos) << c.name;
  }
}

// Each argument that the call needs, given as a null address, is refused with code 14 and its
// number; a null error record is simply not written, a null length means no log.
TEST(MassiveInput, NullArgumentsAreRefused) {
  const Mesh mesh = steel_rectangle();
  for (int arg = 1; arg <= 14; ++arg) {
    Call c(mesh);
    void* p[15] = {nullptr,
                   c.elem.data(),
                   (void*)c.m.ids.data(),
                   c.m.mat.data(),
                   c.y.data(),
                   c.z.data(),
                   c.m.materials.data(),
                   &c.nel,
                   &c.nnode,
                   &c.nmat,
                   &c.ncomp,
                   &c.sym,
                   &c.ren,
                   c.record.data(),
                   c.stresses.data()};
    p[arg] = nullptr;
    c.console = tarvel_test::capture_stderr([&] {
      MASSIVE_TARVEL(static_cast<int32_t*>(p[1]), static_cast<const int32_t*>(p[2]), static_cast<const int32_t*>(p[3]),
                     static_cast<double*>(p[4]), static_cast<double*>(p[5]), static_cast<const double*>(p[6]),
                     static_cast<const int32_t*>(p[7]), static_cast<const int32_t*>(p[8]),
                     static_cast<const int32_t*>(p[9]), static_cast<const int32_t*>(p[10]),
                     static_cast<const int32_t*>(p[11]), static_cast<const int32_t*>(p[12]),
                     static_cast<double*>(p[13]), static_cast<double*>(p[14]), c.path.data(), &c.len, c.error);
    });
    EXPECT_EQ(c.error[0], TVL_MASS_MISSING_ARGUMENT) << arg;
    EXPECT_EQ(c.error[1], arg);
    EXPECT_TRUE(c.untouched()) << arg;
    EXPECT_NE(c.console.find(std::string("     Argument") + (arg < 10 ? "  " : " ") + std::to_string(arg) +
                             " is missing (null address)"),
              std::string::npos)
        << c.console;
  }
  // Without stresses (0 components) argument 14 is not needed.
  {
    Call c(mesh);
    c.ncomp = 0;
    MASSIVE_TARVEL(c.elem.data(), c.m.ids.data(), c.m.mat.data(), c.y.data(), c.z.data(), c.m.materials.data(), &c.nel,
                   &c.nnode, &c.nmat, &c.ncomp, &c.sym, &c.ren, c.record.data(), nullptr, c.path.data(), &c.len,
                   c.error);
    EXPECT_EQ(c.error[0], TVL_MASS_OK);
  }
  // No length: no log; no path array with a positive length: the log cannot be opened.
  {
    Call c(mesh);
    MASSIVE_TARVEL(c.elem.data(), c.m.ids.data(), c.m.mat.data(), c.y.data(), c.z.data(), c.m.materials.data(), &c.nel,
                   &c.nnode, &c.nmat, &c.ncomp, &c.sym, &c.ren, c.record.data(), c.stresses.data(), nullptr, nullptr,
                   c.error);
    EXPECT_EQ(c.error[0], TVL_MASS_OK);
    Call d(mesh);
    d.len = 10;
    MASSIVE_TARVEL(d.elem.data(), d.m.ids.data(), d.m.mat.data(), d.y.data(), d.z.data(), d.m.materials.data(), &d.nel,
                   &d.nnode, &d.nmat, &d.ncomp, &d.sym, &d.ren, d.record.data(), d.stresses.data(), nullptr, &d.len,
                   d.error);
    EXPECT_EQ(d.error[0], TVL_MASS_LOG_FAILED + EINVAL);
    EXPECT_TRUE(d.untouched());
  }
  // No error record: nothing to report into, and nothing else is touched.
  Call c(mesh);
  MASSIVE_TARVEL(c.elem.data(), c.m.ids.data(), c.m.mat.data(), c.y.data(), c.z.data(), c.m.materials.data(), &c.nel,
                 &c.nnode, &c.nmat, &c.ncomp, &c.sym, &c.ren, c.record.data(), c.stresses.data(), c.path.data(), &c.len,
                 nullptr);
  EXPECT_TRUE(c.untouched());
}

// A log path that cannot name a file is a log that cannot be opened: a NUL byte (the part before
// it must not be written), more than 4096 characters, only blanks. Nothing is computed.
TEST(MassiveInput, LogPathsThatCannotNameAFileAreRefused) {
  tarvel_test::TempDir dir("tarvel_massive_input");
  const std::string prefix = dir.file("cut.log");
  struct Case {
    const char* name;
    std::vector<int32_t> path;
    int code;
  };
  std::vector<int32_t> with_nul = path_array(prefix);
  with_nul.push_back(0);
  for (char ch : std::string("tail.log")) with_nul.push_back(ch);
  std::vector<int32_t> nul_in_high_bits = path_array(prefix);
  nul_in_high_bits.push_back(0x4100);  // only the low byte counts: a NUL
  const Case cases[] = {
      {"NUL byte", with_nul, TVL_MASS_LOG_FAILED + EINVAL},
      {"NUL in the low byte", nul_in_high_bits, TVL_MASS_LOG_FAILED + EINVAL},
      {"4097 characters", path_array(dir.file(std::string(4097 - dir.path().string().size() - 1, 'a'))),
       TVL_MASS_LOG_FAILED + ENAMETOOLONG},
      {"only blanks", std::vector<int32_t>(5, ' '), TVL_MASS_LOG_FAILED + ENOENT},
  };
  for (const auto& c : cases) {
    Call call(steel_rectangle());
    call.path = c.path;
    call.len = static_cast<int32_t>(c.path.size());
    call.run();
    EXPECT_EQ(call.error[0], c.code) << c.name;
    EXPECT_EQ(call.error[1], 0) << c.name;
    EXPECT_TRUE(call.untouched()) << c.name;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << c.name;  // no file written, not even the cut name
  }
  // The typed run behind the entry refuses a name with a NUL byte as well.
  {
    Mesh m = steel_rectangle();
    std::vector<double> record(25, kSentinel), stresses(27 * m.mat.size(), kSentinel);
    tarvel::solv::MassiveArgs args = entry_args(m);
    args.result = record.data();
    args.stresses = stresses.data();
    args.log_path = prefix + std::string(1, '\0') + "tail.log";
    EXPECT_EQ(tarvel::solv::run_massive(args).code, TVL_MASS_LOG_FAILED + EINVAL);
    EXPECT_EQ(record, std::vector<double>(25, kSentinel));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
  // A plain name in the same folder is written.
  Call call(steel_rectangle());
  call.log_to(dir.file("ok.log"));
  call.run();
  EXPECT_EQ(call.error[0], TVL_MASS_OK);
  EXPECT_TRUE(std::filesystem::exists(dir.file("ok.log")));
}

// THINWALL_TARVEL as the section library calls it: statuses, what each status leaves in the
// caller's arrays, refused input, and the log file byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "thin_fixture.h"

using namespace thin_test;
namespace fs = std::filesystem;

namespace {

// Log files of the tests, in a folder removed when the program ends.
std::string temp_path(const std::string& name) {
  static const tarvel_test::TempDir dir("tarvel_thin");
  return dir.file(name);
}

using tarvel_test::data_path;

bool untouched(const std::vector<double>& v, std::size_t from = 0) {
  for (std::size_t i = from; i < v.size(); ++i)
    if (v[i] != kUntouched) return false;
  return true;
}

LineModel single_line_z() {
  LineModel m;
  m.material(210000.0, 81000.0);
  m.line(m.point(0, 0), m.point(0, 100), 10);
  return m;
}

}  // namespace

// The log of a run on one line along z': header, the elimination's warnings about the zero
// right-hand sides of V_y and warping torsion, summary. The fixture is written from the record
// rules (CR LF, I8 counts, 1PE16.6 values, 30-character labels).
TEST(ThinEntry, LogFileMatchesFixture) {
  const std::string path = temp_path("single_line.log");
  const ThinRun r = run(single_line_z(), path);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(read_file(path), read_file(data_path("thin_single_line.log")));
}

TEST(ThinEntry, LogIsWrittenAnewAndTrailingBlanksAreNotPartOfTheName) {
  const std::string path = temp_path("anew.log");
  {
    std::ofstream old(path, std::ios::binary);
    old << std::string(20000, 'x');
  }
  const ThinRun r = run(single_line_z(), path + "   ");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(read_file(path), read_file(data_path("thin_single_line.log")));
}

TEST(ThinEntry, WithoutLogTheResultsAreTheSame) {
  const LineModel m = box(100, 200, 5, 30, -20);
  const std::string path = temp_path("box.log");
  const ThinRun with_log = run(m, path), without = run(m, "", 0);
  ASSERT_EQ(with_log.status, 0);
  ASSERT_EQ(without.status, 0);
  EXPECT_EQ(std::memcmp(with_log.rec.data(), without.rec.data(), sizeof(double) * 25), 0);
  EXPECT_EQ(with_log.stress, without.stress);
  EXPECT_EQ(with_log.omega, without.omega);
  EXPECT_EQ(with_log.y, without.y);
  EXPECT_EQ(with_log.ends, without.ends);
  const std::string log = read_file(path);
  EXPECT_NE(log.find("     Number of cells          :       1\r\n"), std::string::npos);
  // A path that is given but zero long writes nothing either.
  const ThinRun zero_len = run(m, temp_path("never.log"), 0);
  EXPECT_EQ(zero_len.status, 0);
  EXPECT_FALSE(fs::exists(temp_path("never.log")));
}

TEST(ThinEntry, SuccessWritesIndicesPrincipalCoordinatesAndStaysInsideTheArrays) {
  const LineModel m = box(100, 200, 5, 30, -20);
  const ThinRun r = run(m);
  ASSERT_EQ(r.status, 0);
  // Identifiers 101..104 became indices 1..4; coordinates are principal (centroid at 0).
  EXPECT_EQ(r.ends, (std::vector<int32_t>{1, 2, 2, 3, 3, 4, 4, 1}));
  EXPECT_NEAR(r.y[0], -50.0, 1e-12);
  EXPECT_NEAR(r.z[0], -100.0, 1e-12);
  // The element after the last point and after the last line is not written.
  EXPECT_EQ(r.omega.back(), kUntouched);
  EXPECT_EQ(r.stress.back(), kUntouched);
  EXPECT_FALSE(untouched(std::vector<double>(r.stress.begin(), r.stress.end() - 1)));
  // Box warping ordinates about the shear centre: +-(b h/4)(h-b)/(b+h) at the corners
  // (Bredt-corrected sectorial coordinate), alternating in sign.
  const double w = 100.0 * 200.0 / 4 * (200.0 - 100.0) / 300.0;
  for (int p = 0; p < 4; ++p) EXPECT_NEAR(std::fabs(r.omega[p]), w, 1e-9 * w) << p;
  EXPECT_NEAR(r.omega[0], -r.omega[1], 1e-9 * w);
}

TEST(ThinEntry, MissingLogFolderGives99AndTouchesNothing) {
  const LineModel m = box(100, 200, 5, 30, -20);
  const ThinRun r = run(m, "/nonexistent-folder-of-tarvel/sub/thin.log");
  EXPECT_EQ(r.status, 99);
  EXPECT_EQ(r.ends, m.ends);  // identifiers, not indices
  EXPECT_EQ(r.y, m.y);
  EXPECT_EQ(r.z, m.z);
  EXPECT_TRUE(untouched(std::vector<double>(r.rec.begin(), r.rec.end())));
  EXPECT_TRUE(untouched(r.omega));
  EXPECT_TRUE(untouched(r.stress));
}

// A log that opens but cannot be written out at the close (a full device): status 99, and the
// results of the run are in the caller's arrays as without a log.
TEST(ThinEntry, FailedCloseGives99AndKeepsTheResults) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const LineModel m = box(100, 200, 5, 30, -20);
  const ThinRun full = run(m, "/dev/full"), plain = run(m, "", 0);
  EXPECT_EQ(full.status, 99);
  ASSERT_EQ(plain.status, 0);
  EXPECT_EQ(std::memcmp(full.rec.data(), plain.rec.data(), sizeof(double) * 25), 0);
  EXPECT_EQ(full.stress, plain.stress);
  EXPECT_EQ(full.omega, plain.omega);
  EXPECT_EQ(full.ends, plain.ends);
  EXPECT_EQ(full.y, plain.y);
}

// A web 1e-12 as thick as the walls couples the two cells so strongly that the flexibility
// matrix is singular at the tolerance 1e-8: status 1, the FACHOL block and the MSCTV3 trailer.
TEST(ThinEntry, NearlySingularCellSystemGivesStatus1) {
  const LineModel m = two_cells(150, 100, 120, 4, 4e-12);
  const std::string path = temp_path("singular.log");
  const ThinRun r = run(m, path);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.ends[0], 1);  // indices written
  EXPECT_NE(r.y, m.y);      // principal coordinates written
  EXPECT_TRUE(untouched(std::vector<double>(r.rec.begin(), r.rec.end())));
  EXPECT_TRUE(untouched(r.omega));
  EXPECT_TRUE(untouched(r.stress));
  const std::string want =
      "\r\n            "
      " *** Log-file for Thinwall_Tarvel ***\r\n\r\n\r\n"
      "\r\n\r\n\r\n"
      " *** ERROR RETURN from  S A M  LIBRARY routine FACHOL\r\n"
      "\r\n"
      "     Singular or near-singular matrix  (eqn.    2 )\r\n"
      "     Error occured in subroutine  MSCTV3\r\n";
  EXPECT_EQ(read_file(path), want);
}

// Input that breaks the entry's preconditions: status 3, a log record saying what is wrong,
// every argument as it was.
TEST(ThinEntry, RefusedInput) {
  struct Bad {
    const char* name;
    std::function<void(LineModel&)> spoil;
    const char* says;
  };
  const Bad bad[] = {
      {"end identifier not in the point table", [](LineModel& m) { m.ends[3] = 999; },
       "End point 999 of line 2 is not in the point table"},
      {"material number 0", [](LineModel& m) { m.mat[1] = 0; }, "Material 0 of line 2"},
      {"material number above nmat", [](LineModel& m) { m.mat[2] = 2; }, "Material 2 of line 3"},
      {"cell list not a closed chain",
       [](LineModel& m) {
         m.cell_lines = {1, 3, 2, 4};
       },
       "share no point"},
      {"cell of two lines",
       [](LineModel& m) {
         m.cell_start = {1, 3};
         m.cell_lines = {1, 2};
       },
       "fewer than three lines"},
      {"cell line number out of range", [](LineModel& m) { m.cell_lines[2] = 9; }, "lists line 9"},
      {"np < 2",
       [](LineModel& m) {
         m.ids.resize(1);
         m.y.resize(1);
         m.z.resize(1);
       },
       "at least 2"},
      {"nl < 1",
       [](LineModel& m) {
         m.ends.clear();
         m.t.clear();
         m.mat.clear();
         m.nc = 0;
         m.cell_start = {0};
         m.cell_lines.clear();
       },
       "at least 1"},
      {"line model not connected",
       [](LineModel& m) {
         const int32_t a = m.point(500, 0), b = m.point(600, 0);
         m.line(a, b, 5);
       },
       "not connected"},
      {"closed loop without a cell",
       [](LineModel& m) {
         m.nc = 0;
         m.cell_start = {0};
         m.cell_lines.clear();
       },
       "Cells do not match the closed loops"},
      {"zero thickness", [](LineModel& m) { m.t[0] = 0.0; }, "Thickness of line 1"},
      {"negative shear modulus", [](LineModel& m) { m.materials[1] = -1.0; }, "Shear modulus"},
      {"coordinate not a number", [](LineModel& m) { m.y[2] = std::nan(""); }, "not finite"},
      {"coordinates so large that the section values overflow",
       [](LineModel& m) {
         for (double& v : m.y) v *= 1e200;
         for (double& v : m.z) v *= 1e200;
       },
       "Computed section values are not finite"},
      {"line of zero length",
       [](LineModel& m) {
         m.y[1] = m.y[0];
         m.z[1] = m.z[0];
       },
       "zero length"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.name);
    LineModel m = box(100, 200, 5, 30, -20);
    b.spoil(m);
    const std::string path = temp_path("bad.log");
    const ThinRun r = run(m, path);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.ends, m.ends);
    EXPECT_EQ(std::memcmp(r.y.data(), m.y.data(), sizeof(double) * m.y.size()), 0);
    EXPECT_TRUE(untouched(std::vector<double>(r.rec.begin(), r.rec.end())));
    EXPECT_TRUE(untouched(r.omega));
    EXPECT_TRUE(untouched(r.stress));
    const std::string log = read_file(path);
    EXPECT_NE(log.find("\r\n\r\n\r\n\r\n *** DATA INPUT ERROR ***\r\n     "), std::string::npos) << log;
    EXPECT_NE(log.find(b.says), std::string::npos) << log;
    EXPECT_NE(log.find("     Error occured in subroutine  CHKTV3\r\n"), std::string::npos);
    EXPECT_EQ(log.find("PROBLEM CARACTERISTICS"), std::string::npos);
  }
}

TEST(ThinEntry, MissingArraysAndStatusPointer) {
  LineModel m = box(100, 200, 5);
  const int32_t nl = m.nl(), np = m.np(), nmat = 1, nc = 1, len = 0;
  std::vector<double> rec(25, kUntouched), omega(4, kUntouched), stress(108, kUntouched);
  int32_t status = -1;
  const std::string console = tarvel_test::capture_stderr([&] {
    THINWALL_TARVEL(m.ends.data(), m.ids.data(), m.mat.data(), nullptr, nullptr, m.y.data(), m.z.data(),
                    m.materials.data(), m.t.data(), &nl, &np, &nmat, &nc, nullptr, rec.data(), omega.data(),
                    stress.data(), nullptr, &len, &status);
  });
  EXPECT_EQ(status, 3);
  EXPECT_NE(console.find("     An argument array is missing\n"), std::string::npos) << console;
  EXPECT_TRUE(untouched(rec));
  // Without a status argument the entry does nothing and does not crash.
  THINWALL_TARVEL(m.ends.data(), m.ids.data(), m.mat.data(), m.cell_start.data(), m.cell_lines.data(), m.y.data(),
                  m.z.data(), m.materials.data(), m.t.data(), &nl, &np, &nmat, &nc, nullptr, rec.data(), omega.data(),
                  stress.data(), nullptr, &len, nullptr);
  EXPECT_TRUE(untouched(rec));
}

// Two equal identifiers: every line end refers to the first; the unused second point keeps a
// warping ordinate that starts at 0 and the model is solved as without it.
TEST(ThinEntry, EqualIdentifiersReferToTheFirst) {
  LineModel m = box(100, 200, 5, 30, -20);
  const ThinRun plain = run(m);
  m.ids.push_back(m.ids[2]);
  m.y.push_back(1e3);
  m.z.push_back(1e3);
  const ThinRun dup = run(m);
  ASSERT_EQ(dup.status, 0);
  EXPECT_EQ(dup.ends, plain.ends);
  for (int i = 0; i < 25; ++i) EXPECT_NEAR(dup.rec[i], plain.rec[i], 1e-12 * std::fabs(plain.rec[i]) + 1e-300);
  // The unused point keeps its raw ordinate 0, like point 1 where the walk starts; both are
  // then moved to the shear centre: omega = 0 - y_s z + z_s y - mean.
  const double ys = plain.r(5), zs = plain.r(6);
  EXPECT_NEAR(dup.omega[4] - dup.omega[0], (-ys * dup.z[4] + zs * dup.y[4]) - (-ys * dup.z[0] + zs * dup.y[0]), 1e-6);
}

// With a shear modulus of 1e12 N/mm2 the compatibility coefficients L/(G t) of the cell
// equation fall below 1e-8 of the unit coefficients of the point equations: the elimination
// refuses the extra equation and the entry ends with status 2. The warping ordinates and the
// normal and St. Venant stresses are already written, the shear stresses and the record not.
TEST(ThinEntry, UnsolvableShearFlowSystemGivesStatus2) {
  LineModel m = box(100, 200, 5, 30, -20);
  m.materials[1] = 1e12;
  const std::string path = temp_path("shear.log");
  const ThinRun r = run(m, path);
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(untouched(std::vector<double>(r.rec.begin(), r.rec.end())));
  EXPECT_FALSE(untouched(std::vector<double>(r.omega.begin(), r.omega.end() - 1)));
  EXPECT_EQ(r.omega.back(), kUntouched);
  for (int k = 1; k <= 4; ++k)
    for (int s = 1; s <= 3; ++s) {
      for (int c : {1, 2, 3, 4, 7}) EXPECT_NE(r.s(c, s, k), kUntouched) << c;
      for (int c : {5, 6, 8, 9}) EXPECT_EQ(r.s(c, s, k), kUntouched) << c;
    }
  const std::string log = read_file(path);
  EXPECT_NE(log.find("\r\n     Equation     5 of    5 is invalid\r\n"
                     "     Error occured in subroutine  GAUTV3\r\n"
                     "     Error occured in subroutine  TAUTV3\r\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("PROBLEM CARACTERISTICS"), std::string::npos);
}

// Counts far beyond any section and a path length beyond any file name are refused before an
// array is read (the arrays here are much shorter than the counts claim).
TEST(ThinEntry, AbsurdCountsAreRefusedWithoutReading) {
  LineModel m = box(100, 200, 5);
  const int32_t nl = 2000000, np = 2000000, nmat = 1, nc = 1, len = 0;
  std::vector<double> rec(25, kUntouched), omega(4, kUntouched), stress(108, kUntouched);
  int32_t status = -1;
  const std::string console = tarvel_test::capture_stderr([&] {
    THINWALL_TARVEL(m.ends.data(), m.ids.data(), m.mat.data(), m.cell_start.data(), m.cell_lines.data(), m.y.data(),
                    m.z.data(), m.materials.data(), m.t.data(), &nl, &np, &nmat, &nc, nullptr, rec.data(), omega.data(),
                    stress.data(), nullptr, &len, &status);
  });
  EXPECT_EQ(status, 3);
  EXPECT_NE(console.find("     Model too large: 2000000 points, 2000000 lines\n"), std::string::npos) << console;
  EXPECT_TRUE(untouched(rec));
  const int32_t path = 'x', huge_len = 1 << 30, nl4 = 4, np4 = 4;
  THINWALL_TARVEL(m.ends.data(), m.ids.data(), m.mat.data(), m.cell_start.data(), m.cell_lines.data(), m.y.data(),
                  m.z.data(), m.materials.data(), m.t.data(), &nl4, &np4, &nmat, &nc, nullptr, rec.data(), omega.data(),
                  stress.data(), &path, &huge_len, &status);
  EXPECT_EQ(status, 99);
  EXPECT_TRUE(untouched(rec));
}

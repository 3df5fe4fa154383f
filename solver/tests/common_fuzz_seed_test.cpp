// The seeds of the solver fuzz targets (fuzz/corpus/solver_thin, fuzz/corpus/solver_massive):
// every seed file in the sources runs through the target's decoding and checks and reaches a
// successful calculation. The seeds are built here with the writer of the encoding; with
// TARVEL_SOLVER_SEED_DIR set they are also written into that folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "solver_fuzz_input.h"
#include "tarvel/test_support.h"

namespace fs = std::filesystem;
using solver_fuzz::Writer;

namespace {

struct Line {
  int a, b;
  double t;
};

// A thin-walled model: points (identifier 101, 102, ... ), lines, cells of 1-based lines.
std::vector<uint8_t> thin_seed(bool log, const std::vector<std::pair<double, double>>& points,
                               const std::vector<Line>& lines, const std::vector<std::vector<int>>& cells) {
  Writer w;
  w.u8(log ? 1 : 0);
  w.count(static_cast<int>(lines.size()));
  w.count(static_cast<int>(points.size()));
  w.count(1);
  w.id(static_cast<int>(cells.size()));
  std::vector<int> start{1}, flat;
  for (const auto& c : cells) {
    flat.insert(flat.end(), c.begin(), c.end());
    start.push_back(1 + static_cast<int>(flat.size()));
  }
  if (cells.empty()) start = {0};
  for (int s : start) w.id(s);
  for (int l : flat) w.id(l);
  for (const Line& l : lines) {
    w.id(100 + l.a);
    w.id(100 + l.b);
    w.id(1);
    w.real(l.t);
  }
  for (std::size_t p = 0; p < points.size(); ++p) {
    w.id(101 + static_cast<int>(p));
    w.real(points[p].first);
    w.real(points[p].second);
  }
  for (double v : {210000.0, 81000.0, 0.3, 7.85e-6, 9810.0}) w.real(v);
  return w.bytes;
}

struct Mat {
  double e, g, nu, rho;
};

// A structured massive mesh of nx x nz cells: components index 0 (9 components), the symmetry
// index into 1, 1, 2, 4, ..., the method, the materials of the elements.
std::vector<uint8_t> grid_seed(bool log, int symmetry_index, int method, int nx, int nz, double width, double height,
                               const std::vector<Mat>& mats, int second_from = -1) {
  Writer w;
  w.u8((log ? 1 : 0) | 2);
  w.count(0);
  w.count(symmetry_index);
  w.count(method);
  w.count(nx - 1);
  w.count(nz - 1);
  w.real(width);
  w.real(height);
  w.count(static_cast<int>(mats.size()));
  for (int e = 0; e < 2 * nx * nz; ++e) w.id(second_from >= 0 && e >= second_from ? 2 : 1);
  w.count(0);  // no changes
  for (const Mat& m : mats)
    for (double v : {m.e, m.g, m.nu, m.rho}) w.real(v);
  w.real(9810.0);
  return w.bytes;
}

// The unit square as two six-node elements given node by node, kept in the input order and
// without stresses.
std::vector<uint8_t> raw_square_seed() {
  Writer w;
  w.u8(0);
  w.count(1);  // no stress components
  w.count(0);  // symmetry 1
  w.count(0);  // input order
  w.count(2);
  w.count(9);
  w.count(1);
  for (int id : {1, 2, 3, 5, 6, 7, 1, 3, 4, 7, 8, 9}) w.id(id);
  const double yz[9][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 0}, {1, 0.5}, {0.5, 0.5}, {0.5, 1}, {0, 0.5}};
  for (int i = 0; i < 9; ++i) {
    w.id(i + 1);
    w.real(yz[i][0]);
    w.real(yz[i][1]);
  }
  w.id(1);
  w.id(1);
  for (double v : {210000.0, 81000.0, 0.3, 7.85e-6, 9810.0}) w.real(v);
  return w.bytes;
}

std::map<std::string, std::vector<uint8_t>> thin_seeds() {
  return {
      {"single_line.bin", thin_seed(false, {{0, 0}, {0, 100}}, {{1, 2, 10}}, {})},
      {"box.bin", thin_seed(true, {{0, 0}, {100, 0}, {100, 200}, {0, 200}},
                            {{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}}, {{1, 2, 3, 4}})},
      {"two_cells.bin", thin_seed(false, {{0, 0}, {150, 0}, {250, 0}, {250, 120}, {150, 120}, {0, 120}},
                                  {{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 5, 5}, {5, 6, 5}, {6, 1, 5}, {2, 5, 8}},
                                  {{1, 7, 5, 6}, {2, 3, 4, 7}})},
      {"i_section.bin", thin_seed(true, {{-50, 0}, {0, 0}, {50, 0}, {-50, 200}, {0, 200}, {50, 200}},
                                  {{1, 2, 8}, {2, 3, 8}, {4, 5, 8}, {5, 6, 8}, {2, 5, 5}}, {})},
  };
}

std::map<std::string, std::vector<uint8_t>> massive_seeds() {
  const Mat steel{210000.0, 81000.0, 0.3, 7.85e-6}, alu{70000.0, 26000.0, 0.33, 2.7e-6};
  return {
      {"rectangle_sws.bin", grid_seed(true, 0, 1, 3, 2, 30, 20, {steel})},
      {"half_pfm.bin", grid_seed(false, 2, 2, 2, 2, 10, 40, {steel})},
      {"quarter_elw_two_materials.bin", grid_seed(true, 3, 3, 3, 3, 30, 30, {steel, alu}, 9)},
      {"raw_square.bin", raw_square_seed()},
  };
}

std::vector<fs::path> files_in(const fs::path& dir) {
  std::vector<fs::path> v;
  if (fs::is_directory(dir))
    for (const auto& e : fs::directory_iterator(dir))
      if (e.is_regular_file()) v.push_back(e.path());
  return v;
}

template <class Run>
void check_seed(const std::string& name, const std::vector<uint8_t>& bytes, Run run) {
  solver_fuzz::Outcome out;
  tarvel_test::capture_stderr([&] { out = run(bytes.data(), bytes.size()); });
  EXPECT_EQ(out.violation, "") << name;
  EXPECT_EQ(out.status, 0) << name;
}

void write_seeds(const char* kind, const std::map<std::string, std::vector<uint8_t>>& seeds) {
  const char* dir = std::getenv("TARVEL_SOLVER_SEED_DIR");
  if (!dir) return;
  fs::create_directories(fs::path(dir) / kind);
  for (const auto& [name, bytes] : seeds) {
    std::ofstream f(fs::path(dir) / kind / name, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}

}  // namespace

TEST(SolverFuzzSeeds, BuiltSeedsRunToSuccess) {
  const auto thin = thin_seeds(), massive = massive_seeds();
  for (const auto& [name, bytes] : thin) check_seed(name, bytes, solver_fuzz::run_thin);
  for (const auto& [name, bytes] : massive) check_seed(name, bytes, solver_fuzz::run_massive);
  write_seeds("solver_thin", thin);
  write_seeds("solver_massive", massive);
}

TEST(SolverFuzzSeeds, SeedFilesRunToSuccess) {
  for (const char* kind : {"solver_thin", "solver_massive"}) {
    const auto files = files_in(tarvel_test::source_dir() / "fuzz" / "corpus" / kind);
    EXPECT_GE(files.size(), 4u) << kind;
    for (const fs::path& f : files) {
      const std::string text = tarvel_test::read_bytes(f.string());
      const std::vector<uint8_t> bytes(text.begin(), text.end());
      if (std::string(kind) == "solver_thin")
        check_seed(f.filename().string(), bytes, solver_fuzz::run_thin);
      else
        check_seed(f.filename().string(), bytes, solver_fuzz::run_massive);
    }
  }
}

// Refusals keep the properties as well: a seed cut short, and a few hand-made hostile inputs
// (no counts at all, every byte 0xFF, extreme reals).
TEST(SolverFuzzSeeds, DamagedInputsKeepTheProperties) {
  std::vector<std::vector<uint8_t>> inputs = {{}, std::vector<uint8_t>(64, 0xFF), std::vector<uint8_t>(300, 0xC9)};
  for (const auto& [name, bytes] : thin_seeds())
    for (std::size_t n = 0; n < bytes.size(); n += 3) inputs.emplace_back(bytes.begin(), bytes.begin() + n);
  for (const auto& [name, bytes] : massive_seeds())
    for (std::size_t n = 0; n < bytes.size(); n += 3) inputs.emplace_back(bytes.begin(), bytes.begin() + n);
  for (const auto& in : inputs) {
    solver_fuzz::Outcome thin, massive;
    tarvel_test::capture_stderr([&] {
      thin = solver_fuzz::run_thin(in.data(), in.size());
      massive = solver_fuzz::run_massive(in.data(), in.size());
    });
    EXPECT_EQ(thin.violation, "") << in.size();
    EXPECT_EQ(massive.violation, "") << in.size();
  }
}

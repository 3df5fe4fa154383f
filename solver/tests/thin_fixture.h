#pragma once
// Line models drawn in the tests and one call of THINWALL_TARVEL on them.
#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tarvel/test_support.h"
#include "tarvel/thinwall_solver.h"

namespace thin_test {

// Sentinel that output arrays hold before the call, to see what the entry wrote.
inline constexpr double kUntouched = -777.0;

struct LineModel {
  std::vector<int32_t> ids;            // point identifiers (start at 101 so they differ from indices)
  std::vector<double> y, z;            // reference coordinates
  std::vector<int32_t> ends;           // 2 per line, identifiers
  std::vector<int32_t> mat;            // 1-based material of each line
  std::vector<double> t;               // thickness of each line
  std::vector<int32_t> cell_start{0};  // one 0 entry without cells, as the section library passes
  std::vector<int32_t> cell_lines;
  std::vector<double> materials;  // 10 per material
  int32_t nc = 0;

  // Adds a point and returns its identifier.
  int32_t point(double py, double pz) {
    ids.push_back(101 + static_cast<int32_t>(ids.size()));
    y.push_back(py);
    z.push_back(pz);
    return ids.back();
  }
  // Adds a line between two identifiers and returns its 1-based number.
  int32_t line(int32_t a, int32_t b, double thickness, int32_t material = 1) {
    ends.push_back(a);
    ends.push_back(b);
    t.push_back(thickness);
    mat.push_back(material);
    return static_cast<int32_t>(t.size());
  }
  // Adds a closed cell of 1-based line numbers in walking order.
  void cell(const std::vector<int32_t>& lines) {
    if (nc == 0) cell_start = {1};
    cell_lines.insert(cell_lines.end(), lines.begin(), lines.end());
    cell_start.push_back(1 + static_cast<int32_t>(cell_lines.size()));
    ++nc;
  }
  void material(double E, double G, double rho = 7.85e-6) {
    const double g = materials.empty() ? 9810.0 : 0.0;
    for (double v : {E, G, 0.3, rho, 0.0, 0.0, 0.0, 0.0, 0.0, g}) materials.push_back(v);
  }
  int32_t nl() const { return static_cast<int32_t>(t.size()); }
  int32_t np() const { return static_cast<int32_t>(ids.size()); }
  int32_t nmat() const { return static_cast<int32_t>(materials.size() / 10); }
};

struct ThinRun {
  int32_t status = -1;
  std::array<double, 25> rec{};
  std::vector<double> omega, stress, y, z;
  std::vector<int32_t> ends;
  std::string console;  // what the call wrote to the standard error stream (no log file)
  // Unit stress, all indices 1-based: component c, station s, line k.
  double s(int c, int st, int k) const { return stress[tvl_stress_index(c - 1, st - 1, k - 1)]; }
  // Result record by 1-based index.
  double r(int i) const { return rec[i - 1]; }
};

// Calls the entry on a copy of the model; `nl_override` etc. let tests pass broken counts.
inline ThinRun run(LineModel m, const std::string& log_path = "", int32_t log_len = -1) {
  ThinRun out;
  out.rec.fill(kUntouched);
  out.omega.assign(m.ids.size() + 1, kUntouched);
  out.stress.assign(27 * m.t.size() + 1, kUntouched);
  std::vector<int32_t> path(log_path.begin(), log_path.end());
  if (path.empty()) path.push_back(0);
  if (log_len < 0) log_len = static_cast<int32_t>(log_path.size());
  const int32_t nl = m.nl(), np = m.np(), nmat = m.nmat(), nc = m.nc, unused = 0;
  if (m.cell_lines.empty()) m.cell_lines.push_back(0);
  // Without a log file the solver's diagnostics go to the console; they are kept with the run.
  out.console = tarvel_test::capture_stderr([&] {
    THINWALL_TARVEL(m.ends.data(), m.ids.data(), m.mat.data(), m.cell_start.data(), m.cell_lines.data(), m.y.data(),
                    m.z.data(), m.materials.data(), m.t.data(), &nl, &np, &nmat, &nc, &unused, out.rec.data(),
                    out.omega.data(), out.stress.data(), path.data(), &log_len, &out.status);
  });
  out.y = m.y;
  out.z = m.z;
  out.ends = m.ends;
  return out;
}

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Rectangular tube b (along y') by h (along z') at (y0, z0), drawn counter-clockwise; lines
// 1 bottom, 2 right, 3 top, 4 left.
inline LineModel box(double b, double h, double t, double y0 = 0.0, double z0 = 0.0, bool cell_clockwise = false) {
  LineModel m;
  m.material(210000.0, 81000.0);
  const int32_t p1 = m.point(y0, z0), p2 = m.point(y0 + b, z0), p3 = m.point(y0 + b, z0 + h), p4 = m.point(y0, z0 + h);
  m.line(p1, p2, t);
  m.line(p2, p3, t);
  m.line(p3, p4, t);
  m.line(p4, p1, t);
  if (cell_clockwise)
    m.cell({4, 3, 2, 1});
  else
    m.cell({1, 2, 3, 4});
  return m;
}

// Two cells b1 and b2 wide, h high, sharing the web at y' = b1 (thickness tw, drawn upwards).
// Lines: 1 bottom-left, 2 bottom-right, 3 right, 4 top-right, 5 top-left, 6 left, 7 web.
inline LineModel two_cells(double b1, double b2, double h, double t, double tw) {
  LineModel m;
  m.material(210000.0, 81000.0);
  const int32_t a = m.point(0, 0), b = m.point(b1, 0), c = m.point(b1 + b2, 0), d = m.point(b1 + b2, h),
                e = m.point(b1, h), f = m.point(0, h);
  m.line(a, b, t);
  m.line(b, c, t);
  m.line(c, d, t);
  m.line(d, e, t);
  m.line(e, f, t);
  m.line(f, a, t);
  m.line(b, e, tw);
  m.cell({1, 7, 5, 6});
  m.cell({2, 3, 4, 7});
  return m;
}

}  // namespace thin_test

// Input check of the thin-walled entry: identifiers to indices, counts, materials, cells,
// connectivity. Nothing outside the caller's arrays is read: every index is checked first.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <unordered_map>

#include "thin/thin_kernel.h"

namespace tarvel::solv::thin {

namespace {

// Most lines accepted. The work arrays grow with the lines (about 0.5 KB a line: the unit
// stresses, the shear-flow system's entries and its factors, which the layout of the system
// keeps to a few per line): twice the 100,000 elements the thin-walled library sends at most.
constexpr int kMaxLines = 200000;

std::string text(const char* fmt, long long a, long long b = 0, long long c = 0) {
  char buf[200];
  std::snprintf(buf, sizeof buf, fmt, a, b, c);
  return buf;
}

bool finite(double v) { return std::isfinite(v); }

int find_root(std::vector<int>& parent, int p) {
  while (parent[p] != p) {
    parent[p] = parent[parent[p]];
    p = parent[p];
  }
  return p;
}

// Walks the lines of one cell as a simple closed chain; fills `sum` with the trapezoid sum
// of (y'_end - y'_start)(z'_start + z'_end)/2 along the walk (negative when counter-clockwise).
std::string walk_cell(const ThinModel& m, int c, const int* lines, int n, double& sum) {
  const int c1 = c + 1;
  const int l0 = lines[0], l1 = lines[1];
  auto touches = [&](int p, int l) { return p == m.p1[l] || p == m.p2[l]; };
  int start, cur;
  if (touches(m.p2[l0], l1)) {
    start = m.p1[l0];
    cur = m.p2[l0];
  } else if (touches(m.p1[l0], l1)) {
    start = m.p2[l0];
    cur = m.p1[l0];
  } else {
    return text("Lines %lld and %lld of cell %lld share no point", l0 + 1, l1 + 1, c1);
  }
  std::unordered_map<int, bool> seen{{start, true}, {cur, true}};
  auto add = [&](int a, int b) { sum += (m.y_ref[b] - m.y_ref[a]) * (m.z_ref[a] + m.z_ref[b]) / 2; };
  add(start, cur);
  for (int i = 1; i < n; ++i) {
    const int l = lines[i];
    int next;
    if (m.p1[l] == cur)
      next = m.p2[l];
    else if (m.p2[l] == cur)
      next = m.p1[l];
    else
      return text("Line %lld does not continue the chain of cell %lld", l + 1, c1);
    add(cur, next);
    cur = next;
    if (i < n - 1) {
      if (seen.count(cur)) return text("Cell %lld is not a simple closed chain of lines", c1);
      seen[cur] = true;
    }
  }
  if (cur != start) return text("Cell %lld is not closed", c1);
  return {};
}

// The counts, before anything is read: every later read stays inside the caller's arrays.
std::string check_counts(const ThinRawInput& in) {
  if (in.np < 2) return text("Number of points must be at least 2 (np = %lld)", in.np);
  if (in.nl < 1) return text("Number of lines must be at least 1 (nl = %lld)", in.nl);
  if (in.nmat < 1) return text("Number of materials must be at least 1 (nmat = %lld)", in.nmat);
  if (in.nc < 0) return text("Number of cells must not be negative (nc = %lld)", in.nc);
  if (in.nc > in.nl) return text("More cells (%lld) than lines (%lld)", in.nc, in.nl);
  // Every point is a line end (points no line uses are tolerated, not more of them than ends).
  if (in.np > 2LL * in.nl + 2) return text("More points (%lld) than line ends (%lld lines)", in.np, in.nl);
  if (in.nl > kMaxLines) return text("Model too large: %lld points, %lld lines", in.np, in.nl);
  return {};
}

std::string read_coordinates(const ThinRawInput& in, ThinModel& m) {
  m.y_ref.assign(in.y_ref, in.y_ref + in.np);
  m.z_ref.assign(in.z_ref, in.z_ref + in.np);
  for (int p = 0; p < m.np; ++p)
    if (!finite(m.y_ref[p]) || !finite(m.z_ref[p])) return text("Coordinates of point %lld are not finite", p + 1);
  return {};
}

// Identifiers to indices: the first point with an equal identifier.
std::string index_line_ends(const ThinRawInput& in, ThinModel& m, std::vector<int32_t>& point_index) {
  std::unordered_map<int32_t, int> first_index;
  first_index.reserve(static_cast<std::size_t>(m.np) * 2);
  for (int p = 0; p < m.np; ++p) first_index.emplace(in.point_ids[p], p);
  m.p1.resize(m.nl);
  m.p2.resize(m.nl);
  point_index.assign(static_cast<std::size_t>(2) * m.nl, 0);
  for (int l = 0; l < m.nl; ++l) {
    for (int e = 0; e < 2; ++e) {
      const int32_t id = in.line_ends[2 * l + e];
      const auto it = first_index.find(id);
      if (it == first_index.end()) return text("End point %lld of line %lld is not in the point table", id, l + 1);
      (e == 0 ? m.p1 : m.p2)[l] = it->second;
      point_index[2 * l + e] = it->second + 1;
    }
  }
  return {};
}

// Materials and thicknesses of the lines, and the section's axial stiffness.
std::string read_materials(const ThinRawInput& in, ThinModel& m) {
  m.E.resize(m.nl);
  m.G.resize(m.nl);
  m.rho.resize(m.nl);
  m.t.resize(m.nl);
  m.g = in.materials[9];
  if (!finite(m.g)) return "Gravity acceleration of material 1 is not finite";
  double EA = 0.0;
  for (int l = 0; l < m.nl; ++l) {
    const int32_t k = in.line_mat[l];
    if (k < 1 || k > in.nmat) return text("Material %lld of line %lld is not in 1 .. %lld", k, l + 1, in.nmat);
    const double* row = in.materials + 10 * static_cast<std::size_t>(k - 1);
    m.E[l] = row[0];
    m.G[l] = row[1];
    m.rho[l] = row[3];
    if (!finite(row[0]) || row[0] < 0.0) return text("Modulus of elasticity of material %lld is not valid", k);
    if (!finite(row[1]) || !(row[1] > 0.0)) return text("Shear modulus of material %lld is not positive", k);
    if (!finite(row[3]) || row[3] < 0.0) return text("Density of material %lld is not valid", k);
    m.t[l] = in.thickness[l];
    if (!finite(m.t[l]) || !(m.t[l] > 0.0)) return text("Thickness of line %lld is not positive", l + 1);
    const double dy = m.y_ref[m.p2[l]] - m.y_ref[m.p1[l]];
    const double dz = m.z_ref[m.p2[l]] - m.z_ref[m.p1[l]];
    const double len = std::hypot(dy, dz);
    if (!(len > 0.0)) return text("Line %lld has zero length", l + 1);
    EA += m.E[l] * m.t[l] * len;
  }
  if (!(EA > 0.0) || !finite(EA)) return "Axial stiffness of the section is not positive";
  return {};
}

// Connectivity of the lines; points that no line uses are left out of the model. The cells
// are as many as the closed loops of the line graph.
std::string check_connectivity(ThinModel& m) {
  m.point_used.assign(m.np, false);
  std::vector<int> parent(m.np);
  std::iota(parent.begin(), parent.end(), 0);
  for (int l = 0; l < m.nl; ++l) {
    m.point_used[m.p1[l]] = m.point_used[m.p2[l]] = true;
    parent[find_root(parent, m.p1[l])] = find_root(parent, m.p2[l]);
  }
  int used = 0, root = -1;
  for (int p = 0; p < m.np; ++p) {
    if (!m.point_used[p]) continue;
    ++used;
    const int rp = find_root(parent, p);
    if (root < 0)
      root = rp;
    else if (rp != root)
      return text("Line model is not connected (point %lld)", p + 1);
  }
  if (used - m.nl + m.nc != 1)
    return text("Cells do not match the closed loops: points %lld - lines %lld + cells %lld is not 1", used, m.nl,
                m.nc);
  return {};
}

// Cells: simple closed chains of at least three lines, each line in at most two cells, each
// turned to run counter-clockwise.
std::string read_cells(const ThinRawInput& in, ThinModel& m) {
  m.cell_start.assign(static_cast<std::size_t>(m.nc) + 1, 0);
  if (m.nc == 0) return {};
  if (in.cell_start[0] < 1) return "Cell start rows must begin at 1 or later";
  const long long total = static_cast<long long>(in.cell_start[m.nc]) - in.cell_start[0];
  if (total > 2LL * m.nl) return text("Cell line lists hold %lld entries for %lld cells", total, m.nc);
  std::vector<int> cells_of_line(m.nl, 0);
  for (int c = 0; c < m.nc; ++c) {
    const long long first = in.cell_start[c], next = in.cell_start[c + 1];
    if (next - first < 3) return text("Cell %lld has fewer than three lines", c + 1);
    if (next > in.cell_start[m.nc]) return text("Cell start rows decrease at cell %lld", c + 2);
    m.cell_start[c] = static_cast<int>(m.cell_lines.size());
    for (long long k = first; k < next; ++k) {
      const int32_t line = in.cell_lines[k - 1];
      if (line < 1 || line > m.nl) return text("Cell %lld lists line %lld, not in 1 .. %lld", c + 1, line, m.nl);
      if (++cells_of_line[line - 1] > 2) return text("Line %lld belongs to more than two cells", line);
      m.cell_lines.push_back(line - 1);
    }
  }
  m.cell_start[m.nc] = static_cast<int>(m.cell_lines.size());
  for (int c = 0; c < m.nc; ++c) {
    int* lines = m.cell_lines.data() + m.cell_start[c];
    const int n = m.cell_start[c + 1] - m.cell_start[c];
    double sum = 0.0;
    std::string err = walk_cell(m, c, lines, n, sum);
    if (!err.empty()) return err;
    if (!(sum != 0.0)) return text("Cell %lld encloses no area", c + 1);
    // A clockwise walk (positive trapezoid sum) is reversed: all cells run counter-clockwise.
    if (sum > 0.0) std::reverse(lines, lines + n);
  }
  return {};
}

}  // namespace

ThinCheck check_thin_model(const ThinRawInput& in, ThinModel& m, std::vector<int32_t>& point_index) {
  ThinCheck r;
  r.error = check_counts(in);
  if (!r.ok()) return r;
  m = ThinModel{};
  m.np = in.np;
  m.nl = in.nl;
  m.nc = in.nc;
  m.nmat = in.nmat;
  // Each step reads what the steps before it have checked.
  if (r.ok()) r.error = read_coordinates(in, m);
  if (r.ok()) r.error = index_line_ends(in, m, point_index);
  if (r.ok()) r.error = read_materials(in, m);
  if (r.ok()) r.error = check_connectivity(m);
  if (r.ok()) r.error = read_cells(in, m);
  return r;
}

}  // namespace tarvel::solv::thin

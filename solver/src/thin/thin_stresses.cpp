// Unit stresses and shear coefficients: NSTTV3, TAUTV3, KAPTV3; the result record PARTV3 and
// the kernel sequence.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "dense/dense_solvers.h"
#include "thin/thin_kernel.h"

namespace tarvel::solv::thin {

void NSTTV3(const ThinModel& m, ThinWork& w) {
  const bool warping = w.EIw > kWarpingFloor;
  for (int l = 0; l < m.nl; ++l) {
    double* blk = &w.stress[27 * static_cast<std::size_t>(l)];
    const int a = m.p1[l], b = m.p2[l];
    const double ys[3] = {w.y[a], (w.y[a] + w.y[b]) / 2, w.y[b]};
    const double zs[3] = {w.z[a], (w.z[a] + w.z[b]) / 2, w.z[b]};
    const double ws[3] = {w.omega[a], (w.omega[a] + w.omega[b]) / 2, w.omega[b]};
    const double E = m.E[l];
    for (int s = 0; s < 3; ++s) {
      double* st = blk + 9 * s;
      st[0] = E / w.EA;
      st[1] = E * zs[s] / w.EIy;
      st[2] = -E * ys[s] / w.EIz;
      st[3] = warping ? -E * ws[s] / w.EIw : 0.0;
    }
  }
}

namespace {

// The largest shear-flow matrix kept dense (32 KB).
constexpr double kDenseShearFlowEntries = 4096;

// A zero-filled array from calloc: a large one arrives as zero pages that cost nothing until
// they are touched.
struct FreeDeleter {
  void operator()(double* p) const { std::free(p); }
};
using ZeroedArray = std::unique_ptr<double[], FreeDeleter>;
ZeroedArray zeroed(std::size_t n) {
  auto* p = static_cast<double*>(std::calloc(n > 0 ? n : 1, sizeof(double)));
  if (!p) throw std::bad_alloc();
  return ZeroedArray(p);
}

// The places of the shear-flow system's rows (equations) and columns (line flows) in the
// matrix that is eliminated, and the power of two the cell equations are multiplied by; the
// order and that factor change the system only by a permutation and an exact scaling, so the
// flows are the same to rounding. Laid out as given: the equations and lines in their order.
//
// A small (dense) system with cells takes the points and lines in the order of a breadth-first
// walk from the first point, so that the point equations that the complete pivoting eliminates
// first (their unit coefficients) follow the lines as the section runs. The cell equations come
// after all of them, each where the walk has met every point of its cell. The equations that
// the elimination takes as additional (the last m - n) stay last, so that they are checked as
// given.
//
// A large (sparse) system, with or without cells, keeps its fill bounded whatever the shape:
// - The walk reaches every point but the first over one line: these lines form a tree. Step k
//   eliminates the line over which the walk reached the k-th point from the end of the walk,
//   in that point's equation, so every branch is taken from its far end. The point's equation
//   then holds only that line and the lines closing cycles through the branches below it, and
//   its elimination adds those to the equation of the point the line comes from: the fill is
//   the lines closing cycles, each along the branches down to where its cycle closes. A star
//   or an open arc fills nothing.
// - The lines closing cycles follow the tree's lines, in the order of the walk; the cell
//   equations follow the point equations, each where the walk has met every point of its cell,
//   and the first point's equation, which a connected section can spare, comes last as the
//   additional equation. Its coefficients are units, so its scaling changes nothing; a cell
//   equation taken as additional would be scaled to a largest coefficient of 1 and win the
//   pivoting over the point equations, whose elimination then spreads it over all of them.
// - The cell equations are multiplied by the power of two that brings the sum of their
//   magnitudes below 1/2. The point equations form an incidence matrix: pivoting on its units
//   keeps every entry of it 0 or a unit and every cell entry below that sum, so every point
//   equation is eliminated before any cell equation, in the order above (the units tie, and
//   the complete pivoting takes the first of them), and no rows are exchanged on the way.
struct ShearFlowOrder {
  std::vector<int> row_at, col_at;  // the place of every equation and of every line
  double cell_scale = 1.0;          // factor of the cell equations (a power of two)
};

// The points and lines in the order of a breadth-first walk over the section from its first
// used point (the place of every line in col_at), and the line over which the walk reached
// every point (-1 for the points it starts from).
std::vector<int> walk_order(const ThinModel& m, const ThinWork& w, const std::vector<int>& row_of_point,
                            std::vector<int>& col_at, std::vector<int>& reached_by) {
  std::vector<int> point_order;
  std::vector<char> seen(static_cast<std::size_t>(m.np), 0);
  reached_by.assign(static_cast<std::size_t>(m.np), -1);
  int next_col = 0;
  for (int seed = 0; seed < m.np; ++seed) {
    if (seen[seed] || row_of_point[seed] < 0) continue;
    seen[seed] = 1;
    point_order.push_back(seed);
    for (std::size_t k = point_order.size() - 1; k < point_order.size(); ++k) {
      const int p = point_order[k];
      for (int i = w.inc_start[p]; i < w.inc_start[p + 1]; ++i) {
        const int l = w.inc_lines[i];
        if (col_at[l] < 0) col_at[l] = next_col++;
        const int q = m.p1[l] == p ? m.p2[l] : m.p1[l];
        if (!seen[q]) {
          seen[q] = 1;
          reached_by[q] = l;
          point_order.push_back(q);
        }
      }
    }
  }
  return point_order;
}

// The power of two that brings the largest sum of magnitudes of a cell equation's coefficients
// (L / (G t) of each of its lines) below 1/2; 1 when it is below already.
double cell_equation_scale(const ThinModel& m, const ThinWork& w) {
  double largest = 0.0;
  for (int c = 0; c < m.nc; ++c) {
    double sum = 0.0;
    for (int i = m.cell_start[c]; i < m.cell_start[c + 1]; ++i) {
      const int l = m.cell_lines[i];
      sum += w.L[l] / (m.G[l] * m.t[l]);
    }
    largest = std::max(largest, sum);
  }
  if (!(largest >= 0.5) || !std::isfinite(largest)) return 1.0;
  int e = 0;
  std::frexp(largest, &e);  // largest = f 2^e, 1/2 <= f < 1
  return std::ldexp(1.0, -(e + 1));
}

ShearFlowOrder shear_flow_order(const ThinModel& m, const ThinWork& w, const std::vector<int>& row_of_point, int rows,
                                ShearFlowLayout layout, bool sparse) {
  const int M = rows + m.nc, N = m.nl;
  ShearFlowOrder o;
  o.row_at.assign(static_cast<std::size_t>(M), -1);
  o.col_at.assign(static_cast<std::size_t>(N), -1);
  if (layout == ShearFlowLayout::kAsGiven || (m.nc == 0 && !sparse)) {
    for (int r = 0; r < M; ++r) o.row_at[r] = r;
    for (int l = 0; l < N; ++l) o.col_at[l] = l;
    return o;
  }
  std::vector<int> reached_by;
  std::vector<int> point_order = walk_order(m, w, row_of_point, o.col_at, reached_by);
  std::vector<int> point_rank(static_cast<std::size_t>(m.np), 0);
  for (std::size_t k = 0; k < point_order.size(); ++k) point_rank[point_order[k]] = static_cast<int>(k);
  // Every cell equation where the walk has met the last of its points.
  std::vector<std::vector<int>> cells_after(point_order.size());
  for (int c = 0; c < m.nc; ++c) {
    int last = 0;
    for (int i = m.cell_start[c]; i < m.cell_start[c + 1]; ++i) {
      const int l = m.cell_lines[i];
      last = std::max({last, point_rank[m.p1[l]], point_rank[m.p2[l]]});
    }
    cells_after[last].push_back(c);
  }
  int next_row = 0;
  if (sparse) {
    // Step k: the point k-th from the end of the walk and the line that reached it.
    const std::vector<int> reached(point_order.rbegin(), point_order.rend());
    std::vector<char> in_tree(static_cast<std::size_t>(N), 0);
    for (int p : reached)
      if (reached_by[p] >= 0) {
        o.row_at[row_of_point[p]] = next_row++;
        in_tree[reached_by[p]] = 1;
      }
    std::vector<int> closing;
    for (int l = 0; l < N; ++l)
      if (!in_tree[l]) closing.push_back(l);
    std::sort(closing.begin(), closing.end(), [&](int a, int b) { return o.col_at[a] < o.col_at[b]; });
    int next_col = 0;
    for (int p : reached)
      if (reached_by[p] >= 0) o.col_at[reached_by[p]] = next_col++;
    for (int l : closing) o.col_at[l] = next_col++;
    for (std::size_t k = 0; k < cells_after.size(); ++k)
      for (int c : cells_after[k]) o.row_at[rows + c] = next_row++;
    // The first point's equation (and those of points no walk met: none in a connected section).
    for (int r = 0; r < M; ++r)
      if (o.row_at[r] < 0) o.row_at[r] = next_row++;
    o.cell_scale = cell_equation_scale(m, w);
    return o;
  }
  const int extra_from = N < M ? N : M;  // the additional equations stay last
  auto place_row = [&](int r) {
    if (r < extra_from) o.row_at[r] = next_row++;
  };
  for (std::size_t k = 0; k < point_order.size(); ++k) place_row(row_of_point[point_order[k]]);
  for (std::size_t k = 0; k < point_order.size(); ++k)
    for (int c : cells_after[k]) place_row(rows + c);
  for (int r = extra_from; r < M; ++r) o.row_at[r] = next_row++;
  return o;
}

}  // namespace

bool TAUTV3(const ThinModel& m, ThinWork& w, const LogTarget& log, ShearFlowLayout layout) {
  const bool warping = w.EIw > kWarpingFloor;
  // Rows: one equilibrium equation per point that lines use, then one per cell.
  std::vector<int> row_of_point(m.np, -1);
  int rows = 0;
  for (int p = 0; p < m.np; ++p)
    if (m.point_used[p]) row_of_point[p] = rows++;
  const int M = rows + m.nc, N = m.nl;
  const std::size_t ld = static_cast<std::size_t>(M);
  // The matrix is kept as sparse columns, whose elimination follows the entries that can
  // differ from zero; the order as given, and a small matrix, whose dense elimination costs
  // less than keeping the lists, are solved on the dense matrix (same results).
  const bool dense = layout == ShearFlowLayout::kAsGiven || static_cast<double>(M) * N <= kDenseShearFlowEntries;
  const ShearFlowOrder order = shear_flow_order(m, w, row_of_point, rows, layout, !dense);
  auto point_row = [&](int p) { return order.row_at[row_of_point[p]]; };
  auto cell_row = [&](int c) { return order.row_at[rows + c]; };
  ZeroedArray dense_a = zeroed(dense ? ld * N : 0);
  SparseColumns sparse_a(dense ? 0 : M, dense ? 0 : N);
  auto add = [&](int i, int l, double v) {
    const std::size_t col = static_cast<std::size_t>(order.col_at[l]);
    if (dense) {
      dense_a[i + col * ld] += v;
    } else {
      sparse_a.add(i, static_cast<int>(col), v);
    }
  };
  std::vector<double> B(ld * 3, 0.0);
  // Partial flows relative to the midpoint flow, load cases V_z, V_y, warping torsion.
  std::vector<double> p_start(3 * static_cast<std::size_t>(N)), p_end(3 * static_cast<std::size_t>(N));
  for (int l = 0; l < N; ++l) {
    const int a = m.p1[l], b = m.p2[l];
    const double Q = m.E[l] * m.t[l] * w.L[l] / 4;
    const double v1[3] = {w.z[a], w.y[a], w.omega[a]};
    const double v2[3] = {w.z[b], w.y[b], w.omega[b]};
    const double I[3] = {w.EIy, w.EIz, w.EIw};
    for (int k = 0; k < 3; ++k) {
      double ps = 0.0, pe = 0.0;
      if (k < 2 || warping) {
        const double mid = (v1[k] + v2[k]) / 2;
        ps = (v1[k] + mid) * Q / I[k];
        pe = -(mid + v2[k]) * Q / I[k];
      }
      p_start[3 * l + k] = ps;
      p_end[3 * l + k] = pe;
    }
    // Equilibrium at both ends: flow leaving along the line counts +, arriving -.
    const int ra = point_row(a), rb = point_row(b);
    add(ra, l, 1.0);
    add(rb, l, -1.0);
    for (int k = 0; k < 3; ++k) {
      B[ra + k * ld] -= p_start[3 * l + k];
      B[rb + k * ld] += p_end[3 * l + k];
    }
  }
  // Compatibility of every cell: no relative twist under the shear forces.
  for (int c = 0; c < m.nc; ++c) {
    const int row = cell_row(c);
    for (int i = m.cell_start[c]; i < m.cell_start[c + 1]; ++i) {
      const int l = m.cell_lines[i];
      const auto& lc = w.line_cells[l];
      const int sigma = (std::abs(lc[0]) == c + 1 ? lc[0] : lc[1]) > 0 ? 1 : -1;
      const int a = m.p1[l], b = m.p2[l];
      const double GL = m.G[l];
      add(row, l, sigma * w.L[l] / (GL * m.t[l]) * order.cell_scale);
      const double f = sigma * m.E[l] * w.L[l] * w.L[l] / (24.0 * GL);
      B[row + 0 * ld] += f * (w.z[b] - w.z[a]) / w.EIy * order.cell_scale;
      B[row + 1 * ld] += f * (w.y[b] - w.y[a]) / w.EIz * order.cell_scale;
      if (warping) B[row + 2 * ld] += f * (w.omega[b] - w.omega[a]) / w.EIw * order.cell_scale;
    }
  }
  // Rectangular consistent system, complete pivoting.
  std::vector<int> row_order(M), col_order(N);
  GaussState state;
  state.work_limit = kShearFlowWorkLimit;
  const int code =
      dense ? GAUTV3(dense_a.get(), B.data(), row_order.data(), col_order.data(), 1e-8, M, N, 3, log, log, 1, state)
            : GAUTV3(sparse_a, B.data(), row_order.data(), col_order.data(), 1e-8, 3, log, log, state);
  if (code == kGaussWorkLimit) {
    w.shear_work_exceeded = true;
    return false;
  }
  if (code < 0) {
    ERTTV4(log, "TAUTV3");
    return false;
  }
  // Unit shear stresses at the stations: (X + partial flow) / t.
  const int comp[3] = {5, 4, 7};  // V_z, V_y, warping torsion
  for (int l = 0; l < N; ++l) {
    double* blk = &w.stress[27 * static_cast<std::size_t>(l)];
    for (int k = 0; k < 3; ++k) {
      const double X = B[static_cast<std::size_t>(order.col_at[l]) + k * ld];
      blk[comp[k]] = (X + p_start[3 * l + k]) / m.t[l];
      blk[comp[k] + 9] = X / m.t[l];
      blk[comp[k] + 18] = (X + p_end[3 * l + k]) / m.t[l];
    }
    for (int s = 0; s < 3; ++s) blk[8 + 9 * s] = 0.0;
  }
  return true;
}

void KAPTV3(const ThinModel& m, ThinWork& w) {
  double GA = 0.0;
  for (int l = 0; l < m.nl; ++l) GA += m.G[l] * m.t[l] * w.L[l];
  double sy = 0.0, sz = 0.0;
  for (int l = 0; l < m.nl; ++l) {
    const double* blk = &w.stress[27 * static_cast<std::size_t>(l)];
    // Mean square of the quadratic through start, middle and end values.
    auto mean_square = [&](int c) {
      const double ts = blk[c], tm = blk[c + 9], te = blk[c + 18];
      const double b = (te - ts) / 2, a = (te - 2 * tm + ts) / 2;
      return tm * tm + (b * b + 2 * a * tm) / 3 + a * a / 5;
    };
    const int a = m.p1[l], b = m.p2[l];
    const double dy = w.y[b] - w.y[a], dz = w.z[b] - w.z[a];
    const double base = m.t[l] / (m.G[l] * w.L[l]);
    sy += dy * dy * base * mean_square(4);
    sz += dz * dz * base * mean_square(5);
  }
  w.GA = GA;
  w.kappa_y = GA * sy;
  w.kappa_z = GA * sz;
}

void PARTV3(const ThinWork& w, double r[25]) {
  for (int i = 0; i < 25; ++i) r[i] = 0.0;
  r[0] = w.yc;
  r[1] = w.zc;
  r[2] = w.ysr;
  r[3] = w.zsr;
  r[4] = w.ys;
  r[5] = w.zs;
  r[6] = w.beta;
  r[7] = w.mass;
  r[8] = w.weight;
  r[10] = w.EA;
  r[11] = w.EIy;
  r[12] = w.EIz;
  r[15] = w.GIt;
  r[16] = w.GA;
  r[19] = w.EIyr;
  r[20] = w.EIzr;
  r[21] = w.EIyzr;
  r[22] = w.EIw;
  r[23] = w.GIr;
  // Shear coefficients limited from below (NaN included).
  const double ky = w.kappa_y >= kKappaFloor ? w.kappa_y : kKappaFloor;
  const double kz = w.kappa_z >= kKappaFloor ? w.kappa_z : kKappaFloor;
  r[13] = w.GA / ky;
  r[14] = w.GA / kz;
  r[17] = ky;
  r[18] = kz;
}

ThinStage run_thin_kernel(const ThinModel& m, ThinWork& w, const LogTarget& log) {
  w.stress.assign(27 * static_cast<std::size_t>(m.nl), 0.0);
  TOPTV3(m, w);
  INCTV3(m, w);
  SECTV3(m, w);
  ARETV3(m, w);
  if (!MSCTV3(m, w, log)) return ThinStage::kTorsionFailed;
  torsion_stresses(m, w);
  WRPTV3(m, w);
  w.GIr = POLTV3(m, w);
  NSTTV3(m, w);
  if (!TAUTV3(m, w, log)) return w.shear_work_exceeded ? ThinStage::kTooLarge : ThinStage::kShearFailed;
  KAPTV3(m, w);
  return ThinStage::kComplete;
}

}  // namespace tarvel::solv::thin

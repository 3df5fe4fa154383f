#pragma once
// Inputs of both solver entries decoded from fuzzer bytes, one call, and the properties every
// call must keep. Shared by the fuzz targets fuzz_solver_thin and fuzz_solver_massive and by the
// test that runs their seeds; the writer builds seed files in the same encoding.
//
// Encoding (every read past the end gives 0):
//   count(max)  one byte modulo max + 1
//   id          one byte as a signed 8-bit value; 0x80 escapes to four bytes, little-endian int32
//   real        a tag byte: below 128 an int16 (two bytes) / 16; 128 to 191 an int16 times
//               10^(tag - 148); 192 to 254 a special value (zeros, extremes, infinities, NaN);
//               255 eight bytes of a double
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tarvel/massive_solver.h"
#include "tarvel/thinwall_solver.h"

namespace solver_fuzz {

inline constexpr double kSentinel = -777.25;

inline const std::vector<double>& special_values() {
  static const std::vector<double> v = {0.0,
                                        -0.0,
                                        1.0,
                                        -1.0,
                                        0.5,
                                        1e-8,
                                        1e-300,
                                        std::numeric_limits<double>::denorm_min(),
                                        1e150,
                                        1e300,
                                        1e308,
                                        -1e308,
                                        std::numeric_limits<double>::max(),
                                        std::numeric_limits<double>::infinity(),
                                        -std::numeric_limits<double>::infinity(),
                                        std::numeric_limits<double>::quiet_NaN()};
  return v;
}

inline double scaled(int16_t mantissa, int tag) { return mantissa * std::pow(10.0, tag - 148); }

class Reader {
 public:
  Reader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  uint8_t u8() { return pos_ < size_ ? data_[pos_++] : 0; }
  int count(int max) { return u8() % (max + 1); }
  int32_t id() {
    const uint8_t b = u8();
    if (b != 0x80) return static_cast<int8_t>(b);
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(u8()) << (8 * k);
    return static_cast<int32_t>(v);
  }
  double real() {
    const int tag = u8();
    if (tag < 192) {
      const int16_t m = static_cast<int16_t>(u8() | (u8() << 8));
      return tag < 128 ? m / 16.0 : scaled(m, tag);
    }
    if (tag < 255) return special_values()[(tag - 192) % special_values().size()];
    uint64_t bits = 0;
    for (int k = 0; k < 8; ++k) bits |= static_cast<uint64_t>(u8()) << (8 * k);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// The writer of seed files: each call matches one read of the Reader.
class Writer {
 public:
  void u8(int v) { bytes.push_back(static_cast<uint8_t>(v)); }
  void count(int v) { u8(v); }
  void id(int32_t v) {
    if (v >= -127 && v <= 127 && v != -128) {
      u8(static_cast<uint8_t>(static_cast<int8_t>(v)));
      return;
    }
    u8(0x80);
    for (int k = 0; k < 4; ++k) u8(static_cast<uint32_t>(v) >> (8 * k));
  }
  void real(double v) {
    if (v * 16.0 == std::floor(v * 16.0) && std::fabs(v * 16.0) <= 32767.0) {
      const int16_t m = static_cast<int16_t>(v * 16.0);
      if (m / 16.0 == v && !(v == 0.0 && std::signbit(v))) return put16(0, m);
    }
    for (int tag = 128; tag < 192; ++tag) {
      const double m = std::round(v / std::pow(10.0, tag - 148));
      if (std::fabs(m) <= 32767.0 && scaled(static_cast<int16_t>(m), tag) == v)
        return put16(tag, static_cast<int16_t>(m));
    }
    u8(255);
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof v);
    for (int k = 0; k < 8; ++k) u8(static_cast<uint8_t>(bits >> (8 * k)));
  }
  std::vector<uint8_t> bytes;

 private:
  void put16(int tag, int16_t m) {
    u8(tag);
    u8(static_cast<uint16_t>(m) & 0xFF);
    u8(static_cast<uint16_t>(m) >> 8);
  }
};

struct Outcome {
  int status = -1;        // thin-walled status, or the massive error code
  std::string violation;  // empty while every property holds
};

inline bool all_finite(const std::vector<double>& v) {
  for (double x : v)
    if (!std::isfinite(x)) return false;
  return true;
}
// Bit for bit, so that a NaN passed in and left alone counts as unchanged.
inline bool same(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}
inline bool all_sentinel(const std::vector<double>& v, int first_component = 0, int stride = 1) {
  for (std::size_t i = 0; i < v.size(); ++i)
    if (static_cast<int>(i % stride) >= first_component && v[i] != kSentinel) return false;
  return true;
}
inline std::vector<int32_t> log_path_array(bool with_log) {
  std::vector<int32_t> p;
  if (with_log)
    for (char ch : std::string("/dev/null")) p.push_back(ch);
  else
    p.push_back(0);
  return p;
}

// ---- thin-walled entry ----
// Layout: flags (bit 0: log to /dev/null), nl count(16), np count(2 nl + 3), nmat count(4),
// nc as id (negative refused) clamped to -1 .. 4, cell_start (nc + 1 ids), the cell lines
// (cell_start(nc + 1) - 1 ids, capped at 64), per line two end ids, a material id and a
// thickness, per point an id and y, z, per material E, G, nu, density, then g.
inline Outcome run_thin(const uint8_t* data, std::size_t size) {
  Reader in(data, size);
  const bool with_log = in.u8() & 1;
  int32_t nl = in.count(16);
  int32_t np = in.count(2 * nl + 3);
  int32_t nmat = in.count(4);
  int32_t nc = in.id();
  if (nc < -1) nc = -1;
  if (nc > 4) nc = 4;
  std::vector<int32_t> cell_start(nc >= 0 ? nc + 1 : 1, 0);
  for (int c = 0; c <= nc; ++c) cell_start[c] = in.id();
  int64_t n_cell_lines = nc >= 0 ? static_cast<int64_t>(cell_start[nc]) - 1 : 0;
  if (n_cell_lines < 0) n_cell_lines = 0;
  if (n_cell_lines > 64) {
    n_cell_lines = 64;
    cell_start[nc] = 65;  // the arrays hold what the counts promise
  }
  std::vector<int32_t> cell_lines(static_cast<std::size_t>(n_cell_lines));
  for (auto& l : cell_lines) l = in.id();
  std::vector<int32_t> ends(2 * nl), line_mat(nl);
  std::vector<double> thickness(nl);
  for (int l = 0; l < nl; ++l) {
    ends[2 * l] = in.id();
    ends[2 * l + 1] = in.id();
    line_mat[l] = in.id();
    thickness[l] = in.real();
  }
  std::vector<int32_t> ids(np);
  std::vector<double> y(np), z(np);
  for (int p = 0; p < np; ++p) {
    ids[p] = in.id();
    y[p] = in.real();
    z[p] = in.real();
  }
  std::vector<double> materials(10 * nmat, 0.0);
  for (int m = 0; m < nmat; ++m)
    for (int k = 0; k < 4; ++k) materials[10 * m + k] = in.real();
  if (nmat > 0) materials[9] = in.real();

  const std::vector<int32_t> ends_in = ends;
  const std::vector<double> y_in = y, z_in = z;
  std::vector<double> result(25, kSentinel), omega(np, kSentinel), stresses(27 * nl, kSentinel);
  const std::vector<int32_t> path = log_path_array(with_log);
  const int32_t len = with_log ? static_cast<int32_t>(path.size()) : 0, unused = 0;
  int32_t status = -1;
  THINWALL_TARVEL(ends.data(), ids.data(), line_mat.data(), cell_start.data(), cell_lines.data(), y.data(), z.data(),
                  materials.data(), thickness.data(), &nl, &np, &nmat, &nc, &unused, result.data(), omega.data(),
                  stresses.data(), path.data(), &len, &status);

  Outcome out;
  out.status = status;
  auto fail = [&](const char* what) {
    out.violation = std::string("thin-walled status ") + std::to_string(status) + ": " + what;
  };
  switch (status) {
    case TVL_THIN_OK:
    case TVL_THIN_TORSION_FAILED:
    case TVL_THIN_SHEAR_FAILED:
      for (int32_t e : ends)
        if (e < 1 || e > np) return fail("a line end is no point index"), out;
      if (!all_finite(y) || !all_finite(z)) return fail("principal coordinates not finite"), out;
      break;
    case TVL_THIN_BAD_INPUT:
    case TVL_THIN_NO_MEMORY:
      if (ends != ends_in || !same(y, y_in) || !same(z, z_in) || !all_sentinel(result) || !all_sentinel(omega) ||
          !all_sentinel(stresses))
        return fail("outputs changed by a refused call"), out;
      return out;
    default:
      return fail("unknown status"), out;
  }
  if (status == TVL_THIN_OK) {
    if (!all_finite(result) || !all_finite(omega) || !all_finite(stresses)) return fail("outputs not finite"), out;
  } else if (!all_sentinel(result)) {
    return fail("result record written by a failed call"), out;
  } else if (status == TVL_THIN_TORSION_FAILED && (!all_sentinel(omega) || !all_sentinel(stresses))) {
    return fail("warping ordinates or stresses written after a failed torsion system"), out;
  } else if (status == TVL_THIN_SHEAR_FAILED) {
    if (!all_finite(omega) || !all_finite(stresses)) return fail("outputs not finite"), out;
    for (std::size_t i = 0; i < stresses.size(); ++i) {
      const std::size_t c = i % 9;
      if ((c == 4 || c == 5 || c == 7 || c == 8) && stresses[i] != kSentinel)
        return fail("shear components written after a failed shear-flow system"), out;
    }
  }
  return out;
}

// ---- massive entry ----
// Layout: flags (bit 0: log to /dev/null, bit 1: structured grid), the number of stress
// components (one of 9, 0, 3, 7, 8, -1, 12, 9), the symmetry code (one of 1, 1, 2, 4, 1, 3, 0, 5),
// the renumbering method count(4). Grid: nx count(2) + 1, nz count(2) + 1, width and height as
// reals, nmat count(3), the element materials as ids, then up to three changes
// {what count(3), index id, value real}: 0 an element entry, 1 a y, 2 a z, 3 a node identifier.
// Raw: nel count(8), nnode count(6 nel + 2), nmat count(3), six ids per element, per node an
// id and y, z, per element a material id. Then per material E, G, nu, density, and g.
inline Outcome run_massive(const uint8_t* data, std::size_t size) {
  Reader in(data, size);
  const int flags = in.u8();
  const bool with_log = flags & 1, grid = flags & 2;
  static const int kComponents[] = {9, 0, 3, 7, 8, -1, 12, 9};
  static const int kSymmetry[] = {1, 1, 2, 4, 1, 3, 0, 5};
  int32_t ncomp = kComponents[in.count(7)];
  int32_t symmetry = kSymmetry[in.count(7)];
  int32_t renumber = in.count(4);
  int32_t nel = 0, nnode = 0, nmat = 0;
  std::vector<int32_t> elem, ids, elem_mat;
  std::vector<double> y, z;
  if (grid) {
    const int nx = in.count(2) + 1, nz = in.count(2) + 1;
    const double width = in.real(), height = in.real();
    nmat = in.count(3);
    // Corner (i, j) of a (2 nx + 1) x (2 nz + 1) node grid; each cell two six-node triangles.
    const int cols = 2 * nx + 1;
    nnode = cols * (2 * nz + 1);
    nel = 2 * nx * nz;
    for (int j = 0; j <= 2 * nz; ++j)
      for (int i = 0; i < cols; ++i) {
        ids.push_back(100 + 7 * static_cast<int32_t>(ids.size()));
        y.push_back(width * i / (2.0 * nx));
        z.push_back(height * j / (2.0 * nz));
      }
    auto node = [&](int i, int j) { return ids[j * cols + i]; };
    for (int cj = 0; cj < nz; ++cj)
      for (int ci = 0; ci < nx; ++ci) {
        const int i = 2 * ci, j = 2 * cj;
        const int32_t lower[6] = {node(i, j),     node(i + 2, j),     node(i + 2, j + 2),
                                  node(i + 1, j), node(i + 2, j + 1), node(i + 1, j + 1)};
        const int32_t upper[6] = {node(i, j),         node(i + 2, j + 2), node(i, j + 2),
                                  node(i + 1, j + 1), node(i + 1, j + 2), node(i, j + 1)};
        elem.insert(elem.end(), lower, lower + 6);
        elem.insert(elem.end(), upper, upper + 6);
      }
    elem_mat.resize(nel);
    for (auto& m : elem_mat) m = in.id();
    const int changes = in.count(3);
    for (int k = 0; k < changes; ++k) {
      const int what = in.count(3);
      const int32_t index = in.id();
      const double value = in.real();
      const auto at = [&](auto& v) -> decltype(&v[0]) {
        return index >= 0 && static_cast<std::size_t>(index) < v.size() ? &v[index] : nullptr;
      };
      if (what == 0) {
        if (auto* p = at(elem)) *p = static_cast<int32_t>(std::isfinite(value) ? std::fmod(value, 1e9) : 0);
      } else if (what == 1) {
        if (auto* p = at(y)) *p = value;
      } else if (what == 2) {
        if (auto* p = at(z)) *p = value;
      } else if (auto* p = at(ids)) {
        *p = static_cast<int32_t>(std::isfinite(value) ? std::fmod(value, 1e9) : 0);
      }
    }
  } else {
    nel = in.count(8);
    nnode = in.count(6 * nel + 2);
    nmat = in.count(3);
    elem.resize(6 * nel);
    for (auto& e : elem) e = in.id();
    ids.resize(nnode);
    y.resize(nnode);
    z.resize(nnode);
    for (int i = 0; i < nnode; ++i) {
      ids[i] = in.id();
      y[i] = in.real();
      z[i] = in.real();
    }
    elem_mat.resize(nel);
    for (auto& m : elem_mat) m = in.id();
  }
  std::vector<double> materials(10 * nmat, 0.0);
  for (int m = 0; m < nmat; ++m)
    for (int k = 0; k < 4; ++k) materials[10 * m + k] = in.real();
  if (nmat > 0) materials[9] = in.real();

  const std::vector<int32_t> elem_in = elem;
  const std::vector<double> y_in = y, z_in = z;
  std::vector<double> result(25, kSentinel), stresses(27 * nel, kSentinel);
  const std::vector<int32_t> path = log_path_array(with_log);
  const int32_t len = with_log ? static_cast<int32_t>(path.size()) : 0;
  int32_t error[3] = {-1, -1, -1};
  MASSIVE_TARVEL(elem.data(), ids.data(), elem_mat.data(), y.data(), z.data(), materials.data(), &nel, &nnode, &nmat,
                 &ncomp, &symmetry, &renumber, result.data(), stresses.data(), path.data(), &len, error);

  Outcome out;
  const int code = error[0];
  out.status = code;
  auto fail = [&](const char* what) {
    out.violation = std::string("massive code ") + std::to_string(code) + ": " + what;
  };
  if (code < 0 || code > TVL_MASS_NOT_FINITE) return fail("unknown code"), out;  // a log to /dev/null never fails
  if (error[2] != 0) return fail("third entry of the error record not 0"), out;
  const bool untouched = code == TVL_MASS_BAD_SYMMETRY || code >= TVL_MASS_BAD_COUNT;
  if (untouched) {
    if (elem != elem_in || !same(y, y_in) || !same(z, z_in) || !all_sentinel(result) || !all_sentinel(stresses))
      return fail("outputs changed by a refused call"), out;
    return out;
  }
  for (int32_t e : elem)
    if (e < 1 || e > nnode) return fail("an element entry is no node index"), out;
  if (!all_finite(y) || !all_finite(z)) return fail("coordinates not finite"), out;
  if (code == TVL_MASS_NO_AXIAL && (!same(y, y_in) || !same(z, z_in)))
    return fail("coordinates changed without a centroid"), out;
  if (code != TVL_MASS_OK) {
    if (!all_sentinel(result) || !all_sentinel(stresses))
      return fail("record or stresses written by a failed call"), out;
    return out;
  }
  if (!all_finite(result) || !all_finite(stresses)) return fail("outputs not finite"), out;
  if (ncomp <= 0 && !all_sentinel(stresses)) return fail("stresses written without stress components"), out;
  return out;
}

}  // namespace solver_fuzz

#pragma once
// Thin-walled kernel: the line-and-cell model of a thin-walled section and the routines that
// compute its section values, St. Venant torsion of closed cells, warping, shear centre,
// unit stresses and shear coefficients. Everything is 0-based; the C entry converts.
//
// Call order: check_thin_model (entry) -> TOPTV3, INCTV3 -> SECTV3 -> ARETV3 -> MSCTV3 ->
// WRPTV3 -> POLTV3 -> NSTTV3 -> TAUTV3 -> KAPTV3 -> PARTV3. Each routine reads the tables of
// the earlier ones from the per-call ThinWork; nothing is kept between calls.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "logfile.h"

namespace tarvel::solv::thin {

// Validated input of one call, 0-based. Every line has two distinct end points of positive
// distance, a material, positive thickness; cells are simple closed chains of >= 3 lines,
// walked counter-clockwise in (y', z') (check_thin_model reverses clockwise ones).
struct ThinModel {
  int np = 0, nl = 0, nc = 0, nmat = 0;
  std::vector<int> p1, p2;           // start and end point index of each line
  std::vector<double> E, G, rho, t;  // per line: modulus, shear modulus, density, thickness
  double g = 0.0;                    // gravity acceleration, mm/s^2 (first material row)
  std::vector<int> cell_start;       // nc + 1 offsets into cell_lines
  std::vector<int> cell_lines;       // line indices of each cell in walking order
  std::vector<double> y_ref, z_ref;  // reference coordinates of each point, mm
  std::vector<bool> point_used;      // the point is an end of at least one line
};

// Per-call work tables and section values, filled routine by routine.
struct ThinWork {
  // TOPTV3: two signed 1-based cell numbers per line (+ along the walk, - against it, 0 none).
  std::vector<std::array<int, 2>> line_cells;
  // INCTV3: lines at point p are inc_lines[inc_start[p] .. inc_start[p+1]-1], increasing.
  std::vector<int> inc_start, inc_lines;
  // SECTV3
  std::vector<double> L;                 // line lengths
  double yc = 0, zc = 0, beta = 0;       // centroid (reference axes) and principal angle
  double EA = 0, EIy = 0, EIz = 0;       // axial and principal bending stiffnesses
  double EIyr = 0, EIzr = 0, EIyzr = 0;  // reference bending stiffnesses and product
  double mass = 0, weight = 0;           // per unit length
  std::vector<double> y, z;              // principal coordinates of each point
  // ARETV3
  std::vector<double> cell_area;
  // MSCTV3
  double GIt = 0;
  std::vector<double> psi, q;  // cell flows and line flows
  // WRPTV3
  std::vector<double> omega;                // normalised warping ordinate of each point
  double ys = 0, zs = 0, ysr = 0, zsr = 0;  // shear centre, principal and reference axes
  double EIw = 0;
  double Jw = 0, Jwy = 0, Jwz = 0, Jww = 0;  // warping integrals
  // POLTV3
  double GIr = 0;
  // Unit-stress block, 27 doubles per line (component + 9*station + 27*line).
  std::vector<double> stress;
  // KAPTV3
  double GA = 0, kappa_y = 0, kappa_z = 0;
  // TAUTV3 stopped because its elimination would exceed kShearFlowWorkLimit.
  bool shear_work_exceeded = false;
};

// Result of the input check: empty `error` when the model is usable.
struct ThinCheck {
  std::string error;  // one log line saying what is wrong
  bool ok() const { return error.empty(); }
};

// Raw arrays of the C entry, 1-based contents, as passed (counts already read).
struct ThinRawInput {
  const int32_t* line_ends;   // 2 * nl point identifiers
  const int32_t* point_ids;   // np
  const int32_t* line_mat;    // nl, 1 .. nmat
  const int32_t* cell_start;  // nc + 1 (read only when nc > 0)
  const int32_t* cell_lines;  // cell_start[nc] - 1 entries
  const double* y_ref;        // np
  const double* z_ref;        // np
  const double* materials;    // 10 * nmat
  const double* thickness;    // nl
  int32_t nl, np, nmat, nc;
};

// Maps identifiers to indices (first equal identifier wins), checks every precondition of the
// kernel and builds the model; clockwise cells are reversed so that all cells run
// counter-clockwise. `point_index` receives the 1-based point index of every line end (2*nl).
ThinCheck check_thin_model(const ThinRawInput& in, ThinModel& model, std::vector<int32_t>& point_index);

void TOPTV3(const ThinModel& m, ThinWork& w);
void INCTV3(const ThinModel& m, ThinWork& w);
void SECTV3(const ThinModel& m, ThinWork& w);
void ARETV3(const ThinModel& m, ThinWork& w);
// Returns false when the cell flexibility matrix cannot be factorised (log: FACHOL, trailer).
bool MSCTV3(const ThinModel& m, ThinWork& w, const LogTarget& log);
// Fills component 7 (St. Venant torsion) of the unit-stress block.
void torsion_stresses(const ThinModel& m, ThinWork& w);
void OMGTV3(const ThinModel& m, ThinWork& w);
void WINTV3(const ThinModel& m, ThinWork& w);
void WRPTV3(const ThinModel& m, ThinWork& w);
double POLTV3(const ThinModel& m, const ThinWork& w);
void NSTTV3(const ThinModel& m, ThinWork& w);
// How TAUTV3 lays out its system: kBanded, the solver's way, in the order of a walk over the
// section when it has cells, held as column runs where they are short; kAsGiven, the points'
// and the cells' equations in their order as a dense matrix (for comparisons).
enum class ShearFlowLayout { kBanded, kAsGiven };
// Returns false when the shear-flow system cannot be solved (log: GAUTV3 lines, trailer).
bool TAUTV3(const ThinModel& m, ThinWork& w, const LogTarget& log, ShearFlowLayout layout = ShearFlowLayout::kBanded);
void KAPTV3(const ThinModel& m, ThinWork& w);
// Builds the 25-value result record (kappa floor 0.1 applied here).
void PARTV3(const ThinWork& w, double record[25]);

// Warping stiffness below which bimoment and warping-torsion stresses are zero, N mm^4.
inline constexpr double kWarpingFloor = 1e-8;
// The most matrix entries the sparse elimination of the shear-flow system may visit (one to
// two seconds of work): a section whose elimination needs more is refused as too large. Open
// sections, rings, stars and rows of cells of 100,000 lines visit a few million; a grid of
// cells fills its cell equations, and one of 40 x 40 cells visits about 4.5e8, 45 x 45 about
// 8.5e8, 50 x 50 more than the limit.
inline constexpr double kShearFlowWorkLimit = 1e9;
// Lower limit of the shear coefficients in the record.
inline constexpr double kKappaFloor = 0.1;

// How far a kernel run got; the entry copies outputs accordingly.
// kTooLarge: the shear-flow elimination stopped at its work limit (the model is refused).
enum class ThinStage { kNone, kTorsionFailed, kShearFailed, kTooLarge, kComplete };

// The whole kernel on a checked model. Returns the stage reached: kComplete with every table
// filled; kTorsionFailed after SECTV3 (principal coordinates valid); kShearFailed after WRPTV3
// and NSTTV3 (omega, components 1-4 and 7 valid).
ThinStage run_thin_kernel(const ThinModel& m, ThinWork& w, const LogTarget& log);

}  // namespace tarvel::solv::thin

#pragma once
// The massive solver run behind the C entry MASSIVE_TARVEL: typed arguments, one status.
#include <cstdint>
#include <string>

#include "massive/parallel.h"       // the thread setting
#include "tarvel/massive_solver.h"  // the documented bounds

namespace tarvel::solv {

// The 17 arguments of MASSIVE_TARVEL as typed values (arrays owned by the caller).
struct MassiveArgs {
  int* elem_nodes = nullptr;          // 6 per element: identifiers in, node indices out
  const int* node_ids = nullptr;      // nnode identifiers
  const int* elem_mat = nullptr;      // material number per element
  double* y = nullptr;                // nnode y' in, principal y out
  double* z = nullptr;                // nnode z' in, principal z out
  const double* materials = nullptr;  // 10 per material
  int nel = 0, nnode = 0, nmat = 0;
  int ncomp = 9;               // stress components per station (0: none)
  int symmetry = 1;            // 1, 2 or 4
  int renumber = 1;            // 1 SWS, 2 PFM, 3 ELW, other: none
  double* result = nullptr;    // 25 values out
  double* stresses = nullptr;  // 27 per element out
  std::string log_path;        // empty: no log file
  int missing_argument = 0;    // number of an argument given as a null address, or 0
};

// Error record entries 0 and 1.
struct MassiveStatus {
  int code = 0;
  int detail = 0;
};

// Seconds spent in each phase of one run (filled when a pointer is given).
struct MassiveTimings {
  double prepare = 0;  // checks, identifiers, centroid and principal axes
  double renumber = 0;
  double assemble = 0;  // pre-assembly, stiffness and load vectors
  double factorise = 0;
  double solve = 0;                  // reduction and back substitution of the right-hand sides
  double results = 0;                // torsion constant, shear values, corner stresses, record
  std::int64_t skyline_entries = 0;  // stored matrix entries (largest of the systems)
  int percent = 100;                 // new profile per cent
};

MassiveStatus run_massive(const MassiveArgs& args, MassiveTimings* timings = nullptr);

// The documented bounds of one massive calculation: the skyline store (entries of 8 bytes,
// 1.2 GB) and the operations of its factorisation (skyline_work), which bound its memory and
// its time. One processor of this machine performs 2.2e9 to 2.9e9 of these operations a second
// whatever the profile: renumbered meshes with short columns or with the I-section's tall web
// columns, and meshes left in their input order, whose every column reads the whole store
// (bench_massive_solver's BM_FactoriseRate; the count is the time's measure). The bound, 7e10,
// is what one processor factorises in about 30 s. Renumbered meshes at the default node limit
// take up to about 5e10 (a disc of 247,000 nodes, whose store of 1.1 GB is near the store bound;
// a disc at the store bound about 5.5e10; BM_NodeLimitMeshes), which lie within it; a mesh
// left in a poor order that would take longer is refused.
inline constexpr std::int64_t kMassiveSkylineEntries = TVL_MASS_SKYLINE_ENTRIES;
inline constexpr double kMassiveFactorWork = TVL_MASS_FACTOR_WORK;

// Largest skyline store the entry accepts (entries of 8 bytes); larger systems end with code
// TVL_MASS_TOO_LARGE before the store is allocated. Default: a quarter of the physical memory,
// at most kMassiveSkylineEntries. Process-wide; tests set and reset it.
void set_massive_skyline_limit(std::int64_t entries);
void reset_massive_skyline_limit();
std::int64_t massive_skyline_limit();
// Largest factorisation work (operations) the entry accepts; more ends with code TVL_MASS_TOO_MUCH_WORK before the
// store is allocated. Default: kMassiveFactorWork. Process-wide; tests set and reset it.
void set_massive_work_limit(double work);
void reset_massive_work_limit();
double massive_work_limit();

}  // namespace tarvel::solv

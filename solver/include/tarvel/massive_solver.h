#pragma once
/* Massive solver entry of TarvelSolv: torsion (St. Venant warping) and shear-force unit problems
 * of a solid section meshed into six-node triangles.
 *
 * Calling convention, index layout of the result record (TvlResultIndex) and of the unit-stress
 * block (TvlStressLayout): see tarvel/thinwall_solver.h. Every argument is the address of its
 * value; integers are 32-bit signed, reals 64-bit doubles, stored indices 1-based.
 * On Linux the entry is exported under its plain name only (no stdcall, no decorated alias).
 *
 * Shear centre: record indices 3/4 (0-based TVL_RES_SHEAR_Y_REF/Z_REF, and 5/6 in principal axes)
 * are the shear-stress-resultant estimate from the two shear-force problems; indices 23/24
 * (0-based TVL_RES_EI_OMEGA/TVL_RES_GI_R) are the warping (torsion) estimate.
 */
#include <stdint.h>

#include "tarvel/solv_export.h"
#include "tarvel/thinwall_solver.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Massive unit-stress components (0-based c), N/mm2 per unit section force, at the three corners. */
enum TvlMassStressComponent {
  TVL_MASS_SIG_N = 0,  /* sigma_x per unit N: E / EA */
  TVL_MASS_SIG_MY = 1, /* sigma_x per unit M_y: E z / EI_y */
  TVL_MASS_SIG_MZ = 2, /* sigma_x per unit M_z: -E y / EI_z */
  TVL_MASS_VY_TXY = 3, /* tau_xy per unit V_y */
  TVL_MASS_VY_TXZ = 4, /* tau_xz per unit V_y */
  TVL_MASS_VZ_TXY = 5, /* tau_xy per unit V_z */
  TVL_MASS_VZ_TXZ = 6, /* tau_xz per unit V_z */
  TVL_MASS_MX_TXY = 7, /* tau_xy per unit torsion moment */
  TVL_MASS_MX_TXZ = 8  /* tau_xz per unit torsion moment */
};

/* Error record entry 0 (code); entry 1 is the detail, entry 2 always 0.
 * Codes 1 and 9 to 15 refuse the call before anything is changed: arguments 1, 4, 5, 13 and 14
 * keep what the caller passed. Codes 2 to 8, 16 and 17 leave argument 1 holding node indices,
 * codes 3 to 8, 16 and 17 also arguments 4 and 5 holding principal coordinates (code 4 after a failed allocation: as
 * far as the run had come, each argument either as passed or converted). Arguments 13 and 14 are written only with code
 * 0, and code 0 is reported only when every output is a finite number. */
enum TvlMassError {
  TVL_MASS_OK = 0,            /* success */
  TVL_MASS_BAD_SYMMETRY = 1,  /* symmetry code not 1, 2 or 4; nothing changed */
  TVL_MASS_NO_AXIAL = 2,      /* EA below 1e-8 N, the centroid cannot be formed */
  TVL_MASS_RENUMBER = 3,      /* node renumbering failed; detail: the method 1, 2 or 3 */
  TVL_MASS_PREASSEMBLY = 4,   /* pre-assembly failed, or work arrays could not be allocated */
  TVL_MASS_STIFFNESS = 5,     /* an element matrix could not be formed or added; detail: the element */
  TVL_MASS_LOAD = 6,          /* an element load vector could not be formed or added; detail: the element */
  TVL_MASS_SOLUTION = 7,      /* the equation solution failed; detail: identifier of the failing node, or 0 */
  TVL_MASS_NO_BENDING = 8,    /* a principal EI below 1e-8 N mm2 */
  TVL_MASS_BAD_COUNT = 9,     /* nel, nnode or nmat below 1 (or too large); detail: the argument number 7, 8 or 9 */
  TVL_MASS_BAD_NODE = 10,     /* an element names a node that is not in the node list; detail: the element */
  TVL_MASS_BAD_MATERIAL = 11, /* an element's material number is outside 1..nmat; detail: the element */
  TVL_MASS_BAD_VALUE = 12,    /* a coordinate or material value is not finite; detail: the argument number 4, 5 or 6 */
  TVL_MASS_MATERIAL_VALUE = 13,   /* a material value that no material has: E < 0, G <= 0, Poisson's ratio outside
                                     -1 < nu <= 0.5, a negative density, or a negative g in the first row;
                                     detail: the material number (column of argument 6) */
  TVL_MASS_MISSING_ARGUMENT = 14, /* an argument that the call needs is a null address; detail: its number 1 to 14
                                    (the arrays 1 to 6 and 13 are needed when nel, nnode and nmat are at least 1,
                                    argument 14 when the number of stress components is above 0) */
  TVL_MASS_NOT_FINITE = 15,       /* the computed values are not finite (dimensions or moduli out of range);
                                     detail: the argument that would have received them, 4, 5, 13 or 14 */
  TVL_MASS_TOO_LARGE = 16,        /* the skyline store of the equation system exceeds the solver's bound (a quarter
                                     of the physical memory, at most 1.5e8 entries); refused before it is allocated;
                                     detail: the megabytes (2^20 bytes, rounded up) the store would take */
  TVL_MASS_TOO_MUCH_WORK = 17,    /* the factorisation's operations (the multiply-adds it performs on the
                                     system's profile) exceed 7e10; refused before the store is allocated; detail:
                                     the operations in units of 1e9, rounded up */
  TVL_MASS_LOG_FAILED = 100       /* 100 + errno: the log file could not be opened (nothing done, argument 1 untouched)
                                     or closed (results complete); exactly 100 when errno was 0 */
};

/* The documented bounds of one calculation's equation system (codes TVL_MASS_TOO_LARGE and
 * TVL_MASS_TOO_MUCH_WORK): the entries of its skyline store (8 bytes each; the store bound is the
 * smaller of this and a quarter of the physical memory) and the operations of its factorisation. */
#define TVL_MASS_SKYLINE_ENTRIES 150000000
#define TVL_MASS_FACTOR_WORK 7e10

/* Massive section solver.
 *  1 elem_nodes  int32 (6,nel)  in/out: node identifiers per element, corners counter-clockwise, then the
 *                               mid-side nodes of sides 1-2, 2-3, 3-1; replaced by node indices
 *  2 node_ids    int32 (nnode)  in: node identifiers (the first of equal identifiers is used)
 *  3 elem_mat    int32 (nel)    in: material number (column of argument 6) of each element, 1..nmat
 *  4 y, 5 z      double (nnode) in/out: y', z' of each node, mm; replaced by the principal coordinates
 *  6 materials   double (10,nmat) in: E, G, nu, density, 5 unused, g (mm/s2, first row only)
 *  7 nel, 8 nnode, 9 nmat
 * 10 ncomp       number of stress components per station: 9, or 0 for none
 * 11 symmetry    1 none, 2 half mesh (symmetric about z', axis y' = 0), 4 quarter mesh
 * 12 renumber    1 SWS, 2 PFM, 3 ELW, any other value keeps the input order
 * 13 result      double (25)     out: result record, complete only with code 0 (or a failed close)
 * 14 stresses    double (27*nel) out: unit stresses at the corners, written only with code 0 and ncomp > 0
 * 15 log_path    int32 (len)     in: log-file path, one character per element (low byte)
 * 16 log_len     int32           in: number of characters; 0 or less writes no log
 * 17 error       int32 (3)       out: {code (TvlMassError), detail, 0} */
TARVEL_SOLV_API void MASSIVE_TARVEL(int32_t* elem_nodes, const int32_t* node_ids, const int32_t* elem_mat, double* y,
                                    double* z, const double* materials, const int32_t* nel, const int32_t* nnode,
                                    const int32_t* nmat, const int32_t* ncomp, const int32_t* symmetry,
                                    const int32_t* renumber, double* result, double* stresses, const int32_t* log_path,
                                    const int32_t* log_len, int32_t* error);

#ifdef __cplusplus
}
#endif

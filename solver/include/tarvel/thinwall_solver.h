#pragma once
/* Thin-walled solver entry of TarvelSolv and the layouts shared by both solver entries.
 *
 * Calling convention: every argument is the address of its value (scalars too); integers are
 * 32-bit signed, reals 64-bit doubles; indices stored in the arrays are 1-based; an array with
 * two or three indices stores its first index fastest: A(i,j) with n1 rows is at
 * (i-1) + (j-1)*n1. The caller allocates and frees every array; the entry keeps no state
 * between calls and is not to be called from two threads at once (one log channel).
 * On Linux the entry is exported under its plain name only, with the platform's normal C
 * calling convention (no stdcall, no decorated alias).
 */
#include <stdint.h>

#include "tarvel/solv_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Result record: 25 doubles, N, mm, kg, rad. 0-based positions (1-based index = value + 1). */
enum TvlResultIndex {
  TVL_RES_COG_Y = 0,       /* y' of the E-weighted centroid, mm */
  TVL_RES_COG_Z = 1,       /* z' of the centroid, mm */
  TVL_RES_SHEAR_Y_REF = 2, /* y' of the shear centre, mm */
  TVL_RES_SHEAR_Z_REF = 3, /* z' of the shear centre, mm */
  TVL_RES_SHEAR_Y = 4,     /* y of the shear centre in principal axes, mm */
  TVL_RES_SHEAR_Z = 5,     /* z of the shear centre in principal axes, mm */
  TVL_RES_BETA = 6,        /* angle from the y'-axis to the principal y-axis, positive towards z', rad */
  TVL_RES_MASS = 7,        /* mass per unit length, kg/mm */
  TVL_RES_WEIGHT = 8,      /* weight per unit length = mass * g / 1000, N/mm */
  TVL_RES_RESERVED_10 = 9, /* reserved, 0.0 */
  TVL_RES_EA = 10,         /* axial stiffness EA, N */
  TVL_RES_EI_Y = 11,       /* bending stiffness about the principal y-axis (the larger), N mm2 */
  TVL_RES_EI_Z = 12,       /* bending stiffness about the principal z-axis (the smaller), N mm2 */
  TVL_RES_GA_SY = 13,      /* shear stiffness GA / kappa_y, N */
  TVL_RES_GA_SZ = 14,      /* shear stiffness GA / kappa_z, N */
  TVL_RES_GI_T = 15,       /* St. Venant torsional stiffness GI_t, N mm2 */
  TVL_RES_GA = 16,         /* sum of shear modulus times area, N */
  TVL_RES_KAPPA_Y = 17,    /* shear coefficient kappa_y (thin-walled: never below 0.1) */
  TVL_RES_KAPPA_Z = 18,    /* shear coefficient kappa_z (thin-walled: never below 0.1) */
  TVL_RES_EI_YREF = 19,    /* EI_y' about the axis through the centroid parallel to y', N mm2 */
  TVL_RES_EI_ZREF = 20,    /* EI_z' about the axis through the centroid parallel to z', N mm2 */
  TVL_RES_EI_YZREF = 21,   /* product of inertia EI_y'z', N mm2 */
  TVL_RES_EI_OMEGA =
      22, /* thin-walled: warping stiffness EI_omega, N mm4; massive: y' of the second shear-centre estimate, mm */
  TVL_RES_GI_R = 23, /* thin-walled: polar shear stiffness GI_r about the shear centre, N mm2; massive: z' of the second
                        shear-centre estimate, mm */
  TVL_RES_RESERVED_25 = 24, /* reserved, 0.0 */
  TVL_RES_COUNT = 25        /* number of doubles in the result record */
};

/* Unit-stress block: per line (massive: per element) 3 stations by 9 components, contiguous. */
enum TvlStressLayout {
  TVL_STRESS_COMPONENTS = 9, /* components per station */
  TVL_STRESS_STATIONS = 3,   /* stations per line: start, midpoint, end (massive: the three corners) */
  TVL_STRESS_PER_LINE = 27   /* doubles per line: component c, station s, line k (0-based) at c + 9*s + 27*k */
};

/* 0-based position of component c, station s, line k (all 0-based) in the unit-stress block. */
static inline int32_t tvl_stress_index(int32_t c, int32_t s, int32_t k) {
  return c + TVL_STRESS_COMPONENTS * s + TVL_STRESS_PER_LINE * k;
}

/* Thin-walled components (0-based c), each in N/mm2 per unit section force. */
enum TvlThinStressComponent {
  TVL_THIN_SIG_N = 0,  /* normal stress per unit N: E / EA */
  TVL_THIN_SIG_MY = 1, /* normal stress per unit M_y: E z / EI_y */
  TVL_THIN_SIG_MZ = 2, /* normal stress per unit M_z: -E y / EI_z */
  TVL_THIN_SIG_BI = 3, /* normal stress per unit bimoment: -E omega / EI_omega; 0.0 when EI_omega <= 1e-8 */
  TVL_THIN_TAU_VY = 4, /* shear stress along the wall per unit V_y */
  TVL_THIN_TAU_VZ = 5, /* shear stress along the wall per unit V_z */
  TVL_THIN_TAU_MT = 6, /* St. Venant torsion: cell lines 2 q / (GI_t t) at every station; open lines G t / GI_t at
                          station 0, 0.0 at 1 and 2 */
  TVL_THIN_TAU_MW = 7, /* shear stress along the wall per unit warping torsion moment */
  TVL_THIN_WARPING =
      8 /* no result of the entry (written 0.0); the thin-walled library stores the warping ordinate here */
};

/* Status of THINWALL_TARVEL (argument 20). */
enum TvlThinStatus {
  TVL_THIN_OK = 0,             /* success: every output complete */
  TVL_THIN_TORSION_FAILED = 1, /* the cell torsion system is not positive definite or nearly singular */
  TVL_THIN_SHEAR_FAILED = 2,   /* the shear-flow system cannot be solved */
  TVL_THIN_BAD_INPUT = 3,      /* input breaks the entry's preconditions; outputs untouched, reason in the log */
  TVL_THIN_NO_MEMORY = 4,      /* work arrays could not be allocated or an internal failure; outputs untouched */
  TVL_THIN_LOG_FAILED = 99     /* the log file could not be opened (nothing done) or closed (results of the run kept) */
};

/* Thin-walled line-and-cell solver. Argument numbers as in the header comment of each line:
 *  1 line_ends   int32 (2,nl)  in/out: point identifiers of start and end of each line; replaced by point indices
 *  2 point_ids   int32 (np)    in: point identifiers (the first of equal identifiers is used)
 *  3 line_mat    int32 (nl)    in: material number (column of argument 8) of each line, 1..nmat
 *  4 cell_start  int32 (nc+1)  in: lines of cell c are entries cell_start(c) .. cell_start(c+1)-1 of argument 5
 *  5 cell_lines  int32 (*)     in: line numbers of each cell as a closed chain in walking order
 *  6 y           double (np)   in/out: y' of each point, mm; replaced by the principal y
 *  7 z           double (np)   in/out: z' of each point, mm; replaced by the principal z
 *  8 materials   double (10,nmat) in: E, G, nu, density, 5 unused, g (mm/s2, first row only)
 *  9 thickness   double (nl)   in: wall thickness of each line, mm
 * 10 nl, 11 np, 12 nmat, 13 nc (0 for an open section), 14 unused
 * 15 result      double (25)   out: result record (TvlResultIndex)
 * 16 omega       double (np)   out: normalised warping ordinate of each point, mm2
 * 17 stresses    double (27*nl) out: unit-stress block (TvlStressLayout, TvlThinStressComponent)
 * 18 log_path    int32 (len)   in: log-file path, one character per element (low byte)
 * 19 log_len     int32         in: number of characters; 0 or less writes no log
 * 20 status      int32         out: TvlThinStatus */
TARVEL_SOLV_API void THINWALL_TARVEL(int32_t* line_ends, const int32_t* point_ids, const int32_t* line_mat,
                                     const int32_t* cell_start, const int32_t* cell_lines, double* y, double* z,
                                     const double* materials, const double* thickness, const int32_t* nl,
                                     const int32_t* np, const int32_t* nmat, const int32_t* nc, const int32_t* unused,
                                     double* result, double* omega, double* stresses, const int32_t* log_path,
                                     const int32_t* log_len, int32_t* status);

#ifdef __cplusplus
}
#endif

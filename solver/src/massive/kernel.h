#pragma once
// Massive kernel: section mechanics on six-node triangles (corners counter-clockwise, then the
// mid-side nodes of sides 1-2, 2-3, 3-1; straight sides). Every element integral is a
// polynomial of degree <= 3 and is integrated exactly.
#include <cstdint>

#include "logfile.h"
#include "massive/skyline.h"

namespace tarvel::solv {

// The mesh as the kernel sees it (arrays owned by the caller).
struct MassiveMesh {
  int nel = 0;
  int nnode = 0;
  int nmat = 0;
  const int* elem_nodes = nullptr;  // 6 per element, node indices 1..nnode
  const int* elem_mat = nullptr;    // material number 1..nmat per element
  double* y = nullptr;              // nnode coordinates, shifted and rotated in place
  double* z = nullptr;
  const double* materials = nullptr;  // 10 per material: E, G, nu, density, 5 unused, g (row 1)
};

// Section values of one run; filled step by step by the kernel routines.
struct SectionValues {
  int symmetry = 1;  // 1, 2 or 4
  double ea = 0, ga = 0, mass = 0, weight = 0;
  double yc = 0, zc = 0;                          // centroid in the reference axes
  double eiy_ref = 0, eiz_ref = 0, eiyz_ref = 0;  // about centroidal axes parallel to y', z'
  double beta = 0;                                // angle y' -> principal y
  bool exchange = false;                          // symmetric mesh with exchanged principal axes
  double eiy = 0, eiz = 0;                        // principal bending stiffnesses, eiy >= eiz
  double git = 0, kappa_y = 0, kappa_z = 0, gasy = 0, gasz = 0;
  double ys = 0, zs = 0;                                    // shear centre from the shear-stress resultants, principal
  double ys2 = 0, zs2 = 0;                                  // shear centre from the warping function, principal
  double ys_ref = 0, zs_ref = 0, ys2_ref = 0, zs2_ref = 0;  // the same in the reference axes
};

// Corner coordinates and material values of one element.
struct ElementData {
  double y[3], z[3];
  double e = 0, g = 0, nu = 0, rho = 0;
};

// The equation system of one load-case group (arrays owned by the caller).
struct EquationSystem {
  AssemblyControl* ctrl = nullptr;
  AssemblyMesh mesh;
  const int* eqn = nullptr;            // equation of each node, 0 when fixed
  const std::int64_t* msky = nullptr;  // skyline pointers
};

void ELDTV4(const MassiveMesh& mesh, int element, ElementData& el);
// Centroid, EA, GA, mass, weight; shifts every node to the centroid. False when EA < 1e-8.
bool CENTV4(const MassiveMesh& mesh, SectionValues& sv, const LogTarget& log, int& errcount);
// Reference second moments, principal angle and exchange flag.
void INETV4(const MassiveMesh& mesh, SectionValues& sv);
// Principal bending stiffnesses, final beta, rotation of the nodes into the principal axes.
void PRITV4(const MassiveMesh& mesh, SectionValues& sv);
// Element matrix G * int grad Ni . grad Nj (6 x 6, column-major). False when A < 1e-12.
bool EMTV4(const ElementData& el, double* ke, const LogTarget& log, int& errcount);
// Element load vectors: 1 torsion, 2 shear force in y, 3 shear force in z.
void EV1TV4(const ElementData& el, double* fe);
bool EV2TV4(const ElementData& el, const SectionValues& sv, double* fe, const LogTarget& log, int& errcount);
bool EV3TV4(const ElementData& el, const SectionValues& sv, double* fe, const LogTarget& log, int& errcount);
// Assembles all element matrices into a; returns 0 or -element.
int STFTV4(const MassiveMesh& mesh, const EquationSystem& sys, double* a, const LogTarget& log, int& errcount);
// Assembles the load vector of `load_case` into rhs; returns 0 or -element.
int LODTV4(const MassiveMesh& mesh, const SectionValues& sv, int load_case, const EquationSystem& sys, double* rhs,
           const LogTarget& log, int& errcount);
// What the assembly needs of one element, formed once for all systems of a run: the element
// matrix as EMTV4 gives it (ok false when EMTV4 refuses the element; then nothing else is
// formed) and the load vectors of the three load cases as EV1TV4, EV2TV4 and EV3TV4 give them
// (a shear load that they refuse is formed but not used). Left unset when made: element_terms
// sets every member, on the thread that forms the element.
struct ElementTerms {
  double ke[36];
  double fe[3][6];
  bool ok;
};
// The terms of elements first .. last-1 (0-based) into terms[0 .. last-first-1]; writes nothing
// else and no message, so that parts of the mesh can be formed on several threads.
void element_terms(const MassiveMesh& mesh, const SectionValues& sv, int first, int last, ElementTerms* terms);
// STFTV4 and LODTV4 with the terms formed before, adding them in element order; an element or
// load case that the element routines refuse is handed to STFTV4 or LODTV4 above, which report
// the first failure as always. This STFTV4 overwrites the whole store a (zeroed first; it need
// not be zeroed before) on `threads` threads that own consecutive columns, so that every entry
// gets its terms in element order and the bits of one thread.
int STFTV4(const MassiveMesh& mesh, const EquationSystem& sys, const ElementTerms* terms, double* a,
           const LogTarget& log, int& errcount, int threads = 1);
int LODTV4(const MassiveMesh& mesh, const SectionValues& sv, int load_case, const EquationSystem& sys,
           const ElementTerms* terms, double* rhs, const LogTarget& log, int& errcount);
// The stiffness matrix into the store a and the load vectors of nrhs load cases (1, 2, 3) into
// rhs (nrhs columns of neq rows, zeroed before), as STFTV4 and LODTV4 above give them, on
// `threads` threads: the element terms are formed assembly_chunk elements at a time and added
// at once, so that the assembly holds the store and little else. The first failure is the one
// that STFTV4, then LODTV4 case after case, would report: `stiffness` or `load` holds its
// -element, the other 0.
struct AssemblyOutcome {
  int stiffness = 0, load = 0;
};
inline constexpr int kAssemblyChunk = 4096;
// The elements whose terms are formed at a time for a store of nstored entries on `threads`
// threads: no more than take a 512th of the store's bytes, at least 64 per thread (fewer would
// cost more in the threads' waits for each other than they save), kAssemblyChunk and nel at
// most.
int assembly_chunk(int nel, std::int64_t nstored, int threads);
AssemblyOutcome assemble_system(const MassiveMesh& mesh, const SectionValues& sv, const EquationSystem& sys,
                                const int* load_cases, int nrhs, double* a, double* rhs, const LogTarget& log,
                                int& errcount, int threads = 1);
// Dof status (1 free, 0 fixed) of every node for one load case of a symmetric mesh; with
// symmetry 1 only node 1 is fixed.
void BNDTV4(const MassiveMesh& mesh, int load_case, int symmetry, bool exchange, int* status);
// Shape-function derivatives at the area coordinates l (dN/dy, dN/dz, 6 each).
void DERTV4(const ElementData& el, const double* l, double* dndy, double* dndz);
// Derivatives at corner j (0..2).
void DSTTV4(const ElementData& el, int corner, double* dndy, double* dndz);
// GI_t, shear coefficients and stiffnesses, both shear-centre estimates; phi holds the three
// unit functions, nnode values each (torsion, shear y, shear z). False when EI < 1e-8. The
// element integrals are formed on `threads` threads and summed in element order.
bool FSTTV4(const MassiveMesh& mesh, SectionValues& sv, const double* phi, const LogTarget& log, int& errcount,
            int threads = 1);
// Unit stresses at the corners into the 27-per-element block, on `threads` threads.
void STRTV4(const MassiveMesh& mesh, const SectionValues& sv, const double* phi, int ncomp, double* stresses,
            int threads = 1);
// The 25-value result record.
void PARTV4(const SectionValues& sv, double* record);

}  // namespace tarvel::solv

#pragma once
// Assembly library of the massive solver (named ZUV in its messages): pre-assembly into a
// skyline store, element matrix and vector addition, the skyline LDL^T solver with its
// stability test, expansion of the solution to all nodes, and small array routines.
//
// One unknown per node: node n owns degree of freedom n. Status per dof: 1 free, 0 fixed at 0.
// All index arrays hold 1-based values; pointers and skyline positions are 64-bit.
#include <cstdint>
#include <vector>

#include "logfile.h"

namespace tarvel::solv {

// Control data of one equation system (counts in, counts of the pre-assembly out).
struct AssemblyControl {
  int nnode = 0;                // number of nodes
  int nel = 0;                  // number of elements
  int ndof = 0;                 // number of degrees of freedom (= nnode)
  int nmat = 0;                 // number of materials
  int nfixed = 0;               // out: fixed dofs (status 0)
  int nfree = 0;                // out: free dofs (status 1)
  int neq = 0;                  // out: number of equations
  std::int64_t nstored = 0;     // out: stored matrix entries, MSKY(neq)
  std::int64_t max_height = 0;  // out: largest column height
};

// Mesh topology shared by the assembly routines (arrays owned by the caller).
struct AssemblyMesh {
  const int* node_dof_ptr = nullptr;  // nnode+1: dofs of node n are ptr(n) .. ptr(n+1)-1
  const int* node_ids = nullptr;      // nnode identifiers, for messages
  const int* elem_ptr = nullptr;      // nel+1: nodes of element e are list(ptr(e) .. ptr(e+1)-1)
  const int* elem_nodes = nullptr;    // node indices 1..nnode
};

// Message writer of the assembly library: decrements errcount; with a file writes the
// heading, the message of `code` (values v1, v2) and, for 21..29, the PRASSX line.
void SAMDIAG(int code, std::int64_t v1, std::int64_t v2, const LogTarget& log, int& errcount);

// Pre-assembly: equation numbers (eqn, ndof entries, 0 for fixed dofs) in the order of the
// new node numbers, and the skyline pointers msky (neq entries, MSKY(j) = 1-based position of
// a(j,j)). Returns 0 or the negative error code (-21, -27, -28, -29).
int PRASSX(const AssemblyMesh& mesh, const int* dof_status, const int* new_number, const LogTarget& log,
           AssemblyControl& ctrl, int* eqn, std::vector<std::int64_t>& msky, int& errcount);

// Adds the nsv x nsv element matrix ke (column-major) of element `element` into the skyline
// store a. Returns 0, -11 (inconsistent data) or -17 (nsv differs from the element's dofs).
int ADDEM(const double* ke, int nsv, int element, const AssemblyControl& ctrl, const AssemblyMesh& mesh, const int* eqn,
          const std::int64_t* msky, double* a, const LogTarget& log, int& errcount);

// Adds the element vector fe (nsv values) into the right-hand side rhs (neq rows).
// Returns 0 or -12.
int ADDEV(const double* fe, int nsv, int element, const AssemblyControl& ctrl, const AssemblyMesh& mesh, const int* eqn,
          double* rhs, const LogTarget& log, int& errcount);

// Skyline LDL^T solver, inner products accumulated in extended precision. iflag 1 factorises,
// 2 reduces and back-substitutes with an earlier factorisation, 3 does both; nrhs right-hand
// sides of neq rows, column after column, are replaced by the solutions. neq1 must equal neq (partial factorisation is
// not supported). Returns 0 or -1 (parameters), -2 (skyline pointers), -3 (zero pivot), -4 (stability); `equation`
// receives the failing equation, or on success the number of negative pivots. Large systems are factorised on several
// threads, and several right-hand sides substituted on several threads (massive_solver_threads), with the bits of one
// thread. After a failed factorisation the columns before the failing equation hold their factors, the others are
// unspecified.
int SKYSOL(double* a, double* b, const std::int64_t* msky, double eps, int neq, int neq1, int nrhs,
           const LogTarget& log, int iflag, int& equation);

// values(n) += scale * solution(eqn(n)) for every dof with a positive equation number.
void EXPSOL(const double* solution, const int* eqn, int ndof, double scale, double* values);

// Small array routines (column-major, m rows).
void ISETM(int* a, int m, int n, int value);
void RSETM(double* a, int m, int n, double value);
// Gathers the node values of element `element` (1-based) from the system vector v.
void ELVGET(const double* v, const int* elem_ptr, const int* elem_nodes, int element, double* out);
// c(m,k) = a(m,n) * b(n,k).
void MTXPRD(const double* a, const double* b, double* c, int m, int n, int k);
// b(m,n) = s * a(m,n).
void SCLMTX(const double* a, double* b, int m, int n, double s);

}  // namespace tarvel::solv

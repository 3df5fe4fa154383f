#pragma once
// Pieces of the massive meshing and calculation that need no model: the graded node spacing of
// automatic sizing, the tolerance test of the symmetry shift, the text of a solver failure and
// the plain arrays of one MASSIVE_TARVEL call.
#include <cstdint>
#include <vector>

#include "mfc/mfc.h"

namespace tvlmass {

// Smallest ratio shortest / longest edge that automatic sizing accepts (exclusive).
constexpr double kSmallestEdgeRatio = 0.0001;
// Below this ratio the spacing failure names the small edge.
constexpr double kSmallEdgeNote = 0.01;
// The spacing is set a hair above the computed one (1 plus ten units of the last place).
constexpr double kSpacingFactor = 1.0000000000000022;
// Deepest refinement level of automatic sizing.
constexpr int kMaxMeshDepth = 10;

// Graded spacing from the shortest to the longest edge: starting at the shortest edge, each
// step is half a shortest edge longer than the one before; the step reached when the steps sum
// up to the longest edge. shortest when shortest >= longest.
double GradedSpacing(double shortest, double longest);

// The next edge-division count of automatic sizing: the count times 1.5, at least 2.
int NextEdgeDivision(double division);

// The one error text of a failed solver run (header, detail line, footer) for the error record
// {code, detail, 0}; symmetry is the code that was passed to the solver. Empty for code 0.
CString SolverErrorText(const int32_t error[3], int symmetry);

// The error lines of a solver run refused for the size of its equation system (codes
// TVL_MASS_TOO_LARGE and TVL_MASS_TOO_MUCH_WORK): the mesh size and the edge divisions that made
// it (divisions below 1: a mesh without automatic mesh size, whose rule is named instead), what
// the system would need, and what to do (renumbered: the nodes were renumbered).
CString MeshTooLargeText(const int32_t error[3], int nodes, int elements, int divisions, bool renumbered);

// The seventeen arguments of MASSIVE_TARVEL, sized for nel elements and nnode nodes.
struct MassiveSolverArrays {
  std::vector<int32_t> connectivity;  // 6 per element: node identifiers (corners, mid-sides)
  std::vector<int32_t> nodeIds;       // nnode
  std::vector<int32_t> elemMat;       // nel: 1-based material numbers
  std::vector<double> y, z;           // nnode
  std::vector<double> materials;      // 10 per material
  int32_t nel = 0, nnode = 0, nmat = 0;
  int32_t ncomp = 9, symmetry = 1, renumber = 1;
  std::vector<double> result;    // 25
  std::vector<double> stress;    // 27 per element
  std::vector<int32_t> logPath;  // at least one entry
  int32_t logLen = 0;
  int32_t error[3] = {0, 0, 0};

  // Sizes every array for the counts; result and stress zeroed.
  void Size(int elements, int nodes, int nMaterials);
  // The log path: the name's bytes one per entry, sign-extended, when write is set and the name
  // is not empty; else one entry 0 and length 0.
  void SetLogPath(bool write, const CString& name);
  // Checks that every array holds what the counts say, that every element names listed nodes
  // and materials in range, and that no node identifier is listed twice; false with the reason.
  bool Check(CString& why) const;
  // One call of the solver; returns the elapsed seconds.
  double Run();
};

// Shift of a symmetric model onto the solver's symmetry axes: the offsets subtracted from y
// and z (0 where nothing was moved). Symmetry 2 moves y, 4 moves y and z, others nothing.
struct SymmetryShift {
  double dy = 0.0, dz = 0.0;
};
SymmetryShift ShiftForSymmetry(int symmetry, double minY, double minZ);
// Subtracts the shift from the node coordinates and, afterwards, adds it back to the centroid
// and the two shear-centre estimates of the result record.
void ApplyShift(const SymmetryShift& s, std::vector<double>& y, std::vector<double>& z);
void ShiftResultsBack(const SymmetryShift& s, std::vector<double>& result);

}  // namespace tvlmass

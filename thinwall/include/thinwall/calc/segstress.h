#pragma once
// The stress arithmetic of one thin-walled element: the unit-stress block that the solver
// returns for it (3 stations by 9 columns, row by row: station s, column c at 9 s + c; station 0
// the start node, 1 the middle, 2 the end node), its spread over the stress points along the
// element (the unit-stress matrix, n rows by 9 columns) and the twelve stress kinds evaluated
// from it for a set of section forces in unit-stress column order (StressOrderForces, in
// thinwall/stressforces.h: N_x, M_y, M_z, Bi, V_y, V_z, M_x,stv, M_x,wrp).
//
// Columns: 0 N (constant), 1 M_y, 2 M_z, 3 Bi (linear), 4 V_y, 5 V_z (quadratic), 6 M_x,stv
// (constant: cell shear when station 0 equals station 1, else open-wall surface shear at
// station 0), 7 M_x,wrp (quadratic), 8 the warping ordinate (linear, no force).
// Kinds (StressKind, profilelib/stresskind.h): those of the eight columns with a force are the
// column times its force, then the warping ordinate, the resulting sigma, the resulting tau
// (with the St. Venant term only for cell shear) and the effective stress sqrt(s^2 + 3 t^2).
//
// CThWSeg holds the data (block, matrix, diagram points) and calls these functions; they touch
// nothing else and are tested on their own.
#include "linalg/linalg.h"
#include "profilelib/stresskind.h"
#include "thinwall/export.h"
#include "thinwall/stressforces.h"

namespace tvlthin {

constexpr int kStressStations = 3;
constexpr int kStressColumns = 9;
constexpr int kStressBlockSize = 27;
constexpr int kStressKindCount = kThinStressKinds;
// Doubles per stress point in the diagram points: left face (x, y), right face (x, y),
// centre line (x, y).
constexpr int kDiagramValues = 6;

// Block positions of column c at the three stations.
constexpr int BlockAt(int station, int column) { return kStressColumns * station + column; }

// Columns whose values at or below a thousandth of the column's largest magnitude become 0.0.
THINWALL_API void CleanStressBlock(double block[kStressBlockSize]);
// True when column 6 holds a circulating cell shear (station 0 equals station 1).
THINWALL_API bool IsCellShear(const double block[kStressBlockSize]);

// Fills mat (n rows by 9, n >= 2) from the block for an element of length L: columns 0 and 6
// constant, 1, 2, 3 and 8 linear, 4, 5 and 7 the parabola through the three stations; the last
// row holds the end station exactly (but for 0 and 6). A length of 0 gives the start values.
THINWALL_API void BuildStressMatrix(const double block[kStressBlockSize], double length, int n, CMatrix& mat);
// Fills pts (n rows of 6) with the wall faces and the centre line from (x0, y0) to (x1, y1) for
// the wall thickness t: left = centre + (-dy, dx), right = centre - (-dy, dx), (dx, dy) the
// direction scaled to t / 2; inner rows interpolated linearly.
THINWALL_API void BuildDiagramPoints(double x0, double y0, double x1, double y1, double t, int n, double* pts);

// Value of column c at distance x from the start of an element of length L (constant, linear
// or the parabola through the three stations, as the unit-stress matrix spreads it).
THINWALL_API double ColumnValueAt(const double block[kStressBlockSize], double length, int column, double x);
// The block of a segment divided into n elements (blocks and lengths in order from its start):
// the start station of the first, the end station of the last and the middle station at half
// the segment's length, taken from the element that holds it; the St. Venant column is the
// first element's.
THINWALL_API void JoinElementBlocks(const double* const* blocks, const double* lengths, int n,
                                    double whole[kStressBlockSize]);

// Value of kind (0..11) for the nine unit stresses u at one place; bCell adds the St. Venant
// term to kinds 10 and 11. Kind 8 is u[8] without force. 0.0 for a kind out of range.
THINWALL_API double StressKindValue(const double* u, int kind, const double forces[8], bool bCell);

// The kind's values at the n stress points (row i of mat), times scale; empty when the kind is
// out of range. The caller owns nothing extra.
THINWALL_API void StressArrayValues(const CMatrix& mat, const double block[kStressBlockSize], const double forces[8],
                                    double scale, int kind, double* out);

// {value at start, value at end, interior value, its position along the element or -1.0} of
// kind for an element of length L. False for a kind out of range.
THINWALL_API bool ResultStress(const double block[kStressBlockSize], double length, int kind, const double forces[8],
                               double result[4]);

// Widens the running maxima and minima of kinds 0..11 by every stress point of mat (a pair that
// stands at exactly 0.0 and 0.0 counts as empty). With bFlow every kind but 8 is multiplied by
// the thickness first. Nothing for an unallocated matrix.
THINWALL_API void WidenMaxMinStress(const CMatrix& mat, const double block[kStressBlockSize], double thickness,
                                    bool bFlow, const double forces[8], double* maxima, double* minima);

}  // namespace tvlthin

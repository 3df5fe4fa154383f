#pragma once
// Seven-point rule on a triangle, exact for polynomials of degree 3: corners 1/20, side
// midpoints 2/15, centroid 9/20 of the area (all weights rational, all points exact).
namespace tarvel::solv::tri7 {

inline constexpr int kPoints = 7;
inline constexpr double kL[kPoints][3] = {
    {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5}, {1.0 / 3, 1.0 / 3, 1.0 / 3}};
inline constexpr double kW[kPoints] = {1.0 / 20, 1.0 / 20, 1.0 / 20, 2.0 / 15, 2.0 / 15, 2.0 / 15, 9.0 / 20};

// Six-node shape functions at area coordinates l.
inline void shape(const double* l, double* n) {
  n[0] = l[0] * (2 * l[0] - 1);
  n[1] = l[1] * (2 * l[1] - 1);
  n[2] = l[2] * (2 * l[2] - 1);
  n[3] = 4 * l[0] * l[1];
  n[4] = 4 * l[1] * l[2];
  n[5] = 4 * l[2] * l[0];
}

}  // namespace tarvel::solv::tri7

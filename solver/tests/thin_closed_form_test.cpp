// Closed-form values of the thin-walled solver on line models drawn here. Every expected value
// is the exact value of the line model (own-thickness terms of the walls included where the
// bending stiffnesses carry them); relative tolerance 1e-9 unless a case says otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "thin_fixture.h"

using namespace thin_test;

namespace {

constexpr double E = 210000.0, G = 81000.0, RHO = 7.85e-6;
constexpr double PI = std::numbers::pi;

struct Expect {
  const char* what;
  std::function<double(const ThinRun&)> got;
  double want;
  double abs_tol = 0.0;  // used when want is 0 (or as a floor)
};

struct Case {
  const char* name;
  std::function<LineModel()> model;
  std::vector<Expect> expects;
};

double rec(const ThinRun& r, int i) { return r.r(i); }
std::function<double(const ThinRun&)> R(int i) {
  return [i](const ThinRun& r) { return rec(r, i); };
}
std::function<double(const ThinRun&)> S(int c, int s, int k) {
  return [c, s, k](const ThinRun& r) { return r.s(c, s, k); };
}

// Rectangular tube b x h, uniform t, at (30, -20); h > b so that beta = 0.
constexpr double Bb = 100, Hb = 200, Tb = 5, Y0 = 30, Z0 = -20;
const double Ab = Bb * Hb;

// I-section: flanges b x tf at z' = +-h/2, web h x tw on the z'-axis. Lines: 1, 2 top flange
// (junction to the tips), 3, 4 bottom flange, 5 web from bottom to top.
constexpr double Bi = 150, Hi = 300, Tf = 10, Tw = 6;
LineModel i_section() {
  LineModel m;
  m.material(E, G, RHO);
  const int32_t tj = m.point(0, Hi / 2), tl = m.point(-Bi / 2, Hi / 2), tr = m.point(Bi / 2, Hi / 2);
  const int32_t bj = m.point(0, -Hi / 2), bl = m.point(-Bi / 2, -Hi / 2), br = m.point(Bi / 2, -Hi / 2);
  m.line(tj, tl, Tf);
  m.line(tj, tr, Tf);
  m.line(bj, bl, Tf);
  m.line(bj, br, Tf);
  m.line(bj, tj, Tw);
  return m;
}

// Channel: web h on the z'-axis, flanges b towards +y', uniform t.
LineModel channel(double b, double h, double t) {
  LineModel m;
  m.material(E, G, RHO);
  const int32_t wt = m.point(0, h / 2), wb = m.point(0, -h / 2);
  const int32_t ft = m.point(b, h / 2), fb = m.point(b, -h / 2);
  m.line(wb, wt, t);
  m.line(wt, ft, t);
  m.line(wb, fb, t);
  return m;
}
// Shear centre y' of the channel's line model: the classical e = t b^2 h^2 / (4 I) from the
// web with I the line-model value, scaled about the centroid by I / I*, where I* adds the
// flanges' own-thickness term b t^3 / 6 that the bending stiffness carries.
double channel_shear_centre(double b, double h, double t) {
  const double yc = b * b / (2 * b + h);
  const double I = t * h * h * h / 12 + b * t * h * h / 2;
  const double Istar = I + b * t * t * t / 6;
  const double e = t * b * b * h * h / (4 * I);
  return yc - (e + yc) * I / Istar;
}

// Bending stiffnesses of the channel divided by E, own-thickness terms included: about the
// symmetry axis (flanges b t (h/2)^2 and b t^3/12 each, web t h^3/12) and about the centroidal
// axis parallel to the web (flanges t b ((b/2 - y_c)^2 + b^2/12) each, web t h (y_c^2 + t^2/12)),
// with the centroid y_c = b^2 / (2b + h) from the web.
struct ChannelStiffness {
  double yc, sym, perp;
};
ChannelStiffness channel_stiffness(double b, double h, double t) {
  const double yc = b * b / (2 * b + h);
  const double sym = t * h * h * h / 12 + b * t * h * h / 2 + b * t * t * t / 6;
  const double perp = 2 * t * b * ((b / 2 - yc) * (b / 2 - yc) + b * b / 12) + t * h * (yc * yc + t * t / 12);
  return {yc, sym, perp};
}

// Regular n-gon tube of circumradius R, first corner at angle a0, walked counter-clockwise or
// clockwise (cell list reversed).
LineModel polygon(int n, double R, double t, double a0, bool clockwise) {
  LineModel m;
  m.material(E, G, RHO);
  for (int i = 0; i < n; ++i) m.point(R * std::cos(a0 + 2 * PI * i / n), R * std::sin(a0 + 2 * PI * i / n));
  std::vector<int32_t> lines;
  for (int i = 0; i < n; ++i) lines.push_back(m.line(m.ids[i], m.ids[(i + 1) % n], t));
  if (clockwise) std::reverse(lines.begin(), lines.end());
  m.cell(lines);
  return m;
}
double polygon_git(int n, double R, double t) {
  // Bredt: 4 A^2 G t / perimeter = 2 n R^3 t G sin(pi/n) cos^2(pi/n).
  return 2 * n * R * R * R * t * G * std::sin(PI / n) * std::pow(std::cos(PI / n), 2);
}

// Single line of length 100 and thickness 10 from (0,0) along z' or along y'.
LineModel single_line(bool along_z) {
  LineModel m;
  m.material(E, G, RHO);
  const int32_t a = m.point(0, 0), b = along_z ? m.point(0, 100) : m.point(100, 0);
  m.line(a, b, 10);
  return m;
}

// Two cells sharing a web: psi from the 2x2 flexibility system by hand.
struct TwoCellHand {
  double psi1, psi2, git;
};
TwoCellHand two_cell_hand(double b1, double b2, double h, double t, double tw) {
  // K11 = (2 b1 + h)/(G t) + h/(G tw), K22 likewise, K12 = -h/(G tw); K psi = (A1, A2).
  const double K11 = (2 * b1 + h) / (G * t) + h / (G * tw);
  const double K22 = (2 * b2 + h) / (G * t) + h / (G * tw);
  const double K12 = -h / (G * tw);
  const double A1 = b1 * h, A2 = b2 * h;
  const double det = K11 * K22 - K12 * K12;
  const double psi1 = (K22 * A1 - K12 * A2) / det, psi2 = (K11 * A2 - K12 * A1) / det;
  return {psi1, psi2, 4 * (psi1 * A1 + psi2 * A2)};
}

std::vector<Case> cases() {
  std::vector<Case> cs;
  {                                                             // Rectangular tube.
    const double git = 4 * Ab * Ab * G * Tb / (2 * (Bb + Hb));  // Bredt
    const double eiw = E * Bb * Bb * Hb * Hb * Tb * std::pow(Bb - Hb, 2) / (24 * (Bb + Hb));
    const double eiy = E * (Bb * Tb * Hb * Hb / 2 + Tb * Hb * Hb * Hb / 6 + Bb * Tb * Tb * Tb / 6);
    const double eiz = E * (Hb * Tb * Bb * Bb / 2 + Tb * Bb * Bb * Bb / 6 + Hb * Tb * Tb * Tb / 6);
    const double gir = Bb * Hb * (Bb + Hb) * Tb * G / 2;  // sum of d^2 t G / L, d = b h / 2
    const double t7 = 1 / (2 * Ab * Tb);                  // 2 q/(GI_t t) with q = psi
    // Shear coefficients (walls along the force only): by symmetry the V_z flow is zero at the
    // flange midpoints, t h b / (4 I_y) at the corners, and in the webs
    // tau(z) = a + c (h^2/4 - z^2), a = h b / (4 I_y), c = 1 / (2 I_y); kappa_y likewise.
    const double GAb = G * Tb * 2 * (Bb + Hb);
    auto box_kappa = [&](double along, double across, double I) {
      const double a = along * across / (4 * I), c = 1 / (2 * I);
      return GAb * 2 * along * Tb / G * (a * a + a * c * along * along / 3 + c * c * std::pow(along, 4) / 30);
    };
    const double kz = box_kappa(Hb, Bb, eiy / E), ky = box_kappa(Bb, Hb, eiz / E);
    std::vector<Expect> ex = {{"y' c.o.g", R(1), Y0 + Bb / 2},
                              {"z' c.o.g", R(2), Z0 + Hb / 2},
                              {"y' shear centre", R(3), Y0 + Bb / 2},
                              {"z' shear centre", R(4), Z0 + Hb / 2},
                              {"y shear centre", R(5), 0, 1e-9 * Bb},
                              {"z shear centre", R(6), 0, 1e-9 * Bb},
                              {"beta", R(7), 0, 1e-15},
                              {"mass", R(8), RHO * Tb * 2 * (Bb + Hb)},
                              {"weight", R(9), 9.81 * RHO * Tb * 2 * (Bb + Hb)},
                              {"EA", R(11), E * Tb * 2 * (Bb + Hb)},
                              {"EI_y", R(12), eiy},
                              {"EI_z", R(13), eiz},
                              {"EI_y'", R(20), eiy},
                              {"EI_z'", R(21), eiz},
                              {"EI_y'z'", R(22), 0, 1e-9 * eiy},
                              {"GI_t (Bredt)", R(16), git},
                              {"GA", R(17), GAb},
                              {"EI_omega", R(23), eiw},
                              {"GI_r", R(24), gir},
                              {"kappa_z", R(19), kz},
                              {"kappa_y", R(18), ky},
                              {"reserved 10", R(10), 0},
                              {"reserved 25", R(25), 0}};
    for (int k = 1; k <= 4; ++k)
      for (int s = 1; s <= 3; ++s) ex.push_back({"component 7", S(7, s, k), t7});
    cs.push_back({"box counter-clockwise", [] { return box(Bb, Hb, Tb, Y0, Z0, false); }, ex});
    cs.push_back({"box clockwise", [] { return box(Bb, Hb, Tb, Y0, Z0, true); }, ex});
  }
  {  // Two cells sharing a web.
    const double b1 = 150, b2 = 100, h = 120, t = 4, tw = 6;
    const TwoCellHand hand = two_cell_hand(b1, b2, h, t, tw);
    cs.push_back({"two cells",
                  [=] { return two_cells(b1, b2, h, t, tw); },
                  {{"GI_t (2x2 system)", R(16), hand.git},
                   {"component 7 outer wall of cell 1", S(7, 2, 1), 2 * hand.psi1 / (hand.git * t)},
                   {"component 7 outer wall of cell 2", S(7, 3, 3), 2 * hand.psi2 / (hand.git * t)},
                   {"component 7 web (psi1 - psi2)", S(7, 1, 7), 2 * (hand.psi1 - hand.psi2) / (hand.git * tw)}}});
    const TwoCellHand eq = two_cell_hand(b1, b1, h, t, tw);
    cs.push_back({"two equal cells",
                  [=] { return two_cells(b1, b1, h, t, tw); },
                  {{"GI_t (2x2 system)", R(16), eq.git},
                   {"no flow in the shared web", S(7, 2, 7), 0, 1e-12 / (eq.git * tw) * eq.psi1}}});
  }
  {  // Open I-section.
    const double git = G * (2 * Bi * Tf * Tf * Tf + Hi * Tw * Tw * Tw) / 3;
    const double eiw = E * Tf * Bi * Bi * Bi * Hi * Hi / 24;
    const double Iy = Bi * Tf * Hi * Hi / 2 + Bi * Tf * Tf * Tf / 6 + Tw * Hi * Hi * Hi / 12;
    const double Iz = Tf * Bi * Bi * Bi / 6 + Hi * Tw * Tw * Tw / 12;
    const double Q = Bi * Tf * Hi / 2 + Tw * Hi * Hi / 8;  // first moment at the neutral axis
    // Shear coefficients: GA times the integral of tau^2 t / G over the walls, with tau the
    // component of the unit shear stress along the axis of the force (walls along it only).
    // kappa_z: web tau(z) = a + c (h^2/4 - z^2), a = b t_f h / (2 I_y t_w), c = 1 / (2 I_y),
    // mean of tau^2 over the web a^2 + a c h^2 / 3 + c^2 h^4 / 30.
    // kappa_y: flange halves tau = ((b/2)^2 - y^2) / (2 I_z), mean square (b^2/(8 I_z))^2 8/15.
    const double GAi = G * (2 * Bi * Tf + Hi * Tw);
    const double ka = Bi * Tf * Hi / (2 * Iy * Tw), kc = 1 / (2 * Iy);
    const double kappa_z = GAi * Tw * Hi / G * (ka * ka + ka * kc * Hi * Hi / 3 + kc * kc * std::pow(Hi, 4) / 30);
    const double kappa_y = GAi * 2 * Bi * Tf / G * std::pow(Bi * Bi / (8 * Iz), 2) * 8 / 15;
    cs.push_back({"open I-section",
                  i_section,
                  {{"GI_t = G sum b t^3 / 3", R(16), git},
                   {"EI_omega = E tf b^3 h^2 / 24", R(23), eiw},
                   {"EI_y with own-thickness terms", R(12), E * Iy},
                   {"EI_z with own-thickness terms", R(13), E * Iz},
                   {"y' shear centre", R(3), 0, 1e-9 * Bi},
                   {"z' shear centre", R(4), 0, 1e-9 * Bi},
                   {"GI_r (no cell)", R(24), 0},
                   {"kappa_z from the web", R(19), kappa_z},
                   {"kappa_y from the flanges", R(18), kappa_y},
                   {"GA_sz = GA / kappa_z", R(15), GAi / kappa_z},
                   {"GA_sy = GA / kappa_y", R(14), GAi / kappa_y},
                   {"web midpoint shear per unit V_z = Q/(I t)", S(6, 2, 5), Q / (Iy * Tw)},
                   {"web midpoint shear per unit V_y", S(5, 2, 5), 0, 1e-15},
                   {"open-wall torsion stress, station 1", S(7, 1, 5), G * Tw / git},
                   {"open-wall torsion stress, station 2", S(7, 2, 5), 0},
                   // Unit warping torsion: each flange carries V_f = 1/h, parabolic across the
                   // flange, 1.5 V_f / (b t_f) at the web, 3/4 of it half-way to the tip.
                   {"flange warping shear at the web", S(8, 1, 1), 1.5 / (Bi * Tf * Hi)},
                   {"flange warping shear half-way", S(8, 2, 1), 1.125 / (Bi * Tf * Hi)},
                   {"flange warping shear at the tip", S(8, 3, 1), 0, 1e-15},
                   {"other half of the flange", S(8, 1, 2), -1.5 / (Bi * Tf * Hi)},
                   {"no warping shear in the web", S(8, 2, 5), 0, 1e-15}}});
  }
  {  // One straight wall of two materials along z': lines of L = 100, t = 10 from z' = 0 to
     // 100 (material 1) and from 100 to 200 (material 2, E2, G2, rho2). E-weighted centroid
     // z'_c = (E 50 + E2 150)/(E + E2) = 75.
    constexpr double E2 = 70000, G2 = 26000, RHO2 = 2.7e-6, L = 100, t = 10;
    const double EA = (E + E2) * t * L, zc = (E * 50 + E2 * 150) / (E + E2);
    const double EIy =
        E * t * L * ((50 - zc) * (50 - zc) + L * L / 12) + E2 * t * L * ((150 - zc) * (150 - zc) + L * L / 12);
    const double git = (G + G2) * t * t * t * L / 3;
    // V_z shear at the joint: -(1/(EI_y t)) times E t z integrated from the free end at z = -zc.
    const double joint = E * ((zc) * (zc) - (100 - zc) * (100 - zc)) / 2 / EIy;
    cs.push_back({"two materials in one wall",
                  [=] {
                    LineModel m;
                    m.material(E, G, RHO);
                    m.material(E2, G2, RHO2);
                    const int32_t a = m.point(0, 0), b = m.point(0, 100), c = m.point(0, 200);
                    m.line(a, b, t, 1);
                    m.line(b, c, t, 2);
                    return m;
                  },
                  {{"z' c.o.g (E-weighted)", R(2), zc},
                   {"EA", R(11), EA},
                   {"mass", R(8), (RHO + RHO2) * t * L},
                   {"weight with g of the first row", R(9), 9.81 * (RHO + RHO2) * t * L},
                   {"GA", R(17), (G + G2) * t * L},
                   {"GI_t", R(16), git},
                   {"EI_y", R(12), EIy},
                   {"axial stress, material 1", S(1, 2, 1), E / EA},
                   {"axial stress, material 2", S(1, 2, 2), E2 / EA},
                   {"bending stress at the top", S(2, 3, 2), E2 * (200 - zc) / EIy},
                   {"open-wall torsion stress, material 2", S(7, 1, 2), G2 * t / git},
                   {"V_z shear at the joint, line 1", S(6, 3, 1), joint},
                   {"V_z shear at the joint, line 2", S(6, 1, 2), joint}}});
  }
  {  // Channel.
    const double b = 80, h = 200, t = 8;
    cs.push_back({"channel",
                  [=] { return channel(b, h, t); },
                  {{"y' shear centre of the line model", R(3), channel_shear_centre(b, h, t)},
                   {"z' shear centre", R(4), 0, 1e-9 * h},
                   {"beta", R(7), 0, 1e-15}}});
    const double thin = 1e-3;
    cs.push_back({"very thin channel",
                  [=] { return channel(b, h, thin); },
                  {{"y' shear centre = -3 b^2/(6b + h)", R(3), -3 * b * b / (6 * b + h), 1e-6 * b}}});
    // The channel turned by alpha about the origin and moved by (40, -25): the principal axes
    // turn with it (beta = alpha; -1.0 and 1.2 need the swap of the two principal values),
    // the principal values stay, the reference values follow from them, the centroid and the
    // shear centre are the turned points.
    for (double alpha : {0.5, -1.0, 1.2}) {
      const double c = std::cos(alpha), s = std::sin(alpha), dy = 40, dz = -25;
      const ChannelStiffness k = channel_stiffness(b, h, t);
      const double EIy = E * k.sym, EIz = E * k.perp, ysc = channel_shear_centre(b, h, t);
      cs.push_back({"turned channel",
                    [=] {
                      LineModel m = channel(b, h, t);
                      for (std::size_t p = 0; p < m.y.size(); ++p) {
                        const double y = m.y[p], z = m.z[p];
                        m.y[p] = y * c - z * s + dy;
                        m.z[p] = y * s + z * c + dz;
                      }
                      return m;
                    },
                    {{"beta = alpha", R(7), alpha},
                     {"EI_y about the symmetry axis", R(12), EIy},
                     {"EI_z", R(13), EIz},
                     {"EI_y' = EI_y c^2 + EI_z s^2", R(20), EIy * c * c + EIz * s * s},
                     {"EI_z' = EI_y s^2 + EI_z c^2", R(21), EIy * s * s + EIz * c * c},
                     {"EI_y'z' = -(EI_y - EI_z) s c", R(22), -(EIy - EIz) * s * c},
                     {"y' c.o.g", R(1), k.yc * c + dy},
                     {"z' c.o.g", R(2), k.yc * s + dz},
                     {"y' shear centre", R(3), ysc * c + dy},
                     {"z' shear centre", R(4), ysc * s + dz},
                     {"y shear centre", R(5), ysc - k.yc},
                     {"z shear centre", R(6), 0, 1e-9 * h},
                     {"GI_t", R(16), G * t * t * t * (2 * b + h) / 3}}});
    }
    // A wide channel: the symmetry axis carries the smaller principal value and becomes the
    // principal z-axis (beta = -pi/2), so the shear centre lies on it, at z = y'_s - y'_c.
    const double bw = 200, hw = 80;
    const ChannelStiffness kw = channel_stiffness(bw, hw, t);
    cs.push_back({"wide channel",
                  [=] { return channel(bw, hw, t); },
                  {{"beta", R(7), -PI / 2},
                   {"EI_y (web-parallel axis)", R(12), E * kw.perp},
                   {"EI_z (symmetry axis)", R(13), E * kw.sym},
                   {"y' shear centre", R(3), channel_shear_centre(bw, hw, t)},
                   {"z' shear centre", R(4), 0, 1e-9 * hw},
                   {"y shear centre", R(5), 0, 1e-9 * hw},
                   {"z shear centre", R(6), channel_shear_centre(bw, hw, t) - kw.yc}}});
  }
  for (int n : {3, 4, 7, 12, 24})
    for (bool cw : {false, true}) {
      const double Rr = 100, t = 3;
      cs.push_back({cw ? "polygon tube clockwise" : "polygon tube",
                    [=] { return polygon(n, Rr, t, 0.3, cw); },
                    {{"GI_t = 2 n R^3 t G sin(pi/n) cos^2(pi/n)", R(16), polygon_git(n, Rr, t)},
                     {"y' shear centre", R(3), 0, 1e-9 * Rr},
                     {"z' shear centre", R(4), 0, 1e-9 * Rr},
                     {"beta (equal stiffnesses)", R(7), 0}}});
    }
  {  // Single line along z': parabolic shear, kappa_z = 6/5; kappa_y limited to 0.1.
    const double L = 100, t = 10, GA = G * t * L;
    cs.push_back({"single line along z'",
                  [] { return single_line(true); },
                  {{"kappa_z = 1.2", R(19), 1.2},
                   {"kappa_y raised to 0.1", R(18), 0.1},
                   {"GA_sy = GA / 0.1", R(14), GA / 0.1},
                   {"GA_sz = GA / 1.2", R(15), GA / 1.2},
                   {"GA", R(17), GA},
                   {"EI_omega", R(23), 0},
                   {"beta", R(7), 0},
                   {"EI_y = E t L^3 / 12", R(12), E * t * L * L * L / 12},
                   {"EI_z = E t^3 L / 12", R(13), E * t * t * t * L / 12},
                   {"GI_t = G t^3 L / 3", R(16), G * t * t * t * L / 3},
                   {"component 4 station 1", S(4, 1, 1), 0},
                   {"component 4 station 3", S(4, 3, 1), 0},
                   {"component 8 station 1", S(8, 1, 1), 0},
                   {"component 8 station 2", S(8, 2, 1), 0},
                   {"component 7 station 1 = G t / GI_t", S(7, 1, 1), G * t / (G * t * t * t * L / 3)},
                   {"component 7 station 3", S(7, 3, 1), 0},
                   {"midpoint shear per unit V_z = 1.5 / (t L)", S(6, 2, 1), 1.5 / (t * L)},
                   {"end shear per unit V_z", S(6, 3, 1), 0, 1e-15}}});
    cs.push_back({"single line along y'",
                  [] { return single_line(false); },
                  {{"beta = -pi/2", R(7), -PI / 2},
                   {"EI_y = E t L^3 / 12", R(12), E * t * L * L * L / 12},
                   {"kappa_z = 1.2 (the line lies along the principal z-axis)", R(19), 1.2},
                   {"kappa_y raised to 0.1", R(18), 0.1}}});
  }
  return cs;
}

}  // namespace

TEST(ThinClosedForm, Table) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const ThinRun r = run(c.model());
    ASSERT_EQ(r.status, 0);
    for (const Expect& e : c.expects) {
      const double got = e.got(r);
      const double tol = std::fmax(1e-9 * std::fabs(e.want), e.abs_tol);
      EXPECT_NEAR(got, e.want, tol) << e.what;
    }
  }
}

// The sense in which a cell is walked does not change any output.
TEST(ThinClosedForm, CellWalkSenseDoesNotMatter) {
  const LineModel models[][2] = {
      {box(Bb, Hb, Tb, Y0, Z0, false), box(Bb, Hb, Tb, Y0, Z0, true)},
      {polygon(7, 100, 3, 0.3, false), polygon(7, 100, 3, 0.3, true)},
  };
  for (const auto& pair : models) {
    const ThinRun a = run(pair[0]), b = run(pair[1]);
    ASSERT_EQ(a.status, 0);
    ASSERT_EQ(b.status, 0);
    for (int i = 0; i < 25; ++i) EXPECT_NEAR(a.rec[i], b.rec[i], 1e-12 * std::fabs(a.rec[i]) + 1e-300) << i;
    for (std::size_t i = 0; i < a.stress.size(); ++i)
      EXPECT_NEAR(a.stress[i], b.stress[i], 1e-10 * std::fabs(a.stress[i]) + 1e-18) << i;
    for (std::size_t i = 0; i < a.omega.size(); ++i)
      EXPECT_NEAR(a.omega[i], b.omega[i], 1e-9 * std::fabs(a.omega[i]) + 1e-9) << i;
  }
  // Both cells of a two-cell section walked clockwise.
  LineModel cw = two_cells(150, 100, 120, 4, 6);
  cw.cell_lines = {6, 5, 7, 1, 7, 4, 3, 2};
  const ThinRun a = run(two_cells(150, 100, 120, 4, 6)), b = run(cw);
  ASSERT_EQ(b.status, 0);
  for (int i = 0; i < 25; ++i) EXPECT_NEAR(a.rec[i], b.rec[i], 1e-11 * std::fabs(a.rec[i]) + 1e-300) << i;
  for (std::size_t i = 0; i < a.stress.size(); ++i)
    EXPECT_NEAR(a.stress[i], b.stress[i], 1e-10 * std::fabs(a.stress[i]) + 1e-18) << i;
}

// Resultants of the unit shear flows q = t tau (Simpson is exact for the quadratic flow along a
// line), checked without the solver's own formulas. Integration by parts along every line, with
// the point equations (no flow lost at a point) and the cell equations (no relative twist),
// turns the force and the moment about the shear centre S of a flow with dq/ds = -E t f / EI
// into line integrals of E t f times y, z and the returned warping ordinate omega:
//   F_y = int E t f y / EI,  F_z = int E t f z / EI,  M_S = int E t f omega / EI,
// with f = y (V_y, EI_z), z (V_z, EI_y) and omega (warping torsion, EI_omega). The moment of a
// wall about S is its mean flow times d = (r1 - S) x (r2 - S). The forces are close to the unit
// force (own-thickness terms aside), V_y and V_z act through S and warping torsion gives
// (close to) the unit moment.
// Closed cells without symmetry, whose cell equations carry shear-force terms: a right-triangle
// tube of three thicknesses, and a rectangle with a triangular cell on its right web.
LineModel triangle_tube() {
  LineModel m;
  m.material(E, G, RHO);
  const int32_t a = m.point(0, 0), b = m.point(120, 0), c = m.point(0, 200);
  m.line(a, b, 4);
  m.line(b, c, 6);
  m.line(c, a, 5);
  m.cell({1, 2, 3});
  return m;
}
LineModel box_and_triangle() {
  LineModel m;
  m.material(E, G, RHO);
  const int32_t a = m.point(0, 0), b = m.point(150, 0), e = m.point(150, 120), f = m.point(0, 120),
                c = m.point(230, 40);
  m.line(a, b, 5);
  m.line(b, c, 4);
  m.line(c, e, 4);
  m.line(e, f, 5);
  m.line(f, a, 6);
  m.line(b, e, 3);
  m.cell({1, 6, 4, 5});
  m.cell({2, 3, 6});
  return m;
}

TEST(ThinClosedForm, ShearFlowResultants) {
  struct Model {
    const char* name;
    LineModel m;
    bool warping;       // EI_omega > 0
    bool unit_warping;  // and the warping-torsion flows give close to the unit moment
  };
  // The triangles are nearly free of warping: their small EI_omega is mostly made of the
  // own-thickness terms that enter through the shear centre, so only the exact identities hold.
  const Model models[] = {{"box", box(Bb, Hb, Tb, Y0, Z0), true, true},
                          {"two cells", two_cells(150, 100, 120, 4, 6), true, true},
                          {"I-section", i_section(), true, true},
                          {"channel", channel(80, 200, 8), true, true},
                          {"polygon", polygon(7, 100, 3, 0.3, false), false, false},
                          {"triangle tube", triangle_tube(), true, false},
                          {"box and triangle", box_and_triangle(), true, false}};
  for (const Model& md : models) {
    SCOPED_TRACE(md.name);
    const LineModel& m = md.m;
    const ThinRun r = run(m);
    ASSERT_EQ(r.status, 0);
    const double ys = r.r(5), zs = r.r(6);
    const double EI[3] = {r.r(13), r.r(12), r.r(23)};  // V_y, V_z, warping torsion
    const int comp[3] = {5, 6, 8};
    ASSERT_EQ(EI[2] > 0, md.warping);
    double got[3][3] = {}, want[3][3] = {};  // [load case][F_y, F_z, M_S]
    for (int k = 0; k < m.nl(); ++k) {
      const int a = r.ends[2 * k] - 1, b = r.ends[2 * k + 1] - 1;
      const double y1 = r.y[a], y2 = r.y[b], z1 = r.z[a], z2 = r.z[b];
      const double w1 = r.omega[a], w2 = r.omega[b];
      const double t = m.t[k], L = std::hypot(y2 - y1, z2 - z1);
      const double d = (y1 - ys) * (z2 - zs) - (y2 - ys) * (z1 - zs);
      // Exact integral of the product of two linear functions along the wall, times E t.
      auto integral = [&](double f1, double f2, double g1, double g2) {
        return E * t * L * (f1 * g1 + f2 * g2 + (f1 * g2 + f2 * g1) / 2) / 3;
      };
      const double f1[3] = {y1, z1, w1}, f2[3] = {y2, z2, w2};
      for (int c = 0; c < 3; ++c) {
        const double flow = t * (r.s(comp[c], 1, k + 1) + 4 * r.s(comp[c], 2, k + 1) + r.s(comp[c], 3, k + 1)) / 6;
        got[c][0] += flow * (y2 - y1);
        got[c][1] += flow * (z2 - z1);
        got[c][2] += flow * d;
        if (c == 2 && !md.warping) continue;
        want[c][0] += integral(f1[c], f2[c], y1, y2) / EI[c];
        want[c][1] += integral(f1[c], f2[c], z1, z2) / EI[c];
        want[c][2] += integral(f1[c], f2[c], w1, w2) / EI[c];
      }
    }
    const double size = 300.0;  // moments in N mm per unit force: compared at this lever arm
    for (int c = 0; c < 3; ++c) {
      SCOPED_TRACE(comp[c]);
      EXPECT_NEAR(got[c][0], want[c][0], 1e-9);
      EXPECT_NEAR(got[c][1], want[c][1], 1e-9);
      EXPECT_NEAR(got[c][2], want[c][2], (c == 2 ? 1.0 : size) * 1e-9);
    }
    EXPECT_NEAR(got[0][0], 1.0, 1e-2);  // V_y
    EXPECT_NEAR(got[1][1], 1.0, 1e-2);  // V_z
    EXPECT_NEAR(got[0][2], 0.0, 1e-2 * size);
    EXPECT_NEAR(got[1][2], 0.0, 1e-2 * size);
    if (md.unit_warping) {
      EXPECT_NEAR(got[2][2], 1.0, 1e-2);  // the unit warping torsion moment
      EXPECT_NEAR(got[2][0], 0.0, 1e-2 / size);
      EXPECT_NEAR(got[2][1], 0.0, 1e-2 / size);
    }
  }
}

// The cells may be any independent set of closed walks: the outer boundary and the left cell
// of the two-cell section describe the same section as the two side-by-side cells (a wall
// then runs the same way in both of its cells).
TEST(ThinClosedForm, NestedCellsGiveTheSameSection) {
  const double b1 = 150, b2 = 100, h = 120, t = 4, tw = 6;
  LineModel nested = two_cells(b1, b2, h, t, tw);
  nested.cell_start = {1, 7, 11};
  nested.cell_lines = {1, 2, 3, 4, 5, 6, 1, 7, 5, 6};
  const ThinRun faces = run(two_cells(b1, b2, h, t, tw)), other = run(nested);
  ASSERT_EQ(other.status, 0);
  EXPECT_NEAR(other.r(16), two_cell_hand(b1, b2, h, t, tw).git, 1e-9 * faces.r(16));
  for (int i = 0; i < 25; ++i) EXPECT_NEAR(other.rec[i], faces.rec[i], 1e-9 * std::fabs(faces.rec[i]) + 1e-9) << i;
  for (std::size_t i = 0; i < faces.stress.size(); ++i)
    EXPECT_NEAR(other.stress[i], faces.stress[i], 1e-9 * std::fabs(faces.stress[i]) + 1e-15) << i;
}

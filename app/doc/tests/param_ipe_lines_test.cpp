// The parameter and stiffness lines of a calculated thin-walled IPE (centre-line model of
// IPE(200, 100, 5.6, 8.5), h' = h - t_f between the flange centre lines) in both unit
// systems, each value read back from its line and held against the closed form of the line
// model, each label and number format against the unit table's defaults.
//
// Closed forms: A = 2 b t_f + h' t_w; I_y = b t_f h'^2 / 2 + b t_f^3 / 6 + t_w h'^3 / 12;
// I_z = t_f b^3 / 6 + h' t_w^3 / 12; I_t = (2 b t_f^3 + h' t_w^3) / 3;
// I_omega = t_f b^3 h'^2 / 24; no cell, so I_r = 0. Shear constants: kappa = A / I^2 times
// the integral of Q^2 / t along the walls that run in the direction of the force (flanges for
// V_y, the web for V_z). Mass rho A, weight rho A 9.81 N/kg.
//
// The massive IPE(200, 100, 5.6, 8.5) without root radii, meshed and calculated, is held
// against the exact area values of its outline (A, I_y, I_z, section moduli at the outer
// fibres, radii of gyration, mass and weight) and against the approximations for the values
// of the torsion and shear problems: I_t = 2/3 b t_f^3 + 1/3 (h - 2 t_f) t_w^3 + 2 alpha D^4
// - 0.42 t_f^4 with D = (t_f^2 + t_w^2 / 4) / t_f and alpha = 0.15 t_w / t_f (junctions of
// the flanges and the web without fillets) within 3 %, and the shear coefficients of the
// flanges (6/5 A / (2 b t_f) for V_y, within 20 %: the web near the flange centres takes part
// of the flow there) and of the web (A / (h t_w), web area of the full height, for V_z,
// within 10 %).
#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>

#include "doc/param_catalogue.h"
#include "massive/statics.h"
#include "massive/tvlmassive.h"
#include "massive/tvlmsect.h"
#include "param_fixture.h"
#include "thinwall/tvlthinwalled.h"
#include "thinwall/tvlthsect.h"
#include "trigen/statics.h"

namespace {

constexpr double b = 100.0, tf = 8.5, tw = 5.6, h = 200.0, hp = h - tf;
constexpr double E = 210000.0, G = E / 2.6, rho = 7.85e-06;
const double A = 2 * b * tf + hp * tw;
const double Iy = b * tf * hp * hp / 2 + b * tf * tf * tf / 6 + tw * hp * hp * hp / 12;
const double Iz = tf * b * b * b / 6 + hp * tw * tw * tw / 12;
const double It = (2 * b * tf * tf * tf + hp * tw * tw * tw) / 3;
const double Iw = tf * b * b * b * hp * hp / 24;
// Flanges under V_y: Q = t_f (a^2 - y^2) / 2 over each flange, a = b / 2.
const double kappaY = A * (8 * tf * std::pow(b / 2, 5) / 15) / (Iz * Iz);
// Web under V_z: Q = Q0 + t_w (H^2 - z^2) / 2, Q0 = b t_f h' / 2, H = h' / 2.
const double kappaZ = [] {
  const double H = hp / 2, Q0 = b * tf * hp / 2, c = tw / 2;
  const double web = (2 * H * Q0 * Q0 + 2 * Q0 * c * 4 * H * H * H / 3 + c * c * 16 * std::pow(H, 5) / 15) / tw;
  return A * web / (Iy * Iy);
}();

// Display factors of the two unit systems (1 in = 25.4 mm, 1 ft = 304.8 mm, 1 kip =
// 4448.2216152605 N, 1 lb = 0.45359237 kg).
constexpr double in = 25.4, ft = 304.8, kip = 4448.2216152605, lb = 0.45359237;
struct Factor {
  double si, us;
};
const Factor fArea{1.0, 1 / (in * in)}, fWeight{1.0, ft / kip}, fMass{1000.0, ft / lb}, fL4{1.0, std::pow(in, -4)},
    fL6{1.0, std::pow(in, -6)}, fL3{1.0, std::pow(in, -3)}, fL{1.0, 1 / in}, fOne{1.0, 1.0}, fForce{1e-3, 1 / kip},
    fFA{1e-9, 1 / (kip * ft * ft)}, fFL4{1e-15, 1 / (kip * std::pow(ft, 4))};

// One line: the stored value, factor, labels and number formats ("e4": e-format with four
// decimals, "f2": f-format with two).
struct Expected {
  const char* what;
  double value;
  Factor factor;
  const char* siLabel;
  const char* usLabel;
  const char* siFormat;
  const char* usFormat;
};

const Expected kParamLines[kParamLineCount] = {
    {"A", A, fArea, "mm^2", "in^2", "e4", "e4"},
    {"A equivalent", A, fArea, "mm^2", "in^2", "e4", "e4"},
    {"weight", rho* A * 9.81, fWeight, "kN/m", "kip/ft", "f2", "e2"},
    {"mass", rho* A, fMass, "kg/m", "lb/ft", "f2", "e2"},
    {"I_y", Iy, fL4, "mm^4", "in^4", "e4", "e4"},
    {"I_z", Iz, fL4, "mm^4", "in^4", "e4", "e4"},
    {"I_t", It, fL4, "mm^4", "in^4", "e4", "e4"},
    {"I_omega", Iw, fL6, "mm^6", "in^6", "e4", "e4"},
    {"I_r", 0.0, fL4, "mm^4", "in^4", "e4", "e4"},
    {"S_y", Iy / (hp / 2), fL3, "mm^3", "in^3", "e4", "e4"},
    {"S_z", Iz / (b / 2), fL3, "mm^3", "in^3", "e4", "e4"},
    {"r_y", std::sqrt(Iy / A), fL, "mm", "in", "e4", "e4"},
    {"r_z", std::sqrt(Iz / A), fL, "mm", "in", "e4", "e4"},
    {"kappa_y", kappaY, fOne, "", "", "f5", "f5"},
    {"kappa_z", kappaZ, fOne, "", "", "f5", "f5"},
    {"shear centre y", 0.0, fL, "mm", "in", "f1", "f3"},
    {"shear centre z", 0.0, fL, "mm", "in", "f1", "f3"},
    {"centroid y'", 0.0, fL, "mm", "in", "f1", "f3"},
    {"centroid z'", 0.0, fL, "mm", "in", "f1", "f3"},
    {"shear centre y'", 0.0, fL, "mm", "in", "f1", "f3"},
    {"shear centre z'", 0.0, fL, "mm", "in", "f1", "f3"},
    {"angle", 0.0, fOne, "deg", "deg", "f2", "f2"},
    {"I_y'", Iy, fL4, "mm^4", "in^4", "e4", "e4"},
    {"I_z'", Iz, fL4, "mm^4", "in^4", "e4", "e4"},
    {"I_y'z'", 0.0, fL4, "mm^4", "in^4", "e4", "e4"},
};

const Expected kStiffnessLines[kStiffnessLineCount] = {
    {"EA", E* A, fForce, "kN", "kip", "e4", "e4"},
    {"EI_y", E* Iy, fFA, "kN\xB7m^2",
     "kip\xB7"
     "ft^2",
     "e4", "e4"},
    {"EI_z", E* Iz, fFA, "kN\xB7m^2",
     "kip\xB7"
     "ft^2",
     "e4", "e4"},
    {"EI_y global", E* Iy, fFA, "kN\xB7m^2",
     "kip\xB7"
     "ft^2",
     "e4", "e4"},
    {"EI_z global", E* Iz, fFA, "kN\xB7m^2",
     "kip\xB7"
     "ft^2",
     "e4", "e4"},
    {"EI_yz global", 0.0, fFA, "kN\xB7m^2",
     "kip\xB7"
     "ft^2",
     "e4", "e4"},
    {"GA_sy", G* A / kappaY, fForce, "kN", "kip", "e4", "e4"},
    {"GA_sz", G* A / kappaZ, fForce, "kN", "kip", "e4", "e4"},
    {"GI_t", G* It, fFA, "kN\xB7m^2",
     "kip\xB7"
     "ft^2",
     "e4", "e4"},
    {"GA", G* A, fForce, "kN", "kip", "e4", "e4"},
    {"EI_omega", E* Iw, fFL4, "kN\xB7m^4",
     "kip\xB7"
     "ft^4",
     "e4", "e4"},
    {"GI_r", 0.0, fFA, "kN\xB7m^2",
     "kip\xB7"
     "ft^2",
     "e4", "e4"},
};

// Checks one line: "value label" (the angle line with one leading blank), the value's
// notation and decimals, and the value within half a unit of its last printed digit.
// With relTol the value may also lie within that part of itself (values of the finite-element
// problems, held against approximations), with absTol (stored units) that far from it (values
// that are zero up to the rounding of a finite-element sum).
void ExpectLine(const CString& line, const Expected& x, bool us, double relTol = 0.0, double absTol = 0.0) {
  SCOPED_TRACE(std::string(x.what) + (us ? " (US)" : " (SI)") + ": \"" + line.GetString() + "\"");
  std::string text = line.GetString();
  if (std::string(x.what) == "angle") {
    ASSERT_EQ(text.substr(0, 1), " ");
    text = text.substr(1);
  }
  const size_t blank = text.find(' ');
  ASSERT_NE(blank, std::string::npos);
  const std::string number = text.substr(0, blank), label = text.substr(blank + 1);
  EXPECT_EQ(label, us ? x.usLabel : x.siLabel);
  const std::string format = us ? x.usFormat : x.siFormat;
  const int decimals = format[1] - '0';
  const std::string mantissa = "-?\\d\\.\\d{" + std::to_string(decimals) + "}";
  const std::regex shape(format[0] == 'e' ? mantissa + "e[+-]\\d{3}"
                                          : "-?\\d+\\.\\d{" + std::to_string(decimals) + "}");
  EXPECT_TRUE(std::regex_match(number, shape)) << number << " is not " << format;
  // Unit of the last printed digit.
  double ulp = std::pow(10.0, -decimals);
  if (format[0] == 'e') ulp *= std::pow(10.0, std::atoi(number.substr(number.find('e') + 1).c_str()));
  const double shown = std::strtod(number.c_str(), nullptr);
  const double expected = x.value * (us ? x.factor.us : x.factor.si);
  const double absShown = absTol * std::fabs(us ? x.factor.us : x.factor.si);
  EXPECT_LE(std::fabs(shown - expected), 0.5 * ulp + (1e-9 + relTol) * std::fabs(expected) + absShown + 1e-12)
      << "expected " << expected;
}

TEST_F(ParamTest, LinesOfACalculatedThinWalledIPE) {
  CCrSectComp::m_lWriteLogFile = 0;
  std::unique_ptr<CMaterial> steel(NewDefaultMaterial()), voidMat(NewVoidMaterial());
  auto comp = std::make_unique<CTvlThinWalled>();
  comp->AddMaterial(steel.get());
  comp->AddMaterial(voidMat.get());
  ASSERT_NE(CTvlThSect::CreateIPE(h, b, tw, tf, steel.get(), comp.get()), nullptr);
  CStringArray messages, errors;
  ASSERT_TRUE(comp->PreCalc(&messages, &errors, 0));
  ASSERT_TRUE(comp->Calculate(&messages, &errors)) << (errors.GetSize() ? errors[0].GetString() : "");
  EXPECT_NEAR(comp->GetParam(0), 2772.4, 1e-9);

  for (int system : {kUnitSystemSI, kUnitSystemUS}) {
    CUnitSettings units;
    units.m_iStandard = system;
    CStringArray lines, stiffness;
    double angle = -1.0;
    GetParamLines(*comp, TvlSectKind::ThinWalled, lines, &angle, units);
    GetStiffnessLines(*comp, TvlSectKind::ThinWalled, stiffness, units);
    ASSERT_EQ(lines.GetSize(), kParamLineCount);
    ASSERT_EQ(stiffness.GetSize(), kStiffnessLineCount);
    for (int i = 0; i < kParamLineCount; ++i) ExpectLine(lines[i], kParamLines[i], system == kUnitSystemUS);
    for (int i = 0; i < kStiffnessLineCount; ++i) ExpectLine(stiffness[i], kStiffnessLines[i], system == kUnitSystemUS);
    EXPECT_EQ(lines[21], " 0.00 deg");
    EXPECT_EQ(angle, 0.0);
  }
  comp.reset();
}

namespace massive_ipe {

constexpr double web = h - 2 * tf;
const double A = 2 * b * tf + web * tw;
const double Iy = (b * h * h * h - (b - tw) * web * web * web) / 12;
const double Iz = (2 * tf * b * b * b + web * tw * tw * tw) / 12;
const double D = (tf * tf + tw * tw / 4) / tf, alpha = 0.15 * tw / tf;
const double It =
    2 * b * tf * tf * tf / 3 + web * tw * tw * tw / 3 + 2 * alpha * std::pow(D, 4) - 0.42 * std::pow(tf, 4);
const double kappaY = 1.2 * A / (2 * b * tf), kappaZ = A / (h * tw);

struct Line {
  Expected x;
  double relTol;
  double absTol = 0.0;
};

const Line kParamLines[kParamLineCount] = {
    {{"A", A, fArea, "mm^2", "in^2", "e4", "e4"}, 0},
    {{"A equivalent", A, fArea, "mm^2", "in^2", "e4", "e4"}, 0},
    {{"weight", rho* A * 9.81, fWeight, "kN/m", "kip/ft", "f2", "e2"}, 0},
    {{"mass", rho* A, fMass, "kg/m", "lb/ft", "f2", "e2"}, 0},
    {{"I_y", Iy, fL4, "mm^4", "in^4", "e4", "e4"}, 0},
    {{"I_z", Iz, fL4, "mm^4", "in^4", "e4", "e4"}, 0},
    {{"I_t", It, fL4, "mm^4", "in^4", "e4", "e4"}, 0.03},
    {{"I_omega", 0, fOne, "", "", "", ""}, -1},
    {{"I_r", 0, fOne, "", "", "", ""}, -1},
    {{"S_y", Iy / (h / 2), fL3, "mm^3", "in^3", "e4", "e4"}, 0},
    {{"S_z", Iz / (b / 2), fL3, "mm^3", "in^3", "e4", "e4"}, 0},
    {{"r_y", std::sqrt(Iy / A), fL, "mm", "in", "e4", "e4"}, 0},
    {{"r_z", std::sqrt(Iz / A), fL, "mm", "in", "e4", "e4"}, 0},
    {{"kappa_y", kappaY, fOne, "", "", "f5", "f5"}, 0.2},
    {{"kappa_z", kappaZ, fOne, "", "", "f5", "f5"}, 0.1},
    {{"shear centre y", 0.0, fL, "mm", "in", "f1", "f3"}, 0},
    {{"shear centre z", 0.0, fL, "mm", "in", "f1", "f3"}, 0},
    {{"centroid y'", 0.0, fL, "mm", "in", "f1", "f3"}, 0},
    {{"centroid z'", 0.0, fL, "mm", "in", "f1", "f3"}, 0},
    {{"shear centre y'", 0.0, fL, "mm", "in", "f1", "f3"}, 0},
    {{"shear centre z'", 0.0, fL, "mm", "in", "f1", "f3"}, 0},
    {{"angle", 0.0, fOne, "deg", "deg", "f2", "f2"}, 0},
    {{"I_y'", Iy, fL4, "mm^4", "in^4", "e4", "e4"}, 0},
    {{"I_z'", Iz, fL4, "mm^4", "in^4", "e4", "e4"}, 0},
    {{"I_y'z'", 0.0, fL4, "mm^4", "in^4", "e4", "e4"}, 0, 1e-12 * Iy},
};

const Line kStiffnessLines[kStiffnessLineCount] = {
    {{"EA", E* A, fForce, "kN", "kip", "e4", "e4"}, 0},
    {{"EI_y", E* Iy, fFA, "kN\xB7m^2",
      "kip\xB7"
      "ft^2",
      "e4", "e4"},
     0},
    {{"EI_z", E* Iz, fFA, "kN\xB7m^2",
      "kip\xB7"
      "ft^2",
      "e4", "e4"},
     0},
    {{"EI_y global", E* Iy, fFA, "kN\xB7m^2",
      "kip\xB7"
      "ft^2",
      "e4", "e4"},
     0},
    {{"EI_z global", E* Iz, fFA, "kN\xB7m^2",
      "kip\xB7"
      "ft^2",
      "e4", "e4"},
     0},
    {{"EI_yz global", 0.0, fFA, "kN\xB7m^2",
      "kip\xB7"
      "ft^2",
      "e4", "e4"},
     0,
     1e-12 * E* Iy},
    {{"GA_sy", G* A / kappaY, fForce, "kN", "kip", "e4", "e4"}, 0.2},
    {{"GA_sz", G* A / kappaZ, fForce, "kN", "kip", "e4", "e4"}, 0.1},
    {{"GI_t", G* It, fFA, "kN\xB7m^2",
      "kip\xB7"
      "ft^2",
      "e4", "e4"},
     0.03},
    {{"GA", G* A, fForce, "kN", "kip", "e4", "e4"}, 0},
    {{"EI_omega", 0, fOne, "", "", "", ""}, -1},
    {{"GI_r", 0, fOne, "", "", "", ""}, -1},
};

// Lines with a negative tolerance are those the massive kind does not calculate.
void ExpectMassiveLine(const CString& line, const Line& l, bool us) {
  if (l.relTol < 0) {
    EXPECT_EQ(line, kNotInMassiveLine) << l.x.what;
    return;
  }
  ExpectLine(line, l.x, us, l.relTol, l.absTol);
}

}  // namespace massive_ipe

TEST_F(ParamTest, LinesOfACalculatedMassiveIPE) {
  using namespace massive_ipe;
  CCrSectComp::m_lWriteLogFile = 0;
  MassiveResetStatics();
  TrigenResetStatics();
  std::unique_ptr<CMaterial> steel(NewDefaultMaterial()), voidMat(NewVoidMaterial());
  auto comp = std::make_unique<CTvlMassive>();
  comp->AddMaterial(steel.get());
  comp->AddMaterial(voidMat.get());
  CTvlMSect* ipe = CTvlMSect::CreateIPE(h, b, tw, tf, 0.0, steel.get(), 1);
  ASSERT_NE(ipe, nullptr);
  comp->AddTail(ipe);
  CStringArray messages, errors;
  ASSERT_TRUE(comp->PreCalc(&messages, &errors, 0)) << (errors.GetSize() ? errors[0].GetString() : "");
  ASSERT_TRUE(comp->Calculate(&messages, &errors)) << (errors.GetSize() ? errors[0].GetString() : "");
  EXPECT_NEAR(comp->GetParam(0), 2724.8, 1e-9);

  for (int system : {kUnitSystemSI, kUnitSystemUS}) {
    CUnitSettings units;
    units.m_iStandard = system;
    CStringArray lines, stiffness;
    double angle = -1.0;
    GetParamLines(*comp, TvlSectKind::Massive, lines, &angle, units);
    GetStiffnessLines(*comp, TvlSectKind::Massive, stiffness, units);
    ASSERT_EQ(lines.GetSize(), kParamLineCount);
    ASSERT_EQ(stiffness.GetSize(), kStiffnessLineCount);
    for (int i = 0; i < kParamLineCount; ++i)
      ExpectMassiveLine(lines[i], massive_ipe::kParamLines[i], system == kUnitSystemUS);
    for (int i = 0; i < kStiffnessLineCount; ++i)
      ExpectMassiveLine(stiffness[i], massive_ipe::kStiffnessLines[i], system == kUnitSystemUS);
    EXPECT_NEAR(angle, 0.0, 1e-9);
  }
  comp.reset();
  MassiveResetStatics();
  TrigenResetStatics();
}

}  // namespace

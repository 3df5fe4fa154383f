// The parameter catalogue and the parameter units as one table: keys, the lines that need a
// base material, the angle line, the warping and polar lines, the fixed formats of the shear
// constants and of indices outside the catalogue, and labels and factors in both unit
// systems. Display values follow from the unit definitions (1 in = 25.4 mm,
// 1 lbf = 4.4482216152605 N, 1 lb = 0.45359237 kg).
#include <cmath>

#include "doc/param_catalogue.h"
#include "doc/param_units.h"
#include "param_fixture.h"

namespace {

// What a row asks.
enum class Ask {
  Index,      // GetParamIndex(key) == number
  Line,       // FormatParamLine(index, format, raw, with unit) == text
  Value,      // ConvertParamToUnits(index, raw) == number
  ParamLine,  // line `index` (1-based) of GetParamLines == text
  StiffLine,  // line `index` (1-based) of GetStiffnessLines == text
  Force,      // force component `index` in display units == number, label == text
};

// The base material of a row's compound.
enum class Base { Flagged, Unflagged, None, FlaggedE0 };

using Tweak = void (*)(CUnitSettings&);

struct Case {
  const char* what;
  Ask ask;
  int index = 0;
  const char* text = "";
  double number = 0.0;
  int system = 0;
  Tweak tweak = nullptr;
  Base base = Base::Flagged;
  TvlSectKind kind = TvlSectKind::ThinWalled;
  int format = kParamFormatSlot;
  bool raw = false;
  const char* key = "";

  Case Key(const char* k) const {
    Case c = *this;
    c.key = k;
    return c;
  }
  Case WithBase(Base b) const {
    Case c = *this;
    c.base = b;
    return c;
  }
  Case Kind(TvlSectKind k) const {
    Case c = *this;
    c.kind = k;
    return c;
  }
  Case Format(int f) const {
    Case c = *this;
    c.format = f;
    return c;
  }
  Case Raw() const {
    Case c = *this;
    c.raw = true;
    return c;
  }
};

// Parameter values of the compound of every row (N, mm, kg, rad).
void SetValues(FixedParamComp& c) {
  c.m_dValues[0] = 2772.4;  // area
  c.m_dValues[1] = 2772.4;
  c.m_dValues[2] = 0.2176;     // weight, N/mm
  c.m_dValues[3] = 2.176e-5;   // mass, kg/mm
  c.m_dValues[4] = 1.94e7;     // I_y
  c.m_dValues[7] = 1.2e10;     // I_omega
  c.m_dValues[9] = 0.4321987;  // shear constant
  c.m_dValues[11] = -12.345;   // shear centre y
  c.m_dValues[17] = 0.5;       // angle
  c.m_dValues[21] = 5.8e8;     // EA
  c.m_dValues[22] = 4.0e12;    // EI_y
  c.m_dValues[29] = 8.0e10;    // GI_t
  c.m_dValues[31] = 2.5e15;    // EI_omega
  c.m_dValues[32] = 3.5e13;    // GI_r
  c.m_dValues[33] = 210000.0;  // E
  c.m_dValues[35] = 83.6;      // r_y
  c.m_dValues[37] = 1.94e5;    // S_y
  c.SetForce(0, 1500.0);       // N_x
  c.SetForce(1, 2.5e7);        // M_y, N mm
  c.SetForce(7, 1.0e9);        // Bi, N mm^2
}

const Case kCases[] = {
    // Keys: exact and case-sensitive, the whole text.
    Case{"S_z", Ask::Index, 0, "", 38}.Key("\xA7S_z"),
    Case{"Area (true)", Ask::Index, 0, "", 0}.Key("\xA7"
                                                  "Area (true)"),
    Case{"warping stiffness", Ask::Index, 0, "", 31}.Key("\xA7Warping stiffness"),
    Case{"lower case", Ask::Index, 0, "", -1}.Key("\xA7"
                                                  "area (true)"),
    Case{"without section sign", Ask::Index, 0, "", -1}.Key("Area (true)"),
    Case{"trailing blank", Ask::Index, 0, "", -1}.Key("\xA7S_z "),
    Case{"empty", Ask::Index, 0, "", -1}.Key(""),

    // Units and formats of the SI defaults and of US.
    {"area SI", Ask::Line, 0, "2.7724e+003 mm^2"},
    {"area US", Ask::Line, 0, "4.2972e+000 in^2", 0, 1},
    Case{"area raw keeps the value", Ask::Value, 0, "", 2772.4, 1}.Raw(),
    Case{"area format 1 is %e", Ask::Line, 0, "2.772400e+003 mm^2"}.Format(kParamFormatSci),
    Case{"area format 2 is %f", Ask::Line, 0, "2772.400000 mm^2"}.Format(kParamFormatFloat),
    {"weight SI kN/m", Ask::Line, 2, "0.22 kN/m"},
    {"weight SI N/m", Ask::Line, 2, "217.60 N/m", 0, 0,
     [](CUnitSettings& u) { u.m_iConv[0][kSlotWeightDensity][0] = 0; }},
    {"weight US kip/ft", Ask::Line, 2, "1.49e-002 kip/ft", 0, 1},
    {"mass SI", Ask::Line, 3, "0.02 kg/m"},
    {"mass US", Ask::Line, 3, "1.46e-002 lb/ft", 0, 1},
    {"I_y SI", Ask::Line, 4, "1.9400e+007 mm^4"},
    {"I_y SI in m^4", Ask::Line, 4, "1.9400e-005 m^4", 0, 0,
     [](CUnitSettings& u) { u.m_iConv[0][kSlotInertia][0] = 1; }},
    {"I_y US", Ask::Line, 4, "4.6609e+001 in^4", 0, 1},
    {"I_omega in mm^6 unchanged", Ask::Line, 7, "1.2000e+010 mm^6"},
    {"I_omega in m^6: 1e-18", Ask::Line, 7, "1.2000e-008 m^6", 0, 0,
     [](CUnitSettings& u) { u.m_iConv[0][kSlotWarpingConst][0] = 1; }},
    {"I_omega US", Ask::Line, 7, "4.4687e+001 in^6", 0, 1},
    {"shear constant: 5 decimals, no unit", Ask::Line, 9, "0.43220 "},
    {"shear constant US the same", Ask::Line, 9, "0.43220 ", 0, 1},
    Case{"shear constant with format 1", Ask::Line, 9, "4.321987e-001 "}.Format(kParamFormatSci),
    {"index 40: %.*e with 3, no unit", Ask::Line, 40, "0.000e+000 "},
    {"index 40 converts nothing", Ask::Value, 40, "", 0.0},
    {"coordinate SI", Ask::Line, 11, "-12.3 mm"},
    {"coordinate US", Ask::Line, 11, "-0.486 in", 0, 1},
    {"angle in deg", Ask::Value, 17, "", 28.64788975654116},
    {"angle line of the catalogue", Ask::Line, 17, "28.65 deg"},
    {"angle in rad", Ask::Line, 17, "0.50 rad", 0, 0, [](CUnitSettings& u) { u.m_iConv[0][kSlotAngle][0] = 1; }},
    {"EA SI", Ask::Line, 21, "5.8000e+005 kN"},
    {"EA US", Ask::Line, 21, "1.3039e+005 kip", 0, 1},
    {"EI SI kN m^2", Ask::Line, 22, "4.0000e+003 kN\xB7m^2"},
    {"EI with choice 2: force 0 . area 0", Ask::Line, 22, "4.0000e+012 N\xB7mm^2", 0, 0,
     [](CUnitSettings& u) { u.m_iConv[0][kSlotBendingStiffness][0] = 2; }},
    {"EI with choice 7: raw, no label", Ask::Line, 22, "4.0000e+012 ", 0, 0,
     [](CUnitSettings& u) { u.m_iConv[0][kSlotBendingStiffness][0] = 7; }},
    {"GI_t US kip ft^2", Ask::Line, 29,
     "1.9359e+002 kip\xB7"
     "ft^2",
     0, 1},
    {"EI_omega SI kN m^4", Ask::Line, 31, "2.5000e+000 kN\xB7m^4"},
    {"EI_omega with choice 5: raw and ^4", Ask::Line, 31, "2.5000e+015 ^4", 0, 0,
     [](CUnitSettings& u) { u.m_iConv[0][kSlotWarpingStiffness][0] = 5; }},
    {"E SI", Ask::Line, 33, "2.100e+005 N/mm^2"},
    {"E US", Ask::Line, 33, "3.046e+007 psi", 0, 1},
    {"r_y takes the I_y slot's length", Ask::Line, 35, "8.3600e+001 mm"},
    {"S_y US", Ask::Line, 37, "1.1839e+001 in^3", 0, 1},
    {"decimals above 10 read as 10", Ask::Line, 0, "2.7724000000e+003 mm^2", 0, 0,
     [](CUnitSettings& u) { u.m_iConv[0][kSlotArea][2] = 400; }},

    // Lines that need a base material.
    {"line 2 with base", Ask::ParamLine, 2, "2.7724e+003 mm^2"},
    Case{"line 2 base without flag", Ask::ParamLine, 2, kNoBaseMaterialLine}.WithBase(Base::Unflagged),
    Case{"line 2 no base", Ask::ParamLine, 2, kNoBaseMaterialLine}.WithBase(Base::None),
    Case{"line 1 needs no base", Ask::ParamLine, 1, "2.7724e+003 mm^2"}.WithBase(Base::None),
    Case{"line 5 no base", Ask::ParamLine, 5, kNoBaseMaterialLine}.WithBase(Base::None),
    Case{"line 10 (S_y) needs no base", Ask::ParamLine, 10, "1.9400e+005 mm^3"}.WithBase(Base::Unflagged),
    Case{"line 25 no base", Ask::ParamLine, 25, kNoBaseMaterialLine}.WithBase(Base::Unflagged),
    {"line 8 with E: I_omega", Ask::ParamLine, 8, "1.2000e+010 mm^6"},
    Case{"line 8 with E = 0: warping stiffness", Ask::ParamLine, 8, "2.5000e+000 kN\xB7m^4"}.WithBase(Base::FlaggedE0),
    Case{"line 9 with E = 0: polar torsional stiffness", Ask::ParamLine, 9, "3.5000e+004 kN\xB7m^2"}.WithBase(
        Base::FlaggedE0),
    Case{"line 8 massive", Ask::ParamLine, 8, kNotInMassiveLine}.Kind(TvlSectKind::Massive),
    Case{"line 9 massive", Ask::ParamLine, 9, kNotInMassiveLine}.Kind(TvlSectKind::Massive),
    Case{"line 8 massive without base", Ask::ParamLine, 8, kNoBaseMaterialLine}
        .WithBase(Base::None)
        .Kind(TvlSectKind::Massive),
    {"line 14: shear constant", Ask::ParamLine, 14, "0.43220 "},
    // The angle line: one blank before angles that are not negative.
    {"angle line deg", Ask::ParamLine, 22, " 28.65 deg"},
    {"angle line rad", Ask::ParamLine, 22, " 0.50 rad", 0, 0,
     [](CUnitSettings& u) { u.m_iConv[0][kSlotAngle][0] = 1; }},
    {"angle line e-format", Ask::ParamLine, 22, " 2.86e+001 deg", 0, 0,
     [](CUnitSettings& u) { u.m_iConv[0][kSlotAngle][1] = 0; }},
    {"angle line g-format", Ask::ParamLine, 22, " 28.6 deg", 0, 0,
     [](CUnitSettings& u) {
       u.m_iConv[0][kSlotAngle][1] = 2;
       u.m_iConv[0][kSlotAngle][2] = 3;
     }},
    {"angle line US deg", Ask::ParamLine, 22, " 28.65 deg", 0, 1},
    // The stiffness lines.
    {"stiffness 1: EA", Ask::StiffLine, 1, "5.8000e+005 kN"},
    {"stiffness 11 thin-walled", Ask::StiffLine, 11, "2.5000e+000 kN\xB7m^4"},
    {"stiffness 12 thin-walled", Ask::StiffLine, 12, "3.5000e+004 kN\xB7m^2"},
    Case{"stiffness 11 massive", Ask::StiffLine, 11, kNotInMassiveLine}.Kind(TvlSectKind::Massive),
    Case{"stiffness 12 massive", Ask::StiffLine, 12, kNotInMassiveLine}.Kind(TvlSectKind::Massive),

    // Section forces: N_x (0), M_y (1), Bi (7) on the Force and Moment slots.
    {"N_x SI", Ask::Force, 0, "kN", 1.5},
    {"N_x US", Ask::Force, 0, "kip", 1500.0 / 4448.2216152605, 1},
    {"M_y SI", Ask::Force, 1, "kN\xB7m", 25.0},
    {"M_y US", Ask::Force, 1,
     "kip\xB7"
     "ft",
     2.5e7 / 4448.2216152605 / 304.8, 1},
    {"M_y choice 2", Ask::Force, 1, "N\xB7mm", 2.5e7, 0, [](CUnitSettings& u) { u.m_iConv[0][kSlotMoment][0] = 2; }},
    {"Bi follows the moment slot", Ask::Force, 7, "kN\xB7m^2", 1.0, 0,
     [](CUnitSettings& u) { u.m_iConv[0][kSlotBimoment][0] = 3; }},
    {"M_y choice 9: stored value, label kept", Ask::Force, 1, "(kept)", 2.5e7, 0,
     [](CUnitSettings& u) { u.m_iConv[0][kSlotMoment][0] = 9; }},
};

TEST_F(ParamTest, CatalogueAndUnitsTable) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    CUnitSettings units;
    units.m_iStandard = c.system;
    if (c.tweak) c.tweak(units);
    std::unique_ptr<CMaterial> base;
    if (c.base != Base::None)
      base.reset(NewDefaultMaterial(c.base == Base::FlaggedE0 ? 0.0 : 210000.0, c.base != Base::Unflagged));
    FixedParamComp comp;
    SetValues(comp);
    if (base) comp.AddMaterial(base.get());
    switch (c.ask) {
      case Ask::Index:
        EXPECT_EQ(GetParamIndex(c.key), (int)c.number);
        break;
      case Ask::Line:
        EXPECT_EQ(FormatParamLine(comp, c.index, c.format, c.raw, true, units), c.text);
        break;
      case Ask::Value:
        EXPECT_DOUBLE_EQ(ConvertParamToUnits(comp, c.index, c.raw, units), c.number);
        break;
      case Ask::ParamLine: {
        CStringArray lines;
        double angle = -1.0;
        GetParamLines(comp, c.kind, lines, &angle, units);
        ASSERT_EQ(lines.GetSize(), kParamLineCount);
        EXPECT_EQ(lines[c.index - 1], c.text);
        EXPECT_EQ(angle, 0.5);
        break;
      }
      case Ask::StiffLine: {
        CStringArray lines;
        GetStiffnessLines(comp, c.kind, lines, units);
        ASSERT_EQ(lines.GetSize(), kStiffnessLineCount);
        EXPECT_EQ(lines[c.index - 1], c.text);
        break;
      }
      case Ask::Force: {
        CString label = "(kept)";
        double (*getter)(CCrSectComp&, CString&, const CUnitSettings&) = c.index == 0   ? GetDispAxialForce
                                                                         : c.index == 1 ? GetDispMomentY
                                                                                        : GetDispBimoment;
        EXPECT_NEAR(getter(comp, label, units), c.number, 1e-12 * std::fabs(c.number));
        EXPECT_EQ(label, c.text);
        break;
      }
    }
  }
}

TEST_F(ParamTest, AngleLineSignAndKeysOfEveryIndex) {
  // 0.0 rad in degrees with f-format and 2 decimals, and -0.5 rad.
  FixedParamComp comp;
  CUnitSettings units;
  comp.m_dValues[17] = 0.0;
  EXPECT_EQ(FormatAngleLine(comp, nullptr, units), " 0.00 deg");
  comp.m_dValues[17] = -0.5;
  double angle = 0.0;
  EXPECT_EQ(FormatAngleLine(comp, &angle, units), "-28.65 deg");
  EXPECT_EQ(angle, -0.5);
  // An angle that prints as zero has no sign and aligns like a positive one: a negative zero
  // and a rounding residue of a symmetric section.
  for (double zero : {-0.0, -1e-17}) {
    comp.m_dValues[17] = zero;
    EXPECT_EQ(FormatAngleLine(comp, nullptr, units), " 0.00 deg") << zero;
  }
  // Every key finds its own index, begins with the section sign and has a format slot or the
  // fixed shear-constant format.
  for (int i = 0; i < kParamCount; ++i) {
    const CString key = GetParamKey(i);
    EXPECT_EQ(GetParamIndex(key), i);
    EXPECT_EQ((BYTE)key[0], 0xA7);
    EXPECT_EQ(ParamFormatSlot(i) < 0, i == 9 || i == 10) << i;
  }
  EXPECT_EQ(GetParamKey(39), "");
  EXPECT_EQ(GetParamKey(-1), "");
  EXPECT_EQ(GetParamKey(38), "\xA7S_z");
  EXPECT_EQ(GetParamKey(7), "\xA7I_omega (warping/Cw)");
}

}  // namespace

namespace {

// A product of inertia of a section symmetric about an axis is zero: the noise that the
// calculation leaves (a square hollow section gave I_y'z' = -5.6766e-13 mm^4, a plate with a
// stem EI_y'z' = -2.1e-14 kN m^2 beside I_y'z' = 0) is shown as 0 against the size of the root
// of the pair's product, sqrt(I_y' I_z') or sqrt(EI_y' EI_z'), in the parameter line of
// I_y'z' and the stiffness line of EI_y'z' (which the report prints); a product of that size or
// larger shows as it is.
TEST_F(ParamTest, ProductOfInertiaNoiseShowsAsZero) {
  struct Row {
    bool stiffness;  // EI_y'z' (parameters 24, 25, 26), else I_y'z' (18, 19, 20)
    double first, second, product;
    const char* line;
  } rows[] = {
      {false, 1.1866e7, 1.1866e7, -5.6766e-13, "0.0000e+000 mm^4"},
      {false, 1.1866e7, 1.1866e7, 1e-10, "0.0000e+000 mm^4"},
      {false, 1.94e7, 1.42e6, 2.0e5, "2.0000e+005 mm^4"},
      // 1e-12 of sqrt(1e8 x 1e8) = 1e-4: at the bound the value shows.
      {false, 1e8, 1e8, -1e-4, "-1.0000e-004 mm^4"},
      // Not calculated yet: no size to compare with.
      {false, 0.0, 0.0, -5.6766e-13, "-5.6766e-013 mm^4"},
      // -2.1e-14 and -7.2e-14 kN m^2 (x 1e9 N mm^2) beside EI_y' = 4.2e12, EI_z' = 1.4e12 N mm^2.
      {true, 4.2e12, 1.4e12, -2.1e-5, "0.0000e+000 kN\xB7m^2"},
      {true, 4.2e12, 1.4e12, -7.2e-5, "0.0000e+000 kN\xB7m^2"},
      {true, 4.2e12, 1.4e12, 3.0e11, "3.0000e+002 kN\xB7m^2"},
      // 1e-12 of sqrt(1e12 x 1e12) = 1 N mm^2 = 1e-9 kN m^2: at the bound the value shows.
      {true, 1e12, 1e12, -1.0, "-1.0000e-009 kN\xB7m^2"},
      {true, 0.0, 0.0, -2.1e-5, "-2.1000e-014 kN\xB7m^2"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << (r.stiffness ? "EI_y'z' " : "I_y'z' ") << r.product);
    CUnitSettings units;
    std::unique_ptr<CMaterial> base(NewDefaultMaterial(210000.0, true));
    FixedParamComp comp;
    SetValues(comp);
    comp.AddMaterial(base.get());
    const int at = r.stiffness ? 24 : 18;
    comp.m_dValues[at] = r.first;
    comp.m_dValues[at + 1] = r.second;
    comp.m_dValues[at + 2] = r.product;
    CStringArray lines;
    if (r.stiffness) {
      GetStiffnessLines(comp, TvlSectKind::Massive, lines, units);
      ASSERT_EQ(lines.GetSize(), kStiffnessLineCount);
      EXPECT_EQ(lines[5], r.line);  // the sixth: EI_y'z'
    } else {
      GetParamLines(comp, TvlSectKind::Massive, lines, nullptr, units);
      ASSERT_EQ(lines.GetSize(), kParamLineCount);
      EXPECT_EQ(lines[kParamLineCount - 1], r.line);
    }
  }
}

}  // namespace

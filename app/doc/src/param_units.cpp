// Factors, unit labels and number formats of the catalogue parameters and the section forces.
#include "doc/param_units.h"

#include "dimconv/units.h"
#include "profilelib/crsectcomp.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// How a parameter's factor and label are formed.
enum class Unit {
  None,          // shear constants: no unit, factor 1
  Area,          // area of slot 9
  Weight,        // force (1 when the weight-density unit is not 0) per length unit 1
  Mass,          // mass unit 1 per length unit 1
  Inertia,       // length^4 of slot 11
  TorsionConst,  // length^4 of slot 12
  WarpingConst,  // area of slot 13 cubed, label length + "^6"
  Coordinate,    // length of slot 0
  Angle,         // deg or rad by slot 7
  Force,         // force of slot 14
  Bending,       // force . area of slot 15
  Torsion,       // force . area of slot 16
  WarpingStiff,  // force F . (area S)^2 of slot 17, label force . length + "^4"
  Modulus,       // stress of slot 4
  Radius,        // length of slot 11
  Modulus3,      // length^3 of slot 11
};

struct ParamUnitRow {
  Unit unit;
  int slot;  // number format slot; -1 for the fixed "%.*f" with 5 decimals
};

// Index = catalogue index.
constexpr ParamUnitRow kRows[39] = {
    {Unit::Area, kSlotArea},                      // 0  Area (true)
    {Unit::Area, kSlotArea},                      // 1  Area (eq. base material)
    {Unit::Weight, kSlotWeightDensity},           // 2  Weight
    {Unit::Mass, kSlotMassDensity},               // 3  Mass
    {Unit::Inertia, kSlotInertia},                // 4  I_y
    {Unit::Inertia, kSlotInertia},                // 5  I_z
    {Unit::TorsionConst, kSlotTorsionConst},      // 6  I_t
    {Unit::WarpingConst, kSlotWarpingConst},      // 7  I_omega
    {Unit::TorsionConst, kSlotTorsionConst},      // 8  I_r
    {Unit::None, -1},                             // 9  Shear constant y
    {Unit::None, -1},                             // 10 Shear constant z
    {Unit::Coordinate, kSlotLength},              // 11 Shear center y
    {Unit::Coordinate, kSlotLength},              // 12 Shear center z
    {Unit::Coordinate, kSlotLength},              // 13 y' of c.o.g.
    {Unit::Coordinate, kSlotLength},              // 14 z' of c.o.g.
    {Unit::Coordinate, kSlotLength},              // 15 y' of shear-center
    {Unit::Coordinate, kSlotLength},              // 16 z' of shear-center
    {Unit::Angle, kSlotAngle},                    // 17 Angle
    {Unit::Inertia, kSlotInertia},                // 18 I_y'
    {Unit::Inertia, kSlotInertia},                // 19 I_z'
    {Unit::Inertia, kSlotInertia},                // 20 I_y'z'
    {Unit::Force, kSlotAxialStiffness},           // 21 Axial stiffness
    {Unit::Bending, kSlotBendingStiffness},       // 22 EI_y
    {Unit::Bending, kSlotBendingStiffness},       // 23 EI_z
    {Unit::Bending, kSlotBendingStiffness},       // 24 EI_y global
    {Unit::Bending, kSlotBendingStiffness},       // 25 EI_z global
    {Unit::Bending, kSlotBendingStiffness},       // 26 EI_yz global
    {Unit::Force, kSlotAxialStiffness},           // 27 Shear stiffness y
    {Unit::Force, kSlotAxialStiffness},           // 28 Shear stiffness z
    {Unit::Torsion, kSlotTorsionStiffness},       // 29 Torsion stiffness
    {Unit::Force, kSlotAxialStiffness},           // 30 Unmodified shear stiffness
    {Unit::WarpingStiff, kSlotWarpingStiffness},  // 31 Warping stiffness
    {Unit::Torsion, kSlotTorsionStiffness},       // 32 Polar torsional stiffness
    {Unit::Modulus, kSlotModulus},                // 33 E
    {Unit::Modulus, kSlotModulus},                // 34 G
    {Unit::Radius, kSlotInertia},                 // 35 r_y
    {Unit::Radius, kSlotInertia},                 // 36 r_z
    {Unit::Modulus3, kSlotInertia},               // 37 S_y
    {Unit::Modulus3, kSlotInertia},               // 38 S_z
};

bool InCatalogue(int index) { return index >= 0 && index < 39; }

// Factor and label of a force times a second quantity by the composite choice c; false (factor
// 1, no label) for a choice outside 0 to 3.
bool Composite(const CUnitSettings& u, int c, int second, double& factor, CString& label) {
  int f, s;
  factor = 1.0;
  if (!CompositeUnit(c, f, s)) return false;
  factor = u.Factor(kQuantityForce, f) * u.Factor(second, s);
  label = u.Label(kQuantityForce, f) + "\xB7" + u.Label(second, s);
  return true;
}

// Factor and label of a catalogue parameter; the label is empty where it has none.
double FactorAndLabel(int index, const CUnitSettings& u, CString* pLabel) {
  CString label;
  double factor = 1.0;
  if (InCatalogue(index)) {
    const ParamUnitRow& row = kRows[index];
    const int c = u.Unit(row.slot < 0 ? 0 : row.slot);
    switch (row.unit) {
      case Unit::None:
        break;
      case Unit::Area:
        factor = u.Factor(kQuantityArea, c);
        label = u.Label(kQuantityArea, c);
        break;
      case Unit::Weight: {
        const int f = c != 0 ? 1 : 0;
        factor = u.Factor(kQuantityForce, f) * u.Factor(kQuantityPerLength, 1);
        label = u.Label(kQuantityForce, f) + u.Label(kQuantityPerLength, 1);
        break;
      }
      case Unit::Mass:
        factor = u.Factor(kQuantityPerLength, 1) * u.Factor(kQuantityMass, 1);
        label = u.Label(kQuantityMass, 1) + u.Label(kQuantityPerLength, 1);
        break;
      case Unit::Inertia:
      case Unit::TorsionConst:
        factor = u.Factor(kQuantityLength4, c);
        label = u.Label(kQuantityLength4, c);
        break;
      case Unit::WarpingConst: {
        const double a = u.Factor(kQuantityArea, c);
        factor = a * a * a;
        label = u.Label(kQuantityLength, c) + "^6";
        break;
      }
      case Unit::Coordinate:
        factor = u.Factor(kQuantityLength, c);
        label = u.Label(kQuantityLength, c);
        break;
      case Unit::Angle:
        factor = c == 0 ? kDegreesPerRadian : 1.0;
        label = c == 0 ? "deg" : "rad";
        break;
      case Unit::Force:
        factor = u.Factor(kQuantityForce, c);
        label = u.Label(kQuantityForce, c);
        break;
      case Unit::Bending:
      case Unit::Torsion:
        Composite(u, c, kQuantityArea, factor, label);
        break;
      case Unit::WarpingStiff: {
        int f, s;
        if (CompositeUnit(c, f, s)) {
          const double a = u.Factor(kQuantityArea, s);
          factor = u.Factor(kQuantityForce, f) * a * a;
          label = u.Label(kQuantityForce, f) + "\xB7" + u.Label(kQuantityLength, s);
        }
        label += "^4";
        break;
      }
      case Unit::Modulus:
        factor = u.Factor(kQuantityStress, c);
        label = u.Label(kQuantityStress, c);
        break;
      case Unit::Radius:
        factor = u.Factor(kQuantityLength, c);
        label = u.Label(kQuantityLength, c);
        break;
      case Unit::Modulus3:
        factor = u.Factor(kQuantityLength3, c);
        label = u.Label(kQuantityLength3, c);
        break;
    }
  }
  if (pLabel) *pLabel = label;
  return factor;
}

// printf conversion of a number-format code: 0 e, 1 f, anything else g.
char Conversion(int format) { return format == kFormatE ? 'e' : format == kFormatF ? 'f' : 'g'; }

}  // namespace

double ParamUnitFactor(int index, const CUnitSettings& units) { return FactorAndLabel(index, units, nullptr); }

int ParamFormatSlot(int index) { return InCatalogue(index) ? kRows[index].slot : -1; }

double ConvertParamToUnits(CCrSectComp& comp, int index, bool raw, const CUnitSettings& units) {
  const double value = comp.GetParam((unsigned)index);
  if (raw || !InCatalogue(index)) return value;
  return value * ParamUnitFactor(index, units);
}

void FormatParamValue(CCrSectComp& comp, int index, CString& text, int format, bool raw, const CUnitSettings& units) {
  text = FormatParamNumber(index, ConvertParamToUnits(comp, index, raw, units), format, units);
}

CString FormatParamNumber(int index, double value, int format, const CUnitSettings& units) {
  CString text;
  if (format == kParamFormatSci) {
    text = TvlFormat("%e", value);
  } else if (format == kParamFormatFloat) {
    text = TvlFormat("%f", value);
  } else if (!InCatalogue(index)) {
    text = TvlFormat("%.*e", 3, value);
  } else if (kRows[index].slot < 0) {
    text = TvlFormat("%.*f", 5, value);
  } else {
    const int slot = kRows[index].slot;
    text = TvlFormatNumber(value, Conversion(units.Format(slot)), units.Decimals(slot));
  }
  return text;
}

CString FormatParamLine(CCrSectComp& comp, int index, int format, bool raw, bool withUnit, const CUnitSettings& units) {
  CString text;
  FormatParamValue(comp, index, text, format, raw, units);
  if (withUnit) {
    text += " ";
    AppendParamUnit(index, text, units);
  }
  return text;
}

void AppendParamUnit(int index, CString& text, const CUnitSettings& units) {
  CString label;
  FactorAndLabel(index, units, &label);
  text += label;
}

double ForceUnitFactor(int component, CString* pLabel, const CUnitSettings& units) {
  CString label;
  double factor = 1.0;
  bool labelled = true;
  switch (component) {
    case 0:  // N_x
    case 3:  // V_y
    case 4:  // V_z
      factor = units.Factor(kQuantityForce, units.Unit(kSlotForce));
      label = units.Label(kQuantityForce, units.Unit(kSlotForce));
      break;
    case 1:  // M_y
    case 2:  // M_z
    case 5:  // M_x,stv
    case 6:  // M_x,wrp
      labelled = Composite(units, units.Unit(kSlotMoment), kQuantityLength, factor, label);
      break;
    case 7:  // Bi: the Moment slot's choice with area
      labelled = Composite(units, units.Unit(kSlotMoment), kQuantityArea, factor, label);
      break;
    default:
      labelled = false;
      break;
  }
  if (pLabel && labelled) *pLabel = label;
  return factor;
}

namespace {
double DisplayForce(CCrSectComp& comp, int component, CString& label, const CUnitSettings& units) {
  return comp.GetForce(component) * ForceUnitFactor(component, &label, units);
}
}  // namespace

double GetDispAxialForce(CCrSectComp& comp, CString& label, const CUnitSettings& units) {
  return DisplayForce(comp, 0, label, units);
}
double GetDispShearY(CCrSectComp& comp, CString& label, const CUnitSettings& units) {
  return DisplayForce(comp, 3, label, units);
}
double GetDispShearZ(CCrSectComp& comp, CString& label, const CUnitSettings& units) {
  return DisplayForce(comp, 4, label, units);
}
double GetDispMomentY(CCrSectComp& comp, CString& label, const CUnitSettings& units) {
  return DisplayForce(comp, 1, label, units);
}
double GetDispMomentZ(CCrSectComp& comp, CString& label, const CUnitSettings& units) {
  return DisplayForce(comp, 2, label, units);
}
double GetDispTorsion(CCrSectComp& comp, CString& label, const CUnitSettings& units) {
  return DisplayForce(comp, 5, label, units);
}
double GetDispWarpingMoment(CCrSectComp& comp, CString& label, const CUnitSettings& units) {
  return DisplayForce(comp, 6, label, units);
}
double GetDispBimoment(CCrSectComp& comp, CString& label, const CUnitSettings& units) {
  return DisplayForce(comp, 7, label, units);
}

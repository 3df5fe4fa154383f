// The parameter catalogue: keys, and the parameter and stiffness lines of a compound.
#include "doc/param_catalogue.h"

#include <cmath>

#include "doc/param_units.h"
#include "elastlib/material.h"
#include "profilelib/crsectcomp.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// Index = the compound's GetParam index; "\xA7" is the section sign of code page 1252.
constexpr const char* kKeys[kParamCount] = {
    "\xA7"
    "Area (true)",
    "\xA7"
    "Area (eq. base material)",
    "\xA7"
    "Weight",
    "\xA7"
    "Mass",
    "\xA7"
    "I_y",
    "\xA7"
    "I_z",
    "\xA7"
    "I_t",
    "\xA7"
    "I_omega (warping/Cw)",
    "\xA7"
    "I_r (polar)",
    "\xA7"
    "Shear constant y",
    "\xA7"
    "Shear constant z",
    "\xA7"
    "Shear center y",
    "\xA7"
    "Shear center z",
    "\xA7"
    "y' of E-weighted c.o.g.",
    "\xA7"
    "z' of E-weighted c.o.g.",
    "\xA7"
    "y' of shear-center",
    "\xA7"
    "z' of shear-center",
    "\xA7"
    "Angle (between y' and y)",
    "\xA7"
    "I_y' (y' at c.o.g.)",
    "\xA7"
    "I_z' (z' at c.o.g.)",
    "\xA7"
    "I_y'z' (at c.o.g.)",
    "\xA7"
    "Axial stiffness",
    "\xA7"
    "Bending stiffness EI_y",
    "\xA7"
    "Bending stiffness EI_z",
    "\xA7"
    "Bending stiffness EI_y global",
    "\xA7"
    "Bending stiffness EI_z global",
    "\xA7"
    "Bending stiffness EI_yz global",
    "\xA7"
    "Shear stiffness y",
    "\xA7"
    "Shear stiffness z",
    "\xA7"
    "Torsion stiffness",
    "\xA7"
    "Unmodified shear stiffness",
    "\xA7"
    "Warping stiffness",
    "\xA7"
    "Polar torsional stiffness",
    "\xA7"
    "E (base material)",
    "\xA7"
    "G (base material)",
    "\xA7"
    "r_y",
    "\xA7"
    "r_z",
    "\xA7"
    "S_y",
    "\xA7"
    "S_z",
};

// A parameter line: the value in the slot's format, a blank and the unit.
CString Line(CCrSectComp& comp, int index, const CUnitSettings& units) {
  return FormatParamLine(comp, index, kParamFormatSlot, false, true, units);
}

// A product of a pair of second moments or bending stiffnesses (I_y'z' of I_y' and I_z',
// EI_y'z' of EI_y' and EI_z') of a section symmetric about an axis is zero: its rounding noise
// (below 1e-12 of the square root of the pair's product) shows as 0.
CString ProductLine(CCrSectComp& comp, int index, int first, int second, const CUnitSettings& units) {
  const double scale = std::sqrt(std::fabs(comp.GetParam(first) * comp.GetParam(second)));
  if (TvlZeroBelowScale(comp.GetParam(index), scale) != 0.0) return Line(comp, index, units);
  return FormatParamNumber(index, 0.0, kParamFormatSlot, units) + " " + [&] {
    CString unit;
    AppendParamUnit(index, unit, units);
    return unit;
  }();
}

CString ProductOfInertiaLine(CCrSectComp& comp, const CUnitSettings& units) {
  return ProductLine(comp, 20, 18, 19, units);
}

// The base material when it carries the base flag, else null.
CMaterial* FlaggedBase(CCrSectComp& comp) {
  CMaterial* base = comp.GetBaseMat();
  return base && base->IsFlagBit(CMaterial::kBaseMaterialBit) ? base : nullptr;
}

}  // namespace

CString GetParamKey(int index) { return index >= 0 && index < kParamCount ? CString(kKeys[index]) : CString(); }

int GetParamIndex(const CString& key) {
  for (int i = 0; i < kParamCount; ++i)
    if (key == kKeys[i]) return i;
  return -1;
}

CString FormatWarpingLine(CCrSectComp& comp, TvlSectKind kind, double E, const CUnitSettings& units) {
  if (kind == TvlSectKind::Massive) return kNotInMassiveLine;
  return Line(comp, E > 0.0 ? 7 : 31, units);
}

CString FormatPolarLine(CCrSectComp& comp, TvlSectKind kind, double E, const CUnitSettings& units) {
  if (kind == TvlSectKind::Massive) return kNotInMassiveLine;
  return Line(comp, E > 0.0 ? 8 : 32, units);
}

CString FormatAngleLine(CCrSectComp& comp, double* pAngle, const CUnitSettings& units) {
  const double angle = comp.GetParam(17);
  if (pAngle) *pAngle = angle;
  const bool degrees = units.Unit(kSlotAngle) == 0;
  const double value = degrees ? angle * kDegreesPerRadian : angle;
  const char* unit = degrees ? " deg" : " rad";
  const int format = units.Format(kSlotAngle), decimals = units.Decimals(kSlotAngle);
  CString line;
  if (format == kFormatE)
    line = TvlFormat("%.*e%s", decimals, value, unit);
  else if (format == kFormatF)
    line = TvlFormat("%.*f%s", decimals, value, unit);
  else
    line = TvlFormat("%.*g%s", decimals, value, unit);
  // Positive and negative angles align (an angle that prints as zero has no sign).
  return TvlAlignSign(line);
}

void GetParamLines(CCrSectComp& comp, TvlSectKind kind, CStringArray& lines, double* pAngle,
                   const CUnitSettings& units) {
  CMaterial* base = FlaggedBase(comp);
  const double E = base ? base->GetModOfElast() : 0.0;
  auto needsBase = [&](int index) { return base ? Line(comp, index, units) : CString(kNoBaseMaterialLine); };
  lines.Add(Line(comp, 0, units));
  lines.Add(needsBase(1));
  lines.Add(Line(comp, 2, units));
  lines.Add(Line(comp, 3, units));
  lines.Add(needsBase(4));
  lines.Add(needsBase(5));
  lines.Add(needsBase(6));
  lines.Add(base ? FormatWarpingLine(comp, kind, E, units) : CString(kNoBaseMaterialLine));
  lines.Add(base ? FormatPolarLine(comp, kind, E, units) : CString(kNoBaseMaterialLine));
  for (int index : {37, 38, 35, 36, 9, 10, 11, 12, 13, 14, 15, 16}) lines.Add(Line(comp, index, units));
  lines.Add(FormatAngleLine(comp, pAngle, units));
  lines.Add(needsBase(18));
  lines.Add(needsBase(19));
  lines.Add(base ? ProductOfInertiaLine(comp, units) : CString(kNoBaseMaterialLine));
}

void GetStiffnessLines(CCrSectComp& comp, TvlSectKind kind, CStringArray& lines, const CUnitSettings& units) {
  for (int index = 21; index <= 30; ++index)
    lines.Add(index == 26 ? ProductLine(comp, 26, 24, 25, units) : Line(comp, index, units));
  lines.Add(FormatWarpingLine(comp, kind, 0.0, units));
  lines.Add(FormatPolarLine(comp, kind, 0.0, units));
}

#pragma once
// Units of display. Everything the system stores is in N, mm, kg and radians; a value is
// shown in another unit by multiplying it with MetricToX(system, quantity, unit) and labelled
// with UnitString(system, quantity, unit).
//
// Unit systems: 0 SI, 1 US. Quantities and their units (index 0, 1, 2):
//
//   code quantity        SI                      US
//   1    force           N, kN                   lbf, kip
//   2    mass            t, kg                   slug, lb
//   3    length          mm, m                   in, ft
//   4    area            mm^2, m^2               in^2, ft^2
//   5    length^3        mm^3, m^3               in^3, ft^3
//   6    length^4        mm^4, m^4               in^4, ft^4
//   9    per length      /mm, /m                 /in, /ft
//   11   per volume      /mm^3, /m^3             /in^3, /ft^3
//   13   stress          N/mm^2, kN/cm^2, kN/m^2 psi, ksi, psf
//
// An unknown system, quantity or unit index gives the factor 1.0 and an empty label.
#include "dimconv/export.h"
#include "mfc/cstring.h"

// Unit systems.
enum : int { kUnitSystemSI = 0, kUnitSystemUS = 1 };
constexpr int kUnitSystems = 2;

// Quantity codes of MetricToX and UnitString.
enum : int {
  kQuantityForce = 1,
  kQuantityMass = 2,
  kQuantityLength = 3,
  kQuantityArea = 4,
  kQuantityLength3 = 5,
  kQuantityLength4 = 6,
  kQuantityPerLength = 9,
  kQuantityPerVolume = 11,
  kQuantityStress = 13,
};

// Factor from the stored unit (N, mm, kg and their products) to the unit of the quantity in
// the system: display value = stored value * factor.
DIMCONV_API double MetricToX(int system, int quantity, int unit);
// Label of that unit ("kN", "mm^2", "/m"), code-page-1252 bytes.
DIMCONV_API CString UnitString(int system, int quantity, int unit);
// Number of units of the quantity (0 for an unknown code); the same in both systems.
DIMCONV_API int UnitCount(int quantity);

// The composite units of the moment, bimoment and stiffness slots: a unit choice c of 0 to 3
// stands for the force unit F and the second unit (length, area or length^4) S:
// c = 0: F 0, S 1; c = 1: F 1, S 1; c = 2: F 0, S 0; c = 3: F 1, S 0. False (and both 0) for
// a choice outside 0 to 3.
DIMCONV_API bool CompositeUnit(int choice, int& forceUnit, int& secondUnit);

// The unit lists of both systems: label and factor from the stored unit (N, mm, kg) of each
// unit of each quantity. The US units use the exact definitions 1 in = 25.4 mm,
// 1 lbf = 4.4482216152605 N, 1 lb = 0.45359237 kg and 1 slug = 1 lbf s^2 / ft.
#include <array>

#include "dimconv/units.h"

namespace {

struct Unit {
  const char* label;
  double factor;  // display units per stored unit
};

constexpr double kInch = 25.4;              // mm
constexpr double kFoot = 304.8;             // mm
constexpr double kPound = 4.4482216152605;  // N per lbf
constexpr double kKip = 1000.0 * kPound;
constexpr double kPoundMass = 0.45359237;            // kg
constexpr double kSlug = kPound / (kFoot / 1000.0);  // kg: lbf / (ft / s^2)

struct Quantity {
  int code;
  int count;
  std::array<Unit, 3> si;
  std::array<Unit, 3> us;
};

constexpr Quantity kQuantities[] = {
    {kQuantityForce,
     2,
     {{{"N", 1.0}, {"kN", 1.0e-3}, {"", 1.0}}},
     {{{"lbf", 1.0 / kPound}, {"kip", 1.0 / kKip}, {"", 1.0}}}},
    {kQuantityMass,
     2,
     {{{"t", 1.0e-3}, {"kg", 1.0}, {"", 1.0}}},
     {{{"slug", 1.0 / kSlug}, {"lb", 1.0 / kPoundMass}, {"", 1.0}}}},
    {kQuantityLength,
     2,
     {{{"mm", 1.0}, {"m", 1.0e-3}, {"", 1.0}}},
     {{{"in", 1.0 / kInch}, {"ft", 1.0 / kFoot}, {"", 1.0}}}},
    {kQuantityArea,
     2,
     {{{"mm^2", 1.0}, {"m^2", 1.0e-6}, {"", 1.0}}},
     {{{"in^2", 1.0 / (kInch * kInch)}, {"ft^2", 1.0 / (kFoot * kFoot)}, {"", 1.0}}}},
    {kQuantityLength3,
     2,
     {{{"mm^3", 1.0}, {"m^3", 1.0e-9}, {"", 1.0}}},
     {{{"in^3", 1.0 / (kInch * kInch * kInch)}, {"ft^3", 1.0 / (kFoot * kFoot * kFoot)}, {"", 1.0}}}},
    {kQuantityLength4,
     2,
     {{{"mm^4", 1.0}, {"m^4", 1.0e-12}, {"", 1.0}}},
     {{{"in^4", 1.0 / (kInch * kInch * kInch * kInch)}, {"ft^4", 1.0 / (kFoot * kFoot * kFoot * kFoot)}, {"", 1.0}}}},
    {kQuantityPerLength, 2, {{{"/mm", 1.0}, {"/m", 1.0e3}, {"", 1.0}}}, {{{"/in", kInch}, {"/ft", kFoot}, {"", 1.0}}}},
    {kQuantityPerVolume,
     2,
     {{{"/mm^3", 1.0}, {"/m^3", 1.0e9}, {"", 1.0}}},
     {{{"/in^3", kInch* kInch* kInch}, {"/ft^3", kFoot* kFoot* kFoot}, {"", 1.0}}}},
    // Stress: N/mm^2 to kN/cm^2 is 100 mm^2 per cm^2 over 1000 N per kN.
    {kQuantityStress,
     3,
     {{{"N/mm^2", 1.0}, {"kN/cm^2", 0.1}, {"kN/m^2", 1.0e3}}},
     {{{"psi", kInch* kInch / kPound}, {"ksi", kInch* kInch / kKip}, {"psf", kFoot* kFoot / kPound}}}},
};

// The unit, or null for an unknown system, quantity or index.
const Unit* Find(int system, int quantity, int unit) {
  if (system != kUnitSystemSI && system != kUnitSystemUS) return nullptr;
  for (const Quantity& q : kQuantities) {
    if (q.code != quantity) continue;
    if (unit < 0 || unit >= q.count) return nullptr;
    return system == kUnitSystemSI ? &q.si[(size_t)unit] : &q.us[(size_t)unit];
  }
  return nullptr;
}

}  // namespace

double MetricToX(int system, int quantity, int unit) {
  const Unit* u = Find(system, quantity, unit);
  return u ? u->factor : 1.0;
}

CString UnitString(int system, int quantity, int unit) {
  const Unit* u = Find(system, quantity, unit);
  return u ? CString(u->label) : CString();
}

int UnitCount(int quantity) {
  for (const Quantity& q : kQuantities)
    if (q.code == quantity) return q.count;
  return 0;
}

bool CompositeUnit(int choice, int& forceUnit, int& secondUnit) {
  forceUnit = secondUnit = 0;
  if (choice < 0 || choice > 3) return false;
  forceUnit = (choice == 1 || choice == 3) ? 1 : 0;
  secondUnit = choice < 2 ? 1 : 0;
  return true;
}

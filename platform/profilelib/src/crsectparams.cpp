// CCrSectComp::GetParam: the 39 catalogue parameters formed from the result fields, the
// shear-centre node and the principal axis. One row per catalogue index says how the value
// is formed; the rules are:
//   equivalent values  stiffness / E of the base material (G for the torsion constant);
//                      the effective G: a stored G of 0 means E / (2 (1 + nu))
//   radii of gyration  sqrt(I / A) with I and A equivalent: sqrt(EI / EA)
//   section moduli     I / the largest distance of a section node from the centroid,
//                      measured perpendicular to the axis (z for S_y, y for S_z)
//   shear centre       coordinates in the principal axes through the centroid:
//                      y = (y_s' - y_c') cos b + (z_s' - z_c') sin b
//                      z = (z_s' - z_c') cos b - (y_s' - y_c') sin b
// Without a base material every value divided by E or G is 0.0.
#include <algorithm>
#include <cmath>

#include "netgeom/netgeom.h"
#include "profilelib/crsectcomp.h"
#include "profilelib/section.h"

namespace {

enum class Rule {
  Field,            // the result field itself
  FieldOverE,       // the field over E of the base material
  FieldOverG,       // the field over the effective G of the base material
  Zero,             // not computed by the base (derived compounds answer)
  BaseE,            // E of the base material
  BaseG,            // effective G of the base material
  CentroidY,        // y' of the centroid (axis origin)
  CentroidZ,        // z' of the centroid
  ShearRefY,        // y' of the shear centre (shear-centre node)
  ShearRefZ,        // z' of the shear centre
  ShearPrincipalY,  // y of the shear centre in the principal axes
  ShearPrincipalZ,  // z of the shear centre in the principal axes
  RadiusY,          // sqrt(EI_y / EA)
  RadiusZ,          // sqrt(EI_z / EA)
  ModulusY,         // (EI_y / E) / max |z|
  ModulusZ,         // (EI_z / E) / max |y|
};

struct ParamRow {
  Rule rule;
  double CCrSectComp::*field;  // for Field, FieldOverE, FieldOverG
};

// Index = catalogue index.
constexpr ParamRow kParamTable[39] = {
    {Rule::Field, &CCrSectComp::m_dArea},        // 0  Area (true)
    {Rule::FieldOverE, &CCrSectComp::m_dEA},     // 1  Area (eq. base material)
    {Rule::Field, &CCrSectComp::m_dWeight},      // 2  Weight
    {Rule::Field, &CCrSectComp::m_dMass},        // 3  Mass
    {Rule::FieldOverE, &CCrSectComp::m_dEIy},    // 4  I_y
    {Rule::FieldOverE, &CCrSectComp::m_dEIz},    // 5  I_z
    {Rule::FieldOverG, &CCrSectComp::m_dGIt},    // 6  I_t
    {Rule::Zero, nullptr},                       // 7  I_omega (warping/Cw)
    {Rule::Zero, nullptr},                       // 8  I_r (polar)
    {Rule::Field, &CCrSectComp::m_dKappaY},      // 9  Shear constant y
    {Rule::Field, &CCrSectComp::m_dKappaZ},      // 10 Shear constant z
    {Rule::ShearPrincipalY, nullptr},            // 11 Shear center y
    {Rule::ShearPrincipalZ, nullptr},            // 12 Shear center z
    {Rule::CentroidY, nullptr},                  // 13 y' of E-weighted c.o.g.
    {Rule::CentroidZ, nullptr},                  // 14 z' of E-weighted c.o.g.
    {Rule::ShearRefY, nullptr},                  // 15 y' of shear-center
    {Rule::ShearRefZ, nullptr},                  // 16 z' of shear-center
    {Rule::Field, &CCrSectComp::m_dAngle},       // 17 Angle (between y' and y)
    {Rule::FieldOverE, &CCrSectComp::m_dEIyG},   // 18 I_y' (y' at c.o.g.)
    {Rule::FieldOverE, &CCrSectComp::m_dEIzG},   // 19 I_z' (z' at c.o.g.)
    {Rule::FieldOverE, &CCrSectComp::m_dEIyzG},  // 20 I_y'z' (at c.o.g.)
    {Rule::Field, &CCrSectComp::m_dEA},          // 21 Axial stiffness
    {Rule::Field, &CCrSectComp::m_dEIy},         // 22 Bending stiffness EI_y
    {Rule::Field, &CCrSectComp::m_dEIz},         // 23 Bending stiffness EI_z
    {Rule::Field, &CCrSectComp::m_dEIyG},        // 24 Bending stiffness EI_y global
    {Rule::Field, &CCrSectComp::m_dEIzG},        // 25 Bending stiffness EI_z global
    {Rule::Field, &CCrSectComp::m_dEIyzG},       // 26 Bending stiffness EI_yz global
    {Rule::Field, &CCrSectComp::m_dGAsy},        // 27 Shear stiffness y
    {Rule::Field, &CCrSectComp::m_dGAsz},        // 28 Shear stiffness z
    {Rule::Field, &CCrSectComp::m_dGIt},         // 29 Torsion stiffness
    {Rule::Field, &CCrSectComp::m_dGA},          // 30 Unmodified shear stiffness
    {Rule::Zero, nullptr},                       // 31 Warping stiffness
    {Rule::Zero, nullptr},                       // 32 Polar torsional stiffness
    {Rule::BaseE, nullptr},                      // 33 E (base material)
    {Rule::BaseG, nullptr},                      // 34 G (base material)
    {Rule::RadiusY, nullptr},                    // 35 r_y
    {Rule::RadiusZ, nullptr},                    // 36 r_z
    {Rule::ModulusY, nullptr},                   // 37 S_y
    {Rule::ModulusZ, nullptr},                   // 38 S_z
};

double SafeRatio(double num, double den) { return den != 0.0 ? num / den : 0.0; }

}  // namespace

double CCrSectComp::GetParam(unsigned i) {
  if (i >= 39) return 0.0;
  const ParamRow& row = kParamTable[i];
  const double beta = m_dAngle;
  const double yc = GetCoord(0), zc = GetCoord(1);
  switch (row.rule) {
    case Rule::Field:
      return this->*row.field;
    case Rule::FieldOverE:
      return SafeRatio(this->*row.field, GetBaseE());
    case Rule::FieldOverG:
      return SafeRatio(this->*row.field, GetBaseG());
    case Rule::Zero:
      return 0.0;
    case Rule::BaseE:
      return GetBaseE();
    case Rule::BaseG:
      return GetBaseG();
    case Rule::CentroidY:
      return yc;
    case Rule::CentroidZ:
      return zc;
    case Rule::ShearRefY:
      return m_pShearNode ? m_pShearNode->x : 0.0;
    case Rule::ShearRefZ:
      return m_pShearNode ? m_pShearNode->y : 0.0;
    case Rule::ShearPrincipalY:
    case Rule::ShearPrincipalZ: {
      if (!m_pShearNode) return 0.0;
      const double dy = m_pShearNode->x - yc, dz = m_pShearNode->y - zc;
      return row.rule == Rule::ShearPrincipalY ? dy * std::cos(beta) + dz * std::sin(beta)
                                               : dz * std::cos(beta) - dy * std::sin(beta);
    }
    case Rule::RadiusY:
    case Rule::RadiusZ: {
      const double ei = row.rule == Rule::RadiusY ? m_dEIy : m_dEIz;
      return (m_dEA > 0.0 && ei > 0.0) ? std::sqrt(ei / m_dEA) : 0.0;
    }
    case Rule::ModulusY:
    case Rule::ModulusZ: {
      const double e = GetBaseE();
      if (e == 0.0) return 0.0;
      // Largest distance from the centroid perpendicular to the bending axis.
      double dMax = 0.0;
      for (POSITION pos = GetHeadPosition(); pos;) {
        CSection* pSect = CCrSectComp::GetNext(pos);
        for (POSITION np = pSect->GetHeadPosition(); np;) {
          const CSNode* n = static_cast<CSNode*>(pSect->CObList::GetNext(np));
          const double dy = n->x - yc, dz = n->y - zc;
          const double y = dy * std::cos(beta) + dz * std::sin(beta);
          const double z = dz * std::cos(beta) - dy * std::sin(beta);
          dMax = std::max(dMax, std::fabs(row.rule == Rule::ModulusY ? z : y));
        }
      }
      const double inertia = (row.rule == Rule::ModulusY ? m_dEIy : m_dEIz) / e;
      return SafeRatio(inertia, dMax);
    }
  }
  return 0.0;
}

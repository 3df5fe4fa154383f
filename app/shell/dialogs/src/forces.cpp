/*
 * Reduces section forces, entered in chosen axes and at chosen points, to the principal axes with
 * the axial force at C and the shear forces at S. LoadTransForce fills the dialog, the handlers
 * keep components and offsets in step with the user's choices, TransformForces does the reduction,
 * and TakeTransForce hands the numbers back in the same layout. m_nAxes tells which axes the
 * force, moment and offset members are in, so the handlers change it together with a rotation.
 * Axes and points come in model units and are scaled by m_dL to displayed lengths.
 */
#include "dialogs/forces.h"

#include <cmath>

#include "dialogs/ddx.h"
#include "netgeom/axis.h"
#include "netgeom/snode.h"

const char* const CDlgTransForce::kCaption = "Transformation of section forces";
const char* const CDlgForcesTexts::kMassiveCaption = "Section forces (massive)";
const char* const CDlgForcesTexts::kThinCaption = "Section forces (Thin-Walled)";
const char* const CDlgForcesTexts::kTopLine = "All forces (moments) refer to principal axes";

CForceAxes CForceAxes::FromAxis(const CAxis* pAxis) {
  CForceAxes a;
  if (pAxis && pAxis->GetOrigin()) {
    a.y0 = pAxis->GetOrigin()->GetX();
    a.z0 = pAxis->GetOrigin()->GetY();
    if (pAxis->GetDirNode()) a.angle = pAxis->GetAngle();
  }
  return a;
}

// Shifts to the origin before rotating, since the angle turns about that origin. With the origin
// at (10, 0) and a quarter turn, the point (10, 5) becomes (0, 5) and then (5, 0).
void CForceAxes::GlobalToLocal(double y, double z, double& ly, double& lz) const {
  double a = y - y0, b = z - z0;
  GtoLVector(a, b);
  ly = a;
  lz = b;
}

void CForceAxes::GtoLVector(double& a, double& b) const {
  const double c = std::cos(angle), s = std::sin(angle);
  const double na = c * a + s * b, nb = -s * a + c * b;
  a = na;
  b = nb;
}

void CForceAxes::LtoGVector(double& a, double& b) const {
  const double c = std::cos(angle), s = std::sin(angle);
  const double na = c * a - s * b, nb = s * a + c * b;
  a = na;
  b = nb;
}

// Drops a component more than 10000 times smaller than the other, so rounding left by a rotation
// does not appear as a tiny force. Turning (100, 0) by a quarter leaves about 6e-15 beside -100,
// and that becomes 0. At exactly 10000 to 1 nothing changes.
void ZeroNegligible(double& first, double& second) {
  if (std::fabs(first) > 10000.0 * std::fabs(second))
    second = 0.0;
  else if (std::fabs(second) > 10000.0 * std::fabs(first))
    first = 0.0;
}

CDlgTransForce::CDlgTransForce(const CAxis* pAxis, double sy, double sz, const CUnitSettings& units)
    : m_Axes(CForceAxes::FromAxis(pAxis)) {
  m_dL = units.Factor(kQuantityLength, units.Unit(kSlotLength));
  const double F = units.Factor(kQuantityForce, units.Unit(kSlotForce));
  int forceUnit = 0, lengthUnit = 0;
  // The moment unit choice c: force unit c mod 2, length unit 1 below 2, else 0.
  const int c = units.Unit(kSlotMoment);
  // Adding 2 keeps the result at 0 or 1 for a negative c too. Choice 1 gives force unit 1 with
  // length unit 1, choice 2 gives force unit 0 with length unit 0.
  forceUnit = ((c % 2) + 2) % 2;
  lengthUnit = c < 2 ? 1 : 0;
  const double fM = units.Factor(kQuantityForce, forceUnit) * units.Factor(kQuantityLength, lengthUnit);
  // Turns displayed force times displayed length into the displayed moment unit; it is 1 when the
  // moment uses the same force and length units.
  m_dK = fM / (m_dL * F);
  m_dSReferenceY = sy * m_dL;
  m_dSReferenceZ = sz * m_dL;
  double ly = 0.0, lz = 0.0;
  m_Axes.GlobalToLocal(sy, sz, ly, lz);
  m_dSPrincipalY = ly * m_dL;
  m_dSPrincipalZ = lz * m_dL;
}

void CDlgTransForce::GetPointCoords(bool principal, int point, double& y, double& z) const {
  switch (point) {
    case kForcePointO:
      if (principal) {
        m_Axes.GlobalToLocal(0.0, 0.0, y, z);
        y *= m_dL;
        z *= m_dL;
      } else {
        y = z = 0.0;
      }
      break;
    case kForcePointC:
      if (principal) {
        y = z = 0.0;
      } else {
        y = m_Axes.y0 * m_dL;
        z = m_Axes.z0 * m_dL;
      }
      break;
    case kForcePointS:
      y = principal ? m_dSPrincipalY : m_dSReferenceY;
      z = principal ? m_dSPrincipalZ : m_dSReferenceZ;
      break;
    default:
      break;
  }
}

// Rotates without touching m_nAxes, so calling it on values already in principal axes would turn
// them twice. The offsets are vectors in the same axes and must turn with the forces.
void CDlgTransForce::ToPrincipalAxes() {
  m_Axes.GtoLVector(m_dVy, m_dVz);
  m_Axes.GtoLVector(m_dMy, m_dMz);
  m_Axes.GtoLVector(m_dShearOffsetY, m_dShearOffsetZ);
  m_Axes.GtoLVector(m_dAxialOffsetY, m_dAxialOffsetZ);
  ZeroNegligible(m_dMy, m_dMz);
  ZeroNegligible(m_dVy, m_dVz);
  ZeroNegligible(m_dShearOffsetY, m_dShearOffsetZ);
  ZeroNegligible(m_dAxialOffsetY, m_dAxialOffsetZ);
}

void CDlgTransForce::ToReferenceAxes() {
  m_Axes.LtoGVector(m_dVy, m_dVz);
  m_Axes.LtoGVector(m_dMy, m_dMz);
  m_Axes.LtoGVector(m_dShearOffsetY, m_dShearOffsetZ);
  m_Axes.LtoGVector(m_dAxialOffsetY, m_dAxialOffsetZ);
  ZeroNegligible(m_dMy, m_dMz);
  ZeroNegligible(m_dVy, m_dVz);
  ZeroNegligible(m_dShearOffsetY, m_dShearOffsetZ);
  ZeroNegligible(m_dAxialOffsetY, m_dAxialOffsetZ);
}

void CDlgTransForce::OnReferenceAxes() {
  if (m_nAxes == 0) return;
  m_nAxes = 0;
  ToReferenceAxes();
}

void CDlgTransForce::OnPrincipalAxes() {
  if (m_nAxes == 1) return;
  m_nAxes = 1;
  ToPrincipalAxes();
}

// Keeps the load in place while its reference point changes: point plus offset stays the same. An
// offset of (3, 4) from (0, 0) becomes (2, 3) from (1, 1).
void CDlgTransForce::MoveOffset(int oldPoint, int newPoint, double& oy, double& oz) const {
  const bool principal = m_nAxes == 1;
  double y0 = 0.0, z0 = 0.0, y1 = 0.0, z1 = 0.0;
  GetPointCoords(principal, oldPoint, y0, z0);
  GetPointCoords(principal, newPoint, y1, z1);
  oy = y0 + oy - y1;
  oz = z0 + oz - z1;
}

void CDlgTransForce::OnAxialForcePoint(int newPoint) {
  if (newPoint == m_nAxialPoint || newPoint < kForcePointO || newPoint > kForcePointS) return;
  MoveOffset(m_nAxialPoint, newPoint, m_dAxialOffsetY, m_dAxialOffsetZ);
  m_nAxialPoint = newPoint;
}

void CDlgTransForce::OnShearForcePoint(int newPoint) {
  if (newPoint == m_nShearPoint || newPoint < kForcePointO || newPoint > kForcePointS) return;
  MoveOffset(m_nShearPoint, newPoint, m_dShearOffsetY, m_dShearOffsetZ);
  m_nShearPoint = newPoint;
}

// Works in place and leaves m_nAxes as it is, so a second call on the same values would add the
// moments again.
void CDlgTransForce::TransformForces() {
  if (m_nAxes == 0) ToPrincipalAxes();
  double ay = 0.0, az = 0.0, by = 0.0, bz = 0.0;
  GetPointCoords(true, m_nAxialPoint, ay, az);
  GetPointCoords(true, m_nShearPoint, by, bz);
  ay += m_dAxialOffsetY;
  az += m_dAxialOffsetZ;
  by += m_dShearOffsetY;
  bz += m_dShearOffsetZ;
  const double k = m_dK;
  // The axial force moved to C adds its moments; the shear forces moved to S add torsion.
  const double nx = m_dNx, vy = m_dVy, vz = m_dVz;
  // C is the origin of the principal axes, so ay and az are the lever arms themselves, while the
  // shear arms are measured from S. With k = 1, Nx = 10 and ay = 2, Mz falls by 20.
  m_dMz = m_dMz - k * nx * ay;
  m_dMy = m_dMy + k * nx * az;
  m_dTstv = m_dTstv - k * vy * (bz - m_dSPrincipalZ) + k * vz * (by - m_dSPrincipalY);
  ZeroNegligible(m_dMy, m_dMz);
  ZeroNegligible(m_dVy, m_dVz);
}

// The slot order depends on the section type: 6 values for massive, 8 for thin-walled, where
// m_dTwrp in slot 2 moves the later ones back. TakeTransForce must keep the same order.
void LoadTransForce(const CTvlForcesDialog& f, CDlgTransForce& t) {
  const double* v = f.values;
  const CString* l = f.labels;
  if (!f.bThinWalled) {
    t.m_bMassive = true;
    t.m_dNx = v[0], t.m_dTstv = v[1], t.m_dMy = v[2], t.m_dVy = v[3], t.m_dMz = v[4], t.m_dVz = v[5];
    t.m_strNxUnit = l[0], t.m_strTstvUnit = l[1], t.m_strMyUnit = l[2], t.m_strVyUnit = l[3];
    t.m_strMzUnit = l[4], t.m_strVzUnit = l[5];
  } else {
    t.m_bMassive = false;
    t.m_dNx = v[0], t.m_dTstv = v[1], t.m_dTwrp = v[2], t.m_dMy = v[3], t.m_dVy = v[4], t.m_dMz = v[5];
    t.m_dVz = v[6], t.m_dBi = v[7];
    t.m_strNxUnit = l[0], t.m_strTstvUnit = l[1], t.m_strTwrpUnit = l[2], t.m_strMyUnit = l[3];
    t.m_strVyUnit = l[4], t.m_strMzUnit = l[5], t.m_strVzUnit = l[6], t.m_strBiUnit = l[7];
  }
}

void TakeTransForce(const CDlgTransForce& t, CTvlForcesDialog& f) {
  double* v = f.values;
  if (!f.bThinWalled) {
    v[0] = t.m_dNx, v[1] = t.m_dTstv, v[2] = t.m_dMy, v[3] = t.m_dVy, v[4] = t.m_dMz, v[5] = t.m_dVz;
  } else {
    v[0] = t.m_dNx, v[1] = t.m_dTstv, v[2] = t.m_dTwrp, v[3] = t.m_dMy, v[4] = t.m_dVy, v[5] = t.m_dMz;
    v[6] = t.m_dVz, v[7] = t.m_dBi;
  }
}

bool ReadForceTexts(const CString* texts, CTvlForcesDialog& forces, CString* pError) {
  const int n = ForceValueCount(forces);
  // Numbers are collected here first, so a bad text leaves the forces unchanged. The count must
  // not exceed these 8 slots.
  double read[8];
  for (int i = 0; i < n; ++i)
    if (!DdxReadDouble(texts[i], read[i], pError)) return false;
  for (int i = 0; i < n; ++i) forces.values[i] = read[i];
  return true;
}

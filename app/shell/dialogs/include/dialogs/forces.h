#pragma once
// The section-forces dialogs (CDlgForces "Section forces (massive)", CDlgForcesThW "Section
// forces (Thin-Walled)") and the transformation of section forces (CDlgTransForce,
// "Transformation of section forces"), without widgets. All values are in display units.
//
// The forces dialogs work on the document's CTvlForcesDialog record (doc/host.h): massive
// values N_x, M_x,stv, M_y, V_y, M_z, V_z; thin-walled N_x, M_x,stv, M_x,wrp, M_y, V_y, M_z,
// V_z, Bi.
#include "dialogs/export.h"
#include "dimconv/dimconv.h"
#include "doc/host.h"
#include "mfc/mfc.h"

class CAxis;

// The principal axes as the transformation needs them: the origin C in reference
// coordinates and the angle from the reference y-axis to the principal y-axis.
struct TVLDLG_API CForceAxes {
  double y0 = 0.0, z0 = 0.0, angle = 0.0;
  // From the compound's principal axis (null: the reference axes themselves).
  static CForceAxes FromAxis(const CAxis* pAxis);
  // A point's reference coordinates in principal axes (translation and rotation).
  void GlobalToLocal(double y, double z, double& ly, double& lz) const;
  // A vector from reference to principal directions and back (rotation only).
  void GtoLVector(double& a, double& b) const;
  void LtoGVector(double& a, double& b) const;
};

// Zeroes the negligible one of a pair: when |first| > 10000 |second| the second becomes 0,
// else when |second| > 10000 |first| the first does (strict comparisons).
TVLDLG_API void ZeroNegligible(double& first, double& second);

// Reference points of the force groups.
enum : int { kForcePointO = 0, kForcePointC = 1, kForcePointS = 2 };

class TVLDLG_API CDlgTransForce {
 public:
  static const char* const kCaption;  // "Transformation of section forces"
  // On the compound's principal axis (not owned; may be null) and the shear centre's
  // reference coordinates in mm; the lengths are shown in the length unit of units.
  CDlgTransForce(const CAxis* pAxis, double sy, double sz, const CUnitSettings& units);

  bool m_bMassive = true;
  double m_dNx = 0.0;
  double m_dAxialOffsetY = 0.0, m_dAxialOffsetZ = 0.0;
  double m_dBi = 0.0;
  double m_dTstv = 0.0;
  double m_dTwrp = 0.0;
  double m_dMy = 0.0;
  double m_dVy = 0.0;
  double m_dVz = 0.0;
  int m_nAxes = 1;  // 0 reference axes, 1 principal axes
  double m_dMz = 0.0;
  CString m_strNxUnit, m_strBiUnit, m_strTstvUnit, m_strTwrpUnit, m_strMyUnit, m_strVyUnit, m_strMzUnit, m_strVzUnit;
  double m_dShearOffsetY = 0.0, m_dShearOffsetZ = 0.0;
  int m_nAxialPoint = kForcePointC;
  int m_nShearPoint = kForcePointS;

  // The label of the torsion field: "M_x =" in massive mode, else "T_stv =".
  CString TorsionLabel() const { return m_bMassive ? "M_x =" : "T_stv ="; }
  // T_wrp and Bi can be edited in thin-walled mode only.
  bool WarpingEnabled() const { return !m_bMassive; }

  // Coordinates of a reference point in display length, in principal axes or reference
  // axes; another point leaves y and z untouched.
  void GetPointCoords(bool principal, int point, double& y, double& z) const;
  // Re-express the four vectors (shear forces, moments, both offsets) in the other axes and
  // zero their negligible components.
  void ToPrincipalAxes();
  void ToReferenceAxes();
  // The axes choice changed (after the fields were read): the vectors follow it.
  void OnReferenceAxes();
  void OnPrincipalAxes();
  // The point of a force group changed to newPoint: the offset is re-expressed so that the
  // force keeps acting where it did.
  void OnAxialForcePoint(int newPoint);
  void OnShearForcePoint(int newPoint);
  // After OK: to principal axes, the axial force moved to C and the shear forces to S.
  void TransformForces();

  // Display length per mm, and display moment per (display force × display length).
  double LengthFactor() const { return m_dL; }
  double MomentFactor() const { return m_dK; }

 private:
  void MoveOffset(int oldPoint, int newPoint, double& oy, double& oz) const;
  CForceAxes m_Axes;
  double m_dL;
  double m_dK;
  double m_dSPrincipalY, m_dSPrincipalZ;
  double m_dSReferenceY, m_dSReferenceZ;
};

// The forces dialogs' texts.
struct TVLDLG_API CDlgForcesTexts {
  static const char* const kMassiveCaption;  // "Section forces (massive)"
  static const char* const kThinCaption;     // "Section forces (Thin-Walled)"
  static const char* const kTopLine;         // "All forces (moments) refer to principal axes"
};

// "&Other" is offered when the compound gives a principal axis.
inline bool ForcesOtherEnabled(const CTvlForcesDialog& dlg) { return dlg.pAxis != nullptr; }
// The transformation dialog for the forces record: its mode, values and unit labels.
TVLDLG_API void LoadTransForce(const CTvlForcesDialog& forces, CDlgTransForce& trans);
// The transformed values back into the record (massive: six, thin-walled: eight).
TVLDLG_API void TakeTransForce(const CDlgTransForce& trans, CTvlForcesDialog& forces);
// Reads the typed values of the record's fields (six or eight texts in the record's order).
// Only when every text is a number are the values taken; else nothing changes and *pError
// holds the framework's message.
TVLDLG_API bool ReadForceTexts(const CString* texts, CTvlForcesDialog& forces, CString* pError);
inline int ForceValueCount(const CTvlForcesDialog& dlg) { return dlg.bThinWalled ? 8 : 6; }

/*
 * Keeps the display state of a result view and turns it into legend labels, extents and projection
 * matrices, while drawing is left to the host. Commands change a style bit, a scale or a camera
 * value and then ask the host to redraw, first invalidating its list where the drawn content
 * changes. The stress scale is read through CurrentScales, which reloads it when the compound or
 * its results change. Extents and depth bounds combine the model's coordinates with the scaled
 * stress range, so both follow the chosen stress kind.
 */
#include "views/resview.h"

#include <algorithm>
#include <cmath>

#include "mfc/format.h"

#include "dimconv/slots.h"
#include "profilelib/crsectcomp.h"
#include "thinwall/tvlthinwalled.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The smallest and largest field of view the perspective takes (degrees).
constexpr double kFovStep = 2.5;
// The limits keep the half angle away from 0 and 90 degrees, where its tangent would be zero or
// unbounded.
constexpr double kFovMin = 0.5;
constexpr double kFovMax = 179.5;

// The program's printf (three-digit exponents, as the report prints them).
std::string FormatValue(double v, int format, int decimals) {
  // The spaces at both ends are part of the label. Formats other than E and F fall through to %g,
  // where decimals counts significant digits.
  if (format == kFormatE) return TvlFormatStd("%s%.*e%s", " ", decimals, v, " ");
  if (format == kFormatF) return TvlFormatStd("%s%.*f%s", " ", decimals, v, " ");
  return TvlFormatStd("%s%.*g%s", " ", decimals, v, " ");
}

// The four extents widened so that they cover the model's coordinates.
void WidenByModel(CCrSectComp* comp, double& maxY, double& maxZ, double& minY, double& minZ) {
  double ay = 0, az = 0, iy = 0, iz = 0;
  if (!comp || !comp->GetMaxMinCoord(ay, az, iy, iz)) return;
  maxY = std::max(maxY, ay);
  maxZ = std::max(maxZ, az);
  minY = std::min(minY, iy);
  minZ = std::min(minZ, iz);
}

}  // namespace

// Nine labels run from -M to M in steps of M / 4, spaced 0.97 / 8 = 0.12125 apart. For M = 100
// they read -100, -75 and so on up to 100, with the middle one replaced by 0.0 and the unit.
std::vector<CLegendLabel> LegendLabels(double dMaxAbs, const std::string& unit, int format, int decimals) {
  std::vector<CLegendLabel> labels;
  const double M = std::fabs(dMaxAbs);
  for (int k = 0; k < 8; ++k) {
    const double v = -M + k * M / 4.0;
    if (-M * 0.0001 < v && v < M * 0.0001)
      labels.push_back({" 0.0 " + unit, -1, 1.0, k * 0.12125});
    else
      labels.push_back({FormatValue(v, format, decimals), 32 * k, 1.0, k * 0.12125});
  }
  // The top label is added apart from the loop because 32 * 8 would give 256, one beyond 255.
  labels.push_back({FormatValue(M, format, decimals), 255, 1.0, 0.97});
  return labels;
}

// Column-major, as OpenGL expects. fovy is the full vertical angle in degrees, so dividing by 360
// gives the half angle in radians: 90 degrees gives f = 1. zNear and zFar must differ.
void PerspectiveMatrix(double fovy, double aspect, double zNear, double zFar, double m[16]) {
  std::fill(m, m + 16, 0.0);
  const double f = 1.0 / std::tan(fovy * kPi / 360.0);
  m[0] = f / aspect;
  m[5] = f;
  m[10] = (zFar + zNear) / (zNear - zFar);
  m[11] = -1.0;
  m[14] = 2.0 * zFar * zNear / (zNear - zFar);
}

// Maps the box to -1..1 on each axis, so no pair of opposite bounds may be equal. Bounds symmetric
// about zero make the shift terms vanish.
void OrthoMatrix(double l, double r, double b, double t, double n, double f, double m[16]) {
  std::fill(m, m + 16, 0.0);
  m[0] = 2.0 / (r - l);
  m[5] = 2.0 / (t - b);
  m[10] = -2.0 / (f - n);
  m[12] = -(r + l) / (r - l);
  m[13] = -(t + b) / (t - b);
  m[14] = -(f + n) / (f - n);
  m[15] = 1.0;
}

void LookAtMatrix(const double eye[3], const double centre[3], const double up[3], double m[16]) {
  double fw[3] = {centre[0] - eye[0], centre[1] - eye[1], centre[2] - eye[2]};
  const double lf = std::sqrt(fw[0] * fw[0] + fw[1] * fw[1] + fw[2] * fw[2]);
  // If eye and centre coincide the direction stays zero instead of being divided by zero.
  if (lf > 0)
    for (double& c : fw) c /= lf;
  // s = f x up, u = s x f
  double s[3] = {fw[1] * up[2] - fw[2] * up[1], fw[2] * up[0] - fw[0] * up[2], fw[0] * up[1] - fw[1] * up[0]};
  // This length is zero when up is parallel to the viewing direction.
  const double ls = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
  if (ls > 0)
    for (double& c : s) c /= ls;
  const double u[3] = {s[1] * fw[2] - s[2] * fw[1], s[2] * fw[0] - s[0] * fw[2], s[0] * fw[1] - s[1] * fw[0]};
  std::fill(m, m + 16, 0.0);
  for (int i = 0; i < 3; ++i) {
    // The camera axes become the rows of the rotation. The forward axis is negated because the
    // camera looks along its negative z.
    m[i * 4 + 0] = s[i];
    m[i * 4 + 1] = u[i];
    m[i * 4 + 2] = -fw[i];
  }
  m[15] = 1.0;
  // then the translation by -eye
  for (int row = 0; row < 3; ++row) m[12 + row] = -(m[row] * eye[0] + m[4 + row] * eye[1] + m[8 + row] * eye[2]);
}

CResView::CResView(CTarvelDoc* pDoc, IResViewHost* pHost) : m_pDoc(pDoc), m_pHost(pHost) {}

CResView::~CResView() = default;

CCrSectComp* CResView::GetCompound() const { return m_pDoc ? m_pDoc->GetCrSectComp() : nullptr; }

// A negative kind means this view has made no choice of its own, so the document's stored kind
// applies.
int CResView::GetStressKind() const {
  if (m_nStressKind >= 0) return m_nStressKind;
  return m_pDoc ? m_pDoc->StoredStressKind() : 0;
}

CResultScales& CResView::CurrentScales() const {
  const CCrSectComp* comp = GetCompound();
  if (!comp) return m_scales.scales;
  // A new compound resets all scales, while new results reload only the stress scale. With both
  // stamps unchanged, a factor set by the user survives. The returned reference is writable, and
  // the jack commands change the scale through it.
  if (comp->CompoundStamp() != m_scales.compoundStamp) {
    m_scales.scales = CResultScales();
    m_scales.scales.stress = comp->GetStressScale();
  } else if (comp->ResultsStamp() != m_scales.resultsStamp) {
    m_scales.scales.stress = comp->GetStressScale();
  }
  m_scales.compoundStamp = comp->CompoundStamp();
  m_scales.resultsStamp = comp->ResultsStamp();
  return m_scales.scales;
}

const CResultScales& CResView::Scales() const { return CurrentScales(); }

CResView::CScalesState CResView::ScalesState() const {
  // Brings the state up to date before it is copied, so that the scales and their stamps belong
  // together.
  CurrentScales();
  return m_scales;
}

// The stamps travel with the scales: if they do not match this view's compound, the next
// CurrentScales call reloads the scale.
void CResView::ContinueScales(const CScalesState& state) { m_scales = state; }

bool CResView::GetShownStressRange(double& dMax, double& dMin) const {
  CCrSectComp* comp = GetCompound();
  return comp && comp->GetMaxMinStress(GetStressKind(), dMax, dMin);
}

void CResView::StressScaleChanged() {
  CCrSectComp* comp = GetCompound();
  if (comp && m_pHost) m_pHost->ClipDialogStressScale(Scales().stress);
  if (m_pHost) {
    m_pHost->InvalidateList();
    m_pHost->Redraw(true);
  }
}

void CResView::OnJackUp() {
  CCrSectComp* comp = GetCompound();
  if (!comp) return;
  CurrentScales().stress *= 1.25;
  StressScaleChanged();
}

void CResView::OnJackDown() {
  CCrSectComp* comp = GetCompound();
  if (!comp) return;
  // 0.8 is the inverse of 1.25, so one step down undoes one step up apart from rounding.
  CurrentScales().stress *= 0.8;
  StressScaleChanged();
}

void CResView::NormalizeStressScale() {
  CCrSectComp* comp = GetCompound();
  if (!comp) return;
  double maxY = 0, maxZ = 0, minY = 0, minZ = 0;
  comp->GetMaxMinCoord(maxY, maxZ, minY, minZ);
  const double dY = std::fabs(maxY - minY), dZ = std::fabs(maxZ - minZ);
  const double D = dY > dZ ? dY : dZ;
  double sMax = 0, sMin = 0;
  GetShownStressRange(sMax, sMin);
  const double S = std::max(std::fabs(sMax), std::fabs(sMin));
  // The largest stress is drawn a third as high as the larger model dimension.
  if (S != 0 && std::isfinite(S)) CurrentScales().stress = D * 0.3333333333333333 / S;
  StressScaleChanged();
}

// Unlike StressScaleChanged this does not report the scale back to the clip dialog.
void CResView::SetStressScale(double scale) {
  CurrentScales().stress = scale;
  if (m_pHost) {
    m_pHost->InvalidateList();
    m_pHost->Redraw(true);
  }
}

void CResView::OnStressComponent(int index) {
  CCrSectComp* comp = GetCompound();
  if (!comp || index < 0) return;
  // The kind must be set before normalizing, which reads the stress range of the current kind.
  m_nStressKind = index;
  if (m_pHost && (m_pHost->FrameSettings() & 2u)) NormalizeStressScale();
  if (m_pHost) {
    m_pHost->InvalidateList();
    m_pHost->Redraw(false);
    m_pHost->StressComponentChanged();
  }
}

void CResView::OnTwoDimensional() {
  m_uiStyle ^= kResTwoDimensional;
  if (m_pHost) {
    m_pHost->InvalidateList();
    m_pHost->Redraw(false);
  }
}

void CResView::CalcModelExtents() {
  m_dMaxY = m_dMaxZ = -1.0;
  m_dMinY = m_dMinZ = 0.0;
  m_dMaxStressHeight = m_dMinStressHeight = 0.0;
  CCrSectComp* comp = GetCompound();
  // The flat diagrams of the two-dimensional mode (drawn without light) need their heights too.
  const bool heights = m_pHost && (m_pHost->LightingFlag() || (m_uiStyle & kResTwoDimensional));
  if (comp && heights && (m_uiStyle & (kResColorPlot | kResWireframe)))
    GetShownStressRange(m_dMaxStressHeight, m_dMinStressHeight);
  if (m_dMaxStressHeight < 0) m_dMaxStressHeight = 0;
  if (m_dMinStressHeight > 0) m_dMinStressHeight = 0;
  if (m_pDoc) WidenByModel(m_pDoc->GetCrSectComp(), m_dMaxY, m_dMaxZ, m_dMinY, m_dMinZ);
  const double scale = Scales().stress;
  m_dMaxStressHeight *= scale;
  m_dMinStressHeight *= scale;
  if (m_uiStyle & kResTwoDimensional) {
    // Room for the diagrams drawn in the plane.
    const double H = 0.8 * std::max(m_dMaxStressHeight, std::fabs(m_dMinStressHeight));
    m_dMaxStressHeight = m_dMinStressHeight = 0.0;
    m_dMaxY += H;
    m_dMaxZ += H;
    m_dMinY -= H;
    m_dMinZ -= H;
  }
  m_dMaxY += std::fabs(0.05 * (m_dMaxY - m_dMinY));
  m_dMaxZ += std::fabs(0.05 * (m_dMaxZ - m_dMinZ));
  m_dMinY -= std::fabs(0.05 * (m_dMaxY - m_dMinY));
  m_dMinZ -= std::fabs(0.05 * (m_dMaxZ - m_dMinZ));
}

// Returns the largest distance from zero among the coordinates and scaled stresses, plus the
// window's half extents if asked. It is not negative, because the Z extents start at 0 and are
// only widened.
double CResView::DepthBound(bool bWindow, double w, double h) const {
  double sMax = 0, sMin = 0;
  CCrSectComp* comp = GetCompound();
  if (comp) {
    GetShownStressRange(sMax, sMin);
    const double s = Scales().stress;
    sMax *= s;
    sMin *= s;
  }
  double maxY = sMax, maxZ = 0, minY = sMin, minZ = 0;
  WidenByModel(comp, maxY, maxZ, minY, minZ);
  double m = std::max({maxY, maxZ, -minZ, -minY});
  if (bWindow) m = std::max({m, w, h});
  return m;
}

double CResView::ProjectionFov() const { return std::clamp(m_dPerspFov, kFovMin, kFovMax); }

bool CResView::SetViewVolume(double w, double h, double projection[16], double lookAt[16]) const {
  const double m = DepthBound(true, w, h);
  if (m_bPerspective) {
    // A window without height has no aspect: the square one stands in.
    const double aspect = h > 0 && w > 0 ? w / h : 1.0;
    // The eye stands at 1.5 camera distances, so the near plane lies at z = 0.5 * m_dCameraDist
    // and the far plane at z = -2 * m_dExtrusion.
    PerspectiveMatrix(ProjectionFov(), aspect, m_dCameraDist, 1.5 * m_dCameraDist + 2.0 * m_dExtrusion, projection);
    const double eye[3] = {0, 0, 1.5 * m_dCameraDist}, centre[3] = {0, 0, 0}, up[3] = {0, 1, 0};
    LookAtMatrix(eye, centre, up, lookAt);
  } else {
    // w and h are half extents. The look-at matrix becomes the identity because this projection
    // needs no eye position.
    OrthoMatrix(-w, w, -h, h, -2.0 * m, 2.0 * m, projection);
    std::fill(lookAt, lookAt + 16, 0.0);
    lookAt[0] = lookAt[5] = lookAt[10] = lookAt[15] = 1.0;
  }
  return true;
}

int CResView::GetViewVolume(double*& bounds) const {
  double a = 0, b = 0;
  if (m_pHost) m_pHost->WindowHalfExtents(a, b);
  const double m = DepthBound(false, 0, 0);
  // The caller owns the array of six bounds and must release it with delete[].
  bounds = new double[6]{-a, a, -b, b, -2.0 * m, 2.0 * m};
  return 1;
}

void CResView::OnZoomModel() {
  if (m_bPerspective) {
    // The extents must be fresh, since E is taken from them.
    CalcModelExtents();
    m_dPerspFov = 40.0;
    const double E = std::max({m_dMaxY, m_dMaxZ, std::fabs(m_dMinY), std::fabs(m_dMinZ)});
    // For E = 100 the near plane is 286.5 from the eye. There the 40-degree view reaches about 104
    // to each side, just enough to hold the extents.
    m_dCameraDist = E * 2.864788975661223;
    m_dExtrusion = E * 10.0;
    if (m_pHost) m_pHost->Redraw(false);
  } else if (m_pHost) {
    m_pHost->ZoomToFit();
  }
}

void CResView::OnZoomIn() {
  // Starting from 40 the field narrows in steps down to 2.5; the next step would give 0 and is
  // refused.
  if (m_bPerspective) {
    // The field of view stays above 0 degrees.
    if (m_dPerspFov - kFovStep >= kFovMin) m_dPerspFov -= kFovStep;
    if (m_pHost) m_pHost->Redraw(false);
  } else if (m_pHost) {
    m_pHost->ZoomBy(1.2);
  }
}

void CResView::OnZoomOut() {
  if (m_bPerspective) {
    // ... and below 180 degrees.
    if (m_dPerspFov + kFovStep <= kFovMax) m_dPerspFov += kFovStep;
    if (m_pHost) m_pHost->Redraw(false);
  } else if (m_pHost) {
    m_pHost->ZoomBy(1.0 / 1.2);
  }
}

void CResView::OnDistanceDecrease() {
  // The factor is 1 / 1.1, the inverse of OnDistanceIncrease. The distance enters only the camera
  // matrices, so the list is not invalidated.
  m_dCameraDist *= 0.9090909090909091;
  if (m_pHost) m_pHost->Redraw(false);
}

void CResView::OnDistanceIncrease() {
  m_dCameraDist *= 1.1;
  if (m_pHost) m_pHost->Redraw(false);
}

void CResView::OnExtrusionDecrease() {
  m_dExtrusion *= 0.9090909090909091;
  if (m_pHost) {
    m_pHost->InvalidateList();
    m_pHost->Redraw(true);
  }
}

void CResView::OnExtrusionIncrease() {
  m_dExtrusion *= 1.1;
  if (m_pHost) {
    m_pHost->InvalidateList();
    m_pHost->Redraw(true);
  }
}

namespace {
// The list is invalidated before the redraw so that the drawing reflects the new bit.
void Toggle(unsigned& style, unsigned bit, IResViewHost* host) {
  style ^= bit;
  if (host) {
    host->InvalidateList();
    host->Redraw(true);
  }
}
}  // namespace

void CResView::OnColorPlot() { Toggle(m_uiStyle, kResColorPlot, m_pHost); }
void CResView::OnWireframe() { Toggle(m_uiStyle, kResWireframe, m_pHost); }
void CResView::OnLighting() { Toggle(m_uiStyle, kResLighting, m_pHost); }

void CResView::OnPointer() {
  if (!CanPointer()) return;
  m_nPointerMode = m_nPointerMode == 1 ? 0 : 1;
  if (m_pHost) m_pHost->Redraw(false);
}

// 1 means the bit is set and 0 that it is clear. 2 is returned for a clear bit when there is no
// document or its calculation state is 0.
int CResView::StyleCheck(unsigned bit) const {
  if (m_uiStyle & bit) return 1;
  return m_pDoc && m_pDoc->m_nCalcState != 0 ? 0 : 2;
}

// Returns true while a colour plot or wireframe is shown. Otherwise it switches lighting on, and
// redraws only on that change, so repeated calls cause no further redraws.
bool CResView::UpdateLighting() {
  if (m_uiStyle & (kResColorPlot | kResWireframe)) return true;
  if (!(m_uiStyle & kResLighting)) {
    m_uiStyle |= kResLighting;
    if (m_pHost) {
      m_pHost->InvalidateList();
      m_pHost->Redraw(true);
    }
  }
  return false;
}

std::vector<CLegendLabel> CResView::StressLegend() const {
  if (!HasResults()) return {};
  CCrSectComp* comp = GetCompound();
  int slot = kSlotStress;
  // Kind 8 of a thin-walled compound takes its number format from the omega slot.
  if (comp && DYNAMIC_DOWNCAST(CTvlThinWalled, comp) && GetStressKind() == 8) slot = kSlotOmega;
  double dMax = 0, dMin = 0;
  CString unit;
  if (!m_pDoc->GetActStressRange(GetStressKind(), dMax, dMin, unit, false)) return {};
  const CUnitSettings units = CUnitSettings::Current();
  // The legend is symmetric about zero: a range of -120 to 80 gives labels from -120 to 120.
  const double M = std::max(std::fabs(dMax), std::fabs(dMin));
  return LegendLabels(M, unit.GetString(), units.Format(slot), units.Decimals(slot));
}

// Pane 1 accepts only text starting with Y and pane 2 only text starting with Z. Empty text is
// ignored, so the pane keeps what it showed.
void CResView::StatusBarCoordText(const CString& text, int pane) {
  if (text.IsEmpty() || !m_pHost) return;
  const char first = text.GetString()[0];
  if (pane == 1 && first != 'Y') return;
  if (pane == 2 && first != 'Z') return;
  m_pHost->ShowStatusText(text, pane);
}

// n is an index, so the array needs at least n + 1 values. Setting treats any nonzero value as
// solid and requests no redraw.
void CResView::SetViewParam(double* pValues, int n, bool bGet) {
  if (!pValues || n < 0) return;
  if (bGet)
    pValues[n] = m_bSolid ? 1.0 : 0.0;
  else
    m_bSolid = pValues[n] != 0.0;
}

// The drawing colours and sizes, all in one place (huetable/huetable.h).
#include "huetable/huetable.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Fills a colour ramp, turns values into ramp indices and keeps the drawing globals in step with
// one snapshot struct. HueDefaultStatics builds the default snapshot, with the ramp from
// HueDefaultRamp, and kDefaults holds it for the life of the library. Save copies the globals into
// a snapshot, Restore copies a snapshot back, and Reset is a Restore from kDefaults. The order of
// definitions matters: kDefaults comes first, then the globals, then hueInit, whose constructor
// runs the first reset. The two index functions touch none of this state.
struct RampStop {
  double at, r, g, b;
};

// Blue, cyan, green, yellow, red at equal spacing.
constexpr RampStop kStops[] = {
    {0.0, 0.0, 0.0, 1.0}, {0.25, 0.0, 1.0, 1.0}, {0.5, 0.0, 1.0, 0.0}, {0.75, 1.0, 1.0, 0.0}, {1.0, 1.0, 0.0, 0.0}};

}  // namespace

void HueDefaultRamp(double ramp[kHueRampSize][4]) {
  for (int i = 0; i < kHueRampSize; ++i) {
    const double t = i / double(kHueRampSize - 1);
    // Finds the segment from stop k to k + 1 that holds t; the limit k < 3 keeps k + 1 on the last
    // stop. With 256 entries, i = 128 gives t = 0.50196, so k = 2 and f = 0.0078: green with a
    // trace of red. A t exactly on an inner stop stays in the lower segment with f = 1, which
    // yields the same colour.
    int k = 0;
    while (k < 3 && t > kStops[k + 1].at) ++k;
    const RampStop& a = kStops[k];
    const RampStop& b = kStops[k + 1];
    const double f = (t - a.at) / (b.at - a.at);
    ramp[i][0] = a.r + f * (b.r - a.r);
    ramp[i][1] = a.g + f * (b.g - a.g);
    ramp[i][2] = a.b + f * (b.b - a.b);
    ramp[i][3] = 1.0;
  }
}

// Maps -r..r linearly to 0..255, rounding to the nearest index: v = 50 with r = 100 gives
// floor(1.5 * 127.5 + 0.5) = 191. Unusable input returns 127, while v = 0 returns 128, so the two
// differ by one entry.
int HueRampIndex(double v, double r) {
  // Written as !(r > 0.0) so that a NaN range is refused along with zero and negative ones.
  if (!(r > 0.0) || !std::isfinite(r) || !std::isfinite(v)) return 127;
  const double index = std::floor((v / r + 1.0) * 127.5 + 0.5);
  // Tested while still a double, because converting a value too large for int is undefined. The
  // test follows the rounding, so a v less than about 0.4 % of r beyond either end still gets the
  // end colour.
  if (index < 0.0 || index > 255.0) return 127;
  return (int)index;
}

// Same rounding and fallback as HueRampIndex, but for bounds that need not lie around zero: 45 in
// 0..90 gives floor(127.5 + 0.5) = 128. Equal or reversed bounds return 127, which also keeps the
// division from a zero width.
int HueRampIndexBetween(double v, double lo, double hi) {
  if (!(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(v)) return 127;
  const double index = std::floor((v - lo) / (hi - lo) * 255.0 + 0.5);
  if (index < 0.0 || index > 255.0) return 127;
  return (int)index;
}

HueTableStatics HueDefaultStatics() {
  HueTableStatics s{};
  const float mdView[4] = {0.16f, 0.18f, 0.22f, 1.0f};
  const float rsView[4] = {0.16f, 0.18f, 0.22f, 1.0f};
  const float inv[4] = {0.92f, 0.92f, 0.92f, 1.0f};
  const float text[4] = {1.0f, 0.85f, 0.25f, 1.0f};
  const double material[4] = {0.62, 0.66, 0.72, 1.0};
  const double axis[4] = {1.0, 0.35, 0.35, 1.0};
  const double grid[4] = {0.35, 0.38, 0.44, 1.0};
  // These copies move raw bytes without conversion, so each local array must have the element type
  // and length of its field: float for backgrounds, text and light, double for material, axis and
  // grid.
  std::memcpy(s.bckMdView, mdView, sizeof mdView);
  std::memcpy(s.bckRsView, rsView, sizeof rsView);
  std::memcpy(s.invBckGrnd, inv, sizeof inv);
  std::memcpy(s.textClr, text, sizeof text);
  std::memcpy(s.materialColor, material, sizeof material);
  std::memcpy(s.axisColor, axis, sizeof axis);
  std::memcpy(s.gridColor, grid, sizeof grid);
  HueDefaultRamp(s.ramp);
  const float position[4] = {0.0f, 0.0f, 1.0f, 0.0f};
  const float ambient[4] = {0.3f, 0.3f, 0.3f, 1.0f};
  const float diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
  std::memcpy(s.lightPosition, position, sizeof position);
  std::memcpy(s.lightAmbient, ambient, sizeof ambient);
  std::memcpy(s.lightDiffuse, diffuse, sizeof diffuse);
  s.thinEdge = 1.0;
  s.mediumEdge = 2.0;
  s.smallPoint = 2.0;
  s.mediumSPoint = 4.0;
  s.mediumLPoint = 6.0;
  s.largePoint = 8.0;
  s.fringeNum = 5;
  s.offsetPolygon = true;
  s.offsetFact = 1.0f;
  s.offsetUnit = 1.0f;
  return s;
}

namespace {
// Initialised at run time, in order of definition within this file, so it must stay above the
// arrays that read it and above hueInit.
const HueTableStatics kDefaults = HueDefaultStatics();
}  // namespace

float fBckClrMdView[4] = {kDefaults.bckMdView[0], kDefaults.bckMdView[1], kDefaults.bckMdView[2],
                          kDefaults.bckMdView[3]};
float fBckClrRsView[4] = {kDefaults.bckRsView[0], kDefaults.bckRsView[1], kDefaults.bckRsView[2],
                          kDefaults.bckRsView[3]};
float glcInvBckGrnd[4] = {kDefaults.invBckGrnd[0], kDefaults.invBckGrnd[1], kDefaults.invBckGrnd[2],
                          kDefaults.invBckGrnd[3]};
float glcTextClr[4] = {kDefaults.textClr[0], kDefaults.textClr[1], kDefaults.textClr[2], kDefaults.textClr[3]};
// From here on the globals have no initialiser: they are zero until hueInit runs. Static
// initialisers of other source files may run earlier and would then see those zeros.
double dMaterialColor[4];
double dAxisColor[4];
double dGridColor[4];
double dColorIndex[kHueRampSize][4];
float fLightPosition[4];
float fLightAmbient[4];
float fLightDiffuse[4];
double THIN_EDGE;
double MEDIUM_EDGE;
double SMALL_POINT;
double MEDIUM_S_POINT;
double MEDIUM_L_POINT;
double LARGE_POINT;
unsigned uiFringeNum;
bool bOffsetPolygon;
float glfOffsetFact;
float glfOffsetUnit;

// A new drawing global needs a line here, in HueRestoreStatics and in HueDefaultStatics; otherwise
// a save and restore loses its change or a reset sets it to zero.
HueTableStatics HueSaveStatics() {
  HueTableStatics s{};
  std::memcpy(s.bckMdView, fBckClrMdView, sizeof s.bckMdView);
  std::memcpy(s.bckRsView, fBckClrRsView, sizeof s.bckRsView);
  std::memcpy(s.invBckGrnd, glcInvBckGrnd, sizeof s.invBckGrnd);
  std::memcpy(s.textClr, glcTextClr, sizeof s.textClr);
  std::memcpy(s.materialColor, dMaterialColor, sizeof s.materialColor);
  std::memcpy(s.axisColor, dAxisColor, sizeof s.axisColor);
  std::memcpy(s.gridColor, dGridColor, sizeof s.gridColor);
  std::memcpy(s.ramp, dColorIndex, sizeof s.ramp);
  std::memcpy(s.lightPosition, fLightPosition, sizeof s.lightPosition);
  std::memcpy(s.lightAmbient, fLightAmbient, sizeof s.lightAmbient);
  std::memcpy(s.lightDiffuse, fLightDiffuse, sizeof s.lightDiffuse);
  s.thinEdge = THIN_EDGE;
  s.mediumEdge = MEDIUM_EDGE;
  s.smallPoint = SMALL_POINT;
  s.mediumSPoint = MEDIUM_S_POINT;
  s.mediumLPoint = MEDIUM_L_POINT;
  s.largePoint = LARGE_POINT;
  s.fringeNum = uiFringeNum;
  s.offsetPolygon = bOffsetPolygon;
  s.offsetFact = glfOffsetFact;
  s.offsetUnit = glfOffsetUnit;
  return s;
}

void HueRestoreStatics(const HueTableStatics& s) {
  std::memcpy(fBckClrMdView, s.bckMdView, sizeof s.bckMdView);
  std::memcpy(fBckClrRsView, s.bckRsView, sizeof s.bckRsView);
  std::memcpy(glcInvBckGrnd, s.invBckGrnd, sizeof s.invBckGrnd);
  std::memcpy(glcTextClr, s.textClr, sizeof s.textClr);
  std::memcpy(dMaterialColor, s.materialColor, sizeof s.materialColor);
  std::memcpy(dAxisColor, s.axisColor, sizeof s.axisColor);
  std::memcpy(dGridColor, s.gridColor, sizeof s.gridColor);
  std::memcpy(dColorIndex, s.ramp, sizeof s.ramp);
  std::memcpy(fLightPosition, s.lightPosition, sizeof s.lightPosition);
  std::memcpy(fLightAmbient, s.lightAmbient, sizeof s.lightAmbient);
  std::memcpy(fLightDiffuse, s.lightDiffuse, sizeof s.lightDiffuse);
  THIN_EDGE = s.thinEdge;
  MEDIUM_EDGE = s.mediumEdge;
  SMALL_POINT = s.smallPoint;
  MEDIUM_S_POINT = s.mediumSPoint;
  MEDIUM_L_POINT = s.mediumLPoint;
  LARGE_POINT = s.largePoint;
  uiFringeNum = s.fringeNum;
  bOffsetPolygon = s.offsetPolygon;
  glfOffsetFact = s.offsetFact;
  glfOffsetUnit = s.offsetUnit;
}

void HueResetStatics() { HueRestoreStatics(kDefaults); }

namespace {
// The globals that are not constant-initialised take their defaults when the library loads.
struct HueInit {
  // Also rewrites the four arrays already set from kDefaults, with the same values.
  HueInit() { HueResetStatics(); }
} hueInit;
}  // namespace

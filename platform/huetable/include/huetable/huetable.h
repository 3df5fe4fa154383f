#pragma once
// huetable: the program-wide drawing colours and sizes of the OpenGL drawing. The values are
// plain globals that the drawing code reads by name and the options pages write; they are
// defined in src/huetable.cpp and gathered in HueTableStatics for save, restore and reset.
//
// Defaults: the views draw on a dark blue-grey background, so the contrast colour is a light
// grey and labels are a warm yellow; both stay readable where a picture is printed on white
// paper, because a printed picture keeps its view background. The colour ramp runs from blue
// (entry 0, the most negative value) through cyan, green (entries 127/128, zero) and yellow
// to red (entry 255, the most positive value).
#if defined(__GNUC__)
#define HUETABLE_API __attribute__((visibility("default")))
#else
#define HUETABLE_API
#endif

// Number of entries of the colour ramp.
constexpr int kHueRampSize = 256;

// ---- colours ----
HUETABLE_API extern float fBckClrMdView[4];    // modelling view background (RGBA)
HUETABLE_API extern float fBckClrRsView[4];    // result view background (RGBA)
HUETABLE_API extern float glcInvBckGrnd[4];    // lines and markers on the background
HUETABLE_API extern float glcTextClr[4];       // text labels
HUETABLE_API extern double dMaterialColor[4];  // section surface, opacity fourth
HUETABLE_API extern double dAxisColor[4];
HUETABLE_API extern double dGridColor[4];
HUETABLE_API extern double dColorIndex[kHueRampSize][4];  // the colour ramp (RGBA)
// The light of the result views: position in eye coordinates (w 0: a direction), ambient and
// diffuse intensity (RGBA).
HUETABLE_API extern float fLightPosition[4];
HUETABLE_API extern float fLightAmbient[4];
HUETABLE_API extern float fLightDiffuse[4];

// ---- sizes (pixels) ----
HUETABLE_API extern double THIN_EDGE;
HUETABLE_API extern double MEDIUM_EDGE;
HUETABLE_API extern double SMALL_POINT;
HUETABLE_API extern double MEDIUM_S_POINT;
HUETABLE_API extern double MEDIUM_L_POINT;
HUETABLE_API extern double LARGE_POINT;

// ---- contour bands and polygon offset ----
HUETABLE_API extern unsigned uiFringeNum;  // number of contour bands
HUETABLE_API extern bool bOffsetPolygon;   // filled passes are pushed behind the outlines
HUETABLE_API extern float glfOffsetFact;   // polygon offset factor
HUETABLE_API extern float glfOffsetUnit;   // polygon offset units

// Fills ramp with the default blue - cyan - green - yellow - red ramp.
HUETABLE_API void HueDefaultRamp(double ramp[kHueRampSize][4]);

// Ramp index of value v for a range symmetric about zero, r = the larger magnitude of the
// range: floor((v / r + 1) * 127.5 + 0.5); the middle index 127 when r is 0 (or not finite)
// and for a value outside the range (an index below 0 or above 255).
HUETABLE_API int HueRampIndex(double v, double r);
// Ramp index of v between lo and hi (lo at 0, hi at 255); 127 for an empty or non-finite
// range and for a value outside it.
HUETABLE_API int HueRampIndexBetween(double v, double lo, double hi);

// One snapshot of every global of the layer.
struct HUETABLE_API HueTableStatics {
  float bckMdView[4], bckRsView[4], invBckGrnd[4], textClr[4];
  double materialColor[4], axisColor[4], gridColor[4];
  double ramp[kHueRampSize][4];
  float lightPosition[4], lightAmbient[4], lightDiffuse[4];
  double thinEdge, mediumEdge, smallPoint, mediumSPoint, mediumLPoint, largePoint;
  unsigned fringeNum;
  bool offsetPolygon;
  float offsetFact, offsetUnit;
};
// The defaults of a fresh process.
HUETABLE_API HueTableStatics HueDefaultStatics();
HUETABLE_API HueTableStatics HueSaveStatics();
HUETABLE_API void HueRestoreStatics(const HueTableStatics& saved);
HUETABLE_API void HueResetStatics();

// Scope guard: saves every global on construction and restores them on destruction.
class HUETABLE_API HueTableGuard {
 public:
  HueTableGuard() : m_saved(HueSaveStatics()) {}
  ~HueTableGuard() { HueRestoreStatics(m_saved); }
  HueTableGuard(const HueTableGuard&) = delete;
  HueTableGuard& operator=(const HueTableGuard&) = delete;

 private:
  HueTableStatics m_saved;
};

// Contour bands of the result surface between two clip planes (profilelib/contour.h).
#include <GL/gl.h>

#include <cmath>

#include "profilelib/contour.h"
#include "profilelib/crsectcomp.h"

std::vector<std::pair<double, double>> ContourBands(double dMax, double dMin, double scale, unsigned n) {
  std::vector<std::pair<double, double>> bands;
  if (n == 0 || !std::isfinite(dMax) || !std::isfinite(dMin) || !std::isfinite(scale)) return bands;
  const double w = (dMax - dMin) * scale / (2.0 * n - 1.0);
  for (unsigned k = 0; k < n; ++k) bands.emplace_back(dMin * scale + 2.0 * k * w, dMin * scale + (2.0 * k + 1.0) * w);
  return bands;
}

void DrawContourBandsGL(CCrSectComp& comp, int kind, unsigned flags, unsigned n) {
  double dMax = 0.0, dMin = 0.0;
  if (!comp.GetMaxMinStress(kind, dMax, dMin)) dMax = dMin = 0.0;
  const auto bands = ContourBands(dMax, dMin, comp.GetStressScale(), n);
  if (bands.empty()) return;
  glEnable(GL_CLIP_PLANE0);
  glEnable(GL_CLIP_PLANE1);
  for (const auto& [lower, upper] : bands) {
    const GLdouble below[4] = {0.0, 0.0, -1.0, upper};  // -z + upper >= 0
    const GLdouble above[4] = {0.0, 0.0, 1.0, -lower};  // z - lower >= 0
    glClipPlane(GL_CLIP_PLANE0, below);
    glClipPlane(GL_CLIP_PLANE1, above);
    comp.DrawResGL(kind, flags);
  }
  glDisable(GL_CLIP_PLANE0);
  glDisable(GL_CLIP_PLANE1);
}

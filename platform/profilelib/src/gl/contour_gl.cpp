// Contour bands of the result surface between two clip planes (profilelib/contour.h).
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "profilelib/contour.h"
#include "profilelib/crsectcomp.h"

std::vector<CContourBand> ContourBands(double dMax, double dMin, double scale, unsigned n) {
  std::vector<CContourBand> bands;
  n = std::min(n, kMaxContourBands);
  if (n == 0 || !std::isfinite(dMax) || !std::isfinite(dMin) || !std::isfinite(scale)) return bands;
  // w = (M - m) s / (2n - 1), the count taken as a double so that it cannot wrap.
  const double w = (dMax - dMin) * scale / (2.0 * n - 1.0);
  const double base = dMin * scale;
  bands.reserve(n);
  for (unsigned k = 0; k < n; ++k) bands.push_back({base + 2.0 * k * w, base + (2.0 * k + 1.0) * w});
  return bands;
}

void DrawContourBandsGL(CCrSectComp& comp, int kind, unsigned flags, const CResultScales& scales,
                        const std::vector<CContourBand>& bands) {
  if (bands.empty()) return;
  glEnable(GL_CLIP_PLANE0);
  glEnable(GL_CLIP_PLANE1);
  for (const CContourBand& band : bands) {
    const GLdouble below[4] = {0.0, 0.0, -1.0, band.upper};  // -z + upper >= 0
    const GLdouble above[4] = {0.0, 0.0, 1.0, -band.lower};  // z - lower >= 0
    glClipPlane(GL_CLIP_PLANE0, below);
    glClipPlane(GL_CLIP_PLANE1, above);
    comp.DrawResGL(kind, flags, scales);
  }
  glDisable(GL_CLIP_PLANE0);
  glDisable(GL_CLIP_PLANE1);
}

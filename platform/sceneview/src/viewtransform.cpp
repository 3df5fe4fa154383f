// The layout of the view transform (sceneview/viewtransform.h).
#include "sceneview/viewtransform.h"

void DefaultViewTransform(double t[kViewTransformUsed]) {
  for (int i = 0; i < kViewTransformUsed; ++i) t[i] = 0.0;
  t[kViewZoom] = 1.0;
}

bool IsPlanView(const double t[kViewTransformUsed]) {
  return t[kViewRotX] == 0.0 && t[kViewRotY] == 0.0 && t[kViewRotZ] == 0.0;
}

double LabelCoordinate(const double t[kViewTransformUsed], double limit, bool bVertical) {
  return limit - t[bVertical ? kViewOffsetZ : kViewOffsetY];
}

// The layout of the view transform (sceneview/viewtransform.h).
#include "sceneview/viewtransform.h"

void DefaultViewTransform(double t[kViewTransformSize]) {
  for (int i = 0; i < kViewTransformSize; ++i) t[i] = 0.0;
  t[kViewZoom] = 1.0;
}

// The test is exact; C3DProjection::ViewTransform therefore snaps tiny angles to 0.
bool IsPlanView(const double t[kViewTransformSize]) {
  return t[kViewRotX] == 0.0 && t[kViewRotY] == 0.0 && t[kViewRotZ] == 0.0;
}

// A limit of 10 with an offset of 3 gives 7.
double LabelCoordinate(const double t[kViewTransformSize], double limit, bool bVertical) {
  return limit - t[bVertical ? kViewOffsetZ : kViewOffsetY];
}

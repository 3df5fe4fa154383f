#pragma once
// The view transform that a view hands out (GetViewTransform fills an array of
// kViewTransformSize doubles; every caller and every view uses this one layout): element 0 the zoom scale, 1 and 2 the
// pan offsets along the horizontal (y') and vertical (z') model axes in mm, 3, 4 and 5 the rotations about the three
// axes in degrees. The pictures' coordinate labels subtract from each limit the offset of the
// label's own axis.
#include "sceneview/export.h"

constexpr int kViewTransformSize = 6;
enum ViewTransformEntry : int {
  kViewZoom = 0,
  kViewOffsetY = 1,
  kViewOffsetZ = 2,
  kViewRotX = 3,
  kViewRotY = 4,
  kViewRotZ = 5,
};

// The default transform of a view that has not been moved: zoom 1, no offsets, no rotation.
SCENEVIEW_API void DefaultViewTransform(double transform[kViewTransformSize]);
// True when the view looks straight at the section plane (all three rotations exactly 0.0).
SCENEVIEW_API bool IsPlanView(const double transform[kViewTransformSize]);
// A coordinate label's value: limit minus the offset along the label's axis (bVertical: z').
SCENEVIEW_API double LabelCoordinate(const double transform[kViewTransformSize], double limit, bool bVertical);

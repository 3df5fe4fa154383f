#pragma once
// The OpenGL drawing of a result view's scene, apart from its window so that pictures and
// benchmarks draw exactly what the view draws: the state of the result list (clip planes of
// the frame, blending, light of the style), the results with the axis scaling, and the
// colour legend. Everything draws into the current context.
#include <vector>

#include "sceneview/gllabel.h"
#include "views/tvlresview.h"

// One light at the viewer, two-sided, coloured materials (the view options' light).
void GLEnableViewLight();
// Clip planes (0 and 1 left to the contour plot while its bit is set), blending for the
// transparent style, light for the lighting style while bLighting.
void ApplyResultListState(unsigned style, const CResClipPlanes* planes, bool bLighting);
// The logic's results in the material colour, scaled by the compound's axis factors.
void DrawScaledResults(CTvlResView& logic);
// The result list's content: state, results, then the colour material off.
void DrawResultList(CTvlResView& logic, const CResClipPlanes* planes, bool bLighting);
// The legend in a window of width x height pixels: the ramp bar (x 0 to 1 over kLegendWidth
// pixels from kLegendLeft, y 0 to 1 between the margins), its eight-cell outline, and the
// labels in font (none without a font).
constexpr int kLegendLeft = 12, kLegendWidth = 18, kLegendMargin = 40;
void DrawStressLegendGL(const std::vector<CLegendLabel>& labels, int width, int height, const COGLLabelFont* font);

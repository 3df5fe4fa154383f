#pragma once
// The OpenGL drawing of the thin-walled result view, into the current context: the diagrams of
// the active stress component (or the extruded walls in perspective) for the result display
// list, and what every repaint draws over it: the value labels of the hovered and the picked
// segments, or the numbered leaders of the appendix pictures.
#include "mfc/mfc.h"
#include "profilelib/resultscales.h"

class CThWSegmentPicks;
class CTvlThinWalled;

// The result display list's content. In perspective the walls extruded from 0 to -extrusion
// (outlined with the wireframe bit 0x10, else filled); otherwise the diagrams of the mode word
// (when 0x02 or 0x10 is set). Then clip planes, blending and lighting go off, and outside
// perspective the centre lines and principal axes are drawn (mode | 0x04). The diagrams' heights
// by the scales' stress scale.
void DrawThWResults(CTvlThinWalled& comp, int kind, const CResultScales& scales, UINT mode, bool bPerspective,
                    double extrusion);

// Over the list: without lighting or depth test, the value labels of the hovered segment and of
// every picked one, or, while the appendix pictures are drawn (bNumbers), the numbered leaders
// of the picked segments. The label font must be selected.
void DrawThWDynamicScene(CTvlThinWalled& comp, int kind, double stressScale, const CThWSegmentPicks& picks, UINT mode,
                         bool bNumbers);

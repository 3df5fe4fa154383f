#pragma once
// The OpenGL drawing of the massive result view (current context, immediate mode): the
// results that its display list holds (extruded beam, colour plot or contour bands, model and
// mesh) and the labelled stress bar of a hovered or picked node with its shear arrow. The
// numbers come from views/mresultlogic.h; this file only draws them.
#include "profilelib/resultscales.h"

class CTvlMassive;
class CSNode;
class COGLLabelFont;

// What the result drawing reads of the view.
struct CMResultDrawState {
  int kind = 9;              // the stress component shown (9: Tau_r due to M_x)
  CResultScales scales;      // the view's scales (the stress scale; the axes are the caller's)
  unsigned style = 0x102;    // view style word: 0x02 colour plot, 0x04 mesh, 0x10 wireframe, 0x200 contours
  bool solid = true;         // the view's solid option
  bool perspective = false;  // the extruded beam in perspective
  double extrusion = 0.0;    // length of the extruded beam, mm
  unsigned bands = 5;        // number of contour bands
  bool clipBands = false;    // contour bands through clip planes, one pass over the mesh per band
};

// The view's results: in perspective the extruded beam first (clip planes, blending and
// lighting off after it); then the colour plot, with style bit 0x200 cut into contour bands
// (nothing of the surface for 0 bands): in one pass over the mesh through a one-dimensional
// mask of the heights, or with clipBands (and where the context's textures are too short) in
// one pass per band between clip planes 0 and 1; then, with every clip plane off, the model
// and with style bit 0x04 the element mesh.
void DrawMassiveResultsGL(CTvlMassive& comp, const CMResultDrawState& state);

// The bar of one node for the stress kind: a magenta line from the node up to its stress height (value x stress
// scale), a black point at the node, for the torsion and resulting shear kinds the shear
// arrow from the top, a white-blue-white marker at the top and the label (number or value by
// drawSelNum) in the text colour; depth testing off meanwhile. font may be null (no label).
void DrawNodeStressGL(CTvlMassive& comp, int kind, double stressScale, const CSNode* node, int area, unsigned number,
                      int drawSelNum, const COGLLabelFont* font);

// An arrow from origin along direction (need not be unit length) of the given length, with a
// head of two strokes at its tip in the plane of the direction and the third axis.
void DrawArrowGL(const double origin[3], const double direction[3], double length);

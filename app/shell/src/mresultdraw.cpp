// The massive result view's OpenGL drawing (shell/mresultdraw.h).
#include "shell/mresultdraw.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "dimconv/slots.h"
#include "huetable/huetable.h"
#include "massive/tvlmassive.h"
#include "netgeom/snode.h"
#include "profilelib/contour.h"
#include "sceneview/gllabel.h"
#include "views/mresultlogic.h"

namespace {

void DisableClipPlanes() {
  for (int i = 0; i < 6; ++i) glDisable((GLenum)(GL_CLIP_PLANE0 + i));
}

// All bands in one pass over the mesh: the height picks a texel of a one-dimensional mask
// (texture coordinate s generated from the object's height, so it runs across each triangle
// exactly as the clip planes' distance does), and the alpha test drops the fragments of the
// empty slices. Texel 0 lies below the minimum, texels 1 .. 2n - 1 are the slices (the odd
// ones the bands), those above the maximum are empty. False when the context's textures are
// too short for the bands (nothing drawn).
bool DrawBandsInOnePass(CTvlMassive& comp, int kind, unsigned style, const CResultScales& scales,
                        const std::vector<CContourBand>& bands) {
  if (bands.empty()) return true;
  const double base = bands.front().lower, w = bands.front().upper - bands.front().lower;
  if (!(w > 0.0) || !std::isfinite(w) || !std::isfinite(base)) {
    // A range of no width: every band is the whole (flat) surface.
    comp.DrawResGL(kind, style, scales);
    return true;
  }
  const int slices = 2 * (int)bands.size() - 1;
  GLint most = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
  int texels = 1;
  while (texels < slices + 2) texels *= 2;
  if (texels > most) return false;
  std::vector<GLubyte> mask((size_t)texels, 0);
  for (int j = 0; j < slices; j += 2) mask[(size_t)j + 1] = 255;
  // s = (z - base + w) / (texels w): texel k + 1 holds slice k.
  const double plane[4] = {0.0, 0.0, 1.0 / (texels * w), (w - base) / (texels * w)};
  glBindTexture(GL_TEXTURE_1D, 0);
  glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage1D(GL_TEXTURE_1D, 0, GL_ALPHA, texels, 0, GL_ALPHA, GL_UNSIGNED_BYTE, mask.data());
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
  glTexGendv(GL_S, GL_OBJECT_PLANE, plane);
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_1D);
  glAlphaFunc(GL_GREATER, 0.5f);
  glEnable(GL_ALPHA_TEST);
  comp.DrawResGL(kind, style, scales);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_TEXTURE_1D);
  glDisable(GL_TEXTURE_GEN_S);
  return true;
}

// A label readable on every colour of the surface: a halo in the background colour.
void DrawContrastLabel(double x, double y, double z, const char* text, int n) {
  GLDrawHaloLabel(x, y, z, text, n, fBckClrRsView, glcTextClr);
}

}  // namespace

void DrawMassiveResultsGL(CTvlMassive& comp, const CMResultDrawState& state) {
  // 1. The extruded beam, from the section plane back along the beam axis.
  if (state.perspective) {
    comp.ExtrudeDrawGL((state.style & 0x10) == 0, true, 0.0, -state.extrusion, nullptr);
    DisableClipPlanes();
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
  }
  if (state.style & 0x200) {
    // 2. Contour bands.
    double dMax = 0.0, dMin = 0.0;
    if (!comp.GetMaxMinStress(state.kind, dMax, dMin)) dMax = dMin = 0.0;
    const std::vector<CContourBand> bands = ContourBands(dMax, dMin, state.scales.stress, state.bands);
    if (state.clipBands || !DrawBandsInOnePass(comp, state.kind, state.style, state.scales, bands))
      DrawContourBandsGL(comp, state.kind, state.style, state.scales, bands);
  } else {
    // 3. The whole surface.
    comp.DrawResGL(state.kind, state.style, state.scales);
  }
  // 4. The model, and the mesh on it.
  DisableClipPlanes();
  comp.DrawModelGL(state.solid, 1.0f, false);
  if (state.style & 0x04) comp.DrawMeshGL(!state.solid);
}

void DrawArrowGL(const double origin[3], const double direction[3], double length) {
  const double d = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] + direction[2] * direction[2]);
  if (!(d > 0.0) || !std::isfinite(length) || length == 0.0) return;
  const double u[3] = {direction[0] / d, direction[1] / d, direction[2] / d};
  const double tip[3] = {origin[0] + u[0] * length, origin[1] + u[1] * length, origin[2] + u[2] * length};
  // The head: two strokes back from the tip, a fifth of the length, 25 degrees off the shaft,
  // turned in the section plane (about the third axis).
  const double h = 0.2 * std::fabs(length), c = std::cos(0.436), s = std::sin(0.436);
  const double sign = length < 0.0 ? -1.0 : 1.0;
  glBegin(GL_LINES);
  glVertex3dv(origin);
  glVertex3dv(tip);
  // Back from the tip, turned by +-25 degrees about the third axis.
  const double bx = -sign * u[0], by = -sign * u[1], bz = -sign * u[2];
  for (double side : {1.0, -1.0}) {
    glVertex3dv(tip);
    glVertex3d(tip[0] + h * (c * bx - side * s * by), tip[1] + h * (side * s * bx + c * by), tip[2] + h * bz);
  }
  glEnd();
}

void DrawNodeStressGL(CTvlMassive& comp, int kind, double stressScale, const CSNode* node, int area, unsigned number,
                      int drawSelNum, const COGLLabelFont* font) {
  if (!node) return;
  // 1. The value at the node, 2. its label.
  double v = 0.0;
  NodeStress(comp, node, area, kind, v);
  const CString label = NodeStressLabel(drawSelNum, number, v, CUnitSettings::Current());
  const double s = stressScale;
  const double x = node->x, y = node->y, top = v * s;
  // 3. The bar and the point at the node (under the node's identifier while picking).
  glColor4d(1.0, 0.0, 1.0, 1.0);
  glBegin(GL_LINES);
  glVertex3d(x, y, 0.0);
  glVertex3d(x, y, top);
  glEnd();
  GLint mode = GL_RENDER;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  if (mode == GL_SELECT) glLoadName((GLuint)node->GetID());
  glColor4d(0.0, 0.0, 0.0, 1.0);
  glPointSize((GLfloat)LARGE_POINT);
  glBegin(GL_POINTS);
  glVertex3d(x, y, 0.0);
  glEnd();
  glDisable(GL_DEPTH_TEST);
  // 4. The shear arrow of the torsion and resulting shear kinds.
  CShearArrow arrow;
  if (ShearArrow(comp, node, area, kind, s, arrow)) {
    glColor4fv(glcInvBckGrnd);
    glLineWidth((GLfloat)THIN_EDGE);
    DrawArrowGL(arrow.origin, arrow.direction, arrow.length);
  }
  // 5. The marker at the top.
  const struct {
    double size;
    float rgba[4];
  } marks[] = {{LARGE_POINT, {1, 1, 1, 1}}, {MEDIUM_L_POINT, {0, 0, 1, 1}}, {SMALL_POINT, {1, 1, 1, 1}}};
  for (const auto& m : marks) {
    glPointSize((GLfloat)m.size);
    glColor4fv(m.rgba);
    glBegin(GL_POINTS);
    glVertex3d(x, y, top);
    glEnd();
  }
  // 6. The label at the top.
  if (font && !label.IsEmpty()) {
    font->Select();
    DrawContrastLabel(x, y, top, label.GetString(), label.GetLength());
  }
  glEnable(GL_DEPTH_TEST);
}

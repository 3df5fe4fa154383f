/*
 * Draws the calculated results and their colour legend with fixed-function OpenGL, into whichever
 * context is current. Clip planes, blending and light are set first, then the results are drawn
 * under the view's axis scales. The legend is a separate step that swaps in its own matrices and
 * restores the previous ones. The caller must have loaded the view matrices beforehand, because
 * clip planes and geometry are both placed by them.
 */
#include "shell/resultscene.h"

#include <GL/gl.h>

#include <algorithm>

#include "huetable/huetable.h"
#include "profilelib/crsectcomp.h"

void GLEnableViewLight() {
  // The light of the options page (set while the model-view matrix is the identity).
  glMatrixMode(GL_MODELVIEW);
  // OpenGL transforms a light position by the current model-view matrix, so under the identity the
  // light stays fixed to the eye while the model turns.
  glPushMatrix();
  glLoadIdentity();
  glLightfv(GL_LIGHT0, GL_POSITION, fLightPosition);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, fLightDiffuse);
  glLightfv(GL_LIGHT0, GL_AMBIENT, fLightAmbient);
  glPopMatrix();
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  // The results are drawn under a scaling matrix, which changes the length of normals;
  // renormalising keeps the shading right.
  glEnable(GL_NORMALIZE);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHTING);
}

// Call this before the axis scales are applied, since glClipPlane fixes a plane with the
// model-view matrix of that moment. Planes are switched on here but not off again, so the caller
// disables them after drawing.
void ApplyResultListState(unsigned style, const CResClipPlanes* planes, bool bLighting) {
  if (planes) {
    // Planes 0 and 1 belong to the contour plot while it is on.
    for (int i = (style & kResContourPlot) ? 2 : 0; i < CResClipPlanes::kPlanes; ++i) {
      if (!planes->enabled[i]) continue;
      glClipPlane(GL_CLIP_PLANE0 + i, planes->equation[i]);
      glEnable(GL_CLIP_PLANE0 + i);
    }
  }
  if (style & kResTransparent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  // Light needs both the style bit and the caller's flag.
  if ((style & kResLighting) && bLighting)
    GLEnableViewLight();
  else
    glDisable(GL_LIGHTING);
}

void DrawScaledResults(CTvlResView& logic) {
  const CResultScales& scales = logic.Scales();
  glPushMatrix();
  // X is the beam axis (the stress heights), Y' and Z' the section plane.
  glScaled(scales.axis[1], scales.axis[2], scales.axis[0]);
  glColor4dv(dMaterialColor);
  logic.DrawResults();
  glPopMatrix();
}

void DrawResultList(CTvlResView& logic, const CResClipPlanes* planes, bool bLighting) {
  ApplyResultListState(logic.m_uiStyle, planes, bLighting);
  DrawScaledResults(logic);
  glFinish();
  // Left on, later glColor calls would go on changing the material.
  glDisable(GL_COLOR_MATERIAL);
}

void DrawStressLegendGL(const std::vector<CLegendLabel>& labels, int width, int height, const COGLLabelFont* font) {
  // The lower limits keep the divisions below from meeting zero when the window is tiny or shorter
  // than its margins.
  const int W = std::max(1, width), H = std::max(1, height);
  const double x0 = kLegendLeft, x1 = kLegendLeft + kLegendWidth;
  const double y0 = kLegendMargin, y1 = std::max(y0 + 1.0, H - (double)kLegendMargin);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // The legend frame: x 0 .. 1 over the bar, y 0 .. 1 from the bottom margin to the top one.
  glOrtho(-x0 / (x1 - x0), (W - x0) / (x1 - x0), -y0 / (y1 - y0), (H - y0) / (y1 - y0), -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glBegin(GL_QUAD_STRIP);
  for (int i = 0; i < kHueRampSize; ++i) {
    glColor4dv(dColorIndex[i]);
    // Index 0 lies at the bottom of the bar and index 255 at y 1.
    const double y = i * 0.00392156862745098;  // i / 255
    glVertex3d(0.0, y, 0.0);
    glVertex3d(1.0, y, 0.0);
  }
  glEnd();
  glColor3fv(glcInvBckGrnd);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glLineWidth(1.0f);
  glBegin(GL_QUAD_STRIP);
  // Nine rungs outline eight equal boxes: i = 32 gives y 0.125 and i = 256 gives y 1.
  for (int i = 0; i <= 256; i += 32) {
    glVertex3d(0.0, i * 0.00390625, 0.0);
    glVertex3d(1.0, i * 0.00390625, 0.0);
  }
  glEnd();
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  if (font && font->GetListBase()) {
    font->Select();
    for (const CLegendLabel& l : labels) {
      // A negative index marks a label without a ramp colour, drawn to contrast with the
      // background; others are clamped to the ramp.
      if (l.colorIndex < 0)
        glColor3fv(glcInvBckGrnd);
      else
        glColor4dv(dColorIndex[std::clamp(l.colorIndex, 0, kHueRampSize - 1)]);
      GLDrawLabel(l.x, l.y, 0.0, l.text.c_str(), (int)l.text.size());
    }
  }
  // Depth testing is on afterwards whatever it was before, while lighting and blending stay off.
  // Each pop acts on the stack of the current matrix mode, hence the switch between them.
  glEnable(GL_DEPTH_TEST);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

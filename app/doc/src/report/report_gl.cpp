// The OpenGL drawing of the report's model picture: the model in an orthographic projection of
// its square, the two reference axes through the origin, stippled, and the points the legend
// names: the centre of gravity C with the principal axes through it and the shear centre S.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "huetable/huetable.h"
#include "netgeom/axis.h"
#include "netgeom/snode.h"
#include "profilelib/crsectcomp.h"
#include "sceneview/gllabel.h"

namespace {

// The colour of the markers: black on a light picture, the views' line colour on a dark one.
void SelectInk() {
  GLfloat clear[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  const double light = 0.299 * clear[0] + 0.587 * clear[1] + 0.114 * clear[2];
  if (light > 0.5)
    glColor3d(0.0, 0.0, 0.0);
  else
    glColor3f(glcInvBckGrnd[0], glcInvBckGrnd[1], glcInvBckGrnd[2]);
}

// A label at (y, z) moved by (dx, dy) picture pixels, px one pixel in model units.
void Label(double y, double z, double px, double dx, double dy, const char* text) {
  GLDrawLabel(y + dx * px, z + dy * px, 0.0, text, (int)std::strlen(text));
}

}  // namespace

void TvlDrawModelPicture(CCrSectComp& comp, double yMin, double yMax, double zMin, double zMax, double hw) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(yMin, yMax, zMin, zMax, -0.01 * hw, 0.01 * hw);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  comp.DrawModelGL(true, 0.0f, false);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(1, 0x0F0F);
  glLineWidth((GLfloat)THIN_EDGE);
  glColor3d(dAxisColor[0], dAxisColor[1], dAxisColor[2]);
  glBegin(GL_LINES);
  glVertex2d(yMin, 0.0);
  glVertex2d(yMax, 0.0);
  glVertex2d(0.0, zMax);
  glVertex2d(0.0, zMin);
  glEnd();
  glDisable(GL_LINE_STIPPLE);

  // The results' points, once the section is calculated. The picture is 1000 pixels wide for
  // the square's width 2 hw.
  GLint viewport[4] = {0, 0, 1000, 1000};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const double px = 2.0 * hw / std::max(1, (int)viewport[2]);
  const GLboolean smooth = glIsEnabled(GL_POINT_SMOOTH);
  glDisable(GL_POINT_SMOOTH);
  if (CAxis* axis = comp.GetAxis(); axis && axis->GetOrigin() && axis->GetDirNode()) {
    // The principal axes y and z from C, solid in the axis colour, named at their ends.
    glLineWidth((GLfloat)MEDIUM_EDGE);
    glColor3d(dAxisColor[0], dAxisColor[1], dAxisColor[2]);
    axis->DrawGL();
    const CSNode& o = *axis->GetOrigin();
    const CSNode& d = *axis->GetDirNode();
    SelectInk();
    Label(d.x, d.y, px, 8.0, 8.0, "y");
    Label(o.x - (d.y - o.y), o.y + (d.x - o.x), px, 8.0, 8.0, "z");
    // C: a filled square point.
    glPointSize((GLfloat)LARGE_POINT + 2.0f);
    glBegin(GL_POINTS);
    glVertex2d(o.x, o.y);
    glEnd();
    Label(o.x, o.y, px, 10.0, 10.0, "C");
  }
  if (const CSNode* s = comp.GetShearNode()) {
    // S: a ring round a small point.
    SelectInk();
    const double r = (LARGE_POINT + 4.0) * px;
    glLineWidth((GLfloat)MEDIUM_EDGE);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < 24; ++i) {
      const double a = 2.0 * M_PI * i / 24.0;
      glVertex2d(s->x + r * std::cos(a), s->y + r * std::sin(a));
    }
    glEnd();
    glPointSize((GLfloat)MEDIUM_S_POINT);
    glBegin(GL_POINTS);
    glVertex2d(s->x, s->y);
    glEnd();
    // Below to the right, so that it stands apart from C where the two coincide.
    Label(s->x, s->y, px, 10.0, -50.0, "S");
  }
  if (smooth) glEnable(GL_POINT_SMOOTH);
  glPointSize(1.0f);
  glLineWidth(1.0f);
  glFinish();
}

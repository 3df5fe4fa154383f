// The OpenGL drawing of the report's model picture: the model in an orthographic projection of
// its square, and the two axes through the origin, stippled.
#include <GL/gl.h>

#include "huetable/huetable.h"
#include "profilelib/crsectcomp.h"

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
  glFinish();
}

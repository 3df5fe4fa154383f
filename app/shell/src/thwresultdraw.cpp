// The thin-walled result view's OpenGL drawing.
#include "shell/thwresultdraw.h"

#include <GL/gl.h>

#include <cstdio>

#include "huetable/huetable.h"
#include "sceneview/gllabel.h"
#include "thinwall/stressforces.h"
#include "thinwall/thwseg.h"
#include "thinwall/tvlthinwalled.h"
#include "views/resview.h"
#include "views/thwresults.h"

void DrawThWResults(CTvlThinWalled& comp, int kind, const CResultScales& scales, UINT mode, bool bPerspective,
                    double extrusion) {
  if (bPerspective) {
    // The extruded beam: outlined or filled walls along the beam axis.
    const bool outline = (mode & kResWireframe) != 0;
    if (outline) glLineWidth((GLfloat)THIN_EDGE);
    glPolygonMode(GL_FRONT_AND_BACK, outline ? GL_LINE : GL_FILL);
    comp.ExtrudeDrawGL(!outline, true, 0.0, -extrusion);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  }
  // The flat diagrams all lie in the section plane: the order of drawing decides what shows
  // where they overlap (the centre lines last, on top), not a depth test between equal depths.
  const bool flat = !bPerspective && (mode & kResTwoDimensional);
  if (flat) glDisable(GL_DEPTH_TEST);
  if (!bPerspective && (mode & (kResColorPlot | kResWireframe))) comp.DrawResGL(kind, mode, scales);
  for (int i = 0; i < 6; ++i) glDisable(GL_CLIP_PLANE0 + i);
  glDisable(GL_BLEND);
  glDisable(GL_LIGHTING);
  if (!bPerspective) comp.DrawResGL(kind, mode | kThWModeCentreLines, scales);
  if (flat) glEnable(GL_DEPTH_TEST);
}

void DrawThWDynamicScene(CTvlThinWalled& comp, int kind, double stressScale, const CThWSegmentPicks& picks, UINT mode,
                         bool bNumbers) {
  glDisable(GL_LIGHTING);
  double forces[8];
  tvlthin::StressOrderForces(comp, forces);
  const double scale = stressScale;
  glDisable(GL_DEPTH_TEST);
  if (!bNumbers) {
    const double zero = ThWKindScale(comp, kind);
    if (CThWSeg* hover = picks.Hovered()) hover->WriteStressGL(kind, (int)mode, (float)scale, forces, zero);
    if (CObList* list = picks.GetPickList())
      for (POSITION pos = list->GetHeadPosition(); pos;)
        static_cast<CThWSeg*>(list->GetNext(pos))->WriteStressGL(kind, (int)mode, (float)scale, forces, zero);
  } else {
    for (const CThWLeader& l : AppendixLeaders(picks.GetPickList(), comp, kind, mode, scale)) {
      glLineWidth((GLfloat)MEDIUM_EDGE);
      glColor4fv(glcInvBckGrnd);
      glBegin(GL_LINES);
      glVertex3dv(l.anchor);
      glVertex3dv(l.end);
      glEnd();
      char text[16];
      const int n = std::snprintf(text, sizeof text, "%u", l.number);
      glColor4fv(glcTextClr);
      GLDrawLabel(l.end[0], l.end[1], l.end[2], text, n);
    }
  }
  glEnable(GL_DEPTH_TEST);
}
